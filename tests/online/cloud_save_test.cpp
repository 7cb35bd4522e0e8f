// The cloud key-value stand-in, the save layer's cloud copies and the return reminder.
#include <gtest/gtest.h>

#include "../core/save_fixture.h"
#include "engine/core/Log.h"
#include "engine/task/MainThread.h"
#include "online/CloudSaveManager.h"
#include "online/MobileNotificationManager.h"

namespace {

// Each test gets its own service object, held both here and by the manager, so a test can make it
// fail or store a file on it directly while the code under test goes through CloudSaveManager.
// Nothing settles until Drain runs the main-thread queue.
class CloudTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        engine::MainThread::ResetForTests();
        service = std::make_shared<ServicesCloudSaveService>();
        CloudSaveManager::SetService(service);
    }
    void TearDown() override {
        // Callbacks still queued run here, while the service and the save fixture are in place;
        // the base teardown comes last.
        Drain();
        CloudSaveManager::ResetForTests();
        SaveTest::TearDown();
    }
    static void Drain() {
        // A drained task may queue another, so one pass may not be enough. The cap of 100 rounds
        // ends a chain that keeps requeueing itself instead of hanging the test.
        for (int i = 0; i < 100 && engine::MainThread::PendingCount() > 0; ++i) engine::MainThread::Drain();
    }
    std::shared_ptr<ServicesCloudSaveService> service;
};

}  // namespace

TEST_F(CloudTest, ValuesComeBackAsTextOnALaterDrain) {
    auto saved = CloudSaveManager::SaveData(ServiceStatsID::sold_car, 7);
    EXPECT_FALSE(saved.IsCompleted());  // asynchronous, as the service is
    Drain();
    EXPECT_TRUE(saved.IsCompletedSuccessfully());
    CloudSaveManager::SaveData(ServiceStatsID::UserName, "Guest");
    Drain();
    auto number = CloudSaveManager::RetrieveData(ServiceStatsID::sold_car);
    auto text = CloudSaveManager::RetrieveData(ServiceStatsID::UserName);
    // Email was never saved in this test: a missing key completes with an empty optional.
    auto missing = CloudSaveManager::RetrieveData(ServiceStatsID::Email);
    Drain();
    EXPECT_EQ(number.Result(), std::optional<std::string>("7"));
    EXPECT_EQ(text.Result(), std::optional<std::string>("Guest"));
    EXPECT_FALSE(missing.Result());
    // The store lives in the data folder and survives a new service object.
    CloudSaveManager::SetService(std::make_shared<ServicesCloudSaveService>());
    auto again = CloudSaveManager::RetrieveData(ServiceStatsID::sold_car);
    Drain();
    EXPECT_EQ(again.Result(), std::optional<std::string>("7"));
}

TEST_F(CloudTest, ServiceErrorsAreLoggedNotPassedOn) {
    // The returned text becomes the error of the operation named in op, so this one lambda makes
    // save, load and delete fail, each with its own message.
    service->failWith = [](const std::string& op, const std::string&) -> std::optional<std::string> {
        return "rate limited (" + op + ")";
    };
    engine::LogCapture log;
    auto saved = CloudSaveManager::SaveData(ServiceStatsID::MONEY, 1);
    auto read = CloudSaveManager::RetrieveData(ServiceStatsID::MONEY);
    auto deleted = CloudSaveManager::DeleteData(ServiceStatsID::saveFile);
    Drain();
    EXPECT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_TRUE(read.IsCompletedSuccessfully());
    // A failed load gives the caller the same empty result as a missing key; the log alone tells
    // them apart.
    EXPECT_FALSE(read.Result());
    EXPECT_TRUE(deleted.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("rate limited (save)"));
    EXPECT_TRUE(log.Contains("rate limited (load)"));
    EXPECT_TRUE(log.Contains("rate limited (delete)"));
    EXPECT_FALSE(log.Contains("Successfully deleted"));
}

TEST_F(CloudTest, DeleteLogsTheKey) {
    // Save and delete are both queued before the single Drain, so the empty read at the end also
    // shows that they take effect in the order they were issued.
    CloudSaveManager::SaveData(ServiceStatsID::saveFile, "x");
    engine::LogCapture log;
    CloudSaveManager::DeleteData(ServiceStatsID::saveFile);
    Drain();
    EXPECT_TRUE(log.ContainsExact("Successfully deleted saveFile"));
    auto read = CloudSaveManager::RetrieveData(ServiceStatsID::saveFile);
    Drain();
    EXPECT_FALSE(read.Result());
}

TEST_F(CloudTest, ACloudCopyReplacesTheLocalSaveOnce) {
    GameData cloud;
    cloud.firstLogin = 1;
    // 64000 differs from the 15000 a restore gives without a cloud copy, so seeing it proves where
    // the data came from.
    cloud.gameManagerSave->cash = 64000;
    SaveManager::GameSaveFileToCloud(SaveManager::DumpJson(engine::Json(cloud)));
    Drain();
    auto restored = SaveManager::GetSaveFromCloud();
    Drain();
    ASSERT_TRUE(restored.IsCompletedSuccessfully());
    EXPECT_EQ(restored.Result()->gameManagerSave->cash, 64000);
    // The restore hands back the very object it installs as the current game data, not a second
    // copy.
    EXPECT_EQ(GameDataHandler::gameData, restored.Result());
    // The restore also writes the main save file. The second restore depends on this, as the cloud
    // key is gone by then.
    EXPECT_EQ(ReadJson(SaveManager::MainPath())["gameManagerSave"]["cash"], 64000);
    // The key was taken: the next restore reads the local files.
    auto local = SaveManager::GetSaveFromCloud();
    Drain();
    ASSERT_TRUE(local.IsCompletedSuccessfully());
    EXPECT_EQ(local.Result()->gameManagerSave->cash, 64000);
}

TEST_F(CloudTest, NoCloudCopyLoadsTheLocalSave) {
    auto r = SaveManager::GetSaveFromCloud();
    Drain();
    ASSERT_TRUE(r.IsCompletedSuccessfully());
    EXPECT_EQ(r.Result()->gameManagerSave->cash, 15000);
    auto loaded = SaveManager::LoadSteamCloud();
    EXPECT_TRUE(loaded.IsCompletedSuccessfully());  // complete at once
}

TEST_F(CloudTest, PlayerFileRestoreMergesCloudStatistics) {
    GameData cloud;
    cloud.officeData->officeName = "From the cloud";
    std::string bytes = SaveManager::Encode(cloud);
    // Stored on the service directly under the file name the restore looks for, as encoded bytes
    // rather than the JSON text used for the other cloud copy.
    service->SaveFile("gameSavesFile", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    CloudSaveManager::SaveData(ServiceStatsID::sold_car, 9);
    CloudSaveManager::SaveData(ServiceStatsID::bought_car, "x");  // not a number: ignored
    Drain();
    auto r = SaveManager::GetSaveFileFromCloud();
    Drain();
    ASSERT_TRUE(r.IsCompletedSuccessfully());
    EXPECT_EQ(r.Result()->officeData->officeName, "From the cloud");
    // The encoded file leaves soldCar untouched, so 9 can come only from the separate sold_car
    // key, merged after the file is read.
    EXPECT_EQ(r.Result()->userProgressData->soldCar, 9);
    EXPECT_EQ(r.Result()->userProgressData->boughtCar, 0);
    EXPECT_EQ(ReadJson(SaveManager::OfficePath())["officeName"], "From the cloud");
}

TEST_F(CloudTest, ReturnReminderFollowsTheSavedCalendar) {
    // The first three fields go into the game record's timeSave; auctionClock goes into
    // PlayerPrefs.
    struct Case {
        int weekday, clock;
        bool night;
        int auctionClock;
        NotificationType expected;
    };
    // Day 4 at 10 with the auction at 12 gives Auction, but at 12 it gives Neighbourhood: the
    // auction hour itself is already too late. Day 6 at 8 is likewise before its auction at 9.
    // Days 2, 5 and 7 give CarMarket and day 3 gives Neighbourhood. The last row repeats the first
    // with night set, which turns Auction into Neighbourhood.
    const Case cases[] = {
        {4, 10, false, 12, NotificationType::Auction},      {4, 12, false, 12, NotificationType::Neighbourhood},
        {1, 9, false, 0, NotificationType::Neighbourhood},  {6, 8, false, 9, NotificationType::Auction},
        {2, 10, false, 12, NotificationType::CarMarket},    {5, 19, false, 12, NotificationType::CarMarket},
        {7, 7, false, 12, NotificationType::CarMarket},     {3, 10, false, 12, NotificationType::Neighbourhood},
        {4, 10, true, 12, NotificationType::Neighbourhood},
    };
    auto* go = engine::CreateGameObject("Notifications");
    auto* n = go->AddComponent<MobileNotificationManager>();
    ASSERT_EQ(MobileNotificationManager::Instance(), n);
    n->CallRandomNotification();  // no record: nothing
    EXPECT_TRUE(n->Pending().empty());
    for (const auto& c : cases) {
        auto g = std::make_shared<GameData>();
        g->timeSave->currentDayIndex = c.weekday;
        g->timeSave->clock = c.clock;
        g->timeSave->inNight = c.night;
        GameDataHandler::SetGameData(g);
        engine::PlayerPrefs::SetInt("AuctionClock", c.auctionClock);
        EXPECT_EQ(MobileNotificationManager::ChooseReturnReminder(), c.expected) << c.weekday << " " << c.clock;
    }
    // Two saves leave one reminder of a type, due an hour after the second.
    GameDataHandler::SetGameData(std::make_shared<GameData>());
    SaveManager::SaveSteamCloud();
    SaveManager::SaveSteamCloud();
    // A size of one also shows that the ChooseReturnReminder calls above only picked a type and
    // queued nothing.
    ASSERT_EQ(n->Pending().size(), 1u);
    EXPECT_EQ(n->Pending()[0].delaySeconds, 3600.0);
}
