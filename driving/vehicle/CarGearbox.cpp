// Gearbox side of the drivetrain.
#include <cfloat>
#include <cmath>
#include <limits>

#include "driving/vehicle/CarController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace VQ {
using namespace engine;

namespace {
// The relative term can't exceed |a| itself, so the test comes down to |a| < 8 * FLT_MIN, about
// 9.4e-38. A pedal value of 0.001 still counts as acceleration.
bool NearlyZero(float a) { return std::fabs(a) < std::max(1e-6f * std::fabs(a), 8.0f * FLT_MIN); }

// With a wide step between two gears the engine lands under the down-shift
// point right after an up-shift; shifting down then would put it over the
// up-shift point at once, and the box would hunt between the two gears.
bool DownShiftWouldShiftBackUp(const std::vector<float>& ratios, int gear, float rpm, float upShiftRpm) {
    // Gear g has its ratio at index g + 1. First gear is not held back here, since below it lies
    // neutral with ratio 0.
    if (gear < 2 || (size_t)gear + 1 >= ratios.size()) return false;
    const float here = ratios[(size_t)gear + 1], below = ratios[(size_t)gear];
    // At a given road speed the engine turns in proportion to the ratio. Going from third (1.5) to
    // second (2.2), 3000 rpm becomes 3000 * 2.2 / 1.5 = 4400, so with an up-shift point of 4200
    // the box stays in third.
    return here > 0 && rpm * below / here > upShiftRpm;
}
}  // namespace

// Gears are -1 for reverse, 0 for neutral and 1 upwards for forward. With the engine off, or with
// the same gear again, nothing changes and no listener is called. currentGear_ is written before
// the call, so a listener that reads it sees the new gear; the second argument is true for an
// up-shift.
void CarController::SetCurrentGear(int gear) {
    if (!engineIsOn_ || gear == currentGear_) return;
    int old = currentGear_;
    currentGear_ = gear;
    ActionExtentions::SafeInvoke(OnChangeGearAction, gear, old < gear);
}

// DriveWheels and the torque share are snapshots of the wheels' drive flags, so this has to run
// again after the drive layout changes.
void CarController::ResetDriveWheels() {
    DriveWheels.clear();
    for (auto& w : Wheels)
        if (w && w->IsDrive()) DriveWheels.push_back(w);
    // This is the share of one drive wheel: 400 over two wheels gives 200. SetEngine repeats the
    // division when it swaps the engine.
    MaxMotorTorque = DriveWheels.empty() ? 0.0f : Engine.MaxMotorTorque / (float)DriveWheels.size();
}

bool CarController::CalculateAllGearsRatio() {
    // The main-ratio limit is taken on the third forward gear; a shorter list
    // cannot drive, so the previous table stays in use.
    if (Gearbox.GearsRatio.size() < 3) {
        Debug::LogError("[" + gameObject()->name + "] gearbox needs at least three forward ratios, has " +
                        std::to_string(Gearbox.GearsRatio.size()) + "; keeping the previous gearbox");
        return false;
    }
    // Starting at 0 means a curve without a positive key gives denom 0, which the next lines turn
    // into "no limit" instead of a division by zero.
    float m = 0;
    for (const auto& k : Engine.MotorTorqueFromRpmCurve.keys()) m = std::max(m, k.value);
    float denom = Engine.MotorTorqueMultiplier * m * (Engine.TurboAdditionalTorque + 1);
    float limit = denom > 0 ? maxFirstRatio / denom : std::numeric_limits<float>::max();
    float r = Gearbox.GearsRatio[2];
    // The clamp works on third gear's overall ratio and is then divided back out. With 1.5 * 3.4 =
    // 5.1 and a limit of 4.5, MainRatio becomes 3.0 and all gears shrink by the same factor.
    if (r > 0) Gearbox.MainRatio = Mathf::Clamp(r * Gearbox.MainRatio, 0.0f, limit) / r;
    // Table layout: index 0 is reverse (first gear's ratio, negated), index 1 is neutral and stays
    // 0, forward gears start at index 2. Ratios 3.6, 2.2, 1.5 with a main ratio of 3.4 give
    // -12.24, 0, 12.24, 7.48, 5.1.
    AllGearsRatio.assign(Gearbox.GearsRatio.size() + 2, 0.0f);
    AllGearsRatio[0] = -Gearbox.GearsRatio[0] * Gearbox.MainRatio;
    for (size_t k = 0; k < Gearbox.GearsRatio.size(); ++k) AllGearsRatio[k + 2] = Gearbox.GearsRatio[k] * Gearbox.MainRatio;
    return true;
}

// Pads with gears at 0.75 of the last one, or drops gears from the top: 3.6, 2.2, 1.5 taken to
// four gains 1.125. An empty list has no ratio to continue from and a negative count is ignored.
// AllGearsRatio is not touched, so CalculateAllGearsRatio has to follow.
void CarController::SetGearCount(int gearCount) {
    auto& g = Gearbox.GearsRatio;
    if (g.empty()) return;
    while ((int)g.size() < gearCount) g.push_back(g.back() * 0.75f);
    while ((int)g.size() > gearCount && gearCount >= 0) g.pop_back();
}

void CarController::NextGear() {
    if (ChangeGearTimer > 0) return;
    // Two table entries are reverse and neutral, so seven entries make fifth the top gear. The
    // cast to int keeps an empty table from wrapping round to a huge unsigned limit.
    if (currentGear_ < (int)AllGearsRatio.size() - 2) {
        SetCurrentGear(currentGear_ + 1);
        ChangeGearTimer = Gearbox.ChangeUpGearTime;
        PlayBackfireWithProbability();
    }
}

void CarController::PrevGear() {
    if (ChangeGearTimer > 0) return;
    // Lets the box go from neutral down to reverse (-1) and no further.
    if (currentGear_ >= 0) {
        SetCurrentGear(currentGear_ - 1);
        ChangeGearTimer = Gearbox.ChangeDownGearTime;
    }
}

void CarController::TransmissionStep(float dt) {
    // 1-2. Drive torque.
    if (NearlyZero(CurrentAcceleration) || (!Gearbox.HasRGear && currentGear_ < 0) || AllGearsRatio.empty()) {
        for (auto& w : DriveWheels)
            if (w) w->SetMotorTorque(0, false);
    } else {
        // Overall ratio of the current gear, negative in reverse, which turns the torque below
        // backwards; in neutral it is 0 and so is the torque.
        float r = AllGearsRatio[(size_t)(currentGear_ + 1)];
        float t = CurrentMotorTorque();
        // Wheel speed that matches the engine in this gear, with a margin worth 400 engine rpm. At
        // 6000 rpm and ratio 6 that is 1000 wheel rpm plus 66.7.
        float c = r != 0 ? EngineRPM / r : 0.0f;
        float margin = r != 0 ? std::fabs(400.0f / r) : 0.0f;
        for (auto& w : DriveWheels) {
            if (!w) continue;
            // No drive reaches the wheels while a shift is running.
            float torque = ChangeGearTimer > 0 ? 0.0f : CurrentAcceleration * t * MaxMotorTorque * r;
            float rpm = w->RPM();
            // Applies to wheels turning the way the gear drives them; one rolling the other way
            // keeps its full torque.
            if (c != 0 && c * rpm >= 0) {
                float q = std::fabs(rpm) / (margin + std::fabs(c));
                if (q >= 1) {
                    // At q = 1 the torque is gone, and beyond it the sign flips and the wheel is
                    // held back. A wheel at 1200 rpm against 1066.7 has q = 1.125, so its torque
                    // is multiplied by -0.125.
                    torque *= 1 - q;
                    // The hold-back brings the wheel down to the engine's speed, never past it: a
                    // wheel flung backwards lets the engine rev freely, and the car never gets going.
                    const float inertia = w->SpinInertia();
                    if (inertia > 0 && dt > 0) {
                        // Surplus speed in rad/s, here 133.3 rpm or about 14 rad/s. Multiplied by
                        // the inertia and divided by dt, it is the torque that removes the surplus
                        // in exactly one step.
                        const float excess = (std::fabs(rpm) - (margin + std::fabs(c))) * (2.0f * Mathf::PI / 60.0f);
                        const float cap = inertia * excess / dt;
                        if (std::fabs(torque) > cap) torque = std::copysign(cap, torque);
                    }
                }
            }
            w->SetMotorTorque(torque, false);
        }
    }

    // 3. Shift timer.
    if (ChangeGearTimer > 0) {
        float lo = Engine.RPMToPrevGear(), hi = Engine.RPMToNextGear();
        // The shift ends early once the engine has dropped into the lowest fifth of the shift
        // band: with points at 2000 and 6000, below 2800 rpm. The timer then goes negative, which
        // the tests for > 0 read as finished.
        if (EngineRPM < lo + 0.2f * (hi - lo)) ChangeGearTimer = 0;
        ChangeGearTimer -= dt;
    }

    // 4. Manual gearbox or shift in progress.
    if (ChangeGearTimer > 0 || !Gearbox.AutomaticGearBox) return;

    // 5-7. Automatic up and down.
    bool slipping = false, grounded = false;
    // s sums the drive wheels' rpm and later tells whether the car still rolls backwards; radius
    // and rolled average the radius over wheels touching the ground.
    float s = 0, radius = 0;
    int rolled = 0;
    for (auto& w : DriveWheels) {
        if (!w) continue;
        slipping = slipping || w->ForwardSlipNormalized() > 0.9f;
        grounded = grounded || w->IsGrounded();
        s += w->RPM();
        if (w->IsGrounded() && w->Radius() > 0) {
            radius += w->Radius();
            ++rolled;
        }
    }
    // Wheels spinning on a loose patch rev the engine to the up-shift point while the car
    // stands: the road speed has to turn the engine at least at idle as well. Only a car
    // that is hardly moving is held; one drifting at speed shifts on its engine as before.
    // Neutral to first is left to the engine alone.
    bool roadAgrees = true;
    if (rolled > 0 && currentGear_ >= 1) {
        // Speed over the wheel's circumference gives turns per second, times 60 for rpm. At 5 m/s
        // on a 0.34 m wheel that is about 140 rpm, or some 1720 at the engine with a ratio of
        // 12.24.
        const float wheelRpm = CurrentSpeed() / (2.0f * Mathf::PI * (radius / (float)rolled)) * 60.0f;
        roadAgrees = wheelRpm * std::fabs(AllGearsRatio[(size_t)currentGear_ + 1]) > Engine.MinRPM;
    }
    if (grounded && !slipping && roadAgrees && EngineRPM > Engine.RPMToNextGear() && currentGear_ >= 0 &&
        currentGear_ < (int)AllGearsRatio.size() - 2) {
        NextGear();
    } else if (currentGear_ >= 1 && EngineRPM < Engine.RPMToPrevGear() &&
               (currentGear_ > 1 || EngineRPM + 10 <= Engine.MinRPM) &&
               !DownShiftWouldShiftBackUp(AllGearsRatio, currentGear_, EngineRPM, Engine.RPMToNextGear())) {
        // From first this drops into neutral, and the condition above asks for an engine at least
        // 10 rpm under MinRPM there, so first stays in at idle.
        PrevGear();
    }

    ICarControl* c = CarControl();
    if (!c) return;
    // 9. Leave neutral after the pedal was held a moment.
    bool engaged = false;
    if (currentGear_ == 0) {
        // Reverse is tested first and wins when both pedals are held. SetCurrentGear is called
        // directly, so no shift time passes and torque can flow in the next step.
        if (c->BrakeReverse() > 0 && GearZeroToBackTimer > Gearbox.ChangeGearZeroTime) {
            SetCurrentGear(-1);
            // Without this flag a car at a standstill could be put straight back into neutral by
            // the next test, within the same step.
            engaged = true;
        } else if (c->Acceleration() > 0 && GearZeroToFowardTimer > Gearbox.ChangeGearZeroTime) {
            SetCurrentGear(1);
            engaged = true;
        }
    }
    // 10. Back to neutral.
    if (!engaged && ((s >= 0 && currentGear_ < 0) || VehicleDirection() == 0) && NearlyZero(CurrentAcceleration))
        SetCurrentGear(0);
    // 11. Neutral-hold timers.
    GearZeroToFowardTimer = c->Acceleration() > 0 && currentGear_ == 0 ? GearZeroToFowardTimer + dt : 0.0f;
    // Both timers fall to 0 as soon as a gear is in or the pedal is released, so each stay in
    // neutral needs a full hold of its own.
    GearZeroToBackTimer = c->BrakeReverse() > 0 && currentGear_ == 0 ? GearZeroToBackTimer + dt : 0.0f;
}

// ---------------------------------------------------------------- brakes and steering

bool CarController::Drifting() const {
    for (auto& w : Wheels)
        if (w && w->HasSideSlip()) return true;
    return false;
}

void CarController::BrakeStep() {
    ICarControl* c = CarControl();
    float pedal = 0;
    // In an automatic's reverse gear the pedals swap roles: the accelerator brakes.
    if (c && !BlockControl)
        pedal = Gearbox.AutomaticGearBox && currentGear_ < 0 ? c->Acceleration() : c->BrakeReverse();
    if (WaitForZeroGear()) pedal = 0;
    ABSIsActive = false;
    // StateBrake overrides the pedal, including the zero from a blocked control or from waiting
    // for neutral.
    CurrentBrake = StateBrake ? 1.0f : pedal;

    if (InHandBrake()) {
        for (auto& w : Wheels)
            if (w) w->SetHandBrake(true);
        return;
    }
    for (auto& w : Wheels)
        if (w) w->SetHandBrake(false);
    // Both pedals at low speed: the driven wheels are let go while the others hold the car, so the
    // driven ones can spin in place. The return keeps ABS out of it.
    if (CurrentAcceleration > 0 && CurrentBrake > 0 && CurrentSpeed() < 5.0f) {
        for (auto& w : Wheels)
            if (w) w->SetBrakeTorque(w->IsDrive() ? 0.0f : CurrentBrake);
        return;
    }
    // A higher level steps in at less slip: level 0.5 releases above 2.2, level 1 above 1.6. The
    // wheels are judged one by one, so a gripping wheel keeps braking while a locked one is freed
    // for this step.
    if (Steer.ABS > 0 && CurrentBrake > 0) {
        // A hair of tolerance so a slip of exactly 1.6 at level 1 still brakes.
        float threshold = 2.8f - 1.2f * Steer.ABS + 1e-5f;
        for (auto& w : Wheels) {
            if (!w) continue;
            if (w->ForwardSlipNormalized() > threshold) {
                w->SetBrakeTorque(0);
                ABSIsActive = true;
            } else {
                w->SetBrakeTorque(CurrentBrake);
            }
        }
        return;
    }
    for (auto& w : Wheels)
        if (w) w->SetBrakeTorque(CurrentBrake);
}

void CarController::SteerStep(float dt) {
    const float angle = VelocityAngle();
    const float speed = CurrentSpeed();
    const bool help = std::fabs(angle) > 0.001f && std::fabs(angle) < Steer.MaxVelocityAngleForHelp &&
                      speed > Steer.MinSpeedForHelp && currentGear_ > 0;
    float offset = 0;
    if (help) {
        bool grounded = false;
        for (auto& w : SteeringWheels)
            if (w && w->IsGrounded()) grounded = true;
        if (grounded) HelpAngularVelocity();
        // Steers into the slide: at an angle of 20 and an intensity of 0.4 the wheels aim 8
        // degrees that way before the driver's own input is added.
        offset = Mathf::Clamp(angle * Steer.HelpDriftIntensity, -Steer.MaxSteerAngle, Steer.MaxSteerAngle);
    } else if (speed < Steer.MinSpeedForHelp && CurrentAcceleration > 0 && CurrentBrake > 0 && rb_) {
        // Both pedals at a standstill: spin on the spot.
        Vector3 av = rb_->angularVelocity();
        av.y += dt * Steer.HandBrakeAngularHelpCurve.Evaluate(std::fabs(av.y)) * HorizontalControl() * 5.0f;
        rb_->SetAngularVelocity(av);
    }
    // Turns the wheels along with the change in slide angle: a change of 9 at a maximum of 30 adds
    // 3 degrees. It is added after MoveTowards and so escapes the rate limit, hence the second
    // clamp.
    float feed = VehicleDirection() == 1 ? (angle - PrevVelocityAngle()) * (Steer.MaxSteerAngle / 90.0f) : 0.0f;
    float d = Steer.EnableSteerLimit && VehicleDirection() >= 1 ? Steer.SteerLimitCurve.Evaluate(speed) : 1.0f;
    float target = Mathf::Clamp(offset + d * HorizontalControl() * Steer.MaxSteerAngle, -Steer.MaxSteerAngle,
                                Steer.MaxSteerAngle);
    // True when the last step moved the steering towards the velocity angle, as from 5 to 8 with
    // the angle at 12. It has to be worked out before PrevSteerAngle is overwritten below.
    bool towards = (CurrentSteerAngle < PrevSteerAngle && CurrentSteerAngle > angle) ||
                   (CurrentSteerAngle > PrevSteerAngle && CurrentSteerAngle < angle);
    const auto& curve = !help || towards ? Steer.SteerChangeSpeedToVelocity : Steer.SteerChangeSpeedFromVelocity;
    float rate = curve.Evaluate(std::fabs(angle - CurrentSteerAngle));
    PrevSteerAngle = CurrentSteerAngle;
    // d scales both the target and the rate, so a limit of 0.5 halves the lock and the speed of
    // reaching it.
    CurrentSteerAngle = Mathf::MoveTowards(CurrentSteerAngle, target, d * rate * dt);
    CurrentSteerAngle = Mathf::Clamp(CurrentSteerAngle + feed, -Steer.MaxSteerAngle, Steer.MaxSteerAngle);
    for (auto& w : SteeringWheels)
        if (w) w->SetSteerAngle(CurrentSteerAngle);
}

void CarController::HelpAngularVelocity() {
    if (!rb_) return;
    const float dt = Time::fixedDeltaTime;
    const float angle = VelocityAngle();
    Vector3 av = rb_->angularVelocity();
    float y = av.y;
    // The help grows with speed up to MaxSpeedForMaxAngularHelp; a limit of 0 or less gives full
    // help at once instead of dividing by zero.
    float g = Steer.MaxSpeedForMaxAngularHelp > 0 ? Mathf::Clamp01(CurrentSpeed() / Steer.MaxSpeedForMaxAngularHelp) : 1.0f;
    float k = HorizontalControl() * g * dt;
    float b = 0;
    if (HorizontalControl() * angle >= 0 && std::fabs(angle) < 150)
        b = k * Steer.DriftResistanceCurve.Evaluate(angle < 0 ? y : -y) * Mathf::Clamp01(std::fabs(angle) / 60.0f);
    // The curve is read at negative yaw rates here and at positive ones in SteerStep, so its two
    // halves are tuned separately.
    if (InHandBrake()) b += k * Steer.HandBrakeAngularHelpCurve.Evaluate(-std::fabs(y));
    if (Steer.DriftLimitAngle > 0 && y * -angle > 0 && !Wheels.empty()) {
        int grounded = 0;
        for (auto& w : Wheels)
            if (w && w->IsGrounded()) ++grounded;
        float a = Steer.DriftLimitAngle;
        // Falls from 1 at half the limit to 0 at the limit: with a limit of 60, an angle of 45
        // gives 0.5.
        float r = Mathf::Clamp01((std::fabs(angle) - a) / (0.5f * a - a));
        // Moves the yaw rate towards y * r, faster with more wheels on the ground. With r = 0.5,
        // all wheels down and dt = 0.02 the step is 0.2, which leaves 0.9 of y.
        y = y + (y * r - y) * Mathf::Clamp01(dt * ((float)grounded / (float)Wheels.size()) * 10.0f);
    }
    av.y = b + y;
    rb_->SetAngularVelocity(av);
}

}  // namespace VQ
