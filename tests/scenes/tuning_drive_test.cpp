// A catalogue car driven on a long flat strip before and after the tuning
// bay fits its racing kit: the kit's engine and gearbox make it reach
// 100 km/h sooner and run faster at the top.
#include <gtest/gtest.h>

#include <cstdio>

#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/PoolManager.h"
#include "core/money/CashCalls.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "scenes/cars/CarTemplates.h"
#include "services/TuningArea.h"
#include "services/TuningPanel.h"
#include "support/ProcessState.h"
#include "ui/player/GameLayers.h"

namespace {

using Kit = CarData::CarKit;
using ID = ICar::CarStateID;

// A car that never reaches 100 km/h keeps zeroTo100 at -1, which the test's checks for a time
// above zero turn down.
struct Figures {
    float zeroTo100 = -1;  // s
    float topSpeed = 0;    // km/h
};

class TuningDrive : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        GameLayers::Setup();
        auto* ground = engine::CreateGameObject("Strip");
        ground->transform()->SetPosition({0, -0.5f, 1400});
        // Centred at z 1400 and 3000 long, the strip runs from z -100 to 2900. Its top lies at y
        // 0, and its 80 m width holds both lanes, x -20 and x 20.
        ground->AddComponent<engine::BoxCollider>()->SetSize({80, 1, 3000});
        pool = engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        ASSERT_TRUE(cars);
        cartemplates::AssignTemplates(*cars);
        CashManager::InitCash(1000000);
    }
    void TearDown() override { carlot::test::ResetProcessState(); }

    // Null when the pool hands out no car, so callers must check. The 60 steps let the car drop
    // from 0.8 m and settle before anything is measured.
    BaseCar* Place(const std::shared_ptr<CarData>& e, float x) {
        auto* obj = pool->GetCar(e, {x, 0.8f, 0}, engine::Quaternion::identity());
        auto* car = obj ? obj->GetComponent<BaseCar>() : nullptr;
        if (car) car->CarSaveLoadController()->Load();
        Steps(60);
        return car;
    }
    // Each frame lasts exactly one fixed step, so the time Drive adds up is simulated time,
    // whatever the machine's speed.
    static void Steps(int n) { engine::Runtime::Current().StepFrames(n, engine::Time::fixedDeltaTime); }

    // Full throttle from a standstill for up to 60 s.
    static Figures Drive(BaseCar* car) {
        Figures f;
        auto* vehicle = car->GetComponentInChildren<VQ::CarController>();
        if (!vehicle) return f;
        car->SetState(ID::Drive);
        auto* control = vehicle->gameObject()->AddComponent<VQ::ScriptedCarControl>();
        vehicle->SetCarControl(control);
        Steps(30);
        control->acceleration = 1;
        const float dt = engine::Time::fixedDeltaTime;
        // Seconds since the top speed last rose; four of them end the run early.
        float stableFor = 0;
        for (float t = 0; t < 60.0f && stableFor < 4.0f; t += dt) {
            Steps(1);
            const float kmh = vehicle->CurrentSpeed() * 3.6f;
            // Only the first crossing counts. t grows after the body, so the time noted is that of
            // the step's start, the same for both cars.
            if (f.zeroTo100 < 0 && kmh >= 100) f.zeroTo100 = t;
            // Measured against the stored top, so slow gains still add up: with 200.00 stored,
            // 200.04 counts as stable, while a later 200.06 becomes the new top and restarts the
            // four seconds.
            if (kmh > f.topSpeed + 0.05f) {
                f.topSpeed = kmh;
                stableFor = 0;
            } else {
                stableFor += dt;
            }
            // Stops 200 m before the strip ends; the top speed is then the highest seen so far.
            if (vehicle->transform()->position().z > 2700) break;
        }
        // The car stays in the scene while later steps run, so it must not keep accelerating.
        control->acceleration = 0;
        return f;
    }

    // The racing kit bought at a bare bay through the kit list's cash button.
    static void FitRacingKit(BaseCar* car) {
        auto* bayGo = engine::CreateGameObject("Bay");
        auto* bay = bayGo->AddComponent<TuningArea>();
        bay->carTrigger = engine::CreateGameObject("Trigger", bayGo->transform())->AddComponent<CarTrigger>();
        // The car is set in the trigger by hand, so it needn't drive into the bay.
        bay->carTrigger->triggerCar = car;
        bay->InteractArea();
        auto* root = engine::CreateGameObject("TuningPanelRoot");
        auto* panel = engine::CreateGameObject("TuningPanel", root->transform())->AddComponent<TuningPanel>();
        auto* slotGo = engine::CreateGameObject("RacingSlot");
        auto* slot = slotGo->AddComponent<TuningSlot>();
        slot->kit = Kit::RacingKit;
        slot->buyButton = engine::CreateGameObject("Buy", slotGo->transform());
        slot->notAddablePanel = engine::CreateGameObject("NotAddable", slotGo->transform());
        panel->wheelKits[1] = slot;
        panel->InstallSections();
        panel->Init(PanelData(bay));
        // A failure here leaves only this helper; the test goes on, and its own kit checks fail
        // too.
        ASSERT_TRUE(slot->BuyShown());
        slot->Buy();
        panel->Close();
    }

    PoolManager* pool = nullptr;
    std::shared_ptr<CarsData> cars;
};

TEST_F(TuningDrive, RacingKitCutsTheSprintAndRaisesTheTopSpeed) {
    std::shared_ptr<CarData> model;
    // The first catalogue car that can take the kit and doesn't already have it, so that the
    // purchase changes something.
    for (const auto& e : cars->cars)
        if (e && e->AddableKitForTuning(Kit::RacingKit) && !e->CheckHaveKit(Kit::RacingKit)) {
            model = e;
            break;
        }
    ASSERT_TRUE(model);
    BaseCar* stock = Place(model, -20);
    ASSERT_TRUE(stock);
    const Figures before = Drive(stock);

    // A second car from the same record, 40 m to the side of the first, which still stands in the
    // scene.
    BaseCar* tuned = Place(model, 20);
    ASSERT_TRUE(tuned);
    FitRacingKit(tuned);
    EXPECT_TRUE(tuned->GetCarData()->CheckHaveKit(Kit::RacingKit));
    EXPECT_EQ(tuned->GetCarData()->currentWheelType, 1);
    EXPECT_GT(tuned->GetCarData()->modifiedIncurred, 0.0f);
    const Figures after = Drive(tuned);

    std::printf("%s: 0-100 %.2f s -> %.2f s, top %.1f -> %.1f km/h\n", model->GetName().c_str(),
                before.zeroTo100, after.zeroTo100, before.topSpeed, after.topSpeed);
    // Without these checks a tuned car that never reached 100 km/h would pass as quicker, since -1
    // is below any real time.
    ASSERT_GT(before.zeroTo100, 0.0f);
    ASSERT_GT(after.zeroTo100, 0.0f);
    EXPECT_LT(after.zeroTo100, before.zeroTo100);
    // The 2 km/h margin is well above the 0.05 km/h that Drive may leave unrecorded.
    EXPECT_GT(after.topSpeed, before.topSpeed + 2.0f);
}

}  // namespace
