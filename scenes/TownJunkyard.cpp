// The junkyard west of the office, north of the road: a fenced dirt yard with
// rusty wrecks and loose scrap on their spots, the scrap buyer at his hut and
// the black-market dealer by the gate, with the dealer's screen (his tools
// and the paid car catalogue).
#include <cmath>
#include <string>

#include "base/hub/HubServices.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "scenes/SceneKit.h"
#include "scenes/TownAreaParts.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/blackmarket/BlackMarket.h"
#include "trading/catalogue/CarDetails.h"
#include "trading/junkyard/Junkyard.h"
#include "ui/inventory/HandTools.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/UIWidgets.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

const Color kRust{0.48f, 0.24f, 0.12f};
const Color kRustDark{0.33f, 0.17f, 0.1f};
const Color kScrap{0.5f, 0.48f, 0.46f};
const Color kDirt{0.36f, 0.3f, 0.22f};
const Color kFence{0.42f, 0.42f, 0.4f};
// The yard (m): x -95..-60, z -60..-20, the gate on its road side.
constexpr const layout::Lot& kYardSite = layout::Site("Junkyard");
// Fence, dirt and most props are derived from these bounds, so they follow when the lot changes.
// kNorth is the gate side; kSouth is the far end.
constexpr float kWest = kYardSite.minX, kEast = kYardSite.maxX, kSouth = kYardSite.minZ, kNorth = kYardSite.maxZ;
// Half the opening: the gate is 8 m wide, centred on kGateX.
constexpr float kGateX = kYardSite.At("Gate").x, kGateHalf = 4.0f;

// A knocked-off piece drops to the ground beside its wreck.
class DropToGround : public engine::MonoBehaviour {
public:
    static constexpr float kFallTime = 0.35f;  // s
    // Height of the piece's centre. A MetalPiece is 0.06 thick, so lying flat its underside ends
    // at 0.02, about level with the top of the dirt.
    static constexpr float kRest = 0.05f;      // m above the ground
    // The fall begins from wherever the piece has been put by the time Start runs.
    void Start() override { StartCoroutine(Fall()); }

private:
    // Picks the landing point once, then moves the piece there over the following frames. A wreck
    // that moves or vanishes during the fall no longer matters.
    engine::Coroutine Fall() {
        engine::Transform* t = transform();
        const Vector3 from = t->position();
        // Out of the nearest wreck's footprint, so it lies where the player can see it.
        Vector3 to(from.x, kRest, from.z);
        // Only x and z count in the search, so a piece knocked off high up still finds the wreck
        // right under it.
        RustObject* nearest = nullptr;
        float best = 1e9f;
        for (RustObject* r : engine::FindObjectsOfType<RustObject>()) {
            const Vector3 d = r->transform()->position() - from;
            const float dist = d.x * d.x + d.z * d.z;
            if (dist < best) best = dist, nearest = r;
        }
        // best is a squared distance, so 16 means 4 m. A piece 4.5 m from the nearest wreck gives
        // 20.25 and drops straight down.
        if (nearest && best < 16.0f) {
            const Vector3 c = nearest->transform()->position();
            // Pushes the piece outwards from the wreck's centre, through the point where it
            // started, to 2.7 m from that centre. The van's corners lie about 2.49 m out and the
            // sedan's about 2.33, so it clears the body in any direction. A piece 1 m to the side
            // of the centre lands 2.7 m to that same side.
            Vector3 out(from.x - c.x, 0, from.z - c.z);
            const float len = std::sqrt(out.x * out.x + out.z * out.z);
            // Right over the centre there is no direction to scale, and dividing by a length near
            // zero would throw the piece far off, so it goes along x instead.
            if (len > 0.01f) out = out * (1.0f / len);
            else out = Vector3(1, 0, 0);
            to = Vector3(c.x + out.x * 2.7f, kRest, c.z + out.z * 2.7f);
        }
        for (float s = 0; s < kFallTime; s += engine::Time::deltaTime) {
            const float k = s / kFallTime;
            // Squaring k makes the piece gather speed like a fall: halfway through the time it has
            // covered only a quarter of the way.
            t->SetPosition(from + (to - from) * (k * k));
            co_await engine::NextFrame();
        }
        // The loop ends before k reaches 1, so this puts the piece exactly on its landing point.
        // It also covers a frame longer than the whole fall.
        t->SetPosition(to);
    }
};

engine::GameObject* Collectable(const char* name, engine::MeshPtr mesh, const Color& c, const Vector3& hit,
                                engine::Transform* parent) {
    // Shared base of the knocked-off piece and the loose scrap: the mesh, the layer the player can
    // aim at, a collider of its own size and the RustMetalPart that makes it collectable.
    auto* go = engine::CreateMeshObject(name, std::move(mesh), c, parent);
    go->layer = GameLayers::Interact;
    // A little larger than the piece: easy to aim at on the ground.
    go->AddComponent<engine::BoxCollider>()->SetSize(hit);
    go->AddComponent<RustMetalPart>();
    return go;
}

// Handed to each wreck as its metal part. Unlike the loose scrap it starts up at the wreck, so it
// is the one that needs DropToGround.
engine::GameObject* MetalPiece(engine::Transform* parent) {
    auto* go = Collectable("MetalPiece", engine::Mesh::CreateBox({0.3f, 0.06f, 0.22f}), kRust, {0.6f, 0.3f, 0.6f},
                           parent);
    go->AddComponent<DropToGround>();
    return go;
}

engine::GameObject* LoosePipe(engine::Transform* parent) {
    auto* go = Collectable("ScrapPipe", engine::Mesh::CreateCylinder(0.06f, 0.8f), kScrap, {0.8f, 0.3f, 0.8f},
                           parent);
    // The turn lays the upright cylinder on its side. Its centre is then at 0.07, the 0.06 radius
    // plus 1 cm.
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    go->transform()->SetLocalPosition({0, 0.07f, 0});
    return go;
}

engine::GameObject* LoosePlate(engine::Transform* parent) {
    auto* go = Collectable("ScrapPlate", engine::Mesh::CreateBox({0.55f, 0.04f, 0.4f}), kRustDark,
                           {0.7f, 0.3f, 0.6f}, parent);
    // Half the 0.04 thickness plus 1 cm. On a scrap spot at y 0 the top is at 0.05, above the
    // dirt's 0.021.
    go->transform()->SetLocalPosition({0, 0.03f, 0});
    return go;
}

// A wreck: the body is one collider on the "RustCar" layer; the hood is a part of its own.
engine::GameObject* Wreck(engine::Transform* parent, const char* name, const Vector3& body, const Vector3& cabin,
                          float cabinZ, const Color& tint) {
    // The root's origin is on the ground under the middle of the body, which hangs 0.25 m above
    // it. The hood sits towards +z, so that end is the front.
    auto* root = engine::CreateGameObject(name, parent);
    root->layer = GameLayers::RustCar;
    auto* rust = root->AddComponent<RustObject>();
    rust->metalParts = {&MetalPiece};
    // For looks only; hits go to the root's collider. For the sedan, 0.7 high, the centre is at
    // 0.6 and the body spans 0.25 to 0.95.
    auto* bodyGo = LocalBlock("Body", body, {0, body.y / 2 + 0.25f, 0}, tint, root->transform(), false);
    (void)bodyGo;
    auto* col = root->AddComponent<engine::BoxCollider>();
    // One box from the ground to the roof, as long and wide as the body. For the sedan that is 0.7
    // + 0.55 + 0.25 = 1.5 m high, centred at 0.75.
    col->SetSize({body.x, body.y + cabin.y + 0.25f, body.z});
    col->SetCenter({0, (body.y + cabin.y + 0.25f) / 2, 0});
    // Rests on top of the body. A negative cabinZ moves it back to make room for the hood: the
    // sedan's cabin ends at z 0.7 and its hood starts near 0.82.
    LocalBlock("Cabin", cabin, {0, body.y + 0.25f + cabin.y / 2, cabinZ}, kRustDark, root->transform(), false);
    // 0.29 is the 0.25 clearance plus half the hood's 0.08 thickness, so it lies flush on the
    // body.
    auto* hood = LocalBlock("Hood", {body.x * 0.9f, 0.08f, body.z * 0.28f}, {0, body.y + 0.29f, body.z * 0.33f},
                            Color(0.55f, 0.3f, 0.15f), root->transform(), false);
    hood->layer = GameLayers::RustCar;
    hood->AddComponent<engine::BoxCollider>()->SetSize({body.x * 0.9f, 0.2f, body.z * 0.28f});
    // The link back lets the hood reach the wreck it belongs to.
    hood->AddComponent<RustPartObject>()->rust = rust;
    for (float x : {-body.x / 2, body.x / 2})
        for (float z : {-body.z * 0.32f, body.z * 0.32f}) {
            auto* w = engine::CreateMeshObject("FlatTyre", engine::Mesh::CreateCylinder(0.32f, 0.22f),
                                               Color(0.12f, 0.12f, 0.12f), root->transform());
            // The centre is lower than the 0.32 radius, so each tyre sinks 4 cm into the ground
            // and looks flat.
            w->transform()->SetLocalPosition({x, 0.28f, z});
            w->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
        }
    auto* dust = engine::CreateMeshObject("DoneDust", engine::Mesh::CreateCylinder(2.6f, 0.05f),
                                          Color(0.55f, 0.48f, 0.38f, 0.8f), root->transform());
    dust->transform()->SetLocalPosition({0, 0.03f, 0});
    // Built hidden and handed to the RustObject as its doneEffect; nothing here switches it on.
    dust->SetActive(false);
    rust->doneEffect = dust;
    return root;
}

// The yard takes these two as its wreck prefabs, which is why they need nothing but a parent. Each
// call builds a new wreck.
engine::GameObject* WreckSedan(engine::Transform* parent) {
    return Wreck(parent, "RustySedan", {1.8f, 0.7f, 4.3f}, {1.6f, 0.55f, 2.0f}, -0.3f, kRust);
}
engine::GameObject* WreckVan(engine::Transform* parent) {
    return Wreck(parent, "RustyVan", {1.9f, 0.9f, 4.6f}, {1.8f, 0.9f, 3.0f}, -0.6f, Color(0.4f, 0.3f, 0.2f));
}

// The origin is at the feet, so a figure can be placed at y 0. The parts stack up from there: legs
// to 0.8, torso to 1.42, head from 1.44 to 1.72, all within the 1.8 m collider.
engine::GameObject* Figure(const char* name, engine::Transform* parent, const Color& shirt, const Color& trousers) {
    auto* root = engine::CreateGameObject(name, parent);
    auto part = [&](const char* n, engine::MeshPtr mesh, const Color& c, const Vector3& at) {
        auto* go = engine::CreateMeshObject(n, std::move(mesh), c, root->transform());
        go->transform()->SetLocalPosition(at);
    };
    part("Legs", engine::Mesh::CreateBox({0.34f, 0.8f, 0.22f}), trousers, {0, 0.4f, 0});
    part("Torso", engine::Mesh::CreateBox({0.46f, 0.62f, 0.28f}), shirt, {0, 1.11f, 0});
    part("Head", engine::Mesh::CreateSphere(0.14f, 12, 8), Color(0.8f, 0.63f, 0.5f), {0, 1.58f, 0});
    // The figure is what the player talks to.
    root->layer = GameLayers::Interact;
    auto* c = root->AddComponent<engine::BoxCollider>();
    c->SetSize({0.7f, 1.8f, 0.6f});
    c->SetCenter({0, 0.9f, 0});
    return root;
}

// A first day's junkyard: a game loaded mid-week gets no day notice, so the
// yard fills once the loading is done when nothing has come.
class JunkyardFirstFill : public engine::MonoBehaviour {
public:
    // Set by BuildYard as soon as the component is added, and tested again before use because the
    // wait may be long.
    engine::Ref<Junkyard> yard;
    void Start() override { StartCoroutine(Run()); }

private:
    engine::Coroutine Run() {
        // The saved managers load first; a new game's first day notice comes with them.
        co_await engine::WaitWhile([] {
            // With no saver registered the condition is false at once, so the wait ends and the
            // yard can still fill.
            GameSaver* saver = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
            return saver && !saver->loadFinished();
        });
        // One more frame lets a day notice that came with the load be handled before the yard is
        // checked.
        co_await engine::NextFrame();
        // Fills the yard only if it is still empty; otherwise a yard already filled by a day
        // notice would be filled twice.
        if (yard && yard->oldAllObject.empty()) yard->NewDay();
    }
};

// --- the dealer's screen ---

CarDetailsPanel* BuildCatalogue(engine::Transform* page) {
    // The component sits on a child of its own, while the tiles, the detail page and the Back
    // button go straight under the page.
    auto* go = engine::CreateGameObject("CarDetailsPanel", page);
    auto* cat = go->AddComponent<CarDetailsPanel>();
    Label("Title", page, T("catalogue_title"), 46, kCenter, {0, 320}, {1100, 64});
    auto* tiles = Node("Tiles", page, kCenter, {0, -10}, {1140, 560});
    cat->carButtonsPanel = tiles;
    engine::Ref<CarDetailsPanel> self(cat);
    // The same i goes into the click handler and gives the tile's place in carDetailButtons. The
    // two must agree, or a click would open another car's page than the tile shows.
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows; i / 3 must stay a whole-number division to give the row.
        // Tile 4 is column 1, row 1, so it lands at (0, -140). The steps leave 25 between tiles
        // across and 20 down.
        const Vector2 at{-375.0f + 375.0f * float(i % 3), 140.0f - 280.0f * float(i / 3)};
        auto* bg = Panel("Tile" + std::to_string(i), tiles->transform(), kCenter, at, {350, 260},
                         Color(0.16f, 0.18f, 0.24f, 1));
        auto* b = bg->gameObject()->AddComponent<engine::Button>();
        b->targetGraphic = bg;
        // i is captured by value, so each button keeps its own number after the loop moves on.
        b->onClick.Add(b, [self, i] {
            if (self) self->OpenCarDetailPage(i);
        });
        auto* tile = bg->gameObject()->AddComponent<CarDetailButton>();
        tile->tierBackgroundImage = Panel("Tier", bg->transform(), kCenter, {0, 60}, {330, 120}, Color(0.3f, 0.32f, 0.4f, 1));
        tile->carIcon = Panel("Icon", bg->transform(), kCenter, {0, 60}, {200, 90}, Color(0.75f, 0.75f, 0.8f, 1));
        tile->carNameTxt = Label("Name", bg->transform(), "", 28, kCenter, {0, -30}, {330, 40});
        tile->priceTxt = Label("Price", bg->transform(), "", 24, kCenter, {0, -85}, {330, 40});
        tile->priceTxt->color = Color(0.95f, 0.7f, 0.25f);
        cat->carDetailButtons.emplace_back(tile);
    }
    // The detail page over the tiles.
    auto* pageGo = Panel("DetailPage", page, kCenter, {0, -10}, {1140, 560}, Color(0.12f, 0.13f, 0.17f, 1));
    auto* detail = pageGo->gameObject()->AddComponent<CarDetailPage>();
    cat->carDetailPage = detail;
    // The group is on the detail page's own object, so fading it leaves the tiles alone.
    cat->carDetailPageCanvasGroup = pageGo->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* p = pageGo->transform();
    detail->tierBackground = Panel("Tier", p, kCenter, {-330, 120}, {420, 260}, Color(1, 1, 1, 1));
    detail->carIcon = Panel("Icon", p, kCenter, {-330, 120}, {300, 150}, Color(0.8f, 0.8f, 0.85f, 1));
    detail->carNameTxt = Label("Name", p, "", 38, kCenter, {-330, -40}, {520, 50});
    detail->tierLevelTxt = Label("TierText", p, "", 28, kCenter, {-330, -90}, {520, 40});
    // Adds a caption and an empty value beside it, and returns only the value. The caption is
    // translated once, here, and not touched again.
    auto row = [&](const char* name, const char* key, float y) {
        auto* l = Label(std::string(name) + "Label", p, T(key), 26, kCenter, {130, y}, {300, 38},
                        engine::TextAnchor::MiddleLeft);
        l->color = Color(0.7f, 0.72f, 0.78f);
        return Label(name, p, "", 26, kCenter, {390, y}, {300, 38}, engine::TextAnchor::MiddleLeft);
    };
    detail->marketValueTxt = row("MarketValue", "catalogue_market_value", 230);
    detail->minMaxYearTxt = row("Years", "catalogue_years", 190);
    detail->maxSpeedTxt = row("TopSpeed", "catalogue_top_speed", 150);
    detail->vehicleTypeTxt = row("Body", "catalogue_body", 110);
    // Like row, but the value is a plain white square, returned so that the detail page can show
    // the car's status with it.
    auto mark = [&](const char* name, const char* key, float y) {
        Label(std::string(name) + "Label", p, T(key), 26, kCenter, {130, y}, {300, 38}, engine::TextAnchor::MiddleLeft)
            ->color = Color(0.7f, 0.72f, 0.78f);
        return Panel(name, p, kCenter, {300, y}, {30, 30}, Color(1, 1, 1, 1));
    };
    detail->iapStatusIcon = mark("StoreMark", "catalogue_store_car", 60);
    detail->tuningStatusIcon = mark("TuningMark", "catalogue_new_tuning", 20);
    detail->specialEditionStatusIcon = mark("SpecialMark", "catalogue_special_edition", -20);
    detail->luxuryStatusIcon = mark("LuxuryMark", "catalogue_luxury", -60);
    Label("DefaultKitsLabel", p, T("catalogue_default_kits"), 24, kCenter, {0, -120}, {1080, 34})->color =
        Color(0.7f, 0.72f, 0.78f);
    detail->defaultKitsTxt = Label("DefaultKits", p, "", 26, kCenter, {0, -155}, {1080, 36});
    Label("AddableKitsLabel", p, T("catalogue_addable_kits"), 24, kCenter, {0, -195}, {1080, 34})->color =
        Color(0.7f, 0.72f, 0.78f);
    detail->addableKitsTxt = Label("AddableKits", p, "", 26, kCenter, {0, -230}, {1080, 36});
    // Hidden at first, so the catalogue opens on its tiles.
    pageGo->gameObject()->SetActive(false);
    // Belongs to the page and not to the detail page, so it is there in both views and one Back
    // handles both. Its top edge at -300 is below the detail page's bottom at -290, so it is never
    // covered.
    ButtonWidget("Back", page, T("catalogue_back"), kCenter, {0, -330}, {260, 60}, [self] {
        if (self) self->Back();
    });
    return cat;
}

// Uses ui.manager and its mainPanels untested; the caller checks both. The nesting is root, holder
// with the dark backdrop, box, and in the box two pages of equal size that take turns.
BlackMarketPanel* BuildBlackMarketPanel(GameUi& ui) {
    auto* root = Stretched("BlackMarketPanelRoot", ui.manager->mainPanels->transform());
    // Switched off before anything is built under it, so the screen stays closed until it is
    // opened.
    root->SetActive(false);
    auto* holder = Stretched("BlackMarketPanel", root->transform());
    holder->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.35f);
    auto* box = Panel("Box", holder->transform(), kCenter, {0, 0}, {1200, 760}, palette::kPanel)->transform();
    auto* panel = holder->AddComponent<BlackMarketPanel>();
    engine::Ref<BlackMarketPanel> self(panel);

    auto* opener = box->gameObject()->AddComponent<PanelOpener>();
    auto* tools = Node("ToolsPage", box, kCenter, {0, 0}, {1200, 760});
    auto* catalogue = Node("CataloguePage", box, kCenter, {0, 0}, {1200, 760});
    // The order gives the page numbers: 0 is the tools, 1 the catalogue. The Catalogue button's
    // OpenPanel(1) depends on it.
    opener->panels = {tools, catalogue};
    auto* t = tools->transform();
    Label("Title", t, T("blackmarket_title"), 50, kCenter, {0, 320}, {1100, 70});
    Label("Hint", t, T("blackmarket_hint"), 26, kCenter, {0, 260}, {1100, 40})->color = Color(0.7f, 0.72f, 0.78f);
    // Builds one tool's card and writes its price label and buy button straight into the panel
    // fields passed by reference. The id goes to UnLock on a click and also picks the picture's
    // colour; one that is neither tablet nor hammer gets the light grey. The card is returned so
    // that more can be added to it.
    auto tool = [&](const char* name, const char* key, float x, int id, engine::Ref<engine::Text>& price,
                    engine::Ref<engine::Button>& button) {
        auto* card = Panel(std::string(name) + "Card", t, kCenter, {x, 40}, {360, 320}, Color(0.16f, 0.18f, 0.24f, 1));
        Label("Name", card->transform(), T(key), 40, kCenter, {0, 100}, {340, 56});
        const Color picture = id == BlackMarketPanel::kTablet   ? Color(0.15f, 0.15f, 0.18f, 1)
                              : id == BlackMarketPanel::kHammer ? Color(0.55f, 0.4f, 0.25f, 1)
                                                                : Color(0.72f, 0.74f, 0.78f, 1);
        Panel("Picture", card->transform(), kCenter, {0, 20}, {120, 80}, picture);
        price = Label("Price", card->transform(), "", 32, kCenter, {0, -60}, {340, 44});
        price->color = Color(0.95f, 0.7f, 0.25f);
        button = ButtonWidget(std::string(name) + "Buy", card->transform(), T("blackmarket_buy"), kCenter, {0, -120},
                              {260, 60}, [self, id] {
                                  if (self) self->UnLock(id);
                              });
        return card;
    };
    // At 360 wide and 390 apart, the three cards have 30 between them.
    tool("Tablet", "blackmarket_tablet", -390, BlackMarketPanel::kTablet, panel->tabletPriceText, panel->tabletBttn);
    tool("Hammer", "blackmarket_hammer", 0, BlackMarketPanel::kHammer, panel->hammerPriceText, panel->hammerBttn);
    auto* picks = tool("LockPick", "blackmarket_lockpick", 390, BlackMarketPanel::kLockPick, panel->lockPickPriceText,
                       panel->lockPickBttn);
    // Only the lock picks show how many are carried. The card's top edge is at 160, so at 180 the
    // label sits just above it.
    panel->lockPickCountText = Label("Carried", picks->transform(), "", 24, kCenter, {0, 180}, {340, 34});
    panel->lockPickCountText->color = Color(0.7f, 0.72f, 0.78f);
    engine::Ref<PanelOpener> pages(opener);
    ButtonWidget("Catalogue", t, T("blackmarket_catalogue"), kCenter, {-150, -240}, {300, 64}, [pages] {
        if (pages) pages->OpenPanel(1);
    });
    ButtonWidget("Close", t, T("service_close"), kCenter, {180, -240}, {260, 64}, [self] {
        if (self) self->Close();
    });
    CarDetailsPanel* cat = BuildCatalogue(catalogue->transform());
    // The catalogue and the main panel share one opener, so either can change the page.
    cat->panelOpener = opener;
    panel->pages = opener;
    panel->catalogue = cat;
    catalogue->SetActive(false);
    // Registered once the panel, both pages and the catalogue are wired together.
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

// --- the yard ---

Yard BuildYard() {
    // Collects the yard, the scrap buyer and the dealer, which BuildTownJunkyard wires up
    // afterwards.
    Yard out;
    auto* root = engine::CreateGameObject("Junkyard");
    // The root stays at the origin: the layout gives world metres and they are passed on as local
    // positions. Moving the root would shift the blocks but not the spots and figures, which are
    // placed in world space.
    auto* rt = root->transform();
    const float cx = (kWest + kEast) / 2, cz = (kSouth + kNorth) / 2;
    // Spans 0.001 to 0.021 in height, just clear of the ground at 0, so the two surfaces don't
    // flicker through each other.
    LocalBlock("Dirt", {kEast - kWest, 0.02f, kNorth - kSouth}, {cx, 0.011f, cz}, kDirt, rt, false);
    // The fence, open at the gate on the road side.
    const float h = 1.8f;
    LocalBlock("FenceWest", {0.15f, h, kNorth - kSouth}, {kWest, h / 2, cz}, kFence, rt);
    LocalBlock("FenceEast", {0.15f, h, kNorth - kSouth}, {kEast, h / 2, cz}, kFence, rt);
    LocalBlock("FenceFar", {kEast - kWest, h, 0.15f}, {cx, h / 2, kSouth}, kFence, rt);
    // The gate side is what remains of the yard's width on either side of the opening: of 35 m, 8
    // are the gate and the two pieces share 27.
    const float leftLen = (kGateX - kGateHalf) - kWest, rightLen = kEast - (kGateX + kGateHalf);
    LocalBlock("FenceGateWest", {leftLen, h, 0.15f}, {kWest + leftLen / 2, h / 2, kNorth}, kFence, rt);
    LocalBlock("FenceGateEast", {rightLen, h, 0.15f}, {kEast - rightLen / 2, h / 2, kNorth}, kFence, rt);
    // Hangs between 2.6 and 3.4 m, level with the tops of the posts, so there is room to pass
    // beneath.
    auto* gateSign = LocalBlock("GateSign", {6.0f, 0.8f, 0.1f}, {kGateX, 3.0f, kNorth}, Color(0.75f, 0.55f, 0.15f), rt, false);
    SignText(gateSign, {6.0f, 0.8f, 0.1f}, T("sign_junkyard"), Color(0.75f, 0.55f, 0.15f));
    for (float dx : {-kGateHalf, kGateHalf}) LocalBlock("GatePost", {0.3f, 3.4f, 0.3f}, {kGateX + dx, 1.7f, kNorth}, kFence, rt);
    // Stacks of old tyres and a crushed heap for the look of it.
    for (int i = 0; i < 4; ++i) {
        auto* tyre = engine::CreateMeshObject("TyreStack", engine::Mesh::CreateCylinder(0.4f, 0.25f),
                                              Color(0.1f, 0.1f, 0.1f), rt);
        // Each tyre is 0.25 high and the step is 0.26, which leaves a thin gap so they read as
        // separate tyres. The stack of four ends a little over 1 m up.
        tyre->transform()->SetLocalPosition({kWest + 2.0f, 0.13f + 0.26f * float(i), kSouth + 3.0f});
    }
    LocalBlock("CrushedHeap", {4.0f, 1.4f, 3.0f}, {kEast - 4.0f, 0.7f, kSouth + 3.5f}, kRustDark, rt);

    auto* yardGo = engine::CreateGameObject("JunkyardSpawner", rt);
    auto* yard = yardGo->AddComponent<Junkyard>();
    yard->spawnBreakableRange = {2, 5};
    yard->metalRange = {3, 7};
    // These prefabs are functions: each call builds a fresh object under the parent it is given.
    yard->rustyCarPrefab = {&WreckSedan, &WreckVan};
    yard->metalPrefabs = {&LoosePipe, &LoosePlate};
    // The count comes from the layout, so a wreck point added there becomes a spot here with no
    // other change.
    for (std::size_t i = 0; i < kYardSite.Count("Wreck"); ++i) {
        const layout::Point& p = kYardSite.At("Wreck", i);
        auto* spot = engine::CreateGameObject("WreckSpot" + std::to_string(i), rt);
        spot->transform()->SetPositionAndRotation({p.x, 0, p.z}, Quaternion::Euler(0, p.yaw, 0));
        yard->carSP.emplace_back(spot->transform());
    }
    for (std::size_t i = 0; i < kYardSite.Count("Scrap"); ++i) {
        const layout::Point& p = kYardSite.At("Scrap", i);
        auto* spot = engine::CreateGameObject("ScrapSpot" + std::to_string(i), rt);
        // Scrap takes its heading from its index and not from the layout: 0, 37, 74 degrees and so
        // on, so the pieces don't lie in line.
        spot->transform()->SetPositionAndRotation({p.x, 0, p.z}, Quaternion::Euler(0, 37.0f * float(i), 0));
        yard->metalSP.emplace_back(spot->transform());
    }
    out.junkyard = yard;
    // Added after both spot lists are complete, so the first fill has places to put things.
    yardGo->AddComponent<JunkyardFirstFill>()->yard = yard;

    // The scrap buyer at his hut in the east corner by the gate.
    const layout::Point& hut = kYardSite.At("Hut");
    LocalBlock("Hut", {4.0f, 2.8f, 3.0f}, {hut.x, 1.4f, hut.z}, Color(0.5f, 0.42f, 0.3f), rt);
    // 2.9 is the hut's 2.8 height plus half the roof's thickness; the roof juts out 0.3 m on each
    // side.
    LocalBlock("HutRoof", {4.6f, 0.2f, 3.6f}, {hut.x, 2.9f, hut.z}, Color(0.25f, 0.25f, 0.28f), rt, false);
    // Placed by fixed world numbers, not by a layout point, so the scales must be moved by hand if
    // the hut's point moves.
    LocalBlock("Scales", {1.2f, 0.9f, 0.8f}, {-67.6f, 0.45f, -26.2f}, Color(0.35f, 0.38f, 0.4f), rt);
    const layout::Point& buyer = kYardSite.At("Buyer");
    auto* man = Figure("JunkyardMan", rt, Color(0.25f, 0.35f, 0.2f), Color(0.3f, 0.25f, 0.2f));
    man->transform()->SetPositionAndRotation({buyer.x, 0, buyer.z}, Quaternion::Euler(0, buyer.yaw, 0));
    // On the figure's root, the same object that has the collider and the Interact layer, so
    // aiming at the man finds this component.
    out.man = man->AddComponent<JunkyardMan>();

    // The dealer keeps to the west corner by the gate, beside his crates.
    const layout::Point& crates = kYardSite.At("Crates");
    LocalBlock("Crates", {1.2f, 1.0f, 1.2f}, {crates.x, 0.5f, crates.z}, Color(0.35f, 0.25f, 0.15f), rt);
    // 1.35 is the lower crate's 1.0 height plus half of this one's 0.7.
    LocalBlock("CratesTop", {0.9f, 0.7f, 0.9f}, {crates.x, 1.35f, crates.z}, Color(0.3f, 0.22f, 0.12f), rt);
    const layout::Point& at = kYardSite.At("Dealer");
    auto* dealer = Figure("BlackMarketMan", rt, Color(0.1f, 0.1f, 0.12f), Color(0.12f, 0.12f, 0.15f));
    dealer->transform()->SetPositionAndRotation({at.x, 0, at.z}, Quaternion::Euler(0, at.yaw, 0));
    out.dealer = dealer->AddComponent<BlackMarketMan>();
    return out;
}

}  // namespace

// Builds the yard first, because the hammer hookup and the scripted part both need its objects.
void BuildTownJunkyard(GameUi& ui) {
    Yard yard = BuildYard();
    // The hammer must already exist when this runs; if none is found, the yard is left without one
    // to listen to.
    if (Hammer* hammer = engine::FindObjectOfType<Hammer>(true)) yard.junkyard->ListenTo(hammer);
    // This is the test BuildBlackMarketPanel relies on. Without a UI the yard and its people are
    // still built, just not the dealer's screen.
    if (ui.manager && ui.manager->mainPanels) BuildBlackMarketPanel(ui);
    AddScriptedJunkyard(yard);
}

}  // namespace scenekit
