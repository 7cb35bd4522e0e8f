/*
 * Drives the game clock through the end of a day, the sleep sequence and the change between day
 * and night looks, and checks what each step leaves behind. SleepTest brings a clock to night with
 * the sleep panel's labels and button attached, and SummaryTest reuses that fixture with a table
 * of daily totals. LookTest attaches a bed, a volume, a skybox and a sun instead, and leaves the
 * clock in the day until a test sets the hour. Both setups run one frame before they set init, and
 * the tests then step the engine with Frames, so each expectation belongs to a definite frame.
 */
#include <gtest/gtest.h>

#include "base/hub/HubAds.h"
#include "calendar_support.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "time_support.h"

using namespace calendar_test;
using Info = TimeManager::DayInfo::InfoType;

namespace {

// Each test starts at night with the sleep sequence not yet begun. The hour is put at 20.5, past
// the end of the day at 20, and one frame lets the clock notice it.
class SleepTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        clock = MakeClock();
        clock->sleepPanel = engine::CreateGameObject("SleepPanel");
        clock->sleepPanel->SetActive(false);
        clock->spendText = Label("Spend");
        clock->earningText = Label("Earning");
        clock->resultText = Label("Result");
        clock->sellCarCountText = Label("Sold");
        clock->boughtCarCountText = Label("Bought");
        clock->sleepProgressText = Label("Progress");
        clock->nextDayBttn = ButtonObject("NextDay");
        clock->newDayLoadingText = Label("Loading");
        // The count rises when a sleep starts and again when the next day is started, so a test
        // can tell an ignored call from one that took effect.
        EventManager::OnShowInterstitialAd = [this](MaxAdManager::InterstitialAdType type) {
            EXPECT_EQ(type, MaxAdManager::InterstitialAdType::EndDay);
            ++interstitials;
        };
        // One frame passes before init and the hour are set by hand, so the next frame's update
        // works from exactly these values.
        Frames(1);
        clock->init = true;
        clock->clock = 20.5f;
        Frames(1);  // ends the day
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // clock that is still in the day.
        ASSERT_TRUE(clock->isNight);
    }
    TimeManager* clock = nullptr;
    int interstitials = 0;
};

TEST_F(SleepTest, SleepRunsTheSequenceAndTheNextDayButtonStartsTheClock) {
    auto* l = MakeListener("Office");
    clock->RegisterOnDay(l);
    // Kept so that the new day is checked as one more than before, whatever day the clock starts
    // on.
    const int total = clock->totalDay;

    clock->Sleep();
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(clock->sleepPanel->activeSelf());
    EXPECT_FALSE(clock->nextDayBttn->activeSelf());
    EXPECT_TRUE(clock->newDayLoadingText->activeSelf());
    EXPECT_FALSE(clock->init);
    EXPECT_EQ(l->Count(Info::Sleep), 1);
    // The notice carries the end hour 20, not the 20.5 that the fixture set.
    EXPECT_FLOAT_EQ(l->notices.back().clock, 20.0f);
    // The progress text ends with the name of the listener, which is the object name given to
    // MakeListener.
    EXPECT_EQ(Text(clock->sleepProgressText.get()), "Sleep Time Control Office");

    clock->Sleep();  // ignored while the sequence runs
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(l->Count(Info::Sleep), 1);

    Frames(1);  // one frame later the new day starts
    EXPECT_EQ(clock->totalDay, total + 1);
    EXPECT_FALSE(clock->isNight);
    EXPECT_EQ(l->Count(Info::Day), 1);
    EXPECT_FLOAT_EQ(l->notices.back().clock, 7.0f);
    // The day has changed but the clock stays stopped; init becomes true only when the player
    // starts the day with ClickStartDay.
    EXPECT_FALSE(clock->init);

    // 425 frames are seven seconds at 60 frames per second plus five frames of margin, enough for
    // the button to replace the loading text.
    Frames(60 * 7 + 5);  // the start-of-day wait
    EXPECT_TRUE(clock->nextDayBttn->activeSelf());
    EXPECT_FALSE(clock->newDayLoadingText->activeSelf());
    EXPECT_EQ(Text(clock->sleepProgressText.get()), "Loading Text Deactivated");

    engine::LogCapture logs;
    clock->ClickStartDay();
    EXPECT_TRUE(logs.ContainsExact("START DAY"));
    EXPECT_TRUE(clock->init);
    EXPECT_FALSE(clock->sleepPanel->activeSelf());
    EXPECT_EQ(interstitials, 2);

    // The finished sequence lets a later night's sleep start again.
    clock->clock = 21.0f;
    // Hour 21 is past the end of the day, so this frame makes it night again before Sleep is
    // called.
    Frames(1);
    clock->Sleep();
    EXPECT_EQ(interstitials, 3);
    EXPECT_EQ(l->Count(Info::Sleep), 2);
}

// The result is earning minus spend with the fraction dropped: 350.9 - 100.0 = 250.9 shows 250,
// and 100.0 - 900.5 = -800.5 shows -800. A result of zero takes the negative colour, so 500.2 -
// 500.7 shows 0 and is not positive.
struct SummaryCase {
    float spend, earning;
    int bought, sold;
    int result;
    bool positive;
};

// SleepTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class SummaryTest : public SleepTest, public ::testing::WithParamInterface<SummaryCase> {};

// The totals are written after the fixture has ended the day and before Sleep, which fills the
// labels and clears the counters in the same call, with no frame in between.
TEST_P(SummaryTest, SummaryShowsWholePartsAndResetsTheCounters) {
    const auto& c = GetParam();
    engine::PlayerPrefs::SetFloat("DailySpend", c.spend);
    engine::PlayerPrefs::SetFloat("DailyEarning", c.earning);
    engine::PlayerPrefs::SetInt("DailyBoughtCar", c.bought);
    engine::PlayerPrefs::SetInt("DailySoldCar", c.sold);
    clock->Sleep();
    EXPECT_EQ(Text(clock->spendText.get()), calendar_ui::MoneyWhole((int)c.spend));
    EXPECT_EQ(Text(clock->earningText.get()), calendar_ui::MoneyWhole((int)c.earning));
    EXPECT_EQ(Text(clock->resultText.get()), calendar_ui::MoneyWhole(c.result));
    EXPECT_EQ(Text(clock->boughtCarCountText.get()), std::to_string(c.bought));
    EXPECT_EQ(Text(clock->sellCarCountText.get()), std::to_string(c.sold));
    const engine::Color expected = c.positive ? clock->positiveColor : clock->negativeColor;
    const engine::Color shown = clock->resultText->GetComponent<engine::Text>()->color;
    EXPECT_FLOAT_EQ(shown.r, expected.r);
    EXPECT_FLOAT_EQ(shown.g, expected.g);
    // The fallback of -1 tells a stored zero from a missing key, so the counters must be set to 0
    // and not just deleted.
    for (const char* key : {"DailySpend", "DailyEarning"}) EXPECT_EQ(engine::PlayerPrefs::GetFloat(key, -1.0f), 0.0f);
    for (const char* key : {"DailyBoughtCar", "DailySoldCar"}) EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SummaryTest,
                         ::testing::Values(SummaryCase{500.7f, 500.2f, 0, 0, 0, false},
                                           SummaryCase{100.0f, 350.9f, 2, 3, 250, true},
                                           SummaryCase{900.5f, 100.0f, 1, 0, -800, false},
                                           SummaryCase{0.0f, 0.0f, 0, 0, 0, false}));

// The broken listener is registered first, so the good one is reached only if the exception is
// caught for each listener and not around the whole round.
TEST_F(SleepTest, AFailingListenerIsLoggedAndTheOthersAndTheNewDayStillRun) {
    auto* bad = MakeListener("Broken");
    bad->throws = true;
    auto* good = MakeListener("Good");
    clock->RegisterOnDay(bad);
    clock->RegisterOnDay(good);
    engine::LogCapture logs;
    clock->Sleep();
    Frames(1);
    EXPECT_TRUE(logs.ContainsExact("Broken ------------------------ boom"));
    EXPECT_EQ(good->Count(Info::Sleep), 1);
    EXPECT_EQ(good->Count(Info::Day), 1);
    EXPECT_FALSE(clock->isNight);  // the sequence went on to the new day
}

// Registering the same listener twice counts once, which is why four calls give three listeners.
TEST_F(SleepTest, ListenersAreCalledOnceAndLeaveTheCalendarWhenDestroyed) {
    auto* twice = MakeListener("Twice");
    auto* gone = MakeListener("Gone");
    auto* sleepless = MakeListener("Sleepless");
    // This one stays registered and counted but answers false to CheckSleep, so it gets no sleep
    // notice.
    sleepless->sleep = false;
    clock->RegisterOnDay(twice);
    clock->RegisterOnDay(twice);
    clock->RegisterOnDay(gone);
    clock->RegisterOnDay(sleepless);
    EXPECT_EQ(clock->ListenerCount(), 3);

    // The object goes away at the end of a frame, so the count is read only after one has run.
    engine::Destroy(gone->gameObject());
    Frames(1);
    EXPECT_EQ(clock->ListenerCount(), 2);

    clock->Sleep();
    EXPECT_EQ(twice->Count(Info::Sleep), 1);
    EXPECT_EQ(sleepless->Count(Info::Sleep), 0);
}

class LookTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The render settings are static, so fog and skybox from an earlier test would otherwise
        // still be there.
        engine::RenderSettings::ResetForTests();
        clock = MakeClock();
        clock->bed = &bed;
        auto* volumeObject = engine::CreateGameObject("Volume");
        auto* volume = volumeObject->AddComponent<engine::Volume>();
        adjustments = volume->profile->Add<engine::ColorAdjustments>();
        clock->volume = volume;
        clock->skyboxMat = std::make_shared<engine::Material>("Skybox");
        auto* sun = engine::CreateGameObject("Sun")->AddComponent<engine::Light>();
        sun->type = engine::LightType::Directional;
        clock->directionLight = sun;
        clock->duration = 2.0f;
        clock->volumeNightExposureValue = -2.0f;
        clock->volumeDayExposureValue = 0.5f;
        clock->skyboxNightExposureValue = 0.1f;
        clock->skyboxDayExposureValue = 1.2f;
        Frames(1);
        clock->init = true;
    }
    TimeManager* clock = nullptr;
    SleepGate bed;
    std::shared_ptr<engine::ColorAdjustments> adjustments;
};

// While the sunset runs, neither the bed nor the track entry is open; both open once it has
// finished. The wait of 2.5 seconds is longer than the duration of 2 set by the fixture.
TEST_F(LookTest, SunsetAnimatesToNightAndClosesBedAndGateMeanwhile) {
    clock->clock = 20.1f;
    Frames(1);
    EXPECT_TRUE(clock->IsSunsetRunning());
    EXPECT_FALSE(bed._canSleepNightCycle);
    EXPECT_FALSE(clock->trackEntryOpen);
    EXPECT_EQ(engine::RenderSettings::skybox, clock->skyboxMat);
    Frames(150);  // 2.5 s
    EXPECT_FALSE(clock->IsSunsetRunning());
    EXPECT_TRUE(bed._canSleepNightCycle);
    EXPECT_TRUE(clock->trackEntryOpen);
    EXPECT_FLOAT_EQ(adjustments->postExposure, -2.0f);
    EXPECT_FLOAT_EQ(clock->skyboxMat->GetFloat("_Exposure"), 0.0f);  // the animation ends at 0
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogColor.b, clock->targetFogColor.b);
    EXPECT_FLOAT_EQ(clock->directionLight->color.b, clock->nightColor.b);

    // The day look is applied inside this call, so it is checked without running a frame.
    clock->SetupNewDay();
    EXPECT_FLOAT_EQ(adjustments->postExposure, 0.5f);
    EXPECT_FLOAT_EQ(clock->skyboxMat->GetFloat("_Exposure"), 1.2f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogColor.r, clock->defaultFogColor.r);
    EXPECT_FLOAT_EQ(clock->directionLight->color.g, clock->dayColor.g);
}

// With inNight set, the night look comes without an animation. The sky therefore takes the
// configured 0.1, where the animated sunset ends at 0.
TEST_F(LookTest, ANightSaveAppliesTheNightLookAtOnce) {
    clock->inNight = true;
    clock->clock = 20.0f;
    clock->lastClock = 0;
    Frames(1);  // the first frame passes the end hour again
    EXPECT_TRUE(clock->isNight);
    EXPECT_FALSE(clock->IsSunsetRunning());
    EXPECT_FLOAT_EQ(adjustments->postExposure, -2.0f);
    EXPECT_FLOAT_EQ(clock->skyboxMat->GetFloat("_Exposure"), 0.1f);
    clock->SetupNewDay();
    EXPECT_FALSE(clock->inNight);  // cleared by the day look
}

// 200 frames are about 3.3 seconds, longer than the sunset of 2 seconds, so the closed bed is the
// final state and not a sunset still running. The night itself begins all the same.
TEST_F(LookTest, WithoutColourSettingsNothingChangesAndTheBedStaysClosed) {
    clock->volume->profile->components.clear();
    // A grey chosen by the test, so that any write to the fog by the clock would show.
    engine::RenderSettings::fogColor = engine::Color(0.3f, 0.3f, 0.3f, 1.0f);
    clock->clock = 20.1f;
    Frames(200);
    EXPECT_TRUE(clock->isNight);
    EXPECT_FALSE(bed._canSleepNightCycle);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogColor.r, 0.3f);
}

}  // namespace
