// The luxury showroom south of the road, east of the gas station: a glass-
// fronted hall with three display slots and a turning store car inside, its
// sign over the door and three delivery points between it and the road, the
// customisation panel and its orbit camera.
#include <string>

#include "model/cars/CarsData.h"
#include "model/cars/CarSmallAssets.h"
#include "base/helpers/HVFormat.h"
#include "model/cars/ICar.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "progression/LuxuryShowroom.h"
#include "scenes/SceneKit.h"
#include "scenes/TownAreaParts.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/store/Purchasing.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "trading/CarSellController.h"
#include "ui/cameras/NonDrivingCameras.h"
#include "ui/panels/DrivePanel.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// A constexpr reference, so the slot and delivery counts can be checked while compiling. The hall,
// its stands, the visitors and the bays all take their positions from this lot.
constexpr const layout::Lot& kSite = layout::Site("Luxury showroom");
const Color kGlass{0.5f, 0.66f, 0.74f};
const Color kStone{0.86f, 0.85f, 0.82f};
const Color kFloor{0.16f, 0.16f, 0.18f};
const Color kLuxuryGold{0.82f, 0.66f, 0.28f};
// Measured towards larger z: the back wall stands on the lot's minZ and the glass front 20 m
// further on.
constexpr float kHallDepth = 20.0f;   // m from the back wall
constexpr float kWallHeight = 5.0f;   // m
// The opening is twice this, 10 m, so the lot has to be wider than that or the sills beside the
// door get no width.
constexpr float kDoorHalf = 5.0f;     // m, half the opening in the front
constexpr int kSlots = 3;
// The loops below index "Slot" and "Delivery" from 0 to kSlots - 1, so a layout with another
// number of points stops the build instead of failing at run time.
static_assert(kSite.Count("Slot") == kSlots && kSite.Count("Delivery") == kSlots);
constexpr float kCarRest = 0.85f;  // m, where a car's body stands over its wheels
// The palette of the colour tab.
const char* const kPaint[] = {"F4F4F4", "111111", "C8102E", "0B3D91", "2BA84A", "FFB000", "8A8D91", "5B2C83"};

// The root takes its world pose first and the parts are then set in its local space, so the yaw
// turns the whole figure. Legs reach 0.8 m and the coat begins at 1.12 - 0.33 = 0.79 m, a small
// overlap that leaves no gap between them.
engine::GameObject* Visitor(const char* name, engine::Transform* parent, const Vector3& at, float yaw,
                            const Color& coat) {
    auto* root = engine::CreateGameObject(name, parent);
    root->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    LocalBlock("Legs", {0.32f, 0.8f, 0.2f}, {0, 0.4f, 0}, Color(0.12f, 0.12f, 0.14f), root->transform(), false);
    LocalBlock("Coat", {0.46f, 0.66f, 0.28f}, {0, 1.12f, 0}, coat, root->transform(), false);
    auto* head = engine::CreateMeshObject("Head", engine::Mesh::CreateSphere(0.14f, 12, 8), Color(0.8f, 0.64f, 0.52f),
                                          root->transform());
    head->transform()->SetLocalPosition({0, 1.6f, 0});
    return root;
}

// Builds the hall and wires its parts into the LuxuryManager it returns; the customisation panel
// is linked later by BuildTownLuxury. The root is never moved, so lot coordinates serve both as
// local positions for LocalBlock and as world positions for SetPosition. Placing the root
// elsewhere would make the two disagree.
LuxuryManager* BuildHall(GameUi& ui) {
    const layout::Lot& lot = kSite;
    auto* root = engine::CreateGameObject("LuxuryShowroom");
    auto* rt = root->transform();
    // With a minZ of -40, for example, back is -40, front is -20 and midZ is -30.
    const float cx = lot.CentreX(), back = lot.minZ, front = lot.minZ + kHallDepth;
    const float width = lot.maxX - lot.minX, midZ = (back + front) / 2;
    LocalBlock("Floor", {width, 0.04f, kHallDepth}, {cx, 0.02f, midZ}, kFloor, rt, false);
    LocalBlock("BackWall", {width, kWallHeight, 0.3f}, {cx, kWallHeight / 2, back}, kStone, rt);
    LocalBlock("WestWall", {0.3f, kWallHeight, kHallDepth}, {lot.minX, kWallHeight / 2, midZ}, kStone, rt);
    LocalBlock("EastWall", {0.3f, kWallHeight, kHallDepth}, {lot.maxX, kWallHeight / 2, midZ}, kStone, rt);
    // An open glass front: a low sill and slim mullions, so the cars show from the road.
    const float side = (width - 2 * kDoorHalf) / 2;
    // s is -1 for the west half and 1 for the east. In a lot 40 m wide, side is 15 m and each sill
    // is centred 5 + 7.5 = 12.5 m from the middle.
    for (int s : {-1, 1}) {
        const float x = cx + s * (kDoorHalf + side / 2);
        LocalBlock(s < 0 ? "SillWest" : "SillEast", {side, 0.7f, 0.3f}, {x, 0.35f, front}, kGlass, rt);
        // Four posts split each side into three equal panes, from the door's edge (k = 0) to the
        // side wall (k = 3). With a 15 m side they stand 5, 10, 15 and 20 m from the middle.
        for (int k = 0; k <= 3; ++k)
            LocalBlock("Mullion", {0.16f, kWallHeight, 0.16f}, {cx + s * (kDoorHalf + side * float(k) / 3.0f), kWallHeight / 2, front},
                       kStone, rt);
    }
    // Spans 4.4 to 5.0 m, so its top is level with the walls and the roof slab, 5.0 to 5.2 m,
    // rests on it.
    LocalBlock("Lintel", {width, 0.6f, 0.4f}, {cx, kWallHeight - 0.3f, front}, kStone, rt, false);
    LocalBlock("Roof", {width + 0.6f, 0.2f, kHallDepth + 0.6f}, {cx, kWallHeight + 0.1f, midZ}, kStone, rt, false);
    // Centred at 5.9 m and 1.1 m high, the board starts at 5.35 m, just clear of the roof's top.
    auto* sign = LocalBlock("ShowroomSign", {10.0f, 1.1f, 0.12f}, {cx, kWallHeight + 0.9f, front + 0.1f}, Color(0.08f, 0.08f, 0.1f),
                            rt, false);
    SignText(sign, {10.0f, 1.1f, 0.12f}, T("sign_luxury_showroom"), Color(0.08f, 0.08f, 0.1f));

    auto* managerGo = engine::CreateGameObject("LuxuryManager", rt);
    auto* m = managerGo->AddComponent<LuxuryManager>();
    // The car market in TownMarket.cpp lists the same two days on its own, so a change here does
    // not carry over to it.
    m->openDays = {TimeManager::Day::Wednesday, TimeManager::Day::Saturday};
    m->carsData = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    // Books a sale through the car's own sell controller. A null car, or one whose controller is
    // not a CarSellController, gives false and nothing is booked. Coins decide the way of paying:
    // with coins at 20 the price is ignored and OnBuyWithHc(20) runs, while coins at 0 and a price
    // of 50000 leads to Book(50000).
    m->bookPurchase = [](ICar* car, float price, int coins) {
        auto* sell = car ? dynamic_cast<CarSellController*>(car->CarSellController()) : nullptr;
        if (!sell) return false;
        return coins > 0 ? sell->OnBuyWithHc(coins) : sell->Book(price);
    };
    // Display slots in a row, each car facing the door with its stand in front.
    for (int i = 0; i < kSlots; ++i) {
        const float x = lot.At("Slot", i).x, slotZ = lot.At("Slot", i).z;
        LocalBlock("Plinth" + std::to_string(i), {3.2f, 0.1f, 5.6f}, {x, 0.05f, slotZ}, Color(0.3f, 0.3f, 0.33f), rt, false);
        auto* spawn = engine::CreateGameObject("LuxurySlotSpawn" + std::to_string(i), rt);
        // Identity rotation looks along +z, which is the direction of the door and the road.
        spawn->transform()->SetPositionAndRotation({x, kCarRest, slotZ}, Quaternion::identity());
        // The plinth ends 2.8 m in front of the car's centre and the stand begins at 3.6 - 0.2 =
        // 3.4 m, which leaves 0.6 m between them.
        auto* stand = LocalBlock("LuxurySlot" + std::to_string(i), {0.6f, 1.1f, 0.4f}, {x + 1.2f, 0.55f, slotZ + 3.6f},
                                 kLuxuryGold, rt);
        stand->layer = GameLayers::Interact;
        // The controller sits on the stand, while the car's place is the separate spawn object
        // over the plinth, so the two can be moved independently.
        auto* slot = stand->AddComponent<LuxuryCarPartController>();
        slot->spawnPoint = spawn->transform();
        // Controllers are added in layout order, so position i in this list is the layout's slot
        // i.
        m->luxuryCarPartControllers.emplace_back(slot);
    }
    // The store car turns on its stand at the back.
    const layout::Point& turn = lot.At("Turntable");
    auto* turntable = LocalBlock("Turntable", {4.2f, 0.15f, 4.2f}, {turn.x, 0.08f, turn.z}, kLuxuryGold, rt, false);
    (void)turntable;
    // The display models hang on this empty object and not on the gold plate, so rotating it
    // carries the cars and leaves the plate still. At 0.16 m it lies just above the plate's top of
    // 0.155 m.
    auto* spin = engine::CreateGameObject("StoreCarSpin", rt);
    spin->transform()->SetPosition({turn.x, 0.16f, turn.z});
    const layout::Point& standAt = lot.At("StoreStand");
    auto* storeStand = LocalBlock("StoreCarStand", {0.6f, 1.1f, 0.4f}, {standAt.x, 0.55f, standAt.z}, kLuxuryGold, rt);
    storeStand->layer = GameLayers::Interact;
    auto* store = storeStand->AddComponent<LuxuryIAPCarPartController>();
    store->spawnPoint = spin->transform();
    // Relies on LocalBlock having given the stand a box collider, so the stand must not be turned
    // into a plain decoration block.
    store->triggerCollider = storeStand->GetComponent<engine::BoxCollider>();
    // The store's product indexes of the two display models (the store car products).
    const std::pair<int, Color> models[] = {{3, Color(0.75f, 0.1f, 0.12f)}, {7, Color(0.1f, 0.1f, 0.12f)}};
    // The product index goes into the object's name and is stored beside the model, which ties a
    // display car to what the store sells.
    for (const auto& [product, colour] : models) {
        auto* model = engine::CreateGameObject("StoreCar" + std::to_string(product), spin->transform());
        LocalBlock("Body", {1.9f, 0.7f, 4.4f}, {0, 0.6f, 0}, colour, model->transform(), false);
        // The cabin's underside, 1.2 - 0.25 = 0.95 m, meets the top of the body at 0.6 + 0.35 =
        // 0.95 m.
        LocalBlock("Cabin", {1.6f, 0.5f, 2.0f}, {0, 1.2f, -0.3f}, Color(0.2f, 0.25f, 0.3f), model->transform(), false);
        // Both models share one place on the turntable, so they start hidden and would overlap if
        // shown together.
        model->SetActive(false);
        store->luxuryFakeIAPCars.push_back({product, model});
    }
    // The stand opens the town shop and asks its store for the car.
    store->openShop = [r = engine::Ref<UI_Manager>(ui.manager)] {
        if (r) r->OpenIAPPanel(false);
    };
    // Without a purchasing object the callback is left unset, and the stand, the shop opener and
    // the display cars are still built.
    if (ui.purchasing)
        store->iAPManager = [p = engine::Ref<Purchasing>(ui.purchasing)](int product) {
            if (p) p->BuyCar(product);
        };
    m->luxuryIAPCarPartController = store;
    // Delivery points outside, between the hall and the road, cars facing the road.
    for (int i = 0; i < kSlots; ++i) {
        // The cast is needed because 'A' + i is an int, which cannot be appended to a std::string.
        // The names run from LuxuryDeliveryA to LuxuryDeliveryC.
        auto* point = engine::CreateGameObject(std::string("LuxuryDelivery") + char('A' + i), rt);
        const layout::Point& bay = lot.At("Delivery", i);
        point->transform()->SetPositionAndRotation({bay.x, kCarRest, bay.z}, Quaternion::identity());
        m->spawnPoints.emplace_back(point->transform());
        // The bay's painted outline.
        const float bx = bay.x, bz = bay.z;
        // Each pass draws one long side and one short end. The sides lie 1.4 m from the centre and
        // are 0.12 m wide, reaching 1.46 m, so the 2.9 m end lines close the corners.
        for (int e : {-1, 1}) {
            LocalBlock("BayLine", {0.12f, 0.02f, 5.2f}, {bx + e * 1.4f, 0.012f, bz}, Color(0.92f, 0.92f, 0.9f), rt, false);
            LocalBlock("BayLine", {2.9f, 0.02f, 0.12f}, {bx, 0.012f, bz + e * 2.6f}, Color(0.92f, 0.92f, 0.9f), rt, false);
        }
    }
    // Visitors and the hall's murmur, while open.
    auto* people = engine::CreateGameObject("LuxuryVisitors", rt);
    // The length of this array sets the number of visitors, so another coat needs another
    // "Visitor" point in the layout.
    const Color coats[] = {Color(0.2f, 0.22f, 0.35f), Color(0.45f, 0.12f, 0.15f), Color(0.3f, 0.3f, 0.3f)};
    for (std::size_t i = 0; i < std::size(coats); ++i) {
        const layout::Point& v = lot.At("Visitor", i);
        Visitor(("Visitor" + std::to_string(i)).c_str(), people->transform(), {v.x, 0, v.z}, v.yaw, coats[i]);
    }
    // Hidden from the start and handed to the manager as one group, so switching this parent shows
    // or hides all the visitors together.
    people->SetActive(false);
    m->peopleGroups.emplace_back(people);
    auto* sound = managerGo->AddComponent<engine::AudioSource>();
    sound->clip = engine::AudioClip::CreateNoise("luxury_murmur", 4.0f, 0.05f, 7);
    sound->loop = true;
    // Otherwise the murmur would start as soon as the scene runs, even on a closed day.
    sound->playOnAwake = false;
    sound->spatialBlend = 1.0f;
    sound->maxDistance = 30.0f;
    // The sound is fully spatial, so it is heard from where this object stands: the middle of the
    // hall at 1.5 m. The object has no children that the move would drag along.
    managerGo->transform()->SetPosition({cx, 1.5f, midZ});
    m->atmosphereSoundSource = sound;
    // The orbit camera over the slot being customised.
    auto* target = engine::CreateGameObject("LuxuryCameraTarget", rt);
    // The manager and the rig share this one target, so moving it to another slot also moves what
    // the camera circles.
    m->freeLookCameraTarget = target->transform();
    auto* camGo = engine::CreateGameObject("LuxuryFreeLookCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->depth = 40;
    auto* rig = camGo->AddComponent<FreeLookRig>();
    rig->target = target->transform();
    rig->radius = 6.5f;
    rig->topHeight = 3.2f;
    rig->bottomHeight = 0.8f;
    rig->homeAngle = 215.0f;  // a three-quarter view from the door side
    camGo->AddComponent<FreeLookCamera>();
    // Switched off once its components are in place; the manager keeps the object itself and can
    // turn camera and rig on together.
    camGo->SetActive(false);
    m->freeLookCamera = camGo;
    // The open signs on the HUD, on foot and driving.
    auto icon = [&](engine::Transform* parent, const char* name) -> engine::GameObject* {
        if (!parent) return nullptr;
        auto* box = Panel(name, parent, {0, 1}, {150, -300}, {260, 44}, Color(0.1f, 0.1f, 0.12f, 0.8f));
        Label("Text", box->transform(), T("luxury_open_icon"), 24, kCenter, {0, 0}, {250, 40})->color = kLuxuryGold;
        box->gameObject()->SetActive(false);
        return box->gameObject();
    };
    if (ui.hud) m->luxuryGamePanelIcon = icon(ui.hud->transform(), "LuxuryOpenIcon");
    if (ui.drive) m->luxuryDrivePanelIcon = icon(ui.drive->transform(), "LuxuryOpenDriveIcon");
    return m;
}

// Needs ui.manager and its mainPanels, which BuildTownLuxury checks before calling. The root is
// switched off before the panel component is added, so the panel is assembled out of sight.
LuxuryCarPartPanel* BuildPanel(GameUi& ui) {
    auto* root = Stretched("LuxuryCarPartPanelRoot", ui.manager->mainPanels->transform());
    root->SetActive(false);
    auto* holder = Stretched("LuxuryCarPartPanel", root->transform());
    auto* panel = holder->AddComponent<LuxuryCarPartPanel>();
    panel->canvasGroup = holder->AddComponent<engine::CanvasGroup>();
    // Captured by the click handlers below, which test it before use, so a click after the panel
    // is gone does nothing.
    engine::Ref<LuxuryCarPartPanel> self(panel);
    // The car stays in view on the left; the panel takes the right side.
    auto* box = Panel("Box", holder->transform(), {1, 0.5f}, {-360, 0}, {660, 1000}, palette::kPanel)->transform();
    panel->carNameTxt = Label("CarName", box, "", 44, kCenter, {0, 440}, {620, 60});
    // Creates a caption in the left half and returns an empty value text in the right half, which
    // the panel fills for the car on show.
    auto row = [&](const char* name, const char* key, float y) {
        Label(std::string(name) + "Label", box, T(key), 26, kCenter, {-150, y}, {300, 36}, engine::TextAnchor::MiddleLeft)
            ->color = Color(0.7f, 0.72f, 0.78f);
        return Label(name, box, "", 26, kCenter, {150, y}, {300, 36}, engine::TextAnchor::MiddleLeft);
    };
    panel->carTierTxt = row("Tier", "luxury_tier", 380);
    panel->carYearTxt = row("Year", "luxury_year", 340);
    panel->carMileageTxt = row("Mileage", "luxury_mileage", 300);
    Label("FactoryColorLabel", box, T("luxury_factory_colour"), 26, kCenter, {-150, 260}, {300, 36},
          engine::TextAnchor::MiddleLeft)
        ->color = Color(0.7f, 0.72f, 0.78f);
    // Its 60 units centred on 30 start at x 0, in line with the left-aligned values above.
    panel->factoryColorImage = Panel("FactoryColor", box, kCenter, {30, 260}, {60, 30}, Color::white());
    panel->carKitTxt = Label("Kits", box, "", 22, kCenter, {0, 215}, {620, 34});
    // Tabs.
    auto tab = [&](LuxuryCarPartPanel::Tab& t, const char* name, const char* key, float x, bool stickers) {
        auto* b = ButtonWidget(name, box, T(key), kCenter, {x, 160}, {300, 56}, [self, stickers] {
            if (self) self->OpenSelectPanel(stickers);
        });
        t.buttonImage = b->targetGraphic ? dynamic_cast<engine::Image*>(b->targetGraphic.get()) : nullptr;
        t.buttonText = b->GetComponentInChildren<engine::Text>(true);
        t.panel = Node(std::string(name) + "Page", box, kCenter, {0, -20}, {620, 280});
    };
    // The tabs come before the two loops below, which place their buttons on the pages made here.
    tab(panel->stickerTab, "StickerTab", "luxury_stickers", -155, true);
    tab(panel->colorTab, "ColorTab", "luxury_colours", 155, false);
    // Four to a row, 140 units apart: sticker 5 is in column 1 of row 1, at x -70 and y -70.
    for (int i = 0; i < 6; ++i) {
        const Vector2 at{-210.0f + 140.0f * float(i % 4), 70.0f - 140.0f * float(i / 4)};
        auto* img = Panel("Sticker" + std::to_string(i), panel->stickerTab.panel->transform(), kCenter, at, {120, 120},
                          Color::white());
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        b->targetGraphic = img;
        // i is captured by value, so each button keeps its own number, which equals its place in
        // stickerButtonList.
        b->onClick.Add(b, [self, i] {
            if (self) self->SelectSticker(i);
        });
        auto* sb = img->gameObject()->AddComponent<LuxuryStickerButton>();
        sb->stickerImage = img;
        sb->rect = img->gameObject()->GetComponent<engine::RectTransform>();
        panel->stickerButtonList.emplace_back(sb);
    }
    // Eight colours fill both rows of the page. A ninth would land at y -210, below the page's
    // lower edge at -140.
    for (int i = 0; i < (int)std::size(kPaint); ++i) {
        const Color c = HVHelper::GetColorByHex(kPaint[i]);
        const Vector2 at{-210.0f + 140.0f * float(i % 4), 70.0f - 140.0f * float(i / 4)};
        auto* img = Panel("Colour" + std::to_string(i), panel->colorTab.panel->transform(), kCenter, at, {110, 110}, c);
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        b->targetGraphic = img;
        b->onClick.Add(b, [self, i] {
            if (self) self->SelectColor(i);
        });
        // colorButtonList and paintColors grow together, so the index passed to SelectColor finds
        // the button in one and its paint in the other.
        panel->colorButtonList.emplace_back(img->gameObject()->GetComponent<engine::RectTransform>());
        panel->paintColors.push_back(c);
    }
    // A child of the box and not of a tab's page, so one tick can mark a choice on either page.
    auto* tick = Panel("Tick", box, kCenter, {0, 0}, {36, 36}, Color(0.2f, 0.85f, 0.3f));
    panel->tickIcon = tick->gameObject()->GetComponent<engine::RectTransform>();
    tick->gameObject()->SetActive(false);
    // Prices and buttons (their clicks are bound when the panel opens).
    panel->carMoneyPriceTxt = Label("MoneyPrice", box, "", 34, kCenter, {-150, -210}, {300, 44});
    panel->carMoneyPriceTxt->color = Color(0.45f, 0.9f, 0.45f);
    panel->carStickerPriceTxt = Label("CoinPrice", box, "", 34, kCenter, {150, -210}, {300, 44});
    panel->carStickerPriceTxt->color = kLuxuryGold;
    panel->buyCarWithMoneyBttn = ButtonWidget("BuyWithMoney", box, T("luxury_buy_cash"), kCenter, {-150, -280}, {290, 64}, {});
    panel->buyCarWithHCBttn = ButtonWidget("BuyWithCoins", box, T("luxury_buy_coins"), kCenter, {150, -280}, {290, 64}, {});
    panel->rewardHcBttn = ButtonWidget("RewardCoins", box, "", kCenter, {0, -355}, {400, 56}, {});
    // Fetched before the timer label joins the same button, while the caption is its one text. The
    // true includes inactive objects, which is needed because the panel's root is switched off.
    panel->rewardDescriptionTxt = panel->rewardHcBttn->GetComponentInChildren<engine::Text>(true);
    if (panel->rewardDescriptionTxt) panel->rewardDescriptionTxt->text = T("luxury_reward_coins");
    panel->rewardTimerTxt = Label("RewardTimer", panel->rewardHcBttn->transform(), "", 26, kCenter, {0, 0}, {380, 50});
    // The timer lies over the caption in the same spot, so it stays hidden until there is a wait
    // to show.
    panel->rewardTimerTxt->gameObject()->SetActive(false);
    ButtonWidget("Restore", box, T("luxury_restore"), kCenter, {-150, -430}, {290, 56}, [self] {
        if (self) self->RestoreCar();
    });
    ButtonWidget("Back", box, T("luxury_back"), kCenter, {150, -430}, {290, 56}, [self] {
        if (self) self->Back();
    });
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

}  // namespace

// Builds the hall first, then the panel if the UI has a place for it, and joins them. Without that
// place the hall still stands, with room.panel left at its default. The scripted part comes last
// because it receives the finished pair.
void BuildTownLuxury(GameUi& ui) {
    Showroom room;
    room.manager = BuildHall(ui);
    if (ui.manager && ui.manager->mainPanels) room.panel = BuildPanel(ui);
    room.manager->luxuryCarPartPanel = room.panel;
    AddScriptedLuxury(room);
}

}  // namespace scenekit
