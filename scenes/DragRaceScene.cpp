// The drag strip (scene 3): a straight two-lane strip with its start and
// finish lines, stands along the start, a light tree, the starter, lamp
// posts, intro and finish cameras, the race panel with its sub-panels and
// the race manager. The cars are the full car models of the town, driven by
// the same rig.
#include <cmath>
#include <string>

#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/PoolManager.h"
#include "driving/player/CarManager.h"
#include "driving/player/PlayerController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "leisure/DragRaceManager.h"
#include "scenes/DragRaceScenes.h"
#include "scenes/PeopleLooks.h"
#include "scenes/SceneKit.h"
#include "scenes/TradeKit.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/cars/PlayerRig.h"
#include "ui/panels/UI_Manager.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// The strip, m: lanes along +z, the start line at z 0.
constexpr float kLaneX = 2.6f;
constexpr float kStripLength = 1260.0f, kStripBack = 60.0f, kStripWidth = 16.0f;
// The player waits 9 m before the line and the racer 24 m, so they stand 15 m apart along z as
// well as in different lanes.
constexpr float kPlayerStartZ = -9.0f, kRacerStartZ = -24.0f;
constexpr float kRideHeight = 0.75f;
const Color kAsphalt(0.17f, 0.17f, 0.19f), kPaint(0.93f, 0.93f, 0.9f), kGrass(0.22f, 0.34f, 0.2f);

// ---- the name tags ----

engine::GameObject* BuildTag(Transform* parent, const Color& colour) {
    // The tag is drawn in two stages: a canvas renders the name into a 480 by 120 texture, and a
    // quad in the world shows that texture. The material and the canvas must share the one
    // texture, or the quad would not show the name.
    constexpr Vector2 kPixels{480, 120};
    constexpr float kUnits = 2400;  // canvas units across: 1.2 m once scaled
    auto* root = engine::CreateGameObject("DragRaceCarCanvas", parent);
    auto* face = engine::CreatePrimitive(engine::PrimitiveType::Quad, "TagFace", root->transform());
    // The height follows the texture's proportions, 2400 * 120 / 480 = 600 units, so the lettering
    // is not stretched. A change to kPixels carries through to the quad.
    face->transform()->SetLocalScale({kUnits, kUnits * kPixels.y / kPixels.x, 1});
    face->transform()->SetLocalRotation(engine::Quaternion::Euler(Vector3(0, 180, 0)));
    // A primitive quad comes with a collider; left on, cars and rays could hit the name tag.
    if (auto* col = face->GetComponent<engine::Collider>()) engine::Destroy(col);
    auto texture = std::make_shared<engine::RenderTexture>((int)kPixels.x, (int)kPixels.y);
    auto material = std::make_shared<engine::Material>("Unlit", "DragRaceTag");
    material->SetMainTexture(texture);
    face->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* canvasGo = Canvas("TagCanvas", 1, root->transform());
    auto* canvas = canvasGo->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->referenceResolution = kPixels;
    canvas->targetTexture = texture;
    // The canvas is tied to the quad, so its place in the world is that of the face showing its
    // picture.
    canvas->surface = face->transform();
    auto* back = Panel("Back", canvasGo->transform(), kCenter, {0, 0}, kPixels, palette::kPanel);
    back->raycastTarget = false;
    Panel("Accent", back->transform(), {0, 0.5f}, {8, 0}, {16, kPixels.y}, colour)->raycastTarget = false;
    auto* tag = root->AddComponent<DragRaceCarCanvas>();
    // The text starts empty and is kept in the tag component to be filled in later. It is 40
    // narrower than the tag and moved 10 to the right, which leaves room for the accent bar on the
    // left.
    tag->driverNameText = Label("Name", back->transform(), "", 64, kCenter, {10, 0}, {kPixels.x - 40, kPixels.y});
    tag->driverNameText->fontStyle = engine::FontStyle::Bold;
    return root;
}
// Two plain functions of one signature, so that their addresses can stand in for prefabs in the
// race panel's settings. The tag colours match the read-outs and sliders: info for the player,
// loss for the racer.
engine::GameObject* BuildPlayerTag(Transform* parent) { return BuildTag(parent, palette::kInfo); }
engine::GameObject* BuildRacerTag(Transform* parent) { return BuildTag(parent, palette::kLoss); }

// ---- the world ----

void BuildStrip(Transform* root) {
    // mid is (1260 - 60) / 2 = 600, so the blocks of full strip length reach from z -30 to z 1230.
    // Both start places, at -9 and -24, lie on the asphalt.
    const float mid = (kStripLength - kStripBack) * 0.5f;
    // The grass top lies at -0.02 and the asphalt top at 0. The small step keeps the two surfaces
    // from flickering through each other where they overlap.
    Block("Grass", {160, 1, kStripLength + 80}, {0, -0.52f, mid}, kGrass, root);
    Block("Strip", {kStripWidth, 1, kStripLength}, {0, -0.5f, mid}, kAsphalt, root);
    Block("CentreLine", {0.25f, 0.02f, kStripLength}, {0, 0.01f, mid}, kPaint, root, false);
    for (float x : {-kStripWidth * 0.5f + 0.4f, kStripWidth * 0.5f - 0.4f})
        Block("EdgeLine", {0.2f, 0.02f, kStripLength}, {x, 0.01f, mid}, kPaint, root, false);
    // Centred at z 0.25 and 0.5 deep, the paint begins exactly at z 0, where the race start point
    // sits. Its top, at 0.0245, is a little above the centre line's 0.02, so it covers that line
    // where they cross.
    Block("StartLine", {kStripWidth, 0.025f, 0.5f}, {0, 0.012f, 0.25f}, kPaint, root, false);
    // Guard walls keep a car on the strip.
    for (float x : {-kStripWidth * 0.5f - 0.5f, kStripWidth * 0.5f + 0.5f})
        Block("Wall", {0.6f, 1.0f, kStripLength}, {x, 0.5f, mid}, Color(0.7f, 0.7f, 0.72f), root);
}

void BuildStands(Transform* root) {
    const Color seat(0.33f, 0.38f, 0.5f), frame(0.5f, 0.5f, 0.52f);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kStripWidth * 0.5f + 7.0f);
        // A row is 1.2 narrower than the one below and its centre moves 0.6 outwards, so the outer
        // edges stay flush and the inner edges form steps. On the right, row 0 covers x 12 to 18
        // and row 1 covers 13.2 to 18.
        for (int row = 0; row < 4; ++row)
            Block("StandRow", {6.0f - row * 1.2f, 0.6f, 40}, {x + side * row * 0.6f, 0.3f + row * 0.6f, -5}, row % 2 ? seat : frame,
                  root);
        // A few spectators on the rows.
        for (int i = 0; i < 6; ++i) {
            PersonFigure f = BuildPersonFigure("Spectator", root);
            const int row = i % 3;
            f.root->transform()->SetPosition({x + side * (row * 0.6f + 0.3f), 0.6f + row * 0.6f, -18.0f + i * 7.0f});
            // The figures on both sides are turned to face the strip: those at positive x look
            // towards negative x, and the others the opposite way.
            f.root->transform()->SetRotation(engine::Quaternion::Euler(Vector3(0, side > 0 ? -90.0f : 90.0f, 0)));
        }
    }
}

void BuildLightTree(Transform* root) {
    auto* tree = engine::CreateGameObject("LightTree", root);
    tree->transform()->SetPosition({0, 0, 1.5f});
    Block("Pole", {0.25f, 3.2f, 0.25f}, {0, 1.6f, 1.5f}, Color(0.2f, 0.2f, 0.22f), tree->transform());
    const Color lamps[] = {Color(1, 0.7f, 0.1f), Color(1, 0.7f, 0.1f), Color(0.2f, 1, 0.3f)};
    for (int i = 0; i < 3; ++i)
        for (float x : {-0.35f, 0.35f}) {
            auto* lamp = engine::CreateMeshObject("Lamp", engine::Mesh::CreateSphere(0.16f, 12, 8), lamps[i], tree->transform());
            // SetPosition takes world coordinates, so the tree's own z of 1.5 is repeated here.
            // The pairs hang at heights 2.9, 2.48 and 2.06, with the two ambers above the green.
            lamp->transform()->SetPosition({x, 2.9f - i * 0.42f, 1.5f});
        }
}

DragRaceWomanController* BuildStarter(Transform* root) {
    PersonFigure f = BuildPersonFigure("Starter", root);
    // The starter stands 7 m past the start line, between the lanes, and the half turn below makes
    // the figure face the waiting cars.
    f.root->transform()->SetPosition({0, 0, 7.0f});
    f.root->transform()->SetRotation(engine::Quaternion::Euler(Vector3(0, 180, 0)));
    // Arm and flag are children of an empty object at the shoulder, so turning that one transform
    // swings both about the joint.
    auto* shoulder = engine::CreateGameObject("FlagArm", f.root->transform());
    shoulder->transform()->SetLocalPosition({0.3f, 1.45f, 0});
    auto* arm = engine::CreateMeshObject("Arm", engine::Mesh::CreateBox({0.1f, 0.7f, 0.1f}), Color(0.85f, 0.68f, 0.55f),
                                         shoulder->transform());
    // The arm box is 0.7 long and centred on its own origin. Lifting it by half its length puts
    // the lower end on the shoulder; without this the arm would turn about its middle.
    arm->transform()->SetLocalPosition({0, 0.35f, 0});
    auto* flag = engine::CreateMeshObject("Flag", engine::Mesh::CreateBox({0.02f, 0.35f, 0.5f}), Color(0.95f, 0.95f, 0.95f),
                                          shoulder->transform());
    flag->transform()->SetLocalPosition({0, 0.75f, 0.25f});
    auto* starter = f.root->AddComponent<DragRaceWomanController>();
    // The controller gets the shoulder pivot and not the arm mesh, whose own origin is halfway
    // along the arm.
    starter->arm = shoulder->transform();
    return starter;
}

void BuildLampPosts(Transform* root) {
    // The posts stand at z -20, 20, 60 and so on up to 1180, the last step below 1200. That makes
    // 31 pairs, with a point light for each post, so a shorter step quickly adds lights.
    for (float z = -20; z < kStripLength - kStripBack; z += 40)
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kStripWidth * 0.5f + 1.5f);
            Block("LampPost", {0.2f, 7, 0.2f}, {x, 3.5f, z}, Color(0.3f, 0.3f, 0.32f), root, false);
            auto* go = engine::CreateGameObject("StripLamp", root);
            // The light hangs 1 m in from its post, at x 8.5 on either side. Its range of 22 is
            // more than half the 40 m spacing, so neighbouring lights overlap along the strip.
            go->transform()->SetPosition({x - side * 1.0f, 6.8f, z});
            auto* l = go->AddComponent<engine::Light>();
            l->type = engine::LightType::Point;
            l->color = Color(1.0f, 0.88f, 0.65f);
            l->intensity = 1.6f;
            l->range = 22;
        }
}

// The position is local to the parent but the look target is a world point, which matters under a
// parent that is not at the origin. The camera object is returned switched off, so it draws
// nothing until something activates it.
engine::GameObject* CameraAt(const std::string& name, Transform* parent, const Vector3& local, const Vector3& look,
                             float depth) {
    auto* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->LookAt(look);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->depth = depth;
    cam->fieldOfView = 50;
    cam->farClipPlane = 900;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // This copies the sky colour of the moment; ApplyRaceClock writes the new colour to the
    // cameras when the hour is set.
    cam->backgroundColor = engine::RenderSettings::skyColor;
    go->SetActive(false);
    return go;
}

// The light of the drawn hour: a lamp-lit night or a bright noon.
void ApplyRaceClock(engine::Light* sun, float clock) {
    // Night runs across midnight, so the two tests are joined with "or": 23 passes the first, 3
    // passes the second, and 12 passes neither and is day.
    const bool night = clock >= 20.0f || clock < 6.0f;
    engine::RenderSettings::skyColor = night ? Color(0.03f, 0.04f, 0.09f) : Color(0.45f, 0.62f, 0.85f);
    engine::RenderSettings::ambientLight = night ? Color(0.16f, 0.17f, 0.22f) : Color(0.33f, 0.35f, 0.4f);
    if (sun) {
        sun->intensity = night ? 0.05f : 1.15f;
        // At night the negative pitch makes the sun shine upwards from below the horizon, so the
        // little intensity it keeps does not light the ground from above.
        sun->transform()->SetEulerAngles(night ? Vector3(-10, -30, 0) : Vector3(60, -30, 0));
    }
    // Inactive cameras are included because the intro and finish cameras are built switched off.
    // Without them they would show the old sky colour when their turn comes.
    for (engine::Camera* c : engine::FindObjectsOfType<engine::Camera>(true))
        c->backgroundColor = engine::RenderSettings::skyColor;
    engine::Debug::Log(std::string("Drag race: the race runs at ") + (night ? "23:00" : "12:00"));
}

// ---- the race panel ----

template <class T>
T* TextPart(const std::string& name, Transform* parent, const std::string& text, float size, Vector2 pos, Vector2 box,
            const Color& colour = palette::kText) {
    engine::Text* t = Label(name, parent, text, size, kCenter, pos, box);
    t->color = colour;
    // The part sits on the same object as its text, so hiding the part's object hides the words
    // with it. T must have a partText member that takes the text.
    auto* part = t->gameObject()->AddComponent<T>();
    part->partText = t;
    return part;
}

DistanceSlider* BuildSlider(const std::string& name, Transform* parent, float y, const Color& fill) {
    auto* back = Panel(name, parent, {0.5f, 1}, {0, y}, {900, 22}, palette::kSlate);
    auto* fillArea = Panel("Fill", back->transform(), {0, 0.5f}, {0, 0}, {900, 22}, fill);
    auto* rt = fillArea->GetComponent<engine::RectTransform>();
    // The fill is fixed to the left edge and its pivot lies there too, so it grows to the right as
    // the value rises.
    rt->SetAnchors({0, 0}, {0, 1});
    rt->pivot = {0, 0.5f};
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    // The slider shows progress and takes no input; a press on it must not change the distance
    // shown.
    slider->interactable = false;
    slider->fillRect = rt;
    auto* ds = back->gameObject()->AddComponent<DistanceSlider>();
    ds->_slider = slider;
    // The value is set to zero before the slider is hidden, so its first showing starts from an
    // empty bar.
    ds->UpdateDistanceSlider(0);
    back->gameObject()->SetActive(false);
    return ds;
}

// R can be any component with raceTimeText and carSpeedText members. Player and racer thus share
// one layout while remaining different types that can be looked up separately.
template <class R>
R* BuildReadout(const std::string& name, Transform* parent, Vector2 pos, const Color& accent) {
    auto* box = Box(name, parent, {0.5f, 1}, pos, {300, 120});
    Panel("Accent", box->transform(), {0, 0.5f}, {4, 0}, {8, 120}, accent);
    auto* r = box->gameObject()->AddComponent<R>();
    r->raceTimeText = Label("Time", box->transform(), "0 s", 44, kCenter, {0, 22}, {280, 56});
    r->raceTimeText->fontStyle = engine::FontStyle::Bold;
    r->carSpeedText = Label("Speed", box->transform(), "0 km/h", 30, kCenter, {0, -28}, {280, 44});
    r->carSpeedText->color = palette::kTextSecondary;
    return r;
}

// The stages of the race have sub-panels of their own, built switched off, and their parts are
// handed over through the panel's members and canvasSettings. A new part has to be assigned there
// as well as built, or its reference stays empty.
DragRaceManagerPanel* BuildRacePanel(GameUi& ui) {
    auto* panel = PanelUnder<DragRaceManagerPanel>(ui.manager->mainPanels->transform(), "DragRacePanel");
    Transform* p = panel->transform();
    // This must stay a reference: the assignments below write into the panel's own settings, and a
    // copy would be lost on return.
    CanvasSettings& cs = panel->canvasSettings;
    cs.playerCanvasPrefab = &BuildPlayerTag;
    cs.aiCanvasPrefab = &BuildRacerTag;

    // Lining up: the two hints.
    auto* prepare = Stretched("PrepareRacePanel", p);
    panel->prepareRacePanel = prepare->AddComponent<PrepareRacePanel>();
    auto* hintBox = Box("Hint", prepare->transform(), {0.5f, 1}, {0, -120}, {820, 90});
    cs.moveRaceLinePart = TextPart<MoveRaceLinePart>("MoveRaceLine", hintBox->transform(), T("ui_dragRace_moveToLine"), 34,
                                                     {0, 0}, {800, 80});
    cs.slowDownPart = TextPart<SlowDownPart>("SlowDown", hintBox->transform(), T("ui_dragRace_slowDown"), 34, {0, 0},
                                             {800, 80}, palette::kPremium);
    // The two hints occupy the same place, so they must not show together. The line-up hint is the
    // one that begins visible within its hidden panel.
    cs.slowDownPart->gameObject()->SetActive(false);
    prepare->SetActive(false);

    // Past the line: the disqualification countdown.
    auto* back = Box("ReturnRacePanel", p, kCenter, {0, 180}, {900, 170});
    auto* backPanel = back->gameObject()->AddComponent<ReturnRacePanel>();
    Label("Countdown", back->transform(), "", 44, kCenter, {0, 30}, {860, 60})->color = palette::kLoss;
    Label("Why", back->transform(), T("ui_dragRace_backToLine"), 28, kCenter, {0, -40}, {860, 50});
    back->gameObject()->SetActive(false);
    panel->returnRacePanel = backPanel;
    // The same component is stored twice, in the panel and in its settings, so replacing it means
    // changing both.
    cs.returnToRace = backPanel;

    // The lights: two amber, one green, in dark housings.
    auto* pending = Stretched("PendingPanel", p);
    panel->pendingPanel = pending->AddComponent<PendingPanel>();
    auto* housing = Box("Lights", pending->transform(), {0.5f, 1}, {0, -170}, {520, 190});
    const Color lamp[] = {palette::kPremium, palette::kPremium, palette::kMoney};
    for (int i = 0; i < 3; ++i) {
        // The lamps sit at x -160, 0 and 160. The dark housing stays on, and a lit panel of the
        // same size above it is what gets switched.
        const Vector2 at{-160.0f + 160.0f * i, 0};
        Panel("Off" + std::to_string(i), housing->transform(), kCenter, at, {130, 130}, Color(0.1f, 0.11f, 0.14f));
        auto* on = Panel("Light" + std::to_string(i), housing->transform(), kCenter, at, {130, 130}, lamp[i]);
        on->gameObject()->SetActive(false);
        // The order of this list is amber, amber, green, from left to right, so an index into it
        // stands for a position in the light sequence.
        panel->pendingPanel->trafficLights.emplace_back(on->gameObject());
    }
    pending->SetActive(false);

    // The race: read-outs, distance sliders and the shift rating.
    auto* race = Stretched("RacePanel", p);
    panel->racePanel = race->AddComponent<RacePanel>();
    BuildReadout<PlayerResultCanvas>("PlayerReadout", race->transform(), {-170, -90}, palette::kInfo);
    BuildReadout<AIResultCanvas>("RacerReadout", race->transform(), {170, -90}, palette::kLoss);
    auto* distance = Node("Distance", race->transform(), {0.5f, 1}, {0, -190}, {900, 80});
    auto* dp = distance->AddComponent<DragRaceDistancePanel>();
    dp->playerDistanceSlider = BuildSlider("PlayerDistance", distance->transform(), 0, palette::kInfo);
    dp->aiDistanceSlider = BuildSlider("RacerDistance", distance->transform(), -34, palette::kLoss);
    cs.dragRaceDistancePanel = dp;
    auto* shift = Node("Shift", race->transform(), kCenter, {0, 120}, {600, 90});
    auto* shiftUi = shift->AddComponent<DragRaceShiftUI>();
    const std::pair<const char*, Color> rates[] = {
        {"ui_dragRace_late", palette::kLoss}, {"ui_dragRace_good", palette::kInfo}, {"ui_dragRace_best", palette::kMoney}};
    // The translation key doubles as the object's name. The order late, good, best becomes the
    // order of shiftingTexts, so rearranging the table changes the meaning of an index there. The
    // texts share one place and therefore start hidden.
    for (const auto& [key, colour] : rates) {
        engine::Text* t = Label(key, shift->transform(), T(key), 64, kCenter, {0, 0}, {600, 90});
        t->color = colour;
        t->fontStyle = engine::FontStyle::Bold;
        t->gameObject()->SetActive(false);
        shiftUi->shiftingTexts.emplace_back(t->gameObject());
    }
    panel->racePanel->dragRaceShiftUI = shiftUi;
    race->SetActive(false);

    // The end: victory or defeat with both names, times and speeds.
    auto* end = Stretched("EndPanel", p);
    panel->endPanel = end->AddComponent<EndPanel>();
    // The half-transparent black sheet is on the parent of the card, so it dims the screen behind
    // the result without dimming the result.
    end->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.45f);
    auto* card = Box("Result", end->transform(), kCenter, {0, 20}, {1100, 620});
    auto* result = card->gameObject()->AddComponent<RaceResultPart>();
    auto* winTitle = Label("Victory", card->transform(), T("ui_dragRace_victory"), 72, kCenter, {0, 230}, {1000, 100});
    winTitle->color = palette::kMoney;
    winTitle->fontStyle = engine::FontStyle::Bold;
    auto* loseTitle = Label("Defeat", card->transform(), T("ui_dragRace_defeat"), 72, kCenter, {0, 230}, {1000, 100});
    loseTitle->color = palette::kLoss;
    loseTitle->fontStyle = engine::FontStyle::Bold;
    // Both titles lie on the same spot and are built visible; the result part holds both, and one
    // has to be hidden before the card is shown.
    result->win = winTitle->gameObject();
    result->lose = loseTitle->gameObject();
    result->winBarColor = palette::kPrimary;
    result->loseBarColor = palette::kSecondaryButton;
    auto* bars = Node("Bars", card->transform(), kCenter, {0, -10}, {1000, 300});
    // The group stacks the bars by their order among the siblings, so the zero position given to
    // them below has no effect. Size control is off, so they keep their 1000 by 130: two bars and
    // the gap take 280 of the 300 available.
    auto* layout = bars->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 20;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // Fills the image and rank references passed in and returns the bar's transform, which row
    // then uses as the parent for the name, time and speed.
    auto bar = [&](const char* name, engine::Ref<engine::Image>& image, engine::Ref<engine::Text>& rank) {
        auto* b = Panel(name, bars->transform(), kCenter, {0, 0}, {1000, 130}, palette::kSecondaryButton);
        image = b;
        rank = Label("Rank", b->transform(), "", 48, {0, 0.5f}, {80, 0}, {140, 80});
        rank->fontStyle = engine::FontStyle::Bold;
        return b->transform();
    };
    Transform* mine = bar("PlayerBar", result->playerBar, result->playerRank);
    Transform* theirs = bar("RacerBar", result->aiBar, result->aiRank);
    // The part types are worked out from the references being filled: get() gives a raw pointer,
    // and removing the pointer leaves the class for TextPart. One lambda can therefore serve the
    // player's and the racer's parts although their classes differ.
    auto row = [&](Transform* b, auto& name, auto& time, auto& speed) {
        using N = std::remove_pointer_t<decltype(name.get())>;
        using Tm = std::remove_pointer_t<decltype(time.get())>;
        using S = std::remove_pointer_t<decltype(speed.get())>;
        name = TextPart<N>("Name", b, "", 38, {-150, 0}, {420, 60});
        time = TextPart<Tm>("Time", b, "", 38, {190, 0}, {220, 60}, palette::kPremium);
        speed = TextPart<S>("Speed", b, "", 34, {390, 0}, {200, 60}, palette::kTextSecondary);
    };
    row(mine, cs.playerNamePart, cs.playerTimeResultPart, cs.playerSpeedResultPart);
    row(theirs, cs.aiNamePart, cs.aiTimeResultPart, cs.aiSpeedResultPart);
    cs.raceResultPart = result;
    // The button outlives this call and the ui struct, so its action captures a Ref of its own to
    // the manager. Capturing ui by reference would leave it dangling, and the test in the action
    // covers a manager already destroyed.
    engine::Ref<UI_Manager> manager(ui.manager);
    Action("ReturnToTown", card->transform(), T("ui_dragRace_returnToTown"), {0, -240}, {420, 84}, palette::kPrimary,
           [manager] {
               if (manager) manager->TurnCity();
           });
    end->SetActive(false);

    ui.manager->AllPanels.push_back(panel);
    return panel;
}

// Gives race data made from the first two catalogue entries. A missing catalogue, fewer than two
// entries or an empty one among the two gives a pair of null pointers, so the caller must test
// before use.
std::pair<std::shared_ptr<CarData>, std::shared_ptr<CarData>> PracticeCars() {
    auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    if (!cars || cars->cars.size() < 2 || !cars->cars[0] || !cars->cars[1]) return {};
    auto& a = cars->cars[0];
    auto& b = cars->cars[1];
    return {a->CreateDragRaceData(*a), b->CreateDragRaceData(*b)};
}

}  // namespace

// Builds the strip in order of dependence: services, world and interface, then the pool and the
// driving rig, then the strip, and last the race manager with its settings and panel. The settings
// take pointers to the rig's camera, the starter and the cameras, so those must exist first.
void BuildDragRaceScene() {
    EnsurePersistentServices();
    engine::Light* sun = BuildWorld("DragRace", kAsphalt, Vector3(-6, 3, -20), false);
    GameUi ui = BuildGameUi(GameMode::DragRace);
    BuildTownUiExtras(ui);

    // The cars, the rig that drives them and its car map.
    engine::CreateGameObject("PoolManager")->AddComponent<PoolManager>();
    // The templates are registered before the rig is asked for, since the next call may have to
    // create it.
    RegisterPlayerRigTemplates();
    VQ::PlayerController* rig = VQ::PlayerController::GetOrCreatePlayerController();
    // Passing true finds a switched-off car map as well, so a second one is not added beside it.
    if (!engine::FindObjectOfType<VQ::CarManager>(true))
        engine::CreateGameObject("CarManager")->AddComponent<VQ::CarManager>();
    if (auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData)) cartemplates::AssignTemplates(*cars);

    auto* world = engine::CreateGameObject("DragStrip");
    Transform* w = world->transform();
    BuildStrip(w);
    BuildStands(w);
    BuildLightTree(w);
    BuildLampPosts(w);
    DragRaceWomanController* starter = BuildStarter(w);

    auto* managerGo = engine::CreateGameObject("DragRaceManager");
    auto* manager = managerGo->AddComponent<DragRaceManager>();
    SettingsData& s = manager->dragRaceGameData.settingsData;
    // Makes an empty marker at a position local to its parent. The strip's root stays at the
    // origin, so for its direct children local and world positions are the same; a null parent
    // puts the marker at the top of the scene.
    auto point = [&](const char* name, const Vector3& at, Transform* parent) {
        auto* go = engine::CreateGameObject(name, parent);
        go->transform()->SetLocalPosition(at);
        return go;
    };
    s._raceStartPoint = point("RaceStartPoint", {0, 0, 0}, w);
    s._myStartPos = point("MyStartPos", {-kLaneX, kRideHeight, kPlayerStartZ}, w)->transform();
    s._aiStartPos = point("AIStartPos", {kLaneX, kRideHeight, kRacerStartZ}, w)->transform();
    // The cars' parent lies outside the strip object, so moving or hiding the strip does not carry
    // the cars along.
    s._carParent = point("Cars", {0, 0, 0}, nullptr)->transform();

    // The finish line and its cameras ride on the end rig, moved to the drawn distance.
    auto* endRig = point("DragRaceEndCamera", {0, 0, 300}, w);
    s._raceEndPoint = point("RaceEndPoint", {0, 0, 0}, endRig->transform());
    // Eight squares of 16 / 8 = 2 m fill the width: the first is centred at x -7, the last at 7,
    // with dark on the odd ones.
    for (int i = 0; i < 8; ++i)
        LocalBlock("FinishSquare", {kStripWidth / 8, 0.03f, 1.0f},
                   {-kStripWidth / 2 + kStripWidth / 16 + i * kStripWidth / 8, 0.015f, 0.5f},
                   i % 2 ? Color(0.05f, 0.05f, 0.05f) : kPaint, endRig->transform(), false);
    LocalBlock("FinishGantry", {kStripWidth + 2, 0.6f, 0.4f}, {0, 6.0f, 0}, palette::kPrimary, endRig->transform(), false);
    for (float x : {-kStripWidth / 2 - 1, kStripWidth / 2 + 1})
        LocalBlock("FinishPost", {0.3f, 6.0f, 0.3f}, {x, 3.0f, 0}, palette::kPrimary, endRig->transform(), false);
    auto* endCams = endRig->AddComponent<DragRaceEndCameraController>();
    for (const auto& [name, at] : {std::pair{"FinishCamSide", Vector3(12, 3, 8)}, std::pair{"FinishCamHigh", Vector3(-6, 9, 30)}}) {
        auto* cam = CameraAt(name, endRig->transform(), at, Vector3(0, 0, 300), 6);
        // This replaces the aim given to CameraAt with a point 10 m before the finish line and 0.8
        // m up. The cameras hang on the rig, so the aim stays right when the rig moves without
        // turning.
        cam->transform()->LookAt(endRig->transform()->position() + Vector3(0, 0.8f, -10));
        endCams->endCameras.emplace_back(cam);
    }
    s.dragRaceEndCamera = endCams;

    // The intro: a camera flies along the waiting cars.
    auto* intro = engine::CreateGameObject("DragRaceInitialCamera", w);
    auto* introCams = intro->AddComponent<DragRaceInitialCameraController>();
    const struct {
        const char* name;
        Vector3 from, to, look;
    } flights[] = {
        {"IntroLow", {9, 1.2f, 20}, {6, 2.0f, -14}, {0, 0.8f, -16}},
        {"IntroHigh", {-14, 12, -40}, {-8, 4, -4}, {0, 0.8f, -14}},
    };
    for (const auto& f : flights) {
        // The camera starts at the flight's first point. The low flight looks at z -16, close to
        // the middle of the start places: (-9 - 24) / 2 = -16.5.
        auto* cam = CameraAt(f.name, intro->transform(), f.from, f.look, 5);
        auto* dolly = cam->AddComponent<DragRaceDolly>();
        dolly->from = f.from;
        dolly->to = f.to;
        dolly->lookAt = f.look;
        dolly->clipLength = 4.0f;
        // The dolly is disabled and its camera object inactive, so both have to be switched on
        // before a flight runs.
        dolly->SetEnabled(false);
        introCams->startCameras.emplace_back(cam);
    }
    s.dragRaceInitialCamera = introCams;
    // The rig may be null, in which case the camera controller in the settings stays as it was.
    if (rig) s.cameraController = rig->cameraController;
    s.dragRaceWomanController = starter;
    s.dragRaceStartAudioSource = managerGo->AddComponent<engine::AudioSource>();
    // The source must stay silent when the scene loads; its sounds belong to the start sequence.
    s.dragRaceStartAudioSource->playOnAwake = false;
    s.dragRaceStartAudioClip = engine::AudioClip::CreateTone("DragAmber", 660, 0.35f, 0.5f);
    // The closing tone is higher and longer than the amber one, 990 for 0.7 s against 660 for 0.35
    // s, so the two can be told apart by ear.
    s.dragRaceStartFinishAudioClip = engine::AudioClip::CreateTone("DragGreen", 990, 0.7f, 0.6f);
    manager->dragRaceGameData.remoteConfigData._dragRaceConfig = HC_DragRace::LoadOrDefault();
    // The callback is kept by the manager and may run after the sun is gone. The captured Ref then
    // gives null, and ApplyRaceClock still sets the sky, the ambient light and the cameras.
    manager->applyClock = [sunRef = engine::Ref<engine::Light>(sun)](float clock) { ApplyRaceClock(sunRef.get(), clock); };
    // The function itself is stored, so the catalogue is read for practice cars when the manager
    // calls it and not while the scene is built.
    manager->practiceCars = &PracticeCars;

    BuildRacePanel(ui);
    // The drive panel's clock belongs to the town's calendar, which the strip has not.
    if (ui.manager->miniPanels.clockText2) ui.manager->miniPanels.clockText2->transform()->parent()->gameObject()->SetActive(false);
    // Started last, when the cars' pool, the strip, the manager and the panel are in place.
    StartScriptedRoad();
}

}  // namespace scenekit
