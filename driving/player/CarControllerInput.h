#pragma once
// The player's control source of the driven car: the Car map of the input
// asset (keyboard or gamepad, rebindable), the mouse or touches for the
// camera look, and the one-shot actions (gears, lights, camera, horn, exit).
// The on-screen mobile controls write the same values through the setters.
#include <string>
#include <utility>

#include "driving/player/CarLights.h"
#include "driving/player/InitializePlayer.h"
#include "driving/vehicle/VehicleSettings.h"
#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/input/Input.h"

class InputReader;

namespace engine {
class AudioSource;
}

namespace VQ {

class CarControllerInput : public InitializePlayer, public ICarControl {
public:
    using Key = engine::Key;

    float HorizontalChangeSpeed = 10;  // full-scale steering units per second
    bool RotateCameraWithMousePressed = false;
    bool UseBindingsFromInputManager = false;
    std::string HorizontalAxis = "Horizontal", VerticalAxis = "Vertical";
    Key PichUpKey = Key::Numpad8, PichDownKey = Key::Numpad2;
    Key NextGearKey = Key::LeftShift, PrevGearKey = Key::RightShift;
    Key SwitchLightsKey = Key::L, SwitchLeftTurnLightsKey = Key::Q, SwitchRightTurnLightsKey = Key::E;
    Key SwitchAlarmKey = Key::X, ConnectTrailerKey = Key::T, ResetCarKey = Key::R;
    Key ChangeViewKey = Key::C, HandBrakeKey = Key::Space, BoostKey = Key::LeftAlt, EnterExitKey = Key::F;
    std::string SteerAxis = "Steer", AccelerationAxis = "Acceleration", BrakeReverseAxis = "BrakeReverse",
                PitchAxis = "Pitch";
    std::string NextGearButton = "NextGear", PrevGearButton = "PrevGear", SwitchLightsButton = "SwitchLights",
                SwitchLeftTurnLightsButton = "SwitchLeftTurnLights",
                SwitchRightTurnLightsButton = "SwitchRightTurnLights", SwitchAlarmButton = "SwitchAlarm",
                ConnectTrailerButton = "ConnectTrailer", ResetCarButton = "ResetCar", RestoreCarButton = "RestoreCar",
                ChangeViewButton = "ChangeView", HandBrakeButton = "HandBrake", BoostButton = "Boost",
                EnterExitButton = "EnterExit";
    std::string DpadX = "DpadX", DpadY = "DpadY", MouseX = "Mouse X", MouseY = "Mouse Y";
    // Look delta per pixel of pointer movement (the settings' drive-panel sensitivity).
    float LookSensitivity = 0.16f;

    // Key mode reads the Car map of this reader (the shared one when empty).
    std::shared_ptr<InputReader> reader;
    // The horn's voice; made on first use.
    engine::Ref<engine::AudioSource> hornSource;

    float TargetHorizontal = 0;  // -1..1, what Horizontal slews towards
    int TouchCount = 0;
    engine::Touch LastTouch;
    int RotateTouchId = -1;  // finger id turning the camera
    std::pair<int, int> PrevDpadValue{0, 0};
    bool DpadUpDown = false, DpadDownDown = false, DpadLeftDown = false, DpadRightDown = false;
    static inline int GamepadP1no = 0, GamepadP2no = 0;  // written by the demo menu only

    engine::Action<> OnChangeViewAction;
    engine::Action<> OnDestroyAction;
    engine::Action<> OnHornAction;

    // ICarControl
    float Acceleration() const override { return acceleration_; }
    float BrakeReverse() const override { return brakeReverse_; }
    float Horizontal() const override { return horizontal_; }
    float Pitch() const override { return pitch_; }
    bool HandBrake() const override { return handBrake_; }
    bool Boost() const override { return boost_; }
    engine::Vector2 ViewDelta() const { return viewDelta_; }
    bool ManualCameraRotation() const { return manualCameraRotation_; }
    bool IsFirstPlayer() const { return isFirstPlayer_; }

    void SetAcceleration(float v) { acceleration_ = v; }
    void SetBrakeReverse(float v) { brakeReverse_ = v; }
    void SetBoost(bool v) { boost_ = v; }
    void SetHandBrake(bool v) { handBrake_ = v; }
    void SetPitch(float v) { pitch_ = v; }
    void SetSteer(float v) { TargetHorizontal = v; }
    void SetViewDelta(const engine::Vector2& v) { viewDelta_ = v; }

    void NextGear();
    void PrevGear();
    void SwitchLights();
    void SwitchLeftTurnSignal();
    void SwitchRightTurnSignal();
    void SwitchAlarm();
    void ConnectTrailer();
    void ResetCar();
    void RestoreCar();
    void ChangeView();
    void Horn();
    void TryExitFromCar();

    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;
    void Update() override;
    void OnDestroy() override;

    // The car's lamps, when it has any.
    static ICarLights* FindLights(engine::Component* car, engine::Behaviour** owner = nullptr);
    // Throttle and brake-or-reverse from one axis value (-1..1).
    static std::pair<float, float> SplitVertical(float v);

private:
    void ReadLook();
    void ReadTouchLook();
    void ReadCarMap();
    void ReadBindings();
    void ClearValues();
    bool ButtonDown(const std::string& name);

    float acceleration_ = 0, brakeReverse_ = 0, horizontal_ = 0, pitch_ = 0;
    bool handBrake_ = false, boost_ = false;
    engine::Vector2 viewDelta_{0, 0};
    bool manualCameraRotation_ = false;
    bool isFirstPlayer_ = false;
    ICarLights* carLightingSystem_ = nullptr;
    engine::Ref<engine::Behaviour> lightsOwner_;  // the component behind carLightingSystem_
    std::vector<std::string> heldButtons_;
};

// Accelerometer and touch helpers of the driving controls.
class InputHelper {
public:
    static constexpr bool InputSupportSplitScreen = false;
    static bool EscapeWasPresed() { return engine::Input::GetKeyDown(engine::Key::Escape); }
    static int GetGamepadNames(std::vector<std::string>& names) {
        names.clear();
        return 0;
    }
    static void EnableAccelerometer() {}
    static void DisableAccelerometer() {}
    static engine::Vector3 GetAccelerometerData();
    static engine::Vector2 GetNearestTouchPosition(const engine::Vector2& screenPoint);
};

class ButtonCustom;
class MobileStickUI;

// On-foot input of the same family; the game's first-person player does not use it.
class CharacterInput : public engine::Behaviour {
public:
    std::string HorizontalMoveAxis = "Horizontal", VerticalMoveAxis = "Vertical";
    std::string HorizontalViewAxis = "Mouse X", VerticalViewAxis = "Mouse Y";
    engine::Key EnterExitKeyboardKey = engine::Key::F, BuySellKeyboardKey = engine::Key::G;
    engine::GamepadButton EnterExitGamepadKey = engine::GamepadButton::North;
    engine::Ref<engine::GameObject> PfrentForUI;
    engine::Ref<MobileStickUI> MoveStick, ViewStick;
    float MobileViewMultiplier = 10;
    engine::Ref<ButtonCustom> EntrerInCarBtn;
    engine::Action<> OnEntrerInCar;
    engine::Vector2 MoveInput{0, 0}, ViewInput{0, 0};

    void Start() override;
    void Update() override;
};

}  // namespace VQ
