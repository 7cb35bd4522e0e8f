#pragma once
// The weekly car market: on its open weekdays a row of used cars with their
// sellers fills the free spots one car at a time from the morning; at night
// or at sleep the unbought ones go.
#include <memory>
#include <string>
#include <vector>

#include "cars/car/CarTradeControllers.h"
#include "core/time/ITimeControl.h"
#include "core/time/TimeManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class CarData;
class CarsData;
class ICar;

class CarTradeArea : public BuyableCarPlace, public ITimeControl {
public:
    // Draws tried for one spot before the opening makes do with what it has.
    static constexpr int kMaxRedraws = 8;
    static constexpr float kRunTail = 2.0f;  // s the placing routine lasts after its last car
    // Half extents of the box that finds a car already standing on a spot, m.
    static constexpr float kSpotHalfX = 1.5f, kSpotHalfY = 5.0f, kSpotHalfZ = 5.0f;
    static constexpr float kSinkDepth = 50.0f;  // m a closing car drops out of sight before it goes

    std::vector<engine::Ref<engine::Transform>> spawnPoints;  // taken in list order
    std::vector<TimeManager::Day> openDays;
    engine::Ref<engine::GameObject> body;  // the stalls and signs, shown while open
    engine::Ref<engine::Image> tradePanel, tradePanelDrive;  // HUD indicators, on foot and driving
    std::shared_ptr<CarsData> carsData;
    std::vector<std::shared_ptr<CarData>> TMPspawnDatas;  // drawn, waiting to be placed
    std::vector<engine::Transform*> TMPspawnPoints;       // their reserved spots, same order
    float spawnTime = 2.0f;                               // s between two placed cars
    std::vector<ICar*> cars;                              // placed and not bought
    TimeManager* _timeManager = nullptr;

    // ITimeControl
    std::string Name() const override { return "CarTradeArea"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return true; }
    bool CheckSleep() const override { return true; }
    bool InitMe() const override { return true; }
    void TimeControl(TimeManagerDayInfo info) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void OnCheckTradeAreaDay();
    void Open();
    void Close();
    void Spawn(const std::shared_ptr<CarData>& data, engine::Transform* point);
    engine::Transform* GetRandomPoint();
    void ForgetCar(ICar* car) override;

    bool IsOpen() const { return open_; }
    bool IsPlacing() const;
    bool IsOpenDay(TimeManager::Day day) const;

private:
    engine::Coroutine PlaceRoutine();
    void ShowIndicators(bool on);
    std::shared_ptr<engine::RoutineState> routine_;
    bool open_ = false;
};
