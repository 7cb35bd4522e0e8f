// The weekly car market on the square east of the gravel yard (x 55..95,
// z 12..44): the paved square with its ten spots, the stalls and bunting
// shown on market days, the inspection bay in its north-east corner, and the
// inspection report book and price tab of the talk with a seller.
#include <string>

#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "driving/ground/GroundDetection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "model/progression/Skill.h"
#include "scenes/SceneKit.h"
#include "scenes/TradeKit.h"
#include "scenes/TradeViews.h"
#include "scenes/TownLayout.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarInfoPanels.h"
#include "trading/CarTradeArea.h"
#include "trading/CharacterLooks.h"
#include "trading/Expertise.h"
#include "ui/dev/DeveloperSettings.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// Used for the selling spots and the inspection point alike, so a car stands at the same height in
// both.
constexpr float kCarY = 0.75f;       // m, a car's pivot above the ground
// Slightly above the ground plane, so that the two surfaces do not flicker through each other.
constexpr float kSquareTop = 0.016f;  // m, top of the paving
// The square paves the whole lot.
constexpr const layout::Lot& kMarketSite = layout::Site("Car market");
// The height is left at 0 here; Paving works out the slab's real one from kSquareTop.
const Vector3 kSquareCentre{kMarketSite.CentreX(), 0, kMarketSite.CentreZ()};
const Vector3 kSquareSize{kMarketSite.Width(), 0.1f, kMarketSite.Depth()};
// Counted from the layout, so a spot added there also gets a place in the market without a change
// here.
constexpr std::size_t kSpots = kMarketSite.Count("Spot");
// Relies on the order of the layout's spots: the first half forms one row and the second half the
// other. With ten spots the last of the first row is index 10 / 2 - 1 = 4.
constexpr float kFirstSpotX = kMarketSite.At("Spot").x, kLastSpotX = kMarketSite.At("Spot", kSpots / 2 - 1).x;
const Vector3 kInspectionPoint{kMarketSite.At("Inspection").x, kCarY, kMarketSite.At("Inspection").z};

// The report is paper and ink; the price tab's box is a shade more opaque than a talk's.
const Color kReportSlate = palette::Hex(0x1E2430, 0.96f);
const Color kPaper{0.95f, 0.93f, 0.88f, 1.0f};
const Color kInk{0.15f, 0.15f, 0.18f, 1.0f};
const Color kInkGreen{0.2f, 0.65f, 0.35f, 1.0f};
const Color kInkRed{0.85f, 0.22f, 0.25f, 1.0f};

// A market stall: four poles and a striped roof over a counter.
void Stall(Transform* parent, float x, float z, const Color& stripe) {
    // The stall's root is just a holder; x and z are added to each part's own position instead of
    // moving the root.
    auto* root = engine::CreateGameObject("Stall", parent);
    auto* t = root->transform();
    for (float dx : {-1.8f, 1.8f})
        for (float dz : {-1.2f, 1.2f})
            Block("Pole", {0.08f, 2.4f, 0.08f}, {x + dx, 1.2f, z + dz}, Color(0.85f, 0.85f, 0.85f), t, false);
    // Six strips of 0.62 m run from x - 1.55 to x + 1.55, covering 1.86 m each way and so just
    // passing the poles at 1.8 m. Even strips take the stall's colour, odd ones are white.
    for (int i = 0; i < 6; ++i)
        Block("Roof", {0.62f, 0.08f, 2.7f}, {x - 1.55f + i * 0.62f, 2.44f, z}, i % 2 ? Color::white() : stripe, t,
              false);
    Block("Counter", {3.2f, 0.9f, 0.7f}, {x, 0.45f, z - 0.8f}, Color(0.55f, 0.38f, 0.22f), t);
}

// Small flags on a line along the square's road side.
void Bunting(Transform* parent) {
    // The positions below are written out for a square from x 55 to 95 and do not follow the
    // layout, so they must be changed along with it.
    const Color colours[] = {Color(0.9f, 0.2f, 0.2f), Color(0.95f, 0.8f, 0.2f), Color(0.2f, 0.5f, 0.9f),
                             Color(0.2f, 0.75f, 0.35f)};
    for (float x : {55.6f, 94.4f})
        Block("FlagPole", {0.1f, 3.2f, 0.1f}, {x, 1.6f, 12.6f}, Color(0.8f, 0.8f, 0.82f), parent);
    // 38.8 m centred on 75 reaches from 55.6 to 94.4, exactly from pole to pole.
    Block("Line", {38.8f, 0.02f, 0.02f}, {75, 3.05f, 12.6f}, Color(0.9f, 0.9f, 0.9f), parent, false);
    int i = 0;
    // Gives 35 flags, the last at 56.5 + 34 * 1.1 = 93.9, short of the east pole. The counter runs
    // through the four colours in turn.
    for (float x = 56.5f; x < 94; x += 1.1f)
        Block("Flag", {0.35f, 0.4f, 0.02f}, {x, 2.82f, 12.6f}, colours[i++ % 4], parent, false);
}

// The paved square with the spots' lines; the wheels take it as asphalt.
void Paving(Transform* parent) {
    const Color paving(0.56f, 0.54f, 0.5f, 1.0f);
    auto* pad = engine::CreateMeshObject("MarketSquare", engine::Mesh::CreateBox(kSquareSize), paving, parent);
    // The tag and the ground entity below are both part of making the slab count as road surface;
    // the mesh alone says nothing about grip.
    pad->tag = "Road";
    // Lowers the slab's centre by half its thickness, 0.016 - 0.05 = -0.034 m, so the top lies at
    // kSquareTop and the rest is sunk into the ground.
    pad->transform()->SetPosition({kSquareCentre.x, kSquareTop - kSquareSize.y * 0.5f, kSquareCentre.z});
    pad->AddComponent<engine::BoxCollider>()->SetSize(kSquareSize);
    pad->AddComponent<VQ::ObjectGroundEntity>()->GroundType = VQ::GroundType::Asphalt;
    // One pass for each row, taking z from the first and the last spot. Lines stand half a 7 m bay
    // to either side of the spots, so five spots get six lines. The limit of 3.6 instead of 3.5
    // keeps float rounding from dropping the last one.
    for (float z : {kMarketSite.At("Spot").z, kMarketSite.At("Spot", kSpots - 1).z})
        for (float x = kFirstSpotX - 3.5f; x <= kLastSpotX + 3.6f; x += 7)
            Block("SpotLine", {0.12f, 0.01f, 5.2f}, {x, kSquareTop + 0.005f, z}, Color(0.92f, 0.92f, 0.9f), parent,
                  false);
}

// The sign at the gate: always there, so that the square is found on closed days too.
void Gate(Transform* parent) {
    const layout::Point& gate = kMarketSite.At("Gate");
    // Posts and board follow the layout's gate point, with the board at 3.9 m reaching 0.1 m past
    // each post's centre line.
    for (float dx : {-3.5f, 3.5f})
        Block("GatePost", {0.25f, 3.8f, 0.25f}, {gate.x + dx, 1.9f, gate.z}, Color(0.3f, 0.3f, 0.32f), parent);
    Block("GateBoard", {7.2f, 1.0f, 0.15f}, {gate.x, 3.9f, gate.z}, Color(0.95f, 0.55f, 0.16f), parent);
    // Five car shapes from x 72.2 to 77.8, centred on 75 and set just in front of the board. Their
    // coordinates are written out, so a gate moved in the layout needs these moved too.
    for (int i = 0; i < 5; ++i)
        Block("GateCar", {0.8f, 0.35f, 0.05f}, {72.2f + i * 1.4f, 3.9f, 12.3f}, Color(0.12f, 0.14f, 0.2f), parent,
              false);
}

// The inspection bay: an open shed facing the square with its camera.
ExpertiseManager* InspectionBay(Transform* parent) {
    // The shed's parts use fixed coordinates while the car's place comes from the layout, so the
    // two must be kept in step. The side towards smaller z is left open for the car and the
    // camera.
    auto* root = engine::CreateGameObject("InspectionBay", parent);
    auto* t = root->transform();
    const Color wall(0.78f, 0.8f, 0.82f), roof(0.3f, 0.32f, 0.36f);
    Block("BayFloor", {10.6f, 0.02f, 7.0f}, {89.5f, kSquareTop + 0.01f, 40.4f}, Color(0.35f, 0.36f, 0.4f), t, false);
    Block("BayBack", {10.6f, 3.6f, 0.2f}, {89.5f, 1.8f, 43.8f}, wall, t);
    // The walls' outer faces lie at 84.2 and 94.8, the same edges as the 10.6 m floor centred on
    // 89.5.
    for (float x : {84.3f, 94.7f}) Block("BaySide", {0.2f, 3.6f, 7.0f}, {x, 1.8f, 40.4f}, wall, t);
    Block("BayRoof", {10.8f, 0.2f, 7.2f}, {89.5f, 3.7f, 40.4f}, roof, t);
    Block("BayStripe", {10.6f, 0.35f, 0.05f}, {89.5f, 3.35f, 36.9f}, Color(0.95f, 0.8f, 0.2f), t, false);

    // The manager gets an object of its own outside the area that is switched on and off, so
    // hiding that area does not disable it.
    auto* go = engine::CreateGameObject("ExpertiseManager", parent);
    auto* manager = go->AddComponent<ExpertiseManager>();
    auto* point = engine::CreateGameObject("ExpertisePoint", t);
    // The point is placed at the car's pivot height, not on the floor, like the market's spots.
    point->transform()->SetPositionAndRotation(kInspectionPoint, Quaternion::Euler(0, kMarketSite.At("Inspection").yaw, 0));
    manager->expertisePoint = point->transform();
    // Shown only during an inspection: the camera and the bay's lamp.
    auto* area = engine::CreateGameObject("ExpertiseArea", t);
    auto* cam = engine::CreateGameObject("ExpertiseCam", area->transform());
    // Stands at z 35.6, just outside the open front at 36.9, and looks in at an angle from the
    // west.
    cam->transform()->SetPosition({85.6f, 2.3f, 35.6f});
    // Comes after the position is set, because the direction is worked out from where the camera
    // stands. It aims 0.2 m above the car's pivot.
    cam->transform()->LookAt(kInspectionPoint + Vector3(0, 0.2f, 0));
    cam->AddComponent<engine::Camera>()->depth = 30;
    auto* lamp = engine::CreateGameObject("BayLamp", area->transform());
    // 0.4 m under the roof's lower face at 3.6 m, so the light falls from inside the shed.
    lamp->transform()->SetPosition({89.5f, 3.2f, 39});
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = 9;
    light->intensity = 1.6f;
    // Left on, the camera with its depth of 30 could draw over the normal view all the time.
    area->SetActive(false);
    manager->expertiseArea = area;
    // The full-screen fade, above every panel, letting clicks through.
    auto* fade = Canvas("InspectionFade", 90);
    auto* black = Panel("Black", fade->transform(), kCenter, {0, 0}, {1920, 1080}, Color(0, 0, 0, 1));
    // Replaces the fixed 1920 by 1080 size, so the black covers the whole screen at other aspect
    // ratios as well.
    black->GetComponent<engine::RectTransform>()->Stretch();
    black->raycastTarget = false;
    auto* group = fade->AddComponent<engine::CanvasGroup>();
    // The image itself stays fully black; the fade is this one group value, starting invisible at
    // 0 and covering everything at 1.
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    manager->fadeCanvas = group;
    return manager;
}

// Label with the report's centred anchor and dark ink. The text is returned so that callers can
// still change its colour or weight, as the headings do.
engine::Text* Ink(const std::string& name, Transform* p, const std::string& text, float size, Vector2 pos,
                  Vector2 box, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    auto* l = Label(name, p, text, size, kCenter, pos, box, align);
    l->color = kInk;
    return l;
}

// One compared row of the report.
void ReportRow(ExpertiseRaport& report, Transform* page, CarData::CarDataItem item, float y) {
    // Named after the item it compares, which keeps the rows apart in the object tree.
    auto* node = Node("Row" + ExpertiseRaportSlot::ItemName(item), page, kCenter, {0, y}, {1100, 44});
    auto* n = node->transform();
    // Sits on the lower edge of the 44-unit row, half its height below the centre.
    Panel("Rule", n, kCenter, {0, -22}, {1040, 2}, Color(0.8f, 0.78f, 0.72f, 1));
    auto* row = node->AddComponent<ExpertiseRaportSlot>();
    // Tells the slot which of the car's facts it compares; its texts stay empty here until a
    // report is filled in.
    row->item = item;
    row->title = Ink("Title", n, "", 26, {-360, 0}, {300, 40});
    row->current = Ink("Current", n, "", 26, {-20, 0}, {300, 40}, engine::TextAnchor::MiddleCenter);
    row->result = Ink("Result", n, "", 26, {280, 0}, {300, 40}, engine::TextAnchor::MiddleCenter);
    row->state = Ink("State", n, "", 30, {480, 0}, {80, 40}, engine::TextAnchor::MiddleCenter);
    // The UI font has the heavy check mark but not the emoji selector after it.
    row->greenString = "\u2714";
    // Rows from both tables end up in this one list: five from the first page, then seven from the
    // second.
    report.states.emplace_back(row);
}

// The x positions, -20 and 280, are those of the Current and Result texts in ReportRow, so heads
// and columns have to be moved together.
void ColumnHeads(Transform* page, float y) {
    for (auto [key, x] : {std::pair{"inspection_claimed", -20.0f}, std::pair{"inspection_found", 280.0f}}) {
        auto* l = Ink(key, page, T(key), 22, {x, y}, {300, 34}, engine::TextAnchor::MiddleCenter);
        l->color = Color(0.45f, 0.45f, 0.5f, 1);
        l->fontStyle = engine::FontStyle::Bold;
    }
}

// The report book: four plain pages, turned with the buttons under them.
ExpertiseRaport* BuildReport(CarBuyPanel& panel) {
    using I = CarData::CarDataItem;
    // Builds the whole book under the talk panel, links the texts to the ExpertiseRaport and the
    // pages to the PlainBook, and returns the report hidden.
    engine::Transform* h = panel.transform();
    // Four units larger than the paper in both directions, which shows as a two-unit edge all
    // around.
    auto* border = Panel("InspectionReport", h, kCenter, {0, 0}, {1244, 964}, kBorder);
    auto* paper = Panel("Paper", border->transform(), kCenter, {0, 0}, {1240, 960}, kPaper);
    auto* p = paper->transform();
    // Report and book both sit on the border object, so switching that off hides the paper and its
    // pages with them.
    auto* report = border->gameObject()->AddComponent<ExpertiseRaport>();
    auto* book = border->gameObject()->AddComponent<PlainBook>();
    report->book = book;
    auto* title = Ink("Title", p, T("inspection_title"), 40, {0, 430}, {1100, 60}, engine::TextAnchor::MiddleCenter);
    title->fontStyle = engine::FontStyle::Bold;
    const char* subtitles[] = {"inspection_page_facts", "inspection_page_kits", "inspection_page_claimed_damage",
                               "inspection_page_found_damage"};
    for (int i = 0; i < 4; ++i) {
        auto* page = Node("Page" + std::to_string(i + 1), p, kCenter, {0, 0}, {1240, 960})->transform();
        // Each page carries its own name, plate and ID texts, because the pages are separate nodes
        // and a text on one is not seen on another.
        auto& hdr = report->pages[i];
        hdr.carNameText = Ink("CarName", page, "", 30, {0, 378}, {1100, 44}, engine::TextAnchor::MiddleCenter);
        hdr.carNameText->fontStyle = engine::FontStyle::Bold;
        hdr.plateNumberText = Ink("Plate", page, "", 22, {-300, 340}, {500, 34}, engine::TextAnchor::MiddleCenter);
        hdr.specialIDText = Ink("SpecialID", page, "", 22, {300, 340}, {500, 34}, engine::TextAnchor::MiddleCenter);
        auto* sub = Ink("Subtitle", page, T(subtitles[i]), 24, {0, 296}, {1100, 36}, engine::TextAnchor::MiddleCenter);
        sub->color = kOrange;
        // Added in reading order, so the book's page index is the same as i.
        book->pages.emplace_back(page->gameObject());
        if (i == 0) {
            ColumnHeads(page, 250);
            // Five rows 62 units apart, from 196 down to -52.
            float y = 196;
            for (I item : {I::Mileage, I::Year, I::Gear, I::Damage, I::Paint}) {
                ReportRow(*report, page, item, y);
                y -= 62;
            }
        } else if (i == 1) {
            ColumnHeads(page, 250);
            // Seven rows need closer spacing: 56 units, from 200 down to -136.
            float y = 200;
            for (I item : {I::ABS, I::TCS, I::DefaultKit, I::RacingKit, I::DriftKit, I::Turbo, I::NoS}) {
                ReportRow(*report, page, item, y);
                y -= 56;
            }
        } else {
            // The last two pages show the same kind of diagram. Index 2 becomes oldDamage, for the
            // damage that was claimed, and index 3 becomes newDamage, for what was found, so the
            // order of the subtitles matters here.
            auto* diagram = BuildCarDamageDiagram(page, panel.showDamageSkill);
            if (auto* rt = diagram->GetComponent<engine::RectTransform>()) {
                rt->SetAnchors(kCenter, kCenter);
                rt->anchoredPosition = {0, -50};
            }
            (i == 2 ? report->oldDamage : report->newDamage) = diagram;
        }
    }
    auto* ok = Label("Passed", p, T("inspection_passed"), 34, kCenter, {0, -428}, {420, 50});
    ok->color = kInkGreen;
    ok->fontStyle = engine::FontStyle::Bold;
    report->resultOK = ok->gameObject();
    // Takes the same place as the "passed" stamp, so just one of the two may be visible for a
    // given result.
    auto* notOk = Label("Failed", p, T("inspection_failed"), 34, kCenter, {0, -428}, {420, 50});
    notOk->color = kInkRed;
    notOk->fontStyle = engine::FontStyle::Bold;
    report->resultNotOK = notOk->gameObject();
    // The page buttons test this Ref before turning a page, so a click cannot reach a book that is
    // gone.
    engine::Ref<PlainBook> bookRef(book);
    book->previous = Action("PreviousPage", p, "<", {-540, -428}, {90, 56}, kSecondary, [bookRef] {
        if (bookRef) bookRef->Previous();
    }, 24);
    book->pageText = Ink("PageNumber", p, "1 / 4", 24, {-430, -428}, {120, 40}, engine::TextAnchor::MiddleCenter);
    book->next = Action("NextPage", p, ">", {-320, -428}, {90, 56}, kSecondary, [bookRef] {
        if (bookRef) bookRef->Next();
    }, 24);
    engine::Ref<CarBuyPanel> self(&panel);
    report->backButton = Action("ReportBack", p, T("inspection_back"), {470, -428}, {240, 56}, kOrange, [self] {
        if (self) self->GoBackToExpertise();
    }, 24);
    // Opened on the first page after the pages, both buttons and the page number have been
    // assigned, then hidden with the border.
    book->Open(0);
    border->gameObject()->SetActive(false);
    return report;
}

// The price tab: the car's value item by item, once a report exists.
void BuildPriceTab(CarBuyPanel& panel) {
    // Goes on the information side of the talk when there is one, otherwise straight on the panel
    // itself.
    engine::Transform* right = panel.informationPanel ? panel.informationPanel->transform() : panel.transform();
    auto* border = Panel("PriceReport", right, {1.0f, 0.5f}, {-330, 110}, {600, 640}, kBorder);
    auto* box = Panel("Fill", border->transform(), kCenter, {0, 0}, {598, 638}, kReportSlate);
    auto* p = box->transform();
    // A reference, so the texts made below are stored in the panel and not in a local copy.
    auto& r = panel.reportTexts;
    r.carName = Label("Name", p, "", 30, kCenter, {0, 280}, {560, 44});
    r.carName->fontStyle = engine::FontStyle::Bold;
    // Adds a muted caption and writes the new value text into the reference it is given. The
    // parent is passed in because the fee line lives on its own node.
    auto row = [&](const char* key, float y, engine::Ref<engine::Text>& value, engine::Transform* parent) {
        Label(key, parent, T(key), 22, kCenter, {-150, y}, {260, 32}, engine::TextAnchor::MiddleLeft)->color = kMuted;
        value = Label("Value", parent, "", 22, kCenter, {150, y}, {260, 32}, engine::TextAnchor::MiddleRight);
    };
    row("price_report_market_value", 232, r.marketValue, p);
    row("price_report_year", 196, r.year, p);
    row("price_report_mileage", 160, r.mileage, p);
    row("price_report_damage", 124, r.damage, p);
    row("price_report_paint", 88, r.paint, p);
    row("price_report_wheels", 52, r.wheels, p);
    // Pairs the kit's enum value with the name shown. These names are used as they stand and are
    // not looked up as translation keys.
    struct KitRow {
        CarData::CarKit kit;
        const char* name;
    };
    const KitRow kits[] = {{CarData::CarKit::ABS, "ABS"},          {CarData::CarKit::TCS, "TCS"},
                           {CarData::CarKit::RacingKit, "RACING"}, {CarData::CarKit::Nos, "NOS"},
                           {CarData::CarKit::Turbo, "TURBO"},      {CarData::CarKit::DriftKit, "DRIFT"}};
    // Continues the 36-unit steps of the rows above, where 52 was the last. The six kits run from
    // 16 down to -164, leaving room for the fee at -206.
    float y = 16;
    for (const KitRow& k : kits) {
        auto* node = Node(std::string("Kit") + k.name, p, kCenter, {0, y}, {560, 32});
        Label("Key", node->transform(), k.name, 22, kCenter, {-150, 0}, {260, 32}, engine::TextAnchor::MiddleLeft)
            ->color = kMuted;
        ReportKitPart part;
        part.CarKit = k.kit;
        part.ReportPart = node;
        part.priceText = Label("Value", node->transform(), "", 22, kCenter, {150, 0}, {260, 32},
                               engine::TextAnchor::MiddleRight);
        panel.kitParts.Kits.push_back(part);
        // Kit lines start hidden, each on its own node, so caption and value appear together for a
        // kit that counts.
        node->SetActive(false);
        y -= 36;
    }
    // The row is made at y 0 of this node, so its height comes from the node, and hiding the node
    // removes caption and amount at once.
    auto* fee = Node("Fee", p, kCenter, {0, -206}, {560, 32});
    row("price_report_fee", 0, r.fee, fee->transform());
    // Has to follow the row call, which is what creates the fee text.
    r.fee->color = kInkRed;
    r.expertisePart = fee;
    fee->SetActive(false);
    Panel("Rule", p, kCenter, {0, -238}, {540, 2}, kMuted);
    Label("TotalKey", p, T("price_report_total"), 28, kCenter, {-150, -272}, {260, 44}, engine::TextAnchor::MiddleLeft)
        ->fontStyle = engine::FontStyle::Bold;
    r.total = Label("Total", p, "", 30, kCenter, {150, -272}, {260, 44}, engine::TextAnchor::MiddleRight);
    r.total->fontStyle = engine::FontStyle::Bold;
    r.total->color = kOrange;
    panel.reportPanel = border->gameObject();
    border->gameObject()->SetActive(false);
}

// The talk's inspection: the book, the price tab and the look-at-report button.
void AttachInspection(CarBuyPanel& panel) {
    // Adds the report book and the price tab to an existing talk panel. The button that opens the
    // report needs the main panel and is left out without one; the other two are built either way.
    panel.expertiseRaport = BuildReport(panel);
    BuildPriceTab(panel);
    if (panel.mainPanel) {
        engine::Ref<CarBuyPanel> self(&panel);
        auto* look = Action("LookAtReport", panel.mainPanel->transform(), T("buy_panel_look_report"), {0, 90},
                            {300, 64}, kSecondary, [self] {
                                if (self) self->Click_LookExpertise();
                            }, 24);
        panel.openExpertiseRaportBttn = look->gameObject();
        // Hidden at first, since there is nothing to look at before an inspection; the panel keeps
        // the object to show it later.
        look->gameObject()->SetActive(false);
    }
}

}  // namespace

// Builds the permanent square first, then the trade area with its spots, the parts for market days
// and the inspection bay. The area is returned after the scripted part has been given it complete.
CarTradeArea* BuildTownMarket() {
    auto* root = engine::CreateGameObject("CarMarket");
    auto* rt = root->transform();
    Paving(rt);
    Gate(rt);
    auto* go = engine::CreateGameObject("CarTradeArea", rt);
    auto* market = go->AddComponent<CarTradeArea>();
    // Mid-week and Saturday.
    market->openDays = {TimeManager::Day::Wednesday, TimeManager::Day::Saturday};
    market->carsData = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    // Spots are added in the layout's order, so index i in spawnPoints matches the layout's spot
    // i.
    for (std::size_t i = 0; i < kSpots; ++i) {
        const layout::Point& p = kMarketSite.At("Spot", i);
        auto* spot = engine::CreateGameObject("MarketSpot", go->transform());
        // Facing the road, the sellers on the west side of their cars.
        spot->transform()->SetPositionAndRotation({p.x, kCarY, p.z}, Quaternion::Euler(0, p.yaw, 0));
        market->spawnPoints.emplace_back(spot->transform());
    }
    // Holds what belongs to market days alone. The paving and the gate are children of the root
    // instead, so they remain when this object is hidden.
    auto* body = engine::CreateGameObject("MarketStalls", rt);
    const Color stripes[] = {Color(0.85f, 0.2f, 0.2f), Color(0.2f, 0.45f, 0.85f), Color(0.2f, 0.7f, 0.35f)};
    // Stalls stand at x 60, 68.5 and 77. The last roof ends near 78.9, well clear of the
    // inspection bay's west wall at 84.2.
    for (int i = 0; i < 3; ++i) Stall(body->transform(), 60 + i * 8.5f, 41, stripes[i]);
    Bunting(body->transform());
    body->SetActive(false);
    market->body = body;

    InspectionBay(rt);
    // The true also finds a panel that is switched off. The talk panel has to exist before the
    // market is built, otherwise the report book and price tab are not made.
    if (CarBuyPanel* panel = engine::FindObjectOfType<CarBuyPanel>(true)) AttachInspection(*panel);

    // The developer probe of reachable points, in the middle of the square.
    if (DeveloperSettings::Enabled()) {
        auto* probe = engine::CreateGameObject("testnav", rt);
        probe->transform()->SetPosition({kSquareCentre.x, 0, kSquareCentre.z});
        probe->AddComponent<testnav>()->range = 12;
    }
    // Comes last, when the market already has its days, cars, spots and stalls.
    AddScriptedMarket(market);
    return market;
}

}  // namespace scenekit
