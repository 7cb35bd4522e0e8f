/*
 * Supplies fakes for the parts around a BaseCar, and a fixture that spawns such cars from a pool.
 * BuildTestCar serves as the model's prefab, so a car made from it carries a FakeVehicle, whose
 * wheels write to the same CallLog. A test acts on the car, steps the runtime with Frames, and
 * then reads the log, the stored values or the collected toasts.
 */
#pragma once
// A small car template with a recording vehicle, wheel set and driving rig
// for the car-object tests.
#include <string>
#include <vector>

#include "CarTestSupport.h"
#include "base/hub/HubNotices.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarInteractionController.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarStates.h"
#include "cars/car/PoolManager.h"
#include "cars/car/VehicleLink.h"
#include "engine/core/Haptics.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "support/ProcessState.h"

namespace cartest {

// Calls are kept as plain names in call order, without arguments. Count matches the whole string,
// so wheel calls need their "wheels." prefix.
struct CallLog {
    std::vector<std::string> calls;
    int Count(const std::string& c) const { return (int)std::count(calls.begin(), calls.end(), c); }
};

class FakeWheels : public IWheelController {
public:
    explicit FakeWheels(CallLog* log) : log(log) {}
    void SetCarController(ICarController*) override { log->calls.push_back("wheels.SetCarController"); }
    void SetBrakeTorque(float t) override {
        brake = t;
        log->calls.push_back("wheels.SetBrakeTorque");
    }
    void SetTransmissionSystem(WheelController::TransmissionSystemType) override {
        log->calls.push_back("wheels.SetTransmissionSystem");
    }
    void ResetSteerKitConfig() override { log->calls.push_back("wheels.ResetSteerKitConfig"); }
    void SetStiffness(float v) override {
        stiffness = v;
        log->calls.push_back("wheels.SetStiffness");
    }
    // Only stored, not logged, so a test reads collidersOn rather than counting calls.
    void EnableWheelCollider(bool v) override { collidersOn = v; }
    float GetFrontWheelsTrackWidth() const override { return 0.8f; }
    CallLog* log;
    float brake = 0, stiffness = 0;
    bool collidersOn = true;
};

class FakeVehicle : public engine::Behaviour, public ICarController {
public:
    engine::Behaviour* AsBehaviour() override { return this; }
    // Fuel is copied out of the figures here, so applying new figures also overwrites whatever
    // SetFuelValue had stored.
    void ApplyFigures(const VehicleFigures& f) override {
        figures = f;
        fuel = f.fuelValue;
        log.calls.push_back("ApplyFigures");
    }
    float GetFuelValue() const override { return fuel; }
    void SetFuelValue(float v) override { fuel = v; }
    bool GetStateBrake() const override { return stateBrake; }
    void SetStateBrake(bool v) override { stateBrake = v; }
    void StopEngine() override { log.calls.push_back("StopEngine"); }
    // Breaking raises the toast and then moves the car to Broken; repairing raises only its toast
    // and leaves the state alone. The BaseCar is looked up at the time of the call, as
    // BuildTestCar adds it after this component.
    void SetCarBroken(bool v) override {
        if (EventManager::NewNotification.IsSet()) EventManager::NewNotification(v ? "car_broken" : "car_repaired", 6);
        if (v)
            if (auto* car = GetComponent<BaseCar>()) car->SetState(ICar::CarStateID::Broken);
    }
    void CloneEngines() override { log.calls.push_back("CloneEngines"); }
    void CloneGearbox() override { log.calls.push_back("CloneGearbox"); }
    void CloneSteer() override { log.calls.push_back("CloneSteer"); }
    void ResetDriveWheels() override { log.calls.push_back("ResetDriveWheels"); }
    void SetMaxSteerAngle(float d) override { maxSteer = d; }
    int CurrentGearIndex() const override { return gearIndex; }
    float SpeedInHour() const override { return speed; }
    IWheelController* GetWheelController() override { return &wheels; }

    // Declared before wheels, which keeps this log's address, so the log is built first and
    // destroyed last.
    CallLog log;
    FakeWheels wheels{&log};
    VehicleFigures figures;
    float fuel = 0, maxSteer = 45, speed = 0;
    int gearIndex = 2;
    bool stateBrake = false;
};

class FakeRig : public DrivingRig {
public:
    void EnterInCar(ICarController* c) override { car = c; entered++; }
    // Counts the exit but keeps car, so RequestExit still passes the last controller until
    // Uninitialize clears it.
    void ExitFromCar() override { exited++; }
    void Uninitialize() override { car = nullptr; }
    engine::Transform* CameraParentTransform() override { return transform(); }
    void RequestExit() { OnExitAction.Invoke(car); }
    ICarController* car = nullptr;
    int entered = 0, exited = 0;
};

// Layer numbers, not masks: a ray needs bit 1 << 9 = 512 in its mask to hit the car.
inline constexpr int kCarLayer = 9;
inline constexpr int kInteractLayer = 8;

// A car 4 m long and 1.8 m wide: body collider on its own layer, two exit
// points (right first, then left) each needing 1.5 m.
inline engine::GameObject* BuildTestCar(engine::Transform* parent) {
    using engine::Vector3;
    auto* root = engine::CreateGameObject("Test Car", parent);
    root->layer = kCarLayer;
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetMass(1200);
    rb->SetUseGravity(false);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(1.8f, 1.4f, 4.0f));
    root->AddComponent<FakeVehicle>();
    root->AddComponent<CarLightingSystem>();
    root->AddComponent<CarSoundController>();
    root->AddComponent<VehicleDamageControllerBase>();
    // Added last, so the body, the fake vehicle and the other components are already on the object
    // when BaseCar arrives.
    auto* car = root->AddComponent<BaseCar>();

    auto* so = engine::CreateGameObject("CarSettings", root->transform());
    auto* s = so->AddComponent<CarSettings>();
    car->carSettings = s;
    s->exitPointRaycastLayer = 1 << 0;  // Default only: never the car's own layer
    auto* door = engine::CreateGameObject("Door", so->transform());
    s->enterDoor = door->AddComponent<CarDoorTrigger>();
    auto* trig = engine::CreateGameObject("Interact", so->transform());
    trig->layer = kInteractLayer;
    s->carInteractionTrigger = trig;
    auto* inCar = engine::CreateGameObject("InCar", so->transform());
    // Starts inactive, so a later switch to active can be seen.
    inCar->SetActive(false);
    s->enterCarOpenObjects = {inCar};
    for (float x : {1.0f, -1.0f}) {
        auto* p = engine::CreateGameObject(x > 0 ? "ExitRight" : "ExitLeft", so->transform());
        // The box reaches 1.8 / 2 = 0.9 m to each side, so a point at x = 1 or -1 lies 0.1 m
        // outside the body.
        p->transform()->SetLocalPosition(Vector3(x, 0.0f, 0.5f));
        p->transform()->SetLocalRotation(engine::Quaternion::Euler(0, x > 0 ? 90.0f : -90.0f, 0));
        // The x scale carries the 1.5 m of room that the point needs.
        p->transform()->SetLocalScale(Vector3(1.5f, 1, 1));
        s->exitPoints.emplace_back(p->transform());
    }
    // One default slot per menu index, so every index below SlotCount is valid.
    s->menu.slots.resize(CarInteractionController::SlotCount);
    return root;
}

// Runtime, hub and cash reset; a pool, a catalogue with one model on the test template.
class CarWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so the pool, the registered catalogue and the toast handler are all made in
        // the fresh state.
        carlot::test::ResetProcessState();
        engine::Random::InitState(7);
        entry = cat.Add("Test", "Hatch");
        entry->carPrefab = &BuildTestCar;
        // Code that loads the catalogue by this path gets the one-model catalogue of this fixture.
        engine::Resources::Add<CarsData>(CarAssetPaths::CarsData, cat.cars);
        pool = engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        // Keeps the text and drops the second argument, so ToastCount compares text alone.
        EventManager::NewNotification.Add(this, [this](std::string text, float) { toasts.push_back(text); });
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    // Returns null when the pool hands out no object.
    BaseCar* Spawn(engine::Vector3 at = {}) {
        auto* obj = pool->GetCar(entry, at, engine::Quaternion::identity());
        return obj ? obj->GetComponent<BaseCar>() : nullptr;
    }
    static FakeVehicle* Vehicle(BaseCar* car) { return car->GetComponent<FakeVehicle>(); }
    static void Frames(int n) { engine::Runtime::Current().StepFrames(n); }
    int ToastCount(const std::string& t) const { return (int)std::count(toasts.begin(), toasts.end(), t); }

    Catalogue cat;
    std::shared_ptr<CarData> entry;
    PoolManager* pool = nullptr;
    std::vector<std::string> toasts;
};

}  // namespace cartest
