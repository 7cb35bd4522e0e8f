/*
 * Turns game actions into analytics lines, one JSON text per event. The design events go through
 * Record, which puts them in a process-wide list and then hands the line to WriteLine; the app and
 * attribution senders build their own lines and share only WriteLine and the clock, so Events and
 * Count do not see them. WriteLine needs a live reporter with a sink from OpenSink, and until then
 * lines are dropped while the list still fills. Update drives the uploader and reports write
 * failures, and the enable and disable pair ties four game channels to their handlers.
 */
#include "online/GameAnalyticsEventManager.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "online/analytics/AnalyticsSink.h"
#include "online/analytics/AnalyticsUploader.h"
#include "online/services/ServicesClient.h"

namespace {
// The latest events of the run; older ones are only in the files.
constexpr size_t kKeptEvents = 20000;

// The list is a function static, not a member: it is built on first use, so events can be recorded
// before a reporter object exists, and it outlives any one of them.
std::vector<GameAnalyticsEventManager::Event>& Memory() {
    static std::vector<GameAnalyticsEventManager::Event> events;
    return events;
}

// Wall-clock time since the system clock's epoch, cut to whole milliseconds before the division:
// 1500 ms gives 1.5. It can step back when the system time is changed, so lines are not sure to
// have rising times.
double NowSeconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
}

void Record(const std::string& name, std::optional<float> value) {
    auto& m = Memory();
    // At 20000 events the oldest 10000 go at once, leaving 10001 after the push. Dropping a single
    // event per call would shift the whole vector every time once it is full.
    if (m.size() >= kKeptEvents) m.erase(m.begin(), m.begin() + kKeptEvents / 2);
    m.push_back({name, value});
    nlohmann::json line{{"t", NowSeconds()}, {"kind", "design"}, {"id", name}};
    // Without a value the key is left out of the line, not written as null.
    if (value) line["value"] = *value;
    GameAnalyticsEventManager::WriteLine(line.dump());
}
}  // namespace

// Defined here and not in the header, where the sink and uploader are only forward-declared: the
// unique_ptr members need the complete types to destroy them.
GameAnalyticsEventManager::GameAnalyticsEventManager() = default;
GameAnalyticsEventManager::~GameAnalyticsEventManager() = default;

// Does nothing without an instance or an open sink, and the caller is not told. Callers can
// therefore report at any point of start-up without checking.
void GameAnalyticsEventManager::WriteLine(const std::string& jsonLine) {
    if (auto* self = Instance(); self && self->sink_) self->sink_->Append(jsonLine);
}

void GameAnalyticsEventManager::OpenSink(const std::string& folder) {
    // The old uploader holds a reference to the old sink, so it must go before the next line
    // replaces that sink. This order also lets the folder be changed by a second call.
    uploader_.reset();
    sink_ = std::make_unique<analytics::AnalyticsSink>(folder);
    // The in-process services would only keep a second copy of the files.
    if (services::ServicesClient::Address().empty()) return;
    sink_->EnableOutbox();
    // The client is looked up on each send, so the uploader keeps no reference to it. Without an
    // address this point is not reached and uploader_ stays null, which Update allows for.
    uploader_ = std::make_unique<analytics::AnalyticsUploader>(*sink_, [](const engine::Json& body) {
        return services::ServicesClient::Get().Call("POST", "/v1/analytics/events", body);
    });
}

void GameAnalyticsEventManager::NewDesignEvent(const std::string& name) {
    Record(name, std::nullopt);
    engine::Debug::Log("Analytics: " + name);
}

void GameAnalyticsEventManager::NewDesignEvent(const std::string& name, float value) {
    Record(name, value);
    engine::Debug::Log("Analytics: " + name + " " + std::to_string(value));
}

// This is the live list, not a copy: the next recorded event may move or erase its elements, so do
// not hold references into it across calls.
const std::vector<GameAnalyticsEventManager::Event>& GameAnalyticsEventManager::Events() { return Memory(); }

// Compares the whole id and ignores values, so a prefix such as "CarServices" finds nothing.
// Events already trimmed by Record are no longer counted.
int GameAnalyticsEventManager::Count(const std::string& name) {
    int n = 0;
    for (auto& e : Memory())
        if (e.name == name) ++n;
    return n;
}

// The list has to be cleared by itself, because resetting the instance does not touch a static.
void GameAnalyticsEventManager::ResetForTests() {
    Memory().clear();
    ResetInstanceForTests();
}

using G = GameAnalyticsEventManager;
// The ids here and below are written out as they stand and matched letter by letter in Count, so
// changing even the spelling of one starts a separate event.
void G::OnBargainResult(bool success) { NewDesignEvent(success ? "CarDatas:Bargain:Succes" : "CarDatas:Bargain:Failed"); }
void G::OnCarExpertise() { NewDesignEvent("CarDatas:Car_Expertise"); }
void G::OnCarRepairEvent() { NewDesignEvent("CarServices:Car_Repair"); }
void G::OnCarPaintEvent() { NewDesignEvent("CarServices:Car_Paint"); }
void G::OnCarTuningEvent() { NewDesignEvent("CarServices:Car_Tuning"); }
void G::OnCarWashEvent() { NewDesignEvent("CarServices:Car_Wash"); }
void G::OnDragRaceEnter() { NewDesignEvent("DragRace:Drag_Race"); }
void G::OnDragRaceWin() { NewDesignEvent("DragRace:Drag_Race_Win"); }
void G::OnTopPistUse() { NewDesignEvent("TopPist:Top_Pist_Use"); }
void G::OnClickBargain() { NewDesignEvent("UIEvents:Click_UI:Bargain"); }
void G::OnClickJDMPack() { NewDesignEvent("UIEvents:Click_UI:JDMPackage"); }
// The amount travels as the event's value and the id stays the same for every amount, ending in
// its colon.
void G::OnClickCredit(float amount) { NewDesignEvent("UIEvents:Click_UI:Credit:", amount); }
void G::OnClickSkillTree() { NewDesignEvent("UIEvents:Click_UI:Skill_Tree_Opened"); }
void G::OnClickStopPointArea(const std::string& target) { NewDesignEvent("UIEvents:Area_Click_UI:Point_" + target); }
void G::OnClickShop() { NewDesignEvent("UIEvents:Click_UI:IAP_Market"); }
void G::OnClickInGameMarketPanel() { NewDesignEvent("UIEvents:Click_UI:InGame_IAP_Market"); }
void G::OnTutorialStep(const std::string& step) { NewDesignEvent("Extras:Tutorial_Step:" + step); }
void G::OnClickJunkyardNpcInteraction() { NewDesignEvent("Extras:Junkyard_Npc_Interaction"); }
void G::OnClickHireEmployee() { NewDesignEvent("Extras:Hire_Employee"); }
void G::OnAucionInteraction() { NewDesignEvent("Extras:Auction_Interaction"); }
// Levels are reported one higher than they are passed: level 0 becomes "Office_Upgrade_1". The
// caravan event below shifts in the same way.
void G::OnUpgradeOfficeLevel(int level) { NewDesignEvent("Extras:Decoration:Office_Upgrade_" + std::to_string(level + 1)); }
void G::OnUpgradeCaravanLevel(int level) { NewDesignEvent("Extras:Decoration:Caravan_Upgrade_" + std::to_string(level + 1)); }
void G::OnDecorationItemBuy(const std::string& partId, const std::string& name) {
    NewDesignEvent("Extras:Decoration:" + partId + "_" + name);
}
void G::OnUseHVCoin(const std::string& place) { NewDesignEvent("Extras:Use_HVCoin:" + place); }
void G::OnCaseOpened(const std::string& caseName) { NewDesignEvent("Extras:CaseOpened:Case_" + caseName); }
void G::OnTutorialStart() { NewDesignEvent("Extras:TutorialStart"); }
void G::OnTutorialEnd() { NewDesignEvent("Extras:TutorialEnd"); }
void G::OnTutorialSkip() { NewDesignEvent("Extras:TutorialSkip"); }
void G::OnCarBuyedWithHc(const std::string& productName) { NewDesignEvent("Extras:HCCarBuy:" + productName); }
void G::OnStarterPackBaught() { NewDesignEvent("Extras:StarterPack_Baught"); }
void G::OnMissionCompleted(const std::string& missionId) { NewDesignEvent("Mission_Completed: " + missionId); }
void G::OnMissionChanged(const std::string& missionId) { NewDesignEvent("Mission_Changed: " + missionId); }
// The chest number is reported as passed, without the shift used for levels: chest 0 ends in "0".
void G::OnMissionChestClaimed(int chest) { NewDesignEvent("MissionChest_Claimed: " + std::to_string(chest)); }
void G::OnIntersititialVideoStarted() { NewDesignEvent("Ads:IntersititialVideoStarted"); }
void G::OnIntersititialVideoDisplayed() { NewDesignEvent("Ads:IntersititialVideoDisplayed"); }
void G::OnIntersititialAdTypeEvent(const std::string& typeName) { NewDesignEvent("Ads: " + typeName + " Showed"); }
void G::OnRewardedOpened() { NewDesignEvent("Ads:RewardedVideoOnOpened"); }
void G::OnRewardedVideoClosed() { NewDesignEvent("Ads:RewardedVideoOnClosed"); }
void G::OnWatchRewardAds(const std::string& location) { NewDesignEvent("Extras:Watch_Reward_Ads:" + location); }
void G::OnEarnHVCoin() { NewDesignEvent("Extras:Earn_HVCoin"); }
void G::OnRewardedVideoOnAdRewardedEvent() { NewDesignEvent("Ads:RewardedVideoOnAdRewardedEvent"); }

namespace {
// A null car or one without data gives an empty name, so the event is still sent, with an id that
// ends at the colon, as in "CarDatas:Car_Sold:".
std::string CarName(ICar* car) {
    auto data = car ? car->GetCarData() : nullptr;
    return data ? data->GetName() : std::string();
}
}  // namespace

void G::OnCarBoughtEvent(ICar* car) { NewDesignEvent("CarDatas:Car_Bought:" + CarName(car)); }
void G::OnCarSoldEvent(ICar* car) { NewDesignEvent("CarDatas:Car_Sold:" + CarName(car)); }
void G::OnCarGasStationEvent() { NewDesignEvent("CarServices:Car_Gas_Station"); }
void G::OnClickBlackMarket() { NewDesignEvent("Extras:Black_Market_Interaction"); }

void G::Awake() {
    SingletonBehaviour<GameAnalyticsEventManager>::Awake();
    // The check follows the base Awake because Instance() may be another reporter; such a
    // duplicate is not kept across scene loads.
    if (Instance() == this) engine::DontDestroyOnLoad(gameObject());
}

void G::Update() {
    if (uploader_) uploader_->Tick();
    // Write failures surface here and not in WriteLine, which returns nothing to its callers. The
    // sink is tested first because it is null until OpenSink.
    if (sink_ && sink_->TakeFailure())
        engine::Debug::LogWarning("Analytics: cannot write to " + sink_->Folder().string() + "; events are dropped.");
}

// Each Add needs a Remove in OnDisable with the same object and method. A channel added to only
// one of the two would leave a handler bound after disabling, or bind it again on the next enable.
void G::OnEnable() {
    EventManager::OfficeEvents.BuyCar.Add(this, &G::OnCarBoughtEvent);
    EventManager::OfficeEvents.SellCar.Add(this, &G::OnCarSoldEvent);
    EventManager::UIEvents.OpenGasStationPanel.Add(this, &G::OnCarGasStationEvent);
    EventManager::UIEvents.OpenBlackMarketPanel.Add(this, &G::OnClickBlackMarket);
}

void G::OnDisable() {
    EventManager::OfficeEvents.BuyCar.Remove(this, &G::OnCarBoughtEvent);
    EventManager::OfficeEvents.SellCar.Remove(this, &G::OnCarSoldEvent);
    EventManager::UIEvents.OpenGasStationPanel.Remove(this, &G::OnCarGasStationEvent);
    EventManager::UIEvents.OpenBlackMarketPanel.Remove(this, &G::OnClickBlackMarket);
}

// The event list is process-wide state, so its reset is registered here along with the instance's.
CARLOT_PROCESS_STATE(GameAnalyticsEventManager, engine::ResetOrder::Subsystems, &GameAnalyticsEventManager::ResetForTests);

// --- app analytics ---

using F = FirebaseAnalyticsManager;

void F::Awake() {
    SingletonBehaviour<FirebaseAnalyticsManager>::Awake();
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    // The flag is static and outlives the object, so a later instance does not repeat a check that
    // has passed. After a failed check it stays false, and the next Awake to get this far tries
    // again.
    if (isInitialized) return;
    // A null check function counts as missing dependencies.
    const DependencyStatus status = checkDependencies ? checkDependencies() : DependencyStatus::UnavailableMissing;
    if (status == DependencyStatus::Available) {
        isInitialized = true;
        engine::Debug::Log("App analytics initialised");
    } else {
        engine::Debug::LogError(std::string("App analytics dependencies: ") +
                                (status == DependencyStatus::UnavailableDisabled ? "UnavailableDisabled"
                                                                                 : "UnavailableMissing"));
    }
}

// Rounds by printing and reading back, which gives the double nearest to the two-decimal text:
// 2.347 becomes "2.35" and then 2.35.
double F::RoundPrice(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);  // the C locale: a point, never a comma
    return std::strtod(buf, nullptr);
}

void F::LogAdImpression(const std::string& adPlatform, const std::string& adUnitName, const std::string& adFormat,
                        double value, const std::string& currency) {
    if (!isInitialized) return;
    // Each parameter is an object of its own inside an array, which keeps them in this order; a
    // single JSON object would sort its keys. The value is sent unrounded, unlike a purchase's.
    nlohmann::json params = nlohmann::json::array(
        {nlohmann::json{{"ad_platform", adPlatform}}, nlohmann::json{{"ad_unit_name", adUnitName}},
         nlohmann::json{{"ad_format", adFormat}}, nlohmann::json{{"value", value}}, nlohmann::json{{"currency", currency}}});
    GameAnalyticsEventManager::WriteLine(
        nlohmann::json{{"t", NowSeconds()}, {"kind", "app"}, {"event", "ad_impression"}, {"params", params}}.dump());
    char buf[64];
    // Six significant digits, for the log only: 0.0123456789 shows as 0.0123457, while the line
    // above keeps the full value.
    std::snprintf(buf, sizeof buf, "%g", value);
    engine::Debug::Log(std::string("Logged Ad Impression: ") + buf + " " + currency + " via " + adPlatform);
}

void F::LogInAppPurchase(const std::string& transactionId, const std::string& itemId, const std::string& itemName,
                         double value, const std::string& currency, int quantity) {
    if (!isInitialized) return;
    // Rounded once, so the line and the log show the same price. The quantity is sent beside it
    // and not multiplied in.
    const double rounded = RoundPrice(value);
    nlohmann::json params = nlohmann::json::array(
        {nlohmann::json{{"transaction_id", transactionId}}, nlohmann::json{{"item_id", itemId}},
         nlohmann::json{{"item_name", itemName}}, nlohmann::json{{"value", rounded}},
         nlohmann::json{{"currency", currency}}, nlohmann::json{{"quantity", quantity}}});
    GameAnalyticsEventManager::WriteLine(
        nlohmann::json{{"t", NowSeconds()}, {"kind", "app"}, {"event", "purchase"}, {"params", params}}.dump());
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    engine::Debug::Log("Logged IAP: " + itemName + " - " + buf + " " + currency);
}

// Both statics are restored, since a test may have swapped the check function as well as set the
// flag.
void F::ResetForTests() {
    isInitialized = false;
    checkDependencies = [] { return DependencyStatus::Available; };
}

CARLOT_PROCESS_STATE(FirebaseAnalyticsManager, engine::ResetOrder::Subsystems, &FirebaseAnalyticsManager::ResetForTests);

// --- attribution ---

namespace attribution {
// Goes straight to WriteLine, so it does not depend on isInitialized as the app events do. The
// price is sent as given, without RoundPrice.
void SendPurchase(double price, const std::string& isoCurrency, const AdjustToken_SO& tokens) {
    GameAnalyticsEventManager::WriteLine(nlohmann::json{{"t", NowSeconds()},
                                                        {"kind", "attribution"},
                                                        {"token", tokens.AndroidIAPEventID},
                                                        {"revenue", price},
                                                        {"currency", isoCurrency}}
                                             .dump());
}

// The token alone tells which event this is; the line carries no name or revenue.
void SendTutorialDone(const AdjustToken_SO& tokens) {
    GameAnalyticsEventManager::WriteLine(
        nlohmann::json{{"t", NowSeconds()}, {"kind", "attribution"}, {"token", tokens.AndroidEventID}}.dump());
}
}  // namespace attribution
