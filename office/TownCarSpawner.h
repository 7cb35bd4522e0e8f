#pragma once
// Private sellers' cars in town: one catalogue car per interval at every
// free town point while the spawner is open, removed again at close.
#include <memory>
#include <string>
#include <vector>

#include "cars/car/CarTradeControllers.h"
#include "core/time/ITimeControl.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class CarAreaBase;
class CarData;
class CarsData;
class ICar;

class TownCarSpawner : public BuyableCarPlace {
public:
    // Draws tried for one point before the collection ends with what it has.
    static constexpr int kMaxRedraws = 8;

    std::shared_ptr<CarsData> carsData;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;  // tried in list order
    std::vector<std::shared_ptr<CarData>> TMPspawnDatas;       // pending cars of the run
    std::vector<engine::Transform*> TMPspawnPoints;            // their points, index-aligned
    std::vector<ICar*> cars;                                   // standing town cars
    float spawnTime = 2.0f;                                    // s between two cars of a run
    bool isOpening = false;
    bool isClosing = false;
    engine::Ref<engine::GameObject> carParents;

    void Open();
    void Close();
    void ForgetCar(ICar* car) override;
    void SpawnCar(const std::shared_ptr<CarData>& data, engine::Transform* point);
    engine::Transform* GetRandomPoint();

private:
    engine::Coroutine SpawnRoutine();
    std::shared_ptr<engine::RoutineState> routine_;
};

// The town's calendar: sellers by day, traffic on by day and off at night.
class CityManager : public engine::MonoBehaviour, public ITimeControl {
public:
    static constexpr float kLastOpenHour = 19.0f;  // h: a game loaded later waits for morning
    engine::Ref<TownCarSpawner> townCarSpawner;
    engine::Ref<engine::GameObject> traffic;

    void Start() override;
    void OnDestroy() override;

    std::string Name() const override { return "CityManager"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return true; }
    bool CheckSleep() const override { return true; }
    bool InitMe() const override { return true; }
    void TimeControl(TimeManagerDayInfo info) override;
    void OpenTraffic(bool on);
};

// A plain car that drives to and fro along a street (scenery only).
class TrafficCar : public engine::MonoBehaviour {
public:
    engine::Vector3 from, to;  // m, world ends of its lane
    float speed = 8.0f;        // m/s
    void Update() override;

private:
    bool back_ = false;
};

// Decoy cars that make the town look busy: each new hour every decoy point
// returns its parked decoy and, by chance, gets a new one. (The service
// areas' own decoys are placed by the services, which own those areas.)
class AreaManager : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<CarAreaBase>> areas;              // service areas that may get a decoy car
    std::shared_ptr<CarsData> carsData;                       // its decoy models are drawn from
    float areaSpawnRange = 0.75f;                             // chance per area and hour
    engine::Vector2 fakeCarTime{60.0f, 180.0f};               // s, shortest and longest decoy stay in an area
    float spawnPointSpawnRange = 0.0f;                        // chance per decoy point and hour
    std::vector<engine::Ref<engine::Transform>> spawnPoints;  // the decoy parking points

    void OnEnable() override;
    void OnDisable() override;
    void UpdateClock(int hour);
    void UpdateAreas();
};
