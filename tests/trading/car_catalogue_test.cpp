// The paid catalogue: the data asset, the fee on every look, the silent
// refusal without cash, the kit lists, the page contents and Back's depth.
#include <gtest/gtest.h>

#include "TradeWorld.h"
#include "base/helpers/HVHelper.h"
#include "base/hub/HubNotices.h"
#include "trading/catalogue/CarDetails.h"
#include "ui/widgets/UIWidgets.h"

namespace {

using tradetest::TradeWorld;

// Builds a catalogue screen around a small data asset and checks what the tiles and the detail
// page show, what a look costs and where Back leads. SetUp() prepares three models and a fee of
// 250; Screen() then wires the panel to that asset, puts it on the second page of a switcher and
// opens it. Tests go on by calling OpenCarDetailPage() with a model's index, which takes the fee
// and swaps the tiles for the page. The switcher matters for Back, which first closes the page and
// then returns to the home page. One test reads the shipped asset instead.
class CarCatalogueTest : public TradeWorld {
protected:
    void SetUp() override {
        TradeWorld::SetUp();
        engine::Localization::SetLanguage("English");
        // Four times the fee, so two looks leave an easily checked 500.
        CashManager::cash->cash = 1000;
        asset = std::make_shared<CarDetails_SO>();
        asset->carDetailPrice = 250;
        // The order fixes the indices used by the tests: 0 is "One", 1 is "Two" and 2 is "Three".
        for (auto [model, level] : {std::pair{"One", CarData::CarLevel::Low}, {"Two", CarData::CarLevel::Ultra},
                                    {"Three", CarData::CarLevel::High}}) {
            CarDetail d;
            d.carData = std::make_shared<CarData>();
            d.carData->brand = "Make";
            d.carData->model = model;
            d.carData->level = level;
            d.carData->marketValue = 42000;
            d.carData->minYear = 2011;
            d.carData->maxYear = 2019;
            d.carData->maxSpeed = 230;
            d.carData->type = CarData::CarType::Coupe;
            // The std::string makes this compare the text, as model is a plain character pointer.
            // Only "Two" has this flag and only "Three" is a luxury car, so the page of "Two"
            // shows both a tick and a cross.
            d.carData->inGamePurchase = model == std::string("Two");
            d.carData->defaultKits = {CarData::CarKit::DefaultKit, CarData::CarKit::Nos};
            d.carData->addableKits = {CarData::CarKit::Turbo};
            d.luxuryStatus = model == std::string("Three");
            asset->carDetailDatas.push_back(d);
        }
    }
    // The screen as one page of a switcher (page 0 a home page) with `tiles` tiles.
    CarDetailsPanel* Screen(int tiles) {
        // Tiles and detail page are all in place before the first Step(), so the panel finds every
        // part when it is shown.
        auto* switcher = engine::CreateGameObject("Pages");
        opener = switcher->AddComponent<PanelOpener>();
        home = engine::CreateGameObject("Home", switcher->transform());
        auto* page = engine::CreateGameObject("Catalogue", switcher->transform());
        // The order gives the page numbers: home is 0, the catalogue 1.
        opener->panels = {home, page};
        auto* go = engine::CreateGameObject("CarDetailsPanel", page->transform());
        auto* panel = go->AddComponent<CarDetailsPanel>();
        panel->carsData = asset;
        panel->panelOpener = opener;
        panel->carButtonsPanel = engine::CreateGameObject("Tiles", page->transform());
        // The number of tiles is independent of the three models, so a test can ask for more or
        // fewer.
        for (int i = 0; i < tiles; ++i) {
            auto* t = engine::CreateGameObject("Tile", panel->carButtonsPanel->transform());
            auto* b = t->AddComponent<CarDetailButton>();
            b->carNameTxt = engine::CreateGameObject("Name", t->transform())->AddComponent<engine::Text>();
            b->priceTxt = engine::CreateGameObject("Price", t->transform())->AddComponent<engine::Text>();
            panel->carDetailButtons.emplace_back(b);
        }
        auto* pageGo = engine::CreateGameObject("DetailPage", page->transform());
        auto* detail = pageGo->AddComponent<CarDetailPage>();
        auto text = [&](const char* n) { return engine::CreateGameObject(n, pageGo->transform())->AddComponent<engine::Text>(); };
        auto image = [&](const char* n) { return engine::CreateGameObject(n, pageGo->transform())->AddComponent<engine::Image>(); };
        detail->carNameTxt = text("Name");
        detail->marketValueTxt = text("Value");
        detail->minMaxYearTxt = text("Years");
        detail->maxSpeedTxt = text("Speed");
        detail->vehicleTypeTxt = text("Body");
        detail->tierLevelTxt = text("Tier");
        detail->defaultKitsTxt = text("Default");
        detail->addableKitsTxt = text("Addable");
        detail->tierBackground = image("TierBg");
        detail->iapStatusIcon = image("Store");
        detail->tuningStatusIcon = image("Tuning");
        detail->specialEditionStatusIcon = image("Special");
        detail->luxuryStatusIcon = image("Luxury");
        // Two separate sprites, as the checks tell tick from cross by the pointer alone.
        detail->tickIcon = std::make_shared<engine::Sprite>();
        detail->crossIcon = std::make_shared<engine::Sprite>();
        panel->carDetailPage = detail;
        panel->carDetailPageCanvasGroup = pageGo->AddComponent<engine::CanvasGroup>();
        Step(0.05f);
        // Opened through the switcher and not by switching the object on, so that the switcher
        // knows which page it has to leave later.
        opener->OpenPanel(1);
        Step(0.05f);
        return panel;
    }
    // Looks at the object's own switch, so the answer stays the same while the page around it is
    // hidden.
    bool PageShown(CarDetailsPanel* p) const { return p->carDetailPage->gameObject()->activeSelf(); }
    bool TilesShown(CarDetailsPanel* p) const { return p->carButtonsPanel->activeSelf(); }

    std::shared_ptr<CarDetails_SO> asset;
    // Refers to the switcher of the latest Screen() call; a second call replaces it and home.
    PanelOpener* opener = nullptr;
    engine::GameObject* home = nullptr;
};

TEST_F(CarCatalogueTest, TheShippedAssetListsAtLeastThreeModels) {
    auto loaded = engine::Resources::Load<CarDetails_SO>(CarDetailsPanel::CAR_DETAILS_RESOURCES_PATH);
    ASSERT_TRUE(loaded);
    EXPECT_GT(loaded->CarDetailPrice(), 0);
    // Ends the test early, so a short or empty list can't pass just because the loop has little to
    // check.
    ASSERT_GE(loaded->CarDetailDatas().size(), 3u);
    for (const CarDetail& d : loaded->CarDetailDatas()) {
        ASSERT_TRUE(d.carData);
        EXPECT_GT(d.carData->marketValue, 0) << d.carData->GetName();
    }
}

TEST_F(CarCatalogueTest, TilesShowTheModelsAndTheFee) {
    // Five tiles for three models: the last two have to be switched off.
    auto* p = Screen(5);
    ASSERT_EQ(p->carDetailPrice, 250);
    const std::string fee = "See details for " + HVHelper::GetFormatWithDollar(250);
    for (int i = 0; i < 5; ++i) {
        const bool used = i < 3;
        EXPECT_EQ(p->carDetailButtons[i]->gameObject()->activeSelf(), used) << i;
        // Hidden tiles have no model behind them, and asking the list for one would read past its
        // end.
        if (!used) continue;
        EXPECT_EQ(p->carDetailButtons[i]->priceTxt->text, fee);
        EXPECT_EQ(p->carDetailButtons[i]->carNameTxt->text, asset->carDetailDatas[i].carData->GetName());
    }
    // Fewer tiles than models: what fits is shown.
    auto* few = Screen(2);
    EXPECT_TRUE(few->carDetailButtons[1]->gameObject()->activeSelf());
    // The index counts models, not tiles, so the third model opens although only two tiles exist.
    few->OpenCarDetailPage(2);
    EXPECT_EQ(few->carDetailPage->carNameTxt->text, "Make Three");
}

TEST_F(CarCatalogueTest, EveryLookCostsTheFeeAndShortCashOpensNothing) {
    auto* p = Screen(3);
    p->OpenCarDetailPage(1);
    // 1000 less the fee of 250.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 750);
    EXPECT_TRUE(PageShown(p));
    EXPECT_FALSE(TilesShown(p));
    p->Back();
    // The same model again, and the fee is due again: 750 becomes 500. No time passes after Back,
    // so a page that has just been closed must open at once.
    p->OpenCarDetailPage(1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 500);
    // Both looks are in the day's spend; the refused ones below add nothing.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), 500);
    p->Back();
    // One dollar short of the fee.
    CashManager::cash->cash = 249;
    std::vector<std::string> toasts;
    EventManager::NewNotification.Add(this, [&toasts](std::string t, float) { toasts.push_back(t); });
    p->OpenCarDetailPage(0);
    // Gives an opening that comes late the time to show itself before the checks.
    Step(0.5f);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 249);
    EXPECT_FALSE(PageShown(p));
    EXPECT_TRUE(TilesShown(p));
    EXPECT_EQ(p->_pageIndex, 0);
    // The refusal is silent: no toast tells the player why nothing opened.
    EXPECT_TRUE(toasts.empty());
    // An index beyond the list charges nothing.
    CashManager::cash->cash = 1000;
    // Valid indices are 0 to 2, so this is the first one past the end. The cash was raised again
    // to make sure that only the index can be the reason.
    p->OpenCarDetailPage(3);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), 500);
}

TEST_F(CarCatalogueTest, ThePageShowsTheModel) {
    auto* p = Screen(3);
    p->OpenCarDetailPage(1);
    // Index 1 is "Two": an Ultra car sold in the store and no luxury car.
    const CarDetailPage& d = *p->carDetailPage;
    EXPECT_EQ(d.carNameTxt->text, "Make Two");
    EXPECT_EQ(d.marketValueTxt->text, HVHelper::GetFormatWithDollar(42000.0f));
    EXPECT_EQ(d.minMaxYearTxt->text, "2011 - 2019");
    EXPECT_EQ(d.maxSpeedTxt->text, "~230km/h");
    EXPECT_EQ(d.vehicleTypeTxt->text, "Coupe");
    EXPECT_EQ(d.tierLevelTxt->text, "Ultra class");
    EXPECT_EQ(d.defaultKitsTxt->text, "the standard kit - nitro");
    EXPECT_EQ(d.addableKitsTxt->text, "a turbo");
    // Follows inGamePurchase, which is set for "Two"; the luxury icon below gets the cross.
    EXPECT_EQ(d.iapStatusIcon->sprite, d.tickIcon);
    EXPECT_EQ(d.luxuryStatusIcon->sprite, d.crossIcon);
    EXPECT_EQ(d.tuningStatusIcon->sprite, d.crossIcon);
    const engine::Color ultra = d.GetTierColor(CarData::CarLevel::Ultra);
    EXPECT_NEAR(d.tierBackground->color.r, ultra.r, 1e-4);
    // Pairs each level with its place in tierColors, so a changed order of the colours or the
    // levels is noticed.
    struct Tier {
        CarData::CarLevel level;
        int index;
    };
    for (const Tier t : {Tier{CarData::CarLevel::VeryLow, 0}, Tier{CarData::CarLevel::Low, 1},
                         Tier{CarData::CarLevel::Mid, 2}, Tier{CarData::CarLevel::High, 3},
                         Tier{CarData::CarLevel::Ultra, 4}, Tier{CarData::CarLevel::AuctionUltra, 5}}) {
        const engine::Color c = d.GetTierColor(t.level);
        // The table holds channels from 0 to 255 and the engine colour runs from 0 to 1, hence the
        // division and the small tolerance.
        EXPECT_NEAR(c.g, d.tierColors[t.index].g / 255.0f, 1e-4) << t.index;
    }
    const engine::Color none = d.GetTierColor(CarData::CarLevel::None);
    // A car without a class gets plain white: four channels of 1 add up to 4.
    EXPECT_FLOAT_EQ(none.r + none.g + none.b + none.a, 4.0f);
}

TEST_F(CarCatalogueTest, KitStrings) {
    using K = CarData::CarKit;
    struct Case {
        std::vector<K> kits;
        const char* text;
    };
    // None is skipped together with its separator: None, ABS, None, TCS gives just two names with
    // one dash between them. An empty list and one holding only None both give an empty text.
    for (const Case& c : {Case{{K::DefaultKit, K::Nos}, "the standard kit - nitro"}, Case{{}, ""},
                          Case{{K::None}, ""}, Case{{K::None, K::ABS, K::None, K::TCS}, "ABS - traction control"}})
        EXPECT_EQ(CarDetailPage::GetKitsString(c.kits), c.text);
}

TEST_F(CarCatalogueTest, BackClosesThePageThenLeavesForTheFirstPage) {
    auto* p = Screen(3);
    p->OpenCarDetailPage(0);
    // Index 1 stands for the open detail page, 0 for the tiles.
    EXPECT_EQ(p->_pageIndex, 1);
    p->Back();
    // Half a second for the page to go away before its state is read.
    Step(0.5f);
    EXPECT_EQ(p->_pageIndex, 0);
    EXPECT_FALSE(PageShown(p));
    EXPECT_TRUE(TilesShown(p));
    // The first Back stays inside the catalogue; only the second leaves it.
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    p->Back();
    Step(0.05f);
    // The switcher is back on its page 0, which takes the whole catalogue page out of view.
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FALSE(p->gameObject()->activeInHierarchy());
    // Shown again, it starts at the tiles.
    opener->OpenPanel(1);
    Step(0.05f);
    // Coming back must not bring up a page from the earlier visit, as that would be a look without
    // the fee.
    EXPECT_EQ(p->_pageIndex, 0);
    EXPECT_TRUE(TilesShown(p));
    EXPECT_FALSE(PageShown(p));
}

}  // namespace
