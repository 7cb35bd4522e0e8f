// The auction hall south of the main road, west of the shop: a walled hall
// with its door on the road, the ticket desk inside the door, rows of seats
// with bidders, four rooms with shutters at the back wall, each showing its
// car on the stage in front, the hall camera over the seats, and the two
// screens (the auction and the desk). Won cars are left in the office yard.
#include <cmath>
#include <string>

#include "base/helpers/HVHelper.h"
#include "core/scene/SceneLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "office/Office.h"
#include "scenes/SceneKit.h"
#include "scenes/TradeKit.h"
#include "scenes/TownLayout.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/CarInfoPanels.h"
#include "trading/auction/AuctionTicketSellerPanel.h"
#include "trading/auction/CarAuctionManager.h"
#include "trading/auction/CarAuctionPanel.h"
#include "ui/panels/MiniPanels.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// The hall's walls (m): x -50..-20, z 15.5..46 (clear of the sellers' pavement), the door in the road-side wall.
constexpr const layout::Lot& kSite = layout::Site("Auction hall");
// The edges come from the lot in the town layout, so the walls, stage and sign follow it when it
// moves. kRoomFront, the seat rows, the hall camera and the yard points are fixed world numbers
// and have to be moved by hand.
constexpr float kWest = kSite.minX, kEast = kSite.maxX, kFront = kSite.minZ, kBack = kSite.maxZ;
constexpr float kWallHeight = 5.0f;   // m
constexpr float kDoorWidth = 5.0f;    // m, the hall's entrance
// Must lie between kShowZ and kBack: the partitions are kBack - kRoomFront deep, which is 46 - 39
// = 7 m.
constexpr float kRoomFront = 39.0f;   // m, z of the rooms' shutters
// This one z places the stage, the camera's aim and the glow discs, while each car stands on its
// own Show point. The Show points therefore have to share this z.
constexpr float kShowZ = kSite.At("Show").z;  // m, z of the show points on the stage

// A person sitting on a chair, facing +z (the stage); the arm raised for a
// bid is returned through `arm`.
engine::GameObject* SeatedFigure(const char* name, Transform* parent, const Color& shirt, Transform** arm = nullptr) {
    // The parts are placed relative to the root with the feet at y 0, so a caller seats the figure
    // by moving the root to floor height. It faces +z without any turn.
    auto* root = engine::CreateGameObject(name, parent);
    Transform* b = root->transform();
    MeshPart("Torso", engine::Mesh::CreateCapsule(0.2f, 0.62f, 12), shirt, b, {0, 0.95f, 0});
    // One pass per leg. The thigh capsule stands upright by default, so it is turned 90 degrees
    // about x to lie forward, ending near z 0.42 where the shin stands.
    for (float side : {-0.11f, 0.11f}) {
        MeshPart("Thigh", engine::Mesh::CreateCapsule(0.075f, 0.45f, 8), Color(0.2f, 0.22f, 0.28f), b, {side, 0.55f, 0.2f})
            ->transform()
            ->SetLocalRotation(Quaternion::Euler(90, 0, 0));
        MeshPart("Shin", engine::Mesh::CreateCapsule(0.07f, 0.5f, 8), Color(0.2f, 0.22f, 0.28f), b, {side, 0.25f, 0.42f});
    }
    // An empty pivot at the top of the arm. The arm mesh hangs 0.27 m below it, so turning the
    // pivot swings the whole arm from the shoulder instead of spinning it about its middle.
    auto* shoulder = engine::CreateGameObject("Shoulder", b);
    shoulder->transform()->SetLocalPosition({0.27f, 1.18f, 0.02f});
    MeshPart("Arm", engine::Mesh::CreateCapsule(0.06f, 0.58f, 8), shirt, shoulder->transform(), {0, -0.27f, 0});
    MeshPart("OtherArm", engine::Mesh::CreateCapsule(0.06f, 0.58f, 8), shirt, b, {-0.27f, 0.9f, 0.02f});
    MeshPart("Head", engine::Mesh::CreateSphere(0.115f, 12, 8), Color(0.85f, 0.7f, 0.58f), b, {0, 1.38f, 0});
    // Bidders pass no pointer and keep their arms down; only the player's figure asks for the
    // pivot.
    if (arm) *arm = shoulder->transform();
    return root;
}

Transform* Point(const char* name, Transform* parent, const Vector3& at, float yaw) {
    // The object has no mesh and only marks a pose; yaw is in degrees about the vertical axis.
    auto* go = engine::CreateGameObject(name, parent);
    go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    return go->transform();
}

std::shared_ptr<engine::AudioClip> Loop(const char* name, float hz, float amp) {
    return engine::AudioClip::CreateLoop(name, hz, 1.0f, amp);
}

engine::AudioSource* Source(engine::GameObject* host, std::shared_ptr<engine::AudioClip> clip, bool loop) {
    // Each call adds another source to the host, so several sounds can overlap on one object. They
    // share a type, so the caller has to keep the returned pointer to tell them apart.
    auto* s = host->AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    // Without this, building the town could start the crowd and music before an auction is on.
    s->playOnAwake = false;
    return s;
}

// Keeps the hall camera turned to the room whose car is up.
class AuctionCameraAim : public engine::MonoBehaviour {
public:
    engine::Ref<CarAuctionManager> hall;
    Vector3 rest;  // where it looks between rooms
    // Starts from the resting point and replaces it only when the hall exists, has a current room
    // with a show point, and has started. If any of these fails, the view drifts back to rest.
    void Update() override {
        Vector3 target = rest;
        if (hall)
            if (AuctionRoom* room = hall->CurrentRoom(); room && room->carShowPoint && hall->isStart)
                target = room->carShowPoint->position() + Vector3(0, 0.8f, 0);
        // Closes a share of the remaining gap each frame: at 60 frames a second 3 / 60 = 0.05, so
        // 5 percent. The cap at 1 makes a frame longer than a third of a second land on the target
        // rather than swing past it.
        const float k = std::min(1.0f, engine::Time::deltaTime * 3.0f);
        aim_ = aim_ + (target - aim_) * k;
        // The first update jumps straight to the target, as aim_ holds no useful point yet. This
        // happens once per component: after the camera is switched off and on again it carries on
        // from its last aim.
        if (!started_) aim_ = target;
        started_ = true;
        transform()->LookAt(aim_);
    }

private:
    Vector3 aim_;
    bool started_ = false;
};

// --- the screens ---

engine::Text* KeyValue(Transform* p, const char* key, float y, engine::Ref<engine::Text>& value) {
    // The key serves both as the object's name and as the text to translate. The value starts
    // empty and is handed back through the reference, so the panel can fill it later.
    Label(key, p, T(key), 22, kCenter, {-150, y}, {240, 34}, engine::TextAnchor::MiddleLeft)->color = kMuted;
    auto* v = Label("Value", p, "", 24, kCenter, {130, y}, {280, 34}, engine::TextAnchor::MiddleRight);
    value = v;
    return v;
}

CarInformationPanel* AuctionCarFacts(Transform* parent) {
    auto* box = Panel("AuctionCarFacts", parent, {0.0f, 0.5f}, {300, 60}, {520, 420}, kSlate);
    auto* p = box->transform();
    auto* info = box->gameObject()->AddComponent<CarInformationPanel>();
    info->carNameText = Label("Name", p, "", 32, kCenter, {0, 170}, {480, 48});
    info->carNameText->fontStyle = engine::FontStyle::Bold;
    info->gearTypeText = Label("Class", p, "", 22, kCenter, {-120, 125}, {240, 34}, engine::TextAnchor::MiddleLeft);
    info->gearTypeText->color = kOrange;
    info->yearText = Label("Year", p, "", 22, kCenter, {120, 125}, {240, 34}, engine::TextAnchor::MiddleRight);
    // The rows step down by 40, from 75 to -85. Each call stores its value label straight into the
    // panel's field.
    KeyValue(p, "car_info_mileage", 75, info->mileageText);
    KeyValue(p, "car_info_damage", 35, info->damageText);
    KeyValue(p, "car_info_paint", -5, info->paintText);
    KeyValue(p, "car_info_dirt", -45, info->dirtText);
    KeyValue(p, "car_info_fuel", -85, info->fuelText);
    Label("ColourKey", p, T("car_info_colour"), 22, kCenter, {-150, -130}, {240, 34}, engine::TextAnchor::MiddleLeft)
        ->color = kMuted;
    // The colour row is built by hand instead of with KeyValue because its value is a swatch, not
    // a text. White is only the starting tint.
    info->currentColor = Panel("Current", p, kCenter, {200, -130}, {60, 28}, Color::white());
    return info;
}

CarDamagePanel* AuctionDamage(Transform* parent) {
    using ID = CarPartController::CarPartID;
    auto* box = Panel("AuctionDamage", parent, {1.0f, 0.5f}, {-260, 60}, {420, 420}, kSlate);
    auto* p = box->transform();
    auto* panel = box->gameObject()->AddComponent<CarDamagePanel>();
    panel->carNameText = Label("Name", p, "", 24, kCenter, {0, 180}, {400, 36});
    // The car is drawn from above with its nose up: the front bumper is at y 130, the back bumper
    // at -125, and the left door is on the left at x -85.
    const DiagramPart items[] = {
        {ID::FrontBumper, {0, 130}, {150, 20}, 0.12f}, {ID::Hood, {0, 80}, {130, 70}, 0.10f},
        {ID::FrontLeftDoor, {-85, 10}, {30, 80}, 0.07f}, {ID::FrontRightDoor, {85, 10}, {30, 80}, 0.07f},
        {ID::Roof, {0, 0}, {130, 80}, 0.08f},           {ID::Trunk, {0, -80}, {130, 60}, 0.08f},
        {ID::BackBumper, {0, -125}, {150, 20}, 0.12f},
    };
    AddDiagramParts(panel, p, items, 16, {70, 22});
    return panel;
}

CarAuctionPanel* BuildAuctionPanel(GameUi& ui, CarAuctionManager* hall) {
    // Reads ui.manager and mainPanels without a test, so the caller has to check both first, as
    // BuildTownAuction does.
    auto* root = Stretched("CarAuctionPanelRoot", ui.manager->mainPanels->transform());
    auto* holder = Stretched("CarAuctionPanel", root->transform());
    auto* panel = holder->AddComponent<CarAuctionPanel>();
    // The screen is hidden by switching off the root, while the holder with the panel component
    // keeps its own active flag. Showing the screen means switching the root on.
    root->SetActive(false);
    auto* h = holder->transform();
    // The button callbacks copy this reference and test it before each call, so a press after the
    // panel is gone does nothing. A captured raw pointer would be left dangling.
    engine::Ref<CarAuctionPanel> self(panel);

    // Waiting for the hour.
    auto* waiting = Panel("Waiting", h, kCenter, {0, 200}, {760, 200}, kSlate);
    Label("Title", waiting->transform(), T("auction_panel_waiting"), 30, kCenter, {0, 45}, {720, 50});
    panel->remaingTimeText = Label("Remaining", waiting->transform(), "", 40, kCenter, {0, -30}, {720, 60});
    panel->remaingTimeText->color = kGold;
    panel->waitingPanel = waiting->gameObject();

    // Under way: the rooms' boards across the top, the car's facts either side of the stage.
    auto* main = Stretched("Main", h);
    panel->mainAuctionPanel = main;
    auto* m = main->transform();
    // Needs the rooms already in the hall, so BuildHall has to run first. The boards are 340 wide
    // and 360 apart; four rooms give x -540, -180, 180 and 540, centred on the screen. A fifth
    // would break that balance.
    for (size_t i = 0; i < hall->rooms.size(); ++i) {
        AuctionRoom* room = hall->rooms[i].get();
        auto* board = Panel("RoomBoard", m, {0.5f, 1.0f}, {-540.0f + 360.0f * (float)i, -60}, {340, 84}, kSlate);
        auto* light = Panel("State", board->transform(), kCenter, {-150, 0}, {16, 60}, Color::white());
        // Turns off only the image, not its object, so the board shows without the stripe until
        // the image is enabled again.
        light->SetEnabled(false);
        // The light and the two texts are stored in the room, not in the panel, so each room
        // carries the widgets of its own board.
        room->auctionState = light;
        room->lastPlayerText = Label("Bidder", board->transform(), "", 20, kCenter, {10, 18}, {290, 30});
        room->lastPlayerText->color = kMuted;
        room->lastBidText = Label("Bid", board->transform(), "", 28, kCenter, {10, -16}, {290, 36});
        room->lastBidText->fontStyle = engine::FontStyle::Bold;
    }
    // Both car panels hang under this one node, so a single switch shows or hides them together.
    auto* look = Stretched("LookCar", m);
    panel->lookCarPanel = look;
    panel->carInfoPanel = AuctionCarFacts(look->transform());
    panel->carDamagePanel = AuctionDamage(look->transform());

    auto* bottom = Panel("Bidding", m, {0.5f, 0.0f}, {0, 150}, {1300, 250}, kSlate);
    auto* b = bottom->transform();
    Label("StartKey", b, T("auction_panel_start_price"), 22, kCenter, {-480, 90}, {280, 30})->color = kMuted;
    panel->startCashText = Label("Start", b, "", 30, kCenter, {-480, 55}, {280, 40});
    Label("CurrentKey", b, T("auction_panel_current_price"), 22, kCenter, {0, 90}, {400, 30})->color = kMuted;
    panel->currentCashText = Label("Current", b, "", 44, kCenter, {0, 50}, {400, 54});
    panel->currentCashText->color = kOrange;
    panel->currentCashText->fontStyle = engine::FontStyle::Bold;
    Label("TimeKey", b, T("auction_panel_time"), 18, kCenter, {480, 90}, {280, 30})->color = kMuted;
    auto* track = Panel("TimeBar", b, kCenter, {480, 58}, {260, 16}, Color(0.25f, 0.28f, 0.35f, 1));
    auto* fill = Panel("Fill", track->transform(), kCenter, {0, 0}, {260, 16}, kGold);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    // The bar only displays the time left; with this off the player cannot drag it.
    slider->interactable = false;
    panel->timeBar = slider;
    // The offers row and the own-car notice below share the same centre, {0, -50}, so they would
    // overlap if both were shown. The notice starts hidden.
    auto* offers = Node("Offers", b, kCenter, {0, -50}, {1260, 90});
    panel->carAuctionOfferButtons = offers;
    // The buttons stand 230 apart at x -480, -250, -20 and 210, leaving the right end for the
    // buy-out button. Their captions start empty. The index is captured by value, so each button
    // keeps its own number after the loop ends.
    for (int i = 0; i < 4; ++i)
        panel->bidBttns[(size_t)i] = Action("Bid" + std::to_string(i), offers->transform(), "", {-480.0f + 230.0f * i, 0},
                                            {210, 70}, kOrange, [self, i] {
                                                if (self) self->ClickBid(i);
                                            }, 24);
    auto* coins = Action("BuyOut", offers->transform(), T("auction_panel_buy_out"), {470, 0}, {250, 70}, kGold, [self] {
        if (self) self->BuyCarWithHVCoin();
    }, 24);
    // Turns the caption dark so it reads on the gold button. It has to run before the price label
    // is added as a child and coloured gold, or that label would turn dark on the dark panel too.
    for (auto* t : coins->GetComponentsInChildren<engine::Text>()) t->color = Color(0.12f, 0.1f, 0.05f, 1);
    panel->hvPaymentButton = coins;
    panel->auctionHVPriceText = Label("Coins", coins->transform(), "", 18, kCenter, {0, -48}, {250, 24});
    panel->auctionHVPriceText->color = kGold;
    auto* own = Label("OwnCar", b, T("auction_panel_own_car"), 26, kCenter, {0, -50}, {1200, 60});
    panel->isPlayerCarPanel = own->gameObject();
    own->gameObject()->SetActive(false);
    // Only the main part is switched off and the waiting box stays on, so the screen first opens
    // in its waiting state.
    main->SetActive(false);

    auto* leave = Action("Leave", h, T("auction_panel_leave"), {0, 0}, {200, 60}, kSecondary, [self] {
        if (self) self->Back();
    }, 24);
    // Pins the button to the top left corner, 130 in and 60 down, whatever the screen's size. It
    // hangs under the holder rather than the main part, so it can be reached both while waiting
    // and while bidding.
    if (auto* rt = leave->GetComponent<engine::RectTransform>()) {
        rt->SetAnchors({0, 1}, {0, 1});
        rt->anchoredPosition = {130, -60};
    }
    // Kept after the building steps, so the hall receives a panel whose widgets are all assigned
    // and whose rooms already have their boards.
    hall->InitUI(panel);
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

AuctionTicketSellerPanel* BuildDeskPanel(GameUi& ui, CarAuctionManager* hall) {
    auto* root = Stretched("AuctionTicketSellerPanelRoot", ui.manager->mainPanels->transform());
    auto* holder = Stretched("AuctionTicketSellerPanel", root->transform());
    auto* panel = holder->AddComponent<AuctionTicketSellerPanel>();
    root->SetActive(false);
    // The desk screen keeps its own link to the hall; the auction screen is joined to it through
    // InitUI instead.
    panel->carAuctionManager = hall;
    panel->baseCanvasGroup = holder->AddComponent<engine::CanvasGroup>();
    engine::Ref<AuctionTicketSellerPanel> self(panel);
    auto* box = Panel("Desk", holder->transform(), kCenter, {0, 0}, {1500, 860}, kSlate);
    auto* d = box->transform();
    Label("Title", d, T("auction_desk_title"), 36, kCenter, {0, 385}, {1000, 56})->fontStyle = engine::FontStyle::Bold;
    Label("Hint", d, T("auction_desk_no_cars"), 22, kCenter, {0, 335}, {1200, 34})->color = kMuted;

    // The idle cars, six to a row.
    for (int i = 0; i < 6; ++i) {
        // Six tiles 230 apart run from x -575 to 575. The number given to SelectCar matches the
        // tile's place in myCarAuctionParts, because both follow the loop; keep the push below in
        // the same order.
        auto* tileBtn = ButtonWidget("Tile" + std::to_string(i), d, "", kCenter, {-575.0f + 230.0f * i, 200}, {210, 150},
                                     [self, i] {
                                         if (self) self->SelectCar(i);
                                     });
        // Hides the button's own empty caption. It has to come before the name and price labels
        // are added, or they would be switched off as well.
        for (auto* t : tileBtn->GetComponentsInChildren<engine::Text>()) t->gameObject()->SetActive(false);
        auto* tile = tileBtn->gameObject()->AddComponent<MyCarAuctionPart>();
        tile->button = tileBtn;
        tile->backgroundTierImage = tileBtn->GetComponent<engine::Image>();
        tile->carIconImage = Panel("Photo", tileBtn->transform(), kCenter, {0, 20}, {190, 90}, Color::white());
        tile->carIconImage->gameObject()->SetActive(false);
        tile->carPartBrandText = Label("Name", tileBtn->transform(), "", 20, kCenter, {0, -35}, {200, 30});
        tile->carPartBrandText->fontStyle = engine::FontStyle::Bold;
        tile->priceText = Label("Price", tileBtn->transform(), "", 18, kCenter, {0, -60}, {200, 26});
        // Tiles start hidden, so the desk shows no empty frames when there are fewer than six cars
        // to offer.
        tileBtn->gameObject()->SetActive(false);
        panel->myCarAuctionParts.push_back(tile);
    }
    auto* marker = Panel("Selected", d, kCenter, {0, 0}, {36, 36}, kGold);
    // The panel gets the marker's rectangle rather than its image, so the one marker can be moved
    // from tile to tile.
    panel->ticketIcon = marker->GetComponent<engine::RectTransform>();
    marker->gameObject()->SetActive(false);

    // The chosen car.
    auto* details = Panel("Details", d, kCenter, {-300, -130}, {640, 330}, Color(0.09f, 0.11f, 0.15f, 1));
    auto* dt = details->transform();
    panel->selectedCarTierImage = Panel("Tier", dt, kCenter, {0, 150}, {640, 10}, Color::white());
    panel->carNameText = Label("Name", dt, "", 30, kCenter, {0, 110}, {600, 44});
    panel->carNameText->fontStyle = engine::FontStyle::Bold;
    panel->carIconImage = Panel("Photo", dt, kCenter, {200, 0}, {200, 110}, Color::white());
    Label("StartKey", dt, T("auction_desk_start_price"), 22, kCenter, {-150, 60}, {260, 32}, engine::TextAnchor::MiddleLeft)
        ->color = kMuted;
    panel->auctionStartValueText = Label("Start", dt, "", 26, kCenter, {-150, 25}, {260, 36}, engine::TextAnchor::MiddleLeft);
    panel->auctionStartValueText->color = kOrange;
    panel->selectedCarGearTypeTxt = Label("Gear", dt, "", 22, kCenter, {-150, -20}, {260, 30}, engine::TextAnchor::MiddleLeft);
    panel->selectedCarYearTxt = Label("Year", dt, "", 22, kCenter, {-150, -55}, {260, 30}, engine::TextAnchor::MiddleLeft);
    panel->selectedCarKmTxt = Label("Km", dt, "", 22, kCenter, {-150, -90}, {260, 30}, engine::TextAnchor::MiddleLeft);
    panel->enterAuctionByCarBttn = Action("PutUp", dt, T("auction_desk_put_up"), {0, -135}, {360, 56}, kOrange, [self] {
        if (self) self->EnterAuctionyByCar();
    }, 24);

    // The ticket.
    Action("Ticket", d, T("auction_desk_buy_ticket"), {380, -40}, {420, 70}, kSecondary, [self] {
        if (self) self->OpenBuyTicketPanel();
    }, 24);
    // The price and its two buttons sit in one box that starts hidden. The ticket button above
    // stays outside it, so the offer can be opened again after it is closed.
    auto* ticket = Panel("TicketOffer", d, kCenter, {380, -170}, {520, 170}, Color(0.09f, 0.11f, 0.15f, 1));
    panel->buyTicketCanvasGroup = ticket->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->ticketPriceTxt = Label("Offer", ticket->transform(), "", 24, kCenter, {0, 45}, {500, 40});
    panel->enterAuctionByTicketButton = Action("BuyTicket", ticket->transform(), T("buy"), {-110, -30}, {200, 56},
                                               kOrange, [self] {
                                                   if (self) self->EnterAuctionByTicket();
                                               }, 24);
    Action("NoTicket", ticket->transform(), T("auction_desk_close"), {110, -30}, {200, 56}, kSecondary, [self] {
        if (self) self->CloseBuyTicketPanel();
    }, 24);
    ticket->gameObject()->SetActive(false);
    Action("Close", d, T("auction_desk_close"), {0, -385}, {240, 56}, kSecondary, [self] {
        if (self) self->Back();
    }, 24);
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

// --- the hall ---

CarAuctionManager* BuildHall(GameUi& ui) {
    // The hall object stays at the origin, so the town's world metres hold for its children
    // whether they are taken as local or world positions. Moving or turning it would upset the
    // numbers below.
    auto* hallGo = engine::CreateGameObject("AuctionHall");
    Transform* h = hallGo->transform();
    const Color wall(0.78f, 0.72f, 0.62f), trim(0.45f, 0.3f, 0.2f);
    const float midX = (kWest + kEast) / 2, depth = kBack - kFront;
    Block("HallFloor", {kEast - kWest, 0.1f, depth}, {midX, 0.05f, (kFront + kBack) / 2}, Color(0.42f, 0.3f, 0.24f), h);
    // The walls are centred on the lot's edges, so half of their 0.3 m thickness stands outside
    // the lot.
    Block("HallBack", {kEast - kWest, kWallHeight, 0.3f}, {midX, kWallHeight / 2, kBack}, wall, h);
    Block("HallWest", {0.3f, kWallHeight, depth}, {kWest, kWallHeight / 2, (kFront + kBack) / 2}, wall, h);
    Block("HallEast", {0.3f, kWallHeight, depth}, {kEast, kWallHeight / 2, (kFront + kBack) / 2}, wall, h);
    // The front wall is two pieces with the door between them. With the lot 30 m wide, each is (30
    // - 5) / 2 = 12.5 m, which leaves the opening from x -37.5 to -32.5.
    const float side = (kEast - kWest - kDoorWidth) / 2;
    Block("HallFrontWest", {side, kWallHeight, 0.3f}, {kWest + side / 2, kWallHeight / 2, kFront}, wall, h);
    Block("HallFrontEast", {side, kWallHeight, 0.3f}, {kEast - side / 2, kWallHeight / 2, kFront}, wall, h);
    // Closes the top 1.2 m of the doorway, from y 3.8 to 5. The floor's top is at 0.1, so 3.7 m
    // stays clear to walk through.
    Block("HallLintel", {kDoorWidth, 1.2f, 0.3f}, {midX, kWallHeight - 0.6f, kFront}, wall, h);
    auto* sign = engine::CreateMeshObject("AuctionSign", engine::Mesh::CreateBox({8, 1.2f, 0.1f}), Color(0.75f, 0.12f, 0.15f), h);
    // The board is 1.2 m high and centred 0.8 m over the wall's top, so it stands clear above it
    // by 0.2 m.
    sign->transform()->SetPosition({midX, kWallHeight + 0.8f, kFront - 0.2f});
    SignText(sign, {8, 1.2f, 0.1f}, T("sign_auction"), Color(0.75f, 0.12f, 0.15f), true);
    // The slab lies from y 0.10 to 0.14, right on the floor's top at 0.1. It reaches 2.5 m in
    // front of the show points and 4.5 m behind them.
    engine::CreateMeshObject("Stage", engine::Mesh::CreateBox({kEast - kWest - 1, 0.04f, 7}), Color(0.25f, 0.2f, 0.3f), h)
        ->transform()
        ->SetPosition({midX, 0.12f, kShowZ + 1});

    auto* hall = hallGo->AddComponent<CarAuctionManager>();
    hall->waitNewBidTime = 8.0f;
    // Won cars are left in the office yard, behind the parked row.
    const float yardX[] = {3.0f, 8.5f, 14.0f, 19.5f};
    const float roomW = (kEast - kWest) / 4;
    // The count is tied to yardX, which has four entries, and to the RoomCar and Show points in
    // the layout. More rooms need more of each.
    for (int i = 0; i < 4; ++i) {
        const layout::Point& car = kSite.At("RoomCar", i);
        const layout::Point& show = kSite.At("Show", i);
        const float x = car.x;
        auto* rg = engine::CreateGameObject("AuctionRoom" + std::to_string(i + 1), h);
        auto* room = rg->AddComponent<AuctionRoom>();
        Transform* r = rg->transform();
        // Only the three inner walls are built, at x -42.5, -35 and -27.5 for rooms 7.5 m wide;
        // the hall's own side walls close the outer rooms.
        if (i > 0) Block("Partition", {0.25f, kWallHeight, kBack - kRoomFront}, {kWest + roomW * i, kWallHeight / 2, (kBack + kRoomFront) / 2}, trim, r);
        // The layout supplies x, z and yaw, while the height is set here: 0.2 is just above the
        // floor's top at 0.1 and the stage's at 0.14.
        room->carSpawnPoint = Point("CarSpawnPoint", r, {car.x, 0.2f, car.z}, car.yaw);
        room->carShowPoint = Point("CarShowPoint", r, {show.x, 0.2f, show.z}, show.yaw);
        // Each room has its own place in the yard, 5.5 m from the next, so cars won from different
        // rooms are not left on top of each other.
        room->carExitPoint = Point("CarExitPoint", r, {yardX[i], 0.75f, -12.0f}, 0);
        // The shutter rolls up from its top edge.
        auto* pivot = engine::CreateGameObject("Door", r);
        // The pivot sits at the shutter's top edge and its y scale sets how far the shutter hangs.
        // At scale s the lower edge is at 3.4 - 2.2 * s, so it reaches the floor's top at 0.1 when
        // s is 1.5.
        pivot->transform()->SetPosition({x, 3.4f, kRoomFront});
        pivot->transform()->SetLocalScale({1, AuctionRoom::kDoorClosed, 1});
        MeshPart("Shutter", engine::Mesh::CreateBox({roomW - 0.6f, 2.2f, 0.12f}), Color(0.55f, 0.58f, 0.62f), pivot->transform(),
             {0, -1.1f, 0});
        room->door = pivot;
        // A thin disc whose top, at about 0.185, just clears the stage at 0.14. Its x is the
        // room's car point and its z is kShowZ, so it lies under the shown car as long as the
        // layout lines the two points up.
        auto* rare = engine::CreateMeshObject("RareGlow", engine::Mesh::CreateCylinder(2.6f, 0.05f, 24), kGold, r);
        rare->transform()->SetPosition({x, 0.16f, kShowZ});
        rare->SetActive(false);
        room->rareEffects = rare;
        // A room's place in this list is its number from west to east if the layout's points run
        // that way, and it also picks the room's board on the screen.
        hall->rooms.push_back(room);
    }

    // Seats: six rows of six, facing the stage; each seat's bidder waits hidden.
    const Color shirts[] = {Color(0.7f, 0.55f, 0.2f), Color(0.35f, 0.3f, 0.55f), Color(0.8f, 0.3f, 0.35f),
                            Color(0.25f, 0.55f, 0.55f), Color(0.5f, 0.5f, 0.52f)};
    // Counts seats across all rows. With six seats to a row and five shirts, each row starts one
    // shirt later: seat 6, the first of row 1, gets shirt 1, so the columns do not repeat one
    // colour.
    int n = 0;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col, ++n) {
            // Seats are 3 m apart, but the right half is pushed 1.5 m further, which opens an
            // aisle: offsets from the middle are -7.5, -4.5, -1.5, then 3, 6 and 9.
            const float x = midX - 7.5f + 3.0f * col + (col >= 3 ? 1.5f : 0.0f);
            // Rows run from z 20 near the door to 29 nearest the stage, so the last row ends just
            // before the hall camera at 29.5.
            const float z = 20.0f + 1.8f * row;
            engine::CreateMeshObject("Chair", engine::Mesh::CreateBox({0.55f, 0.45f, 0.55f}), trim, h)
                ->transform()
                ->SetPosition({x, 0.32f, z});
            auto* person = SeatedFigure("Bidder", h, shirts[n % 5]);
            person->transform()->SetPosition({x, 0.1f, z});
            // Only the person is hidden; the chair is a separate object and stays visible, so an
            // empty seat still looks like a seat.
            person->SetActive(false);
            hall->peoples.push_back(person);
        }
    // Standing groups by the side walls.
    for (int g = 0; g < 3; ++g) {
        auto* group = engine::CreateGameObject("Group", h);
        // The groups stand at z 20, 25 and 30, the second by the east wall and the others by the
        // west. The group's y can stay 0 because a 1.7 m body centred at 0.95 has its feet at 0.1,
        // the floor's top.
        group->transform()->SetPosition({g == 1 ? kEast - 2.0f : kWest + 2.0f, 0, 20.0f + 5.0f * g});
        for (int k = 0; k < 3; ++k)
            MeshPart("Person", engine::Mesh::CreateCapsule(0.22f, 1.7f, 10), shirts[(g + k) % 5], group->transform(),
                 {0.6f * (float)(k - 1), 0.95f, 0.4f * (float)(k % 2)});
        group->SetActive(false);
        hall->groups.push_back(group);
    }
    Transform* arm = nullptr;
    auto* me = SeatedFigure("PlayerSeated", h, Color(0.2f, 0.45f, 0.8f), &arm);
    // The figure is given the shoulder pivot rather than the arm mesh, so a raised bid turns the
    // arm from its top.
    me->AddComponent<AuctionFigure>()->arm = arm;
    me->SetActive(false);
    hall->playerModel = me;

    // The hall camera, over the seats towards the stage.
    auto* cam = engine::CreateGameObject("AuctionHallCamera", h);
    cam->transform()->SetPosition({midX, 4.2f, 29.5f});
    cam->transform()->LookAt({midX, 1.0f, kShowZ + 1});
    cam->AddComponent<engine::Camera>()->depth = 20;
    auto* aim = cam->AddComponent<AuctionCameraAim>();
    aim->hall = hall;
    // The same point as the first LookAt above, so the view does not jump when the aiming
    // component takes over.
    aim->rest = {midX, 1.0f, kShowZ + 1};
    // The hall camera starts off, so it does not take over the picture while the player walks
    // around the town.
    cam->SetActive(false);
    hall->auctionMainCam = cam;

    // The seat to take: the aisle's bench by the front row.
    const layout::Point& seat = kSite.At("Seat");
    auto* entry = Block("AuctionSeat", {1.6f, 0.9f, 0.6f}, {seat.x, 0.45f, seat.z}, Color(0.6f, 0.2f, 0.22f), h);
    // The layer and the trigger component are on the bench itself, as on the desk's counter below,
    // so an interaction ray that hits the block finds both on one object.
    entry->layer = GameLayers::Interact;
    entry->AddComponent<AuctionEnterTrigger>()->carAuctionManager = hall;

    // The ticket desk inside the door, west side, with its clerk.
    auto* desk = engine::CreateGameObject("TicketDesk", h);
    const layout::Point& ticket = kSite.At("TicketDesk");
    auto* counter = Block("Counter", {3.0f, 1.1f, 0.8f}, {ticket.x, 0.55f, ticket.z}, Color(0.3f, 0.22f, 0.16f), desk->transform());
    counter->layer = GameLayers::Interact;
    counter->AddComponent<AuctionTicketSaler>();
    // The clerk stands 1 m further in than the counter's middle, so the counter is between him and
    // a player coming from the road door.
    MeshPart("Clerk", engine::Mesh::CreateCapsule(0.22f, 1.7f, 10), Color(0.15f, 0.3f, 0.2f), desk->transform(),
         {ticket.x, 0.95f, ticket.z + 1.0f});
    desk->SetActive(false);
    hall->ticketSaler = desk;

    // Crowd, music and the bid sounds, all generated.
    hall->speakPeoplesSource = Source(hallGo, engine::AudioClip::CreateNoise("auction_crowd", 1.0f, 0.08f), true);
    hall->jazzMusicSource = Source(hallGo, Loop("auction_music", 196.0f, 0.15f), true);
    hall->startBidSource = Source(hallGo, engine::AudioClip::CreateTone("auction_start", 880.0f, 0.4f, 0.5f), false);
    hall->endBidSource = Source(hallGo, engine::AudioClip::CreateTone("auction_gavel", 220.0f, 0.25f, 0.6f), false);
    hall->bidSound = Source(hallGo, engine::AudioClip::CreateTone("auction_bid", 660.0f, 0.15f, 0.4f), false);
    hall->aiBidSound = Source(hallGo, engine::AudioClip::CreateTone("auction_ai_bid", 520.0f, 0.12f, 0.3f), false);

    // Without a manager these four fields simply stay unset and the hall is still built.
    if (ui.manager) {
        const MiniPanels& mini = ui.manager->miniPanels;
        hall->auctionPanel = mini.auctionPanel;
        hall->auctionPanelDrive = mini.auctionPanelDrive;
        hall->auctionText = mini.auctionTimeText;
        hall->auctionTextDrive = mini.auctionTimeTextDrive;
    }
    return hall;
}

}  // namespace

// The hall comes first because the auction screen loops over its rooms and writes into them.
// Without the main panels neither screen is built, InitUI is not called and the rooms' board
// fields stay unset. The scripted driver is added last, when everything it may use is in place.
CarAuctionManager* BuildTownAuction(GameUi& ui) {
    CarAuctionManager* hall = BuildHall(ui);
    if (ui.manager && ui.manager->mainPanels) {
        BuildAuctionPanel(ui, hall);
        BuildDeskPanel(ui, hall);
    }
    AddScriptedAuction(hall);
    return hall;
}

}  // namespace scenekit
