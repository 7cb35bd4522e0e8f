#include "online/GameAnalyticsEventManager.h"

#include "core/hub/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {
std::vector<GameAnalyticsEventManager::Event>& Sink() {
    static std::vector<GameAnalyticsEventManager::Event> events;
    return events;
}
}  // namespace

void GameAnalyticsEventManager::NewDesignEvent(const std::string& name) {
    Sink().push_back({name, std::nullopt});
    engine::Debug::Log("Analytics: " + name);
}

void GameAnalyticsEventManager::NewDesignEvent(const std::string& name, float value) {
    Sink().push_back({name, value});
    engine::Debug::Log("Analytics: " + name + " " + std::to_string(value));
}

const std::vector<GameAnalyticsEventManager::Event>& GameAnalyticsEventManager::Events() { return Sink(); }

int GameAnalyticsEventManager::Count(const std::string& name) {
    int n = 0;
    for (auto& e : Sink())
        if (e.name == name) ++n;
    return n;
}

void GameAnalyticsEventManager::ResetForTests() {
    Sink().clear();
    ResetInstanceForTests();
}

void GameAnalyticsEventManager::OnClickCredit(float amount) { NewDesignEvent("UIEvents:Click_UI:Credit:", amount); }
void GameAnalyticsEventManager::OnClickShop() { NewDesignEvent("UIEvents:Click_UI:IAP_Market"); }
void GameAnalyticsEventManager::OnClickJDMPack() { NewDesignEvent("UIEvents:Click_UI:JDMPackage"); }
void GameAnalyticsEventManager::OnClickHireEmployee() { NewDesignEvent("Extras:Hire_Employee"); }
void GameAnalyticsEventManager::OnClickStopPointArea(const std::string& pointName) {
    NewDesignEvent("UIEvents:Area_Click_UI:Point_" + pointName);
}
void GameAnalyticsEventManager::OnClickInGameMarketPanel() { NewDesignEvent("UIEvents:Click_UI:InGame_IAP_Market"); }

void GameAnalyticsEventManager::OnCarBoughtEvent(ICar*) { NewDesignEvent("Trade:Buy_Car"); }
void GameAnalyticsEventManager::OnCarSoldEvent(ICar*) { NewDesignEvent("Trade:Sell_Car"); }
void GameAnalyticsEventManager::OnCarGasStationEvent() { NewDesignEvent("UIEvents:Open_UI:GasStation"); }
void GameAnalyticsEventManager::OnClickBlackMarket() { NewDesignEvent("UIEvents:Open_UI:BlackMarket"); }

void GameAnalyticsEventManager::Awake() {
    SingletonBehaviour<GameAnalyticsEventManager>::Awake();
    if (Instance() == this) engine::DontDestroyOnLoad(gameObject());
}

void GameAnalyticsEventManager::OnEnable() {
    EventManager::OfficeEvents.BuyCar.Add(this, &GameAnalyticsEventManager::OnCarBoughtEvent);
    EventManager::OfficeEvents.SellCar.Add(this, &GameAnalyticsEventManager::OnCarSoldEvent);
    EventManager::UIEvents.OpenGasStationPanel.Add(this, &GameAnalyticsEventManager::OnCarGasStationEvent);
    EventManager::UIEvents.OpenBlackMarketPanel.Add(this, &GameAnalyticsEventManager::OnClickBlackMarket);
}

void GameAnalyticsEventManager::OnDisable() {
    EventManager::OfficeEvents.BuyCar.Remove(this, &GameAnalyticsEventManager::OnCarBoughtEvent);
    EventManager::OfficeEvents.SellCar.Remove(this, &GameAnalyticsEventManager::OnCarSoldEvent);
    EventManager::UIEvents.OpenGasStationPanel.Remove(this, &GameAnalyticsEventManager::OnCarGasStationEvent);
    EventManager::UIEvents.OpenBlackMarketPanel.Remove(this, &GameAnalyticsEventManager::OnClickBlackMarket);
}

CARLOT_PROCESS_STATE(GameAnalyticsEventManager, engine::ResetOrder::Subsystems, &GameAnalyticsEventManager::ResetForTests);
