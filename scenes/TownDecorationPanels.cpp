// The screens of the office's decoration and upgrades: the computer's pages
// (start page and the yard and tow upgrade rows) and the decoration panel
// with its area choice, actions, upgrade page and the two decoration pages.
#include <memory>

#include "base/hub/HubServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "office/Computer.h"
#include "office/Decoration.h"
#include "office/DecorationPanels.h"
#include "office/Office.h"
#include "office/OfficeDoor.h"
#include "office/OfficeSign.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/Palette.h"
#include "ui/widgets/UIWidgets.h"

using engine::Color;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// Builds a button through ButtonWidget, then recolours its image and sets the label to 26. The
// handler is moved into the widget. Callers that pass nullptr get a button with no click action
// from here, and hand it to a panel through a field instead.
engine::Button* Btn(const std::string& name, engine::Transform* parent, const std::string& label, Vector2 anchor,
                    Vector2 pos, Vector2 size, std::function<void()> fn, const Color& colour = palette::kSecondaryButton) {
    auto* b = ButtonWidget(name, parent, label, anchor, pos, size, std::move(fn));
    if (auto* img = b->GetComponent<engine::Image>()) img->color = colour;
    if (auto* t = b->GetComponentInChildren<engine::Text>()) t->fontSize = 26;
    return b;
}

// Returns a stretched container that starts inactive, so building a panel never flashes its pages.
// Whoever receives the page, such as the opener or the host panel's list, has to activate it.
engine::GameObject* Page(const std::string& name, engine::Transform* parent) {
    auto* go = Stretched(name, parent);
    go->SetActive(false);
    return go;
}

// One row of level buttons: the label, then a button per level with its price.
std::vector<UpgradeRowButton> UpgradeRow(engine::Transform* parent, const std::string& title, float y, int count,
                                         std::function<void(int)> buy) {
    // The title also goes into the object names of the label and buttons. It is localized text at
    // the call sites, so those names change with the language and are no stable key for a lookup.
    Label(title + "Label", parent, title, 30, {0.5f, 0.5f}, {-560, y}, {320, 60}, engine::TextAnchor::MiddleLeft);
    std::vector<UpgradeRowButton> row;
    for (int i = 0; i < count; ++i) {
        // Buttons sit 290 apart and are 260 wide, so three levels land at x -160, 130 and 420 with
        // gaps of 30. The caption is i + 1 but buy receives i: the button that reads level 1 calls
        // buy(0). Each lambda keeps its own copy of buy because it outlives this function.
        auto* b = Btn(title + "Level" + std::to_string(i), parent,
                      engine::Localization::Get("office_level") + " " + std::to_string(i + 1), {0.5f, 0.5f},
                      {-160.0f + 290.0f * i, y + 14}, {260, 70}, [buy, i] { buy(i); }, palette::kPrimary);
        // The group lets a whole level button, price included, be dimmed with one alpha value, as
        // BuildComputer does for the security row.
        auto* group = b->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* price = Label("Price", b->transform(), "", 22, {0.5f, 0.0f}, {0, -22}, {260, 36});
        // Entries are pushed in level order, so an index into the returned row is the same number
        // that button passes to buy. Prices are still empty here; the owner of the row has to fill
        // them in.
        row.push_back({b, price, group});
    }
    return row;
}

// Builds the desk with its monitor and lit screen, and records the desk's transform in
// office->computer. The office must not be null. Only the desk block is put on the Interact layer
// here; monitor and screen are children without a layer of their own set.
engine::GameObject* ComputerDesk(Office* office) {
    auto* desk = Block("ComputerDesk", {1.3f, 0.8f, 0.6f}, {7.8f, 0.6f, -15.0f}, Color(0.42f, 0.3f, 0.2f));
    desk->layer = GameLayers::Interact;
    auto* monitor = engine::CreateMeshObject("Monitor", engine::Mesh::CreateBox({0.7f, 0.45f, 0.05f}), palette::kSlate,
                                             desk->transform());
    // With boxes centred on their origins, the desk top is at 0.4 and the monitor's lower edge at
    // 0.68 - 0.225 = 0.455, just above it. The screen below is pushed 0.03 forward, so its back
    // meets the monitor's front at 0.025 instead of being buried in it.
    monitor->transform()->SetLocalPosition({0, 0.68f, 0.05f});
    auto* glow = engine::CreateMeshObject("Screen", engine::Mesh::CreateBox({0.62f, 0.37f, 0.01f}), palette::kInfo,
                                          monitor->transform());
    glow->transform()->SetLocalPosition({0, 0, 0.03f});
    office->computer = desk->transform();
    return desk;
}

}  // namespace

// Without a manager or its main panel root this returns before anything is made, so the desk does
// not appear in the world either and office->computer stays as it was.
void BuildComputer(GameUi& ui, Office* office) {
    if (!ui.manager || !ui.manager->mainPanels) return;
    auto* desk = ComputerDesk(office);
    auto* computer = desk->AddComponent<Computer>();
    // The computer's camera, in front of the screen.
    auto* camGo = engine::CreateGameObject("ComputerCamera", desk->transform());
    // The screen is on the desk's +z side, so the camera stands at z 1.4 and turns 180 degrees to
    // look back at it. The tilt of 12 degrees drops the view by about 0.28 over the 1.3 units
    // between them, from 1.0 to about 0.72, close to the monitor's centre at 0.68.
    camGo->transform()->SetLocalPosition({0, 1.0f, 1.4f});
    camGo->transform()->SetLocalRotation(engine::Quaternion::Euler(12, 180, 0));
    camGo->AddComponent<engine::Camera>()->depth = 24;
    // The camera starts inactive, so it renders nothing until the computer, which gets it through
    // cam, is in use.
    camGo->SetActive(false);
    computer->cam = camGo;

    // The desk stands in the world but its pages live under the UI's main panels. The opener on
    // this hidden screen object is the link between the two, and the computer reaches it through
    // its opener field.
    auto* screen = Stretched("ComputerScreen", ui.manager->mainPanels->transform());
    screen->SetActive(false);
    auto* opener = screen->AddComponent<PanelOpener>();
    opener->isComputer = true;
    computer->opener = opener;
    auto* box = Panel("Box", screen->transform(), {0.5f, 0.5f}, {0, 0}, {1400, 760}, palette::kPanel);
    auto* b = box->transform();
    Label("Title", b, engine::Localization::Get("computer_title"), 48, {0.5f, 1}, {0, -50}, {1200, 70});
    // Click handlers capture these Ref handles and test them before each call, so a click does
    // nothing once the handle is empty. The raw pointers are used only while building.
    Ref<Computer> self(computer);
    Ref<PanelOpener> pages(opener);

    auto* start = Page("ComputerStart", b);
    Btn("Upgrades", start->transform(), engine::Localization::Get("computer_upgrades"), {0.5f, 0.5f}, {-220, 0},
        {380, 160}, [pages] {
            if (pages) pages->OpenPanel(1);
        });
    Btn("Decorate", start->transform(), engine::Localization::Get("computer_decorate"), {0.5f, 0.5f}, {220, 0},
        {380, 160}, [self] {
            // The decoration panel has its own camera: leave the desk first.
            if (self) self->ExitComputer();
            // First checks that a provider is set, then that it returned a manager. If either is
            // missing, the player simply leaves the desk and no decoration view starts.
            if (EventManager::DecorationManager.IsSet())
                if (DecorationManager* d = EventManager::DecorationManager()) d->StartDecaration();
        });

    auto* upgrades = Page("ComputerUpgrades", b);
    auto* panel = upgrades->AddComponent<OfficePanel>();
    panel->tickText = engine::Localization::Get("computer_owned");
    Ref<OfficePanel> page(panel);
    // Rows are 140 apart around the centre: yard at 140, tow at 0, security at -140. The panel
    // keeps each row as a list whose index is the zero-based level passed to its upgrade call.
    panel->officeUpgradeButtons = UpgradeRow(upgrades->transform(), engine::Localization::Get("computer_yard"), 140, 3,
                                             [page](int i) {
                                                 if (page) page->UpgradeOffice(i);
                                             });
    panel->towUpgradeButtons = UpgradeRow(upgrades->transform(), engine::Localization::Get("computer_tow"), 0, 3,
                                          [page](int i) {
                                              if (page) page->UpgradeTow(i);
                                          });
    panel->securityUpgradeButtons = UpgradeRow(upgrades->transform(), engine::Localization::Get("computer_security"),
                                               -140, 3, [page](int i) {
                                                   if (page) page->UpgradeSecurity(i);
                                               });
    // The security row is built and wired like the others, then dimmed to 0.4, made
    // non-interactable and given the "soon" text in place of a price, so its clicks do not reach
    // UpgradeSecurity while it stays in this state.
    for (auto& row : panel->securityUpgradeButtons) {
        if (row.group) row.group->alpha = 0.4f;
        if (row.button) row.button->interactable = false;
        if (row.price) row.price->text = engine::Localization::Get("computer_soon");
    }
    Btn("Home", upgrades->transform(), engine::Localization::Get("tablet_home"), {0.5f, 0}, {0, 80}, {260, 64},
        [pages] {
            if (pages) pages->OpenPanel(0);
        });
    // The order is fixed by the calls above: OpenPanel(0) from Home means the start page and
    // OpenPanel(1) from Upgrades means the upgrade page. A new page should be added at the end, or
    // those numbers must change too.
    opener->panels = {start, upgrades};
    // Close belongs to the box and not to a page, so it stays visible whichever page is open. It
    // leaves through ExitComputer, the same way out that Decorate takes.
    computer->closeButton = Btn("Close", b, engine::Localization::Get("pause_back"), {1, 1}, {-130, -50}, {220, 64},
                                [self] {
                                    if (self) self->ExitComputer();
                                });
    // The yard's own marks go while the desk is in use.
    computer->closePanel = nullptr;
}

namespace {

// Creates a header and a hidden list with a fixed pool of entries. The pool size is the most
// entries the list can show without new buttons being made. The header only runs the caller's
// function; opening the list is left to that code.
DecorationDropdownButton* Dropdown(engine::Transform* parent, const std::string& name, const std::string& title,
                                   Vector2 pos, int pool, std::function<void()> header, std::function<void(int)> pick) {
    auto* holder = Node(name, parent, {0, 1}, pos, {360, 64});
    auto* dd = holder->AddComponent<DecorationDropdownButton>();
    Btn("Header", holder->transform(), title, {0.5f, 0.5f}, {0, 0}, {360, 60}, std::move(header));
    // The list is 62 high per entry. For a pool of 6 that is 372, with entry centres from -31 down
    // to -341, and entries 58 high leave gaps of 4.
    auto* list = Panel("Entries", holder->transform(), {0.5f, 1}, {0, -32.0f - 31.0f * pool}, {360, 62.0f * pool},
                       palette::kSlate);
    for (int i = 0; i < pool; ++i) {
        // Entries start without text and report their position in the pool, not an item or slot
        // id. The page that receives the pick has to map that position to what it listed there.
        auto* e = Btn("Entry" + std::to_string(i), list->transform(), "", {0.5f, 1}, {0, -31.0f - 62.0f * i},
                      {350, 58}, [pick, i] { pick(i); });
        auto* entry = e->gameObject()->AddComponent<DecorationDropdownItemButton>();
        entry->itemNameText = e->GetComponentInChildren<engine::Text>();
        dd->buttonPool.push_back(entry);
    }
    dd->dropdownPanel = list->gameObject();
    list->gameObject()->SetActive(false);
    return dd;
}

// The item grid and the purchase controls both decoration pages share.
void ItemControls(DecorationPageBase* page, engine::Transform* t) {
    auto* list = Node("Items", t, {0, 0}, {400, 300}, {760, 300});
    page->itemListPanel = list;
    Ref<DecorationPageBase> self(page);
    // The grid has eight cells in two rows of four. The integer division i / 4 gives the row and i
    // % 4 the column: cell 5 is column 1, row 1, at x 270 and y -220. SelectMarketItem receives
    // the cell's index, not an item id.
    for (int i = 0; i < 8; ++i) {
        auto* cell = Btn("Item" + std::to_string(i), list->transform(), "", {0, 1}, {90.0f + 180.0f * (i % 4), -70.0f - 150.0f * (i / 4)},
                         {164, 136}, [self, i] {
                             if (self) self->SelectMarketItem(i);
                         });
        // The cell shows an icon and a price, so the button's own caption is hidden. This must
        // come before the price label is added, while the caption is the only text the lookup is
        // meant to find.
        if (auto* label = cell->GetComponentInChildren<engine::Text>()) label->gameObject()->SetActive(false);
        auto* button = cell->gameObject()->AddComponent<DecorationItemButton>();
        button->itemButton = cell;
        button->itemIconImage = Panel("Icon", cell->transform(), {0.5f, 0.5f}, {0, 14}, {90, 70}, Color::white());
        button->itemPriceTxt = Label("Price", cell->transform(), "", 20, {0.5f, 0}, {0, 20}, {160, 32});
        button->lockIconImage = Panel("Lock", cell->transform(), {1, 1}, {-18, -18}, {24, 28}, palette::kLoss)->gameObject();
        button->adBadge = Label("Ad", cell->transform(), "AD", 20, {0, 1}, {26, -18}, {44, 28})->gameObject();
        page->decorationItemButtons.push_back(button);
    }
    list->SetActive(false);
    page->buyDecorationButton = Btn("Buy", t, engine::Localization::Get("buy"), {0, 0}, {180, 90}, {300, 72}, nullptr,
                                    palette::kPrimary);
    // The price text is the button's own caption, so writing a price there replaces the word "buy"
    // instead of appearing beside it.
    page->buyButtonPriceTxt = page->buyDecorationButton->GetComponentInChildren<engine::Text>();
    page->rewardMarketDecorationButton = Btn("WatchAd", t, engine::Localization::Get("deco_watch_ad"), {0, 0},
                                             {500, 90}, {300, 72}, nullptr, palette::kPremium);
    page->buyDecorationButton->gameObject()->SetActive(false);
    page->rewardMarketDecorationButton->gameObject()->SetActive(false);
    // Runs once the grid and both purchase buttons are assigned, as those two have no handler yet.
    // On the office page the use button and the sign panel are assigned only after this call, so
    // BindControls cannot rely on them.
    page->BindControls();
}

// Builds the sign editor at the same place and width as the item grid. Both start hidden and are
// meant as alternatives, since showing them together would make them overlap.
SignPanel* SignControls(engine::Transform* t) {
    auto* box = Panel("SignPanel", t, {0, 0}, {400, 300}, {760, 420}, palette::kSlate);
    auto* sign = box->gameObject()->AddComponent<SignPanel>();
    Ref<SignPanel> self(sign);
    auto* b = box->transform();
    Label("NameLabel", b, engine::Localization::Get("sign_name"), 24, {0, 1}, {110, -40}, {200, 40});
    auto* fieldBox = Panel("Name", b, {0, 1}, {470, -40}, {480, 56}, Color(0.93f, 0.94f, 0.96f, 1));
    auto* field = fieldBox->gameObject()->AddComponent<engine::InputField>();
    // Typing stops at 16 characters, and ChangeName is passed the text on each change of the
    // field, not only when editing ends.
    field->characterLimit = 16;
    auto* fieldText = Label("Text", fieldBox->transform(), "", 28, {0.5f, 0.5f}, {0, 0}, {460, 52});
    fieldText->color = Color(0.08f, 0.09f, 0.12f, 1);
    field->textComponent = fieldText;
    field->onValueChanged.Add(sign, [self](std::string s) {
        if (self) self->ChangeName(s);
    });
    sign->nameField = field;
    // The builder captures locals by reference, which works because it is only called inside this
    // function. The listener it stores outlives the function and therefore holds its own copy of
    // set.
    auto slider = [&](const char* name, const char* key, float y, float min, float max, std::function<void(float)> set) {
        Label(std::string(name) + "Label", b, engine::Localization::Get(key), 24, {0, 1}, {110, y}, {200, 40});
        auto* bg = Panel(name, b, {0, 1}, {470, y}, {480, 20}, palette::kBorder);
        auto* s = bg->gameObject()->AddComponent<engine::Slider>();
        s->minValue = min;
        s->maxValue = max;
        auto* fill = Panel("Fill", bg->transform(), {0, 0.5f}, {0, 0}, {0, 20}, palette::kInfo);
        auto* rt = fill->gameObject()->GetComponent<engine::RectTransform>();
        // Anchors from corner to corner with zero size and offset make the fill cover the whole
        // track, replacing the size given to Panel. The slider then drives this rect as its
        // fillRect.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        rt->anchoredPosition = {0, 0};
        s->fillRect = rt;
        // The listener is added after the limits are set, so setting minValue and maxValue cannot
        // call back into the sign panel during building.
        s->onValueChanged.Add(sign, [set](float v) { set(v); });
        return s;
    };
    // Size runs from 0.5 to 2.0 and spacing from 1.0 to 4.0. These limits are what bounds the
    // values that reach ChangeSize and ChangeSpace from the sliders.
    sign->sizeSlider = slider("Size", "sign_size", -120, 0.5f, 2.0f, [self](float v) {
        if (self) self->ChangeSize(v);
    });
    sign->spaceSlider = slider("Space", "sign_space", -190, 1.0f, 4.0f, [self](float v) {
        if (self) self->ChangeSpace(v);
    });
    sign->swatches = {Color::white(), palette::kPrimary, palette::kInfo, palette::kMoney, palette::kLoss, palette::kPremium};
    // Each colour is both painted on the button and copied into its handler, so what is shown is
    // what ChangeColor gets. Buttons are pushed in the same order as swatches, so one index fits
    // both lists. Six buttons run from x 120 to 595.
    for (size_t i = 0; i < sign->swatches.size(); ++i) {
        const Color c = sign->swatches[i];
        auto* s = Btn("Colour" + std::to_string(i), b, "", {0, 1}, {120.0f + 95.0f * i, -270}, {80, 60}, [self, c] {
            if (self) self->ChangeColor(c);
        });
        if (auto* img = s->GetComponent<engine::Image>()) img->color = c;
        sign->swatchButtons.push_back(s);
    }
    sign->signPriceTxt = Label("Price", b, "", 28, {0, 0}, {200, 50}, {300, 50});
    Btn("Update", b, engine::Localization::Get("sign_update"), {1, 0}, {-170, 50}, {280, 66}, [self] {
        if (self) self->ClickUpdateButton();
    }, palette::kPrimary);
    box->gameObject()->SetActive(false);
    return sign;
}

}  // namespace

// Builds nothing when the manager or its main panels are missing. Both controllers are stored as
// given, without a null check here, with the office first and the caravan second.
void BuildDecorationPanel(GameUi& ui, OfficeUpgradeController* office, CaravanUpgradeController* caravan) {
    if (!ui.manager || !ui.manager->mainPanels) return;
    auto* host = PanelUnder<BaseDecorationPanel>(ui.manager->mainPanels->transform(), "DecorationPanel");
    host->panelID = BaseUIPanel::PanelID::DecorationPanel;
    host->inputType = InputManager::InputType::GameUI;
    host->showCursor = true;
    host->upgradeControllers = {office, caravan};
    auto* t = host->transform();
    Label("Title", t, engine::Localization::Get("deco_title"), 44, {0, 1}, {600, -50}, {700, 64},
          engine::TextAnchor::MiddleLeft);
    // Back, the two area buttons and the two action buttons get no click handler here. The host
    // receives them through its fields and has to attach the actions itself.
    host->backButton = Btn("Back", t, engine::Localization::Get("pause_back"), {0, 1}, {110, -50}, {180, 60}, nullptr);

    auto* choose = Page("AreaChoice", t);
    host->officeDecorationButton = Btn("Office", choose->transform(), engine::Localization::Get("deco_office"), {0, 0.5f},
                                       {220, 60}, {360, 90}, nullptr, palette::kPrimary);
    host->caravanDecorationButton = Btn("Caravan", choose->transform(), engine::Localization::Get("deco_caravan"),
                                        {0, 0.5f}, {220, -60}, {360, 90}, nullptr, palette::kPrimary);
    auto* actions = Page("AreaActions", t);
    host->upgradeButton = Btn("Upgrade", actions->transform(), engine::Localization::Get("deco_upgrade"), {0, 0.5f},
                              {220, 60}, {360, 90}, nullptr, palette::kPrimary);
    host->decorationButton = Btn("Decorate", actions->transform(), engine::Localization::Get("deco_decorate"),
                                 {0, 0.5f}, {220, -60}, {360, 90}, nullptr, palette::kPrimary);
    auto* detail = Page("AreaDetail", t);
    // The list follows the order of the steps: area choice at 0, actions at 1, detail at 2. All
    // three start inactive. The upgrade and decoration pages sit inside detail and are hidden as
    // well, so both detail and the page must be active for one to show.
    host->allPanels = {choose, actions, detail};
    auto* d = detail->transform();

    // The upgrade page: one button per level, the confirmation and the overlay.
    auto* up = Stretched("UpgradePage", d);
    auto* upgrade = up->AddComponent<DecorationUpgradePanel>();
    Ref<DecorationUpgradePanel> upRef(upgrade);
    // Three cards are stacked 190 apart at y 200, 10 and -180. The index passed to
    // SelectUpgradeItem is the same number stored in levelIndex, so the click and the card's own
    // state refer to one level.
    for (int i = 0; i < 3; ++i) {
        auto* card = Btn("Level" + std::to_string(i), up->transform(), "", {0, 0.5f}, {220, 200.0f - 190.0f * i},
                         {360, 170}, [upRef, i] {
                             if (upRef) upRef->SelectUpgradeItem(i);
                         });
        if (auto* l = card->GetComponentInChildren<engine::Text>()) l->gameObject()->SetActive(false);
        auto* lb = card->gameObject()->AddComponent<DecorationUpgradeButton>();
        lb->levelIndex = i;
        lb->mainButton = card;
        lb->topImage = Panel("Top", card->transform(), {0.5f, 1}, {0, -8}, {340, 12}, Color::white());
        lb->iconImage = Panel("Icon", card->transform(), {0, 0.5f}, {55, 10}, {70, 70}, Color::white());
        lb->levelText = Label("Name", card->transform(), "", 28, {0.5f, 0.5f}, {40, 30}, {260, 44});
        lb->priceText = Label("Price", card->transform(), "", 26, {0.5f, 0.5f}, {40, -30}, {260, 40});
        // Tick and lock share the same spot on the card, so only one of them should be active at a
        // time.
        lb->tickIcon = Panel("Tick", card->transform(), {1, 0.5f}, {-30, 10}, {30, 30}, palette::kMoney)->gameObject();
        lb->lockIcon = Panel("Lock", card->transform(), {1, 0.5f}, {-30, 10}, {26, 32}, palette::kLoss)->gameObject();
        lb->topIconColors = {palette::kMoney, palette::kInfo, palette::kPrimary};
        upgrade->upgradeButtons.push_back(lb);
    }
    auto* verify = Panel("Verify", up->transform(), {0.5f, 0.5f}, {0, 0}, {640, 300}, palette::kPanel);
    Label("Ask", verify->transform(), engine::Localization::Get("deco_upgrade_confirm"), 30, {0.5f, 0.5f}, {0, 60},
          {600, 80});
    upgrade->confirmVerifyPanelButton = Btn("Confirm", verify->transform(), engine::Localization::Get("deco_confirm"),
                                            {0.5f, 0.5f}, {-150, -70}, {260, 70}, nullptr, palette::kPrimary);
    upgrade->closeVerifyPanelButton = Btn("Cancel", verify->transform(), engine::Localization::Get("pause_back"),
                                          {0.5f, 0.5f}, {150, -70}, {260, 70}, nullptr);
    upgrade->upgradeVerifyPanel = verify->gameObject();
    // Comes after the confirm and cancel buttons and the verify box are assigned, because both
    // buttons were made without handlers. The overlay and the office interior are set later and
    // are not available to this call.
    upgrade->BindControls();
    // The office interior announced itself before this page was built.
    upgrade->officeInsideArea = engine::FindObjectOfType<OfficeInsideArea>(true);
    verify->gameObject()->SetActive(false);
    // The overlay is far larger than the layout so that it covers the screen at any usual aspect
    // ratio. It is added after the cards and the verify box, which makes it a later sibling, drawn
    // over them.
    auto* overlay = Panel("Upgrading", up->transform(), {0.5f, 0.5f}, {0, 0}, {4000, 3000}, Color(0.06f, 0.07f, 0.1f, 0.96f));
    Label("Text", overlay->transform(), engine::Localization::Get("deco_upgrading"), 48, {0.5f, 0.5f}, {0, 0}, {1200, 80});
    // The group gives the backdrop and its text one shared alpha, so the overlay can fade as a
    // whole.
    upgrade->upgradePanel = overlay->gameObject()->AddComponent<engine::CanvasGroup>();
    overlay->gameObject()->SetActive(false);
    up->SetActive(false);
    host->upgradePanel = upgrade;

    // The office's decoration page.
    auto* officePageGo = Stretched("OfficeDecorationPage", d);
    auto* officePage = officePageGo->AddComponent<OfficeDecorationPanel>();
    Ref<OfficeDecorationPanel> op(officePage);
    auto* o = officePageGo->transform();
    Btn("SignChoice", o, engine::Localization::Get("deco_slot_sign"), {0, 1}, {220, -160}, {360, 60}, [op] {
        if (op) op->SelectSignChoice();
    });
    Btn("MarketChoice", o, engine::Localization::Get("deco_slot_market"), {0, 1}, {220, -230}, {360, 60}, [op] {
        if (op) op->SelectMarketChoice();
    });
    // The pool allows six shared slots and four level slots. The two dropdowns are 360 wide at x
    // 220 and 600, so their open lists stand side by side with a gap of 20.
    officePage->sharedDropdownButton = Dropdown(o, "SharedSlots", engine::Localization::Get("deco_shared_slots"),
                                                {220, -300}, 6, [op] { if (op) op->OnSharedButtonClicked(); },
                                                [op](int i) { if (op) op->OnSharedDropdownValueChanged(i); });
    officePage->uniqueDropdownButton = Dropdown(o, "LevelSlots", engine::Localization::Get("deco_level_slots"),
                                                {600, -160}, 4, [op] { if (op) op->OnUniqueButtonClicked(); },
                                                [op](int i) { if (op) op->OnUniqueDropdownValueChanged(i); });
    ItemControls(officePage, o);
    // Takes the third place in the row that ItemControls began: 180, 500, 820, each 300 wide. Only
    // the office page has it. Its own caption is kept as useDecorationTxt, so the page can change
    // the wording.
    officePage->useMarketDecorationButton = Btn("Use", o, engine::Localization::Get("use_item"), {0, 0}, {820, 90},
                                                {300, 72}, [op] { if (op) op->ToggleUse(); });
    officePage->useDecorationTxt = officePage->useMarketDecorationButton->GetComponentInChildren<engine::Text>();
    officePage->useMarketDecorationButton->gameObject()->SetActive(false);
    officePage->signPanel = SignControls(o);
    officePageGo->SetActive(false);
    host->officeDecorationPanel = officePage;

    auto* caravanPageGo = Stretched("CaravanDecorationPage", d);
    // The caravan page shares the grid and purchase controls with the office page but has two
    // dropdowns of four entries, and no use button or sign editor.
    auto* caravanPage = caravanPageGo->AddComponent<CaravanDecorationPanel>();
    Ref<CaravanDecorationPanel> cp(caravanPage);
    auto* c = caravanPageGo->transform();
    caravanPage->insideDropdownButton = Dropdown(c, "Inside", engine::Localization::Get("deco_inside"), {220, -160}, 4,
                                                 [cp] { if (cp) cp->OnInsideButtonClicked(); },
                                                 [cp](int i) { if (cp) cp->OnInsideDropdownValueChanged(i); });
    caravanPage->outsideDropdownButton = Dropdown(c, "Outside", engine::Localization::Get("deco_outside"), {600, -160}, 4,
                                                  [cp] { if (cp) cp->OnOutsideButtonClicked(); },
                                                  [cp](int i) { if (cp) cp->OnOutsideDropdownValueChanged(i); });
    ItemControls(caravanPage, c);
    caravanPageGo->SetActive(false);
    host->caravanDecorationPanel = caravanPage;

    // The host is registered last, when its pages and fields are filled in, so the manager's list
    // never holds a half-built panel. Each call appends an entry, so build it once per manager.
    ui.manager->AllPanels.push_back(host);
}

}  // namespace scenekit
