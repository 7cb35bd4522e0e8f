#pragma once
// Rebinding buttons of the settings page and the HUD's key hints: each shows
// an action's binding for one kind of device, as a gamepad icon or as the
// key's text.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputActions.h"
#include "engine/ui/Widgets.h"
#include "ui/input/GamePadIcons.h"
#include "ui/input/InputTypes.h"

class InputManager;
class SettingsPanel;

class RebindButton : public engine::Behaviour {
public:
    InputDevice device = InputDevice::Keyboard;
    engine::InputAction* action = nullptr;  // owned by the input asset, which outlives the page
    engine::Ref<engine::GameObject> keyboardKeyPanel;
    engine::Ref<engine::Text> bindingText;
    engine::Ref<engine::Image> bindingIcon;
    std::shared_ptr<GamePadIcons> gamepadIcons;
    engine::Ref<InputManager> inputManager;
    engine::Ref<SettingsPanel> settingsPanel;
    bool rebind = true;
    std::string overridePath, overridePath2, overridePath3;
    // The binding shown last (-1 before any); a rebinding overrides this one.
    int shownBinding = -1;

    void Start() override;
    void UpdateUI();
    void Click();

    // The binding a button of this device shows; -1 when none.
    static int ChooseBinding(const engine::InputAction& action, InputDevice device);
};

// The rebinding section's pages: keyboard and mouse, gamepad, wheel.
class RebindPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> all, keyboard, gamePad, g29;
    bool isSetup = false;

    void OnEnable() override;
    void SelectPanel(int id);
};

// Shows a key picture or text on a panel/icon pair.
struct KeyHintView {
    engine::Ref<engine::GameObject> keyboardKeyPanel;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> icon;
    void Show(const std::string& display, const std::string& path, const GamePadIcons* icons, InputDevice device,
              bool upperCase) const;
};

class InputDisplayer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> keyboardKeyPanel;
    engine::Ref<engine::Text> keyText;
    engine::Ref<engine::GameObject> gamePadPanel;
    engine::Ref<engine::Image> gamePadIcon;
    std::string m_Action;  // "Map/Action"
    engine::InputAction* action = nullptr;
    engine::Ref<InputManager> inputManager;

    void OnEnable() override;
};

class InputKeyDisplayer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> keyboardKeyPanel;
    engine::Ref<engine::Text> bindingText;
    engine::Ref<engine::Image> bindingIcon;
    std::string m_Action;
    engine::InputAction* action = nullptr;
    engine::Ref<InputManager> inputManager;
    engine::Ref<engine::Text> descText;

    void Init(const std::string& description);
};

// The binding a hint shows for the device used last: the first keyboard or
// mouse binding for Keyboard, the first other one for GamePad; -1 otherwise.
int ChooseHintBinding(const engine::InputAction& action, InputDevice device);
