// Daily missions: counting, the daily draw and its reload, the swap, the
// countdown, claims and the chests they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "base/hub/HubServices.h"
#include "base/hub/MissionEvents.h"
#include "model/save/GameManagerSave.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "model/save/UserProgressData.h"
#include "core/time/TimerCore.h"
#include "engine/core/Application.h"
#include "engine/core/Haptics.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "office/Decoration.h"
#include "online/GameAnalyticsEventManager.h"
#include "progression/MissionManager.h"
#include "progression/MissionsPanel.h"
#include "model/progression/TutorialManager.h"
#include "services/RepairArea.h"
#include "services/TuningPanel.h"
#include "support/ProcessState.h"
#include "trading/CarSellController.h"

namespace {

using MT = MissionEventType;
using hub::CarLevel;

// Builds a mission in memory, with texts derived from the index so that two missions can be told
// apart: index 3 gives "mission_3" and "id3". Without the last argument the constraint stays
// empty, and a ConditionalCount mission then counts nothing.
std::shared_ptr<Mission_SO> M(int index, MT type, MissionMetric metric, int target, int coins = 10,
                               std::optional<MissionCarRarityConstraint> c = std::nullopt) {
    auto m = std::make_shared<Mission_SO>();
    m->missionIndex = index;
    m->eventType = type;
    m->metric = metric;
    m->targetValue = target;
    m->rewardCoins = coins;
    m->carRarityConstraint = c;
    m->description = "mission_" + std::to_string(index);
    m->missionEventID = "id" + std::to_string(index);
    return m;
}

// Records what the manager shows.
struct ViewLog : IMissionsView {
    // One string per call, in call order, so a single vector comparison checks which rows were
    // told, what they were told and in which order.
    std::vector<std::string> calls;
    std::vector<MissionUIModel> loaded;
    // chestTotal starts at -1 so that a reported total of 0 differs from no report at all.
    int icons = 0, chestTotal = -1;
    void LoadCurrentMissions(const std::vector<MissionUIModel>& m) override {
        loaded = m;
        calls.push_back("current");
    }
    void LoadNewMissions(const std::vector<std::shared_ptr<Mission_SO>>&) override { calls.push_back("new"); }
    void ChangeMission(const Mission_SO&, int row) override { calls.push_back("change " + std::to_string(row)); }
    // The target is left unnamed and does not reach the log. A finished row at 1000 reads "row 0
    // 1000 done", and a claimed one has " claimed" after that.
    void UpdateMissionProgress(int row, int p, int, bool claimed, bool completed) override {
        calls.push_back("row " + std::to_string(row) + " " + std::to_string(p) + (completed ? " done" : "") +
                        (claimed ? " claimed" : ""));
    }
    void ShowNotificationIcon() override { ++icons; }
    void LoadChestSection(int total) override { chestTotal = total; }
};

// Runs a real MissionManager on a new GameData, with the log standing in for the panel. The tests
// and GameDataHandler share the same data object, so a test can prepare the save record through
// data and then read what the manager made of it.
class Missions : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        dir = carlot::test::FreshDataDir("carlot_missions");
        // The data path is set before the game data and the manager exist, so whatever they write
        // lands in this test's own directory, which TearDown deletes.
        engine::Application::SetPersistentDataPath(dir.string());
        data = std::make_shared<GameData>();
        GameDataHandler::SetGameData(data);
        manager = engine::CreateGameObject("Missions")->AddComponent<MissionManager>();
        // The manager gets a plain pointer to a member of the fixture and does not own it. A test
        // may swap in a real panel or null.
        manager->missionsPanel = &view;
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
        std::filesystem::remove_all(dir);
    }
    // A pool of these missions; the day holds them all in this order.
    void DayOf(std::vector<std::shared_ptr<Mission_SO>> missions) {
        // Callers number their missions by position in the list, the same rule the shipped pool
        // keeps, so row, pool position and missionIndex agree.
        auto pool = std::make_shared<MissionPool_SO>();
        pool->allMissionPool = std::move(missions);
        pool->dailyMissionCount = (int)pool->allMissionPool.size();
        manager->missionPool = pool;
        auto record = std::make_shared<MissionsSaveData>();
        for (auto& m : pool->allMissionPool) record->Missions.push_back({m->missionIndex, 0, false, false});
        // The record carries the test's date and a row for each mission, so loading takes these
        // rows in this order and the random draw stays out of the test.
        record->LastMissionDate = Today();
        data->userProgressData->missionsSaveData = record;
        manager->LoadCurrentDailyMissions();
        // Loading reports to the view too. Clearing the calls leaves only what the test's own
        // events cause; loaded, icons and chestTotal keep their values.
        view.calls.clear();
    }
    // Sets up the pool only. There is no day yet, so a test still has to start one itself or
    // through the timer. All missions count CarSold up to 3, so whichever ones are drawn, one sale
    // moves every row to 1 and completes none.
    void Pool(int size, int daily) {
        auto pool = std::make_shared<MissionPool_SO>();
        for (int i = 0; i < size; ++i) pool->allMissionPool.push_back(M(i, MT::CarSold, MissionMetric::Count, 3));
        pool->dailyMissionCount = daily;
        manager->missionPool = pool;
    }
    // Midnight exactly, which keeps the day arithmetic simple: 60 seconds earlier is already the
    // previous date.
    static DateTime Today() { return *DateTime::FromParts(2026, 3, 14, 0, 0, 0, 0, DateTimeKind::Unspecified); }
    // Looks the record up on each call, so it follows a record that a draw or a test has put in
    // place of the old one. The row must exist, as the index is not checked.
    const MissionProgress& Row(int r) const { return manager->SaveData()->Missions[(size_t)r]; }
    // A set folds duplicates, so a size equal to the number of rows proves that the missions are
    // distinct.
    std::set<int> DayIndexes() const {
        std::set<int> s;
        for (auto& e : manager->SaveData()->Missions) s.insert(e.MissionIndex);
        return s;
    }
    // The mission record as the user-progress file holds it, read back.
    MissionsSaveData Reloaded() const {
        // The round trip is JSON in memory and touches no file. Its result is a separate object,
        // so a value that one of the two conversions drops cannot be hidden by the live record.
        engine::Json j = *data->userProgressData;
        UserProgressData back;
        j.get_to(back);
        return back.missionsSaveData ? *back.missionsSaveData : MissionsSaveData{};
    }

    std::filesystem::path dir;
    std::shared_ptr<GameData> data;
    MissionManager* manager = nullptr;
    ViewLog view;
};

// start is written into the record before the events, which then arrive in the listed order. An
// empty level stands for a metric event, which is not the same as CarLevel::None.
struct CountCase {
    const char* name;
    MissionMetric metric;
    MT type;
    std::optional<MissionCarRarityConstraint> constraint;
    int target, start;
    std::vector<std::pair<int, std::optional<CarLevel>>> events;  // amount, level
    int progress;
    bool completed;
};

TEST_F(Missions, EachMetricCountsItsEventsUpToTheTarget) {
    // Both constraints name High and differ only in the flag, so the case with off shows that the
    // flag decides and the level alone has no effect.
    const MissionCarRarityConstraint high{true, CarLevel::High}, off{false, CarLevel::High};
    // Worked values: 900 + 500 = 1400 is cut to the target 1000; three spends of 5, 90000 and 1
    // count as 3; High, Mid, None, High gives 2 under the High constraint.
    const CountCase cases[] = {
        {"sum capped at the target", MissionMetric::SumAmount, MT::MoneyEarned, {}, 1000, 900, {{500, {}}}, 1000, true},
        {"sum below the target", MissionMetric::SumAmount, MT::MoneyEarned, {}, 1000, 0, {{300, {}}, {200, {}}}, 500,
         false},
        {"count per spend whatever the amount", MissionMetric::Count, MT::MoneySpent, {}, 10, 0,
         {{5, {}}, {90000, {}}, {1, {}}}, 3, false},
        {"conditional without a constraint", MissionMetric::ConditionalCount, MT::CarPurchased, {}, 2, 0,
         {{1, CarLevel::High}, {1, CarLevel::High}}, 0, false},
        {"conditional with the constraint off", MissionMetric::ConditionalCount, MT::CarPurchased, off, 2, 0,
         {{1, CarLevel::High}}, 0, false},
        {"conditional High counts only High", MissionMetric::ConditionalCount, MT::CarPurchased, high, 3, 0,
         {{1, CarLevel::High}, {1, CarLevel::Mid}, {1, CarLevel::None}, {1, CarLevel::High}}, 2, false},
        {"conditional ignores metric events", MissionMetric::ConditionalCount, MT::DriftCar, high, 1, 0,
         {{500, std::nullopt}}, 0, false},
        {"conditional completes", MissionMetric::ConditionalCount, MT::CarSold, high, 1, 0, {{1, CarLevel::High}}, 1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new pool and a new record, so no progress carries over from the case
        // before.
        DayOf({M(0, c.type, c.metric, c.target, 10, c.constraint)});
        // Written after the load, so the manager has to add to the value in the record and not to
        // a copy it took while loading.
        data->userProgressData->missionsSaveData->Missions[0].ProgressValue = c.start;
        for (auto& [amount, level] : c.events) manager->RouteEvent(c.type, amount, level);
        EXPECT_EQ(Row(0).ProgressValue, c.progress);
        EXPECT_EQ(Row(0).IsCompleted, c.completed);
        EXPECT_EQ(Reloaded().Missions[0].ProgressValue, c.progress);
    }
}

TEST_F(Missions, ACompletedMissionIgnoresLaterEventsAndWritesNothing) {
    DayOf({M(0, MT::MoneyEarned, MissionMetric::SumAmount, 1000)});
    data->userProgressData->missionsSaveData->Missions[0].ProgressValue = 900;
    manager->RouteEvent(MT::MoneyEarned, 500);
    EXPECT_EQ(view.calls, std::vector<std::string>{"row 0 1000 done"});
    // Both baselines are read after the completing event, which may have given feedback of its
    // own. What is compared is therefore the effect of the second event alone.
    const int haptics = engine::Haptics::Count(engine::HapticType::Heavy), icons = view.icons;
    manager->RouteEvent(MT::MoneyEarned, 500);
    EXPECT_EQ(Row(0).ProgressValue, 1000);
    EXPECT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Heavy), haptics);
    EXPECT_EQ(view.icons, icons);
}

TEST_F(Missions, TwoMissionsOfOneTypeBothAdvanceInRowOrder) {
    // Row 1 has another type and must stay at 0. Row 2 has target 1, so the same event that only
    // advances row 0 completes row 2.
    DayOf({M(0, MT::CarRepaired, MissionMetric::Count, 3), M(1, MT::CarSold, MissionMetric::Count, 3),
           M(2, MT::CarRepaired, MissionMetric::Count, 1)});
    manager->RouteEvent(MT::CarRepaired, 1, CarLevel::Low);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"row 0 1", "row 2 1 done"}));
    EXPECT_EQ(Row(1).ProgressValue, 0);
    EXPECT_EQ(view.icons, 1);  // one feedback per event, not per mission
    EXPECT_EQ(manager->RoutedTo(MT::CarRepaired), (std::vector<int>{0, 2}));
}

TEST_F(Missions, NothingCountsWhileTheTutorialRuns) {
    auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    EventManager::TutorialManager = [tutorial] { return tutorial; };
    manager->Start();
    DayOf({M(0, MT::CarSold, MissionMetric::Count, 3)});
    // The flag changes after Start and after the load, in both directions, so the manager has to
    // ask the tutorial at each event; a value kept from Start would fail one of the two checks.
    tutorial->isTutorial = true;
    manager->RouteEvent(MT::CarSold, 1);
    EXPECT_EQ(Row(0).ProgressValue, 0);
    tutorial->isTutorial = false;
    manager->RouteEvent(MT::CarSold, 1);
    EXPECT_EQ(Row(0).ProgressValue, 1);
}

TEST_F(Missions, EveryRaiserOfTheGameReachesTheManager) {
    // The raisers below go through the game's own notify calls and the mission events, and the
    // test never calls RouteEvent itself. The handler component belongs to that path.
    engine::CreateGameObject("Handler")->AddComponent<MissionEventHandler>();
    auto data0 = std::make_shared<GameManagerSave>();
    data->gameManagerSave = data0;
    // The save has to be in place before the cash is set, and the balance has to cover the
    // spending raiser.
    CashManager::InitCash(100000);
    struct Raiser {
        const char* name;
        MT type;
        std::function<void()> raise;
    };
    auto* repair = engine::CreateGameObject("Lift")->AddComponent<RepairArea>();
    auto* tuning = engine::CreateGameObject("Tuning")->AddComponent<TuningPanel>();
    auto* furniture = engine::CreateGameObject("Furniture")->AddComponent<TextureFurniture>();
    const Raiser raisers[] = {
        {"cash earned", MT::MoneyEarned, [] { CashManager::AddCash(250.7f, false); }},
        {"cash spent", MT::MoneySpent, [] { CashManager::AddCash(-99.9f, false); }},
        {"sale", MT::CarSold, [] { CarSellController::NotifyCarMissionEvent(MT::CarSold, CarLevel::Mid); }},
        {"purchase", MT::CarPurchased, [] { CarSellController::NotifyCarMissionEvent(MT::CarPurchased, CarLevel::Mid); }},
        {"expertise", MT::PerformCarInspection,
         [] { CarSellController::NotifyCarMissionEvent(MT::PerformCarInspection, CarLevel::Mid); }},
        {"haggle", MT::HaggleCustomer, [] { CarSellController::NotifyCarMissionEvent(MT::HaggleCustomer, CarLevel::Mid); }},
        {"auction ticket", MT::AttendAuction,
         [] { CarSellController::NotifyCarMissionEvent(MT::AttendAuction, CarLevel::None); }},
        {"repair", MT::CarRepaired, [repair] { repair->NotifyRepairMissionEvent(); }},
        {"tuning", MT::UpgradeCar, [tuning] { tuning->NotifyTuningMissionEvent(CarLevel::Mid); }},
        {"decoration", MT::BuyDecoration, [furniture] { furniture->NotifyDecorationMissionEvent(); }},
        {"drift", MT::DriftCar, [] { EventManager::MissionEvents.OnMetricMissionEvent(MT::DriftCar, 40); }},
    };
    std::vector<std::shared_ptr<Mission_SO>> day;
    // Mission i belongs to raiser i. The raisers' types are all different, so a raise moves its
    // own row only, and with target 100 no row completes and stops counting.
    for (const auto& r : raisers) day.push_back(M((int)day.size(), r.type, MissionMetric::Count, 100));
    DayOf(day);
    for (size_t i = 0; i < std::size(raisers); ++i) {
        SCOPED_TRACE(raisers[i].name);
        const int before = Row((int)i).ProgressValue;
        raisers[i].raise();
        // Exactly one more: a raiser that is not connected leaves the count as it was, and one
        // that is connected twice adds 2. The cash amounts do not matter, because Count adds 1 per
        // event.
        EXPECT_EQ(Row((int)i).ProgressValue, before + 1);
    }
}

TEST_F(Missions, ANewDayDrawsDistinctMissionsAndClearsCoinsAndChests) {
    Pool(10, 6);
    engine::Random::InitState(7);
    // A leftover record with 40 coins and two claimed chests gives the new day something to clear.
    // Its rows are empty, so all six must come from the draw.
    data->userProgressData->missionsSaveData = std::make_shared<MissionsSaveData>();
    data->userProgressData->missionsSaveData->CoinsFromMissions = 40;
    data->userProgressData->missionsSaveData->ClaimedChestIndexes = {0, 1};
    manager->StartNewDailyMissions(Today());
    const auto& saved = *manager->SaveData();
    EXPECT_EQ(saved.Missions.size(), 6u);
    EXPECT_EQ(DayIndexes().size(), 6u);
    EXPECT_EQ(saved.CoinsFromMissions, 0);
    EXPECT_TRUE(saved.ClaimedChestIndexes.empty());
    EXPECT_EQ(saved.LastMissionDate, Today());
    // The view must be told about the cleared total as well; otherwise it would still show
    // yesterday's coins against the chests.
    EXPECT_EQ(view.chestTotal, 0);
    // DefaultMissions and the saved rows run in parallel: row r of one must name the same mission
    // as row r of the other, since progress is stored by row.
    for (size_t r = 0; r < saved.Missions.size(); ++r)
        EXPECT_EQ(manager->DefaultMissions()[r]->missionIndex, saved.Missions[r].MissionIndex);
    // The file holds the same record.
    EXPECT_EQ(Reloaded().Missions.size(), 6u);
    EXPECT_EQ(Reloaded().LastMissionDate, Today());
}

TEST_F(Missions, ASmallPoolGivesAllItHasAndASavedIndexOutsideThePoolRedraws) {
    // The day asks for six missions and the pool has four, so each one is taken once and none is
    // repeated to fill the gap.
    Pool(4, 6);
    manager->StartNewDailyMissions(Today());
    EXPECT_EQ(DayIndexes(), (std::set<int>{0, 1, 2, 3}));
    // Index 17 lies outside the pool's 0 to 3. Loading cannot resolve it and draws the whole day
    // again; with four missions for up to six rows the result is the full pool, whatever the
    // random state.
    data->userProgressData->missionsSaveData->Missions[2].MissionIndex = 17;
    manager->LoadCurrentDailyMissions();
    EXPECT_EQ(DayIndexes(), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(manager->DefaultMissions().size(), 4u);
}

TEST_F(Missions, ASwapTakesAMissionOutsideTheDayAndKeepsCoins) {
    // Eight missions for six rows leave two candidates outside the day at each swap.
    Pool(8, 6);
    manager->StartNewDailyMissions(Today());
    // Row 0 is claimed without any event before it. Its default reward of 10 is the total that has
    // to survive all the swaps of row 3.
    manager->OnCompletedAndClaimedMission(0);
    // Each swap starts from the day the previous one left, so the twenty seeds also cover missions
    // that leave the day and come back later.
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState((std::uint32_t)seed);
        const auto before = DayIndexes();
        const int replaced = Row(3).MissionIndex;
        manager->OnChangeDailyMission(3);
        // The earlier set still contains the replaced mission, so this excludes both a duplicate
        // of another row and a swap of the mission for itself.
        EXPECT_EQ(before.count(Row(3).MissionIndex), 0u);
        EXPECT_NE(Row(3).MissionIndex, replaced);
        EXPECT_EQ(DayIndexes().size(), 6u);
        EXPECT_EQ(Row(3).ProgressValue, 0);
        EXPECT_EQ(manager->SaveData()->CoinsFromMissions, 10);
        EXPECT_EQ(manager->DefaultMissions()[3]->missionIndex, Row(3).MissionIndex);
    }
    // The swapped-in mission counts, the swapped-out one no longer does.
    const int in = Row(3).MissionIndex;
    // Every mission in the pool counts CarSold, so the new type makes row 3 the only one that can
    // react to CarPainted. The load comes after the change so that the routing can take up the new
    // type.
    manager->missionPool->allMissionPool[(size_t)in]->eventType = MT::CarPainted;
    manager->LoadCurrentDailyMissions();
    manager->RouteEvent(MT::CarPainted, 1);
    EXPECT_EQ(Row(3).ProgressValue, 1);
}

TEST_F(Missions, ASwapWithNoCandidateOrOutsideTheRowsChangesNothing) {
    // All six missions are in the day, so row 2 has no candidate. Rows -1 and 6 lie just outside
    // the valid range 0 to 5.
    Pool(6, 6);
    manager->StartNewDailyMissions(Today());
    // A copy, not a reference: the rows must be compared with their state before the calls.
    const auto before = manager->SaveData()->Missions;
    for (int row : {2, -1, 6}) manager->OnChangeDailyMission(row);
    for (size_t r = 0; r < before.size(); ++r) EXPECT_EQ(Row((int)r).MissionIndex, before[r].MissionIndex);
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "change 2"), 0);
}

TEST_F(Missions, ClaimsAddCoinsAndReloadKeepsRowsProgressAndCoins) {
    DayOf({M(0, MT::CarSold, MissionMetric::Count, 1, 15), M(1, MT::CarSold, MissionMetric::Count, 3, 20)});
    // One sale moves both rows: row 0 reaches its target of 1 and can be claimed for 15, while row
    // 1 stands at 1 of 3.
    manager->RouteEvent(MT::CarSold, 1);
    EXPECT_EQ(manager->OnCompletedAndClaimedMission(0), 15);
    EXPECT_TRUE(Row(0).IsClaimed && Row(0).IsCompleted);
    // A restart on the same date reads the file's record back.
    auto back = std::make_shared<MissionsSaveData>(Reloaded());
    // The record is replaced by the one that went through JSON, so the coins, the claim flag and
    // the progress checked below can come only from saved fields.
    data->userProgressData->missionsSaveData = back;
    manager->LoadCurrentDailyMissions();
    EXPECT_EQ(manager->TotalCoinsFromMissions(), 15);
    EXPECT_EQ(view.chestTotal, 15);
    ASSERT_EQ(view.loaded.size(), 2u);
    EXPECT_TRUE(view.loaded[0].IsClaimed);
    EXPECT_EQ(view.loaded[1].Progress, 1);
    EXPECT_EQ(view.loaded[1].Target, 3);
    EXPECT_EQ(view.loaded[1].RewardCoins, 20);
}

// ---------------------------------------------------------------------------

class MissionDays : public Missions {
protected:
    // Adds a clock and a pool without starting a day, as the timer is what these tests observe.
    // The base SetUp runs first because Pool and the clock need the manager and the reset process.
    void SetUp() override {
        Missions::SetUp();
        Pool(10, 3);
        core = engine::CreateGameObject("TimerCore")->AddComponent<TimerCore>();
        // Ten in the morning of the test day, far enough from midnight that an hour more stays on
        // the same date.
        core->now = Today().AddSeconds(10 * 3600);
        core->isInitialized = true;
        // Collects each countdown text, so a test can count how often the text changed and not
        // just read the latest one.
        EventManager::MissionEvents.OnMissionCountdownTextChanged = [this](std::string t) { texts.push_back(t); };
    }
    // Adding the component already runs its start logic: on a day that has been drawn, the view
    // receives the current missions before any tick.
    MissionTimer* StartTimer() { return engine::CreateGameObject("Timer")->AddComponent<MissionTimer>(); }
    TimerCore* core = nullptr;
    std::vector<std::string> texts;
};

TEST_F(MissionDays, TheFirstStartDrawsAtTheFirstTickAndTheSameDateReloads) {
    MissionTimer* timer = StartTimer();
    ASSERT_TRUE(data->userProgressData->missionsSaveData);
    // The minimum date equals no real day, so the first tick sees a date change and makes the
    // first draw. Until then there are no rows.
    EXPECT_EQ(data->userProgressData->missionsSaveData->LastMissionDate, DateTime::MinValue());
    EXPECT_TRUE(manager->DefaultMissions().empty());
    timer->UpdateTimer(core->now);
    EXPECT_EQ(manager->SaveData()->LastMissionDate, Today());
    const auto drawn = DayIndexes();
    manager->RouteEvent(MT::CarSold, 1);

    // The next start on the same day: the same rows, no new draw.
    engine::Destroy(timer->gameObject());
    // With the log empty, a single "current" proves that the restart loaded the saved rows: a new
    // draw would show up as a further call.
    view.calls.clear();
    core->now = core->now.AddSeconds(3600);
    MissionTimer* again = StartTimer();
    EXPECT_EQ(view.calls, std::vector<std::string>{"current"});
    again->UpdateTimer(core->now);
    EXPECT_EQ(DayIndexes(), drawn);
    EXPECT_EQ(Row(0).ProgressValue, 1);
}

TEST_F(MissionDays, ADateChangeEitherWayDrawsANewSetAndLocksYesterdaysChests) {
    MissionTimer* timer = StartTimer();
    timer->UpdateTimer(core->now);
    // First five seconds into the next day, then one minute before the test day, which is two
    // dates back from the set drawn just before. The check is for a different date, not a later
    // one, so a clock set back also draws.
    for (const DateTime when : {Today().AddDays(1).AddSeconds(5), Today().AddSeconds(-60)}) {
        SCOPED_TRACE(when.ToIsoString());
        // The claim and the chest are made anew in each round, so both date changes have coins, a
        // claim flag and a chest to clear.
        manager->OnCompletedAndClaimedMission(0);
        data->userProgressData->missionsSaveData->SetClaimedChest(0);
        timer->UpdateTimer(when);
        EXPECT_EQ(manager->SaveData()->LastMissionDate, when.Date());
        EXPECT_EQ(manager->SaveData()->CoinsFromMissions, 0);
        EXPECT_TRUE(manager->SaveData()->ClaimedChestIndexes.empty());
        EXPECT_FALSE(Row(0).IsClaimed);
    }
}

TEST_F(MissionDays, TheCountdownChangesOncePerSecondAndStopsAtZero) {
    MissionTimer* timer = StartTimer();
    // Leaves 2 h 5 min 9 s, or 7509 seconds, until midnight, so the countdown starts at 02:05:09.
    const DateTime start = Today().AddSeconds(24 * 3600 - (2 * 3600 + 5 * 60 + 9));
    timer->UpdateTimer(start);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "02:05:09");
    const size_t n = texts.size();
    for (double t : {0.4, 0.9, 1.0}) timer->UpdateTimer(start.AddSeconds(t));
    EXPECT_EQ(texts.size(), n + 1);  // 7508.6, 7508.1 and 7508.0 s left: one whole second
    EXPECT_EQ(texts.back(), "02:05:08");
    // 7507.8 seconds are left. The fraction is cut off, not rounded, so the text already shows 07.
    timer->UpdateTimer(start.AddSeconds(1.2));
    EXPECT_EQ(texts.back(), "02:05:07");
    // Fractions are dropped (59.9 gives 59), negative time shows as zero, and the hours do not
    // wrap at 24. 3661 is 3600 + 60 + 1, one of each unit.
    for (const auto& [seconds, text] : std::vector<std::pair<double, std::string>>{
             {0, "00:00:00"}, {-5, "00:00:00"}, {59.9, "00:00:59"}, {26 * 3600.0, "26:00:00"}, {3661, "01:01:01"}})
        EXPECT_EQ(MissionTimer::CountdownText(seconds), text);
}

// ---------------------------------------------------------------------------

class MissionChests : public Missions {
protected:
    void SetUp() override {
        Missions::SetUp();
        data->gameManagerSave = std::make_shared<GameManagerSave>();
        GameAnalyticsEventManager::ResetForTests();
        engine::CreateGameObject("Analytics")->AddComponent<GameAnalyticsEventManager>();
        chests = engine::CreateGameObject("Chests")->AddComponent<MissionChestsUIController>();
        // Chests 0, 1 and 2 open at 10, 30 and 60 coins and pay 5, 10 and 15 premium, with one
        // bronze case each. The expected sums in the tests below come from these numbers.
        const int thresholds[] = {10, 30, 60};
        for (int i = 0; i < 3; ++i) {
            MissionChestItemView v;
            v.missionChest.requiredCoinAmount = thresholds[i];
            v.missionChest.rewardContents = {{ChestRewardType::HC, "hc", 5 * (i + 1)},
                                             {ChestRewardType::BronzeCase, "", 1}};
            v.missionChestButton = engine::CreateGameObject("Chest")->AddComponent<engine::Button>();
            chests->chestItemViews.push_back(v);
        }
        // Three lines for two kinds of reward, so one line is left over and has to be hidden.
        for (int i = 0; i < 3; ++i) {
            MissionChestRewardView line;
            auto* go = engine::CreateGameObject("Line");
            line.viewObject = go;
            line.rewardAmountText = go->AddComponent<engine::Text>();
            chests->chestRewardViews.push_back(line);
        }
        chests->claimeAllAvailableChestsBttn = engine::CreateGameObject("All")->AddComponent<engine::Button>();
        // The claimed chests are kept in this record, so it has to exist before a test loads the
        // chest section.
        data->userProgressData->missionsSaveData = std::make_shared<MissionsSaveData>();
    }
    std::vector<bool> Claimable() const {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(chests->IsClaimable(i));
        return out;
    }
    MissionChestsUIController* chests = nullptr;
};

TEST_F(MissionChests, ClaimAllPaysEveryReachedChestOnceAndMergesTheRewardLines) {
    // 35 coins reach the thresholds 10 and 30 but not 60.
    chests->LoadChestSave(35);
    EXPECT_EQ(Claimable(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(chests->claimeAllAvailableChestsBttn->interactable);
    chests->OnClaimAllAvailableChests();
    // Chests 0 and 1 pay 5 + 10 premium and 1 + 1 cases. Their indexes go into the save record,
    // and that is what closes them to a second claim.
    EXPECT_EQ(data->gameManagerSave->hvCoin, 15);
    EXPECT_EQ(data->gameManagerSave->randomCaseCount, 2);
    EXPECT_EQ(data->userProgressData->missionsSaveData->ClaimedChestIndexes, (std::vector<int>{0, 1}));
    EXPECT_EQ(Claimable(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(chests->claimeAllAvailableChestsBttn->interactable);
    // One line per reward kind: 5 + 10 premium, 1 + 1 bronze cases.
    EXPECT_TRUE(chests->chestRewardViews[0].viewObject->activeSelf());
    EXPECT_EQ(chests->chestRewardViews[0].rewardAmountText->text, "15 " + engine::Localization::Get("freeGift_hc"));
    EXPECT_EQ(chests->chestRewardViews[1].rewardAmountText->text, "2 " + engine::Localization::Get("case_random"));
    EXPECT_FALSE(chests->chestRewardViews[2].viewObject->activeSelf());
    // Keeps only the chest events by their prefix. The reported number is the chest's index plus
    // one.
    std::vector<std::string> reported;
    for (const auto& e : GameAnalyticsEventManager::Events())
        if (e.name.rfind("MissionChest_Claimed", 0) == 0) reported.push_back(e.name);
    EXPECT_EQ(reported, (std::vector<std::string>{"MissionChest_Claimed: 1", "MissionChest_Claimed: 2"}));
    // A second claim of the same chests pays nothing.
    chests->OnClaimChest(0);
    // Each index is refused for its own reason: 1 is already claimed, 2 needs 60 coins and there
    // are 35, and 7 and -1 are no chests.
    chests->ClaimChests({1, 2, 7, -1});
    EXPECT_EQ(data->gameManagerSave->hvCoin, 15);
}

TEST_F(MissionChests, ClaimingAMissionOnTheOpenPanelEnablesTheChestsItReaches) {
    auto* panelGo = engine::CreateGameObject("Panel");
    auto* panel = panelGo->AddComponent<MissionsPanel>();
    panel->missionChestsUIController = chests;
    auto* row = engine::CreateGameObject("Row")->AddComponent<MissionUIController>();
    row->missionClaimButton = engine::CreateGameObject("Claim")->AddComponent<engine::Button>();
    row->watchAdButton = engine::CreateGameObject("Ad")->AddComponent<engine::Button>();
    row->missionClaimButtonTxt = engine::CreateGameObject("ClaimText")->AddComponent<engine::Text>();
    panel->missionUIControllers = {row};
    // The real panel replaces the log before DayOf, so that the load fills the panel's row.
    manager->missionsPanel = panel;
    // The reward of 30 is exactly the second threshold, which shows that reaching a threshold is
    // enough to open the chest.
    DayOf({M(0, MT::CarSold, MissionMetric::Count, 1, 30)});
    EXPECT_EQ(Claimable(), (std::vector<bool>{false, false, false}));
    manager->RouteEvent(MT::CarSold, 1);
    EXPECT_TRUE(row->missionClaimButton->interactable);
    EXPECT_EQ(row->missionClaimButtonTxt->text, engine::Localization::Get("ui_get_reward"));
    // The click has to do the whole chain: the manager adds the coins, the row switches to its
    // claimed look and the chest section gets the new total. No chest call is made here by hand.
    panel->OnClickCompletedAndClaimedMission(0);
    EXPECT_EQ(Claimable(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(row->missionClaimButton->interactable);
    EXPECT_FALSE(row->watchAdButton->gameObject()->activeSelf());
    EXPECT_EQ(row->missionClaimButtonTxt->text, engine::Localization::Get("ui_completed"));
    // A second click pays no second time.
    panel->OnClickCompletedAndClaimedMission(0);
    EXPECT_EQ(manager->TotalCoinsFromMissions(), 30);
    // Progress on a completed row leaves it alone.
    row->UpgradeCurrentMissionUIProgress(panel->missionProgressColor, 0, false, false);
    EXPECT_EQ(row->missionClaimButtonTxt->text, engine::Localization::Get("ui_completed"));

    // The next day the chests are locked again until the new total reaches them.
    chests->OnClaimAllAvailableChests();
    // One mission a day matches the single row on this panel. The chests were claimed just before,
    // so the new day has claim flags to clear as well as coins.
    Pool(3, 1);
    manager->StartNewDailyMissions(Today().AddDays(1));
    EXPECT_EQ(Claimable(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(chests->chestItemViews[0].IsClaimed);
    EXPECT_FALSE(chests->chestItemViews[0].missionChestButton->interactable);
}

TEST_F(MissionChests, AReloadedRowShowsItsClaimStateAndTheChestsTheirs) {
    auto* row = engine::CreateGameObject("Row")->AddComponent<MissionUIController>();
    row->missionClaimButton = engine::CreateGameObject("Claim")->AddComponent<engine::Button>();
    row->watchAdButton = engine::CreateGameObject("Ad")->AddComponent<engine::Button>();
    row->missionClaimButtonTxt = engine::CreateGameObject("ClaimText")->AddComponent<engine::Text>();
    // In progress the row offers the ad and no claim button; completed it offers the claim button
    // and no ad; claimed it still shows the button, but disabled.
    struct Case {
        bool completed, claimed;
        bool claimShown, claimInteractable, adShown;
        const char* key;
    };
    for (const Case& c : {Case{false, false, false, false, true, "ui_progress"},
                          Case{true, false, true, true, false, "ui_get_reward"},
                          Case{true, true, true, false, false, "ui_completed"}}) {
        SCOPED_TRACE(c.key);
        // Progress is 1 of 3 in all three cases, so the look has to follow the two flags and not a
        // comparison of progress with target.
        row->LoadCurrentMissionUIProgress({"k", 1, 3, 10, c.completed, c.claimed}, engine::Color::white());
        EXPECT_EQ(row->missionClaimButton->gameObject()->activeSelf(), c.claimShown);
        EXPECT_EQ(row->missionClaimButton->interactable, c.claimInteractable);
        EXPECT_EQ(row->watchAdButton->gameObject()->activeSelf(), c.adShown);
        EXPECT_EQ(row->missionClaimButtonTxt->text, engine::Localization::Get(c.key));
    }
    data->userProgressData->missionsSaveData->ClaimedChestIndexes = {1};
    // 70 coins reach all three chests, so chest 1 is closed only because the record lists it as
    // claimed.
    chests->LoadChestSave(70);
    EXPECT_EQ(Claimable(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(chests->chestItemViews[1].IsClaimed);
}

TEST(MissionAssets, ThePoolAndTheChestsLoadAndEveryMissionHasItsText) {
    carlot::test::ResetProcessState();
    auto pool = engine::Resources::Load<MissionPool_SO>("Missions/MissionPool");
    ASSERT_TRUE(pool);
    EXPECT_GT((int)pool->allMissionPool.size(), pool->dailyMissionCount);  // room for a swap
    std::set<MT> kinds;
    std::set<MissionMetric> metrics;
    for (size_t i = 0; i < pool->allMissionPool.size(); ++i) {
        const auto& m = *pool->allMissionPool[i];
        // Position and index must agree, because saved rows are used to index the pool directly,
        // as the long run below does.
        EXPECT_EQ(m.missionIndex, (int)i);
        EXPECT_GT(m.targetValue, 0);
        EXPECT_TRUE(engine::Localization::HasKey(m.description)) << m.description;
        if (m.metric == MissionMetric::ConditionalCount) {
            // Without an enabled constraint a conditional mission counts no event, so it could
            // never be completed.
            ASSERT_TRUE(m.carRarityConstraint) << m.description;
            EXPECT_TRUE(m.carRarityConstraint->useRequiredRarity);
        }
        kinds.insert(m.eventType);
        metrics.insert(m.metric);
    }
    EXPECT_EQ(metrics.size(), 3u);
    // Every kind the game raises today has a mission.
    for (MT t : {MT::CarSold, MT::CarPurchased, MT::MoneyEarned, MT::MoneySpent, MT::CarRepaired, MT::CarPainted,
                 MT::UpgradeCar, MT::BuyDecoration, MT::PerformCarInspection, MT::HaggleCustomer, MT::AttendAuction,
                 MT::DriftCar, MT::WatchRewardedAd, MT::WinDragRace, MT::AttendDragRace})
        EXPECT_EQ(kinds.count(t), 1u) << (int)t;
    auto chests = engine::Resources::Load<MissionChestList_SO>("Missions/MissionChests");
    ASSERT_TRUE(chests);
    ASSERT_FALSE(chests->missionChests.empty());
    int last = 0;
    for (const auto& c : chests->missionChests) {
        // Starting from 0, this demands a positive first threshold and strictly rising ones after
        // it.
        EXPECT_GT(c.requiredCoinAmount, last);
        last = c.requiredCoinAmount;
        EXPECT_FALSE(c.rewardContents.empty());
    }
}

}  // namespace

namespace {

// Sixty real-time days of a player who claims every mission and chest, with
// the clock jumping back and forward at random: nothing is paid twice in a
// day, no count goes below zero or past its target, and the record reloads
// to the same state.
TEST_F(MissionChests, SixtyDaysWithAWanderingClockPayEachChestOncePerDay) {
    auto pool = engine::Resources::Load<MissionPool_SO>("Missions/MissionPool");
    ASSERT_TRUE(pool);
    manager->missionPool = pool;
    // The manager has to work without a panel here. Nothing then passes the coin total on to the
    // chests, so the loop does it itself.
    manager->missionsPanel = nullptr;
    auto* core = engine::CreateGameObject("TimerCore")->AddComponent<TimerCore>();
    // The timer can load as soon as it is added, so the pool and the clock are set up first.
    core->now = Today();
    core->isInitialized = true;
    auto* timer = engine::CreateGameObject("Timer")->AddComponent<MissionTimer>();
    engine::Random::InitState(11);
    const MT kinds[] = {MT::CarSold, MT::CarPurchased, MT::CarRepaired, MT::CarPainted, MT::UpgradeCar,
                        MT::BuyDecoration, MT::PerformCarInspection, MT::HaggleCustomer, MT::AttendAuction,
                        MT::WatchRewardedAd};
    const CarLevel levels[] = {CarLevel::High, CarLevel::Mid, CarLevel::Low};
    std::map<int, int> hcPaidBySet;  // daily set -> premium its chests paid
    int set = 0;
    DateTime setDate = DateTime::MinValue();
    DateTime now = Today().AddSeconds(3600);
    for (int step = 0; step < 60 * 24; ++step) {
        // Mostly forward an hour; now and then back up to two days or forward up to three.
        const int roll = engine::Random::Range(0, 100);
        // Of 100 equally likely rolls, 0 to 4 go back, 5 to 7 go forward at least a day and the
        // rest advance one hour.
        const double hours = roll < 5 ? -engine::Random::Range(1, 48) : roll < 8 ? engine::Random::Range(24, 72) : 1;
        now = now.AddSeconds(hours * 3600);
        core->now = now;
        timer->UpdateTimer(now);
        for (int e = 0; e < 3; ++e) {
            // The bounds 10 and 3 are the sizes of kinds and levels and must change along with
            // them.
            manager->RouteEvent(kinds[engine::Random::Range(0, 10)], 1, levels[engine::Random::Range(0, 3)]);
            manager->RouteEvent(MT::MoneyEarned, engine::Random::Range(0, 5000));
            manager->RouteEvent(MT::MoneySpent, engine::Random::Range(0, 5000));
        }
        // Read before the claims, so the difference at the end of the step is exactly what this
        // step's chests paid.
        const int hcBefore = data->gameManagerSave->hvCoin;
        // Taken after the tick, which may have drawn a new set; the claims below change these rows
        // but draw no others.
        const auto& rows = manager->SaveData()->Missions;
        for (int r = 0; r < (int)rows.size(); ++r)
            if (rows[(size_t)r].IsCompleted && !rows[(size_t)r].IsClaimed) manager->OnCompletedAndClaimedMission(r);
        chests->LoadChestSave(manager->TotalCoinsFromMissions());
        chests->OnClaimAllAvailableChests();
        chests->OnClaimAllAvailableChests();  // twice: nothing more
        // Numbers the sets by date change, so coming back to an earlier date counts as a new set
        // with a limit of its own. It runs before the payment is booked, which puts the first
        // payment after a draw under the new number.
        if (manager->SaveData()->LastMissionDate != setDate) ++set, setDate = manager->SaveData()->LastMissionDate;
        hcPaidBySet[set] += data->gameManagerSave->hvCoin - hcBefore;

        const MissionsSaveData& saved = *manager->SaveData();
        EXPECT_EQ(saved.LastMissionDate, now.Date());
        // Adds up the rewards of the claimed rows afresh. A reward paid twice, or coins kept from
        // the day before, would make the saved total differ from this sum.
        int coins = 0;
        for (size_t r = 0; r < saved.Missions.size(); ++r) {
            const auto& e = saved.Missions[r];
            const int target = pool->allMissionPool[(size_t)e.MissionIndex]->targetValue;
            ASSERT_GE(e.ProgressValue, 0);
            ASSERT_LE(e.ProgressValue, target);
            ASSERT_TRUE(!e.IsClaimed || e.IsCompleted);
            if (e.IsClaimed) coins += pool->allMissionPool[(size_t)e.MissionIndex]->rewardCoins;
        }
        ASSERT_EQ(saved.CoinsFromMissions, coins);
        // A chest index recorded twice would make the set smaller than the list.
        ASSERT_EQ(std::set<int>(saved.ClaimedChestIndexes.begin(), saved.ClaimedChestIndexes.end()).size(),
                  saved.ClaimedChestIndexes.size());
        // What the file holds is what the game holds.
        const MissionsSaveData back = Reloaded();
        ASSERT_EQ(back.LastMissionDate, saved.LastMissionDate);
        ASSERT_EQ(back.CoinsFromMissions, saved.CoinsFromMissions);
        ASSERT_EQ(back.ClaimedChestIndexes, saved.ClaimedChestIndexes);
        ASSERT_EQ(back.Missions.size(), saved.Missions.size());
    }
    // A set's chests pay at most all three once: 5 + 10 + 15 premium.
    for (const auto& [id, hc] : hcPaidBySet) EXPECT_LE(hc, 30) << id;
    EXPECT_GT(set, 60);
    // Guards the limit above against passing because no chest paid anything.
    EXPECT_GT(data->gameManagerSave->hvCoin, 0);
}

}  // namespace
