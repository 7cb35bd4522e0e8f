// The service shops east of the office along the lane south of the yard:
// the repair shed with two lifts, the car wash, the paint booth and the gas
// station, each with its worker at a talk point, its machinery and sounds,
// and the screens they open.
#include <array>
#include <string>

#include "base/hub/InterstitialAdType.h"
#include "core/scene/SceneLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "online/HVPaymentInfo.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "progression/SkillManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "services/GasStationArea.h"
#include "services/PaintArea.h"
#include "services/RepairArea.h"
#include "services/RepairPanel.h"
#include "services/WashArea.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// Builds the town's car services out of blocks and wires each shop's area component, then the
// screens that go with them. AreaAt makes the part the bays share, TalkPoint adds the worker and
// his counter, and the Build functions add machinery, sounds and skills. The south shops are
// placed straight in world space; the paint booth and gas station are built in the same way under
// a node at the origin, which is turned across the road once they are complete.
// BuildCarServiceShops sets this order, builds the screens if there is a manager, and passes the
// shops to AddScriptedServices.
const Color kShopWall{0.74f, 0.74f, 0.7f};
// The shop fronts face the lane south of the yard (m).
constexpr const layout::Lot& kSite = layout::Site("Repair and wash bays");
// The z of the shop fronts and of the parking bays. The paint booth and the gas station are built
// on these too before they are turned, so changing either value moves shops on both sides of the
// road.
constexpr float kFrontZ = kSite.At("RepairShed").z;
constexpr float kBayZ = kSite.At("Wash").z;
// The paint booth and the gas station across the road are built as the shops
// here and turned round about this point.
constexpr const layout::Lot& kNorthSite = layout::Site("Gravel yard");
// After a half turn about this point, something built at (x, z) stands at (77 - x, -3.5 - z): a
// bay built at z -20 ends up at 16.5.
constexpr float kTurnX = 77.0f, kTurnZ = -3.5f;
// Gives the x to build at so that the turn brings it to worldX: for 50 it returns 27, and 77 - 27
// is 50 again. This holds for a half turn, so the yaw of the north site must be 180.
constexpr float Turned(float worldX) { return kTurnX - worldX; }
constexpr float kCarY = 0.75f;  // a car's pivot above the ground

// A glowing mesh that is returned switched off, for the area to show while it works. The emission
// keyword has to be enabled as well as the colour set; without it the emission colour has no
// effect. An object without a renderer or material is still returned, just unlit.
engine::GameObject* Glow(const std::string& name, engine::MeshPtr mesh, const Color& c, engine::Transform* parent,
                         const Vector3& local) {
    auto* go = engine::CreateMeshObject(name, std::move(mesh), c, parent);
    go->transform()->SetLocalPosition(local);
    if (auto* r = go->GetComponent<engine::MeshRenderer>())
        if (auto m = r->material()) {
            m->EnableKeyword(engine::ShaderProperty::EmissionKeyword);
            m->SetColor(engine::ShaderProperty::EmissionColor, c);
        }
    go->SetActive(false);
    return go;
}

// A shed open to the north with a sign of the shop's colour.
engine::GameObject* Shed(const std::string& name, float x, float width, const Color& sign, const char* signKey) {
    auto* root = engine::CreateGameObject(name);
    ShopShed(name, x, width, kFrontZ, sign, Color(0.42f, 0.42f, 0.44f), root->transform(), T(signKey));
    return root;
}

// A spatial blend of 1 makes the sound fully positional: it comes from the object it is added to
// and fades with distance, so the choice of object matters.
engine::AudioSource* Sound(engine::GameObject* go, std::shared_ptr<engine::AudioClip> clip, bool loop, float volume) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->volume = volume;
    s->spatialBlend = 1.0f;
    return s;
}

// Creates a bay with what the shops have in common: a trigger box, the point where the car is
// held, and the area component joined to both. The type A must have carTrigger and carParent.
// Positions are in world space at kBayZ, so the parent must not have been turned yet.
template <class A>
A* AreaAt(const std::string& name, float x, engine::Transform* parent) {
    auto* go = engine::CreateGameObject(name, parent);
    go->transform()->SetPosition({x, 0, kBayZ});
    auto* trig = engine::CreateGameObject(name + " Trigger", go->transform());
    trig->transform()->SetLocalPosition({0, 1.0f, 0});
    auto* box = trig->AddComponent<engine::BoxCollider>();
    // Centred 1.0 above the ground and 2.0 high, so the box reaches from the ground to y 2.
    // CarTrigger is added to this same object because it has to receive the collider's trigger
    // events.
    box->SetSize({3.2f, 2.0f, 5.6f});
    box->SetIsTrigger(true);
    auto* point = engine::CreateGameObject(name + " CarPoint", go->transform());
    // Cars stand facing out of the shop.
    point->transform()->SetPositionAndRotation({x, kCarY, kBayZ}, Quaternion::Euler(0, 0, 0));
    A* area = go->AddComponent<A>();
    area->carTrigger = trig->AddComponent<CarTrigger>();
    area->carParent = point->transform();
    return area;
}

// The worker at the bay's front corner with the talk point beside him.
engine::GameObject* TalkPoint(CarAreaBase* area, float x, hub::InterstitialAdType ad, const Color& shirt) {
    auto* counter = Block(area->name() + " Counter", {0.7f, 1.1f, 0.6f}, {x + 2.1f, 0.55f, kFrontZ - 1.2f},
                          Color(0.45f, 0.32f, 0.2f), area->transform());
    counter->layer = GameLayers::Interact;
    auto* talk = counter->AddComponent<AreaInteract>();
    talk->area = area;
    talk->InterstitialAdType = ad;
    auto* worker = WorkerFigure("Worker", area->transform(), shirt);
    worker->transform()->SetPositionAndRotation({x + 2.1f, 0, kFrontZ - 2.0f}, Quaternion::Euler(0, 180, 0));
    area->employee = worker;
    return worker;
}

// --- the shops ---

RepairArea* BuildLift(float x, int index, engine::Transform* parent) {
    // The index counts from 0 and the object names from 1. The stored index must match the lift's
    // position in RepairMainArea::repairAreas, which BuildCarServiceShops fills in the same order.
    auto* lift = AreaAt<RepairArea>("RepairLift" + std::to_string(index + 1), x, parent);
    lift->RepairAreaIndex = std::uint8_t(index);
    auto* t = lift->transform();
    // The platform carries the car; its local height is the car's pivot.
    auto* platform = engine::CreateGameObject("LiftPlatform", t);
    platform->transform()->SetLocalPosition({0, kCarY, 0});
    lift->liftParent = platform->transform();
    // Local heights of the platform: down it is at 0.75, the height of a parked car's pivot, and
    // up at 2.35. The starting position above has to equal liftDownY, or the first lift would
    // begin with a jump.
    lift->liftDownY = kCarY;
    lift->liftUpY = kCarY + 1.6f;
    auto* deck = engine::CreateMeshObject("LiftDeck", engine::Mesh::CreateBox({2.4f, 0.12f, 4.6f}),
                                          Color(0.85f, 0.55f, 0.1f), platform->transform());
    // Hung 0.62 below the pivot, the deck spans 0.07 to 0.19 above the ground when down, under the
    // car and not through it.
    deck->transform()->SetLocalPosition({0, -0.62f, 0});
    for (float side : {-1.0f, 1.0f}) {
        auto* post = Block("LiftPost", {0.25f, 3.2f, 0.25f}, {x + side * 1.55f, 1.6f, kBayZ}, Color(0.2f, 0.35f, 0.7f), t);
        (void)post;
    }
    auto* worker = TalkPoint(lift, x, hub::InterstitialAdType::CarRepair, Color(0.2f, 0.3f, 0.6f));
    // Copies the worker's place, so it must come after TalkPoint. Idle and work points are
    // separate objects under the lift, which keeps them still while the worker walks between them.
    auto* idle = engine::CreateGameObject("IdlePos", t);
    idle->transform()->SetPositionAndRotation(worker->transform()->position(), worker->transform()->rotation());
    auto* work = engine::CreateGameObject("WorkPos", t);
    work->transform()->SetPositionAndRotation({x + 0.5f, 0, kBayZ + 0.6f}, Quaternion::Euler(0, -90, 0));
    lift->idlePos = idle->transform();
    lift->workPos = work->transform();
    // The wrench in the worker's hand turns while he works.
    auto* wrench = engine::CreateMeshObject("Wrench", engine::Mesh::CreateBox({0.05f, 0.05f, 0.35f}),
                                            Color(0.7f, 0.7f, 0.72f), worker->transform());
    wrench->transform()->SetLocalPosition({0.25f, 0.9f, 0.2f});
    auto* anim = wrench->AddComponent<WorkAnimator>();
    anim->axis = {1, 0, 0};
    anim->degreesPerSecond = 240;
    lift->anim = anim;
    // A child of the platform, so the sparks go up with the car. At -0.75 they are just below the
    // deck, whose underside is at -0.68.
    lift->sparkEffect = Glow("Sparks", engine::Mesh::CreateSphere(0.12f, 8, 6), Color(1.0f, 0.75f, 0.2f),
                             platform->transform(), {0.6f, -0.75f, 0.8f});
    lift->startSound = Sound(platform, engine::AudioClip::CreateLoop("liftMotor", 95, 0.8f, 0.35f), false, 0.6f);
    lift->workSound =
        Sound(worker, engine::AudioClip::CreateNoise("liftWork", 1.5f, 0.18f, 11u + unsigned(index)), true, 0.5f);
    lift->speedSkill = SkillManager::TreeSkill("repairSpeed");
    lift->priceSkill = SkillManager::TreeSkill("repairPrice");
    return lift;
}

WashArea* BuildWash(float x, engine::Transform* parent) {
    auto* wash = AreaAt<WashArea>("CarWash", x, parent);
    auto* t = wash->transform();
    // One upright brush on a pivot beside the car. The side gives both its place, 1.6 west or
    // east, and the sign of its speed, so the two brushes turn in opposite directions.
    auto brush = [&](const char* name, float side) {
        auto* pivot = engine::CreateGameObject(name, t);
        pivot->transform()->SetPosition({x + side * 1.6f, 1.2f, kBayZ});
        auto* body = engine::CreateMeshObject(std::string(name) + " Bristles", engine::Mesh::CreateCylinder(0.35f, 2.2f, 16),
                                              Color(0.15f, 0.45f, 0.85f), pivot->transform());
        (void)body;
        // A plain cylinder looks still when it spins, so four boxes cross it at 0, 45, 90 and 135
        // degrees. They are 0.74 wide against a diameter of 0.70 and stick out 0.02 at both ends,
        // which makes eight ridges.
        for (int i = 0; i < 4; ++i) {
            auto* stripe = engine::CreateMeshObject("Stripe", engine::Mesh::CreateBox({0.74f, 2.0f, 0.06f}),
                                                    Color(0.9f, 0.9f, 0.95f), pivot->transform());
            stripe->transform()->SetLocalRotation(Quaternion::Euler(0, 45.0f * float(i), 0));
        }
        auto* anim = pivot->AddComponent<WorkAnimator>();
        anim->degreesPerSecond = side * 300;
        return anim;
    };
    wash->rotateObject1 = brush("BrushWest", -1);
    wash->rotateObject2 = brush("BrushEast", 1);
    auto* carriage = engine::CreateGameObject("BrushCarriage", t);
    carriage->transform()->SetPosition({x, 2.4f, kBayZ});
    auto* roller = engine::CreateMeshObject("Roller", engine::Mesh::CreateCylinder(0.3f, 2.6f, 16), Color(0.2f, 0.55f, 0.9f),
                                            carriage->transform());
    // The roller is laid on its side as a child, and the carriage does the spinning. That way the
    // animator can turn about a plain x axis without disturbing this 90 degree tilt.
    roller->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    auto* rollAnim = carriage->AddComponent<WorkAnimator>();
    rollAnim->axis = {1, 0, 0};
    rollAnim->degreesPerSecond = 200;
    wash->carWashBrushRayAnim = rollAnim;
    auto* foam = engine::CreateGameObject("Foam", t);
    foam->transform()->SetPosition({x, 0, kBayZ});
    // Blobs alternate between 0.9 west and 0.9 east, rise through 1.4, 1.6 and 1.8, and run from z
    // -1.6 to 1.6, so six of them surround the whole car.
    for (int i = 0; i < 6; ++i) {
        auto* blob = engine::CreateMeshObject("FoamBlob", engine::Mesh::CreateSphere(0.45f, 10, 8),
                                              Color(0.96f, 0.97f, 1.0f), foam->transform());
        blob->transform()->SetLocalPosition({(i % 2 ? 1.0f : -1.0f) * 0.9f, 1.4f + 0.2f * float(i % 3), -1.6f + 0.64f * float(i)});
    }
    foam->SetActive(false);
    wash->foamParticle = foam;
    wash->workSound = Sound(carriage, engine::AudioClip::CreateNoise("washPump", 2.0f, 0.22f, 21u), true, 0.6f);
    TalkPoint(wash, x, hub::InterstitialAdType::CarWash, Color(0.1f, 0.55f, 0.6f));
    wash->speedSkill = SkillManager::TreeSkill("washSpeed");
    wash->priceSkill = SkillManager::TreeSkill("washPrice");
    // The learned wash is the shorter one.
    wash->washLowTime = 60;
    wash->washHighTime = 90;
    wash->_washSped = 1.0f;  // 60-90 s of game time
    return wash;
}

PaintArea* BuildPaint(float x, engine::Transform* parent) {
    auto* paint = AreaAt<PaintArea>("PaintBooth", x, parent);
    auto* t = paint->transform();
    // The spray is a child of the head at (-0.6, -0.5, 0), which puts it 0.8 east of the bay's
    // middle and 1.9 up, between the head and the car.
    auto* head = Block("SprayHead", {0.4f, 0.4f, 0.4f}, {x + 1.4f, 2.4f, kBayZ}, Color(0.3f, 0.3f, 0.32f), t, false);
    paint->paintParticle = Glow("Spray", engine::Mesh::CreateSphere(0.5f, 12, 8), Color(1, 1, 1, 1), head->transform(),
                                {-0.6f, -0.5f, 0});
    paint->workSound = Sound(head, engine::AudioClip::CreateNoise("spray", 2.5f, 0.25f, 31u), false, 0.6f);
    TalkPoint(paint, x, hub::InterstitialAdType::CarPaint, Color(0.65f, 0.2f, 0.55f));
    paint->priceSkill = SkillManager::TreeSkill("paintPrice");
    // BuildPaintPanel makes one swatch per entry in this order, so the list must be filled before
    // the screens are built.
    paint->colors = {Color(0.85f, 0.1f, 0.1f), Color(0.1f, 0.3f, 0.85f), Color(0.1f, 0.6f, 0.2f),
                     Color(0.95f, 0.95f, 0.95f), Color(0.08f, 0.08f, 0.08f), Color(0.95f, 0.75f, 0.1f),
                     Color(0.55f, 0.55f, 0.58f), Color(0.5f, 0.2f, 0.6f)};
    return paint;
}

GasStationArea* BuildGas(float x, engine::Transform* parent) {
    auto* root = engine::CreateGameObject("GasStation", parent);
    auto* rt = root->transform();
    // The posts are 4.1 high and the canopy's underside is at 4.05, so they end inside it and
    // leave no gap.
    Block("Canopy", {7, 0.3f, 8}, {x, 4.2f, kBayZ + 0.5f}, Color(0.9f, 0.2f, 0.15f), rt);
    for (float dx : {-3.0f, 3.0f})
        for (float dz : {-3.0f, 3.0f}) Block("CanopyPost", {0.3f, 4.1f, 0.3f}, {x + dx, 2.05f, kBayZ + 0.5f + dz}, kShopWall, rt);
    auto* gas = AreaAt<GasStationArea>("GasPump", x, rt);
    auto* pump = Block("Pump", {0.6f, 1.6f, 0.8f}, {x + 2.0f, 0.8f, kBayZ}, Color(0.95f, 0.95f, 0.9f), gas->transform());
    // The pump's west face is at x + 1.7 and the screen spans 1.655 to 1.705, so it is sunk 0.005
    // into the pump and stands out towards the car.
    Block("PumpScreen", {0.05f, 0.35f, 0.5f}, {x + 1.68f, 1.25f, kBayZ}, Color(0.1f, 0.8f, 0.3f), pump->transform(), false);
    gas->workSound = Sound(pump, engine::AudioClip::CreateLoop("pump", 62, 1.0f, 0.3f), true, 0.6f);
    gas->priceSkill = SkillManager::TreeSkill("gasPrice");
    TalkPoint(gas, x, hub::InterstitialAdType::OilStation, Color(0.85f, 0.45f, 0.1f));
    return gas;
}

// --- the screens ---

engine::GameObject* ScreenRoot(GameUi& ui, const std::string& name, engine::Transform*& box, const char* title) {
    auto* root = Stretched(name + "Root", ui.manager->mainPanels->transform());
    root->SetActive(false);
    auto* holder = Stretched(name, root->transform());
    holder->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.35f);
    // 1200 by 760 around its middle, so children placed from the centre have 600 to either side
    // and 380 up and down.
    box = Panel("Box", holder->transform(), kCenter, {0, 0}, {1200, 760}, palette::kPanel)->transform();
    Label("Title", box, T(title), 50, kCenter, {0, 320}, {1100, 70});
    return holder;
}

engine::GameObject* Button(engine::Transform* box, const char* name, const std::string& text, Vector2 at,
                           std::function<void()> fn, Vector2 size = {300, 74}) {
    return ButtonWidget(name, box, text, kCenter, at, size, std::move(fn))->gameObject();
}

engine::Text* Text(engine::Transform* box, const char* name, Vector2 at, float size = 34, Vector2 area = {900, 56}) {
    return Label(name, box, "", size, kCenter, at, area);
}

engine::GameObject* Hint(engine::Transform* box, const char* name, const char* key, float y) {
    auto* t = Label(name, box, T(key), 24, kCenter, {0, y}, {1100, 40});
    t->color = Color(0.95f, 0.75f, 0.3f);
    return t->gameObject();
}

// A slider used as a progress bar: interactable is off, so the player cannot drag it. Both x
// anchors start at 0 with no size of its own, so the fill has no width until a value is set.
engine::Slider* Bar(engine::Transform* box, const char* name, Vector2 at, Vector2 size) {
    auto* bg = Panel(name, box, kCenter, at, size, Color(0.2f, 0.22f, 0.28f, 1));
    auto* slider = bg->gameObject()->AddComponent<engine::Slider>();
    auto* fill = Panel("Fill", bg->transform(), {0, 0.5f}, {0, 0}, {0, size.y}, Color(0.3f, 0.75f, 0.95f, 1));
    auto* rt = fill->gameObject()->GetComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->sizeDelta = {0, 0};
    slider->fillRect = rt;
    slider->interactable = false;
    return slider;
}

// The premium prices come from the shared price asset; a missing asset keeps the built-in ones.
void LoadPremiumPrices(HVPaymentInfo& into) {
    // Copies the asset's values into the panel's own member, so the screen does not depend on the
    // loaded object afterwards.
    if (const auto loaded = engine::Resources::Load<HVPaymentInfo>(HVPaymentInfo::kPath)) into = *loaded;
}

// A service screen of type P with the premium prices loaded; `box` is its content box.
template <class P>
P* ServiceScreen(GameUi& ui, const std::string& name, engine::Transform*& box, const char* title) {
    // ScreenRoot sets the box before it returns, so callers can start with a null pointer and use
    // it right after this call. P needs an hvPaymentInfo member.
    P* panel = ScreenRoot(ui, name, box, title)->AddComponent<P>();
    LoadPremiumPrices(panel->hvPaymentInfo);
    return panel;
}

RepairPanel* BuildRepairPanel(GameUi& ui) {
    engine::Transform* b = nullptr;
    auto* panel = ServiceScreen<RepairPanel>(ui, "RepairPanel", b, "service_repair_title");
    engine::Ref<RepairPanel> self(panel);
    for (int i = 0; i < 6; ++i) {
        RepairPanel::PartSlot slot;
        // Two columns and three rows: slot 0 is at (-300, 200), slot 1 at (300, 200), slot 2 at
        // (-300, 138) and slot 5 at (300, 76). The price line starts below them, so a fourth row
        // would run into it.
        const Vector2 at{-300.0f + 600.0f * float(i % 2), 200.0f - 62.0f * float(i / 2)};
        auto* bg = Panel("PartSlot", b, kCenter, at, {540, 52}, Color(0.16f, 0.18f, 0.24f, 1));
        auto* fill = Panel("Fill", bg->transform(), kCenter, {0, 0}, {540, 52}, Color(0.25f, 0.65f, 0.3f, 1));
        fill->type = engine::ImageType::Filled;
        fill->fillAmount = 0;
        slot.root = bg->gameObject();
        slot.fill = fill;
        // Made after the fill, so that the name is drawn over the bar as it grows.
        slot.name = Label("Name", bg->transform(), "", 28, kCenter, {0, 0}, {520, 52});
        bg->gameObject()->SetActive(false);
        panel->partSlots.push_back(slot);
    }
    panel->repairPriceText = Text(b, "Price", {0, -40}, 40);
    // An empty holder, so the panel can show or hide what is in it with one object. It lies at the
    // middle of the box, so its children use the same coordinates as those of the box.
    auto* pay = engine::CreateGameObject("PayButtons", b);
    Button(pay->transform(), "Pay", T("service_pay"), {-170, -150}, [self] {
        if (self) self->Click_Repair();
    });
    panel->repairButton = pay;
    auto* premium = engine::CreateGameObject("PremiumButton", b);
    Button(premium->transform(), "Premium", T("service_pay_premium"), {170, -150}, [self] {
        if (self) self->ClickRepairWithHVCoin();
    });
    panel->repairHVPriceText = Text(premium->transform(), "PremiumPrice", {170, -210}, 28, {300, 40});
    panel->repairButtonWithHVCoin = premium;
    auto* progress = engine::CreateGameObject("Progress", b);
    panel->totalRepairText = Text(progress->transform(), "Percent", {-150, -60}, 52, {300, 70});
    panel->repairTimeTxt = Text(progress->transform(), "TimeLeft", {150, -60}, 52, {300, 70});
    // Despite its name this field holds the progress group with the percentage and the time left,
    // not a button.
    panel->totalRepairButton = progress;
    // Spans x -150 to 150 in the row of the pay buttons, which reach to -20 and start again at 20.
    // It would overlap both, so it has to take their place and not join them.
    panel->repairButtonWithWatchAd = Button(b, "WatchAd", T("service_watch_ad"), {0, -150}, [self] {
        if (self) self->GetRepairedFromAD();
    });
    panel->informationSlots[0] = Hint(b, "SpeedHint", "service_repair_info_speed", -240);
    panel->informationSlots[1] = Hint(b, "PriceHint", "service_repair_info_price", -275);
    panel->closeButton = ButtonWidget("Close", b, T("service_close"), kCenter, {0, -325}, {260, 60}, [self] {
        if (self) self->Close();
    });
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

WashPanel* BuildWashPanel(GameUi& ui) {
    engine::Transform* b = nullptr;
    auto* panel = ServiceScreen<WashPanel>(ui, "WashPanel", b, "service_wash_title");
    engine::Ref<WashPanel> self(panel);
    panel->carisDirty = Label("Dirty", b, T("service_car_dirty"), 36, kCenter, {0, 180}, {900, 60})->gameObject();
    auto* pay = engine::CreateGameObject("PayButton", b);
    panel->washPriceText = Text(pay->transform(), "Price", {0, 60}, 42);
    Button(pay->transform(), "Pay", T("service_pay"), {-170, -60}, [self] {
        if (self) self->ClickWash();
    });
    panel->repairButton = pay;
    auto* premium = ButtonWidget("Premium", b, T("service_pay_premium"), kCenter, {170, -60}, {300, 74}, [self] {
        if (self) self->ClickWashWithHVCoin();
    });
    panel->hvPaymentButton = premium;
    // Here the parent is the button itself and not an empty holder, so the offset counts from the
    // button: 60 below its middle, where the repair screen needs (170, -210) for the same place.
    panel->washHVPriceText = Text(premium->transform(), "PremiumPrice", {0, -60}, 28, {300, 40});
    auto* progress = engine::CreateGameObject("Progress", b);
    panel->washSlider = Bar(progress->transform(), "WashBar", {0, 40}, {800, 40});
    panel->totalWashText = Text(progress->transform(), "Percent", {0, -40}, 52, {300, 70});
    // Holds the bar and the percentage, which are shown or hidden as one.
    panel->totalRepairButton = progress;
    panel->informationSlots[0] = Hint(b, "SpeedHint", "service_wash_info_speed", -200);
    panel->informationSlots[1] = Hint(b, "PriceHint", "service_wash_info_price", -240);
    Button(b, "Close", T("service_close"), {0, -320}, [self] {
        if (self) self->Close();
    }, {260, 60});
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

// A button that acts while held: down starts, up (or leaving it) stops.
engine::GameObject* HoldButton(engine::Transform* box, const char* name, const std::string& text, Vector2 at,
                               std::function<void()> down, std::function<void()> up) {
    auto* bg = Panel(name, box, kCenter, at, {320, 90}, Color(0.18f, 0.45f, 0.25f, 1));
    Label("Label", bg->transform(), text, 30, kCenter, {0, 0}, {320, 90});
    auto* events = bg->gameObject()->AddComponent<engine::PointerEvents>();
    // Release and leaving share one handler, so up can run without a down before it, when the
    // pointer just crosses the button, or twice for one press. The handler must bear that, which
    // is why the gas screen tests addingGas and addingNos before it stops anything.
    events->onPointerDown.Add(events, down);
    events->onPointerUp.Add(events, up);
    events->onPointerExit.Add(events, up);
    return bg->gameObject();
}

// Returns the dial, and the callers look up the needle in it by the name "Needle", so renaming the
// child would leave them without one.
engine::Transform* Gauge(engine::Transform* box, const char* name, Vector2 at) {
    auto* dial = Panel(name, box, kCenter, at, {260, 260}, Color(0.15f, 0.16f, 0.2f, 1));
    auto* needle = Panel("Needle", dial->transform(), kCenter, {0, 0}, {12, 120}, Color(0.95f, 0.3f, 0.2f, 1));
    auto* rt = needle->gameObject()->GetComponent<engine::RectTransform>();
    // The pivot is moved to the needle's lower end and that end lies on the dial's centre, so a
    // change of angle swings the needle like a clock hand and does not spin it about its middle.
    // Positive angles turn anticlockwise: 69 is empty and 69 - 138 = -69 is full.
    rt->pivot = {0.5f, 0.0f};
    // Empty points left; full sweeps 138 degrees clockwise.
    needle->transform()->SetLocalEulerAngles({0, 0, 69});
    (void)rt;
    return dial->transform();
}

GasStationPanel* BuildGasPanel(GameUi& ui) {
    engine::Transform* b = nullptr;
    auto* panel = ServiceScreen<GasStationPanel>(ui, "GasStationPanel", b, "service_gas_title");
    engine::Ref<GasStationPanel> self(panel);
    auto* fuel = Gauge(b, "FuelGauge", {-250, 90});
    panel->fuelPanel = fuel;
    panel->fuelNeedle = fuel->Find("Needle");
    auto* lamp = Panel("FullLamp", fuel, kCenter, {0, -95}, {40, 40}, Color(0.3f, 0.3f, 0.3f, 1));
    panel->fuelWarner = lamp;
    // Remembers the unlit colour, read from the lamp itself, so that the two cannot differ if the
    // colour above is changed.
    panel->fuelWarnerStartColor = lamp->color;
    auto* nos = Gauge(b, "NitroGauge", {250, 90});
    panel->nosPanel = nos;
    panel->nosNeedle = nos->Find("Needle");
    HoldButton(b, "AddFuel", T("service_fuel"), {-250, -130}, [self] { if (self) self->AddGas(); },
               [self] { if (self && self->addingGas) self->UpGas(); });
    auto* nosButton = HoldButton(b, "AddNitro", T("service_nitro"), {250, -130}, [self] { if (self) self->AddNos(); },
                                 [self] { if (self && self->addingNos) self->UpNos(); });
    // Has no click handler: the filling is driven by the pointer events of HoldButton on the same
    // object, and this component gives the panel a Button to refer to.
    panel->nosAddButton = nosButton->AddComponent<engine::Button>();
    auto* premium = ButtonWidget("Premium", b, T("service_fill_premium"), kCenter, {0, -230}, {360, 70}, [self] {
        if (self) self->FuelWithHVCoin();
    });
    panel->hvPaymentButton = premium;
    panel->fuelHVPriceText = Text(premium->transform(), "PremiumPrice", {240, 0}, 28, {120, 40});
    panel->infoPrice = Hint(b, "PriceHint", "service_gas_info_price", -280);
    Button(b, "Close", T("service_close"), {0, -330}, [self] {
        if (self) self->Close();
    }, {260, 56});
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

// The booth is needed for its colours, so BuildPaint must have run. The three pages lie on one
// spot and differ by index, which ties together the tab texts, the markers, the pages and the
// value given to SelectPanel.
PaintPanel* BuildPaintPanel(GameUi& ui, PaintArea* booth) {
    engine::Transform* b = nullptr;
    auto* panel = ServiceScreen<PaintPanel>(ui, "PaintPanel", b, "service_paint_title");
    engine::Ref<PaintPanel> self(panel);
    const char* tabs[] = {"service_paint_tab_parts", "service_paint_tab_colour", "service_paint_tab_polish"};
    for (int i = 0; i < 3; ++i) {
        Button(b, "Tab", T(tabs[i]), {-360.0f + 360.0f * float(i), 240}, [self, i] {
            if (self) self->SelectPanel(i);
        }, {330, 60});
        auto* marker = Panel("TabMarker", b, kCenter, {-360.0f + 360.0f * float(i), 205}, {330, 6},
                             Color(0.95f, 0.55f, 0.16f, 1));
        // This array holds the coloured strips under the tabs, not the tab buttons, so switching
        // an entry on marks the chosen tab.
        panel->buttons[size_t(i)] = marker->gameObject();
        // The page's middle is 60 below that of the box, so y 170 on a page is 110 in the box.
        panel->panels[size_t(i)] = Node("TabPage", b, kCenter, {0, -60}, {1150, 500});
    }
    // Tab 0: the damaged paint.
    auto* p0 = panel->panels[0]->transform();
    for (int i = 0; i < 6; ++i)
        panel->parts.push_back(Label("Part", p0, "", 26, kCenter, {-300.0f + 600.0f * float(i % 2), 180.0f - 44.0f * float(i / 2)},
                                     {540, 40}));
    panel->noPaintablePartsObj = Label("NoParts", p0, T("service_no_paint_parts"), 32, kCenter, {0, 120}, {900, 50})->gameObject();
    panel->paintPartsPriceText = Text(p0, "PartsPrice", {0, 20}, 40);
    panel->paintPartsBttn = ButtonWidget("PaintParts", p0, T("service_paint_parts"), kCenter, {-170, -80}, {300, 70}, [self] {
        if (self) self->ClickPaintParts();
    });
    panel->paintPartsWithHVCoinBttn =
        ButtonWidget("PaintPartsPremium", p0, T("service_pay_premium"), kCenter, {170, -80}, {300, 70}, [self] {
            if (self) self->ClickPaintPartsWithHVCoin();
        });
    panel->paintHVPriceText = Text(p0, "PremiumPrice", {170, -140}, 26, {300, 40});
    // A tab's row of buttons: pay, pay with coins and take the work back.
    using Click = void (PaintPanel::*)();
    auto payRow = [&](engine::Transform* tab, float y, const std::string& name, const char* key,
                      const char* restoreName, Click pay, Click premium, Click restore) {
        // Makes a click handler from a member function. The panel reference and the function are
        // captured by value, since the handler is kept by the button long after payRow has
        // returned. The get() is there because ->* needs a plain pointer.
        auto call = [self](Click fn) {
            return [self, fn] {
                if (self) (self.get()->*fn)();
            };
        };
        // The order is pay, premium, restore; the callers pick the buttons out by index, so it
        // must not change.
        return std::array<engine::Button*, 3>{
            ButtonWidget(name, tab, T(key), kCenter, {-340, y}, {300, 70}, call(pay)),
            ButtonWidget(name + "Premium", tab, T("service_pay_premium"), kCenter, {0, y}, {300, 70}, call(premium)),
            ButtonWidget(restoreName, tab, T("service_restore"), kCenter, {340, y}, {300, 70}, call(restore))};
    };
    // Tab 1: a new colour from the swatches.
    auto* p1 = panel->panels[1]->transform();
    // A coloured square that is both the picture and the button of its ColorSlot. The click goes
    // through a Ref to the slot, and the slot knows its panel. The result matters for the present
    // and the factory colour; the booth's swatches need no further wiring.
    auto swatch = [&](const char* name, Vector2 at, const Color& c) {
        auto* img = Panel(name, p1, kCenter, at, {90, 90}, c);
        auto* slot = img->gameObject()->AddComponent<ColorSlot>();
        slot->colorBody = img;
        slot->paintPanel = panel;
        engine::Ref<ColorSlot> s(slot);
        img->gameObject()->AddComponent<engine::Button>()->onClick.Add(slot, [s] {
            if (s) s->Click();
        });
        return slot;
    };
    panel->defColorSlot = swatch("PresentColour", {-450, 170}, Color(1, 1, 1, 1));
    panel->factorySlot = swatch("FactoryColour", {-330, 170}, Color(1, 1, 1, 1));
    // Six to a row, continuing the 120 spacing of the two fixed slots: entry 0 is at (-210, 170),
    // entry 5 at (390, 170) and entry 6 at (-210, 60). A third row would fall on the price line at
    // -50, so twelve colours is the limit of this layout.
    for (size_t i = 0; i < booth->colors.size(); ++i)
        swatch("Swatch", {-210.0f + 120.0f * float(i % 6), 170.0f - 110.0f * float(i / 6)}, booth->colors[i]);
    panel->paintAllCarPriceText = Text(p1, "CarPrice", {0, -50}, 40);
    const auto paintRow = payRow(p1, -150, "PaintCar", "service_paint_car", "Restore", &PaintPanel::ClickPaint,
                                 &PaintPanel::ClickPaintPartsWithHVCoin, &PaintPanel::RestorePaint);
    panel->paintCarBttn = paintRow[0];
    panel->paintCarWithHVCoinBttn = paintRow[1];
    panel->paintCarRestoreBttn = paintRow[2];
    // Tab 2: polish.
    auto* p2 = panel->panels[2]->transform();
    auto slider = [&](const char* name, const char* key, float y) {
        Label(std::string(name) + "Label", p2, T(key), 28, kCenter, {-320, y}, {300, 40});
        auto* bg = Panel(name, p2, kCenter, {120, y}, {500, 30}, Color(0.2f, 0.22f, 0.28f, 1));
        auto* s = bg->gameObject()->AddComponent<engine::Slider>();
        auto* fill = Panel("Fill", bg->transform(), {0, 0.5f}, {0, 0}, {0, 30}, Color(0.75f, 0.75f, 0.8f, 1));
        auto* rt = fill->gameObject()->GetComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->sizeDelta = {0, 0};
        s->fillRect = rt;
        // The new value is ignored because both sliders share this handler, which takes no
        // argument.
        s->onValueChanged.Add(s, [self](float) {
            if (self) self->UpdateMetallicSliders();
        });
        return s;
    };
    panel->smoothesSlider = slider("Smoothness", "service_smoothness", 140);
    panel->metallicSlider = slider("Metallic", "service_metallic", 60);
    panel->polishCarPriceText = Text(p2, "PolishPrice", {0, -30}, 40);
    const auto polishRow = payRow(p2, -140, "Polish", "service_polish", "PolishRestore", &PaintPanel::ClickPolish,
                                  &PaintPanel::ClickPolishWithHVCoin, &PaintPanel::RestorePolish);
    panel->polishBttn = polishRow[0];
    panel->polishWithHVCoinBttn = polishRow[1];
    panel->polishRestoreBttn = polishRow[2];
    panel->informationSlots[0] = Hint(b, "PriceHint", "service_paint_info_price", -300);
    Button(b, "Close", T("service_close"), {0, -340}, [self] {
        if (self) self->Close();
    }, {260, 56});
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

}  // namespace

// The returned struct points to the four areas, which live in the scene; the screens are reached
// through the manager instead. The lifts, the wash and the two north shops do not need the
// interface, so they are built even without a manager.
CarServiceShops BuildCarServiceShops(GameUi& ui) {
    CarServiceShops out;
    auto* root = engine::CreateGameObject("CarServices");
    auto* rt = root->transform();
    Shed("RepairShed", kSite.At("RepairShed").x, 12.0f, Color(0.2f, 0.35f, 0.7f), "sign_repair")->transform()->SetParent(rt);
    Shed("CarWashShed", kSite.At("WashShed").x, 5.5f, Color(0.1f, 0.55f, 0.6f), "sign_wash")->transform()->SetParent(rt);

    auto* mainGo = engine::CreateGameObject("RepairMainArea", rt);
    out.lifts = mainGo->AddComponent<RepairMainArea>();
    // A braced list is evaluated from left to right, so lift 0 is built first and the position in
    // the list equals the index given to each lift.
    out.lifts->repairAreas = {BuildLift(kSite.At("Lift", 0).x, 0, rt), BuildLift(kSite.At("Lift", 1).x, 1, rt)};
    const layout::Point& back = kSite.At("RepairBackDoor");
    auto* door = Block("RepairBackDoor", {1.4f, 2.3f, 0.12f}, {back.x, 1.15f, back.z}, Color(0.3f, 0.2f, 0.12f), rt);
    door->layer = GameLayers::Interact;
    door->AddComponent<RepairDoor>();
    out.wash = BuildWash(kSite.At("Wash").x, rt);
    // Across the road, facing it: the paint booth and the gas station, built
    // as the shops above and turned round. The road east of x 38 stays clear
    // for driving round the office block.
    auto* north = engine::CreateGameObject("CarServicesNorth", rt);
    auto* nt = north->transform();
    const float paintX = Turned(kNorthSite.At("Paint").x);
    Shed("PaintBoothShed", paintX, 6.5f, Color(0.65f, 0.2f, 0.55f), "sign_paint")->transform()->SetParent(nt);
    out.paint = BuildPaint(paintX, nt);
    out.gas = BuildGas(Turned(kNorthSite.At("Gas").x), nt);
    // Must come after everything in the north group is built. The shops were placed in world space
    // while this node was at the origin, and this one move carries them over together. Anything
    // added below it later by world position would have to use the turned coordinates.
    nt->SetPositionAndRotation({kTurnX, 0, kTurnZ}, Quaternion::Euler(0, kNorthSite.yaw, 0));

    if (ui.manager && ui.manager->mainPanels) {
        BuildRepairPanel(ui);
        BuildWashPanel(ui);
        BuildGasPanel(ui);
        // Reads out.paint, so it has to follow BuildPaint.
        BuildPaintPanel(ui, out.paint);
    }
    AddScriptedServices(out);
    return out;
}

}  // namespace scenekit
