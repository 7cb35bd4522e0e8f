// The tuning bay on the services row, east of the paint lane: a shed with
// its worker, the bay's section cameras, and the tuning screen with its kit
// list, its section bars and the looks sections.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarStateMachine.h"
#include "core/economy/EconomyData.h"
#include "base/helpers/HVFormat.h"
#include "core/scene/SceneLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/HVPaymentInfo.h"
#include "progression/SkillManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "services/TuningArea.h"
#include "services/TuningPanel.h"
#include "services/tuning/TuningSections.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

using Kit = CarData::CarKit;

const Color kRowColor{0.16f, 0.18f, 0.24f, 1};
const Color kShirt{0.85f, 0.3f, 0.1f};
// The bay stands in the services row, 8 m wide (m).
constexpr const layout::Lot& kSite = layout::Site("Tuning bay");
// Read from the town layout at compile time. The shed, trigger, counter, lamp and cameras are all
// placed from these values, so moving the lot in the layout moves the whole bay together.
constexpr float kBayX = kSite.At("Bay").x;
constexpr float kWidth = 8.0f;
constexpr float kFrontZ = kSite.At("Front").z;
constexpr float kBayZ = kSite.At("Bay").z;
constexpr float kCarY = 0.75f;  // a car's pivot above the ground

// A shed open to the lane, with an orange sign and a tyre stack.
void BuildShed(engine::Transform* t) {
    ShopShed("TuningShed", kBayX, kWidth, kFrontZ, kShirt, Color(0.2f, 0.2f, 0.22f), t, T("sign_tuning"));
    // The shed goes back towards smaller z, 9 m from its front.
    const float back = kFrontZ - 9.0f;
    for (int i = 0; i < 4; ++i) {
        auto* tyre = engine::CreateMeshObject("Tyre", engine::Mesh::CreateCylinder(0.34f, 0.24f, 16),
                                              Color(0.08f, 0.08f, 0.08f), t);
        // Tyres are 0.24 m thick and stacked every 0.25 m, with centres at 0.12, 0.37, 0.62 and
        // 0.87. The small gap keeps their faces from flickering against each other.
        tyre->transform()->SetPosition({kBayX - 3.2f, 0.12f + 0.25f * float(i), back + 0.8f});
    }
}

// A section camera at `local` (m from the car point) looking at `target`.
// The screen covers the left of the view, so the aim moves to the left of
// the target by a share of the distance and the target shows on the right.
engine::GameObject* BayCamera(const char* name, engine::Transform* parent, const Vector3& local,
                              const Vector3& target) {
    auto* go = engine::CreateGameObject(name, parent);
    // The origin for both the camera and its target. It must match the car point set in BuildBay,
    // or every section view misses the car.
    const Vector3 car{kBayX, kCarY, kBayZ};
    const Vector3 d = target - local;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    Vector3 aim = target;
    // A camera straight above or below its target has no sideways direction, and the division
    // below would be by nearly zero. The aim then stays on the target itself.
    if (flat > 0.01f) {
        // 0.28 of the full distance is a fixed angle of about 16 degrees, so the target lands at
        // the same place on the screen for near and far cameras.
        const float shift = 0.28f * std::sqrt(flat * flat + d.y * d.y);
        // Turns the flat view direction a quarter to the left. A camera looking 4 m along -z has d
        // = (0, 0, -4), its left is +x, and the aim moves 1.12 m that way.
        aim = aim + Vector3(-d.z / flat, 0, d.x / flat) * shift;  // the view's left in a left-handed world
    }
    // Position and aim are both given in world space, so the parent only groups the cameras and
    // takes no part in the sum.
    go->transform()->SetPosition(car + local);
    go->transform()->LookAt(car + aim);
    auto* cam = go->AddComponent<engine::Camera>();
    // Drawn after cameras of lower depth, so an active section view covers the normal one.
    cam->depth = 30;
    cam->fieldOfView = 50;
    // Handed back switched off. Otherwise all the section cameras would draw from the moment the
    // town is built.
    go->SetActive(false);
    return go;
}

TuningArea* BuildBay(engine::Transform* parent) {
    auto* go = engine::CreateGameObject("TuningBay", parent);
    go->transform()->SetPosition({kBayX, 0, kBayZ});
    auto* trig = engine::CreateGameObject("TuningBay Trigger", go->transform());
    // 1 m up with a box 2 m high, so the trigger reaches from the ground to 2 m.
    trig->transform()->SetLocalPosition({0, 1.0f, 0});
    auto* box = trig->AddComponent<engine::BoxCollider>();
    box->SetSize({3.2f, 2.0f, 5.6f});
    box->SetIsTrigger(true);
    auto* point = engine::CreateGameObject("TuningBay CarPoint", go->transform());
    // Unrotated, so a car placed on it looks along +z, out of the shed. The cameras' front and
    // rear offsets count on that.
    point->transform()->SetPositionAndRotation({kBayX, kCarY, kBayZ}, Quaternion::Euler(0, 0, 0));
    auto* bay = go->AddComponent<TuningArea>();
    bay->carTrigger = trig->AddComponent<CarTrigger>();
    bay->carParent = point->transform();

    // Stands beside the car's place: the trigger ends 1.6 m from the bay's middle and the counter
    // begins at 2.25 m, so the two don't overlap.
    auto* counter = Block("TuningBay Counter", {0.7f, 1.1f, 0.6f}, {kBayX + 2.6f, 0.55f, kFrontZ - 1.2f},
                          Color(0.45f, 0.32f, 0.2f), go->transform());
    counter->layer = GameLayers::Interact;
    auto* talk = counter->AddComponent<AreaInteract>();
    // The counter is what the player uses, and this link passes the use on to the bay.
    talk->area = bay;
    talk->InterstitialAdType = hub::InterstitialAdType::CarTuning;
    auto* worker = WorkerFigure("Worker", go->transform(), kShirt);
    // 0.8 m behind the counter, further into the shed.
    worker->transform()->SetPositionAndRotation({kBayX + 2.6f, 0, kFrontZ - 2.0f},
                                                Quaternion::Euler(0, 180, 0));
    bay->employee = worker;

    auto* lamp = engine::CreateGameObject("TuningBay Lamp", go->transform());
    lamp->transform()->SetPosition({kBayX, 3.7f, kBayZ + 0.5f});
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = 12;
    light->intensity = 1.6f;

    auto* sound = go->AddComponent<engine::AudioSource>();
    sound->clip = engine::AudioClip::CreateNoise("ratchet", 0.25f, 0.3f, 41u);
    // Fully positional, so the sound fades as the listener moves away from the bay.
    sound->spatialBlend = 1.0f;
    sound->volume = 0.7f;
    bay->kitSound = sound;

    bay->priceSkill = SkillManager::TreeSkill("tuningPrice");
    // Cash price of the standard wheels, and premium prices per wheel model.
    bay->SetKitPrice(500, 0);
    // The order follows the wheel models, so a new model needs its price at the matching place.
    // The first entry is 0 since the standard wheels have the cash price above.
    bay->wheelHCPrices = {0, 8, 8, 10, 10, 12, 12, 14, 14, 16, 18, 20, 22, 24, 30};

    // The car faces out of the shed (+z); cameras by section.
    auto* t = go->transform();
    // Offsets start at the car point, 0.75 m up: +z is in front of the car and -z behind it. The
    // light camera at (1.2, 0.5, 4.6) thus stands 1.25 m above the ground, ahead of the bumper.
    bay->showCarCam = BayCamera("ShowCarCam", t, {-4.2f, 1.8f, 6.0f}, {0, 0.1f, 0});
    bay->suspensionCam = BayCamera("SuspensionCam", t, {-5.0f, 0.5f, 0.6f}, {0, -0.1f, 0});
    bay->lightCam = BayCamera("LightCam", t, {1.2f, 0.5f, 4.6f}, {0, 0.1f, 1.8f});
    bay->plateCam = BayCamera("PlateCam", t, {0.4f, 0.4f, 4.4f}, {0, -0.1f, 2.0f});
    bay->backPlateCam = BayCamera("BackPlateCam", t, {0.4f, 0.6f, -3.8f}, {0, -0.1f, -2.0f});
    bay->wheelCam = BayCamera("WheelCam", t, {-4.0f, 0.2f, 3.8f}, {-0.8f, -0.35f, 1.25f});
    bay->SpoilerCam = BayCamera("SpoilerCam", t, {2.0f, 1.6f, -3.6f}, {0, 0.5f, -1.8f});
    bay->RearBumperCam = BayCamera("RearBumperCam", t, {1.6f, 0.3f, -3.8f}, {0, -0.2f, -2.0f});
    bay->HoodCam = BayCamera("HoodCam", t, {1.0f, 1.9f, 4.2f}, {0, 0.3f, 1.2f});
    bay->MirrorsCam = BayCamera("MirrorsCam", t, {2.4f, 1.2f, 1.6f}, {0.9f, 0.5f, 0.4f});
    return bay;
}

// --- the screen ---

engine::RectTransform* Rect(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>();
}

// A section's sliding panel on the left of the screen, out of sight until opened.
engine::RectTransform* SidePanel(const std::string& name, engine::Transform* parent) {
    auto* img = Panel(name, parent, {0, 0.5f}, {-500, -20}, {640, 720}, palette::kPanel);
    auto* rt = Rect(img->gameObject());
    // With the pivot on the left edge, the x that the slide changes is the place of the panel's
    // left side, whatever its width.
    rt->pivot = {0, 0.5f};
    img->gameObject()->SetActive(false);
    return rt;
}

// A bar of buttons along the bottom, out of sight until slid up.
engine::RectTransform* BottomBar(const std::string& name, engine::Transform* parent) {
    auto* img = Panel(name, parent, {0.5f, 0}, {0, -200}, {1500, 96}, Color(0.05f, 0.06f, 0.08f, 0.85f));
    auto* rt = Rect(img->gameObject());
    // With the pivot on the bottom edge, a bar 96 high at y -200 has its top at -104, wholly below
    // the screen.
    rt->pivot = {0.5f, 0};
    img->gameObject()->SetActive(false);
    return rt;
}

engine::GameObject* SmallButton(engine::Transform* parent, const std::string& name, const std::string& text,
                                Vector2 at, Vector2 size, std::function<void()> fn) {
    return ButtonWidget(name, parent, text, kCenter, at, size, std::move(fn))->gameObject();
}

// Builds one line of the kit list. Either callback may be empty; its button is then not made and
// the slot's field stays unset, so code that uses those fields has to test them first.
engine::Ref<TuningSlot> KitRow(TuningPanel* panel, engine::Transform* list, int row, Kit kit,
                               const char* nameKey, std::function<void()> premium,
                               std::function<void()> add) {
    // Rows are 76 high and 84 apart. Row 0 is at 250 and row 6 at -254, so the seven kits end at
    // -292 inside a panel that reaches to -360.
    const float y = 250.0f - 84.0f * float(row);
    auto* bg = Panel(std::string("Kit ") + nameKey, list, kCenter, {0, y}, {600, 76}, kRowColor);
    auto* slot = bg->gameObject()->AddComponent<TuningSlot>();
    slot->kit = kit;
    slot->tuningPanel = panel;
    auto* rt = bg->transform();
    slot->kitName = Label("Name", rt, T(nameKey), 24, {0, 0.5f}, {120, 0}, {230, 60});
    engine::Ref<TuningSlot> self(slot);
    // The buy button, the fit button and the "fitted" label share one spot. They stand for
    // different states of the kit, so the slot has to show one of them at a time.
    slot->buyButton = SmallButton(rt, "Buy", "", {30, 0}, {150, 58}, [self] {
        if (self) self->Buy();
    });
    // The button is made with an empty caption and its text is kept here, so the price can be
    // written in later.
    slot->buyButtonText = slot->buyButton->GetComponentInChildren<engine::Text>(true);
    if (premium)
        slot->HVPaymentButton = SmallButton(rt, "Premium", "", {195, 0}, {130, 58}, std::move(premium));
    if (add) slot->addButton = SmallButton(rt, "Fit", T("tuning_fit"), {30, 0}, {150, 58}, std::move(add));
    auto* fitted = Label("Fitted", rt, T("tuning_fitted"), 28, kCenter, {30, 0}, {150, 60});
    fitted->color = Color(0.4f, 0.9f, 0.45f);
    slot->equippedImage = fitted->gameObject();
    // Made last so that it lies over the buttons. It spans -100 to 280 across the row, which
    // covers both the buy and the premium button while most of the name stays readable.
    auto* none = Panel("NotForModel", rt, kCenter, {90, 0}, {380, 70}, Color(0.12f, 0.12f, 0.14f, 0.95f));
    Label("Label", none->transform(), T("tuning_not_for_model"), 24, kCenter, {0, 0}, {380, 60})->color =
        Color(0.6f, 0.6f, 0.62f);
    slot->notAddablePanel = none->gameObject();
    return slot;
}

// Uses the manager and its panel holder without testing them, so the caller must have checked
// both. BuildTownTuning does.
TuningPanel* BuildTuningPanel(GameUi& ui) {
    auto* root = Stretched("TuningPanelRoot", ui.manager->mainPanels->transform());
    // Switched off before the component is added, so the panel isn't live while its fields are
    // still being filled.
    root->SetActive(false);
    auto* holder = Stretched("TuningPanel", root->transform());
    auto* panel = holder->AddComponent<TuningPanel>();
    // If the price resource can't be loaded, the panel keeps the values it was created with.
    if (const auto loaded = engine::Resources::Load<HVPaymentInfo>(HVPaymentInfo::kPath))
        panel->hvPaymentInfo = *loaded;
    engine::Ref<TuningPanel> self(panel);
    auto* h = holder->transform();
    // Turns a TuningPanel method into a button callback that first tests whether the panel still
    // exists. The Ref is copied into each callback because the buttons outlive this function.
    auto call = [self](void (TuningPanel::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };
    auto open = [self](int id) {
        return [self, id] {
            if (self) self->SelectNextPanel(id);
        };
    };

    auto* strip = Panel("TitleStrip", h, {0.5f, 1}, {0, -50}, {1920, 100}, Color(0.05f, 0.06f, 0.08f, 0.8f));
    panel->panelName = Label("Title", strip->transform(), T("tuning_title"), 48, kCenter, {0, 0}, {1000, 80});
    ButtonWidget("Back", strip->transform(), T("tuning_back"), {0, 0.5f}, {130, 0}, {220, 70},
                 call(&TuningPanel::BackTheCarTuningPanel));
    panel->closeButton = ButtonWidget("Close", strip->transform(), T("service_close"), {1, 0.5f}, {-130, 0},
                                      {220, 70}, call(&TuningPanel::Back));

    // Section panels: the kit list is ours, 1 to 4 the looks sections build into theirs.
    for (int id = 0; id <= 4; ++id) {
        auto* p = Stretched(std::string("Section") + std::to_string(id), h);
        p->SetActive(false);
        // Panels and their side lists are added in id order, so an index into either one is the
        // section id that SelectNextPanel receives.
        panel->panels.emplace_back(p);
        auto* side = SidePanel("Scroll", p->transform());
        Label("Heading", side->transform(), T(TuningPanel::TitleKey(id)), 34, {0.5f, 1}, {0, -40}, {600, 56});
        panel->scroolbarPanels.emplace_back(side);
        // The kit section gets no bar, since its rows carry their own buy buttons. Entry 0 of the
        // purchase bars stays unset.
        if (id >= 1) panel->purchaseBars[size_t(id)] = BottomBar(std::string("Bar") + std::to_string(id), h);
    }
    auto* kits = panel->scroolbarPanels[0]->transform();
    // The standard wheels have no premium callback, so this row has no premium button.
    panel->wheelKits[0] = KitRow(panel, kits, 0, Kit::DefaultKit, "tuning_kit_DefaultKit", nullptr, [self] {
        if (self) self->SelectWheelKits(0);
    });
    panel->wheelKits[1] = KitRow(panel, kits, 1, Kit::RacingKit, "tuning_kit_RacingKit",
                                 call(&TuningPanel::BuyRacingKitWithHVCoin), [self] {
                                     if (self) self->SelectWheelKits(1);
                                 });
    panel->wheelKits[2] = KitRow(panel, kits, 2, Kit::DriftKit, "tuning_kit_DriftKit",
                                 call(&TuningPanel::BuyDriftKitWithHVCoin), [self] {
                                     if (self) self->SelectWheelKits(2);
                                 });
    // The rows from here on pass no fit callback. Only the three wheel kits can be swapped for one
    // another after buying.
    panel->steerWheelKit[0] =
        KitRow(panel, kits, 3, Kit::ABS, "tuning_kit_ABS", call(&TuningPanel::BuyABSKitWithHVCoin), nullptr);
    panel->steerWheelKit[1] =
        KitRow(panel, kits, 4, Kit::TCS, "tuning_kit_TCS", call(&TuningPanel::BuyTCSKitWithHVCoin), nullptr);
    panel->otherKit[0] = KitRow(panel, kits, 5, Kit::Turbo, "tuning_kit_Turbo",
                                call(&TuningPanel::BuyTurboKitWithHVCoin), nullptr);
    panel->otherKit[1] =
        KitRow(panel, kits, 6, Kit::Nos, "tuning_kit_Nos", call(&TuningPanel::BuyNosKitWithHVCoin), nullptr);
    // Gives null for a missing slot or a row without a premium button, so the fields below can be
    // filled without a test at each line.
    auto premiumOf = [](const engine::Ref<TuningSlot>& s) -> engine::Button* {
        return s && s->HVPaymentButton ? s->HVPaymentButton->GetComponent<engine::Button>() : nullptr;
    };
    auto premiumText = [](const engine::Ref<TuningSlot>& s) -> engine::Text* {
        return s && s->HVPaymentButton ? s->HVPaymentButton->GetComponentInChildren<engine::Text>(true)
                                       : nullptr;
    };
    panel->hvRacingKitPaymentButton = premiumOf(panel->wheelKits[1]);
    panel->hvDriftKitPaymentButton = premiumOf(panel->wheelKits[2]);
    panel->hvABSKitPaymentButton = premiumOf(panel->steerWheelKit[0]);
    panel->hvTCSKitPaymentButton = premiumOf(panel->steerWheelKit[1]);
    panel->hvTurboKitPaymentButton = premiumOf(panel->otherKit[0]);
    panel->hvNosKitPaymentButton = premiumOf(panel->otherKit[1]);
    panel->tuningHVRacingKitPriceText = premiumText(panel->wheelKits[1]);
    panel->tuningHVDriftKitPriceText = premiumText(panel->wheelKits[2]);
    panel->tuningHVAbsPriceText = premiumText(panel->steerWheelKit[0]);
    panel->tuningHVTcsPriceText = premiumText(panel->steerWheelKit[1]);
    panel->tuningHVTurboPriceText = premiumText(panel->otherKit[0]);
    panel->tuningHVNosPriceText = premiumText(panel->otherKit[1]);

    // The body-part list and its purchase bar.
    panel->bodyPartListSection = SidePanel("BodyPartList", h);
    panel->tuningMainPurchaseButtonsParent = BottomBar("BodyPartBar", h);

    // The main bar and the body-part bar.
    panel->mainButtonBar = BottomBar("MainBar", h);
    // The order must follow the section ids 0 to 4, because the loop below uses one index for both
    // the key and the section to open.
    const char* mainKeys[] = {"ui_tuning_kits", "ui_tuning_suspension", "ui_tuning_lights", "ui_tuning_plate",
                              "ui_tuningPanel_wheel"};
    for (int id = 0; id <= 4; ++id)
        SmallButton(panel->mainButtonBar->transform(), mainKeys[id], T(mainKeys[id]),
                    {-600.0f + 240.0f * float(id), 48}, {220, 72}, open(id));
    // Takes the sixth place on the bar: the loop above fills x from -600 to 360 in steps of 240,
    // which leaves 600 free.
    panel->newTuningButton =
        SmallButton(panel->mainButtonBar->transform(), "BodyParts", T("tuning_body_parts"), {600, 48},
                    {220, 72}, call(&TuningPanel::SetActiveNewTuningButtons));
    panel->newTuningButtonBar = BottomBar("BodyPartKinds", h);
    // Body parts go on with ids 5 to 10. Taking 5 off gives places 0 to 5, so the six buttons run
    // from -600 to 600 like those of the main bar.
    for (int id = 5; id <= 10; ++id)
        SmallButton(panel->newTuningButtonBar->transform(), TuningPanel::TitleKey(id),
                    T(TuningPanel::TitleKey(id)), {-600.0f + 240.0f * float(id - 5), 48}, {220, 72},
                    open(id));

    // Has to come after the panels, side lists and bars are made, since the sections build their
    // content into them.
    panel->InstallSections();
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

}  // namespace

TuningArea* BuildTownTuning(GameUi& ui) {
    auto* root = engine::CreateGameObject("TuningShop");
    BuildShed(root->transform());
    // The bay is built whether or not there is a screen, so the shop stands in the town and the
    // caller always gets a bay back.
    TuningArea* bay = BuildBay(root->transform());
    if (ui.manager && ui.manager->mainPanels) BuildTuningPanel(ui);
    AddScriptedTuning(bay);
    return bay;
}

}  // namespace scenekit
