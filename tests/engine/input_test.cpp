#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "support/ProcessState.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    void Frame() { Runtime::Current().Step(1.0f / 60.0f); }
};

// Records the phases an action goes through.
struct PhaseLog {
    std::vector<std::string> entries;
    void Watch(InputAction& a) {
        a.started.Add(this, [this](const InputAction::CallbackContext& c) { entries.push_back("started " + c.controlPath); });
        a.performed.Add(this, [this](const InputAction::CallbackContext& c) { entries.push_back("performed " + c.controlPath); });
        a.canceled.Add(this, [this](const InputAction::CallbackContext& c) { entries.push_back("canceled " + c.controlPath); });
    }
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    struct Step {
        const char* what;
        bool inject, down;
        bool held, pressed, released;
    };
    const Step steps[] = {
        {"press", true, true, true, true, false},
        {"next frame", false, false, true, false, false},
        {"release", true, false, false, false, true},
        {"next frame", false, false, false, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.inject) Input::InjectKey(Key::E, s.down);
        EXPECT_EQ(Input::GetKey(Key::E), s.held);
        EXPECT_EQ(Input::GetKeyDown(Key::E), s.pressed);
        EXPECT_EQ(Input::GetKeyUp(Key::E), s.released);
        Frame();
    }
    // Down and up within one frame: both edges seen, not held.
    Input::InjectKey(Key::Space, true);
    Input::InjectKey(Key::Space, false);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, MouseGamepadTouchAndAxes) {
    Input::InjectMouseMove({100, 200});
    Input::InjectMouseMove({110, 190});
    Input::InjectMouseButton(1, true);
    Input::InjectMouseScroll({0, 2});
    Input::InjectKey(Key::D, true);
    Input::InjectGamepadConnected(true, "DualShock4GamepadHID");
    Input::InjectGamepadStick(GamepadStick::Left, {0, -0.5f});
    Input::InjectGamepadButton(GamepadButton::South, true);
    Input::InjectTouch(3, TouchPhase::Began, {5, 6});
    Input::InjectAcceleration({0, -1, 0});
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 190));
    EXPECT_EQ(Input::mouseDelta(), Vector2(10, -10));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_EQ(Input::gamepadName(), "DualShock4GamepadHID");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
    Frame();
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(3, TouchPhase::Ended, {5, 6});
    EXPECT_EQ(Input::touchCount(), 1);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(log.Lines().size(), 1u);  // said once, not per call
    EXPECT_EQ(log.Count("Input: axis \"Nope\" is not set up"), 1);
}

TEST_F(InputTest, ButtonActionStartsPerformsAndCancels) {
    InputActionMap map("Player");
    auto& interact = map.AddAction("Interact", InputActionType::Button, "<Keyboard>/e");
    interact.AddBinding("<Gamepad>/buttonWest");
    PhaseLog log;
    log.Watch(interact);
    Input::InjectKey(Key::E, true);  // map not enabled yet
    Input::InjectKey(Key::E, false);
    map.Enable();
    Input::InjectKey(Key::E, true);
    EXPECT_TRUE(interact.WasPressedThisFrame());
    EXPECT_TRUE(interact.IsPressed());
    Input::InjectGamepadButton(GamepadButton::West, true);  // already pressed: nothing new
    Input::InjectKey(Key::E, false);
    Input::InjectGamepadButton(GamepadButton::West, false);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"started <Keyboard>/e", "performed <Keyboard>/e",
                                                     "canceled <Gamepad>/buttonWest"}));
    Frame();
    EXPECT_FALSE(interact.WasPressedThisFrame());
    // Disabling a held action cancels it.
    Input::InjectKey(Key::E, true);
    log.entries.clear();
    map.Disable();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"canceled "}));
    EXPECT_EQ(interact.phase(), InputActionPhase::Disabled);
}

TEST_F(InputTest, CompositeAndStickGiveVector2Values) {
    InputActionMap map("Player");
    auto& move = map.AddAction("Move", InputActionType::Vector2);
    move.AddCompositeBinding("2DVector")
        .With("up", "<Keyboard>/w")
        .With("down", "<Keyboard>/s")
        .With("left", "<Keyboard>/a")
        .With("right", "<Keyboard>/d");
    move.AddBinding("<Gamepad>/leftStick");
    auto& steer = map.AddAction("Steer", InputActionType::Value);
    steer.AddCompositeBinding("1DAxis").With("negative", "<Keyboard>/leftArrow").With("positive", "<Keyboard>/rightArrow");
    map.Enable();
    std::vector<Vector2> seen;
    move.performed.Add(this, [&](const InputAction::CallbackContext& c) { seen.push_back(c.ReadValue<Vector2>()); });
    int canceled = 0;
    move.canceled.Add(this, [&](const InputAction::CallbackContext&) { ++canceled; });

    Input::InjectKey(Key::W, true);
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0, 1));
    Input::InjectKey(Key::D, true);
    Vector2 diag = move.ReadValue<Vector2>();
    EXPECT_NEAR(diag.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(diag.y, 0.70710678f, 1e-5f);
    Input::InjectKey(Key::W, false);
    Input::InjectKey(Key::D, false);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(canceled, 1);
    // The stick wins while it is pushed further than the keys.
    Input::InjectGamepadStick(GamepadStick::Left, {0.3f, 0.4f});
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0.3f, 0.4f));
    Input::InjectGamepadStick(GamepadStick::Left, {0, 0});
    EXPECT_EQ(canceled, 2);

    Input::InjectKey(Key::LeftArrow, true);
    EXPECT_FLOAT_EQ(steer.ReadValue<float>(), -1.0f);
    Input::InjectKey(Key::RightArrow, true);
    EXPECT_FLOAT_EQ(steer.ReadValue<float>(), 0.0f);
}

TEST_F(InputTest, InteractiveRebindingTakesTheNextPressedControl) {
    InputActionMap map("Player");
    auto& interact = map.AddAction("Interact", InputActionType::Button, "<Keyboard>/e");
    auto& move = map.AddAction("Move", InputActionType::Vector2);
    move.AddCompositeBinding("2DVector").With("up", "<Keyboard>/w").With("down", "<Keyboard>/s");

    struct Case {
        const char* name;
        InputAction* action;
        int binding;
        std::vector<Key> keys;        // pressed in order (after a mouse click that is excluded)
        bool completed;
        const char* path;             // effective path afterwards
    };
    const Case cases[] = {
        {"key", &interact, 0, {Key::F}, true, "<Keyboard>/f"},
        {"escape cancels", &interact, 0, {Key::Escape}, false, "<Keyboard>/f"},
        {"composite part", &move, 1, {Key::UpArrow}, true, "<Keyboard>/upArrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false, canceled = false;
        auto op = c.action->PerformInteractiveRebinding(c.binding);
        op->WithCancelingThrough("<Keyboard>/escape")
            .WithControlsExcluding("<Mouse>")
            .OnComplete([&](RebindingOperation&) { done = true; })
            .OnCancel([&](RebindingOperation&) { canceled = true; })
            .Start();
        Input::InjectMouseMove({10, 10});
        Input::InjectMouseButton(0, true);
        Input::InjectMouseButton(0, false);
        EXPECT_FALSE(done || canceled);
        for (Key k : c.keys) {
            Input::InjectKey(k, true);
            Input::InjectKey(k, false);
        }
        EXPECT_EQ(done, c.completed);
        EXPECT_EQ(canceled, !c.completed);
        EXPECT_EQ(c.action->bindings()[c.binding].effectivePath(), c.path);
    }
    EXPECT_EQ(interact.GetBindingDisplayString(0), "F");
    EXPECT_EQ(move.GetBindingDisplayString(0), "Up Arrow/S");

    // The new binding drives the action.
    map.Enable();
    Input::InjectKey(Key::F, true);
    EXPECT_TRUE(interact.IsPressed());
    Input::InjectKey(Key::F, false);

    // Overrides round-trip through JSON into a fresh map.
    std::string json = map.SaveBindingOverridesAsJson();
    InputActionMap fresh("Player");
    fresh.AddAction("Interact", InputActionType::Button, "<Keyboard>/e");
    auto& freshMove = fresh.AddAction("Move", InputActionType::Vector2);
    freshMove.AddCompositeBinding("2DVector").With("up", "<Keyboard>/w").With("down", "<Keyboard>/s");
    EXPECT_TRUE(fresh.LoadBindingOverridesFromJson(json));
    EXPECT_EQ(fresh.FindAction("Interact")->bindings()[0].effectivePath(), "<Keyboard>/f");
    EXPECT_EQ(freshMove.bindings()[1].effectivePath(), "<Keyboard>/upArrow");
    LogCapture log;
    EXPECT_FALSE(fresh.LoadBindingOverridesFromJson("{not json"));
    EXPECT_TRUE(log.Contains("malformed"));
    fresh.RemoveAllBindingOverrides();
    EXPECT_EQ(freshMove.bindings()[1].effectivePath(), "<Keyboard>/w");
}

TEST_F(InputTest, PlayerInputSwitchesTheWholeMapAndNamesTheDevice) {
    auto asset = std::make_shared<InputActionAsset>();
    auto& player = asset->AddActionMap("Player");
    player.AddAction("Jump", InputActionType::Button, "<Gamepad>/buttonSouth");
    asset->AddActionMap("UI").AddAction("Back", InputActionType::Button, "<Keyboard>/escape");
    auto* pi = CreateGameObject("input")->AddComponent<PlayerInput>();
    pi->actions = asset;
    pi->ActivateInput();
    std::vector<std::string> seen;
    pi->onActionTriggered.Add(this, [&](const InputAction::CallbackContext& c) {
        if (c.performed()) seen.push_back(c.action->name());
    });
    Input::InjectGamepadConnected(true, "Logitech Dual Action");
    Input::InjectGamepadButton(GamepadButton::South, true);
    EXPECT_EQ(pi->lastDeviceDisplayName(), "Logitech Dual Action");
    Input::InjectGamepadButton(GamepadButton::South, false);
    pi->DeactivateInput();
    Input::InjectGamepadButton(GamepadButton::South, true);
    Input::InjectGamepadButton(GamepadButton::South, false);
    pi->ActivateInput();
    pi->SwitchCurrentActionMap("UI");
    Input::InjectKey(Key::Escape, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"Jump", "Back"}));
    EXPECT_EQ(asset->FindAction("UI/Back")->name(), "Back");
    EXPECT_FALSE(player.enabled());
}

TEST_F(InputTest, UIFollowsTheMouseAndKeyboard) {
    Screen::width = 1920;
    Screen::height = 1080;
    Canvas* canvas = engine::UI::CreateCanvas("Canvas");
    auto* img = engine::UI::Create<Image>("button", canvas->transform());
    img->GetComponent<RectTransform>()->SetSize({200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(this, [&] { ++clicks; });
    Input::InjectMouseMove({960, 540});
    Input::InjectMouseButton(0, true);
    Frame();
    EXPECT_TRUE(engine::UI::IsPointerOverUI());
    Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    Cursor::lockState = CursorLockMode::Locked;  // looking around: no UI clicks
    Input::InjectMouseButton(0, true);
    Frame();
    Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    Screen::ResetForTests();
}

}  // namespace
