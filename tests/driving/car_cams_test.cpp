// The small car cameras and the car manager: switching, the damage shake,
// the car sound level per view and the follow camera's field of view.
#include "driving/player/CarCams.h"
#include "driving/player/CarManager.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

// Three cameras hang under the manager and only index 0 is marked as an outside view, so one
// NextCam from the start means going inside. Gravity is off on the car so that it keeps its height
// while time is stepped.
class CarCamsTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Runtime::Reset();
        manager = CreateGameObject("CarManager")->AddComponent<CarManager>();
        car = CreateGameObject("Car")->AddComponent<FakeCar>();
        car->gameObject()->AddComponent<Rigidbody>()->SetUseGravity(false);
        for (int i = 0; i < 3; ++i) manager->cams.emplace_back(MakeCam<CarCam>(i == 0));
    }
    // The camera object is handed back inactive, with the Camera and the noise on a child lens. A
    // test has to switch it on itself or call something that does.
    template <class T>
    T* MakeCam(bool out) {
        GameObject* go = CreateGameObject("Cam", manager->transform());
        auto* cam = go->AddComponent<T>();
        cam->isOutCam = out;
        GameObject* lens = CreateGameObject("Lens", go->transform());
        lens->AddComponent<Camera>();
        lens->AddComponent<CameraNoise>();
        go->SetActive(false);
        return cam;
    }
    CarManager* manager = nullptr;
    FakeCar* car = nullptr;
};

TEST_F(CarCamsTest, CamerasCycleAndTheOldOneGoesBackHidden) {
    manager->RegisterCar(car);
    CarCam* first = manager->StartCam();
    ASSERT_EQ(first, manager->cams[0].get());
    // Switched on by hand, so the first pass of the loop has a visible camera whose hiding can be
    // checked.
    first->gameObject()->SetActive(true);
    // From index 0 with three cameras, four switches give 1, 2, 0, 1, so the wrap is crossed once.
    // The old camera is read before NextCam because that call replaces currentCam.
    for (int want : {1, 2, 0, 1}) {
        CarCam* old = manager->currentCam.get();
        CarCam* now = manager->NextCam();
        EXPECT_EQ(manager->currentCamIndex, want);
        EXPECT_EQ(now, manager->cams[static_cast<std::size_t>(want)].get());
        EXPECT_EQ(now->car(), car);
        EXPECT_FALSE(old->gameObject()->activeSelf());
        EXPECT_EQ(old->transform()->parent(), manager->transform());
    }
    manager->DeRegisterCar();
    EXPECT_EQ(manager->car(), nullptr);
    // Taking the car away puts it in lastCars; registering the same car again must remove it from
    // there.
    ASSERT_EQ(manager->lastCars.size(), 1u);
    manager->RegisterCar(car);
    EXPECT_TRUE(manager->lastCars.empty());
}

TEST_F(CarCamsTest, DamageShakesTheCurrentCameraOnlyWhileACarIsRegistered) {
    CarCam* cam = manager->cams[0].get();
    cam->gameObject()->SetActive(true);
    manager->currentCam = cam;
    cam->Init(nullptr);
    ASSERT_TRUE(cam->perlin);
    manager->DamageCar();
    Step(0.2f);
    // Amplitude stays at its resting 0.5, the value the shake must also return to later.
    EXPECT_FALSE(cam->isDamage) << "no car: no shake";
    EXPECT_FLOAT_EQ(cam->perlin->AmplitudeGain, 0.5f);

    manager->RegisterCar(car);
    manager->DamageCar();
    EXPECT_TRUE(cam->isDamage);
    Step(0.6f);
    EXPECT_NEAR(cam->perlin->AmplitudeGain, 7.0f, 1e-4f);
    EXPECT_NEAR(cam->perlin->FrequencyGain, 7.0f, 1e-4f);
    // The gains could rise without anything using them, so the lens rotation is checked too.
    EXPECT_GT(cam->perlin->transform()->localEulerAngles().magnitude(), 0.0f) << "the lens moves";
    // This ends 1.6 s after the hit, by which time both gains are back at rest.
    Step(1.0f);
    EXPECT_FALSE(cam->isDamage);
    EXPECT_NEAR(cam->perlin->AmplitudeGain, 0.5f, 1e-4f);
    EXPECT_NEAR(cam->perlin->FrequencyGain, 0.3f, 1e-4f);
}

TEST_F(CarCamsTest, TheCarSoundLevelFollowsTheViewAndTheSettings) {
    struct Case {
        bool outside;
        float out, in, db;
    };
    // Outside the level is out x 40 - 30, inside it is in x 30 - 30. So 0.6 gives -6 dB outside
    // but -12 dB inside, and full volume gives 10 and 0.
    for (Case c : {Case{true, 0.6f, 0.2f, -6}, {false, 0.2f, 0.6f, -12}, {true, 1, 0, 10}, {false, 1, 1, 0}, {true, 0, 1, -30}})
        EXPECT_NEAR(CarManager::CarSoundLevel(c.outside, c.out, c.in), c.db, 1e-4f);

    auto mixer = AudioMixer::Create("Master");
    mixer->ExposeVolume("volume", mixer->AddGroup("Cars"));
    manager->masterMixer = mixer;
    manager->RegisterCar(car);
    manager->StartCam();  // the first camera looks from outside: 0.6 x 40 - 30
    Step(0.5f);
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("volume", db));
    EXPECT_NEAR(db, -6.0f, 1e-3f);
    // -12 dB fits an inside setting of 0.6: 0.6 x 30 - 30.
    manager->NextCam();  // inside
    Step(0.5f);
    mixer->GetFloat("volume", db);
    EXPECT_NEAR(db, -12.0f, 1e-3f);
}

TEST_F(CarCamsTest, TheFollowCameraWidensWithSpeedAndStaysBehind) {
    // This camera is not put in manager->cams, so Init alone has to switch it on.
    auto* follow = MakeCam<NewCameraFollowPlayer>(true);
    follow->Init(car);
    EXPECT_TRUE(follow->gameObject()->activeSelf());
    // The first two cases rise by half a degree per unit of speed. At 90 that would give 105, so
    // the last case shows the view being held at 90.
    for (auto [speed, fov] : {std::pair{0.0f, 60.0f}, {20.0f, 70.0f}, {90.0f, 90.0f}}) {
        car->gameObject()->GetComponent<Rigidbody>()->SetVelocity({0, 0, speed});
        Steps(3);
        EXPECT_NEAR(follow->cam->fieldOfView, fov, 0.5f) << speed;
    }
    car->gameObject()->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    // Three seconds at rest let the camera settle. The car was driven along +z, so behind it means
    // a negative z.
    Step(3.0f);
    const Vector3 rel = follow->transform()->position() - car->transform()->position();
    EXPECT_LT(rel.z, -4.0f) << "behind the car";
    EXPECT_GT(rel.y, 0.5f) << "above it";
}

}  // namespace
}  // namespace vehicle_test
