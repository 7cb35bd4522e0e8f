#pragma once
// The sponge and the wash gun in the player's hand: aimed at a car, they wash
// its dirt off while the use input is held.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class BaseCar;
class InputReader;
class Skill;
namespace engine {
class Camera;
class Collider;
}  // namespace engine

class HandWashTool : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> main;
    float dirtSpeed = 0;      // dirt removed per s (0..1 of a full car)
    float dirtLowSpeed = 0;   // per s, speed skill not learned
    float dirtHighSpeed = 0;  // per s, speed skill learned
    int layer = ~0;           // ray layer mask
    engine::Ref<engine::GameObject> particle;  // foam or spray
    engine::Ref<engine::AudioSource> source;
    bool _particlePlay = false;
    std::shared_ptr<Skill> speedSkill;
    engine::Ref<engine::GameObject> barPanel;  // the HUD dirt gauge
    engine::Ref<engine::Image> bar;            // its fill
    BaseCar* _car = nullptr;                   // last car aimed at
    bool isWork = false;
    bool animWork = false;  // the hand's "Work" state

    void IsWork(bool v) { isWork = v; }
    // The use input works the tool while held; a tool put away stops.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    HandWashTool(float reach, float low, float high) : _reach(reach) {
        dirtLowSpeed = low;
        dirtHighSpeed = high;
    }
    // The car under the ray with a dirt system, or none.
    BaseCar* AimedCar(bool& rayHit);
    bool Wash(BaseCar* car);  // gauge and dirt; false without a car
    void SetEffect(bool on);
    void ShowGauge(bool on);
    virtual void Tick() = 0;
    float _reach;  // m
    std::shared_ptr<InputReader> reader_;
};

class SpongeHand : public HandWashTool {
public:
    static constexpr float kReach = 2.0f;  // m
    SpongeHand() : HandWashTool(kReach, 0.02f, 0.04f) {}

protected:
    void Tick() override;
};

class WashMachine : public HandWashTool {
public:
    static constexpr float kReach = 5.0f;  // m
    WashMachine() : HandWashTool(kReach, 0.05f, 0.09f) {}

protected:
    void Tick() override;
};
