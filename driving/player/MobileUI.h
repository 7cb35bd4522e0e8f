#pragma once
// On-screen driving controls: three schemes (buttons, steering wheel, tilt)
// feeding the driving input's setters, the action buttons, the nitro buttons
// shown by car, and a slide-in panel of secondary buttons. Active on a mobile
// platform, or with the "simulate mobile" setting so they can be tried with
// the mouse.
#include <functional>
#include <string>
#include <vector>

#include "driving/player/CarControllerInput.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace VQ {

class CarController;
class PlayerController;

// A button that reports enter, exit, down and up; hiding it while held releases it.
class ButtonCustom : public engine::Button {
public:
    bool PointerEnter = false;
    bool Pressed = false;
    std::function<void()> OnPointerEnterAction, OnPointerExitAction, OnPointerDownAction, OnPointerUpAction;

    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override;
};

// Thumb stick.
class MobileStickUI : public engine::UIBehaviour {
public:
    engine::Ref<engine::Image> StickIcon;
    float MaxRadius = 200;  // UI units
    float DeadZone = 30;    // UI units
    engine::Vector2 StickPos{0, 0};
    bool IsPressed() const { return pressed_; }
    engine::Vector2 InputValue() const { return input_; }

    unsigned HandledEvents() const override { return engine::kPointerDownUp | engine::kPointerDrag; }
    void OnPointerDown(const engine::PointerEventData&) override { pressed_ = true; }
    void OnDrag(const engine::PointerEventData& e) override { Drag(e.delta); }
    void OnPointerUp(const engine::PointerEventData&) override;
    void OnDisable() override;
    void Drag(const engine::Vector2& delta);

private:
    bool pressed_ = false;
    engine::Vector2 input_{0, 0};
};

// The slide-in panel of secondary buttons; remembers whether it was open.
class MobileButtonsPanel : public engine::Behaviour {
public:
    static constexpr const char* OpenKey = "ButtonsPanelIsOpen";
    float CloseY = 0, OpenY = 0;   // UI units, the panel's height closed and open
    float OpenCloseSpeed = 1000;   // UI units per second
    engine::Ref<engine::Button> OpenButton, CloseButton;
    float TargetY = 0;
    bool ButtonsPanelIsOpen() const;
    void SetButtonsPanelIsOpen(bool open);
    void Start() override;
    void Update() override;
};

namespace UI {

class BaseControls : public engine::Behaviour {
public:
    CarControllerInput* UserInput() const { return userInput_.get(); }
    virtual void Init(CarControllerInput* input) { userInput_ = input; }

protected:
    // Pedals on press and release; the rest on the finger entering and leaving.
    void BindCommon(ButtonCustom* accel, ButtonCustom* brake, ButtonCustom* hand, ButtonCustom* boost);

private:
    engine::Ref<CarControllerInput> userInput_;
};

class ButtonControls : public BaseControls {
public:
    engine::Ref<ButtonCustom> AccelerationBtn, BrakeReverseBtn, LeftSteerBtn, RightSteerBtn, HandBrakeBtn, BoostBtn;
    void Init(CarControllerInput* input) override;
};

class SteerWheelUI : public engine::UIBehaviour {
public:
    float MaxSteerWheelAngle = 180;        // degrees
    float SteerWheelToDefaultSpeed = 360;  // degrees per second
    float CurrentSteerAngle = 0;           // degrees, + turned left
    bool WheelIsPressed = false;
    engine::Vector2 PrevTouchPos{0, 0};
    float HorizontalControl() const { return horizontal_; }
    CarControllerInput* UserInput() const { return userInput_.get(); }
    void Init(CarControllerInput* input) { userInput_ = input; }

    unsigned HandledEvents() const override { return engine::kPointerDownUp; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData&) override { WheelIsPressed = false; }
    void Update() override;
    // One frame with the pointer at `pointer` (screen pixels) when pressed.
    void Step(float dt, const engine::Vector2& pointer);
    engine::Vector2 ScreenCentre() const;

private:
    engine::Ref<CarControllerInput> userInput_;
    float horizontal_ = 0;
};

class SteerWheelControls : public BaseControls {
public:
    engine::Ref<SteerWheelUI> SteerWheel;
    engine::Ref<ButtonCustom> AccelerationBtn, BrakeReverseBtn, HandBrakeBtn, BoostBtn;
    void Init(CarControllerInput* input) override;
    void Update() override;
};

class AccelerometerControls : public BaseControls {
public:
    float DeadZone = 5;                   // degrees
    float MaxAngle = 45;                  // degrees
    float AccelerometerLerpSpeed = 500;   // per second
    engine::Ref<ButtonCustom> AccelerationBtn, BrakeReverseBtn, HandBrakeBtn, BoostBtn;
    float HorizontalAxis = 0;
    void Init(CarControllerInput* input) override;
    void OnEnable() override { InputHelper::EnableAccelerometer(); }
    void OnDisable() override { InputHelper::DisableAccelerometer(); }
    void Update() override;
    // The steering target for a device tilt t (degrees) before smoothing.
    float TiltTarget(float t) const;
};

class MobileUI : public engine::Behaviour {
public:
    static constexpr const char* ControlsKey = "MobileControlsIndex";
    engine::Ref<CarControllerInput> UserInput;
    engine::Ref<VQ::PlayerController> PlayerController;
    engine::Ref<engine::Text> CurrentControlText;
    std::vector<engine::Ref<BaseControls>> AllControls;
    engine::Ref<engine::Button> NextGearBtn, PrevGearBtn, SwitchLightsBtn, SwitchLeftTurnSignalBtn,
        SwitchRightTurnSignalBtn, SwitchAlarmBtn, ConnectTrailerBtn, ResetCarBtn, ChangeViewBtn, HornBtn,
        RestoreCarBtn, RestartSceneBtn, SetNextCarBtn, ExitFromCar;
    int SelectedIndex = 0;
    engine::Ref<engine::Button> SelectNextControl;
    std::vector<engine::Ref<engine::Button>> BoostButtons;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void SelectControl(int index);
    void ModifyButtonsByCar(CarController* car);
    void OnSelectNextControl();
    void OnCableCarSystem(bool riding);

private:
    bool wired_ = false;
};

}  // namespace UI
}  // namespace VQ
