/*
 * Shrinks the driver's head to nothing in the camera's last preset and restores it in the others,
 * following OnPresetChanged between enabling and disabling.
 */
#include "cars/car/Car_Driver.h"

void Car_Driver::OnEnable() {
    if (auto* rig = DrivingRig::GetOrCreatePlayerController())
        if (auto* cam = rig->GetComponentInChildren<DrivingCameraControllerBase>(true)) Bind(cam);
}

void Car_Driver::OnDisable() {
    if (auto* c = cameraController.get()) c->OnPresetChanged.RemoveAll(this);
}

void Car_Driver::Bind(DrivingCameraControllerBase* controller) {
    // Unsubscribing first means that binding the same camera again, as each OnEnable may do,
    // leaves one handler.
    if (auto* old = cameraController.get()) old->OnPresetChanged.RemoveAll(this);
    cameraController = controller;
    if (!controller) return;
    controller->OnPresetChanged.Add(this, &Car_Driver::HeadScaler);
    // The event reports only changes, so the current view is applied at once.
    HeadScaler(controller->ActivePresetIndex());
}

void Car_Driver::HeadScaler(int presetIndex) {
    engine::Transform* h = head.get();
    if (!h) return;
    const int count = cameraController ? cameraController->PresetCount() : 0;
    // With four presets, index 3 hides the head. The count test keeps index -1 from matching when
    // there are none.
    h->SetLocalScale(count > 0 && presetIndex == count - 1 ? engine::Vector3::zero() : engine::Vector3::one());
}
