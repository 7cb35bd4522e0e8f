/*
 * Fills the market's spots with buyable cars on open days and clears them at night. Open pairs
 * each free spot with a drawn record in TMPspawnPoints and TMPspawnDatas, two lists kept in step;
 * PlaceRoutine takes pairs from the front and Spawn asks the pool for a car under the spot. Close
 * cancels what is reserved and removes the cars still standing there. TimeControl and
 * OnCheckTradeAreaDay both lead to Open and Close, so either may run again without a change of
 * state.
 */
#include "trading/CarTradeArea.h"

#include <algorithm>

#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarsData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/PoolManager.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"

namespace {
// Components of different classes may implement ICar, so each is tested in turn and the first
// match is returned.
ICar* CarOn(engine::GameObject* go) {
    if (!go) return nullptr;
    for (auto* c : go->GetComponents<engine::Component>())
        if (auto* car = dynamic_cast<ICar*>(c)) return car;
    return nullptr;
}
std::string Green(const std::string& s) { return HVHelper::Color(HVHelper::Bold(s), "green"); }
}  // namespace

void CarTradeArea::OnEnable() {
    EventManager::TimeEvents.OnCheckAreaDay.Add(this, &CarTradeArea::OnCheckTradeAreaDay);
}

void CarTradeArea::OnDisable() {
    EventManager::TimeEvents.OnCheckAreaDay.Remove(this, &CarTradeArea::OnCheckTradeAreaDay);
}

void CarTradeArea::Start() {
    if (EventManager::TimeEvents.TimeManager.IsSet()) {
        _timeManager = EventManager::TimeEvents.TimeManager();
        if (_timeManager) _timeManager->RegisterOnDay(this);
    }
    if (EventManager::UIEvents.UIManager.IsSet())
        if (UI_Manager* ui = EventManager::UIEvents.UIManager()) {
            // Panels already assigned are kept; the UI manager fills just the empty ones.
            if (!tradePanel) tradePanel = ui->miniPanels.carTradeAreaPanel;
            if (!tradePanelDrive) tradePanelDrive = ui->miniPanels.carTradeAreaPanelDrive;
        }
}

void CarTradeArea::OnDestroy() {
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (auto* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
}

bool CarTradeArea::IsOpenDay(TimeManager::Day day) const {
    return std::find(openDays.begin(), openDays.end(), day) != openDays.end();
}

bool CarTradeArea::IsPlacing() const { return routine_ && routine_->IsRunning(); }

// A Day on which the market is shut changes nothing here; OnCheckTradeAreaDay does close in that
// case.
void CarTradeArea::TimeControl(TimeManagerDayInfo info) {
    using T = TimeManagerDayInfo::InfoType;
    if (info.infoType == T::Night || info.infoType == T::Sleep) {
        Close();
    } else if (info.infoType == T::Day && IsOpenDay(info.day)) {
        engine::Debug::Log(Green("Start Spawning Car Market"));
        Open();
    }
}

void CarTradeArea::OnCheckTradeAreaDay() {
    // The hub is asked when Start has not stored a clock; with no clock at all the market closes.
    TimeManager* clock = _timeManager;
    if (!clock && EventManager::TimeEvents.TimeManager.IsSet()) clock = EventManager::TimeEvents.TimeManager();
    if (clock && IsOpenDay(TimeManager::Day(clock->currentDayIndex)) && !clock->inNight)
        Open();
    else
        Close();
}

// Returns the first usable spot in list order, or null when none is left. A usable spot has no
// child, is not already reserved and has nothing on the car layer inside its box, so a car parked
// there without being its child also blocks it.
engine::Transform* CarTradeArea::GetRandomPoint() {
    for (auto& p : spawnPoints) {
        if (!p || p->childCount() > 0) continue;
        if (std::find(TMPspawnPoints.begin(), TMPspawnPoints.end(), p.get()) != TMPspawnPoints.end()) continue;
        const engine::Vector3 half(kSpotHalfX, kSpotHalfY, kSpotHalfZ);
        if (engine::Physics::OverlapBox(p->position(), half, p->rotation(), 1 << GameLayers::Car).empty())
            return p.get();
    }
    return nullptr;
}

void CarTradeArea::ShowIndicators(bool on) {
    if (tradePanel) tradePanel->gameObject()->SetActive(on);
    if (tradePanelDrive) tradePanelDrive->gameObject()->SetActive(on);
}

void CarTradeArea::Open() {
    ShowIndicators(true);
    if (body) body->SetActive(true);
    open_ = true;
    // Ends because each pass either reserves the spot it was given, which GetRandomPoint then
    // skips, or breaks out. Calling Open again therefore fills just the spots still free.
    while (engine::Transform* point = GetRandomPoint()) {
        std::shared_ptr<CarData> drawn;
        // A catalogue that never yields a car for the market's levels would
        // keep the redraw going for ever.
        for (int i = 0; i < kMaxRedraws && !drawn; ++i) {
            drawn = carsData ? carsData->GetRandomCarForTradeArea() : nullptr;
            if (!drawn) engine::Debug::Log("data is null");
        }
        if (!drawn) break;
        TMPspawnDatas.push_back(std::move(drawn));
        TMPspawnPoints.push_back(point);
    }
    engine::Debug::Log("Car market: " + std::to_string(TMPspawnDatas.size()) + " cars to place");
    // One routine: a running one takes the new reservations too.
    if (!IsPlacing() && !TMPspawnDatas.empty()) routine_ = StartCoroutine(PlaceRoutine());
}

engine::Coroutine CarTradeArea::PlaceRoutine() {
    do {
        while (!TMPspawnDatas.empty()) {
            co_await engine::WaitForSeconds(spawnTime);
            if (TMPspawnDatas.empty()) break;
            // Both fronts come off together, which keeps each record with its own spot.
            auto data = TMPspawnDatas.front();
            engine::Transform* point = TMPspawnPoints.front();
            TMPspawnDatas.erase(TMPspawnDatas.begin());
            TMPspawnPoints.erase(TMPspawnPoints.begin());
            Spawn(data, point);
        }
        // The routine still counts as running during this pause, so an Open that falls in it adds
        // pairs without starting a second routine, and the outer loop then takes them.
        co_await engine::WaitForSeconds(kRunTail);
    } while (!TMPspawnDatas.empty());
    engine::Debug::Log(Green("Done Spawning Car Market"));
}

void CarTradeArea::Spawn(const std::shared_ptr<CarData>& data, engine::Transform* point) {
    if (!data) {
        engine::Debug::Log("car trade area : data null");
        return;
    }
    engine::GameObject* obj = nullptr;
    if (PoolManager::Instance && point)
        obj = PoolManager::Instance->GetCar(data, point->position(), point->rotation(), point);
    ICar* car = CarOn(obj);
    if (!car) {
        engine::Debug::Log("car trade area car is null");
        return;
    }
    cars.push_back(car);
    car->SetState(ICar::CarStateID::Buyable);
}

void CarTradeArea::ForgetCar(ICar* car) { cars.erase(std::remove(cars.begin(), cars.end(), car), cars.end()); }

void CarTradeArea::Close() {
    ShowIndicators(false);
    // Reserved cars must not arrive after the market has closed.
    if (routine_) StopCoroutine(routine_);
    routine_.reset();
    TMPspawnDatas.clear();
    TMPspawnPoints.clear();
    // Cars destroyed elsewhere are no longer under a spot.
    std::vector<ICar*> live;
    for (auto& p : spawnPoints) {
        if (!p) continue;
        for (int i = 0; i < p->childCount(); ++i)
            if (ICar* car = CarOn(p->GetChild(i)->gameObject())) live.push_back(car);
    }
    // Compares addresses without following them, so a pointer to a destroyed car is dropped
    // unread; this must come before the loop that uses the pointers. A car moved out from under
    // its spot is dropped too and outlasts the closing.
    std::erase_if(cars, [&](ICar* c) { return std::find(live.begin(), live.end(), c) == live.end(); });
    // Walks a copy, since a ForgetCar call made during removal would change cars in mid-loop.
    for (ICar* car : std::vector<ICar*>(cars)) {
        engine::Transform* t = car->GetTransform();
        if (t) t->SetPosition(t->position() + engine::Vector3(0, -kSinkDepth, 0));
        auto* settings = car->CarSettings();
        ICarSeller* seller = settings ? settings->carSeller.get() : nullptr;
        // A car whose seller is in a talk is unparented, so it no longer occupies the spot as a
        // child, and is left to DestoryAfterTalking instead of the pool.
        if (seller && seller->isTalking) {
            if (t) t->SetParent(nullptr, true);
            seller->DestoryAfterTalking();
        } else if (PoolManager::Instance) {
            PoolManager::Instance->DestroyTheCar(car);
        }
    }
    cars.clear();
    if (body) body->SetActive(false);
    // Logged just when the market was open, as Close also runs on one already closed.
    if (open_) engine::Debug::Log("Car market: closed");
    open_ = false;
}
