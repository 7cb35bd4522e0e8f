// The tutorial runner on a small step list of its own: reports counted per
// step, the posted-again rule while a customer is awaited, timers that end
// only their own step, the skip, the saved flag and the stuck-step mends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/hub/HubCommands.h"
#include "core/money/CashManager.h"
#include "model/save/GameData.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "model/progression/TutorialManager.h"
#include "ui/player/GameLayers.h"
#include "support/ProcessState.h"

namespace {

using ID = hub::TutorialID;

TutorialManager::TutorialItem Step(ID id, int total = 1, float timer = 0.0f) {
    TutorialManager::TutorialItem s;
    s.id = id;
    s.totalCount = total;
    s.timer = timer;
    s.isTutorialHaveTimer = timer > 0.0f;
    s.desc = TutorialManager::Name(id);
    return s;
}

class TutorialRunner : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        CashManager::cash = std::make_shared<Cash>();
        CashManager::cash->cash = 1234.0f;
        go = engine::CreateGameObject("Tutorial");
        tm = go->AddComponent<TutorialManager>();
        text = engine::CreateGameObject("Text")->AddComponent<engine::Text>();
        tm->tutorialText = text;
        tm->hooks.goToMainMenu = [this] { ++menus; };
    }
    void TearDown() override { carlot::test::ResetProcessState(); }
    void Start(std::vector<TutorialManager::TutorialItem> steps) {
        tm->tutorials = std::move(steps);
        GameData fresh;
        tm->Load(fresh);
        ASSERT_TRUE(tm->isTutorial);
        tm->StartTutorial();
    }
    void Report(ID id) { EventManager::InteractTutorialItem.Invoke(id); }
    ID Now() const { return tm->Current() ? tm->Current()->id : ID::None; }

    engine::GameObject* go = nullptr;
    TutorialManager* tm = nullptr;
    engine::Text* text = nullptr;
    int menus = 0;
};

TEST_F(TutorialRunner, FiveTrashPilesCountOneToFiveThenTheStepEnds) {
    tm->hooks.trashCount = [] { return 5; };
    Start({Step(ID::CollectTrash), Step(ID::UpdateSign)});
    ASSERT_EQ(Now(), ID::CollectTrash);
    EXPECT_NE(text->text.find("(0/5)"), std::string::npos) << text->text;
    for (int k = 1; k <= 4; ++k) {
        Report(ID::CollectTrash);
        EXPECT_EQ(Now(), ID::CollectTrash);
        EXPECT_NE(text->text.find("(" + std::to_string(k) + "/5)"), std::string::npos) << text->text;
    }
    Report(ID::CollectTrash);
    EXPECT_EQ(tm->tutorials[0].currentCount, 5);
    EXPECT_NE(TutorialManager::ObjectiveText(tm->tutorials[0]).find("(5/5)"), std::string::npos);
    EXPECT_EQ(Now(), ID::UpdateSign);
}

TEST_F(TutorialRunner, ReportsOfAnotherStepOrWithoutATutorialCountNothing) {
    const struct {
        const char* name;
        bool running;
        ID report;
    } cases[] = {
        {"another step's report", true, ID::Sleep},
        {"no tutorial running", false, ID::UpdateSign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tm->tutorialIndex = -1;
        Start({Step(ID::UpdateSign), Step(ID::TravelTo)});
        tm->isTutorial = c.running;
        Report(c.report);
        EXPECT_EQ(tm->tutorialIndex, 0);
        EXPECT_EQ(tm->tutorials[0].currentCount, 0);
    }
}

TEST_F(TutorialRunner, ACarPostedAgainWhileTheCustomerIsAwaitedSendsANewCustomer) {
    int customers = 0;
    tm->hooks.spawnScriptedCustomer = [&] { return ++customers, true; };
    tm->reportDelay = 0.5f;
    Start({Step(ID::Customer), Step(ID::OnSell), Step(ID::SaleCompleted, 1, 5.0f)});
    engine::Runtime::Current().StepFrames(60);  // the Customer step reports itself
    ASSERT_EQ(Now(), ID::OnSell);
    EXPECT_EQ(customers, 1);
    Report(ID::ToSell);
    EXPECT_EQ(Now(), ID::OnSell);
    EXPECT_EQ(customers, 2);
    Report(ID::OnSell);
    EXPECT_EQ(Now(), ID::SaleCompleted);
}

TEST_F(TutorialRunner, ATimerEndsOnlyItsOwnStep) {
    const struct {
        const char* name;
        bool actionFirst;
        ID after;
    } cases[] = {
        {"the timer ends an untouched step", false, ID::UpdateSign},
        {"an action ended the step before its timer", true, ID::UpdateSign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tm->tutorialIndex = -1;
        Start({Step(ID::AllTrashCollected, 1, 2.0f), Step(ID::UpdateSign), Step(ID::TravelTo)});
        if (c.actionFirst) tm->NextTutorial();
        engine::Runtime::Current().StepFrames(60 * 3);
        EXPECT_EQ(Now(), c.after);
    }
}

TEST_F(TutorialRunner, SkippingWithNoCarGivesTheSkipCashAndTheMainMenu) {
    int sold = 0;
    tm->hooks.sellFirstCar = [&] { ++sold; };
    tm->earnHcInTutorial = 0;
    Start({Step(ID::CollectTrash), Step(ID::END)});
    tm->SkipTutorial();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, TutorialManager::kSkipCash);
    EXPECT_FLOAT_EQ(TutorialManager::kSkipCash, 25000.0f);
    EXPECT_FALSE(tm->isTutorial);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(sold, 1);  // the office drops its first car, when it has one
}

TEST_F(TutorialRunner, AGameSavedMidTutorialStartsNoTutorialOnLoad) {
    Start({Step(ID::CollectTrash), Step(ID::END)});
    GameData saved;
    tm->Save(saved);
    EXPECT_EQ(saved.isTutorialDone, 1);

    const struct {
        const char* name;
        int done;
        int firstLogin;
        bool runs;
    } cases[] = {
        {"saved during the tutorial", 1, 0, false},
        {"a continued game from before the flag", 0, 1, false},
        {"a new game", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* other = engine::CreateGameObject("Again")->AddComponent<TutorialManager>();
        other->tutorials = {Step(ID::CollectTrash), Step(ID::END)};
        GameData data;
        data.isTutorialDone = c.done;
        data.firstLogin = c.firstLogin;
        CashManager::cash->cash = 500.0f;
        other->Load(data);
        other->InitTutorial();
        EXPECT_EQ(other->isTutorial, c.runs);
        // Only a new game's tutorial takes the starting cash away.
        EXPECT_FLOAT_EQ(CashManager::cash->cash, c.runs ? 0.0f : 500.0f);
        engine::Destroy(other->gameObject());
    }
}

TEST_F(TutorialRunner, AScriptedCustomerWhoNeverComesIsSentAgain) {
    int sent = 0;
    tm->hooks.spawnScriptedCustomer = [&] { return ++sent, false; };
    tm->customerPatience = 1.0f;
    Start({Step(ID::OnSell), Step(ID::END)});
    EXPECT_EQ(sent, 1);
    engine::Runtime::Current().StepFrames(60 * 3 + 10);
    EXPECT_GE(sent, 3);
    EXPECT_EQ(Now(), ID::OnSell);  // still waiting, with a way on
}

TEST_F(TutorialRunner, APreparedCarThatWentAwayIsPlacedAgain) {
    int placed = 0;
    engine::GameObject* car = nullptr;
    tm->hooks.spawnTutorialCar = [&](engine::Transform*) { return ++placed, car = engine::CreateGameObject("TutCar"); };
    Start({Step(ID::BuyCar), Step(ID::END)});
    EXPECT_EQ(placed, 1);
    engine::Destroy(car);
    engine::Runtime::Current().StepFrames(3);
    EXPECT_EQ(placed, 2);
    EXPECT_NE(tm->tutorialCar(), nullptr);
}

TEST_F(TutorialRunner, TheLastStepReportsItselfAndEndsTheTutorial) {
    tm->reportDelay = 0.5f;
    Start({Step(ID::END)});
    EXPECT_TRUE(tm->isTutorial);
    engine::Runtime::Current().StepFrames(60);
    EXPECT_FALSE(tm->isTutorial);
}

TEST_F(TutorialRunner, TheStepListAssetHoldsEveryKindOnceEndingWithEND) {
    auto* fresh = engine::CreateGameObject("Fresh")->AddComponent<TutorialManager>();
    GameData data;
    fresh->Load(data);
    ASSERT_FALSE(fresh->tutorials.empty());
    EXPECT_EQ(fresh->tutorials.front().id, ID::CollectTrash);
    EXPECT_EQ(fresh->tutorials.back().id, ID::END);
    // Every step no report or advance ends has a timer of its own; a step the
    // player's action ends has none, or it would pass before he acts. The
    // steps from the tuning to the bed keep a late timer as well, so that a
    // player whose action goes unseen is never held there.
    const struct {
        ID id;
        bool timed;
    } kinds[] = {
        {ID::AllTrashCollected, true},  {ID::TravelTo, true},          {ID::SkillTreeIntroduction, true},
        {ID::FocusOnExpertise, true},   {ID::ExpertiseEnd, true},      {ID::CarBuyDamagePanelShow, true},
        {ID::CarBuyed, true},           {ID::DoneRepair, true},        {ID::AfterModifyCar, true},
        {ID::ParkedToTheOffice, true},  {ID::SaleCompleted, true},     {ID::WonReward, true},
        {ID::ModifyCar, true},          {ID::ParkToOffice, true},      {ID::PutOnSale, true},
        {ID::EarnCase, true},           {ID::OnEarnCase, true},        {ID::Sleep, true},
        {ID::CollectTrash, false},      {ID::UpdateSign, false},       {ID::GoNeighborhoodWithFastTravel, false},
        {ID::OpenSkillTreeMenu, false}, {ID::BuyCar, false},           {ID::Expertise, false},
        {ID::EnterVINNumber, false},    {ID::CarBuyPricePanelShow, false}, {ID::NiceDrive, false},
        {ID::CarRepair, false},         {ID::OnSell, false},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(TutorialManager::Name(k.id));
        int seen = 0;
        for (const auto& s : fresh->tutorials)
            if (s.id == k.id) {
                ++seen;
                EXPECT_EQ(s.isTutorialHaveTimer, k.timed);
            }
        EXPECT_EQ(seen, 1);
    }
}

// The marked parking spot counts a car only while the parking step waits for it.
TEST_F(TutorialRunner, TheParkingSpotCountsACarOnlyAtTheParkingStep) {
    const struct {
        const char* name;
        ID at;
        int carLayer;
        bool advances;
    } cases[] = {
        {"a car at the parking step", ID::ParkToOffice, GameLayers::Car, true},
        {"something else at the parking step", ID::ParkToOffice, GameLayers::Interact, false},
        {"a car left there before the step", ID::ModifyCar, GameLayers::Car, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        carlot::test::ResetProcessState();
        SetUp();
        Start({Step(c.at), Step(ID::ParkedToTheOffice), Step(ID::END)});
        auto* lot = engine::CreateGameObject("Lot")->AddComponent<TutorialCarParklot>();
        lot->tutorialManager = tm;
        auto* car = engine::CreateGameObject("Car");
        car->layer = c.carLayer;
        auto* body = car->AddComponent<engine::BoxCollider>();
        lot->OnTriggerEnter(body);
        EXPECT_EQ(Now(), c.advances ? ID::ParkedToTheOffice : c.at);
        EXPECT_EQ(tm->enteredParkingLot, c.advances);
        // A second car in the spot never advances again.
        lot->OnTriggerEnter(body);
        EXPECT_EQ(Now(), c.advances ? ID::ParkedToTheOffice : c.at);
    }
}

// Once the tutorial has placed its car, the spot waits for that car: the
// office's other cars and drop-offs stand in the same yard.
TEST_F(TutorialRunner, TheParkingSpotWaitsForTheTutorialsOwnCar) {
    const struct {
        const char* name;
        bool ours;
        bool advances;
    } cases[] = {
        {"the tutorial's car, by its body", true, true},
        {"another car of the office", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        carlot::test::ResetProcessState();
        SetUp();
        engine::GameObject* placed = nullptr;
        tm->hooks.spawnTutorialCar = [&placed](engine::Transform*) { return placed = engine::CreateGameObject("TutCar"); };
        Start({Step(ID::BuyCar), Step(ID::ParkToOffice), Step(ID::ParkedToTheOffice), Step(ID::END)});
        ASSERT_NE(placed, nullptr);
        tm->NextTutorial();
        ASSERT_EQ(Now(), ID::ParkToOffice);
        auto* lot = engine::CreateGameObject("Lot")->AddComponent<TutorialCarParklot>();
        lot->tutorialManager = tm;
        auto* body = engine::CreateGameObject("Body", c.ours ? placed->transform() : engine::CreateGameObject("Car")->transform());
        body->layer = GameLayers::Car;
        lot->OnTriggerEnter(body->AddComponent<engine::BoxCollider>());
        EXPECT_EQ(Now(), c.advances ? ID::ParkedToTheOffice : ID::ParkToOffice);
    }
}

}  // namespace
