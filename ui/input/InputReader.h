#pragma once
// The shared reader of the game's controls: every action of the input asset
// ends in one of its callbacks, which turn the action into the driving record,
// the on-foot events and three loose events, and remember the kind of device
// that was used last. One instance lives for the whole run (Shared()).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/input/InputActions.h"
#include "ui/input/InputTypes.h"

class InputReader {
public:
    using Context = engine::InputAction::CallbackContext;
    using ContextEvent = engine::Action<const Context&>;

    class CarInput {
    public:
        // Last value each action reported (0..1; steering -1..1). A released control reads 0.
        float gas = 0.0f;
        float brake = 0.0f;
        float steering = 0.0f;
        float nos = 0.0f;
        float handBrake = 0.0f;
        engine::Action<> leftIndicator, rightIndicator, allIndicator, startStopEngine, lowLight, highLight, exitCar,
            changeCam, horn, gearUp, gearDown, restoreCar;
        engine::Action<bool> gearN;
    };

    class PlayerInputs {
    public:
        engine::Action<> playerSkillPanel;
        ContextEvent playerMove;
        ContextEvent playerLook;
        engine::Action<> playerInteract;
        engine::Action<> playerInventory;
        ContextEvent playerJump;
        ContextEvent playerRun;
    };

    InputDevice device = InputDevice::Keyboard;
    InputModeType currentInput = InputModeType::Player;
    CarInput carInput;
    PlayerInputs playerInput;
    engine::Action<> Escape;
    engine::Action<> PlayerHideItem;
    ContextEvent Fire;

    // The one reader of the run.
    static std::shared_ptr<InputReader> Shared();
    static void ResetForTests();

    // Callbacks, one per action of the input asset.
    void PlayerMove(const Context& c);
    void PlayerLook(const Context& c);
    void PlayerRun(const Context& c);
    void PlayerJump(const Context& c);
    void PlayerInteract(const Context& c);
    void PlayerInventory(const Context& c);
    void PlayerSkillPanel(const Context& c);
    void PlayerDropItem(const Context& c);
    void OnEscape(const Context& c);
    void PlayerFire(const Context& c);
    void CarGas(const Context& c);
    void CarBrake(const Context& c);
    void CarSteering(const Context& c);
    void CarHandBrake(const Context& c);
    void CarNos(const Context& c);
    void CarHorn(const Context& c);
    void CarLowLight(const Context& c);
    void CarHighLight(const Context& c);
    void CarLeftIndicator(const Context& c);
    void CarRightIndicator(const Context& c);
    void CarAllIndicator(const Context& c);
    void CarStartStop(const Context& c);
    void CarExit(const Context& c);
    void CarChangeCamera(const Context& c);
    void CarGearUp(const Context& c);
    void CarGearDown(const Context& c);
    void CarGearN(const Context& c);
    void CarRestore(const Context& c);

    // Calls the callback of that name; false when there is no such callback.
    bool Invoke(std::string_view callback, const Context& c);
    static bool HasCallback(std::string_view callback);

    // "Keyboard" and "Mouse" are Keyboard; any other device name is GamePad.
    static InputDevice GetDeviceType(std::string_view displayName);
    void FindDevice(const Context& c);
};
