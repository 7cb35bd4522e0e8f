// The talk with a customer at a posted car: greeting, counter-offers within
// the tolerance, the refusals, the sale and the ways the talk ends.
#include "tests/trading/CustomerWorld.h"

#include <algorithm>

#include "base/helpers/HVHelper.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/progression/Skill.h"
#include "trading/CarInfoPanels.h"
#include "trading/CarSellPanel.h"

namespace {
using namespace tradetest;
using ID_SellPanelTest = Dialogues::DialogueID;
using Verdict = CarSellPanel::Verdict;

std::shared_ptr<Skill> SkillOf(bool learned) {
    auto s = std::make_shared<Skill>();
    // The flag is the reverse of the argument: a learned skill is one that is not locked.
    s->isLock = !learned;
    return s;
}

// Wires a panel by hand with the children it uses, then posts a car at 20 000 and brings a
// customer offering 10 000. Tests change the skills, car or customer before Talk(), because the
// greeting already depends on them.
class SellPanelTest : public CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        auto* root = engine::CreateGameObject("SellCarPanelRoot");
        auto* holder = engine::CreateGameObject("SellCarPanel", root->transform());
        panel = holder->AddComponent<CarSellPanel>();
        // Only the first skill is learned by default. It opens bargaining but is no input to the
        // tolerance, which therefore stays at the basic 7 percent unless a test adds a skill or
        // club membership.
        panel->trade1Skill = SkillOf(true);
        panel->trade2Skill = SkillOf(false);
        panel->trade3Skill = SkillOf(false);
        panel->dialogues = engine::Resources::Load<Dialogues>(Dialogues::kPath);
        panel->dialoguePanel = Child("Dialogue")->AddComponent<DialoguePanel>();
        panel->mainPanel = Child("Main");
        panel->tradePanel = Child("Trade");
        panel->openBargainButton = Child("OpenBargain")->AddComponent<engine::CanvasGroup>();
        panel->offerButton = Child("Offer")->AddComponent<engine::Button>();
        panel->tradeField = Child("Field")->AddComponent<engine::InputField>();
        panel->infoPanel = Child("Info")->AddComponent<CarInformationPanel>();
        panel->infoPanel->priceTxt = Child("Price")->AddComponent<engine::Text>();
        panel->informationSlots = {Child("Hint")};
        panel->bargainStates = {Child("Amateur"), Child("Apprentice"), Child("Master")};
        panel->crestClubIcons = Child("Club");
        root->SetActive(false);
        // A small known balance makes the price paid easy to read: a sale at 10 000 ends at 11
        // 000.
        CashManager::cash->cash = 1000;
        car = PostedCar(20000);
        car->data->mileage = 200000;  // no selling point: the greeting takes a fixed time
        car->data->damageValue = 60;
        customer = Come(car);
    }
    // A patient customer for `c` offering 10 000.
    Customer* Come(StubCar* c) {
        Customer* k = manager->Spawn(At(c, 9, 10000));
        // Three refusals and 600 of patience outlast the steps taken in most tests, so he neither
        // ends the bargaining nor gets angry by himself. Tests about either set their own values.
        k->bargainMaxCount = 3;
        k->SetAngryTime(600);
        return k;
    }
    // Children are attached to the panel's transform, so the panel must exist before the first
    // call.
    engine::GameObject* Child(const char* name) { return engine::CreateGameObject(name, panel->transform()); }
    // Opens the talk and lets the greeting run to the buttons.
    void Talk() {
        panel->Init(PanelData(customer.get()));
        Step(7);
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in that test may merely follow from this one.
        ASSERT_FALSE(panel->Busy());
        ASSERT_TRUE(panel->mainPanel->activeSelf());
    }
    void Offer(const std::string& text) {
        panel->Click_OpenBargain(true);
        panel->tradeField->SetText(text);
        panel->Click_Offer();
        // Long enough for the customer's thinking pause and his reply to finish, so callers can
        // check the outcome at once.
        Step(5);
    }
    std::vector<std::string> Lines() const { return panel->dialoguePanel->Lines(); }
    // Whether a line of that kind was said (its sentence text appears).
    bool Said(ID_SellPanelTest id) const {
        for (const auto& c : panel->dialogues->allDialogues)
            if (c.dilaogueID == id)
                for (const auto& s : c.dialogues)
                    for (const auto& l : Lines())
                        if (l.find(Dialogues::FormatLine(s.sentece, "").substr(0, 8)) != std::string::npos)
                            return true;
        return false;
    }
    // Reads the log filled by Record(), so a test has to call that first for a false result to
    // mean that nothing was sold.
    bool Sold() const { return std::find(events.begin(), events.end(), "sold") != events.end(); }

    CarSellPanel* panel = nullptr;
    StubCar* car = nullptr;
    // A Ref turns false once the customer is destroyed, which lets tests ask whether he is gone
    // without touching a dead object.
    engine::Ref<Customer> customer;
};

// The basic 7 percent rises to 12 with the second skill and to 17 with the third; the third
// replaces the second and does not add to it. Club membership adds 10 on top, so all three
// together give 17 + 10 = 27.
TEST(SellPanelRules, ToleranceBySkillsAndClub) {
    struct Case {
        bool t2, t3, club;
        float percent;
    } cases[] = {
        {false, false, false, 7}, {true, false, false, 12}, {false, true, false, 17}, {true, true, false, 17},
        {false, false, true, 17}, {true, false, true, 22},  {true, true, true, 27},
    };
    for (const auto& k : cases)
        EXPECT_FLOAT_EQ(CarSellPanel::Tolerance(k.t2, k.t3, k.club), k.percent) << k.t2 << k.t3 << k.club;
}

// The limit is his offer plus the tolerance and is itself still accepted: 10 000 with 12 percent
// gives 11 200. The posted price is a separate ceiling, so 12 100 fails at a posted 12 000
// although 22 percent would allow 12 200. Asking less than he offers is accepted too.
TEST(SellPanelRules, CounterOffersAgainstAnOfferOfTenThousand) {
    struct Case {
        float offer, posted, tolerance;
        Verdict verdict;
    } cases[] = {
        {11200, 20000, 12, Verdict::Accepted},
        {11201, 20000, 12, Verdict::AboveTolerance},
        {12200, 20000, 22, Verdict::Accepted},
        {12201, 20000, 22, Verdict::AboveTolerance},
        // Never more than the posted price, whatever the tolerance.
        {12100, 12000, 22, Verdict::AboveStartPrice},
        {12000, 12000, 22, Verdict::Accepted},
        {9000, 20000, 7, Verdict::Accepted},
        // Nought and less are no offers even though they lie under the tolerance.
        {0, 20000, 12, Verdict::NoOffer},
        {-500, 20000, 12, Verdict::NoOffer},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CarSellPanel::Judge(k.offer, 10000, k.posted, k.tolerance), k.verdict) << k.offer << " " << k.posted;
}

// Zero stands for any text that is no offer. The whole text must be a number, so "12a" does not
// count as 12, and "inf" and "nan" need refusing because the standard number parsers accept them.
TEST(SellPanelRules, OnlyPositiveNumbersAreOffers) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"11200", 11200}, {"", 0}, {"0", 0}, {"-5", 0}, {"12a", 0}, {"abc", 0}, {"inf", 0}, {"nan", 0}};
    for (const auto& k : cases) EXPECT_FLOAT_EQ(CarSellPanel::ParseOffer(k.text), k.value) << k.text;
}

TEST_F(SellPanelTest, GreetingNamesThePostedPriceAndHisOffer) {
    Talk();
    EXPECT_FLOAT_EQ(panel->currentTradePrice, 10000);
    const auto lines = Lines();
    // Must stop the test on failure: the index below subtracts 3 from an unsigned size, which
    // would wrap round on a shorter list.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_NE(lines[lines.size() - 3].find(CarSellPanel::Money(20000)), std::string::npos);
    EXPECT_NE(lines.back().find(CarSellPanel::Money(10000)), std::string::npos);
    EXPECT_FALSE(panel->tradePanel->activeSelf());
    EXPECT_TRUE(panel->openBargainButton->interactable);
    EXPECT_NE(panel->infoPanel->priceTxt->text.find("10,000"), std::string::npos);
}

TEST_F(SellPanelTest, AnOfferAtThePostedPriceIsTakenDirectly) {
    // The posted price is lowered to exactly his offer, which leaves nothing to bargain about, so
    // he agrees and skips the bargaining line.
    car->data->sellPrice = 10000;
    Talk();
    EXPECT_TRUE(Said(ID_SellPanelTest::sellDirectOK));
    EXPECT_FALSE(Said(ID_SellPanelTest::bargainPrice));
}

// A recorded offer of 0 is replaced by the posted price when the talk starts, so the sale pays 20
// 000 on top of the 1000 and the car is not given away.
TEST_F(SellPanelTest, AnOfferOfNoughtInTheRecordSellsAtThePostedPrice) {
    customer->data.tradePrice = 0;
    Record();
    Talk();
    EXPECT_FLOAT_EQ(panel->currentTradePrice, 20000);
    panel->Click_Sell();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 21000);
}

// The first skill alone decides on the bargain button and, reversed, on the hint. The badge shows
// the highest rank, so the third skill gives the last badge with or without the second.
TEST_F(SellPanelTest, BadgesHintAndBargainButtonFollowTheSkills) {
    struct Case {
        bool t1, t2, t3;
        int badge;
        bool bargain;
    } cases[] = {{false, false, false, 0, false}, {true, false, false, 0, true}, {true, true, false, 1, true},
                 {true, false, true, 2, true},    {true, true, true, 2, true}};
    for (const auto& k : cases) {
        panel->trade1Skill = SkillOf(k.t1);
        panel->trade2Skill = SkillOf(k.t2);
        panel->trade3Skill = SkillOf(k.t3);
        Talk();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->bargainStates[i]->activeSelf(), i == k.badge) << i;
        EXPECT_EQ(panel->informationSlots[0]->activeSelf(), !k.t1);
        EXPECT_EQ(panel->openBargainButton->interactable, k.bargain);
        EXPECT_FLOAT_EQ(panel->openBargainButton->alpha, k.bargain ? 1.0f : 0.4f);
        // Calling the handler directly goes past the disabled button, so the panel itself has to
        // refuse when bargaining is not allowed.
        panel->Click_OpenBargain(true);
        EXPECT_EQ(panel->isTradePanel, k.bargain);
        // With the entry open, the first Back closes it and the second ends the talk. Without
        // bargaining the first already ends it, and the second must do no harm on a closed panel.
        panel->Back();
        panel->Back();
        EXPECT_FALSE(panel->IsShown());
    }
}

TEST_F(SellPanelTest, CounterOffersWithTheSecondSkillAndAsAClubMember) {
    panel->trade2Skill = SkillOf(true);
    struct Case {
        bool club;
        float offer;
        bool sold;
    } cases[] = {{false, 11200, true}, {false, 11201, false}, {true, 12200, true}, {true, 12201, false}};
    for (const auto& k : cases) {
        GameDataHandler::gameData->gameManagerSave->crestClubMember = k.club;
        CashManager::cash->cash = 1000;
        // Each case needs its own car and customer, because a sale uses both up.
        StubCar* c = PostedCar(20000);
        customer = Come(c);
        Talk();
        Offer(std::to_string((int)k.offer));
        // An accepted counter-offer is paid in full, as 1000 + 11 200 = 12 200, and not at his
        // original price.
        EXPECT_EQ(CashManager::cash->cash, k.sold ? 1000 + k.offer : 1000) << k.offer << " club " << k.club;
        EXPECT_EQ(panel->IsShown(), !k.sold);
        if (!k.sold) {
            // The refused offer leaves his own as the price of the sell button.
            EXPECT_FLOAT_EQ(panel->currentTradePrice, 10000);
            EXPECT_EQ(customer->bargainCount, 1);
            panel->Back();
            panel->Back();
        }
    }
}

// Membership lifts the tolerance to 17 percent, a limit of 11 700, so 10 600 is refused only
// because it exceeds the posted 10 500. That refusal uses up one of his bargaining rounds like any
// other.
TEST_F(SellPanelTest, AnOfferAboveThePostedPriceIsRefusedAndCounts) {
    GameDataHandler::gameData->gameManagerSave->crestClubMember = true;
    car->data->sellPrice = 10500;
    Talk();
    Offer("10600");
    EXPECT_TRUE(Said(ID_SellPanelTest::upToStartPrice));
    EXPECT_EQ(customer->bargainCount, 1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000);
}

// An entry of nought or less is not treated as a refusal: it costs no bargaining round, and the
// field is emptied with the entry still open for another try.
TEST_F(SellPanelTest, ACounterOfferOfNoughtIsNoSale) {
    Record();
    Talk();
    for (const char* text : {"0", "-100"}) {
        Offer(text);
        EXPECT_FALSE(Sold()) << text;
        EXPECT_EQ(customer->bargainCount, 0) << text;
        EXPECT_TRUE(panel->tradePanel->activeSelf());
        EXPECT_TRUE(panel->tradeField->text().empty());
    }
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000);
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 11"), 0);
}

// With two rounds allowed, the first refusal makes him angry but keeps the entry open. The second
// reaches the maximum, so he repeats his price and bargaining is over for this talk. 15 000 lies
// far above the limit of 10 700.
TEST_F(SellPanelTest, RefusalsLeadToAngerThenToHisLastWord) {
    customer->bargainMaxCount = 2;
    Talk();
    Offer("15000");
    EXPECT_TRUE(Said(ID_SellPanelTest::startAngry));
    EXPECT_TRUE(Said(ID_SellPanelTest::priceDown));
    EXPECT_FALSE(Said(ID_SellPanelTest::dontWantBargain));
    EXPECT_TRUE(panel->tradePanel->activeSelf());
    EXPECT_TRUE(panel->tradeField->interactable);
    EXPECT_TRUE(panel->tradeField->text().empty());
    // The button follows the field, which was emptied after the refusal, so the same offer cannot
    // be sent again without typing.
    EXPECT_FALSE(panel->offerButton->interactable);

    // Typed straight into the field, because the entry is still open from the first round.
    panel->tradeField->SetText("15000");
    panel->Click_Offer();
    Step(5);
    EXPECT_EQ(customer->bargainCount, 2);
    EXPECT_TRUE(Said(ID_SellPanelTest::dontWantBargain));
    EXPECT_EQ(Lines().back(), CarSellPanel::Money(10000) + " ?");
    EXPECT_TRUE(panel->mainPanel->activeSelf());
    EXPECT_FALSE(panel->tradePanel->activeSelf());
    EXPECT_FALSE(panel->openBargainButton->interactable);
    // Only selling at his offer or refusing remain.
    panel->Click_OpenBargain(true);
    EXPECT_FALSE(panel->isTradePanel);
    panel->Click_Sell();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 11000);
}

TEST_F(SellPanelTest, TheSaleBooksInItsOrder) {
    Record();
    int photoDeleted = 0, toGame = 0;
    // This listener and the next write into the same log as the recorder, so that their place
    // among the booking steps can be checked.
    EventManager::OfficeEvents.OnDeletePhotoOfSelledCar.Add(this, [&](ICar* c) {
        EXPECT_EQ(c, car);
        events.push_back("photo deleted");
        ++photoDeleted;
    });
    EventManager::UIEvents.ToGame.Add(this, [&] { events.push_back("to game"); ++toGame; });
    Talk();
    // Drops whatever the greeting logged, leaving only the steps of the sale.
    events.clear();
    panel->Click_Sell();
    const std::vector<std::string> expected = {"cash", "tax 10000", "sold", "mission 0", "photo deleted", "to game"};
    std::vector<std::string> got;
    // Other entries are skipped, so further events may occur in between, but a listed step that is
    // missing, repeated or out of order still fails. The cash must come before the tax and the
    // sold step.
    for (const auto& e : events)
        if (std::find(expected.begin(), expected.end(), e) != expected.end()) got.push_back(e);
    EXPECT_EQ(got, expected);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 11000);
    EXPECT_FALSE(panel->IsShown());
    // The customer is only gone once a frame has passed after the sale, so both checks below have
    // to wait for it.
    Frame();
    EXPECT_FALSE(customer);
    EXPECT_TRUE(manager->customers.empty());
}

// He can vanish in two ways, by being destroyed or by being sent away with his object still there,
// and at two moments, during the greeting or while he thinks about an offer. In each case the talk
// has to stop at once and book nothing.
TEST_F(SellPanelTest, AVanishedCustomerClosesThePanelWithoutASale) {
    Record();
    struct Case {
        const char* how;
        bool duringThinking;
    } cases[] = {{"destroyed", false}, {"destroyed", true}, {"sent away", false}, {"sent away", true}};
    for (const auto& k : cases) {
        StubCar* c = PostedCar(20000);
        customer = Come(c);
        if (k.duringThinking) {
            Talk();
            panel->Click_OpenBargain(true);
            // 10 100 lies within the 10 700 limit, so it would be sold if the thinking ran to its
            // end. That makes the missing sale below real proof that the talk was cut off.
            panel->tradeField->SetText("10100");
            panel->Click_Offer();
            // Short enough to stay inside the thinking pause, which the check for Busy confirms
            // before he is removed.
            Step(0.7f);
            ASSERT_TRUE(panel->Busy());
        } else {
            panel->Init(PanelData(customer.get()));
            Step(1.1f);
            ASSERT_TRUE(panel->Busy());
        }
        const size_t linesBefore = Lines().size();
        if (std::string(k.how) == "destroyed")
            engine::Destroy(customer->gameObject());
        else
            customer->OnFree();
        Frame();
        Frame();
        EXPECT_FALSE(panel->IsShown()) << k.how << k.duringThinking;
        EXPECT_FALSE(panel->Busy());
        // Together with the 1.1 already run this passes the 7 that a full greeting is given, so a
        // greeting still running would have added lines by now.
        Step(6);
        // Nothing of the talk runs on once it is closed.
        EXPECT_EQ(Lines().size(), linesBefore) << k.how << k.duringThinking;
        EXPECT_FALSE(Sold());
        EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000);
    }
}

TEST_F(SellPanelTest, BackClosesTheEntryFirstThenEndsTheTalk) {
    Talk();
    // Set by hand, since the panel was opened directly, so that the last Back can be seen to
    // release him.
    customer->IsInteracting = true;
    panel->Click_OpenBargain(true);
    EXPECT_TRUE(panel->tradePanel->activeSelf());
    EXPECT_FALSE(panel->mainPanel->activeSelf());
    panel->Back();
    EXPECT_FALSE(panel->isTradePanel);
    EXPECT_TRUE(panel->mainPanel->activeSelf());
    EXPECT_TRUE(panel->IsShown());
    panel->Back();
    EXPECT_FALSE(panel->IsShown());
    ASSERT_TRUE(customer);
    EXPECT_FALSE(customer->IsInteracting);
    // Leaving the talk is no refusal: he stays at the car, unlike after Click_DontSell.
    EXPECT_NE(customer->mainState, Customer::MainState::GoExit);
}

TEST_F(SellPanelTest, DontSellSendsHimAway) {
    Talk();
    panel->Click_DontSell();
    EXPECT_FALSE(panel->IsShown());
    // He is sent towards the exit but not removed at once, so the object must still exist when the
    // panel has closed.
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->mainState, Customer::MainState::GoExit);
}

// Any text enables the button, even if it is no valid offer; whether it counts is decided only
// after the click.
TEST_F(SellPanelTest, OfferButtonNeedsText) {
    Talk();
    panel->Click_OpenBargain(true);
    EXPECT_FALSE(panel->offerButton->interactable);
    panel->UpdateField("1");
    EXPECT_TRUE(panel->offerButton->interactable);
    panel->UpdateField("");
    EXPECT_FALSE(panel->offerButton->interactable);
}

// The flag on the customer keeps the line from being said again: further frames and another second
// leave the count at one.
TEST_F(SellPanelTest, HalfHisPatienceGivesTheGoingLineOncePerTalk) {
    customer->SetAngryTime(1000);
    Talk();
    auto count = [&] {
        int n = 0;
        for (const auto& c : panel->dialogues->allDialogues)
            if (c.dilaogueID == ID_SellPanelTest::igoing)
                for (const auto& s : c.dialogues)
                    for (const auto& l : Lines()) n += l == s.sentece;
        return n;
    };
    // Just past half of the 1000 set above, so the very next frames have to bring the line.
    customer->currentAngryTime = 501;
    Frame();
    Frame();
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(customer->halfAngryTime);
    Step(1);
    EXPECT_EQ(count(), 1);
    panel->Back();
    customer->halfAngryTime = false;  // as a new talk starts
    panel->Init(PanelData(customer.get()));
    Frame();
    EXPECT_EQ(count(), 1);
}

}  // namespace
