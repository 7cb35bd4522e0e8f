/*
 * Links the yard's door and its trigger volumes to the Office. Using the door flips its open
 * state, hands that to the office and then raises the door event. The volumes share the office's
 * yardTouches and carsInOffice: an enter raises a car's count, an exit lowers it, and the car
 * stays listed until the count runs out. Cars are ignored while no office was found in Start.
 */
#include "office/OfficeDoor.h"

#include <algorithm>

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Localization.h"
#include "engine/tween/Tween.h"
#include "office/Office.h"

void OfficeDoor::Start() {
    if (EventManager::OfficeEvents.Office.IsSet()) office = EventManager::OfficeEvents.Office();
}

void OfficeDoor::OnInteract() {
    isOpen = !isOpen;
    if (audioSource) audioSource->Play();
    // Without a hinge the door turns its own transform.
    engine::Transform* t = hinge ? hinge.get() : transform();
    engine::Tweens::LocalRotate(t, engine::Vector3(0, isOpen ? openAngle : 0.0f, 0), duration);
    interactID = isOpen ? InteractID::Close_Office : InteractID::Open_Office;
    if (office) office->SetOpen(isOpen);
    if (isOpen && EventManager::NewNotification.IsSet())
        EventManager::NewNotification.Invoke(engine::Localization::Get("customers_coming"), 4.0f);
    EventManager::OfficeEvents.OnOfficeDoorOpen.Invoke(isOpen);
    engine::Haptics::Play(engine::HapticType::Light);
}

void OfficeInsideArea::Awake() { EventManager::OfficeEvents.OnOfficeInsideArea.Invoke(this); }

void OfficeAreaBase::Start() {
    if (EventManager::OfficeEvents.Office.IsSet()) office = EventManager::OfficeEvents.Office();
}

void OfficeAreaBase::OnTriggerEnter(engine::Collider* other) {
    ICar* car = other ? Office::CarOf(other->gameObject()) : nullptr;
    if (!car || !office) return;
    auto* sm = car->CarStateMachine();
    if (sm && sm->IsBuyable()) return;
    // A first touch creates an entry with 0 volumes and an empty handle, so it too goes through
    // the reset below.
    auto& touch = office->yardTouches[car];
    // A car destroyed in the yard may leave its address to a new one.
    if (!touch.car) touch = {0, dynamic_cast<engine::Component*>(car)};
    ++touch.volumes;
    if (sm) sm->inGarage = true;
    if (std::find(office->carsInOffice.begin(), office->carsInOffice.end(), car) == office->carsInOffice.end())
        office->carsInOffice.push_back(car);
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager()) t->TryAdvance(TutorialManager::Advance::EnteredOffice);
    // The cast relies on Inside() being true only for an OfficeInsideArea.
    if (Inside()) {
        auto& list = static_cast<OfficeInsideArea*>(this)->triggerList;
        if (std::find(list.begin(), list.end(), other) == list.end()) list.push_back(other);
    }
}

void OfficeAreaBase::OnTriggerExit(engine::Collider* other) {
    ICar* car = other ? Office::CarOf(other->gameObject()) : nullptr;
    if (!car || !office) return;
    // Done before the count check, whose early return would otherwise leave the collider in
    // triggerList.
    if (Inside()) {
        auto& list = static_cast<OfficeInsideArea*>(this)->triggerList;
        list.erase(std::remove(list.begin(), list.end(), other), list.end());
    }
    auto& touches = office->yardTouches;
    auto it = touches.find(car);
    // A count of 2 drops to 1 and returns; the next exit reaches 0 and clears the car. A car
    // without an entry, such as one buyable on entering, is cleared at once.
    if (it != touches.end() && --it->second.volumes > 0) return;  // still in the other volume
    if (it != touches.end()) touches.erase(it);
    if (auto* sm = car->CarStateMachine()) sm->inGarage = false;
    auto& list = office->carsInOffice;
    list.erase(std::remove(list.begin(), list.end(), car), list.end());
}
