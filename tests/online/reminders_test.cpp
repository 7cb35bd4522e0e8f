/*
 * Runs a MobileNotificationManager through scheduling, falling due, focus changes and restarts,
 * and checks which reminders stay pending and which reach the player. The fixture stands in for
 * the outside world: the manager reads its time from clock, its desktop notices go to tray and its
 * toasts to toasts. A test sets reminders, moves clock by hand, steps a frame and looks at Pending
 * and ShownNotices. The tray must be installed before a manager is made, because making one
 * already clears it. Once UseFile has named a file, pending reminders are stored there, and the
 * last two tests load such files, whole and damaged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "base/hub/HubNotices.h"
#include "model/save/GameDataHandler.h"
#include "engine/backend/DesktopNotice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/MobileNotificationManager.h"
#include "support/BadFiles.h"
#include "support/ProcessState.h"

namespace {

namespace fs = std::filesystem;
using T = NotificationType;

// A fake desktop notification service: what it shows and closes.
struct FakeTray {
    // Ids in the order of the calls; a notice that could not be shown is not listed.
    std::vector<int> shown, closed;
    int clears = 0;
    // When false, showHandler reports failure, and the manager has to fall back to a toast.
    bool works = true;
    void Install() {
        // The handlers capture this object by address, so it must not move or go away while they
        // are installed.
        engine::DesktopNotice::showHandler = [this](int id, const std::string&, const std::string&) {
            if (works) shown.push_back(id);
            return works;
        };
        engine::DesktopNotice::closeHandler = [this](int id) { closed.push_back(id); };
        engine::DesktopNotice::closeAllHandler = [this] { ++clears; };
    }
};

class RemindersTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        // The process id and the test name keep runs side by side apart. The folder is removed
        // here but not created, so a test begins without it.
        dir = fs::temp_directory_path() / ("carlot_reminders_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        tray.Install();
        manager = Make();
        EventManager::NewNotification = [this](std::string text, float) { toasts.push_back(text); };
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
        fs::remove_all(dir);
    }
    MobileNotificationManager* Make() {
        auto* m = engine::CreateGameObject("Reminders")->AddComponent<MobileNotificationManager>();
        // The lambda reads clock when it is called, so a test moves the manager's time just by
        // changing the field. Whatever the component does while being added runs before this line
        // takes effect.
        m->now = [this] { return clock; };
        return m;
    }
    void SavedAt(int weekday, float hour, bool night = false) {
        // Writes straight into the current save, so game data must be set first.
        auto& t = *GameDataHandler::gameData->timeSave;
        t.currentDayIndex = weekday;
        t.clock = hour;
        t.inNight = night;
    }
    // Keeps the order of Pending, which the comparisons below rely on.
    std::vector<T> PendingTypes() const {
        std::vector<T> out;
        for (auto& s : manager->Pending()) out.push_back(s.type);
        return out;
    }

    fs::path dir;
    std::int64_t clock = 1'800'000'000;
    FakeTray tray;
    // Belongs to its game object: once that object is destroyed the pointer is stale until Make
    // gives a new one.
    MobileNotificationManager* manager = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(RemindersTest, TheReturnReminderFollowsTheSavedDayAndHour) {
    engine::PlayerPrefs::SetInt("AuctionClock", 12);
    struct Case {
        int weekday;
        float hour;
        bool night;
        T expected;
    };
    // With AuctionClock at 12, day 4 at 10.0 gives Auction, but 12.0 is already too late and gives
    // Neighbourhood. Days 2, 5 and 7 give CarMarket by day, even at 18.0. Night comes before the
    // weekday: day 4 at 10.0 in the night gives Neighbourhood.
    const Case cases[] = {
        {4, 10.0f, false, T::Auction},      {4, 12.0f, false, T::Neighbourhood}, {1, 11.5f, false, T::Auction},
        {6, 13.0f, false, T::Neighbourhood}, {2, 10.0f, false, T::CarMarket},    {5, 18.0f, false, T::CarMarket},
        {7, 9.0f, false, T::CarMarket},      {3, 10.0f, false, T::Neighbourhood}, {4, 10.0f, true, T::Neighbourhood},
        {2, 23.0f, true, T::Neighbourhood},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.weekday) + " " + std::to_string(c.hour));
        SavedAt(c.weekday, c.hour, c.night);
        // The cases share one manager, so this call must replace the reminder of the case before;
        // if it added one, the size check would fail from the second case on.
        manager->CallRandomNotification();
        ASSERT_EQ(manager->Pending().size(), 1u);
        EXPECT_EQ(manager->Pending()[0].type, c.expected);
        EXPECT_EQ(manager->Pending()[0].dueUnix, clock + 3600);
    }
}

TEST_F(RemindersTest, TwoSavesWithinAnHourLeaveOneReminderDueAnHourAfterTheSecond) {
    engine::PlayerPrefs::SetInt("AuctionClock", 12);
    SavedAt(4, 10.0f);
    manager->CallRandomNotification();
    // 20 minutes on, the first reminder still has 2400 seconds to run.
    clock += 1200;
    SavedAt(5, 10.0f);
    manager->CallRandomNotification();
    // Day 4 gave Auction and day 5 gives CarMarket, so the type tells which of the two reminders
    // survived.
    EXPECT_EQ(PendingTypes(), std::vector<T>{T::CarMarket});
    EXPECT_EQ(manager->Pending()[0].dueUnix, clock + 3600);
    // No game data: nothing.
    GameDataHandler::SetGameData(nullptr);
    manager->CallRandomNotification();
    // The earlier reminder stays pending: missing game data does not cancel it.
    EXPECT_EQ(manager->Pending().size(), 1u);
}

TEST_F(RemindersTest, TheTextIsOneOfTheTypesDescriptionsWithTheOfficeNameFilledIn) {
    MobileNotificationDataForAndroid rec;
    rec.notificationType = T::Repair;
    rec.DescriptionList = {"Your car at {0} is ready"};
    MobileNotificationDataForAndroid plain;
    plain.notificationType = T::FreeGifts;
    plain.DescriptionList = {"Gifts are waiting"};
    MobileNotificationDataForAndroid empty;
    empty.notificationType = T::DailyReward;
    MobileNotificationDataForAndroid second;  // a later record of a type loses
    second.notificationType = T::Repair;
    second.DescriptionList = {"other"};
    // Replaces the whole list, so a type not named here, such as GoldCase below, has no record.
    // The first record of a type wins, so the order of rec and second matters.
    manager->mobileNotificationData.AndroidNotifications = {rec, plain, empty, second};
    using P = MobileNotificationManager::Platform;
    GameDataHandler::gameData->officeData->officeName = "Ada Motors";
    EXPECT_EQ(manager->GetNotificationDescription(T::Repair, P::Android), "Your car at Ada Motors is ready");
    GameDataHandler::gameData->officeData->officeName = "";
    EXPECT_EQ(manager->GetNotificationDescription(T::FreeGifts, P::Android), "Gifts are waiting");
    EXPECT_EQ(manager->GetNotificationDescription(T::DailyReward, P::Android), "");
    // Records are looked up per platform: the one set for Android does not answer for iOS.
    EXPECT_EQ(manager->GetNotificationDescription(T::Repair, P::iOS), "");
    // A type without a record schedules nothing; an empty list still sends.
    manager->SetNotification(T::GoldCase, 60);
    manager->SetNotification(T::DailyReward, 60);
    EXPECT_EQ(PendingTypes(), std::vector<T>{T::DailyReward});
    EXPECT_EQ(manager->mobileNotificationData.GetNotificationIdentifierForIos(T::Repair), "");
}

TEST_F(RemindersTest, DelaysThatAreNotAheadScheduleNothingAndFarOnesAreCapped) {
    struct Case {
        double delay;
        bool scheduled;
        std::int64_t due;
    };
    // Infinity is refused and not capped, while the finite 1e12 is cut to 366 days, 31,622,400
    // seconds ahead. NaN needs its own care, since a plain test for delay < 0 is false for it.
    // Zero is accepted and due at once.
    const Case cases[] = {
        {-1.0, false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
        {0.0, true, clock},
        {90.0, true, clock + 90},
        {1e12, true, clock + 366LL * 24 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        // Clears what the case before left, so a refused delay shows as zero pending wherever it
        // stands in the table.
        manager->CancelNotification(T::Repair);
        manager->SetNotification(T::Repair, c.delay);
        ASSERT_EQ(manager->Pending().size(), c.scheduled ? 1u : 0u);
        if (c.scheduled) {
            EXPECT_EQ(manager->Pending()[0].dueUnix, c.due);
        }
    }
}

TEST_F(RemindersTest, ADueReminderShowsOnlyWhileTheGameIsAwayAndFocusClearsIt) {
    manager->SetNotification(T::Repair, 60);
    manager->SetNotification(T::FreeGifts, 120);
    // In the game: a reminder falling due is removed, not shown.
    clock += 61;
    // Moving clock is followed by a frame so that the manager can notice the time. At 61 seconds
    // Repair, set for 60, is due and FreeGifts, set for 120, is not.
    engine::Runtime::Current().StepFrames(1);
    EXPECT_EQ(PendingTypes(), std::vector<T>{T::FreeGifts});
    EXPECT_TRUE(tray.shown.empty());
    EXPECT_TRUE(manager->ShownNotices().empty());
    // Away from the window: shown on the desktop, and closed on return.
    manager->OnApplicationFocus(false);
    clock += 60;
    engine::Runtime::Current().StepFrames(1);
    // 3 is the id of the FreeGifts reminder, and the notice is closed by the same id when focus
    // returns.
    EXPECT_EQ(tray.shown, std::vector<int>{3});
    ASSERT_EQ(manager->ShownNotices().size(), 1u);
    EXPECT_TRUE(manager->ShownNotices()[0].desktop);
    manager->OnApplicationFocus(true);
    EXPECT_EQ(tray.closed, std::vector<int>{3});
    // No notification service: a toast instead.
    tray.works = false;
    manager->SetNotification(T::Repair, 10);
    manager->OnApplicationFocus(false);
    clock += 11;
    engine::Runtime::Current().StepFrames(1);
    // One toast in total also shows that neither the reminder dropped in the game nor the one
    // shown on the desktop raised a toast.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_FALSE(manager->ShownNotices().back().desktop);
}

TEST_F(RemindersTest, CancelByIdRemovesThePendingOneAndLeavesTheOthers) {
    manager->SetNotification(T::Repair, 600);
    manager->SetNotification(T::Repair2, 600);
    manager->SetNotification(T::Repair, 900);  // same id: replaced
    // Setting an id again removes the old entry and appends the new one, so Repair now comes last.
    // The extra parentheses keep the macro from splitting its arguments at the comma in the
    // braces.
    EXPECT_EQ(PendingTypes(), (std::vector<T>{T::Repair2, T::Repair}));
    manager->CancelNotification(T::Repair);
    EXPECT_EQ(PendingTypes(), std::vector<T>{T::Repair2});
}

TEST_F(RemindersTest, PendingRemindersAreKeptInTheDataFolderAndStartClearsTheOldOnes) {
    EXPECT_EQ(tray.clears, 1);  // the first start cleared the tray
    const std::string file = (dir / "notifications.json").string();
    manager->UseFile(file);
    manager->SetNotification(T::Repair, 600);
    manager->SetNotification(T::DailyReward, 24 * 3600);
    ASSERT_TRUE(fs::exists(file));

    // The next run, 20 minutes on: the repair fell due while closed and is gone.
    MobileNotificationManager::ResetInstanceForTests();
    engine::Destroy(manager->gameObject());
    // 1200 seconds pass the repair's 600 but leave the daily reward 85,200 seconds ahead.
    clock += 1200;
    manager = Make();
    EXPECT_EQ(tray.clears, 2);
    manager->UseFile(file);
    EXPECT_EQ(PendingTypes(), std::vector<T>{T::DailyReward});
    // The due time is kept as an absolute time: it counts from when the reminder was set, 1200
    // seconds before this run, and not from the load.
    EXPECT_EQ(manager->Pending()[0].dueUnix, clock - 1200 + 24 * 3600);

    // A damaged file: a warning and no reminders, never a crash.
    { std::ofstream(file) << "{not json"; }
    engine::LogCapture logs;
    manager->UseFile(file);
    // UseFile replaces the list in memory as well: the daily reward loaded above is gone.
    EXPECT_TRUE(manager->Pending().empty());
    EXPECT_TRUE(logs.Contains("not readable"));
}

TEST_F(RemindersTest, AHostileFileKeepsWhatCanBeReadAndSaysWhyTheRestWasNot) {
    const std::string file = (dir / "notifications.json").string();
    // The test writes the files itself here, so it must make the folder that the fixture left
    // missing.
    fs::create_directories(dir);
    // An hour ahead, so that an entry which disappears does so for its damage and not for having
    // fallen due.
    const std::string due = std::to_string(clock + 3600);
    const std::string good = "[{\"id\":4,\"due\":" + due + ",\"title\":\"Daily\",\"text\":\"Come back\"}]";
    struct Case {
        std::string name;
        std::string bytes;
        bad_files::Damage write;
        std::vector<T> kept;
        const char* why;  // in the warning; empty: no warning
    };
    std::vector<Case> cases;
    for (bad_files::Damage d : bad_files::kAll) {
        using D = bad_files::Damage;
        // These two kinds of damage can still be read, so no warning is expected. HugeNumbers
        // keeps the reminder, WrongShape yields none.
        const bool readable = d == D::HugeNumbers || d == D::WrongShape;
        const char* why = d == D::DeepNesting ? "nested deeper than" : d == D::ClaimedHuge ? "larger than" : "not readable";
        cases.push_back({bad_files::Name(d), bad_files::Damaged(good, d), d,
                         d == D::HugeNumbers ? std::vector<T>{T::DailyReward} : std::vector<T>{}, readable ? "" : why});
    }
    // A bad id or due time drops its entry, a bad text only itself; a number too large for an id is no id.
    cases.push_back({"wrong field kinds",
                     "[{\"id\":\"4\",\"due\":" + due + "},{\"id\":4,\"due\":" + due + ",\"title\":7}," +
                         "{\"id\":1e30,\"due\":" + due + "},{\"id\":2,\"due\":\"soon\"}," +
                         "{\"id\":5,\"due\":" + due + ",\"title\":\"Auction\",\"text\":[\"x\"]}]",
                     bad_files::Damage::Empty, {T::DailyReward, T::Auction}, ""});
    for (const auto& c : cases) {
        ASSERT_TRUE(bad_files::Write(file, c.bytes, c.write)) << c.name;
        // A new capture for each case, so that a warning about an earlier file cannot satisfy the
        // checks below.
        engine::LogCapture logs;
        // One manager reads the files in turn, so a case also checks that no reminder is left over
        // from the one before.
        manager->UseFile(file);
        EXPECT_EQ(PendingTypes(), c.kept) << c.name;
        if (*c.why) {
            EXPECT_TRUE(logs.Contains("notifications.json")) << c.name;
            EXPECT_TRUE(logs.Contains(c.why)) << c.name;
        }
        fs::remove(file);
    }
}

}  // namespace
