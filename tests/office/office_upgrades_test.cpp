// The office computer (its view, escape, the tutorial), the yard and tow
// rows of its upgrade page, and the office sign's letters, preview and payment.
#include "office/OfficeWorld.h"

#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "office/Computer.h"
#include "office/OfficeSign.h"
#include "office/TowManager.h"
#include "core/user/UserStats.h"
#include "model/progression/TutorialManager.h"
#include "ui/widgets/UIWidgets.h"
#include "core/money/CashCalls.h"

namespace officetest {
namespace {

// Gives each test an office at the lowest levels, with known prices, and an upgrade page of three
// yard and three tow rows. Experience and upgrade events are recorded, so tests can check what a
// purchase raised as well as what it cost.
class UpgradeWorld : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        // The index is the level. Yard level 0 is owned from the start and costs nothing, while
        // tow levels start from -1, so tow level 0 already has a price.
        office->officesPrices = {0, 500000, 1000000};
        office->towPrices = {25000, 60000, 120000};
        office->towSlotID = -1;
        panel = engine::CreateGameObject("Page")->AddComponent<OfficePanel>();
        for (auto* rows : {&panel->officeUpgradeButtons, &panel->towUpgradeButtons})
            for (int i = 0; i < 3; ++i) {
                auto* b = engine::CreateGameObject("Row")->AddComponent<engine::Button>();
                rows->push_back({b, b->gameObject()->AddComponent<engine::Text>(),
                                 b->gameObject()->AddComponent<engine::CanvasGroup>()});
            }
        // Called by hand once the rows are in place, so that the page draws them from the office's
        // current levels.
        panel->OnEnable();
        EventManager::SkillEvents.AddExp.Add(this, [this](ExpData::ExpType t) { exp.push_back(t); });
        EventManager::OfficeEvents.OnOfficeUpgrade.Add(this, [this](int id) { upgrades.push_back(id); });
    }
    OfficePanel* panel = nullptr;
    std::vector<ExpData::ExpType> exp;
    std::vector<int> upgrades;
};

// At yard level 0 the three rows show the three possible looks: owned with a tick, on offer and
// enlarged to 1.1, and out of reach at 0.6 opacity. Only the row on offer can be pressed.
TEST_F(UpgradeWorld, RowsAtLevelZeroTickTheOwnedLevelOfferTheNextAndDimTheRest) {
    auto& rows = panel->officeUpgradeButtons;
    struct Case {
        int i;
        bool interactable;
        float scale, alpha;
        bool tick;
    } cases[] = {{0, false, 1.0f, 1.0f, true}, {1, true, 1.1f, 1.0f, false}, {2, false, 1.0f, 0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(rows[c.i].button->interactable, c.interactable);
        EXPECT_FLOAT_EQ(rows[c.i].button->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(rows[c.i].group->alpha, c.alpha);
        // Comparing the equality with the flag checks both directions: the owned row must carry
        // the tick, and the others must not.
        EXPECT_EQ(rows[c.i].price->text == panel->tickText, c.tick);
    }
}

// Cash of exactly 500000 is enough, so the price check has to accept equality. After the purchase
// the offer moves on to row 2 and row 1 can no longer be pressed.
TEST_F(UpgradeWorld, BuyingTheNextYardLevelWithExactlyItsPrice) {
    CashManager::InitCash(500000);
    panel->UpgradeOffice(1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 0.0f);
    EXPECT_EQ(office->subOfficeIndex, 1);
    EXPECT_EQ(exp, std::vector<ExpData::ExpType>{ExpData::ExpType::upgradeOffice1});
    EXPECT_EQ(upgrades, std::vector<int>{1});
    EXPECT_TRUE(panel->officeUpgradeButtons[2].button->interactable);
    EXPECT_FALSE(panel->officeUpgradeButtons[1].button->interactable);
    // The same level again, and a level skipped, take nothing.
    CashManager::InitCash(5000000);
    // The cash would now cover any level, so the refusal comes from the level alone: 1 is already
    // owned.
    panel->UpgradeOffice(1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 5000000.0f);
}

// A purchase needs two things: the level must be the next one, and the cash must cover it. Only a
// lack of cash raises the toast, so a skipped level is refused silently even with 5000000 in hand.
TEST_F(UpgradeWorld, RefusedPurchasesTakeNothingAndOnlyShortCashIsExplained) {
    struct Case {
        const char* name;
        float cash;
        bool tow;
        int id;
        bool toast;
    } cases[] = {{"yard short by one", 499999, false, 1, true},
                 {"yard level skipped", 5000000, false, 2, false},
                 {"tow short", 24999, true, 0, true},
                 {"tow level skipped", 5000000, true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        CashManager::InitCash(c.cash);
        c.tow ? panel->UpgradeTow(c.id) : panel->UpgradeOffice(c.id);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, c.cash);
        // These hold for yard and tow cases alike, and show that each case starts from the same
        // untouched levels.
        EXPECT_EQ(office->subOfficeIndex, 0);
        EXPECT_EQ(office->towSlotID, -1);
        EXPECT_EQ(Toasted("not_enough_cash"), c.toast);
    }
    EXPECT_TRUE(exp.empty());
}

// Level 0 is the first step up from -1 and switches on the first slot only, so the number of
// active slots is the level plus one here.
TEST_F(UpgradeWorld, TowLevelZeroFromNoneSwitchesOnOneSlot) {
    auto* tow = engine::CreateGameObject("Tow")->AddComponent<TowManager>();
    for (int i = 0; i < 3; ++i) tow->towSlots.push_back(engine::CreateGameObject("Slot", tow->transform())->AddComponent<TowSlot>());
    // Puts all slots in the state for no tow level, so the one found active later was switched on
    // by the purchase.
    tow->UpdateSlots(-1);
    // The purchase reaches the slots through this hub entry; the page itself is given no pointer
    // to them.
    EventManager::OfficeEvents.TowManager.Set(tow, [tow] { return tow; });
    CashManager::InitCash(25000);
    panel->UpgradeTow(0);
    EXPECT_EQ(office->towSlotID, 0);
    EXPECT_EQ(exp, std::vector<ExpData::ExpType>{ExpData::ExpType::upgradeTowSlot1});
    EXPECT_EQ(tow->GetSlotState(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 0.0f);
}

// Builds a computer with its own camera, a screen with two pages and a player registered on the
// hub. Camera and screen start inactive, as they are while nobody uses the computer.
class ComputerWorld : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        auto* go = engine::CreateGameObject("Desk");
        computer = go->AddComponent<Computer>();
        computer->cam = engine::CreateGameObject("Cam");
        computer->cam->SetActive(false);
        auto* screen = engine::CreateGameObject("Screen");
        opener = screen->AddComponent<PanelOpener>();
        opener->onEnableOpener = false;
        opener->panels = {engine::CreateGameObject("Start"), engine::CreateGameObject("Upgrades")};
        screen->SetActive(false);
        computer->opener = opener;
        computer->closeButton = engine::CreateGameObject("Close")->AddComponent<engine::Button>();
        player = engine::CreateGameObject("Player");
        EventManager::PlayerEvents.Player = player;
    }
    Computer* computer = nullptr;
    PanelOpener* opener = nullptr;
    engine::GameObject* player = nullptr;
};

// Escape has two meanings. On page 1 it returns to page 0 and the computer stays in use; on page 0
// it leaves, which turns the camera and screen off and brings the player back.
TEST_F(ComputerWorld, EscapeWalksBackToTheStartPageThenLeaves) {
    computer->OnInteract();
    ASSERT_TRUE(computer->isWorking);
    EXPECT_TRUE(computer->cam->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    // While in use the computer must refuse a second interaction; it accepts one again after the
    // exit.
    EXPECT_FALSE(computer->IsInteractable());
    opener->OpenPanel(1);
    computer->ClickEscape();
    EXPECT_TRUE(computer->isWorking);
    EXPECT_EQ(opener->lastID, 0);
    computer->ClickEscape();
    EXPECT_FALSE(computer->isWorking);
    EXPECT_FALSE(computer->cam->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(opener->gameObject()->activeSelf());
    EXPECT_TRUE(computer->IsInteractable());
}

TEST_F(ComputerWorld, TheTutorialLocksTheCloseButton) {
    auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    tutorial->isTutorial = true;
    EventManager::TutorialManager.Set(tutorial, [tutorial] { return tutorial; });
    computer->OnInteract();
    EXPECT_FALSE(computer->closeButton->interactable);
    computer->ExitComputer();
    tutorial->isTutorial = false;
    // The button is unlocked by hand, so the last check shows that entering outside the tutorial
    // does not lock it.
    computer->closeButton->interactable = true;
    computer->OnInteract();
    EXPECT_TRUE(computer->closeButton->interactable);
}

// ---- sign ----------------------------------------------------------------------------------

class SignWorld : public OfficeWorld {
protected:
    // Sign and pivot both stand at x 10, the number the position checks below are worked out from.
    // The office gets the sign as its panel, so its edits are previewed there.
    void SetUp() override {
        OfficeWorld::SetUp();
        auto* go = engine::CreateGameObject("Sign");
        go->transform()->SetPosition({10, 4, -16});
        sign = go->AddComponent<OfficeSign>();
        auto* pivot = engine::CreateGameObject("Pivot", go->transform());
        pivot->transform()->SetPosition({10, 4, -16});
        sign->pivot = pivot->transform();
        // The two escaped bytes are UTF-8 for the dotless ı, the template that the i of "Hi Car"
        // is drawn with. There is no template for digits, which a later test relies on.
        for (const char* c : {"h", "\xC4\xB1", "c", "a", "r", "e", "l", "o", "x"})
            sign->letterTemplates.push_back({c, engine::Mesh::CreateBox({0.005f, 0.007f, 0.002f})});
        office->signPanel = sign;
        office->Load(gd);
    }
    // The index counts letters that were drawn, not characters of the text: spaces and characters
    // without a template have no entry.
    float X(int i) const { return sign->currentLetter[(size_t)i]->transform()->position().x; }
    engine::MaterialPtr Mat(int i) const {
        return sign->currentLetter[(size_t)i]->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    }
    GameData gd;
    OfficeSign* sign = nullptr;
};

// The space takes a slot but draws nothing, so slot 2 is missing from the table. Upper and lower
// case share a template.
TEST_F(SignWorld, HiCarDrawsFiveLettersInSixSlotsCentredOnThePivot) {
    sign->UpdateSign("Hi Car", 2, 1, 100, engine::Color::white());
    ASSERT_EQ(sign->currentLetter.size(), 5u);
    const char* names[] = {"h", "\xC4\xB1", "c", "a", "r"};
    const int slots[] = {0, 1, 3, 4, 5};
    // The row is centred by its slots: 10 - 1.8 + 0.3 puts the first letter at 8.5, and slot 5
    // lands at 11.5, equally far from the pivot.
    const float d = 0.6f, x0 = 10 - 6 * 0.5f * d + 0.5f * d;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sign->currentLetter[(size_t)i]->name, names[i]);
        EXPECT_NEAR(X(i), x0 + slots[i] * d, 1e-4f);
        EXPECT_NEAR(sign->currentLetter[(size_t)i]->transform()->localScale().x, 100.0f, 1e-4f);
    }
}

// The pitch is 0.3 times the spacing times the level factor, so 2 and 1.5 give 0.9. Five letters
// start two pitches left of the pivot, here at -1.8.
TEST_F(SignWorld, PitchAndStartFollowSpacingAndTheLevelFactor) {
    struct Case {
        float spacing, factor, pitch, start;
    } cases[] = {{2, 1, 0.6f, -1.2f}, {4, 1, 1.2f, -2.4f}, {2, 1.5f, 0.9f, -1.8f}};
    for (const Case& c : cases) {
        sign->officeLevelLetterSpacingMultiplier = c.factor;
        sign->UpdateSign("hello", c.spacing, 1, 100, engine::Color::white());
        ASSERT_EQ(sign->currentLetter.size(), 5u);
        EXPECT_NEAR(X(1) - X(0), c.pitch, 1e-4f);
        EXPECT_NEAR(X(0) - 10.0f, c.start, 1e-4f);
    }
    // A digit with no template keeps its slot: the row stays even.
    sign->officeLevelLetterSpacingMultiplier = 1;
    sign->UpdateSign("ca7r", 2, 1, 100, engine::Color::white());
    ASSERT_EQ(sign->currentLetter.size(), 3u);
    // The r is the third letter drawn but sits in the fourth slot, so it stands two pitches from
    // the a.
    EXPECT_NEAR(X(2) - X(1), 2 * 0.6f, 1e-4f);
}

// An edit is only staged until it is paid for. The price is 1000: with exactly that the size
// becomes 1.5 and the cash 0, while 999 leaves both size and cash alone.
TEST_F(SignWorld, PayingConfirmsTheStagedEditOnlyWhenCashCoversIt) {
    struct Case {
        float cash;
        bool paid;
    } cases[] = {{1000, true}, {999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        // The paid case leaves 1.5 behind, so the confirmed size is set back before the next one.
        office->letterSize = 1;
        toasts.clear();
        CashManager::InitCash(c.cash);
        office->UpdateSize(1.5f);
        EXPECT_NEAR(sign->currentLetter.front()->transform()->localScale().x, 150.0f, 1e-3f);
        EXPECT_EQ(office->PayForSign(), c.paid);
        EXPECT_FLOAT_EQ(office->letterSize, c.paid ? 1.5f : 1.0f);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, c.paid ? 0.0f : 999.0f);
        EXPECT_EQ(office->officeName, "Guest Player");  // the unchanged name stays as it was
        EXPECT_EQ(Toasted("not_enough_cash"), !c.paid);
        // The preview stays until the page closes; closing restores the confirmed sign.
        office->RestoreSign();
        // Closing the page gives a scale of 150 after the paid edit and 100 after the refused one.
        EXPECT_NEAR(sign->currentLetter.front()->transform()->localScale().x, office->letterSize * 100, 1e-3f);
    }
    CashManager::InitCash(5000);
    // The refused edit was dropped when the sign was restored, so paying again returns false and
    // costs nothing.
    EXPECT_FALSE(office->PayForSign());  // nothing staged
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 5000.0f);
}

// The name is kept both in the office and in the user's stats. Typing it changes neither; payment
// must update the two together, and the next save then writes the new name.
TEST_F(SignWorld, ANewNameIsTheDisplayNameOnceItIsPaid) {
    office->nameContainer = std::make_shared<UserStats>();
    CashManager::InitCash(1000);
    office->UpdateName("Ace Cars");
    EXPECT_EQ(office->nameContainer->officeName, "");
    ASSERT_TRUE(office->PayForSign());
    EXPECT_EQ(office->officeName, "Ace Cars");
    EXPECT_EQ(office->nameContainer->officeName, "Ace Cars");
    GameData saved;
    office->Save(saved);
    EXPECT_EQ(saved.officeData->officeName, "Ace Cars");
}

// The glow is the letter colour times 15, with alpha multiplied as well. White therefore gives 15
// in each channel, and a green of 0.5 gives 7.5.
TEST_F(SignWorld, TheNightGlowsFifteenfoldAndTheDayPutsItOut) {
    sign->UpdateSign("car", 2, 1, 100, engine::Color::white());
    sign->OnNight();
    for (int i = 0; i < 3; ++i) {
        const engine::Color e = Mat(i)->GetColor(OfficeSign::kEmissiveColor);
        EXPECT_FLOAT_EQ(e.r, 15.0f);
        EXPECT_FLOAT_EQ(e.a, 15.0f);
        // The emission keyword is checked along with the colour, since the material needs both to
        // be switched together at night and by day.
        EXPECT_TRUE(Mat(i)->IsKeywordEnabled(engine::ShaderProperty::EmissionKeyword));
    }
    // Letters drawn at night glow at once.
    sign->UpdateSign("ace", 2, 1, 100, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(Mat(0)->GetColor(OfficeSign::kEmissiveColor).g, 15.0f * 0.5f);
    sign->OnDay();
    const engine::Color day = Mat(0)->GetColor(OfficeSign::kEmissiveColor);
    // By day the emissive colour is plain black with alpha back at 1, not the night colour scaled
    // down.
    EXPECT_EQ(day, engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(Mat(0)->IsKeywordEnabled(engine::ShaderProperty::EmissionKeyword));
}

}  // namespace
}  // namespace officetest
