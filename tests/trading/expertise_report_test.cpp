// The paid inspection: the staging, the report's rows and verdict, the
// double back, and the price tab's breakdown.
#include "base/hub/HubServices.h"
#include "model/cars/CarCreator.h"
#include "core/economy/InGameEconomyHelper.h"
#include "base/helpers/HVHelper.h"
#include "engine/ui/Canvas.h"
#include "online/HVPaymentInfo.h"
#include "model/progression/Skill.h"
#include "model/progression/TutorialManager.h"
#include "tests/trading/TradeWorld.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarInfoPanels.h"
#include "trading/Expertise.h"

namespace {
using namespace tradetest;
using Item = CarData::CarDataItem;
using Kit = CarData::CarKit;
using PartID = CarPartController::CarPartID;
using PartState = CarPartController::CarPartState;

// Handed to the rows as their words for yes and no and expected back in the cells, so the row test
// does not depend on a translation.
constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";

// Makes a row with its four texts as children. The loop goes over pointers to the fields, so each
// one gets a text of its own. The item is set here because Init chooses what to compare by it.
ExpertiseRaportSlot* Row(Item item) {
    auto* go = engine::CreateGameObject("Row");
    auto* row = go->AddComponent<ExpertiseRaportSlot>();
    row->item = item;
    for (auto* t : {&row->title, &row->result, &row->current, &row->state})
        *t = engine::CreateGameObject("Text", go->transform())->AddComponent<engine::Text>();
    return row;
}

// The rows of a full report in these tests. ESP is left out: it has no data to compare and is
// tried on a single row instead.
const Item kAllRows[] = {Item::Mileage, Item::Year,     Item::Gear,     Item::Damage, Item::Paint,
                         Item::ABS,     Item::TCS,      Item::DefaultKit, Item::RacingKit,
                         Item::DriftKit, Item::Turbo,   Item::NoS};

class InspectionRowTest : public TradeWorld {};

TEST_F(InspectionRowTest, RowsCompareTheClaimedAndTheRealValue) {
    // The true record. Each case copies it and changes one thing in the copy, so a row can differ
    // only through that lie.
    CarData real;
    real.mileage = 150000;
    real.year = 2011;
    real.damageValue = 30;
    real.paintValue = 12;
    real.currentKits = {Kit::ABS};
    struct Case {
        const char* name;
        Item item;
        std::function<void(CarData&)> lie;
        const char* current;  // claimed, as shown
        const char* result;   // real, as shown
        bool agree;
    };
    // Numbers are shown and compared by their whole part: a claimed 20.7 reads "20" against 30 and
    // differs, while 12.9 against 12 reads "12" on both sides and agrees.
    const Case cases[] = {
        {"same year", Item::Year, [](CarData&) {}, "2011", "2011", true},
        {"a younger year", Item::Year, [](CarData& c) { c.year = 2014; }, "2014", "2011", false},
        {"less damage", Item::Damage, [](CarData& c) { c.damageValue = 20.7f; }, "20", "30", false},
        {"paint, whole part", Item::Paint, [](CarData& c) { c.paintValue = 12.9f; }, "12", "12", true},
        {"a claimed turbo", Item::Turbo, [](CarData& c) { c.currentKits.push_back(Kit::Turbo); }, kYes, kNo, false},
        {"a real ABS", Item::ABS, [](CarData&) {}, kYes, kYes, true},
        {"no nitro either side", Item::NoS, [](CarData&) {}, kNo, kNo, true},
        {"an item without data", Item::ESP, [](CarData&) {}, "no have data!", "no have data!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarData claimed = real;
        c.lie(claimed);
        ExpertiseRaportSlot* row = Row(c.item);
        // The real record comes first and the claimed one second. The return value says whether
        // they agree, and the text, style and colours below must tell the same story.
        EXPECT_EQ(row->Init(real, claimed, kYes, kNo), c.agree);
        EXPECT_EQ(row->current->text, c.current);
        EXPECT_EQ(row->result->text, c.result);
        EXPECT_EQ(row->title->text, ExpertiseRaportSlot::ItemName(c.item));
        EXPECT_EQ(row->state->text, c.agree ? row->greenString : row->redString);
        const auto style = c.agree ? engine::FontStyle::Normal : engine::FontStyle::Bold;
        EXPECT_EQ(row->current->fontStyle, style);
        EXPECT_EQ(row->result->fontStyle, style);
        if (c.agree) {
            EXPECT_EQ(row->result->color, row->_defaultGrey);
            EXPECT_EQ(row->state->color, engine::Color(0, 0.85f, 0, 0.85f));
        } else {
            EXPECT_EQ(row->result->color, engine::Color(1, 0, 0, 1));
            EXPECT_EQ(row->current->color, engine::Color(1, 0, 0, 1));
        }
    }
    EXPECT_EQ(ExpertiseRaportSlot::ItemName(Item::Mileage), "Mileage");
}

// A report with its rows, both verdict marks and a name text on each page, for use alone or under
// the panel. Its rows stay separate objects, reached through states.
ExpertiseRaport* Report() {
    auto* go = engine::CreateGameObject("Report");
    auto* r = go->AddComponent<ExpertiseRaport>();
    for (Item i : kAllRows) r->states.emplace_back(Row(i));
    r->resultOK = engine::CreateGameObject("OK", go->transform());
    r->resultNotOK = engine::CreateGameObject("NotOK", go->transform());
    for (auto& p : r->pages) p.carNameText = engine::CreateGameObject("Name", go->transform())->AddComponent<engine::Text>();
    return r;
}

// A used car set up so that damage is the one thing a seller can lie about. Three changed parts
// stand against a damage of 30, 10 for each, so hiding one part should claim 20.
CarData Used() {
    CarData d;
    d.brand = "Brand";
    d.model = "Model";
    d.mileage = 60000;  // under the mileage lie's threshold
    d.year = 2012;
    d.damagedParts = {{PartID::Hood, PartState::Changed}, {PartID::Roof, PartState::Changed},
                      {PartID::Trunk, PartState::Changed}};
    d.damageValue = 30;
    // Every kit the lie could add: the damage lie is the only one left.
    d.currentKits = {Kit::DriftKit, Kit::RacingKit, Kit::ABS, Kit::TCS, Kit::Nos, Kit::Turbo, Kit::Supercharger};
    d.customerSellPrice = 20000;
    return d;
}

TEST_F(InspectionRowTest, TheVerdictFailsOnAnyDifferingRow) {
    auto real = std::make_shared<CarData>(Used());
    {
        SCOPED_TRACE("an honest seller passes");
        ExpertiseRaport* r = Report();
        r->Init(real, std::make_shared<CarData>(*real));
        EXPECT_TRUE(r->IsResultOK);
        // The first report of the test, so the count of success signals starts from none.
        EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Success), 1);
        EXPECT_TRUE(r->resultOK->activeSelf());
        EXPECT_FALSE(r->resultNotOK->activeSelf());
        EXPECT_EQ(r->pages[3].carNameText->text, "Brand Model");
    }
    {
        SCOPED_TRACE("a lie only on the sale price passes");
        auto claimed = std::make_shared<CarData>(*real);
        // No row shows the sale price, so 23000 against the real 20000 leaves every row in
        // agreement.
        claimed->customerSellPrice = 23000;
        ExpertiseRaport* r = Report();
        r->Init(real, claimed);
        EXPECT_TRUE(r->IsResultOK);
    }
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        auto claimed = std::make_shared<CarData>(*real);
        CarCreator().CreateLieData(*real, *claimed);
        const size_t hidden = real->damagedParts.size() - claimed->damagedParts.size();
        ASSERT_GE(hidden, 1u);
        // The claimed damage must fall in step with the hidden parts: with two of the three left
        // out it is 10 instead of 30, a difference of 20.
        EXPECT_FLOAT_EQ(real->damageValue - claimed->damageValue, 10.0f * hidden);
        ExpertiseRaport* r = Report();
        // The haptics count runs on over the seeds, so the check needs the number from before this
        // report.
        const int failures = engine::Haptics::Count(engine::HapticType::Failure);
        r->Init(real, claimed);
        EXPECT_FALSE(r->IsResultOK);
        EXPECT_TRUE(r->resultNotOK->activeSelf());
        EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Failure), failures + 1);
        // Only the damage row tells.
        for (auto& row : r->states)
            EXPECT_EQ(row->state->text == row->redString, row->item == Item::Damage) << ExpertiseRaportSlot::ItemName(row->item);
    }
}

// Wires a buy panel, its report and the staging by hand, with one used car and its seller. Talk
// opens the conversation, and the tests then press the panel's buttons and step time through the
// delays. Said reads the outcome from the chat lines.
class InspectionTest : public TradeWorld {
protected:
    void SetUp() override {
        TradeWorld::SetUp();
        auto* root = engine::CreateGameObject("BuyCarPanelRoot");
        auto* holder = engine::CreateGameObject("BuyCarPanel", root->transform());
        panel = holder->AddComponent<CarBuyPanel>();
        panel->economy = economy;
        panel->tradeSkill = std::make_shared<Skill>();
        panel->tradeSkill->isLock = false;
        panel->showDamageSkill = std::make_shared<Skill>();
        panel->showDamageSkill->isLock = false;
        panel->dialogueContainer = engine::Resources::Load<Dialogues>(Dialogues::kPath);
        panel->hvPaymentInfo = engine::Resources::Load<HVPaymentInfo>(HVPaymentInfo::kPath);
        panel->dialoguePanel = engine::CreateGameObject("Dialogue", holder->transform())->AddComponent<DialoguePanel>();
        panel->body = engine::CreateGameObject("Body", holder->transform());
        panel->informationPanel = engine::CreateGameObject("Info", holder->transform());
        panel->expertiseRaport = Report();
        // The report sits under the panel's holder and starts closed, so a test can tell when the
        // inspection opens it.
        panel->expertiseRaport->transform()->SetParent(holder->transform());
        panel->expertiseRaport->gameObject()->SetActive(false);
        // The panel starts hidden, and Talk opens it through Init.
        root->SetActive(false);

        auto* stagingGo = engine::CreateGameObject("ExpertiseManager");
        staging = stagingGo->AddComponent<ExpertiseManager>();
        staging->expertiseArea = engine::CreateGameObject("Bay");
        staging->expertiseArea->SetActive(false);
        auto* point = engine::CreateGameObject("Point");
        // Far from the car's own place at (60, 0.5, 20), so a move to the bay and back shows
        // clearly in its position.
        point->transform()->SetPosition({90, 0.5f, 40});
        staging->expertisePoint = point->transform();
        staging->fadeCanvas = engine::CreateGameObject("Fade")->AddComponent<engine::CanvasGroup>();
        staging->fadeCanvas->alpha = 0;

        car = Car(20000);
        car->transform()->SetPosition({60, 0.5f, 20});
        *car->data = Used();
        // Set after the copy of the used record, which would otherwise overwrite the price and the
        // years.
        car->data->marketValue = 20000;
        car->data->minYear = car->data->maxYear = 2012;
        seller = SellerOf(car);
    }
    void Talk(float lieRange) {
        // Set before Init, which decides from it whether he lies: with 0 he is honest, with 1 he
        // lies in the test that needs it. The bargain count is set after Init, so that Init cannot
        // replace it.
        seller->lieRange = lieRange;
        seller->Init(car);
        seller->bargainMaxCount = 3;
        // The payload has to be stored as an ICar pointer: any_cast asks for the exact type, and a
        // StubCar pointer would not be found as one.
        panel->Init(PanelData(static_cast<ICar*>(car)));
        Step(6);
    }
    int Said(Dialogues::DialogueID id) const {
        // Lines that read as one of the id's sentences.
        int n = 0;
        for (const auto& l : panel->dialoguePanel->Lines()) {
            bool match = false;
            for (const auto& c : panel->dialogueContainer->allDialogues)
                if (c.dilaogueID == id)
                    for (const auto& s : c.dialogues)
                        match = match || l.find(s.sentece.substr(0, s.sentece.find('{'))) != std::string::npos;
            n += match;
        }
        return n;
    }
    CarBuyPanel* panel = nullptr;
    ExpertiseManager* staging = nullptr;
    StubCar* car = nullptr;
    CarSeller* seller = nullptr;
};

TEST_F(InspectionTest, TheCarIsStagedBehindAFadeAndBroughtBack) {
    Talk(0);
    ASSERT_EQ(EventManager::ExpertiseManager(), staging);
    panel->Click_RequestNo();
    EXPECT_TRUE(panel->isExpertise);
    // The car's place is saved at the request, before the fade has moved it, and is where the
    // return must put it.
    EXPECT_EQ(staging->tempPos, engine::Vector3(60, 0.5f, 20));
    Step(0.3f);
    EXPECT_FALSE(staging->expertiseArea->activeSelf());  // still fading in
    // 0.5 s after the request the bay is up and the car stands at its point, with the seller
    // hidden and the report still closed.
    Step(0.2f);
    EXPECT_TRUE(staging->expertiseArea->activeSelf());
    EXPECT_EQ(car->transform()->position(), engine::Vector3(90, 0.5f, 40));
    EXPECT_FALSE(seller->gameObject()->activeSelf());
    EXPECT_FALSE(panel->expertiseRaport->gameObject()->activeSelf());
    // Brings the time since the request to 3.1 s.
    Step(2.6f);  // the report opens 3 s after the request
    ASSERT_TRUE(panel->expertiseRaport->gameObject()->activeSelf());
    EXPECT_TRUE(panel->expertiseRaport->IsResultOK);

    // Back twice during the return: one return, one verdict.
    panel->GoBackToExpertise();
    panel->GoBackToExpertise();
    panel->Back();
    EXPECT_TRUE(panel->IsShown());
    // The return is under way. Back pressed during it must leave the panel itself open.
    EXPECT_TRUE(staging->closing);
    Step(0.25f);
    EXPECT_FALSE(staging->expertiseArea->activeSelf());
    EXPECT_TRUE(seller->gameObject()->activeSelf());
    EXPECT_EQ(car->transform()->position(), engine::Vector3(60, 0.5f, 20));
    // Time for the return to end and for the talk about the result to appear.
    Step(3);
    EXPECT_FALSE(panel->isExpertise);
    EXPECT_TRUE(seller->isHaveExpertiseRaport);
    EXPECT_EQ(Said(Dialogues::DialogueID::lookExpertise), 1);
    // One line of each kind, although the return was asked for twice and Back was pressed as well.
    EXPECT_EQ(Said(Dialogues::DialogueID::expertiseOK), 1);
    EXPECT_FLOAT_EQ(staging->fadeCanvas->alpha, 0);

    // Reopened from the talk without staging; closing the panel hides the bay.
    panel->Click_LookExpertise();
    EXPECT_TRUE(panel->expertiseRaport->gameObject()->activeSelf());
    EXPECT_TRUE(panel->expertise2);
    // With the report opened from the talk, Back closes just the report.
    panel->Back();
    EXPECT_FALSE(panel->expertiseRaport->gameObject()->activeSelf());
    // Switched on by hand, because the bay is already hidden by now and Close would have nothing
    // to show for itself.
    staging->expertiseArea->SetActive(true);
    panel->Close();
    EXPECT_FALSE(staging->expertiseArea->activeSelf());
}

// In the tutorial the request shows a line about the inspection; the report
// opens only once it is read, so that the report's own line does not show the
// request's line a second time.
TEST_F(InspectionTest, TheTutorialsReportWaitsForTheLineAboutTheInspection) {
    const struct {
        const char* name;
        bool tutorial;
        bool lineUp;
    } cases[] = {
        {"no tutorial", false, true},
        {"the tutorial's line already read", true, false},
        {"the tutorial's line still up", true, true},
    };
    // "no tutorial" has a line up too, which shows that a line alone does not hold the report
    // back; it takes the tutorial as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tm = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
        tm->isTutorial = c.tutorial;
        // The steps the inspection moves through; a runner past its last step ends.
        for (auto id : {hub::TutorialID::BuyCar, hub::TutorialID::Expertise, hub::TutorialID::EnterVINNumber,
                        hub::TutorialID::ExpertiseEnd, hub::TutorialID::END}) {
            TutorialManager::TutorialItem step;
            step.id = id;
            tm->tutorials.push_back(step);
        }
        tm->tutorialIndex = 0;
        bool lineUp = c.lineUp;
        // The hook reads the local flag by reference, so setting it to false further down is what
        // tells the manager that the line has been read.
        tm->hooks.lineUp = [&lineUp] { return lineUp; };
        EventManager::TutorialManager.Set(tm, [tm] { return tm; });
        Talk(0);
        panel->Click_RequestNo();
        Step(3.2f);  // past the report's 3 s
        const bool waits = c.tutorial && c.lineUp;
        EXPECT_EQ(panel->expertiseRaport->gameObject()->activeSelf(), !waits);
        // The tutorial's step is counted as done when the report opens, not when the inspection is
        // requested, and outside the tutorial it is not counted.
        EXPECT_EQ(tm->isMakeExpertise, c.tutorial && !waits);
        if (waits) {
            lineUp = false;  // the player presses next
            Step(0.1f);
            EXPECT_TRUE(panel->expertiseRaport->gameObject()->activeSelf());
            EXPECT_TRUE(tm->isMakeExpertise);
        }
        panel->Close();
        // Longer than the report's 3 s delay, so that steps still waiting can finish before the
        // next case uses the same panel.
        Step(3.5f);
        // The getter holds a raw pointer to this manager, so it is cleared before the object is
        // destroyed.
        EventManager::TutorialManager.Clear();
        engine::DestroyImmediate(tm->gameObject());
    }
}

TEST_F(InspectionTest, AFoundLieShowsTheRealRecordAndLowersThePrice) {
    // Fixes the seller's draws, so that the same lie is told on every run.
    engine::Random::InitState(3);
    Talk(1);
    ASSERT_TRUE(seller->isLiar);
    EXPECT_NE(panel->carData, seller->data);  // the claimed record until found
    panel->Click_RequestNo();
    // Just past the 3 s at which the report opens.
    Step(3.1f);
    EXPECT_FALSE(panel->expertiseRaport->IsResultOK);
    panel->GoBackToExpertise();
    Step(3);
    EXPECT_FALSE(seller->ReportPassed());
    // The same object, not an equal copy: from here on the panel shows the seller's real record.
    EXPECT_EQ(panel->carData, seller->data);
    EXPECT_EQ(Said(Dialogues::DialogueID::foundLie), 1);
}

TEST_F(InspectionTest, APriceOnlyLiePassesTheReport) {
    Talk(0);
    // Set after Talk, whose Init with a range of 0 has made him honest. The 2000 goes onto the
    // claimed record, where no row of the report shows it, so the verdict must follow the rows and
    // not the seller's liar flag.
    seller->isLiar = true;  // his lie raised only the sale price
    seller->newData->customerSellPrice += 2000;
    panel->Click_RequestNo();
    Step(3.1f);
    panel->GoBackToExpertise();
    Step(3);
    EXPECT_TRUE(seller->ReportPassed());
    EXPECT_EQ(Said(Dialogues::DialogueID::expertiseOK), 1);
}

TEST_F(InspectionTest, ThePriceTabAddsUpToTheAskingPrice) {
    ReportKitPartList& kits = panel->kitParts;
    // A row for each kit the tab can price here, including ones the car lacks, so that hidden rows
    // are tested as well as shown ones.
    for (Kit k : {Kit::ABS, Kit::TCS, Kit::RacingKit, Kit::Nos, Kit::Turbo, Kit::DriftKit}) {
        ReportKitPart row;
        row.CarKit = k;
        row.ReportPart = engine::CreateGameObject("KitRow");
        row.priceText = row.ReportPart->AddComponent<engine::Text>();
        kits.Kits.push_back(row);
    }
    panel->reportTexts.expertisePart = engine::CreateGameObject("FeeRow");
    economy->absPricePercent = 3;
    // 8 percent of the market value of 20000 is the 1600 expected on the turbo's row.
    economy->turboPricePercent = 8;
    economy->damagePriceDecreasePercent = 0.5f;
    economy->paintPriceDecreasePercent = 0.25f;
    CarData& d = *car->data;
    d.currentKits = {Kit::ABS, Kit::Turbo};
    d.defaultKits = {Kit::ABS};  // factory ABS is in the market value already
    d.paintValue = 10;
    d.mileage = 90000;
    struct Case {
        const char* name;
        bool liar;
    };
    for (const Case c : {Case{"passed", false}, Case{"failed", true}}) {
        SCOPED_TRACE(c.name);
        Talk(0);
        // The outcome is written straight to the seller, after Talk has run Init, so neither the
        // staging nor the 3 s wait is needed.
        seller->isHaveExpertiseRaport = true;
        seller->reportResult = !c.liar;
        panel->SetCarReportPanel();
        const float asking = d.marketValue + InGameEconomyHelper::CalculateTotalCarValueForBuy(d, *economy);
        const float fee = CarSeller::InspectionFee(d);
        // The fee comes off only after a failed report, the same case in which its row shows. The
        // tolerance covers rounding, as the total is a sum of floats.
        EXPECT_NEAR(panel->reportTotal, c.liar ? asking - fee : asking, 0.01f);
        // The ABS is on the car but also among its factory kits, so it gets no row; the nitro row
        // is hidden because the car has none.
        EXPECT_FALSE(kits.Find(Kit::ABS)->ReportPart->activeSelf());
        EXPECT_TRUE(kits.Find(Kit::Turbo)->ReportPart->activeSelf());
        EXPECT_EQ(kits.Find(Kit::Turbo)->priceText->text, "+" + HVHelper::GetFormatWithDollar(1600.0f));
        EXPECT_FALSE(kits.Find(Kit::Nos)->ReportPart->activeSelf());
        EXPECT_EQ(panel->reportTexts.expertisePart->activeSelf(), c.liar);
    }
    // Without a report every kit row stays hidden.
    seller->isHaveExpertiseRaport = false;
    panel->SetCarReportPanel();
    EXPECT_FALSE(kits.Find(Kit::Turbo)->ReportPart->activeSelf());
}

}  // namespace
