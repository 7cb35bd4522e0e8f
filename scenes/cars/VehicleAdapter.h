/*
 * Lets car code that knows only ICarController and IWheelController work a VQ controller. One
 * object answers for both interfaces: it returns itself as the wheel controller and passes wheel
 * calls on to the set on the vehicle's object. Vehicle values are not cached, so reads and writes
 * go straight to the controller's fields. With no vehicle, those writes are dropped and the reads
 * return fixed defaults.
 */
#pragma once
// Binds the car object to the drivable car: the car states reach the vehicle
// controller and its wheel set through this component.
#include "cars/car/CarWheelAppearance.h"
#include "cars/car/VehicleLink.h"
#include "driving/vehicle/CarController.h"

namespace VQ {
// Not the same type as the unqualified VehicleSFX used for sfx below: that one is the volume
// record, this one the sound component it is synced with.
class VehicleSFX;
}

// Listeners added in Awake capture this, and sfx is compared by the addresses of its own sets, so
// an instance must stay where it was created.
class VehicleAdapter : public engine::Behaviour, public ICarController, public IWheelController {
public:
    // Not owned. The calls below handle null, so clear it if the controller is destroyed before
    // the adapter.
    VQ::CarController* vehicle = nullptr;

    // ICarController
    engine::Behaviour* AsBehaviour() override { return vehicle; }
    void ApplyFigures(const VehicleFigures& f) override;
    float GetFuelValue() const override { return vehicle ? vehicle->fuelValue : 0; }
    void SetFuelValue(float v) override { if (vehicle) vehicle->fuelValue = v; }
    bool GetStateBrake() const override { return vehicle && vehicle->StateBrake; }
    void SetStateBrake(bool v) override { if (vehicle) vehicle->StateBrake = v; }
    void StopEngine() override { if (vehicle) vehicle->StopEngine(); }
    void SetCarBroken(bool v) override;
    void CloneEngines() override { if (vehicle) vehicle->CloneEngines(); }
    void CloneGearbox() override { if (vehicle) vehicle->CloneGearbox(); }
    void CloneSteer() override { if (vehicle) vehicle->CloneSteer(); }
    void ResetDriveWheels() override { if (vehicle) vehicle->ResetDriveWheels(); }
    void SetMaxSteerAngle(float d) override { if (vehicle) vehicle->Steer.MaxSteerAngle = d; }
    // Falls back to 1 without a vehicle, where speed and RPM fall back to 0.
    int CurrentGearIndex() const override { return vehicle ? vehicle->CurrentGearIndex() : 1; }
    float SpeedInHour() const override { return vehicle ? vehicle->SpeedInHour() : 0; }
    // Not null even when there are no wheels, so the result does not tell whether a wheel set
    // exists. Without one the setters do nothing and the track width reads 0.
    IWheelController* GetWheelController() override { return this; }
    std::vector<engine::Renderer*> BaseViews() const override;
    void EnableBoost(bool on) override;
    void EnableTurbo(bool on) override;
    void EnableSupercharger(bool on) override;
    void EnableStraightCutGearbox(bool on) override;
    void SetABS(bool on) override;
    void SetTCS(bool on) override;
    void SetCarKit(CarData::CarKit kit) override;
    float GetBoostAmount() const override { return vehicle ? vehicle->BoostAmount : 0; }
    void SetBoostAmount(float a) override { if (vehicle) vehicle->BoostAmount = a; }
    bool SuperchargerIsOn() const override { return vehicle && vehicle->Engine.EnableSupercharger; }
    bool StraightCutGearboxIsOn() const override { return vehicle && vehicle->Gearbox.StraightCutGearbox; }
    float EngineRPM() const override { return vehicle ? vehicle->EngineRPM : 0; }
    float EngineLoad() const override { return vehicle ? vehicle->EngineLoad : 0; }
    bool InChangeGear() const override { return vehicle && vehicle->InChangeGear(); }
    bool EngineIsOn() const override { return vehicle && vehicle->EngineIsOn(); }
    float CutOffRPM() const override { return vehicle ? vehicle->Engine.CutOffRPM() : 0; }
    float EngineSpeedLimit() const override { return vehicle ? vehicle->Engine.SpeedLimit : 0; }
    float CurrentBrake() const override { return vehicle ? vehicle->CurrentBrake : 0; }
    void PlayHighSpeedCollisionSound(float v) override;
    void DamageShake() override;
    // Points into this adapter, so it is valid only as long as the adapter is. Volumes written
    // through it reach the sound component at the next SyncSounds.
    VehicleSFX* CarSFX() override { return &sfx; }
    void SetWheelAppearance(int index) override;
    void SetWheelsSize(float size) override;
    float GetWheelsSize() const override;

    VehicleSFX sfx;
    // Entries may be empty and are skipped. They work without a vehicle, since the looks are
    // called directly.
    std::vector<engine::Ref<CarWheelAppearance>> wheelLooks;

    // The car's sound component: the volume record starts from its sets, and
    // every frame the sets the sound controller wrote and chose go back to it.
    void BindSounds(VQ::VehicleSFX* sounds);
    void SyncSounds();
    // Runs one way, from record to component, so volumes changed directly on a bound component are
    // overwritten on the next frame.
    void Update() override { SyncSounds(); }

    // IWheelController: the car's wheel set.
    void SetCarController(ICarController*) override;
    void SetBrakeTorque(float torque) override;
    void SetTransmissionSystem(WheelController::TransmissionSystemType type) override;
    void ResetSteerKitConfig() override;
    void SetStiffness(float v) override;
    void EnableWheelCollider(bool value) override;
    float GetFrontWheelsTrackWidth() const override;

    void Awake() override;

private:
    ::WheelController* Wheels() const;
    // Empty until BindSounds is given a component; SyncSounds returns at once in that case.
    engine::Ref<VQ::VehicleSFX> sounds_;
};
