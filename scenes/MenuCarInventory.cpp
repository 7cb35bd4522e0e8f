// The main menu's "My cars" overlay: a grid of tiles (photo, name, tier) for
// the owned cars and the case cars, the single-sale confirmation and the
// sell-all confirmation, over the list component that reads the save.
#include "scenes/MenuCarInventory.h"

#include <cstdlib>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "trading/inventory/CarInventory.h"
#include "ui/menu/MainMenu.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Vector2;

namespace scenekit {

namespace {

const Color kTile{0.2f, 0.23f, 0.3f, 1.0f};
// These two counts make a fixed pool of 4 x 3 = 12 tiles. The spacing numbers in the tile loop and
// the size of the grid node are worked out for them, so a change here means changing those as
// well.
constexpr int kColumns = 4, kRows = 3;

// `fn` may be nullptr: the buttons stored in CarInventory's fields are made without an action
// here, while Close and Cancel bring their own. `primary` only picks the background colour, and is
// skipped when the widget has no Image.
engine::Button* Btn(const std::string& name, engine::Transform* parent, const std::string& label, Vector2 at,
                    Vector2 size, bool primary, std::function<void()> fn) {
    engine::Button* b = ButtonWidget(name, parent, label, kCenter, at, size, std::move(fn));
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->color = primary ? palette::kPrimary : palette::kSecondaryButton;
    b->colors.disabledColor = Color(1.0f, 1.0f, 1.0f, 0.4f);
    return b;
}

// Returns the dimming layer that fills the parent, not the card on it. Callers put their contents
// on the child named "Card" and show or hide the returned object, which takes the dimming and the
// card together. It is switched off before it is returned, so the contents are added while it is
// hidden.
engine::GameObject* Confirm(const std::string& name, engine::Transform* parent, Vector2 size) {
    auto* root = Stretched(name, parent);
    root->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.55f);
    auto* card = Panel("Card", root->transform(), kCenter, {0, 0}, size, palette::kPanel);
    card->raycastTarget = true;
    root->SetActive(false);
    return root;
}

// "junk=inventory" in CARLOT_SCRIPTED_UI opens the list once the menu shows.
class ScriptedInventory : public engine::MonoBehaviour {
public:
    engine::Ref<MainMenu> menu;
    std::function<void()> open;
    void Start() override { StartCoroutine(Run()); }

private:
    // The wait for the menu ends after 600 frames (10 s at 60 fps) even if the menu never showed,
    // and the steps after it run all the same. The order matters: other overlays are put away
    // first, then the list is opened, and the tiles are counted last.
    engine::Coroutine Run() {
        for (int f = 0; f < 600 && !(menu && menu->menuRoot && menu->menuRoot->activeSelf()); ++f)
            co_await engine::NextFrame();
        // The login calendar opens itself over a started game's menu; it is put away first.
        for (int f = 0; f < 30; ++f) co_await engine::NextFrame();
        // These are looked up by object name, and a name that is not found is passed over, so the
        // script also runs in a menu that shows only some of them.
        for (const char* name : {"DailyRewards", "CarPackOffer", "CrestClubOffer", "StarterPackOffer"})
            if (auto* go = engine::GameObject::Find(name)) go->SetActive(false);
        if (open) open();
        co_await engine::NextFrame();
        int shown = 0;
        // Counts tiles that are active themselves and have only active parents, so pool tiles left
        // hidden are not in the logged number. With all twelve of this overlay in use it logs 12.
        for (CarInventoryButton* b : engine::FindObjectsOfType<CarInventoryButton>())
            if (b->gameObject()->activeInHierarchy()) ++shown;
        engine::Debug::Log("CarInventory: tiles=" + std::to_string(shown));
    }
};

}  // namespace

// Builds the whole overlay once and hands its widgets to one CarInventory component, which gets
// them through its public fields. Closing and opening only switch the root object, so the tiles
// and both confirmations are reused for as long as the menu lives.
std::function<void()> BuildMenuCarInventory(MainMenu* menu, engine::Transform* canvas) {
    auto* root = Stretched("CarInventoryPanel", canvas);
    // Hidden before the list is on it: it reads the save only when shown.
    root->SetActive(false);
    root->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.6f);
    auto* card = Panel("Card", root->transform(), kCenter, {0, 0}, {1560, 940}, palette::kPanel);
    // The card takes pointer hits itself, so a click between its buttons ends on the card and not
    // on what lies behind it.
    card->raycastTarget = true;
    auto* c = card->transform();
    Label("Title", c, T("mm_my_cars"), 44, {0.5f, 1.0f}, {0, -55}, {1400, 60});
    auto* inv = root->AddComponent<CarInventory>();
    inv->mainMenu = menu;
    engine::Ref<CarInventory> self(inv);
    engine::Ref<engine::GameObject> rootRef(root);

    auto* grid = Node("Tiles", c, kCenter, {0, 20}, {1480, 690});
    for (int i = 0; i < kColumns * kRows; ++i) {
        // Tiles run left to right, then down. Tile 5 is column 1, row 1: x = -555 + 370 = -185 and
        // y = 230 - 230 = 0. The steps of 370 and 230 leave 20 units between tiles of 350 x 210.
        const Vector2 at{-555.0f + 370.0f * float(i % kColumns), 230.0f - 230.0f * float(i / kColumns)};
        auto* bg = Panel("Tile" + std::to_string(i), grid->transform(), kCenter, at, {350, 210}, kTile);
        auto* button = bg->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic = bg;
        auto* tile = bg->gameObject()->AddComponent<CarInventoryButton>();
        tile->button = button;
        // The tier plate comes before the photo and shares its centre; at 330 x 150 it is the
        // larger of the two and shows around the 260 x 146 photo.
        tile->backgroundImage = Panel("Tier", bg->transform(), kCenter, {0, 22}, {330, 150}, Color(0.3f, 0.34f, 0.44f, 1));
        tile->carImage = Panel("Photo", bg->transform(), kCenter, {0, 22}, {260, 146}, Color(1, 1, 1, 1));
        tile->carImage->preserveAspect = true;
        tile->carName = Label("Name", bg->transform(), "", 26, kCenter, {0, -80}, {330, 40});
        bg->gameObject()->SetActive(false);
        // The list gets the tiles in reading order, so index 0 is the upper left one. Each is
        // already switched off by then, and a slot without a car can simply stay that way.
        inv->carInventoryButtons.emplace_back(tile);
    }
    inv->haveNotCar = Label("HaveNotCar", c, "", 32, kCenter, {0, 40}, {1200, 60});
    inv->haveNotCar->color = palette::kTextSecondary;
    inv->haveNotCar->gameObject()->SetActive(false);
    inv->FirstUpdateJoinTxt = Label("FirstJoin", c, "", 24, kCenter, {0, -345}, {1400, 40});
    inv->FirstUpdateJoinTxt->color = palette::kTextSecondary;
    inv->FirstUpdateJoinTxt->gameObject()->SetActive(false);
    inv->sellAllPanelOpenBtn = Btn("SellAll", c, T("mm_sell_all"), {-170, -410}, {300, 64}, true, nullptr);
    // Close hides the overlay and destroys nothing. The lambda holds a Ref and tests it, because
    // the button's action may outlive the panel.
    auto* close = Btn("Close", c, T("menu_close"), {170, -410}, {300, 64}, false, [rootRef] {
        if (rootRef) rootRef->SetActive(false);
    });
    // Keys and pad walk the list's own buttons; the menu column waits meanwhile.
    auto* nav = root->AddComponent<MenuNavigator>();
    nav->buttons.emplace_back(inv->sellAllPanelOpenBtn.get());
    nav->buttons.emplace_back(close);

    // The single sale.
    auto* sell = Confirm("SellPanel", root->transform(), {760, 560});
    // Confirm gives back the outer layer, so the card has to be found by its name; renaming it
    // there would leave this pointer null for the widgets below.
    auto* sc = sell->transform()->Find("Card");
    Label("Title", sc, T("mm_sell_car_title"), 36, {0.5f, 1.0f}, {0, -50}, {700, 50});
    inv->sellPanelCarRatingImage = Panel("Tier", sc, kCenter, {0, 90}, {420, 220}, Color(0.3f, 0.34f, 0.44f, 1));
    inv->sellPanelCarImage = Panel("Photo", sc, kCenter, {0, 90}, {380, 210}, Color(1, 1, 1, 1));
    inv->sellPanelCarImage->preserveAspect = true;
    inv->sellPanelCarNameText = Label("Name", sc, "", 30, kCenter, {0, -50}, {700, 44});
    inv->sellPanelCarAmountText = Label("Price", sc, "", 40, kCenter, {0, -105}, {700, 56});
    inv->sellPanelCarAmountText->color = palette::kMoney;
    inv->sellNowBtn = Btn("SellNow", sc, T("mm_sell_now"), {-150, -200}, {260, 64}, true, nullptr);
    engine::Ref<engine::GameObject> sellRef(sell);
    Btn("Cancel", sc, T("menu_no"), {150, -200}, {260, 64}, false, [sellRef] {
        if (sellRef) sellRef->SetActive(false);
    });
    // The outer layer is stored, not the card, so that hiding this one object also removes the
    // dimming over the list.
    inv->sellPanel = sell;

    // Everything at once.
    auto* all = Confirm("SellAllPanel", root->transform(), {760, 420});
    auto* ac = all->transform()->Find("Card");
    Label("Title", ac, T("mm_sell_all_title"), 36, {0.5f, 1.0f}, {0, -50}, {700, 50});
    Label("Body", ac, T("mm_sell_all_body"), 24, kCenter, {0, 50}, {680, 80})->color = palette::kTextSecondary;
    inv->sellAllMoneyTxt = Label("Total", ac, "", 44, kCenter, {0, -30}, {700, 60});
    inv->sellAllMoneyTxt->color = palette::kMoney;
    // This button reuses the "sell now" text of the single sale. Only the field it is stored in
    // tells CarInventory that it stands for selling everything.
    inv->sellAllButton = Btn("Confirm", ac, T("mm_sell_now"), {-150, -130}, {260, 64}, true, nullptr);
    engine::Ref<engine::GameObject> allRef(all);
    Btn("Cancel", ac, T("menu_no"), {150, -130}, {260, 64}, false, [allRef] {
        if (allRef) allRef->SetActive(false);
    });
    inv->sellAllPanelParent = all;

    // The caller and the scripted hook get copies of this one function, so a scripted run opens
    // the list the same way as the menu does.
    auto open = [rootRef] {
        if (rootRef) rootRef->SetActive(true);
    };
    // The hook exists only when the script asks for it. It sits on its own object because the
    // overlay is still inactive at this point and is what the hook has to open.
    if (!ScriptedUi("junk=inventory").empty()) {
        auto* hook = engine::CreateGameObject("ScriptedInventory")->AddComponent<ScriptedInventory>();
        hook->menu = menu;
        hook->open = open;
    }
    (void)self;
    return open;
}

}  // namespace scenekit
