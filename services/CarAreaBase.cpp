/*
 * Runs a work area that a car can enter: the trigger records which car is present, and interaction
 * either starts the area or shows a message explaining why not. A decoy car can occupy the place
 * for a limited time and counts as occupancy. The area listens to the day clock and to language
 * changes from Start until OnDestroy. Panels, ads and the clock are reached through events that
 * are tested for a handler before they are called.
 */
#include "services/CarAreaBase.h"

#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "cars/car/PoolManager.h"
#include "core/time/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Localization.h"
#include "model/progression/TutorialManager.h"
#include "ui/panels/InfoPanel.h"

// Both tokens are dropped first, so nothing of the previous car remains, and a null car leaves the
// reference empty. A scene object supplies its own life token, tying the reference to that
// object's lifetime.
void CarRef::Reset(ICar* car) {
    car_ = car;
    life_.reset();
    keep_.reset();
    if (!car) return;
    if (auto* obj = dynamic_cast<engine::Object*>(car)) {
        life_ = obj->LifeToken();
    } else {
        // Not a scene object: its owner keeps it alive.
        keep_ = std::make_shared<bool>(true);
        life_ = keep_;
    }
}

// Climbs from the hit object towards the root, so a collider on a child part still finds the car
// above it, and the nearest match wins. A null object gives null.
ICar* CarTrigger::CarOf(engine::GameObject* go) {
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<engine::Component>())
            if (auto* car = dynamic_cast<ICar*>(c)) return car;
    return nullptr;
}

void CarTrigger::Init(const CarAreaBase& area) { areaID = area.areaID; }

void CarTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // Another CarTrigger marks this one as touched even when it does not belong to a car;
    // triggerCar is filled in only when it does.
    if (auto* t = other->gameObject()->GetComponent<CarTrigger>()) {
        isTrigger = true;
        if (t->isCar) triggerCar = t->car.get();
        return;
    }
    // A car's solid body stands for the car's own trigger; its aim and door
    // volumes are triggers of their own and would come and go on their own.
    if (other->isTrigger()) return;
    if (ICar* c = CarOf(other->gameObject())) {
        isTrigger = true;
        triggerCar = c;
    }
}

void CarTrigger::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    // Uses the same filter as OnTriggerEnter, so a door or aim volume that was ignored on the way
    // in cannot clear the car on its way out.
    if (!other->gameObject()->GetComponent<CarTrigger>() && (other->isTrigger() || !CarOf(other->gameObject())))
        return;
    triggerCar = nullptr;
    isTrigger = false;
}

void WorkAnimator::SetWork(bool on) {
    work = on;
    if (glow) glow->SetActive(on);
}

void WorkAnimator::Update() {
    if (!work) return;
    // Multiplying on the right turns about the object's own axis, and deltaTime makes the speed
    // independent of frame rate: 90 degrees per second over 0.02 s is 1.8 degrees.
    transform()->SetLocalRotation(transform()->localRotation() *
                                  engine::Quaternion::AngleAxis(degreesPerSecond * engine::Time::deltaTime, axis));
}

void CarAreaBase::Start() {
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) {
            tm->RegisterOnDay(this);
            // Remembers that the clock accepted this area, so that OnDestroy unregisters only what
            // was registered.
            registered_ = true;
        }
    UpdateText();
    engine::Localization::OnLanguageChanged.Add(this, [this] { UpdateText(); });
    if (carTrigger) carTrigger->Init(*this);
}

void CarAreaBase::OnDestroy() {
    engine::Localization::OnLanguageChanged.Remove(this);
    // The clock must not keep calling an area that is gone.
    if (registered_ && EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
    registered_ = false;
}

void CarAreaBase::Update() {
    if (fakeCar) {
        fakeTime -= engine::Time::deltaTime;
        if (fakeTime <= 0) DestroyFakeCar();
    }
    // Refreshed after the timer step, so a decoy that expires in this frame no longer counts as
    // occupying the area.
    isEmpty = IsEmpty();
    isEmptyFakeCar = !fakeCar;
}

bool CarAreaBase::IsEmpty() const { return !TriggerCar() && !isWorking && !fakeCar; }

// Without a carParent the decoy stays where it is. The lifetime is in seconds and is counted down
// in Update.
void CarAreaBase::NewFakeCar(engine::GameObject* decoy, float lifetime) {
    fakeCar = decoy;
    if (decoy && carParent) {
        decoy->transform()->SetParent(carParent.get(), false);
        decoy->transform()->SetLocalPosition(engine::Vector3::zero());
        decoy->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    fakeTime = lifetime;
}

void CarAreaBase::DestroyFakeCar() {
    if (!fakeCar) return;
    engine::GameObject* decoy = fakeCar.get();
    // The reference is cleared before the object is given away, so the area does not go on
    // pointing at a pooled or destroyed car.
    fakeCar = nullptr;
    if (PoolManager::Instance)
        PoolManager::Instance->SendToFakeCarPool(decoy);
    else
        engine::Destroy(decoy);
}

void CarAreaBase::InteractArea() {
    // The decoy must be tested first: IsEmpty is false while one is present, so the code would
    // otherwise go on to check for a real car.
    if (fakeCar) {
        ShowFakeCar();
        return;
    }
    if (IsEmpty()) {
        ShowNoCar();
        return;
    }
    if (CheckCarForStartArea()) StartArea();
}

void CarAreaBase::StartArea() {
    if (showCarCam) showCarCam->SetActive(true);
}

void CarAreaBase::ExitArea() {
    if (showCarCam) showCarCam->SetActive(false);
}

// Any clock message removes the decoy, even in areas that never close. Only areas with an employee
// and the night-closing flag go on to pause at Night and resume at Day; other message types change
// nothing more.
void CarAreaBase::TimeControl(DayInfo info) {
    DestroyFakeCar();
    if (!employee || !isCloseNight) return;
    if (info.infoType == DayInfo::InfoType::Night) {
        employee->SetActive(false);
        PauseAndResumeAreaState(true);
    } else if (info.infoType == DayInfo::InfoType::Day) {
        employee->SetActive(true);
        PauseAndResumeAreaState(false);
    }
}

void CarAreaBase::ShowInfo(const std::string& desc) {
    if (!EventManager::UIEvents.OpenPanelEvent.IsSet()) return;
    EventManager::UIEvents.OpenPanelEvent(hub::PanelID::InfoPanel, PanelData(InfoPanel::Info(masterText, desc)));
}

void CarAreaBase::ShowFakeCar() { ShowInfo(fakeCarText); }
void CarAreaBase::ShowNoCar() { ShowInfo(haventCarText); }
void CarAreaBase::ShowNotUsable() { ShowInfo(carNotUsableText); }

void CarAreaBase::UpdateText() {
    masterText = engine::Localization::Get(masterID);
    haventCarText = engine::Localization::Get(haventCarID);
    carNotUsableText = engine::Localization::Get(carNotUsableID);
    fakeCarText = engine::Localization::Get(fakeCarID);
    carSpecialEdition = engine::Localization::Get(carSpecialEditionID);
}

// Copies the world pose without changing the car's parent, unlike NewFakeCar, which attaches the
// decoy.
void CarAreaBase::PlaceAtCarParent(ICar* car) const {
    if (!car || !carParent) return;
    if (auto* t = car->GetTransform()) t->SetPositionAndRotation(carParent->position(), carParent->rotation());
}

bool CarAreaBase::IsTutorial() { return TutorialRunning(); }

void CarAreaBase::OpenPanel(hub::PanelID id, PanelData data) {
    if (EventManager::UIEvents.OpenPanelEvent.IsSet()) EventManager::UIEvents.OpenPanelEvent(id, std::move(data));
}

// The isPlaying test lets callers repeat this while a sound runs without restarting it from the
// beginning.
void CarAreaBase::PlayIfStopped(const engine::Ref<engine::AudioSource>& s) {
    if (s && !s->isPlaying()) s->Play();
}

void CarAreaBase::StopIfPlaying(const engine::Ref<engine::AudioSource>& s) {
    if (s && s->isPlaying()) s->Stop();
}

// The ad event is raised before the area reacts, and it is raised even when no area is assigned.
void AreaInteract::OnInteract() {
    if (EventManager::OnShowInterstitialAd.IsSet()) EventManager::OnShowInterstitialAd(InterstitialAdType);
    if (area) area->InteractArea();
}
