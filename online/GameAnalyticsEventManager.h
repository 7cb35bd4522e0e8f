#pragma once
// The design-event reporter: every reported action becomes one colon-separated
// event id, sometimes with a value. Events are kept in memory for the run
// (the latest ones) and, once a sink is open, appended to the data folder's
// analytics files; sending never waits.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"

class ICar;
namespace analytics {
class AnalyticsSink;
class AnalyticsUploader;
}

class GameAnalyticsEventManager : public SingletonBehaviour<GameAnalyticsEventManager> {
public:
    struct Event {
        std::string name;
        std::optional<float> value;
    };

    GameAnalyticsEventManager();
    ~GameAnalyticsEventManager() override;

    static void NewDesignEvent(const std::string& name);
    static void NewDesignEvent(const std::string& name, float value);
    static const std::vector<Event>& Events();
    static int Count(const std::string& name);
    static void ResetForTests();
    // Any analytics line (design, app or attribution) to the open sink.
    static void WriteLine(const std::string& jsonLine);
    // Opens the analytics files in `folder` (the data folder's "analytics");
    // with a services address set, the lines are also sent there in batches.
    void OpenSink(const std::string& folder);
    analytics::AnalyticsSink* Sink() const { return sink_.get(); }
    analytics::AnalyticsUploader* Uploader() const { return uploader_.get(); }

    // Design events, by the action that sends them.
    static void OnBargainResult(bool success);
    static void OnCarExpertise();
    static void OnCarRepairEvent();
    static void OnCarPaintEvent();
    static void OnCarTuningEvent();
    static void OnCarWashEvent();
    static void OnDragRaceEnter();
    static void OnDragRaceWin();
    static void OnTopPistUse();
    static void OnClickBargain();
    static void OnClickJDMPack();
    static void OnClickCredit(float amount);
    static void OnClickSkillTree();
    static void OnClickStopPointArea(const std::string& target);
    static void OnClickShop();
    static void OnClickInGameMarketPanel();
    static void OnTutorialStep(const std::string& step);
    static void OnClickJunkyardNpcInteraction();
    static void OnClickHireEmployee();
    static void OnAucionInteraction();
    static void OnUpgradeOfficeLevel(int level);
    static void OnUpgradeCaravanLevel(int level);
    static void OnDecorationItemBuy(const std::string& partId, const std::string& name);
    static void OnUseHVCoin(const std::string& place);
    static void OnCaseOpened(const std::string& caseName);
    static void OnTutorialStart();
    static void OnTutorialEnd();
    static void OnTutorialSkip();
    static void OnCarBuyedWithHc(const std::string& productName);
    static void OnStarterPackBaught();
    static void OnMissionCompleted(const std::string& missionId);
    static void OnMissionChanged(const std::string& missionId);
    static void OnMissionChestClaimed(int chest);
    static void OnIntersititialVideoStarted();
    static void OnIntersititialVideoDisplayed();
    static void OnIntersititialAdTypeEvent(const std::string& typeName);
    static void OnRewardedOpened();
    static void OnRewardedVideoClosed();
    static void OnWatchRewardAds(const std::string& location);
    static void OnEarnHVCoin();
    static void OnRewardedVideoOnAdRewardedEvent();

    // Channel handlers.
    void OnCarBoughtEvent(ICar* car);
    void OnCarSoldEvent(ICar* car);
    void OnCarGasStationEvent();
    void OnClickBlackMarket();

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<analytics::AnalyticsSink> sink_;
    std::unique_ptr<analytics::AnalyticsUploader> uploader_;  // goes before the sink it reads
};

// The app-analytics reporter: typed events, skipped (not queued) until the
// service reports its dependencies ready.
class FirebaseAnalyticsManager : public SingletonBehaviour<FirebaseAnalyticsManager> {
public:
    enum class DependencyStatus : int { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2 };
    static inline bool isInitialized = false;
    // The service's dependency check; available on the desktop.
    static inline DependencyStatus (*checkDependencies)() = [] { return DependencyStatus::Available; };

    static void LogAdImpression(const std::string& adPlatform, const std::string& adUnitName,
                                const std::string& adFormat, double value, const std::string& currency);
    static void LogInAppPurchase(const std::string& transactionId, const std::string& itemId,
                                 const std::string& itemName, double value, const std::string& currency, int quantity);
    // The value as reported: rounded to two decimals.
    static double RoundPrice(double value);
    static void ResetForTests();

    void Awake() override;
};

// Custom events: kept as names, sending nothing.
class CustomEventManager : public SingletonBehaviour<CustomEventManager> {
public:
    enum class EventNames : int {
        Car_Sold, Car_Baught, Car_Bargain_Success, Car_Bargain_UnSucess, Car_Baught_Auction, Car_Repair, Car_Paint,
        Car_Tuning, Car_Wash, Car_Gas_Station, Click_UI, Drag_Race, Drag_Race_Win, Car_Baught_IAP
    };
    void SendCarEvent(EventNames, const std::string&) {}
    void SendUIEvent(EventNames, const std::string&) {}
};

// The attribution tokens.
struct AdjustToken_SO {
    std::string AndroidEventID = "carlot_tutorial_done";
    std::string IosEventID = "carlot_tutorial_done_ios";
    std::string AndroidIAPEventID = "carlot_purchase";
    std::string IosIAPEventID = "carlot_purchase_ios";
    std::string AndroidAppToken = "carlot_app";
    std::string IosAppToken = "carlot_app_ios";
};

// The attribution sender: a revenue event per store purchase and one event
// when the tutorial ends or is skipped.
namespace attribution {
void SendPurchase(double price, const std::string& isoCurrency, const AdjustToken_SO& tokens = {});
void SendTutorialDone(const AdjustToken_SO& tokens = {});
}  // namespace attribution
