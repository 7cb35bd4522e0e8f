/*
 * Lets tests run the per-car systems on a car made of plain members that a test can set and read.
 * The fixture joins a StandCar to a RecordingDrive component and a Wheels object, then listens to
 * notices and the engine log. A test sets state on these objects, runs a system through ICar and
 * checks the recorded calls, looks, toasts or log lines. Setup starts from a process reset, and
 * teardown removes the log listener before resetting again.
 */
#pragma once
// A stand-in car for the per-car systems: a record, a container, a body
// renderer with eight material slots, four wheel colliders and a recording
// drivetrain.
#include <memory>
#include <string>
#include <vector>

#include "CarTestSupport.h"
#include "base/hub/HubNotices.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarSystems.h"
#include "cars/car/VehicleLink.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "support/ProcessState.h"

namespace systest {

// Switches are recorded in `calls` in the order they arrive, while the getters mostly answer from
// members that a test sets beforehand. It is a component, so it is created with AddComponent on
// the car's root. Methods with empty bodies leave no trace, so a test cannot check them here.
class RecordingDrive : public engine::Behaviour, public ICarController {
public:
    engine::Behaviour* AsBehaviour() override { return this; }
    void ApplyFigures(const VehicleFigures&) override {}
    // Fuel always reads 50, whatever SetFuelValue was given.
    float GetFuelValue() const override { return 50; }
    void SetFuelValue(float) override {}
    bool GetStateBrake() const override { return stateBrake; }
    void SetStateBrake(bool v) override { stateBrake = v; }
    void StopEngine() override {}
    // Keeps each value in turn, repeats included, so a test can check how often the state was set
    // as well as the last value.
    void SetCarBroken(bool v) override { broken.push_back(v); }
    void CloneEngines() override {}
    void CloneGearbox() override {}
    void CloneSteer() override {}
    void ResetDriveWheels() override {}
    void SetMaxSteerAngle(float) override {}
    int CurrentGearIndex() const override { return gearIndex; }
    float SpeedInHour() const override { return speed; }
    // Null here on purpose of the interface only: the wheels are reached through
    // StandCar::WheelController.
    IWheelController* GetWheelController() override { return nullptr; }
    void EnableBoost(bool on) override { Log("boost", on); }
    void EnableTurbo(bool on) override { Log("turbo", on); }
    // The flag is stored as well as logged, so SuperchargerIsOn agrees with the last call; the
    // straight-cut gearbox works the same way. Boost and turbo are only logged.
    void EnableSupercharger(bool on) override { supercharger = on; Log("supercharger", on); }
    void EnableStraightCutGearbox(bool on) override { straightCut = on; Log("straightcut", on); }
    void SetABS(bool on) override { Log("abs", on); }
    void SetTCS(bool on) override { Log("tcs", on); }
    // The kit is logged by its enum number, so reordering CarKit changes the texts that tests
    // compare.
    void SetCarKit(CarData::CarKit kit) override { calls.push_back("kit " + std::to_string((int)kit)); }
    float GetBoostAmount() const override { return boost; }
    void SetBoostAmount(float a) override { boost = a; }
    bool SuperchargerIsOn() const override { return supercharger; }
    bool StraightCutGearboxIsOn() const override { return straightCut; }
    float EngineRPM() const override { return rpm; }
    float EngineLoad() const override { return load; }
    bool InChangeGear() const override { return shifting; }
    bool EngineIsOn() const override { return engineOn; }
    float CutOffRPM() const override { return 6650; }
    float CurrentBrake() const override { return brake; }
    void PlayHighSpeedCollisionSound(float) override { ++highHits; }
    VehicleSFX* CarSFX() override { return &sfx; }

    // Writes one entry such as "abs on" or "turbo off"; tests depend on this exact form, with a
    // single space.
    void Log(const char* what, bool on) { calls.push_back(std::string(what) + (on ? " on" : " off")); }
    std::vector<std::string> calls;
    std::vector<bool> broken;
    // The engine counts as running from the start, so a test of a stopped engine has to clear
    // `engineOn` itself.
    bool stateBrake = false, supercharger = false, straightCut = false, shifting = false, engineOn = true;
    int gearIndex = 2, highHits = 0;
    float speed = 0, rpm = 800, load = 0, brake = 0, boost = 0;
    VehicleSFX sfx;
};

class Wheels : public IWheelController {
public:
    void SetCarController(ICarController*) override {}
    void SetBrakeTorque(float) override {}
    void SetTransmissionSystem(WheelController::TransmissionSystemType) override {}
    void ResetSteerKitConfig() override {}
    void SetStiffness(float) override {}
    void EnableWheelCollider(bool) override {}
    // Returns the inherited defaultTrackWidth, which the fixture sets to -0.8.
    float GetFrontWheelsTrackWidth() const override { return defaultTrackWidth; }
    // Nothing is drawn; each requested wheel index is added, so the last entry is the look in
    // force.
    void SetWheelAppearance(int index) override { looks.push_back(index); }
    std::vector<int> looks;
};

// The car interface over plain members; the systems only reach it through ICar.
class StandCar : public ICar {
public:
    std::shared_ptr<::CarData> GetCarData() const override { return data; }
    void SetCarData(std::shared_ptr<::CarData> d) override { data = std::move(d); }
    // Needs `root`, which the fixture's SetUp creates; a StandCar used alone must be given one
    // first.
    engine::Transform* GetTransform() const override { return root->transform(); }
    ::CarContainer* CarContainer() const override { return &container; }
    ICarController* CarController() const override { return drive; }
    // The const getter has to return a pointer that can be written through. The cast is valid as
    // long as the car itself is not a const object, which holds for the fixture's member.
    IWheelController* WheelController() const override { return const_cast<Wheels*>(&wheels); }
    ::CarStateMachine* CarStateMachine() const override { return nullptr; }
    ::CarLightingSystem* CarLightingSystem() const override { return lighting; }
    std::vector<engine::Renderer*> CarBodyMeshRenderers() const override { return body; }
    std::vector<engine::Renderer*> CarTuningPartMeshRenderers() const override { return tuningParts; }

    std::shared_ptr<::CarData> data = std::make_shared<::CarData>();
    // It is mutable because the const getter hands out a non-const pointer. The leading :: is
    // needed since the method of the same name hides the type inside this class.
    mutable ::CarContainer container;
    engine::GameObject* root = nullptr;
    RecordingDrive* drive = nullptr;
    ::CarLightingSystem* lighting = nullptr;
    Wheels wheels;
    std::vector<engine::Renderer*> body, tuningParts;
};

inline engine::MeshRenderer* Renderer(engine::Transform* parent, int slots, const char* name = "Body") {
    auto* go = engine::CreateGameObject(name, parent);
    go->AddComponent<engine::MeshFilter>();
    auto* r = go->AddComponent<engine::MeshRenderer>();
    std::vector<engine::MaterialPtr> mats;
    // Each slot gets a material of its own, named slot0, slot1 and so on, so a change to one slot
    // does not show up in another.
    for (int i = 0; i < slots; ++i) mats.push_back(std::make_shared<engine::Material>("Lit", "slot" + std::to_string(i)));
    r->SetSharedMaterials(mats);
    return r;
}

class CarSystems : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything is created or subscribed, so the car and listeners below belong to
        // the fresh state.
        carlot::test::ResetProcessState();
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::InitState(11);
        car.root = engine::CreateGameObject("Car");
        car.drive = car.root->AddComponent<RecordingDrive>();
        bodyR = Renderer(car.root->transform(), 8);
        car.body = {bodyR};
        using ID = CarPartController::CarPartID;
        using St = CarPartController::CarPartState;
        car.container.carPartController.bodyParts = {
            {ID::Body, St::Original, 0}, {ID::Glass, St::Original, 1}, {ID::Plate, St::Original, 2},
            {ID::Hood, St::Original, 0}, {ID::FrontBumper, St::Original, 0}, {ID::Roof, St::Original, 0}};
        const char* names[] = {"FL", "FR", "RL", "RR"};
        const float xs[] = {-0.8f, 0.8f, -0.75f, 0.75f};
        // Pointers to the container's refs let one loop fill all four. Their order must match
        // `names` and `xs`: front left, front right, rear left, rear right.
        engine::Ref<engine::WheelCollider>* slots[] = {&car.container.carPartController.flWheel,
                                                       &car.container.carPartController.frWheel,
                                                       &car.container.carPartController.rlWheel,
                                                       &car.container.carPartController.rrWheel};
        for (int i = 0; i < 4; ++i) {
            auto* w = engine::CreateGameObject(names[i], car.root->transform());
            // The first two wheels go to the front: FL is at (-0.8, 0.3, 1.3) and RR at (0.75,
            // 0.3, -1.3). The rear pair stands slightly closer together, so front and rear can be
            // told apart.
            w->transform()->SetLocalPosition({xs[i], 0.3f, i < 2 ? 1.3f : -1.3f});
            *slots[i] = w->AddComponent<engine::WheelCollider>();
        }
        // Equals the x position of the front left wheel, so the default track width and the
        // collider agree at the start.
        car.wheels.defaultTrackWidth = -0.8f;
        // Text and seconds are pushed together, so entry i of `toasts` belongs to entry i of
        // `toastSeconds`.
        EventManager::NewNotification.Add(this, [this](std::string text, float s) {
            toasts.push_back(text);
            toastSeconds.push_back(s);
        });
        logId = engine::Debug::AddListener([this](engine::LogType, const std::string& m) { logs.push_back(m); });
    }
    void TearDown() override {
        // The listener captures the fixture, so it must be gone before the fixture is destroyed.
        // Removing it first also keeps messages logged during the reset out of `logs`.
        engine::Debug::RemoveListener(logId);
        carlot::test::ResetProcessState();
    }
    // Matches part of a line and ignores the log type; it covers everything logged since SetUp, so
    // an early message also satisfies a later check.
    bool Logged(const std::string& text) const {
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    static void Frames(int n) { engine::Runtime::Current().StepFrames(n); }

    StandCar car;
    engine::MeshRenderer* bodyR = nullptr;
    std::vector<std::string> toasts, logs;
    std::vector<float> toastSeconds;
    int logId = 0;
};

}  // namespace systest
