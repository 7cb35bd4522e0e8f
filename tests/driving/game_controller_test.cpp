// The demo controller's next car and time scale on their own.
#include "driving/player/GameController.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

TEST_F(VehicleTest, TheDemoControllerWrapsItsCarsAndClampsTheTimeScale) {
    auto* demo = CreateGameObject("GameController")->AddComponent<GameController>();
    EXPECT_EQ(GameController::Instance(), demo);
    EXPECT_FALSE(GameController::SplitScreen());
    demo->SetNextCar();
    EXPECT_FALSE(demo->PlayerCar1) << "no cars: nothing";
    std::vector<CarController*> cars;
    for (int i = 0; i < 3; ++i) {
        Rig r = MakeRig();
        cars.push_back(r.car);
        demo->AllCars.emplace_back(r.car);
    }
    struct Case {
        int from;  // -1: no current car
        int to;
    };
    // Without a current car the result is 1, not 0, the same as when the first car is current.
    // From the last car, index 2, it wraps to 0.
    for (Case c : {Case{-1, 1}, {0, 1}, {1, 2}, {2, 0}}) {
        demo->PlayerCar1 = c.from < 0 ? nullptr : cars[static_cast<std::size_t>(c.from)];
        demo->SetNextCar();
        EXPECT_EQ(demo->PlayerCar1.get(), cars[static_cast<std::size_t>(c.to)]) << c.from;
    }
    Time::timeScale = 1;
    // Changes add up from one case to the next: 1 + 0.5 = 1.5, then 2.5 is cut to 2, 2 - 1.5 =
    // 0.5, and -0.5 is raised to 0.1.
    for (auto [change, scale] : {std::pair{0.5f, 1.5f}, {1.0f, 2.0f}, {-1.5f, 0.5f}, {-1.0f, 0.1f}}) {
        demo->ChangeTimeScale(change);
        EXPECT_NEAR(Time::timeScale, scale, 1e-5f) << change;
    }
    // The time scale is global, so it is put back before the next frame is stepped.
    Time::timeScale = 1;
    Destroy(demo->gameObject());
    Steps(1);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

}  // namespace
}  // namespace vehicle_test
