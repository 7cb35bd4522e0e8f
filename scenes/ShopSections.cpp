// The shop list's reward sections: the three loot cases with the opener and
// the contents view over the whole screen, and the two rewarded-ad rewards.
#include "scenes/ShopSections.h"

#include "base/hub/OfficeEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "core/scene/HVScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "office/Office.h"
#include "progression/LootCases.h"
#include "progression/ShopAdRewards.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "ui/widgets/Palette.h"
#include "ui/widgets/UIWidgets.h"

namespace scenekit {

// Recolours the button's image, if it has one, and fades its disabled state to 40 percent alpha.
// It returns the same button, so it can wrap a ButtonWidget call in place; the button must not be
// null.
engine::Button* Styled(engine::Button* b, const engine::Color& color) {
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->color = color;
    b->colors.disabledColor = engine::Color(1, 1, 1, 0.4f);
    return b;
}

// Climbs to the topmost ancestor, which is taken to be the canvas; null in gives null out. The
// transform must already be attached: for a detached one the climb ends early, and full-screen
// views would be built under that part instead.
engine::Transform* CanvasRoot(engine::Transform* t) {
    while (t && t->parent()) t = t->parent();
    return t;
}

namespace {

using engine::Color;
using engine::Ref;
using engine::Vector2;
constexpr Vector2 kMid{0.5f, 0.5f};


// Gives the text found first under the button. Callers that mean the button's own label therefore
// depend on it coming before other texts added to the button.
engine::Text* TextOf(engine::Button* b) { return b->gameObject()->GetComponentInChildren<engine::Text>(true); }


// Returns null after logging when the asset is missing, so callers store an empty slot and the
// shop is still built. Without a catalogue the copy is returned with its cars unresolved.
std::shared_ptr<CaseData> LoadCase(const char* path, const CarsData* catalogue) {
    auto asset = engine::Resources::Load<CaseData>(path);
    if (!asset) {
        engine::Debug::LogError(std::string("Shop: case asset ") + path + " is missing; its slot stays empty");
        return nullptr;
    }
    auto data = std::make_shared<CaseData>(*asset);  // the catalogue's cars go into a copy
    if (catalogue) data->ResolveCars(*catalogue);
    return data;
}

// The opener over the whole screen: the rolling strip with its marker, the skip
// button, and the result with take, sell and back.
CaseContentOpener* BuildOpener(engine::Transform* canvas) {
    auto* root = Stretched("CaseOpener", canvas);
    root->AddComponent<engine::Image>()->color = Color(0.04f, 0.05f, 0.08f, 0.97f);
    auto* opener = root->AddComponent<CaseContentOpener>();
    Ref<CaseContentOpener> self(opener);
    auto* t = root->transform();

    auto* center = Node("Center", t, kMid, {0, 0}, {1920, 1080});
    // The rolling part and the result are separate siblings under the root, so one can be hidden
    // while the other shows.
    opener->center = Ref<engine::GameObject>(center);
    Label("Title", center->transform(), T("case_opening"), 44, {0.5f, 1.0f}, {0, -160}, {1200, 70});
    auto* window = Panel("StripWindow", center->transform(), kMid, {0, 40}, {1800, 320}, palette::kSlate);
    // The slots spread over nearly 15000 units while the window is 1800 wide; the mask cuts off
    // what lies outside it.
    window->gameObject()->AddComponent<engine::Mask>();
    auto* parent = Node("ContentParent", window->transform(), kMid, {0, 0}, {1800, 320});
    opener->contentParent = Ref<engine::GameObject>(parent);
    auto* strip = Node("Contents", parent->transform(), kMid, {0, 0}, {100, 300});
    opener->contents = Ref<engine::RectTransform>(strip->GetComponent<engine::RectTransform>());
    // Slot i stands at i * 300 - 110, so slot 44 is under the marker at x = -13090.
    for (int i = 0; i < 50; ++i) {
        // Slots are 280 wide at a spacing of 300, which leaves gaps of 20. With the strip at 0,
        // slot 0 covers -250 to 30 and is under the marker. With slot 44 in the middle, slots 45
        // to 47 fill the right half of the window, and 48 and 49 lie beyond its edge.
        auto* frame = Panel("Slot" + std::to_string(i), strip->transform(), kMid, {i * 300.0f - 110.0f, 0}, {280, 280},
                            Color(1, 1, 1, 1));
        auto* picture = Panel("Picture", frame->transform(), kMid, {0, 30}, {200, 150}, palette::kMoney);
        auto* name = Label("Name", frame->transform(), "", 24, kMid, {0, -95}, {260, 60});
        name->color = Color(0.08f, 0.09f, 0.12f, 1);
        // The three lists run in parallel: entry i of each belongs to slot i, so they must be
        // filled together and in the same order.
        opener->backGroundSprites.emplace_back(frame);
        opener->sprites.emplace_back(picture);
        opener->names.emplace_back(name);
    }
    // A child of the window and not of the strip, so it stays in the middle while the strip moves;
    // added after the strip, it lies on top.
    Panel("Marker", window->transform(), kMid, {0, 0}, {8, 320}, palette::kPrimary);
    opener->skipScrollAnimationBttn = Ref<engine::Button>(Styled(
        ButtonWidget("Skip", center->transform(), T("case_skip"), {0.5f, 0.0f}, {0, 200}, {320, 72}, [self] {
            if (self) self->SkipScrollAnimation();
        }),
        palette::kSecondaryButton));

    auto* result = Node("Result", t, kMid, {0, 0}, {1920, 1080});
    opener->rewardUI = Ref<engine::GameObject>(result);
    auto* r = result->transform();
    Label("Won", r, T("case_you_won"), 44, {0.5f, 1.0f}, {0, -170}, {1200, 70});
    auto* frame = Panel("RewardFrame", r, kMid, {0, 110}, {400, 360}, Color(1, 1, 1, 1));
    opener->rewardImageBackground = Ref<engine::Image>(frame);
    opener->rewardImage = Ref<engine::Image>(Panel("RewardImage", frame->transform(), kMid, {0, 30}, {320, 240},
                                                   palette::kMoney));
    opener->rewardName = Ref<engine::Text>(Label("RewardName", r, "", 40, kMid, {0, -115}, {1000, 60}));
    // The button stored as backBtn is the one that takes the prize: its click calls GetCaseReward
    // rather than just closing the view.
    opener->backBtn = Ref<engine::Button>(Styled(
        ButtonWidget("Take", r, T("case_take"), {0.5f, 0.0f}, {0, 150}, {380, 80}, [self] {
            if (self) self->GetCaseReward();
        }),
        palette::kPrimary));
    auto* sell = Styled(ButtonWidget("SellNow", r, T("case_sell_now"), {0.5f, 0.0f}, {0, 250}, {380, 80}, [self] {
                            if (self) self->SellNow();
                        }),
                        palette::kSecondaryButton);
    // The label moves up by 14 and shrinks to make room for the amount at -18 on a button 80 high.
    // Both TextOf calls come before the amount is added, while the label is the button's only
    // text.
    TextOf(sell)->transform()->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 14};
    TextOf(sell)->fontSize = 26;
    opener->sellAmount = Ref<engine::Text>(Label("Amount", sell->transform(), "", 26, kMid, {0, -18}, {360, 34}));
    opener->sellAmount->color = palette::kMoney;
    opener->sellNowButton = Ref<engine::Button>(sell);
    // Both buttons are switched off on their own as well as with the result, so activating the
    // result alone does not bring them up; each has to be activated separately.
    sell->gameObject()->SetActive(false);
    opener->backBtn->gameObject()->SetActive(false);
    result->SetActive(false);
    root->SetActive(false);
    return opener;
}

// The contents view: the car tiers and the money and premium prizes of a case.
CaseContentShower* BuildContents(engine::Transform* canvas) {
    auto* root = Stretched("CaseContents", canvas);
    root->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.7f);
    auto* shower = root->AddComponent<CaseContentShower>();
    // The panel to show or hide is the root, so the dark backdrop comes and goes together with the
    // card.
    shower->casePanel = Ref<engine::GameObject>(root);
    auto* card = Panel("Card", root->transform(), kMid, {0, 0}, {1300, 760}, palette::kSlate);
    auto* c = card->transform();
    shower->contentPanelHeaderTxt = Ref<engine::Text>(Label("Header", c, "", 40, {0.5f, 1.0f}, {0, -50}, {1200, 60}));
    // Four tier rows on the left, 104 high at a spacing of 120. The last is centred at -510 and
    // ends at -562, clear of the Close button, whose top is at -668 on a card 760 high.
    for (int i = 0; i < 4; ++i) {
        auto* row = Panel("Tier" + std::to_string(i), c, {0.5f, 1.0f}, {-320, -150.0f - 120.0f * i}, {600, 104},
                          Color(1, 1, 1, 1));
        CaseContentShower::TierContent w;
        w.root = Ref<engine::GameObject>(row->gameObject());
        w.backgroundImage = Ref<engine::Image>(row);
        w.tierNameText = Ref<engine::Text>(Label("Name", row->transform(), "", 28, {0, 0.5f}, {120, 18}, {220, 40},
                                                 engine::TextAnchor::MiddleLeft));
        w.tierNameText->color = Color(0.08f, 0.09f, 0.12f, 1);
        w.tierPercentValueTxt = Ref<engine::Text>(Label("Percent", row->transform(), "", 30, {1, 0.5f}, {-60, 0},
                                                        {110, 40}));
        w.tierPercentValueTxt->color = Color(0.08f, 0.09f, 0.12f, 1);
        // Four car pictures, 50 wide at a spacing of 60, stand at x = 40, 100, 160 and 220 in the
        // lower part of the row, under the tier's name.
        for (int k = 0; k < 4; ++k)
            w.tierImages.emplace_back(Panel("Car" + std::to_string(k), row->transform(), {0, 0.5f},
                                            {40.0f + 60.0f * k, -24}, {50, 30}, palette::kSecondaryButton));
        // The position in the list is the row's place from the top; the same holds for the
        // currency rows below.
        shower->caseTierContents.push_back(std::move(w));
    }
    // Six rows on the right, 72 high at a spacing of 82, the last centred at -140 - 5 * 82 = -550.
    // Prizes beyond six would need more rows built here.
    for (int i = 0; i < 6; ++i) {
        auto* row = Panel("Currency" + std::to_string(i), c, {0.5f, 1.0f}, {320, -140.0f - 82.0f * i}, {600, 72},
                          palette::kSecondaryButton);
        CaseContentShower::CurrencyContent w;
        w.root = Ref<engine::GameObject>(row->gameObject());
        w.backgroundImage = Ref<engine::Image>(row);
        w.itemImage = Ref<engine::Image>(Panel("Icon", row->transform(), {0, 0.5f}, {40, 0}, {48, 48}, palette::kMoney));
        w.tierNameText = Ref<engine::Text>(Label("Value", row->transform(), "", 28, {0, 0.5f}, {250, 0}, {300, 40},
                                                 engine::TextAnchor::MiddleLeft));
        w.tierPercentValueTxt = Ref<engine::Text>(Label("Percent", row->transform(), "", 28, {1, 0.5f}, {-60, 0},
                                                        {110, 40}));
        shower->caseCurrencyContents.push_back(std::move(w));
    }
    // Closing only deactivates the root; the view stays built and can be opened again.
    Ref<engine::GameObject> self(root);
    Styled(ButtonWidget("Close", c, T("menu_close"), {0.5f, 0.0f}, {0, 60}, {300, 64}, [self] {
               if (self) self->SetActive(false);
           }),
           palette::kSecondaryButton);
    root->SetActive(false);
    return shower;
}

}  // namespace

// Adds the case cards under `content`, but puts the opener and the contents view under the canvas
// root, so they cover the screen and do not move with the list. `content` must already be in the
// canvas when this is called.
engine::GameObject* BuildShopCaseSection(engine::Transform* content) {
    auto* root = Node("CaseSection", content, kMid, {0, 0}, {1000, 600});
    auto* t = root->transform();
    Label("Title", t, T("shop_cases"), 36, {0.5f, 1.0f}, {0, -30}, {900, 50});
    engine::Transform* canvas = CanvasRoot(content);

    auto catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    auto* section = root->AddComponent<CasePurchasing>();
    // Index 0 is bronze, 1 silver and 2 gold. The same number picks the case data, the name, the
    // tint, the texts and the argument of BuyAndOpenCase, so the order of these tables must agree.
    for (int i = 0; i < 3; ++i) section->defaultCaseDatas[(size_t)i] = LoadCase(loot_cases::kCasePaths[i], catalogue.get());
    section->tutorialBronzeCaseData = LoadCase(loot_cases::kTutorialCasePath, catalogue.get());
    auto* opener = BuildOpener(canvas);
    // The section and the opener refer to each other, and the reward giver sits on the opener's
    // own object; all the links must be set before a case is opened.
    opener->casePurchasing = Ref<CasePurchasing>(section);
    auto* giver = opener->gameObject()->AddComponent<CaseRewardGiver>();
    const int scene = engine::SceneManager::GetActiveScene().buildIndex;
    // The comparison works because scenes are registered under their HVScenes value, which makes
    // the build index and the enum the same number.
    giver->isGameScene = scene == (int)HVScenes::GameScene;
    if (giver->isGameScene)
        giver->placeCaseCars = [] {
            // The office is looked up at each call and not while the shop is built, so it may
            // appear later. With no provider set, or no office, the result is false, the same as
            // when the office does not load the car.
            Office* office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
            return office && office->LoadCaseCarInGameScene();
        };
    opener->caseRewardGiver = Ref<CaseRewardGiver>(giver);
    section->caseContentOpener = Ref<CaseContentOpener>(opener);
    section->caseContentShower = Ref<CaseContentShower>(BuildContents(canvas));

    Ref<CasePurchasing> self(section);
    static const char* const kNames[3] = {"Bronze", "Silver", "Gold"};
    static const char* const kKeys[3] = {"case_bronze", "case_silver", "case_gold"};
    const Color kTints[3] = {Color(0.80f, 0.50f, 0.25f, 1), Color(0.75f, 0.78f, 0.82f, 1), palette::kPremium};
    for (int i = 0; i < 3; ++i) {
        // Cards 310 wide stand at -330, 0 and 330, so the three run from -485 to 485 inside a
        // section 1000 wide.
        auto* card = Panel(std::string(kNames[i]) + "Case", t, kMid, {-330.0f + 330.0f * i, -30}, {310, 480},
                           palette::kSlate);
        auto* c = card->transform();
        Panel("Picture", c, {0.5f, 1.0f}, {0, -90}, {150, 110}, kTints[i]);
        Label("Name", c, T(kKeys[i]), 30, {0.5f, 1.0f}, {0, -175}, {290, 44});
        Label("OwnedLabel", c, T("case_owned"), 22, {0.5f, 1.0f}, {-50, -215}, {180, 32})->color = palette::kTextSecondary;
        section->countTexts[(size_t)i] =
            Ref<engine::Text>(Label("Owned", c, "0", 26, {0.5f, 1.0f}, {80, -215}, {80, 32}));
        auto* buy = Styled(ButtonWidget("Buy", c, "", {0.5f, 1.0f}, {0, -275}, {270, 64}, [self, i] {
                               if (self) self->BuyAndOpenCase(i);
                           }),
                           palette::kPrimary);
        section->buyButtons[(size_t)i] = Ref<engine::Button>(buy);
        // The price is the buy button's own label, which is why the button is created with an
        // empty text.
        section->priceTexts[(size_t)i] = Ref<engine::Text>(TextOf(buy));
        Styled(ButtonWidget("Contents", c, T("case_contents"), {0.5f, 1.0f}, {0, -350}, {270, 56}, [self, i] {
                   if (self) self->OpenCaseContentShowerPanel(i);
               }),
               palette::kSecondaryButton);
        // The rest of the loop is for bronze alone: the free case for an ad, its remaining count
        // and its countdown.
        if (i != 0) continue;
        auto* ad = Styled(ButtonWidget("WatchAd", c, T("case_free_by_ad"), {0.5f, 1.0f}, {0, -420}, {270, 56}, [self] {
                              if (self) self->WatchAdForBronzeCase();
                          }),
                          palette::kMoney);
        TextOf(ad)->fontSize = 24;
        // The label shifts 30 to the left to make room for the count, which is centred 30 in from
        // the button's right edge.
        TextOf(ad)->transform()->GetComponent<engine::RectTransform>()->anchoredPosition = {-30, 0};
        section->bronzeCaseWatchAdButton = Ref<engine::Button>(ad);
        section->freeBronzeCaseCountTxt =
            Ref<engine::Text>(Label("FreeCount", ad->transform(), "2", 26, {1, 0.5f}, {-30, 0}, {50, 40}));
        section->bronzeCaseTimeTxt = Ref<engine::Text>(Label("Countdown", c, "", 22, {0.5f, 0.0f}, {0, -30}, {270, 30}));
        section->bronzeCaseTimeTxt->color = palette::kTextSecondary;
    }
    auto* timer = root->AddComponent<CaseTimer>();
    timer->casePurchasing = Ref<CasePurchasing>(section);
    // The timer and the section hold each other, so each can reach the other whichever of them
    // acts first.
    section->_caseTimer = Ref<CaseTimer>(timer);
    return root;
}

// Builds two cards from one loop, then hands their widgets to matching sets of fields on the view.
// The timer gets a reference to the view, and the buttons call the timer.
engine::GameObject* BuildShopFreeSection(engine::Transform* content) {
    auto* root = Node("FreeSection", content, kMid, {0, 0}, {1000, 300});
    auto* t = root->transform();
    Label("Title", t, T("shop_free_rewards"), 36, {0.5f, 1.0f}, {0, -30}, {900, 50});
    auto* view = root->AddComponent<IAPRewardUIController>();
    auto* timer = root->AddComponent<IAPRewardTimer>();
    timer->iapRewardUIController = Ref<IAPRewardUIController>(view);
    Ref<IAPRewardTimer> self(timer);
    for (int i = 0; i < 2; ++i) {
        // The first pass makes the money card on the left, the second the hc card on the right;
        // this flag decides the name, side, colour, click method and fields.
        const bool money = i == 0;
        auto* card = Panel(money ? "MoneyReward" : "HcReward", t, kMid, {money ? -250.0f : 250.0f, -30}, {460, 200},
                           palette::kSlate);
        auto* c = card->transform();
        auto* price = Label("Price", c, "", 30, {0.5f, 1.0f}, {0, -36}, {420, 44});
        price->color = money ? palette::kMoney : palette::kPremium;
        auto* bttn = Styled(ButtonWidget("Watch", c, T("shop_watch_ad"), {0.5f, 0.0f}, {-40, 56}, {300, 64}, [self, money] {
                                if (!self) return;
                                money ? self->OpenMoneyRewardedVideo() : self->OpenRewardedVideo();
                            }),
                            palette::kPrimary);
        // Lies over the middle of the button as its child and starts hidden, so at first only the
        // button's label shows.
        auto* cooldown = Label("Cooldown", bttn->transform(), "", 30, kMid, {0, 0}, {280, 56});
        cooldown->gameObject()->SetActive(false);
        auto* count = Label("Count", c, "500", 26, {1.0f, 0.0f}, {-50, 56}, {80, 40});
        auto* refill = Label("RefillTime", c, "", 24, {0.5f, 0.5f}, {0, 4}, {420, 34});
        refill->color = palette::kTextSecondary;
        // Hidden until there is a refill time to show; the text is created empty.
        refill->gameObject()->SetActive(false);
        if (money) {
            view->moneyRewardBttn = Ref<engine::Button>(bttn);
            view->moneyRewardPriceTxt = Ref<engine::Text>(price);
            view->moneyRewardCooldownTxt = Ref<engine::Text>(cooldown);
            view->moneyRewardCountTxt = Ref<engine::Text>(count);
            view->moneyRewardTimeTxt = Ref<engine::Text>(refill);
            // The cooldown text is also under this button by now, so this relies on the search
            // meeting the label first, which ButtonWidget created earlier.
            view->moneyRewardLabel = Ref<engine::Text>(TextOf(bttn));
        } else {
            view->hcRewardBttn = Ref<engine::Button>(bttn);
            view->hcRewardPriceTxt = Ref<engine::Text>(price);
            view->hcRewardCooldownTxt = Ref<engine::Text>(cooldown);
            view->hcRewardCountTxt = Ref<engine::Text>(count);
            view->hcRewardTimeTxt = Ref<engine::Text>(refill);
            view->hcRewardLabel = Ref<engine::Text>(TextOf(bttn));
        }
    }
    return root;
}

}  // namespace scenekit
