#include "scenes/cars/VehicleAdapter.h"

#include "cars/car/BaseCar.h"
#include "core/hub/EventManager.h"
#include "driving/vehicle/ColliderWheel.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"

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
    for (auto& w : wheelLooks)
        if (w) return w->GetSize();
    return 1;
}

void VehicleAdapter::ApplyFigures(const VehicleFigures& f) {
    if (!vehicle) return;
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
    if (f.GearsRatio) vehicle->Gearbox.GearsRatio = *f.GearsRatio;
    vehicle->SetGearCount(f.gearCount);
    vehicle->Engine.PercentNextGearRPM = f.PercentNextGearRPM;
    vehicle->RacingKitGeneralPercent = f.RacingKitGeneralPercent;
    vehicle->DriftKitGeneralPercent = f.DriftKitGeneralPercent;
}

void VehicleAdapter::SetCarBroken(bool v) {
    // The controller shows the notice and the smoke; the car state is ours.
    if (vehicle) vehicle->SetCarBroken(v);
    if (v)
        if (auto* car = GetComponent<BaseCar>()) car->SetState(ICar::CarStateID::Broken);
}

std::vector<engine::Renderer*> VehicleAdapter::BaseViews() const {
    std::vector<engine::Renderer*> out;
    if (vehicle)
        for (auto& r : vehicle->BaseViews)
            if (r) out.push_back(r.get());
    return out;
}

void VehicleAdapter::SetBrakeTorque(float torque) {
    if (!vehicle) return;
    for (auto& w : vehicle->Wheels)
        if (auto* cw = dynamic_cast<VQ::ColliderWheel*>(w.get())) cw->maxBrakeTorque = torque;
}

void VehicleAdapter::SetStiffness(float v) {
    if (!vehicle) return;
    for (auto& w : vehicle->Wheels)
        if (auto* cw = dynamic_cast<VQ::ColliderWheel*>(w.get()); cw && cw->collider) {
            cw->collider->suspensionSpring.spring = 10 * v;
            cw->collider->suspensionSpring.damper = v;
        }
}

void VehicleAdapter::EnableWheelCollider(bool value) {
    if (!vehicle) return;
    for (auto& w : vehicle->Wheels)
        if (auto* cw = dynamic_cast<VQ::ColliderWheel*>(w.get()); cw && cw->collider) cw->collider->SetEnabled(value);
}

float VehicleAdapter::GetFrontWheelsTrackWidth() const {
    if (!vehicle || vehicle->Wheels.empty() || !vehicle->Wheels.front()) return 0;
    return vehicle->Wheels.front()->transform()->localPosition().x;
}
