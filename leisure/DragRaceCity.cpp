/*
 * Carries a street racer's challenge from the first talk to the payout. OnInteract picks the
 * nearest office car, fills a DragRaceSceneData carrier with both records and the stake, and opens
 * the entry panel; the panel checks again, takes the stake, saves, keeps the stake aside and loads
 * the race scene. When the town loads again, the manager pays from the carrier, or from the kept
 * stake if no carrier is found, and then puts the saved racers' cars back. The slots in
 * cityDragCarsData are shared by racers, panel and manager, and have to follow the cars that
 * really stand in the town.
 */
#include "leisure/DragRaceCity.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/PoolManager.h"
#include "base/helpers/HVFormat.h"
#include "model/office/IOfficeYard.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "core/user/HVUserData.h"
#include "engine/core/Log.h"
#include "engine/core/ContentRandom.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/office/OfficeSaveData.h"
#include "online/GameAnalyticsEventManager.h"
#include "ui/panels/CarPanel.h"
#include "ui/player/GameLayers.h"

namespace {

// PlayerPrefs keys of two running totals; a stake raises the spending on entry and lowers it again
// when it is returned.
constexpr const char* kDailySpend = "DailySpend";
constexpr const char* kDailyEarning = "DailyEarning";

// Stays silent while nobody has hooked up the notification event, so callers need no test of their
// own.
void Toast(const char* key, float seconds = DragRaceStreetRacerController::kToastSeconds) {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(engine::Localization::Get(key), seconds);
}

// The office is reached through the hub only, as its yard.
IOfficeYard* Yard() {
    // Null while no office is registered, so each use of the yard has to test it.
    return EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
}
bool HasOffice() { return Yard() != nullptr; }
// Without an office the list is empty, so loops over it simply do not run.
std::vector<ICar*> OfficeCars() {
    IOfficeYard* yard = Yard();
    return yard ? yard->GetAllCars() : std::vector<ICar*>{};
}

// A missing key counts from 0. A negative amount takes back an earlier booking: +750 on entry and
// -750 on return leave the total as it was.
void AddDailyFloat(const char* key, float v) {
    engine::PlayerPrefs::SetFloat(key, engine::PlayerPrefs::GetFloat(key, 0.0f) + v);
}

// Gives null for a null object as well as for one without a BaseCar, so callers test a single
// pointer.
ICar* CarOf(engine::GameObject* obj) { return obj ? obj->GetComponent<BaseCar>() : nullptr; }

// A car's object is hidden before it is destroyed, so that the parking-box
// test of the same frame no longer meets it.
void RemoveCarObject(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    engine::Destroy(obj);
}

}  // namespace

// ---- the racer ----

void DragRaceStreetRacerController::Start() {
    FindManager();
    ApplyRemoteConfig();
}

// Looks on the third ancestor: the parent, then two steps further up. A reference already set is
// kept, and the methods that need the manager call this again, so they do not rely on Start having
// run.
void DragRaceStreetRacerController::FindManager() {
    if (dragRaceCityManager) return;
    engine::Transform* t = transform()->parent();
    for (int i = 0; i < 2 && t; ++i) t = t->parent();
    if (t) dragRaceCityManager = t->GetComponent<DragRaceCityManager>();
}

// Without a config the header's ratios, 300 and 200, stay in force.
void DragRaceStreetRacerController::ApplyRemoteConfig() {
    if (!dragRaceConfig) return;
    mvRatio = dragRaceConfig->mvRatio;
    speedRatio = dragRaceConfig->speedRatio;
}

// The strip belongs to the car's stay: it is drawn with each spawn, and the entry panel reads it
// from here later.
void DragRaceStreetRacerController::DrawStrip() {
    if (dragRaceSceneSo) dragRaceScene = dragRaceSceneSo->GenerateRandomMap();
}

// areaCar is a plain pointer and may dangle once its object is destroyed, so it is handed out only
// while the object's reference still holds.
ICar* DragRaceStreetRacerController::LiveAreaCar() const { return areaCarObject ? areaCar : nullptr; }

ICar* DragRaceStreetRacerController::LivePlayerCar() const {
    if (!playerCarObject || !playerCar) return nullptr;
    const std::vector<ICar*> cars = OfficeCars();
    // The pointer is compared with the office's list before it is used: a car that has left the
    // office must not be dereferenced.
    if (!HasOffice() || std::find(cars.begin(), cars.end(), playerCar) == cars.end()) return nullptr;
    if (auto* sm = playerCar->CarStateMachine(); sm && sm->IsSellable()) return nullptr;
    return playerCar;
}

void DragRaceStreetRacerController::OnInteract() {
    if (!HasOffice()) return;
    playerCar = nullptr;
    playerCarObject = nullptr;
    // Starts far above any reach, so the first car within it is taken and only a nearer one
    // replaces it. With cars at 12, 7 and 25 m the first is chosen, the second takes its place and
    // the third fails both tests; one at exactly 20 m is out of reach too.
    float best = 1000000.0f;
    const engine::Vector3 at = transform()->position();
    for (ICar* car : OfficeCars()) {
        if (!car || !car->GetTransform()) continue;
        // Cars on sale are skipped here because LivePlayerCar would refuse them when the race is
        // entered.
        if (auto* sm = car->CarStateMachine(); sm && sm->IsSellable()) continue;
        const float d = engine::Vector3::Distance(car->GetTransform()->position(), at);
        if (d < best && d < kReach) {
            playerCar = car;
            best = d;
        }
    }
    if (!playerCar) {
        Toast("ui_dragRace_cantFindCar");
        return;
    }
    playerCarObject = playerCar->GetTransform()->gameObject();
    auto myRecord = playerCar->GetCarData();
    // Damage is tested after the choice, so a broken nearest car ends the talk even if a sound one
    // stands farther off. 84.9 may still race, 85 may not.
    if (!myRecord || myRecord->damageValue >= kBrokenDamage) {
        Toast("ui_drivePanel_carBrokeDown");
        return;
    }
    ICar* area = LiveAreaCar();
    auto aiRecord = area ? area->GetCarData() : nullptr;
    if (!aiRecord) return;  // a racer without a car stands hidden

    // One carrier per racer: a challenge left open before is dropped.
    ExitArea();
    // The carrier has to hold everything the payout needs, because the racer's own car is
    // destroyed before the race scene loads.
    auto* carrier = engine::CreateGameObject(DragRaceSceneData::kObjectName)->AddComponent<DragRaceSceneData>();
    carrier->aiData = aiRecord->CreateCopyData(*aiRecord);
    carrier->myData = myRecord->CreateCopyData(*myRecord);

    // The stake is remembered by the car object's instance ID, so talking again with the same car
    // names the same stake instead of drawing a new one. RemoveCar forgets them all.
    const int key = playerCarObject->GetInstanceID();
    if (auto it = betSaveData.find(key); it != betSaveData.end()) {
        carrier->betIsCar = it->second.betIsCar;
        carrier->bet = it->second.bet;
    } else {
        const DragRaceStake stake = ComputeDragRaceStake(*carrier->aiData, *carrier->myData, mvRatio, speedRatio);
        carrier->betIsCar = stake.betIsCar;
        carrier->bet = stake.bet;
        betSaveData[key] = {carrier->betIsCar, carrier->bet};
    }
    // Must be set before the panel opens, since its Init takes the carrier from the racer.
    raceData = carrier;
    if (EventManager::UIEvents.OpenDragRaceEntryPanel.IsSet())
        EventManager::UIEvents.OpenDragRaceEntryPanel.Invoke(BaseUIPanel::PanelID::DragEntryPanel, this);
}

// Records the racer's present car in his slot, which is what the next save writes. It reads
// areaCar and areaCarObject, so both must be set first. An index outside the slots changes
// nothing.
void DragRaceStreetRacerController::StoreSlot() {
    FindManager();
    DragRaceCityManager* m = dragRaceCityManager.get();
    if (!m || racerIndex < 0 || racerIndex >= (int)m->cityDragCarsData.size()) return;
    auto save = CarSaveData::GetSave(LiveAreaCar());
    m->cityDragCarsData[racerIndex] = save ? std::make_shared<CarSaveData>(*save) : nullptr;
}

void DragRaceStreetRacerController::SpawnRandomCar() {
    // The racer's strip, car and its record come from the racers' own generator.
    engine::ContentRandom::Scope own(DragRaceCityManager::kRandomStream);
    // The parent is the parking place; the car is made at its position and rotation.
    engine::Transform* spot = transform()->parent();
    if (!spot) return;
    const auto inTheWay = engine::Physics::OverlapBox(spot->position(), engine::Vector3(1.5f, 5, 5), spot->rotation(),
                                                      1 << GameLayers::Car, engine::QueryTriggerInteraction::Ignore);
    // Leaves before the racer is shown, so one emptied earlier in the night stays hidden and his
    // slot stays empty.
    if (!inTheWay.empty()) {
        engine::Debug::Log("Drag racer " + std::to_string(racerIndex) + ": his parking box is taken tonight");
        return;
    }
    FindManager();
    ActiveRacer(true);
    DrawStrip();
    // The former car goes first, or two cars would stand in the same box.
    if (areaCarObject) RemoveCarObject(areaCarObject.get());
    areaCar = nullptr;
    areaCarObject = nullptr;
    auto entry = carsData ? carsData->GetRandomCarForDrag() : nullptr;
    auto record = entry ? entry->CreateDragRaceData(*entry) : nullptr;
    // Each step hands a null on to the next: no catalogue, no entry, no record or no pool all end
    // as a null car, and the single test below catches them.
    engine::GameObject* obj =
        record && PoolManager::Instance ? PoolManager::Instance->GetCar(record, spot->position(), spot->rotation()) : nullptr;
    ICar* car = CarOf(obj);
    if (!car) {
        engine::Debug::LogWarning("Drag racer " + std::to_string(racerIndex) + ": no car could be made");
        ActiveRacer(false);
        return;
    }
    areaCar = car;
    areaCarObject = obj;
    car->SetCarData(record);
    // Detached from any parent, the car does not vanish along with the racer's place in the
    // hierarchy.
    obj->transform()->SetParent(nullptr);
    car->SetState(ICar::CarStateID::AI_Drag);
    // Comes after the record and state are set, so that the slot is taken from the finished car.
    StoreSlot();
    ActiveRacer(true);
    engine::Debug::Log("Drag racer " + std::to_string(racerIndex) + " waits with a " + record->GetName());
}

// Takes over a car that LoadSavedDragCars has already made. The slot holds only the car, so the
// strip is drawn anew on each load.
void DragRaceStreetRacerController::SpawnSavedCar(ICar* car) {
    FindManager();
    DrawStrip();
    if (!car || !car->GetTransform()) return;
    areaCar = car;
    areaCarObject = car->GetTransform()->gameObject();
    car->GetTransform()->SetParent(nullptr);
    car->SetState(ICar::CarStateID::AI_Drag);
    StoreSlot();
    ActiveRacer(true);
}

// Brings the racer back to empty: car destroyed, racer hidden, slot cleared so that a later save
// does not bring the car back. The remembered stakes go too, since they were worked out against
// the car now gone.
void DragRaceStreetRacerController::RemoveCar() {
    if (areaCarObject) RemoveCarObject(areaCarObject.get());
    areaCar = nullptr;
    areaCarObject = nullptr;
    ActiveRacer(false);
    FindManager();
    if (DragRaceCityManager* m = dragRaceCityManager.get())
        if (racerIndex >= 0 && racerIndex < (int)m->cityDragCarsData.size()) m->cityDragCarsData[racerIndex] = nullptr;
    betSaveData.clear();
}

void DragRaceStreetRacerController::ActiveRacer(bool active) { gameObject()->SetActive(active); }

// Drops the open challenge together with its carrier object; without one it does nothing.
void DragRaceStreetRacerController::ExitArea() {
    if (raceData) engine::Destroy(raceData->gameObject());
    raceData = nullptr;
}

// ---- the town manager ----

void DragRaceCityManager::OnEnable() {
    EventManager::DragRaceCityManager.Set(this, [this] { return this; });
}

void DragRaceCityManager::OnDisable() { EventManager::DragRaceCityManager.Clear(this); }

void DragRaceCityManager::Start() { RegisterToTimeManager(); }

// May be called again: registered_ keeps it to one registration, and if no time manager is found
// it stays false so that a later call can still succeed.
void DragRaceCityManager::RegisterToTimeManager() {
    if (registered_ || !EventManager::TimeEvents.TimeManager.IsSet()) return;
    if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) {
        tm->RegisterOnDay(this);
        registered_ = true;
    }
}

// Undoes the registration only if one was made; otherwise the time manager would go on holding a
// pointer to a destroyed object.
void DragRaceCityManager::OnDestroy() {
    if (registered_ && EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
    engine::Debug::Log("DragRaceCityManager Destroyed");
}

void DragRaceCityManager::TimeControl(TimeManagerDayInfo info) {
    // Only sleep re-rolls the racers, and only from day 2 on: with totalDay at 1 the method
    // returns here.
    if (info.infoType != TimeManagerDayInfo::InfoType::Sleep || info.totalDay <= 1) return;
    // Tonight's racers come from their own generator, not the town's.
    engine::ContentRandom::Scope own(kRandomStream);
    // All old cars are removed before the first new one is made, so the parking-box test does not
    // meet a car that is about to go.
    for (auto& r : dragRaceStreetRacers)
        if (r) r->RemoveCar();
    // Each racer has a draw of his own, so a night may bring several racers or none.
    for (auto& r : dragRaceStreetRacers)
        if (r && engine::Random::Range(0, 2) == 0) r->SpawnRandomCar();
}

// Writes the slots, not the cars in the scene. StoreSlot replaces a slot's record instead of
// editing it, so a copy handed out here is not changed by later spawns.
void DragRaceCityManager::Save(GameData& gameData) {
    isWorkingData = true;
    gameData.cityDragCarsData = cityDragCarsData;
    isWorkingData = false;
}

void DragRaceCityManager::Load(GameData& gameData) {
    isWorkingData = true;
    cityDragCarsData = gameData.cityDragCarsData;
    // A save written elsewhere may hold another count of slots.
    cityDragCarsData.resize(kCityDragCarSlots);
    dragRaceSceneData = DragRaceSceneData::Find();
    bool paid = false;
    // A carrier found here has come back from the race and knows whether it was won. It takes
    // precedence over the kept stake.
    if (DragRaceSceneData* c = dragRaceSceneData.get()) {
        paid = GetAwards({c->bet, c->betIsCar, c->win, c->myData, c->aiData, c->myPos, c->aiPos, c->myRot, c->aiRot},
                         &gameData);
        engine::Destroy(c->gameObject());
        dragRaceSceneData = nullptr;
        // The kept stake describes the same race; if it stayed, a later load without a carrier
        // would settle that race a second time.
        DragRaceKeptStake::Clear();
    } else {
        paid = SettleKeptStake(gameData);
    }
    // What was paid goes to the save files at once: a later stop of the game must not lose it.
    if (paid && EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveAfterLoading();
    LoadSavedDragCars();
    isWorkingData = false;
}

bool DragRaceCityManager::SettleKeptStake(GameData& gameData) {
    auto kept = DragRaceKeptStake::Read();
    // Cleared before it is settled, so one stake is settled at most once whatever the outcome
    // below.
    DragRaceKeptStake::Clear();
    if (!kept) return false;
    // Null when there was no saved car or when the catalogue no longer yields its record.
    auto record = [this](const std::shared_ptr<CarSaveData>& s) {
        return s && carCreator ? carCreator->GetLoadData(*s) : nullptr;
    };
    auto pos = [](const std::shared_ptr<CarSaveData>& s) {
        return s ? engine::Vector3(s->pos.x, s->pos.y, s->pos.z) : engine::Vector3();
    };
    auto rot = [](const std::shared_ptr<CarSaveData>& s) {
        return s ? engine::Vector3(s->rot.x, s->rot.y, s->rot.z) : engine::Vector3();
    };
    // Lost needs no action, because the stake was already taken on entry. Won goes the same way as
    // a win brought back by the carrier. None means the race never ended, and the stake is handed
    // back.
    switch (kept->result) {
        case DragRaceKeptStake::Result::Lost:
            return false;
        case DragRaceKeptStake::Result::Won:
            engine::Debug::Log("Drag race: the race won before the game stopped is paid");
            return GetAwards({kept->bet, kept->betIsCar, true, record(kept->my), record(kept->ai), pos(kept->my),
                              pos(kept->ai), rot(kept->my), rot(kept->ai)},
                             &gameData);
        case DragRaceKeptStake::Result::None:
            break;
    }
    engine::Debug::Log("Drag race: the race that never ended is not counted; the stake is returned");
    // Only the player's car comes back here; the racer's slot was already emptied when the race
    // was entered.
    if (kept->betIsCar) {
        if (auto my = record(kept->my))
            ReturnCar(my, pos(kept->my), rot(kept->my), &gameData);
        else if (kept->my) {
            // The model is gone from the catalogue: the record waits in the office's save.
            if (!gameData.officeData) gameData.officeData = std::make_shared<OfficeSaveData>();
            gameData.officeData->carsData.push_back(*kept->my);
        }
    } else {
        // Mirrors the entry: a stake of 750 was booked as -750 cash and +750 spending, so +750 and
        // -750 cancel both.
        CashManager::AddCash(kept->bet, false);
        AddDailyFloat(kDailySpend, -kept->bet);
    }
    Toast("ui_dragRace_stakeReturned", 4.0f);
    return true;
}

void DragRaceCityManager::ReturnCar(const std::shared_ptr<CarData>& data, const engine::Vector3& pos,
                                    const engine::Vector3& rot, GameData* gameData) {
    if (!data) return;
    // Both are needed: an office in the hub and the function through which it takes cars.
    const bool office = HasOffice() && addCarToOffice;
    engine::GameObject* obj =
        office && PoolManager::Instance ? PoolManager::Instance->GetCar(data, pos, engine::Quaternion::Euler(rot)) : nullptr;
    ICar* car = CarOf(obj);
    if (!car) {
        // No office to take it now: the car waits in the office's save for the next load.
        engine::Debug::LogWarning("Drag race: " + data->GetName() + " is kept in the save until the office can take it");
        // Appending to the office's save keeps the car in the game data although it has no object
        // in the scene now.
        if (gameData) {
            if (!gameData->officeData) gameData->officeData = std::make_shared<OfficeSaveData>();
            gameData->officeData->carsData.push_back(CarSaveData::GetSave(*data, pos, rot));
        }
        return;
    }
    car->SetCarData(data);
    if (auto* c = car->CarContainer()) c->RestoreAll();
    car->SetState(ICar::CarStateID::Idle);
    // Handed over last, when record and state are already in place.
    addCarToOffice(car);
}

// The result tells Load whether to save at once; a lost race changes nothing and gives false.
bool DragRaceCityManager::GetAwards(const DragRaceAward& a, GameData* gameData) {
    if (!a.win) return false;
    GameAnalyticsEventManager::OnDragRaceWin();
    if (a.betIsCar) {
        // The player's own car left the office on entry, so a win brings back two cars: his own
        // and the racer's.
        ReturnCar(a.myData, a.myPos, a.myRot, gameData);
        ReturnCar(a.aiData, a.aiPos, a.aiRot, gameData);
        // Only the racer's record is passed on here, since the other car was the player's before
        // the race.
        if (HVUserData* user = HVUserData::Instance(); user && a.aiData) user->BuyCar(a.aiData.get());
        engine::Debug::Log("Drag race won: the cars are the player's");
        return true;
    }
    // The stake was deducted on entry, so the prize is twice the bet, without its fraction: 612.75
    // gives 1225.5 and pays 1225.
    const float prize = std::trunc(2.0f * a.bet);
    CashManager::AddCash(prize, true);
    AddDailyFloat(kDailyEarning, prize);
    if (EventManager::TaxEvents.AddTax.IsSet()) EventManager::TaxEvents.AddTax.Invoke(hub::TaxType::Car, prize);
    if (EventManager::MissionEvents.OnGameplayMissionEvent.IsSet())
        EventManager::MissionEvents.OnGameplayMissionEvent.Invoke(MissionEventType::WinDragRace,
                                                                  a.myData ? a.myData->level : hub::CarLevel::None);
    engine::Debug::Log("Drag race won: prize " + std::to_string((long long)prize));
    return true;
}

void DragRaceCityManager::LoadSavedDragCars() {
    // The shorter list sets the end. Slots are read by position here but written by racerIndex in
    // StoreSlot, so the order of the racers must match their indices.
    for (size_t i = 0; i < dragRaceStreetRacers.size() && i < cityDragCarsData.size(); ++i) {
        DragRaceStreetRacerController* racer = dragRaceStreetRacers[i].get();
        const auto& slot = cityDragCarsData[i];
        if (!racer || !slot) continue;
        auto record = carCreator ? carCreator->GetLoadData(*slot) : nullptr;
        // The slot is left as it is, so the record remains in the next save although no car
        // appears.
        if (!record) {
            engine::Debug::LogWarning("Drag racer " + std::to_string(i) + ": saved car " + slot->name.value_or("?") +
                                      " is not in the catalogue");
            continue;
        }
        engine::Transform* spot = racer->transform()->parent();
        if (!spot || !PoolManager::Instance) continue;
        engine::GameObject* obj = PoolManager::Instance->GetCar(record, spot->position(), racer->transform()->rotation());
        if (ICar* car = CarOf(obj)) racer->SpawnSavedCar(car);
    }
}

// ---- the entry panel ----

void DragRacePanel::Init(const std::any& data) {
    // The pointer form of any_cast gives null instead of throwing when the data holds another
    // type, so what is passed must be exactly a DragRaceStreetRacerController*.
    auto* const* racer = std::any_cast<DragRaceStreetRacerController*>(&data);
    _area = racer ? *racer : nullptr;
    _sceneData = _area ? _area->raceData.get() : nullptr;
    // Undoes what an earlier entry left behind: EnterDragRace sets this flag, dims the panel and
    // blocks its input.
    isSetuping = false;
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->alpha = 1.0f;
    }
    DragRaceSceneData* c = _sceneData.get();
    // Without a carrier there is nothing to show, so Init ends before Open.
    if (!c) {
        RaiseToGame();
        return;
    }
    if (auto* v = dynamic_cast<ICarRecordView*>(myCarInfo.get())) v->ShowRecord(c->myData);
    if (auto* v = dynamic_cast<ICarRecordView*>(aiCarInfo.get())) v->ShowRecord(c->aiData);
    if (betText)
        betText->text = c->betIsCar ? engine::Localization::Get("ui_dragRace_betIsCar") : HVHelper::GetFormatWithDollar(c->bet);
    _selectedDragRaceScene = _area->dragRaceScene;
    if (mapText) mapText->text = _selectedDragRaceScene ? _selectedDragRaceScene->sceneName : std::string();
    // A car stake needs no cash. For money this is only the first check; EnterDragRace repeats it
    // because the balance may change while the panel is open.
    if (raceBttn) raceBttn->interactable = c->betIsCar || CashManager::CheckCash(c->bet);
    Open();
    if (EventManager::OnShowInterstitialAd.IsSet())
        EventManager::OnShowInterstitialAd.Invoke(hub::InterstitialAdType::DragRace);
}

void DragRacePanel::Back() {
    // Once entering has begun, going back is ignored, for the stake is being taken.
    if (!isSetuping) Close();
}

void DragRacePanel::Close() {
    RaiseToGame();
    // The carrier of a race being entered goes to the race.
    if (_area && !isSetuping) _area->ExitArea();
}

// isSetuping is still false here, so Close also drops the carrier.
void DragRacePanel::Refuse(const char* key) {
    Toast(key);
    Close();
}

void DragRacePanel::EnterDragRace() {
    if (isSetuping) return;  // the stake is taken once
    DragRaceSceneData* c = _sceneData.get();
    DragRaceStreetRacerController* racer = _area.get();
    if (!c || !racer) return;
    // The car was sold, towed or posted meanwhile, or the racer lost his.
    if (!racer->LivePlayerCar() || !racer->LiveAreaCar()) return Refuse("ui_dragRace_cantFindCar");
    if (!c->betIsCar && !CashManager::CheckCash(c->bet)) return Refuse("ui_dragRace_notEnoughMoney");
    // Set before the coroutine starts: it stops a second press from taking the stake twice, and
    // keeps Close from destroying the carrier the race needs.
    isSetuping = true;
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->alpha = kEnteringAlpha;
    }
    GameAnalyticsEventManager::OnDragRaceEnter();
    if (EventManager::MissionEvents.OnGameplayMissionEvent.IsSet())
        EventManager::MissionEvents.OnGameplayMissionEvent.Invoke(MissionEventType::AttendDragRace,
                                                                  c->myData ? c->myData->level : hub::CarLevel::None);
    StartCoroutine(EnterRoutine());
}

engine::Coroutine DragRacePanel::EnterRoutine() {
    DragRaceSceneData* c = _sceneData.get();
    DragRaceStreetRacerController* racer = _area.get();
    ICar* mine = racer ? racer->LivePlayerCar() : nullptr;
    ICar* theirs = racer ? racer->LiveAreaCar() : nullptr;
    // Everything is looked up once more, and nothing has been taken yet if the routine ends here.
    if (!c || !mine || !theirs) co_return;
    // Read before the car leaves the office; a won or returned car is put back at these places.
    c->myPos = mine->GetTransform()->position();
    c->myRot = DragRaceEuler(mine->GetTransform()->eulerAngles());
    c->aiPos = theirs->GetTransform()->position();
    c->aiRot = DragRaceEuler(theirs->GetTransform()->eulerAngles());
    if (c->betIsCar) {
        DragRaceCityManager* m = racer->dragRaceCityManager.get();
        if (HasOffice() && m && m->removeCarFromOffice) m->removeCarFromOffice(mine);
        racer->playerCar = nullptr;
    } else {
        CashManager::AddCash(-c->bet, true);
        AddDailyFloat(kDailySpend, c->bet);
    }
    // The racer's slot is emptied before the save is written, so a load after the race does not
    // find his car waiting again.
    if (DragRaceCityManager* m = racer->dragRaceCityManager.get())
        if (racer->racerIndex >= 0 && racer->racerIndex < (int)m->cityDragCarsData.size())
            m->cityDragCarsData[racer->racerIndex] = nullptr;
    co_await engine::WaitForEndOfFrame();
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
    if (EventManager::TimeEvents.OnGetAuctionTime.IsSet()) EventManager::TimeEvents.OnGetAuctionTime.Invoke();
    // The saver is looked up anew at each poll, and the wait ends only when one is present and no
    // longer writing.
    co_await engine::WaitUntil([] {
        GameSaver* s = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
        return s && !s->isSaving;
    });
    // Kept only once the save holds the stake taken.
    if (DragRaceSceneData* carrier = _sceneData.get()) DragRaceKeptStake::Keep(*carrier);
    // Destroys the racer's car and hides him, but leaves the carrier, which goes on to the race
    // scene.
    if (DragRaceStreetRacerController* r = _area.get()) r->RemoveCar();
    engine::Debug::Log("Drag race: entering the strip");
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(static_cast<int>(HVScenes::DragRace));
}
