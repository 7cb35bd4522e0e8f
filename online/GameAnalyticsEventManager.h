#pragma once
// Analytics reporter. Offline it is a recording sink: every event is kept in
// memory (tests read them) and written to the log.
#include <optional>
#include <string>
#include <vector>

#include "core/base/SingletonBehaviour.h"

class ICar;

class GameAnalyticsEventManager : public SingletonBehaviour<GameAnalyticsEventManager> {
public:
    struct Event {
        std::string name;
        std::optional<float> value;
    };

    static void NewDesignEvent(const std::string& name);
    static void NewDesignEvent(const std::string& name, float value);
    static const std::vector<Event>& Events();
    static int Count(const std::string& name);
    static void ResetForTests();

    static void OnClickCredit(float amount);
    static void OnClickShop();
    static void OnClickJDMPack();
    static void OnClickHireEmployee();
    // A fast-travel trip, by the chosen point's object name.
    static void OnClickStopPointArea(const std::string& pointName);
    void OnClickInGameMarketPanel();

    void OnCarBoughtEvent(ICar* car);
    void OnCarSoldEvent(ICar* car);
    void OnCarGasStationEvent();
    void OnClickBlackMarket();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
