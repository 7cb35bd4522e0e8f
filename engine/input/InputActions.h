#pragma once
// Action-based input: maps of named actions bound to control paths.
//
//   InputActionMap map("Player");
//   auto& interact = map.AddAction("Interact", InputActionType::Button, "<Keyboard>/e");
//   interact.AddBinding("<Gamepad>/buttonWest");
//   auto& move = map.AddAction("Move", InputActionType::Vector2);
//   move.AddCompositeBinding("2DVector")
//       .With("up", "<Keyboard>/w").With("down", "<Keyboard>/s")
//       .With("left", "<Keyboard>/a").With("right", "<Keyboard>/d");
//   move.AddBinding("<Gamepad>/leftStick");
//   interact.performed.Add(this, [this](const InputAction::CallbackContext& c) { ... });
//   map.Enable();
//
// Paths: "<Keyboard>/<key>" (a..z, 0..9, space, enter, escape, leftShift,
// upArrow, f1, ...), "<Mouse>/leftButton|rightButton|middleButton|position|
// delta|scroll", "<Gamepad>/buttonSouth|buttonEast|buttonWest|buttonNorth|
// leftShoulder|rightShoulder|leftTrigger|rightTrigger|start|select|
// leftStickPress|rightStickPress|leftStick|rightStick|dpad", sub-controls
// "<Gamepad>/leftStick/x|y|up|down|left|right" and "<Gamepad>/dpad/up|down|left|right",
// "<Touchscreen>/primaryTouch/press|position|delta", "<Accelerometer>/acceleration".
// Matching is case-insensitive.
//
// Phases: a Button action starts and performs when a bound control is pressed
// past 0.5 and cancels on release. A Value or Vector2 action starts (and
// performs) when its value leaves zero, performs on each change, and cancels
// when it returns to zero. Callbacks run when the event is injected.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {

enum class InputActionType { Button, Value, Vector2 };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// A parsed control path.
struct InputControlId {
    enum class Device { None, Keyboard, Mouse, Gamepad, Touchscreen, Accelerometer, Wheel };
    Device device = Device::None;
    int index = -1;
    bool valid() const { return device != Device::None; }
    bool operator==(const InputControlId&) const = default;
    bool buttonLike() const;  // keys and buttons (pressable), as opposed to sticks and positions
};

class InputAction;
class InputActionMap;
class RebindingOperation;

struct InputBinding {
    std::string path;          // as authored
    std::string overridePath;  // set by rebinding or ApplyBindingOverride; wins over path
    std::string name;          // composite part ("up", "negative", ...) or composite kind
    bool isComposite = false;  // the head of a composite ("2DVector", "1DAxis")
    bool isPartOfComposite = false;
    const std::string& effectivePath() const { return overridePath.empty() ? path : overridePath; }
    bool hasOverride() const { return !overridePath.empty(); }

    InputControlId control;  // parsed effectivePath (kept up to date by the action)
};

class InputAction {
public:
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        std::string controlPath;  // the control that caused it ("<Keyboard>/e")
        double time = 0.0;        // Time::realtimeSinceStartup
        template <class T>
        T ReadValue() const {
            return action->ReadValue<T>();
        }
        bool ReadValueAsButton() const { return action->IsPressed(); }
        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
        // "Keyboard", "Mouse", "Gamepad", "Touchscreen", "Accelerometer".
        std::string deviceName() const;
        // The device's product name (a gamepad's as reported by the platform).
        std::string deviceDisplayName() const;
    };
    using Callback = Action<const CallbackContext&>;

    InputAction(InputActionMap* map, std::string name, InputActionType type);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    InputActionMap* actionMap() const { return map_; }
    InputActionPhase phase() const { return phase_; }
    bool enabled() const;

    Callback started, performed, canceled;

    // Adds a binding; returns this action for chaining.
    InputAction& AddBinding(std::string path);
    // Composite kinds: "2DVector" (parts up, down, left, right; digital
    // directions normalised) and "1DAxis" (parts negative, positive).
    class CompositeSyntax {
    public:
        CompositeSyntax& With(std::string part, std::string path);

    private:
        friend class InputAction;
        explicit CompositeSyntax(InputAction* a) : action_(a) {}
        InputAction* action_;
    };
    CompositeSyntax AddCompositeBinding(std::string kind);

    const std::vector<InputBinding>& bindings() const { return bindings_; }
    void ApplyBindingOverride(int bindingIndex, std::string path);
    void RemoveBindingOverride(int bindingIndex);
    void RemoveAllBindingOverrides();
    // "E", "Space", "Left Button", "W/A/S/D" for a composite head.
    std::string GetBindingDisplayString(int bindingIndex) const;
    int GetBindingIndex(std::string_view path) const;  // by effective path; -1 if none

    // Live value: Button and Value read as float (0..1 / -1..1), Vector2 as a vector.
    template <class T>
    T ReadValue() const;
    bool IsPressed() const;
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }
    bool WasPerformedThisFrame() const { return performedThisFrame_; }
    bool triggered() const { return performedThisFrame_; }

    // This action alone (its map need not be enabled).
    void Enable();
    void Disable();

    // Interactive rebinding of one binding: the next pressed control becomes its override.
    std::shared_ptr<RebindingOperation> PerformInteractiveRebinding(int bindingIndex = 0);

    // Engine-internal.
    void ControlChanged(const InputControlId& id, std::string_view path);
    void EndFrame();
    bool Uses(const InputControlId& id) const;

private:
    friend class InputActionMap;
    Vector2 Evaluate() const;  // x holds the float value for Button/Value
    float Magnitude(const Vector2& v) const;
    void Fire(InputActionPhase phase, std::string_view path);
    void Reparse(InputBinding& b);
    void SetEnabled(bool on, bool notify = true);

    InputActionMap* map_;
    std::string name_;
    InputActionType type_;
    std::vector<InputBinding> bindings_;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    bool enabled_ = false;
    bool active_ = false;  // pressed (Button) / non-zero (Value, Vector2)
    Vector2 last_{0, 0};
    bool pressedThisFrame_ = false, releasedThisFrame_ = false, performedThisFrame_ = false;
};

template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;
template <>
bool InputAction::ReadValue<bool>() const;

class InputActionMap {
public:
    explicit InputActionMap(std::string name);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    InputAction& AddAction(std::string name, InputActionType type = InputActionType::Button, std::string binding = {});
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }

    // Overrides as JSON: {"bindings":[{"action":"Player/Interact","index":0,"path":"<Keyboard>/f"}]}.
    std::string SaveBindingOverridesAsJson() const;
    // Applies overrides from JSON; false (logged) when the text is malformed.
    bool LoadBindingOverridesFromJson(std::string_view json);
    void RemoveAllBindingOverrides();

private:
    friend class InputAction;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
};

// A set of maps (the game's controls).
class InputActionAsset {
public:
    InputActionMap& AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action", or an action name searched in every map.
    InputAction* FindAction(std::string_view nameOrPath) const;
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    void Enable();
    void Disable();
    std::string SaveBindingOverridesAsJson() const;
    bool LoadBindingOverridesFromJson(std::string_view json);
    void RemoveAllBindingOverrides();

private:
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

class RebindingOperation : public std::enable_shared_from_this<RebindingOperation> {
public:
    // Pressing a control with this path cancels ("<Keyboard>/escape" is the usual one).
    RebindingOperation& WithCancelingThrough(std::string path);
    // Controls whose path starts with this prefix are ignored ("<Mouse>").
    RebindingOperation& WithControlsExcluding(std::string pathPrefix);
    // After a first match, keeps listening this many real seconds for a stronger one.
    RebindingOperation& OnMatchWaitForAnother(float seconds);
    RebindingOperation& OnComplete(std::function<void(RebindingOperation&)> fn);
    RebindingOperation& OnCancel(std::function<void(RebindingOperation&)> fn);
    // Starts listening (one operation at a time; starting another cancels this one).
    RebindingOperation& Start();
    void Cancel();

    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool canceled() const { return canceled_; }
    InputAction* action() const { return action_; }
    int bindingIndex() const { return bindingIndex_; }
    const std::string& selectedPath() const { return selected_; }

    // Engine-internal: an actuated control; true when the operation took it.
    bool Offer(const InputControlId& id, std::string_view path, float magnitude);
    // Engine-internal: completes a waiting match once its wait has passed.
    void Tick();

private:
    friend class InputAction;
    InputAction* action_ = nullptr;
    int bindingIndex_ = 0;
    std::string cancelPath_;
    std::vector<std::string> excluded_;
    std::function<void(RebindingOperation&)> onComplete_, onCancel_;
    bool started_ = false, completed_ = false, canceled_ = false;
    std::string selected_;
    float matchWait_ = 0.0f;  // s
    bool pending_ = false;
    float pendingMagnitude_ = 0.0f;
    double pendingSince_ = 0.0;  // s, realtimeSinceStartup
    void Complete();
};

// A behaviour that holds the game's controls and switches them on and off as
// a whole (off while a rebinding runs). onActionTriggered sees every phase of
// every action of the current map.
class PlayerInput : public Behaviour {
public:
    std::shared_ptr<InputActionAsset> actions;
    std::string defaultActionMap;
    Action<const InputAction::CallbackContext&> onActionTriggered;

    void OnEnable() override { ActivateInput(); }
    void OnDisable() override { DeactivateInput(); }
    void OnDestroy() override;
    ~PlayerInput() override;
    void ActivateInput();
    void DeactivateInput();
    bool inputIsActive() const { return active_; }
    void SwitchCurrentActionMap(std::string_view name);
    InputActionMap* currentActionMap() const { return current_; }
    // Display name of the device that drove the last action ("Keyboard", a gamepad's product name).
    const std::string& lastDeviceDisplayName() const { return lastDevice_; }

private:
    void Hook(InputActionMap* map, bool on);
    InputActionMap* current_ = nullptr;
    bool active_ = false;
    std::string lastDevice_;
};

// Parses a control path; an invalid id when unknown.
InputControlId ParseControlPath(std::string_view path);

}  // namespace engine
