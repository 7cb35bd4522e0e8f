#pragma once
// The vehicle model's settings asset ("Settings") and small shared helpers.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace VQ {

enum class MeasurementSystem : int { KM = 0, Mile = 1 };

// A layer number that reads as a whole number where one is expected.
struct Layer {
    int value = 0;
    operator int() const { return value; }
};
inline void to_json(engine::Json& j, const Layer& l) { j = l.value; }
inline void from_json(const engine::Json& j, Layer& l) { l.value = j.get<int>(); }

struct GameSettings {
    MeasurementSystem EnumMeasurementSystem = MeasurementSystem::KM;
    Layer LayerForAiDetection{2};
    std::vector<engine::Prefab> AvailableVehicles;
    // The touch controls and the mobile rig on a desktop, to try them with the mouse.
    bool SimulateMobile = false;
    static bool IsMobilePlatform();
};

struct ResourcesSettings {
    engine::Prefab PlayerControllerPrefab = nullptr;
    engine::Prefab PlayerControllerPrefab_ForMobile = nullptr;
    engine::Prefab DefaultGroundDetection = nullptr;
};

struct LayerSettings {
    int ResetCarTrigger = 0;
    int RoadMask = 0;
    int VehicleMask = 0;
};

struct Settings {
    GameSettings gameSettings;
    ResourcesSettings resourcesSettings;
    LayerSettings layerSettings;
};

// Reach the settings: loaded from "Settings" on the first call, kept after.
class B {
public:
    static Settings& GetSettings();
    static GameSettings& GetGameSettings() { return GetSettings().gameSettings; }
    static ResourcesSettings& GetResourcesSettings() { return GetSettings().resourcesSettings; }
    static void ResetForTests();
};

class SoundHelper {
public:
    static bool SoundSupportSplitScreen() { return false; }
    static void TryAddAudioListiner(engine::GameObject* go);
    static void ChangeSoundTimeScale(float /*timeScale*/) {}
};

// Raise a callback only when it is set.
struct ActionExtentions {
    template <class... A>
    static void SafeInvoke(const engine::Action<A...>& action, A... args) {
        if (action.IsSet()) action.Invoke(std::forward<A>(args)...);
    }
    template <class... A, class... P>
    static void SafeInvoke(const std::function<void(A...)>& fn, P&&... args) {
        if (fn) fn(std::forward<P>(args)...);
    }
};

// A control source of a car.
class ICarControl {
public:
    virtual ~ICarControl() = default;
    virtual float Acceleration() const = 0;  // throttle 0..1
    virtual float BrakeReverse() const = 0;  // brake or reverse pedal 0..1
    virtual float Horizontal() const = 0;    // steering -1 left .. 1 right
    virtual float Pitch() const = 0;         // motorbike only
    virtual bool HandBrake() const = 0;
    virtual bool Boost() const = 0;          // nitro button
    // A computer driver that follows a path; the player's input never replaces it.
    virtual bool IsPositioningAI() const { return false; }
};

// A control source whose values are set directly (scripts, tests, replays).
class ScriptedCarControl : public engine::Behaviour, public ICarControl {
public:
    float acceleration = 0, brakeReverse = 0, horizontal = 0, pitch = 0;
    bool handBrake = false, boost = false;
    float Acceleration() const override { return acceleration; }
    float BrakeReverse() const override { return brakeReverse; }
    float Horizontal() const override { return horizontal; }
    float Pitch() const override { return pitch; }
    bool HandBrake() const override { return handBrake; }
    bool Boost() const override { return boost; }
};

}  // namespace VQ
