// The talk with a seller: asking price, bargaining, inspection and purchase.
#include <filesystem>

#include "base/hub/HubServices.h"
#include "online/HVPaymentInfo.h"
#include "model/progression/Skill.h"
#include "model/progression/TutorialManager.h"
#include "tests/trading/TradeWorld.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarInfoPanels.h"

namespace {
using namespace tradetest;
using ID = ICar::CarStateID;

// Plays talks with a car seller on a panel wired by hand, from the asking price through offers and
// inspection to a purchase by cash or coins, or to leaving. Most tests open with Talk(), which
// runs the clock until the panel is no longer busy, then click and call Step() so that staged
// replies and payments can finish before the checks. The panel and the seller share the state of
// the deal, while cash, coins and the day's spend are global, so several case loops call SetUp()
// again to start over. Learned() turns its flag round because a skill stores whether it is locked.
std::shared_ptr<Skill> Learned(bool learned) {
    auto s = std::make_shared<Skill>();
    s->isLock = !learned;
    return s;
}

// The starting position is an honest seller with a car worth 20000, patience for three refusals
// and a player who has only the basic trade skill. Tests change single parts of this after SetUp()
// and, where the opening depends on them, before Talk().
class BuyPanelTest : public TradeWorld {
protected:
    void SetUp() override {
        TradeWorld::SetUp();
        // How far below the asking price an offer may go with each higher skill. The club's ten
        // percent comes on top of the skill's share.
        economy->trade1SkillPercent = 10;
        economy->trade2SkillPercent = 15;
        economy->crestClubTradePercent = 10;
        // The band for the asking price: for a car worth 20000, ten to twenty percent on top gives
        // 22000 to 24000.
        economy->minCarBuyProfitPercent = 10;
        economy->maxCarBuyProfitPercent = 20;
        auto* root = engine::CreateGameObject("BuyCarPanelRoot");
        auto* holder = engine::CreateGameObject("BuyCarPanel", root->transform());
        panel = holder->AddComponent<CarBuyPanel>();
        panel->economy = economy;
        // The basic skill alone allows five percent off, which is where the 9500 out of 10000 in
        // the acceptance table comes from.
        panel->tradeSkill = Learned(true);
        panel->trade1Skill = Learned(false);
        panel->trade2Skill = Learned(false);
        panel->showDamageSkill = Learned(false);
        panel->dialogueContainer = engine::Resources::Load<Dialogues>(Dialogues::kPath);
        panel->hvPaymentInfo = engine::Resources::Load<HVPaymentInfo>(HVPaymentInfo::kPath);
        panel->dialoguePanel = Child("Dialogue")->AddComponent<DialoguePanel>();
        panel->mainPanel = Child("Main");
        panel->bargainPanel = Child("Bargain");
        panel->expertisePanel = Child("Expertise");
        panel->buyButton = Child("Buy")->AddComponent<engine::CanvasGroup>();
        panel->openBargainButton = Child("OpenBargain")->AddComponent<engine::CanvasGroup>();
        panel->requestExpertiseButton = Child("Request")->AddComponent<engine::CanvasGroup>();
        panel->tradeField = Child("Field")->AddComponent<engine::InputField>();
        panel->offerButton = Child("Offer")->AddComponent<engine::Button>();
        panel->hvPaymentButton = Child("Coins")->AddComponent<engine::Button>();
        panel->infoPanel = Child("Info")->AddComponent<CarInformationPanel>();
        panel->infoPanel->sellPricePanel = Child("Sell");
        panel->infoPanel->priceTxt = Child("Price")->AddComponent<engine::Text>();
        // Switched off only after all the parts are wired, so the panel is hidden until a talk
        // opens it.
        root->SetActive(false);
        car = Car(20000);
        seller = SellerOf(car);
        // With no range to lie in, the seller describes the car as it is. This has to be set
        // before Init() to count for this car.
        seller->lieRange = 0;
        seller->Init(car);
        // Written after Init(), so the number of refusals is fixed whatever Init() left there.
        seller->bargainMaxCount = 3;
    }
    // Hangs the object under the panel, so panel has to be set before the first call.
    engine::GameObject* Child(const char* name) { return engine::CreateGameObject(name, panel->transform()); }
    // Opens the talk and lets the opening lines run to the buttons.
    void Talk() {
        // The cast makes the payload an ICar pointer; without it PanelData would be built from a
        // StubCar pointer.
        panel->Init(PanelData(static_cast<ICar*>(car)));
        Step(6);
        // Stops here if the opening lines outlast the six seconds, instead of letting a later
        // click fail for a less obvious reason.
        ASSERT_FALSE(panel->Busy());
    }
    // Opens the offer field, types and confirms. The four seconds cover the seller's answer and,
    // for an accepted offer, the payment after it, so Bought() can be checked on return.
    void Offer(const std::string& text) {
        panel->Click_OpenBargainPanel(true);
        panel->tradeField->SetText(text);
        panel->Click_Bargain();
        Step(4);
    }
    // A sale is read from the states the stub car was put into: the last one must be Idle. The
    // test for an empty list comes first because back() needs at least one entry.
    bool Bought() const { return !car->entered.empty() && car->entered.back() == ID::Idle; }
    std::vector<std::string> Lines() const { return panel->dialoguePanel->Lines(); }
    // Looks for any sentence of this id among the spoken lines. Only its first eight characters
    // are compared, so a name or price filled in further on doesn't matter, but ids can be told
    // apart only if their sentences begin differently.
    bool Said(Dialogues::DialogueID id) const {
        for (const auto& c : panel->dialogueContainer->allDialogues)
            if (c.dilaogueID == id)
                for (const auto& s : c.dialogues)
                    for (const auto& l : Lines())
                        if (l.find(Dialogues::FormatLine(s.sentece, "").substr(0, 8)) != std::string::npos) return true;
        return false;
    }

    CarBuyPanel* panel = nullptr;
    StubCar* car = nullptr;
    CarSeller* seller = nullptr;
};

TEST_F(BuyPanelTest, OpeningNamesAnAskingPriceInTheMarkupBandAndShowsTheButtons) {
    Talk();
    // The exact price may vary, so the test checks only the band: 20000 plus ten percent and plus
    // twenty percent.
    EXPECT_GE(panel->price, 22000);
    EXPECT_LE(panel->price, 24000);
    EXPECT_TRUE(seller->isGiveOffer);
    // The price is stored with the seller as well as on the panel. That copy outlives the talk,
    // which is how the second talk below can name the same figure.
    EXPECT_FLOAT_EQ(seller->customerOfferPrice, panel->price);
    EXPECT_TRUE(panel->mainPanel->activeSelf());
    EXPECT_TRUE(panel->buyButton->interactable);
    EXPECT_FLOAT_EQ(panel->buyButton->alpha, 1.0f);
    EXPECT_TRUE(panel->infoPanel->sellPricePanel->activeSelf());
    EXPECT_GE(Lines().size(), 3u);
    // The asking price is the last thing said before the buttons appear.
    EXPECT_NE(Lines().back().find(CarBuyPanel::Money(panel->price)), std::string::npos);

    // A second talk keeps his price.
    const float first = panel->price;
    panel->Back();
    Talk();
    EXPECT_FLOAT_EQ(panel->price, first);
}

TEST_F(BuyPanelTest, TheBuyButtonIsDimmedWhenTheCashDoesNotCoverThePrice) {
    // Far below the 22000 that even the lowest asking price comes to, so the result doesn't depend
    // on where in the band it falls.
    CashManager::cash->cash = 1000;
    Talk();
    EXPECT_FALSE(panel->buyButton->interactable);
    EXPECT_FLOAT_EQ(panel->buyButton->alpha, 0.4f);
    // Called directly, past the dimmed button, so the purchase itself has to check the cash.
    panel->Click_Buy();
    Step(3);
    EXPECT_FALSE(Bought());
}

TEST_F(BuyPanelTest, AcceptanceLimitBySkillAndClub) {
    struct Case {
        const char* name;
        bool trade1, trade2, club;
        float offer;
        bool accepted;
    };
    // Each limit is tested from the price of 10000 set below. Five percent gives 9500, the first
    // higher skill 9000 and the second 8500; the higher skill replaces the lower share and doesn't
    // add to it. The club does add: 5 + 10 percent also gives 8500. An offer exactly at the limit
    // is taken, one dollar less is refused.
    const Case cases[] = {
        {"basic, at the limit", false, false, false, 9500, true},
        {"basic, one below", false, false, false, 9499, false},
        {"club member", false, false, true, 8500, true},
        {"club member, one below", false, false, true, 8499, false},
        {"first higher skill", true, false, false, 9000, true},
        {"second higher skill", true, true, false, 8500, true},
        {"second higher skill, below", true, true, false, 8499, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The bare formula, always with the basic five percent, so only the club flag of the case
        // matters here.
        EXPECT_FLOAT_EQ(CarBuyPanel::LowestAcceptablePrice(10000, 5, k.club ? 10.f : 0.f),
                        k.club ? 8500.f : 9500.f);
        SetUp();
        // After SetUp(), which locks both skills again for every case.
        panel->trade1Skill = Learned(k.trade1);
        panel->trade2Skill = Learned(k.trade2);
        GameDataHandler::gameData->gameManagerSave->crestClubMember = k.club;
        Talk();
        // Replaces the price drawn from the band with a round one, after Talk() because the
        // opening sets it.
        panel->price = 10000;
        const float cash = CashManager::cash->cash;
        Offer(std::to_string((int)k.offer));
        EXPECT_EQ(Bought(), k.accepted);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, k.accepted ? cash - k.offer : cash);
        // Only a refusal uses up patience.
        EXPECT_EQ(seller->bargainCount, k.accepted ? 0 : 1);
        if (k.accepted) {
            // The car remembers what was paid, not what was asked.
            EXPECT_FLOAT_EQ(car->data->buyPrice, k.offer);
        }
    }
}

TEST_F(BuyPanelTest, OffersThatAreNoOffersGetALineAndCostNoPatience) {
    // Zero, a negative, two texts that are no numbers, and one dollar more than the asking price
    // of 23000.
    for (const char* text : {"0", "-5", "abc", "12.5.3", "23001"}) {
        SCOPED_TRACE(text);
        SetUp();
        Talk();
        panel->price = 23000;
        const size_t lines = Lines().size();
        panel->Click_OpenBargainPanel(true);
        // Set without notice so that no change listener touches the text before Click_Bargain()
        // reads it.
        panel->tradeField->SetTextWithoutNotify(text);
        panel->Click_Bargain();
        // The rebuff comes at once: one more line and no staged answer to wait for, unlike a real
        // offer.
        EXPECT_FALSE(panel->Busy());
        EXPECT_EQ(Lines().size(), lines + 1);
        EXPECT_TRUE(Said(Dialogues::DialogueID::dontWantBargain));
        Step(4);
        EXPECT_EQ(seller->bargainCount, 0);
        EXPECT_FALSE(Bought());
    }
    // An empty field does nothing at all.
    const size_t lines = Lines().size();
    // Uses the panel left by the last case. Not even a line is spoken, which sets an empty field
    // apart from a bad offer.
    panel->tradeField->SetText("");
    panel->Click_Bargain();
    EXPECT_EQ(Lines().size(), lines);
}

TEST_F(BuyPanelTest, PatienceTwoEndsTheBargainingOnTheSecondRefusal) {
    for (bool highest : {false, true}) {
        SCOPED_TRACE(highest);
        SetUp();
        panel->trade1Skill = Learned(highest);
        panel->trade2Skill = Learned(highest);
        // SetUp() has just written three, so the shorter patience has to be set after it.
        seller->bargainMaxCount = 2;
        Talk();
        panel->price = 10000;
        // 5000 is below the limit with or without the higher skills, 8500 or 9500 of 10000, so
        // both rounds end in a refusal.
        Offer("5000");
        EXPECT_TRUE(Said(Dialogues::DialogueID::negativeBargain));
        // The angry line on the first refusal belongs to the player with both higher skills.
        EXPECT_EQ(Said(Dialogues::DialogueID::startAngry), highest);
        EXPECT_TRUE(panel->bargainPanel->activeSelf());
        EXPECT_TRUE(panel->offerButton->interactable);
        // The second refusal uses up the patience of two: the offer field closes, the button to
        // reopen it goes dead and the seller no longer trades.
        Offer("5000");
        EXPECT_TRUE(Said(Dialogues::DialogueID::dontWantBargain));
        EXPECT_FALSE(panel->bargainPanel->activeSelf());
        EXPECT_FALSE(panel->openBargainButton->interactable);
        EXPECT_FALSE(seller->IsTradable());
        EXPECT_FALSE(Bought());
    }
}

TEST_F(BuyPanelTest, EndingTheTalkStopsAPurchaseUnderWay) {
    Talk();
    panel->price = 10000;
    panel->Click_OpenBargainPanel(true);
    // 9800 is above the limit of 9500 and would be accepted, so only ending the talk can prevent
    // the sale.
    panel->tradeField->SetText("9800");
    panel->Click_Bargain();
    // Just long enough to be inside the seller's answer, before any money has moved.
    Step(0.2f);
    panel->Back();  // closes the offer field
    panel->Back();  // ends the talk
    EXPECT_FALSE(panel->IsShown());
    // Longer than the whole answer takes, so a purchase that was still pending would have gone
    // through by now.
    Step(5);
    EXPECT_FALSE(Bought());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000);

    // The same for a purchase at the asking price, this time cut off by Close() halfway through.
    Talk();
    panel->Click_Buy();
    Step(0.5f);
    panel->Close();
    Step(3);
    EXPECT_FALSE(Bought());
}

TEST_F(BuyPanelTest, CashPurchaseAtTheAskingPrice) {
    Talk();
    // Copied first, so the checks compare against the price as it stood before the purchase.
    const float price = panel->price;
    panel->Click_Buy();
    Step(2);
    EXPECT_TRUE(Bought());
    EXPECT_FLOAT_EQ(car->data->buyPrice, price);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000 - price);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(BuyPanelTest, InTheTutorialTheCarCosts7000) {
    auto* tm = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    tm->isTutorial = true;
    // The panel finds the tutorial through this event, so it must be registered before Talk(). The
    // fixed 7000 then replaces the usual band of 22000 to 24000.
    EventManager::TutorialManager.Set(tm, [tm] { return tm; });
    Talk();
    EXPECT_FLOAT_EQ(panel->price, 7000);
}

TEST_F(BuyPanelTest, PremiumPurchaseTakesCoinsNotCashAndWritesBothFiles) {
    // The coins are there before the talk opens, so the coin button is live when the panel is set
    // up.
    GameDataHandler::gameData->gameManagerSave->hvCoin = 1000;
    Talk();
    const int coins = panel->carHVCoinAmount;
    // A price of zero would let the balance check below pass without anything having been paid.
    ASSERT_GT(coins, 0);
    EXPECT_TRUE(panel->hvPaymentButton->interactable);
    panel->Click_BuyWithHVCoin();
    Step(2);
    EXPECT_TRUE(Bought());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000);
    EXPECT_EQ(GameDataHandler::gameData->gameManagerSave->hvCoin, 1000 - coins);
    // The day's spend counts cash only, yet the car still counts as one bought today.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyBoughtCar"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Data" / "gamemanagersaves.ldsav"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Data" / "officedatasaves.ldsav"));
}

TEST_F(BuyPanelTest, EveryLevelHasAPremiumPrice) {
    const auto info = engine::Resources::Load<HVPaymentInfo>(HVPaymentInfo::kPath);
    ASSERT_TRUE(info);
    struct Case {
        CarData::CarLevel level;
        int amount;
    };
    // The expected amounts are read from the asset, so its prices can be changed without touching
    // this test as long as they stay above zero.
    const Case cases[] = {{CarData::CarLevel::High, info->carHighAmount},
                          {CarData::CarLevel::Mid, info->carMidAmount},
                          {CarData::CarLevel::Low, info->carLowAmount},
                          {CarData::CarLevel::VeryLow, info->carVeryLowAmount},
                          {CarData::CarLevel::Ultra, info->carUltraAmount},
                          {CarData::CarLevel::AuctionUltra, info->auctionCarAuctionUltraAmount}};
    for (const Case& k : cases) {
        SCOPED_TRACE((int)k.level);
        car->data->level = k.level;
        // Both Init() calls follow the change of level: the seller takes the car in again, then
        // the panel works out the coin price. No time has to pass for that.
        seller->Init(car);
        panel->Init(PanelData(static_cast<ICar*>(car)));
        EXPECT_EQ(panel->carHVCoinAmount, k.amount);
        EXPECT_GT(panel->carHVCoinAmount, 0);
        panel->Close();
    }
    // A car without a class has no premium price: it cannot be had for nothing.
    car->data->level = CarData::CarLevel::None;
    // Plenty of coins, so the refusal can only come from the missing price.
    GameDataHandler::gameData->gameManagerSave->hvCoin = 1000;
    panel->Init(PanelData(static_cast<ICar*>(car)));
    EXPECT_EQ(panel->carHVCoinAmount, 0);
    EXPECT_FALSE(panel->hvPaymentButton->interactable);
    panel->Click_BuyWithHVCoin();
    Step(3);
    EXPECT_FALSE(Bought());
}

TEST_F(BuyPanelTest, TheInspectionFeeIsChargedOnceAndNeedsTheSkill) {
    // Now the seller may lie. Init() runs again to apply the range, and the patience is set again
    // after it as in SetUp().
    seller->lieRange = 1;
    seller->Init(car);
    seller->bargainMaxCount = 3;
    Talk();
    const float fee = panel->expertisePrice;
    // The shown market value is 20000, hence 2000.
    EXPECT_FLOAT_EQ(fee, 2000);  // 10 % of the shown market value
    // Without the skill neither button runs it.
    panel->Click_RequestNo();
    panel->Click_Expertise();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000);
    EXPECT_FALSE(seller->isSpecialIDBuy);

    panel->showDamageSkill = Learned(true);
    // Despite its name this click starts the paid inspection once the skill is learned.
    panel->Click_RequestNo();
    Step(4);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000 - fee);
    EXPECT_TRUE(seller->isSpecialIDBuy);
    EXPECT_TRUE(seller->isHaveExpertiseRaport);
    EXPECT_TRUE(seller->foundLie);
    // The liar's price drops to the value of the real car less the fee.
    EXPECT_FLOAT_EQ(panel->price, 18000);
    EXPECT_TRUE(Said(Dialogues::DialogueID::apologize));
    // Asking again by either button must not charge a second fee, since the seller already has his
    // report.
    panel->Click_Expertise();
    panel->Click_RequestNo();
    Step(4);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000 - fee);
    // The lowered price stays across talks.
    panel->Back();
    // As with the first asking price, the new talk has to take the figure from the seller and not
    // draw another.
    Talk();
    EXPECT_FLOAT_EQ(panel->price, 18000);
}

// What leaves the cash in a talk is what the night's summary reads as the
// day's spend: the fee and the price alike, and nothing for what is refused.
TEST_F(BuyPanelTest, EveryChargeOfTheTalkIsInTheDaysSpend) {
    struct Case {
        const char* name;
        std::function<void()> play;
        bool spends;
        // Cases that leave this out start with 50000; only the one short of cash sets its own.
        float cash = 50000;  // at the start of the talk
    };
    // Learns the skill and waits for the inspection to finish; the cases below reuse it by
    // reference.
    auto inspect = [this] {
        panel->showDamageSkill = Learned(true);
        panel->Click_RequestNo();
        Step(4);
    };
    const Case cases[] = {
        {"inspection", inspect, true},
        {"inspection asked twice", [&] {
             inspect();
             panel->Click_Expertise();
             inspect();
         }, true},
        {"inspection without the skill", [this] { panel->Click_RequestNo(); }, false},
        {"inspection without the cash", [this] {
             panel->showDamageSkill = Learned(true);
             // Together with the 1999 in this row: one dollar less than the fee of 2000, so the
             // skill is there and only the cash is missing.
             panel->Click_RequestNo();
         }, false, 1999},
        {"purchase", [this] {
             panel->Click_Buy();
             Step(2);
         }, true},
        {"inspection, then the purchase", [&] {
             inspect();
             panel->Click_Expertise();
             Step(1);
             panel->Click_Buy();
             Step(2);
         }, true},
        {"premium purchase", [this] {
             // The coins arrive after Talk(), so the panel is set up a second time to take them
             // into account.
             GameDataHandler::gameData->gameManagerSave->hvCoin = 1000;
             panel->Init(PanelData(static_cast<ICar*>(car)));
             Step(6);
             panel->Click_BuyWithHVCoin();
             Step(2);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must begin with nothing in the day's spend, so the world is torn down before
        // it is built again. This also pairs the calls: the framework's own SetUp() and TearDown()
        // frame the loop.
        TearDown();
        SetUp();
        CashManager::cash->cash = c.cash;
        Talk();
        // Taken after the opening, so only what the case itself does is measured.
        const float before = CashManager::cash->cash;
        c.play();
        const float spent = before - CashManager::cash->cash;
        // Says whether money should have moved at all; without it a charge that never happened
        // would pass the next check as zero equal to zero.
        EXPECT_EQ(spent > 0, c.spends) << spent;
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), spent);
    }
}

TEST_F(BuyPanelTest, BackStepsOutOneLevelAtATime) {
    // Each case goes one level in, presses Back once and asks whether that level was left. The
    // last field says whether the talk survives it.
    struct Case {
        const char* name;
        std::function<void(CarBuyPanel&)> into;
        std::function<bool(CarBuyPanel&)> left;
        bool talkGoesOn;
    };
    // The first row differs from the rest: while the inspection is staged Back must change
    // nothing, so its check wants the flag still set. Only at the top level does Back end the
    // talk.
    const Case cases[] = {
        {"inspection staged", [](CarBuyPanel& p) { p.isExpertise = true; },
         [](CarBuyPanel& p) { return p.isExpertise; }, true},
        {"car camera", [](CarBuyPanel& p) { p.Click_CarCam(); }, [](CarBuyPanel& p) { return !p.isCarCam; }, true},
        {"offer panel", [](CarBuyPanel& p) { p.Click_OpenBargainPanel(true); },
         [](CarBuyPanel& p) { return !p.isOpenTradePanel; }, true},
        {"report reopened", [](CarBuyPanel& p) { p.Click_LookExpertise(); },
         [](CarBuyPanel& p) { return !p.expertise2; }, true},
        {"inspection panel", [](CarBuyPanel& p) { p.expertisePanel->SetActive(true); },
         [](CarBuyPanel& p) { return !p.expertisePanel->activeSelf(); }, true},
        {"top level", [](CarBuyPanel&) {}, [](CarBuyPanel& p) { return !p.IsShown(); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        Talk();
        // Set by hand, so that the row at the top level shows Back clearing it and the others show
        // it untouched.
        seller->isTalking = true;
        k.into(*panel);
        panel->Back();
        EXPECT_TRUE(k.left(*panel));
        EXPECT_EQ(panel->IsShown(), k.talkGoesOn);
        EXPECT_EQ(seller->isTalking, k.talkGoesOn);
    }
}

}  // namespace
