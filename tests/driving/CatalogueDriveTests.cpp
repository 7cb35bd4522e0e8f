// Every catalogue model driven headless on a flat track: acceleration, top
// speed, quarter mile and braking, printed as a table and held to plausible
// ranges; and the same inputs giving the same poses bit for bit.
#include <cstdio>
#include <cstring>

#include "model/cars/CarsData.h"
#include "driving/vehicle/CarTemplate.h"
#include "engine/resources/Resources.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

// A figure of -1 means the run never got there. It also fails the lower bounds in the test, so a
// car that never reaches 100 km/h is reported instead of slipping under the upper limit.
struct DriveFigures {
    float zeroTo100 = -1;    // s
    float quarterMile = -1;  // s
    float topSpeed = 0;      // km/h
    float braking = -1;      // m from 100 km/h
    bool finite = true;
    int topGear = 0;
};

class CatalogueDriveTest : public VehicleTest {
protected:
    // The box is 1 thick and centred at y -0.5, so its top lies at y 0. Being 6400 long around z
    // 3000, it runs from z -200 to 6200, which leaves 400 m of ground beyond the point where Drive
    // gives up.
    static void Track() {
        GameObject* ground = CreateGameObject("Track");
        ground->transform()->SetPosition({0, -0.5f, 3000});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, 6400});
    }
    // Overwrites control on each call, so after a Reset the caller's pointer refers to the new
    // car. The track has to exist first, because the car is placed above it and drops onto its
    // wheels.
    static CarController* Spawn(const CarData& d, ScriptedCarControl*& control) {
        auto* car = CreateDrivableCar(d, {0, 0.62f, 0}, Quaternion::identity());
        control = car->gameObject()->AddComponent<ScriptedCarControl>();
        car->SetCarControl(control);
        return car;
    }
    static DriveFigures Drive(const CarData& d) {
        DriveFigures run;
        Runtime::Reset();
        Track();
        ScriptedCarControl* control = nullptr;
        auto* car = Spawn(d, control);
        Step(1.0f);  // settle
        control->acceleration = 1;
        float t = 0;
        const float dt = Time::fixedDeltaTime;
        // Read after the settling second, so any creep during it does not count towards the
        // quarter mile.
        float start = car->transform()->position().z;
        float lastTop = 0, stableFor = 0;
        while (t < 90.0f) {
            Steps(1);
            t += dt;
            float kmh = car->CurrentSpeed() * 3.6f;
            float z = car->transform()->position().z - start;
            // The test for a negative value latches the first crossing. Since t has already been
            // advanced, times are exact to one fixed step.
            if (run.zeroTo100 < 0 && kmh >= 100) run.zeroTo100 = t;
            if (run.quarterMile < 0 && z >= 402.3f) run.quarterMile = t;
            run.topGear = std::max(run.topGear, car->CurrentGear());
            if (!Finite(car->transform()->position())) {
                run.finite = false;
                break;
            }
            // Only a gain of more than 0.05 km/h over the stored best counts as still
            // accelerating. The best is not moved by smaller gains, so they add up: at 0.02 km/h
            // per step, the third step passes the margin and restarts the clock.
            if (kmh > run.topSpeed + 0.05f) {
                run.topSpeed = kmh;
                stableFor = 0;
            } else {
                stableFor += dt;
            }
            // Ends the run after 4 s without a real gain, but not before the quarter mile is timed
            // and 1500 m are covered, so a pause early in the run is not taken for top speed.
            if (stableFor > 4.0f && run.quarterMile > 0 && z > 1500) break;
            if (z > 5800) break;
            lastTop = kmh;
        }
        (void)lastTop;
        // Braking from 100 km/h on a fresh car.
        Runtime::Reset();
        Track();
        car = Spawn(d, control);
        Step(1.0f);
        control->acceleration = 1;
        // The step cap keeps a car that cannot reach 100 km/h from looping forever; the braking
        // then starts from whatever speed it has.
        for (int i = 0; i < 3000 && car->CurrentSpeed() * 3.6f < 100; ++i) Steps(1);
        control->acceleration = 0;
        control->brakeReverse = 1;
        float from = car->transform()->position().z;
        // Stops at 0.3 m/s rather than at zero because the same pedal also selects reverse, and
        // backing up would shorten the measured distance.
        for (int i = 0; i < 1500 && car->CurrentSpeed() > 0.3f; ++i) Steps(1);
        run.braking = car->transform()->position().z - from;
        return run;
    }
    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(CatalogueDriveTest, EveryModelDrivesPlausibly) {
    auto records = Resources::LoadAll<CarData>("Cars/Catalogue");
    // Guards against a missing or shortened catalogue, with which the loop below would pass while
    // checking little or nothing.
    ASSERT_GE(records.size(), 30u);
    std::printf("%-24s %6s %6s %7s %7s %6s %7s\n", "model", "kg", "0-100", "402 m", "top", "rec.", "brake");
    for (const auto& rec : records) {
        DriveFigures run = Drive(*rec);
        std::printf("%-24s %6.0f %6.2f %7.2f %7.1f %6.0f %7.1f\n", rec->GetName().c_str(), CarMassFor(*rec),
                    run.zeroTo100, run.quarterMile, run.topSpeed, rec->maxSpeed, run.braking);
        // Flushed before the checks, so the row is already out if a later model brings the run
        // down.
        std::fflush(stdout);
        const std::string name = rec->GetName();
        EXPECT_TRUE(run.finite) << name;
        EXPECT_GT(run.zeroTo100, 2.0f) << name;
        EXPECT_LT(run.zeroTo100, 30.0f) << name;
        EXPECT_GT(run.quarterMile, 9.0f) << name;
        EXPECT_LT(run.quarterMile, 26.0f) << name;
        // The tolerance scales with the car: a model listed at 200 km/h may reach anything from
        // 170 to 230.
        EXPECT_NEAR(run.topSpeed, rec->maxSpeed, rec->maxSpeed * 0.15f) << name;
        EXPECT_GT(run.braking, 25.0f) << name;
        EXPECT_LT(run.braking, 65.0f) << name;
        EXPECT_GE(run.topGear, 3) << name;
    }
}

TEST_F(CatalogueDriveTest, SameInputsGiveBitIdenticalPoses) {
    auto records = Resources::LoadAll<CarData>("Cars/Catalogue");
    ASSERT_FALSE(records.empty());
    // Resets the world and reseeds the random generator before building anything, so both runs
    // begin from the same state. Each of the 600 steps adds eight floats, giving 4800 per run.
    auto drive = [&](std::vector<float>& out) {
        Runtime::Reset();
        Random::InitState(11);
        Track();
        ScriptedCarControl* control = nullptr;
        auto* car = Spawn(*records.front(), control);
        for (int i = 0; i < 600; ++i) {
            // The phases overlap on purpose of coverage: throttle from step 51, steering one way
            // for steps 201 to 319, the other way from 401, and the brake from 501 with throttle
            // and steering still held.
            control->acceleration = i > 50 ? 1.0f : 0.0f;
            control->horizontal = i > 200 && i < 320 ? 0.6f : (i > 400 ? -0.4f : 0.0f);
            control->brakeReverse = i > 500 ? 1.0f : 0.0f;
            Steps(1);
            Vector3 p = car->transform()->position();
            Quaternion q = car->transform()->rotation();
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, car->EngineRPM}) out.push_back(v);
        }
    };
    std::vector<float> a, b;
    drive(a);
    drive(b);
    // Has to stop the test on a mismatch, since the comparison below reads a.size() floats from
    // both buffers.
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, not values, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace vehicle_test
