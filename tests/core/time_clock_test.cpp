/*
 * Checks the game clock and calendar: how time runs from 7:00 to the end of the day at 20:00,
 * which hours are announced, how the texts read, and how days wrap, save and resume. Most tests
 * set the clock's fields directly, run frames of a chosen length and read the hours and day ends
 * recorded from the hub. At the default speed one real second is 13/750 of a game hour, which is
 * what the frame counts are based on. The calendar tests call SetupNewDay or TutorialFirstDay
 * without running frames.
 */
#include <gtest/gtest.h>

#include "model/progression/TutorialManager.h"

#include <vector>

#include "base/hub/HubServices.h"
#include "base/hub/TimeEvents.h"
#include "calendar_support.h"
#include "model/save/GameData.h"
#include "time_support.h"

using namespace calendar_test;
using Info = TimeManager::DayInfo::InfoType;

namespace {

// Subscribes to the hub in SetUp, so hours and endDays cover everything announced since then. A
// test that cares about a later stretch must clear hours itself.
class ClockTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        clock = MakeClock();
        EventManager::TimeEvents.NewClock.Add(this, [this](int h) { hours.push_back(h); });
        EventManager::TimeEvents.OnEndDay.Add(this, [this] { ++endDays; });
    }
    // A running day from the start hour, as after the next-day button.
    void StartRunningDay(float at = 7.0f) {
        Frames(1);  // Start
        clock->clock = at;
        // The clock announces an hour when it differs from the last one, so storing the starting
        // hour keeps it from being announced: a start at 7.0 gives 8 as the first.
        clock->lastClock = (int)at;
        clock->init = true;
    }
    TimeManager* clock = nullptr;
    std::vector<int> hours;
    int endDays = 0;
};

TEST_F(ClockTest, DefaultDayTakes750SecondsAndAnnouncesEightToNineteen) {
    StartRunningDay();
    // A day covers 13 game hours, from 7 to 20, in 750 seconds.
    EXPECT_FLOAT_EQ(clock->speed, 13.0f / 750.0f);
    float endedAt = -1.0f;
    EventManager::TimeEvents.OnEndDay.Add(&endedAt, [&] { endedAt = engine::Time::time; });
    const float start = engine::Time::time;
    // 3040 frames of 0.25 seconds make 760 seconds, ten more than the day needs, so the end is
    // sure to be passed.
    Frames(3040, 0.25f);
    EXPECT_TRUE(clock->isNight);
    // The end is noticed on a frame, so the time may be off by a frame or so; the tolerance is two
    // frames.
    EXPECT_NEAR(endedAt - start, 750.0f, 0.5f);
    std::vector<int> expected;
    for (int h = 8; h <= 19; ++h) expected.push_back(h);
    EXPECT_EQ(hours, expected);  // never the end hour
}

// With usePM false the text is in 24-hour form and the suffix is left out, whatever it holds.
struct ClockTextCase {
    float clock;
    bool usePM;
    const char* suffix;
    const char* text;
};

class ClockTextTest : public ::testing::TestWithParam<ClockTextCase> {};

TEST_P(ClockTextTest, FormatsHoursAndTruncatedMinutes) {
    const auto& c = GetParam();
    EXPECT_EQ(TimeManager::FormatClock(c.clock, c.usePM, c.suffix), c.text);
}

// Minutes are the fraction times 60, cut off and not rounded: 7.9999 gives 59.99 and so 07:59,
// never 07:60. Noon stays 12 while 13 becomes 01. 13.0834 lies just above five minutes past (5/60
// is 0.08333), so that cutting off still gives 05.
INSTANTIATE_TEST_SUITE_P(Table, ClockTextTest,
                         ::testing::Values(ClockTextCase{7.0f, true, "am", "07:00 am"},
                                           ClockTextCase{7.9999f, true, "am", "07:59 am"},
                                           ClockTextCase{12.0f, true, "pm", "12:00 pm"},
                                           ClockTextCase{12.99f, true, "pm", "12:59 pm"},
                                           ClockTextCase{12.5f, true, "pm", "12:30 pm"},
                                           ClockTextCase{13.0f, true, "pm", "01:00 pm"},
                                           ClockTextCase{13.0834f, true, "pm", "01:05 pm"},
                                           ClockTextCase{19.5f, false, "pm", "19:30"},
                                           ClockTextCase{8.25f, false, "am", "08:15"}));

TEST_F(ClockTest, HudShowsPmFromNoonAndAmAfterANewDay) {
    clock->clockText = Label("Clock");
    clock->clockText2 = Label("Clock2");
    StartRunningDay(11.99f);
    clock->lastClock = 11;
    Frames(60, 1.0f);  // past 12:00
    EXPECT_EQ(clock->clockStateString, "pm");
    EXPECT_EQ(Text(clock->clockText.get()).substr(0, 3), "12:");
    EXPECT_EQ(Text(clock->clockText.get()).substr(6), "pm");
    EXPECT_EQ(Text(clock->clockText2.get()), Text(clock->clockText.get()));

    clock->SetupNewDay();
    clock->init = true;
    Frames(1);
    // The suffix has to return to am with the new day; the little time that passes in one frame is
    // cut off, so the minutes still read 00.
    EXPECT_EQ(Text(clock->clockText.get()), "07:00 am");
}

TEST_F(ClockTest, ClockStaysShownAtTheEndOfTheDay) {
    clock->clockText = Label("Clock");
    clock->clockText2 = Label("Clock2");
    // Both passes use the same clock, so the night flags, the last hour and the suffix are all set
    // again below.
    for (bool savedAtNight : {false, true}) {
        SCOPED_TRACE(savedAtNight ? "resumed from a save made at night" : "day ran out");
        // At 19.99 the end is 0.01 hours away, about 0.6 seconds, so the first one-second frame
        // reaches it. The text must then stop at 08:00 pm, although the suffix was left at am.
        StartRunningDay(19.99f);
        clock->isNight = false;
        clock->inNight = savedAtNight;
        clock->lastClock = savedAtNight ? 0 : 19;
        clock->clockStateString = "am";  // a fresh load has not announced an hour yet
        Frames(60, 1.0f);
        EXPECT_TRUE(clock->isNight);
        EXPECT_EQ(Text(clock->clockText.get()), "08:00 pm");
        EXPECT_EQ(Text(clock->clockText2.get()), "08:00 pm");
    }
}

// The first three fields are the date before the new day, the other three the date after it. The
// month day wraps after 30 and the weekday after 7, each on its own, while the total never wraps:
// 30, 3, 60 becomes 1, 4, 61.
struct WrapCase {
    int day, weekday, total;
    int nextDay, nextWeekday, nextTotal;
};

class CalendarWrapTest : public World, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(CalendarWrapTest, NewDayAdvancesMonthDayWeekdayAndTotal) {
    const auto& c = GetParam();
    TimeManager* tm = MakeClock();
    tm->day = c.day;
    tm->currentDayIndex = c.weekday;
    tm->totalDay = c.total;
    tm->SetupNewDay();
    EXPECT_EQ(tm->day, c.nextDay);
    EXPECT_EQ(tm->currentDayIndex, c.nextWeekday);
    // The enum values match the index, so the name and the index must move together.
    EXPECT_EQ((int)tm->dayName, c.nextWeekday);
    EXPECT_EQ(tm->totalDay, c.nextTotal);
    EXPECT_FLOAT_EQ(tm->clock, 7.0f);
    EXPECT_EQ(tm->lastClock, 7);
    EXPECT_EQ(tm->clockStateString, "am");
    EXPECT_FALSE(tm->isNight);
}

INSTANTIATE_TEST_SUITE_P(Table, CalendarWrapTest,
                         ::testing::Values(WrapCase{1, 1, 1, 2, 2, 2}, WrapCase{29, 6, 29, 30, 7, 30},
                                           WrapCase{30, 7, 30, 1, 1, 31}, WrapCase{30, 3, 60, 1, 4, 61},
                                           WrapCase{12, 7, 500, 13, 1, 501}));

TEST_F(ClockTest, SettingTheClockBackAnnouncesNothingUntilItPassesTheLastHour) {
    StartRunningDay(10.5f);
    clock->SetTime(9.0f);
    Frames(1);
    // Drops whatever the jump itself may have announced, so the check below covers just the hours
    // reached by running.
    hours.clear();
    // About 1.7 game hours: from 9 to past 10.7, never past 11.
    Frames(100, 1.0f);
    // Hour 10 is passed again on the way but stays silent, because it had been reached before the
    // clock was set back.
    EXPECT_TRUE(hours.empty());
    EXPECT_LT(clock->clock, 11.0f);

    // Setting the clock to the end hour ends the day on the next frame, with a single OnEndDay.
    clock->SetTime(20.0f);
    Frames(1);
    EXPECT_TRUE(clock->isNight);
    EXPECT_EQ(endDays, 1);
}

TEST_F(ClockTest, LockFreezesTheClockThroughTheHub) {
    StartRunningDay(9.0f);
    EventManager::TimeEvents.LockTime.Invoke(true);
    // Unlocked, these 120 seconds would move the clock by about 2.08 hours, to past 11.
    Frames(120, 1.0f);
    EXPECT_FLOAT_EQ(clock->clock, 9.0f);
    EventManager::TimeEvents.LockTime.Invoke(false);
    // No frame runs between setting and reading, so exactly 12 must come back.
    EventManager::TimeEvents.SetTime.Invoke(12.0f);
    ASSERT_TRUE(EventManager::TimeEvents.GetTime.IsSet());
    EXPECT_FLOAT_EQ(EventManager::TimeEvents.GetTime(), 12.0f);
    ASSERT_TRUE(EventManager::TimeEvents.TimeManager.IsSet());
    EXPECT_EQ(EventManager::TimeEvents.TimeManager(), clock);

    // Disabling the clock must withdraw its hub fields, or callers would keep reaching a clock
    // that is switched off.
    clock->SetEnabled(false);
    EXPECT_FALSE(EventManager::TimeEvents.TimeManager.IsSet());
    EXPECT_FALSE(EventManager::TimeEvents.GetTime.IsSet());
    EXPECT_FALSE(EventManager::TimeEvents.SetTime.IsSet());
}

// The save keeps whole hours, so a game saved at 15:40 resumes at 15:00 and announces 15 again.
// One saved at night announces no hour and is in night again after its first frame.
struct ResumeCase {
    int savedClock;
    bool savedAtNight;
    int firstAnnounced;  // -1: none
    bool nightAfterFirstFrame;
};

class ResumeTest : public ClockTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, LoadedGameResumesAtTheSavedWholeHour) {
    const auto& c = GetParam();
    GameData data;
    data.timeSave->clock = c.savedClock;
    data.timeSave->inNight = c.savedAtNight;
    data.timeSave->totalDay = 9;
    data.timeSave->day = 9;
    data.timeSave->currentDayIndex = 2;
    // Lets Start run before the load, so that loading comes second, as it does for a component
    // already in the scene.
    Frames(1);
    clock->Load(data);
    clock->InitDay();
    // InitDay raises OnEndDay in every row, by day as well, so a handler must look at isNight and
    // not take the event as proof of night.
    EXPECT_EQ(endDays, 1);  // OnEndDay after the load
    EXPECT_TRUE(clock->init);
    Frames(1);
    if (c.firstAnnounced >= 0) {
        ASSERT_FALSE(hours.empty());
        EXPECT_EQ(hours.front(), c.firstAnnounced);
    } else {
        EXPECT_TRUE(hours.empty());
    }
    EXPECT_EQ(clock->isNight, c.nightAfterFirstFrame);
    EXPECT_EQ(clock->dayName, TimeManager::Day::Tuesday);
}

INSTANTIATE_TEST_SUITE_P(Table, ResumeTest,
                         ::testing::Values(ResumeCase{15, false, 15, false},  // saved at 15:40
                                           ResumeCase{7, false, 7, false},    // saved by the sleep sequence
                                           ResumeCase{20, true, -1, true}));  // saved at night

TEST_F(ClockTest, SaveWritesTheWholeHourIntoTheLoadedRecord) {
    GameData data;
    // Loads first because, as the test's name says, Save writes into the record that was loaded.
    clock->Load(data);
    // Saved as 15: the part of an hour is cut off, not rounded to 16.
    clock->clock = 15.7f;
    clock->totalDay = 12;
    clock->day = 12;
    clock->currentDayIndex = 5;
    clock->isNight = true;
    engine::LogCapture logs;
    clock->Save(data);
    EXPECT_EQ(data.timeSave->clock, 15);
    EXPECT_EQ(data.timeSave->totalDay, 12);
    EXPECT_EQ(data.timeSave->day, 12);
    EXPECT_EQ(data.timeSave->currentDayIndex, 5);
    EXPECT_TRUE(data.timeSave->inNight);
    EXPECT_TRUE(logs.ContainsExact("Saving Time Manager"));
    EXPECT_TRUE(logs.ContainsExact("Saving Time Manager Done"));
    EXPECT_FALSE(clock->IsWorkingData());
    EXPECT_EQ(clock->DataID(), "Time");
}

// The tutorial holds its first day at 7:00 and releases it itself; without a
// tutorial in the scene the first day runs at once.
TEST_F(ClockTest, TutorialFirstDayIsMondayOneHeldOnlyByATutorial) {
    for (bool withTutorial : {true, false}) {
        SCOPED_TRACE(withTutorial);
        auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
        // A runner in the scene whose tutorial is off holds nothing.
        tutorial->isTutorial = withTutorial;
        auto* l = MakeListener("Office");
        clock->RegisterOnDay(l);
        // Starts from a day well into a game, so the checks for day 1 show a real reset.
        clock->totalDay = 40;
        clock->TutorialFirstDay();
        EXPECT_EQ(clock->totalDay, 1);
        EXPECT_EQ(clock->day, 1);
        EXPECT_EQ(clock->currentDayIndex, 1);
        EXPECT_EQ(clock->dayName, TimeManager::Day::Monday);
        // The lock and init are opposites here: with an active tutorial the clock is locked and
        // not yet running, otherwise it is free and runs.
        EXPECT_EQ(clock->isLock, withTutorial);
        EXPECT_EQ(clock->init, !withTutorial);
        EXPECT_FLOAT_EQ(clock->clock, 7.0f);
        ASSERT_EQ(l->notices.size(), 1u);
        EXPECT_EQ(l->notices[0].infoType, Info::Day);
        EXPECT_FLOAT_EQ(l->notices[0].clock, 7.0f);
        EXPECT_EQ(l->notices[0].totalDay, 1);
        // Each pass makes its own listener, so this one is removed to leave the next pass with a
        // clean list.
        clock->UnregisterOnDay(l);
        // Empties the hub's tutorial field so that this pass's tutorial does not carry over into
        // the next.
        EventManager::TutorialManager.Clear();
    }
}

TEST_F(ClockTest, DayTextsShowTheLocalisedWeekdayAndDaysPlayed) {
    clock->dayText = Label("Day");
    clock->dayText2 = Label("Day2");
    // Fills in the weekday names before SetupNewDay writes the texts from them.
    clock->dayNames.Localize();
    // The new day moves index 6 to 7, which is Sunday, and the total from 6 to 7; the text joins
    // the two.
    clock->currentDayIndex = 6;
    clock->totalDay = 6;
    clock->SetupNewDay();
    EXPECT_EQ(Text(clock->dayText.get()), "Sunday - 7");
    EXPECT_EQ(Text(clock->dayText2.get()), "Sunday - 7");
}

}  // namespace
