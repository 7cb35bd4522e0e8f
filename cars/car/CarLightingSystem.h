/*
 * Describes lamps as LightPart records and moves them around as lists of raw pointers, with
 * separate lists by lamp role. Switching comes in two forms: a soft one that runs as a coroutine
 * over several frames and a forced one that completes inside the call. Routine handles, one stored
 * request and the on/off flags are members shared by these paths, so a change to one path has to
 * respect what another may have left running. The pointers own nothing, and any that point into
 * lights dangle once that vector reallocates.
 */
#pragma once
// The car's lamps: material slots on the body renderers whose emission fades
// up and down, with the scene lights switched alongside. Brake, reverse,
// main lights, turn signals and hazards, stronger scene lights at night.
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
}
class ICar;
class ICarController;
class TimeManager;

enum class CarLightType : int { Front = 0, Brake = 1, TurnLeft = 2, TurnRight = 3, Reverse = 4 };
// Left (1) and Right (2) add up to Alarm (3) as bits, but an enum class has no bit operators, so
// code compares whole values.
enum class TurnsStates : int { Off = 0, Left = 1, Right = 2, Alarm = 3 };

class CarLightingSystem : public engine::Behaviour {
public:
    // A fresh part is an unlit front lamp with an opaque black colour; night multipliers of 1
    // leave a product unchanged.
    struct LightPart {
        CarLightType lightType = CarLightType::Front;
        std::vector<int> materialIndexes;
        std::vector<engine::Ref<engine::Light>> sceneLightObjects;
        bool lightIsOn = false;
        engine::Color currentColor{0, 0, 0, 1};
        float nightIntensityMultiplier = 1;
        float nightRangeMultiplier = 1;
        float defaultIntensity = 1;
        float defaultRange = 10;  // m
    };
    // One switch request held as a value: the arguments of Switch without forceSwitch. LightParts
    // borrows its parts.
    struct CoroutineParams {
        bool Value = false;
        std::vector<LightPart*> LightParts;
        bool IsMainLights = false;
        bool IsBrakeLights = false;
    };

    std::vector<LightPart> lights;
    bool softSwitch = true;
    engine::Color frontLightColor{0, 1, 0, 1};
    // The f suffix matters: 235 / 255 in integers would be 0, while 235.0f / 255 gives about 0.92.
    engine::Color signalLightColor{1, 235.0f / 255, 4.0f / 255, 1};
    engine::Color reverseLightColor{1, 1, 1, 1};
    engine::Color brakeLightColor{1, 0, 0, 1};
    float frontEmissionIntensity = 12;
    float signalEmissionIntensity = 7;
    float reverseEmissionIntensity = 7;
    float brakeEmissionIntensity = 6.2f;
    float brakeEmissionMultiplier = 0.5f;
    // At 6 per second a full 0..1 fade takes 1/6 s, about 0.17 s.
    float onSwitchSpeed = 6;   // 1/s over a 0..1 fade
    float offSwitchSpeed = 6;  // 1/s
    // A fade fits into this half period only while the switch speeds stay above 1 / 0.5 = 2 per
    // second.
    float turnsSwitchHalfRepeatTime = 0.5f;  // s
    static constexpr float BrakeLightIntensityMultiplier = 1.7f;

    engine::Action<bool, TurnsStates> signalAction;
    engine::Action<bool> headLightAction;
    engine::Action<CarLightType, bool> OnSetActiveLight;

    bool isInit = false;

    void Init();
    void SwitchMainLights();
    void SwitchOnMainLights();
    void SwitchOffAllLights();
    void ReloadMainLights();
    void SetActiveMainLights(bool value, bool forceSwitch);
    void TurnsEnable(TurnsStates state);
    void TurnsDisable();
    void OnNightTime();
    void OnChangeGear(int gear, bool shiftedUp);

    ICarController* CarController() const { return _carControllerController; }
    void SetCarController(ICarController* controller);
    CarLightingSystem* AdditionalLightingSystem() const { return additional_.get(); }
    void SetAdditionalLightingSystem(CarLightingSystem* other) { additional_ = other; }

    engine::Color GetPartEmissionColor(const LightPart& part, float timer, float target, bool isBrakeLights) const;
    engine::Color GetPartLightColor(const LightPart& part) const;

    bool mainLightsOn() const { return _mainLightsIsOn; }
    bool brakeLightsOn() const { return _brakeLightsIsOn; }
    TurnsStates currentTurnsState() const { return _currentTurnsState; }
    bool switchRunning() const;      // a brake, reverse or signal fade
    bool mainSwitchRunning() const;
    // The car whose body renderers carry the lamps (set by Init from this object).
    ICar* _car = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetActiveBrake(bool value);
    void SetActiveReverse(bool value);
    void Switch(bool value, std::vector<LightPart*>& parts, bool forceSwitch, bool isMainLights, bool isBrakeLights);
    // The parts list is taken by value so that the coroutine frame owns its copy; a reference
    // could dangle or change under a fade that outlives the call. The LightPart objects behind the
    // pointers must still outlive the fade.
    engine::Coroutine SoftSwitch(bool value, std::vector<LightPart*> parts, bool forceSwitch, bool isMainLights,
                                 bool isBrakeLights);
    // The forced form: everything within the call.
    void SwitchNow(bool value, const std::vector<LightPart*>& parts, bool isBrakeLights);
    void FadeStep(const std::vector<LightPart*>& parts, float t, float target, bool isBrakeLights);
    void EnableLightElements(const std::vector<LightPart*>& parts, bool value);
    void FinishColorTransformation(const std::vector<LightPart*>& parts, float target, bool value, bool isBrakeLights);
    void FinishCoroutine();
    void DisableAllLightsEmission();
    engine::Coroutine DoTurnsEnable(TurnsStates state);
    bool Suitable(const std::vector<LightPart*>& parts) const;
    bool FrontPartsHaveIndexes() const;
    void Subscribe(bool on);

    std::vector<LightPart*> _frontLights, _brakeLights, _leftTurnLights, _rightTurnLights, _reverseLights, _mainLights,
        _activeTurns;
    // Main lights have a handle of their own, so their fade can be tracked apart from a brake,
    // reverse or signal fade.
    std::shared_ptr<engine::RoutineState> _switchLightCoroutine, _switchMainLightCoroutine, _turnsCoroutine;
    std::vector<LightPart*> _currentCoroutineLights;
    // Says whether pendingParams_ holds a request, since its default values alone would read as a
    // valid "off". There is room for one request, so storing another replaces it.
    bool pending_ = false;
    CoroutineParams pendingParams_;
    ICarController* _carControllerController = nullptr;
    engine::Ref<engine::Behaviour> _timeManager;  // the scene's TimeManager
    engine::Ref<CarLightingSystem> additional_;
    bool _inBrake = false, _mainLightsIsOn = false, _brakeLightsIsOn = false;
    TurnsStates _currentTurnsState = TurnsStates::Off;
    bool subscribed_ = false;
};
