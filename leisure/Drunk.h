#pragma once
// Beer and its effects: the bottle drunk from the hand, the drunk value that
// falls by one a second, the first-person camera that sways, rolls and zooms
// while it lasts, and fainting, which wakes the player elsewhere fully drunk.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class InputReader;
class PlayerInventory;
namespace engine {
class Camera;
}

namespace drunk {
// A value eased from where it stands to a target over a time, one frame at a time.
struct Ease {
    float value = 0, from = 0, to = 0, duration = 0, elapsed = 0;
    bool running = false;
    void Start(float target, float seconds);
    void Stop() { running = false; }
    void Set(float v) { value = from = to = v, running = false; }
    void Step(float dt);
};
}  // namespace drunk

class DrunkMode;

class DrunkManager : public engine::MonoBehaviour {
public:
    static constexpr float kMax = 100.0f;
    // A camera effect announces itself to the scene's manager when it is
    // enabled (the manager is looked up, so no channel outlives a scene).
    static void SelectDrunkMode(DrunkMode* mode);

    bool isDrunk = false;
    float drunkValue = 0;
    engine::Ref<DrunkMode> currentDrunkMode;
    engine::Color drugColor{0.6f, 0.3f, 0.7f, 1.0f};
    float minIntensity = 0.2f, maxIntensity = 0.335f;
    float currentIntensity = 0;
    // A screen-wide tint of drugColor, as strong as half the vignette strength, while drunk.
    engine::Ref<engine::Image> tint;
    // Bottles finished in this drunk spell; the fourth in a row knocks him out.
    int bottlesInSpell = 0;
    static constexpr int kFaintBottles = 4;
    static constexpr float kPerBottle = 25.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void AddDrunk(float amount);
    void SelectDrunk(DrunkMode* mode);
    // A bottle emptied: the drink goes to the head; too many faint him.
    void Bottle();

private:
    void Open();
    void Close();
    engine::Coroutine Vignette();
    drunk::Ease intensity_;
    engine::CoroutineHandle vignette_;
};

class DrunkMode : public engine::MonoBehaviour {
public:
    // The camera's noise: its sway in degrees and its pace.
    struct Noise {
        float m_AmplitudeGain = 0.5f;
        float m_FrequencyGain = 0.3f;
    };
    static constexpr float kFov = 60.0f;

    bool isDrunk = false;
    engine::Ref<engine::Camera> camera;
    Noise perlin;
    float defAmplitude = 0.5f, defFrenquency = 0.3f;
    float drunkAmplitude = 3.0f, drunkFrenquency = 0.5f;
    bool addEnableToDrunkManager = true;
    float dutch = 0;  // the lens roll, degrees
    float fieldOfView = kFov;
    // Sway the camera only while it sits in the walking player's look rig.
    bool requireLook = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void Open();
    void Close();
    // The sway, roll and zoom applied to the camera this frame.
    engine::Quaternion Offset() const;
    bool FovTweening() const { return fov_.running; }
    bool DutchTweening() const { return dutch_.running; }

private:
    engine::Coroutine Roll();
    engine::Coroutine Zoom();
    drunk::Ease amplitude_, frequency_, dutch_, fov_;
    engine::CoroutineHandle roll_, zoom_;
    float phase_ = 0;
    bool applying_ = false;  // the effect has touched the camera since it was last put straight
};

class BeerHand : public engine::MonoBehaviour {
public:
    static constexpr float kFlowDelay = 0.5f;  // s from the press to the first sip
    static constexpr float kSipRate = 5.0f;    // of the bottle's 10 per second

    bool leftMouseTrigger = false;
    float beerValue = 10, beerMaxValue = 10;
    float drinkingValue = 0;
    bool isDrinking = false;
    engine::Ref<engine::AudioSource> drinking, burp;
    engine::Ref<PlayerInventory> inventory;
    bool setup = false;
    engine::Ref<engine::Image> beerValueFill;
    engine::Ref<engine::GameObject> gauge;  // the gauge's panel, shown while the bottle is in hand
    bool isWork = false;
    bool drinkAnim = false, outAnim = false;  // the hand's "Drink" and "Out" states
    // Raised when a bottle is emptied.
    engine::Action<> bottleFinished;

    void IsWork(bool v) { isWork = v; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The primary pointer pressed and let go.
    void Press();
    void Release();
    engine::Coroutine Fainting();

private:
    engine::Coroutine StartDrink();
    std::shared_ptr<InputReader> reader_;
};

class FaintingManager : public engine::MonoBehaviour {
public:
    static constexpr float kOutSeconds = 8.0f;
    std::vector<engine::Ref<engine::GameObject>> points;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> faintCam;
    int groundMask = ~0;  // what a wake-up place must stand on
    bool fainted = false;

    void OnEnable() override;
    void OnDisable() override;
    void Faint();
    // The places with ground under them, in list order.
    std::vector<engine::GameObject*> GroundedPoints() const;

private:
    engine::Coroutine Wake();
};
