// The shop's panels: the car confirmation's waiting index, the section
// list's jump targets and highlights, the remove-ads offer's old price.
#include <gtest/gtest.h>

#include "base/hub/UIEvents.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "support/ProcessState.h"
#include "ui/store/Purchasing.h"
#include "ui/store/ShopPanels.h"

namespace {

class ShopPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { carlot::test::ResetProcessState(); }
    void TearDown() override { carlot::test::ResetProcessState(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Current().Step(1.0f / 60.0f);
    }
};

TEST_F(ShopPanelsTest, TheConfirmationRaisesTheWaitingCarOnce) {
    auto* holder = engine::CreateGameObject("Holder");
    auto* box = engine::CreateGameObject("Box", holder->transform());
    auto* panel = holder->AddComponent<IAPPanel>();
    panel->purchasingConfirmPanel = box->AddComponent<engine::CanvasGroup>();
    panel->confirmButton = engine::CreateGameObject("Confirm", box->transform())->AddComponent<engine::Button>();
    panel->cancelButton = engine::CreateGameObject("Cancel", box->transform())->AddComponent<engine::Button>();
    panel->titleText = engine::CreateGameObject("Title", box->transform())->AddComponent<engine::Text>();
    panel->priceText = engine::CreateGameObject("Price", box->transform())->AddComponent<engine::Text>();
    box->SetActive(false);
    Frames(1);
    std::vector<int> confirmed;
    EventManager::UIEvents.OnCarPurchasingConfirmed.Add(this, [&](int i) { confirmed.push_back(i); });
    auto& ask = EventManager::UIEvents.OnCarPurchaseConfirmationRequested;

    EXPECT_FALSE(panel->confirmButton->interactable);
    ask.Invoke(3, 1250, "Veltra");
    EXPECT_EQ(panel->carIndex(), 3);
    EXPECT_EQ(panel->titleText->text, "Veltra");
    EXPECT_NE(panel->priceText->text.find("hc"), std::string::npos);
    EXPECT_TRUE(panel->confirmButton->interactable);
    EXPECT_TRUE(box->activeSelf());
    // A second request while waiting replaces the index.
    ask.Invoke(7, 400, "Fiamma");
    panel->confirmButton->Press();
    panel->confirmButton->Press();  // the panel is fading out: nothing more
    EXPECT_EQ(confirmed, std::vector<int>{7});
    EXPECT_EQ(panel->carIndex(), -1);
    EXPECT_FALSE(panel->confirmButton->interactable);
    Frames(30);
    EXPECT_FALSE(box->activeSelf());

    // Cancelled: nothing raised.
    ask.Invoke(3, 1250, "Veltra");
    panel->cancelButton->Press();
    EXPECT_EQ(confirmed, std::vector<int>{7});
    EventManager::UIEvents.OnCarPurchasingConfirmed.RemoveAll(this);
}

TEST(SectionTargets, NormalisedPositionsOfSections) {
    const struct {
        float content, view, pivot, y, focus, expected;
    } cases[] = {
        {400, 560, 0.5f, -100, 0.45f, 1.0f},    // content shorter than the view: the top
        {1560, 560, 0.5f, -28, 0.45f, 1.0f},    // a section near the top: clamped to the top
        {1560, 560, 0.5f, -528, 0.45f, 0.5f},   // d = -28 + 528 = 500 of 1000
        {1560, 560, 0.5f, -5000, 0.45f, 0.0f},  // past the end: the bottom
        {1560, 560, 0.5f, -467.2f, 0.38f, 0.6f},  // a car section: d = -67.2 + 467.2 = 400 of 1000
        {1560, 560, 1.0f, -528, 0.45f, 0.78f},  // a view pivoted at its top: d = -308 + 528
    };
    for (const auto& c : cases)
        EXPECT_NEAR(IAPSectionScroller::NormalizedPosFor(c.content, c.view, c.pivot, c.y, c.focus), c.expected, 1e-4f)
            << c.y;
}

// A list of `base` sections with `cars` car sections after the first, each
// 500 high, under a 500-high view.
struct List {
    IAPSectionScroller* scroller;
    engine::ScrollRect* scroll;
};
List MakeList(int base, int cars) {
    auto* view = engine::CreateGameObject("View");
    auto* vr = view->AddComponent<engine::RectTransform>();
    vr->SetSize({1000, 500});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = engine::CreateGameObject("Content", view->transform())->AddComponent<engine::RectTransform>();
    content->SetSize({1000, 500.0f * (base + cars)});
    scroll->content = content;
    auto* s = view->AddComponent<IAPSectionScroller>();
    s->scrollRect = scroll;
    auto section = [&](int at) {
        auto* r = engine::CreateGameObject("S", content->transform())->AddComponent<engine::RectTransform>();
        r->SetSize({1000, 500});
        r->pivot = {0.5f, 1.0f};
        r->anchoredPosition = {0, -500.0f * at};
        return r;
    };
    for (int i = 0; i < base; ++i) {
        s->sections.push_back(section(i == 0 ? 0 : cars + i));
        s->buttonImages.push_back(engine::CreateGameObject("Tab")->AddComponent<engine::Image>());
    }
    for (int i = 0; i < cars; ++i) {
        s->carSections.push_back(section(1 + i));
        auto* tab = engine::CreateGameObject("CarTab")->AddComponent<IAPCarTierButton>();
        tab->selectedIconsParent = engine::CreateGameObject("Icons");
        tab->selectedIconsParent->SetActive(false);
        s->carTierButtons.push_back(tab);
    }
    return {s, scroll};
}

TEST_F(ShopPanelsTest, TheListJumpsToSectionsAndHighlightsWhatIsInView) {
    List l = MakeList(5, 2);
    Frames(1);
    auto* s = l.scroller;
    EXPECT_EQ(s->currentSection(), 0);
    EXPECT_EQ(s->buttonImages[0]->color, s->selectedColor);
    EXPECT_EQ(s->buttonImages[1]->color, s->unselectedColor);

    // Indexes outside the sections do nothing, by request or by tab.
    const float top = l.scroll->verticalNormalizedPosition();
    EventManager::UIEvents.OnScrollToSection.Invoke(9);
    EventManager::UIEvents.OnScrollToSection.Invoke(-1);
    s->ScrollToCarSection(5);
    Frames(40);
    EXPECT_FLOAT_EQ(l.scroll->verticalNormalizedPosition(), top);

    // A jump lands on the section's target and the tabs follow.
    s->ScrollToSection(3, true);
    EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), s->CalcNormalizedPosForBaseSections(3, false), 1e-5f);
    EXPECT_EQ(s->currentSection(), 3);
    EXPECT_EQ(s->buttonImages[3]->color, s->selectedColor);
    EXPECT_EQ(s->buttonImages[0]->color, s->unselectedColor);

    // The car highlight picks among the car sections only (the second is nearest
    // 0.6), and while it shows the base tab is the first.
    l.scroll->SetVerticalNormalizedPosition(0.6f);
    l.scroll->SetVerticalNormalizedPosition(0.61f);
    EXPECT_EQ(s->currentCarSection(), 1);
    EXPECT_EQ(s->currentCarTierBttn.get(), s->carTierButtons[1].get());
    EXPECT_TRUE(s->carTierButtons[1]->selectedIconsParent->activeSelf());
    EXPECT_EQ(s->currentSection(), 0);
    // At 0.4 or less no car tab is lit.
    l.scroll->SetVerticalNormalizedPosition(0.3f);
    EXPECT_EQ(s->currentCarSection(), -1);
    for (auto& tab : s->carTierButtons) EXPECT_FALSE(tab->selectedIconsParent->activeSelf());

    // Hidden: back to the top, nothing highlighted.
    s->gameObject()->SetActive(false);
    EXPECT_EQ(s->currentSection(), -1);
    EXPECT_EQ(s->currentCarSection(), -1);
    EXPECT_FLOAT_EQ(l.scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ShopPanelsTest, TheRemoveAdsOfferDoublesTheWholePrice) {
    auto store = std::make_shared<store::ScriptedStoreProvider>();
    store->prices["remove_ads"] = 4.99;
    Purchasing::UseStoreForTests(store);
    struct L : store::IStoreListener {
        void OnInitialized(const std::vector<store::StoreProduct>&) override {}
        void OnInitializeFailed(store::InitializationFailureReason) override {}
        bool ProcessPurchase(const store::StorePurchase&) override { return true; }
        void OnPurchaseFailed(const std::string&, store::PurchaseFailureReason) override {}
    } listener;
    store->Initialise({{"remove_ads", store::ProductType::NonConsumable}}, &listener);
    auto* widget = engine::CreateGameObject("Widget")->AddComponent<IAPProduct>();
    auto* offerGo = engine::CreateGameObject("Offer");
    offerGo->SetActive(false);
    auto* offer = offerGo->AddComponent<RemoveAdPopupPanel>();
    offer->removeAdProduct = widget;
    offer->fakePriceTxt = engine::CreateGameObject("Old")->AddComponent<engine::Text>();
    offer->fakePriceTxt->text = "scene text";
    // No store product yet: the scene's text stays.
    offer->Initialize();
    EXPECT_EQ(offer->fakePriceTxt->text, "scene text");
    widget->InitilalizeProduct(store->Product("remove_ads"), "Remove Ads", {});
    offerGo->SetActive(true);
    Frames(1);
    EXPECT_EQ(offer->fakePriceTxt->text, "8 USD");
}

}  // namespace
