// Driving kits: the default, racing and drift copies of the configs.
#include "model/cars/ICar.h"
#include "driving/WheelController.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/CarTemplate.h"
#include "driving/wheels/WheelVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Log.h"

namespace VQ {
using namespace engine;
using Kit = CarData::CarKit;

namespace {
// Spring figure per kg of body and unit of the record's suspension stiffness.
constexpr float kStiffnessPerKg = 1.25f;

float Blend(float d, float scaled, float percent) { return d + Mathf::Clamp01(percent) * (scaled - d); }

bool IsDrivingKit(Kit k) { return k == Kit::DefaultKit || k == Kit::DriftKit || k == Kit::RacingKit; }

// Returns false in all cases, so a setter can log and leave in one statement.
bool RefuseKit(const CarController& c, Kit k, const char* argument) {
    Debug::LogError("[" + c.gameObject()->name + "] " + argument + " " + std::to_string((int)k) +
                    " is not a driving kit; nothing changed");
    return false;
}

// Takes the times from the stored shares and not from the curve, so one set of shares serves
// engines with different MaxRPM. A share of 0.5 at 7000 rpm lands at 3.5. Key values stay as they
// are, and keys beyond the list keep their time.
void Retime(AnimationCurve& curve, const std::vector<float>& times, float maxRpm) {
    auto keys = curve.keys();
    for (size_t i = 0; i < keys.size() && i < times.size(); ++i) keys[i].time = times[i] * maxRpm / 1000.0f;
    curve.SetKeys(std::move(keys));
}

CarController::EngineConfig KitEngine(const CarController::EngineConfig& d, float m, float percent, bool racing,
                                      const std::vector<float>& times) {
    using E = CarController::EngineConfig;
    // Starts from a full copy, so fields not blended below carry over from the default engine.
    E e = d;
    e.MaxMotorTorque = Blend(d.MaxMotorTorque, d.MaxMotorTorque * E::MultiplyTheMultiplier(m, 3), percent);
    e.MotorTorqueMultiplier = Blend(d.MotorTorqueMultiplier, d.MotorTorqueMultiplier * m, percent);
    // The racing engine alone changes its rpm range and speed limit; the drift engine keeps the
    // default's.
    if (racing) {
        e.MaxRPM = Blend(d.MaxRPM, d.MaxRPM * m, percent);
        e.MinRPM = Blend(d.MinRPM, d.MinRPM * m, percent);
        e.SpeedLimit = Blend(d.SpeedLimit, d.SpeedLimit * m, percent);
    }
    e.TurboAdditionalTorque =
        Blend(d.TurboAdditionalTorque, d.TurboAdditionalTorque * E::MultiplyTheMultiplier(m, 2.5f), percent);
    e.BoostAdditionalPower = Blend(d.BoostAdditionalPower, d.BoostAdditionalPower * m, percent);
    e.ProbabilityBackfire =
        Blend(d.ProbabilityBackfire, d.ProbabilityBackfire * E::MultiplyTheMultiplier(m, 2.5f), percent);
    // Has to come after MaxRPM is final: a racing engine raised from 7000 to 7700 needs its 0.5
    // key at 3.85, not 3.5.
    Retime(e.MotorTorqueFromRpmCurve, times, e.MaxRPM);
    return e;
}

CarController::GearboxConfig KitGearbox(const CarController::GearboxConfig& d, float m, float percent, bool racing) {
    CarController::GearboxConfig g = d;
    // k is the multiplier's distance from 1, so a multiplier of 1 leaves the times and the main
    // ratio as they were.
    float k = m - 1;
    g.ChangeGearZeroTime = Blend(d.ChangeGearZeroTime, d.ChangeGearZeroTime / (1.5f * k + 1), percent);
    // At a multiplier of 1.2 the divisor is 1.6 for racing and 2.0 for drift: a 0.4 s shift
    // shrinks to 0.25 s or 0.2 s at full percent.
    float shift = racing ? 3 * k + 1 : 5 * k + 1;
    g.ChangeUpGearTime = Blend(d.ChangeUpGearTime, d.ChangeUpGearTime / shift, percent);
    g.ChangeDownGearTime = Blend(d.ChangeDownGearTime, d.ChangeDownGearTime / shift, percent);
    if (racing) {
        // The extra top gear does not depend on percent, so the racing box has one gear more than
        // the default even at 0.
        if (!g.GearsRatio.empty()) g.GearsRatio.push_back(g.GearsRatio.back() * 0.75f);
        // Above a multiplier of 1, racing gets a lower main ratio and so longer gears, while drift
        // below gets a higher one: at 1.2, a factor of 1.14.
        g.MainRatio = Blend(d.MainRatio, d.MainRatio / m, percent);
    } else {
        g.MainRatio = Blend(d.MainRatio, d.MainRatio * (0.7f * k + 1), percent);
    }
    return g;
}

CarController::SteerConfig KitSteer(const CarController::SteerConfig& d, float m, float percent, bool racing) {
    CarController::SteerConfig s = d;
    if (racing) {
        // The tag travels with the copy into Steer, where SetABS and SetTCS read it to tell
        // whether the drift set is active.
        s._kit = Kit::RacingKit;
        s.MaxSteerAngle = Blend(d.MaxSteerAngle, d.MaxSteerAngle / m, percent);
    } else {
        s._kit = Kit::DriftKit;
        s.MaxSteerAngle = Blend(d.MaxSteerAngle, d.MaxSteerAngle * m, percent);
        s.MaxSpeedForMaxAngularHelp = Blend(d.MaxSpeedForMaxAngularHelp, d.MaxSpeedForMaxAngularHelp * m, percent);
        // Blends towards a fixed 0.4, whatever the multiplier and the default are.
        s.HelpDriftIntensity = Blend(d.HelpDriftIntensity, 0.4f, percent);
    }
    return s;
}
}  // namespace

// Call this once, after the engine's figures and curve are set. It reads the key times as shares
// of MaxRPM and rescales the live curve in place; a second call would take the scaled times for
// shares, turning 0.5 into 3.5 and then 24.5 at 7000 rpm.
void CarController::CloneEngines() {
    // The curve is authored over a share of MaxRPM; from here on it reads over 1000 rpm.
    TorqueAnimationCurveDefaultTimeKeys.clear();
    for (const auto& k : Engine.MotorTorqueFromRpmCurve.keys()) TorqueAnimationCurveDefaultTimeKeys.push_back(k.time);
    Retime(Engine.MotorTorqueFromRpmCurve, TorqueAnimationCurveDefaultTimeKeys, Engine.MaxRPM);
    _defaultEngine = Engine;
    _racingKitEngine = KitEngine(Engine, RacingKitEngineMultiplier, RacingKitGeneralPercent, true,
                                 TorqueAnimationCurveDefaultTimeKeys);
    _driftKitEngine = KitEngine(Engine, DriftKitEngineMultiplier, DriftKitGeneralPercent, false,
                                TorqueAnimationCurveDefaultTimeKeys);
}

void CarController::CloneGearbox() {
    // ApplyCarRecord and CreateBike make these copies before the main ratio is limited; SetGearbox
    // applies the limit when it rebuilds the table for the chosen kit.
    _defaultGearbox = Gearbox;
    _racingKitGearbox = KitGearbox(Gearbox, RacingKitGearboxMultiplier, RacingKitGeneralPercent, true);
    _driftKitGearbox = KitGearbox(Gearbox, DriftKitGearboxMultiplier, DriftKitGeneralPercent, false);
}

void CarController::CloneSteer() {
    _defaultSteer = Steer;
    _racingKitSteer = KitSteer(Steer, RacingKitSteerMultiplier, RacingKitGeneralPercent, true);
    _driftKitSteer = KitSteer(Steer, DriftKitSteerMultiplier, DriftKitGeneralPercent, false);
    // Writing the current levels back through the setters sets both aids to 0 in the drift copy,
    // which was just cloned with the default's values.
    SetTCS(Steer.TCS);
    SetABS(Steer.ABS);
}

bool CarController::SetEngine(Kit kit) {
    if (!IsDrivingKit(kit)) return RefuseKit(*this, kit, "kit");
    // The whole configuration is replaced, so a value written to Engine alone is lost at the next
    // kit change.
    Engine = kit == Kit::RacingKit ? _racingKitEngine : kit == Kit::DriftKit ? _driftKitEngine : _defaultEngine;
    MaxMotorTorque = DriveWheels.empty() ? 0.0f : Engine.MaxMotorTorque / (float)DriveWheels.size();
    ActionExtentions::SafeInvoke(OnEngineKitChangeAction);
    return true;
}

bool CarController::SetGearbox(Kit kit) {
    if (!IsDrivingKit(kit)) return RefuseKit(*this, kit, "kit");
    GearboxConfig previous = Gearbox;
    Gearbox = kit == Kit::RacingKit ? _racingKitGearbox : kit == Kit::DriftKit ? _driftKitGearbox : _defaultGearbox;
    if (!CalculateAllGearsRatio()) {
        // CalculateAllGearsRatio refuses before it writes the table, so restoring the gearbox is
        // enough to keep the two in step.
        Gearbox = previous;
        return false;
    }
    return true;
}

bool CarController::SetSteer(Kit kit) {
    if (!IsDrivingKit(kit)) return RefuseKit(*this, kit, "kit");
    Steer = kit == Kit::RacingKit ? _racingKitSteer : kit == Kit::DriftKit ? _driftKitSteer : _defaultSteer;
    CalculateAllGearsRatio();
    return true;
}

bool CarController::SetCarKit(Kit kitType) {
    // Checked before the wheels are touched, so a wrong kit leaves no half-changed car.
    if (!IsDrivingKit(kitType)) return RefuseKit(*this, kitType, "kitType");
    // The kit's wheel set also rebuilds the drive wheels.
    if (auto* wheels = GetComponent<::WheelController>())
        wheels->SetWheel(kitType);
    else
        ResetDriveWheels();
    // The wheels come first because SetEngine divides the torque by the number of drive wheels.
    // The gearbox follows the engine because the main-ratio limit is worked out from the engine's
    // torque.
    SetEngine(kitType);
    SetGearbox(kitType);
    SetSteer(kitType);
    return true;
}

void CarController::EnableTurbo(bool enable) {
    // Written to the active engine and all three copies, so the switch survives a later SetEngine.
    // The other Enable methods follow the same pattern.
    for (auto* e : {&Engine, &_defaultEngine, &_racingKitEngine, &_driftKitEngine}) e->EnableTurbo = enable;
}

void CarController::EnableBoost(bool enable) {
    for (auto* e : {&Engine, &_defaultEngine, &_racingKitEngine, &_driftKitEngine}) e->EnableBoost = enable;
}

void CarController::EnableSupercharger(bool enable) {
    for (auto* e : {&Engine, &_defaultEngine, &_racingKitEngine, &_driftKitEngine}) e->EnableSupercharger = enable;
}

void CarController::EnableStraightCutGearbox(bool enable) {
    for (auto* g : {&Gearbox, &_defaultGearbox, &_racingKitGearbox, &_driftKitGearbox}) g->StraightCutGearbox = enable;
}

void CarController::SetABS(float value) {
    // The drift set runs without ABS. The active configuration gets the value first and is zeroed
    // again below when it is the drift one, so calling this during drift still stores the level
    // for the other kits.
    Steer.ABS = _defaultSteer.ABS = _racingKitSteer.ABS = value;
    _driftKitSteer.ABS = 0;
    if (Steer._kit == Kit::DriftKit) Steer.ABS = 0;
}

void CarController::SetTCS(float value) {
    Steer.TCS = _defaultSteer.TCS = _racingKitSteer.TCS = value;
    _driftKitSteer.TCS = 0;
    if (Steer._kit == Kit::DriftKit) Steer.TCS = 0;
}

// Order matters here: the record's figures go into the live configs first, the Clone calls then
// derive the kits from them, and the wheel set and gear table come last. A figure written after
// the cloning would be lost when SetCarKit copies the default kit back.
void ApplyCarRecord(CarController& c, const CarData& r) {
    c.fuelValue = r.fuelValue;
    c.fuelConsumption = r.fuelConsumptionRate;
    c.BoostAmount = r.nosValue;
    c.Engine.MaxMotorTorque = r.maxEngineTorque;
    c.Engine.MotorTorqueMultiplier = r.torqueMultiplier;
    c.Engine.MinRPM = r.lowRPM;
    c.Engine.MaxRPM = r.maxRPM;
    c.Engine.SpeedLimit = r.maxSpeed;
    c.Engine.TurboAdditionalTorque = r.turboPower;
    c.Engine.BoostAdditionalPower = r.nosPower;
    c.Engine.ProbabilityBackfire = r.backFireRate;
    // A record with too few ratios keeps the template's gearbox; its main
    // ratio belongs to its own ratios, so it stays out too.
    if (r.GearsRatio.size() >= 3) {
        c.Gearbox.MainRatio = r.gearboxRatio;
        c.Gearbox.GearsRatio = r.GearsRatio;
        c.SetGearCount((int)r.GearsRatio.size());
    } else {
        Debug::LogError("[" + r.GetName() + "] car record has fewer than three gear ratios; keeping the template's");
    }
    c.Engine.PercentNextGearRPM = r.percentNextGear;
    c.RacingKitGeneralPercent = r.RacingKitGeneralPercent;
    c.DriftKitGeneralPercent = r.DriftKitGeneralPercent;
    // Written as a negated test so that NaN is caught as well as zero and negative angles.
    if (!(c.Steer.MaxSteerAngle > 0)) {
        Debug::LogError("[" + c.gameObject()->name + "] MaxSteerAngle must be above 0; using 25");
        c.Steer.MaxSteerAngle = 25;
    }
    auto* wheels = c.GetComponent<::WheelController>();
    if (wheels) {
        if (auto* rb = c.GetComponent<Rigidbody>()) FitBrakesToMass(*wheels, rb->mass(), r.brakeTorque);
        wheels->SetBrakeTorque(r.brakeTorque);
    }
    c.CloneEngines();
    c.CloneGearbox();
    c.CloneSteer();
    if (wheels) {
        wheels->AwakeWheelKitController(c.GetComponent<IWheelVehicle>());
        const int layout = (int)r.transmissionSystemType;
        // A layout outside 0..2 is passed over and the wheel set keeps the one it has.
        if (layout >= 0 && layout <= 2) wheels->SetTransmissionSystem(r.transmissionSystemType);
        wheels->ResetSteerKitConfig();
        const auto* rb = c.GetComponent<Rigidbody>();
        // The spring grows with the body's weight: a stiffness of 20 on 1250 kg gives 20 * 1250 *
        // 1.25 = 31250. Without a Rigidbody the result is 0.
        wheels->SetStiffness(r.suspensionStiffness * (rb ? rb->mass() : 0.0f) * kStiffnessPerKg);
    }
    // Needed for a car without a wheel set, which skips SetCarKit below; with one, SetCarKit does
    // both steps again.
    c.ResetDriveWheels();
    c.CalculateAllGearsRatio();
    // The drive layout and springs reach the wheels with the kit's wheel set.
    if (wheels) c.SetCarKit(Kit::DefaultKit);
}

}  // namespace VQ
