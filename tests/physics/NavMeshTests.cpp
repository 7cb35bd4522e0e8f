#include "engine/nav/NavMesh.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A 20 x 20 m floor with a wall across the middle that leaves a gap at +x:
// the wall runs along z = 0 from x = -10 to x = 6.
class NavMeshTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        StaticBox("Wall", {-2, 1.5f, 0}, {16, 3, 0.5f});
        ASSERT_TRUE(NavMesh::BakeScene());
    }
    static float PathLength(const Vector3& from, const std::vector<Vector3>& c) {
        float d = 0;
        Vector3 p = from;
        for (const auto& q : c) d += Vector3::Distance(p, q), p = q;
        return d;
    }
};

TEST_F(NavMeshTest, SamplesNearTheFloorAndFailsCleanlyOffIt) {
    struct Case {
        Vector3 at;
        float radius;
        bool found;
    } cases[] = {
        {{0, 0, 5}, 1.0f, true},       // on the floor
        {{0, 1.5f, 5}, 2.0f, true},    // above it, within reach
        {{0, 1.5f, 5}, 1.0f, false},   // above it, out of reach
        {{50, 0, 50}, 3.0f, false},    // far off the floor
        {{-2, 3.2f, 0}, 0.5f, false},  // on the wall's top: too narrow to stand on
        {{0, 0, 5}, 0.0f, false},      // no radius
    };
    for (const auto& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.at, hit, c.radius), c.found) << c.at.x << "," << c.at.y << "," << c.at.z;
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
            EXPECT_LE(hit.distance, c.radius);
        }
    }
}

TEST_F(NavMeshTest, PathGoesAroundTheWallThroughTheGap) {
    const Vector3 from{-6, 0, -4}, to{-6, 0, 4};
    std::vector<Vector3> corners;
    bool complete = false;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, corners, &complete));
    EXPECT_TRUE(complete);
    // The straight line is 8 m; the way round the wall's end at x = 6 is far longer.
    EXPECT_GT(PathLength(from, corners), 2 * 12.0f);
    bool passesGap = false;
    for (const auto& c : corners) passesGap |= c.x > 6.0f;
    EXPECT_TRUE(passesGap);
    EXPECT_NEAR(Vector3::Distance(corners.back(), to), 0.0f, 0.3f);
}

TEST_F(NavMeshTest, NoMeshMeansNoPathAndNoSample) {
    NavMesh::Clear();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 5}, hit, 2.0f));
    std::vector<Vector3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 5}, {0, 0, -5}, corners));
    EXPECT_TRUE(corners.empty());
    // An empty scene bakes nothing.
    Runtime::Reset();
    EXPECT_FALSE(NavMesh::BakeScene());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f));
}

TEST_F(NavMeshTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    struct Case {
        float stopping;  // m
    } cases[] = {{0.0f}, {1.0f}, {2.5f}};
    for (const auto& c : cases) {
        GameObject* walker = CreateGameObject("Walker");
        walker->transform()->SetPosition({-6, 0, -4});
        auto* agent = walker->AddComponent<NavMeshAgent>();
        agent->speed = 2.0f;
        agent->stoppingDistance = c.stopping;
        const Vector3 goal{-6, 0, 4};
        ASSERT_TRUE(agent->SetDestination(goal));
        float maxStep = 0;
        Vector3 last = walker->transform()->position();
        bool crossedWall = false;
        for (int i = 0; i < 60 * 40 && !agent->arrived(); ++i) {
            Runtime::Current().Step(1.0f / 60.0f);
            const Vector3 p = walker->transform()->position();
            // Horizontal: the first step also settles him onto the mesh's height.
            maxStep = std::max(maxStep, Vector2::Distance({p.x, p.z}, {last.x, last.z}));
            // Never through the wall: crossing z = 0 only beyond its end.
            if ((last.z < 0) != (p.z < 0)) crossedWall |= p.x < 6.2f;
            last = p;
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition(p, hit, 0.3f)) << "left the mesh at " << p.x << "," << p.z;
        }
        EXPECT_TRUE(agent->arrived()) << c.stopping;
        EXPECT_FALSE(crossedWall);
        EXPECT_LE(maxStep, 2.0f / 60.0f + 1e-3f);
        const float left = Vector3::Distance(walker->transform()->position(), goal);
        EXPECT_LE(left, c.stopping + 0.3f);
        EXPECT_GE(left, c.stopping - 2.0f / 60.0f - 0.3f);
        EXPECT_FALSE(agent->hasPath());
        Destroy(walker);
        Runtime::Current().Step(1.0f / 60.0f);
    }
}

TEST_F(NavMeshTest, DisabledOrStoppedAgentsStayPut) {
    GameObject* walker = CreateGameObject("Walker");
    walker->transform()->SetPosition({0, 0, -5});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({0, 0, -8}));
    agent->SetEnabled(false);
    Step(1.0f);
    EXPECT_NEAR(walker->transform()->position().z, -5.0f, 1e-4f);
    agent->SetEnabled(true);
    agent->isStopped = true;
    Step(1.0f);
    EXPECT_NEAR(walker->transform()->position().z, -5.0f, 1e-4f);
    agent->isStopped = false;
    Step(3.0f);
    EXPECT_TRUE(agent->arrived());
    EXPECT_NEAR(walker->transform()->position().z, -8.0f, 0.3f);
}

TEST_F(NavMeshTest, ADestinationOffTheMeshHasNoPath) {
    GameObject* walker = CreateGameObject("Walker");
    walker->transform()->SetPosition({0, 0, -5});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({100, 0, 100}));
    EXPECT_FALSE(agent->hasPath());
    Step(0.5f);
    EXPECT_NEAR(walker->transform()->position().z, -5.0f, 1e-4f);
}

TEST_F(NavMeshTest, TheMeshIsDroppedWithItsSceneAndRebakedOnTheNextQuery) {
    EXPECT_TRUE(NavMesh::IsBaked());
    Runtime::Current().Module<NavMesh>().SceneUnloading(0);
    EXPECT_FALSE(NavMesh::IsBaked());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 5}, hit, 1.0f));  // bakes the live colliders again
    EXPECT_TRUE(NavMesh::IsBaked());
}

// Small tiles cut the floor into a 5 x 5 grid baked side by side: every
// bake is the same mesh, and paths cross the seams round the wall as on one tile.
TEST_F(NavMeshTest, ATiledBakeIsTheSameMeshEveryTimeAndPathsCrossItsSeams) {
    NavMeshBuildSettings small;
    small.tileSize = 16;  // 4.8 m tiles
    const Vector3 from{-6, 0, -4}, to{-6, 0, 4};
    const int oneTile = NavMesh::PolygonCount();
    int polygons = -1;
    std::vector<Vector3> first;
    for (int bake = 0; bake < 6; ++bake) {
        ASSERT_TRUE(NavMesh::BakeScene(small));
        std::vector<Vector3> corners;
        bool complete = false;
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, corners, &complete)) << "bake " << bake;
        EXPECT_TRUE(complete);
        if (bake == 0) {
            polygons = NavMesh::PolygonCount();
            first = corners;
            EXPECT_GT(polygons, oneTile);  // the seams cut the floor's polygons
            EXPECT_GT(PathLength(from, corners), 2 * 12.0f);
            bool passesGap = false;
            for (const auto& c : corners) passesGap |= c.x > 6.0f;
            EXPECT_TRUE(passesGap);
            continue;
        }
        EXPECT_EQ(NavMesh::PolygonCount(), polygons) << "bake " << bake;
        ASSERT_EQ(corners.size(), first.size()) << "bake " << bake;
        for (size_t i = 0; i < corners.size(); ++i) EXPECT_EQ(Vector3::Distance(corners[i], first[i]), 0.0f);
    }
    // Every tile's corner is reachable from the middle of the far side.
    for (const Vector3 at : {Vector3{-9, 0, -9}, Vector3{9, 0, -9}, Vector3{-9, 0, 9}, Vector3{9, 0, 9}}) {
        std::vector<Vector3> corners;
        bool complete = false;
        EXPECT_TRUE(NavMesh::CalculatePath({8, 0, 0}, at, corners, &complete) && complete) << at.x << "," << at.z;
    }
}

}  // namespace
}  // namespace physics_test
