#pragma once
// The input-mode switch of a scene: exactly one action map of the game's
// input asset is on at a time (EnableInput), all input goes off while a key
// is rebound (ChangeStateInput), and escape goes to whatever is in front of
// the player: a held tablet, the office computer, then the panels.
#include <memory>

#include "base/bases/SingletonBehaviour.h"
#include "base/hub/IInputModes.h"
#include "engine/input/InputActions.h"
#include "ui/input/EscapeTargets.h"
#include "ui/input/InputReader.h"
#include "ui/input/InputTypes.h"

class GameControls;
class GamePadIcons;
class UI_Manager;

class InputManager : public SingletonBehaviour<InputManager>, public IInputModes {
public:
    using InputType = InputModeType;
    using Device = InputDevice;

    std::shared_ptr<InputReader> inputReader = InputReader::Shared();
    std::shared_ptr<GamePadIcons> gamePadIcons;
    engine::Ref<engine::PlayerInput> playerInput;
    InputType currentInput = InputType::Player;
    Collaborator<IInventoryEscape> inventory;
    engine::Ref<UI_Manager> ui_Manager;
    Collaborator<IComputerEscape> computer;
    Collaborator<IPlayerInteract> playerInteract;
    // The loaded input asset with each action's reader callback.
    std::shared_ptr<GameControls> controls;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Selects the action map named after the mode (again when it is already current).
    void EnableInput(InputType type) override;
    // The user interface owns the cursor; the layers below reach it here.
    void ShowCursor(bool show) override;
    // All input on or off (off while a rebinding runs).
    void ChangeStateInput(bool on);
    void OnEscape();
    void OnInteract();

    // Right-stick look speed at full deflection, in mouse pixels per second.
    static constexpr float kStickLookRate = 600.0f;
    // This frame's look in mouse pixels while walking (zero in other modes or with input off): the
    // mouse delta as it came, plus the right stick as a rate times the frame time, so a locked
    // cursor or a gamepad turns the view the same at any frame rate.
    engine::Vector2 LookDelta(float deltaTime) const;

    InputType currentInputType() const { return currentInput; }
    // How many times a mode was applied (tests follow the sequence of switches).
    int switchCount() const { return switchCount_; }
    bool inputOn() const { return playerInput && playerInput->inputIsActive(); }

    static void ResetForTests();

private:
    void LookUp();
    void Dispatch(const engine::InputAction::CallbackContext& c);
    int switchCount_ = 0;
    bool toldFallback_ = false;
    static constexpr float kFallbackNoticeSeconds = 12.0f;
    void TellControlsFallback();
};
