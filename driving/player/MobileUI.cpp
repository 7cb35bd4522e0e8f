/*
 * Turns touches and device tilt into driving input. Buttons expose action slots that the control
 * schemes fill with calls into the car's input, while the steering wheel and tilt schemes write
 * the horizontal target every frame. MobileUI looks up the rig and its input in Awake, with
 * fallbacks in Start, passes the input to each scheme and only then shows the selected one. The
 * chosen scheme and the open state of the button panel are kept in PlayerPrefs.
 */
#include "driving/player/MobileUI.h"

#include <cmath>

#include "base/hub/UIEvents.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace VQ {

using engine::Mathf;
using engine::Vector2;

namespace {
void Run(const std::function<void()>& f) {
    if (f) f();
}
// Chains a handler behind the one already in the slot, so several users can share a button. The
// old function is moved into the new closure and may be empty; the added one is called unchecked
// and must not be. Appending the same handler twice makes it run twice.
void Append(std::function<void()>& slot, std::function<void()> more) {
    slot = [first = std::move(slot), more = std::move(more)] {
        if (first) first();
        more();
    };
}
}  // namespace

// In each of the four pointer handlers the flag changes before the action runs, so an action that
// reads it sees the new state.
void ButtonCustom::OnPointerEnter(const engine::PointerEventData& e) {
    engine::Button::OnPointerEnter(e);
    PointerEnter = true;
    Run(OnPointerEnterAction);
}
void ButtonCustom::OnPointerExit(const engine::PointerEventData& e) {
    engine::Button::OnPointerExit(e);
    PointerEnter = false;
    Run(OnPointerExitAction);
}
void ButtonCustom::OnPointerDown(const engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    Pressed = true;
    Run(OnPointerDownAction);
}
void ButtonCustom::OnPointerUp(const engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    Pressed = false;
    Run(OnPointerUpAction);
}
// Hiding a button under a finger counts as letting go. Without this, switching schemes while the
// accelerator is held would leave the acceleration at 1. Each flag is cleared before its action,
// so the release runs once.
void ButtonCustom::OnDisable() {
    engine::Button::OnDisable();
    if (Pressed) {
        Pressed = false;
        Run(OnPointerUpAction);
    }
    if (PointerEnter) {
        PointerEnter = false;
        Run(OnPointerExitAction);
    }
}

void MobileStickUI::Drag(const Vector2& delta) {
    StickPos = StickPos + delta;
    const float len = std::sqrt(Vector2::Dot(StickPos, StickPos));
    // Scales both axes by the same factor, which keeps the direction while holding the stick
    // inside the circle. With a radius of 100, a position of (120, 160) has length 200 and becomes
    // (60, 80).
    if (len > MaxRadius) StickPos = Vector2(StickPos.x * MaxRadius / len, StickPos.y * MaxRadius / len);
    // The dead zone is taken off each axis separately. MoveTowards stops at zero, so an offset
    // inside the zone reads 0 and does not change sign.
    auto axis = [this](float v) { return Mathf::MoveTowards(v, 0, DeadZone) / (MaxRadius + DeadZone); };
    input_ = Vector2(axis(StickPos.x), axis(StickPos.y));
    if (auto* icon = StickIcon.get())
        if (auto* rt = icon->GetComponent<engine::RectTransform>()) rt->anchoredPosition = StickPos;
}
void MobileStickUI::OnPointerUp(const engine::PointerEventData&) {
    pressed_ = false;
    input_ = StickPos = Vector2(0, 0);
    if (auto* icon = StickIcon.get())
        if (auto* rt = icon->GetComponent<engine::RectTransform>()) rt->anchoredPosition = Vector2(0, 0);
}
void MobileStickUI::OnDisable() {
    pressed_ = false;
    input_ = Vector2(0, 0);
}

bool MobileButtonsPanel::ButtonsPanelIsOpen() const { return engine::PlayerPrefs::GetInt(OpenKey, 0) == 1; }

// Only sets the target height; Update does the sliding. The button for the current state is
// hidden, leaving just the one that leads to the other state.
void MobileButtonsPanel::SetButtonsPanelIsOpen(bool open) {
    TargetY = open ? OpenY : CloseY;
    if (OpenButton) OpenButton->gameObject()->SetActive(!open);
    if (CloseButton) CloseButton->gameObject()->SetActive(open);
    engine::PlayerPrefs::SetInt(OpenKey, open ? 1 : 0);
}

void MobileButtonsPanel::Start() {
    if (OpenButton) {
        OpenButton->gameObject()->SetActive(true);
        OpenButton->onClick.Add(this, [this] { SetButtonsPanelIsOpen(true); });
    }
    if (CloseButton) {
        CloseButton->gameObject()->SetActive(false);
        CloseButton->onClick.Add(this, [this] { SetButtonsPanelIsOpen(false); });
    }
    auto* rt = GetComponent<engine::RectTransform>();
    // A closed panel rests at its closed height.
    TargetY = CloseY;
    if (rt) rt->anchoredPosition.y = CloseY;
    // A panel stored as open is put at its open height at once, without sliding.
    if (ButtonsPanelIsOpen()) {
        TargetY = OpenY;
        if (OpenButton) OpenButton->gameObject()->SetActive(false);
        if (CloseButton) CloseButton->gameObject()->SetActive(true);
        if (rt) rt->anchoredPosition.y = TargetY;
    }
}

void MobileButtonsPanel::Update() {
    // The exact comparison works because MoveTowards ends precisely on the target, after which the
    // position is no longer written.
    if (auto* rt = GetComponent<engine::RectTransform>(); rt && rt->anchoredPosition.y != TargetY)
        rt->anchoredPosition.y =
            Mathf::MoveTowards(rt->anchoredPosition.y, TargetY, OpenCloseSpeed * engine::Time::deltaTime);
}

namespace UI {

// Accelerator and brake follow press and release, while handbrake and boost follow the pointer
// entering and leaving, so a finger can slide onto them. The handlers fetch the input when they
// run and do nothing if it is null. They capture this object, which must therefore outlive their
// use. Missing buttons are skipped.
void BaseControls::BindCommon(ButtonCustom* accel, ButtonCustom* brake, ButtonCustom* hand, ButtonCustom* boost) {
    auto in = [this] { return UserInput(); };
    auto on = [in](auto fn) {
        return [in, fn] {
            if (auto* i = in()) fn(*i);
        };
    };
    if (accel) {
        Append(accel->OnPointerDownAction, on([](CarControllerInput& i) { i.SetAcceleration(1); }));
        Append(accel->OnPointerUpAction, on([](CarControllerInput& i) { i.SetAcceleration(0); }));
    }
    if (brake) {
        Append(brake->OnPointerDownAction, on([](CarControllerInput& i) { i.SetBrakeReverse(1); }));
        Append(brake->OnPointerUpAction, on([](CarControllerInput& i) { i.SetBrakeReverse(0); }));
    }
    if (hand) {
        Append(hand->OnPointerEnterAction, on([](CarControllerInput& i) { i.SetHandBrake(true); }));
        Append(hand->OnPointerExitAction, on([](CarControllerInput& i) { i.SetHandBrake(false); }));
    }
    if (boost) {
        Append(boost->OnPointerEnterAction, on([](CarControllerInput& i) { i.SetBoost(true); }));
        Append(boost->OnPointerExitAction, on([](CarControllerInput& i) { i.SetBoost(false); }));
    }
}

void ButtonControls::Init(CarControllerInput* input) {
    BaseControls::Init(input);
    BindCommon(AccelerationBtn.get(), BrakeReverseBtn.get(), HandBrakeBtn.get(), BoostBtn.get());
    // Steers fully to one side while the pointer is over a button; leaving the button centres the
    // target again.
    auto steer = [this](float v) {
        return [this, v] {
            if (auto* i = UserInput()) i->TargetHorizontal = v;
        };
    };
    if (auto* l = LeftSteerBtn.get()) {
        Append(l->OnPointerEnterAction, steer(-1));
        Append(l->OnPointerExitAction, steer(0));
    }
    if (auto* r = RightSteerBtn.get()) {
        Append(r->OnPointerEnterAction, steer(1));
        Append(r->OnPointerExitAction, steer(0));
    }
}

Vector2 SteerWheelUI::ScreenCentre() const {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return Vector2(0, 0);
    const engine::Rect r = engine::UI::GetScreenRect(rt);
    return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

void SteerWheelUI::OnPointerDown(const engine::PointerEventData& e) {
    WheelIsPressed = true;
    const Vector2 c = ScreenCentre();
    // Stored as centre minus pointer, the same form Step uses, so the first step measures only the
    // movement since the touch and the wheel does not jump.
    PrevTouchPos = Vector2(c.x - e.position.x, c.y - e.position.y);
}

void SteerWheelUI::Update() {
    Step(engine::Time::deltaTime, InputHelper::GetNearestTouchPosition(ScreenCentre()));
}

void SteerWheelUI::Step(float dt, const Vector2& pointer) {
    CarControllerInput* in = UserInput();
    CarController* car = in ? in->carController() : nullptr;
    // The share of a quarter turn between travel and heading: 22.5 degrees gives 0.25.
    const float a = car ? car->VelocityAngle() / 90 : 0;
    // Slide help applies only above speed 1 and not in reverse.
    const bool help = car && car->VehicleDirection() >= 0 && car->CurrentSpeed() > 1;
    if (WheelIsPressed) {
        const Vector2 c = ScreenCentre();
        const Vector2 v(c.x - pointer.x, c.y - pointer.y);
        float angle = 0;
        // Too close to the centre a pointer has no direction, so that frame adds no rotation.
        if (Vector2::Dot(PrevTouchPos, PrevTouchPos) > 1e-6f && Vector2::Dot(v, v) > 1e-6f) {
            // The cross product gives the sense of rotation and atan2 its size. From (1, 0) to (0,
            // 1) the cross product is 1 and the dot product 0, which makes +90 degrees.
            const float cross = PrevTouchPos.x * v.y - PrevTouchPos.y * v.x;
            const float dot = Vector2::Dot(PrevTouchPos, v);
            angle = std::fabs(std::atan2(cross, dot)) * Mathf::Rad2Deg;
            if (cross < 0) angle = -angle;
        }
        // Summing the small turns of each frame lets the wheel go beyond half a turn, which a
        // single angle from the centre could not express. As the sum itself is clamped, turning
        // back from the stop takes effect at once.
        CurrentSteerAngle = Mathf::Clamp(CurrentSteerAngle + angle, -MaxSteerWheelAngle, MaxSteerWheelAngle);
        PrevTouchPos = v;
    } else {
        // A released wheel runs back to the middle, or to the slide angle's share of full lock
        // while the help is active.
        CurrentSteerAngle = Mathf::MoveTowards(CurrentSteerAngle, (help ? a : 0) * MaxSteerWheelAngle,
                                               SteerWheelToDefaultSpeed * dt);
    }
    transform()->SetLocalRotation(engine::Quaternion::AngleAxis(CurrentSteerAngle, engine::Vector3::forward()));
    // A positive wheel angle steers left, hence the minus sign. With a maximum of 200, an angle of
    // 100 gives -0.5, and a help of 0.25 brings that to -0.25. The maximum must not be zero.
    horizontal_ = Mathf::Clamp(-CurrentSteerAngle / MaxSteerWheelAngle + (help ? a : 0), -1.0f, 1.0f);
}

void SteerWheelControls::Init(CarControllerInput* input) {
    BaseControls::Init(input);
    BindCommon(AccelerationBtn.get(), BrakeReverseBtn.get(), HandBrakeBtn.get(), BoostBtn.get());
    // The wheel reads the car through its own input reference, so it needs the same Init.
    if (auto* w = SteerWheel.get()) w->Init(input);
}

void SteerWheelControls::Update() {
    if (auto* i = UserInput(); i && SteerWheel) i->TargetHorizontal = SteerWheel->HorizontalControl();
}

void AccelerometerControls::Init(CarControllerInput* input) {
    BaseControls::Init(input);
    BindCommon(AccelerationBtn.get(), BrakeReverseBtn.get(), HandBrakeBtn.get(), BoostBtn.get());
}

// Takes and returns degrees. Past the dead zone the output grows from 0 without a jump and reaches
// 90 at MaxAngle plus DeadZone. With a dead zone of 5 and a MaxAngle of 45, a tilt of 27.5 leaves
// 22.5, which is half, so 45 is returned.
float AccelerometerControls::TiltTarget(float t) const {
    if (std::fabs(t) <= DeadZone) return 0;
    return Mathf::Clamp(Mathf::MoveTowards(t, 0, DeadZone) / MaxAngle, -1.0f, 1.0f) * 90;
}

void AccelerometerControls::Update() {
    const float dt = engine::Time::deltaTime;
    // The sensor value is scaled linearly, so a reading of 0.5 counts as 45 degrees.
    float t = TiltTarget(InputHelper::GetAccelerometerData().x * 90);
    CarControllerInput* in = UserInput();
    // Adds the slide angle so that the wheels turn towards the direction of travel. It is left out
    // under the handbrake, at low speed and when the car moves more backwards than forwards.
    if (CarController* car = in ? in->carController() : nullptr;
        car && !car->InHandBrake() && car->CurrentSpeed() >= 0.1f && std::fabs(car->VelocityAngle()) < 90 &&
        car->CurrentSpeed() > 1)
        t += car->VelocityAngle();
    // The clamped factor makes a long frame land on the target instead of overshooting it.
    HorizontalAxis = Mathf::Lerp(HorizontalAxis, Mathf::Clamp(t, -90.0f, 90.0f) / 90, Mathf::Clamp01(dt * AccelerometerLerpSpeed));
    if (in) in->TargetHorizontal = HorizontalAxis;
}

void MobileUI::Awake() {
    if (engine::GameObject* rigGo = engine::GameObject::FindWithTag("CarControllerMobile")) {
        PlayerController = rigGo->GetComponent<VQ::PlayerController>();
        if (PlayerController) UserInput = PlayerController->CarControllerInput;
    }
    const bool mobile = GameSettings::IsMobilePlatform();
    if (gameObject()->activeSelf() != mobile) gameObject()->SetActive(mobile);
}

void MobileUI::OnEnable() {
    SelectedIndex = engine::PlayerPrefs::GetInt(ControlsKey, 0);
    EventManager::UIEvents.OnCableCarSystem.Add(this, &MobileUI::OnCableCarSystem);
}

void MobileUI::OnDisable() { EventManager::UIEvents.OnCableCarSystem.Remove(this, &MobileUI::OnCableCarSystem); }

void MobileUI::Start() {
    // Keeps the rig found in Awake; otherwise the one above this object is taken, and the shared
    // instance comes last.
    if (!PlayerController) PlayerController = GetComponentInParent<VQ::PlayerController>();
    if (!PlayerController) PlayerController = VQ::PlayerController::Instance();
    if (!UserInput && PlayerController) UserInput = PlayerController->CarControllerInput;
    // Wiring adds handlers to those already present, so a second pass would make one click shift
    // two gears.
    if (wired_) return;
    wired_ = true;
    // Off mobile there is no mobile rig to hand the schemes.
    if (UserInput)
        for (auto& c : AllControls)
            if (c) c->Init(UserInput.get());
    if (SelectNextControl) SelectNextControl->onClick.Add(this, [this] { OnSelectNextControl(); });
    SelectedIndex = engine::PlayerPrefs::GetInt(ControlsKey, 0);
    SelectControl(SelectedIndex);
    // The handler looks up the input at the click, so a button does nothing once the input is
    // gone.
    auto wire = [this](engine::Ref<engine::Button>& b, void (CarControllerInput::*fn)()) {
        if (auto* btn = b.get())
            btn->onClick.Add(this, [this, fn] {
                if (auto* in = UserInput.get()) (in->*fn)();
            });
    };
    wire(NextGearBtn, &CarControllerInput::NextGear);
    wire(PrevGearBtn, &CarControllerInput::PrevGear);
    wire(SwitchLightsBtn, &CarControllerInput::SwitchLights);
    wire(SwitchLeftTurnSignalBtn, &CarControllerInput::SwitchLeftTurnSignal);
    wire(SwitchRightTurnSignalBtn, &CarControllerInput::SwitchRightTurnSignal);
    wire(SwitchAlarmBtn, &CarControllerInput::SwitchAlarm);
    wire(ConnectTrailerBtn, &CarControllerInput::ConnectTrailer);
    wire(ResetCarBtn, &CarControllerInput::ResetCar);
    wire(ChangeViewBtn, &CarControllerInput::ChangeView);
    wire(RestoreCarBtn, &CarControllerInput::RestoreCar);
    wire(HornBtn, &CarControllerInput::Horn);
    if (auto* b = ExitFromCar.get()) {
        b->gameObject()->SetActive(true);
        b->onClick.Add(this, [this] {
            if (auto* rig = PlayerController.get()) rig->ExitFromCar();
        });
    }
}

// Activates the scheme at this index and hides the others; an index outside the list hides them
// all. The label changes only if the chosen scheme is really visible, which also needs active
// parents.
void MobileUI::SelectControl(int index) {
    for (int i = 0; i < (int)AllControls.size(); ++i) {
        auto* c = AllControls[(size_t)i].get();
        if (!c) continue;
        c->gameObject()->SetActive(i == index);
        if (c->gameObject()->activeInHierarchy() && CurrentControlText) CurrentControlText->SetText(c->gameObject()->name);
    }
}

void MobileUI::OnSelectNextControl() {
    const int n = (int)AllControls.size();
    // Wraps after the last scheme: with three of them, 2 is followed by 0. An empty list stores 0.
    SelectedIndex = n > 0 ? (SelectedIndex + 1) % n : 0;
    engine::PlayerPrefs::SetInt(ControlsKey, SelectedIndex);
    SelectControl(SelectedIndex);
}

// The reset button is hidden for as long as the ride lasts.
void MobileUI::OnCableCarSystem(bool riding) {
    if (auto* b = ResetCarBtn.get()) b->gameObject()->SetActive(!riding);
}

void MobileUI::ModifyButtonsByCar(CarController* car) {
    // No car counts as a car without nitro, so the boost buttons disappear in both cases.
    const bool nitro = car && car->Engine.EnableBoost;
    for (auto& b : BoostButtons)
        if (b) b->gameObject()->SetActive(nitro);
}

}  // namespace UI
}  // namespace VQ
