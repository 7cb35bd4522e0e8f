// The town as the scene builders lay it out stands on solid ground
// everywhere: a grid cast down from above over everything drawn finds ground
// under every point, and a car or the player below the ground is put back.
#include <gtest/gtest.h>

#include "support/SceneTest.h"
#include "support/OfficeCars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/hub/PlayerEvents.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "office/FallSaver.h"
#include "ui/player/GameLayers.h"

namespace {

using engine::Vector3;

class TownGroundTest : public carlot::test::SceneTest {
protected:
    TownGroundTest() : SceneTest("carlot_ground") {}
    void SetUp() override {
        SceneTest::SetUp();
        StartedGame();
        engine::Runtime::Current().LoadSceneNow(kTown);
        auto saver = [] { return engine::FindObjectOfType<GameSaver>(); };
        for (int i = 0; i < 300 && !(saver() && saver()->loadFinished()); ++i) Frames(6);
        ASSERT_TRUE(saver() && saver()->loadFinished());
    }
};

TEST_F(TownGroundTest, EveryPointOfTheTownHasGroundUnderIt) {
    // The town's bounds: everything drawn at ground level.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (auto* r : engine::FindObjectsOfType<engine::Renderer>()) {
        const auto b = r->bounds();
        if (b.max().y < -1.0f || b.min().y > 3.0f) continue;  // sky, far scenery
        minX = std::min(minX, b.min().x), maxX = std::max(maxX, b.max().x);
        minZ = std::min(minZ, b.min().z), maxZ = std::max(maxZ, b.max().z);
    }
    ASSERT_LT(minX, maxX);
    std::printf("town bounds x %.0f..%.0f, z %.0f..%.0f\n", minX, maxX, minZ, maxZ);
    const int mask = GameLayers::WorldMask & ~(1 << GameLayers::Car) & ~(1 << GameLayers::Interact);
    int points = 0, holes = 0;
    for (float x = minX + 0.5f; x < maxX; x += 2.0f)
        for (float z = minZ + 0.5f; z < maxZ; z += 2.0f) {
            ++points;
            engine::RaycastHit hit;
            const bool ground = engine::Physics::Raycast({x, 60, z}, Vector3::down(), hit, 62.0f, mask,
                                                         engine::QueryTriggerInteraction::Ignore);
            if (!ground || hit.point.y < -0.5f) {
                if (++holes <= 10) ADD_FAILURE() << "no ground at " << x << ", " << z;
            }
        }
    std::printf("%d points cast, %d without ground\n", points, holes);
    EXPECT_GT(points, 1000);
    EXPECT_EQ(holes, 0);
}

TEST_F(TownGroundTest, ACarAndThePlayerBelowTheGroundArePutBackOnTheTown) {
    auto* saver = engine::FindObjectOfType<FallSaver>();
    ASSERT_TRUE(saver);
    BaseCar* car = carlot::test::EasternmostCar();
    ASSERT_TRUE(car);
    engine::Rigidbody* body = car->Rigidbody();
    ASSERT_TRUE(body);
    // Falling far and fast under the town, as through a hole in the ground.
    body->SetPosition({40, -50, 30});
    car->transform()->SetPosition({40, -50, 30});
    body->SetVelocity({0, -400, 0});
    engine::GameObject* player = EventManager::PlayerEvents.Player.get();
    ASSERT_TRUE(player);
    player->transform()->SetPosition({-20, -60, -10});
    Frames(10);
    const Vector3 c = car->transform()->position();
    const Vector3 p = player->transform()->position();
    std::printf("car back at %.1f, %.1f, %.1f; player at %.1f, %.1f, %.1f\n", c.x, c.y, c.z, p.x, p.y, p.z);
    EXPECT_GE(saver->saved, 2);
    EXPECT_GT(c.y, -1.0f);
    EXPECT_LT(c.y, 3.0f);
    EXPECT_NEAR(c.z, 2.0f, 4.5f);  // on the main road
    EXPECT_GT(p.y, -1.0f);
    Frames(120);
    EXPECT_GT(car->transform()->position().y, -1.0f);
    EXPECT_LT(body->velocity().magnitude(), 10.0f);
}

// The grass and the main road end at 100 m; a car driven at the end at
// speed stays in the town rather than dropping off the edge.
TEST_F(TownGroundTest, ACarDrivenAtTheWorldsEdgeStaysOnTheGround) {
    BaseCar* car = carlot::test::EasternmostCar();
    ASSERT_TRUE(car);
    for (int i = 0; i < 600 && !car->CarStateMachine()->IsIdle(); ++i) Frames(1);
    car->CarSettings()->enterDoor->OnInteract();
    Frames(2);
    engine::Rigidbody* body = car->Rigidbody();
    ASSERT_TRUE(body);
    ASSERT_FALSE(body->isKinematic()) << "driven, the car's body moves";
    const struct {
        const char* name;
        Vector3 from, velocity;  // m, m/s
    } cases[] = {
        {"the main road's east end", {94, 0.8f, 2}, {17, 0, 0}},
        {"the main road's west end", {-94, 0.8f, 2}, {-17, 0, 0}},
        {"the grass's north edge", {10, 0.8f, 94}, {0, 0, 17}},
        {"the grass's south edge", {10, 0.8f, -94}, {0, 0, -17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        body->SetPosition(c.from);
        car->transform()->SetPosition(c.from);
        body->SetVelocity(c.velocity);
        float lowest = 1e9f;
        for (int f = 0; f < 120; ++f) {
            Frames(1);
            lowest = std::min(lowest, car->transform()->position().y);
        }
        const Vector3 end = car->transform()->position();
        EXPECT_GT(lowest, -0.6f);
        EXPECT_LT(std::max(std::fabs(end.x), std::fabs(end.z)), 100.0f);
        body->SetVelocity({0, 0, 0});
    }
}

}  // namespace
