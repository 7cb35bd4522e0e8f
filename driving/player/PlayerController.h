#pragma once
// The player rig: one per scene, bound to the driven car. It binds its parts
// in the order camera, input, HUD and releases them in the same order.
#include <vector>

#include "driving/player/InitializePlayer.h"
#include "engine/core/Action.h"

namespace VQ {

class CameraController;
class CarControllerInput;
class CarStateUI;
namespace UI {
class MobileUI;
}

class PlayerController : public InitializePlayer {
public:
    enum class DeviceType { ConcoleOrPC = 0, Mobile = 1 };

    std::vector<engine::Ref<InitializePlayer>> InitializeObjects;
    bool NeedAddAudiolistinerToCar = true;
    engine::Ref<CameraController> cameraController;
    engine::Ref<VQ::CarControllerInput> CarControllerInput;
    engine::Ref<UI::MobileUI> MobileUI;
    engine::Ref<CarStateUI> carStateUI;
    engine::Action<CarController*> OnExitAction;

    bool CanExitFromCar() const { return canExitFromCar_; }
    void SetCanExitFromCar(bool v) { canExitFromCar_ = v; }
    bool IsPlayerInTopSpeed() const { return inTopSpeed_; }
    void SetIsPlayerInTopSpeed(bool v) { inTopSpeed_ = v; }

    static PlayerController* Instance() { return instance_.get(); }
    static PlayerController* GetOrCreatePlayerController();

    // Finds the parts among the rig's components; run by the template once
    // its children are in place (the engine wakes a component on AddComponent).
    void Awake() override;
    void CollectParts();
    void OnDestroy() override;

    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;
    void EnterInCar(CarController* car);
    void ExitFromCar();
    void SetWorldPos(engine::Transform* t);

private:
    static inline engine::Ref<PlayerController> instance_;
    bool canExitFromCar_ = false;
    bool inTopSpeed_ = false;
};

}  // namespace VQ
