// Twenty seeds of hard driving in the town as the scene builders lay it out:
// a scripted driver takes the owned car over the roads, the forecourts, the
// yards and the grass at up to its top speed, with hard turns and crashes.
// No car or wheel ever drops below the ground, nothing turns NaN, and every
// car ends standing on the ground.
#include <gtest/gtest.h>

#include "support/SceneTest.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "core/save/GameSaver.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "driving/wheels/Wheel.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "ui/player/GameLayers.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vector3;

class TownDriveSoak : public carlot::test::SceneTest {
protected:
    TownDriveSoak() : SceneTest("carlot_drive_soak") {}

    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    struct Run {
        int waypoints = 0;
        float topKmh = 0;
        float lowest = 1e9f;  // m, lowest car or wheel height seen
        bool finite = true;
        bool grounded = false;
    };

    static Run Drive(unsigned seed, float seconds) {
        Run run;
        StartedGame();
        engine::Random::InitState((int)seed);
        engine::Runtime::Current().LoadSceneNow(kTown);
        auto saver = [] { return engine::FindObjectOfType<GameSaver>(); };
        for (int i = 0; i < 300 && !(saver() && saver()->loadFinished()); ++i) Frames(6);
        BaseCar* car = nullptr;
        for (BaseCar* c : engine::FindObjectsOfType<BaseCar>())
            if (!car || c->transform()->position().x > car->transform()->position().x) car = c;
        if (!car) return run;
        for (int i = 0; i < 600 && !car->CarStateMachine()->IsIdle(); ++i) Frames(1);
        car->CarSettings()->enterDoor->OnInteract();
        Frames(2);
        VQ::PlayerController* rig = VQ::PlayerController::Instance();
        VQ::CarController* vehicle = rig ? rig->carController() : nullptr;
        if (!vehicle) return run;
        auto wheels = vehicle->GetComponentsInChildren<VQ::Wheel>();
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> xs(-60, 60), zs(-45, 45), pace(6, 60);
        Vector3 target(xs(rng), 0, zs(rng));
        float want = pace(rng);
        for (int frame = 0; frame < (int)(seconds * 60); ++frame) {
            const Vector3 p = vehicle->transform()->position();
            Vector3 to = target - p;
            to.y = 0;
            if (std::hypot(to.x, to.z) < 6.0f || frame % (60 * 12) == 0) {
                ++run.waypoints;
                target = Vector3(xs(rng), 0, zs(rng));
                want = pace(rng);
            }
            Vector3 f = vehicle->transform()->forward();
            f.y = 0;
            const float angle = Vector3::SignedAngle(f, to, Vector3::up());
            Input::InjectKey(Key::D, angle > 4);
            Input::InjectKey(Key::A, angle < -4);
            const float speed = vehicle->CurrentSpeed();
            Input::InjectKey(Key::W, speed < want);
            Input::InjectKey(Key::S, speed > want + 4);
            // A hard hand-brake turn now and then.
            Input::InjectKey(Key::Space, std::fabs(angle) > 70 && speed > 12);
            Frames(1);
            run.topKmh = std::max(run.topKmh, speed * 3.6f);
            if (!Finite(p) || !std::isfinite(vehicle->EngineRPM)) run.finite = false;
            run.lowest = std::min(run.lowest, p.y);
            for (auto* w : wheels) run.lowest = std::min(run.lowest, w->transform()->position().y);
            if (!run.finite) break;
        }
        for (Key k : {Key::W, Key::A, Key::D, Key::Space}) Input::InjectKey(k, false);
        Input::InjectKey(Key::S, true);
        Frames(60 * 8);
        Input::InjectKey(Key::S, false);
        const Vector3 end = vehicle->transform()->position();
        engine::RaycastHit hit;
        const int mask = GameLayers::WorldMask & ~(1 << GameLayers::Car) & ~(1 << GameLayers::Interact);
        run.grounded = engine::Physics::Raycast(end + Vector3::up() * 0.5f, Vector3::down(), hit, 3.0f, mask,
                                                engine::QueryTriggerInteraction::Ignore);
        return run;
    }
};

TEST_F(TownDriveSoak, LongSoakTwentySeeds) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Run run = Drive(seed, 90.0f);
        std::printf("seed %2u: %d waypoints, top %.0f km/h, lowest %.2f m, %s\n", seed, run.waypoints, run.topKmh,
                    run.lowest, run.grounded ? "ends on the ground" : "ends off the ground");
        std::fflush(stdout);
        EXPECT_TRUE(run.finite);
        EXPECT_GT(run.waypoints, 3);
        EXPECT_GT(run.lowest, -0.6f);
        EXPECT_TRUE(run.grounded);
    }
}

}  // namespace
