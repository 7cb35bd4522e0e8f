// A played drive in the town as the scene builders lay it out: get into the
// owned car at the east end of the office yard, drive it with the keys of the
// Car map around the office block and back, with the HUD and the camera on,
// stop and get out with the exit key.
#include <gtest/gtest.h>

#include "support/KeyDriving.h"
#include "support/SceneTest.h"
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "online/RemoteConfigService.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "driving/player/CameraController.h"
#include "driving/player/CarControllerInput.h"
#include "driving/player/CarStateUI.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "online/GameAnalyticsEventManager.h"
#include "scenes/Scenes.h"
#include "ui/input/InputManager.h"
#include "ui/input/InputReader.h"
#include "ui/panels/UI_Manager.h"

namespace {

namespace fs = std::filesystem;
using engine::Input;
using engine::Key;
using engine::Vector3;

class TownDriveTest : public carlot::test::SceneTest {
protected:
    TownDriveTest() : SceneTest("carlot_drive") {}
    void SetUp() override {
        SceneTest::SetUp();
        StartedGame();
    }
    static void Tap(Key k) {
        Input::InjectKey(k, true);
        Frames(1);
        Input::InjectKey(k, false);
        Frames(1);
    }
    static void Hold(Key k, bool down) { Input::InjectKey(k, down); }
};

TEST_F(TownDriveTest, GetInDriveAroundTheOfficeBlockWithHudAndCameraAndGetOut) {
    engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameScene));
    auto saver = [] { return engine::FindObjectOfType<GameSaver>(); };
    for (int i = 0; i < 300 && !(saver() && saver()->loadFinished()); ++i) Frames(6);
    ASSERT_TRUE(saver() && saver()->loadFinished());
    // The owned car at the east end of the yard, once it stands.
    BaseCar* car = nullptr;
    for (BaseCar* c : engine::FindObjectsOfType<BaseCar>())
        if (!car || c->transform()->position().x > car->transform()->position().x) car = c;
    ASSERT_TRUE(car);
    for (int i = 0; i < 600 && !car->CarStateMachine()->IsIdle(); ++i) Frames(1);
    ASSERT_TRUE(car->CarStateMachine()->IsIdle());
    VQ::PlayerController* rig = VQ::PlayerController::Instance();
    ASSERT_TRUE(rig);
    EXPECT_FALSE(rig->gameObject()->activeSelf());  // waits hidden until a car is taken

    car->CarSettings()->enterDoor->OnInteract();
    Frames(2);
    ASSERT_TRUE(car->CarStateMachine()->IsDrive());
    auto* vehicle = rig->carController();
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(vehicle->CarControl(), rig->CarControllerInput.get());
    EXPECT_EQ(InputManager::Instance()->currentInputType(), InputManager::InputType::Car);
    EXPECT_TRUE(rig->cameraController->CarVirtualCamera->enabled());
    EXPECT_TRUE(rig->carStateUI->gameObject()->activeInHierarchy());
    EXPECT_TRUE(rig->CanExitFromCar());

    // Round the office block clockwise seen from above, on keys only.
    const Vector3 start = vehicle->transform()->position();
    // West of the caravan and its bed on the way back north.
    std::vector<carlot::test::DrivePoint> route;
    for (const Vector3& at : {Vector3{18, 0, 3.5f}, Vector3{45, 0, 3}, Vector3{46, 0, -32}, Vector3{-6, 0, -34},
                              Vector3{-12, 0, -22}, Vector3{-12, 0, -8}, Vector3{-2, 0, 2.5f}})
        route.push_back({at, 11.0f});  // m/s
    float topSpeed = 0;  // km/h
    const bool arrived = carlot::test::DriveAlong(vehicle, route, 5.0f, 60 * 120, [&] {
        topSpeed = std::max(topSpeed, vehicle->SpeedInHour());
        return false;
    });
    scenekit::KeyDriver::Release();
    EXPECT_TRUE(arrived) << "stuck near " << carlot::test::Where(vehicle);
    EXPECT_TRUE(vehicle->EngineIsOn());  // started by the throttle
    // Brake to a stop; the HUD shows the speed in whole km/h.
    Hold(Key::S, true);
    for (int i = 0; i < 60 * 10 && vehicle->CurrentSpeed() > 0.3f; ++i) Frames(1);
    Hold(Key::S, false);
    Frames(30);
    const Vector3 end = vehicle->transform()->position();
    std::printf("round the block: top %.0f km/h, back %.1f m from the start\n", topSpeed,
                std::sqrt((end.x - start.x) * (end.x - start.x) + (end.z - start.z) * (end.z - start.z)));
    EXPECT_GT(topSpeed, 25.0f);
    EXPECT_LT(std::hypot(end.x - start.x, end.z - start.z), 25.0f);  // back by the yard
    // The text refreshes every tenth of a second, so it may lag a creeping car by a little.
    EXPECT_NEAR(std::stoi(rig->carStateUI->CurrentSpeedText->text), vehicle->SpeedInHour(), 1.5f);
    EXPECT_FALSE(rig->carStateUI->CurrentGearText->text.empty());

    // Out with the exit key of the Car map, back on the HUD without a complaint.
    engine::LogCapture log;
    Tap(Key::F);
    Frames(2);
    for (const auto& line : log.Lines()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
    EXPECT_EQ(EventManager::UIEvents.UIManager()->state, UI_Manager::State::GamePanel);
    EXPECT_FALSE(rig->gameObject()->activeSelf());
    EXPECT_FALSE(vehicle->IsPlayerVehicle);
    EXPECT_EQ(vehicle->CarControl(), nullptr);
    engine::GameObject* player = EventManager::PlayerEvents.Player.get();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(InputManager::Instance()->currentInputType(), InputManager::InputType::Player);
    EXPECT_FALSE(car->CarStateMachine()->IsDrive());
}

}  // namespace
