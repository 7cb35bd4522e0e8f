#pragma once
// A label that names the control bound to an action: the key while the
// keyboard and mouse were used last, the pad button once a gamepad was. It
// follows a rebinding or a change of device on the next frame.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class InputAction;
}

class KeyHint : public engine::MonoBehaviour {
public:
    std::string action = "Player/Interact";  // "Map/Action" in the game's input asset
    engine::Ref<engine::Text> label;
    std::string format = "{0}";  // where the control's name goes in the label

    void Update() override;
    void Refresh();

    // The name shown for an action: its first binding of the device family.
    static std::string ControlName(const engine::InputAction& a, bool gamepad);
    // A pad button's printed letter or name ("<Gamepad>/buttonSouth" is "A").
    static std::string PadName(const std::string& path);
};

// Which hands the player uses, kept beside the input manager so that a hint
// shown later knows it: a pad button or stick makes the pad the device in
// use, a key, a mouse button or a mouse move the keyboard again.
class InputDeviceWatch : public engine::MonoBehaviour {
public:
    bool padInUse = false;
    void Update() override;
    // The input manager's watch, added to it the first time it is asked for.
    static InputDeviceWatch* Of(engine::GameObject* manager);
};
