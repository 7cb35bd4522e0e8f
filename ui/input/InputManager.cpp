/*
 * Switches the player input between action maps and passes each triggered action to the shared
 * InputReader under its callback name. Awake loads the controls and hooks up that dispatch;
 * OnEnable then offers the mode switch to the rest of the game through the event hub. Escape makes
 * a round trip: the reader raises it as an event, and OnEscape hands it to the first taker in
 * order. The takers are looked up late and held weakly, since they belong to scenes that come and
 * go.
 */
#include "ui/input/InputManager.h"

#include "base/hub/HubCommands.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "ui/input/GameControls.h"
#include "ui/input/GamePadIcons.h"
#include "ui/panels/UI_Manager.h"
#include "engine/core/ProcessState.h"

void InputManager::Awake() {
    SingletonBehaviour<InputManager>::Awake();
    // A second manager stops here, so it does not hook up another dispatch to the shared reader.
    if (Instance() != this) return;
    if (!gamePadIcons) gamePadIcons = GamePadIcons::Load();
    if (!controls) controls = GameControls::LoadOrBuiltIn();
    auto* pi = gameObject()->GetComponent<engine::PlayerInput>();
    if (!pi) pi = gameObject()->AddComponent<engine::PlayerInput>();
    playerInput = pi;
    if (controls) {
        pi->actions = controls->asset;
        pi->defaultActionMap = InputModeName(InputType::Player);
        pi->onActionTriggered.Add(this, [this](const engine::InputAction::CallbackContext& c) { Dispatch(c); });
        // Started by hand, because the asset, the default map and the handler are assigned after
        // the component already exists.
        if (pi->enabled()) pi->ActivateInput();
    } else {
        engine::Debug::LogError("InputManager: no input asset, the controls do nothing");
    }
    // Also runs without controls: the mode is still recorded, and the map switch is skipped if the
    // component has no actions.
    EnableInput(InputType::Player);
}

// Objects that still hold the old reader keep it alive; the next call of Shared makes a new one.
void InputManager::ResetForTests() {
    ResetInstanceForTests();
    InputReader::ResetForTests();
}

// Actions whose callback was unknown at loading have no entry and are dropped here without a word.
void InputManager::Dispatch(const engine::InputAction::CallbackContext& c) {
    if (!controls || !inputReader) return;
    if (const std::string* cb = controls->CallbackOf(c.action)) inputReader->Invoke(*cb, c);
}

// While enabled it answers the hub's EnableInput and sets itself as the
// hub's InputModes, so that the clock and the game saver switch modes without
// knowing the input layer.
void InputManager::OnEnable() {
    if (Instance() != this) return;
    EventManager::EnableInput.Add(this, &InputManager::EnableInput);
    EventManager::InputModes.Set(this, [this] { return this; });
    if (inputReader) inputReader->Escape.Add(this, &InputManager::OnEscape);
}

void InputManager::ShowCursor(bool show) {
    if (EventManager::UIEvents.OpenCursor.IsSet()) EventManager::UIEvents.OpenCursor.Invoke(show);
}

void InputManager::OnDisable() {
    EventManager::EnableInput.Remove(this, &InputManager::EnableInput);
    EventManager::InputModes.Clear(this);
    if (inputReader) inputReader->Escape.Remove(this, &InputManager::OnEscape);
}

void InputManager::Start() {
    if (Instance() != this) return;
    LookUp();
}

// Kept across scene loads, the manager looks again for what it misses (the next scene's panels).
void InputManager::LookUp() {
    // Each search runs while its target is missing and the hub reports that one exists. A
    // destroyed component makes its Collaborator test false, so a later call looks for it again.
    if (!inventory && EventManager::PlayerEvents.Inventory.IsSet())
        inventory = Collaborator<IInventoryEscape>(engine::FindObjectOfType<IInventoryEscape>(true));
    auto& ui = EventManager::UIEvents;
    if (!ui_Manager && ui.UIManager.IsSet()) ui_Manager = ui.UIManager();
    if (!computer && EventManager::Computer.IsSet())
        computer = Collaborator<IComputerEscape>(engine::FindObjectOfType<IComputerEscape>(true));
    if (auto player = EventManager::PlayerEvents.Player.get(); player && !playerInteract)
        playerInteract = Collaborator<IPlayerInteract>(player->GetComponentInChildren<IPlayerInteract>(true));
}

void InputManager::EnableInput(InputType type) {
    TellControlsFallback();
    currentInput = type;
    // The reader's copy of the mode is set before the map switches, so anything raised by the
    // switch already finds the new mode.
    if (inputReader) inputReader->currentInput = type;
    ++switchCount_;
    if (playerInput && playerInput->actions) playerInput->SwitchCurrentActionMap(InputModeName(type));
}

void InputManager::Update() {
    if (Instance() == this) TellControlsFallback();
}

// Once, as soon as something on screen can show it.
void InputManager::TellControlsFallback() {
    if (toldFallback_ || !controls || controls->fallbackNotice.empty()) return;
    // Returns before the flag is set, so Update tries again on later frames until a notification
    // handler is there.
    if (!EventManager::NewNotification.IsSet()) return;
    toldFallback_ = true;
    engine::Debug::Log("Told the player: " + controls->fallbackNotice);
    EventManager::NewNotification.Invoke(controls->fallbackNotice, kFallbackNoticeSeconds);
}

void InputManager::ChangeStateInput(bool on) {
    if (!playerInput) return;
    if (on)
        playerInput->ActivateInput();
    else
        playerInput->DeactivateInput();
}

void InputManager::OnEscape() {
    LookUp();
    // The hold is cleared on each escape, and the item id is read after that. With id 1 the tablet
    // takes the escape and nothing else sees it; with another id it goes on to a working computer,
    // and failing that to the panels.
    if (auto* inv = inventory.get()) {
        inv->ClearHoldItem();
        if (inv->CurrentItemID() == 1) {
            inv->TabletBack();
            return;
        }
    }
    if (auto* pc = computer.get(); pc && pc->IsWorking()) {
        pc->ClickEscape();
        return;
    }
    if (UI_Manager* manager = ui_Manager.get()) manager->ClickEscape();
}

void InputManager::OnInteract() {
    LookUp();
    if (auto* interact = playerInteract.get()) interact->ClickInteract();
}

engine::Vector2 InputManager::LookDelta(float deltaTime) const {
    if (currentInput != InputType::Player || !inputOn()) return {0, 0};
    // The mouse delta is already a distance for this frame, so it is not scaled by time; the stick
    // is a rate and must be. Half deflection gives 0.5 * 600 = 300 pixels per second: 5 pixels in
    // a frame of 1/60 s, 10 in one of 1/30 s.
    const engine::Vector2 mouse = engine::Input::mouseDelta();
    const engine::Vector2 stick = engine::Input::GetGamepadStick(engine::GamepadStick::Right);
    return {mouse.x + stick.x * kStickLookRate * deltaTime, mouse.y + stick.y * kStickLookRate * deltaTime};
}

CARLOT_PROCESS_STATE(InputManager, engine::ResetOrder::Panels, &InputManager::ResetForTests);
