/*
 * Drives two sets of engine sounds, external and internal, and keeps one of them current.
 * SetSoundData loads volumes and settings and leaves the engine voices off; EngineOn only starts a
 * countdown, and Update later calls ChangeCurrentRes, which picks the set from the camera preset
 * and enables it. While that voice is enabled, Update feeds it rpm, load, gear and speed.
 * Suspension volume is muted for a moment on entering drive state, so its real value is remembered
 * per set and put back later.
 */
#include "cars/car/CarSoundController.h"

#include "model/cars/ICar.h"
#include "cars/car/BaseCar.h"
#include "cars/car/VehicleLink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace {
void EnableIf(engine::Behaviour* b, bool on) {
    if (b) b->SetEnabled(on);
}
// Checks for a listener first, so calling this from both Init and StartPrefab does not add a
// second one.
void ListenerOnMainCamera() {
    auto* cam = engine::Camera::main();
    if (cam && !cam->GetComponent<engine::AudioListener>()) cam->gameObject()->AddComponent<engine::AudioListener>();
}
}  // namespace

void CarSoundController::Init() {
    // Only gaps are filled: a car or controller assigned beforehand is kept.
    if (!_car) _car = GetComponent<BaseCar>();
    if (!carController && _car) carController = _car->CarController();
    if (carController) StartPrefab();
    ListenerOnMainCamera();
    if (auto* rig = DrivingRig::GetOrCreatePlayerController())
        if (auto* cam = rig->GetComponentInChildren<DrivingCameraControllerBase>(true)) _cameraController = cam;
    isInit = true;
    // Listen to what we know now, not to what was there when the component was added.
    if (subscribed_) {
        // Subscribe(true) alone would return at once because the flag is already set. Going off
        // and on makes it visit the controller and camera found above.
        Subscribe(false);
        Subscribe(true);
    }
}

VehicleSFX* CarSoundController::CarSFX() const { return carController ? carController->CarSFX() : nullptr; }

void CarSoundController::StartPrefab() {
    // Done before the camera check, so the rpm limit is set even when there is no main camera.
    ResetEngineRpm();
    ListenerOnMainCamera();
    auto* cam = engine::Camera::main();
    if (!cam) return;
    for (auto* v : {resExternal.get(), resInternal.get()})
        if (v) {
            v->audioListener = cam->transform();
            v->carMaxSpeed = maxSpeed;
        }
}

void CarSoundController::ResetEngineRpm() {
    const float cut = carController ? carController->CutOffRPM() : 0.0f;
    // A cut-off of 0, as without a controller, leaves the previous limit in place.
    for (auto* v : {resExternal.get(), resInternal.get()})
        if (v && cut > 0) v->maxRPMLimit = cut;
}

void CarSoundController::SetSoundData(const std::shared_ptr<CarSoundData>& given) {
    // A model without its own sound data still sounds like an engine.
    const auto data = given ? given : std::make_shared<CarSoundData>();
    const float m = internalVolumeMultiplier;
    if (VehicleSFX* sfx = CarSFX()) {
        // A reference into the live config, so these edits take effect on the config in use and
        // not on a copy.
        SoundFXConfig& cur = *sfx->CurrentConfig;
        // With a TurboVolume of 0.5, turbo and blow-off peak at 0.15 and the pitch below at 0.75.
        cur.MaxBlowOffVolume = cur.MaxTurboVolume = data->TurboVolume * 0.3f;
        cur.MaxTurboPith = data->TurboVolume * 1.5f;
        cur.MaxBoostVolume = data->BoostVolume;
        SoundFXConfig& ex = sfx->ExternalConfig;
        SoundFXConfig& in = sfx->InternalConfig;
        ex.CollisionVolume = cur.CollisionVolume;
        // Inside volumes are scaled down twice, by the cabin multiplier and by a factor per sound:
        // a volume of 1 with m at 0.6 gives 0.6 * 0.7 = 0.42.
        in.CollisionVolume = m * cur.CollisionVolume * 0.7f;
        ex.FrictionVolume = cur.FrictionVolume;
        in.FrictionVolume = m * cur.FrictionVolume * 0.8f;
        ex.GroundSlipVolume = cur.GroundSlipVolume;
        in.GroundSlipVolume = m * cur.GroundSlipVolume;
        ex.ShardsVolume = cur.ShardsVolume;
        in.ShardsVolume = m * cur.ShardsVolume;
        ex.SuspensionVolume = cur.SuspensionVolume;
        in.SuspensionVolume = m * cur.SuspensionVolume;
        ex.SignalVolume = cur.SignalVolume;
        in.SignalVolume = cur.SignalVolume * 0.9f;
        ex.MaxBoostVolume = data->BoostVolume;
        // Reads the boost volume just written to cur, so the lines that fill cur from the data
        // have to come first.
        in.MaxBoostVolume = m * cur.MaxBoostVolume * 0.5f;
        ex.BackFireVolume = cur.BackFireVolume;
        in.BackFireVolume = m * cur.BackFireVolume * 0.75f;
        ex.MaxTurboVolume = data->TurboVolume * 0.3f;
        in.MaxTurboVolume = m * cur.MaxTurboVolume;
        ex.HighSpeedCollisionVolume = cur.HighSpeedCollisionVolume;
        in.HighSpeedCollisionVolume = m * cur.HighSpeedCollisionVolume * 0.55f;
        ex.MaxBlowOffVolume = data->TurboVolume * 0.3f;
        in.MaxBlowOffVolume = m * cur.MaxBlowOffVolume;
        ex.WindSoundVolume = cur.WindSoundVolume;
        in.WindSoundVolume = m * cur.WindSoundVolume * 0.7f;
        ex.HornVolume = cur.HornVolume;
        in.HornVolume = m * cur.HornVolume;
        // Both values must be saved before the live volume is zeroed two lines down;
        // RememberedSuspension returns one of them when the sound is to be heard again.
        _tempExternalSuspensionVolume = cur.SuspensionVolume;
        _tempInternalSuspensionVolume = m * cur.SuspensionVolume;
        cur.SuspensionVolume = 0;
        sfx->hornClip = data->hornClip;
    }
    pitchMultiplier = data->pitchMultiplier;
    if (auto* v = resExternal.get()) {
        v->settings = data->resExternal;
        // InsideSetCurrent tells the two sets apart by this tag.
        v->gameObject()->tag = kExternalTag;
        // The settings were just replaced from the data, so repeated calls do not compound the
        // multiplier: 1.0 times 1.2 stays 1.2 each time.
        v->settings.pitchMultiplier *= pitchMultiplier;
    }
    if (auto* v = resInternal.get()) {
        v->settings = data->resInternal;
        v->gameObject()->tag = kInternalTag;
        v->settings.pitchMultiplier *= pitchMultiplier;
    }
    if (auto* w = _straightCutGearboxExternal.get()) w->settings = data->straightCutGearboxExternal;
    if (auto* w = _straightCutGearboxInternal.get()) w->settings = data->straightCutGearboxInternal;
    if (auto* w = _superChargerExternal.get()) w->settings = data->superChargerExternal;
    if (auto* w = _superChargerInternal.get()) w->settings = data->superChargerInternal;
    if (auto* s = _shiftingSoundExternal.get()) s->settings = data->shiftingSound;
    if (auto* s = _shiftingSoundInternal.get()) s->settings = data->shiftingSound;
    masterVolume = data->masterVolume;
    internalVolumeMultiplier = data->internalVolumeMultiplier;
    EV = data->EV;
    // With EV set both engine voices get volume 0, and ChangeCurrentRes derives the gearbox and
    // supercharger volumes from theirs.
    if (auto* v = resInternal.get()) v->SetVolume(EV ? 0.0f : masterVolume * internalVolumeMultiplier);
    if (auto* v = resExternal.get()) v->SetVolume(EV ? 0.0f : masterVolume);
    for (auto* v : {resExternal.get(), resInternal.get()}) {
        if (!v) continue;
        v->reverseBeep = true;
        v->reverseBeepVolume = 0.03f;
        // These distances come after the settings were copied in, so they override whatever the
        // sound data carried.
        v->settings.minDistance = 15;
        v->settings.maxDistance = 100;
        v->windMinDistance = 15;
        v->windMaxDistance = 100;
        v->reversingVolume = engine::AnimationCurve{{0.0f, 0.0f}, {1.0f, 0.1f}};
        v->reversingPitch = engine::AnimationCurve{{0.0f, 0.15f}, {1.0f, 0.3f}};
    }
    for (auto* w : {_straightCutGearboxExternal.get(), _straightCutGearboxInternal.get()})
        if (w) {
            w->settings.minDistance = 15;
            w->settings.maxDistance = 100;
        }
    // Everything listed stays off until ChangeCurrentRes enables a set. The element type is
    // spelled out because the pointers have different classes and a bare braced list could not
    // deduce one.
    for (engine::Behaviour* b : std::initializer_list<engine::Behaviour*>{
             resExternal.get(), resInternal.get(), _superChargerExternal.get(), _superChargerInternal.get(),
             _straightCutGearboxExternal.get(), _straightCutGearboxInternal.get()})
        EnableIf(b, false);
    for (auto* v : {resExternal.get(), resInternal.get()})
        if (v) v->windNoiseEnabled = false;
    if (auto* s = _shiftingSoundExternal.get()) {
        s->settings.playTime = 1;
        // With a master volume of 0.8 and an internal multiplier of 0.5, shifts play at 0.48
        // outside and 0.2 inside.
        s->volume = masterVolume * 0.6f;
    }
    if (auto* s = _shiftingSoundInternal.get()) {
        s->settings.playTime = 1;
        s->volume = masterVolume * internalVolumeMultiplier * 0.5f;
    }
    StartPrefab();
}

void CarSoundController::Subscribe(bool on) {
    // Keeps handlers from being added twice. The flag is set even if the camera or controller is
    // still null, which is why Init subscribes anew.
    if (on == subscribed_) return;
    subscribed_ = on;
    auto* cam = _cameraController.get();
    if (on) {
        if (cam) cam->OnPresetChanged.Add(this, &CarSoundController::OnPresetChanged);
        if (carController) {
            carController->OnEngineKitChangeAction.Add(this, &CarSoundController::ResetEngineRpm);
            carController->OnStartEngineAction.Add(this, &CarSoundController::EngineStarted);
            carController->OnStopEngineAction.Add(this, &CarSoundController::EngineOff);
        }
    } else {
        if (cam) cam->OnPresetChanged.Remove(this, &CarSoundController::OnPresetChanged);
        if (carController) {
            carController->OnEngineKitChangeAction.Remove(this, &CarSoundController::ResetEngineRpm);
            carController->OnStartEngineAction.Remove(this, &CarSoundController::EngineStarted);
            carController->OnStopEngineAction.Remove(this, &CarSoundController::EngineOff);
        }
    }
}

void CarSoundController::OnEnable() { Subscribe(true); }
void CarSoundController::OnDisable() {
    Subscribe(false);
    // Cancels a start still counting down; -1 means none is waiting.
    engineOnDelay_ = -1;
}

bool CarSoundController::InsideSetCurrent() const {
    return _currentRes && _currentRes->gameObject()->CompareTag(kInternalTag);
}

float CarSoundController::RememberedSuspension() const {
    return InsideSetCurrent() ? _tempInternalSuspensionVolume : _tempExternalSuspensionVolume;
}

void CarSoundController::StopSuspensionDelay() { suspensionDelay_ = 0; }

void CarSoundController::ApplyVoiceVolumes() {
    if (auto* v = resInternal.get()) v->SetVolume(EV ? 0.0f : masterVolume * internalVolumeMultiplier);
    if (auto* v = resExternal.get()) v->SetVolume(EV ? 0.0f : masterVolume);
}

void CarSoundController::ChangeCurrentRes(int index) {
    VehicleSFX* sfx = CarSFX();
    if (suspensionDelayStarted_) {
        // Must happen before the switch below: RememberedSuspension depends on _currentRes, and
        // the value belongs to the config that is still current.
        if (sfx) sfx->CurrentConfig->SuspensionVolume = RememberedSuspension();
        StopSuspensionDelay();
    }
    // The old set is disabled before the list is cleared, since the list is what records which
    // components were on.
    if (_currentRes)
        for (auto* b : _currentSoundComponents) EnableIf(b, false);
    _currentSoundComponents.clear();
    const int presets = _cameraController ? _cameraController->PresetCount() : 0;
    // The last camera preset counts as the inside view: with 4 presets, index 3 is inside and 0 to
    // 2 are outside. With no camera or no presets it is outside.
    const bool inside = presets > 0 && index + 1 == presets;
    if (inside) {
        _currentRes = resInternal;
        if (sfx) sfx->CurrentConfig = &sfx->InternalConfig;
        _currentSoundComponents = {resInternal.get(), _straightCutGearboxInternal.get(), _superChargerInternal.get(),
                                   _shiftingSoundInternal.get()};
    } else {
        _currentRes = resExternal;
        if (sfx) sfx->CurrentConfig = &sfx->ExternalConfig;
        _currentSoundComponents = {resExternal.get(), _straightCutGearboxExternal.get(), _superChargerExternal.get(),
                                   _shiftingSoundExternal.get()};
    }
    // Enables the whole set, including a supercharger or gearbox the car may not have; the calls
    // below turn those off again.
    for (auto* b : _currentSoundComponents) EnableIf(b, true);
    const bool charger = carController && carController->SuperchargerIsOn();
    const bool straight = carController && carController->StraightCutGearboxIsOn();
    // Only the current set's companions sound: the other set stays silent.
    EnableIf(_superChargerExternal.get(), charger && !inside);
    EnableIf(_superChargerInternal.get(), charger && inside);
    EnableIf(_straightCutGearboxExternal.get(), straight && !inside);
    EnableIf(_straightCutGearboxInternal.get(), straight && inside);
    // Has to precede the volume() reads below, so that the companion sounds follow the new voice
    // volumes.
    ApplyVoiceVolumes();
    for (auto* v : {resExternal.get(), resInternal.get()})
        if (v) v->carMaxSpeed = maxSpeed;
    const float outV = resExternal ? resExternal->volume() : 0.0f;
    const float inV = resInternal ? resInternal->volume() : 0.0f;
    // A voice volume of 0.8 gives 0.056 for the supercharger and 0.176 for the straight-cut
    // gearbox.
    if (auto* w = _superChargerExternal.get()) w->volume = outV * 0.07f;
    if (auto* w = _superChargerInternal.get()) w->volume = inV * 0.07f;
    if (auto* w = _straightCutGearboxExternal.get()) w->volume = outV * 0.22f;
    if (auto* w = _straightCutGearboxInternal.get()) w->volume = inV * 0.22f;
}

// Only schedules the start; the next Update makes the switch, the same as EngineOn(0).
void CarSoundController::EngineOn() {
    engineOnFrameWait_ = true;
    engineOnDelay_ = 0;
}

void CarSoundController::EngineOn(float seconds) {
    engineOnFrameWait_ = seconds <= 0;
    // A negative delay counts as zero, because a value below 0 would mean that no start is
    // waiting.
    engineOnDelay_ = std::max(0.0f, seconds);
}

void CarSoundController::EngineOff() {
    // Cancels a scheduled start too; otherwise the sounds would come on after the engine had
    // stopped.
    engineOnDelay_ = -1;
    for (auto* b : _currentSoundComponents) EnableIf(b, false);
}

void CarSoundController::EnterDriveState() {
    inDrive = true;
    // The camera is updated before the mute, so the mute lands on the config that is current
    // afterwards.
    if (auto* cam = _cameraController.get()) cam->UpdateActiveCamera(true);
    if (VehicleSFX* sfx = CarSFX()) sfx->CurrentConfig->SuspensionVolume = 0;
    suspensionDelayStarted_ = true;
    // Update counts this second down and then restores the remembered volume.
    suspensionDelay_ = 1.0f;
}

void CarSoundController::ExitDriveState() {
    inDrive = false;
    // Restores at once instead of waiting for the countdown, which is then cancelled so it cannot
    // fire later.
    if (VehicleSFX* sfx = CarSFX()) sfx->CurrentConfig->SuspensionVolume = RememberedSuspension();
    StopSuspensionDelay();
}

void CarSoundController::Update() {
    const float dt = engine::Time::deltaTime;
    if (suspensionDelay_ > 0) {
        suspensionDelay_ -= dt;
        if (suspensionDelay_ <= 0) {
            suspensionDelay_ = 0;
            if (VehicleSFX* sfx = CarSFX()) sfx->CurrentConfig->SuspensionVolume = RememberedSuspension();
        }
    }
    if (engineOnDelay_ >= 0) {
        if (engineOnFrameWait_) {
            engineOnFrameWait_ = false;  // the frame after the start
        } else {
            engineOnDelay_ -= dt;
        }
        if (engineOnDelay_ <= 0 && !engineOnFrameWait_) {
            engineOnDelay_ = -1;
            // The preset is read when the delay ends, so a view change made while waiting is taken
            // into account.
            ChangeCurrentRes(_cameraController ? _cameraController->ActivePresetIndex() : 0);
            ResetEngineRpm();
        }
    }
    auto* v = _currentRes.get();
    // After EngineOff the current voice is disabled, so its inputs stay at their last values until
    // the next start.
    if (!v || !v->enabled() || !carController) return;
    v->engineCurrentRPM = carController->EngineRPM();
    // Any load counts as pedal down, except during a gear change when releaseLoadDuringShifting is
    // set.
    v->gasPedalPressing =
        carController->EngineLoad() != 0 && !(releaseLoadDuringShifting && carController->InChangeGear());
    v->isShifting = carController->InChangeGear() && carController->EngineIsOn();
    // Gear index 0 is treated as reverse.
    v->isReversing = carController->CurrentGearIndex() == 0;
    v->carCurrentSpeed = carController->SpeedInHour();
}
