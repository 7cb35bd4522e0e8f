// The tracks' rules without a scene: the 0 to 100 km/h timer and the speed
// record frame by frame, the keys written when the track is left, the gate's
// answers and the entry panel's price, carrier and single opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "core/economy/EconomyData.h"
#include "core/money/CashCalls.h"
#include "core/time/TimeManager.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Widgets.h"
#include "leisure/TopSpeedPist.h"
#include "model/progression/TutorialManager.h"
#include "services/CarAreaBase.h"
#include "support/ProcessState.h"

namespace {

constexpr float kDt_TracksTest = 0.01f;  // s per frame

// Speeds are fed to the manager by hand through Tick, with no runtime step, so a run's length is
// just its number of frames times kDt_TracksTest.
class TrackTimer : public ::testing::Test {
protected:
    // Tests with a case table call this again for each case; m then points at a new manager, so no
    // record or armed timer carries over.
    void SetUp() override {
        carlot::test::ResetProcessState();
        auto* go = engine::CreateGameObject("PistManager");
        m = go->AddComponent<TopSpeedPistManager>();
        m->topSpeedPanel = engine::CreateGameObject("TopSpeedPanel", go->transform());
        m->oneTo100Panel = engine::CreateGameObject("OneTo100Panel", go->transform());
        m->topSpeedPanel->SetActive(false);
        m->oneTo100Panel->SetActive(false);
        m->topSpeedRecordText = engine::CreateGameObject("TopText", go->transform())->AddComponent<engine::Text>();
        m->oneTo100Text = engine::CreateGameObject("OneText", go->transform())->AddComponent<engine::Text>();
    }
    void TearDown() override { carlot::test::ResetProcessState(); }

    // A stop, then an even launch that first reads 100 km/h after `seconds`.
    void Launch(float seconds) {
        // The reading of 0 arms the timer. The ramp starts just above 2 km/h, clear of the 1 km/h
        // that cancels a run, and reaches 100 on its last frame: for 6.04 s that is 604 frames,
        // with about 99.84 on frame 603.
        m->Tick(0, kDt_TracksTest);
        const int frames = (int)std::lround(seconds / kDt_TracksTest);
        for (int i = 1; i <= frames; ++i) m->Tick(2.0f + 98.0f * (float)i / (float)frames, kDt_TracksTest);
    }
    TopSpeedPistManager* m = nullptr;
};

// The record and the text part ways after a second run: 6.04 s then 7.5 s leaves the record at
// 6.04 while the text reads 7.5/s. The text rounds to one decimal, so 9.96 s is shown as 10.0/s.
TEST_F(TrackTimer, LaunchesFromStandstillKeepTheBestTimeAndShowTheLastOne) {
    struct Case {
        std::vector<float> launches;  // s each
        float record;
        const char* shown;
    };
    const Case cases[] = {
        {{6.04f}, 6.04f, "6.0/s"},
        {{6.04f, 7.5f}, 6.04f, "7.5/s"},   // a slower run leaves the record
        {{7.5f, 6.04f}, 6.04f, "6.0/s"},   // a faster one replaces it
        {{9.96f}, 9.96f, "10.0/s"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (float s : c.launches) Launch(s);
        EXPECT_NEAR(m->oneTo100Record, c.record, 0.011f);
        EXPECT_EQ(m->oneTo100Text->text, c.shown);
        EXPECT_TRUE(m->oneTo100Panel->activeSelf());
        EXPECT_FALSE(m->nowTryingOneTo100);
    }
}

TEST_F(TrackTimer, ARunNeedsAStopFirstAndEndsWhenTheCarStopsAgain) {
    // Rolling when the track starts: no run until the car has stopped.
    for (float v = 30; v <= 100; v += 1) m->Tick(v, kDt_TracksTest);
    // The loop did read 100 at its end, so a record of 0 shows that the missing stop kept the run
    // from counting.
    EXPECT_EQ(m->oneTo100Record, 0.0f);
    EXPECT_FALSE(m->oneTo100Panel->activeSelf());

    // Down to 1 km/h part-way: the run is cancelled and the timer armed again.
    m->Tick(0.5f, kDt_TracksTest);
    EXPECT_TRUE(m->isReadyOneTo100);
    for (float v = 2; v < 60; v += 1) m->Tick(v, kDt_TracksTest);
    EXPECT_TRUE(m->nowTryingOneTo100);
    EXPECT_FALSE(m->isReadyOneTo100);
    m->Tick(1.0f, kDt_TracksTest);
    // Exactly 1 km/h already counts as a stop: the same frame drops the run and arms the timer,
    // with no reading of 0 needed.
    EXPECT_FALSE(m->nowTryingOneTo100);
    EXPECT_TRUE(m->isReadyOneTo100);
    EXPECT_EQ(m->nowOneTo100Time, 0.0f);
    EXPECT_EQ(m->oneTo100Record, 0.0f);

    // A crawl above 1 km/h keeps the run going, however long it takes.
    for (int i = 0; i < 1000; ++i) m->Tick(1.5f, kDt_TracksTest);
    m->Tick(100, kDt_TracksTest);
    // 1000 frames at 1.5 km/h and the one that reads 100 make 1001 steps, or 10.01 s.
    EXPECT_NEAR(m->oneTo100Record, 1001 * kDt_TracksTest, 0.01f);
    EXPECT_EQ(m->oneTo100Text->text, "10.0/s");
}

// The lower limit is inclusive: 7.9 leaves the record at 0 and the panel hidden, while 8.0 is
// recorded. The text cuts the fraction off where the timer rounds, so 123.9 reads 123.
TEST_F(TrackTimer, TheSpeedRecordStartsAtEightAndShowsWholeNumbers) {
    struct Case {
        std::vector<float> speeds;
        float record;
        const char* shown;  // "" while the panel stays hidden
    };
    const Case cases[] = {
        {{7.9f, 5.0f}, 0.0f, ""},
        {{8.0f}, 8.0f, "8"},
        {{50.0f, 123.9f, 90.0f}, 123.9f, "123"},
        {{200.5f, 199.0f}, 200.5f, "200"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (float v : c.speeds) m->Tick(v, kDt_TracksTest);
        EXPECT_FLOAT_EQ(m->topSpeedRecord, c.record);
        EXPECT_EQ(m->topSpeedPanel->activeSelf(), *c.shown != '\0');
        EXPECT_EQ(m->topSpeedRecordText->text, c.shown);
    }
}

// The keys are brand and model joined by a space, plus a suffix, and are written when the
// manager's object is destroyed, so MyData has to be set before that. A visit without a finished
// run must still write its time, as 0.
TEST_F(TrackTimer, LeavingTheTrackWritesTheVisitsBestUnderTheCarsName) {
    engine::PlayerPrefs::DeleteAll();
    auto car = std::make_shared<CarData>();
    car->brand = "Ardena";
    car->model = "GT";
    for (bool completed : {false, true}) {
        SetUp();
        m->MyData = car;
        if (completed) Launch(6.04f);
        // Without a stop before it, this reading sets the speed record but starts no run; after
        // Launch it lifts the record from 100 to 140.2.
        m->Tick(140.2f, kDt_TracksTest);
        engine::DestroyImmediate(m->gameObject());
        // The default of -1 can't be confused with a written 0, so a key that was never stored
        // fails the check.
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Ardena GT_topSpeed", -1), 140.2f);
        EXPECT_NEAR(engine::PlayerPrefs::GetFloat("Ardena GT_oneTo100", -1), completed ? 6.04f : 0.0f, 0.011f);
    }
}

// --- the gate and the entry panel ---

class StandInCar : public engine::MonoBehaviour, public ICar {
public:
    std::shared_ptr<CarData> data = std::make_shared<CarData>();
    std::shared_ptr<CarData> GetCarData() const override { return data; }
    void SetCarData(std::shared_ptr<CarData> d) override { data = std::move(d); }
    engine::Transform* GetTransform() const override { return transform(); }
};

// The fixture listens on the hub in place of the game's UI and ads, and keeps what the gate asked
// for so that tests can count it. Once WithPanel has made a panel, an opening is passed on to that
// panel's Init as well.
class TrackGate : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        // The recorders are emptied by hand because the case table calls SetUp again on the same
        // fixture object; a toast left from one case would spoil the next one's exact count.
        toasts.clear();
        opened.clear();
        ads.clear();
        auctionClock = 0;
        engine::Localization::SetLanguage("English");
        auto* go = engine::CreateGameObject("Booth");
        gate = go->AddComponent<TopSpeedPistEntryer>();
        gate->carTrigger = engine::CreateGameObject("Trigger")->AddComponent<CarTrigger>();
        car = engine::CreateGameObject("Car")->AddComponent<StandInCar>();
        car->data->brand = "Koda";
        car->data->model = "Fenix";
        EventManager::NewNotification.Add(this, [this](std::string text, float s) {
            toasts.push_back(text);
            toastSeconds = s;
        });
        EventManager::UIEvents.OpenTopSpeedPanel.Add(this, [this](hub::PanelID id, TopSpeedPistEntryer* g) {
            opened.push_back(id);
            if (panel) panel->Init(std::any(g));
        });
        EventManager::OnShowInterstitialAd.Add(this, [this](hub::InterstitialAdType t) { ads.push_back(t); });
        // This counts requests for the auction time; the number is not a time itself.
        EventManager::TimeEvents.OnGetAuctionTime.Add(this, [this] { ++auctionClock; });
    }
    void TearDown() override { carlot::test::ResetProcessState(); }
    // Call this before using the gate, or the opening handler finds no panel to forward to. The
    // root ends up switched off, so the panel begins hidden. The price of 200 is what the cash
    // checks below are built on.
    void WithPanel() {
        auto* root = engine::CreateGameObject("PanelRoot");
        panel = engine::CreateGameObject("TopPistEntryPanel", root->transform())->AddComponent<TopSpeedSelectPanel>();
        panel->entryPriceText = engine::CreateGameObject("Price", panel->transform())->AddComponent<engine::Text>();
        root->SetActive(false);
        auto economy = std::make_shared<EconomyData>();
        economy->driftMapTravelPrice = 200;
        EconomyData::ResetForTests(economy);
    }
    // Whole frames of 0.05 s are run and the time is rounded up: 0.05 gives one frame, 0.06 would
    // give two.
    static void Step(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) engine::Runtime::Current().Step(0.05f);
    }
    static int Carriers() { return (int)engine::FindObjectsOfType<TopSpeedSceneData>().size(); }

    TopSpeedPistEntryer* gate = nullptr;
    StandInCar* car = nullptr;
    TopSpeedSelectPanel* panel = nullptr;
    std::vector<std::string> toasts;
    float toastSeconds = 0;
    std::vector<hub::PanelID> opened;
    std::vector<hub::InterstitialAdType> ads;
    int auctionClock = 0;
};

// A running tutorial refuses silently, even with a car in the gate. The other two refusals give
// one toast of 2 s each.
TEST_F(TrackGate, TheGateAnswersByTheCarInItsTriggerTheHourAndTheTutorial) {
    struct Case {
        const char* name;
        bool carIn, night, tutorial;
        const char* toastKey;  // nullptr: none
        bool opens;
    };
    const Case cases[] = {
        {"car in the gate", true, false, false, nullptr, true},
        {"empty gate", false, false, false, "topSpeed_noCar", false},
        {"night falling", true, true, false, "night_cycle_player_cant_use_toppist", false},
        {"tutorial running", true, false, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.carIn) gate->carTrigger->triggerCar = car;
        auto* clock = engine::CreateGameObject("Clock")->AddComponent<TimeManager>();
        clock->trackEntryOpen = !c.night;
        TutorialManager tutorial;
        tutorial.isTutorial = c.tutorial;
        // The lambda refers to this iteration's local tutorial, so it is taken off the hub at the
        // end of the loop body; left there, a later call would reach a dead object.
        EventManager::TutorialManager.Set(this, [&tutorial] { return &tutorial; });
        Step(0.05f);
        gate->OnInteract();
        EXPECT_EQ(toasts.size(), c.toastKey ? 1u : 0u);
        // A failed EXPECT does not stop the test, so the empty check keeps toasts[0] from reading
        // past the end.
        if (c.toastKey && !toasts.empty()) {
            EXPECT_EQ(toasts[0], engine::Localization::Get(c.toastKey));
            EXPECT_EQ(toastSeconds, 2.0f);
        }
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened[0], hub::PanelID::TopPistEntryPanel);
            // The gate holds the car's own record here, not a copy; the copy appears later, in the
            // panel's carrier.
            EXPECT_EQ(gate->rangeCarData, car->data);
            ASSERT_EQ(ads.size(), 1u);
            EXPECT_EQ(ads[0], hub::InterstitialAdType::TopPist);
        }
        EventManager::TutorialManager.Clear(this);
    }
}

// Control goes from OnInteract through the hub to the panel's Init, after which a carrier exists
// and the price is set. Choosing a map takes the money at once and leaves the rest of the opening
// to later frames.
TEST_F(TrackGate, ThePanelTakesThePriceOnceAndCarriesTheCarsRecord) {
    WithPanel();
    gate->carTrigger->triggerCar = car;
    gate->OnInteract();
    EXPECT_EQ(Carriers(), 1);
    // Opening it again replaces the carrier.
    gate->OnInteract();
    // The carriers are counted after a frame, so one whose removal waits for the frame's end is no
    // longer included.
    Step(0.05f);
    ASSERT_EQ(Carriers(), 1);
    TopSpeedSceneData* carrier = engine::FindObjectOfType<TopSpeedSceneData>();
    // A copy of the record: the track car never writes into the town's.
    ASSERT_TRUE(carrier->data);
    EXPECT_NE(carrier->data, car->data);
    EXPECT_EQ(carrier->data->GetName(), car->data->GetName());
    EXPECT_EQ(carrier->gameObject()->name, "TopSpeedSceneData");
    EXPECT_EQ(panel->entryPrice, 200.0f);
    EXPECT_NE(panel->entryPriceText->text.find("200"), std::string::npos);
    EXPECT_TRUE(panel->IsShown());

    // Short of cash: nothing happens.
    CashManager::InitCash(199);
    panel->TopSpeedMapButton();
    EXPECT_FALSE(panel->isOpening);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 199.0f);

    CashManager::InitCash(1000);
    panel->TopSpeedDriftMapButton();
    EXPECT_TRUE(panel->isOpening);
    panel->TopSpeedMapButton();  // a second choice while it opens is ignored
    panel->Back();               // and so is backing out
    EXPECT_TRUE(panel->IsShown());
    // Two buttons were pressed but one payment was taken: 1000 - 200 = 800.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 800.0f);
    EXPECT_EQ(auctionClock, 0);
    Step(1.2f);
    EXPECT_EQ(auctionClock, 1);  // the auction house keeps its clock before the scene goes
    EXPECT_EQ(Carriers(), 1);
}

TEST_F(TrackGate, AGateWithoutACarRecordSellsNoTrip) {
    WithPanel();
    gate->rangeCarData = nullptr;
    // Init is called directly, without the gate's own check of its trigger. The cash covers the
    // price of 200, so it is the missing record that stops the sale.
    panel->Init(std::any(gate));
    CashManager::InitCash(1000);
    panel->TopSpeedMapButton();
    EXPECT_FALSE(panel->isOpening);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000.0f);
}

TEST_F(TrackGate, BackingOutLeavesTheCarrierUntilTheNextOpening) {
    WithPanel();
    gate->carTrigger->triggerCar = car;
    gate->OnInteract();
    int toGame = 0;
    EventManager::UIEvents.ToGame.Add(this, [&toGame] { ++toGame; });
    panel->Back();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(toGame, 1);
    // A frame passes first, so a removal that Back had merely put off would show up as 0 carriers.
    Step(0.05f);
    EXPECT_EQ(Carriers(), 1);
}

}  // namespace
