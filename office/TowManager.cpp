/*
 * Places cars on tow slots, reports which slots are free, and records when a car stands at the
 * drop-off point. TowManager publishes itself through OfficeEvents while enabled, and UpdateSlots
 * decides which slots are active and so usable by AddCar. AddCar only moves the car; a slot's
 * record of its car changes through SetCar, Take and the exit trigger. The drop-off triggers set
 * isSentToGarage, which the online tow page displays.
 */
#include "office/TowManager.h"

#include "base/hub/OfficeEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "office/Office.h"
#include "ui/widgets/UiKit.h"

namespace {
constexpr float kRefusalSeconds = 2.0f;  // s

}  // namespace

namespace towing {
// Returns the message key of the refusal, or null when the car may be moved. A car without a state
// machine counts as free.
const char* BusyRefusal(ICar* car) {
    auto* sm = car ? car->CarStateMachine() : nullptr;
    if (!sm) return nullptr;
    using S = ICar::CarStateID;
    switch (sm->CurrentStateID()) {
        case S::Drive:
        case S::AI_Drag:
        case S::AI_Drift:
        case S::AI_Race:
            return "cant_tow_driven_car";
        case S::Repair:
        case S::Painting:
        case S::Wash:
        case S::Fuel:
        case S::Tuning:
            return "car_in_repair";
        default:
            return nullptr;
    }
}
}  // namespace towing

// The pointer is given out only while carObject_ tests true, so a car set without a transform
// reads as an empty slot.
ICar* TowSlot::Car() const { return carObject_ ? car_ : nullptr; }

void TowSlot::SetCar(ICar* car) {
    car_ = car;
    carObject_ = car && car->GetTransform() ? car->GetTransform()->gameObject() : nullptr;
}

void TowSlot::Take(engine::Collider* other) {
    // Colliders that belong to no car are ignored and leave the recorded car in place.
    if (ICar* car = other ? Office::CarOf(other->gameObject()) : nullptr) SetCar(car);
}

void TowSlot::OnTriggerExit(engine::Collider* other) {
    if (other && Office::CarOf(other->gameObject())) SetCar(nullptr);
}

void TowManager::OnEnable() {
    auto& ev = EventManager::OfficeEvents;
    ev.TowManager.Set(this, [this] { return this; });
    ev.TowSlots.Set(this, [this] { return this; });
}

void TowManager::OnDisable() {
    auto& ev = EventManager::OfficeEvents;
    ev.TowManager.Clear(this);
    ev.TowSlots.Clear(this);
}

void TowManager::UpdateSlots(int id) {
    // The id is the highest active index, not a count: 1 turns on slots 0 and 1, and -1 turns all
    // off.
    for (int i = 0; i < (int)towSlots.size(); ++i)
        if (towSlots[i]) towSlots[i]->gameObject()->SetActive(i <= id);
}

std::vector<bool> TowManager::GetSlotState() const {
    std::vector<bool> out;
    out.reserve(towSlots.size());
    // True means usable: the slot exists, is active and holds no car. Missing slots still add a
    // false, so positions match towSlots.
    for (const auto& slot : towSlots) out.push_back(slot && slot->gameObject()->activeSelf() && !slot->Car());
    return out;
}

bool TowManager::AddCar(ICar* car, int id) {
    if (!car || !car->GetTransform()) return false;
    if (id < 0 || id >= (int)towSlots.size() || !towSlots[id] || !towSlots[id]->gameObject()->activeSelf()) {
        engine::Debug::LogWarning("TowManager: no tow slot " + std::to_string(id));
        return false;
    }
    // Asked before the car is touched, so a refused car keeps its place and state.
    if (const char* refusal = towing::BusyRefusal(car)) {
        uikit::Toast(refusal, kRefusalSeconds);
        return false;
    }
    engine::Transform* at = towSlots[id]->transform();
    car->GetTransform()->SetPositionAndRotation(at->position(), at->rotation());
    car->SetState(ICar::CarStateID::Exit);
    return true;
}

void OnlineTowSlot::OnTriggerEnter(engine::Collider* other) {
    ICar* car = other ? Office::CarOf(other->gameObject()) : nullptr;
    auto data = car ? car->GetCarData() : nullptr;
    if (!data) return;
    data->isSentToGarage = true;
    engine::Debug::Log("Drop-off: " + data->GetName() + " is at the office");
}

void OnlineTowSlot::OnTriggerExit(engine::Collider* other) {
    ICar* car = other ? Office::CarOf(other->gameObject()) : nullptr;
    auto data = car ? car->GetCarData() : nullptr;
    if (!data) return;
    data->isSentToGarage = false;
    engine::Debug::Log("Drop-off: " + data->GetName() + " left the office");
}
