/*
 * Follows analytics events from the game calls to the services. The first tests read the manager's
 * recorded events and check ids and values. The sink tests then look at the JSON lines on disk:
 * day files under a size cap, and an outbox that holds lines until they are confirmed. The
 * uploader tests take batches from that outbox, answer each send by hand and move a fake clock, so
 * waits and retries need no real time. Files are read only after a Flush, and each test on disk
 * works in a folder of its own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/hub/HubAds.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "engine/task/MainThread.h"
#include "engine/task/Task.h"
#include "online/analytics/AnalyticsSink.h"
#include "online/analytics/AnalyticsUploader.h"
#include "online/services/ServicesApi.h"
#include "support/AdsSupport.h"
#include "support/BadFiles.h"
#include "support/ProcessState.h"

namespace {

namespace fs = std::filesystem;
using G = GameAnalyticsEventManager;

// The least a car needs for the events: brand and model. Its transform is null, so the event code
// under test may read only the car data.
class NamedCar : public ICar {
public:
    NamedCar(std::string brand, std::string model) : data_(std::make_shared<CarData>()) {
        data_->brand = std::move(brand);
        data_->model = std::move(model);
    }
    std::shared_ptr<CarData> GetCarData() const override { return data_; }
    void SetCarData(std::shared_ptr<CarData> data) override { data_ = std::move(data); }
    engine::Transform* GetTransform() const override { return nullptr; }

private:
    std::shared_ptr<CarData> data_;
};

// The process id and the tag keep tests that run side by side apart. Leftovers are removed but the
// folder is not created, so a test that needs it first must make it, and another can use the path
// for a plain file.
fs::path TempDir(const char* tag) {
    auto d = fs::temp_directory_path() / ("carlot_analytics_" + std::to_string(::getpid()) + "_" + tag);
    fs::remove_all(d);
    return d;
}

// A line that is not JSON throws here and fails the test. Files come in no fixed order, so checks
// by index rely on there being just one file.
std::vector<nlohmann::json> Lines(const fs::path& folder) {
    std::vector<nlohmann::json> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    }
    return out;
}

// The event list is static and outlives the manager, so the process state is reset on both sides
// of each test to let counts start at zero.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        manager = engine::CreateGameObject("GameAnalytics")->AddComponent<G>();
    }
    void TearDown() override { carlot::test::ResetProcessState(); }
    G* manager = nullptr;
};

TEST_F(AnalyticsTest, TheHubChannelsSendTheCarAndPanelEvents) {
    NamedCar car("Volta", "Sprint 1.6");
    EventManager::OfficeEvents.SellCar.Invoke(&car);
    EventManager::OfficeEvents.BuyCar.Invoke(&car);
    EventManager::UIEvents.OpenGasStationPanel.Invoke();
    EventManager::UIEvents.OpenBlackMarketPanel.Invoke();
    EXPECT_EQ(G::Count("CarDatas:Car_Sold:Volta Sprint 1.6"), 1);
    EXPECT_EQ(G::Count("CarDatas:Car_Bought:Volta Sprint 1.6"), 1);
    EXPECT_EQ(G::Count("CarServices:Car_Gas_Station"), 1);
    EXPECT_EQ(G::Count("Extras:Black_Market_Interaction"), 1);
    // Disabling the manager has to drop its channel handlers: the second sale leaves the count at
    // 1.
    manager->SetEnabled(false);
    EventManager::OfficeEvents.SellCar.Invoke(&car);
    EXPECT_EQ(G::Count("CarDatas:Car_Sold:Volta Sprint 1.6"), 1);
}

TEST_F(AnalyticsTest, IdsAndValuesOfTheDirectCalls) {
    // Levels come in counted from zero and are reported from one: 2 becomes Upgrade_3 and 0
    // becomes Upgrade_1. The mission chest number further down is reported unchanged.
    G::OnUpgradeOfficeLevel(2);
    G::OnUpgradeCaravanLevel(0);
    G::OnClickCredit(15000.0f);
    G::OnDecorationItemBuy("Wall", "Poster");
    G::OnUseHVCoin("Wheel Tuning");
    G::OnMissionChestClaimed(1);
    G::OnBargainResult(true);
    G::OnBargainResult(false);
    const auto& e = G::Events();
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0].name, "Extras:Decoration:Office_Upgrade_3");
    EXPECT_EQ(e[1].name, "Extras:Decoration:Caravan_Upgrade_1");
    EXPECT_EQ(e[2].name, "UIEvents:Click_UI:Credit:");
    // The amount travels as a separate value and not in the id, so credits of different size share
    // one id.
    ASSERT_TRUE(e[2].value.has_value());
    EXPECT_FLOAT_EQ(*e[2].value, 15000.0f);
    EXPECT_EQ(e[3].name, "Extras:Decoration:Wall_Poster");
    EXPECT_EQ(e[4].name, "Extras:Use_HVCoin:Wheel Tuning");
    EXPECT_EQ(e[5].name, "MissionChest_Claimed: 1");
    EXPECT_EQ(e[6].name, "CarDatas:Bargain:Succes");
    EXPECT_EQ(e[7].name, "CarDatas:Bargain:Failed");
}

TEST_F(AnalyticsTest, TheAdManagerRaisesEveryAdEventAtItsPlace) {
    auto* ads = engine::CreateGameObject("Ads")->AddComponent<MaxAdManager>();
    ads_support::Use(ads, true);
    engine::Runtime::Current().StepFrames(1);
    ads->StartInterstitialAdsCountdown();
    // Has to outlast the countdown, or the channel request below would show nothing.
    engine::Runtime::Current().StepSeconds(91.0f);
    EventManager::OnShowInterstitialAd.Invoke(MaxAdManager::InterstitialAdType::TopPist);
    ads->ShowRewardedHC();
    // The first three ids come from the interstitial, the other four from the rewarded ad. Exactly
    // one of each also rules out events raised twice.
    for (const char* id : {"Ads: TopPist Showed", "Ads:IntersititialVideoStarted", "Ads:IntersititialVideoDisplayed",
                           "Ads:RewardedVideoOnOpened", "Ads:RewardedVideoOnClosed", "Extras:Watch_Reward_Ads:RewardedAd",
                           "Extras:Earn_HVCoin"})
        EXPECT_EQ(G::Count(id), 1) << id;
}

TEST_F(AnalyticsTest, PricesAreReportedToTwoDecimalsAndNothingBeforeTheServiceIsReady) {
    struct Case {
        double price, reported;
    };
    // Rounded to the nearest cent, not cut off: 4.999 becomes 5.00, while 0.994 falls to 0.99.
    // 9.999 checks the carry into a new digit.
    for (const Case c : {Case{4.999, 5.0}, Case{0.994, 0.99}, Case{9.999, 10.0}, Case{12.0, 12.0}})
        EXPECT_DOUBLE_EQ(FirebaseAnalyticsManager::RoundPrice(c.price), c.reported) << c.price;

    const fs::path dir = TempDir("ready");
    // The sink is open from the start, so only the service not being ready can keep the first two
    // events out of the file.
    manager->OpenSink(dir.string());
    engine::LogCapture logs;
    FirebaseAnalyticsManager::LogAdImpression("net", "Repair", "Rewarded", 0.01, "USD");
    FirebaseAnalyticsManager::LogInAppPurchase("t1", "pack", "Pack", 4.999, "USD", 1);
    EXPECT_FALSE(logs.Contains("Logged"));
    // Missing dependencies keep the service off for the run.
    FirebaseAnalyticsManager::checkDependencies = [] { return FirebaseAnalyticsManager::DependencyStatus::UnavailableMissing; };
    engine::CreateGameObject("App analytics")->AddComponent<FirebaseAnalyticsManager>();
    EXPECT_FALSE(FirebaseAnalyticsManager::isInitialized);
    // Drops the first instance so that the second component starts up by itself and meets the new
    // dependency answer.
    FirebaseAnalyticsManager::ResetInstanceForTests();
    FirebaseAnalyticsManager::checkDependencies = [] { return FirebaseAnalyticsManager::DependencyStatus::Available; };
    engine::CreateGameObject("App analytics 2")->AddComponent<FirebaseAnalyticsManager>();
    ASSERT_TRUE(FirebaseAnalyticsManager::isInitialized);
    FirebaseAnalyticsManager::LogInAppPurchase("t2", "pack", "Pack", 4.999, "USD", 1);
    EXPECT_TRUE(logs.ContainsExact("Logged IAP: Pack - 5.00 USD"));
    manager->Sink()->Flush();
    const auto lines = Lines(dir);
    ASSERT_EQ(lines.size(), 1u);  // the early two were dropped, not queued
    EXPECT_EQ(lines[0]["event"], "purchase");
    // Parameters are a list of objects with one key each, so their order is part of the format:
    // the transaction id is first and the price fourth.
    EXPECT_EQ(lines[0]["params"][0]["transaction_id"], "t2");
    EXPECT_DOUBLE_EQ(lines[0]["params"][3]["value"].get<double>(), 5.0);
    fs::remove_all(dir);
}

TEST_F(AnalyticsTest, EventsGoToADayFileAsJsonLines) {
    const fs::path dir = TempDir("lines");
    manager->OpenSink(dir.string());
    G::OnCarWashEvent();
    G::OnClickCredit(2500.0f);
    attribution::SendTutorialDone();
    manager->Sink()->Flush();
    std::vector<fs::path> files(fs::directory_iterator(dir), fs::directory_iterator{});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".jsonl");
    const auto lines = Lines(dir);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["id"], "CarServices:Car_Wash");
    // An event without an amount leaves the field out instead of writing zero or null.
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_EQ(lines[1]["value"], 2500.0);
    EXPECT_EQ(lines[2]["kind"], "attribution");
    // Compared with the token of a default settings object, so the test follows that setting when
    // it changes.
    EXPECT_EQ(lines[2]["token"], AdjustToken_SO{}.AndroidEventID);
    fs::remove_all(dir);
}

TEST(AnalyticsSink, TheFolderStaysUnderItsCapByRemovingTheOldestDays) {
    const fs::path dir = TempDir("cap");
    // TempDir leaves the folder missing, and the old day files have to be there before the sink
    // opens.
    fs::create_directories(dir);
    for (const char* day : {"2026-01-01.jsonl", "2026-01-02.jsonl", "2026-01-03.jsonl"})
        std::ofstream(dir / day) << std::string(400, 'x') << "\n";
    {
        analytics::AnalyticsSink sink(dir, 1000);
        sink.Append(R"({"id":"a"})");
        sink.Flush();
    }
    // 3 x 401 bytes and today's line pass 1000: the oldest day goes, enough to fit.
    EXPECT_FALSE(fs::exists(dir / "2026-01-01.jsonl"));
    // Removing one day leaves 802 bytes, and today's short line still fits under 1000, so the
    // second day must survive.
    EXPECT_TRUE(fs::exists(dir / "2026-01-02.jsonl"));
    EXPECT_TRUE(fs::exists(dir / "2026-01-03.jsonl"));
    // Today's file alone never passes the cap: lines past it are dropped.
    {
        analytics::AnalyticsSink sink(dir, 1000);
        // 200 lines of 16 bytes with their newline make 3200 bytes, over three times the cap, so
        // dropping old days alone cannot make them fit.
        for (int i = 0; i < 200; ++i) sink.Append(R"({"id":"filler"})");
        sink.Flush();
    }
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir)) total += e.file_size();
    EXPECT_LE(total, 1000u);
    // Zero is the first day of the Unix epoch. Year, month and day are padded with zeros, so
    // sorting the names also sorts the days.
    EXPECT_EQ(analytics::AnalyticsSink::DayFileName(0), "1970-01-01.jsonl");
    fs::remove_all(dir);
}

TEST(AnalyticsSink, AnUnwritableFolderDropsEventsAndReportsItOnce) {
    // A folder cannot be made below a regular file, whatever rights the test runs with, which
    // makes the failure dependable.
    const fs::path file = TempDir("blocked");
    std::ofstream(file) << "a file where the folder should be";
    {
        analytics::AnalyticsSink sink(file / "analytics");
        sink.Append("{}");
        sink.Flush();
        // Fails a second time before anyone asks, yet both failures together give a single report.
        sink.Append("{}");
        sink.Flush();
        EXPECT_TRUE(sink.TakeFailure());
        EXPECT_FALSE(sink.TakeFailure());  // reported once
    }
    fs::remove(file);
}

TEST(AnalyticsSink, TheOutboxKeepsLinesUntilTheServicesTookThemAlsoAcrossRuns) {
    const fs::path dir = TempDir("outbox");
    const fs::path pending = dir / analytics::AnalyticsSink::kOutboxFile;
    {
        analytics::AnalyticsSink sink(dir);
        sink.Append(R"({"id":"before"})");  // only lines from the outbox on are sent
        sink.EnableOutbox();
        for (const char* id : {"a", "b", "c"}) sink.Append(std::string(R"({"id":")") + id + "\"}");
        // Peeking copies the oldest lines and removes nothing. `last` marks where the batch ends,
        // and confirming takes that mark.
        auto batch = sink.PeekOutbox(2);
        EXPECT_EQ(batch.lines, (std::vector<std::string>{R"({"id":"a"})", R"({"id":"b"})"}));
        // Added between the peek and the confirmation; it lies behind the mark and so has to stay.
        sink.Append(R"({"id":"d"})");
        // A refused batch is simply not confirmed: the same lines come again.
        EXPECT_EQ(sink.PeekOutbox(2).lines, batch.lines);
        sink.ConfirmSent(batch.last);
        sink.ConfirmSent(batch.last);  // a second answer for the same batch removes nothing more
        // Four lines went in and two were confirmed, which leaves c and d. Had the mark been a
        // mere count, the second confirmation would have removed those too.
        EXPECT_EQ(sink.OutboxSize(), 2u);
        sink.Flush();
    }
    // The game quit, a crash cut one line short; the next run sends what is left first.
    std::ofstream(pending, std::ios::app) << R"({"id":"cu)";
    {
        analytics::AnalyticsSink sink(dir);
        // Enabling reads the file of the earlier run. The cut line is left out, and c and d come
        // before anything appended now.
        sink.EnableOutbox();
        sink.Append(R"({"id":"e"})");
        EXPECT_EQ(sink.PeekOutbox(10).lines,
                  (std::vector<std::string>{R"({"id":"c"})", R"({"id":"d"})", R"({"id":"e"})"}));
        sink.ConfirmSent(sink.PeekOutbox(10).last);
        sink.Flush();
        EXPECT_FALSE(fs::exists(pending));  // nothing left to send
        // Past the cap the oldest unsent lines go.
        for (size_t i = 0; i < analytics::AnalyticsSink::kOutboxLines + 3; ++i)
            sink.Append("{\"n\":" + std::to_string(i) + "}");
        EXPECT_EQ(sink.OutboxSize(), analytics::AnalyticsSink::kOutboxLines);
        // Three lines more than the cap went in, so 0, 1 and 2 were pushed out and 3 is now the
        // oldest.
        EXPECT_EQ(sink.PeekOutbox(1).lines[0], R"({"n":3})");
        sink.Flush();
    }
    {
        // A full outbox must also come back whole from disk, neither trimmed nor doubled.
        analytics::AnalyticsSink again(dir);
        again.EnableOutbox();
        EXPECT_EQ(again.OutboxSize(), analytics::AnalyticsSink::kOutboxLines);
        again.Flush();
    }
    fs::remove_all(dir);
}

// A fake services call the test answers by hand.
struct ManualSend {
    std::vector<engine::Json> bodies;
    std::vector<engine::TaskCompletionSource<engine::Json>> answers;
    // The function keeps a pointer to this object, so the ManualSend has to outlive the uploader;
    // the tests declare it first.
    analytics::AnalyticsUploader::Send Fn() {
        return [this](const engine::Json& body) {
            bodies.push_back(body);
            // One answer is added for each body, so the last of both belong to the latest send.
            // The task stays open until the test sets a result or an error.
            answers.emplace_back();
            return answers.back().task();
        };
    }
};

// Six lines go in: two good ones, two nested too deeply, an array where an object is needed and
// one that is not JSON. The four bad ones must not hold back the good ones or change their order.
TEST(AnalyticsUploader, UnreadableOrTooDeepLinesOfTheOutboxAreDroppedWithAWarning) {
    carlot::test::ResetProcessState();
    const fs::path dir = TempDir("upload_hostile");
    analytics::AnalyticsSink sink(dir);
    sink.EnableOutbox();
    ManualSend send;
    analytics::AnalyticsUploader up(sink, send.Fn());
    up.clock = [] { return 1000.0; };
    // A batch is copied and written out whole: a line nested past the bound
    // would overflow the stack there.
    const std::string lines[] = {
        R"({"n":1})",
        "{\"deep\":" + bad_files::Deep() + "}",
        "{\"deep\":" + bad_files::Deep(300) + "}",
        "[1]",
        "{not json",
        R"({"n":2})",
    };
    for (const auto& line : lines) sink.Append(line);
    engine::LogCapture logs;
    up.Tick();
    ASSERT_EQ(send.bodies.size(), 1u);
    EXPECT_EQ(send.bodies[0]["events"], engine::Json::parse(R"([{"n":1},{"n":2}])"));
    EXPECT_TRUE(logs.Contains("Analytics: 4 unreadable line(s) of the outbox were dropped"));
    send.answers.back().SetResult(engine::Json{{"stored", 2}});
    // The answer is handled on the main thread and one step may queue the next, so the queue is
    // drained several times.
    for (int i = 0; i < 3; ++i) engine::MainThread::Drain();
    EXPECT_EQ(sink.OutboxSize(), 0u);  // the dropped lines are not sent again
    sink.Flush();
    fs::remove_all(dir);
}

TEST(AnalyticsSink, ADamagedOutboxFileIsReadWithinItsBound) {
    carlot::test::ResetProcessState();
    const fs::path dir = TempDir("outbox_hostile");
    fs::create_directories(dir);
    const std::string pending = (dir / analytics::AnalyticsSink::kOutboxFile).string();
    // Two whole lines, so an expected size of 1 means that one survived the damage and 2 that both
    // places still hold a line.
    const std::string good = "{\"n\":1}\n{\"n\":2}\n";
    for (bad_files::Damage d : {bad_files::Damage::Half, bad_files::Damage::RandomBytes,
                                bad_files::Damage::DeepNesting, bad_files::Damage::ClaimedHuge}) {
        ASSERT_TRUE(bad_files::Write(pending, bad_files::Damaged(good, d), d)) << bad_files::Name(d);
        engine::LogCapture logs;
        // A new sink each round, since the file is read when the outbox is enabled.
        analytics::AnalyticsSink sink(dir);
        sink.EnableOutbox();
        // A cut line is no event; a deep one is kept for the uploader to drop; a 2 GB file is not read.
        const size_t expected = d == bad_files::Damage::DeepNesting ? 2u : d == bad_files::Damage::Half ? 1u : 0u;
        EXPECT_EQ(sink.OutboxSize(), expected) << bad_files::Name(d);
        if (d == bad_files::Damage::ClaimedHuge) {
            EXPECT_TRUE(logs.Contains("larger than 64 MB")) << bad_files::Name(d);
        }
        sink.Flush();
    }
    fs::remove_all(dir);
}

// Walks the uploader through its states with one clock: idle, sending, waiting after a failure,
// sending again, taken, and dropped. `now` runs on through the whole test, so each step depends on
// the ones before it.
TEST(AnalyticsUploader, SendsOneBatchAtATimeAndKeepsOrDropsItByTheAnswer) {
    carlot::test::ResetProcessState();
    const fs::path dir = TempDir("upload");
    analytics::AnalyticsSink sink(dir);
    sink.EnableOutbox();
    ManualSend send;
    analytics::AnalyticsUploader up(sink, send.Fn());
    double now = 1000;
    // Reads `now` by reference, so moving the variable is all it takes to let time pass.
    up.clock = [&] { return now; };
    // Settles the latest send, with an error or with success when the pointer is null, and then
    // lets the uploader react before the test looks.
    auto answer = [&](std::exception_ptr error) {
        if (error)
            send.answers.back().SetException(error);
        else
            send.answers.back().SetResult(engine::Json{{"stored", 1}});
        for (int i = 0; i < 3; ++i) engine::MainThread::Drain();
    };
    auto err = [](services::ErrorKind kind, bool noAnswer = false) {
        return std::make_exception_ptr(services::ServicesError(kind, "x", noAnswer));
    };

    up.Tick();  // nothing to send: looks again later
    EXPECT_TRUE(send.bodies.empty());
    EXPECT_EQ(up.nextTry(), now + analytics::AnalyticsUploader::kIdleSeconds);
    for (int i = 0; i < 60; ++i) sink.Append("{\"n\":" + std::to_string(i) + "}");
    // New lines are picked up at the next look, so the clock is moved to the end of the idle wait.
    now = up.nextTry();
    up.Tick();
    up.Tick();  // one batch in flight at a time
    ASSERT_EQ(send.bodies.size(), 1u);
    EXPECT_EQ(send.bodies[0]["events"].size(), analytics::AnalyticsUploader::kBatchLines);
    EXPECT_EQ(send.bodies[0]["events"][0]["n"], 0);

    // Unreachable, busy or failing services keep the batch; the waits double up to the cap.
    struct Case {
        std::exception_ptr error;
        double wait;
    } failures[] = {
        {err(services::ErrorKind::Other, true), 30}, {err(services::ErrorKind::RateLimit), 60},
        {err(services::ErrorKind::Other), 120},      {err(services::ErrorKind::Authentication), 240},
        {err(services::ErrorKind::NotFound), 480},   {err(services::ErrorKind::Other, true), 600},
        {err(services::ErrorKind::Other, true), 600},
    };
    for (const auto& c : failures) {
        answer(c.error);
        // The wait counts from the moment of the answer: 30 s doubles to 480 s over five failures,
        // and the sixth would be 960 s but is held at 600 s. The kind of error does not matter
        // here, only that it may pass.
        EXPECT_EQ(up.nextTry(), now + c.wait);
        EXPECT_EQ(sink.OutboxSize(), 60u);
        // One second before the retry is due a tick must do nothing, and at the due second it must
        // send. Both steps together add exactly the wait, so the next row starts on time.
        now += c.wait - 1;
        up.Tick();
        EXPECT_FALSE(up.sending());  // not before its time
        now += 1;
        up.Tick();
        ASSERT_TRUE(up.sending());
        EXPECT_EQ(send.bodies.back()["events"][0]["n"], 0);  // the same batch again
    }
    answer(nullptr);  // taken: the next batch soon, the waits start over
    // The 60 lines less the confirmed batch of 50 leave 10, and the next batch therefore begins
    // with number 50.
    EXPECT_EQ(sink.OutboxSize(), 10u);
    EXPECT_EQ(up.batchesSent(), 1u);
    now = up.nextTry();
    up.Tick();
    EXPECT_EQ(send.bodies.back()["events"].size(), 10u);
    EXPECT_EQ(send.bodies.back()["events"][0]["n"], 50);
    answer(err(services::ErrorKind::Validation));  // never takeable: dropped, not retried for ever
    EXPECT_EQ(sink.OutboxSize(), 0u);
    // Dropped lines leave the outbox but do not count as a batch sent.
    EXPECT_EQ(up.batchesSent(), 1u);
    now = up.nextTry();
    up.Tick();
    // One first send, seven retries and the second batch make nine.
    EXPECT_EQ(send.bodies.size(), 9u);  // the empty outbox sent nothing
    EXPECT_EQ(up.nextTry(), now + analytics::AnalyticsUploader::kIdleSeconds);
    sink.Flush();
    fs::remove_all(dir);
    // These tests have no fixture to clean up after them, so the state is reset here by hand.
    carlot::test::ResetProcessState();
}

}  // namespace
