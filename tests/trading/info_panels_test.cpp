// The car's facts, its damage diagram and the price gauge.
#include "base/helpers/HVHelper.h"
#include "model/progression/Skill.h"
#include "tests/trading/TradeWorld.h"
#include "trading/CarInfoPanels.h"

namespace {
using namespace tradetest;
using PartID = CarPartController::CarPartID;
using PartState = CarPartController::CarPartState;

class InfoPanelsTest : public TradeWorld {
protected:
    template <class T>
    static engine::Ref<T> Widget(engine::GameObject* parent) {
        // Every widget gets a child object of its own under the panel, so one parent can hold many
        // of the same type.
        return engine::CreateGameObject("W", parent->transform())->AddComponent<T>();
    }
    static std::shared_ptr<Skill> Skillset(bool learned) {
        auto s = std::make_shared<Skill>();
        // Skill stores the lock, not the learning, hence the negation.
        s->isLock = !learned;
        return s;
    }
    // Builds a panel by hand with the widgets the tests read. The kit slots are added in a fixed
    // order, ABS at index 0 and Turbo at index 1, and the tests rely on those indexes.
    CarInformationPanel* Info(bool damageSkill) {
        auto* go = engine::CreateGameObject("Info");
        auto* p = go->AddComponent<CarInformationPanel>();
        p->showCarDamageSkill = Skillset(damageSkill);
        p->damageText = Widget<engine::Text>(go);
        p->paintText = Widget<engine::Text>(go);
        p->dirtText = Widget<engine::Text>(go);
        p->fuelText = Widget<engine::Text>(go);
        p->damageFillAmount = Widget<engine::Image>(go);
        p->buyPriceText = Widget<engine::Text>(go);
        p->expenseIncurredText = Widget<engine::Text>(go);
        p->sellPricePanel = engine::CreateGameObject("Sell", go->transform());
        p->priceTxt = Widget<engine::Text>(go);
        p->gearTypeText = Widget<engine::Text>(go);
        for (auto kit : {CarData::CarKit::ABS, CarData::CarKit::Turbo})
            p->items.push_back({kit, engine::CreateGameObject("Kit", go->transform())});
        return p;
    }
    // A record whose buyPrice decides the ownership: 0 stands for a seller's car, anything above
    // for one the player has bought.
    static std::shared_ptr<CarData> Record(float buyPrice) {
        auto d = std::make_shared<CarData>();
        d->brand = "Brand";
        d->model = "Model";
        // The fractions are there on purpose for the labels: 37.8 must show as 37 and 99.9 as 99,
        // so rounding instead of cutting off would fail.
        d->damageValue = 37.8f;
        d->paintValue = 12.2f;
        d->dirtyValue = 99.9f;
        d->fuelValue = 5;
        d->buyPrice = buyPrice;
        d->level = CarData::CarLevel::High;
        d->currentKits = {CarData::CarKit::Turbo};
        return d;
    }
};

TEST_F(InfoPanelsTest, ConditionsShowOnlyWithTheSkillOrForAnOwnedCar) {
    struct Case {
        const char* name;
        bool skill;
        float buyPrice;
        bool auction;
        const char* damage;
    };
    const Case cases[] = {
        {"seller's car, skill locked", false, 0, false, "?"},
        {"seller's car, skill learned", true, 0, false, "%37"},
        {"owned car, skill locked", false, 15000, false, "%37"},
        {"auction car, skill locked", false, 0, true, "%37"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new panel for each case, so nothing shown for the previous car can carry over.
        CarInformationPanel* p = Info(k.skill);
        auto rec = Record(k.buyPrice);
        // The auction has its own entry point, which shows the conditions even though the skill is
        // locked and the car is not owned.
        if (k.auction)
            p->InitAuction(rec);
        else
            p->Init(rec);
        EXPECT_EQ(p->damageText->text, k.damage);
        const bool shown = std::string(k.damage) != "?";
        EXPECT_EQ(p->paintText->text, shown ? "%12" : "?");
        EXPECT_EQ(p->dirtText->text, shown ? "%99" : "?");
        EXPECT_EQ(p->fuelText->text, shown ? "%5" : "?");
        // The bar uses the full value, 37.8 / 100 = 0.378, while the label beside it drops the
        // fraction. Hidden conditions leave the bar empty.
        EXPECT_FLOAT_EQ(p->damageFillAmount->fillAmount, shown ? 0.378f : 0.0f);
        EXPECT_EQ(p->iconUsable, k.buyPrice > 0 && !k.auction);
        // Knowing the conditions is not enough for the buy price: it shows for the owned car only,
        // and the other three cases get "-".
        EXPECT_EQ(p->buyPriceText->text, k.buyPrice > 0 && !k.auction ? rec->GetBuyPrice() : "-");
        // Neither Init nor InitAuction opens this panel; it takes a call to SetPriceTxt.
        EXPECT_FALSE(p->sellPricePanel->activeSelf());
        EXPECT_FALSE(p->items[0].kitSlot->activeSelf());  // ABS: not fitted
        EXPECT_TRUE(p->items[1].kitSlot->activeSelf());   // Turbo
    }
}

TEST_F(InfoPanelsTest, TheAskingPriceShowsInTheSalePricePanel) {
    CarInformationPanel* p = Info(true);
    p->Init(Record(0));
    p->SetPriceTxt("9,000 $");
    EXPECT_TRUE(p->sellPricePanel->activeSelf());
    EXPECT_EQ(p->priceTxt->text, "9,000 $");
    EXPECT_EQ(p->gearTypeText->text, engine::Localization::Get("high_class"));
    // Compares with the bare key too, because the line above would also pass if both sides fell
    // back to the key for want of a translation.
    EXPECT_NE(p->gearTypeText->text, "high_class");
}

class DamagePanelTest : public InfoPanelsTest {
protected:
    // Builds a diagram from pairs of part and weight. The weight is the part's fixed share; the
    // share it gets for a given car, currentMultiplier, is worked out in Init.
    CarDamagePanel* Diagram(bool skill, std::vector<std::pair<PartID, float>> items) {
        auto* go = engine::CreateGameObject("Damage");
        auto* p = go->AddComponent<CarDamagePanel>();
        p->showDamageSkill = Skillset(skill);
        p->lockPanel = engine::CreateGameObject("Lock", go->transform());
        for (auto [id, share] : items) {
            CarDamagePanel::PartItem it;
            it.part.id = id;
            it.damageMultiplier = share;
            it.carPartImage = Widget<engine::Image>(go);
            it.damageText = Widget<engine::Text>(go);
            p->parts.push_back(it);
        }
        return p;
    }
    // Damaged parts are entered as Changed and painted ones as Painted, in two separate lists,
    // since only the first kind takes a share of the damage.
    static CarData Damaged(float damage, std::vector<PartID> parts, std::vector<PartID> painted = {}) {
        CarData d;
        d.damageValue = damage;
        for (PartID id : parts) d.damagedParts.push_back({id, PartState::Changed});
        for (PartID id : painted) d.paintedParts.push_back({id, PartState::Painted});
        return d;
    }
};

TEST_F(DamagePanelTest, DamagedPartsShareTheCarsDamage) {
    CarDamagePanel* p = Diagram(true, {{PartID::Hood, 0.2f}, {PartID::Roof, 0.1f}, {PartID::Trunk, 0.1f},
                                       {PartID::FrontBumper, 0.3f}});
    // The damaged weights add up to 0.2 + 0.1 + 0.1 = 0.4, and the missing 0.6 is split evenly,
    // 0.2 for each of the three. Hood gets 0.4 and the others 0.3, which of 40 makes 16, 12 and
    // 12. The bumper is only painted, so its 0.3 stays out of the sum.
    p->Init(Damaged(40, {PartID::Hood, PartID::Roof, PartID::Trunk}, {PartID::FrontBumper}));
    struct Row {
        PartID id;
        float share;
        const char* label;
        PartState state;
    };
    const Row rows[] = {{PartID::Hood, 0.4f, "%16", PartState::Changed},
                        {PartID::Roof, 0.3f, "%12", PartState::Changed},
                        {PartID::Trunk, 0.3f, "%12", PartState::Changed},
                        {PartID::FrontBumper, 0.0f, "", PartState::Painted}};
    float sum = 0;
    for (const Row& r : rows) {
        auto* it = p->ItemFor(r.id);
        ASSERT_NE(it, nullptr);
        // Compared with a tolerance, as the shares come from float sums that need not hit 0.4 or
        // 0.3 exactly.
        EXPECT_NEAR(it->currentMultiplier, r.share, 1e-5f);
        EXPECT_EQ(it->damageText->text, r.label);
        EXPECT_EQ(it->part.state, r.state);
        sum += it->currentMultiplier;
    }
    // Whatever the weights are, the shares of the damaged parts must make up the whole, or the
    // diagram would not account for all of the car's damage.
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_EQ(p->ItemFor(PartID::Hood)->carPartImage->color, p->changedColor);
    EXPECT_EQ(p->ItemFor(PartID::FrontBumper)->carPartImage->color, p->paintedColor);
    EXPECT_FALSE(p->lockPanel->activeSelf());
}

TEST_F(DamagePanelTest, APartMissingFromTheDiagramGetsAnItemAndTheSharesStillAddUp) {
    CarDamagePanel* p = Diagram(true, {{PartID::Hood, 0.5f}});
    p->Init(Damaged(30, {PartID::Hood, PartID::BackLeftDoor}));
    // Looked up only after Init, because that call is what adds the item for the door.
    auto* added = p->ItemFor(PartID::BackLeftDoor);
    ASSERT_NE(added, nullptr);
    EXPECT_NEAR(p->ItemFor(PartID::Hood)->currentMultiplier + added->currentMultiplier, 1.0f, 1e-5f);
    // The door has no weight of its own, so it gets just its half of the missing 0.5, a share of
    // 0.25. Hood ends at 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(added->damageValue, 7.5f, 1e-4f);  // (1 - 0.5) / 2 of 30
}

TEST_F(DamagePanelTest, LockedForASellersCarWithoutTheSkillButNotAtAuction) {
    struct Case {
        const char* name;
        bool skill;
        float buyPrice;
        bool auction;
        bool locked;
    };
    const Case cases[] = {{"seller's car, locked skill", false, 0, false, true},
                          {"seller's car, learned", true, 0, false, false},
                          {"owned car, locked skill", false, 100, false, false},
                          {"auction car, locked skill", false, 0, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CarDamagePanel* p = Diagram(k.skill, {{PartID::Hood, 0.2f}});
        CarData d = Damaged(20, {PartID::Hood});
        d.buyPrice = k.buyPrice;
        if (k.auction)
            p->InitAuction(d);
        else
            p->Init(d);
        EXPECT_EQ(p->lockPanel->activeSelf(), k.locked);
        // As the only damaged part, Hood takes its 0.2 plus the whole missing 0.8, so it shows all
        // 20 of the damage.
        EXPECT_EQ(p->parts[0].damageText->text, k.locked ? "" : "%20");
        // A locked diagram must not give the damage away through the part's state either, so it
        // stays Original.
        EXPECT_EQ(p->parts[0].part.state, k.locked ? PartState::Original : PartState::Changed);
    }
}

TEST_F(InfoPanelsTest, PriceGaugeBandsAroundTheSaleValue) {
    auto* go = engine::CreateGameObject("Gauge");
    auto* g = go->AddComponent<ShowCarPrice>();
    g->lowPriceText = Widget<engine::Text>(go);
    g->lowAverageText = Widget<engine::Text>(go);
    g->averageText = Widget<engine::Text>(go);
    g->upAverageText = Widget<engine::Text>(go);
    g->highAverageText = Widget<engine::Text>(go);
    g->group = go->AddComponent<engine::CanvasGroup>();
    g->skillInfo = engine::CreateGameObject("Hint", go->transform());
    CarData d;
    d.marketValue = 20000;
    // With the oldest and newest year equal to the car's own, the year does not move the value,
    // and the middle of the gauge is the market value of 20000.
    d.year = d.minYear = d.maxYear = 2010;

    g->bestPriceSkill = Skillset(false);
    // Without the skill the posted price makes no difference: zero, a usual price and a very high
    // one all give question marks on a dimmed gauge with the hint showing.
    for (float posted : {0.0f, 15000.0f, 99999.0f}) {
        g->Init(d, posted, *economy);
        for (auto* t : {&g->lowPriceText, &g->lowAverageText, &g->averageText, &g->upAverageText, &g->highAverageText})
            EXPECT_EQ((*t)->text, "?");
        EXPECT_FLOAT_EQ(g->group->alpha, 0.4f);
        EXPECT_TRUE(g->skillInfo->activeSelf());
    }
    g->bestPriceSkill = Skillset(true);
    g->Init(d, 15000, *economy);
    // The marks lie 2.5% of the sale value apart, 500 for 20000, and run from 5% below to 5% above
    // it. highAverageText carries the lowest figure and lowPriceText the highest. The posted 15000
    // does not shift them.
    EXPECT_EQ(g->highAverageText->text, HVHelper::GetFormatWithDollar(19000.0f));
    EXPECT_EQ(g->upAverageText->text, HVHelper::GetFormatWithDollar(19500.0f));
    EXPECT_EQ(g->averageText->text, HVHelper::GetFormatWithDollar(20000.0f));
    EXPECT_EQ(g->lowAverageText->text, HVHelper::GetFormatWithDollar(20500.0f));
    EXPECT_EQ(g->lowPriceText->text, HVHelper::GetFormatWithDollar(21000.0f));
    EXPECT_FLOAT_EQ(g->group->alpha, 1.0f);
    EXPECT_FALSE(g->skillInfo->activeSelf());
}

}  // namespace
