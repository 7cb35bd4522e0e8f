/*
 * Stores front and rear wheel setups for the default, racing and drift kits and writes the one in
 * use to the wheel and collider components. ResetSteerKitConfig builds the kit setups by blending
 * from the default towards untouched originals, SetWheel copies a kit into the two working setups
 * and applies them, and DriftTransitionStep keeps re-blending these while the drift kit is on.
 * Changes to the stored setups must also reach the originals, or the next rebuild would undo them.
 * Methods that change stored setups do not touch the components themselves.
 */
#include "driving/WheelController.h"

#include <stdexcept>

#include "driving/wheels/WheelVehicle.h"
#include "engine/core/Log.h"

using namespace engine;
using VQ::Wheel;

// Takes a snapshot of one wheel and its collider. Friction stiffness is left out, as
// SetValuesToComponents does not write it either.
WheelController::WheelConfig::WheelConfig(const Wheel& wheel, const WheelCollider& c)
    : antiRollBar(wheel.AntiRollBar),
      maxSuspensionAngle(wheel.MaxSuspensionWheelAngle),
      isDriveWheel(wheel.DriveWheel),
      spring(c.suspensionSpring.spring),
      damper(c.suspensionSpring.damper),
      mass(c.mass),
      forwardExtremumSlip(c.forwardFriction.extremumSlip),
      forwardExtremumValue(c.forwardFriction.extremumValue),
      forwardAsymptoteSlip(c.forwardFriction.asymptoteSlip),
      forwardAsymptoteValue(c.forwardFriction.asymptoteValue),
      sidewaysExtremumSlip(c.sidewaysFriction.extremumSlip),
      sidewaysExtremumValue(c.sidewaysFriction.extremumValue),
      sidewaysAsymptoteSlip(c.sidewaysFriction.asymptoteSlip),
      sidewaysAsymptoteValue(c.sidewaysFriction.asymptoteValue) {}

// A value of 0 gives a and 1 gives b; values outside are clamped. With springs of 30000 and 50000,
// 0.25 gives 35000. isDriveWheel is not blended and keeps what this setup already had.
void WheelController::WheelConfig::LerpBetweenKits(float value, const WheelConfig& a, const WheelConfig& b) {
    float t = Mathf::Clamp01(value);
    auto l = [t](float x, float y) { return x + (y - x) * t; };
    antiRollBar = l(a.antiRollBar, b.antiRollBar);
    maxSuspensionAngle = l(a.maxSuspensionAngle, b.maxSuspensionAngle);
    spring = l(a.spring, b.spring);
    damper = l(a.damper, b.damper);
    mass = l(a.mass, b.mass);
    forwardExtremumSlip = l(a.forwardExtremumSlip, b.forwardExtremumSlip);
    forwardExtremumValue = l(a.forwardExtremumValue, b.forwardExtremumValue);
    forwardAsymptoteSlip = l(a.forwardAsymptoteSlip, b.forwardAsymptoteSlip);
    forwardAsymptoteValue = l(a.forwardAsymptoteValue, b.forwardAsymptoteValue);
    sidewaysExtremumSlip = l(a.sidewaysExtremumSlip, b.sidewaysExtremumSlip);
    sidewaysExtremumValue = l(a.sidewaysExtremumValue, b.sidewaysExtremumValue);
    sidewaysAsymptoteSlip = l(a.sidewaysAsymptoteSlip, b.sidewaysAsymptoteSlip);
    sidewaysAsymptoteValue = l(a.sidewaysAsymptoteValue, b.sidewaysAsymptoteValue);
}

void WheelController::WheelConfig::SetValuesToComponents(const std::vector<Ref<Wheel>>& wheels,
                                                         const std::vector<Ref<WheelCollider>>& colliders) const {
    for (auto& w : wheels) {
        if (!w) continue;
        w->AntiRollBar = antiRollBar;
        w->MaxSuspensionWheelAngle = maxSuspensionAngle;
        w->DriveWheel = isDriveWheel;
    }
    for (auto& c : colliders) {
        if (!c) continue;
        c->mass = mass;
        c->suspensionSpring.spring = spring;
        c->suspensionSpring.damper = damper;
        // Stiffness stays: the wheel writes it every step from the ground.
        c->forwardFriction.extremumValue = forwardExtremumValue;
        c->forwardFriction.extremumSlip = forwardExtremumSlip;
        c->forwardFriction.asymptoteValue = forwardAsymptoteValue;
        c->forwardFriction.asymptoteSlip = forwardAsymptoteSlip;
        c->sidewaysFriction.extremumSlip = sidewaysExtremumSlip;
        c->sidewaysFriction.extremumValue = sidewaysExtremumValue;
        c->sidewaysFriction.asymptoteSlip = sidewaysAsymptoteSlip;
        c->sidewaysFriction.asymptoteValue = sidewaysAsymptoteValue;
    }
}

void WheelController::SetWheel(CarData::CarKit kit) {
    const WheelConfig* front = nullptr;
    const WheelConfig* rear = nullptr;
    switch (kit) {
        case CarData::CarKit::DefaultKit: front = &frontDefaultWheel, rear = &rearDefaultWheel; break;
        case CarData::CarKit::DriftKit: front = &frontDriftKitWheel, rear = &rearDriftKitWheel; break;
        case CarData::CarKit::RacingKit: front = &frontRacingKitWheel, rear = &rearRacingKitWheel; break;
        // Thrown before anything has changed, so an unknown kit leaves the current one in place.
        default: throw std::out_of_range("kit");
    }
    // On first use this creates the working setups and also rebuilds the kit setups. front and
    // rear point at the members, so the copies below read the rebuilt values.
    if (!_frontWheel || !_rearWheel) ResetSteerKitConfig();
    _frontWheel->Copy(*front);
    _rearWheel->Copy(*rear);
    currentKit = kit;
    // The drift blend starts again from the default end.
    _driftTransitionValue = 0.0f;
    _frontWheel->SetValuesToComponents(frontWheels, frontWheelColliders);
    _rearWheel->SetValuesToComponents(rearWheels, rearWheelColliders);
    // Comes last, because the calls above have just written new DriveWheel flags to the wheels.
    if (_carController) _carController->ResetDriveWheels();
}

// Picks a table row by type and sets which axles drive in each kit; in type 1, for example, the
// default front is off and the rear is on. The drift columns are the same in all rows: rear drive.
// The wheels themselves get the flags with the next SetWheel.
void WheelController::SetTransmissionSystem(TransmissionSystemType type) {
    // front default, rear default, front racing, rear racing, front drift, rear drift
    static constexpr bool kTable[3][6] = {{true, true, true, true, false, true},
                                          {false, true, false, true, false, true},
                                          {true, false, true, false, false, true}};
    int i = (int)type;
    if (i < 0 || i > 2) throw std::out_of_range("transmissionSystemType");
    WheelConfig* configs[6] = {&frontDefaultWheel,   &rearDefaultWheel,   &frontRacingKitWheel,
                               &rearRacingKitWheel,  &frontDriftKitWheel, &rearDriftKitWheel};
    for (int k = 0; k < 6; ++k) configs[k]->isDriveWheel = kTable[i][k];
    if (originalKits_) {
        (*originalKits_)[0].isDriveWheel = kTable[i][2];
        (*originalKits_)[1].isDriveWheel = kTable[i][3];
        (*originalKits_)[2].isDriveWheel = kTable[i][4];
        (*originalKits_)[3].isDriveWheel = kTable[i][5];
    }
}

void WheelController::ResetSteerKitConfig() {
    if (!_frontWheel) _frontWheel = frontDefaultWheel.Clone();
    if (!_rearWheel) _rearWheel = rearDefaultWheel.Clone();
    // Saved once, before the first blend overwrites the kit setups. Later calls blend from these
    // again, so repeated calls do not shrink the kit's effect step by step.
    if (!originalKits_)
        originalKits_ = std::array<WheelConfig, 4>{frontRacingKitWheel, rearRacingKitWheel, frontDriftKitWheel,
                                                   rearDriftKitWheel};
    // Without a car controller the factor is 1, which leaves this component's own percentages in
    // charge. The two are multiplied: 0.5 and 0.8 place a kit 0.4 of the way from the default to
    // its original.
    float racing = _carController ? _carController->RacingKitGeneralPercent() : 1.0f;
    float drift = _carController ? _carController->DriftKitGeneralPercent() : 1.0f;
    auto& o = *originalKits_;
    frontRacingKitWheel.LerpBetweenKits(RacingKitGeneralPercent * racing, frontDefaultWheel, o[0]);
    rearRacingKitWheel.LerpBetweenKits(DriftKitGeneralPercent * racing, rearDefaultWheel, o[1]);
    frontDriftKitWheel.LerpBetweenKits(RacingKitGeneralPercent * drift, frontDefaultWheel, o[2]);
    rearDriftKitWheel.LerpBetweenKits(DriftKitGeneralPercent * drift, rearDefaultWheel, o[3]);
}

bool WheelController::SetStiffness(float value) {
    // Copied before the defaults are overwritten at the end, since the kits are scaled against the
    // old values.
    const float fs = frontDefaultWheel.spring, fd = frontDefaultWheel.damper;
    const float rs = rearDefaultWheel.spring, rd = rearDefaultWheel.damper;
    // These four values are divisors below; with a zero among them nothing is changed and the
    // caller gets false.
    if (fs == 0.0f || fd == 0.0f || rs == 0.0f || rd == 0.0f) {
        Debug::LogError("[WheelController] SetStiffness: a default spring or damper is 0, stiffness left unchanged");
        return false;
    }
    // Keeps each kit's ratio to the default. With a default spring of 30000, a kit spring of 45000
    // and a value of 3500, the kit becomes 35000 * 1.5 = 52500, and the default 35000.
    auto scale = [&](WheelConfig& c, float s0, float d0) {
        c.spring = 10.0f * value * (c.spring / s0);
        c.damper = value * (c.damper / d0);
    };
    scale(frontRacingKitWheel, fs, fd);
    scale(frontDriftKitWheel, fs, fd);
    scale(rearRacingKitWheel, rs, rd);
    scale(rearDriftKitWheel, rs, rd);
    // The originals are scaled in the same way, or the next ResetSteerKitConfig would blend
    // towards springs and dampers of the old stiffness.
    if (originalKits_) {
        scale((*originalKits_)[0], fs, fd);
        scale((*originalKits_)[1], rs, rd);
        scale((*originalKits_)[2], fs, fd);
        scale((*originalKits_)[3], rs, rd);
    }
    // Front and rear defaults end up equal, whatever difference they had before.
    frontDefaultWheel.spring = rearDefaultWheel.spring = 10.0f * value;
    frontDefaultWheel.damper = rearDefaultWheel.damper = value;
    return true;
}

// The share applies to each wheel and is not divided among the wheels of an axle: a value of 1000
// with a front share of 0.6 gives each front wheel 600.
void WheelController::SetBrakeTorque(float value) {
    for (auto& w : frontWheels)
        if (w) w->MaxBrakeTorque = value * FrontBrakeShare;
    for (auto& w : rearWheels)
        if (w) w->MaxBrakeTorque = value * RearBrakeShare;
}

void WheelController::EnableWheelCollider(bool value) {
    for (auto* list : {&frontWheelColliders, &rearWheelColliders})
        for (auto& c : *list)
            if (c) c->SetEnabled(value);
    for (auto* list : {&frontWheels, &rearWheels})
        for (auto& w : *list)
            if (w) w->SetEnabled(value);
    // Init runs after colliders and wheels are enabled again. The parked drawing loop is then
    // stopped and its handle cleared, so that the next disable can start a new one.
    if (value) {
        for (auto* list : {&frontWheels, &rearWheels})
            for (auto& w : *list)
                if (w) w->Init();
        if (drawing_) {
            StopCoroutine(drawing_);
            drawing_ = nullptr;
        }
    } else if (!drawing_) {
        // Started while the wheels are disabled, so their visuals still get updated; the handle
        // check keeps a second disable from starting a second loop.
        drawing_ = StartCoroutine(DrawParked());
    }
}

Coroutine WheelController::DrawParked() {
    // Has no end of its own; EnableWheelCollider(true) stops it.
    for (;;) {
        for (auto* list : {&frontWheels, &rearWheels})
            for (auto& w : *list)
                if (w) w->UpdateVisuals();
        co_await WaitForSeconds(0.5f);
    }
}

void WheelController::SetWheelsSize(float size) {
    // Read once before the loop, so all radii are scaled by the same ratio and front and rear keep
    // their proportion. From a size of 0.5 to 0.6, a radius of 0.25 becomes 0.3.
    float r = GetWheelsSize();
    for (auto* list : {&frontWheelColliders, &rearWheelColliders})
        for (auto& c : *list)
            if (c) c->radius = size / r * c->radius;
}

float WheelController::GetWheelsRadius() const {
    // The first front collider stands for the whole car; 0.25 is the fallback when it is missing.
    return !frontWheelColliders.empty() && frontWheelColliders[0] ? frontWheelColliders[0]->radius : 0.25f;
}

float WheelController::GetFrontWheelsTrackWidth() const {
    if (frontWheelColliders.empty() || !frontWheelColliders[0]) return 0.0f;
    // This is the local x of one wheel, not the distance between two: a wheel at 0.8 gives 0.8,
    // and one on the negative side gives a negative number.
    return frontWheelColliders[0]->transform()->localPosition().x;
}

void WheelController::WheelRotateAnimation(float wheelRotateSpeed) {
    float angle = Time::deltaTime * wheelRotateSpeed;
    // Front and rear are walked in pairs, so wheels beyond the shorter list do not turn.
    for (size_t i = 0; i < frontWheels.size() && i < rearWheels.size(); ++i) {
        for (Wheel* w : {frontWheels[i].get(), rearWheels[i].get()}) {
            if (!w) continue;
            // Multiplying on the right turns the view about its own x axis, on top of the rotation
            // it already has.
            if (Transform* v = w->WheelView.get())
                v->SetLocalRotation(v->localRotation() * Quaternion::AngleAxis(angle, Vector3::right()));
            w->_isAnimationPlaying = true;
        }
    }
}

void WheelController::DriftTransitionStep(float dt) {
    if (currentKit != CarData::CarKit::DriftKit || !_carController || !_carController->IsDriveState()) return;
    if (!_frontWheel || !_rearWheel) return;
    bool slip = false;
    // One slipping rear wheel, sideways or forward, is enough.
    for (auto& w : rearWheels)
        if (w && (w->HasSideSlipF(driftSideSlipThreshold) || w->HasForwardSlipF(driftForwardSlipThreshold))) slip = true;
    bool hand = _carController->InHandBrake();
    if (slip || hand) {
        _offDriftTimer = 0.0f;
        // The handbrake skips the gradual blend and applies the full drift setup at once.
        if (hand) _driftTransitionValue = 1.0f;
    } else {
        _offDriftTimer += dt;
    }
    // The blend keeps rising until the grip has lasted longer than offDriftDelay, so a short catch
    // does not end the drift setup. It rises 2.5 times as fast as it falls: at speed 1 and a step
    // of 0.02, up by 0.05 and down by 0.02.
    if (_offDriftTimer > offDriftDelay)
        _driftTransitionValue -= dt * driftTransitionSpeed;
    else
        _driftTransitionValue += dt * driftTransitionSpeed * 2.5f;
    _driftTransitionValue = Mathf::Clamp01(_driftTransitionValue);
    // The drive flags set by SetWheel survive this, because the blend leaves them alone.
    _frontWheel->LerpBetweenKits(_driftTransitionValue, frontDefaultWheel, frontDriftKitWheel);
    _rearWheel->LerpBetweenKits(_driftTransitionValue, rearDefaultWheel, rearDriftKitWheel);
    _frontWheel->SetValuesToComponents(frontWheels, frontWheelColliders);
    _rearWheel->SetValuesToComponents(rearWheels, rearWheelColliders);
}
