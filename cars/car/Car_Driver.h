#pragma once
// The driver figure seated in a car: its head is hidden while the player looks
// from the driver's seat (the rig camera's last view), so the camera does not
// see the inside of it.
#include <array>

#include "cars/car/VehicleLink.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class BaseCar;
namespace engine {
class Animator;
}

class Car_Driver : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rightHand, leftHand, hornPosition, hornPosition1, gearPosition, rightBackPosition, neck;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Behaviour> car;  // the BaseCar
    engine::Ref<engine::Animator> anim;
    float duration = 0.1f;
    engine::Vector3 lookAtPos;
    std::array<float, 5> weightList{1, 0, 1, 1, 0.5f};  // look-at weight, body, head, eyes, clamp
    engine::Ref<DrivingCameraControllerBase> cameraController;

    // Listens to this camera's view changes (the rig's, found when enabled).
    void Bind(DrivingCameraControllerBase* controller);
    void HeadScaler(int presetIndex);

    void OnEnable() override;
    void OnDisable() override;
};
