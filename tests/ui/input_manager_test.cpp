/*
 * Drives the input manager with injected key, mouse, gamepad and stick events and checks what
 * comes out at the reader's events and values. An injected control passes through the action map
 * of the current mode to a named callback, which raises an event or stores a driving value. The
 * fixture resets the shared input world, creates one manager and runs a frame before a test uses
 * it. Further tests cover parsing of the controls asset, the order in which Escape is offered
 * around, the hub's input modes, the icon table and the look speed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "InputTestWorld.h"
#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "engine/input/InputActions.h"
#include "ui/input/GamePadIcons.h"

namespace {
using engine::GamepadButton;
using engine::Key;
using Type = InputManager::InputType;

// Holds the manager and its reader, and records the log lines written while a test runs.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputWorld();
        // Added before the manager is created, so messages from loading the controls are recorded
        // too. The shipped asset test depends on that.
        logId = engine::Debug::AddListener([this](engine::LogType, const std::string& l) { logs.push_back(l); });
        manager = engine::CreateGameObject("InputManager")->AddComponent<InputManager>();
        // The frame lets the manager finish starting up before its reader is fetched.
        StepFrame();
        reader = manager->inputReader.get();
    }
    // The listener captures the fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override {
        engine::Debug::RemoveListener(logId);
        ResetInputWorld();
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    InputManager* manager = nullptr;
    InputReader* reader = nullptr;
    std::vector<std::string> logs;
    int logId = 0;
};

// Catches a misspelt path or callback in the shipped file: the error list must be empty and every
// action in the six maps must lead to a callback.
TEST_F(InputManagerTest, ShippedAssetLoadsCleanWithSixMapsAndEveryCallbackBound) {
    ASSERT_TRUE(manager->controls);
    // The message after the check is evaluated only when the check fails, so front() is not
    // reached on an empty list.
    EXPECT_TRUE(manager->controls->errors.empty()) << manager->controls->errors.front();
    for (const char* name : {"Player", "Car", "GameUI", "Tablet", "Computer", "Sleep"}) {
        auto* map = manager->controls->asset->FindActionMap(name);
        ASSERT_TRUE(map) << name;
        // Escape is needed in every map, or a mode without it could not be left with the key.
        EXPECT_TRUE(map->FindAction("Escape")) << name;
        for (auto& a : map->actions()) EXPECT_TRUE(manager->controls->CallbackOf(a.get())) << name << "/" << a->name();
    }
    EXPECT_FALSE(Logged("unknown"));
}

// One bad entry must not hide the others. Five mistakes sit in a single asset, and parsing goes on
// past them and still returns controls.
TEST(GameControlsParse, UnknownPathsCallbacksAndTypesAreReportedByName) {
    ResetInputWorld();
    auto c = GameControls::Parse(R"({"maps":[{"name":"Player","actions":[
        {"name":"Jump","type":"Button","callback":"PlayerJump","bindings":["<Keyboard>/spacebar","<Gamepad>/buttonSouth"]},
        {"name":"Move","type":"Vector2","callback":"PlayerMove","bindings":[{"composite":"2DVector","up":"<Keyboard>/w","down":"<Keyboard>/s","left":"<Keyboard>/a","right":"<Keybord>/d"}]},
        {"name":"Odd","type":"Button","callback":"NoSuchCallback","bindings":[]},
        {"name":"Bad","type":"Stick","callback":"PlayerRun"},
        {"name":"Gas","type":"Value","callback":"CarGas","wheel":["<LogitechG29>/throttle","<LogitechG29>/warp"]}]}]})");
    ASSERT_TRUE(c);
    const std::vector<std::string> want{
        "unknown control path \"<Keyboard>/spacebar\" in Player/Jump",
        "unknown control path \"<Keybord>/d\" for right in Player/Move",
        "unknown callback \"NoSuchCallback\" in Player/Odd",
        "unknown action type \"Stick\" in Player/Bad",
        "unknown wheel path \"<LogitechG29>/warp\" in Player/Gas",
    };
    // The whole list is compared, so the messages have to come in the order of the actions in the
    // asset and there may be no extra ones.
    EXPECT_EQ(c->errors, want);
    auto* jump = c->asset->FindAction("Player/Jump");
    ASSERT_TRUE(jump);
    ASSERT_EQ(jump->bindings().size(), 1u);  // the unknown path is left out
    // Wheel paths are kept apart from the normal bindings, under the map and action name. The
    // unknown one is reported and left out, as with bindings.
    EXPECT_EQ(c->wheelBindings["Player/Gas"], std::vector<std::string>{"<LogitechG29>/throttle"});
    // Text that is not JSON, or maps that are not a list, gives no controls at all, unlike the
    // single mistakes above.
    EXPECT_FALSE(GameControls::Parse("{\"maps\": 3}"));
    EXPECT_FALSE(GameControls::Parse("not json"));
}

// The mode is held by both the manager and the reader, and the two must agree after a switch. Car
// comes twice in a row to show that repeating a mode still counts as a switch and leaves its map
// enabled.
TEST_F(InputManagerTest, EnableInputSetsBothCopiesAndSelectsTheMapEvenWhenRepeated) {
    struct Case {
        Type type;
        const char* map;
    };
    const Case cases[] = {{Type::Car, "Car"},         {Type::Car, "Car"},           {Type::GameUI, "GameUI"},
                          {Type::Tablet, "Tablet"},   {Type::Computer, "Computer"}, {Type::Sleep, "Sleep"},
                          {Type::Player, "Player"}};
    for (const auto& c : cases) {
        const int before = manager->switchCount();
        manager->EnableInput(c.type);
        EXPECT_EQ(manager->switchCount(), before + 1);
        EXPECT_EQ(manager->currentInput, c.type);
        EXPECT_EQ(reader->currentInput, c.type);
        ASSERT_TRUE(manager->playerInput->currentActionMap());
        EXPECT_EQ(manager->playerInput->currentActionMap()->name(), c.map);
        EXPECT_TRUE(manager->playerInput->currentActionMap()->enabled());
    }
}

// The trigger stays held across the repeated switch and sends no new event. If the switch reset
// the driving values, gas would drop to 0 and stay there until the trigger moved.
TEST_F(InputManagerTest, RepeatingTheCurrentModeKeepsTheDrivingValues) {
    manager->EnableInput(Type::Car);
    engine::Input::InjectGamepadConnected(true, "Xbox Controller");
    engine::Input::InjectGamepadTrigger(true, 0.7f);
    // Read without a frame in between: an injected control reaches the reader at once.
    EXPECT_FLOAT_EQ(reader->carInput.gas, 0.7f);
    manager->EnableInput(Type::Car);
    EXPECT_FLOAT_EQ(reader->carInput.gas, 0.7f);
}

// Move, look and run do not change the detected device; the other Player actions in the table do.
// No mode is chosen at the start, so the test relies on the manager beginning in Player mode.
TEST_F(InputManagerTest, DeviceDetectionRunsOnlyOnTheListedCallbacks) {
    engine::Input::InjectGamepadConnected(true, "Xbox Controller");
    struct Case {
        const char* what;
        std::function<void()> press, release;
        bool detects;
    };
    const Case cases[] = {
        {"move", [] { engine::Input::InjectGamepadStick(engine::GamepadStick::Left, {0, 1}); },
         [] { engine::Input::InjectGamepadStick(engine::GamepadStick::Left, {0, 0}); }, false},
        {"look", [] { engine::Input::InjectGamepadStick(engine::GamepadStick::Right, {1, 0}); },
         [] { engine::Input::InjectGamepadStick(engine::GamepadStick::Right, {0, 0}); }, false},
        {"run", [] { engine::Input::InjectGamepadButton(GamepadButton::LeftStickPress, true); },
         [] { engine::Input::InjectGamepadButton(GamepadButton::LeftStickPress, false); }, false},
        {"jump", [] { engine::Input::InjectGamepadButton(GamepadButton::South, true); },
         [] { engine::Input::InjectGamepadButton(GamepadButton::South, false); }, true},
        {"interact", [] { engine::Input::InjectGamepadButton(GamepadButton::West, true); },
         [] { engine::Input::InjectGamepadButton(GamepadButton::West, false); }, true},
        {"inventory", [] { engine::Input::InjectGamepadButton(GamepadButton::North, true); },
         [] { engine::Input::InjectGamepadButton(GamepadButton::North, false); }, true},
        {"skills", [] { engine::Input::InjectGamepadButton(GamepadButton::Select, true); },
         [] { engine::Input::InjectGamepadButton(GamepadButton::Select, false); }, true},
        {"drop", [] { engine::Input::InjectGamepadButton(GamepadButton::East, true); },
         [] { engine::Input::InjectGamepadButton(GamepadButton::East, false); }, true},
        {"fire", [] { engine::Input::InjectGamepadTrigger(true, 1.0f); },
         [] { engine::Input::InjectGamepadTrigger(true, 0.0f); }, true},
        {"escape", [] { engine::Input::InjectGamepadButton(GamepadButton::Start, true); },
         [] { engine::Input::InjectGamepadButton(GamepadButton::Start, false); }, true},
    };
    for (const auto& c : cases) {
        // Put back to the keyboard for every row, so that a switch made by an earlier row cannot
        // pass for one made by this row.
        reader->device = InputManager::Device::Keyboard;
        c.press();
        // Controls are let go before the next row, so a held button cannot disturb it.
        c.release();
        EXPECT_EQ(reader->device, c.detects ? InputManager::Device::GamePad : InputManager::Device::Keyboard) << c.what;
    }
    // A mouse click counts as the keyboard again.
    reader->device = InputManager::Device::GamePad;
    // The left button is bound to fire, one of the actions that detect the device, which is why a
    // click is enough to switch back.
    engine::Input::InjectMouseButton(0, true);
    engine::Input::InjectMouseButton(0, false);
    EXPECT_EQ(reader->device, InputManager::Device::Keyboard);
    EXPECT_TRUE(Logged("device değişti! yeni device : <b>Keyboard</b>"));
    // Driving never changes it.
    manager->EnableInput(Type::Car);
    // In Car mode the right trigger is the gas and the west button leaves the car. In Player mode
    // both belong to actions that detect the device.
    engine::Input::InjectGamepadTrigger(true, 1.0f);
    engine::Input::InjectGamepadButton(GamepadButton::West, true);
    EXPECT_EQ(reader->device, InputManager::Device::Keyboard);
}

// The kind is worked out from the display name alone. Keyboard and mouse count as one kind, and a
// steering wheel is treated as a gamepad.
TEST(InputReaderDevice, DeviceKindByDisplayName) {
    EXPECT_EQ(InputReader::GetDeviceType("Keyboard"), InputDevice::Keyboard);
    EXPECT_EQ(InputReader::GetDeviceType("Mouse"), InputDevice::Keyboard);
    EXPECT_EQ(InputReader::GetDeviceType("Xbox Controller"), InputDevice::GamePad);
    EXPECT_EQ(InputReader::GetDeviceType("Logitech G29 Driving Force Racing Wheel"), InputDevice::GamePad);
}

// Every Player and Car action, from the keyboard and from a gamepad.
TEST_F(InputManagerTest, EveryPlayerAndCarActionFiresFromKeyboardAndGamepad) {
    engine::Input::InjectGamepadConnected(true, "Xbox Controller");
    std::vector<std::string> fired;
    auto& p = reader->playerInput;
    // Makes a handler that notes its name only in the performed phase; the other phases of the
    // same press would otherwise be counted as well.
    auto ctx = [&fired](const char* n) {
        return [&fired, n](const InputReader::Context& c) {
            if (c.performed()) fired.push_back(n);
        };
    };
    // For events without a context. They have no phase to filter on, so the reader itself must
    // raise them once for a press.
    auto plain = [&fired](const char* n) { return [&fired, n] { fired.push_back(n); }; };
    p.playerMove.Add(&fired, ctx("move"));
    p.playerLook.Add(&fired, ctx("look"));
    p.playerRun.Add(&fired, ctx("run"));
    p.playerJump.Add(&fired, ctx("jump"));
    p.playerInteract.Add(&fired, plain("interact"));
    p.playerInventory.Add(&fired, plain("inventory"));
    p.playerSkillPanel.Add(&fired, plain("skills"));
    reader->PlayerHideItem.Add(&fired, plain("drop"));
    reader->Fire.Add(&fired, ctx("fire"));
    reader->Escape.Add(&fired, plain("escape"));
    auto& car = reader->carInput;
    car.horn.Add(&fired, plain("horn"));
    car.lowLight.Add(&fired, plain("lowLight"));
    car.highLight.Add(&fired, plain("highLight"));
    car.leftIndicator.Add(&fired, plain("left"));
    car.rightIndicator.Add(&fired, plain("right"));
    car.allIndicator.Add(&fired, plain("all"));
    car.startStopEngine.Add(&fired, plain("startStop"));
    car.exitCar.Add(&fired, plain("exit"));
    car.changeCam.Add(&fired, plain("camera"));
    car.gearUp.Add(&fired, plain("gearUp"));
    car.gearDown.Add(&fired, plain("gearDown"));
    // This event carries a flag. The false case gets a name of its own, so that it does not add to
    // the count of gearN.
    car.gearN.Add(&fired, [&fired](bool on) { fired.push_back(on ? "gearN" : "gearN false"); });

    using engine::Input;
    // Gives keys, buttons, sticks, triggers and mouse movement one form: set(true) presses and
    // set(false) lets go. The tables below can then treat them alike.
    struct Control {
        std::function<void(bool)> set;
    };
    auto key = [](Key k) { return Control{[k](bool d) { Input::InjectKey(k, d); }}; };
    auto pad = [](GamepadButton b) { return Control{[b](bool d) { Input::InjectGamepadButton(b, d); }}; };
    auto mouse = [](int b) { return Control{[b](bool d) { Input::InjectMouseButton(b, d); }}; };
    // The stick is pushed to the given vector while pressed and returned to the centre on release.
    auto stick = [](engine::GamepadStick s, engine::Vector2 v) {
        return Control{[s, v](bool d) { Input::InjectGamepadStick(s, d ? v : engine::Vector2{0, 0}); }};
    };
    auto trigger = [](bool right) { return Control{[right](bool d) { Input::InjectGamepadTrigger(right, d ? 1.f : 0.f); }}; };
    // A mouse movement is a single delta and has nothing to release, so only the press sends one.
    auto mouseMove = Control{[](bool d) {
        if (d) Input::InjectMouseDelta({5, 3});
    }};
    struct Case {
        Type mode;
        const char* event;
        Control keyboard, gamepad;
    };
    // The same control may serve two modes: E interacts on foot and shifts up in the car, and the
    // north button opens the inventory or starts the engine. That is why a row names its mode.
    const Case cases[] = {
        {Type::Player, "move", key(Key::W), stick(engine::GamepadStick::Left, {0, 1})},
        {Type::Player, "look", mouseMove, stick(engine::GamepadStick::Right, {1, 0})},
        {Type::Player, "run", key(Key::LeftShift), pad(GamepadButton::LeftStickPress)},
        {Type::Player, "jump", key(Key::Space), pad(GamepadButton::South)},
        {Type::Player, "interact", key(Key::E), pad(GamepadButton::West)},
        {Type::Player, "inventory", key(Key::Tab), pad(GamepadButton::North)},
        {Type::Player, "skills", key(Key::K), pad(GamepadButton::Select)},
        {Type::Player, "drop", key(Key::Q), pad(GamepadButton::East)},
        {Type::Player, "fire", mouse(0), trigger(true)},
        {Type::Player, "escape", key(Key::Escape), pad(GamepadButton::Start)},
        {Type::Car, "horn", key(Key::H), pad(GamepadButton::LeftStickPress)},
        {Type::Car, "lowLight", key(Key::L), pad(GamepadButton::DpadUp)},
        {Type::Car, "highLight", key(Key::J), pad(GamepadButton::DpadDown)},
        {Type::Car, "left", key(Key::Z), pad(GamepadButton::DpadLeft)},
        {Type::Car, "right", key(Key::X), pad(GamepadButton::DpadRight)},
        {Type::Car, "all", key(Key::V), pad(GamepadButton::RightStickPress)},
        {Type::Car, "startStop", key(Key::I), pad(GamepadButton::North)},
        {Type::Car, "exit", key(Key::F), pad(GamepadButton::West)},
        {Type::Car, "camera", key(Key::C), pad(GamepadButton::Select)},
        {Type::Car, "gearUp", key(Key::E), pad(GamepadButton::RightShoulder)},
        {Type::Car, "gearDown", key(Key::Q), pad(GamepadButton::LeftShoulder)},
        {Type::Car, "gearN", key(Key::N), stick(engine::GamepadStick::Right, {0, -1})},
        {Type::Car, "escape", key(Key::Escape), pad(GamepadButton::Start)},
    };
    for (const auto& c : cases) {
        // Selected before the control is pressed, because only the actions of the current map
        // react.
        manager->EnableInput(c.mode);
        // Both controls of a row have to raise the same event, with the list emptied in between so
        // that one device cannot cover for the other.
        for (const Control* ctl : {&c.keyboard, &c.gamepad}) {
            fired.clear();
            ctl->set(true);
            // A frame after the press and another after the release, so that anything raised with
            // a delay is counted as well.
            StepFrame();
            ctl->set(false);
            StepFrame();
            // Exactly one: a missing binding gives 0, and an event raised again on release gives
            // 2. Other names in the list are ignored.
            EXPECT_EQ(std::count(fired.begin(), fired.end(), std::string(c.event)), 1)
                << c.event << (ctl == &c.keyboard ? " from the keyboard" : " from the gamepad");
        }
    }
    // The driving values follow and read 0 once released.
    struct Value {
        const char* name;
        // A pointer to the member, so one loop can read a different driving value for every row.
        float InputReader::CarInput::*field;
        Control keyboard, gamepad;
        float keyValue, padValue;
    };
    // Steering is signed: A and the stick pushed left both give -1. The remaining values go from 0
    // to 1.
    const Value values[] = {
        {"gas", &InputReader::CarInput::gas, key(Key::W), trigger(true), 1, 1},
        {"brake", &InputReader::CarInput::brake, key(Key::S), trigger(false), 1, 1},
        {"steering", &InputReader::CarInput::steering, key(Key::A), stick(engine::GamepadStick::Left, {-1, 0}), -1, -1},
        {"handBrake", &InputReader::CarInput::handBrake, key(Key::Space), pad(GamepadButton::East), 1, 1},
        {"nos", &InputReader::CarInput::nos, key(Key::LeftShift), pad(GamepadButton::South), 1, 1},
    };
    manager->EnableInput(Type::Car);
    for (const auto& v : values) {
        v.keyboard.set(true);
        EXPECT_FLOAT_EQ(car.*(v.field), v.keyValue) << v.name;
        v.keyboard.set(false);
        // A value that stayed up after the release would keep the car accelerating, braking or
        // turning.
        EXPECT_FLOAT_EQ(car.*(v.field), 0.0f) << v.name << " released";
        v.gamepad.set(true);
        EXPECT_FLOAT_EQ(car.*(v.field), v.padValue) << v.name;
        v.gamepad.set(false);
        EXPECT_FLOAT_EQ(car.*(v.field), 0.0f) << v.name << " released";
    }
}

// Space is the jump key in Player mode; with the GameUI map selected the same key must not reach
// the jump event.
TEST_F(InputManagerTest, ActionsOfOtherMapsDoNotFire) {
    int jumps = 0;
    reader->playerInput.playerJump.Add(&jumps, [&jumps](const InputReader::Context&) { ++jumps; });
    manager->EnableInput(Type::GameUI);
    engine::Input::InjectKey(Key::Space, true);
    EXPECT_EQ(jumps, 0);
}

// Collaborators standing in for the hand inventory, the office computer and the panels.
struct FakeInventory : engine::Behaviour, IInventoryEscape {
    // Starts as true so that a test can see ClearHoldItem() being called.
    bool hold = true;
    int item = 0;
    int tabletBacks = 0;
    void ClearHoldItem() override { hold = false; }
    int CurrentItemID() const override { return item; }
    void TabletBack() override { ++tabletBacks; }
};
struct FakeComputer : engine::Behaviour, IComputerEscape {
    bool working = false;
    int escapes = 0;
    bool IsWorking() const override { return working; }
    void ClickEscape() override { ++escapes; }
};

// Escape goes to one receiver at most, with the tablet ahead of the computer. Item id 1 is the
// tablet here; another item, such as 5, leaves the key to the computer if that is working.
TEST_F(InputManagerTest, EscapeGoesToTheHeldTabletThenTheComputerThenNothing) {
    auto* go = engine::CreateGameObject("Player");
    auto* inv = go->AddComponent<FakeInventory>();
    auto* pc = go->AddComponent<FakeComputer>();
    EventManager::PlayerEvents.Inventory.Set(inv, [] { return (PlayerInventory*)nullptr; });
    EventManager::Computer.Set(pc, [] { return (Computer*)nullptr; });
    struct Case {
        int item;
        bool working;
        int tabletBacks, computerEscapes;
    };
    // The first row has both the tablet in hand and the computer working, and only the tablet may
    // react.
    const Case cases[] = {{1, true, 1, 0}, {1, false, 1, 0}, {0, true, 0, 1}, {5, false, 0, 0}};
    for (const auto& c : cases) {
        inv->item = c.item;
        inv->hold = true;
        inv->tabletBacks = 0;
        pc->working = c.working;
        pc->escapes = 0;
        manager->OnEscape();
        EXPECT_FALSE(inv->hold) << "the hold flag is always cleared";
        EXPECT_EQ(inv->tabletBacks, c.tabletBacks);
        EXPECT_EQ(pc->escapes, c.computerEscapes);
    }
}

// Switching input off has to silence the actions without dropping the handlers: the same jump
// subscription works again once input is back on.
TEST_F(InputManagerTest, ChangeStateInputSwitchesEveryActionOffAndOn) {
    int jumps = 0;
    reader->playerInput.playerJump.Add(&jumps, [&jumps](const InputReader::Context&) { ++jumps; });
    manager->ChangeStateInput(false);
    EXPECT_FALSE(manager->inputOn());
    engine::Input::InjectKey(Key::Space, true);
    // Released while input is off, so that the later key down is a new press.
    engine::Input::InjectKey(Key::Space, false);
    EXPECT_EQ(jumps, 0);
    manager->ChangeStateInput(true);
    engine::Input::InjectKey(Key::Space, true);
    EXPECT_EQ(jumps, 1);
}

// The clock and the saver switch modes through the hub's InputModes: the one
// manager while it is enabled.
TEST_F(InputManagerTest, TheHubsInputModesIsTheEnabledManager) {
    ASSERT_TRUE(EventManager::InputModes.IsSet());
    IInputModes* modes = EventManager::InputModes();
    // The hub hands out the interface pointer, so the manager is cast to the same interface before
    // the two are compared.
    EXPECT_EQ(modes, static_cast<IInputModes*>(manager));
    modes->EnableInput(Type::Tablet);
    EXPECT_EQ(manager->currentInput, Type::Tablet);
    ASSERT_TRUE(manager->playerInput->currentActionMap());
    EXPECT_EQ(manager->playerInput->currentActionMap()->name(), "Tablet");
    // Disabling the manager clears the hub entry, so users of InputModes have to check IsSet()
    // before they call it.
    manager->SetEnabled(false);
    EXPECT_FALSE(EventManager::InputModes.IsSet());
}

TEST_F(InputManagerTest, ASecondManagerRemovesItself) {
    // This pointer is not used after the frame below, in which the extra manager is expected to
    // remove itself.
    auto* second = engine::CreateGameObject("Second")->AddComponent<InputManager>();
    StepFrame();
    EXPECT_EQ(InputManager::Instance(), manager);
    // The hub entry must still name the first manager: neither the start nor the removal of the
    // second one may replace or clear it.
    EXPECT_EQ(EventManager::InputModes(), static_cast<IInputModes*>(manager));
    (void)second;
    int escapes = 0;
    reader->Escape.Add(&escapes, [&escapes] { ++escapes; });
    EXPECT_EQ(reader->Escape.IsSet(), true);
}

// Looks up the same control path in both icon sets. The sprite names differ only in their prefix,
// so buttonSouth gives xbox_buttonSouth and ps_buttonSouth.
TEST(GamePadIconsTable, EveryPathAndItsSprite) {
    ResetInputWorld();
    auto icons = GamePadIcons::Load();
    ASSERT_TRUE(icons);
    struct Case {
        const char* path;
        const char* sprite;  // nullptr: none
    };
    const Case cases[] = {
        {"<Gamepad>/buttonSouth", "buttonSouth"},       {"<Gamepad>/buttonNorth", "buttonNorth"},
        {"<Gamepad>/buttonEast", "buttonEast"},         {"<Gamepad>/buttonWest", "buttonWest"},
        {"<Gamepad>/start", "startButton"},             {"<Gamepad>/select", "selectButton"},
        {"<Gamepad>/leftTrigger", "leftTrigger"},       {"<Gamepad>/rightTrigger", "rightTrigger"},
        {"<Gamepad>/leftShoulder", "leftShoulder"},     {"<Gamepad>/rightShoulder", "rightShoulder"},
        {"<Gamepad>/dpad", "dpad"},                     {"<Gamepad>/dpad/up", "dpadUp"},
        {"<Gamepad>/dpad/down", "dpadDown"},            {"<Gamepad>/dpad/left", "dpadLeft"},
        {"<Gamepad>/dpad/right", "dpadRight"},          {"<Gamepad>/leftStick", "leftStick"},
        {"<Gamepad>/leftStick/left", "leftStick"},      {"<Gamepad>/leftStick/right", "rightStick"},
        {"<Gamepad>/rightStick", "rightStick"},         {"<Gamepad>/leftStickPress", "leftStickPress"},
        {"<Gamepad>/rightStickPress", "rightStickPress"}, {"<Gamepad>/rightStick/up", nullptr},
        {"<Keyboard>/e", nullptr},                      {"", nullptr},
    };
    for (const auto& c : cases) {
        auto x = icons->xbox.GetSprite(c.path);
        auto ps = icons->ps.GetSprite(c.path);
        if (!c.sprite) {
            EXPECT_FALSE(x) << c.path;
            // Rows without a sprite stop here, because the lines below build a string from the
            // name and a null pointer must not get that far.
            continue;
        }
        ASSERT_TRUE(x && ps) << c.path;
        EXPECT_EQ(x->name, std::string("xbox_") + c.sprite) << c.path;
        EXPECT_EQ(ps->name, std::string("ps_") + c.sprite) << c.path;
    }
}
}  // namespace

namespace {
// The stick gives a turning rate that is multiplied by the frame time, while the mouse gives a
// distance already travelled that is passed on unscaled.
TEST_F(InputManagerTest, LookFromMouseAndStickIsFrameRateIndependent) {
    engine::Input::InjectGamepadConnected(true, "Xbox Controller");
    engine::Input::InjectGamepadStick(engine::GamepadStick::Right, {1, 0});
    // One second of full stick at 30 or 120 frames/s turns the same.
    for (float fps : {30.0f, 120.0f}) {
        float total = 0;
        // At 30 frames a second 30 steps of a thirtieth are added up, at 120 it is 120 smaller
        // ones; both have to come to the rate for one second.
        for (int i = 0; i < (int)fps; ++i) total += manager->LookDelta(1.0f / fps).x;
        EXPECT_NEAR(total, InputManager::kStickLookRate, 0.5f) << fps;
    }
    // The stick is centred first, or its share would be added to the mouse movement checked next.
    engine::Input::InjectGamepadStick(engine::GamepadStick::Right, {0, 0});
    engine::Input::InjectMouseDelta({4, -2});
    EXPECT_FLOAT_EQ(manager->LookDelta(1.0f / 60.0f).x, 4.0f);
    // A second call in the same frame still sees the movement: reading the look delta does not use
    // it up.
    EXPECT_FLOAT_EQ(manager->LookDelta(1.0f / 60.0f).y, -2.0f);
    manager->EnableInput(Type::Car);
    // The mouse movement is still pending, as no frame has passed, so the 0 comes from the Car
    // mode alone.
    EXPECT_FLOAT_EQ(manager->LookDelta(1.0f / 60.0f).x, 0.0f);
}
}  // namespace
