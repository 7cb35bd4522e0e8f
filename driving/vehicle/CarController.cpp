/*
 * Runs the car's engine from a control source: each physics step turns pedal input and drive-wheel
 * speed into engine speed, load, turbo and nitro state, which CurrentMotorTorque then combines
 * into a torque factor. Starting and stopping sit beside that step as coroutines, one ramping the
 * revs up and one burning fuel once a second. They share engineIsOn_, EngineRPM and the two
 * routine handles with EngineStep, so a handle has to be reset whenever its routine ends.
 */
#include "driving/vehicle/CarController.h"

#include <cmath>

#include "base/hub/HubNotices.h"
#include "model/cars/ICar.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"

namespace VQ {
using namespace engine;

ICarControl* CarController::CarControl() const {
    // A source that is a scene object is checked through its reference before the raw pointer is
    // used. Any other source is not tracked, so its owner must replace it through SetCarControl
    // before it dies.
    if (controlIsObject_ && !controlObject_) return nullptr;
    return control_;
}

void CarController::SetCarControl(ICarControl* control) {
    control_ = control;
    auto* obj = dynamic_cast<Object*>(control);
    controlIsObject_ = obj != nullptr;
    controlObject_ = obj;
}

float CarController::HorizontalControl() const {
    auto* c = CarControl();
    return c && !BlockControl ? c->Horizontal() : 0.0f;
}

bool CarController::InHandBrake() const {
    auto* c = CarControl();
    return c && c->HandBrake() && !BlockControl;
}

void CarController::Awake() {
    VehicleController::Awake();
    // A source set before Awake is kept; otherwise the first behaviour on the object that
    // implements ICarControl is taken.
    if (!CarControl())
        for (auto* b : gameObject()->GetComponents<Behaviour>())
            if (auto* c = dynamic_cast<ICarControl*>(b)) {
                SetCarControl(c);
                break;
            }
    car = GetComponent<ICar>();
    CalculateAllGearsRatio();
    ResetDriveWheels();
    if (StartEngineInAwake) {
        engineIsOn_ = true;
        EngineRPM = Engine.MinRPM;
    }
    SteeringWheels.clear();
    for (auto& w : Wheels)
        if (w && w->IsSteering()) SteeringWheels.push_back(w);
    if (SteerWheel) {
        float x = SteerWheel->localEulerAngles().x;
        // Brings a negative angle into 0..360, so -10 becomes 350.
        SteerWheelStartXAngle = x < 0 ? x + 360.0f : x;
    }
}

void CarController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    VehicleStep();
    EngineStep(dt);
    TransmissionStep(dt);
    BrakeStep();
    SteerStep(dt);
    if (SteerWheel && Steer.MaxSteerAngle > 0) {
        // The mesh turns in proportion to the steering: 12.5 of 25 degrees with a maximum of 450
        // gives 225. The check on MaxSteerAngle above prevents a division by zero.
        float turn = CurrentSteerAngle / Steer.MaxSteerAngle * SteerWheelMaxAngle;
        SteerWheel->SetLocalRotation(Quaternion::AngleAxis(SteerWheelStartXAngle, Vector3::right()) *
                                     Quaternion::AngleAxis(turn, Vector3::right()));
    }
}

void CarController::ResetVehicle() {
    VehicleController::ResetVehicle();
    EngineRPM = Engine.MinRPM;
    SetCurrentGear(0);
}

// ---------------------------------------------------------------- engine

float CarController::EngineConfig::RPMToNextGear() const {
    return Mathf::Clamp(MaxRPM * PercentNextGearRPM, MinRPM, MaxRPM);
}

// Sits below the up-shift point to leave a gap between the two: with the defaults, 7000 * 0.53 =
// 3710 rpm against 5600 rpm for shifting up. The result is capped at 63% of MaxRPM.
float CarController::EngineConfig::RPMToPrevGear() const {
    return Mathf::Clamp(MaxRPM * (PercentNextGearRPM - 0.27f), MinRPM, 0.63f * MaxRPM);
}

void CarController::EngineStep(float dt) {
    ICarControl* c = CarControl();
    if (!engineIsOn_) {
        // While the start ramp runs it owns EngineRPM, and zeroing the value here would undo its
        // progress every physics step.
        if (!StartRampRunning()) {
            EngineRPM = 0;
            CurrentTurbo = 0;
            CurrentAcceleration = 0;
            EngineLoad = 0;
            InBoost = false;
        }
        // Pressing a pedal starts the engine, even while control is blocked.
        bool pressed = c && (c->Acceleration() > 0.5f || c->BrakeReverse() > 0.5f);
        if (pressed)
            StartEngine();
        else
            refusedStartNotified_ = false;
        return;
    }
    refusedStartNotified_ = false;

    // 1. Throttle.
    float throttle = 0;
    if (c && !BlockControl)
        throttle = Gearbox.AutomaticGearBox && currentGear_ < 0 ? c->BrakeReverse() : c->Acceleration();
    if (WaitForZeroGear() || carBroken_) throttle = 0;
    // The conditions above act on the control source's throttle; AI mode substitutes its own value
    // after them.
    CurrentAcceleration = AIAccelerationMode ? AIAcceleration : throttle;

    // 2. Traction control.
    TCSMultiplayer = 1;
    if (Steer.TCS > 0 && CurrentAcceleration > 0.1f && !DriveWheels.empty()) {
        float slip = 0;
        int n = 0;
        for (auto& w : DriveWheels)
            if (w) {
                slip += w->ForwardSlipNormalized();
                ++n;
            }
        // Fades torque out over half a unit of average slip, and a higher TCS moves the fade
        // earlier. With TCS 1, slip 1.0 gives 1, slip 1.25 gives 0.5 and slip 1.5 gives 0.
        if (n > 0) TCSMultiplayer = Mathf::Clamp01((0.5f * Steer.TCS + slip / n - 2.0f) * -2.0f);
    }

    // 3. Rev limiter hold.
    if (InCutOff) {
        if (CutOffTimer > 0) {
            CutOffTimer -= dt;
            // Pulls the revs below the limiter, with the defaults from 6650 towards 5985 rpm. When
            // the timer has run out the revs are set to that lower figure, and step 5 resumes in
            // the same physics step.
            EngineRPM += (Engine.TargetCutOffRPM() - EngineRPM) * Mathf::Clamp01(Engine.RPMEngineToRPMWheelsFast * dt);
        } else {
            InCutOff = false;
            EngineRPM = Engine.TargetCutOffRPM();
        }
    }

    // 4. Wheel speed.
    float w = 0;
    int n = 0;
    for (auto& wheel : DriveWheels)
        if (wheel && wheel->isActiveAndEnabled()) {
            w += wheel->RPM();
            ++n;
        }
    // With no active drive wheel the idle speed stands in for wheel speed, which also avoids
    // dividing by zero.
    w = n > 0 ? w / n : Engine.MinRPM;

    // 5. Engine speed.
    EngineLoad = 0;
    if (!InCutOff) {
        // When the wheels turn the way the gear drives, or the handbrake is on, the engine follows
        // wheel speed times the gear ratio; the table starts with reverse, hence gear + 1.
        // Otherwise the throttle alone sets the target: at full throttle it stays 1000 rpm ahead
        // so the revs keep climbing, while at half throttle they settle where (rpm + 1000) * 0.5
        // equals rpm, at 1000.
        float target;
        if (!Gearbox.HasRGear && currentGear_ < 0)
            target = 0;
        else if (w * currentGear_ > 0 || InHandBrake())
            target = std::fabs(w) * std::fabs(AllGearsRatio.empty() ? 0.0f : AllGearsRatio[(size_t)(currentGear_ + 1)]);
        else
            target = (EngineRPM + 1000) * CurrentAcceleration;
        TargetRPM = Mathf::Clamp(target, Engine.MinRPM, Engine.MaxRPM);
        float rate = std::fabs(CurrentAcceleration) > 0.1f && TargetRPM > EngineRPM ? Engine.RPMEngineToRPMWheelsFast
                                                                                     : Engine.RPMEngineToRPMWheelsSlow;
        // Has to be taken before EngineRPM moves, since it measures the remaining gap: 150 rpm at
        // full throttle gives 0.5, and 300 or more gives 1.
        EngineLoad = Mathf::Clamp(TargetRPM - EngineRPM, -300.0f, 300.0f) / 300.0f * CurrentAcceleration;
        EngineRPM += (TargetRPM - EngineRPM) * Mathf::Clamp01(rate * dt);
    }

    // 6. Rev limit.
    if (EngineRPM >= Engine.CutOffRPM()) {
        PlayBackfireWithProbability();
        InCutOff = true;
        CutOffTimer = Engine.CutOffTime;
    }

    // 7. Turbo.
    if (Engine.EnableTurbo) {
        float p = Mathf::Clamp01(EngineRPM / Engine.CutOffRPM());
        float target = InChangeGear() || CurrentAcceleration < 0.2f ? 0.0f : p;
        // Build-up is also scaled by the revs, so the turbo lags at low engine speed, while a gear
        // change or a light throttle lets it fall at the full decrease rate.
        float rate = target > CurrentTurbo ? p * Engine.TurboIncreaseSpeed : Engine.TurboDecreaseSpeed;
        CurrentTurbo += (target - CurrentTurbo) * Mathf::Clamp01(rate * dt);
    }

    // 8. Nitro.
    InBoost = Engine.EnableBoost && c && (c->Boost() || BoostAI) && BoostAmount > 0 && !BlockControl;
    // The amount is counted in seconds of flow, so a step uses up its own duration and stops at
    // zero.
    if (InBoost) BoostAmount = std::max(0.0f, BoostAmount - dt);

    // 9. Mirror into the record.
    if (car)
        if (auto data = car->GetCarData()) data->nosValue = BoostAmount;
}

// Returns a factor rather than newton metres: the curve, read in thousands of rpm, is scaled by
// each active aid in turn.
float CarController::CurrentMotorTorque() const {
    float t = Engine.MotorTorqueFromRpmCurve.Evaluate(EngineRPM * 0.001f);
    t *= 1 + CurrentTurbo * Engine.TurboAdditionalTorque;
    t *= InBoost ? 1 + Engine.BoostAdditionalPower : 1.0f;
    if (Steer.TCS > 0) t *= TCSMultiplayer;
    if (Engine.SpeedLimit > 0) {
        float l = Engine.SpeedLimit;
        // Fades over the last fifth below the limit: with a limit of 100, a speed of 80 keeps full
        // torque, 90 leaves half and 100 leaves none.
        t *= Mathf::Clamp01((l - SpeedInHour()) / (0.2f * l));
    }
    t *= Engine.MotorTorqueMultiplier;
    // Reverse gets half torque, then only 5% once the revs pass MaxRPM / 2.25, about 3111 rpm with
    // the defaults.
    if (Gearbox.HasRGear && currentGear_ == -1) t *= EngineRPM > Engine.MaxRPM / 2.25f ? 0.05f : 0.5f;
    if (Gearbox.StraightCutGearbox) t *= 1.1f;
    if (Engine.EnableSupercharger) t *= 1.1f;
    return t;
}

void CarController::PlayBackfireWithProbability() { PlayBackfireWithProbability(Engine.ProbabilityBackfire); }

void CarController::PlayBackfireWithProbability(float probability) {
    if (probability >= Random::value()) ActionExtentions::SafeInvoke(BackFireAction);
}

void CarController::RaiseNotice(const char* key) {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(Localization::Get(key), 6.0f);
}

void CarController::StartEngine() {
    if (!EngineCanOn) return;
    // A running or starting engine needs no second start (and no second fuel routine).
    if (engineIsOn_ || StartRampRunning()) return;
    bool refused = carBroken_ || fuelValue <= 0;
    if (refused) {
        // Once per press: the automatic start asks every physics step while a pedal is held.
        if (!refusedStartNotified_) {
            if (carBroken_) RaiseNotice("car_broken");
            if (fuelValue <= 0) RaiseNotice("car_out_of_fuel");
            // EngineStep clears this once the pedals are released or the engine runs, which allows
            // the next press to notify again.
            refusedStartNotified_ = true;
        }
        return;
    }
    startRamp_ = StartCoroutine(StartRamp());
    if (!FuelRoutineRunning()) fuelRoutine_ = StartCoroutine(FuelRoutine());
}

Coroutine CarController::StartRamp() {
    ActionExtentions::SafeInvoke(OnStartEngineActionDelay, StartEngineDellay);
    ActionExtentions::SafeInvoke(OnStartEngineAction);
    float timer = 0;
    EngineRPM = 0;
    for (;;) {
        co_await NextFrame();
        timer += Time::deltaTime;
        // The revs rise with the square of the elapsed share: halfway through the delay, 700 rpm
        // idle gives 175. A zero delay skips the division and ends the ramp on the first resumed
        // frame.
        float b = StartEngineDellay > 0 ? Mathf::Clamp01(timer / StartEngineDellay) : 0.0f;
        EngineRPM = Engine.MinRPM * b * b;
        if (timer >= StartEngineDellay) {
            engineIsOn_ = true;
            EngineRPM = Engine.MinRPM;
            // Drops the handle because the routine is ending, so a later StopEngine does not try
            // to stop it.
            startRamp_.reset();
            co_return;
        }
    }
}

void CarController::StopEngine() {
    engineIsOn_ = false;
    EngineRPM = 0;
    // A stop during the start ramp ends the ramp too, or the engine would come
    // on later without burning fuel.
    if (startRamp_) {
        StopCoroutine(startRamp_);
        startRamp_.reset();
    }
    ActionExtentions::SafeInvoke(OnStopEngineAction);
    if (fuelRoutine_) {
        StopCoroutine(fuelRoutine_);
        fuelRoutine_.reset();
    }
}

Coroutine CarController::FuelRoutine() {
    co_await WaitForSeconds(1.0f);
    for (;;) {
        // With consumption switched off the loop keeps ticking without burning, so burning resumes
        // as soon as the flag is set again.
        if (EngineCanConsumeFuel) {
            fuelValue -= fuelConsumption;
            if (car)
                if (auto data = car->GetCarData()) data->fuelValue = fuelValue;
            if (fuelValue <= 0) {
                // StopEngine stops whatever routine the member holds, which here would be this
                // one. Clearing the member first lets the code below finish and raise the notice,
                // while the local copy holds on to the routine's state.
                auto self = fuelRoutine_;
                fuelRoutine_.reset();
                StopEngine();
                RaiseNotice("car_out_of_fuel");
                co_return;
            }
        }
        co_await WaitForSeconds(1.0f);
    }
}

// Does not stop a running engine: EngineStep cuts the control source's throttle while the flag is
// set, and StartEngine refuses a new start. Each call raises a notice, even when the value is
// unchanged.
void CarController::SetCarBroken(bool value) {
    carBroken_ = value;
    if (BrokenEngineEffect) BrokenEngineEffect->SetActive(value);
    RaiseNotice(value ? "car_broken" : "car_repaired");
}

}  // namespace VQ
