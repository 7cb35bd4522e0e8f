// The black market: what the screen shows for owned and missing tools, the
// one-time purchase, short cash and the close.
#include <gtest/gtest.h>

#include "TradeWorld.h"
#include "base/helpers/HVHelper.h"
#include "base/hub/HubNotices.h"
#include "base/hub/UIEvents.h"
#include "trading/blackmarket/BlackMarket.h"
#include "ui/inventory/PlayerInventory.h"

namespace {

using tradetest::TradeWorld;

// Opens the dealer's screen through the same events as the game and checks its labels, buttons and
// charges against the cash, the inventory and the recorded daily spend. SetUp() routes
// OpenPanelEvent to the panel's Init(), so a test calls OnInteract() on the dealer to show the
// screen and then UnLock() with an item to buy. The carried tools come from WithInventory(), which
// has to run before OnInteract(); without it the panel opens with no inventory at all. Results are
// read straight after each call, so opening, buying and closing must all finish without time
// passing.
class BlackMarketTest : public TradeWorld {
protected:
    void SetUp() override {
        // The base goes first: economy, whose prices are set below, is used right after it.
        TradeWorld::SetUp();
        engine::Localization::SetLanguage("English");
        economy->tabletPrice = 3000;
        economy->hammerPrice = 800;
        auto* root = engine::CreateGameObject("BlackMarketPanelRoot");
        // The root is switched off before the panel is hung under it, so the screen starts hidden
        // and has to be shown by the interaction.
        root->SetActive(false);
        auto* holder = engine::CreateGameObject("BlackMarketPanel", root->transform());
        panel = holder->AddComponent<BlackMarketPanel>();
        auto text = [&](const char* n) { return engine::CreateGameObject(n, holder->transform())->AddComponent<engine::Text>(); };
        auto button = [&](const char* n) {
            return engine::CreateGameObject(n, holder->transform())->AddComponent<engine::Button>();
        };
        panel->tabletPriceText = text("TabletPrice");
        panel->hammerPriceText = text("HammerPrice");
        panel->tabletBttn = button("TabletBuy");
        panel->hammerBttn = button("HammerBuy");
        man = engine::CreateGameObject("Dealer")->AddComponent<BlackMarketMan>();
        // Takes the part of the hub: notes which panel was asked for and passes the payload on to
        // Init(). Without this listener OnInteract() would leave the panel closed.
        EventManager::UIEvents.OpenPanelEvent.Add(this, [this](hub::PanelID id, PanelData data) {
            opened = id;
            panel->Init(data);
        });
        EventManager::UIEvents.OpenBlackMarketPanel.Add(this, [this] { ++notices; });
        EventManager::UIEvents.ToGame.Add(this, [this] { ++toGame; });
    }
    // Sets the counts before any time passes and before the dealer is used, since the panel
    // decides between a price and the owned label from them when it opens.
    void WithInventory(int tablet, int hammer) {
        inv = engine::CreateGameObject("Inventory")->AddComponent<PlayerInventory>();
        inv->tabletCount = tablet;
        inv->hammerCount = hammer;
        Step(0.05f);
    }
    // Looked up at each call, so it follows the language chosen in SetUp().
    std::string Owned() const { return HVHelper::GetLocalize("skill_alreadyHaveBttn"); }

    BlackMarketPanel* panel = nullptr;
    BlackMarketMan* man = nullptr;
    // Stays null until WithInventory() runs; the case loop below relies on this to know whether
    // there is an old inventory to remove.
    PlayerInventory* inv = nullptr;
    hub::PanelID opened = hub::PanelID::None;
    int notices = 0, toGame = 0;
};

TEST_F(BlackMarketTest, TheScreenShowsPricesForMissingToolsAndOwnedForCarriedOnes) {
    struct Case {
        int tablet, hammer;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(std::to_string(c.tablet) + "/" + std::to_string(c.hammer));
        // The old inventory must be gone before the next is made, or the panel could read the
        // counts of the previous case. In the first round there is none.
        if (inv) engine::DestroyImmediate(inv->gameObject());
        WithInventory(c.tablet, c.hammer);
        man->OnInteract();
        EXPECT_EQ(opened, hub::PanelID::BlackMarketPanel);
        EXPECT_TRUE(panel->IsShown());
        // Init() gets the dealer through the panel data, so this fails if the payload is lost on
        // the way.
        EXPECT_EQ(panel->man.get(), man);
        EXPECT_EQ(panel->tabletPriceText->text, c.tablet ? Owned() : HVHelper::GetFormatWithDollar(3000.0f));
        EXPECT_EQ(panel->hammerPriceText->text, c.hammer ? Owned() : HVHelper::GetFormatWithDollar(800.0f));
        // Owned and sellable exclude each other: with 1/0 the tablet shows the owned label on a
        // dead button, while the hammer shows 800 on a live one.
        EXPECT_EQ(panel->tabletBttn->interactable, c.tablet == 0);
        EXPECT_EQ(panel->hammerBttn->interactable, c.hammer == 0);
        panel->Close();
    }
    // Four cases with one interaction and one Close() each, so either event raised twice or missed
    // in a round breaks the count.
    EXPECT_EQ(notices, 4);
    EXPECT_EQ(toGame, 4);
    EXPECT_EQ(man->Interact_ID(), IInteractable::InteractID::BlackMarketMan);
}

TEST_F(BlackMarketTest, EachToolIsBoughtOnceAndShowsOwnedAtOnce) {
    WithInventory(0, 0);
    man->OnInteract();
    // Starts the day's spend at 50 to prove that a purchase adds to it: 50 + 800 gives 850, and
    // the tablet's 3000 later makes it 3850.
    engine::PlayerPrefs::SetFloat("DailySpend", 50);
    panel->UnLock(BlackMarketPanel::kHammer);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000 - 800);
    EXPECT_EQ(inv->hammerCount, 1);
    EXPECT_EQ(panel->hammerPriceText->text, Owned());
    EXPECT_FALSE(panel->hammerBttn->interactable);
    // Buying one tool must not lock the other.
    EXPECT_TRUE(panel->tabletBttn->interactable);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend", 0), 850);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), 1);
    // Again: nothing more is charged.
    panel->UnLock(BlackMarketPanel::kHammer);
    // UnLock() is called past the disabled button here, so the refusal has to come from UnLock()
    // itself.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000 - 800);
    panel->UnLock(BlackMarketPanel::kTablet);
    EXPECT_EQ(inv->tabletCount, 1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000 - 3800);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend", 0), 3850);
    // Reopened, both show owned.
    panel->Close();
    // Opening again reads the inventory afresh, and both counts are now 1.
    man->OnInteract();
    EXPECT_EQ(panel->tabletPriceText->text, Owned());
    EXPECT_EQ(panel->hammerPriceText->text, Owned());
}

TEST_F(BlackMarketTest, ShortCashOrAnUnknownItemDoesNothing) {
    WithInventory(0, 0);
    // 2000 is short of the tablet's 3000 but would cover the hammer's 800, so an unknown number
    // that ended up as a hammer purchase would show as missing cash.
    CashManager::cash->cash = 2000;
    man->OnInteract();
    panel->UnLock(BlackMarketPanel::kTablet);
    panel->UnLock(7);
    panel->UnLock(-1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 2000);
    EXPECT_EQ(inv->tabletCount, 0);
    // The button stays live although the cash is short: it reflects ownership, and the cash is
    // checked when UnLock() runs.
    EXPECT_TRUE(panel->tabletBttn->interactable);
    EXPECT_EQ(panel->tabletPriceText->text, HVHelper::GetFormatWithDollar(3000.0f));
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend", 0), 0);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), 0);
}

// With no inventory to hold a tool, the panel treats both as owned and offers neither for sale.
TEST_F(BlackMarketTest, WithoutAnInventoryBothToolsShowOwned) {
    man->OnInteract();
    EXPECT_EQ(panel->tabletPriceText->text, Owned());
    EXPECT_EQ(panel->hammerPriceText->text, Owned());
    EXPECT_FALSE(panel->tabletBttn->interactable);
    EXPECT_FALSE(panel->hammerBttn->interactable);
    // Back leaves the screen like Close.
    panel->Back();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(toGame, 1);
}

}  // namespace

namespace {

TEST_F(BlackMarketTest, LockPicksAreSoldOneAtATimeWhileTheCashLasts) {
    std::vector<std::string> toasts;
    // The vector's address is the listener's key, which lets the last line of the test remove
    // exactly this listener.
    EventManager::NewNotification.Add(&toasts, [&toasts](std::string t, float) { toasts.push_back(t); });
    const float price = BlackMarketPanel::kLockPickPrice;
    WithInventory(0, 0);
    inv->lockPickCount = 1;  // a pick already carried is no reason to refuse another
    // Two and a half prices: enough for two picks, with half a price left to run into the refusal.
    CashManager::cash->cash = 2.5f * price;
    // The lock pick widgets are made here and not in SetUp(), so the tool tests also cover a panel
    // that has no such button or label. They must be in place before OnInteract() fills them.
    panel->lockPickBttn = engine::CreateGameObject("LockPickBuy")->AddComponent<engine::Button>();
    panel->lockPickCountText = engine::CreateGameObject("LockPickCarried")->AddComponent<engine::Text>();
    man->OnInteract();
    EXPECT_TRUE(panel->lockPickBttn->interactable);
    // Within this test the name hides the fixture's Step(), so time can't be advanced by that name
    // below this point.
    struct Step {
        int picks;
        float cash;
        size_t toasts;
    };
    // Two bought; the third is more than the half price left and says why.
    for (const Step s : {Step{2, 1.5f * price, 0}, Step{3, 0.5f * price, 0}, Step{3, 0.5f * price, 1}}) {
        // The picks go from 1 to 2 to 3 while the cash falls from 2.5 to 1.5 to 0.5 prices. The
        // third try leaves 3 and 0.5 as they were and adds the one toast.
        SCOPED_TRACE(s.picks);
        panel->UnLock(BlackMarketPanel::kLockPick);
        EXPECT_EQ(inv->lockPickCount, s.picks);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, s.cash);
        EXPECT_EQ(toasts.size(), s.toasts);
        // Unlike a tool, a pick can be bought again, so the button stays live after a sale and
        // even after the refusal.
        EXPECT_TRUE(panel->lockPickBttn->interactable);
        // Only the number is searched for, which leaves the wording around it free to change.
        EXPECT_NE(panel->lockPickCountText->text.find(std::to_string(s.picks)), std::string::npos);
    }
    EXPECT_EQ(toasts.back(), HVHelper::GetLocalize("blackmarket_no_cash"));
    // Two sales were paid for; the refused third adds neither spend nor a haptic.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend", 0), 2 * price);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), 2);
    // Saved with the rest of the inventory.
    GameData saved;
    inv->Save(saved);
    // An assert, because the next line reads through this pointer.
    ASSERT_TRUE(saved.inventorySave);
    EXPECT_EQ(saved.inventorySave->lockPickCount, 3);
    // The listener refers to the local vector, so it has to go before the vector does.
    EventManager::NewNotification.RemoveAll(&toasts);
}

TEST_F(BlackMarketTest, WithoutAnInventoryNoLockPickIsSold) {
    panel->lockPickBttn = engine::CreateGameObject("LockPickBuy")->AddComponent<engine::Button>();
    man->OnInteract();
    EXPECT_FALSE(panel->lockPickBttn->interactable);
    // The disabled button is not the only guard: the direct call must leave the cash and the day's
    // spend alone too.
    panel->UnLock(BlackMarketPanel::kLockPick);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend", 0), 0);
}

}  // namespace
