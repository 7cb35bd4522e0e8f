/*
 * Writes the name of an action's bound control into a label and tracks whether the pad or the
 * keyboard and mouse were used last. Each frame KeyHint::Refresh finds the action in the input
 * manager's asset, asks the InputDeviceWatch on the manager's object for the device, and puts
 * ControlName's answer into the format. The watch is created by the first hint that asks for it
 * and shared by later ones, so the hints agree on the device.
 */
#include "ui/input/KeyHint.h"

#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "ui/input/GameControls.h"
#include "ui/input/InputManager.h"

namespace {
bool IsPad(const std::string& path) { return path.rfind("<Gamepad>", 0) == 0; }
bool IsKeyOrMouse(const std::string& path) { return path.rfind("<Keyboard>", 0) == 0 || path.rfind("<Mouse>", 0) == 0; }
}  // namespace

// Cuts at the first slash only, so "<Gamepad>/dpad/up" gives "dpad/up" and then "D-pad up". A path
// with no slash is looked up whole, and a control that is not in the table is returned as its raw
// id.
std::string KeyHint::PadName(const std::string& path) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"buttonSouth", "A"},     {"buttonEast", "B"},      {"buttonWest", "X"},       {"buttonNorth", "Y"},
        {"start", "Start"},       {"select", "Back"},       {"leftShoulder", "LB"},    {"rightShoulder", "RB"},
        {"leftTrigger", "LT"},    {"rightTrigger", "RT"},   {"leftStickPress", "LS"},  {"rightStickPress", "RS"},
        {"dpad/up", "D-pad up"},  {"dpad/down", "D-pad down"}, {"dpad/left", "D-pad left"}, {"dpad/right", "D-pad right"}};
    const std::string control = path.substr(path.find('/') == std::string::npos ? 0 : path.find('/') + 1);
    for (const auto& [id, name] : kNames)
        if (control == id) return name;
    return control;
}

std::string KeyHint::ControlName(const engine::InputAction& a, bool gamepad) {
    const auto& bindings = a.bindings();
    // Pass 0 looks for the family in use and pass 1 for the other one, so an action bound only to
    // a key still shows that key while the pad is in use.
    for (int pass = 0; pass < 2; ++pass) {
        // The device in use first, then whatever is bound.
        const bool wantPad = pass == 0 ? gamepad : !gamepad;
        for (size_t i = 0; i < bindings.size(); ++i) {
            const auto& b = bindings[i];
            // Composites and their parts are passed over; an action bound only through them ends
            // at "?".
            if (b.isComposite || b.isPartOfComposite) continue;
            const std::string& p = b.effectivePath();
            if (wantPad ? IsPad(p) : IsKeyOrMouse(p))
                return wantPad ? PadName(p) : a.GetBindingDisplayString((int)i);
        }
    }
    return "?";
}

InputDeviceWatch* InputDeviceWatch::Of(engine::GameObject* manager) {
    if (!manager) return nullptr;
    auto* w = manager->GetComponent<InputDeviceWatch>();
    return w ? w : manager->AddComponent<InputDeviceWatch>();
}

void InputDeviceWatch::Update() {
    using engine::Input;
    // Keyboard and mouse are tested first and return, so they win over a pad used in the same
    // frame. The squared limit of 4 means a move longer than 2: (1, 1) gives 2 and is ignored, (2,
    // 1) gives 5 and counts.
    if (Input::anyKeyDown() || Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) ||
        Input::mouseDelta().sqrMagnitude() > 4.0f) {
        padInUse = false;
        return;
    }
    if (!Input::gamepadConnected()) {
        padInUse = false;
        return;
    }
    for (int b = 0; b < (int)engine::GamepadButton::Count; ++b)
        if (Input::GetGamepadButtonDown((engine::GamepadButton)b)) padInUse = true;
    // Half deflection is needed, so a stick resting slightly off centre does not take over from
    // the keyboard.
    if (Input::GetGamepadStick(engine::GamepadStick::Left).magnitude() > 0.5f ||
        Input::GetGamepadStick(engine::GamepadStick::Right).magnitude() > 0.5f)
        padInUse = true;
}

void KeyHint::Update() { Refresh(); }

void KeyHint::Refresh() {
    engine::Text* t = label.get();
    InputManager* input = InputManager::Instance();
    if (!t || !input || !input->controls || !input->controls->asset) return;
    const engine::InputAction* a = input->controls->asset->FindAction(action);
    if (!a) return;
    InputDeviceWatch* watch = InputDeviceWatch::Of(input->gameObject());
    const bool padInUse = watch && watch->padInUse;
    // Works on a copy, so the placeholder in format survives for the next refresh. Only the first
    // "{0}" is replaced.
    std::string text = format;
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, ControlName(*a, padInUse));
    if (t->text != text) t->text = text;
}
