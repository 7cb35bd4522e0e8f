/*
 * Carries the car model's state into the vehicle controller, its rigid body and its wheel set, and
 * passes engine and gear events back the other way. Awake finds the controller and subscribes to
 * it; calls that need the controller do nothing while there is none. Wheel calls look the wheel
 * set up on the vehicle's object each time. Sound volumes start from the bound sound component,
 * and from then on SyncSounds copies them from the record to the component.
 */
#include "scenes/cars/VehicleAdapter.h"

#include "cars/car/BaseCar.h"
#include "driving/effects/VehicleSFX.h"
#include "driving/player/CarManager.h"
#include "driving/wheels/WheelVehicle.h"
#include "engine/core/Log.h"
#include "driving/vehicle/CarTemplate.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"

// The vehicle has to be known by now: this is the one place the adapter subscribes, so a vehicle
// assigned later takes direct calls but relays no events. One assigned earlier is kept in
// preference to the controller on this object.
void VehicleAdapter::Awake() {
    if (!vehicle) vehicle = GetComponent<VQ::CarController>();
    // Relay gear changes to the car model's listeners (the driver's hands).
    if (vehicle) vehicle->OnChangeGearAction.Add(this, [this](int g, bool up) { OnChangeGearAction.Invoke(g, up); });
    if (vehicle) {
        vehicle->OnStartEngineAction.Add(this, [this] { OnStartEngineAction.Invoke(); });
        vehicle->OnStopEngineAction.Add(this, [this] { OnStopEngineAction.Invoke(); });
        vehicle->OnEngineKitChangeAction.Add(this, [this] { OnEngineKitChangeAction.Invoke(); });
    }
}

void VehicleAdapter::EnableBoost(bool on) { if (vehicle) vehicle->EnableBoost(on); }
void VehicleAdapter::EnableTurbo(bool on) { if (vehicle) vehicle->EnableTurbo(on); }
void VehicleAdapter::EnableSupercharger(bool on) { if (vehicle) vehicle->EnableSupercharger(on); }
void VehicleAdapter::EnableStraightCutGearbox(bool on) { if (vehicle) vehicle->EnableStraightCutGearbox(on); }
void VehicleAdapter::SetABS(bool on) { if (vehicle) vehicle->SetABS(on ? 1.0f : 0.0f); }
void VehicleAdapter::SetTCS(bool on) { if (vehicle) vehicle->SetTCS(on ? 1.0f : 0.0f); }
void VehicleAdapter::SetCarKit(CarData::CarKit kit) { if (vehicle) vehicle->SetCarKit(kit); }

void VehicleAdapter::SetWheelAppearance(int index) {
    for (auto& w : wheelLooks)
        if (w) w->ChangeAppearance(index);
}
void VehicleAdapter::SetWheelsSize(float size) {
    for (auto& w : wheelLooks)
        if (w) w->SetSize(size);
}
float VehicleAdapter::GetWheelsSize() const {
    // SetWheelsSize gives the same size to all the looks, so the first live one answers for the
    // set. With none, the size reads 1.
    for (auto& w : wheelLooks)
        if (w) return w->GetSize();
    return 1;
}

void VehicleAdapter::ApplyFigures(const VehicleFigures& f) {
    // Without a vehicle the figures are dropped, not kept for later.
    if (!vehicle) return;
    // The model's own torque curve, as authored; the kit set-up times it once.
    if (auto* car = GetComponent<BaseCar>())
        if (auto data = car->GetCarData()) {
            vehicle->Engine.MotorTorqueFromRpmCurve = VQ::TorqueCurveFor(*data);
            // The template is shared by a size class; the body weighs what the model
            // weighs, by the catalogue entry (a live record carries no class).
            const auto entry = car->GetBackUpCarData();
            // With no catalogue entry the live record is the fallback, so the body still gets a
            // mass.
            const float mass = VQ::CarMassFor(entry ? *entry : *data);
            if (auto* rb = vehicle->GetComponent<engine::Rigidbody>()) rb->SetMass(mass);
            // Brakes are fitted from the mass, so they are fitted again whenever it is set here.
            // No torque is passed, unlike in SetBrakeTorque.
            if (auto* w = Wheels()) VQ::FitBrakesToMass(*w, mass);
        }
    vehicle->fuelValue = f.fuelValue;
    vehicle->fuelConsumption = f.fuelConsumption;
    vehicle->BoostAmount = f.BoostAmount;
    vehicle->Gearbox.MainRatio = f.MainRatio;
    vehicle->Engine.MaxMotorTorque = f.MaxMotorTorque;
    vehicle->Engine.MotorTorqueMultiplier = f.MotorTorqueMultiplier;
    vehicle->Engine.MinRPM = f.MinRPM;
    vehicle->Engine.MaxRPM = f.MaxRPM;
    vehicle->Engine.SpeedLimit = f.SpeedLimit;
    vehicle->Engine.TurboAdditionalTorque = f.TurboAdditionalTorque;
    vehicle->Engine.BoostAdditionalPower = f.BoostAdditionalPower;
    vehicle->Engine.ProbabilityBackfire = f.ProbabilityBackfire;
    // A null table leaves the gearbox's present ratios alone. The gear count is set either way,
    // after the ratios are in place.
    if (f.GearsRatio) vehicle->Gearbox.GearsRatio = *f.GearsRatio;
    vehicle->SetGearCount(f.gearCount);
    vehicle->Engine.PercentNextGearRPM = f.PercentNextGearRPM;
    vehicle->RacingKitGeneralPercent = f.RacingKitGeneralPercent;
    vehicle->DriftKitGeneralPercent = f.DriftKitGeneralPercent;
}

void VehicleAdapter::SetCarBroken(bool v) {
    // The controller shows the notice and the smoke; the car state is ours.
    if (vehicle) vehicle->SetCarBroken(v);
    // One way only: true also moves the car to Broken, while false reaches the controller and
    // leaves the car's state as it is.
    if (v)
        if (auto* car = GetComponent<BaseCar>()) car->SetState(ICar::CarStateID::Broken);
}

std::vector<engine::Renderer*> VehicleAdapter::BaseViews() const {
    std::vector<engine::Renderer*> out;
    // Empty references are skipped, so callers get no null entries; the renderers stay owned
    // elsewhere.
    if (vehicle)
        for (auto& r : vehicle->BaseViews)
            if (r) out.push_back(r.get());
    return out;
}

::WheelController* VehicleAdapter::Wheels() const { return vehicle ? vehicle->GetComponent<::WheelController>() : nullptr; }

void VehicleAdapter::SetCarController(ICarController*) {
    // The argument is ignored: the wheel set is woken with the IWheelVehicle found on the
    // vehicle's own object. Wheels() is non-null only when vehicle is, so the dereference needs no
    // check of its own.
    if (auto* w = Wheels()) w->AwakeWheelKitController(vehicle->GetComponent<VQ::IWheelVehicle>());
}

void VehicleAdapter::SetBrakeTorque(float torque) {
    auto* w = Wheels();
    if (!w) return;
    // Uses the mass the body has at this moment, so a mass change has to come before this call to
    // count. The plain torque is set on the wheels after the fitting.
    if (auto* rb = vehicle->GetComponent<engine::Rigidbody>()) VQ::FitBrakesToMass(*w, rb->mass(), torque);
    w->SetBrakeTorque(torque);
}

void VehicleAdapter::SetTransmissionSystem(WheelController::TransmissionSystemType type) {
    auto* w = Wheels();
    if (!w) return;
    const int layout = (int)type;
    // An enum can hold a number outside its named values, for instance after a cast from an int.
    // So 2 goes through, while 3 is logged and the wheels keep their layout.
    if (layout < 0 || layout > 2) {
        engine::Debug::LogError("[" + gameObject()->name + "] unknown drive layout " + std::to_string(layout) +
                                "; the wheels keep theirs");
        return;
    }
    w->SetTransmissionSystem(type);
}

void VehicleAdapter::ResetSteerKitConfig() {
    if (auto* w = Wheels()) w->ResetSteerKitConfig();
}

void VehicleAdapter::SetStiffness(float v) {
    if (auto* w = Wheels()) w->SetStiffness(v);
}

void VehicleAdapter::EnableWheelCollider(bool value) {
    if (auto* w = Wheels()) w->EnableWheelCollider(value);
}

float VehicleAdapter::GetFrontWheelsTrackWidth() const {
    auto* w = Wheels();
    // Zero stands for no wheel set or no front colliders, so the width is not asked of an empty
    // list.
    return w && !w->frontWheelColliders.empty() ? w->GetFrontWheelsTrackWidth() : 0.0f;
}

namespace {
// The volumes both records hold, one way and the other.
template <class From, class To>
void CopyVolumes(const From& a, To& b) {
    // The two records are separate types that share these field names, hence the template. A
    // volume added to both must be added here as well, or it will not cross in either direction.
    b.SuspensionVolume = a.SuspensionVolume;
    b.CollisionVolume = a.CollisionVolume;
    b.HighSpeedCollisionVolume = a.HighSpeedCollisionVolume;
    b.GroundSlipVolume = a.GroundSlipVolume;
    b.FrictionVolume = a.FrictionVolume;
    b.ShardsVolume = a.ShardsVolume;
    b.MaxBlowOffVolume = a.MaxBlowOffVolume;
    b.MaxTurboVolume = a.MaxTurboVolume;
    b.MaxTurboPith = a.MaxTurboPith;
    b.MaxBoostVolume = a.MaxBoostVolume;
    b.BackFireVolume = a.BackFireVolume;
    b.SignalVolume = a.SignalVolume;
    b.WindSoundVolume = a.WindSoundVolume;
    b.HornVolume = a.HornVolume;
}
}  // namespace

void VehicleAdapter::BindSounds(VQ::VehicleSFX* sounds) {
    sounds_ = sounds;
    // Binding null stops the syncing; the record keeps the volumes it last held.
    if (!sounds) return;
    // The outside set seeds both ownConfig and ExternalConfig, so the record starts with the same
    // volumes whichever of the two is in use.
    CopyVolumes(sounds->externalConfig, sfx.ownConfig);
    CopyVolumes(sounds->externalConfig, sfx.ExternalConfig);
    CopyVolumes(sounds->internalConfig, sfx.InternalConfig);
}

void VehicleAdapter::SyncSounds() {
    VQ::VehicleSFX* s = sounds_.get();
    if (!s) return;
    // The chosen set is recognised by its address, not its contents. If CurrentConfig points at
    // ownConfig, those volumes go to the component's external set and that set is selected; if it
    // points at InternalConfig, both sets are copied and the internal one is selected.
    const bool inside = sfx.CurrentConfig == &sfx.InternalConfig;
    // Until the sound controller picks a set, the record's own volumes are the outside ones.
    CopyVolumes(sfx.CurrentConfig == &sfx.ownConfig ? sfx.ownConfig : sfx.ExternalConfig, s->externalConfig);
    CopyVolumes(sfx.InternalConfig, s->internalConfig);
    s->currentConfig = inside ? &s->internalConfig : &s->externalConfig;
}

void VehicleAdapter::PlayHighSpeedCollisionSound(float v) {
    sfx.PlayHighSpeedCollisionSound(v);
    // Syncing between the two calls makes the component play with the volumes the record holds
    // now, not those of the last Update.
    SyncSounds();
    if (auto* s = sounds_.get()) s->PlayHighSpeedCollisionSound(v);
}

void VehicleAdapter::DamageShake() {
    // A scene without a car manager has no camera to shake.
    if (auto* m = VQ::CarManager::Instance()) m->DamageCar();
}
