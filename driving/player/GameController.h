#pragma once
// The vehicle model's stand-alone scene controller: it collects the scene's
// drivable cars, makes sure one is the player's and has a rig, and offers a
// scene restart, the next car and a time scale (the driving input's developer
// keys: F3, N, Equals and Minus, only while one exists).
#include <vector>

#include "driving/player/InitializePlayer.h"
#include "driving/vehicle/CarController.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace VQ {

class GameController : public engine::Behaviour {
public:
    static GameController* Instance() { return instance_.get(); }
    static bool SplitScreen() { return false; }  // split screen is off

    engine::Ref<engine::Text> TimeScaleText;
    std::vector<engine::Ref<engine::Transform>> StartPositions;
    std::vector<engine::Ref<CarController>> AllCars;
    bool m_SplitScreen = false;
    engine::Ref<InitializePlayer> Player1, Player2;
    engine::Ref<CarController> PlayerCar1, PlayerCar2;
    std::vector<engine::Ref<VehicleController>> AllVehicles;

    void SetNextCar();
    void RestartScene();
    void ChangeTimeScale(float change);
    // The developer keys of the driving input; nothing without a controller.
    static void ReadDeveloperKeys();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetupRig(CarController* car);
    static inline engine::Ref<GameController> instance_;
};

}  // namespace VQ
