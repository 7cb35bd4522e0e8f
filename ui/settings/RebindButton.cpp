/*
 * Chooses which binding of an input action to show for a device and draws it as a controller icon
 * or as key text. RebindButton chooses by a binding's own path, while the two hint displayers
 * choose by the effective path, which takes overrides into account. KeyHintView does the drawing
 * for RebindButton and InputKeyDisplayer; InputDisplayer has a separate gamepad panel and switches
 * its own objects. RebindPanel only decides which device's pages are visible.
 */
#include "ui/settings/RebindButton.h"

#include <algorithm>
#include <cctype>

#include "engine/input/InputActions.h"
#include "ui/input/GameControls.h"
#include "ui/input/InputManager.h"
#include "ui/settings/SettingsPanel.h"

namespace {
bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
bool IsKeyboardPath(const std::string& p) { return Contains(p, "Keyboard") || Contains(p, "Mouse"); }

// The unsigned char parameter matters: toupper is undefined for the negative values a plain char
// can hold.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::toupper(c); });
    return s;
}

// When there is a manager its icon set is used even if null; the button's own set serves only
// without a manager.
const GamePadIcons* IconsOf(const InputManager* manager, const std::shared_ptr<GamePadIcons>& own) {
    if (manager) return manager->gamePadIcons.get();
    return own.get();
}

// Returns null if any link from the manager to the asset is missing, so callers need only test the
// result.
engine::InputAction* FindAction(InputManager* manager, const std::string& name) {
    if (!manager || !manager->controls || !manager->controls->asset) return nullptr;
    return manager->controls->asset->FindAction(name);
}
}  // namespace

// Matches on the original path, not the effective one, so a rebound action keeps the same slot.
// With paths "<Gamepad>/buttonSouth" and "<Keyboard>/e", Keyboard gives 1 and GamePad gives 0.
// GamePad and DualShock share a binding and differ only in the icons drawn for it.
int RebindButton::ChooseBinding(const engine::InputAction& action, InputDevice device) {
    const auto& bindings = action.bindings();
    for (int i = 0; i < (int)bindings.size(); ++i) {
        const std::string& path = bindings[i].path;
        if (path.empty()) continue;
        switch (device) {
            case InputDevice::Keyboard:
                if (IsKeyboardPath(path)) return i;
                break;
            case InputDevice::Logitech:
                if (Contains(path, "Logitech")) return i;
                break;
            case InputDevice::GamePad:
            case InputDevice::DualShock:
                if (Contains(path, "Gamepad")) return i;
                break;
        }
    }
    return -1;
}

int ChooseHintBinding(const engine::InputAction& action, InputDevice device) {
    // Logitech and DualShock get no hint binding, and the displayers then leave their key panels
    // and icons as they were.
    if (device != InputDevice::Keyboard && device != InputDevice::GamePad) return -1;
    const auto& bindings = action.bindings();
    for (int i = 0; i < (int)bindings.size(); ++i) {
        if (bindings[i].isPartOfComposite) continue;
        // A composite's own path need not name a device, so the part right after it is checked
        // too. For a composite at 0 whose first part at 1 is "<Keyboard>/w", Keyboard gives 0, the
        // index of the whole group; the parts themselves are skipped.
        const bool keyboard = IsKeyboardPath(bindings[i].effectivePath()) ||
                              (bindings[i].isComposite && i + 1 < (int)bindings.size() &&
                               IsKeyboardPath(bindings[i + 1].effectivePath()));
        if (keyboard == (device == InputDevice::Keyboard)) return i;
    }
    return -1;
}

void KeyHintView::Show(const std::string& display, const std::string& path, const GamePadIcons* icons,
                       InputDevice device, bool upperCase) const {
    // Only GamePad and DualShock look up a picture. Any other device, or a path without a sprite,
    // falls through to the text.
    GamePadIcons::SpritePtr sprite;
    if (icons) {
        if (device == InputDevice::GamePad) sprite = icons->xbox.GetSprite(path);
        if (device == InputDevice::DualShock) sprite = icons->ps.GetSprite(path);
    }
    if (sprite) {
        // Both outcomes set the panel and the icon, so a view reused for another device doesn't
        // show the old form beside the new one.
        if (keyboardKeyPanel) keyboardKeyPanel->SetActive(false);
        if (icon) {
            icon->sprite = sprite;
            icon->gameObject()->SetActive(true);
        }
        return;
    }
    if (keyboardKeyPanel) keyboardKeyPanel->SetActive(true);
    if (text) text->text = upperCase ? Upper(display) : display;
    if (icon) icon->gameObject()->SetActive(false);
}

void RebindButton::Start() {
    if (!inputManager) inputManager = InputManager::Instance();
    UpdateUI();
}

// Without an action or a matching binding, the display and shownBinding stay as they were.
void RebindButton::UpdateUI() {
    if (!action) return;
    const int i = ChooseBinding(*action, device);
    if (i < 0) return;
    shownBinding = i;
    const engine::InputBinding& b = action->bindings()[i];
    if (device == InputDevice::GamePad || device == InputDevice::DualShock) {
        // Recorded for the two controller kinds only: the override, the original path and the path
        // in effect, in that order.
        overridePath = b.overridePath;
        overridePath2 = b.path;
        overridePath3 = b.effectivePath();
    }
    KeyHintView view{keyboardKeyPanel, bindingText, bindingIcon};
    view.Show(action->GetBindingDisplayString(i), b.effectivePath(), IconsOf(inputManager.get(), gamepadIcons), device,
              true);
}

// The settings panel does the rebinding and receives this button; with rebind off a click does
// nothing.
void RebindButton::Click() {
    if (rebind && settingsPanel) settingsPanel->ClickRebindButton(this);
}

// The combined list is built on the first enabling only, so a page added to one of the three lists
// later would not be hidden by SelectPanel. Each enabling goes back to the keyboard pages.
void RebindPanel::OnEnable() {
    if (!isSetup) {
        all.clear();
        for (auto* list : {&keyboard, &gamePad, &g29}) all.insert(all.end(), list->begin(), list->end());
        isSetup = true;
    }
    SelectPanel(0);
}

// Hides every page before showing the chosen group: 0 keyboard, 1 gamepad, 2 wheel. Any other id
// leaves them all hidden.
void RebindPanel::SelectPanel(int id) {
    for (auto& page : all)
        if (page) page->SetActive(false);
    const std::vector<engine::Ref<engine::GameObject>>* shown = id == 0 ? &keyboard : id == 1 ? &gamePad : id == 2 ? &g29 : nullptr;
    if (!shown) return;
    for (auto& page : *shown)
        if (page) page->SetActive(true);
}

// The action is looked up once and kept, but the device and binding are read at each enabling, so
// a change of device shows the next time the hint is enabled.
void InputDisplayer::OnEnable() {
    if (!inputManager) inputManager = InputManager::Instance();
    if (!action) action = FindAction(inputManager.get(), m_Action);
    if (!inputManager || !action || !inputManager->inputReader) return;
    const InputDevice device = inputManager->inputReader->device;
    const int i = ChooseHintBinding(*action, device);
    if (i < 0) return;
    const std::string path = action->bindings()[i].effectivePath();
    GamePadIcons::SpritePtr sprite;
    // The Xbox set is enough here, as ChooseHintBinding has already turned DualShock away.
    if (auto* icons = inputManager->gamePadIcons.get(); icons && device == InputDevice::GamePad)
        sprite = icons->xbox.GetSprite(path);
    if (sprite) {
        if (keyboardKeyPanel) keyboardKeyPanel->SetActive(false);
        if (gamePadPanel) gamePadPanel->SetActive(true);
        if (gamePadIcon) gamePadIcon->sprite = sprite;
        return;
    }
    if (keyboardKeyPanel) keyboardKeyPanel->SetActive(true);
    if (gamePadPanel) gamePadPanel->SetActive(false);
    if (keyText) {
        std::string display = action->GetBindingDisplayString(i);
        std::transform(display.begin(), display.end(), display.begin(),
                       [](unsigned char c) { return (char)std::toupper(c); });
        keyText->text = display;
    }
}

// The object is activated and described before the input checks, so the description appears even
// when no binding can be shown. The key text keeps its case, unlike in InputDisplayer.
void InputKeyDisplayer::Init(const std::string& description) {
    gameObject()->SetActive(true);
    if (descText) descText->text = description;
    if (!inputManager) inputManager = InputManager::Instance();
    if (!action) action = FindAction(inputManager.get(), m_Action);
    if (!inputManager || !action || !inputManager->inputReader) return;
    const InputDevice device = inputManager->inputReader->device;
    const int i = ChooseHintBinding(*action, device);
    if (i < 0) return;
    KeyHintView view{keyboardKeyPanel, bindingText, bindingIcon};
    view.Show(action->GetBindingDisplayString(i), action->bindings()[i].effectivePath(), inputManager->gamePadIcons.get(),
              device, false);
}
