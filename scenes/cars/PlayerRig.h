#pragma once
// The player rig templates (desktop and mobile) and the drive panel's mobile
// controls: the content an editor would hold for the driving rig.
#include "cars/car/VehicleLink.h"

namespace VQ {
class CarController;
class PlayerController;
}  // namespace VQ

// The car object's seam onto the rig: sits beside the PlayerController.
class PlayerRigLink : public DrivingRig {
public:
    void Awake() override;
    void OnDestroy() override;
    void EnterInCar(ICarController* car) override;
    void ExitFromCar() override;
    void Uninitialize() override;
    engine::Transform* CameraParentTransform() override;

private:
    VQ::PlayerController* Rig() const;
    void Forward(VQ::CarController* car);
    ICarController* car_ = nullptr;
};

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenekit {

// Desktop rig: camera chain with its presets, the driving input and the HUD.
engine::GameObject* BuildPlayerRig(engine::Transform* parent);
// The same rig tagged as the mobile one.
engine::GameObject* BuildMobilePlayerRig(engine::Transform* parent);
// Points the vehicle settings at both templates.
void RegisterPlayerRigTemplates();
// The on-screen controls under the drive panel (host tagged "DrivePanelMobileUI").
engine::GameObject* BuildMobileControls(engine::Transform* drivePanel);

}  // namespace scenekit
