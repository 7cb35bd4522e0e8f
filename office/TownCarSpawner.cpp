/*
 * Puts sellers' cars on free town points by day, clears them at night, and runs the street traffic
 * and decoy cars around them. CityManager receives the calendar's events and calls Open or Close
 * on the spawner. Open pairs catalogue cars with points in two index-aligned queues, and a
 * coroutine empties them one car per interval; Close stops that coroutine before it removes
 * standing cars. AreaManager works apart from this, on each new clock hour, and shares only the
 * car pool with the spawner.
 */
#include "office/TownCarSpawner.h"

#include <algorithm>

#include "base/hub/HubServices.h"
#include "base/hub/TimeEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarsData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/PoolManager.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "model/progression/TutorialManager.h"
#include "services/CarAreaBase.h"
#include "ui/player/GameLayers.h"

namespace {
constexpr int kCarMask = 1 << GameLayers::Car;
constexpr float kRunTail = 2.0f;  // s a run stays open after its last car

// Goes through the object's own components, not its children's, and casts each one because ICar is
// an interface; the first match wins, and null means no car.
ICar* CarOn(engine::GameObject* go) {
    if (!go) return nullptr;
    for (auto* c : go->GetComponents<engine::Component>())
        if (auto* car = dynamic_cast<ICar*>(c)) return car;
    return nullptr;
}
}  // namespace

// Returns the first free point in list order, or null when none is left. A point is free when it
// has no child, is not already queued in this run, and no car-layer collider overlaps a box there.
// The queue test matters because a queued point still looks empty until its car arrives.
engine::Transform* TownCarSpawner::GetRandomPoint() {
    for (auto& p : spawnPoints) {
        if (!p || p->childCount() > 0) continue;
        if (std::find(TMPspawnPoints.begin(), TMPspawnPoints.end(), p.get()) != TMPspawnPoints.end()) continue;
        if (engine::Physics::OverlapBox(p->position(), engine::Vector3(1.5f, 5.0f, 5.0f), p->rotation(), kCarMask)
                .empty())
            return p.get();
    }
    return nullptr;
}

// Does nothing while a run is open or the tutorial is on. A later call fills only the points that
// have become free since.
void TownCarSpawner::Open() {
    if (isOpening) return;
    if (EventManager::TutorialManager.IsSet())
        if (auto* t = EventManager::TutorialManager(); t && t->isTutorial) return;
    if (carParents) carParents->SetActive(true);
    engine::Debug::Log("Town cars: spawning begins");
    isOpening = true;
    // Each pass must push one entry to both queues: the pushed point is what makes GetRandomPoint
    // move on, so the loop ends when the free points run out.
    while (engine::Transform* point = GetRandomPoint()) {
        std::shared_ptr<CarData> drawn;
        for (int i = 0; i < kMaxRedraws && !drawn; ++i) {
            drawn = carsData ? carsData->GetRandomCarForNeighbor() : nullptr;
            if (!drawn) engine::Debug::LogError("data is null");
        }
        if (!drawn) break;  // the catalogue gives nothing: spawn what was drawn so far
        TMPspawnDatas.push_back(drawn);
        TMPspawnPoints.push_back(point);
    }
    routine_ = StartCoroutine(SpawnRoutine());
}

// Waits before each car, so with a spawnTime of 2 s three cars come at 2, 4 and 6 s, and the tail
// keeps isOpening set until 8 s.
engine::Coroutine TownCarSpawner::SpawnRoutine() {
    while (!TMPspawnDatas.empty()) {
        co_await engine::WaitForSeconds(spawnTime);
        if (TMPspawnDatas.empty()) break;
        auto data = TMPspawnDatas.front();
        engine::Transform* point = TMPspawnPoints.front();
        // Both fronts go together, before the spawn, so data and point stay matched even when
        // SpawnCar returns early.
        TMPspawnDatas.erase(TMPspawnDatas.begin());
        TMPspawnPoints.erase(TMPspawnPoints.begin());
        SpawnCar(data, point);
    }
    co_await engine::WaitForSeconds(kRunTail);
    isOpening = false;
    engine::Debug::Log("Town cars: spawning done");
}

// The point is handed to the pool as the car's parent; GetRandomPoint and Close both rely on
// finding the car as its child.
void TownCarSpawner::SpawnCar(const std::shared_ptr<CarData>& data, engine::Transform* point) {
    if (!data || !point) return;
    if (!data->carPrefab) {
        engine::Debug::LogWarning("Town cars: " + data->GetName() + " has no model");
        return;
    }
    if (!PoolManager::Instance) return;
    auto* obj = PoolManager::Instance->GetCar(data, point->position(), point->rotation(), point);
    ICar* car = CarOn(obj);
    if (!car) return;
    car->SetState(ICar::CarStateID::Buyable);
    cars.push_back(car);
}

void TownCarSpawner::ForgetCar(ICar* car) { cars.erase(std::remove(cars.begin(), cars.end(), car), cars.end()); }

// Cancels the pending run first, then lets talking sellers go, then returns the remaining cars to
// the pool. isClosing turns away a nested call until the end.
void TownCarSpawner::Close() {
    if (isClosing) return;
    isClosing = true;
    // A run still under way would bring its pending cars after the close.
    if (routine_) StopCoroutine(routine_);
    routine_.reset();
    TMPspawnDatas.clear();
    TMPspawnPoints.clear();
    isOpening = false;
    // A seller in a talk ends it; the car goes when the talk has ended.
    for (ICar* car : std::vector<ICar*>(cars)) {
        auto* settings = car ? car->CarSettings() : nullptr;
        ICarSeller* seller = settings ? settings->carSeller.get() : nullptr;
        if (!seller || !seller->isTalking) continue;
        // Forgetting and detaching the car keeps it out of the sweep below, so it survives until
        // its seller has finished. The loop runs over a copy because ForgetCar erases from cars.
        ForgetCar(car);
        if (engine::Transform* t = car->GetTransform()) t->SetParent(nullptr, true);
        seller->DestoryAfterTalking();
    }
    // Cars bought or destroyed elsewhere are no longer under a town point.
    for (auto& p : spawnPoints) {
        if (!p) continue;
        // Counts down so that a child leaving the point does not shift those still to be visited.
        for (int i = p->childCount() - 1; i >= 0; --i) {
            ICar* car = CarOn(p->GetChild(i)->gameObject());
            if (car && std::find(cars.begin(), cars.end(), car) != cars.end() && PoolManager::Instance)
                PoolManager::Instance->DestroyTheCar(car);
        }
    }
    cars.clear();
    if (carParents) carParents->SetActive(false);
    isClosing = false;
}

void CityManager::Start() {
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (auto* tm = EventManager::TimeEvents.TimeManager()) tm->RegisterOnDay(this);
}

void CityManager::OnDestroy() {
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (auto* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
}

void CityManager::OpenTraffic(bool on) {
    if (traffic) traffic->SetActive(on);
}

// Sleep closes the sellers but leaves the traffic as it was. After a load, InitMe opens them only
// before kLastOpenHour: 18.5 opens, 19.0 does not.
void CityManager::TimeControl(TimeManagerDayInfo info) {
    using T = TimeManagerDayInfo::InfoType;
    static const char* const kinds[] = {"None", "Day", "Night", "Sleep", "InitMe"};
    const int k = (int)info.infoType;
    engine::Debug::Log(std::string("City Is ") + (k >= 0 && k < 5 ? kinds[k] : "?"));
    switch (info.infoType) {
        case T::None:
            engine::Debug::Log("time info is none!");
            break;
        case T::Day:
            if (townCarSpawner) townCarSpawner->Open();
            OpenTraffic(true);
            break;
        case T::Night:
            if (townCarSpawner) townCarSpawner->Close();
            OpenTraffic(false);
            break;
        case T::Sleep:
            if (townCarSpawner) townCarSpawner->Close();
            break;
        case T::InitMe:
            if (info.clock < kLastOpenHour && townCarSpawner) townCarSpawner->Open();
            break;
    }
}

void TrafficCar::Update() {
    engine::Transform* t = transform();
    const engine::Vector3 target = back_ ? from : to;
    engine::Vector3 d = target - t->position();
    const float step = speed * engine::Time::deltaTime;
    // Within one step of the end the car lands exactly on it and turns back next frame, so it
    // cannot overshoot: at 8 m/s and 0.02 s a step is 0.16 m.
    if (d.magnitude() <= step) {
        t->SetPosition(target);
        back_ = !back_;
        return;
    }
    // Nose first along the lane, whichever way it runs.
    const engine::Vector3 flat{d.x, 0.0f, d.z};
    // Skipped when the way left is almost vertical, since a near-zero flat vector gives no
    // heading.
    if (flat.sqrMagnitude() > 1e-6f) t->SetRotation(engine::Quaternion::LookRotation(flat, engine::Vector3::up()));
    t->SetPosition(t->position() + d.normalized() * step);
}

void AreaManager::OnEnable() { EventManager::TimeEvents.NewClock.Add(this, &AreaManager::UpdateClock); }

void AreaManager::OnDisable() { EventManager::TimeEvents.NewClock.Remove(this, &AreaManager::UpdateClock); }

void AreaManager::UpdateClock(int /*hour*/) { UpdateAreas(); }

// Service areas get a decoy only when empty, with a stay drawn from fakeCarTime; decoy points are
// emptied first and then drawn for anew.
void AreaManager::UpdateAreas() {
    auto* pool = PoolManager::Instance;
    if (!pool) return;
    // A number is drawn for every area, busy or not, so the draws stay in step.
    for (auto& area : areas) {
        const bool draw = engine::Random::value() < areaSpawnRange;
        if (!area || !draw || !area->IsEmpty()) continue;
        engine::Prefab model = carsData ? carsData->GetRandomFakeCar() : nullptr;
        if (!model) {
            engine::Debug::LogWarning("Decoys: the catalogue has no decoy car model");
            continue;
        }
        area->NewFakeCar(pool->GetFakeCar(model), engine::Random::Range(fakeCarTime.x, fakeCarTime.y));
    }
    for (auto& point : spawnPoints) {
        if (!point) continue;
        if (point->childCount() > 0) pool->SendToFakeCarPool(point->GetChild(0)->gameObject());
        // With a chance of 0 this skips every point, as no draw lies below 0; a parked decoy has
        // still been returned by then.
        if (engine::Random::value() >= spawnPointSpawnRange) continue;
        engine::Prefab model = carsData ? carsData->GetRandomFakeCar() : nullptr;
        if (!model) {
            engine::Debug::LogWarning("Decoys: the catalogue has no decoy car model");
            continue;
        }
        pool->GetFakeCar(model, point->position(), point->rotation(), point.get());
    }
}
