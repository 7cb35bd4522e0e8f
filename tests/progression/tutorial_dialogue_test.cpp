// The tutorial's spoken lines: the box each line uses and the object it
// lifts, the next button's lock, the grants, the free case, the buttons a
// final line locks and the runner's release of them; the screen hint pages
// shown once; the lines' data asset and its texts in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "base/hub/HubServices.h"
#include "model/save/GameManagerSave.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/resources/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "engine/core/Coroutine.h"
#include "progression/TutorialDialoguePanel.h"
#include "model/progression/TutorialManager.h"
#include "progression/TutorialPanel.h"
#include "support/ProcessState.h"
#include "ui/widgets/UiKit.h"
#include "carlot/SourceDir.h"

namespace {

using Item = TutorialDialoguePanel::DialogueItem;
using Layout = TutorialDialoguePanel::Layout;

// Steps the runtime in frames of 0.05 s. The 1e-4 slack absorbs the rounding that builds up in t:
// Play(1.0f) runs 20 frames, where an exact bound could let a 21st through. Play(0.0f) runs no
// frame at all.
void Play(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine::Runtime::Current().StepFrames(1, 0.05f);
}

// Adds nothing to TutorialManager, so the tests run the manager's own code on a component of their
// own.
class Runner : public TutorialManager {};

// Builds the panel by hand instead of from a screen: five boxes with a label each, one next button
// and a runner with an objective panel. Tests fill dialogueItems, call SetDialogue and press next.
class TutorialDialogue : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        dir = carlot::test::FreshDataDir("carlot_tutdialogue");
        engine::Application::SetPersistentDataPath(dir.string());
        data = std::make_shared<GameData>();
        GameDataHandler::SetGameData(data);
        // Cash starts at zero, so the grant test can compare the balance with the granted amount
        // itself.
        CashManager::InitCash(0.0f);

        runner = engine::CreateGameObject("Runner")->AddComponent<Runner>();
        runner->isTutorial = true;
        runner->tutorialPanel = uikit::Node("Objective", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
        // The getter holds the raw runner pointer, which is why TearDown clears the entry instead
        // of leaving it for the next test.
        EventManager::TutorialManager.Set(runner, [r = runner] { return static_cast<TutorialManager*>(r); });

        uikit::Canvas("Hud", 10);
        auto* canvas = uikit::Canvas("Dialogue", 80);
        auto* holder = uikit::Node("Panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1920, 1080});
        panel = holder->AddComponent<TutorialDialoguePanel>();
        panel->canvasGroup = holder->AddComponent<engine::CanvasGroup>();
        // Makes a box with its label and writes both through the references straight into the
        // panel's fields, so one call wires one layout.
        auto box = [&](const char* name, engine::Ref<engine::GameObject>& go, engine::Ref<engine::Text>& text) {
            go = uikit::Node(name, holder->transform(), {0.5f, 0.5f}, {0, 0}, {400, 200});
            text = uikit::Label("Text", go->transform(), "", 24, {0.5f, 0.5f}, {0, 0}, {380, 180});
        };
        box("Plain", panel->dialoguePanel, panel->dialogueText);
        box("Left", panel->leftDialoguePanel, panel->leftDialogueText);
        box("Centre", panel->centreDialoguePanel, panel->centreDialogueText);
        box("Right", panel->rightDialoguePanel, panel->rightDialogueText);
        box("RightTop", panel->rightTopDialoguePanel, panel->rightTopDialogueText);
        // The button starts out in the plain box; showing a line moves it to that line's box.
        auto* next = uikit::Node("Next", panel->dialoguePanel->transform(), {1, 0}, {0, 0}, {100, 50});
        panel->skipButtonImage = next->AddComponent<engine::Image>();
        panel->skipButton = next->AddComponent<engine::Button>();
        // Wired as a click would be, so Press() runs the same NextDialogue path and respects the
        // button's lock.
        panel->skipButton->onClick.Add(panel, [p = panel] { p->NextDialogue(); });
        // The panel starts hidden, so a test that finds it active knows a line was brought up.
        holder->SetActive(false);
    }
    void TearDown() override {
        EventManager::TutorialManager.Clear();
        std::filesystem::remove_all(dir);
    }

    // Both text fields get the same string, so the expected text is the same whichever of the two
    // the panel shows.
    static Item Line(const std::string& text, bool final = false) {
        Item i;
        i.localizationText = text;
        i.dialogueText = text;
        i.isFinalWord = final;
        return i;
    }
    // Gives the first active box in this order, or null when none is active.
    engine::GameObject* Shown() const {
        for (const auto* b : {&panel->dialoguePanel, &panel->leftDialoguePanel, &panel->centreDialoguePanel,
                              &panel->rightDialoguePanel, &panel->rightTopDialoguePanel})
            if ((*b)->activeSelf()) return b->get();
        return nullptr;
    }
    // Presses next once the lock is over.
    void PressNext() {
        // The extra 0.1 s is two frames past the lock, so rounding can't leave it still closed.
        // The ASSERT below ends only this helper when it fails; the calling test goes on.
        Play(TutorialDialoguePanel::kNextLockSeconds + 0.1f);
        ASSERT_TRUE(panel->skipButton->Press());
    }
    // Reads the coins from the save data rather than from the panel, so a test sees what a grant
    // really left there.
    int Hc() const { return data->gameManagerSave->hvCoin; }

    std::filesystem::path dir;
    std::shared_ptr<GameData> data;
    // Borrowed pointers: the game objects these components were added to keep them.
    Runner* runner = nullptr;
    TutorialDialoguePanel* panel = nullptr;
};

TEST_F(TutorialDialogue, EachLineShowsInItsBoxAndLiftsTheNextHighlightObject) {
    struct Case {
        const char* name;
        bool highlighted, left, centre, rightTop, lift;
        Layout layout;
        bool lifted;  // a layer of its own added to the object
    };
    // Sides are tested in order: left, centre, upper right, else right.
    const Case cases[] = {
        {"plain", false, true, true, false, true, Layout::Plain, false},
        {"left", true, true, true, true, false, Layout::Left, false},
        {"centre", true, false, true, true, true, Layout::Centre, true},
        {"rightTop", true, false, false, true, true, Layout::RightTop, true},
        {"right", true, false, false, false, true, Layout::Right, true},
    };
    std::vector<engine::GameObject*> targets;
    for (const auto& c : cases) {
        Item i = Line(c.name, true);
        i.isHighlightedTutorial = c.highlighted;
        i.isLeftSide = c.left, i.isCentreSide = c.centre, i.isRightTopSide = c.rightTop;
        i.isHighlightObject = c.lift;
        panel->dialogueItems.push_back(i);
        // Only highlighted lines that lift get a target, so five lines have three: centre takes
        // index 0, rightTop 1 and right 2. The panel walks this list with its own highlightIndex,
        // not with the line's index.
        if (c.lift && c.highlighted) {
            targets.push_back(uikit::Node(std::string("Target_") + c.name, nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10}));
            panel->highlightObjects.push_back(targets.back());
        }
    }
    size_t lifts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the line is shown, as the line's own index; SetDialogue leaves dialogueIndex
        // alone and next moves it on.
        const int at = panel->dialogueIndex;
        // Switched on by hand, or the check that a line hides the objective could pass on a panel
        // that was already off.
        runner->tutorialPanel->SetActive(true);
        panel->SetDialogue();
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(runner->tutorialPanel->activeSelf());  // the objective hides under a line
        EXPECT_EQ(panel->LayoutOf(at), c.layout);
        EXPECT_EQ(Shown(), panel->BoxOf(c.layout).get());
        // The next button goes with the box, and the box says the line.
        EXPECT_EQ(panel->skipButton->transform()->parent(), panel->BoxOf(c.layout)->transform());
        // Highlighted lines write to the label of the box they picked, held in
        // currentDialogueText; a plain line writes to dialogueText.
        engine::Text* text = c.highlighted ? panel->currentDialogueText.get() : panel->dialogueText.get();
        EXPECT_EQ(text->text, c.name);
        if (c.lifted) {
            engine::GameObject* target = targets[lifts++];
            auto* layer = target->GetComponent<engine::Canvas>();
            ASSERT_NE(layer, nullptr);
            EXPECT_FALSE(layer->overrideSorting);  // lifted a moment later
            Play(TutorialDialoguePanel::kLiftDelay + 0.1f);
            EXPECT_TRUE(layer->overrideSorting);
            EXPECT_EQ(layer->sortingOrder, TutorialDialoguePanel::kLiftOrder);
        }
        // Counts the lifts so far, not the lines: after the five rows it reads 0, 0, 1, 2, 3.
        EXPECT_EQ(panel->highlightIndex, (int)lifts);
        PressNext();  // final: the layer goes, the panel closes
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_TRUE(runner->tutorialPanel->activeSelf());
        // A frame runs before the check, so a layer whose removal waits for the frame to finish
        // counts as gone. The loop covers the targets of later lines too, which must not have a
        // layer yet.
        Play(0.05f);
        for (auto* t : targets) EXPECT_EQ(t->GetComponent<engine::Canvas>(), nullptr);
    }
    EXPECT_EQ(panel->dialogueIndex, 5);
    panel->SetDialogue();  // past the end: nothing
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// An object that already has a canvas keeps its order and its sorting flag. The index has to move
// past it all the same, or the second line would find the first object again and leave its own
// target flat.
TEST_F(TutorialDialogue, AnObjectWithItsOwnLayerIsNotLiftedButTheIndexMoves) {
    auto* own = uikit::Canvas("OwnLayer", 5);
    auto* plain = uikit::Node("Plain", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    panel->highlightObjects = {own, plain};
    for (int k = 0; k < 2; ++k) {
        Item i = Line("lift" + std::to_string(k), true);
        i.isHighlightedTutorial = i.isHighlightObject = true;
        panel->dialogueItems.push_back(i);
    }
    panel->SetDialogue();
    // A second is longer than the lift's delay, so a lift that came late would show in the checks
    // below.
    Play(1.0f);
    EXPECT_EQ(own->GetComponent<engine::Canvas>()->sortingOrder, 5);
    EXPECT_FALSE(own->GetComponent<engine::Canvas>()->overrideSorting);
    EXPECT_EQ(panel->highlightIndex, 1);
    PressNext();
    panel->SetDialogue();
    ASSERT_NE(plain->GetComponent<engine::Canvas>(), nullptr);  // the second line lifts the second object
    EXPECT_EQ(panel->highlightIndex, 2);
}

TEST_F(TutorialDialogue, NextIsLockedForTwoSecondsAfterEveryLine) {
    panel->dialogueItems = {Line("a"), Line("b"), Line("c", true)};
    panel->SetDialogue();
    struct Step {
        float wait;
        bool pressed;
        int index;
    };
    // A press inside the lock does nothing; the line shown by next locks it again.
    const Step steps[] = {{0.0f, false, 0}, {1.5f, false, 0}, {0.6f, true, 1}, {1.0f, false, 1}, {1.1f, true, 2}};
    for (const auto& s : steps) {
        Play(s.wait);
        EXPECT_EQ(panel->skipButton->Press(), s.pressed) << s.wait;
        EXPECT_EQ(panel->dialogueIndex, s.index);
        // After an accepted press the following line is already up and locked, so the image is
        // dimmed again even in the rows where the press went through.
        EXPECT_FLOAT_EQ(panel->skipButtonImage->color.a, panel->IsNextLocked() ? TutorialDialoguePanel::kLockedAlpha : 1.0f);
    }
    // Line c is final but its own next was never pressed, so its text is still on screen.
    EXPECT_EQ(panel->dialogueText->text, "c");
}

// A grant is paid when its line is set up, not when next is pressed, so setting up the same line
// again must not pay again. Money goes to the cash balance; HC goes to the save and is also added
// to the runner's own count.
TEST_F(TutorialDialogue, GrantsArePaidOnceAndHcIsCountedForTheRunner) {
    Item money = Line("money", true);
    money.isGivingCurrency = true;
    money.currency = Item::CurrencyType::Money;
    money.currencyAmount = 2000;
    Item hc = Line("hc", true);
    hc.isGivingCurrency = true;
    hc.currency = Item::CurrencyType::HC;
    hc.currencyAmount = 50;
    panel->dialogueItems = {money, hc};
    // Two set-ups in a row without next show the same line twice; it pays once.
    panel->SetDialogue();
    panel->SetDialogue();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 2000.0f);
    // Only the two ends of the coloured part are checked, which leaves the amount's number format
    // open. The HC line further down is compared whole.
    EXPECT_NE(panel->dialogueText->text.find("<color=#00FF00>"), std::string::npos);
    EXPECT_NE(panel->dialogueText->text.find(" $</color>"), std::string::npos);
    PressNext();
    panel->SetDialogue();
    panel->SetDialogue();
    EXPECT_EQ(Hc(), 50);
    // The runner's count must follow the coins exactly: 50 after two set-ups, not 100.
    EXPECT_EQ(runner->earnHcInTutorial, 50);
    EXPECT_EQ(panel->dialogueText->text, "hc\n<color=#00FF00>50 HC</color>");
    // Still 2000: neither the press that left the money line nor the HC grant touched the cash.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 2000.0f);
}

TEST_F(TutorialDialogue, AFinalLineLocksItsButtonsUntilTheRunnerReleasesThem) {
    auto* shop = uikit::Node("ShopBtn", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<engine::Button>();
    auto* skill = uikit::Node("SkillBtn", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<engine::Button>();
    struct Case {
        const char* name;
        bool final, close;
        bool locked;
    };
    // Only a final line with the flag locks; its list is by reference or by name.
    const Case cases[] = {{"not final", false, true, false}, {"no flag", true, false, false}, {"locks", true, true, true}};
    for (const auto& c : cases) {
        Item i = Line(c.name, c.final);
        i.isCloseAnyGameobject = c.close;
        // The shop button is listed by reference and the skill button by name, so each line covers
        // both ways of finding a button.
        i.closedObjects = {shop};
        i.closedObjectNames = {"SkillBtn"};
        panel->dialogueItems.push_back(i);
    }
    // Gives the SetDialogue after the last case a line to show, so the release below happens with
    // a line open.
    panel->dialogueItems.push_back(Line("after", true));
    panel->SetDialogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PressNext();
        EXPECT_EQ(shop->interactable, !c.locked);
        EXPECT_EQ(skill->interactable, !c.locked);
        // Next on a line that isn't final brings up the following line by itself. After a final
        // line the panel has closed and must be set up again before the next press.
        if (c.final) panel->SetDialogue();
    }
    // The release doesn't wait for a press on the open line; calling it is enough to free the
    // buttons found either way.
    panel->OpenClosedObjects();
    EXPECT_TRUE(shop->interactable);
    EXPECT_TRUE(skill->interactable);
}

// Next normally takes the lift's layer away. Here next is never pressed, so the target would keep
// a canvas drawn above the screen unless OpenClosedObjects dropped it.
TEST_F(TutorialDialogue, TheTutorialsEndDropsALiftLeftByAnOpenLine) {
    auto* target = uikit::Node("Balance", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    panel->highlightObjectNames = {"Balance"};  // found by name when first lifted
    Item i = Line("lift");
    i.isHighlightedTutorial = i.isHighlightObject = true;
    panel->dialogueItems = {i, Line("more", true)};
    panel->SetDialogue();
    Play(1.0f);
    ASSERT_NE(target->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(target->GetComponent<engine::Canvas>()->overrideSorting);
    panel->OpenClosedObjects();
    Play(0.05f);
    EXPECT_EQ(target->GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(TutorialDialogue, TheFreeCaseLineOpensItOnNextAndNoLineLeftCloses) {
    Item c = Line("case", true);
    c.isOpenCase = true;
    panel->dialogueItems = {c};
    // No case service: next still goes on.
    panel->SetDialogue();
    PressNext();
    EXPECT_EQ(panel->dialogueIndex, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Opened by hand, because with the index at the end of the list SetDialogue would show nothing
    // and there would be no panel to close.
    panel->gameObject()->SetActive(true);
    Play(TutorialDialoguePanel::kNextLockSeconds);
    panel->NextButtonHandling();
    panel->NextDialogue();  // nothing left: closes
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // A closed panel must also stop catching the pointer, or the screens under it could not be
    // clicked.
    EXPECT_FALSE(panel->canvasGroup->blocksRaycasts);
}

TEST_F(TutorialDialogue, TheObjectivePanelComesBackOnCloseOnlyWhileTheTutorialRuns) {
    panel->dialogueItems = {Line("a", true), Line("b", true)};
    panel->SetDialogue();
    // Changed while the line is already up: the flag that counts is the one at the moment of
    // closing, not the one when the line was shown.
    runner->isTutorial = false;
    PressNext();
    EXPECT_FALSE(runner->tutorialPanel->activeSelf());
    runner->isTutorial = true;
    panel->SetDialogue();
    PressNext();
    EXPECT_TRUE(runner->tutorialPanel->activeSelf());
}

// The runner's objective waits under every line: the wake-up line, and a line
// still up when a timer sets up the next step; it shows once the line is read.
TEST_F(TutorialDialogue, TheObjectiveWaitsUnderEveryLineAndShowsOnceItIsRead) {
    using ID = hub::TutorialID;
    // A positive timer makes a timed step that passes by itself; with 0 the step waits to be
    // carried out.
    auto step = [](ID id, float timer) {
        TutorialManager::TutorialItem s;
        s.id = id;
        s.timer = timer;
        s.isTutorialHaveTimer = timer > 0;
        return s;
    };
    panel->dialogueItems = {Line("wake", true), Line("clean", true)};
    panel->AttachTo(runner, nullptr);
    // Collecting the trash ends the first step, the second runs out after 1 s, and the runner then
    // rests on UpdateSign. The test never calls SetDialogue: the runner brings up both lines, at
    // the start and when the trash is done.
    runner->tutorials = {step(ID::CollectTrash, 0), step(ID::AllTrashCollected, 1.0f), step(ID::UpdateSign, 0)};
    runner->StartTutorial();
    ASSERT_EQ(runner->Current()->id, ID::CollectTrash);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(runner->tutorialPanel->activeSelf());
    PressNext();
    EXPECT_TRUE(runner->tutorialPanel->activeSelf());

    runner->InteractTutorialItem(ID::CollectTrash);  // the clean yard's line
    EXPECT_FALSE(runner->tutorialPanel->activeSelf());
    // Long enough for the 1 s timer to set up UpdateSign while the line is still unread. Setting
    // up a step must not switch the objective on over that line; only the close below may.
    Play(1.2f);
    ASSERT_EQ(runner->Current()->id, ID::UpdateSign);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(runner->tutorialPanel->activeSelf());
    PressNext();
    EXPECT_TRUE(runner->tutorialPanel->activeSelf());
}

// The panel has to remember the lock state it found when the line opened. Locking on every close
// would take the cursor away from a screen that needs it, and never locking would leave the walk
// with a free one.
TEST_F(TutorialDialogue, ALineFreesTheWalksCursorAndGivesItBackOnClose) {
    panel->dialogueItems = {Line("a", true), Line("b", true)};
    struct Case {
        engine::CursorLockMode before;
        engine::CursorLockMode shown, after;
    };
    // A screen that had freed the cursor keeps it free after the line.
    const Case cases[] = {{engine::CursorLockMode::Locked, engine::CursorLockMode::None, engine::CursorLockMode::Locked},
                          {engine::CursorLockMode::None, engine::CursorLockMode::None, engine::CursorLockMode::None}};
    for (const auto& c : cases) {
        engine::Cursor::lockState = c.before;
        panel->SetDialogue();
        EXPECT_EQ(engine::Cursor::lockState, c.shown);
        PressNext();
        EXPECT_EQ(engine::Cursor::lockState, c.after);
    }
}

// A show point (a panel opening, a button) brings up the next line only once
// the tutorial has reached the step the line is said at; a line for no step,
// or for a step the runner does not hold, shows at once.
TEST_F(TutorialDialogue, AShowPointBeforeALinesStepLeavesTheLineWaiting) {
    using ID = hub::TutorialID;
    const struct {
        const char* name;
        ID lineStep;
        int at;  // the runner's step index
        bool shows;
    } cases[] = {
        {"its own step", ID::Customer, 1, true},
        {"a step before it", ID::Customer, 0, false},
        {"a step past it", ID::PutOnSale, 2, true},
        {"no step", ID::None, 0, true},
        {"a step the runner lacks", ID::WonReward, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No line is pressed away in this test, so the panel, its lines and its index are put back
        // by hand for each case.
        panel->gameObject()->SetActive(false);
        Item line = Line("post", true);
        line.step = (int)c.lineStep;
        panel->dialogueItems = {line};
        panel->dialogueIndex = 0;
        panel->AttachTo(runner, nullptr);
        runner->tutorials.clear();
        // The steps get the indices 0, 1 and 2. A Customer line (1) therefore waits while the
        // runner is at 0 and shows at 1, and a PutOnSale line (0) shows at 2 because its step has
        // passed. WonReward is not in the list, so there is nothing to wait for.
        for (ID id : {ID::PutOnSale, ID::Customer, ID::OnSell}) {
            TutorialManager::TutorialItem s;
            s.id = id;
            runner->tutorials.push_back(s);
        }
        runner->tutorialIndex = c.at;
        runner->SetTutorialDialoguePanel();
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.shows);
        EXPECT_EQ(panel->NextLineWaits(), !c.shows);
    }
}

// The asset's lines that a show point brings up (the first of each group
// after the opening one) name the step they are said at, and only real steps.
TEST(TutorialDialogueData, EveryLineAShowPointBringsUpNamesItsStep) {
    carlot::test::ResetProcessState();
    const auto script = TutorialDialoguePanel::LoadDialogueItems();
    // Without this an asset that failed to load would give an empty list, and the loop would pass
    // without checking a line.
    ASSERT_GT(script.dialogueItems.size(), 20u);
    // Starts at 1: the opening line may go without a step, and the loop looks back at line i - 1.
    // A line opens a group when the one before it is final.
    for (size_t i = 1; i < script.dialogueItems.size(); ++i) {
        const auto& line = script.dialogueItems[i];
        if (script.dialogueItems[i - 1].isFinalWord) {
            EXPECT_NE(line.step, 0) << line.localizationText << " opens a group but names no step";
        }
    }
    // An unknown step name doesn't drop the line; it leaves step at 0, the value the loop above
    // counts as naming no step.
    EXPECT_EQ(TutorialDialoguePanel::ParseDialogueItems(
                  R"({"dialogueItems":[{"localizationText":"tut_dialogue_x","step":"NoSuchStep"}]})", "test")
                  .dialogueItems.at(0)
                  .step,
              0);
}

TEST(TutorialDialogueData, TheAssetParsesAndItsLiftsMatchItsHighlightObjects) {
    carlot::test::ResetProcessState();
    const auto script = TutorialDialoguePanel::LoadDialogueItems();
    ASSERT_GT(script.dialogueItems.size(), 20u);
    size_t lifts = 0, finals = 0;
    for (const auto& i : script.dialogueItems) {
        // The same two flags that make the panel take the next highlight object. The counts must
        // agree because lines and names are paired by order alone: a name missing in the middle
        // would shift the later lifts onto the wrong objects.
        lifts += i.isHighlightedTutorial && i.isHighlightObject;
        finals += i.isFinalWord;
        // rfind with position 0 can match only at the very start, so this tests the prefix.
        EXPECT_EQ(i.localizationText.rfind("tut_dialogue_", 0), 0u) << i.localizationText;
    }
    EXPECT_EQ(lifts, script.highlightObjectNames.size());
    EXPECT_TRUE(script.dialogueItems.back().isFinalWord);  // the last group closes
    EXPECT_GE(finals, 20u);
}

TEST(TutorialDialogueData, BadEntriesAreSkippedAndABadFileGivesNoLines) {
    carlot::test::ResetProcessState();
    struct Case {
        const char* json;
        size_t lines;
    };
    // In the first case "a" and "d" stay. The second entry has no localizationText, "b" has
    // currency 7 and "c" gives a string where a bool belongs, so each of those is dropped alone
    // and the rest still load. The other cases have the wrong shape as a whole and give no lines.
    const Case cases[] = {
        {R"({"dialogueItems":[{"localizationText":"a"},{"isFinalWord":true},{"localizationText":"b","currency":7},
            {"localizationText":"c","isFinalWord":"yes"},{"localizationText":"d","currencyAmount":-5}]})",
         2},
        {R"({"dialogueItems":{}})", 0},
        {"[1,2]", 0},
        {"{broken", 0},
    };
    for (const auto& c : cases) {
        const auto script = TutorialDialoguePanel::ParseDialogueItems(c.json, "test");
        EXPECT_EQ(script.dialogueItems.size(), c.lines) << c.json;
    }
    const auto ok = TutorialDialoguePanel::ParseDialogueItems(cases[0].json, "test");
    // Index 1 is "d", since the three entries between it and "a" were dropped; its -5 becomes 0
    // and the line itself is kept.
    EXPECT_EQ(ok.dialogueItems[1].currencyAmount, 0);  // a negative grant is none
    EXPECT_TRUE(TutorialDialoguePanel::LoadDialogueItems("Resources/Tutorial/Missing.json").dialogueItems.empty());
}

// Every key of the tutorial: each line of the asset and each step's objective
// text, from the step list's names. English has them all; another language
// falls back to English for the ones it lacks.
TEST(TutorialDialogueData, EveryTutorialKeyHasAnEnglishTextAndOtherLanguagesFallBack) {
    carlot::test::ResetProcessState();
    const std::string root = CARLOT_SOURCE_DIR;
    // A file that can't be opened reads as an empty string rather than an error, so a missing
    // header shows up in the key checks below.
    auto read = [](const std::string& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    std::set<std::string> keys;
    for (const auto& i : TutorialDialoguePanel::LoadDialogueItems().dialogueItems) keys.insert(i.localizationText);
    // An enum's names don't exist at run time, so they are taken from the header's text.
    const std::string ids = read(root + "/base/hub/TutorialID.h");
    // Matches one entry per line: indentation, a name of letters only, " = ", a number and a
    // comma. An entry written otherwise, such as one without a value or with a digit in its name,
    // is not picked up and its text goes unchecked. The match stops at the comma, which leaves the
    // line break for the next entry.
    static const std::regex entry("\\n\\s+([A-Za-z]+) = [0-9]+,");
    for (auto it = std::sregex_iterator(ids.begin(), ids.end(), entry); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1];
        // The cast matters because tolower is undefined for negative char values. CollectTrash
        // becomes tut_desc_collecttrash.
        for (auto& ch : name) ch = (char)std::tolower((unsigned char)ch);
        keys.insert("tut_desc_" + name);
    }
    EXPECT_EQ(keys.count("tut_desc_collecttrash"), 1u);
    EXPECT_EQ(keys.count("tut_desc_carbuypriceaanelshow"), 0u);
    EXPECT_GE(keys.size(), 35u + 20u);
    const auto english = *engine::ParseJson(read(root + "/assets/Localization/English.json"));
    const auto turkish = *engine::ParseJson(read(root + "/assets/Localization/Turkish.json"));
    size_t translated = 0;
    engine::Localization::SetLanguage("Turkish");
    for (const auto& k : keys) {
        // Fatal on purpose of the lookup below: the fallback branch reads english[k], so the key
        // has to be there.
        ASSERT_TRUE(english.contains(k)) << k;
        const std::string shown = engine::Localization::Get(k);
        if (turkish.contains(k)) {
            ++translated;
            EXPECT_EQ(shown, turkish[k].get<std::string>()) << k;
        } else {
            EXPECT_EQ(shown, english[k].get<std::string>()) << k;
        }
    }
    // Together these two bounds prove that both branches of the loop ran: at least one key came
    // from Turkish and at least one fell back. Once Turkish has every key, the second bound fails
    // and the fallback needs another language to be tested with.
    EXPECT_GT(translated, 0u);
    EXPECT_LT(translated, keys.size());
}

// Works with the real pointer path: the mouse is parked at the screen's centre, and a click lands
// on whatever is drawn on top there.
class TutorialHints : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        dir = carlot::test::FreshDataDir("carlot_tuthints");
        engine::Application::SetPersistentDataPath(dir.string());
        screen = uikit::Canvas("Screen", 0);
        centre = engine::Vector2(engine::UI::screenSize().x / 2, engine::UI::screenSize().y / 2);
        engine::Input::InjectMouseMove(centre);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A hidden hint stack of `pages` pages under `key`, over the whole
    // screen on a layer of its own, as the screens place theirs.
    TutorialPanel* Stack(const std::string& key, int pages) {
        auto* go = uikit::Stretched("Hints", screen->transform());
        // Kept inactive while the key, the image and the pages are put in place; the test switches
        // it on when it is complete.
        go->SetActive(false);
        auto* layer = go->AddComponent<engine::Canvas>();
        layer->overrideSorting = true;
        layer->sortingOrder = TutorialPanel::kLayerOrder;
        auto* p = go->AddComponent<TutorialPanel>();
        p->key = key;
        p->image = go->AddComponent<engine::Image>();
        // Off at first, as the panel turns the image on itself when the stack shows; the tests
        // read that as the sign of a stack that stayed.
        p->image->SetEnabled(false);
        for (int i = 0; i < pages; ++i) {
            auto* page = uikit::Node("Page" + std::to_string(i), go->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
            page->SetActive(false);
            p->panels.push_back(page);
        }
        return p;
    }
    // A button at the screen's centre on a canvas of `order`, counting its clicks.
    int* ButtonAtCentre(const std::string& name, int order) {
        auto* canvas = uikit::Canvas(name, order);
        auto* b = uikit::Panel("Button", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100}, engine::Color::white());
        auto* button = b->gameObject()->AddComponent<engine::Button>();
        auto clicks = std::make_shared<int>(0);
        // The fixture shares ownership of the counter, so the raw pointer returned below stays
        // valid until the test ends, even if the button goes first.
        clickCounts.push_back(clicks);
        button->onClick.Add(button, [clicks] { ++*clicks; });
        return clicks.get();
    }
    // Press and release each get a frame of their own, so both changes of the button are seen.
    static void Click() {
        engine::Input::InjectMouseButton(0, true);
        engine::Runtime::Current().StepFrames(1, 0.05f);
        engine::Input::InjectMouseButton(0, false);
        engine::Runtime::Current().StepFrames(1, 0.05f);
    }
    std::filesystem::path dir;
    engine::GameObject* screen = nullptr;
    engine::Vector2 centre;
    std::vector<std::shared_ptr<int>> clickCounts;
};

// Presses as a routine makes them: after the frame's updates, before the UI reads the pointer.
class ScriptedPresser : public engine::MonoBehaviour {
public:
    void Press() {
        // The lambda must capture nothing: the closure is gone at the end of this statement, while
        // the coroutine runs on over the next frames and would read captures that no longer exist.
        StartCoroutine([]() -> engine::Coroutine {
            co_await engine::NextFrame();
            engine::Input::InjectMouseButton(0, true);
            co_await engine::NextFrame();
            engine::Input::InjectMouseButton(0, false);
        }());
    }
};

TEST_F(TutorialHints, APressTakesOnePageHoweverItArrives) {
    const struct {
        const char* name;
        std::function<void(const engine::Vector2&)> press;
    } cases[] = {
        {"a mouse press before the frame's updates", [](const engine::Vector2&) { Click(); }},
        {"a mouse press from a routine, after the updates",
         [](const engine::Vector2&) {
             engine::CreateGameObject("Presser")->AddComponent<ScriptedPresser>()->Press();
             // Four frames leave room for the routine's two waits and for the UI to read the
             // release.
             engine::Runtime::Current().StepFrames(4, 0.05f);
         }},
        {"a touch",
         [](const engine::Vector2& at) {
             engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
             engine::Runtime::Current().StepFrames(1, 0.05f);
             engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
             engine::Runtime::Current().StepFrames(1, 0.05f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialPanel* p = Stack(std::string("hints_") + c.name, 2);
        // Copied before the press, because the panel takes used pages out of its own list. A Ref
        // turns false once its object is destroyed, which is how the removal is seen.
        std::vector<engine::Ref<engine::GameObject>> pages(p->panels.begin(), p->panels.end());
        p->gameObject()->SetActive(true);
        engine::Runtime::Current().StepFrames(1, 0.05f);
        // The second page must be hidden before the press, or finding it active afterwards would
        // prove nothing.
        ASSERT_TRUE(pages[1] && !pages[1]->activeSelf());
        c.press(centre);
        EXPECT_FALSE(pages[0]);  // taken away
        ASSERT_TRUE(pages[1]);
        EXPECT_TRUE(pages[1]->activeSelf());
        // One press on two pages must leave one. A press counted twice, once per way of reading
        // the pointer, would leave none.
        EXPECT_EQ(p->panels.size(), 1u);
        // Removed before the next case, since this stack covers the whole screen and would take
        // that case's press.
        engine::Destroy(p->gameObject());
        engine::Runtime::Current().StepFrames(1, 0.05f);
    }
}

// The stack lies over its screen and over the tutorial's lines (a canvas
// drawn above the screen's): while it shows, a press takes a page and
// presses nothing under it; once it is gone the same press reaches them.
TEST_F(TutorialHints, APressOnTheStackReachesNothingUnderIt) {
    int* underneath = ButtonAtCentre("ScreenButton", 0);
    int* dialogue = ButtonAtCentre("DialogueButton", 80);
    TutorialPanel* p = Stack("hints_over", 2);
    engine::Ref<engine::GameObject> go(p->gameObject());
    go->SetActive(true);
    engine::Runtime::Current().StepFrames(1, 0.05f);
    // The pointer test itself must find the stack first, above both buttons, including the one on
    // order 80.
    EXPECT_EQ(engine::UI::Raycast(centre), go.get());
    Click();
    Click();
    engine::Runtime::Current().StepFrames(1, 0.05f);
    EXPECT_FALSE(go);
    // This includes the click that took the last page: its release comes a frame after the press
    // and must not count as a click on the button just uncovered.
    EXPECT_EQ(*underneath, 0);
    EXPECT_EQ(*dialogue, 0);
    Click();
    EXPECT_EQ(*dialogue, 1);
    EXPECT_EQ(*underneath, 0);
}

TEST_F(TutorialHints, AThreePageStackNeedsThreePressesAndThenNeverShowsAgain) {
    TutorialPanel* p = Stack("hints_skills", 3);
    engine::Ref<engine::GameObject> go(p->gameObject());
    std::vector<engine::Ref<engine::GameObject>> pages(p->panels.begin(), p->panels.end());
    go->SetActive(true);
    engine::Runtime::Current().StepFrames(1, 0.05f);
    EXPECT_TRUE(p->image->enabled());
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(go);
        // Before press n only page n is up. A page already taken has a false Ref and counts as not
        // shown, so activeSelf is never asked of a destroyed object.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[(size_t)i] && pages[(size_t)i]->activeSelf(), i == press);
        // Checked before each press, the third included: the stack doesn't count as seen while a
        // page is left.
        EXPECT_FALSE(TutorialPanel::Seen("hints_skills"));
        Click();
    }
    engine::Runtime::Current().StepFrames(1, 0.05f);
    EXPECT_FALSE(go);  // removed
    EXPECT_TRUE(TutorialPanel::Seen("hints_skills"));
    // The stack's key is also the name of its stored preference, so two stacks sharing a key would
    // hide each other.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("hints_skills"), 1);

    // A stack under a key already set removes itself at once; another key still shows.
    TutorialPanel* again = Stack("hints_skills", 3);
    engine::Ref<engine::GameObject> againGo(again->gameObject());
    TutorialPanel* other = Stack("hints_tablet", 1);
    againGo->SetActive(true);
    other->gameObject()->SetActive(true);
    engine::Runtime::Current().StepFrames(1, 0.05f);
    EXPECT_FALSE(againGo);
    EXPECT_TRUE(other->image->enabled());
}

}  // namespace
