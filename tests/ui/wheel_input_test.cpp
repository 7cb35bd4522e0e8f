// A steering wheel through the input asset: a fake wheel device (what the
// desktop backend feeds from a joystick) drives the Car map's values and
// buttons, and the joystick layout turns raw numbers into wheel controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "InputTestWorld.h"
#include "engine/input/InputActions.h"
#include "engine/input/WheelLayout.h"

namespace {
using engine::Input;
using engine::WheelAxis;
using engine::WheelButton;
using Type = InputManager::InputType;

// Input state is static and outlives a test, so the world is reset both before and after each one.
class WheelInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputWorld();
        manager = engine::CreateGameObject("InputManager")->AddComponent<InputManager>();
        // One frame runs before inputReader is fetched, so the manager has had its turn to start
        // up.
        StepFrame();
        reader = manager->inputReader.get();
        Input::InjectWheelConnected(true, "Logitech G29 Driving Force Racing Wheel");
    }
    void TearDown() override { ResetInputWorld(); }
    InputManager* manager = nullptr;
    // Borrowed from the manager's smart pointer; it must not be deleted here or used once the
    // manager is gone.
    InputReader* reader = nullptr;
};

// No frame is stepped in this test: an injected axis value must reach the car values at once.
TEST_F(WheelInputTest, SteerAndPedalsDriveTheCarValuesAndReadZeroReleased) {
    manager->EnableInput(Type::Car);
    auto& car = reader->carInput;
    struct Case {
        const char* name;
        WheelAxis axis;
        float value;
        // A pointer to member lets one loop check steering, gas and brake; car.*(c.field) picks
        // the field the case names.
        float InputReader::CarInput::*field;
    } cases[] = {
        {"full left", WheelAxis::Steer, -1.0f, &InputReader::CarInput::steering},
        {"a quarter right", WheelAxis::Steer, 0.25f, &InputReader::CarInput::steering},
        {"throttle floored", WheelAxis::Throttle, 1.0f, &InputReader::CarInput::gas},
        {"throttle half", WheelAxis::Throttle, 0.5f, &InputReader::CarInput::gas},
        {"brake a little", WheelAxis::Brake, 0.2f, &InputReader::CarInput::brake},
    };
    for (const auto& c : cases) {
        Input::InjectWheelAxis(c.axis, c.value);
        EXPECT_FLOAT_EQ(car.*(c.field), c.value) << c.name;
        // Letting go after each case also gives the next one a start from zero, so a leftover
        // value can't make it pass.
        Input::InjectWheelAxis(c.axis, 0.0f);
        EXPECT_FLOAT_EQ(car.*(c.field), 0.0f) << c.name << " released";
    }
    // A pedal never reads below zero, the wheel never past a full turn.
    Input::InjectWheelAxis(WheelAxis::Throttle, -0.5f);
    // The pedal limit is read back from Input itself, while the steering limit below is read from
    // the car value at the far end of the binding.
    EXPECT_FLOAT_EQ(Input::GetWheelAxis(WheelAxis::Throttle), 0.0f);
    Input::InjectWheelAxis(WheelAxis::Steer, 3.0f);
    EXPECT_FLOAT_EQ(car.steering, 1.0f);
}

// One press and release of a wheel button must raise its action exactly once.
TEST_F(WheelInputTest, WheelButtonsFireTheCarActions) {
    std::vector<std::string> fired;
    // Builds a handler that records a name. It copies the pointer n, which stays valid because the
    // callers pass string literals, and holds fired by reference; &fired also serves as the key
    // given to Add.
    auto plain = [&fired](const char* n) { return [&fired, n] { fired.push_back(n); }; };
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
    // This action passes a bool, and recording only true keeps a call with false, such as on
    // release, out of the count.
    car.gearN.Add(&fired, [&fired](bool on) {
        if (on) fired.push_back("gearN");
    });
    reader->Escape.Add(&fired, plain("escape"));
    struct Case {
        WheelButton button;
        const char* event;
    } cases[] = {
        {WheelButton::Horn, "horn"},          {WheelButton::DpadUp, "lowLight"},
        {WheelButton::DpadDown, "highLight"}, {WheelButton::DpadLeft, "left"},
        {WheelButton::DpadRight, "right"},    {WheelButton::R3, "all"},
        {WheelButton::North, "startStop"},    {WheelButton::West, "exit"},
        {WheelButton::Select, "camera"},      {WheelButton::RightPaddle, "gearUp"},
        {WheelButton::LeftPaddle, "gearDown"}, {WheelButton::L3, "gearN"},
        {WheelButton::Start, "escape"},
    };
    manager->EnableInput(Type::Car);
    for (const auto& c : cases) {
        fired.clear();
        Input::InjectWheelButton(c.button, true);
        // A frame runs between press and release, so the two are seen as separate changes and not
        // as one that cancels out.
        StepFrame();
        Input::InjectWheelButton(c.button, false);
        StepFrame();
        // A count of 1 rules out both a missed press and an action that fires again on release,
        // which would give 2.
        EXPECT_EQ(std::count(fired.begin(), fired.end(), std::string(c.event)), 1) << c.event;
    }
    // The hand brake and nitro hold their values while pressed.
    Input::InjectWheelButton(WheelButton::East, true);
    Input::InjectWheelButton(WheelButton::South, true);
    EXPECT_FLOAT_EQ(car.handBrake, 1.0f);
    EXPECT_FLOAT_EQ(car.nos, 1.0f);
    // A wheel that goes away lets go of everything.
    Input::InjectWheelAxis(WheelAxis::Throttle, 0.8f);
    // East, South and the throttle are still held here and no release is injected, so the zeros
    // below can come only from the disconnect.
    Input::InjectWheelConnected(false);
    EXPECT_FLOAT_EQ(car.handBrake, 0.0f);
    EXPECT_FLOAT_EQ(car.nos, 0.0f);
    EXPECT_FLOAT_EQ(car.gas, 0.0f);
    EXPECT_FALSE(Input::wheelConnected());
}

TEST_F(WheelInputTest, TheWheelCountsAsAGamepadForHintsAndIsIgnoredOnFoot) {
    // The device a wheel's controls report under.
    EXPECT_EQ(InputReader::GetDeviceType("LogitechG29"), InputDevice::GamePad);
    // On foot the Player map has no wheel bindings: the pedals move nothing.
    manager->EnableInput(Type::Player);
    int jumps = 0;
    reader->playerInput.playerJump.Add(&jumps, [&jumps](const InputReader::Context&) { ++jumps; });
    // South drives nos on the Car map, so the button is known to work; with the Player map enabled
    // it must not reach the jump action.
    Input::InjectWheelButton(WheelButton::South, true);
    EXPECT_EQ(jumps, 0);
}

// These are plain conversions from numbers to controls, so the test needs no input world or
// connected device.
TEST(WheelLayout, RawJoystickNumbersBecomeWheelControls) {
    using namespace engine::wheel_layout;
    // Raw values span -32768 to 32767. Steering maps that to -1 to 1, while pedals run backwards:
    // 32767 is released and gives 0, -32768 is floored and gives 1.
    struct AxisCase {
        int joystickAxis, raw;
        WheelAxis axis;
        float value;
    } axes[] = {
        {0, -32768, WheelAxis::Steer, -1.0f},   {0, 32767, WheelAxis::Steer, 1.0f},
        {0, 0, WheelAxis::Steer, 0.0f},         {2, 32767, WheelAxis::Throttle, 0.0f},  // released
        {2, -32768, WheelAxis::Throttle, 1.0f}, {3, 0, WheelAxis::Brake, 0.5f},
        {1, 32767, WheelAxis::Clutch, 0.0f},
    };
    for (const auto& c : axes) {
        WheelAxis a{};
        // AxisOf fills its second argument and returns whether the axis is known, so the checks on
        // it make sense only after true.
        ASSERT_TRUE(AxisOf(c.joystickAxis, a)) << c.joystickAxis;
        EXPECT_EQ(a, c.axis) << c.joystickAxis;
        // The tolerance is needed because the raw range has no exact middle: a pedal at 0 is 32767
        // / 65535, just under 0.5.
        EXPECT_NEAR(AxisValue(a, c.raw), c.value, 1e-4f) << c.joystickAxis << " at " << c.raw;
    }
    WheelAxis unused{};
    EXPECT_FALSE(AxisOf(4, unused));

    struct ButtonCase {
        int joystickButton;
        WheelButton button;
    } buttons[] = {{0, WheelButton::South}, {1, WheelButton::West},        {2, WheelButton::East},
                   {3, WheelButton::North}, {4, WheelButton::RightPaddle}, {5, WheelButton::LeftPaddle},
                   {8, WheelButton::Select}, {9, WheelButton::Start},      {11, WheelButton::L3},
                   {24, WheelButton::Horn}};
    for (const auto& c : buttons) {
        WheelButton b{};
        ASSERT_TRUE(ButtonOf(c.joystickButton, b)) << c.joystickButton;
        EXPECT_EQ(b, c.button) << c.joystickButton;
    }
    WheelButton none{};
    // 22 lies below the mapped 24, so gaps inside the range must be refused as well as numbers
    // past the end or below zero.
    EXPECT_FALSE(ButtonOf(22, none));
    EXPECT_FALSE(ButtonOf(40, none));
    EXPECT_FALSE(ButtonOf(-1, none));

    // The hat is a bit mask, so diagonals set two directions: 3 is 1 + 2, up and right, and 12 is
    // 4 + 8, down and left.
    struct HatCase {
        int bits;
        bool up, down, left, right;
    } hats[] = {{0, false, false, false, false}, {1, true, false, false, false}, {3, true, false, false, true},
                {12, false, true, true, false}};
    for (const auto& c : hats) {
        Hat h = HatOf(c.bits);
        EXPECT_EQ(h.up, c.up) << c.bits;
        EXPECT_EQ(h.down, c.down) << c.bits;
        EXPECT_EQ(h.left, c.left) << c.bits;
        EXPECT_EQ(h.right, c.right) << c.bits;
    }
}

TEST(WheelPaths, ParseAndNameRoundTrip) {
    ResetInputWorld();
    // The paths mix axes, plain buttons and a nested control, dpad/left, and all must resolve to
    // the Wheel device.
    for (const char* path : {"<LogitechG29>/steer", "<LogitechG29>/throttle", "<LogitechG29>/brake",
                             "<LogitechG29>/horn", "<LogitechG29>/dpad/left", "<LogitechG29>/gearR"}) {
        auto id = engine::ParseControlPath(path);
        ASSERT_TRUE(id.valid()) << path;
        EXPECT_EQ(id.device, engine::InputControlId::Device::Wheel) << path;
    }
    // A known device name is not enough: an unknown control under it must give an invalid id.
    EXPECT_FALSE(engine::ParseControlPath("<LogitechG29>/warp").valid());
    // buttonLike separates controls that are pressed, such as the horn, from those with a
    // continuous value, such as steering.
    EXPECT_TRUE(engine::ParseControlPath("<LogitechG29>/horn").buttonLike());
    EXPECT_FALSE(engine::ParseControlPath("<LogitechG29>/steer").buttonLike());
}

}  // namespace
