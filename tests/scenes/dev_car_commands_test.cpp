// The developer panel's car commands in a small world with the real catalogue:
// where a spawned car goes and in which state, a free purchase, spawn-all's
// line in the office and its record, and the repair ray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/PoolManager.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "office/Office.h"
#include "model/progression/ExpData.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "scenes/DevCarCommands.h"
#include "scenes/cars/CarTemplates.h"
#include "ui/dev/DevPanel.h"
#include "ui/player/GameLayers.h"
#include "support/ProcessState.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using ID = ICar::CarStateID;

// Each test gets a fresh small world: flat ground, a car pool, the catalogue with its templates, a
// player, and one object carrying both the developer panel and the commands under test. The
// player's pose and the starting cash set here are the base of the figures the tests expect, so
// changing either means reworking them.
class DevCars : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        CashManager::InitCash(5000.0f);
        GameLayers::Setup();
        auto* ground = engine::CreateGameObject("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        // One metre thick and centred at y = -0.5, so the top face lies at y = 0. It reaches 200 m
        // each way from the origin; a row starting at x = 13 with 4 m steps has room for 47 cars.
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
        pool = engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        ASSERT_TRUE(catalogue);
        ASSERT_FALSE(catalogue->cars.empty());
        cartemplates::AssignTemplates(*catalogue);
        player = engine::CreateGameObject("Player");
        // A yaw of 90 degrees turns the forward axis from +z to +x, so "ahead" in the tests means
        // a growing x with z staying at 5.
        player->transform()->SetPositionAndRotation({10, 0, 5}, Quaternion::Euler(0, 90, 0));
        EventManager::PlayerEvents.Player = player;
        auto* go = engine::CreateGameObject("Dev");
        panel = go->AddComponent<DevPanel>();
        panel->carData = engine::UI::Create<engine::Dropdown>("CarData", go->transform());
        panel->isDrivable = engine::UI::Create<engine::Toggle>("IsDrivable", go->transform());
        commands = go->AddComponent<DevCarCommands>();
        // The panel, its widgets and the pool are connected before the frame below is stepped,
        // since the tests use the commands and read the car list straight after set-up.
        commands->panel = panel;
        commands->pool = pool;
        engine::Runtime::Current().StepFrames(1);
        EventManager::OfficeEvents.BuyCar.Add(this, [this](ICar*) { ++boughtNotices; });
        // Taken as a baseline rather than cleared: if the store already holds 4, one purchase
        // makes it 5 and BoughtToday() gives 1.
        boughtBefore = engine::PlayerPrefs::GetInt("DailyBoughtCar", 0);
    }
    // Cars the day's statistics counted since the set-up (the store outlives a test).
    int BoughtToday() const { return engine::PlayerPrefs::GetInt("DailyBoughtCar", 0) - boughtBefore; }
    int boughtBefore = 0;
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    PoolManager* pool = nullptr;
    std::shared_ptr<CarsData> catalogue;
    engine::GameObject* player = nullptr;
    DevPanel* panel = nullptr;
    DevCarCommands* commands = nullptr;
    int boughtNotices = 0;
};

TEST_F(DevCars, TheCarListHoldsTheCatalogueInOrder) {
    // The sizes are asserted first, so the loop can index the options by catalogue position
    // without running past their end.
    ASSERT_EQ(panel->carData->options.size(), catalogue->cars.size());
    for (std::size_t i = 0; i < catalogue->cars.size(); ++i)
        EXPECT_EQ(panel->carData->options[i].text, catalogue->cars[i]->GetName());
}

TEST_F(DevCars, CreateCarWithTheToggleOffIsAUsedCarThreeMetresAhead) {
    panel->isDrivable->SetIsOnWithoutNotify(false);
    BaseCar* car = commands->CreateCar();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Buyable);
    const Vector3 p = car->transform()->position();
    EXPECT_NEAR(p.x, 13.0f, 1e-3f);  // facing +x from (10, 0, 5)
    EXPECT_NEAR(p.z, 5.0f, 1e-3f);
    // The car's yaw relative to the player's 90 degrees, with 720 added so that fmod gets a
    // positive number. A car at yaw 0 gives 0 - 90 + 720 = 630, which wraps to 270: it stands
    // across the player's view. That is far from the 0/360 seam, where a tiny error would break
    // the comparison.
    const float turned = std::fmod(car->transform()->rotation().eulerAngles().y - 90.0f + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 270.0f, 1e-2f);
    EXPECT_EQ(boughtNotices, 0);
    EXPECT_EQ(BoughtToday(), 0);
}

TEST_F(DevCars, CreateCarWithTheToggleOnLeavesCashUnchangedAndCountsOneBought) {
    auto damaged = catalogue->cars.front();
    panel->isDrivable->SetIsOnWithoutNotify(true);
    BaseCar* car = commands->CreateCar();
    ASSERT_TRUE(car);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 5000.0f);
    // The stored daily count and the BuyCar event are checked separately, as one could change
    // without the other.
    EXPECT_EQ(BoughtToday(), 1);
    EXPECT_EQ(boughtNotices, 1);
    EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Idle);
    ASSERT_TRUE(car->GetCarData());
    EXPECT_NE(car->GetCarData(), damaged);  // a clean copy, not the catalogue entry
    EXPECT_FLOAT_EQ(car->GetCarData()->damageValue, 0.0f);
    EXPECT_FLOAT_EQ(car->GetCarData()->fuelValue, 100.0f);
}

TEST_F(DevCars, SpawnAllCarsLinesThemUpInTheOfficeAndWritesItsRecord) {
    const auto dir = std::filesystem::temp_directory_path() / "carlot_dev_spawn_all";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Points the game's data folder at the directory just emptied, so records from an earlier run
    // cannot be picked up there.
    engine::Application::SetPersistentDataPath(dir.string());
    auto game = std::make_shared<GameData>();
    GameDataHandler::SetGameData(game);
    auto* office = engine::CreateGameObject("Office")->AddComponent<Office>();
    int exp = 0;
    EventManager::SkillEvents.AddExp.Add(this, [&](ExpData::ExpType t) {
        if (t == ExpData::ExpType::buyCar) ++exp;
    });
    const int n = commands->SpawnAllCars();
    ASSERT_EQ(n, static_cast<int>(catalogue->cars.size()));
    EXPECT_EQ(static_cast<int>(office->allCars.size()), n);
    EXPECT_EQ(static_cast<int>(game->officeData->carsData.size()), n);
    EXPECT_EQ(exp, n);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 5000.0f);
    // Unlike a single drivable car from CreateCar, this command raises no purchase event and
    // leaves the daily count alone, though it still awards buyCar experience once per car.
    EXPECT_EQ(boughtNotices, 0);  // no statistics for these
    EXPECT_EQ(BoughtToday(), 0);
    auto all = engine::FindObjectsOfType<BaseCar>();
    ASSERT_EQ(static_cast<int>(all.size()), n);
    std::vector<float> ahead;
    for (auto* car : all) {
        EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Idle);
        EXPECT_NEAR(car->transform()->position().z, 5.0f, 1e-3f);
        ahead.push_back(car->transform()->position().x - 10.0f);
    }
    // The search promises no spawn order, so the distances are sorted before being matched with
    // the row: car 0 at 3 m, car 1 at 7 m, car 2 at 11 m.
    std::sort(ahead.begin(), ahead.end());
    for (int i = 0; i < n; ++i) EXPECT_NEAR(ahead[i], 3.0f + 4.0f * i, 1e-3f);
}

TEST_F(DevCars, RepairCarFixesOnlyACarWithinThreeMetresInFront) {
    struct Case {
        float gap;  // m from the camera to the car's side
        bool repaired;
    };
    const Case cases[] = {{1.0f, true}, {6.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // The framework runs SetUp once per test, not per case, so the world is rebuilt by hand
        // here. SetUp also renews the pool, catalogue and commands pointers, which would otherwise
        // refer to the previous world.
        engine::Runtime::Reset();
        SetUp();
        auto* obj = pool->GetCar(catalogue->cars.front(), {0, 0.8f, 0}, Quaternion::identity());
        ASSERT_TRUE(obj);
        BaseCar* car = obj->GetComponent<BaseCar>();
        // Gives the car its own clean data first, so the damage added below is not written into
        // the catalogue entry it was made from.
        car->SetCarData(car->GetBackUpCarData()->CreateClearData(*car->GetBackUpCarData()));
        car->GetCarData()->damageValue = 60.0f;
        car->GetCarData()->damagedParts.push_back(
            CarPartObject(CarPartController::CarPartID::Hood, CarPartController::CarPartState::Changed));
        engine::Runtime::Current().StepFrames(2);
        auto* camGo = engine::CreateGameObject("Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<engine::Camera>();
        // Looking along -x at the car's right side (about 1 m from its centre).
        camGo->transform()->SetPositionAndRotation({1.0f + c.gap, 0.8f, 0}, Quaternion::Euler(0, -90, 0));
        BaseCar* hit = commands->RepairCar();
        // In the far case the result only has to differ from this car; the untouched damage value
        // and part list below show that nothing was repaired.
        EXPECT_EQ(hit == car, c.repaired);
        EXPECT_FLOAT_EQ(car->GetCarData()->damageValue, c.repaired ? 0.0f : 60.0f);
        EXPECT_EQ(car->GetCarData()->damagedParts.empty(), c.repaired);
        if (c.repaired) {
            EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Exit);
        }
    }
}

}  // namespace
