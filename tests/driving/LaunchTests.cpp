// Every catalogue model launched at full throttle from rest gets going, with
// each driving kit and with and without the turbo: from a plain standing
// start, and the way a drag racer starts (revving in neutral with the brake
// held, dropped into gear, then the brake let go). A short-geared car used to
// fling its spinning wheels backwards and sit at the rev limiter.
#include <cstdio>
#include <string>

#include "model/cars/CarsData.h"
#include "driving/vehicle/CarTemplate.h"
#include "engine/resources/Resources.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

enum class Launch { Standing, RevvedAtTheLine };

struct LaunchCase {
    Launch how;
    CarData::CarKit kit;
    bool turbo;
    const char* name;
};

struct LaunchRun {
    float speed = 0;     // m/s after 8 s
    float distance = 0;  // m in those 8 s
    float wheelRpm = 0;  // mean of the drive wheels at the end
    int backwardSteps = 0;  // physics steps in gear with the drive wheels turning backwards
};

class LaunchTest : public VehicleTest {
protected:
    static void SetAutomatic(CarController* c, bool on) {
        for (auto* g : {&c->Gearbox, &c->_defaultGearbox, &c->_racingKitGearbox, &c->_driftKitGearbox})
            g->AutomaticGearBox = on;
    }
    static float DriveWheelRpm(const CarController* car) {
        float w = 0;
        for (auto& wheel : car->DriveWheels)
            if (wheel) w += wheel->RPM() / (float)car->DriveWheels.size();
        return w;
    }
    static LaunchRun Run(const CarData& d, const LaunchCase& l) {
        Runtime::Reset();
        GameObject* ground = CreateGameObject("Strip");
        ground->transform()->SetPosition({0, -0.5f, 500});
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 1200});
        CarController* car = CreateDrivableCar(d, {0, 0.62f, 0}, Quaternion::identity());
        // The throttle override drives it, as the drag race drives the racer's car.
        car->AIAccelerationMode = true;
        car->AIAcceleration = 0;
        car->EngineCanConsumeFuel = false;
        car->EnableTurbo(l.turbo);
        car->SetCarKit(l.kit);
        Step(1.0f);
        car->StartEngine();
        Step(1.0f);
        if (l.how == Launch::RevvedAtTheLine) {
            car->StateBrake = true;
            SetAutomatic(car, false);
            car->SetCurrentGear(0);
            car->AIAcceleration = 1;
            Step(3.0f);
            SetAutomatic(car, true);
            Step(0.5f);
            car->StateBrake = false;
        } else {
            car->AIAcceleration = 1;
        }
        LaunchRun run;
        const float from = car->transform()->position().z;
        for (int i = 0; i < (int)(8.0f / Time::fixedDeltaTime); ++i) {
            Steps(1);
            if (car->CurrentGear() > 0 && DriveWheelRpm(car) < -30) ++run.backwardSteps;
        }
        run.speed = car->CurrentSpeed();
        run.distance = car->transform()->position().z - from;
        run.wheelRpm = DriveWheelRpm(car);
        return run;
    }
};

TEST_F(LaunchTest, EveryModelPullsAwayAtFullThrottleFromRest) {
    auto records = Resources::LoadAll<CarData>("Cars/Catalogue");
    ASSERT_GE(records.size(), 30u);
    using Kit = CarData::CarKit;
    const LaunchCase cases[] = {
        {Launch::Standing, Kit::DefaultKit, false, "standing"},
        {Launch::Standing, Kit::RacingKit, true, "standing, racing kit, turbo"},
        {Launch::Standing, Kit::DriftKit, false, "standing, drift kit"},
        {Launch::Standing, Kit::DriftKit, true, "standing, drift kit, turbo"},
        {Launch::RevvedAtTheLine, Kit::DefaultKit, false, "at the line"},
        {Launch::RevvedAtTheLine, Kit::RacingKit, false, "at the line, racing kit"},
        {Launch::RevvedAtTheLine, Kit::DriftKit, false, "at the line, drift kit"},
        {Launch::RevvedAtTheLine, Kit::DriftKit, true, "at the line, drift kit, turbo"},
    };
    std::printf("%-30s %-30s %6s %7s %7s %5s\n", "model", "launch", "m/s", "m", "wheel", "back");
    for (const auto& rec : records)
        for (const auto& l : cases) {
            const LaunchRun run = Run(*rec, l);
            const std::string what = rec->GetName() + ", " + l.name;
            std::printf("%-30s %-30s %6.1f %7.1f %7.0f %5d\n", rec->GetName().c_str(), l.name, run.speed, run.distance,
                        run.wheelRpm, run.backwardSteps);
            std::fflush(stdout);
            // The slowest model passes 50 km/h well inside 8 s; a car stuck at the limiter crawls under 1 m/s.
            EXPECT_GT(run.speed, 12.0f) << what;
            EXPECT_GT(run.distance, 40.0f) << what;
            EXPECT_GT(run.wheelRpm, 0.0f) << what;
            EXPECT_EQ(run.backwardSteps, 0) << what << ": the drive wheels turned backwards in gear";
        }
}

}  // namespace
}  // namespace vehicle_test
