/*
 * Opens and closes the luxury showroom with the game clock and fills its display slots with
 * randomly drawn cars. Day, night and sleep notices arrive through TimeControl, while
 * OnCheckLuxuryDay works from the current day and hour; both return at once during the tutorial.
 * Opening runs Setup, which draws entries, takes cars from the pool and hands them to the slots;
 * closing resets the slots and drops the lists. The entry, data and car lists run in parallel by
 * index. The rest finds free delivery points, moves the orbit camera and repaints sticker cars.
 */
#include <algorithm>

#include "base/hub/HubServices.h"
#include "base/hub/LuxuryEvents.h"
#include "base/hub/TimeEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarsData.h"
#include "model/cars/ICar.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarLooks.h"
#include "cars/car/PoolManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "progression/LuxuryShowroom.h"
#include "model/progression/TutorialManager.h"
#include "ui/player/GameLayers.h"

namespace {
// The pool hands out a plain GameObject, so its components are searched for the first that
// implements ICar.
ICar* CarOn(engine::GameObject* go) {
    if (!go) return nullptr;
    for (auto* c : go->GetComponents<engine::Component>())
        if (auto* car = dynamic_cast<ICar*>(c)) return car;
    return nullptr;
}
}  // namespace

LuxuryManager::LuxuryManager() {
    openDays.reserve(2);
    luxuryCarDatas.reserve(4);
    carDatas.reserve(4);
    luxuryICars.reserve(4);
}

void LuxuryManager::OnEnable() {
    EventManager::LuxuryEvents.OnGetLuxurySpawnPosition.Set(this, [this] { return GetLuxurySpawnPosition(); });
    EventManager::TimeEvents.OnCheckAreaDay.Add(this, &LuxuryManager::OnCheckLuxuryDay);
}

void LuxuryManager::OnDisable() {
    EventManager::LuxuryEvents.OnGetLuxurySpawnPosition.Clear(this);
    EventManager::TimeEvents.OnCheckAreaDay.Remove(this, &LuxuryManager::OnCheckLuxuryDay);
    tutorialManager = nullptr;
    ResetLuxury();
}

void LuxuryManager::Start() {
    if (EventManager::TimeEvents.TimeManager.IsSet()) timeManager = EventManager::TimeEvents.TimeManager();
    if (timeManager) {
        timeManager->RegisterOnDay(this);
        registered_ = true;
    }
    if (EventManager::TutorialManager.IsSet()) tutorialManager = EventManager::TutorialManager();
    // A list assigned beforehand is kept. Without a catalogue this call does not resolve the
    // entries.
    if (!luxuryCarsSO) luxuryCarsSO = LuxuryCarsSO::Instance(carsData.get());
    for (auto& slot : luxuryCarPartControllers)
        if (slot) slot->luxuryManager = this;
}

void LuxuryManager::OnDestroy() {
    if (registered_ && EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
}

bool LuxuryManager::Tutorial() const { return tutorialManager && tutorialManager->isTutorial; }

bool LuxuryManager::IsOpenDay(TimeManager::Day day) const {
    return std::find(openDays.begin(), openDays.end(), day) != openDays.end();
}

// Closing depends on isOpenToday, so a Sleep notice after Night has already closed the showroom
// does nothing.
void LuxuryManager::TimeControl(TimeManagerDayInfo info) {
    using T = TimeManagerDayInfo::InfoType;
    if (Tutorial()) return;
    if (info.infoType == T::Day && IsOpenDay(info.day)) {
        Open();
    } else if ((info.infoType == T::Night || info.infoType == T::Sleep) && isOpenToday) {
        Close();
    }
}

void LuxuryManager::OnCheckLuxuryDay() {
    if (Tutorial()) return;
    TimeManager* tm = timeManager;
    if (!tm && EventManager::TimeEvents.TimeManager.IsSet()) tm = EventManager::TimeEvents.TimeManager();
    // Saved sticker cars came back with the office; they need their stickers.
    for (BaseCar* car : engine::FindObjectsOfType<BaseCar>())
        if (auto d = car->GetCarData(); d && d->isCarLuxury) PaintStickerCar(car);
    // A game saved at night loads before the clock has turned the scene dark.
    const bool night = tm && (tm->isNight || tm->inNight || tm->GetTime() > tm->timeConfig.endDay);
    if (tm && IsOpenDay(TimeManager::Day(tm->CurrentDayIndex())) && !night) {
        // An open showroom is left alone, since opening again would draw new cars in place of
        // those on show.
        if (!isOpenToday) Open();
    } else {
        ShowIcons(false);
        ResetLuxury();
    }
}

void LuxuryManager::Open() {
    isOpenToday = true;
    ShowIcons(true);
    Setup();
    engine::Debug::Log("Luxury showroom: open with " + std::to_string(luxuryICars.size()) + " cars");
}

void LuxuryManager::Close() {
    isOpenToday = false;
    ShowIcons(false);
    ShowAmbience(false);
    // The panel goes back before the slots are reset, while the slot it works on still has its
    // car.
    if (luxuryCarPartPanel && luxuryCarPartPanel->IsShown()) luxuryCarPartPanel->Back();
    for (auto& slot : luxuryCarPartControllers)
        if (slot) slot->ResetCarPartController();
    if (luxuryIAPCarPartController) luxuryIAPCarPartController->ResetCarPartController();
    ResetLuxury();
    engine::Debug::Log("Luxury showroom: closed");
}

void LuxuryManager::ShowIcons(bool on) {
    if (luxuryGamePanelIcon) luxuryGamePanelIcon->SetActive(on);
    if (luxuryDrivePanelIcon) luxuryDrivePanelIcon->SetActive(on);
}

void LuxuryManager::ShowAmbience(bool on) {
    for (auto& group : peopleGroups)
        if (group) group->SetActive(on);
    if (atmosphereSoundSource) {
        // Sound already playing is left to run, so the repeated call in Setup does not restart it.
        if (on && !atmosphereSoundSource->isPlaying()) atmosphereSoundSource->Play();
        if (!on) atmosphereSoundSource->Stop();
    }
}

void LuxuryManager::Setup() {
    ShowAmbience(true);
    // A second opening (a load on an opening day after a Day notice) must not stack cars.
    for (auto& slot : luxuryCarPartControllers)
        if (slot) slot->ResetCarPartController();
    ResetLuxury();
    // ResetLuxury has just hidden the people groups, so they are switched on again.
    ShowAmbience(true);
    if (!luxuryCarsSO || luxuryCarsSO->luxuryCarDataList.empty()) {
        engine::Debug::LogWarning("Luxury showroom: no luxury cars to show");
        return;
    }
    for (size_t i = 0; i < luxuryCarPartControllers.size(); ++i) {
        // Draws are independent, so two slots may show the same model.
        const LuxuryCarData* entry = luxuryCarsSO->GetRandomCarForLuxury();
        if (!entry || !entry->carData) continue;
        luxuryCarDatas.push_back(entry);
        carDatas.push_back(entry->carData->CreateLuxuryData(*entry->carData));
    }
    for (size_t i = 0; i < carDatas.size() && i < luxuryCarPartControllers.size(); ++i) {
        LuxuryCarPartController* slot = luxuryCarPartControllers[i].get();
        engine::Transform* at = slot ? slot->SpawnPoint() : nullptr;
        ICar* car = nullptr;
        if (at && PoolManager::Instance)
            car = CarOn(PoolManager::Instance->GetCar(carDatas[i], at->position(), at->rotation(), at));
        // A null is stored too, which keeps this list's indices in step with carDatas.
        luxuryICars.push_back(car);
        if (!car) {
            engine::Debug::LogWarning("Luxury showroom: slot " + std::to_string(i) + " got no car");
            continue;
        }
        car->SetCarData(carDatas[i]);
        car->SetState(ICar::CarStateID::Luxury);
        // A car implies a slot here, since its spawn point came from that slot.
        slot->Initialize(luxuryCarDatas[i], car);
    }
    if (luxuryIAPCarPartController) luxuryIAPCarPartController->Initialize();
}

// Clears the lists and hides the people only; cars, icons, sound and isOpenToday are left to the
// callers.
void LuxuryManager::ResetLuxury() {
    luxuryCarDatas.clear();
    carDatas.clear();
    luxuryICars.clear();
    for (auto& group : peopleGroups)
        if (group) group->SetActive(false);
}

bool LuxuryManager::IsFree(engine::Transform* point) const {
    if (!point) return false;
    const engine::Vector3 half(kPointHalfSize, kPointHalfSize, kPointHalfSize);
    // The box is 1 m a side and turned with the point; the mask limits the test to the car layer,
    // so objects on other layers do not block a point.
    return engine::Physics::OverlapBox(point->position(), half, point->rotation(), 1 << GameLayers::Car).empty();
}

bool LuxuryManager::CheckEmptySlot() const {
    for (auto& p : spawnPoints)
        if (IsFree(p.get())) return true;
    return false;
}

// Searches from the last point to the first: with three points and a car on the last, the second
// is returned if free. When all are taken the first is returned regardless, so a non-null result
// does not prove a free place; CheckEmptySlot tells that.
engine::Transform* LuxuryManager::GetLuxurySpawnPosition() const {
    for (auto it = spawnPoints.rbegin(); it != spawnPoints.rend(); ++it)
        if (IsFree(it->get())) return it->get();
    return spawnPoints.empty() ? nullptr : spawnPoints.front().get();
}

void LuxuryManager::SetFreeLookCameraSettings(bool on, engine::Transform* target) {
    // Moved before the camera is switched on, so the view starts at the new place; a null target
    // leaves it where it was.
    if (target && freeLookCameraTarget) freeLookCameraTarget->SetPosition(target->position());
    if (freeLookCamera) freeLookCamera->SetActive(on);
}

void LuxuryManager::PaintStickerCar(ICar* car) const {
    if (!car || !luxuryCarsSO) return;
    if (auto* c = car->CarContainer()) {
        // The textures have to be in place before RestorePaint runs, or a sticker car would be
        // repainted without them.
        c->carPaintSystem.luxuryStickers = luxuryCarsSO->Stickers();
        c->carPaintSystem.RestorePaint();
    }
}
