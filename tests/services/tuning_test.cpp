// The tuning bay and its screen: tutorial gates, bay prices with the skill
// discounts, navigation and closing, and the kit list.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ServiceWorld.h"
#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "core/economy/InGameEconomyHelper.h"
#include "base/helpers/HVFormat.h"
#include "model/progression/Skill.h"
#include "model/progression/TutorialManager.h"
#include "services/TuningArea.h"
#include "services/TuningPanel.h"
#include "ui/panels/UI_Manager.h"
#include "core/money/CashCalls.h"

namespace servicetest {
namespace {

using Kit = CarData::CarKit;

// Counts the calls and does nothing else. The overrides do not pass on to the base class, so a
// test can set the current step itself and then read how often the bay or the panel asked to move
// on.
class CountingTutorial : public TutorialManager {
public:
    int next = 0, dialogue = 0;
    void NextTutorial() override { ++next; }
    void SetTutorialDialoguePanel() override { ++dialogue; }
};

// Builds the scene for the bay and its screen. The tests go through Open(), which takes a car into
// a bay and starts the panel on it, then read the car's data, the cash, the saved coins and the
// state of the widgets. The economy values are set here, so the expected prices can be worked out
// by hand.
class Tuning : public ServiceWorld {
protected:
    void SetUp() override {
        ServiceWorld::SetUp();
        // A kit's price is this percentage of the market value times the factor below it. For a
        // car worth 20 000 the racing kit costs 10 % = 2000, times 0.5 = 1000. A factor of 1
        // leaves the price alone, as with ABS: 2 % = 400.
        economy->racingKitPricePercent = 10;
        economy->racingBuyPriceDecreasePercent = 0.5f;
        economy->driftKitPricePercent = 8;
        economy->driftBuyPriceDecreasePercent = 0.5f;
        economy->absPricePercent = 2;
        economy->absBuyPriceDecreasePercent = 1;
        economy->tcsPricePercent = 2;
        economy->tcsBuyPriceDecreasePercent = 1;
        economy->turboPricePercent = 6;
        economy->turboBuyPriceDecreasePercent = 1;
        economy->nitroPricePercent = 5;
        economy->nitroBuyPriceDecreasePercent = 1;
        // Taken off once the skill is learned, each group with its own rate: a kit of 1000 drops
        // by 20 % to 800, a suspension price of 300 by 10 % to 270. Different rates reveal a price
        // that uses the wrong one.
        economy->kitDiscountSkillPercent = 20;
        economy->wheelDiscountSkillPercent = 25;
        economy->suspensionDiscountSkillPercent = 10;
        economy->lightDiscountSkillPercent = 30;
        economy->plateDiscountSkillPercent = 50;
        economy->suspensionPrice = 300;
        economy->tuningLightPrice = 200;
        economy->platePrice = 100;
        // The handler captures the fixture, so it is registered under this and has to be removed
        // in TearDown before the fixture is gone.
        EventManager::OnShowInterstitialAd.Add(this, [this](hub::InterstitialAdType t) { ads.push_back(t); });
    }
    void TearDown() override {
        EventManager::OnShowInterstitialAd.Remove(this);
        // The manager set by Tutorial() is registered globally. Without this a later test would
        // start in the tutorial.
        EventManager::TutorialManager.Clear();
        ServiceWorld::TearDown();
    }

    // A bay with a locked skill and its own cameras. Calling it again makes another bay, which the
    // tests that loop over cases rely on.
    TuningArea* Bay() {
        TuningArea* bay = MakeArea<TuningArea>("Bay");
        bay->priceSkill = std::make_shared<Skill>();
        bay->defaultWheelPrices = {0, 400, 800};
        // A copy, so a test can change the current prices and compare them with the default list
        // afterwards.
        bay->wheelPrices = bay->defaultWheelPrices;
        bay->wheelHCPrices = {0, 7, 9};
        // Gives the default wheels a fixed price of 500, which does not depend on the car's value
        // as the prices of the other kits do.
        bay->SetKitPrice(500, 0);
        auto cam = [&](const char* n) {
            auto* go = engine::CreateGameObject(n);
            // The cameras start switched off, so one that is active later was turned on by the
            // code under test.
            go->SetActive(false);
            return engine::Ref<engine::GameObject>(go);
        };
        bay->showCarCam = cam("ShowCarCam");
        bay->suspensionCam = cam("SuspensionCam");
        bay->lightCam = cam("LightCam");
        bay->plateCam = cam("PlateCam");
        bay->backPlateCam = cam("BackPlateCam");
        bay->wheelCam = cam("WheelCam");
        bay->SpoilerCam = cam("SpoilerCam");
        bay->RearBumperCam = cam("RearBumperCam");
        bay->HoodCam = cam("HoodCam");
        bay->MirrorsCam = cam("MirrorsCam");
        return bay;
    }

    // One line of the kit list. Without premium there is no coin button, and without add there is
    // no add button, so those references stay empty and must not be followed for such a slot.
    static engine::Ref<TuningSlot> Slot(Kit kit, bool premium, bool add) {
        auto* go = engine::CreateGameObject("Slot");
        auto* s = go->AddComponent<TuningSlot>();
        s->kit = kit;
        auto child = [&](const char* n) { return engine::CreateGameObject(n, go->transform()); };
        s->notAddablePanel = child("NotAddable");
        s->buyButton = child("Buy");
        s->buyButtonText = child("BuyText")->AddComponent<engine::Text>();
        s->equippedImage = child("Fitted");
        if (add) s->addButton = child("Add");
        if (premium) {
            auto* p = child("Premium");
            p->AddComponent<engine::Button>();
            // The price text hangs below the button object, not on it.
            engine::CreateGameObject("Text", p->transform())->AddComponent<engine::Text>();
            s->HVPaymentButton = p;
        }
        return s;
    }

    // Builds the screen with the slots in the order the tests index them: wheel kits default,
    // racing, drift; then ABS and TCS; then turbo and nitro. The three groups differ in their
    // buttons, since the wheel kits can be swapped and therefore have an add button.
    TuningPanel* Panel() {
        auto* root = engine::CreateGameObject("TuningPanelRoot");
        auto* p = engine::CreateGameObject("TuningPanel", root->transform())->AddComponent<TuningPanel>();
        p->wheelKits = {Slot(Kit::DefaultKit, false, true), Slot(Kit::RacingKit, true, true),
                        Slot(Kit::DriftKit, true, true)};
        p->steerWheelKit = {Slot(Kit::ABS, true, false), Slot(Kit::TCS, true, false)};
        p->otherKit = {Slot(Kit::Turbo, true, false), Slot(Kit::Nos, true, false)};
        // Needs a slot made with premium set, because it follows the coin button. The panel's
        // button fields then point at the same buttons the slots hold, so a change made through
        // one is seen through the other.
        auto button = [](const engine::Ref<TuningSlot>& s) {
            return s->HVPaymentButton->GetComponent<engine::Button>();
        };
        p->hvRacingKitPaymentButton = button(p->wheelKits[1]);
        p->hvDriftKitPaymentButton = button(p->wheelKits[2]);
        p->hvABSKitPaymentButton = button(p->steerWheelKit[0]);
        p->hvTCSKitPaymentButton = button(p->steerWheelKit[1]);
        p->hvTurboKitPaymentButton = button(p->otherKit[0]);
        p->hvNosKitPaymentButton = button(p->otherKit[1]);
        p->closeButton = engine::CreateGameObject("Close")->AddComponent<engine::Button>();
        p->panelName = engine::CreateGameObject("Title")->AddComponent<engine::Text>();
        // Sections 0 to 4 have a panel object of their own. The body part sections, 5 to 10, get
        // none here.
        for (int id = 0; id <= 4; ++id) p->panels.emplace_back(engine::CreateGameObject("Section"));
        p->mainButtonBar = engine::CreateGameObject("MainBar")->AddComponent<engine::RectTransform>();
        p->newTuningButtonBar = engine::CreateGameObject("PartBar")->AddComponent<engine::RectTransform>();
        p->InstallSections();
        return p;
    }

    // A car that can take all the kits but has the default one, with default wheels current. With
    // the usual value of 20 000 one percent is 200, which keeps the expected prices round.
    BaseCar* TuningCar(float marketValue = 20000) {
        BaseCar* car = Car();
        auto d = car->GetCarData();
        d->marketValue = marketValue;
        d->addableKits = {Kit::DefaultKit, Kit::DriftKit, Kit::RacingKit, Kit::ABS,
                          Kit::TCS,        Kit::Nos,      Kit::Turbo};
        d->currentKits = {Kit::DefaultKit};
        d->currentWheelType = 0;
        return car;
    }

    // The car driven into the bay and the panel opened on it.
    TuningPanel* Open(TuningArea* bay, BaseCar* car) {
        // The order matters: the car has to be in the bay before the interaction can take it, and
        // the panel is started on the bay afterwards.
        Enter(bay, car);
        bay->InteractArea();
        // The panel is made once and then reused, so opening a second bay also tests that nothing
        // of the earlier car is left on the screen. A test that needs special widgets can assign
        // its own panel first.
        if (!panel) panel = Panel();
        panel->Init(PanelData(bay));
        return panel;
    }

    // Puts a running tutorial in place with the three progress flags given. The step list stays
    // empty; a test that needs a current step adds one. The hint object starts active, so hiding
    // it can be observed.
    CountingTutorial* Tutorial(bool entered, bool repaired, bool tuned) {
        auto* tm = engine::CreateGameObject("Tutorial")->AddComponent<CountingTutorial>();
        tm->isTutorial = true;
        tm->enteredOffice = entered;
        tm->isRepaired = repaired;
        tm->isTuned = tuned;
        tm->tutorialPanelRect = engine::CreateGameObject("Hint");
        EventManager::TutorialManager.Set(tm, [tm] { return static_cast<TutorialManager*>(tm); });
        return tm;
    }

    static float Cash() { return CashManager::cash->cash; }

    TuningPanel* panel = nullptr;
    std::vector<hub::InterstitialAdType> ads;
};

// ---------------------------------------------------------------- the bay

TEST_F(Tuning, TutorialLetsTheCarInOnlyBetweenRepairAndTuning) {
    using Step = hub::TutorialID;
    // The first three rows break one flag each: office not entered, car not repaired, tuning
    // already done. The last four share the flags that would open the bay and differ in the step,
    // which shows that the flags alone do not decide once there is a step list.
    const struct {
        bool entered, repaired, tuned;
        Step at;  // the step shown, None for no step list
        bool opens;
    } cases[] = {{false, true, false, Step::None, false},
                 {true, false, false, Step::None, false},
                 {true, true, true, Step::None, false},
                 {true, true, false, Step::None, true},
                 // the lift marks the car repaired as soon as it takes it
                 {true, true, false, Step::CarRepair, false},
                 {true, true, false, Step::DoneRepair, false},
                 {true, true, false, Step::ModifyCar, true},
                 {true, true, false, Step::ParkToOffice, true}};
    for (auto c : cases) {
        TuningArea* bay = Bay();
        BaseCar* car = TuningCar();
        CountingTutorial* tm = Tutorial(c.entered, c.repaired, c.tuned);
        // A list of one entry with the index on it makes that entry the current step. For None the
        // list is left empty.
        if (c.at != Step::None) {
            tm->tutorials.resize(1);
            tm->tutorials[0].id = c.at;
            tm->tutorialIndex = 0;
        }
        // The count of openings runs on across the cases, so the difference is compared, not the
        // total.
        const int before = Opened(UIEvents::PanelID::TuningPanel);
        Enter(bay, car);
        bay->InteractArea();
        EXPECT_EQ(Opened(UIEvents::PanelID::TuningPanel) - before, c.opens ? 1 : 0)
            << c.entered << c.repaired << c.tuned << " at " << TutorialManager::Name(c.at);
        EXPECT_EQ(State(car) == ID::Tuning, c.opens);
        EXPECT_EQ(tm->tutorialPanelRect->activeSelf(), !c.opens);  // the hint goes while tuning
        EXPECT_TRUE(LastInfo().empty());                           // a refusal says nothing
        // Takes the car out again, so the next round begins with a new car entering a new bay.
        Leave(bay, car);
    }
}

TEST_F(Tuning, OutsideTheTutorialEveryCarIsTakenAndPlacedOnTheBay) {
    TuningArea* bay = Bay();
    BaseCar* car = TuningCar();
    Open(bay, car);
    EXPECT_EQ(State(car), ID::Tuning);
    EXPECT_EQ(bay->currentCar.get(), car);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->closeButton->interactable);
    EXPECT_TRUE(bay->showCarCam->activeSelf());
    // The camera that is on and the one the bay remembers must agree, because the bay has one
    // current camera.
    EXPECT_EQ(bay->currentActiveCamera.get(), bay->showCarCam.get());
}

TEST_F(Tuning, TutorialOpeningFitsAbsOnceAndTakesTheRacingKitOff) {
    TuningArea* bay = Bay();
    BaseCar* car = TuningCar();
    // The racing kit is put on beforehand, so its removal by the tutorial can be seen.
    car->GetCarData()->currentKits = {Kit::DefaultKit, Kit::RacingKit};
    CountingTutorial* tm = Tutorial(true, true, false);
    Open(bay, car);
    // Called directly, since the close button is locked during the tutorial. The second opening
    // shows that ABS is not added to the list twice.
    panel->Close();
    Open(bay, car);
    const auto& kits = car->GetCarData()->currentKits;
    EXPECT_EQ(std::count(kits.begin(), kits.end(), Kit::ABS), 1);
    EXPECT_EQ(std::count(kits.begin(), kits.end(), Kit::RacingKit), 0);
    EXPECT_FALSE(panel->closeButton->interactable);
    // The dialogue is requested once per opening, unlike the kit, which is fitted the first time.
    EXPECT_EQ(tm->dialogue, 2);
    EXPECT_TRUE(panel->steerWheelKit[0]->EquippedShown());
}

TEST_F(Tuning, TutorialPurchaseMarksTheStepAndClosesThePanel) {
    // A purchase after the tuning step's timer has passed moves nothing on.
    using Step = hub::TutorialID;
    // The second row is the tuning step itself, the third the step after it. There the purchase
    // has nothing left to advance, though the rest of its effects stay the same.
    const struct {
        Step at;  // None for no step list
        int advances;
    } cases[] = {{Step::None, 1}, {Step::ModifyCar, 1}, {Step::ParkToOffice, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(TutorialManager::Name(c.at));
        TuningArea* bay = Bay();
        BaseCar* car = TuningCar();
        CountingTutorial* tm = Tutorial(true, true, false);
        if (c.at != Step::None) {
            tm->tutorials.resize(1);
            tm->tutorials[0].id = c.at;
            tm->tutorialIndex = 0;
        }
        // The purchase closes the panel through the UI manager, so one is registered and given the
        // panel under its id. Without that entry the manager would have no panel to close.
        auto* ui = engine::CreateGameObject("UI")->AddComponent<UI_Manager>();
        EventManager::UIEvents.UIManager.Set(ui, [ui] { return ui; });
        Open(bay, car);
        ui->panels[hub::PanelID::TuningPanel] = panel;
        panel->wheelKits[2]->Buy();
        // Set in the late case too, where next stays 0: marking the car tuned and advancing the
        // tutorial are separate.
        EXPECT_TRUE(tm->isTuned);
        EXPECT_EQ(tm->next, c.advances);
        EXPECT_FALSE(panel->IsShown());
        EXPECT_TRUE(car->GetCarData()->CheckHaveKit(Kit::DriftKit));  // the purchase still stores its kit
        EXPECT_EQ(State(car), ID::Idle);
        EXPECT_TRUE(tm->tutorialPanelRect->activeSelf());
        // This manager belongs to the current case; the next round registers a new one.
        EventManager::UIEvents.UIManager.Clear(ui);
        Leave(bay, car);
    }
}

TEST_F(Tuning, EachCashPriceTakesItsOwnPercentOnceTheSkillIsLearned) {
    TuningArea* bay = Bay();
    BaseCar* car = TuningCar(20000);
    Open(bay, car);
    const auto& d = *car->GetCarData();
    // The price is held as a call and not as a number, so the same row can be evaluated before and
    // after the skill is learned.
    struct Case {
        const char* what;
        float locked, learned;
        std::function<float()> price;
    };
    // Worked from the values in SetUp for a car worth 20 000. Turbo: 6 % = 1200, less 20 % = 960.
    // The default wheels count as a kit, 500 less 20 % = 400, while a wheel model uses the wheel
    // rate, 800 less 25 % = 600.
    const Case cases[] = {
        {"racing kit", 1000, 800, [&] { return bay->GetKitPrice(1); }},
        {"drift kit", 800, 640, [&] { return bay->GetKitPrice(2); }},
        {"ABS", 400, 320, [&] { return bay->GetKitPrice(3); }},
        {"turbo", 1200, 960, [&] { return bay->GetKitPrice(6); }},
        {"nitro", 1000, 800, [&] { return bay->GetKitPrice(7); }},
        {"default wheels", 500, 400, [&] { return bay->GetKitPrice(0); }},
        {"wheel set-up", 300, 270, [&] { return bay->GetWheelTuningPrice(); }},
        {"light", 200, 140, [&] { return bay->GetLightPrice(); }},
        {"plate", 100, 50, [&] { return bay->GetPlatePrice(); }},
        {"wheel model 2 (Mid car)", 800, 600, [&] { return bay->GetWheelPrice(d, 2); }},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.price(), c.locked) << c.what;
    // Nothing is reopened or recalculated in between: the bay has to look at the skill when it is
    // asked for a price.
    bay->priceSkill->Unlock();
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.price(), c.learned) << c.what;
    EXPECT_EQ(bay->wheelHCPrices[2], 9);  // premium prices never change
    // An id without a price gives 0 and no error.
    EXPECT_FLOAT_EQ(bay->GetKitPrice(5), 0);
    EXPECT_FLOAT_EQ(bay->GetKitPrice(42), 0);
}

TEST_F(Tuning, RacingKitOfTheWorkedExampleCosts800WithTheSkill) {
    TuningArea* bay = Bay();
    // Learned before the panel is opened, so the slot is filled with the reduced price from the
    // start.
    bay->priceSkill->Unlock();
    BaseCar* car = TuningCar(20000);
    Open(bay, car);
    // 10 % of 20 000 is 2000, times 0.5 is 1000, less 20 % is 800. The number that is charged and
    // the text that is shown are checked separately.
    EXPECT_FLOAT_EQ(panel->wheelKits[1]->price, 800);
    EXPECT_EQ(panel->wheelKits[1]->buyButtonText->text, HVHelper::GetFormatWithDollar(800.0f));
}

TEST_F(Tuning, WheelPricesFollowTheCarTheyAreFor) {
    TuningArea* bay = Bay();
    BaseCar* high = TuningCar();
    high->GetCarData()->level = CarData::CarLevel::High;
    BaseCar* low = TuningCar();
    low->GetCarData()->level = CarData::CarLevel::Low;
    // Taken before any car is in the bay, as the reference for the comparison after the High car
    // has moved in.
    const float lowValueBefore =
        InGameEconomyHelper::CalculateTotalCarValueForBuy(*low->GetCarData(), *economy);
    Open(bay, high);
    // Both calls go to the bay holding the High car. The level has to come from the car data
    // passed in, or the Low car would be priced at 1200 as well.
    EXPECT_FLOAT_EQ(bay->GetWheelPrice(*high->GetCarData(), 2), 1200);  // 1.5 x 800
    EXPECT_FLOAT_EQ(bay->GetWheelPrice(*low->GetCarData(), 2), 600);    // 0.75 x 800
    // The valuation of another car does not take the tuned car's level.
    EXPECT_FLOAT_EQ(InGameEconomyHelper::CalculateTotalCarValueForBuy(*low->GetCarData(), *economy),
                    lowValueBefore);
    // Without a car there is no level factor, so the plain entry of the list comes back.
    EXPECT_FLOAT_EQ(TuningArea::GetSceneWheelPrice(2), 800);
    // Prices that match no default, so the restored list cannot be mistaken for one that was never
    // changed.
    bay->wheelPrices = {0, 1, 2};
    panel->Back();
    EXPECT_EQ(bay->wheelPrices, bay->defaultWheelPrices);  // back restores the scene's list
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(Tuning, ValuationWorksWithoutABay) {
    BaseCar* car = TuningCar();
    car->GetCarData()->wheelModelType = 2;
    // No bay is created in this test, so the price has to come from elsewhere. The comparison
    // below shows the source: the rule applied to the asset's price list.
    const float price = TuningArea::GetSceneWheelPrice(2);
    EXPECT_GE(price, 0.0f);
    EXPECT_FLOAT_EQ(price, WheelPrices::Rule(WheelPrices::AssetPrices(), nullptr, 2));
}

// ---------------------------------------------------------------- navigation

TEST_F(Tuning, SectionsSetTheirCameraAndTitle) {
    TuningArea* bay = Bay();
    Open(bay, TuningCar());
    // Ids 0 to 4 sit one level below the main bar, the body parts 5 to 10 two levels, as they are
    // reached through the part bar. Some cameras serve two sections: the front bumper uses the
    // plate camera and the exhaust the rear bumper's.
    const struct {
        int id;
        engine::GameObject* cam;
        const char* title;
        int depth;
    } cases[] = {{0, bay->showCarCam.get(), "ui_tuning_kits", 1},
                 {1, bay->suspensionCam.get(), "ui_tuning_suspension", 1},
                 {2, bay->lightCam.get(), "ui_tuning_lights", 1},
                 {3, bay->plateCam.get(), "ui_tuning_plate", 1},
                 {4, bay->wheelCam.get(), "ui_tuningPanel_wheel", 1},
                 {5, bay->SpoilerCam.get(), "ui_tuningPanel_spoiler", 2},
                 {6, bay->plateCam.get(), "ui_tuningPanel_frontBumper", 2},
                 {7, bay->RearBumperCam.get(), "ui_tuningPanel_rearBumper", 2},
                 {8, bay->HoodCam.get(), "ui_tuningPanel_hood", 2},
                 {9, bay->MirrorsCam.get(), "ui_tuningPanel_mirrors", 2},
                 {10, bay->RearBumperCam.get(), "ui_tuningPanel_exhaust", 2}};
    // The sections follow each other without going back, so each step also has to put away the
    // camera of the one before.
    for (auto c : cases) {
        panel->SelectNextPanel(c.id);
        EXPECT_EQ(bay->currentActiveCamera.get(), c.cam) << c.id;
        EXPECT_TRUE(c.cam->activeSelf()) << c.id;
        EXPECT_EQ(panel->panelName->text, engine::Localization::Get(c.title)) << c.id;
        EXPECT_EQ(panel->backButtonIndexValue, c.depth) << c.id;
        // The body part sections have no entry in panels, and their ids would run past its end.
        if (c.id <= 4) {
            EXPECT_TRUE(panel->panels[size_t(c.id)]->activeSelf());
        }
        EXPECT_FALSE(panel->mainButtonBar->gameObject()->activeSelf());
    }
    // The loop ended on section 10, so the rear bumper camera should be the one left on. Counting
    // catches a camera that an earlier section left running.
    int shown = 0;
    for (auto* cam : {&bay->suspensionCam, &bay->lightCam, &bay->plateCam, &bay->wheelCam, &bay->SpoilerCam,
                      &bay->HoodCam, &bay->MirrorsCam, &bay->RearBumperCam, &bay->showCarCam})
        shown += (*cam)->activeSelf();
    EXPECT_EQ(shown, 1);  // one camera at a time
    // An id outside the range gets a stand-by key and no exception, unlike choosing such a
    // section.
    EXPECT_STREQ(TuningPanel::TitleKey(11), "car_broken");
    EXPECT_STREQ(TuningPanel::TitleKey(-3), "car_broken");
}

TEST_F(Tuning, AnUnknownSectionIdIsAnArgumentError) {
    Open(Bay(), TuningCar());
    // -1 and 11 are the nearest ids outside 0 to 10. The message is the same one the body part
    // section gives.
    for (int id : {-1, 11, 99}) {
        try {
            panel->SelectNextPanel(id);
            ADD_FAILURE() << id;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid tuning part type id: " + std::to_string(id));
        }
    }
}

// Follows the depth from 2 to 1 to 0 and then out. The first step returns to the part bar, the
// second to the main bar, and the third closes the panel, returns to the game and frees the car.
TEST_F(Tuning, BackClimbsOneLevelAtATimeAndClosesFromTheTop) {
    int toGame = 0;
    EventManager::UIEvents.ToGame.Add(this, [&] { ++toGame; });
    TuningArea* bay = Bay();
    BaseCar* car = TuningCar();
    Open(bay, car);
    panel->SetActiveNewTuningButtons();
    panel->SelectNextPanel(7);
    ASSERT_EQ(panel->backButtonIndexValue, 2);
    panel->BackTheCarTuningPanel();
    EXPECT_EQ(panel->backButtonIndexValue, 1);
    EXPECT_TRUE(panel->newTuningButtonBar->gameObject()->activeSelf());
    // Leaving a section also brings back the overall view, so the player does not stay on the rear
    // bumper.
    EXPECT_EQ(bay->currentActiveCamera.get(), bay->showCarCam.get());
    panel->BackTheCarTuningPanel();
    EXPECT_EQ(panel->backButtonIndexValue, 0);
    EXPECT_TRUE(panel->mainButtonBar->gameObject()->activeSelf());
    EXPECT_FALSE(panel->newTuningButtonBar->gameObject()->activeSelf());
    // Reaching the top level does not close the panel; that takes one more step back.
    EXPECT_TRUE(panel->IsShown());
    panel->BackTheCarTuningPanel();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(toGame, 1);
    EXPECT_EQ(State(car), ID::Idle);
    EXPECT_FALSE(bay->showCarCam->activeSelf());
    // One ad for the whole visit: opening, choosing a section and climbing back add none.
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0], hub::InterstitialAdType::CarTuning);
}

TEST_F(Tuning, ClosingHidesEveryCameraAndTheCarLeavesTheTuningState) {
    TuningArea* bay = Bay();
    BaseCar* car = TuningCar();
    Open(bay, car);
    // A section with its own camera is chosen first, so closing has more to switch off than the
    // opening view.
    panel->SelectNextPanel(9);
    panel->Close();
    for (auto* cam :
         {&bay->suspensionCam, &bay->lightCam, &bay->plateCam, &bay->backPlateCam, &bay->wheelCam,
          &bay->SpoilerCam, &bay->HoodCam, &bay->MirrorsCam, &bay->RearBumperCam, &bay->showCarCam})
        EXPECT_FALSE((*cam)->activeSelf());
    EXPECT_EQ(State(car), ID::Idle);
    // The depth goes back to 0 even when closing from inside a section. Otherwise the first step
    // back after reopening would climb a level that is not there.
    EXPECT_EQ(panel->backButtonIndexValue, 0);
}

// ---------------------------------------------------------------- kits

struct Looks {
    bool notAddable, buy, add, fitted, premium;
};
Looks LooksOf(const TuningSlot& s) {
    return {s.NotAddable(), s.BuyShown(), s.AddShown(), s.EquippedShown(), s.PremiumInteractable()};
}
// Compares field by field, so a failure names both the case and the mark that is wrong.
void ExpectLooks(const TuningSlot& s, Looks want, const char* what) {
    const Looks got = LooksOf(s);
    EXPECT_EQ(got.notAddable, want.notAddable) << what << " not-addable";
    EXPECT_EQ(got.buy, want.buy) << what << " buy";
    EXPECT_EQ(got.add, want.add) << what << " add";
    EXPECT_EQ(got.fitted, want.fitted) << what << " fitted";
    EXPECT_EQ(got.premium, want.premium) << what << " premium";
}

TEST_F(Tuning, SlotLooksFollowTheModelAndTheRecord) {
    // Wheel kits and the other kits follow different rules. ABS or nitro counts as fitted as soon
    // as it is in the record. Of the wheel kits a car owns, the one matching wheelType is fitted
    // and the others can be added back.
    struct Case {
        const char* what;
        std::vector<Kit> addable, current;
        int wheelType;
        int slot;  // 0-2 wheel kits, 3-4 steer, 5-6 other
        Looks looks;
    };
    const std::vector<Kit> all = {Kit::DefaultKit, Kit::DriftKit, Kit::RacingKit, Kit::ABS,
                                  Kit::TCS,        Kit::Nos,      Kit::Turbo};
    const Case cases[] = {
        {"model without TCS",
         {Kit::DefaultKit, Kit::ABS},
         {Kit::DefaultKit},
         0,
         4,
         {true, false, false, false, false}},
        {"ABS for sale", all, {Kit::DefaultKit}, 0, 3, {false, true, false, false, true}},
        {"fitted ABS", all, {Kit::DefaultKit, Kit::ABS}, 0, 3, {false, false, false, true, false}},
        {"racing owned, on default",
         all,
         {Kit::DefaultKit, Kit::RacingKit},
         0,
         1,
         {false, false, true, false, false}},
        {"racing current", all, {Kit::DefaultKit, Kit::RacingKit}, 1, 1, {false, false, false, true, false}},
        {"default while on racing",
         all,
         {Kit::DefaultKit, Kit::RacingKit},
         1,
         0,
         {false, false, true, false, false}},
        // A kit the car does not own is for sale only: no free fitting.
        {"drift not owned", all, {Kit::DefaultKit}, 0, 2, {false, true, false, false, true}},
        {"nitro fitted", all, {Kit::DefaultKit, Kit::Nos}, 0, 6, {false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        // A new bay and car per case, but the panel is the same, so marks left from the previous
        // case would show up here.
        TuningArea* bay = Bay();
        BaseCar* car = TuningCar();
        auto d = car->GetCarData();
        d->addableKits = c.addable;
        d->currentKits = c.current;
        d->currentWheelType = c.wheelType;
        Open(bay, car);
        // The order has to match the slot numbers used in the cases above.
        TuningSlot* slots[] = {panel->wheelKits[0].get(),     panel->wheelKits[1].get(),
                               panel->wheelKits[2].get(),     panel->steerWheelKit[0].get(),
                               panel->steerWheelKit[1].get(), panel->otherKit[0].get(),
                               panel->otherKit[1].get()};
        ExpectLooks(*slots[c.slot], c.looks, c.what);
        // For a kit the model cannot take, the coin button is hidden and not just disabled. The
        // check stays inside the condition because the slot of the default kit has no coin button.
        if (c.looks.notAddable) {
            EXPECT_FALSE(slots[c.slot]->HVPaymentButton->activeSelf()) << c.what;
        }
        panel->Close();
    }
}

TEST_F(Tuning, SwitchingToAnOwnedWheelKitIsFree) {
    TuningArea* bay = Bay();
    BaseCar* car = TuningCar();
    car->GetCarData()->currentKits = {Kit::DefaultKit, Kit::RacingKit};
    Open(bay, car);
    const float cash = Cash();
    // A copy of the data, not a pointer to it, since the car's own record is what the switch
    // changes.
    const auto before = *car->GetCarData();
    panel->SelectWheelKits(1);
    EXPECT_EQ(car->GetCarData()->currentWheelType, 1);
    EXPECT_FLOAT_EQ(Cash(), cash);
    EXPECT_FLOAT_EQ(car->GetCarData()->expenseIncurred, before.expenseIncurred);
    // The default kit stays owned after the switch and can be put back on.
    EXPECT_TRUE(panel->wheelKits[0]->AddShown());
    EXPECT_TRUE(panel->wheelKits[1]->EquippedShown());
    // A kit the car lacks is not fitted by the switch.
    panel->SelectWheelKits(2);
    EXPECT_EQ(car->GetCarData()->currentWheelType, 1);
    EXPECT_FALSE(car->GetCarData()->CheckHaveKit(Kit::DriftKit));
    // Not a wheel kit's number; the call is ignored and the wheels stay as they are.
    panel->SelectWheelKits(7);
    EXPECT_EQ(car->GetCarData()->currentWheelType, 1);
}

TEST_F(Tuning, CashAndPremiumKitPurchasesBookDifferently) {
    TuningArea* bay = Bay();
    BaseCar* car = TuningCar(20000);
    // The coins go into the save, where the purchase takes them from. 30 pays for three ABS kits
    // at 10, so the refusal of the second one below is not due to a lack of coins.
    Save().hvCoin = 30;
    Open(bay, car);
    // Set after the panel is open, so the purchase has to read the price list at the time of
    // buying.
    panel->hvPaymentInfo.tuningABS = 10;
    CashManager::InitCash(5000);
    auto d = car->GetCarData();

    panel->wheelKits[1]->Buy();  // racing kit, 1000 cash
    // 5000 less 1000. The same 1000 is added to the car's general expenses and to its modification
    // total.
    EXPECT_FLOAT_EQ(Cash(), 4000);
    EXPECT_FLOAT_EQ(d->expenseIncurred, 1000);
    EXPECT_FLOAT_EQ(d->modifiedIncurred, 1000);
    EXPECT_EQ(d->currentWheelType, 1);
    EXPECT_TRUE(panel->wheelKits[1]->EquippedShown());
    EXPECT_TRUE(panel->wheelKits[0]->AddShown());

    panel->BuyABSKitWithHVCoin();
    // 30 less 10. A kit paid with coins leaves the cash and both totals of the car where the
    // racing kit put them.
    EXPECT_EQ(Save().hvCoin, 20);
    EXPECT_TRUE(d->CheckHaveKit(Kit::ABS));
    EXPECT_FLOAT_EQ(d->expenseIncurred, 1000);
    EXPECT_FLOAT_EQ(d->modifiedIncurred, 1000);
    EXPECT_FLOAT_EQ(Cash(), 4000);
    EXPECT_FALSE(panel->hvABSKitPaymentButton->interactable);
    // A fitted kit cannot be bought again with coins.
    panel->BuyABSKitWithHVCoin();
    EXPECT_EQ(Save().hvCoin, 20);
    // A lower bound, so events counted before this test do no harm.
    EXPECT_GE(GameAnalyticsEventManager::Count("Extras:Use_HVCoin:ABS Kit Tuning"), 1);
}

TEST_F(Tuning, PurchasesThatCannotBePaidDoNothing) {
    TuningArea* bay = Bay();
    BaseCar* car = TuningCar(20000);
    Save().hvCoin = 5;
    Open(bay, car);
    // One less than the racing kit's 1000, and the 5 coins are below the 20 for turbo, so both
    // ways of paying fail.
    CashManager::InitCash(999);
    auto d = car->GetCarData();
    panel->wheelKits[1]->Buy();      // 1000 needed
    panel->BuyTurboKitWithHVCoin();  // 20 coins needed
    EXPECT_FLOAT_EQ(Cash(), 999);
    EXPECT_EQ(Save().hvCoin, 5);
    EXPECT_EQ(d->currentKits, std::vector<Kit>{Kit::DefaultKit});
    EXPECT_FLOAT_EQ(d->expenseIncurred, 0);
    // The refusal gives no message; the slot simply goes on offering the kit.
    EXPECT_TRUE(LastInfo().empty());
    EXPECT_TRUE(panel->wheelKits[1]->BuyShown());
}

TEST_F(Tuning, PremiumPriceTextsShowThePriceList) {
    TuningArea* bay = Bay();
    TuningPanel* p = Panel();
    // Assigned before Open(), which would otherwise build a panel without these two text fields.
    panel = p;
    p->tuningHVRacingKitPriceText = engine::CreateGameObject("R")->AddComponent<engine::Text>();
    p->tuningHCWheelPriceText = engine::CreateGameObject("W")->AddComponent<engine::Text>();
    // Values that differ from each other, so a text filled from the wrong entry is noticed. They
    // are set before the panel is started, as that is when the texts are written.
    p->hvPaymentInfo.tuningRacingKit = 33;
    p->hvPaymentInfo.wheelModel = 12;
    Open(bay, TuningCar());
    EXPECT_EQ(p->tuningHVRacingKitPriceText->text, "33");
    EXPECT_EQ(p->tuningHCWheelPriceText->text, "12");
    EXPECT_TRUE(p->hvRacingKitPaymentButton->interactable);
}

TEST_F(Tuning, PremiumBodyPartPriceByTier) {
    // The price list is tested on its own, without a bay or a panel. Common has no price of its
    // own and takes the rare one, 15, and a value outside the four tiers gives 0.
    HVPaymentInfo hv;
    hv.rarePrice = 15;
    hv.epicPrice = 30;
    hv.legendaryPrice = 60;
    const std::pair<TuningTierType, int> cases[] = {{TuningTierType::Common, 15},
                                                    {TuningTierType::Rare, 15},
                                                    {TuningTierType::Epic, 30},
                                                    {TuningTierType::Legendary, 60},
                                                    {TuningTierType(9), 0}};  // no such tier
    for (auto [tier, price] : cases) EXPECT_EQ(hv.GetTuningPartHcPrice(tier), price) << int(tier);
}

}  // namespace
}  // namespace servicetest
