// The tutorial runner on a small step list of its own: reports counted per
// step, the posted-again rule while a customer is awaited, timers that end
// only their own step, the skip, the saved flag and the stuck-step mends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/hub/HubCommands.h"
#include "core/money/CashCalls.h"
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
    // The step `id` of the list, set up as if the tutorial had just reached it.
    void Jump(ID id) {
        for (int i = 0; i < (int)tm->tutorials.size(); ++i)
            if (tm->tutorials[(size_t)i].id == id) {
                tm->tutorialIndex = i - 1;
                tm->NextTutorial();
                return;
            }
        ADD_FAILURE() << "no step " << TutorialManager::Name(id);
    }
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

// The direct advances on the game's own step list: each moves the tutorial
// on only from the step that waits for it, or runs through the timed steps
// that lead straight into that step; anywhere else it moves nothing and its
// once-flag stays unused, so the action still counts at its own step.
TEST_F(TutorialRunner, EachDirectAdvanceMovesOnlyFromTheStepThatWaitsForIt) {
    using A = TutorialManager::Advance;
    const struct {
        A advance;
        ID at;
        ID after;  // the step current afterwards; `at` when nothing moved
        bool TutorialManager::*flag;
    } cases[] = {
        {A::EnteredOffice, ID::NiceDrive, ID::CarRepair, &TutorialManager::enteredOffice},
        {A::EnteredOffice, ID::CarBuyed, ID::CarRepair, &TutorialManager::enteredOffice},
        {A::EnteredOffice, ID::CollectTrash, ID::CollectTrash, &TutorialManager::enteredOffice},
        {A::EnteredOffice, ID::CarRepair, ID::CarRepair, &TutorialManager::enteredOffice},
        {A::ParkedInTheSpot, ID::ParkToOffice, ID::ParkedToTheOffice, &TutorialManager::enteredParkingLot},
        {A::ParkedInTheSpot, ID::ModifyCar, ID::ModifyCar, &TutorialManager::enteredParkingLot},
        {A::Traveled, ID::TraveledToNeighborhood, ID::SkillTreeIntroduction, &TutorialManager::isTraveled},
        {A::Traveled, ID::UpdateSign, ID::UpdateSign, &TutorialManager::isTraveled},
        {A::CarBooked, ID::CarBuyPricePanelShow, ID::CarBuyed, &TutorialManager::isBuyedCar},
        // Bought while the report's timed lines still run.
        {A::CarBooked, ID::ExpertiseEnd, ID::CarBuyed, &TutorialManager::isBuyedCar},
        {A::CarBooked, ID::EnterVINNumber, ID::EnterVINNumber, &TutorialManager::isBuyedCar},
        {A::InspectionPaid, ID::BuyCar, ID::Expertise, &TutorialManager::isEnterVINNumberExpertise},
        {A::InspectionPaid, ID::CarBuyPricePanelShow, ID::CarBuyPricePanelShow, &TutorialManager::isEnterVINNumberExpertise},
        {A::InspectionShown, ID::Expertise, ID::EnterVINNumber, &TutorialManager::isMakeExpertise},
        {A::InspectionShown, ID::BuyCar, ID::BuyCar, &TutorialManager::isMakeExpertise},
        {A::InspectionLeft, ID::EnterVINNumber, ID::ExpertiseEnd, &TutorialManager::isBackExpertise},
        {A::InspectionLeft, ID::Expertise, ID::Expertise, &TutorialManager::isBackExpertise},
        {A::ShopOpened, ID::EarnCase, ID::OnEarnCase, &TutorialManager::isOpenedShop},
        {A::ShopOpened, ID::SaleCompleted, ID::OnEarnCase, &TutorialManager::isOpenedShop},
        {A::ShopOpened, ID::CollectTrash, ID::CollectTrash, &TutorialManager::isOpenedShop},
        {A::SkillLearned, ID::OpenSkillTreeMenu, ID::FocusOnExpertise, &TutorialManager::isOpenedSkill},
        // Learned in the tree's introduction, before its line asks for it.
        {A::SkillLearned, ID::SkillTreeIntroduction, ID::FocusOnExpertise, &TutorialManager::isOpenedSkill},
        // Learned on the first morning: the heaps stay the step.
        {A::SkillLearned, ID::CollectTrash, ID::CollectTrash, &TutorialManager::isOpenedSkill},
        {A::SkillLearned, ID::UpdateSign, ID::UpdateSign, &TutorialManager::isOpenedSkill},
        {A::Repaired, ID::CarRepair, ID::DoneRepair, nullptr},
        {A::Repaired, ID::NiceDrive, ID::NiceDrive, nullptr},
        {A::Repaired, ID::ModifyCar, ID::ModifyCar, nullptr},
        {A::Tuned, ID::ModifyCar, ID::AfterModifyCar, nullptr},
        {A::Tuned, ID::ParkToOffice, ID::ParkToOffice, nullptr},
        {A::SalePosted, ID::PutOnSale, ID::Customer, nullptr},
        {A::SalePosted, ID::ParkedToTheOffice, ID::Customer, nullptr},
        {A::SalePosted, ID::ParkToOffice, ID::ParkToOffice, nullptr},
        {A::SalePosted, ID::OnSell, ID::OnSell, nullptr},
        {A::CaseRewardTaken, ID::OnEarnCase, ID::WonReward, nullptr},
        {A::CaseRewardTaken, ID::EarnCase, ID::EarnCase, nullptr},
        {A::CaseRewardTaken, ID::Sleep, ID::Sleep, nullptr},
    };
    auto* list = engine::CreateGameObject("List")->AddComponent<TutorialManager>();
    GameData data;
    list->Load(data);
    const std::vector<TutorialManager::TutorialItem> steps = list->tutorials;
    ASSERT_FALSE(steps.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TutorialManager::Name(TutorialManager::StepOf(c.advance))) + "'s advance at " +
                     TutorialManager::Name(c.at));
        carlot::test::ResetProcessState();
        SetUp();
        Start(steps);
        Jump(c.at);
        ASSERT_EQ(Now(), c.at);
        const bool moves = c.after != c.at;
        EXPECT_EQ(tm->TryAdvance(c.advance), moves);
        EXPECT_EQ(Now(), c.after);
        if (c.flag) {
            EXPECT_EQ(tm->*c.flag, moves);
        }
        if (moves) {
            // Once only for a flagged advance; every time for the others.
            Jump(c.at);
            EXPECT_EQ(tm->TryAdvance(c.advance), c.flag == nullptr);
        } else {
            // The early try did not use it up: at its own step it still counts.
            Jump(TutorialManager::StepOf(c.advance));
            EXPECT_TRUE(tm->TryAdvance(c.advance));
        }
    }
}

// A player whose post went unmade (its step timed out) still meets his
// buyer: the car goes on sale for him; with no car to sell the day goes on.
TEST_F(TutorialRunner, TheBuyerStepNeverWaitsForACarThatIsNotOnSale) {
    const struct {
        const char* name;
        bool posted;   // the player posted the car himself
        bool canPost;  // a car stands in the yard to be put on sale
        int posts;     // cars the tutorial put on sale
        ID after;      // the step once the buyer had time to come
    } cases[] = {
        {"the player posted the car", true, true, 0, ID::OnSell},
        {"the post step timed out", false, true, 1, ID::OnSell},
        {"no car to put on sale", false, false, 0, ID::SaleCompleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        carlot::test::ResetProcessState();
        SetUp();
        bool onSale = false;
        int posts = 0, sent = 0;
        tm->hooks.spawnScriptedCustomer = [&] { return onSale && ++sent > 0; };
        tm->hooks.postCarForSale = [&, canPost = c.canPost] {
            if (onSale) return true;
            if (!canPost) return false;
            ++posts;
            onSale = true;
            Report(ID::ToSell);  // the car's own report, as it goes on sale
            return true;
        };
        tm->reportDelay = 0.5f;
        tm->customerPatience = 1.0f;
        Start({Step(ID::PutOnSale, 1, 1.0f), Step(ID::Customer), Step(ID::OnSell), Step(ID::SaleCompleted, 1, 30.0f),
               Step(ID::END)});
        if (c.posted) {
            onSale = true;
            Report(ID::ToSell);
        }
        engine::Runtime::Current().StepFrames(60 * 2);  // the post step's timer and the buyer's report
        EXPECT_EQ(Now(), ID::OnSell);
        EXPECT_EQ(posts, c.posts);
        EXPECT_EQ(sent, c.canPost ? 1 : 0);
        engine::Runtime::Current().StepFrames(60 + 10);  // the buyer's patience
        EXPECT_EQ(Now(), c.after);
    }
}

}  // namespace
