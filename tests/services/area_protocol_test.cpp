// Using a service area: decoys, the trigger, the calendar and the texts.
#include <gtest/gtest.h>

#include "ServiceWorld.h"
#include "base/hub/HubAds.h"
#include "core/time/TimeManager.h"
#include "services/RepairArea.h"

namespace servicetest {
namespace {

// A service that takes any car, counting its starts.
class ProbeArea : public CarAreaBase {
public:
    // Accepts everything, so a refusal seen in these tests comes from the shared base logic and
    // not from a service's own check.
    bool CheckCarForStartArea() override { return true; }
    // The base start still runs; the counter rises only after it has returned.
    void StartArea() override {
        CarAreaBase::StartArea();
        ++starts;
    }
    // Only records the flag, true for a pause and false for a resume, without calling the base.
    void PauseAndResumeAreaState(bool pause) override { pauses.push_back(pause); }
    int starts = 0;
    std::vector<bool> pauses;
};

class AreaProtocol : public ServiceWorld {};

// Checks which answer wins when an area is used: a decoy comes before everything else, then a
// missing car, and only then does the service start. Each case builds its own area and clears the
// recorded panels, so LastInfo can't return a message from the case before.
TEST_F(AreaProtocol, AnswersInTheOrderDecoyNoCarStart) {
    struct Case {
        const char* name;
        bool decoy;
        int carsIn;    // cars entering the trigger
        int carsOut;   // of them, leaving again
        bool foreign;  // another area's trigger enters
        const char* message;  // "" when the service starts
    };
    const Case cases[] = {
        {"decoy beats a real car", true, 1, 0, false, "fake_car"},
        {"empty", false, 0, 0, false, "no_car_on_area"},
        {"one car", false, 1, 0, false, ""},
        {"two in one out", false, 2, 1, false, "no_car_on_area"},
        {"a foreign trigger", false, 0, 0, true, "no_car_on_area"},
    };
    for (const Case& c : cases) {
        opened.clear();
        auto* area = MakeArea<ProbeArea>("Probe");
        Seconds(0.02f);
        std::vector<BaseCar*> cars;
        for (int i = 0; i < c.carsIn; ++i) {
            cars.push_back(Car());
            Enter(area, cars.back());
        }
        // The cars leave in the order they came, so in "two in one out" it is the first one that
        // goes. The area is then expected to report no car.
        for (int i = 0; i < c.carsOut; ++i) Leave(area, cars[size_t(i)]);
        if (c.foreign) {
            auto* other = MakeArea<ProbeArea>("Other");
            // Feeds the other area's own trigger box in as if it were a car. It must neither fill
            // the area nor change the trigger's flag.
            area->carTrigger->OnTriggerEnter(other->carTrigger->GetComponent<engine::BoxCollider>());
            EXPECT_TRUE(area->carTrigger->isTrigger) << c.name;
            EXPECT_TRUE(area->IsEmpty()) << c.name;
        }
        // Added after the cars, so a real car is already waiting when the decoy has to win. No
        // time passes before the area is used, so its 60 s can't run out.
        if (c.decoy) area->NewFakeCar(engine::CreateGameObject("Decoy"), 60);
        area->InteractArea();
        if (*c.message) {
            EXPECT_EQ(area->starts, 0) << c.name;
            EXPECT_EQ(LastInfo(), engine::Localization::Get(c.message)) << c.name;
        } else {
            EXPECT_EQ(area->starts, 1) << c.name;
        }
        engine::Destroy(area->gameObject());
        for (auto* car : cars) engine::Destroy(car->gameObject());
        // Lets a frame pass after the Destroy calls so the objects are gone before the next case
        // builds its own.
        Seconds(0.02f);
    }
}

// The real car enters before the decoy appears and doesn't enter again. Once the decoy is gone,
// the area must still know that car and serve it.
TEST_F(AreaProtocol, DecoyLeavesByLifetimeOrNoticeThenTheCarIsServed) {
    struct Case {
        const char* name;
        float lifetime;  // s
        float wait;      // s
        bool notice;     // a night notice arrives
    };
    // Each wait is just long enough for its own cause: 3.1 s outlasts a lifetime of 3 s, while a
    // lifetime of 600 s can't end within 0.02 s, so there only the notice can have removed the
    // decoy.
    const Case cases[] = {
        {"lifetime 0 goes next frame", 0, 0.02f, false},
        {"lifetime runs out", 3, 3.1f, false},
        {"night notice", 600, 0.02f, true},
    };
    for (const Case& c : cases) {
        auto* area = MakeArea<ProbeArea>("Probe");
        BaseCar* car = Car();
        Enter(area, car);
        area->NewFakeCar(engine::CreateGameObject("Decoy"), c.lifetime);
        EXPECT_FALSE(area->IsEmpty()) << c.name;
        if (c.notice) area->TimeControl({TimeManagerDay::Monday, 1, 21, TimeManagerDayInfo::InfoType::Night});
        Seconds(c.wait);
        EXPECT_FALSE(area->fakeCar) << c.name;
        EXPECT_TRUE(area->isEmptyFakeCar) << c.name;
        area->InteractArea();
        EXPECT_EQ(area->starts, 1) << c.name;
        engine::Destroy(area->gameObject());
        engine::Destroy(car->gameObject());
        Seconds(0.02f);
    }
}

// Sends the same night and morning to three areas: one with a worker, one with a worker but
// isCloseNight off, and one with no worker. Only the first may be paused and resumed.
TEST_F(AreaProtocol, NightAndDayHideTheWorkerAndPauseOnlyWithOne) {
    auto* area = MakeArea<ProbeArea>("Probe");
    auto* open = MakeArea<ProbeArea>("OpenAllNight");
    area->employee = engine::CreateGameObject("Worker");
    open->employee = engine::CreateGameObject("Worker2");
    open->isCloseNight = false;
    auto* bare = MakeArea<ProbeArea>("NoWorker");
    for (auto* a : {area, open, bare}) {
        a->TimeControl({TimeManagerDay::Monday, 1, 21, TimeManagerDayInfo::InfoType::Night});
        a->TimeControl({TimeManagerDay::Tuesday, 2, 7, TimeManagerDayInfo::InfoType::Day});
    }
    // The exact list also rules out repeated calls: one pause at night, one resume in the morning.
    EXPECT_EQ(area->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(area->employee->activeSelf());
    EXPECT_TRUE(open->pauses.empty());
    EXPECT_TRUE(bare->pauses.empty());
}

// The trigger stays empty throughout, so isWorking alone must make the lift count as occupied.
// IsEmpty() answers at once, while the isEmpty field is checked after a frame has run.
TEST_F(AreaProtocol, AWorkingLiftIsNotEmptyWithoutACarInItsTrigger) {
    auto* lift = MakeArea<RepairArea>("Lift");
    EXPECT_TRUE(lift->IsEmpty());
    lift->isWorking = true;
    EXPECT_FALSE(lift->IsEmpty());
    Seconds(0.02f);
    EXPECT_FALSE(lift->isEmpty);
}

// The expected texts are literals, because comparing with Localization::Get would pass even if the
// language had never changed. No frame runs between the change and the next use, so the area has
// to refresh its text during the change itself.
TEST_F(AreaProtocol, LanguageChangeRefreshesTheNextMessage) {
    auto* area = MakeArea<ProbeArea>("Probe");
    Seconds(0.02f);
    area->InteractArea();
    EXPECT_EQ(LastInfo(), "Drive a car onto the spot first.");
    engine::Localization::SetLanguage("Turkish");
    area->InteractArea();
    EXPECT_EQ(area->masterText, "Usta");
    EXPECT_EQ(LastInfo(), "Önce bir arabayı yere sür.");
    engine::Destroy(area->gameObject());
    Seconds(0.02f);
    engine::Localization::SetLanguage("English");  // no listener left on the destroyed area
}

// The clock exists before the area, and a frame passes before the count is read. The count of
// exactly 1 shows that nothing else in the fixture listens, so the later 0 can only mean that the
// area has removed itself.
TEST_F(AreaProtocol, AnAreaLeavesTheCalendarWhenDestroyed) {
    auto* clock = engine::CreateGameObject("Time")->AddComponent<TimeManager>();
    auto* area = MakeArea<ProbeArea>("Probe");
    Seconds(0.02f);
    EXPECT_EQ(clock->ListenerCount(), 1);
    engine::Destroy(area->gameObject());
    Seconds(0.02f);
    EXPECT_EQ(clock->ListenerCount(), 0);
}

// Using the talk point must do two things in one call: ask for the ad type set on it and start the
// linked area.
TEST_F(AreaProtocol, TalkPointAsksForTheInterstitialThenUsesTheArea) {
    std::vector<hub::InterstitialAdType> ads;
    EventManager::OnShowInterstitialAd.Add(this, [&](hub::InterstitialAdType t) { ads.push_back(t); });
    auto* area = MakeArea<ProbeArea>("Probe");
    BaseCar* car = Car();
    Enter(area, car);
    auto* talk = engine::CreateGameObject("Talk")->AddComponent<AreaInteract>();
    talk->area = area;
    talk->InterstitialAdType = hub::InterstitialAdType::CarWash;
    EXPECT_EQ(talk->Interact_ID(), IInteractable::InteractID::Talk);
    talk->OnInteract();
    EXPECT_EQ(area->starts, 1);
    // Stops the test here if no ad was requested, since back() on an empty vector is undefined.
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.back(), hub::InterstitialAdType::CarWash);
}

}  // namespace
}  // namespace servicetest
