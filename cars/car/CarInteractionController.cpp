/*
 * Links one car to the radial menu and to the player getting in and out. Interact refreshes the
 * slot locks and opens the menu, whose selectIndex event comes back through SelectMainCircleIndex
 * once CarOnEnable has attached it. EnterCar parks the player under the car and hands control to
 * the driving rig; the rig's exit event then leads to ExitCar, which undoes this. The two share
 * the rig reference and _exitSubscribed, which keeps the exit handler registered once.
 */
#include "cars/car/CarInteractionController.h"

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarSystems.h"
#include "cars/car/VehicleLink.h"
#include "base/helpers/HVHelper.h"
#include "base/hub/IRepairBays.h"
#include "core/money/CashCalls.h"
#include "model/office/ITowSlots.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/resources/Localization.h"
#include "ui/player/FirstPerson.h"

::CarSettings* CarInteractionController::CarSettings() const { return _car ? _car->CarSettings() : nullptr; }
ICarController* CarInteractionController::CarController() const { return _car ? _car->CarController() : nullptr; }

namespace {
// The lifts of the repair shed and the office's tow slots, the menu's other
// targets; null while the scene has none.
IRepairBays* RepairBays() {
    return EventManager::RepairBays.IsSet() ? EventManager::RepairBays() : nullptr;
}
ITowSlots* TowSlots() {
    auto& office = EventManager::OfficeEvents;
    return office.TowSlots.IsSet() ? office.TowSlots() : nullptr;
}
}  // namespace

void CarInteractionController::CarOnEnable() {
    auto* s = CarSettings();
    // The flag keeps a repeated enable from adding the handler twice, which would carry out a menu
    // choice twice.
    if (!s || _menuAttached) return;
    s->menu.selectIndex.Add(this, &CarInteractionController::SelectMainCircleIndex);
    _menuAttached = true;
}

void CarInteractionController::CarOnDisable() {
    auto* s = CarSettings();
    if (!s || !_menuAttached) return;
    s->menu.selectIndex.Remove(this, &CarInteractionController::SelectMainCircleIndex);
    _menuAttached = false;
}

// Locks are worked out on each opening, so they follow the current cash, fuel and free bays. Slots
// whose service is absent keep the lock they had.
void CarInteractionController::Interact() {
    if (!_car || !_car->CarStateMachine() || !CarSettings()) return;
    auto* sm = _car->CarStateMachine();
    if (!sm->IsIdle() && !sm->IsBroken()) return;
    auto& slots = CarSettings()->menu.slots;
    // The fixed slot numbers index this list below, so it must hold at least SlotCount entries.
    if (slots.size() < SlotCount) slots.resize(SlotCount);

    // Refuel opens only when its charge can be paid and the tank is not full.
    auto* controller = CarController();
    // Exact comparison: a tank at 99.5 still counts as not full. Without a controller the tank
    // also counts as not full.
    const bool full = controller && controller->GetFuelValue() == kFullTank;
    slots[RefuelSlot].isLock = !CashManager::CheckCash(kRefuelPrice) || full;

    if (ITowSlots* towing = TowSlots()) {
        const std::vector<bool> tow = towing->GetTowSlotStates();
        // True means the slot is free: states {true, false, true} lock only TowSlot2. Extra states
        // are ignored.
        for (size_t i = 0; i < tow.size() && TowSlot1 + i <= TowSlot3; ++i) slots[TowSlot1 + i].isLock = !tow[i];
    }
    if (IRepairBays* bays = RepairBays()) {
        // The upper bound in the loop matters: a third lift would otherwise land on slot 6 and
        // overwrite the refuel lock.
        const std::vector<bool> lifts = bays->GetEmptyRepairArea();
        for (size_t i = 0; i < lifts.size() && RepairLift1 + i <= RepairLift2; ++i)
            slots[RepairLift1 + i].isLock = !lifts[i];
    }
    auto& ui = EventManager::UIEvents;
    if (ui.OpenPanelEvent.IsSet())
        ui.OpenPanelEvent(UIEvents::PanelID::CircleMenu, PanelData(&CarSettings()->menu));
}

// Takes a Slot number and ignores unknown ones. The isLock flags are not looked at here.
void CarInteractionController::SelectMainCircleIndex(int id) {
    if (!_car) return;
    switch (id) {
        case InfoSlot:
            if (EventManager::UIEvents.OpenPanelEvent.IsSet())
                EventManager::UIEvents.OpenPanelEvent(UIEvents::PanelID::CarlnfoPanel, PanelData(_car));
            break;
        case TowSlot1:
        case TowSlot2:
        case TowSlot3:
            // Tow slots count from zero on the other side, so TowSlot3 (3) becomes 2.
            if (ITowSlots* towing = TowSlots()) towing->AddToCarTowSlot(_car, id - TowSlot1);
            break;
        case RepairLift1: {
            const bool tutorial = EventManager::TutorialManager.IsSet() && EventManager::TutorialManager() &&
                                  EventManager::TutorialManager()->isTutorial;
            // During the tutorial the first lift cannot be chosen from the menu.
            if (tutorial) break;
            if (IRepairBays* bays = RepairBays()) bays->AddCarToRepairArea(_car, 0);
            break;
        }
        case RepairLift2:
            if (IRepairBays* bays = RepairBays()) bays->AddCarToRepairArea(_car, 1);
            break;
        case RefuelSlot: {
            // Also reached from the remote towing panel, which skips the menu's locks.
            if (!CashManager::CheckCash(kRefuelPrice)) break;
            // The live controller and the saved record are both set, so they agree on the fuel.
            if (auto* c = CarController()) c->SetFuelValue(kFullTank);
            if (auto data = _car->GetCarData()) data->fuelValue = kFullTank;
            CashManager::AddCash(-kRefuelPrice, true);
            break;
        }
        default:
            break;
    }
}

void CarInteractionController::EnterCar() {
    if (!_playerControllerForCar) {
        _playerControllerForCar = DrivingRig::GetOrCreatePlayerController();
        if (_playerControllerForCar) _cameraParentInCar = _playerControllerForCar->CameraParentTransform();
    }
    if (!_car || !_car->CarStateMachine()) return;
    // Stricter than Interact: a broken car opens its menu but cannot be entered.
    if (!_car->CarStateMachine()->IsIdle()) {
        engine::Debug::LogWarning("CAR IS NOT IN IDLE STATE YOU SHOULD BUY IT");
        return;
    }
    DrivingRig* rig = _playerControllerForCar.get();
    if (!rig) {
        engine::Debug::LogError("No driving rig in the scene: the car cannot be entered");
        return;
    }
    rig->gameObject()->SetActive(true);
    if (EventManager::UIEvents.EnterCar.IsSet()) EventManager::UIEvents.EnterCar(true);
    // Parented before being switched off, so the hidden player travels with the car.
    if (auto* player = EventManager::PlayerEvents.Player.get()) {
        player->transform()->SetParent(_car->GetTransform());
        player->SetActive(false);
    }
    rig->EnterInCar(CarController());
    if (!_exitSubscribed) {
        rig->OnExitAction.Add(this, &CarInteractionController::ExitCar);
        _exitSubscribed = true;
    }
    _car->SetState(ICar::CarStateID::Drive);
}

void CarInteractionController::ExitCar(ICarController* /*notRead*/) {
    if (!_car) return;
    auto* settings = CarSettings();
    if (!settings) return;

    engine::Transform* free = nullptr;
    // The first exit point with a clear ray wins, so list order is priority. The point's local x
    // scale is the ray length.
    for (auto& ref : settings->exitPoints) {
        engine::Transform* p = ref.get();
        if (!p) continue;
        if (!engine::Physics::Raycast(p->position(), p->forward(), p->localScale().x,
                                      settings->exitPointRaycastLayer)) {
            free = p;
            break;
        }
    }
    // With all points blocked nothing has changed yet: the player stays in the car and the exit
    // handler stays attached for another try.
    if (!free) {
        if (EventManager::NewNotification.IsSet())
            EventManager::NewNotification(engine::Localization::Get("car_wall_front_of_car"), kBlockedToastTime);
        return;
    }

    DrivingRig* rig = _playerControllerForCar.get();
    if (rig && _exitSubscribed) rig->OnExitAction.Remove(this, &CarInteractionController::ExitCar);
    _exitSubscribed = false;
    // A camera left under the rig would go inactive with it further down.
    if (auto* cam = engine::Camera::main(); cam && cam->transform()->parent()) cam->transform()->SetParent(nullptr);

    const float carYaw = _car->GetTransform()->eulerAngles().y;
    // The view is turned 25 degrees from the car's heading: at car yaw 90, a right-hand exit gives
    // 65 and a left-hand one 115. An x of exactly 0 counts as left.
    const bool rightSide = free->localPosition().x > 0;
    lastExitLook.yaw = carYaw + (rightSide ? -kExitYawOffset : kExitYawOffset);
    lastExitLook.pitch = kExitPitch;
    if (auto* player = EventManager::PlayerEvents.Player.get()) {
        player->SetActive(true);
        player->transform()->SetParent(nullptr);
        // The player lands at the far end of the ray just found clear, not on the exit point
        // itself.
        player->transform()->SetPositionAndRotation(free->position() + free->forward() * free->localScale().x,
                                                    engine::Quaternion::Euler(0, lastExitLook.yaw, 0));
    }
    // The look component has a rotation of its own, so it gets the same yaw as the body, plus the
    // pitch.
    if (auto* look = EventManager::PlayerEvents.FirstPersonLook.get())
        look->rotation = engine::Vector2(lastExitLook.yaw, lastExitLook.pitch);
    if (rig) {
        rig->ExitFromCar();
        rig->gameObject()->SetActive(false);
    }
    if (auto* sound = _car->CarSoundController()) sound->ChangeCurrentRes(0);
    // A broken car must keep that state, or getting out would make it look usable again.
    if (!_car->CarStateMachine()->IsBroken()) _car->SetState(ICar::CarStateID::Exit);
    if (EventManager::UIEvents.EnterCar.IsSet()) EventManager::UIEvents.EnterCar(false);
    HVHelper::SetActiveList(settings->enterCarOpenObjects, false);
    if (rig) rig->Uninitialize();
}
