/*
 * Keeps one player rig registered in a static reference and binds it, with its camera, input and
 * HUD parts, to the driven car. Awake registers the rig and collects the parts; EnterInCar then
 * has to get through Initialize before it touches the camera or the mobile panel. Initialize and
 * Uninitialize keep the vehicle's IsPlayerVehicle flag in step with that binding.
 */
#include "driving/player/PlayerController.h"

#include "driving/player/CameraController.h"
#include "driving/player/CarControllerInput.h"
#include "driving/player/CarStateUI.h"
#include "driving/player/MobileUI.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleSettings.h"

namespace VQ {

// A rig already being destroyed counts as absent, so one that failed Initialize is not handed to
// the next caller. Returns null when no prefab is set or the instance carries no PlayerController.
PlayerController* PlayerController::GetOrCreatePlayerController() {
    if (auto* rig = instance_.get(); rig && !rig->IsDestroying()) return rig;
    const ResourcesSettings& res = B::GetResourcesSettings();
    engine::Prefab prefab =
        GameSettings::IsMobilePlatform() ? res.PlayerControllerPrefab_ForMobile : res.PlayerControllerPrefab;
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab);
    auto* rig = go ? go->GetComponent<PlayerController>() : nullptr;
    if (rig) instance_ = rig;
    return rig;
}

void PlayerController::Awake() {
    instance_ = this;
    CollectParts();
}

// carStateUI is not looked up here, so it joins the list only if assigned beforehand. Clearing
// first lets a repeat call rebuild the list without duplicates.
void PlayerController::CollectParts() {
    cameraController = GetComponentInChildren<CameraController>(true);
    CarControllerInput = GetComponentInChildren<VQ::CarControllerInput>(true);
    InitializeObjects.clear();
    for (InitializePlayer* p : {static_cast<InitializePlayer*>(cameraController.get()),
                                static_cast<InitializePlayer*>(CarControllerInput.get()),
                                static_cast<InitializePlayer*>(carStateUI.get())})
        if (p) InitializeObjects.emplace_back(p);
}

void PlayerController::OnDestroy() {
    if (VehicleController* v = Vehicle()) v->IsPlayerVehicle = false;
    // A newer rig that has taken over the reference stays registered when an older one goes.
    if (instance_.get() == this) instance_ = nullptr;
}

// On false the rig's own object is being destroyed and no part was bound, so the caller must stop
// using the rig, as EnterInCar does.
bool PlayerController::Initialize(VehicleController* vehicle) {
    const bool ok = InitializePlayer::Initialize(vehicle);
    if (!ok) {
        engine::Destroy(gameObject());
        return false;
    }
    for (auto& part : InitializeObjects)
        if (part) part->Initialize(vehicle);
    vehicle->IsPlayerVehicle = true;
    return ok;
}

void PlayerController::Uninitialize() {
    if (VehicleController* v = Vehicle()) v->IsPlayerVehicle = false;
    InitializePlayer::Uninitialize();
    for (auto& part : InitializeObjects)
        if (part) part->Uninitialize();
}

void PlayerController::EnterInCar(CarController* car) {
    if (!Initialize(car)) return;
    if (cameraController) cameraController->InitVirualCamera(car->transform());
    // Leaving must stay possible whatever the mobile panel does: on the
    // desktop it switches itself off and the lookup below finds nothing.
    canExitFromCar_ = true;
    if (!MobileUI) {
        if (engine::GameObject* host = engine::GameObject::FindWithTag("DrivePanelMobileUI"))
            MobileUI = host->GetComponentInChildren<UI::MobileUI>(true);
    }
    if (MobileUI) MobileUI->ModifyButtonsByCar(car);
}

// Only raises the action: the binding and the exit flag stay as they are until other code changes
// them.
void PlayerController::ExitFromCar() {
    if (inTopSpeed_ || !canExitFromCar_) return;
    if (OnExitAction.IsSet()) OnExitAction.Invoke(carController());
}

void PlayerController::SetWorldPos(engine::Transform* t) {
    if (t) transform()->SetPositionAndRotation(t->position(), t->rotation());
}

}  // namespace VQ
