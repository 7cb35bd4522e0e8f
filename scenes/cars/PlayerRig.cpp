// The driving rig's templates: a camera chain with four presets (near and far
// chase, a high view, the driver's seat last), the driving input, and the HUD
// canvas; and the drive panel's on-screen controls for touch play.
#include "scenes/cars/PlayerRig.h"

#include "driving/player/CameraController.h"
#include "driving/player/CarControllerInput.h"
#include "driving/player/CarStateUI.h"
#include "driving/player/DrivingWidgets.h"
#include "driving/player/MobileUI.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "ui/widgets/Palette.h"

namespace scenekit {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Centre anchor: offsets passed with it count from the middle of the parent, while {0.5f, 0}
// counts from the middle of its bottom edge and {1, 1} from its top right corner.
const Vector2 kMid{0.5f, 0.5f};

// Shorthand for a label on the centre anchor, so pos is an offset from the parent's middle. The
// colour is set after Label returns, replacing whatever Label gave it.
engine::Text* Text(const char* name, engine::Transform* parent, const char* text, float size, Vector2 pos,
                   Vector2 box, const Color& c = palette::kText) {
    auto* t = Label(name, parent, text, size, kMid, pos, box);
    t->color = c;
    return t;
}

// Makes two images of the same place and size, a half-transparent back and then the fill over it.
// Only the fill is returned, since that is the one whose fillAmount changes; it starts at 1, a
// full bar.
engine::Image* Bar(const char* name, engine::Transform* parent, Vector2 pos, Vector2 size, const Color& fill) {
    Panel(std::string(name) + "Back", parent, kMid, pos, size, Color(0, 0, 0, 0.5f));
    auto* img = Panel(name, parent, kMid, pos, size, fill);
    img->type = engine::ImageType::Filled;
    img->fillMethod = engine::FillMethod::Horizontal;
    img->fillAmount = 1;
    return img;
}

// A chase preset ranges between two camera places behind the car, small for the near end and large
// for the far one. "Near", for example, goes from 2.3 up and 6 back to 4 up and 14 back, tilted
// down 15 degrees throughout.
VQ::CameraController::CameraPreset Chase(const char* name, Vector3 small, Vector3 large, float pitch) {
    VQ::CameraController::CameraPreset p;
    p.PresetName = name;
    p.EnableRotation = true;
    p.GetMinLocalPosition = small;
    p.GetMaxLocalPosition = large;
    // Both ends get the same rotation, so moving between the two places never changes the pitch.
    p.GetMinLocalRotation = p.GetMaxLocalRotation = Quaternion::Euler(pitch, 0, 0);
    p.VelocityMultiplier = 1.5f;
    return p;
}

// Builds the HUD canvas under the rig and hands each moving widget to CarStateUI through its
// fields. Plain captions such as "FUEL" are not kept. A widget that is renamed still works, but
// one whose field is left unset is out of the HUD's reach.
void BuildHud(VQ::PlayerController* rig) {
    auto* canvas = Canvas("DrivingHud", 5, rig->transform());
    auto* hud = canvas->AddComponent<VQ::CarStateUI>();
    rig->carStateUI = hud;
    engine::Transform* root = canvas->transform();

    // Gauge cluster, bottom centre.
    auto* cluster = Panel("Cluster", root, {0.5f, 0}, {0, 150}, {560, 230}, palette::kPanel);
    engine::Transform* c = cluster->transform();
    Panel("ClusterTop", c, {0.5f, 1}, {0, -1}, {560, 2}, palette::kBorder);
    auto* tachoBack = Panel("TachoBack", c, kMid, {-140, 10}, {190, 190}, Color(0, 0, 0, 0.35f));
    tachoBack->fillMethod = engine::FillMethod::Radial360;
    auto* tacho = Panel("Tacho", c, kMid, {-140, 10}, {190, 190}, palette::kPrimary);
    tacho->type = engine::ImageType::Filled;
    tacho->fillMethod = engine::FillMethod::Radial360;
    tacho->fillOrigin = 0;
    tacho->fillAmount = 0;
    // Covers the middle of the tachometer in the panel's own colour: 150 over 190 leaves a band 20
    // wide on each side. It has to come after the fill, and the needle and gear text after it, or
    // it would hide them.
    Panel("TachoHole", c, kMid, {-140, 10}, {150, 150}, palette::kPanel);
    // The needle turns about its lower end, not its middle: it is 80 tall and sits 40 above the
    // pivot, so its foot lies on the dial's centre. Rotate the pivot, not the needle.
    auto* pivot = Node("NeedlePivot", c, kMid, {-140, 10}, {4, 4});
    auto* needle = Panel("Needle", pivot->transform(), kMid, {0, 40}, {6, 80}, palette::kLoss);
    hud->ArrowRotateTransform = pivot->transform();
    hud->ArrowImage = needle;
    hud->FillTachometrImage = tacho;
    hud->ZeroRpmFill = 0;
    // Fill and needle must cover the same sweep: 0.75 of a full circle is 270 degrees, and so is
    // 135 down to -135. At half of the range the fill is 0.375 and the needle stands at 0,
    // straight up. Change one pair and the other has to follow.
    hud->MaxRpmFill = 0.75f;
    hud->ZeroRpmArrowAngle = 135;
    hud->MaxRpmArrowAnle = -135;
    auto* gearCircle = Panel("GearCircle", c, kMid, {-140, 10}, {70, 70}, Color(1, 1, 1, 0.12f));
    hud->GearCircleImage = gearCircle;
    hud->CurrentGearText = Text("Gear", c, "N", 48, {-140, 10}, {70, 70});
    Text("Rpm", c, "x1000 rpm", 18, {-140, -95}, {190, 24}, palette::kTextSecondary);

    hud->CurrentSpeedText = Text("Speed", c, "0", 72, {70, 40}, {220, 90});
    hud->MeasurementUnits = Text("Units", c, "km/h", 24, {70, -10}, {220, 30}, palette::kTextSecondary);
    Text("FuelLabel", c, "FUEL", 18, {0, -55}, {60, 24}, palette::kTextSecondary);
    hud->FuelFillImage = Bar("Fuel", c, {110, -55}, {150, 14}, palette::kMoney);
    // Groups the label and the bar so that one object, BoostStateGO, carries the whole nitro row.
    // Offsets inside count from this node's x of 70: the bar at 40 lands at 110 and the label at
    // -70 lands at 0, in line with the fuel row above.
    auto* boost = Node("Nitro", c, kMid, {70, -85}, {220, 24});
    Text("NitroLabel", boost->transform(), "NOS", 18, {-70, 0}, {60, 24}, palette::kTextSecondary);
    hud->BoostFillImage = Bar("NitroBar", boost->transform(), {40, 0}, {150, 14}, palette::kInfo);
    hud->BoostStateGO = boost;

    // Lamps and the turbo gauge on the right of the cluster.
    auto lamp = [&](const char* name, const char* label, float y, const Color& col) {
        auto* img = Panel(name, c, kMid, {230, y}, {70, 34}, col);
        Text("Label", img->transform(), label, 20, {0, 0}, {70, 34});
        return img;
    };
    // The lamps stand 40 apart and are 34 high, which leaves a gap of 6 between them.
    hud->HandbrakeIcon = lamp("HandbrakeLamp", "(P)", 70, palette::kLoss);
    hud->ABSIcon = lamp("AbsLamp", "ABS", 30, palette::kPrimary);
    hud->TCSIcon = lamp("TcsLamp", "TCS", -10, palette::kPrimary);
    // Same arrangement as the tachometer: a needle 28 tall, raised by 14, swings about its foot
    // when TurboPivot is rotated. The outer node holds dial and needle together for TurboStateGO.
    auto* turbo = Node("Turbo", c, kMid, {230, -70}, {70, 70});
    Panel("TurboDial", turbo->transform(), kMid, {0, 0}, {60, 60}, Color(0, 0, 0, 0.4f));
    auto* tpivot = Node("TurboPivot", turbo->transform(), kMid, {0, 0}, {2, 2});
    Panel("TurboNeedle", tpivot->transform(), kMid, {0, 14}, {4, 28}, palette::kPrimary);
    hud->TurboStateGO = turbo;
    hud->TurboArrowTransform = tpivot->transform();

    // Wheel diagram, left of the cluster.
    auto* wheels = Panel("WheelDiagram", root, {0.5f, 0}, {-350, 150}, {90, 120}, palette::kPanel);
    Panel("CarOutline", wheels->transform(), kMid, {0, 0}, {30, 60}, Color(1, 1, 1, 0.15f));
    hud->WheelImageRef = Panel("Wheel", wheels->transform(), kMid, {0, 0}, {12, 22}, palette::kMoney);
    hud->MaxLocalDistanceBetweenWheels = 40;
    hud->FullHPPartColor = palette::kMoney;  // a healthy part in the game's own green

    // Drift score, top centre under the toasts.
    auto* drift = Panel("DriftPanel", root, {0.5f, 1}, {0, -190}, {360, 120}, palette::kPanel);
    hud->DriftPanel = drift->gameObject();
    hud->DriftDurationText = Text("DriftPoints", drift->transform(), "0.0", 48, {0, 14}, {340, 60}, palette::kPrimary);
    hud->DriftPointMultiplierText = Text("DriftMultiplier", drift->transform(), "0.4x", 28, {0, -34}, {200, 36});
    // The record and failure texts share one spot at the panel's top edge, so only one of them
    // should be active at a time. Both are handed over as objects, to be switched whole.
    hud->DriftRecordText = Text("DriftRecord", drift->transform(), "NEW RECORD", 20, {0, 72}, {340, 28}, palette::kMoney)
                               ->gameObject();
    hud->DriftFailText =
        Text("DriftFail", drift->transform(), "DRIFT FAILED", 20, {0, 72}, {340, 28}, palette::kLoss)->gameObject();
    // Hidden at the start; the texts inside are its children and go with it.
    drift->gameObject()->SetActive(false);

    // The gear gate right of the cluster: the marker follows the shift requests.
    auto* gate = Panel("GearGate", root, {0.5f, 0}, {350, 150}, {120, 120}, palette::kPanel);
    auto* gears = gate->gameObject()->AddComponent<VQ::GearUIPanel>();
    gears->reverseGearRectTransform = Panel("GateR", gate->transform(), kMid, {-45, -35}, {20, 20}, palette::kBorder)->transform();
    for (int i = 0; i < 6; ++i) {
        // Two gears to a column, odd gears on top and even ones below: gear 1 (i = 0) is at -15,
        // 35, gear 2 under it at -15, -35, and gear 6 (i = 5) at 45, -35. Reverse has its own
        // place left of gear 2. Entry i of the list is gear i + 1, so the order of the loop
        // matters.
        const float x = -15.0f + 30.0f * (float)(i / 2), y = i % 2 ? -35.0f : 35.0f;
        gears->targetUIGearRectTransforms.emplace_back(
            Panel(("Gate" + std::to_string(i + 1)).c_str(), gate->transform(), kMid, {x, y}, {20, 20}, palette::kBorder)->transform());
    }
    // Made after the gates so it is drawn over them; it starts at 0, 0, between the two rows.
    gears->currentGearRectTransform = Panel("GateKnob", gate->transform(), kMid, {0, 0}, {14, 14}, palette::kPrimary)->transform();

    // Frame-rate cap and quality level, small in the top right corner.
    auto* fps = Panel("MaxFps", root, {1, 1}, {-110, -30}, {200, 36}, palette::kPanel);
    fps->gameObject()->AddComponent<VQ::TargetFrameSwitch>()->CurrentFpsText =
        Text("Label", fps->transform(), "", 18, {0, 0}, {200, 36});
    auto* quality = Panel("Quality", root, {1, 1}, {-110, -72}, {200, 36}, palette::kPanel);
    quality->gameObject()->AddComponent<VQ::QualitySwitch>()->CurrentFpsText =
        Text("Label", quality->transform(), "", 18, {0, 0}, {200, 36});
}

// Builds the whole rig in a fixed order: controller, input, camera chain, HUD, then the link. The
// touch and desktop rigs differ in nothing but the tag.
engine::GameObject* BuildRig(engine::Transform* parent, const char* tag) {
    auto* go = engine::CreateGameObject("PlayerController", parent);
    go->tag = tag;
    auto* rig = go->AddComponent<VQ::PlayerController>();

    auto* inputGo = engine::CreateGameObject("CarControllerInput", go->transform());
    auto* input = inputGo->AddComponent<VQ::CarControllerInput>();

    auto* camGo = engine::CreateGameObject("CameraController", go->transform());
    auto* cam = camGo->AddComponent<VQ::CameraController>();
    // Yaw and pitch sit on separate nodes, one inside the other, so the tilt is applied within the
    // already turned frame and looking around does not roll the view.
    auto* yaw = engine::CreateGameObject("HorizontalRotation", camGo->transform());
    auto* pitch = engine::CreateGameObject("VerticalRotation", yaw->transform());
    auto* parentGo = engine::CreateGameObject("CameraParent", pitch->transform());
    auto* virtualGo = engine::CreateGameObject("CarVirtualCamera", parentGo->transform());
    auto* virtualCam = virtualGo->AddComponent<engine::Camera>();
    virtualCam->clearFlags = engine::CameraClearFlags::SolidColor;
    // There may be no main camera when the rig is built; the camera then keeps its default
    // background.
    if (engine::Camera* main = engine::Camera::main()) virtualCam->backgroundColor = main->backgroundColor;
    virtualCam->depth = 1;  // over the walking camera, which the player takes away with him
    // Off until driving starts; at depth 1 it would otherwise draw over the walking view as soon
    // as the rig exists.
    virtualCam->SetEnabled(false);
    cam->UserControl = input;
    cam->HorizontalRotation = yaw->transform();
    cam->VerticalRotation = pitch->transform();
    cam->CameraParentTransform = parentGo->transform();
    cam->CarVirtualCamera = virtualCam;
    cam->CameraPresets = {
        Chase("Near", {0, 2.3f, -6.0f}, {0, 4.0f, -14}, 15),
        Chase("Far", {0, 3.0f, -9.0f}, {0, 5.5f, -20}, 14),
        Chase("High", {0, 6, -9}, {0, 10, -22}, 28),
    };
    // The seat view sets no positions or pitch, unlike the chase presets, and is marked first
    // person instead. Being pushed last it has index 3.
    VQ::CameraController::CameraPreset seat;
    seat.PresetName = "Driver";
    seat.IsFirstPerson = true;
    seat.EnableRotation = true;
    seat.StandardFOV = 70;
    seat.BoostFOV = 80;
    seat.SpeedFOVOffset = 15;
    cam->CameraPresets.push_back(seat);
    // Called once the input, the nodes, the camera and all four presets are assigned; anything
    // added to the camera's set-up belongs above this call.
    cam->Setup();

    BuildHud(rig);
    // Comes after the input, camera and HUD children exist. Of the rig's references, the code here
    // assigns only carStateUI itself.
    rig->CollectParts();
    // Has to follow the PlayerController: the link's Awake looks for it on this same object and
    // subscribes to its exit event only if it is found.
    go->AddComponent<PlayerRigLink>();  // the car object reaches the rig through it
    return go;
}

}  // namespace

engine::GameObject* BuildPlayerRig(engine::Transform* parent) { return BuildRig(parent, "Untagged"); }
engine::GameObject* BuildMobilePlayerRig(engine::Transform* parent) { return BuildRig(parent, "CarControllerMobile"); }

// Stores the two builder functions, not finished objects, so nothing is built here. It must run
// before a rig is created from these settings.
void RegisterPlayerRigTemplates() {
    auto& res = VQ::B::GetResourcesSettings();
    res.PlayerControllerPrefab = &BuildPlayerRig;
    res.PlayerControllerPrefab_ForMobile = &BuildMobilePlayerRig;
}

namespace {
// A touch button whose image is also its target graphic; the label covers the same area as the
// pad.
VQ::ButtonCustom* Pad(const char* name, engine::Transform* parent, const char* label, Vector2 anchor, Vector2 pos,
                      Vector2 size, const Color& c) {
    auto* img = Panel(name, parent, anchor, pos, size, c);
    auto* b = img->gameObject()->AddComponent<VQ::ButtonCustom>();
    b->targetGraphic = img;
    Label("Label", img->transform(), label, 28, kMid, {0, 0}, size);
    return b;
}
}  // namespace

// Builds three steering schemes side by side under one host, each with its own full set of pedals,
// plus a row of action buttons they share.
engine::GameObject* BuildMobileControls(engine::Transform* drivePanel) {
    auto* host = Stretched("MobileControls", drivePanel);
    host->tag = "DrivePanelMobileUI";
    const Color pad(0.2f, 0.25f, 0.36f, 0.8f);
    auto* ui = host->AddComponent<VQ::UI::MobileUI>();
    // Takes the scheme as auto& because the three control classes are different types; each needs
    // these four button fields under the same names. Every call makes new buttons, placed from the
    // bottom right corner.
    auto pedals = [&](engine::Transform* t, auto& scheme) {
        scheme.AccelerationBtn = Pad("Gas", t, "GAS", {1, 0}, {-110, 150}, {150, 200}, Color(0.24f, 0.6f, 0.35f, 0.8f));
        scheme.BrakeReverseBtn = Pad("Brake", t, "BRAKE", {1, 0}, {-280, 120}, {150, 140}, Color(0.7f, 0.25f, 0.25f, 0.8f));
        scheme.HandBrakeBtn = Pad("HandBrake", t, "(P)", {1, 0}, {-280, 250}, {110, 90}, pad);
        // The name "Nitro" is searched for below when the boost buttons are gathered, so both must
        // change together.
        scheme.BoostBtn = Pad("Nitro", t, "NOS", {1, 0}, {-110, 310}, {110, 90}, Color(0.3f, 0.6f, 0.9f, 0.8f));
    };
    auto* buttons = Stretched("Buttons", host->transform());
    auto* bs = buttons->AddComponent<VQ::UI::ButtonControls>();
    bs->LeftSteerBtn = Pad("Left", buttons->transform(), "<", {0, 0}, {110, 150}, {160, 200}, pad);
    bs->RightSteerBtn = Pad("Right", buttons->transform(), ">", {0, 0}, {290, 150}, {160, 200}, pad);
    pedals(buttons->transform(), *bs);
    auto* wheel = Stretched("Wheel", host->transform());
    auto* ws = wheel->AddComponent<VQ::UI::SteerWheelControls>();
    auto* rim = Panel("SteerWheel", wheel->transform(), {0, 0}, {220, 220}, {300, 300}, Color(0.15f, 0.15f, 0.18f, 0.85f));
    // A child of the rim, so it turns with the wheel and makes its rotation visible.
    Panel("Spoke", rim->transform(), kMid, {0, 0}, {280, 30}, Color(0.4f, 0.4f, 0.45f, 0.9f));
    ws->SteerWheel = rim->gameObject()->AddComponent<VQ::UI::SteerWheelUI>();
    pedals(wheel->transform(), *ws);
    auto* tilt = Stretched("Tilt", host->transform());
    auto* ts = tilt->AddComponent<VQ::UI::AccelerometerControls>();
    // Steering by tilt needs no widget of its own, so this scheme has pedals only.
    pedals(tilt->transform(), *ts);
    ui->AllControls = {bs, ws, ts};
    // The casts give the list a single element type, as the three pointers differ. Each scheme is
    // searched for its own nitro pad, and one without it is skipped.
    for (VQ::UI::BaseControls* s : {static_cast<VQ::UI::BaseControls*>(bs), static_cast<VQ::UI::BaseControls*>(ws),
                                    static_cast<VQ::UI::BaseControls*>(ts)})
        if (auto* nos = s->transform()->Find("Nitro")) ui->BoostButtons.emplace_back(nos->GetComponent<engine::Button>());
    // Places an action button along the top edge, x counted from the middle. Steps of 120 with a
    // width of 110 leave 10 between neighbours.
    auto action = [&](const char* name, const char* label, float x) {
        return ButtonWidget(name, host->transform(), label, {0.5f, 1}, {x, -60}, {110, 56}, nullptr);
    };
    ui->ChangeViewBtn = action("Camera", "CAM", -300);
    ui->SwitchLightsBtn = action("Lights", "LIGHT", -180);
    ui->HornBtn = action("Horn", "HORN", -60);
    ui->NextGearBtn = action("GearUp", "G+", 60);
    ui->PrevGearBtn = action("GearDown", "G-", 180);
    ui->ExitFromCar = action("Exit", "EXIT", 300);
    ui->SelectNextControl = action("Scheme", "MODE", 420);
    ui->CurrentControlText = Label("Scheme", host->transform(), "", 22, {0.5f, 1}, {420, -110}, {200, 30});
    return host;
}

}  // namespace scenekit

// Looked up at each call and null when the object has no controller, which is why every caller
// tests it.
VQ::PlayerController* PlayerRigLink::Rig() const { return GetComponent<VQ::PlayerController>(); }

void PlayerRigLink::Awake() {
    if (auto* rig = Rig()) rig->OnExitAction.Add(this, &PlayerRigLink::Forward);
}

// Drops the binding made in Awake, so the rig cannot call a link that is gone.
void PlayerRigLink::OnDestroy() {
    if (auto* rig = Rig()) rig->OnExitAction.RemoveAll(this);
}

// The rig reports its own vehicle type, but listeners here get the ICarController remembered on
// entry, so the argument is ignored. That car is null if none was entered or after Uninitialize.
void PlayerRigLink::Forward(VQ::CarController*) {
    if (OnExitAction.IsSet()) OnExitAction.Invoke(car_);
}

void PlayerRigLink::EnterInCar(ICarController* car) {
    auto* rig = Rig();
    // Only a car whose behaviour is a VQ::CarController can be driven by this rig. A null car or
    // another kind is ignored, and the car remembered before stays.
    auto* vehicle = car ? dynamic_cast<VQ::CarController*>(car->AsBehaviour()) : nullptr;
    if (!rig || !vehicle) return;
    // Remembered before the rig is told, so an exit raised during the call already names the right
    // car.
    car_ = car;
    rig->EnterInCar(vehicle);
}

// Leaves car_ set on purpose of the event: Forward still needs it when the rig reports the exit.
void PlayerRigLink::ExitFromCar() {
    if (auto* rig = Rig()) rig->ExitFromCar();
}

void PlayerRigLink::Uninitialize() {
    if (auto* rig = Rig()) rig->Uninitialize();
    // Cleared after the rig has shut down, so an exit event raised on the way still carries the
    // car.
    car_ = nullptr;
}

// Falls back to the link's own transform when the rig, its camera controller or the camera parent
// is absent, so callers never receive null.
engine::Transform* PlayerRigLink::CameraParentTransform() {
    auto* rig = Rig();
    auto* cam = rig ? rig->cameraController.get() : nullptr;
    return cam && cam->CameraParentTransform ? cam->CameraParentTransform.get() : transform();
}
