/*
 * Checks the vehicle base on a floating car whose velocity and wheel readings the test sets
 * itself. Most tests put the car into a known state, run one sub-step or a few frames, and read
 * back derived values such as angle, speed, grounding or gear. Others cover the reset, the cached
 * visibility, the order of the drivetrain's sub-steps and the handling of absent controls or
 * callbacks. Tables that need a fresh world reset the runtime at the top of each pass, which also
 * removes the previous car.
 */
#include <cmath>

#include "driving/damage/VehicleDamageController.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

class VehicleBaseTest : public VehicleTest {};

// The angle is signed, positive to the right, and measured from the car's nose to its velocity.
// Direction is 1 for forward travel, still so at 45 degrees, -1 when sideways or reversing, and 0
// when the car hardly moves, as at 0.05 m/s.
TEST_F(VehicleBaseTest, AngleAndDirectionByTravel) {
    struct Case {
        const char* name;
        Vector3 velocity;  // world, car facing +z
        float angle;       // degrees
        int direction;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 0, 1},
        {"sideways right", {10, 0, 0}, 90, -1},
        {"sideways left", {-10, 0, 0}, -90, -1},
        {"reversing", {0, 0, -10}, 180, -1},
        {"half right", {5, 0, 5}, 45, 1},
        {"creeping", {0, 0, 0.05f}, 0, 0},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = MakeRig(false, false);
        r.car->RB()->SetVelocity(c.velocity);
        r.car->VehicleStep();
        EXPECT_NEAR(std::fabs(r.car->VelocityAngle()), std::fabs(c.angle), 1e-3f) << c.name;
        // At exactly 180 degrees the sign carries no meaning, since 180 and -180 are the same
        // heading, so only the magnitude is compared for that case.
        if (c.angle != 180) {
            EXPECT_NEAR(r.car->VelocityAngle(), c.angle, 1e-3f) << c.name;
        }
        EXPECT_EQ(r.car->VehicleDirection(), c.direction) << c.name;
    }
}

TEST_F(VehicleBaseTest, SpeedInHourFollowsTheMeasurementSystem) {
    Rig r = MakeRig(false, false);
    r.car->RB()->SetVelocity({0, 0, 10});
    r.car->VehicleStep();
    EXPECT_NEAR(r.car->CurrentSpeed(), 10.0f, 1e-4f);
    // 10 m/s times 3.6 is 36 km/h, and times 2.236936 it is 22.36936 mph. No step runs between the
    // two readings, so the unit is applied when the value is read and not when the speed is
    // measured.
    EXPECT_NEAR(r.car->SpeedInHour(), 36.0f, 1e-3f);
    B::GetGameSettings().EnumMeasurementSystem = MeasurementSystem::Mile;
    EXPECT_NEAR(r.car->SpeedInHour(), 22.36936f, 1e-3f);
}

TEST_F(VehicleBaseTest, GroundedWhenAnyWheelTouches) {
    Rig r = MakeRig(false, false);
    for (auto* w : r.wheels) w->grounded = false;
    r.car->VehicleStep();
    EXPECT_FALSE(r.car->VehicleIsGrounded());
    // One wheel out of four is enough. The flag is refreshed by the step, so each change to a
    // wheel needs another VehicleStep before it shows.
    r.wheels[3]->grounded = true;
    r.car->VehicleStep();
    EXPECT_TRUE(r.car->VehicleIsGrounded());
}

TEST_F(VehicleBaseTest, BoundsAndDetectionBox) {
    Rig r = MakeRig(false, false);
    // The size equals the longest edge of the 1.8 x 0.5 x 4.2 body collider.
    EXPECT_NEAR(r.car->Size(), 4.2f, 1e-3f);
    // The controller makes this child itself. It is a trigger on its own layer, so that it can be
    // detected without taking part in collisions.
    Transform* box = r.root->transform()->Find("Collider for AI detection");
    ASSERT_NE(box, nullptr);
    auto* trigger = box->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_EQ(box->gameObject()->layer, (int)B::GetGameSettings().LayerForAiDetection);
}

TEST_F(VehicleBaseTest, ResetPutsTheCarUprightOrDoesNothingOverAPit) {
    struct Case {
        const char* name;
        float groundTop;  // m below the car; beyond 2 m the reset finds nothing
        bool moves;
    };
    for (const Case& c : {Case{"over ground", 1.0f, true}, Case{"over a pit", 3.0f, false}}) {
        Runtime::Reset();
        GameObject* ground = CreateGameObject("Ground");
        // The box is 1 m thick, so its centre lies half a metre below the wanted top. With
        // groundTop 1 the surface is at y = 9, with 3 it is at y = 7.
        ground->transform()->SetPosition({0, 10.0f - c.groundTop - 0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        Rig r = MakeRig(false, true);
        // A kinematic body is not moved by forces, so a change of pose comes from the reset.
        r.car->RB()->SetIsKinematic(true);
        // Roof down, facing 30 degrees.
        Quaternion upsideDown = Quaternion::Euler(0, 30, 180);
        r.car->RB()->SetPosition({0, 10, 0});
        r.car->RB()->SetRotation(upsideDown);
        // The pose is given to the body and the transform alike, so the two agree before the first
        // step.
        r.root->transform()->SetPositionAndRotation({0, 10, 0}, upsideDown);
        r.car->SetCurrentGear(2);
        r.car->EngineRPM = 5000;
        int before = 0, after = 0;
        r.car->BeforeResetVehicleAction.Add(&before, [&] { ++before; });
        r.car->AfterResetVehicleAction.Add(&after, [&] { ++after; });
        r.car->ResetVehicle();
        // Gear and engine speed are reset in both cases, even where no ground is found and the car
        // stays where it is.
        EXPECT_EQ(r.car->CurrentGear(), 0) << c.name;
        EXPECT_FLOAT_EQ(r.car->EngineRPM, r.car->Engine.MinRPM) << c.name;
        Steps(2);
        Vector3 p = r.root->transform()->position();
        if (c.moves) {
            EXPECT_EQ(before, 1);
            EXPECT_EQ(after, 1);
            EXPECT_NEAR(p.y, 12.0f, 0.05f);
            // The car lands 2 m up and 1 m back along the world's z axis. An offset turned with
            // the 30 degree heading would give about -0.87 here, outside the tolerance. The
            // heading itself is kept while the roll is taken out.
            EXPECT_NEAR(p.z, -1.0f, 0.05f);
            EXPECT_NEAR(Vector3::Dot(r.root->transform()->up(), Vector3::up()), 1.0f, 1e-3f);
            EXPECT_NEAR(r.root->transform()->eulerAngles().y, 30.0f, 0.1f);
        } else {
            EXPECT_EQ(before, 0) << c.name;
            EXPECT_NEAR(p.y, 10.0f, 0.05f) << c.name;
        }
    }
}

TEST_F(VehicleBaseTest, VisibilityIsReevaluatedAtMostEveryHalfSecond) {
    Application::isHeadless = false;  // restored by the fixture
    Rig r = MakeRig(false, false);
    auto* view = r.car->BaseViews.front().get();
    view->isVisible = true;
    EXPECT_TRUE(r.car->VehicleIsVisible());
    view->isVisible = false;
    // The answer was cached at the first query: 0.3 s later it is still in use, at 0.6 s it has
    // expired. The query after that caches the new answer, which is why turning the view visible
    // again has no effect at once.
    Step(0.3f);
    EXPECT_TRUE(r.car->VehicleIsVisible());  // still the cached answer
    Step(0.3f);
    EXPECT_FALSE(r.car->VehicleIsVisible());
    view->isVisible = true;
    EXPECT_FALSE(r.car->VehicleIsVisible());
}

TEST_F(VehicleBaseTest, StepRunsTransmissionThenBrakesThenSteering) {
    Rig r = MakeRig(true, true);
    std::vector<std::string> calls;
    // Both wheels write to one list, so the order across wheels can be seen. Repeats in a row are
    // merged, which leaves one entry for each phase.
    r.wheels[0]->calls = &calls;  // a steered wheel that is not driven: brake then steer
    r.wheels[2]->calls = &calls;  // a driven wheel: motor torque
    r.control->acceleration = 0.8f;
    Steps(1);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "motor");
    EXPECT_EQ(calls[1], "brake");
    EXPECT_EQ(calls[2], "steer");
}

TEST_F(VehicleBaseTest, BlockedOrMissingControlReadsZero) {
    Rig r = MakeRig(true, true);
    r.control->horizontal = 1;
    r.control->handBrake = true;
    EXPECT_FLOAT_EQ(r.car->HorizontalControl(), 1);
    EXPECT_TRUE(r.car->InHandBrake());
    r.car->BlockControl = true;
    EXPECT_FLOAT_EQ(r.car->HorizontalControl(), 0);
    EXPECT_FALSE(r.car->InHandBrake());
    r.car->BlockControl = false;
    Destroy(static_cast<Component*>(r.control));
    // Destruction takes effect during the step. From then on the car must report no control
    // instead of reading from a destroyed object.
    Steps(1);
    EXPECT_EQ(r.car->CarControl(), nullptr);  // a destroyed source reads as none
    EXPECT_FLOAT_EQ(r.car->HorizontalControl(), 0);
}

TEST_F(VehicleBaseTest, RestoreLogsOnlyWithoutADamageReporter) {
    Rig r = MakeRig(false, false);
    int errors = 0;
    int id = Debug::AddListener([&](LogType t, const std::string&) { errors += t == LogType::Error; });
    r.car->RestoreVehicle();
    EXPECT_EQ(errors, 1);
    r.root->AddComponent<VehicleDamageController>();
    // With the reporter on the car the second restore adds no error, so the count stays at the one
    // from the first call.
    r.car->RestoreVehicle();
    Debug::RemoveListener(id);
    EXPECT_EQ(errors, 1);
}

TEST_F(VehicleBaseTest, SafeInvokeSkipsEmptyCallbacks) {
    Action<int> empty;
    ActionExtentions::SafeInvoke(empty, 3);
    int got = 0;
    Action<int> one;
    one.Add(&got, [&](int v) { got = v; });
    ActionExtentions::SafeInvoke(one, 3);
    EXPECT_EQ(got, 3);
    std::function<void(int, bool)> none;
    // Calling an empty std::function directly throws std::bad_function_call, so passing this line
    // shows that the helper checks first.
    ActionExtentions::SafeInvoke(none, 1, true);
    std::function<void()> fn = [&] { got = 9; };
    ActionExtentions::SafeInvoke(fn);
    EXPECT_EQ(got, 9);
}

}  // namespace
}  // namespace vehicle_test
