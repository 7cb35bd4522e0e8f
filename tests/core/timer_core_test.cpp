/*
 * Checks how the timer core takes its time from a network source, carries it forward frame by
 * frame and falls back to device time when the source fails or stays silent. FakeTimeSource
 * answers, fails or holds the callback according to its mode, and Element records the ticks it
 * gets. The fixture resets the core's single instance before and after each test, and the tests
 * call Init before they let time run. The parse table at the end needs no core.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calendar_support.h"
#include "core/time/TimerCore.h"
#include "online/NTPServer.h"

using namespace calendar_test;

namespace {

// Network time that answers as a test tells it to.
class FakeTimeSource : public NTPServer {
public:
    // Answer and Fail call back before GetTime returns, so Init can be complete at once. Silent
    // keeps the callback and leaves the caller waiting.
    enum class Mode { Answer, Fail, Silent };
    Mode mode = Mode::Answer;
    std::string text = "2026-03-01T10:00:00";
    int requests = 0;
    // Holds the callback of a Silent request so that a test can answer it after the timeout.
    Callback held;
    void GetTime(Callback done) override {
        ++requests;
        if (mode == Mode::Answer) done({true, text, {}});
        if (mode == Mode::Fail) done({false, {}, "connection refused"});
        if (mode == Mode::Silent) held = std::move(done);
    }
};

// The tests register elements with the core directly, so the other interface methods do nothing
// here.
class Element : public ITimerElement {
public:
    std::vector<DateTime> ticks;
    bool throws = false;
    void InitializeTimer() override {}
    void SetNow(DateTime) override {}
    void UpdateTimer(DateTime now) override {
        // Recorded before the throw, so a failing tick is still counted.
        ticks.push_back(now);
        if (throws) throw std::runtime_error("tick failed");
    }
    void AddTimerElement() override {}
    void RemoveTimerElement() override {}
};

class TimerCoreTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        TimerCore::ResetInstanceForTests();
        source = engine::CreateGameObject("NTP")->AddComponent<FakeTimeSource>();
        core = engine::CreateGameObject("TimerCore")->AddComponent<TimerCore>();
    }
    void TearDown() override {
        TimerCore::ResetInstanceForTests();
        World::TearDown();
    }
    // Only for text in the exact form, because the parsed value is taken without a check.
    static DateTime At(const char* text) { return *TimerCore::ParseNetworkTime(text); }
    FakeTimeSource* source = nullptr;
    TimerCore* core = nullptr;
};

TEST_F(TimerCoreTest, KeepsWallPaceAtSixtyFramesPerSecond) {
    EXPECT_TRUE(core->Init().IsCompletedSuccessfully());
    EXPECT_TRUE(core->isNetworkTime);
    const DateTime start = core->GetNow();
    Frames(3000);  // 50 s at 60 fps
    // One millisecond over 3000 frames leaves no room for rounding each frame: cutting 16.667 ms
    // to 16 ms would lose about 2 seconds here.
    EXPECT_NEAR(start.SecondsUntil(core->GetNow()), 50.0, 0.001);
}

// Adding an element twice still gives one tick per frame, and removing a null or unknown element
// changes nothing.
TEST_F(TimerCoreTest, ElementsAreTickedOnceEachInOrder) {
    core->Init();
    Element a, b;
    core->AddTimerElement(&a);
    core->AddTimerElement(&a);
    core->AddTimerElement(&b);
    core->RemoveTimerElement(nullptr);
    Element stranger;
    core->RemoveTimerElement(&stranger);
    Frames(2);
    EXPECT_EQ(a.ticks.size(), 2u);
    EXPECT_EQ(b.ticks.size(), 2u);
    EXPECT_EQ(a.ticks.back(), core->GetNow());

    a.throws = true;  // a failing element ends that frame's ticking
    engine::LogCapture logs;
    Frames(1);
    // The second element comes after the failing one, so it stays at two ticks for this frame.
    EXPECT_EQ(b.ticks.size(), 2u);
    EXPECT_TRUE(logs.Contains("Timer element failed: tick failed"));
}

TEST_F(TimerCoreTest, AFailedStartRunsOnDeviceTimeAndCorrectsOnALaterFetch) {
    source->mode = FakeTimeSource::Mode::Fail;
    core->retryInterval = 10.0f;
    engine::LogCapture logs;
    EXPECT_TRUE(core->Init().IsCompletedSuccessfully());
    EXPECT_TRUE(logs.ContainsExact("Error fetching server time: connection refused"));
    EXPECT_FALSE(core->isNetworkTime);
    EXPECT_NEAR(core->GetNow().SecondsUntil(DateTime::UtcNow()), 0.0, 5.0);  // universal, not local time

    Element e;
    core->AddTimerElement(&e);
    Frames(5);
    EXPECT_EQ(e.ticks.size(), 5u);  // ticks all the same

    source->mode = FakeTimeSource::Mode::Answer;
    // 660 frames are 11 seconds. The retry comes after 10, so network time has then run for about
    // one second, which the next check allows for with a margin of 0.2.
    Frames(60 * 11);  // the retry
    EXPECT_TRUE(core->isNetworkTime);
    EXPECT_NEAR(At("2026-03-01T10:00:00").SecondsUntil(core->GetNow()), 1.0, 0.2);
}

// The start is still waiting after 4 seconds and finished after 6, which brackets the timeout. It
// ends as a success without network time, so callers of Init are not stopped by a silent server.
TEST_F(TimerCoreTest, AServerThatNeverAnswersTimesOutAfterFiveSeconds) {
    source->mode = FakeTimeSource::Mode::Silent;
    engine::Task<> started = core->Init();
    Frames(60 * 4);
    EXPECT_FALSE(started.IsCompleted());
    EXPECT_FALSE(core->isInitialized);
    Frames(60 * 2);
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_TRUE(core->isInitialized);
    EXPECT_FALSE(core->isNetworkTime);
    // A late answer of the timed-out request is ignored.
    source->held({true, "2000-01-01T00:00:00", {}});
    EXPECT_FALSE(core->isNetworkTime);
}

// Init makes the first request. Resuming adds none and pausing adds one, and no frame runs after
// the refresh, so the time must equal the answer exactly.
TEST_F(TimerCoreTest, APauseRefreshesFromTheNetworkAndResumeDoesNothing) {
    core->Init();
    Frames(60);
    source->text = "2026-03-01T12:00:00";
    engine::Runtime::Current().SendApplicationPause(false);
    EXPECT_EQ(source->requests, 1);
    engine::Runtime::Current().SendApplicationPause(true);
    EXPECT_EQ(source->requests, 2);
    EXPECT_EQ(core->GetNow(), At("2026-03-01T12:00:00"));

    source->mode = FakeTimeSource::Mode::Fail;  // a failed refresh keeps the time
    const DateTime before = core->GetNow();
    engine::Runtime::Current().SendApplicationPause(true);
    EXPECT_EQ(core->GetNow(), before);
}

struct ParseCase {
    const char* text;
    bool ok;
};
class NetworkTimeTextTest : public ::testing::TestWithParam<ParseCase> {};

// The form is date, a capital T and time, with nothing after the seconds. The date must also
// exist: 29 February passes for 2024, a leap year, and fails for 2023, and month 13 fails.
TEST_P(NetworkTimeTextTest, OnlyTheExactFormParses) {
    EXPECT_EQ(TimerCore::ParseNetworkTime(GetParam().text).has_value(), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Table, NetworkTimeTextTest,
                         ::testing::Values(ParseCase{"2026-03-01T10:00:00", true}, ParseCase{"2024-02-29T23:59:59", true},
                                           ParseCase{"2023-02-29T00:00:00", false}, ParseCase{"2026-03-01 10:00:00", false},
                                           ParseCase{"2026-13-01T10:00:00", false}, ParseCase{"", false},
                                           ParseCase{"2026-03-01T10:00:00Z", false}));

}  // namespace
