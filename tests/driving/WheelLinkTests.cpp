// The drivetrain on the game's wheel components: the car accelerates, shifts,
// steers and brakes through the links, and stays finite.
#include <cmath>

#include "driving/vehicle/WheelLinks.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

// Puts the real wheel components under the controller, with suspension and ground contact, where
// the other fixture uses fake wheels. The figures expected here are therefore loose bounds and not
// exact values.
class WheelLinkTest : public VehicleTest {
protected:
    struct Built {
        CarController* car = nullptr;
        ScriptedCarControl* control = nullptr;
        std::vector<Wheel*> wheels;
    };
    static Built Build() {
        Built b;
        GameObject* ground = CreateGameObject("Ground");
        // The strip is 1200 m long and centred at z = 500, so it reaches from -100 to 1100 and
        // leaves the car, which faces +z, plenty of road. Its top is at 0.
        ground->transform()->SetPosition({0, -0.5f, 500});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 1200});
        GameObject* root = CreateGameObject("LinkedCar");
        // Inactive until the wheels, links, gearbox and control are connected, so the components
        // wake up with a complete car.
        root->SetActive(false);
        root->transform()->SetPosition({0, 0.62f, 0});
        root->AddComponent<BoxCollider>()->SetSize({1.8f, 0.5f, 4.2f});
        root->AddComponent<Rigidbody>()->SetMass(1250);
        auto* link = root->AddComponent<WheelVehicleLink>();
        b.control = root->AddComponent<ScriptedCarControl>();
        std::vector<WheelDriveLink*> links;
        const Vector3 at[4] = {{-0.8f, -0.15f, 1.35f}, {0.8f, -0.15f, 1.35f}, {-0.8f, -0.15f, -1.35f}, {0.8f, -0.15f, -1.35f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* go = CreateGameObject("W" + std::to_string(i), root->transform());
            go->transform()->SetLocalPosition(at[i]);
            auto* wc = go->AddComponent<WheelCollider>();
            wc->radius = 0.34f;
            wc->suspensionDistance = 0.2f;
            auto* w = go->AddComponent<Wheel>();
            // The front pair steers in full, while the rear pair drives and takes the hand brake.
            w->SteerPercent = i < 2 ? 1.0f : 0.0f;
            w->DriveWheel = i >= 2;
            w->HandBrakeWheel = i >= 2;
            w->MaxBrakeTorque = 1500;
            auto* l = go->AddComponent<WheelDriveLink>();
            l->wheel = w;
            b.wheels.push_back(w);
            links.push_back(l);
        }
        b.car = root->AddComponent<CarController>();
        for (auto* l : links) b.car->Wheels.push_back(l);
        b.car->Gearbox.GearsRatio = {3.6f, 2.2f, 1.5f, 1.1f, 0.9f};
        b.car->SetCarControl(b.control);
        link->SetCar(b.car);
        root->SetActive(true);
        CarData record;
        // A default record is applied after activation, so it acts on components that have already
        // woken.
        ApplyCarRecord(*b.car, record);
        return b;
    }
};

TEST_F(WheelLinkTest, DrivesShiftsSteersAndBrakesOnTheGameWheels) {
    Built b = Build();
    // The car starts slightly above its resting height; one second lets the suspension settle
    // before grounding is checked.
    Step(1.0f);
    EXPECT_TRUE(b.car->VehicleIsGrounded());
    // The controller sorts its wheels into these lists itself, from the flags set on the wheel
    // components and passed on by the links.
    EXPECT_EQ(b.car->DriveWheels.size(), 2u);
    EXPECT_EQ(b.car->SteeringWheels.size(), 2u);
    b.control->acceleration = 1;
    // Eight seconds at full throttle must be enough to shift up and exceed 15 m/s, which is 54
    // km/h.
    Step(8.0f);
    EXPECT_TRUE(b.car->EngineIsOn());
    EXPECT_GE(b.car->CurrentGear(), 2);
    EXPECT_GT(b.car->CurrentSpeed(), 15.0f);
    b.control->horizontal = 0.5f;
    Step(0.5f);
    EXPECT_GT(b.car->CurrentSteerAngle, 0.5f);
    // Checked at the collider of a front wheel, so the angle is known to have come through the
    // link and not just to exist in the controller.
    EXPECT_GT(b.wheels[0]->WheelCollider()->steerAngle, 0.5f);
    b.control->horizontal = 0;
    b.control->acceleration = 0;
    b.control->brakeReverse = 1;
    // The step limit turns a car that does not stop into a failed check instead of an endless
    // loop. Leaving at 0.3 m/s keeps the pedal from being held on after the car has stopped.
    for (int i = 0; i < 1000 && b.car->CurrentSpeed() > 0.3f; ++i) Steps(1);
    EXPECT_LT(b.car->CurrentSpeed(), 0.5f);
    Vector3 p = b.car->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // An upward component above 0.95 means a tilt of less than about 18 degrees, so the car is
    // still on its wheels.
    EXPECT_GT(b.car->transform()->up().y, 0.95f);
}

}  // namespace
}  // namespace vehicle_test
