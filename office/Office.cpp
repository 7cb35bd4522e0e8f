/*
 * Keeps the player's yard: the cars he owns, those for sale and those standing there, with staff,
 * daily routine, yard level, tow slots and sign. OnEnable puts the office on the event hub,
 * through which purchases, sales and hiring arrive; Load registers it for the day notices that
 * TimeControl handles. Cars are raw pointers in several lists, so SellCar and GetDestroyAllCars
 * clear them out as they destroy the car. SaveOfficeAndGameManagerData builds the record with Save
 * and writes it. Sign edits are staged and become real only in PayForSign.
 */
#include "office/Office.h"

#include <algorithm>

#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarSaveData.h"
#include "model/cars/CarsData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarSaveLoadController.h"
#include "cars/car/CarTradeControllers.h"
#include "cars/car/PoolManager.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/time/TimeManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "office/Employee.h"
#include "core/economy/EconomyData.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashCalls.h"
#include "core/user/HVUserData.h"
#include "core/user/UserStats.h"
#include "office/Decoration.h"
#include "office/OfficeSign.h"
#include "office/TowManager.h"
#include "office/TrashManager.h"
#include "engine/tween/Tween.h"
#include "model/progression/TutorialManager.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/UiKit.h"

namespace {
constexpr int kCarMask = 1 << GameLayers::Car;
constexpr float kNoCustomerBound = 100.0f;  // h: a visit at or after this never counts

void Paint(engine::Graphic* mark, const engine::Color& c) {
    if (mark) mark->color = c;
}
}  // namespace

void Office::Awake() {
    EventManager::OfficeEvents.Office.Set(this, [this] { return this; });
    SetLevelPrices();
}

void Office::OnEnable() {
    auto& ev = EventManager::OfficeEvents;
    // Awake has already set this one, but OnDisable clears it, so an office that is switched on
    // again has to set it anew.
    ev.Office.Set(this, [this] { return this; });
    ev.Yard.Set(this, [this] { return this; });
    ev.GetAllCars.Set(this, [this] { return GetAllCars(); });
    ev.HasEmployee.Set(this, [this] { return HasEmployee(); });
    ev.ChooseSellingCar.Set(this, [this] { return ChooseSellingCar(); });
    ev.BuyCar.Add(this, &Office::AddCarToAllCars);
    ev.SellCar.Add(this, &Office::SellCar);
    ev.HireEmployee.Add(this, &Office::HireEmployee);
}

void Office::OnDisable() {
    auto& ev = EventManager::OfficeEvents;
    ev.Office.Clear(this);
    ev.Yard.Clear(this);
    ev.GetAllCars.Clear(this);
    ev.HasEmployee.Clear(this);
    ev.ChooseSellingCar.Clear(this);
    ev.BuyCar.Remove(this, &Office::AddCarToAllCars);
    ev.SellCar.Remove(this, &Office::SellCar);
    ev.HireEmployee.Remove(this, &Office::HireEmployee);
}

// The choice is worked out again on each request, so customer times that changed since the last
// list change are taken into account.
ICar* Office::ChooseSellingCar() {
    UpdateSellCar();
    return nextSellingCar;
}

void Office::OnDestroy() {
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (auto* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
}

// Runs after the frame's Update calls, so a car marked for destruction in them leaves the yard
// list in the same frame.
void Office::LateUpdate() { DropGoneYardCars(); }

namespace {
// Gone, or going at the end of this frame: Destroy() marks only the object it
// is given, the car's own or one above it.
bool Going(const engine::Component* c) {
    if (!c || c->IsDestroying()) return true;
    for (engine::Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroying()) return true;
    return false;
}
}  // namespace

void Office::DropGoneYardCars() {
    for (auto it = yardTouches.begin(); it != yardTouches.end();) {
        if (!Going(it->second.car.get())) {
            ++it;
            continue;
        }
        // Used only as a value to compare and never followed, since the car behind the pointer may
        // already be destroyed.
        ICar* gone = it->first;
        carsInOffice.erase(std::remove(carsInOffice.begin(), carsInOffice.end(), gone), carsInOffice.end());
        it = yardTouches.erase(it);
    }
}

// Climbs from the given object to the root and returns the first component that is also an ICar.
// Physics hits may land on a child part of the car, so looking at the hit object alone would miss
// it. A null object gives null, which lets callers pass a failed pool request straight in.
ICar* Office::CarOf(engine::GameObject* go) {
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<engine::Component>())
            if (auto* car = dynamic_cast<ICar*>(c)) return car;
    return nullptr;
}

bool Office::Contains(const std::vector<ICar*>& list, ICar* car) const {
    return std::find(list.begin(), list.end(), car) != list.end();
}

// Builds a fresh record and swaps it into gameData, while data goes on pointing at the record that
// was loaded or made by HireEmployee. The staff flag and the two granted-car lists therefore have
// their working copy in data and must be copied over here, or the save would lose them. It only
// fills gameData; writing it out is left to the caller.
void Office::Save(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("Office Saving");
    auto record = std::make_shared<OfficeSaveData>();
    if (gameData.officeData) record->isDataCorrect = gameData.officeData->isDataCorrect;
    record->officeName = officeName;
    record->subOfficeIndex = subOfficeIndex;
    record->letterSpace = letterSpace;
    record->letterSize = letterSize;
    record->letterSizeMultiplier = letterSizeMultiplier;
    record->letterColorID = letterColorHEX;
    record->towSlotID = towSlotID;
    if (data) {
        record->haveEmployee = data->haveEmployee;
        record->iapCarDatas = data->iapCarDatas;
        record->caseCarDatas = data->caseCarDatas;
    }
    for (ICar* car : allCars)
        if (auto save = CarSaveData::GetSave(car)) record->carsData.push_back(*save);
    // Records that Load could not turn into cars are written back unchanged beside the live ones.
    for (const CarSaveData& kept : keptCarRecords) record->carsData.push_back(kept);
    gameData.officeData = record;
    engine::Debug::Log("Office Saving Done");
    isWorkingData = false;
}

// Restores the fields first, then the saved cars, then the waiting case cars, and last the staff
// and the drop-off marks. The marks have to come after the cars, because they are found by looking
// for cars at the spawn points.
void Office::Load(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("Office Loading");
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (auto* tm = EventManager::TimeEvents.TimeManager()) tm->RegisterOnDay(this);
    if (EventManager::UIEvents.UIManager.IsSet())
        if (auto* ui = EventManager::UIEvents.UIManager()) {
            // Fetched before UpdateOfficeStateText below, which has nothing to paint until these
            // are set.
            officeStateText = ui->miniPanels.officeStateText.get();
            officeStateTextDrive = ui->miniPanels.officeStateTextDrive.get();
        }
    if (!gameData.officeData) gameData.officeData = std::make_shared<OfficeSaveData>();
    data = gameData.officeData;
    officeName = data->officeName;
    subOfficeIndex = data->subOfficeIndex;
    letterSpace = data->letterSpace;
    letterSize = data->letterSize;
    letterSizeMultiplier = data->letterSizeMultiplier;
    letterColorHEX = data->letterColorID;
    towSlotID = data->towSlotID;
    if (EventManager::OfficeEvents.TowManager.IsSet())
        if (TowManager* tow = EventManager::OfficeEvents.TowManager()) tow->UpdateSlots(towSlotID);
    // The office is closed after each load; the open state is not part of the record.
    isOpen = false;
    UpdateOfficeStateText();

    engine::Debug::Log("Loading My Cars");
    // Saved cars come back by their catalogue name. A record that cannot be
    // placed (model gone from the catalogue, no car pool) is kept as it is
    // and written again by the next save, so the car is never lost.
    keptCarRecords.clear();
    {
        // The office's own catalogue goes first and the car creator's is the fallback. With
        // neither, no entry is found and each saved car ends up in keptCarRecords.
        auto catalogue = carsData ? carsData : (carCreator ? carCreator->carsData.get() : nullptr);
        for (CarSaveData& save : data->carsData) {
            const std::string name = save.name.value_or("");
            auto entry = catalogue ? catalogue->GetCarByName(name) : nullptr;
            std::shared_ptr<CarData> record = entry ? entry->Load(save) : nullptr;
            engine::GameObject* obj = nullptr;
            if (record && PoolManager::Instance)
                obj = PoolManager::Instance->GetCar(
                    record, engine::Vector3(save.pos.x, save.pos.y, save.pos.z),
                    engine::Quaternion::Euler(engine::Vector3(save.rot.x, save.rot.y, save.rot.z)));
            ICar* car = CarOf(obj);
            if (!car) {
                engine::Debug::LogWarning("Office: saved car " + name + " is kept in the record: " +
                                          (!catalogue || !entry ? "not in the catalogue" : "no car pool"));
                keptCarRecords.push_back(save);
                continue;
            }
            // The pool places the car by position and rotation; the car's own controller then
            // loads the rest.
            if (auto* sl = car->CarSaveLoadController()) sl->Load();
            if (!Contains(allCars, car)) allCars.push_back(car);
        }
    }
    // Case cars won while the town was not loaded.
    if (PlaceCaseCars() && EventManager::GameSaver.IsSet())
        if (auto* saver = EventManager::GameSaver()) saver->SaveAfterLoading();
    // Retake the purchase photos once per installation, after the game has started.
    if (gameData.firstLogin != 0 &&
        engine::PlayerPrefs::GetInt("CarScaleFeature", 0) == 0) {
        // The old pictures are deleted before new ones are requested; the other order would wipe
        // the new ones.
        if (EventManager::OfficeEvents.OnDeleteAllCarScreenshots.IsSet())
            EventManager::OfficeEvents.OnDeleteAllCarScreenshots.Invoke();
        if (EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.IsSet())
            for (ICar* car : allCars) EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.Invoke(car);
        engine::PlayerPrefs::SetInt("CarScaleFeature", 1);
    }
    engine::Debug::Log("Office loading done");
    ShowStaff();
    isWorkingData = false;
    MarkDropOffCars();
}

// The homeless man and the employee exclude each other: hiring hides the one and shows the other.
// Without a record nobody counts as hired.
void Office::ShowStaff() {
    const bool hired = data && data->haveEmployee != 0;
    if (hired) {
        if (homeless) homeless->SetActive(false);
        if (employee) employee->SetActive(true);
    } else {
        if (employee) employee->SetActive(false);
        if (homeless) homeless->SetActive(true);
    }
}

// Flags the cars that stand on a spawn point as sent to the garage. The test box is centred 1 m
// above the point, and a hit on a part of a car is traced to the car by CarOf.
void Office::MarkDropOffCars() {
    for (auto& p : spawnPoints) {
        if (!p) continue;
        for (auto* col : engine::Physics::OverlapBox(p->position() + engine::Vector3(0, 1, 0), {1.5f, 1.0f, 2.5f},
                                                     p->rotation(), kCarMask)) {
            if (!col) continue;
            if (ICar* car = Office::CarOf(col->gameObject()))
                if (auto d = car->GetCarData()) d->isSentToGarage = true;
        }
    }
}

// Returns the first spawn point with no car in its box. If all are taken, it steps sideways from
// the last valid point until a place is clear, and if that fails too it shows a notice and returns
// null. Callers must handle null, which also comes back, without a notice, when there are no spawn
// points at all.
engine::Transform* Office::GetSpawnPosition() {
    engine::Transform* last = nullptr;
    for (auto& p : spawnPoints) {
        if (!p) continue;
        last = p.get();
        if (engine::Physics::OverlapBox(p->position(), engine::Vector3(1.5f, 5.0f, 5.0f), p->rotation(), kCarMask)
                .empty())
            return p.get();
    }
    if (!last) return nullptr;
    for (int k = 1; k <= kMaxSideSteps; ++k) {
        // The steps run along the world's x axis, whatever way the point faces: the third try is 3
        // * kStep from the last point.
        const engine::Vector3 at = last->position() + engine::Vector3(1, 0, 0) * (kStep * (float)k);
        if (!engine::Physics::OverlapSphere(at, 3.0f, kCarMask).empty()) continue;
        // One object is made on first need and moved for each later side spot, so a returned
        // transform may shift with the next request. Read its position before asking again.
        if (!sideSpot_) {
            auto* go = engine::CreateGameObject("YardSideSpot", transform());
            sideSpot_ = go->transform();
        }
        sideSpot_->SetPositionAndRotation(at, last->rotation());
        return sideSpot_.get();
    }
    uikit::Toast("no_free_spot", 3.0f);
    engine::Debug::LogWarning("Office: no free spot in the yard");
    return nullptr;
}

// The single gate for a newly gained car. A null or already owned car gives false, which keeps the
// callers from granting experience, showing the notice or saving a second time.
bool Office::AddOwned(ICar* car, bool grantExp) {
    if (!car || Contains(allCars, car)) return false;
    allCars.push_back(car);
    if (grantExp && EventManager::SkillEvents.AddExp.IsSet())
        EventManager::SkillEvents.AddExp.Invoke(ExpData::ExpType::buyCar);
    return true;
}

void Office::AddCarToAllCars(ICar* car) {
    if (!AddOwned(car, true)) return;
    if (auto d = car->GetCarData(); d && d->IsCarHaveNewTuning) uikit::Toast("buy_newTuningCars", 8.0f);
    SaveOfficeAndGameManagerData();
}

// Does the same as AddCarToAllCars except for the save, so the car reaches the record only with
// the next one.
void Office::AddAuctionCarInData(ICar* car) {
    if (!AddOwned(car, true)) return;
    if (auto d = car->GetCarData(); d && d->IsCarHaveNewTuning) uikit::Toast("buy_newTuningCars", 8.0f);
}

// Takes the car out of the lists but leaves its object alive. It saves directly and not through
// SaveOfficeAndGameManagerData, so a running tutorial or load does not hold the write back.
void Office::RemoveAuctionCarFromAllCars(ICar* car) {
    if (!car || !Contains(allCars, car)) return;
    allCars.erase(std::remove(allCars.begin(), allCars.end(), car), allCars.end());
    sellingCars.erase(std::remove(sellingCars.begin(), sellingCars.end(), car), sellingCars.end());
    carsInOffice.erase(std::remove(carsInOffice.begin(), carsInOffice.end(), car), carsInOffice.end());
    yardTouches.erase(car);
    if (auto gd = GameDataHandler::GetGameData()) {
        Save(*gd);
        GameSaver::SaveTrade();
    }
    if (EventManager::OfficeEvents.OnDeletePhotoOfSelledCar.IsSet())
        EventManager::OfficeEvents.OnDeletePhotoOfSelledCar.Invoke(car);
}

void Office::AddCarToAllCarsForDevPanel(ICar* car) { AddOwned(car, true); }

void Office::AddCarAfterDragRace(ICar* car) {
    if (car) allCars.push_back(car);
}

void Office::RemoveCarForDragRace(ICar* car) {
    auto it = std::find(allCars.begin(), allCars.end(), car);
    if (it == allCars.end()) return;
    allCars.erase(it);
    if (car->GetTransform()) engine::Destroy(car->GetTransform()->gameObject());
}

void Office::AddCarToSellingCars(ICar* car) {
    if (!car || Contains(sellingCars, car)) return;
    sellingCars.push_back(car);
    UpdateSellCar();
}

void Office::RemoveCarToSellingCars(ICar* car) {
    auto it = std::find(sellingCars.begin(), sellingCars.end(), car);
    if (it == sellingCars.end()) return;
    sellingCars.erase(it);
    UpdateSellCar();
}

// Picks the car whose first booked customer comes earliest. Only the front entry of each car is
// read, so later bookings play no part. With front times of 14, 11.5 and 11.5 the second car wins,
// because a tie does not replace the earlier find. Cars without bookings are passed over.
void Office::UpdateSellCar() {
    float bound = kNoCustomerBound;
    ICar* choice = nullptr;
    for (ICar* car : sellingCars) {
        auto* cc = car ? car->CarCustomerController() : nullptr;
        if (!cc || cc->customerTimes.empty()) continue;
        const float t = cc->customerTimes.front().comeTime;
        if (t < bound) {
            bound = t;
            choice = car;
        }
    }
    // With no customer in sight the choice becomes null, but nextSellingTime keeps its old value,
    // so it means something only while nextSellingCar is set.
    nextSellingCar = choice;
    if (choice) nextSellingTime = bound;
}

// No money is added here, unlike in GetDestroyAllCars. The car leaves each list before
// UpdateSellCar and the save, since both walk those lists and would otherwise still count it.
void Office::SellCar(ICar* car) {
    if (!car) return;
    // Customers still booked for the car would come for a car that is gone.
    if (auto* cc = car->CarCustomerController()) cc->AllCustomerToFree();
    allCars.erase(std::remove(allCars.begin(), allCars.end(), car), allCars.end());
    sellingCars.erase(std::remove(sellingCars.begin(), sellingCars.end(), car), sellingCars.end());
    carsInOffice.erase(std::remove(carsInOffice.begin(), carsInOffice.end(), car), carsInOffice.end());
    yardTouches.erase(car);
    engine::Haptics::Play(engine::HapticType::Medium);
    if (car->GetTransform()) engine::Destroy(car->GetTransform()->gameObject());
    UpdateSellCar();
    SaveOfficeAndGameManagerData();
}

// Sells everything on the sale list at once, at each car's sellPrice, and returns the sum. Cars of
// 1000 and 2500 add 3500 to the cash and return 3500. A car without data is removed but pays
// nothing.
float Office::GetDestroyAllCars() {
    float paid = 0.0f;
    // The loop walks a copy, so calls that change sellingCars cannot upset it, and the copy still
    // tells at the end whether a save is due.
    const std::vector<ICar*> sold = sellingCars;
    for (ICar* car : sold) {
        if (!car) continue;
        if (auto* cc = car->CarCustomerController()) cc->AllCustomerToFree();
        if (auto data = car->GetCarData()) {
            CashManager::AddCash(data->sellPrice, true);
            paid += data->sellPrice;
        }
        // Gone from every list, or the yard's save would read a destroyed car.
        allCars.erase(std::remove(allCars.begin(), allCars.end(), car), allCars.end());
        carsInOffice.erase(std::remove(carsInOffice.begin(), carsInOffice.end(), car), carsInOffice.end());
        yardTouches.erase(car);
        if (car->GetTransform()) engine::Destroy(car->GetTransform()->gameObject());
    }
    sellingCars.clear();
    UpdateSellCar();
    if (!sold.empty()) SaveOfficeAndGameManagerData();
    return paid;
}

void Office::SaveOfficeAndGameManagerData() {
    // loading_ is raised while PlaceCaseCars books a car; a save at that moment would catch the
    // yard half changed.
    if (TutorialRunning() || loading_) return;
    auto gd = GameDataHandler::GetGameData();
    if (!gd) return;
    Save(*gd);
    // The yard, the money and the items in one step.
    GameSaver::SaveTrade();
}

// Places the cars bought in the shop that have not yet been handed over. A bought car is matched
// to its catalogue entry by purchase id, and isSpawned keeps it from being placed again on a later
// call.
void Office::LoadIAPCars() {
    auto catalogue = carCreator ? carCreator->carsData.get() : nullptr;
    if (!data || !data->iapCarDatas || !catalogue || !PoolManager::Instance) return;
    for (auto& entry : catalogue->boughtIapCars) {
        if (!entry) continue;
        for (auto& iap : *data->iapCarDatas) {
            if (iap.carId != entry->inGamePurchaseID || iap.isSpawned != 0) continue;
            engine::Transform* at = GetSpawnPosition();
            // A full yard keeps the rest for a later load; what was placed is written.
            if (!at) return;
            auto record = entry->CreateAuctionData(*entry);
            auto* obj = PoolManager::Instance->GetCar(record, at->position(), at->rotation());
            // A failed placement leaves isSpawned at 0, so the car is tried again on a later call.
            if (!obj) continue;
            ICar* car = CarOf(obj);
            if (!car) continue;
            // Marked before the booking's save, so the write holds the car and the mark.
            iap.isSpawned = 1;
            BookGrantedCar(car, false);
            uikit::Toast("mm_car_purchase", 20.0f);
        }
    }
}

bool Office::PlaceCaseCars() {
    // One whose model is not in the catalogue, or that finds no free spot,
    // stays in the record for a later load instead of being lost.
    if (!data || !data->caseCarDatas || data->caseCarDatas->empty()) return false;
    auto catalogue = carsData ? carsData : (carCreator ? carCreator->carsData.get() : nullptr);
    CaseCarDataList kept;
    // Tells the caller to save; nothing is written from here, so several cars cost one save.
    bool placed = false;
    for (auto& rec : *data->caseCarDatas) {
        if (!rec) continue;
        engine::Transform* at = GetSpawnPosition();
        auto entry = catalogue ? catalogue->GetCarByName(rec->GetName()) : nullptr;
        engine::GameObject* obj = nullptr;
        if (at && entry && entry->carPrefab && PoolManager::Instance)
            obj = PoolManager::Instance->GetCar(entry->CreateClearData(*entry), at->position(), at->rotation());
        ICar* car = CarOf(obj);
        if (!car) {
            engine::Debug::LogWarning("Case car " + rec->GetName() + " is kept for a later load: " +
                                      (entry ? "no free spot" : "not in the catalogue"));
            kept.push_back(rec);
            continue;
        }
        // Booking can reach AddCarToAllCars, which saves. The car's case record is still in the
        // list at this point, so a save now would hold both the car and the record, and the next
        // load would place it twice.
        loading_ = true;
        BookGrantedCar(car, true);
        loading_ = false;
        if (EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.IsSet())
            EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.Invoke(car);
        placed = true;
    }
    *data->caseCarDatas = std::move(kept);
    return placed;
}

bool Office::LoadCaseCarInGameScene() {
    const bool placed = PlaceCaseCars();
    // By now the placed cars are gone from the case list, so this save holds each of them once.
    if (placed) SaveOfficeAndGameManagerData();
    return placed;
}

// Books a granted car at a price of 0 through its trade controller, then checks that it really
// arrived in allCars. If it did not, the car is added by hand, set to idle and, unless it is a
// case car, photographed. PlaceCaseCars asks for the photo of a case car itself, so one here would
// be a second.
void Office::BookGrantedCar(ICar* car, bool caseCar) {
    ICarSellController* sale = car ? car->CarSellController() : nullptr;
    // OnBuy's own result is not used: the comma makes that call count as booked, and the check of
    // allCars below decides.
    const bool booked = sale && (caseCar ? sale->OnBuyCaseCar(0.0f) : (sale->OnBuy(0.0f), true));
    if (booked && Contains(allCars, car)) return;
    // A car without its trade controller is still the player's.
    if (!Contains(allCars, car)) AddCarToAllCars(car);
    car->SetState(ICar::CarStateID::Idle);
    if (!caseCar && EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.IsSet())
        EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.Invoke(car);
}

// Answers the hub's HireEmployee event. The fee has been taken by the homeless man's panel, so
// none is charged here. A record is made if there is none yet, so the flag has somewhere to live
// until the next save.
void Office::HireEmployee() {
    engine::Haptics::Play(engine::HapticType::Medium);
    if (!data) data = std::make_shared<OfficeSaveData>();
    data->haveEmployee = 1;
    ShowStaff();
    // ShowStaff has already switched the employee on, and he starts at once, without the delay of
    // the morning routine.
    if (Employee* e = employee ? employee->GetComponent<Employee>() : nullptr) e->StartDay();
}

void Office::SetOpen(bool open) {
    isOpen = open;
    UpdateOfficeStateText();
}

void Office::UpdateOfficeStateText() {
    const engine::Color c = isOpen ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
    Paint(officeStateText.get(), c);
    Paint(officeStateTextDrive.get(), c);
}

void Office::TimeControl(TimeManagerDayInfo info) {
    using T = TimeManagerDayInfo::InfoType;
    if (info.totalDay < 2) return;  // the first day of a game has no office routine
    switch (info.infoType) {
        case T::InitMe:
            engine::Debug::Log("ChangeAppearance Me : office");
            // A game loaded in the evening starts with the night sign: a clock of 19.5 gives the
            // day look, 20 the night look.
            signNightLook = info.clock >= 20.0f;
            ApplySignLook();
            UpdateDailyCars();
            DayRoutineTail();
            break;
        case T::Night:
            signNightLook = true;
            ApplySignLook();
            // Bookings are dropped at night; the next Day notice has each car updated again by
            // UpdateDailyCars.
            RemoveCustomersAtNight();
            break;
        case T::Day:
            UpdateDailyCars();
            signNightLook = false;
            ApplySignLook();
            DayRoutineTail();
            break;
        default:
            break;
    }
}

// Shared by the Day and InitMe notices, so a game that has just been loaded also gets its trash
// update and its working employee.
void Office::DayRoutineTail() {
    ++dailyUpdates;
    if (trashManager) trashManager->DailyUpdate();
    if (data && data->haveEmployee == 1 && employee) {
        employee->SetActive(true);
        // The delayed call holds its own Ref to the employee and not the office, so it does no
        // harm if either is gone when the delay ends.
        engine::Ref<engine::GameObject> staff = employee;
        engine::Tweens::DelayedCall(kEmployeeMorningDelay, [staff] {
            if (Employee* e = staff ? staff->GetComponent<Employee>() : nullptr) e->StartDay();
        });
    }
}

void Office::UpdateDailyCars() {
    if (allCars.empty()) return;
    for (ICar* car : allCars)
        if (auto* cc = car ? car->CarCustomerController() : nullptr) cc->UpdateDailyCar();
    // The daily update may change the customer times, so the next car to sell is picked after all
    // cars have had theirs.
    UpdateSellCar();
}

void Office::RemoveCustomersAtNight() {
    for (ICar* car : allCars)
        if (auto* cc = car ? car->CarCustomerController() : nullptr) cc->AllCustomerToFree();
}

// ---- yard levels -------------------------------------------------------------------------

void Office::SetLevelPrices() {
    auto economy = EconomyData::Instance();
    if (!economy) return;
    // Level 0 is the yard a new game starts with; the data lists the levels to buy.
    if (!economy->officeLevelPrices.empty()) {
        // Prices are indexed by level, so the free starting level needs its own entry: data of 300
        // and 900 becomes 0, 300, 900. Data that already begins with 0 is taken as it is, and an
        // empty list leaves the present prices alone.
        officesPrices.clear();
        if (economy->officeLevelPrices.front() != 0.0f) officesPrices.push_back(0.0f);
        officesPrices.insert(officesPrices.end(), economy->officeLevelPrices.begin(), economy->officeLevelPrices.end());
    }
    if (!economy->towLevelPrices.empty()) towPrices = economy->towLevelPrices;
}

// Shows the building of the given level, hides the others and moves the yard's fittings to it. The
// id is stored unchecked, and one outside the list hides every building.
void Office::SetOfficeUpgrade(int id) {
    subOfficeIndex = id;
    for (int i = 0; i < (int)officesUpgrades.size(); ++i)
        if (officesUpgrades[(size_t)i]) officesUpgrades[(size_t)i]->SetActive(i == id);
    // Read after the buildings are switched, so a controller that comes in through
    // SetOfficeTransform during the switch is the one used.
    OfficeLevelController* level = officeLevelController.get();
    if (!level) return;
    // The level is moved before its trash bin and computer places are asked for, so places that
    // depend on the level's position come out right.
    if (id >= 0 && id < (int)officesPoint.size() && officesPoint[(size_t)id])
        level->transform()->SetPosition(officesPoint[(size_t)id]->position());
    if (trashbinTransform) trashbinTransform->SetPosition(level->GetTrashbinPosition());
    if (computer)
        if (engine::Transform* at = level->GetComputerPosition())
            computer->SetPositionAndRotation(at->position(), at->rotation());
}

void Office::SetOfficeTransform(OfficeLevelController* level) { officeLevelController = level; }

// Choosing the present slot again does nothing. Otherwise the id is kept for the next save, and
// SetTowUpgrade only passes it on to the tow manager.
void Office::AddTowUpgrade(int id) {
    if (id == towSlotID) return;
    towSlotID = id;
    SetTowUpgrade(id);
    engine::Haptics::Play(engine::HapticType::Medium);
}

void Office::SetTowUpgrade(int id) {
    if (EventManager::OfficeEvents.TowManager.IsSet())
        if (TowManager* tow = EventManager::OfficeEvents.TowManager()) tow->UpdateSlots(id);
}

// ---- the sign ----------------------------------------------------------------------------

void Office::StageCurrentSign() {
    // Copies the paid sign into the staged fields. letterSizeMultiplier has no staged copy, so a
    // preview uses the real one.
    tempOfficeName = officeName;
    tempLetterSpace = letterSpace;
    tmpLetterSize = letterSize;
    tempColor = letterColorHEX;
}

void Office::UpdateName(const std::string& name) {
    // A first change stages the other three as they stand, so paying keeps them.
    if (!readyToPay) StageCurrentSign();
    readyToPay = true;
    tempOfficeName = name;
    UpdateSign();
}

// Staging happens only on the first edit. After a rename, a change of size finds readyToPay set
// and keeps the new name; staging again would put the old name back.
void Office::UpdateSize(float size) {
    if (!readyToPay) StageCurrentSign();
    readyToPay = true;
    tmpLetterSize = size;
    UpdateSign();
}

void Office::UpdateSpace(float space) {
    if (!readyToPay) StageCurrentSign();
    readyToPay = true;
    tempLetterSpace = space;
    UpdateSign();
}

// The colour is staged as a hex string, the form in which it is saved, and turned back into a
// colour when drawn.
void Office::UpdateColor(const engine::Color& color) {
    if (!readyToPay) StageCurrentSign();
    readyToPay = true;
    tempColor = HVHelper::GetHexByColor(color);
    UpdateSign();
}

// Makes the staged sign the real one for signPrice. Without a staged change it returns false and
// charges nothing. When the cash falls short, the staged values and the preview stay, so the
// player can pay later or drop them with RestoreSign.
bool Office::PayForSign() {
    if (!readyToPay) return false;
    if (!CashManager::CheckCash(signPrice)) {
        uikit::Toast("not_enough_cash", 3.0f);
        return false;
    }
    CashManager::AddCash(-signPrice, true);
    engine::Haptics::Play(engine::HapticType::Medium);
    // Cleared before UpdateSign below, which would otherwise draw the staged sign and skip the
    // stored office name.
    readyToPay = false;
    letterSpace = tempLetterSpace;
    letterSize = tmpLetterSize;
    officeName = tempOfficeName;
    letterColorHEX = tempColor;
    UpdateSign();
    if (EventManager::InteractTutorialItem.IsSet()) EventManager::InteractTutorialItem.Invoke(hub::TutorialID::UpdateSign);
    return true;
}

// The staged values are left as they are; the next edit overwrites them through StageCurrentSign.
void Office::RestoreSign() {
    readyToPay = false;
    UpdateSign();
}

// Draws the staged sign while a change waits for payment, and the paid one otherwise. Only the
// paid branch passes the name on to the user's stats, so a name that is merely tried out never
// gets there.
void Office::UpdateSign() {
    OfficeSign* sign = signPanel.get();
    if (readyToPay) {
        if (sign)
            sign->UpdateSign(tempOfficeName, tempLetterSpace, tmpLetterSize, letterSizeMultiplier,
                             HVHelper::GetColorByHex(tempColor));
        return;
    }
    std::shared_ptr<UserStats> names = nameContainer;
    if (!names)
        if (HVUserData* user = HVUserData::Instance()) names = user->nameContainer;
    if (names) names->officeName = officeName;
    if (sign)
        sign->UpdateSign(officeName, letterSpace, letterSize, letterSizeMultiplier,
                         HVHelper::GetColorByHex(letterColorHEX));
}

// Takes over a sign and hands it the current night state, since it may arrive after the notice
// that set signNightLook.
void Office::SetBaseElements(OfficeSign* sign, const engine::Vector3& position) {
    signPanel = sign;
    if (sign) {
        sign->transform()->SetPosition(position);
        sign->isNight = signNightLook;
    }
}

// Works from the saved level and sign fields, so Load has to come first.
void Office::LoadSignAndOfficePos() {
    SetOfficeUpgrade(subOfficeIndex);
    UpdateSign();
}

// Without a sign nothing is drawn, but signNightLook stays set and reaches a later sign through
// SetBaseElements.
void Office::ApplySignLook() {
    if (OfficeSign* sign = signPanel.get()) {
        if (signNightLook)
            sign->OnNight();
        else
            sign->OnDay();
    }
}
