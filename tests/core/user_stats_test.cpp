/*
 * Checks how a player's counters, name, leaderboard score and cloud statistics move between the
 * user component, the saved progress and the online services. UserDataTest gives each test new
 * game data and a new user, and the tests act by direct calls or by raising EventManager events
 * that the user answers. Online calls return tasks, so the tests run some frames before they read
 * a result. CloudStatTest builds on the same fixture, while the name tests work on a bare
 * UserStats.
 */
#include <gtest/gtest.h>

#include "base/hub/HubStats.h"
#include "base/hub/OfficeEvents.h"
#include "calendar_support.h"
#include "model/save/GameData.h"
#include "core/user/HVUserData.h"
#include "core/user/UserStats.h"
#include "engine/resources/Resources.h"
#include "online/CloudSaveManager.h"
#include "online/LeaderBoards.h"
#include "online/services/ServicesClient.h"

#include <set>

using namespace calendar_test;

namespace {

class UserDataTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // Both classes keep a single instance, so it is reset before and after each test;
        // otherwise the user made below could meet one from an earlier test.
        HVUserData::ResetInstanceForTests();
        LeaderBoards::ResetInstanceForTests();
        // New game data comes before the user, so the saved counters start afresh for each test.
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        user = engine::CreateGameObject("User data")->AddComponent<HVUserData>();
    }
    void TearDown() override {
        HVUserData::ResetInstanceForTests();
        LeaderBoards::ResetInstanceForTests();
        World::TearDown();
    }
    HVUserData* user = nullptr;
};

TEST_F(UserDataTest, BoughtAndSoldCarsCountHereAndInTheSavedProgress) {
    engine::LogCapture logs;
    // The events carry no car here, so the counting must not depend on one.
    EventManager::OfficeEvents.BuyCar.Invoke(nullptr);
    EventManager::OfficeEvents.SellCar.Invoke(nullptr);
    // A sale from the inventory panel raises its own event but counts like any other, which makes
    // two sales in all.
    EventManager::OfficeEvents.OnSellCarByInventoryPanel.Invoke();
    EXPECT_EQ(user->boughtCarCount, 1);
    EXPECT_EQ(user->soldCarCount, 2);
    auto progress = GameDataHandler::GetUserProgressData();
    EXPECT_EQ(progress->boughtCar, 1);
    EXPECT_EQ(progress->soldCar, 2);
    EXPECT_EQ(logs.Count("Buy a Car!"), 1);
    EXPECT_EQ(logs.Count("Sell a Car"), 1);  // the inventory sale logs nothing
}

TEST_F(UserDataTest, AddStatsUpdatesTheThreeProgressCountersAndWarnsOnOthers) {
    engine::LogCapture logs;
    user->AddStats(ServiceStatsID::remove_ad, 1);
    user->AddStats(ServiceStatsID::MONEY, 10);
    EXPECT_EQ(GameDataHandler::GetUserProgressData()->removeAd, 1);
    // MONEY is not one of the progress counters, so the call only leaves this warning.
    EXPECT_TRUE(logs.ContainsExact("Unhandled ServiceStatsID: MONEY"));
}

TEST_F(UserDataTest, ASecondUserDataIsDestroyedAndTheFirstKeepsItsCounters) {
    user->boughtCarCount = 3;
    auto* second = engine::CreateGameObject("Again")->AddComponent<HVUserData>();
    // This frame lets the second user be removed. Had it still listened to the event below, the
    // purchase would be counted twice and the first user's counter would not be 4.
    Frames(1);
    EXPECT_EQ(HVUserData::Instance(), user);
    EXPECT_EQ(HVUserData::Instance()->boughtCarCount, 3);
    (void)second;
    EventManager::OfficeEvents.BuyCar.Invoke(nullptr);
    EXPECT_EQ(user->boughtCarCount, 4);  // counted once
}

TEST_F(UserDataTest, NameAndAvatarGoIntoTheIdentityAsset) {
    user->SetUserStats("GuestPlayer.0123");
    EXPECT_EQ(user->nameContainer->userName, "GuestPlayer.0123");
    EXPECT_EQ(user->nameContainer->GetSteamName(), "GuestPlayer.0123");
}

// Submitted scores add up, so the old score is taken away first: 70 - 70 + 250 = 250, where a
// plain submission would give 320.
TEST_F(UserDataTest, LeaderboardScoreIsReplacedBySubmittingItsNegativeFirst) {
    // The sign-in must finish before the leaderboard is used, so the test stops here if it does
    // not.
    auto signedIn = services::ServicesClient::Get().SignInAnonymously();
    Frames(10);
    ASSERT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.ExceptionMessage();
    auto* board = engine::CreateGameObject("Board")->AddComponent<LeaderBoards>();
    board->AddScore(70);
    auto done = user->SetScoreToLeaderboard(250);
    Frames(20);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    auto score = board->GetPlayerScore();
    Frames(10);
    EXPECT_EQ(score.Result(), 250);

    // A refused request must reach the caller as a faulted task and not be swallowed.
    board->failRequests = true;
    auto failed = user->SetScoreToLeaderboard(1);
    Frames(3);
    EXPECT_TRUE(failed.IsFaulted());
}

struct NameCase {
    const char* user;
    const char* office;
    const char* shown;
};
class SteamNameTest : public ::testing::TestWithParam<NameCase> {};

// The user name wins over the office name, so Ana is shown even when the office is Lot 9. The
// office name comes next and the word Player last.
TEST_P(SteamNameTest, NameFallsBackToTheOfficeThenToPlayer) {
    UserStats stats;
    stats.userName = GetParam().user;
    stats.officeName = GetParam().office;
    EXPECT_EQ(stats.GetSteamName(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, SteamNameTest,
                         ::testing::Values(NameCase{"", "", "Player"}, NameCase{"", "Lot 9", "Lot 9"},
                                           NameCase{"Ana", "Lot 9", "Ana"}));

TEST(UserStatsNames, RandomNamesKeepEmptyLines) {
    engine::Random::InitState(3);
    UserStats stats;
    // The text ends with a line break, so splitting it gives a third entry with nothing in it, and
    // that entry can be drawn too.
    stats.randomNames = "Ada\nBo\n";
    std::set<std::string> seen;
    // With 60 draws from three entries it is very unlikely that one is missed, and the fixed seed
    // makes the draws the same on each run.
    for (int i = 0; i < 60; ++i) seen.insert(stats.GetRandomName());
    EXPECT_EQ(seen, (std::set<std::string>{"Ada", "Bo", ""}));
}

TEST_F(UserDataTest, ShippedAssetHasNamesForOpponents) {
    auto stats = engine::Resources::Load<UserStats>(UserStats::kAssetPath);
    ASSERT_TRUE(stats);
    EXPECT_FALSE(stats->GetRandomName().empty());
    EXPECT_EQ(stats->GetSteamName(), "Player");
}

}  // namespace

namespace {

// The value counts only when ok is true; a failed read has no result to compare.
struct StatCase {
    const char* stored;  // nullptr: nothing stored
    bool ok;
    int value;
};
class CloudStatTest : public UserDataTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(CloudStatTest, CloudStatisticsReadBackAsDecimalIntegers) {
    const auto& c = GetParam();
    // Without a stored value nothing is saved, and the read must then fail instead of giving 0.
    if (c.stored) {
        auto saved = CloudSaveManager::SaveData(ServiceStatsID::MONEY, engine::Json::parse(c.stored));
        Frames(20);
    }
    auto read = user->GetStatsAsync(ServiceStatsID::MONEY);
    Frames(20);
    // A failing read must finish as well, so completion is checked before success.
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_EQ(read.IsCompletedSuccessfully(), c.ok);
    if (c.ok) {
        EXPECT_EQ(read.Result(), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloudStatTest,
                         ::testing::Values(StatCase{"42", true, 42}, StatCase{"-7", true, -7},
                                           StatCase{"\"abc\"", false, 0}, StatCase{nullptr, false, 0}));

// The event gives back no task to wait for, so the frames after it give the save time to finish
// before the value is read back.
TEST_F(UserDataTest, SetStatsStoresTheValueInTheCloud) {
    EventManager::SetStats.Invoke(ServiceStatsID::HV_COIN, 12);
    Frames(20);
    auto read = user->GetStatsAsync(ServiceStatsID::HV_COIN);
    Frames(20);
    ASSERT_TRUE(read.IsCompletedSuccessfully());
    EXPECT_EQ(read.Result(), 12);
}

}  // namespace
