// The bar on its lot north of the road: a room with a door to the south, the
// counter with the barman and his stools, two small tables, the card table
// with its camera and screen, and the back room with its stage, camera and
// timing game. Also the beer's effects on the player: the bottle in the hand,
// the drunk camera and fainting.
#include "scenes/TownAreaParts.h"
#include "scenes/TownBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/helpers/HVFormat.h"
#include "base/hub/PlayerEvents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "leisure/Bar.h"
#include "leisure/BarBackRoom.h"
#include "leisure/Blackjack.h"
#include "leisure/Drunk.h"
#include "scenes/PeopleLooks.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// Builds the town's bar from plain blocks, figures and interface widgets, and wires the gameplay
// components to them. BuildTownBar drives it: it turns the lot into a BarRoom and hands those
// limits to the helpers, so moving the lot moves the building with its contents. The building
// comes first, then the guests' places, the barman, the card table, the back room, the betting
// screen and the beer's effects. Buttons and sliders reach their panel through an engine::Ref
// tested on each call, so an event that outlives the panel does nothing. AddScriptedBar receives
// the finished pieces last.
constexpr const layout::Lot& kBarSite = layout::Site("Bar");

const Color kWall{0.55f, 0.32f, 0.22f};
const Color kWood{0.42f, 0.27f, 0.15f};
const Color kDarkWood{0.3f, 0.19f, 0.11f};
const Color kFelt{0.1f, 0.42f, 0.24f};
const Color kCardBack{0.7f, 0.14f, 0.16f};

// The room stands 1 inside the lot on its four sides: a lot from x 10 to 30 gives walls at 11 and
// 29. The door's x is taken from the lot's Door point as it is, so that point must keep more than
// 1 from both side walls, or BuildRoom has no wall left beside the door.
BarRoom RoomOf(const layout::Lot& lot) {
    return {lot.minX + 1, lot.maxX - 1, lot.minZ + 1, lot.maxZ - 1, lot.At("Door").x};
}

// Size and centre are in the object's own space. A figure whose pivot is at its feet needs a
// centre at half its height, as with the barman: a box 1.8 high centred at 0.9 runs from the floor
// to his head.
engine::GameObject* Interactable(engine::GameObject* go, const Vector3& size, const Vector3& centre = {}) {
    go->layer = GameLayers::Interact;
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    c->SetCenter(centre);
    return go;
}

// Both points are in world space whatever the parent, which is why BuildCardTable adds its own
// position to them. The camera is handed back switched off, so the current view stays until its
// owner activates the object. The 50 degree view is a default that a caller may change, as the
// back room does.
engine::GameObject* RoomCamera(const char* name, engine::Transform* parent, const Vector3& at, const Vector3& look) {
    auto* go = engine::CreateGameObject(name, parent);
    go->transform()->SetPosition(at);
    go->transform()->LookAt(look);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->depth = 30;
    cam->fieldOfView = 50;
    go->SetActive(false);
    return go;
}

void Lamp(engine::Transform* parent, const Vector3& at, const Color& c, float range) {
    auto* go = engine::CreateGameObject("BarLamp", parent);
    go->transform()->SetPosition(at);
    auto* light = go->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = c;
    light->intensity = 1.4f;
    light->range = range;
}

// A game loaded in the middle of a day gets no start notice: the guests are
// drawn once the loading is over when none came.
class BarFirstGuests : public engine::MonoBehaviour {
public:
    // A Ref, because the wait in Run can outlast the bar; the test there then ends the coroutine
    // without drawing.
    engine::Ref<CrestBar> bar;
    void Start() override { StartCoroutine(Run()); }

private:
    // Waits out the loading and then one frame more, so a start notice that comes as the loading
    // ends can draw the guests first. The drawn flag then keeps a second draw from replacing them.
    engine::Coroutine Run() {
        co_await engine::WaitWhile(GameLoading);
        co_await engine::NextFrame();
        if (bar && !bar->drawn) bar->RandomBar();
    }
};

// --- the building -----------------------------------------------------------

void BuildRoom(engine::Transform* t, const BarRoom& r) {
    // Blocks are placed by their centre: a wall of height h stands on the ground at y h / 2, and
    // half of its thickness w lies on either side of the room's limit.
    const float h = 4.0f, w = 0.2f;
    const float cx = (r.west + r.east) / 2, cz = (r.south + r.north) / 2;
    // 0.02 thick around y 0.011, so the underside clears y 0 by 0.001 and does not share a plane
    // with ground at that height.
    LocalBlock("BarFloor", {r.east - r.west, 0.02f, r.north - r.south}, {cx, 0.011f, cz}, kDarkWood, t, false);
    // One thickness longer than the room, which closes the two corners: the side walls end at the
    // room's limit, 0.1 short of this wall's outer face.
    LocalBlock("BarWallNorth", {r.east - r.west + w, h, w}, {cx, h / 2, r.north}, kWall, t);
    LocalBlock("BarWallWest", {w, h, r.north - r.south}, {r.west, h / 2, cz}, kWall, t);
    LocalBlock("BarWallEast", {w, h, r.north - r.south}, {r.east, h / 2, cz}, kWall, t);
    // The south wall either side of the door, and over it.
    const float door = 2.0f;
    // What is left of the south wall on each side of the opening. With the west wall at 11 and the
    // door at 20, westLen is 20 - 1 - 11 = 8 and the piece is centred at 11 + 4 = 15.
    const float westLen = r.doorX - door / 2 - r.west, eastLen = r.east - (r.doorX + door / 2);
    LocalBlock("BarWallSouthWest", {westLen, h, w}, {r.west + westLen / 2, h / 2, r.south}, kWall, t);
    LocalBlock("BarWallSouthEast", {eastLen, h, w}, {r.east - eastLen / 2, h / 2, r.south}, kWall, t);
    // Hung from the top of the wall: its middle is at 4.0 - 0.6 = 3.4, so it spans 2.8 to 4.0 and
    // leaves an opening 2.0 wide and 2.8 high.
    LocalBlock("BarLintel", {door, 1.2f, w}, {r.doorX, h - 0.6f, r.south}, kWall, t);
    LocalBlock("BarRoof", {r.east - r.west + 0.8f, 0.3f, r.north - r.south + 0.8f}, {cx, h + 0.15f, cz},
               Color(0.22f, 0.16f, 0.14f), t, false);
    // The sign over the door, lit windows either side of it.
    const Vector3 board{4.2f, 0.8f, 0.1f};
    // The wall's outer face is 0.1 south of r.south and the back of the board 0.11, so the gap of
    // 0.01 keeps the two surfaces from fighting.
    auto* sign = LocalBlock("BarSign", board, {r.doorX, h - 0.45f, r.south - 0.16f}, Color(0.12f, 0.1f, 0.14f), t,
                            false);
    SignText(sign, board, T("bar_title"), Color(0.12f, 0.1f, 0.14f), true);
    for (float x : {r.west + 1.6f, r.east - 1.6f})
        LocalBlock("BarWindow", {1.6f, 1.1f, 0.05f}, {x, 1.7f, r.south - 0.12f}, Color(0.95f, 0.75f, 0.4f), t, false);
    Lamp(t, {cx - 2.5f, h - 0.6f, cz}, Color(1.0f, 0.82f, 0.6f), 9);
    Lamp(t, {cx + 2.5f, h - 0.6f, cz}, Color(1.0f, 0.82f, 0.6f), 9);
}

// A guest: one of the town's people, standing at his place.
BarChair::Guest GuestTemplate() {
    // A factory and not a figure: each call builds a new person under the given parent, so one
    // entry in barPeople can fill several chairs.
    return [](engine::Transform* parent) { return BuildPersonFigure("BarGuest", parent).root; };
}

// The seat is a point on the floor, and the block is raised by half its own height to stand on it.
// The yaw is where the guest looks; the block itself is not turned. The chair is returned
// unregistered, so the caller has to add it to bar->chairs.
BarChair* Chair(engine::Transform* t, const Vector3& seat, float yaw, bool stool) {
    auto* chair = LocalBlock(stool ? "BarStool" : "BarChair", stool ? Vector3(0.4f, 0.75f, 0.4f) : Vector3(0.45f, 0.5f, 0.45f),
                             seat + Vector3(0, stool ? 0.375f : 0.25f, 0), kWood, t);
    auto* c = chair->AddComponent<BarChair>();
    auto* sit = engine::CreateGameObject("SitPoint", t);
    // The guest stands beside his seat, turned to the counter or the table.
    const float rad = yaw * 3.14159265f / 180.0f;
    // Steps 0.45 back from the seat against the direction of view. With yaw 90 that direction is
    // (1, 0, 0), so a seat at x 5 puts the guest at x 4.55, facing east across it.
    sit->transform()->SetPositionAndRotation(seat - Vector3(std::sin(rad), 0, std::cos(rad)) * 0.45f,
                                             Quaternion::Euler(0, yaw, 0));
    c->sitPoint = sit->transform();
    return c;
}

// Enters the table and its two chairs in the bar's lists itself, so bar must exist already and the
// caller can ignore the result.
BarTable* SmallTable(engine::Transform* t, const Vector3& at, CrestBar* bar) {
    auto* top = LocalBlock("BarTable", {0.9f, 0.06f, 0.9f}, at + Vector3(0, 0.75f, 0), kWood, t);
    LocalBlock("BarTableLeg", {0.12f, 0.72f, 0.12f}, at + Vector3(0, 0.36f, 0), kDarkWood, t, false);
    auto* table = top->AddComponent<BarTable>();
    // Makes one decoration standing on the table top. The top is 0.06 thick, so its surface is
    // 0.03 above the pivot, and y is 0.03 plus half the object's height: 0.17 for the bottle of
    // 0.28. A new decoration needs the same sum or it floats or sinks.
    auto deco = [&](const char* name, engine::MeshPtr mesh, const Color& c, float y) {
        auto* go = engine::CreateMeshObject(name, std::move(mesh), c, top->transform());
        go->transform()->SetLocalPosition({0, y, 0});
        table->randomObjs.emplace_back(go);
    };
    deco("Candle", engine::Mesh::CreateCylinder(0.04f, 0.14f), Color(0.95f, 0.9f, 0.75f), 0.1f);
    deco("Bottle", engine::Mesh::CreateCylinder(0.04f, 0.28f), Color(0.15f, 0.4f, 0.2f), 0.17f);
    deco("Flowers", engine::Mesh::CreateSphere(0.09f, 10, 6), Color(0.85f, 0.3f, 0.45f), 0.12f);
    bar->tables.emplace_back(table);
    // The west chair looks east (yaw 90) and the east chair west (yaw -90). The guests' points end
    // up 0.75 + 0.45 = 1.2 from the middle of the table, facing each other.
    for (float side : {-1.0f, 1.0f})
        bar->chairs.emplace_back(Chair(t, at + Vector3(side * 0.75f, 0, 0), side > 0 ? -90.0f : 90.0f, false));
    return table;
}

// --- the card table -----------------------------------------------------------

// The card faces: one board per card id and colour, drawn once and shared by every card.
struct CardFaces {
    // The first index is the card id minus 1, the second the ink: 0 for red, 1 for black.
    std::shared_ptr<engine::Material> faces[blackjack::kCardIds][2];
};

// Ids without a letter print as their number, so 10 gives "10".
std::string Rank(int id) {
    if (id == 1) return "A";
    if (id == 11) return "J";
    if (id == 12) return "Q";
    return std::to_string(id);
}

std::shared_ptr<CardFaces> MakeCardFaces() {
    auto out = std::make_shared<CardFaces>();
    // The red and the black suits: the rank in its colour.
    const Color ink[2] = {palette::kLoss, Color(0.08f, 0.09f, 0.12f)};
    for (int id = 1; id <= blackjack::kCardIds; ++id)
        for (int s = 0; s < 2; ++s)
            out->faces[id - 1][s] = TextMaterial("Card" + std::to_string(id) + "_" + std::to_string(s), {88, 128},
                                                 Rank(id), Color(0.97f, 0.96f, 0.92f), ink[s], 0.5f);
    return out;
}

// A thin box in the back's colour with a hidden face for each id and ink. The faces of a card are
// at cardbodysList[id - 1].objs, red before black, so turning it up means activating one object;
// with none active the back's colour shows on both sides.
BlackjackCard* MakeCard(engine::Transform* parent, const std::shared_ptr<CardFaces>& faces) {
    auto* card = engine::CreateMeshObject("Card", engine::Mesh::CreateBox({0.11f, 0.004f, 0.16f}), kCardBack, parent);
    auto* c = card->AddComponent<BlackjackCard>();
    c->cardbodysList.resize(blackjack::kCardIds);
    for (int id = 0; id < blackjack::kCardIds; ++id)
        for (int s = 0; s < 2; ++s) {
            // The quad shows its -z side: laid flat it faces up, its top towards the dealer.
            auto* face = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Face", card->transform());
            // The faces are there to be seen. Left in place, the primitive's collider would give
            // each card two more per id, lying over the table's own interaction box.
            if (auto* col = face->GetComponent<engine::Collider>()) engine::Destroy(col);
            // The box is 0.004 thick, so its upper side is at 0.002; the face lies 0.0005 above it
            // and does not flicker against it.
            face->transform()->SetLocalPosition({0, 0.0025f, 0});
            face->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
            face->transform()->SetLocalScale({0.105f, 0.155f, 1});
            // The shared setter keeps one material per face for the whole pack, where a copy per
            // card would be made again at each deal.
            face->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(faces->faces[id][s]);
            face->SetActive(false);
            c->cardbodysList[(size_t)id].objs.emplace_back(face);
        }
    return c;
}

// The table object stands at the given point and is not turned, so its parts are placed in local
// space with the player on the -z side and the dealer on the +z side, turned by 180 to face him.
BlackjackGame* BuildCardTable(engine::Transform* t, const Vector3& at) {
    auto* table = engine::CreateGameObject("CardTable", t);
    table->transform()->SetPosition(at);
    auto* tt = table->transform();
    LocalBlock("Felt", {1.8f, 0.06f, 1.1f}, {0, 0.8f, 0}, kFelt, tt, false);
    LocalBlock("Rim", {1.9f, 0.05f, 1.2f}, {0, 0.76f, 0}, kDarkWood, tt, false);
    LocalBlock("Base", {0.3f, 0.74f, 0.3f}, {0, 0.37f, 0}, kDarkWood, tt, false);
    Interactable(table, {1.9f, 0.9f, 1.2f}, {0, 0.45f, 0});
    auto* game = table->AddComponent<BlackjackGame>();
    // The dealer across the felt, his shoe at his right hand.
    auto* dealer = WorkerFigure("CardDealer", tt, Color(0.45f, 0.1f, 0.14f));
    dealer->transform()->SetLocalPosition({0, 0, 0.95f});
    dealer->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    LocalBlock("Shoe", {0.14f, 0.08f, 0.2f}, {0.7f, 0.87f, 0.35f}, Color(0.2f, 0.2f, 0.22f), tt, false);
    auto* cards = engine::CreateGameObject("Cards", tt);
    // The felt's surface is at 0.8 + 0.03 = 0.83. A card's underside is 0.002 below its pivot, so
    // cards at 0.835 lie 0.003 clear of the cloth.
    cards->transform()->SetLocalPosition({0, 0.835f, 0});
    game->cardParent = cards->transform();
    auto anchor = [&](const char* name, const Vector3& local) {
        auto* a = engine::CreateGameObject(name, cards->transform());
        a->transform()->SetLocalPosition(local);
        return a->transform();
    };
    game->weCardPos = anchor("PlayerCards", {-0.3f, 0, -0.25f});
    game->curpierCardPos = anchor("DealerCards", {-0.3f, 0, 0.22f});
    // Inside the Shoe block: the same x and z, and y 0.835 + 0.06 = 0.895, just under the block's
    // top at 0.91. Move the two together, or cards will appear beside the shoe.
    game->cardSPPos = anchor("CardShoe", {0.7f, 0.06f, 0.35f});
    game->offest = {0.13f, 0.0015f};
    auto faces = MakeCardFaces();
    // The lambda holds its own shared pointer, so the faces live as long as the prefab does and
    // survive the end of this function.
    game->cardPrefab = [faces](engine::Transform* parent) { return MakeCard(parent, faces); };
    // The player's chair goes while he plays, out of the table camera's view.
    game->closeObj = LocalBlock("PlayerChair", {0.45f, 0.5f, 0.45f}, {0, 0.25f, -0.95f}, kWood, tt);
    game->gameCam = RoomCamera("CardTableCam", tt, at + Vector3(0, 1.75f, -1.05f), at + Vector3(0, 0.83f, 0.08f));
    game->cardSound = table->AddComponent<engine::AudioSource>();
    game->cardSound->playOnAwake = false;
    game->cardSound->clip = engine::AudioClip::CreateNoise("card_flick", 0.06f, 0.12f);
    return game;
}

// --- the card table's screen -------------------------------------------------------

engine::Text* Line(engine::Transform* p, const char* name, const std::string& s, float size, Vector2 at, Vector2 area,
                   const Color& c = palette::kText) {
    auto* l = Label(name, p, s, size, kCenter, at, area);
    l->color = c;
    return l;
}

// Needs ui.manager and its mainPanels, which BuildTownBar tests first. The root is switched off
// before the component is added below it, so nothing shows while the fields are still being
// filled. The panel's game is not set here, which is why Hit and Stand test it besides the panel.
GamblingPanel* BuildGamblingPanel(GameUi& ui) {
    auto* root = Stretched("GamblingPanelRoot", ui.manager->mainPanels->transform());
    root->SetActive(false);
    auto* holder = Stretched("GamblingPanel", root->transform());
    auto* panel = holder->AddComponent<GamblingPanel>();
    engine::Ref<GamblingPanel> self(panel);
    auto* h = holder->transform();

    // The bet screen, low on the screen so that the felt stays in view.
    auto* start = Panel("StartPanel", h, {0.5f, 0}, {0, 200}, {900, 330}, palette::kPanel);
    panel->startPanel = start->gameObject();
    auto* s = start->transform();
    Line(s, "Title", T("bar_blackjack"), 48, {0, 115}, {860, 60});
    Line(s, "BetLabel", T("bar_bet"), 24, {-300, 50}, {240, 36}, palette::kTextSecondary);
    panel->currentBetText = Line(s, "CurrentBet", "", 32, {0, 50}, {360, 40}, palette::kMoney);
    panel->currentBetText->fontStyle = engine::FontStyle::Bold;
    auto* maxLine = Line(s, "MaxLabel", T("bar_max_bet"), 18, {300, 64}, {240, 26}, palette::kTextSecondary);
    (void)maxLine;
    panel->maxBetText = Line(s, "MaxBet", "", 24, {300, 38}, {240, 30}, palette::kTextSecondary);
    auto* bg = Panel("BetSlider", s, kCenter, {0, -10}, {700, 18}, palette::kBorder);
    auto* slider = bg->gameObject()->AddComponent<engine::Slider>();
    auto* fill = Panel("Fill", bg->transform(), {0, 0.5f}, {0, 0}, {0, 18}, palette::kPrimary);
    auto* rt = fill->gameObject()->GetComponent<engine::RectTransform>();
    // Stretched anchors with no size of its own make the fill cover exactly the part of the bar
    // between its anchors, so the slider can size it by moving an anchor.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    slider->fillRect = rt;
    slider->onValueChanged.Add(slider, [self](float v) {
        if (self) self->SetBet(v);
    });
    panel->betSlider = slider;
    // Kept as an object of its own so that dealing can be switched off while Leave stays usable.
    panel->startButton = ButtonWidget("Deal", s, T("bar_deal"), kCenter, {-130, -100}, {240, 56}, [self] {
                             if (self) self->StartButton();
                         })->gameObject();
    ButtonWidget("Leave", s, T("bar_leave"), kCenter, {130, -100}, {240, 56}, [self] {
        if (self) self->Back();
    });
    // Lies on the slider's own spot at (0, -10), so the two are not readable together.
    panel->nocashPanel = Line(s, "NoCash", T("bar_no_cash"), 32, {0, -10}, {860, 60}, palette::kLoss)->gameObject();

    // The hand: the totals either side, the bet between, the two buttons under them.
    auto* game = Node("InGamePanel", h, {0.5f, 0}, {0, 170}, {1400, 260});
    panel->inGamePanel = game;
    auto* g = game->transform();
    // One box with a caption and an empty number; it returns the number, which the panel fills in.
    // At x 520 the box ends at 680, inside the 700 that half of the 1400 wide parent allows.
    auto total = [&](const char* name, const char* key, float x) {
        auto* box = Panel(std::string(name) + "Box", g, kCenter, {x, 40}, {320, 130}, palette::kPanel);
        Line(box->transform(), "Who", T(key), 24, {0, 34}, {300, 34}, palette::kTextSecondary);
        auto* v = Line(box->transform(), name, "", 48, {0, -18}, {300, 60});
        v->fontStyle = engine::FontStyle::Bold;
        return v;
    };
    panel->weStatus = total("PlayerTotal", "bar_you", -520);
    panel->curpierStatus = total("DealerTotal", "bar_dealer", 520);
    auto* buttons = Node("Buttons", g, kCenter, {0, -70}, {600, 60});
    panel->buttonPanels = buttons;
    ButtonWidget("Hit", buttons->transform(), T("bar_hit"), kCenter, {-140, 0}, {240, 56}, [self] {
        if (self && self->game) self->game->AddCard();
    });
    ButtonWidget("Stand", buttons->transform(), T("bar_stand"), kCenter, {140, 0}, {240, 56}, [self] {
        if (self && self->game) self->game->StopCard();
    });

    // The result over the middle of the screen.
    auto* end = Panel("EndGameStatus", h, kCenter, {0, 120}, {620, 200}, palette::kPanel);
    panel->endGameStatus = end->gameObject();
    auto* e = end->transform();
    // The win, lost and draw texts share one place, so showing one means hiding the other two.
    panel->winText = Line(e, "WinText", T("bar_win"), 48, {0, 40}, {580, 60}, palette::kMoney)->gameObject();
    panel->lostText = Line(e, "LostText", T("bar_lost"), 48, {0, 40}, {580, 60}, palette::kLoss)->gameObject();
    panel->drawText = Line(e, "DrawText", T("bar_draw"), 48, {0, 40}, {580, 60}, palette::kInfo)->gameObject();
    auto* win = Node("WinPanel", e, kCenter, {0, -40}, {580, 60});
    panel->winPanel = win;
    panel->winBetText = Line(win->transform(), "WinBet", "", 40, {0, 0}, {580, 56}, palette::kMoney);
    panel->winBetText->fontStyle = engine::FontStyle::Bold;

    // Leaving mid-hand asks first: the bet is lost.
    auto* exit = Panel("ExitPanel", h, kCenter, {0, 60}, {720, 240}, palette::kPanel);
    panel->exitPanel = exit->gameObject();
    Line(exit->transform(), "Ask", T("bar_leave_confirm"), 28, {0, 50}, {680, 80});
    ButtonWidget("ExitYes", exit->transform(), T("bar_leave"), kCenter, {-130, -60}, {240, 56}, [self] {
        if (self) self->ClickExit();
    });
    ButtonWidget("ExitNo", exit->transform(), T("bar_stay"), kCenter, {130, -60}, {240, 56}, [self] {
        if (self) self->CloseExitPanel();
    });
    // Entering the panel here is what makes it known to the manager; BuildTownBar does not keep
    // the returned pointer.
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

// --- the back room ----------------------------------------------------------------

MiniGame1* BuildTimingGame(engine::Transform* canvas) {
    auto* widget = Panel("TimingGame", canvas, {0.5f, 0}, {0, 300}, {980, 170}, palette::kPanel);
    Line(widget->transform(), "Hint", T("bar_backroom_hint"), 24, {0, 55}, {940, 34}, palette::kTextSecondary);
    // Target and marker are children of this bar and start at its middle, so their x is measured
    // from there and the visible range is -450 to 450. The marker is 76 high against 60, which
    // lets it stick out 8 above and below and be seen over the target.
    auto* area = Panel("Area", widget->transform(), kCenter, {0, -20}, {900, 60}, palette::kBorder);
    auto* target = Panel("Target", area->transform(), kCenter, {0, 0}, {100, 60}, palette::kMoney);
    auto* marker = Panel("Marker", area->transform(), kCenter, {0, 0}, {12, 76}, palette::kPrimary);
    auto* game = widget->gameObject()->AddComponent<MiniGame1>();
    game->area = area->gameObject()->GetComponent<engine::RectTransform>();
    game->targetLine = target->gameObject()->GetComponent<engine::RectTransform>();
    game->myLine = marker->gameObject()->GetComponent<engine::RectTransform>();
    widget->gameObject()->SetActive(false);
    return game;
}

// Two walls are added, since the building's own north and west walls close the other sides. The
// component sits on the door block, the thing the player interacts with, and is wired with the
// dancer, the camera and the overlay from here.
BarBackRoom* BuildBackRoom(engine::Transform* t, const BarRoom& r) {
    // The room in the north-west corner behind a wall with its door.
    const float east = r.west + 5.5f, south = r.north - 4.2f, h = 4.0f;
    const float doorX = r.west + 2.75f;
    LocalBlock("BackRoomWallEast", {0.2f, h, r.north - south}, {east, h / 2, (south + r.north) / 2}, kWall, t);
    // The door is in the middle of the 5.5 wide room, so the wall pieces beside it are equal: 2.75
    // - 0.6 = 2.15 each. The lintel spans 2.4 to 4.0 and meets the top of the door.
    LocalBlock("BackRoomWallWest", {doorX - 0.6f - r.west, h, 0.2f}, {(r.west + doorX - 0.6f) / 2, h / 2, south},
               kWall, t);
    LocalBlock("BackRoomWallEastPart", {east - (doorX + 0.6f), h, 0.2f}, {(doorX + 0.6f + east) / 2, h / 2, south},
               kWall, t);
    LocalBlock("BackRoomLintel", {1.2f, 1.6f, 0.2f}, {doorX, h - 0.8f, south}, kWall, t);
    auto* door = LocalBlock("BackRoomDoor", {1.2f, 2.4f, 0.1f}, {doorX, 1.2f, south - 0.05f},
                            Color(0.45f, 0.12f, 0.2f), t);
    door->layer = GameLayers::Interact;
    auto* room = door->AddComponent<BarBackRoom>();
    // The stage with a warm light over it.
    const Vector3 stage{doorX, 0, r.north - 1.2f};
    LocalBlock("Stage", {3.2f, 0.25f, 1.4f}, stage + Vector3(0, 0.125f, 0), Color(0.25f, 0.1f, 0.2f), t);
    LocalBlock("Curtain", {4.0f, 3.0f, 0.08f}, {doorX, 1.5f, r.north - 0.2f}, Color(0.55f, 0.1f, 0.22f), t, false);
    Lamp(t, stage + Vector3(0, 2.8f, -0.8f), Color(1.0f, 0.7f, 0.75f), 6);
    PersonFigure dancer = BuildPersonFigure("Dancer", t);
    room->woman = dancer.root->transform();
    const float step = 0.55f;
    // Makes maxCombo + 1 places, as index 0 is the one she starts from. They are centred on the
    // stage: a maxCombo of 4 gives offsets from -1.1 to 1.1. The stage is 3.2 wide, so above 5 the
    // outer places would lie beyond its edge.
    for (int i = 0; i <= room->maxCombo; ++i) {
        auto* p = engine::CreateGameObject("DancePos" + std::to_string(i), t);
        const float x = stage.x + (i - room->maxCombo / 2.0f) * step;
        // The first place faces straight out at 180; after it odd places turn to 205 and even ones
        // to 155. The factor (i > 0) is 0 for the first and cancels its turn.
        p->transform()->SetPositionAndRotation({x, 0.25f, stage.z}, Quaternion::Euler(0, 180 + (i % 2 ? 25 : -25) * (i > 0), 0));
        room->dancePos.emplace_back(p->transform());
    }
    dancer.root->transform()->SetPositionAndRotation(room->dancePos[0]->position(), room->dancePos[0]->rotation());
    room->cam = RoomCamera("BackRoomCam", t, {doorX, 1.7f, south + 0.3f}, stage + Vector3(0, 0.9f, 0));
    room->cam->GetComponent<engine::Camera>()->fieldOfView = 68;

    // The overlay: the fade over everything and the timing game.
    auto* canvasGo = Canvas("BackRoomCanvas", 40);
    // Made before the timing game, so the game is the later sibling and is drawn over the black.
    auto* screen = Stretched("Fade", canvasGo->transform());
    screen->AddComponent<engine::Image>()->color = Color(0, 0, 0, 1);
    room->screen = screen;
    room->miniGame = BuildTimingGame(canvasGo->transform());
    room->canvas = canvasGo;
    canvasGo->SetActive(false);
    // The game's channel is listened to while the room is enabled: re-enable now that it is wired.
    room->SetEnabled(false);
    room->SetEnabled(true);
    return room;
}

// --- the beer's effects -----------------------------------------------------------

DrunkManager* BuildDrunk(GameUi& ui, const BarRoom& r) {
    // The manager and the fainting are set up even without a player or an inventory; the drunk
    // camera and the beer in the hand are added just when what they need exists.
    auto* go = engine::CreateGameObject("DrunkManager");
    auto* manager = go->AddComponent<DrunkManager>();
    // The tint under every screen, over the world.
    auto* tintCanvas = Canvas("DrunkTint", -1);
    auto* tint = Stretched("Tint", tintCanvas->transform())->AddComponent<engine::Image>();
    // The tint covers the whole screen, so it must let the pointer through to what lies beneath.
    tint->raycastTarget = false;
    tint->gameObject()->SetActive(false);
    manager->tint = tint;
    engine::GameObject* player = EventManager::PlayerEvents.Player.get();
    if (engine::Camera* cam = engine::Camera::main(); cam && player) {
        auto* mode = cam->gameObject()->AddComponent<DrunkMode>();
        mode->camera = cam;
        // Added while enabled, before its camera was set: announce it again.
        manager->SelectDrunk(mode);
    }
    auto* faint = go->AddComponent<FaintingManager>();
    faint->groundMask = GameLayers::WorldMask;
    // Wake-up places on open ground: the pavement, the office yard at its spawn point, the bar's own floor.
    const Vector3 spots[] = {{-30, 0.2f, 7}, {-5, 0.2f, 7}, {25, 0.2f, 7}, {10, 0.2f, -7}, {r.doorX + 2, 0.1f, r.south + 2}};
    for (const Vector3& s : spots) {
        auto* p = engine::CreateGameObject("WakePoint", go->transform());
        p->transform()->SetPositionAndRotation(s, Quaternion::Euler(0, 0, 0));
        faint->points.emplace_back(p);
    }
    // Seen from the ground, looking up at the sky, while he is out.
    auto* cam = engine::CreateGameObject("FaintCam", go->transform());
    cam->transform()->SetRotation(Quaternion::Euler(-70, 0, 0));
    auto* c = cam->AddComponent<engine::Camera>();
    c->depth = 35;
    c->fieldOfView = 70;
    cam->SetActive(false);
    faint->faintCam = cam;
    faint->player = player;

    // IsSet is tested first because the inventory is fetched by calling the hook. The beer belongs
    // to the hand object at index 4, the fifth entry, so that list must keep its order; an empty
    // entry leaves the bottle out.
    if (PlayerInventory* inv = EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr) {
        if (engine::GameObject* hand = inv->inventoryList[4].get()) {
            auto* beer = hand->AddComponent<BeerHand>();
            beer->inventory = inv;
            beer->drinking = hand->AddComponent<engine::AudioSource>();
            beer->drinking->playOnAwake = false;
            beer->drinking->loop = true;
            beer->drinking->clip = engine::AudioClip::CreateNoise("beer_gulp", 0.6f, 0.06f);
            // What is left in the bottle, right of the item bar.
            if (ui.hud) {
                auto* box = Panel("BeerGauge", ui.hud->transform(), {0.5f, 0}, {470, 80}, {150, 90}, palette::kPanel);
                Line(box->transform(), "Label", T("circleMenu_handBeer"), 18, {0, 24}, {140, 26}, palette::kTextSecondary);
                Panel("Back", box->transform(), kCenter, {0, -12}, {120, 16}, palette::kBorder);
                auto* fill = Panel("Fill", box->transform(), kCenter, {0, -12}, {120, 16}, palette::kPremium);
                fill->type = engine::ImageType::Filled;
                fill->fillMethod = engine::FillMethod::Horizontal;
                beer->beerValueFill = fill;
                beer->gauge = box->gameObject();
                box->gameObject()->SetActive(false);
            }
            engine::Ref<DrunkManager> m(manager);
            beer->bottleFinished.Add(beer, [m] {
                if (m) m->Bottle();
            });
        }
    }
    return manager;
}

}  // namespace

void BuildTownBar(GameUi& ui) {
    const layout::Lot& lot = kBarSite;
    const BarRoom r = RoomOf(lot);
    // The root is not moved while it is filled. Some helpers place in local space and others in
    // world space, and the two agree as long as the root stays at the origin.
    auto* root = engine::CreateGameObject("CrestBar");
    auto* t = root->transform();
    BuildRoom(t, r);
    auto* bar = root->AddComponent<CrestBar>();
    bar->barPeople = {GuestTemplate()};
    root->AddComponent<BarFirstGuests>()->bar = bar;

    // The counter along the north wall east of the back room, the barman behind it.
    const float counterX = lot.At("Counter").x, counterZ = lot.At("Counter").z;
    LocalBlock("BarCounter", {5.0f, 1.1f, 0.7f}, {counterX, 0.55f, counterZ}, kWood, t);
    LocalBlock("BarCounterTop", {5.2f, 0.06f, 0.8f}, {counterX, 1.13f, counterZ}, kDarkWood, t, false);
    LocalBlock("BarShelf", {4.6f, 1.6f, 0.35f}, {counterX, 1.8f, r.north - 0.3f}, kDarkWood, t, false);
    // Nine bottles 0.5 apart, from 2.0 west to 2.0 east of the counter's middle, in three colours
    // by turns; the shelf reaches 2.3 either way.
    for (int i = 0; i < 9; ++i) {
        auto* b = engine::CreateMeshObject("ShelfBottle", engine::Mesh::CreateCylinder(0.05f, 0.3f),
                                           i % 3 == 0 ? Color(0.2f, 0.45f, 0.25f) : i % 3 == 1 ? Color(0.55f, 0.3f, 0.1f) : Color(0.75f, 0.8f, 0.85f), t);
        b->transform()->SetPosition({counterX - 2.0f + 0.5f * i, 2.15f, r.north - 0.45f});
    }
    auto* man = WorkerFigure("Barman", t, Color(0.2f, 0.22f, 0.3f));
    // He serves at the east end; the guests' stools stand along the rest.
    man->transform()->SetPositionAndRotation({counterX + 1.6f, 0, r.north - 0.85f}, Quaternion::Euler(0, 180, 0));
    Interactable(man, {0.8f, 1.8f, 0.6f}, {0, 0.9f, 0});
    auto* barman = man->AddComponent<BarBarman>();
    barman->barman = man;
    // Stools at -2.0, -0.8 and 0.4 from the counter's middle, which leaves the barman's place at
    // 1.6 free. Yaw 0 looks north, so the guests stand 0.45 south of their stools, facing the
    // counter.
    for (int i = 0; i < 3; ++i)
        bar->chairs.emplace_back(Chair(t, {counterX - 2.0f + 1.2f * i, 0, counterZ - 0.8f}, 0.0f, true));

    // Two small tables by the west wall, the card table in the east half.
    for (std::size_t i = 0; i < lot.Count("Table"); ++i) SmallTable(t, {lot.At("Table", i).x, 0, lot.At("Table", i).z}, bar);
    BlackjackGame* table = BuildCardTable(t, {lot.At("CardTable").x, 0, lot.At("CardTable").z});
    BarBackRoom* backRoom = BuildBackRoom(t, r);
    // Without a manager the bar is still built, but with no betting screen.
    if (ui.manager && ui.manager->mainPanels) BuildGamblingPanel(ui);
    DrunkManager* drunk = BuildDrunk(ui, r);

    AddScriptedBar(r, barman, table, backRoom, drunk);
}

}  // namespace scenekit
