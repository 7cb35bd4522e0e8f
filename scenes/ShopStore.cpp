/*
 * Builds the shop for one scene: a scrolling list of product cards with its tabs, the store object
 * behind it and the overlays that confirm a purchase. BuildShop sets up Purchasing first, because
 * the cards, tabs and overlays built after it refer to it. One number ties the parts together: a
 * product's index in the catalogue names its card, picks its slot in IAProducts and is what a
 * click passes to the purchase call. Car clicks go to BuyCar and other clicks to BuyProduct.
 * ScriptedShop drives the finished screens by button name, so renaming a node breaks its steps.
 */
#include "scenes/ShopStore.h"

#include "progression/DailyRewards.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarSmallAssets.h"
#include "core/remote/HV_RemoteConfig.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "scenes/SceneKit.h"
#include "scenes/ShopSections.h"
#include "scenes/TownKit.h"
#include "ui/menu/MainMenu.h"
#include "ui/store/IAPProduct.h"
#include "ui/store/Purchasing.h"
#include "ui/store/ShopPanels.h"
#include "ui/widgets/Palette.h"

namespace scenekit {

namespace {

using engine::Vector2;
using Kind = PurchasingData::Products::Product;

// Sizes are in canvas units. Four cards and three gaps take 4 * 300 + 3 * 16 = 1248, which fits
// the width of 1300. A wider card or a fifth column needs a wider list.
constexpr float kListWidth = 1300.0f;
constexpr float kCellW = 300.0f, kCellH = 170.0f, kGap = 16.0f, kHeaderH = 64.0f;
constexpr int kColumns = 4;
const Vector2 kTop{0.5f, 1.0f};

}  // namespace

// The test store's prices, by product id (0.99 where the table has none).
// Outside the unnamed namespace, so that its unused writer is no warning.
struct TestStorePrices {
    static constexpr const char* kPath = "Store/TestStorePrices";
    std::map<std::string, double> prices;
};
CARLOT_JSON(TestStorePrices, prices)

namespace {

engine::RectTransform* RectOf(engine::GameObject* go) { return go ? go->GetComponent<engine::RectTransform>() : nullptr; }

// A section another builder made, as a rect of the list (an empty one when it made none).
engine::RectTransform* SectionRect(engine::GameObject* go) {
    // A null root stays null, and the caller still stores it, so the later sections keep the
    // indexes their tabs use. A root without a rect gets one of zero height.
    if (!go) return nullptr;
    if (auto* r = RectOf(go)) return r;
    auto* r = go->AddComponent<engine::RectTransform>();
    r->SetAnchors(kTop, kTop);
    r->SetSize({kListWidth, 0});
    return r;
}

// A section of the list: a header and a grid of `cells` product cards.
engine::GameObject* Section(const std::string& name, engine::Transform* content, const std::string& title,
                            int cells, engine::Transform** grid) {
    // Rounds up to whole rows: 5 cells give (5 + 3) / 4 = 2 rows, and 4 cells give 1. With no
    // cells the section is just its header.
    const int rows = cells > 0 ? (cells + kColumns - 1) / kColumns : 0;
    // Each row brings a gap with it, the last one too. Two rows make 64 + 2 * 186 = 436. The
    // list's layout doesn't resize its children, so this height is what keeps the next section
    // clear of the cards.
    const float height = kHeaderH + rows * (kCellH + kGap);
    auto* root = Node(name, content, kTop, {0, 0}, {kListWidth, height});
    auto* header = Label("Header", root->transform(), title, 34, kTop, {0, -kHeaderH / 2}, {kListWidth, kHeaderH});
    header->color = palette::kPremium;
    // Passing null for the grid asks for a header alone, as the Cars heading does.
    if (grid) {
        // The grid is placed by its centre, below the header. For a height of 436 it is 372 high
        // and centred at -64 - 186 = -250, so it runs from -64 down to -436.
        auto* g = Node("Grid", root->transform(), kTop, {0, -kHeaderH - (height - kHeaderH) / 2},
                       {kListWidth, height - kHeaderH});
        auto* layout = g->AddComponent<engine::GridLayoutGroup>();
        layout->cellSize = {kCellW, kCellH};
        layout->spacing = {kGap, kGap};
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = kColumns;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        *grid = g->transform();
    }
    return root;
}

// One product's card: its name, price, the sale's old price and badge; a click buys.
IAPProduct* ProductCard(engine::Transform* grid, int index, std::function<void()> buy) {
    // The grid layout sets the card's place, so the position given here doesn't matter. The index
    // goes into the node's name, by which the scripted hook finds the card.
    auto* card = Panel("Product" + std::to_string(index), grid, kCenter, {0, 0}, {kCellW, kCellH}, palette::kSecondaryButton);
    auto* button = card->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = card;
    button->onClick.Add(button, [fn = std::move(buy)] { fn(); });
    auto* t = card->transform();
    // The texts are created empty and handed to IAPProduct through its fields. No price or name is
    // written here, so a card stays blank until its product is filled in.
    auto* w = card->gameObject()->AddComponent<IAPProduct>();
    w->productDescriptionText = Label("Name", t, "", 26, kCenter, {0, 40}, {kCellW - 20, 70});
    w->productPriceText = Label("Price", t, "", 30, kCenter, {0, -40}, {kCellW - 20, 50});
    w->productPriceText->color = palette::kMoney;
    // Across the card, so that a sale moves its left edge past the old price.
    if (auto* r = w->productPriceText->gameObject()->GetComponent<engine::RectTransform>()) {
        // With the anchors on both sides, the width in sizeDelta is relative to the card: -20 on a
        // card of 300 gives 280. It is set after the anchors because they change its meaning.
        r->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        r->sizeDelta = {-20.0f, 50.0f};
    }
    auto* strike = Panel("OldPriceLine", t, kCenter, {-80, -40}, {100, 3}, palette::kLoss);
    w->fakePriceImage = strike;
    w->fakeProductPriceText = Label("OldPrice", t, "", 24, kCenter, {-80, -40}, {120, 40});
    w->fakeProductPriceText->color = palette::kTextSecondary;
    w->discountText = Label("Discount", t, "", 22, {1.0f, 1.0f}, {-40, -20}, {80, 32});
    w->discountText->color = palette::kLoss;
    auto* best = Panel("BestSeller", t, {0.0f, 1.0f}, {60, -16}, {110, 28}, palette::kPremium);
    Label("Text", best->transform(), T("shop_best_seller"), 18, kCenter, {0, 0}, {110, 28})->color = palette::kSlate;
    w->bestSellerImage = best;
    // A card starts without a sale: the strike line, the old price and the badge are hidden. The
    // discount label stays active, but its text is empty.
    strike->gameObject()->SetActive(false);
    w->fakeProductPriceText->gameObject()->SetActive(false);
    best->gameObject()->SetActive(false);
    return w;
}

// The confirmation of a car bought with premium currency, over the shop.
IAPPanel* BuildCarConfirmation(engine::Transform* canvas) {
    // The holder stays active so that it hears requests while the shop is closed (the showroom asks too).
    auto* holder = Stretched("CarPurchase", canvas);
    // Only this box is hidden at the end; the IAPPanel component sits on the holder and so keeps
    // running.
    auto* box = Panel("CarPurchaseConfirm", holder->transform(), kCenter, {0, 0}, {720, 380}, palette::kSlate);
    auto* group = box->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* t = box->transform();
    Label("Question", t, T("shop_car_confirm"), 28, kTop, {0, -50}, {680, 50})->color = palette::kTextSecondary;
    auto* panel = holder->AddComponent<IAPPanel>();
    panel->purchasingConfirmPanel = group;
    panel->titleText = Label("Title", t, "", 40, kTop, {0, -115}, {680, 60});
    panel->priceText = Label("Price", t, "", 36, kTop, {0, -185}, {680, 50});
    panel->priceText->color = palette::kPremium;
    // Both buttons are made without a click handler and are reached through the panel's fields.
    panel->confirmButton = ButtonWidget("Confirm", t, T("shop_buy"), {0.5f, 0.0f}, {-150, 70}, {260, 70}, nullptr);
    panel->cancelButton = ButtonWidget("Cancel", t, T("shop_cancel"), {0.5f, 0.0f}, {150, 70}, {260, 70}, nullptr);
    // The box is both transparent and inactive, so showing it takes two steps: activating the
    // object and raising the group's alpha.
    group->alpha = 0.0f;
    box->gameObject()->SetActive(false);
    return panel;
}

// The test store's sheet: a purchase waits here for the player's answer.
void BuildPurchaseSheet(engine::Transform* canvas) {
    auto* holder = Stretched("TestStore", canvas);
    auto* sheet = holder->AddComponent<TestPurchaseSheet>();
    auto* shade = Panel("Sheet", holder->transform(), kCenter, {0, 0}, {1920, 1080}, engine::Color(0, 0, 0, 0.6f));
    auto* box = Panel("Card", shade->transform(), kCenter, {0, 0}, {900, 560}, palette::kSlate);
    auto* t = box->transform();
    Label("Title", t, T("store_test_title"), 44, kTop, {0, -50}, {860, 60})->color = palette::kPremium;
    Label("Body", t, T("store_test_body"), 26, kTop, {0, -125}, {860, 80});
    sheet->productText = Label("Product", t, "", 30, kTop, {0, -200}, {860, 44});
    sheet->priceText = Label("Price", t, "", 34, kTop, {0, -250}, {860, 44});
    sheet->priceText->color = palette::kMoney;
    // The button handlers hold this Ref and test it before use, so a click does nothing once the
    // sheet is gone.
    engine::Ref<TestPurchaseSheet> ref(sheet);
    // Makes a click handler for one outcome: answer(2) returns a function without arguments that
    // calls Answer(2). The numbers given to the five buttons below must agree with what Answer
    // expects.
    auto answer = [ref](int outcome) {
        return [ref, outcome] {
            if (ref) ref->Answer(outcome);
        };
    };
    ButtonWidget("Confirm", t, T("store_test_confirm"), {0.5f, 0.0f}, {-160, 160}, {300, 72}, answer(0));
    ButtonWidget("Cancel", t, T("store_test_cancel"), {0.5f, 0.0f}, {160, 160}, {300, 72}, answer(1));
    // Outcomes a real store can give, to try them without one.
    ButtonWidget("Decline", t, T("store_test_decline"), {0.5f, 0.0f}, {-290, 60}, {260, 60}, answer(2));
    ButtonWidget("Pending", t, T("store_test_pending"), {0.5f, 0.0f}, {0, 60}, {260, 60}, answer(3));
    ButtonWidget("Owned", t, T("store_test_owned"), {0.5f, 0.0f}, {290, 60}, {260, 60}, answer(4));
    // The root is the shade, not the holder. Hiding it takes the whole sheet off the screen while
    // the component on the holder stays active and can show it again.
    sheet->root = shade->gameObject();
    shade->gameObject()->SetActive(false);
}

// The remove-ads offer, faded in by the ads after a few interstitials.
engine::CanvasGroup* BuildRemoveAdOffer(engine::Transform* canvas, Purchasing* purchasing, IAPProduct* product,
                                        int index) {
    // `product` and `index` must mean the same catalogue entry: the panel reads its price from the
    // first, while the Buy button purchases by the second.
    auto* box = Panel("RemoveAdOffer", canvas, kCenter, {0, 0}, {760, 420}, palette::kSlate);
    auto* group = box->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* t = box->transform();
    Label("Title", t, T("shop_remove_ads"), 40, kTop, {0, -50}, {720, 60});
    Label("Body", t, T("shop_remove_ads_body"), 26, kTop, {0, -120}, {720, 70})->color = palette::kTextSecondary;
    auto* offer = box->gameObject()->AddComponent<RemoveAdPopupPanel>();
    offer->removeAdProduct = product;
    offer->fakePriceTxt = Label("OldPrice", t, "", 28, kCenter, {-120, -20}, {220, 44});
    offer->fakePriceTxt->color = palette::kTextSecondary;
    Panel("OldPriceLine", t, kCenter, {-120, -20}, {160, 3}, palette::kLoss);
    engine::Ref<Purchasing> buyer(purchasing);
    engine::Ref<engine::GameObject> root(box->gameObject());
    // The offer closes as soon as the purchase is started, whatever comes of it, because the
    // result of BuyProduct is not waited for. The index is copied into the handler, which outlives
    // this call.
    ButtonWidget("Buy", t, T("shop_buy"), {0.5f, 0.0f}, {-150, 70}, {260, 70}, [buyer, index, root] {
        if (buyer) buyer->BuyProduct(index);
        if (root) root->SetActive(false);
    });
    ButtonWidget("Close", t, T("shop_close"), {0.5f, 0.0f}, {150, 70}, {260, 70}, [root] {
        if (root) root->SetActive(false);
    });
    // Starts transparent and inactive like the car confirmation. The group is returned so that the
    // caller can pass it on for the fade.
    group->alpha = 0.0f;
    box->gameObject()->SetActive(false);
    return group;
}

// Test hook: "shop=menu:I" buys coin pack I through the menu's shop, answering
// the test store's sheet with its confirm button; "shop=continue" then goes
// on into the town; "shop=town:I" opens the town's shop from the pause
// screen and buys shop car I there through its tier tab and the
// confirmation. "shop=menuopen", "shop=menusheet:I", "shop=townopen" and
// "shop=townask:I" stop with the shop, the store's sheet or the car
// confirmation on screen. Everything through the mouse and the keys; each
// purchase logs the balances, the office's lists and the receipts.
class ScriptedShop : public ScriptedHook {
public:
    // Chooses which steps Run obeys. Steps meant for the other scene are passed over without an
    // error, so one script can buy in the menu, continue, and then buy in the town, where a second
    // hook reads the same script.
    bool inGame = false;
    engine::Ref<MainMenu> menu;

private:
    // Finds an active button by name, optionally below an ancestor called `under`, at any depth.
    // The ancestor matters because names repeat: the test sheet and the car confirmation both have
    // a Confirm button. The search starts at the parent, so a button's own name doesn't count as
    // its ancestor.
    static engine::Button* FindButton(const std::string& name, const std::string& under = {}) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
            if (b->gameObject()->name != name || !b->gameObject()->activeInHierarchy()) continue;
            if (under.empty()) return b;
            for (engine::Transform* t = b->transform()->parent(); t; t = t->parent())
                if (t->gameObject()->name == under) return b;
        }
        return nullptr;
    }
    static engine::Coroutine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await engine::NextFrame();
    }
    // Waits up to 300 frames for the button to appear, about five seconds at 60 frames a second.
    // If it never does, the error is logged and the script carries on with its next action.
    static engine::Coroutine Click(const std::string& name, const std::string& under = {}) {
        engine::Button* b = nullptr;
        for (int f = 0; f < 300 && !(b = FindButton(name, under)); ++f) co_await engine::NextFrame();
        if (!b) {
            engine::Debug::LogError("ShopPlay: no button " + name + " under " + under);
            co_return;
        }
        // Aims at the middle of the button's screen rect: one that starts at x 100 and is 300 wide
        // is clicked at 250. The click goes through the normal input path, so an overlay in front
        // of the button would take it.
        const engine::Rect r = engine::UI::GetScreenRect(b);
        engine::Debug::Log("ShopPlay: click " + name + " at " + std::to_string(r.x + r.width / 2) + "," +
                           std::to_string(r.y + r.height / 2));
        engine::Input::InjectMouseMove(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
        // Move, press and release fall in separate frames, so that the UI sees the pointer arrive
        // before the button goes down and sees the press before the release.
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, true);
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, false);
        co_await Frames(3);
    }
    // Turns the mouse wheel over the list until product `index` is in view.
    static engine::Coroutine WheelTo(int index) {
        // Scrolls one notch at a time, at most 200 times, and then gives up without an error. It
        // also returns at once if the card or an active list can't be found; the Click that
        // follows then reports a missing card.
        const std::string name = "Product" + std::to_string(index);
        for (int i = 0; i < 200; ++i) {
            engine::Button* b = FindButton(name, "ShopList");
            engine::ScrollRect* list = nullptr;
            for (auto* s : engine::FindObjectsOfType<engine::ScrollRect>())
                if (s->gameObject()->activeInHierarchy()) list = s;
            if (!b || !list) co_return;
            const engine::Rect item = engine::UI::GetScreenRect(b), view = engine::UI::GetScreenRect(list);
            const float y = item.y + item.height / 2;
            // In view means the whole card is, so its centre must keep half a card's height from
            // both edges. For a view from 100 to 570 and a card of 170, the centre must lie
            // between 185 and 485.
            if (y > view.y + item.height / 2 && y < view.y + view.height - item.height / 2) co_return;
            // The wheel acts on what is under the pointer, so the mouse is put over the middle of
            // the list first and given a frame to register there.
            engine::Input::InjectMouseMove(engine::Vector2(view.x + view.width / 2, view.y + view.height / 2));
            co_await engine::NextFrame();
            // Screen y grows upwards: an item above the view needs the list moved down.
            engine::Input::InjectMouseScroll(engine::Vector2(0, y >= view.y + view.height / 2 ? 1.0f : -1.0f));
            co_await Frames(2);
        }
    }
    static void Report(const std::string& what) {
        auto data = GameDataHandler::GetGameData();
        if (!data) return;
        const auto& gm = *data->gameManagerSave;
        // A save without office data, or without the list, counts as zero cars, so a report can be
        // written before any purchase.
        const size_t iap = data->officeData && data->officeData->iapCarDatas ? data->officeData->iapCarDatas->size() : 0;
        const size_t caseCars =
            data->officeData && data->officeData->caseCarDatas ? data->officeData->caseCarDatas->size() : 0;
        engine::Debug::Log("ShopPlay: " + what + " cash=" + std::to_string(gm.cash) + " hvCoin=" +
                           std::to_string(gm.hvCoin) + " iapCars=" + std::to_string(iap) + " caseCars=" +
                           std::to_string(caseCars) + " receipts=" + std::to_string(gm.grantedReceipts.size()));
    }
    // The pause screen (Escape), then its shop button.
    static engine::Coroutine OpenTownShop() {
        engine::Input::InjectKey(engine::Key::Escape, true);
        co_await engine::NextFrame();
        engine::Input::InjectKey(engine::Key::Escape, false);
        co_await Frames(30);
        co_await Click("Shop", "PausePanel");
        co_await Frames(30);
    }
    // The first car tier's tab, then the car: the confirmation asks.
    static engine::Coroutine AskForCar(int index) {
        // The first tier holds just the first car of the catalogue. For another car this tab is
        // only the starting point, and WheelTo covers the rest of the way.
        co_await Click("CarTab0");
        co_await Frames(60);
        co_await WheelTo(index);
        co_await Click("Product" + std::to_string(index), "ShopList");
        co_await Frames(20);
    }
    engine::Coroutine Run() override {
        const auto steps = ScriptedSteps(script, "shop=");
        if (!inGame) {
            // The menu may still be missing or hidden when the hook starts. The wait ends after
            // 3000 frames in any case, and the steps are then tried anyway.
            for (int f = 0; f < 3000 && !(menu && menu->menuRoot && menu->menuRoot->activeSelf()); ++f)
                co_await engine::NextFrame();
            co_await Frames(30);
            // The first visit's tutorial card is read and closed first, then the
            // login calendar that opens itself and the offer that follows it.
            if (FindButton("Close", "MenuTutorial")) co_await Click("Close", "MenuTutorial");
            // Without a calendar in the scene the wait below ends at once. Otherwise it lasts
            // until the calendar is initialized, or 300 frames, since looking for its Close button
            // earlier could miss it.
            DailyRewards* calendar = engine::FindObjectOfType<DailyRewards>(true);
            for (int f = 0; f < 300 && calendar && !calendar->isInitialized; ++f) co_await engine::NextFrame();
            co_await Frames(10);
            // Each overlay is looked for before it is clicked. Calling Click alone would wait 300
            // frames and log an error for every overlay that didn't open.
            for (const char* overlay : {"DailyRewards", "CarPackOffer", "CrestClubOffer", "StarterPackOffer"}) {
                if (FindButton("Close", overlay)) co_await Click("Close", overlay);
                co_await Frames(30);
            }
        } else {
            co_await engine::WaitWhile(GameLoading);
            co_await Frames(60);
        }
        for (const std::string& step : steps) {
            // Splits a step at its colon: "menu:7" gives "menu" and 7, while "menuopen" has no
            // colon and gives the whole word and -1. The number is the product's place in the
            // whole catalogue, not its place among the coins or cars.
            const auto colon = step.find(':');
            const std::string where = step.substr(0, colon);
            const int index = colon == std::string::npos ? -1 : std::atoi(step.c_str() + colon + 1);
            if (!inGame && where == "menu") {
                Report("before menu:" + std::to_string(index));
                co_await Click("Shop", "Buttons");
                co_await Frames(30);
                co_await Click("Tab2");  // the coins
                co_await Frames(60);
                co_await WheelTo(index);
                co_await Click("Product" + std::to_string(index), "ShopList");
                co_await Frames(10);
                co_await Click("Confirm", "TestStore");
                co_await Frames(30);
                Report("after menu:" + std::to_string(index));
                co_await Click("Close", "ShopPanel");
                co_await Frames(30);
            } else if (!inGame && (where == "menuopen" || where == "menusheet")) {
                // Left on screen for a capture: the shop, or the sheet over it.
                co_await Click("Shop", "Buttons");
                co_await Frames(30);
                if (where == "menusheet") {
                    co_await Click("Tab2");
                    co_await Frames(60);
                    co_await WheelTo(index);
                    co_await Click("Product" + std::to_string(index), "ShopList");
                }
            } else if (inGame && (where == "townopen" || where == "townask")) {
                // These steps leave the shop or the confirmation open, so a later step in the same
                // script would start with it still on screen.
                co_await OpenTownShop();
                if (where == "townask") co_await AskForCar(index);
            } else if (!inGame && where == "continue") {
                co_await Click("Continue", "Buttons");
            } else if (inGame && where == "town") {
                Report("before town:" + std::to_string(index));
                co_await OpenTownShop();
                co_await AskForCar(index);
                co_await Click("Confirm", "CarPurchase");
                // The office brings the car into the yard a second later.
                co_await engine::WaitForSeconds(3.0f);
                Report("after town:" + std::to_string(index));
                co_await Click("Close", "IAPPanel");
                // Reporting again after the save shows whether saving changed the balances, the
                // car lists or the receipts.
                co_await SaveAndWait();
                Report("saved town:" + std::to_string(index));
            }
        }
    }
};

}  // namespace

// Builds the shop under two parents: the list, tabs and links go into `card`, while the store and
// the overlays go on `canvas` and so don't depend on the card being shown. The menu pointer is
// just stored, and the returned Shop carries the store and, if there is one, the remove-ads offer.
Shop BuildShop(engine::Transform* card, engine::Transform* canvas, bool isInGame, MainMenu* menu) {
    Shop out;
    // On the canvas, not the shop: the store starts with the scene, shop shown or not.
    auto* storeGo = engine::CreateGameObject("Purchasing", canvas);
    auto* p = storeGo->AddComponent<Purchasing>();
    out.purchasing = p;
    p->isInGame = isInGame;
    p->mainMenu = menu;
    p->purchasingData = PurchasingData::Load();
    // The remote settings are optional: with no such object in the scene, these fields keep the
    // values they were created with.
    if (auto* remote = engine::FindObjectOfType<HV_RemoteConfig>()) {
        p->HcCaseEconomy = remote->caseConfig;
        p->HcPurchasingSales = remote->purchasingSalesConfig;
        p->HcPurchasingSalesIOS = remote->purchasingSalesConfigIOS;
        p->HcCarHcPricesANDROID = remote->carHcPricesAndroid;
        p->HcCarHcPricesIOS = remote->carHcPricesIOS;
    }
    p->crestClubCarsData = engine::Resources::Load<CrestClubCarsData>(CarAssetPaths::CrestClubCars);
    // Applies where a desktop store provider exists. Its price table is replaced as a whole, and
    // left as it was if the resource can't be loaded.
    if (DesktopStoreProvider* desktop = Purchasing::Desktop())
        if (auto prices = engine::Resources::Load<TestStorePrices>(TestStorePrices::kPath))
            desktop->prices = prices->prices;

    // The list.
    auto* view = Node("ShopList", card, kCenter, {0, -55}, {kListWidth + 40, 470});
    // Clear, but it takes the wheel and drags between the cards.
    view->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    view->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->viewport = RectOf(view);
    auto* contentGo = Node("Content", view->transform(), kTop, {0, 0}, {kListWidth, 0});
    // With the pivot at the top, the content grows downwards as sections are added and its first
    // section stays at the top of the view.
    RectOf(contentGo)->pivot = {0.5f, 1.0f};
    auto* layout = contentGo->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = kGap;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The layout only stacks the sections and leaves their sizes alone, so the height worked out
    // in Section holds. The fitter below then makes the content as high as the stack, which gives
    // the scroll its range.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* fitter = contentGo->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = RectOf(contentGo);
    auto* content = contentGo->transform();

    const auto& products = p->purchasingData->products;
    // Returns catalogue indexes in catalogue order; the order in which the kinds are listed has no
    // effect. A kind with no products gives an empty list.
    auto indexesOf = [&](std::initializer_list<Kind> kinds) {
        std::vector<int> out;
        for (int i = 0; i < int(products.size()); ++i)
            for (Kind k : kinds)
                if (products[i].product == k) out.push_back(i);
        return out;
    };
    // One slot for each product, made before any card so that the cards can be stored by catalogue
    // index. A product whose kind has no section below keeps an empty slot.
    p->IAProducts.assign(products.size(), engine::Ref<IAPProduct>());
    engine::Ref<Purchasing> ref(p);
    auto cards = [&](engine::Transform* grid, const std::vector<int>& indexes) {
        // The handler copies the index and the car flag, since the loop variables and the product
        // list reference are gone by the time of a click.
        for (int i : indexes) {
            const bool car = products[i].IsCar();
            p->IAProducts[i] = ProductCard(grid, i, [ref, i, car] {
                if (!ref) return;
                if (car) ref->BuyCar(i);
                else ref->BuyProduct(i);
            });
        }
    };

    auto* scroller = view->AddComponent<IAPSectionScroller>();
    scroller->scrollRect = scroll;
    engine::Transform* grid = nullptr;
    const auto offers = indexesOf({Kind::StarterPack, Kind::JdmPack, Kind::CrestClubMembers, Kind::AdSubscription});
    // The order of these pushes is a contract with the tabs: sections[i] is what Tab i scrolls to,
    // and tabKeys lists the titles in the same order. Building order is also the order on screen,
    // so a new section must be added to all of these together.
    scroller->sections.push_back(RectOf(Section("Offers", content, T("shop_section_offers"), int(offers.size()), &grid)));
    cards(grid, offers);
    // The cars, one tier a section with a tab of its own.
    const auto carIndexes = indexesOf({Kind::Car});
    // Just a heading, so that the Cars tab has a place to scroll to. The cards follow in the tier
    // sections, which go into carSections and so don't shift the numbers of the base sections.
    scroller->sections.push_back(RectOf(Section("Cars", content, T("shop_section_cars"), 0, nullptr)));
    const char* tierKeys[] = {"shop_tier_sport", "shop_tier_super", "shop_tier_hyper"};
    std::vector<std::vector<int>> tiers(3);
    // The first car is tier 0, the second tier 1 and all later ones tier 2: five cars are split 1,
    // 1 and 3. The tier comes from the order in the catalogue, so reordering cars there moves them
    // between tiers.
    for (size_t k = 0; k < carIndexes.size(); ++k) tiers[std::min<size_t>(k, 2)].push_back(carIndexes[k]);
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers fill from the front, so empty ones can only be at the end. That keeps the position
        // in carSections equal to the tier number, which the tier tabs below rely on for their
        // titles and targets.
        if (tiers[tier].empty()) continue;
        scroller->carSections.push_back(RectOf(
            Section(std::string("CarTier") + std::to_string(tier), content, T(tierKeys[tier]), int(tiers[tier].size()), &grid)));
        cards(grid, tiers[tier]);
    }
    const auto coins = indexesOf({Kind::HVCoin});
    scroller->sections.push_back(RectOf(Section("Coins", content, T("shop_section_coins"), int(coins.size()), &grid)));
    cards(grid, coins);
    // Sections 3 and 4 come from the reward builders, in their places.
    scroller->sections.push_back(SectionRect(BuildShopCaseSection(content)));
    scroller->sections.push_back(SectionRect(BuildShopFreeSection(content)));
    const auto money = indexesOf({Kind::Money});
    scroller->sections.push_back(RectOf(Section("Cash", content, T("shop_section_cash"), int(money.size()), &grid)));
    cards(grid, money);

    // The tabs: one per base section, then the car tiers.
    const char* tabKeys[] = {"shop_section_offers", "shop_section_cars", "shop_section_coins",
                             "shop_section_cases",  "shop_section_free",  "shop_section_cash"};
    engine::Ref<IAPSectionScroller> sref(scroller);
    // Six tabs at steps of 220 run from -550 to 550, centred on the card. At 205 wide they leave
    // 15 between them.
    for (int i = 0; i < int(scroller->sections.size()) && i < 6; ++i) {
        auto* tab = ButtonWidget(std::string("Tab") + std::to_string(i), card, T(tabKeys[i]), kTop,
                                 {-550.0f + i * 220.0f, -130}, {205, 56}, [sref, i] {
                                     if (sref) sref->ScrollToSectionForButtons(i);
                                 });
        // Dark on the light selected and grey unselected colours.
        if (auto* label = tab->transform()->Find("Label")) label->gameObject()->GetComponent<engine::Text>()->color = palette::kSlate;
        scroller->buttonImages.push_back(tab->gameObject()->GetComponent<engine::Image>());
    }
    // A second row below the base tabs, at -220, 0 and 220. One tab is made for each tier that has
    // cars, and carTierButtons ends up in the same order as carSections.
    for (int tier = 0; tier < int(scroller->carSections.size()); ++tier) {
        auto* tab = ButtonWidget(std::string("CarTab") + std::to_string(tier), card, T(tierKeys[tier]), kTop,
                                 {-220.0f + tier * 220.0f, -195}, {205, 48}, [sref, tier] {
                                     if (sref) sref->ScrollToCarSection(tier);
                                 });
        auto* button = tab->gameObject()->AddComponent<IAPCarTierButton>();
        auto* mark = Panel("Selected", tab->transform(), {0.5f, 0.0f}, {0, 3}, {180, 6}, palette::kPrimary);
        button->selectedIconsParent = mark->gameObject();
        // The mark starts hidden on every tier tab, so none looks selected until the button shows
        // it.
        mark->gameObject()->SetActive(false);
        scroller->carTierButtons.push_back(button);
    }

    // The legal links and the store page.
    auto* links = storeGo->AddComponent<LinkOpener>();
    auto* router = storeGo->AddComponent<StoreRouter>();
    engine::Ref<LinkOpener> lref(links);
    engine::Ref<StoreRouter> rref(router);
    ButtonWidget("Privacy", card, T("shop_privacy"), {0.0f, 0.0f}, {140, 40}, {240, 48}, [lref] {
        if (lref) lref->OpenPrivacyPolicy();
    });
    ButtonWidget("Terms", card, T("shop_terms"), {0.0f, 0.0f}, {400, 40}, {240, 48}, [lref] {
        if (lref) lref->OpenTermsOfUse();
    });
    ButtonWidget("StorePage", card, T("shop_store_page"), {1.0f, 0.0f}, {-140, 40}, {240, 48}, [rref] {
        if (rref) rref->OpenStorePage();
    });

    BuildCarConfirmation(canvas);
    const auto removeAds = indexesOf({Kind::AdSubscription});
    // The offer needs the card already built for its product, so this must come after the Offers
    // section. It uses the first subscription in the catalogue; with none, no offer is built and
    // removeAdOffer keeps its initial value.
    if (!removeAds.empty())
        out.removeAdOffer = BuildRemoveAdOffer(canvas, p, p->IAProducts[removeAds.front()].get(), removeAds.front());
    // Built after the other two overlays, so that it comes later among the canvas's children and
    // is drawn over them when a purchase starts from the offer.
    BuildPurchaseSheet(canvas);
    if (auto* hook = AddScriptedHook<ScriptedShop>("ScriptedShop", "shop=")) {
        hook->inGame = isInGame;
        hook->menu = menu;
    }
    return out;
}

}  // namespace scenekit
