/*
 * Switches a car's lamps by writing emission colours to the body materials and toggling the
 * matching scene lights. Init sorts the lamp records into groups by type, and until it has run,
 * enabling and disabling do nothing. Engine and gear events, brake polling in Update, the end of
 * the day and the blinking coroutine all end in Switch, which applies the change at once or starts
 * a SoftSwitch fade. The main lights have their own fade slot; the other groups share one, and an
 * interrupted shared fade is completed from pendingParams_. Commands are also forwarded to the
 * additional lighting system when there is one.
 */
#include "cars/car/CarLightingSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "cars/car/BaseCar.h"
#include "cars/car/VehicleLink.h"
#include "base/helpers/HVHelper.h"
#include "base/hub/TimeEvents.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace {
const char* const kEmission = "_EmissionColor";
const char* const kKeyword = "_EMISSION";

// Without a car the list is empty, which makes Switch stop once it has recorded the lamp states.
std::vector<engine::Renderer*> Bodies(ICar* car) {
    return car ? car->CarBodyMeshRenderers() : std::vector<engine::Renderer*>{};
}
}  // namespace

void CarLightingSystem::Init() {
    // A second run would add the same lamps to the groups again.
    if (isInit) return;
    // The groups store pointers to the elements of lights, so that container must not be
    // rearranged after this point.
    for (auto& p : lights) {
        switch (p.lightType) {
            case CarLightType::Front: _frontLights.push_back(&p); break;
            case CarLightType::Brake: _brakeLights.push_back(&p); break;
            case CarLightType::TurnLeft: _leftTurnLights.push_back(&p); break;
            case CarLightType::TurnRight: _rightTurnLights.push_back(&p); break;
            case CarLightType::Reverse: _reverseLights.push_back(&p); break;
        }
    }
    // Brake lamps belong to the main lights too, because they double as tail lamps.
    _mainLights = _frontLights;
    _mainLights.insert(_mainLights.end(), _brakeLights.begin(), _brakeLights.end());
    // Starts with both sides, so the first TurnsDisable darkens all turn lamps before any signal
    // has been chosen.
    _activeTurns = _leftTurnLights;
    _activeTurns.insert(_activeTurns.end(), _rightTurnLights.begin(), _rightTurnLights.end());

    if (!_car) _car = GetComponent<BaseCar>();
    ICarController* own = nullptr;
    if (_car) own = _car->CarController();
    // The car's own controller comes first; failing that, the first component on this object that
    // implements the interface is taken.
    if (!own)
        for (auto* c : gameObject()->GetComponents<engine::Component>())
            if (auto* cc = dynamic_cast<ICarController*>(c)) {
                own = cc;
                break;
            }
    SetCarController(own);
    _currentCoroutineLights.clear();
    for (auto& p : lights) {
        // A lamp without a scene light keeps the record defaults.
        if (!p.sceneLightObjects.empty() && p.sceneLightObjects.front()) {
            // Only the first scene light is sampled, yet OnNightTime applies its values to all
            // scene lights of the part.
            p.defaultIntensity = p.sceneLightObjects.front()->intensity;
            p.defaultRange = p.sceneLightObjects.front()->range;
        }
        p.lightIsOn = false;
    }
    // Starts from black materials. The car and its controller are already resolved, since the
    // switching below needs the bodies.
    DisableAllLightsEmission();
    SwitchOffAllLights();
    if (auto r = _car ? _car->GetCarData() : nullptr; r && !r->headLightColorHex.empty())
        frontLightColor = HVHelper::GetColorByHex(r->headLightColorHex);
    if (auto* go = engine::GameObject::FindWithTag("Time")) _timeManager = go->GetComponent<TimeManager>();
    OnNightTime();
    isInit = true;
    // An OnEnable that came before Init returned early, so its subscription is made up for here.
    if (isActiveAndEnabled()) Subscribe(true);
}

// Moves the gear listener from the old controller to the new one; null only detaches. Reverse
// lamps go dark because the old controller's gear no longer counts.
void CarLightingSystem::SetCarController(ICarController* controller) {
    if (_carControllerController) {
        _carControllerController->OnChangeGearAction.Remove(this, &CarLightingSystem::OnChangeGear);
        SetActiveReverse(false);
    }
    _carControllerController = controller;
    if (controller) controller->OnChangeGearAction.Add(this, &CarLightingSystem::OnChangeGear);
}

void CarLightingSystem::Subscribe(bool on) {
    // Init and OnEnable may both ask for the same state; the flag keeps handlers from being added
    // twice.
    if (on == subscribed_) return;
    subscribed_ = on;
    if (on) {
        if (auto* c = _carControllerController) {
            c->OnStopEngineAction.Add(this, &CarLightingSystem::SwitchOffAllLights);
            c->OnStartEngineAction.Add(this, &CarLightingSystem::SwitchOnMainLights);
        }
        EventManager::TimeEvents.OnEndDay.Add(this, &CarLightingSystem::OnNightTime);
    } else {
        if (auto* c = _carControllerController) {
            c->OnStopEngineAction.Remove(this, &CarLightingSystem::SwitchOffAllLights);
            c->OnStartEngineAction.Remove(this, &CarLightingSystem::SwitchOnMainLights);
        }
        EventManager::TimeEvents.OnEndDay.Remove(this, &CarLightingSystem::OnNightTime);
    }
}

void CarLightingSystem::OnEnable() {
    if (!isInit) return;
    Subscribe(true);
    OnNightTime();
}

void CarLightingSystem::OnDisable() {
    if (!isInit) return;
    Subscribe(false);
}

void CarLightingSystem::Update() {
    ICarController* c = _carControllerController;
    // Either the brake state or a brake value above zero counts as braking, except in gear index
    // 1.
    const bool braking = c && (c->GetStateBrake() || c->CurrentBrake() > 0) && c->CurrentGearIndex() != 1;
    // Acts only when braking starts or ends. Switching on each frame would keep restarting the
    // fade.
    if (braking != _inBrake) {
        _inBrake = braking;
        if (braking != _brakeLightsIsOn) SetActiveBrake(braking);
    }
}

// Negative gears are reverse: -1 lights the lamps, 0 or 3 puts them out.
void CarLightingSystem::OnChangeGear(int gear, bool /*shiftedUp*/) { SetActiveReverse(gear < 0); }

// Values are computed from the stored defaults, not the current ones, so repeated calls do not add
// up: intensity 2 with a night multiplier of 1.5 stays 3 however often this runs.
void CarLightingSystem::OnNightTime() {
    auto* tm = static_cast<TimeManager*>(_timeManager.get());
    if (!tm) return;
    const bool night = tm->isNight;
    for (auto& p : lights)
        for (auto& l : p.sceneLightObjects)
            if (l) {
                l->intensity = night ? p.defaultIntensity * p.nightIntensityMultiplier : p.defaultIntensity;
                l->range = night ? p.defaultRange * p.nightRangeMultiplier : p.defaultRange;
            }
    ReloadMainLights();
}

// --- main lights ---

bool CarLightingSystem::FrontPartsHaveIndexes() const {
    // One front part without material indexes blocks the toggle, switch-on and reload.
    // SwitchOffAllLights bypasses this check. No front parts at all counts as true.
    for (auto* p : _frontLights)
        if (p->materialIndexes.empty()) return false;
    return true;
}

void CarLightingSystem::SetActiveMainLights(bool value, bool forceSwitch) {
    Switch(value, _mainLights, forceSwitch, true, false);
    // Records what was asked for, even when Switch gave up because the materials do not fit.
    _mainLightsIsOn = value;
    if (headLightAction.IsSet()) headLightAction.Invoke(value);
    if (OnSetActiveLight.IsSet()) OnSetActiveLight.Invoke(CarLightType::Front, value);
    if (auto* a = AdditionalLightingSystem()) a->SetActiveMainLights(value, forceSwitch);
}

void CarLightingSystem::SwitchMainLights() {
    if (FrontPartsHaveIndexes()) SetActiveMainLights(!_mainLightsIsOn, false);
}
void CarLightingSystem::SwitchOnMainLights() {
    if (FrontPartsHaveIndexes()) SetActiveMainLights(true, false);
}
void CarLightingSystem::ReloadMainLights() {
    if (FrontPartsHaveIndexes()) SetActiveMainLights(_mainLightsIsOn, false);
}

void CarLightingSystem::SwitchOffAllLights() {
    // Must come first: SetActiveBrake(false) relights the main group while _mainLightsIsOn is
    // still true, so the reverse order would switch the tail lamps back on before putting them
    // out.
    SetActiveMainLights(false, true);
    SetActiveBrake(false);
    SetActiveReverse(false);
    TurnsDisable();
}

void CarLightingSystem::SetActiveBrake(bool value) {
    // The brake lamps are also tail lamps, so releasing the brake with the main lights on must dim
    // them, not darken them.
    if (!value && _mainLightsIsOn) {
        // Back to tail-lamp strength through the main lights.
        SetActiveMainLights(true, false);
        _brakeLightsIsOn = false;
        return;
    }
    // The last argument selects brake strength, which adds to the emission exponent and scales the
    // scene light colour.
    Switch(value, _brakeLights, false, false, true);
    _brakeLightsIsOn = value;
    if (OnSetActiveLight.IsSet()) OnSetActiveLight.Invoke(CarLightType::Brake, value);
    if (auto* a = AdditionalLightingSystem()) a->SetActiveBrake(value);
}

void CarLightingSystem::SetActiveReverse(bool value) {
    Switch(value, _reverseLights, false, false, false);
    if (OnSetActiveLight.IsSet()) OnSetActiveLight.Invoke(CarLightType::Reverse, value);
    if (auto* a = AdditionalLightingSystem()) a->SetActiveReverse(value);
}

// --- turn signals ---

void CarLightingSystem::TurnsEnable(TurnsStates state) {
    if ((int)state < 0 || (int)state > 3) throw std::invalid_argument("state");
    // Blinking stops before the states are compared, so both branches start from dark lamps.
    TurnsDisable();
    // Asking for the active state again turns it off: Left followed by Left ends in Off.
    if (state == _currentTurnsState) {
        if (OnSetActiveLight.IsSet()) {
            if (state == TurnsStates::Left) OnSetActiveLight.Invoke(CarLightType::TurnLeft, false);
            if (state == TurnsStates::Right) OnSetActiveLight.Invoke(CarLightType::TurnRight, false);
            if (state == TurnsStates::Alarm) {
                // Both sides go dark, so both indicators must hear it.
                OnSetActiveLight.Invoke(CarLightType::TurnLeft, false);
                OnSetActiveLight.Invoke(CarLightType::TurnRight, false);
            }
        }
        _currentTurnsState = TurnsStates::Off;
    } else {
        _currentTurnsState = state;
        if (isActiveAndEnabled()) _turnsCoroutine = StartCoroutine(DoTurnsEnable(state));
    }
    if (auto* a = AdditionalLightingSystem()) a->TurnsEnable(state);
}

engine::Coroutine CarLightingSystem::DoTurnsEnable(TurnsStates state) {
    // The group is rebuilt for each signal. The previous lamps were already darkened by
    // TurnsDisable, which relies on the old contents.
    _activeTurns.clear();
    if (state == TurnsStates::Left || state == TurnsStates::Alarm)
        _activeTurns.insert(_activeTurns.end(), _leftTurnLights.begin(), _leftTurnLights.end());
    if (state == TurnsStates::Right || state == TurnsStates::Alarm)
        _activeTurns.insert(_activeTurns.end(), _rightTurnLights.begin(), _rightTurnLights.end());
    if (OnSetActiveLight.IsSet()) {
        if (state == TurnsStates::Left) OnSetActiveLight.Invoke(CarLightType::TurnLeft, true);
        if (state == TurnsStates::Right || state == TurnsStates::Alarm)
            OnSetActiveLight.Invoke(CarLightType::TurnRight, true);
    }
    bool on = true;
    // Never ends by itself; TurnsDisable stops it. Each pass lasts half a cycle, so a half time of
    // 0.5 s gives one full blink per second.
    for (;;) {
        Switch(on, _activeTurns, false, false, false);
        if (signalAction.IsSet()) signalAction.Invoke(on, state);
        co_await engine::WaitForSeconds(turnsSwitchHalfRepeatTime);
        on = !on;
    }
}

void CarLightingSystem::TurnsDisable() {
    if (_turnsCoroutine) {
        StopCoroutine(_turnsCoroutine);
        _turnsCoroutine.reset();
    }
    // The coroutine may have been stopped in its lit half, so the lamps are put out explicitly.
    Switch(false, _activeTurns, false, false, false);
    if (signalAction.IsSet()) signalAction.Invoke(true, TurnsStates::Off);
}

// --- switching ---

bool CarLightingSystem::switchRunning() const { return _switchLightCoroutine && _switchLightCoroutine->IsRunning(); }
bool CarLightingSystem::mainSwitchRunning() const {
    return _switchMainLightCoroutine && _switchMainLightCoroutine->IsRunning();
}

// All or nothing: a missing body or material, or an index that does not fit every body, rejects
// the whole group. Index 3 fails if one body has just three materials. An empty group is rejected
// as well.
bool CarLightingSystem::Suitable(const std::vector<LightPart*>& parts) const {
    if (parts.empty()) return false;
    const auto bodies = Bodies(_car);
    for (auto* r : bodies) {
        if (!r) return false;
        for (const auto& m : r->sharedMaterials())
            if (!m) return false;
    }
    for (auto* p : parts)
        for (int i : p->materialIndexes)
            for (auto* r : bodies)
                if (i < 0 || i >= (int)r->sharedMaterials().size()) return false;
    return true;
}

void CarLightingSystem::Switch(bool value, std::vector<LightPart*>& parts, bool forceSwitch, bool isMainLights,
                               bool isBrakeLights) {
    // A null entry cancels the call before any lamp state has changed.
    for (auto* p : parts)
        if (!p) return;
    for (auto* p : parts) p->lightIsOn = value;
    if (Bodies(_car).empty()) return;
    // The shared slot may hold another group's fade, for example reverse lamps interrupted by a
    // turn signal. It is jumped to its end, or those lamps would stay half lit.
    if (_switchLightCoroutine) {
        StopCoroutine(_switchLightCoroutine);
        _switchLightCoroutine.reset();
        FinishCoroutine();
    }
    // A main fade can simply be dropped, since the new switch covers the same lamps and sets their
    // final colours.
    if (isMainLights && _switchMainLightCoroutine) {
        StopCoroutine(_switchMainLightCoroutine);
        _switchMainLightCoroutine.reset();
    }
    if (!Suitable(parts)) {
        engine::Debug::Log("Materials are not suitable for soft switch");
        return;
    }
    // An inactive component is switched at once instead of fading.
    const bool forced = forceSwitch || !softSwitch || !isActiveAndEnabled();
    if (forced) {
        SwitchNow(value, parts, isBrakeLights);
        return;
    }
    if (!isMainLights) {
        // Stored before the fade starts, so that a later Switch can complete it if it cuts in.
        pending_ = true;
        pendingParams_ = {value, parts, false, isBrakeLights};
        _currentCoroutineLights = parts;
    }
    auto handle = StartCoroutine(SoftSwitch(value, parts, false, isMainLights, isBrakeLights));
    if (handle && handle->IsRunning()) {
        if (isMainLights)
            _switchMainLightCoroutine = handle;
        else
            _switchLightCoroutine = handle;
    } else if (!isMainLights) {
        // No fade is running, so nothing may be left for FinishCoroutine to replay.
        _currentCoroutineLights.clear();
        pending_ = false;
    }
}

void CarLightingSystem::FinishCoroutine() {
    if (!pending_) return;
    pending_ = false;
    // Works on a copy with the pending flag already cleared, so the stored switch is applied once.
    const CoroutineParams p = pendingParams_;
    _currentCoroutineLights.clear();
    SwitchNow(p.Value, p.LightParts, p.IsBrakeLights);
}

// Gives the same end state as a completed fade, without the steps between.
void CarLightingSystem::SwitchNow(bool value, const std::vector<LightPart*>& parts, bool isBrakeLights) {
    EnableLightElements(parts, value);
    FinishColorTransformation(parts, value ? 1.0f : 0.0f, value, isBrakeLights);
}

// The parts are taken by value because the fade outlives the call, and DoTurnsEnable may clear
// _activeTurns in the meantime.
engine::Coroutine CarLightingSystem::SoftSwitch(bool value, std::vector<LightPart*> parts, bool /*forceSwitch*/,
                                                bool isMainLights, bool isBrakeLights) {
    const float target = value ? 1.0f : 0.0f;
    const float speed = value ? onSwitchSpeed : offSwitchSpeed;
    float t = 0;
    EnableLightElements(parts, value);
    // Progress runs from 0 to 1 at speed per second, so a speed of 4 takes about a quarter of a
    // second. The last step usually falls short of 1, so the exact end colour is written after the
    // loop.
    while (t < 1) {
        FadeStep(parts, t, target, isBrakeLights);
        t += speed * engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    FinishColorTransformation(parts, target, value, isBrakeLights);
    // The fade clears its own slot, so the next Switch neither stops nor replays a finished one.
    if (isMainLights) {
        _switchMainLightCoroutine.reset();
    } else {
        _switchLightCoroutine.reset();
        pending_ = false;
        _currentCoroutineLights.clear();
    }
}

void CarLightingSystem::FadeStep(const std::vector<LightPart*>& parts, float t, float target, bool isBrakeLights) {
    const float k = isBrakeLights ? BrakeLightIntensityMultiplier : 1.0f;
    for (auto* r : Bodies(_car)) {
        auto mats = r->materials();
        for (auto* p : parts) {
            // The part's currentColor stays unchanged during the fade, so each step blends from
            // the same starting colour and progress is even.
            const engine::Color e = GetPartEmissionColor(*p, t, target, isBrakeLights);
            for (int i : p->materialIndexes)
                if (i >= 0 && i < (int)mats.size()) mats[(size_t)i]->SetColor(kEmission, e);
        }
        r->SetMaterials(std::move(mats));
    }
    // Scene lights do not fade: they get their full colour at each step, and only the emission
    // changes gradually.
    for (auto* p : parts)
        for (auto& l : p->sceneLightObjects)
            if (l) l->color = GetPartLightColor(*p) * k;
}

void CarLightingSystem::EnableLightElements(const std::vector<LightPart*>& parts, bool value) {
    for (auto* r : Bodies(_car)) {
        auto mats = r->materials();
        // The keyword is enabled for switching off too, as emission has to stay visible while it
        // fades out.
        for (auto* p : parts)
            for (int i : p->materialIndexes)
                if (i >= 0 && i < (int)mats.size()) mats[(size_t)i]->EnableKeyword(kKeyword);
        r->SetMaterials(std::move(mats));
    }
    // Switching off leaves the scene lights burning here; FinishColorTransformation disables them
    // once the fade is over.
    if (value)
        for (auto* p : parts)
            for (auto& l : p->sceneLightObjects)
                if (l) l->SetEnabled(true);
}

void CarLightingSystem::FinishColorTransformation(const std::vector<LightPart*>& parts, float target, bool value,
                                                  bool isBrakeLights) {
    const float k = isBrakeLights ? BrakeLightIntensityMultiplier : 1.0f;
    const auto bodies = Bodies(_car);
    std::vector<std::vector<engine::MaterialPtr>> mats;
    // Each body's materials are fetched once and written back once, after all parts have set their
    // colours.
    for (auto* r : bodies) mats.push_back(r->materials());
    for (auto* p : parts) {
        // A timer of 1 yields the target colour exactly, whatever the part showed before.
        const engine::Color final = GetPartEmissionColor(*p, 1, target, isBrakeLights);
        for (auto& l : p->sceneLightObjects)
            if (l) {
                if (value)
                    l->color = GetPartLightColor(*p) * k;
                else
                    l->SetEnabled(false);
            }
        for (auto& m : mats)
            for (int i : p->materialIndexes)
                if (i >= 0 && i < (int)m.size()) m[(size_t)i]->SetColor(kEmission, final);
        // The next fade starts from this colour, so it must match what was just written to the
        // materials.
        p->currentColor = final;
    }
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->SetMaterials(std::move(mats[i]));
}

// Blackens the lamp materials and turns their emission keyword off; EnableLightElements turns it
// on again at the next switch. Null bodies and materials are skipped here, whereas Suitable
// rejects the group for them.
void CarLightingSystem::DisableAllLightsEmission() {
    for (auto* r : Bodies(_car)) {
        if (!r) continue;
        auto mats = r->materials();
        for (auto& p : lights)
            for (int i : p.materialIndexes)
                if (i >= 0 && i < (int)mats.size() && mats[(size_t)i]) {
                    mats[(size_t)i]->SetColor(kEmission, engine::Color(0, 0, 0, 1));
                    mats[(size_t)i]->DisableKeyword(kKeyword);
                }
        r->SetMaterials(std::move(mats));
    }
}

// Both turn sides share one colour. A type outside the enum throws.
engine::Color CarLightingSystem::GetPartLightColor(const LightPart& part) const {
    switch (part.lightType) {
        case CarLightType::Front: return frontLightColor;
        case CarLightType::Brake: return brakeLightColor;
        case CarLightType::TurnLeft:
        case CarLightType::TurnRight: return signalLightColor;
        case CarLightType::Reverse: return reverseLightColor;
    }
    throw std::invalid_argument("lightType");
}

// The intensity is an exponent of two: 2 multiplies the lamp colour by 4, and a
// brakeEmissionMultiplier of 1 on top makes it 8.
engine::Color CarLightingSystem::GetPartEmissionColor(const LightPart& part, float timer, float target,
                                                      bool isBrakeLights) const {
    float exponent = 0;
    switch (part.lightType) {
        case CarLightType::Front: exponent = frontEmissionIntensity; break;
        case CarLightType::Brake: exponent = brakeEmissionIntensity; break;
        case CarLightType::TurnLeft:
        case CarLightType::TurnRight: exponent = signalEmissionIntensity; break;
        case CarLightType::Reverse: exponent = reverseEmissionIntensity; break;
    }
    // Applies only to brake lamps lit by braking. Lit through the main lights, the same lamps keep
    // the weaker tail strength.
    if (part.lightType == CarLightType::Brake && isBrakeLights) exponent += brakeEmissionMultiplier;
    const engine::Color base = GetPartLightColor(part) * std::pow(2.0f, exponent);
    // Blends from the part's last finished colour; a target of 0 fades to black. From black
    // towards target 1, a timer of 0.25 gives a quarter of the full colour. The clamp keeps it
    // from overshooting.
    return engine::Color::Lerp(part.currentColor, base * target, std::clamp(timer, 0.0f, 1.0f));
}
