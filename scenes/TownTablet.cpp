// The tablet in the player's hand: the model, its screen of pages (home,
// sale site and post editor, gallery, camera, taxes, web, feedback) drawn on
// the model's face, the pointing hand, the purchase-photo rig, and a scripted
// hook for headless runs.
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/hub/HubPaths.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarStateMachine.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "office/Office.h"
#include "progression/SkillManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/TabletPages.h"
#include "scenes/TradeViews.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/tablet/CarPhotos.h"
#include "trading/tablet/SaleSite.h"
#include "trading/tablet/Tablet.h"
#include "trading/tablet/TabletFeedBacksPanel.h"
#include "ui/dev/DeveloperSettings.h"
#include "ui/inventory/HandItem.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Ref;

namespace scenekit {

namespace {

const Color kScreen{0.95f, 0.96f, 0.98f, 1.0f};
const Color kScreenInk{0.10f, 0.11f, 0.14f, 1.0f};
const Color kAccent{0.16f, 0.45f, 0.85f, 1.0f};
const Color kCard{1, 1, 1, 1};
// The screen in canvas units, one texture pixel each; the face it is shown on
// (metres) has the same shape.
const Vector2 kScreenSize{1100, 720};
// 1100 / 720 and 0.52 / 0.34 both come to about 1.53, so the pixels stay square, some 2100 to the
// metre. Change one size and the other has to follow, or the text is stretched.
const Vector2 kFaceSize{0.52f, 0.34f};
// The bare model is a 0.36 x 0.24 x 0.02 m box, stretched to 0.56 x 0.37 m.
const Vector3 kModelScale{0.56f / 0.36f, 0.37f / 0.24f, 1.0f};
const Vector3 kRest{0, -0.02f, 0.46f};  // m before the camera: the screen fills the middle of the view
// The box is 0.02 m deep, so its face lies at -0.01 and the screen 0.6 mm before it, enough to
// keep the two surfaces from flickering through each other. This relies on kModelScale leaving z
// at 1.
constexpr float kModelFront = -0.0106f;  // m: just before the box's face towards the camera
const Color kSkin{0.85f, 0.68f, 0.55f, 1.0f};


// Hands the same text back, so a Label call can be wrapped where it stands.
engine::Text* Inked(engine::Text* t) {
    t->color = kScreenInk;
    return t;
}

// Anchored at the parent's centre, so positions are offsets from there with y upwards. On the 720
// high screen the top edge is y 360, which is why titles sit at 315.
engine::Button* Btn(const std::string& name, engine::Transform* parent, const std::string& label, Vector2 pos,
                    Vector2 size, std::function<void()> onClick) {
    return ButtonWidget(name, parent, label, kCenter, pos, size, std::move(onClick));
}

engine::InputField* Field(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                          engine::ContentType type) {
    auto* box = Panel(name, parent, kCenter, pos, size, Color(0.88f, 0.9f, 0.93f, 1));
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    field->contentType = type;
    field->characterLimit = 40;
    // Twenty units narrower than the box, which leaves a margin of ten at either end of the typed
    // text.
    field->textComponent = Inked(Label("Text", box->transform(), "", 24, kCenter, {0, 0}, {size.x - 20, size.y}));
    return field;
}

// Fresh form state each time the feedback page is shown.
class FeedbackOnShow : public engine::MonoBehaviour {
public:
    // Set after the component is added. The page is hidden by then, so OnEnable first runs when
    // the page is shown and finds the panel in place.
    Ref<TabletFeedBacksPanel> panel;
    void OnEnable() override {
        if (panel) panel->Open();
    }
};

// Makes an empty page for a PanelOpener to switch. The TabletPanel is left out for a page that
// should not have it, as the camera page does.
engine::GameObject* PageRoot(const std::string& name, engine::Transform* parent, bool animated = true) {
    auto* go = Stretched(name, parent);
    go->AddComponent<engine::CanvasGroup>();
    if (animated) go->AddComponent<TabletPanel>();
    // Hidden before the caller adds anything, so that the page's own components are not enabled
    // while the page is still being built.
    go->SetActive(false);
    return go;
}

// Returns the fill, not the track behind it. The fill keeps its full width and shows a value
// through its fill amount, from 0 to 1, so callers must not resize it.
engine::Image* Bar(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size) {
    auto* back = Panel(name + "Back", parent, kCenter, pos, size, Color(0.8f, 0.82f, 0.86f, 1));
    auto* fill = Panel(name, back->transform(), kCenter, {0, 0}, size, kAccent);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    return fill;
}

// ---- pages ----

void OpenTravelPanel() {
    auto& ui = EventManager::UIEvents;
    // With nothing listening the request is dropped quietly.
    if (ui.OpenPanelEvent.IsSet()) ui.OpenPanelEvent.Invoke(BaseUIPanel::PanelID::TravelPanel, PanelData{});
}

// The Ref is taken by value, so the coroutine keeps its own copy after the button's handler has
// returned. If the inventory goes away during the wait, the condition turns false and the panel
// opens all the same.
engine::Coroutine OpenTravelOnceAway(Ref<PlayerInventory> inventory) {
    // Named, not a temporary inside the co_await: GCC 12 destroys such a
    // closure twice, which gave the handle's count back twice.
    std::function<bool()> switching = [inventory] { return inventory && inventory->switchingItem; };
    co_await engine::WaitWhile(switching);
    OpenTravelPanel();
}

engine::GameObject* BuildHome(engine::Transform* pages, PanelOpener* opener, PlayerInventory* inventory) {
    auto* page = PageRoot("Home", pages);
    auto* menu = page->AddComponent<Tablet_MainMenu>();
    menu->officeNameText = Inked(Label("Welcome", page->transform(), "", 40, kCenter, {0, 250}, {1000, 70}));
    // Each id is a position in the main opener's panel list, and each key gives both the button's
    // name and its label.
    const std::pair<Page, const char*> apps[] = {{kSale, "tablet_app_sale"},  {kGallery, "tablet_app_gallery"},
                                                 {kCamera, "tablet_app_camera"}, {kTax, "tablet_app_tax"},
                                                 {kWeb, "tablet_app_web"},    {kFeedback, "feedback"}};
    int i = 0;
    for (auto [id, key] : apps) {
        // Three to a row, filled left to right. The web app has i = 4, so column 1 and row 1,
        // which puts it at x 0, y -130.
        const Vector2 at{-330.0f + (float)(i % 3) * 330.0f, 70.0f - (float)(i / 3) * 200.0f};
        // The feedback button is named App_feedback, without the tablet_app_ part the others
        // carry, so its label key has to be given apart.
        const std::string label = std::string(key) == "feedback" ? T("tablet_app_feedback") : T(key);
        Ref<PanelOpener> o = opener;
        // The id is copied by an init capture, since before C++20 a lambda cannot capture a
        // structured binding directly.
        Btn(std::string("App_") + key, page->transform(), label, at, {280, 150}, [o, app = id] {
            if (o) o->OpenPanel(app);
        });
        ++i;
    }
    // Decorating fills the window: the tablet is put away at once, before the
    // panel takes the input, so that its own close cannot hand it back later.
    Btn("App_tablet_app_decoration", page->transform(), T("tablet_app_decoration"), {-330, -290}, {280, 100},
        [o = Ref<PanelOpener>(opener), inv = Ref<PlayerInventory>(inventory)] {
            if (inv) inv->TakeItem(0);
            if (o) o->OpenPanel(PanelOpener::kDecorationPage);
        });
    // Fast travel to any bus stop, from wherever the player stands. The
    // tablet is put away first, as its face would be over the panel.
    Btn("App_tablet_app_travel", page->transform(), T("tablet_app_travel"), {0, -290}, {280, 100},
        [inv = Ref<PlayerInventory>(inventory)] {
            // Without an inventory there is no tablet to put away, so the panel opens at once.
            if (!inv) return OpenTravelPanel();
            // Closing comes first, because the wait ends as soon as switchingItem reads false. The
            // coroutine runs on the inventory and not on the tablet, whose own object is being put
            // away.
            inv->CloseItem();
            inv->StartCoroutine(OpenTravelOnceAway(inv));
        });
    return page;
}

// Serves two places: the gallery, with a remove button on each photo, and the post editor's
// chooser, with a select button. Columns times rows is the number of slots, and it is fixed here.
GetPhotosPanel* BuildPhotoGrid(engine::Transform* parent, const std::string& name, bool remove, bool select,
                               Vector2 pos, Vector2 cell, int columns, int rows) {
    auto* root = Node(name, parent, kCenter, pos, {cell.x * (float)columns, cell.y * (float)rows});
    auto* grid = root->AddComponent<GetPhotosPanel>();
    grid->isRemoveable = remove;
    grid->isSelectable = select;
    grid->noHavePhotoText = Inked(Label("NoPhoto", root->transform(), T("tablet_no_photo"), 28, kCenter, {0, 0},
                                      {600, 60}))->gameObject();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Centres the grid on its root with row 0 at the top. With four columns of 250, x runs
            // from -375 to 375; with three rows of 200, y is 200, 0 and -200.
            const Vector2 at{(-(float)columns / 2 + 0.5f + (float)c) * cell.x, ((float)rows / 2 - 0.5f - (float)r) * cell.y};
            auto* slotGo = Panel("Photo" + std::to_string(r * columns + c), root->transform(), kCenter, at,
                                 cell - Vector2(12, 12), Color(0.8f, 0.8f, 0.84f, 1))
                               ->gameObject();
            auto* slot = slotGo->AddComponent<TabletPhotoSlot>();
            slot->image = Panel("Image", slotGo->transform(), kCenter, {0, 0}, cell - Vector2(20, 20), Color::white());
            // Captured by value in the handlers below, which outlive this loop.
            Ref<TabletPhotoSlot> self = slot;
            if (remove) {
                slot->removeBttn = Btn("Remove", slotGo->transform(), "X", {cell.x / 2 - 36, cell.y / 2 - 36},
                                       {44, 44}, [self] {
                                           if (self) self->Remove();
                                       });
                // A group on the button lets it and its label be faded or closed to clicks
                // together.
                slot->removeBttn->gameObject()->AddComponent<engine::CanvasGroup>();
            }
            if (select) {
                slot->selectBttn = Btn("Select", slotGo->transform(), T("tablet_post_use"), {0, -cell.y / 2 + 34},
                                       {cell.x - 40, 44}, [self] {
                                           if (self) self->Select();
                                       });
                slot->selectBttn->gameObject()->AddComponent<engine::CanvasGroup>();
            }
            // Slots start hidden. They are listed row by row from the top left, so the first
            // entries of photoSlots are the first ones seen.
            slotGo->SetActive(false);
            grid->photoSlots.push_back(slot);
        }
    return grid;
}

engine::GameObject* BuildSaleSite(engine::Transform* pages) {
    auto* page = PageRoot("SaleSite", pages);
    auto* site = page->AddComponent<Tablet_CarSaleSite>();
    auto* sitePages = Stretched("SitePages", page->transform());
    // A second opener inside the page, with page numbers of its own: 0 is the list and 1 the post
    // editor, in the order they are pushed. The editor's back button relies on the list being 0.
    auto* opener = sitePages->AddComponent<PanelOpener>();
    site->panelOpener = opener;

    // Page 0: the list.
    auto* list = Stretched("List", sitePages->transform());
    list->SetActive(false);
    opener->panels.push_back(list);
    Inked(Label("Title", list->transform(), T("tablet_app_sale"), 34, kCenter, {0, 315}, {600, 50}));
    Ref<Tablet_CarSaleSite> siteRef = site;
    // Makes one category button and returns its label, which the site keeps to write on. The
    // helper captures by reference as it is used only in this function; the click handler lives
    // longer and so copies what it needs.
    auto category = [&](const char* name, int id, float x) {
        auto* b = Btn(name, list->transform(), "", {x, 260}, {300, 50}, [siteRef, id] {
            if (siteRef) siteRef->SetCategory(id);
        });
        // The argument includes inactive objects, which matters because the list above was just
        // switched off.
        auto* label = b->GetComponentInChildren<engine::Text>(true);
        label->fontSize = 24;
        return label;
    };
    site->leftAllCars = category("All", 0, -340);
    site->leftSalesCar = category("OnSale", 1, 0);
    site->leftNotSalesCar = category("NotOnSale", 2, 340);
    site->noHaveCarText = Inked(Label("NoCar", list->transform(), T("tablet_no_car"), 30, kCenter, {0, 0}, {600, 60}))
                              ->gameObject();
    // The rows lie 125 apart and are 115 high, leaving a gap of 10: y is 160, 35, -90 and -215.
    // They are reused for whichever cars are scrolled into view, so a row does not belong to one
    // car.
    for (int i = 0; i < 4; ++i) {
        auto* rowGo = Panel("Row" + std::to_string(i), list->transform(), kCenter, {0, 160.0f - 125.0f * (float)i},
                            {1040, 115}, kCard)
                          ->gameObject();
        auto* row = rowGo->AddComponent<Tablet_CarSlot>();
        auto* r = rowGo->transform();
        row->stateBar = Panel("StateBar", r, kCenter, {-510, 0}, {14, 115}, Color::white());
        row->carIcon = Panel("Icon", r, kCenter, {-415, 0}, {160, 100}, Color::white());
        row->carName = Inked(Label("Name", r, "", 28, kCenter, {-120, 25}, {400, 40}, engine::TextAnchor::MiddleLeft));
        row->carInfo = Inked(Label("Info", r, "", 20, kCenter, {-120, -20}, {400, 36}, engine::TextAnchor::MiddleLeft));
        row->carYear = Inked(Label("Year", r, "", 22, kCenter, {130, 25}, {120, 36}));
        row->carKM = Inked(Label("KM", r, "", 22, kCenter, {130, -20}, {160, 36}));
        row->carColor = Panel("Color", r, kCenter, {230, 0}, {30, 30}, Color::white());
        row->carState = Inked(Label("State", r, "", 20, kCenter, {340, 0}, {180, 90}));
        Ref<Tablet_CarSlot> self = row;
        Btn("Open", r, T("tablet_post_open"), {465, 0}, {100, 70}, [self] {
            if (self) self->Click_SellButton();
        });
        // An unfilled row stays out of sight, so a short list shows no blank cards.
        rowGo->SetActive(false);
        site->carSlots.push_back(row);
    }
    // Every car of the category scrolls through the four rows (the wheel does too).
    site->scrollUp = Btn("ScrollUp", list->transform(), T("tablet_list_prev"), {-130, -310}, {240, 48}, [siteRef] {
                         if (siteRef) siteRef->Scroll(-1);
                     })->gameObject();
    site->scrollDown = Btn("ScrollDown", list->transform(), T("tablet_list_next"), {130, -310}, {240, 48}, [siteRef] {
                           if (siteRef) siteRef->Scroll(1);
                       })->gameObject();

    // Page 1: the post editor.
    auto* post = Stretched("Post", sitePages->transform());
    post->SetActive(false);
    opener->panels.push_back(post);
    auto* editor = post->AddComponent<Tablet_PostPanel>();
    // Site, editor and opener are tied together here: the editor can turn the page and reach the
    // site, and the site can reach the editor.
    editor->panelOpener = opener;
    editor->tabletCarSaleSite = site;
    site->postPanel = editor;
    auto* p = post->transform();
    Ref<PanelOpener> openerRef = opener;
    Btn("Back", p, T("tablet_back"), {-470, 315}, {140, 50}, [openerRef] {
        if (openerRef) openerRef->OpenPanel(0);
    });
    editor->brandText = Inked(Label("Brand", p, "", 30, kCenter, {-250, 315}, {300, 50}));
    editor->modelText = Inked(Label("Model", p, "", 30, kCenter, {50, 315}, {300, 50}));
    editor->yearText = Inked(Label("Year", p, "", 24, kCenter, {300, 315}, {160, 50}));
    editor->milText = Inked(Label("Mileage", p, "", 22, kCenter, {-400, 250}, {240, 40}));
    editor->gearsText = Inked(Label("Gears", p, "", 22, kCenter, {-160, 250}, {200, 40}));
    editor->buyPriceText = Inked(Label("BuyPrice", p, "", 22, kCenter, {80, 250}, {240, 40}));
    editor->masrafPriceText = Inked(Label("Expenses", p, "", 22, kCenter, {330, 250}, {240, 40}));
    // The order of this table fixes the indexes used when texts and fills are handed to the editor
    // below. Reordering it alone would put the paint value under the damage name.
    const std::pair<const char*, float> bars[] = {{"Damage", -390}, {"Paint", -130}, {"Dirt", 130}, {"Fuel", 390}};
    engine::Text* texts[4];
    engine::Image* fills[4];
    for (int i = 0; i < 4; ++i) {
        texts[i] = Inked(Label(std::string(bars[i].first) + "Text", p, "", 20, kCenter, {bars[i].second, 200}, {220, 30}));
        fills[i] = Bar(std::string(bars[i].first) + "Fill", p, {bars[i].second, 175}, {220, 12});
    }
    editor->damageText = texts[0];
    editor->paintText = texts[1];
    editor->dirtText = texts[2];
    editor->fuelText = texts[3];
    editor->damageFillAmount = fills[0];
    editor->paintFillAmount = fills[1];
    editor->dirtyFillAmount = fills[2];
    editor->fuelFillAmount = fills[3];

    // The kits the car carries, under the condition bars.
    AddKitBadges(p, {0, 145}, editor->items);

    // Photo slots.
    auto* iconsGo = Node("Icons", p, kCenter, {0, 40}, {1000, 200});
    editor->icons = iconsGo;
    for (int i = 0; i < 4; ++i) {
        auto* img = Panel("Slot" + std::to_string(i), iconsGo->transform(), kCenter, {-375.0f + 250.0f * (float)i, 0},
                          {230, 180}, Color::white());
        auto* slot = img->gameObject()->AddComponent<Tablet_PostPhotoSlot>();
        slot->postPanel = editor;
        // The id equals the picture's place in carIcons, so a click on a slot can be matched with
        // its image. Keep the two in step if the number of slots changes.
        slot->id = i;
        editor->carIcons.push_back(img);
    }
    // The plus sign of an empty slot.
    {
        auto plus = std::make_shared<engine::Texture2D>(32, 32);
        auto& px = plus->mutableImage();
        px.Fill({220, 224, 232, 255});
        // Draws two bars, each 16 pixels long and 4 wide, by swapping the coordinates. Both span 8
        // to 23 one way and 14 to 17 the other, which centres the plus in the 32 pixel square.
        for (int k = 8; k < 24; ++k)
            for (int w = 14; w < 18; ++w) {
                px.Set(k, w, {90, 100, 120, 255});
                px.Set(w, k, {90, 100, 120, 255});
            }
        // The pixels were changed in the image held in memory; Apply passes them on to the texture
        // that is drawn.
        plus->Apply();
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = plus;
        sprite->rect = engine::Rect(0, 0, 32, 32);
        sprite->name = "AddPhoto";
        editor->addPhotoIcon = sprite;
    }
    // Lies at the same centre as the four photo slots, so it is meant to stand in their place
    // while a photo is picked, and starts hidden. One row of four, with select buttons only.
    auto* chooser = BuildPhotoGrid(p, "Chooser", false, true, {0, 40}, {240, 200}, 4, 1);
    chooser->gameObject()->SetActive(false);
    Btn("ChooserBack", chooser->transform(), T("tablet_back"), {0, -130}, {160, 44}, [e = Ref<Tablet_PostPanel>(editor)] {
        if (e) e->BackToPostPanel();
    });
    editor->photoPanel = chooser;

    editor->sellPricePanel = Node("PricePanel", p, kCenter, {-260, -130}, {480, 70});
    Inked(Label("Caption", editor->sellPricePanel->transform(), T("tablet_post_price"), 24, kCenter, {-170, 0}, {140, 60}));
    editor->postSellPriceField = Field("PriceField", editor->sellPricePanel->transform(), {70, 0}, {320, 60},
                                       engine::ContentType::IntegerNumber);
    editor->namePanel = Node("NamePanel", p, kCenter, {260, -130}, {480, 70});
    Inked(Label("Caption", editor->namePanel->transform(), T("tablet_post_title"), 24, kCenter, {-170, 0}, {140, 60}));
    editor->postNameField = Field("NameField", editor->namePanel->transform(), {70, 0}, {320, 60},
                                  engine::ContentType::Standard);
    Ref<Tablet_PostPanel> e = editor;
    // The name is passed on at each edit. The price field gets no such handler here; the editor
    // holds the field and can read it.
    editor->postNameField->onValueChanged.Add(editor, [e](const std::string& s) {
        if (e) e->UpdatePostName(s);
    });
    // This button and the remove button have the same position and size, so with both active one
    // covers the other. The editor keeps each as an object to switch.
    editor->addPostButton = Btn("AddPost", p, T("tablet_post_add"), {0, -240}, {320, 70}, [e] {
                                if (e) e->AddPostButton();
                            })->gameObject();
    editor->removePostBttn = Btn("RemovePost", p, T("tablet_post_remove"), {0, -240}, {320, 70}, [e] {
                                 if (e) e->RemovePostButton();
                             })->gameObject();
    editor->parkText = Inked(Label("ParkText", p, T("tablet_post_park"), 26, kCenter, {0, -190}, {900, 60}))->gameObject();
    editor->tutorialText = Inked(Label("TutorialText", p, "", 22, kCenter, {0, -345}, {900, 30}))->gameObject();
    editor->tutorialText->SetActive(false);

    // The body-part diagram over the photos, shown and hidden by its button.
    editor->damagePanel = BuildCarDamageDiagram(p, SkillManager::TreeSkill("showDamage"));
    engine::GameObject* diagram = editor->damagePanel->gameObject();
    // Replaces whatever placement the diagram was built with: centred, 20 units down and at 90
    // percent, to fit this screen.
    if (auto* rt = diagram->GetComponent<engine::RectTransform>()) {
        rt->SetAnchors(kCenter, kCenter);
        rt->anchoredPosition = {0, -20};
        diagram->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
    }
    diagram->SetActive(false);
    // A child of the editor and not of the diagram, so it is still there to click while the
    // diagram is hidden. It flips the diagram's own flag, whatever its parents' state.
    Btn("DamageToggle", p, T("tablet_post_damage"), {470, 250}, {140, 44}, [d = Ref<engine::GameObject>(diagram)] {
        if (d) d->SetActive(!d->activeSelf());
    });

    // The sale-price band: five prices from a quick sale to the top of what
    // customers pay; "?" until the skill that reads the market is learned.
    auto* gauge = Node("PriceGauge", p, kCenter, {0, -300}, {1000, 40});
    auto* price = gauge->AddComponent<ShowCarPrice>();
    // The group takes in the bands, prices and needle, which are all children of the gauge, so
    // they can be faded as one.
    price->group = gauge->AddComponent<engine::CanvasGroup>();
    price->bestPriceSkill = SkillManager::TreeSkill("bestPrice");
    const Color band[] = {Color(0.85f, 0.3f, 0.25f), Color(0.95f, 0.6f, 0.2f), Color(0.3f, 0.7f, 0.35f),
                          Color(0.95f, 0.6f, 0.2f), Color(0.85f, 0.3f, 0.25f)};
    engine::Text* prices[5];
    // Band centres are 200 apart, from x -400 to 400, and each is 196 wide, so a thin gap parts
    // them.
    for (int i = 0; i < 5; ++i) {
        auto* seg = Panel("Band" + std::to_string(i), gauge->transform(), kCenter, {-400.0f + 200.0f * (float)i, 0},
                          {196, 36}, band[i]);
        prices[i] = Label("Price", seg->transform(), "?", 20, kCenter, {0, 0}, {190, 36});
    }
    // These lines fix the order on screen: highAverageText is the leftmost band and lowPriceText
    // the rightmost.
    price->highAverageText = prices[0];
    price->upAverageText = prices[1];
    price->averageText = prices[2];
    price->lowAverageText = prices[3];
    price->lowPriceText = prices[4];
    // A child of the gauge, so the needle shares the bands' x scale: 0 points at the middle band
    // and -400 at the centre of the first. Its y of 22 puts it on the upper edge.
    price->point = Panel("Needle", gauge->transform(), kCenter, {0, 22}, {6, 14}, kScreenInk)->transform();
    price->skillInfo =
        Inked(Label("SkillInfo", p, T("tablet_post_bestPriceLocked"), 18, kCenter, {0, -336}, {900, 22}))->gameObject();
    editor->showCarPrice = price;
    // Over everything else of the editor while shown.
    editor->damagePanel->transform()->SetAsLastSibling();
    return page;
}

engine::GameObject* BuildGallery(engine::Transform* pages) {
    auto* page = PageRoot("Gallery", pages);
    Inked(Label("Title", page->transform(), T("tablet_app_gallery"), 34, kCenter, {0, 315}, {600, 50}));
    // Twelve photos at most fit, four across and three down, each with a remove button but none to
    // select.
    BuildPhotoGrid(page->transform(), "Photos", true, false, {0, -20}, {250, 200}, 4, 3);
    return page;
}

engine::GameObject* BuildTaxPage(engine::Transform* pages) {
    auto* page = PageRoot("Taxes", pages);
    auto* tax = page->AddComponent<Tablet_TaxPanel>();
    auto* t = page->transform();
    Inked(Label("Title", t, T("tablet_app_tax"), 34, kCenter, {0, 315}, {600, 50}));
    // Captions and values share an index, so this order has to match the assignments after the
    // loop. The rows go down by 80, from y 200 to -120, which leaves the pay button clear at -240.
    const char* rows[] = {"tablet_tax_office", "tablet_tax_car", "tablet_tax_bank", "tablet_tax_employee", "tablet_tax_total"};
    engine::Text* values[5];
    for (int i = 0; i < 5; ++i) {
        const float y = 200.0f - 80.0f * (float)i;
        Inked(Label(std::string("Caption") + std::to_string(i), t, T(rows[i]), 28, kCenter, {-200, y}, {360, 60},
                  engine::TextAnchor::MiddleLeft));
        // A dash stands in each value until the tax panel writes one.
        values[i] = Inked(Label(std::string("Value") + std::to_string(i), t, "-", 28, kCenter, {220, y}, {300, 60},
                              engine::TextAnchor::MiddleRight));
    }
    tax->officeTax = values[0];
    tax->carText = values[1];
    tax->bankText = values[2];
    tax->employeeText = values[3];
    tax->totalText = values[4];
    Ref<Tablet_TaxPanel> self = tax;
    Btn("PayAll", t, T("tablet_tax_pay"), {0, -240}, {320, 70}, [self] {
        if (self) self->PayToAllTax();
    });
    return page;
}

engine::GameObject* BuildWeb(engine::Transform* pages) {
    auto* page = PageRoot("Web", pages);
    auto* web = page->AddComponent<Tablet_WebSite>();
    auto* t = page->transform();
    auto* url = Panel("Url", t, kCenter, {0, 320}, {1000, 46}, Color(0.88f, 0.9f, 0.93f, 1));
    web->urlText = Inked(Label("Text", url->transform(), "", 22, kCenter, {0, 0}, {980, 46}, engine::TextAnchor::MiddleLeft));
    auto* site = Stretched("SitePages", t);
    auto* opener = site->AddComponent<PanelOpener>();
    // Of the three openers built here, only this one has the flag cleared; the others keep the
    // default.
    opener->onEnableOpener = false;
    web->panelOpener = opener;
    const char* titles[] = {"tablet_web_news", "tablet_web_weather", "tablet_web_cars"};
    // Titles, addresses and site pages go together by index, and OpenPage gets that same index. A
    // new site needs an entry in both lists and a higher loop bound.
    web->urls = {"www.townnews.example/today", "www.weather.example/town", "www.carprices.example/used"};
    Ref<Tablet_WebSite> self = web;
    for (int i = 0; i < 3; ++i) {
        auto* sp = Stretched(std::string("Site") + std::to_string(i), site->transform());
        Inked(Label("Text", sp->transform(), T(titles[i]), 36, kCenter, {0, 0}, {900, 300}));
        sp->SetActive(false);
        opener->panels.push_back(sp);
        Btn(std::string("Link") + std::to_string(i), t, T(titles[i]), {-330.0f + 330.0f * (float)i, 250}, {300, 50},
            [self, i] {
                if (self) self->OpenPage(i);
            });
    }
    auto* loading = Node("Loading", t, kCenter, {0, 0}, {800, 40});
    web->loadingPage = loading;
    Panel("Track", loading->transform(), kCenter, {0, 0}, {800, 16}, Color(0.8f, 0.82f, 0.86f, 1));
    auto* bar = Panel("Bar", loading->transform(), {0, 0.5f}, {0, 0}, {800, 16}, kAccent);
    // Anchored and pivoted at its left end, so a change of x scale makes the bar grow from left to
    // right. With the pivot in the middle it would spread both ways.
    bar->gameObject()->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
    web->loadingBar = bar->transform();
    loading->SetActive(false);
    return page;
}

// The camera page only switches the tablet into camera mode.
engine::GameObject* BuildCameraPage(engine::Transform* pages, TabletMainPanel* screen) {
    // Has no TabletPanel and nothing to look at; its one component holds the screen it acts on.
    auto* page = PageRoot("CameraPage", pages, false);
    page->AddComponent<PhotoCapturer>()->tabletPanel = screen;
    return page;
}

// The full-screen camera view: a viewfinder of the photo square, the zoom and
// the buttons; then the captured photo with save and discard.
NewPhotoCapturer* BuildCapturer(engine::Transform* canvas, Tablet* tablet) {
    auto* root = Stretched("PhotoCapturer", canvas);
    auto* cap = root->AddComponent<NewPhotoCapturer>();
    Ref<Tablet> tab = tablet;
    // The live view and the taken photo are separate branches of one root, so the capturer can
    // swap them by switching two objects.
    auto* live = Stretched("Live", root->transform());
    const Color frame(1, 1, 1, 0.9f);
    // The 500 px square at the centre of a 1280 x 720 window is about 750 canvas units.
    const float half = 375;
    Panel("FrameTop", live->transform(), kCenter, {0, half}, {2 * half, 4}, frame);
    Panel("FrameBottom", live->transform(), kCenter, {0, -half}, {2 * half, 4}, frame);
    Panel("FrameLeft", live->transform(), kCenter, {-half, 0}, {4, 2 * half}, frame);
    Panel("FrameRight", live->transform(), kCenter, {half, 0}, {4, 2 * half}, frame);
    Btn("Capture", live->transform(), T("tablet_camera_capture"), {700, 0}, {220, 90}, [tab] {
        if (tab) tab->Capture();
    });
    auto* zoomBack = Panel("Zoom", live->transform(), kCenter, {-700, 0}, {24, 400}, Color(0.2f, 0.2f, 0.25f, 0.8f));
    auto* zoom = zoomBack->gameObject()->AddComponent<engine::Slider>();
    zoom->direction = engine::SliderDirection::BottomToTop;
    // The limits go in before the value, because a slider holds its value within its range. It
    // starts at the top, 60, without calling its listeners, and the tablet and the capturer share
    // this one slider.
    zoom->minValue = 20;
    zoom->maxValue = 60;
    zoom->SetValueWithoutNotify(60);
    tablet->zoomSlider = zoom;
    cap->slider = zoom;
    cap->livePanel = live;

    // Covers the whole 1920 x 1080 canvas and is added after the live branch, so it darkens the
    // viewfinder while a photo is looked at.
    auto* shot = Panel("Photo", root->transform(), kCenter, {0, 0}, {1920, 1080}, Color(0, 0, 0, 0.85f))->gameObject();
    auto* raw = engine::CreateGameObject("Image", shot->transform());
    auto* rt = raw->AddComponent<engine::RectTransform>();
    // Square, like the viewfinder, so the photo is not stretched.
    rt->SetSize({700, 700});
    cap->photoSlot = raw->AddComponent<engine::RawImage>();
    Btn("Save", shot->transform(), T("tablet_camera_save"), {600, 80}, {240, 80}, [tab] {
        if (tab) tab->SavePhoto();
    });
    Btn("Discard", shot->transform(), T("tablet_camera_discard"), {600, -40}, {240, 80}, [tab] {
        if (tab) tab->RemovePhoto();
    });
    shot->SetActive(false);
    cap->photoPanel = shot;

    // Added last, so the flash covers the viewfinder and the photo alike.
    auto* flash = Panel("Flash", root->transform(), kCenter, {0, 0}, {1920, 1080}, Color(1, 1, 1, 0.9f))->gameObject();
    flash->SetActive(false);
    cap->flasEffect = flash;
    cap->sound = root->AddComponent<engine::AudioSource>();
    // Without this the shutter would sound whenever the camera view is switched on.
    cap->sound->playOnAwake = false;
    cap->sound->clip = engine::AudioClip::CreateNoise("shutter", 0.08f, 0.35f);
    // The whole view starts hidden; the flags of its parts set above stay as they are and take
    // effect once the root is shown.
    root->SetActive(false);
    return cap;
}

// The pointing hand: its fingertip at the origin, the palm below and to the
// right, a little before the screen (-z) so it never sinks into it.
engine::GameObject* BuildPointingHand(engine::Transform* parent) {
    auto* hand = engine::CreateGameObject("PointingHand", parent);
    // Adds one box to the hand. The tilt is in degrees about z, in the plane of the screen, so it
    // does not bring a part nearer to the glass.
    auto part = [&](const char* name, Vector3 size, Vector3 at, float tilt) {
        auto* go = engine::CreateMeshObject(name, engine::Mesh::CreateBox(size), kSkin, hand->transform());
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, tilt));
        // Its faces towards the player are seldom sunlit: a little glow of its own keeps it skin, not a shadow.
        if (auto m = go->GetComponent<engine::MeshRenderer>()->sharedMaterial()) {
            m->EnableKeyword(engine::ShaderProperty::EmissionKeyword);
            m->SetColor(engine::ShaderProperty::EmissionColor, kSkin * 0.6f);
        }
    };
    // The finger is 0.075 long with its centre 0.036 down, so its upper end comes out about at the
    // origin, the point that gets placed on the screen. Its back is 4 mm before that point, and
    // the other parts lie further out.
    part("Index", {0.016f, 0.075f, 0.016f}, {0.004f, -0.036f, -0.012f}, 8);
    part("Fingers", {0.05f, 0.024f, 0.026f}, {0.024f, -0.082f, -0.02f}, 8);
    part("Palm", {0.068f, 0.075f, 0.028f}, {0.03f, -0.125f, -0.026f}, 8);
    part("Thumb", {0.014f, 0.045f, 0.016f}, {-0.012f, -0.1f, -0.024f}, -30);
    // Scales about the fingertip, which therefore stays at the origin; the 4 mm gap shrinks to 3.2
    // mm.
    hand->transform()->SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
    hand->SetActive(false);
    return hand;
}

}  // namespace

void BuildTownTablet(GameUi& ui) {
    auto* inv = engine::FindObjectOfType<PlayerInventory>();
    // The tablet is built onto the item in inventory slot 1, so the player and that item must
    // exist by now. Without them nothing below is made, the purchase-photo rig included.
    if (!inv || !inv->inventoryList[1]) return;
    engine::GameObject* model = inv->inventoryList[1].get();

    // The model: a dark bezel with the screen drawn on its front face.
    model->transform()->SetLocalPosition(kRest);
    model->transform()->SetLocalScale(kModelScale);
    // Taking it out slides it up to this pose, not to the bare item's.
    if (auto* item = model->GetComponent<HandItem>()) {
        item->restPosition = kRest;
        item->restTaken = true;
    }
    auto* tablet = model->AddComponent<Tablet>();
    auto* parent = model->transform()->parent();
    // Both poses are siblings of the model, not its children, so they stay put in the parent's
    // space while the model moves between them. The photo pose is the rest pose lowered to y -0.5.
    auto* defPos = engine::CreateGameObject("TabletDefPos", parent);
    defPos->transform()->SetLocalPosition(kRest);
    auto* photoPos = engine::CreateGameObject("TabletPhotoPos", parent);
    photoPos->transform()->SetLocalPosition({0, -0.5f, 0.46f});
    tablet->defPos = defPos->transform();
    tablet->photoPos = photoPos->transform();
    tablet->cam = engine::Camera::main();
    tablet->photoCam = engine::Camera::main();
    inv->tablet = tablet;

    // The screen: a canvas drawn into a texture on the model's face, hit through it.
    auto* face = engine::CreatePrimitive(engine::PrimitiveType::Quad, "TabletFace", model->transform());
    face->transform()->SetLocalPosition({0, 0, kModelFront});
    // The quad inherits the model's stretch, so its size is divided by it first: 0.52 / 1.556
    // gives 0.334, which the model scales back to 0.52 m. Without this the screen would overhang
    // the bezel.
    face->transform()->SetLocalScale({kFaceSize.x / kModelScale.x, kFaceSize.y / kModelScale.y, 1.0f});
    auto screenTexture = std::make_shared<engine::RenderTexture>((int)kScreenSize.x, (int)kScreenSize.y);
    screenTexture->name = "TabletScreen";
    // Unlit, so the pages read the same in sun and shade.
    auto faceMaterial = std::make_shared<engine::Material>("Unlit", "TabletFace");
    faceMaterial->SetMainTexture(screenTexture);
    face->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(faceMaterial);
    auto* canvasGo = Canvas("TabletCanvas", 40);
    auto* canvas = canvasGo->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    // Equal to the texture's size, so the canvas is drawn at scale 1 and one unit is one pixel.
    canvas->referenceResolution = kScreenSize;
    canvas->targetTexture = screenTexture;
    // The same quad that shows the texture is where pointing is tested, through the camera set
    // below, so a point on the glass can be turned into a place on the canvas.
    canvas->surface = face->transform();
    canvas->worldCamera = engine::Camera::main();
    auto* screenGo = Stretched("TabletScreen", canvasGo->transform());
    auto* screen = screenGo->AddComponent<TabletMainPanel>();
    auto* frame = Panel("Frame", screenGo->transform(), kCenter, {0, 0}, kScreenSize, kScreen);
    auto* pages = Stretched("Pages", frame->transform());
    auto* opener = pages->AddComponent<PanelOpener>();
    screen->opener = opener;
    tablet->tabletInfoPanel = frame->gameObject();
    // The Page constants index this list, for the app buttons as well as for the loops below, and
    // 0 has to be the home page. Add or move a page here only together with its constant.
    opener->panels = {BuildHome(pages->transform(), opener, inv),
                      BuildSaleSite(pages->transform()),
                      BuildGallery(pages->transform()),
                      BuildCameraPage(pages->transform(), screen),
                      BuildTaxPage(pages->transform()),
                      BuildWeb(pages->transform()),
                      PageRoot("Feedback", pages->transform())};
    {
        engine::GameObject* page = opener->panels[kFeedback].get();
        auto* show = page->AddComponent<FeedbackOnShow>();
        // The form is created once its page exists, as it needs a parent. The page is still
        // hidden, so the form is in place before it is first shown.
        show->panel = TabletFeedBacksPanel::Create(page->transform());
    }
    // Starts at 1, since the home page needs no way to itself. The camera page is left out as
    // well, because it only hands over to the camera view.
    for (int i = 1; i < (int)opener->panels.size(); ++i) {
        if (i == kCamera) continue;
        // The feedback form's title runs along the top, so its way home sits below.
        const Vector2 home = i == kFeedback ? Vector2{470, -315} : Vector2{470, 315};
        Btn("Home", opener->panels[(size_t)i]->transform(), T("tablet_home"), home, {140, 50},
            [o = Ref<PanelOpener>(opener)] {
                if (o) o->OpenPanel(0);
            });
    }
    // The camera's viewfinder fills the window, so it stays on a screen canvas.
    tablet->photoCapturer = BuildCapturer(Canvas("TabletCameraCanvas", 40)->transform(), tablet);
    // Switched off from the top only: the frame and pages keep their own flags and come back as
    // they were when the screen is shown.
    screenGo->SetActive(false);

    // The hand hangs beside the model and not under it, or the model's uneven stretch would
    // distort it. At z 0.44 it starts about 9 mm nearer the camera than the screen face, which
    // lies near 0.449.
    tablet->handPos = BuildPointingHand(parent)->transform();
    tablet->handPos->SetLocalPosition({0.1f, -0.15f, 0.44f});
    // The hand keeps to the fingertip closely; the item's default gap suits a far bigger screen.
    tablet->handMinDis = 0.004f;
    if (ui.manager) ui.manager->tabletPanel = screen;

    // The purchase photos: a hidden camera facing a pose out in the fields.
    auto* rig = engine::CreateGameObject("CarScreenShotHandler");
    auto* handler = rig->AddComponent<CarScreenShotHandler>();
    auto* pose = engine::CreateGameObject("CarPhotoPose", rig->transform());
    pose->transform()->SetPosition({-90, 0, -90});
    auto* camGo = engine::CreateGameObject("CarPhotoCamera", rig->transform());
    // 4.5 m off on both x and z, so the car is seen from a corner, about 6.4 m away on the ground.
    // Looking at a height of 0.6 from 1.8 tips the view down by roughly 11 degrees.
    camGo->transform()->SetPosition({-90 + 4.5f, 1.8f, -90 - 4.5f});
    camGo->transform()->LookAt(Vector3(-90, 0.6f, -90));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 40;
    // Kept inactive so that it does not draw the empty field every frame; the handler holds the
    // camera for when a photo is wanted.
    camGo->SetActive(false);
    handler->cameraToUse = cam;
    handler->renderTexture = std::make_shared<engine::RenderTexture>(512, 320);
    handler->carScreenShotTakingPosition = pose->transform();
    // The office is optional here: if the scene has none, the handler is simply left without one.
    if (auto* office = engine::FindObjectOfType<Office>()) handler->office = office;

    if (DeveloperSettings::Enabled()) engine::CreateGameObject("NewSSManager")->AddComponent<NewSSManager>();

    // Comes last, so the hook is given a tablet whose screen, camera view and hand are already
    // joined up.
    AddScriptedTablet(tablet, inv);
}

}  // namespace scenekit
