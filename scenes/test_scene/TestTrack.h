#pragma once
// The test scene's looped track round the yard: a racing and a drifting
// computer driver lap it, nitro triggers on the straights, a pursuit driver
// waits in the corner for the player's car, and the car manager's small
// cameras follow the player's car (C cycles them, V back to the scene view).
#include <utility>
#include <vector>

#include "model/cars/ICar.h"
#include "driving/damage/VehicleDamageController.h"
#include "driving/player/InitializePlayer.h"
#include "scenes/test_scene/TestDriving.h"

namespace VQ {
class CarCam;
class CarManager;
class RaceAIControl;
class DriftAIControl;
class PursuitAIControl;
}

namespace scenes {

// The player's car as the car cameras and the manager see it; its hits
// reach the manager (the scene has no damage model to book them).
class TestSceneCarLink : public engine::Behaviour, public ICar, public VQ::IVehicleDamageTarget {
public:
    bool IsBuyable() const override { return false; }
    void AddDamagePoint(const engine::Vector3&, float) override {}
    engine::Ref<VQ::CarController> car;
    std::shared_ptr<CarData> data = std::make_shared<CarData>();
    std::shared_ptr<CarData> GetCarData() const override { return data; }
    void SetCarData(std::shared_ptr<CarData> d) override { data = std::move(d); }
    engine::Transform* GetTransform() const override { return transform(); }
    engine::Rigidbody* Rigidbody() const override { return car ? car->RB() : nullptr; }
};

// C: the manager's first camera, then the next; V: the scene's own view again.
class TestSceneCameraKeys : public engine::Behaviour {
public:
    engine::Ref<VQ::CarManager> manager;
    // Cameras that ride on the car (the orbit on its body, the seat at the driver's eyes).
    engine::Ref<VQ::CarCam> orbit, seat;
    void NextCamera();
    void SceneView();
    void Update() override;
};

// Window captures: CARLOT_SCRIPTED_UI="track" looks down on the whole track;
// "cams" presses C after a second, the follow camera on the player's car.
class TestSceneTrackView : public engine::Behaviour {
public:
    bool overhead = true;
    void Start() override;
    void LateUpdate() override;
};

// The scene's player rig for the demo controller: the keys drive the car it
// is given (a car with a computer driver keeps it; the player rides along),
// and the car manager's cameras follow that car.
class TestSceneDriverRig : public VQ::InitializePlayer {
public:
    engine::Ref<TestSceneKeyboardControl> keys;
    engine::Ref<VQ::CarManager> manager;
    bool Initialize(VQ::VehicleController* vehicle) override;
    void Uninitialize() override;
};

inline constexpr float kTestTrackRadius = 30.0f;  // m, round the scene's centre
inline constexpr int kTestTrackWaypoints = 24;
inline constexpr float kTestTrackSpeed = 14.0f;  // m/s on every waypoint

struct TestSceneTrack {
    VQ::RaceAIControl* racer = nullptr;
    VQ::DriftAIControl* drifter = nullptr;
    VQ::PursuitAIControl* pursuer = nullptr;
    VQ::CarManager* manager = nullptr;
    TestSceneDriverRig* rig = nullptr;
};

TestSceneTrack BuildTestSceneTrack(const TestSceneVehicles& vehicles);

}  // namespace scenes
