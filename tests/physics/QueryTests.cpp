/*
 * Checks ray, sphere, line and overlap queries in two ways. Most tests query a scene with known
 * measures and compare the result with a distance or name worked out by hand. Three others fire
 * many rays twice, once plainly and once through a triangle cache or a gathered list of
 * neighbours, and demand identical bits, so the plain query serves as the reference.
 * QueryTest::SetUp lays out the row of boxes that most tests rely on. After a transform is
 * changed, SyncTransforms or a step must come before the next query.
 */
#include "tests/physics/PhysicsFixture.h"

#include <cmath>
#include <cstring>
#include <string>

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Runs first, so that the reset comes before the layer names are set and the row is built.
        PhysicsTest::SetUp();
        LayerMask::SetLayerName(8, "Cars");
        LayerMask::SetLayerName(9, "Zones");
        // Along +x from the origin: a trigger zone, a car, a wall.
        GameObject* zone = StaticBox("Zone", {3, 0, 0}, {1, 4, 4}, Quaternion::identity(), 9);
        zone->GetComponent<Collider>()->SetIsTrigger(true);
        // The near faces of zone, car and wall are at x = 2.5, 5.5 and 8.5, half a unit before
        // each centre. The distances in the tests below follow from these, so moving a box means
        // reworking them.
        StaticBox("Car", {6, 0, 0}, {1, 1, 1}, Quaternion::identity(), 8);
        StaticBox("Wall", {9, 0, 0}, {1, 4, 4});
    }
};

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Cars"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Zones");
    // The unknown name adds no bit to the mask, although NameToLayer gives -1 for it.
    EXPECT_EQ(LayerMask::GetMask({"Cars", "Zones", "Nope"}), (1 << 8) | (1 << 9));
    LayerMask::ResetForTests();
    EXPECT_EQ(LayerMask::NameToLayer("Cars"), -1);
}

TEST_F(QueryTest, RaycastRespectsMasksTriggersAndDistance) {
    // The car's near face at 5.5 explains the two short rays: 5.4 stops before it and 5.6 reaches
    // it. Layer 9 holds only the zone, so ignoring triggers there leaves nothing to hit, and a
    // mask of 0 admits no layer at all. The UseGlobal row expects the zone, which means that
    // triggers are hit unless the global setting is changed.
    struct Case {
        int mask;
        QueryTriggerInteraction q;
        float maxDistance;
        const char* expected;  // nullptr: no hit
    } cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 100, "Zone"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, 100, "Car"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, 100, "Zone"},
        {1 << 0, QueryTriggerInteraction::Collide, 100, "Wall"},
        {(1 << 8) | (1 << 9), QueryTriggerInteraction::Ignore, 100, "Car"},
        {1 << 9, QueryTriggerInteraction::Ignore, 100, nullptr},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, 5.4f, nullptr},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, 5.6f, "Car"},
        {0, QueryTriggerInteraction::Collide, 100, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast({0, 0, 0}, Vector3::right(), hit, c.maxDistance, c.mask, c.q);
        SCOPED_TRACE(std::string("mask ") + std::to_string(c.mask) + " dist " + std::to_string(c.maxDistance));
        ASSERT_EQ(got, c.expected != nullptr);
        // The overload without a RaycastHit must give the same answer as the one that fills it in.
        EXPECT_EQ(got, Physics::Raycast({0, 0, 0}, Vector3::right(), c.maxDistance, c.mask, c.q));
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        // The ray starts at the origin and runs along +x, so the x of the hit point is also the
        // distance travelled.
        EXPECT_NEAR(hit.point.x, hit.distance, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, Vector3::left()), 0.0f, 1e-4f);
        // The boxes of the row have no Rigidbody, so a hit on them reports none.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(QueryTest, GlobalTriggerSettingDecidesUseGlobal) {
    // The next ray names no trigger mode, so this setting decides: the zone at 2.5 is passed over
    // and the car at 5.5 is hit.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Car");
}

TEST_F(QueryTest, IgnoreRaycastLayerIsSkippedByDefault) {
    // Spans x = 1.25 to 1.75, before everything else in the row, so only the layer mask can keep
    // it from being the first hit.
    StaticBox("Hidden", {1.5f, 0, 0}, {0.5f, 1, 1}, Quaternion::identity(), 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Car");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit, 100, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject()->name, "Hidden");
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::right(), 100, Physics::AllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "Zone");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "Car");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "Wall");
    // A length of 7 reaches the car at 5.5 but not the wall at 8.5, and the zone is ignored as a
    // trigger, which leaves one hit.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::right(), 7, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(),
              1u);
}

TEST_F(QueryTest, SphereCastAndLinecast) {
    RaycastHit hit;
    // The ray passes beside the car; a fat sphere catches it.
    EXPECT_FALSE(Physics::Raycast({0, 0.9f, 0}, Vector3::right(), hit, 7, 1 << 8));
    // The car's top is at y = 0.5, so the ray at 0.9 clears it by 0.4, less than the radius of
    // 0.5. The sphere touches the top edge when its centre is sqrt(0.25 - 0.16) = 0.3 before x =
    // 5.5, a distance of about 5.2; the bounds below leave room around that.
    ASSERT_TRUE(Physics::SphereCast({0, 0.9f, 0}, 0.5f, Vector3::right(), hit, 7, 1 << 8));
    EXPECT_EQ(hit.collider->gameObject()->name, "Car");
    EXPECT_GT(hit.distance, 4.5f);
    EXPECT_LT(hit.distance, 5.6f);
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {7, 0, 0}, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Car");
    // The end point limits the query: x = 5 lies short of the car's face at 5.5, while x = 7 above
    // lies beyond it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {5, 0, 0}, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, CastsAgainstALargeGroundSlab) {
    Ground(4000.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({100, 0.5f, 50}, Vector3::down(), hit, 1));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    ASSERT_TRUE(Physics::SphereCast({100, 5, 50}, 0.5f, Vector3::down(), hit, 10));
    // The distance is how far the sphere's centre travels, 5 - 0.5 = 4.5, while hit.point is the
    // place of contact on the slab at y = 0.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
}

TEST_F(QueryTest, OverlapBoxHonoursItsRotation) {
    // A long thin box along x misses the car when turned 90 degrees about y.
    auto names = [](const std::vector<Collider*>& cs) {
        std::string s;
        for (auto* c : cs) s += c->gameObject()->name + ",";
        return s;
    };
    // Half extents, not full sizes. Turned by 90 degrees, the box centred at z = 2 reaches from z
    // = -1 to 5 and meets the car, which ends at z = 0.5. Unturned, it covers only 1.8 to 2.2 and
    // misses.
    Vector3 half(3, 0.2f, 0.2f);
    EXPECT_EQ(names(Physics::OverlapBox({6, 0, 2}, half, Quaternion::Euler(0, 90, 0), 1 << 8)), "Car,");
    EXPECT_EQ(names(Physics::OverlapBox({6, 0, 2}, half, Quaternion::identity(), 1 << 8)), "");
    // This box spans x = 3.3 to 5.7, so it reaches into the zone, which ends at 3.5, and into the
    // car, which begins at 5.5.
    EXPECT_EQ(names(Physics::OverlapBox({4.5f, 0, 0}, {1.2f, 1, 1}, Quaternion::identity(), Physics::AllLayers,
                                        QueryTriggerInteraction::Collide)),
              "Zone,Car,");
    EXPECT_EQ(names(Physics::OverlapBox({4.5f, 0, 0}, {1.2f, 1, 1}, Quaternion::identity(), Physics::AllLayers,
                                        QueryTriggerInteraction::Ignore)),
              "Car,");
}

TEST_F(QueryTest, OverlapSphereFindsCollidersInReach) {
    // The centre is 1.5 above the car's top at y = 0.5, so a radius of 1.0 falls short and 1.6
    // touches. The zone and the wall are 2.5 away, out of reach for both.
    EXPECT_EQ(Physics::OverlapSphere({6, 2, 0}, 1.0f).size(), 0u);
    auto found = Physics::OverlapSphere({6, 2, 0}, 1.6f, 1 << 8);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name, "Car");
}

TEST_F(QueryTest, MovedStaticCollidersAreSeenAfterASync) {
    // The car is 1 high, so its top is always 0.5 above the position given: 10.5 here and 5.5
    // after the second move.
    GameObject::Find("Car")->transform()->SetPosition({6, 10, 0});
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6, 20, 0}, Vector3::down(), hit, 100));
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-4f);
    GameObject::Find("Car")->transform()->SetPosition({6, 5, 0});
    Steps(1);  // the step syncs too
    ASSERT_TRUE(Physics::Raycast({6, 20, 0}, Vector3::down(), hit, 100));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
}

TEST_F(QueryTest, DisabledCollidersAreNotHit) {
    GameObject* car = GameObject::Find("Car");
    // No sync follows, so disabling has to take effect by the very next query. The ray then passes
    // through the car to the wall.
    car->GetComponent<Collider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
}

TEST_F(QueryTest, ShapesAnswerRaysAtTheirSurface) {
    // The shapes stand at z = 10, 20 and 30, well clear of the row, which reaches only to z = 2,
    // so each downward ray can meet just its own shape.
    auto* sphere = CreateGameObject("Sphere");
    sphere->transform()->SetPosition({0, 0, 10});
    sphere->AddComponent<SphereCollider>()->SetRadius(1.0f);
    auto* capsule = CreateGameObject("Capsule");
    capsule->transform()->SetPosition({0, 0, 20});
    auto* cap = capsule->AddComponent<CapsuleCollider>();
    cap->SetDirection(0);  // along x: 3 long
    // The height includes both round ends, so the straight part reaches 1.5 - 0.5 = 1 to either
    // side. The ray at x = 1.4 lands on an end, 0.4 out from the ball's centre, where the surface
    // is at sqrt(0.25 - 0.16) = 0.3.
    cap->SetHeight(3);
    cap->SetRadius(0.5f);
    auto* mesh = CreateGameObject("Ramp");
    mesh->transform()->SetPosition({0, 0, 30});
    auto data = std::make_shared<CollisionMesh>();
    // Rises from y = 0 at z = -2 to y = 1 at z = 2, so the ray through the middle meets it at y =
    // 0.5.
    data->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 1, 2}, {-2, 1, 2}};
    // The winding matters: for 0, 2, 1 the cross product of the edges from vertex 0 is (0, 16,
    // -4), which points up, as the normal check at the end expects.
    data->triangles = {0, 2, 1, 0, 3, 2};
    mesh->AddComponent<MeshCollider>()->SetSharedMesh(data);
    struct Case {
        Vector3 from;
        float expectedY;
        const char* name;
    } cases[] = {
        {{0, 5, 10}, 1.0f, "Sphere"},
        {{1.4f, 5, 20}, std::sqrt(0.25f - 0.16f), "Capsule"},
        {{0, 5, 20}, 0.5f, "Capsule"},
        {{0, 5, 30}, 0.5f, "Ramp"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, Vector3::down(), hit, 10)) << c.name;
        EXPECT_EQ(hit.collider->gameObject()->name, c.name);
        EXPECT_NEAR(hit.point.y, c.expectedY, 0.01f) << c.name;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 30}, Vector3::down(), hit, 10));
    // The ray goes down exactly through the diagonal shared by both triangles, so either index is
    // right and only a missing one fails.
    EXPECT_GE(hit.triangleIndex, 0);
    // A slope of 1 in 4 gives a unit normal with y = 4 / sqrt(17), about 0.97.
    EXPECT_GT(hit.normal.y, 0.9f);
}

// A bumpy field of 24 x 24 cells of 1.5 m, centred on its origin.
std::shared_ptr<CollisionMesh> BumpyField(float phase) {
    auto m = std::make_shared<CollisionMesh>();
    // 24 cells need 25 vertices a side: 625 vertices and 1152 triangles in all, spanning -18 to 18
    // in x and z.
    constexpr int kN = 24;
    constexpr float kCell = 1.5f;
    for (int i = 0; i <= kN; ++i)
        for (int j = 0; j <= kN; ++j) {
            float x = (i - kN / 2) * kCell, z = (j - kN / 2) * kCell;
            // Heights stay within 0.3 of zero. The phase shifts the waves along x, so two phases
            // give different surfaces over the same grid and the same triangle indices.
            m->vertices.push_back({x, 0.3f * std::sin(x * 0.9f + phase) * std::cos(z * 0.7f), z});
        }
    for (int i = 0; i < kN; ++i)
        for (int j = 0; j < kN; ++j) {
            // Vertices are stored with z running fastest, 25 to a row of equal x. Cell i = 1, j =
            // 2 starts at 27, its other corners are 28, 52 and 53, and its triangles are 27, 28,
            // 52 and 52, 28, 53. Both face up.
            int a = i * (kN + 1) + j;
            m->triangles.insert(m->triangles.end(), {a, a + 1, a + kN + 1, a + kN + 1, a + 1, a + kN + 2});
        }
    return m;
}

// A bumpy field of triangles and a wheel-like ray sweeping over it: the ray
// through the triangle cache gives bit for bit the hit of the plain query,
// also after the mesh is moved or swapped for another in the same place.
TEST_F(QueryTest, CachedMeshRaysMatchThePlainQuery) {
    auto field = [](float phase) { return BumpyField(phase); };
    GameObject* ground = CreateGameObject("Field");
    ground->transform()->SetPosition({0, 0, 60});
    auto* collider = ground->AddComponent<MeshCollider>();
    collider->SetSharedMesh(field(0.0f));
    Physics::SyncTransforms();
    PhysicsWorld& world = PhysicsWorld::Get();
    // One cache serves all the rays of this test, across the move and the swap, so anything stale
    // in it would show as a difference.
    PhysicsWorld::RayCache cache;
    int hits = 0;
    auto compare = [&](int step) {
        // A circle of 0.6 m rays, tilted a little as a car body rolls; some
        // cross cell edges and vertices exactly.
        float a = step * 0.013f;
        Vector3 from{8.0f * std::cos(a), 0.8f, 60 + 8.0f * std::sin(a)};
        if (step % 97 == 0) from = {0.0f, 0.8f, 60.0f};  // straight onto a grid vertex
        Vector3 dir{0.05f * std::sin(a * 5), -1, 0.05f * std::cos(a * 3)};
        PhysicsWorld::QueryFilter plain;
        PhysicsWorld::QueryFilter cached;
        // The cache is the only difference between the two filters, so a differing result can only
        // come from it.
        cached.cache = &cache;
        RaycastHit h1, h2;
        // From y = 0.8 a ray of 1.2 ends near -0.4, just below the lowest point of the unmoved
        // field at -0.3.
        bool g1 = world.Raycast(from, dir, 1.2f, plain, &h1);
        bool g2 = world.Raycast(from, dir, 1.2f, cached, &h2);
        // A failed ASSERT leaves only this lambda, so the loops below go on with the next step.
        ASSERT_EQ(g1, g2) << "step " << step;
        if (!g1) return;
        ++hits;
        // Compares the bytes, which is stricter than ==: it even tells 0.0 from -0.0. The cached
        // path must therefore do the same arithmetic as the plain one, not merely come close.
        auto same = [](const Vector3& p, const Vector3& q) { return std::memcmp(&p, &q, sizeof p) == 0; };
        EXPECT_TRUE(same(h1.point, h2.point)) << "step " << step;
        EXPECT_TRUE(same(h1.normal, h2.normal)) << "step " << step;
        EXPECT_EQ(std::memcmp(&h1.distance, &h2.distance, sizeof h1.distance), 0) << "step " << step;
        EXPECT_EQ(h1.triangleIndex, h2.triangleIndex) << "step " << step;
        EXPECT_EQ(h1.collider, h2.collider);
    };
    for (int step = 0; step < 1500; ++step) compare(step);
    ground->transform()->SetPosition({0.4f, -0.1f, 60});  // moved: the cache must notice
    Physics::SyncTransforms();
    // Counting restarts at 0, so these rays start from the places of the first ones. Triangles
    // kept at the old pose would be 0.4 off in x and 0.1 in height.
    for (int step = 0; step < 300; ++step) compare(step);
    collider->SetSharedMesh(field(1.3f));  // another mesh in the same place
    Physics::SyncTransforms();
    for (int step = 0; step < 300; ++step) compare(step);
    // Guards against passing because nothing was hit: 1500 + 300 + 300 = 2100 rays are fired and
    // nearly all must land.
    EXPECT_GT(hits, 2000);
}

// Wheel-like rays rolling over a turned and lifted field the ways a car goes
// (on and on, back again, across, jumping about), the field moved, turned or
// swapped on the way: through the triangle cache, which keeps the field's
// inverse pose and gathers ahead, the hits stay bit for bit the plain ones.
TEST_F(QueryTest, CachedMeshRaysFollowMovesPosesAndNewMeshes) {
    GameObject* ground = CreateGameObject("Field");
    auto* collider = ground->AddComponent<MeshCollider>();
    PhysicsWorld& world = PhysicsWorld::Get();
    enum class Change { None, Move, Turn, Swap };
    struct Case {
        const char* name;
        Vector3 velocity;  // m per ray
        int reverseAt;     // the ray comes back from this ray on (-1 never)
        int jumpEvery;     // the ray jumps elsewhere every so many rays (0 never)
        Change change;     // at ray 100
    };
    const Case cases[] = {
        {"on along x", {0.2f, 0, 0}, -1, 0, Change::None},
        {"on across", {0.15f, 0, -0.17f}, -1, 0, Change::Move},
        {"back again", {0, 0, 0.25f}, 70, 0, Change::Turn},
        {"slow and back", {0.03f, 0, 0.01f}, 120, 0, Change::Swap},
        {"jumping", {0.2f, 0, 0.1f}, -1, 9, Change::None},
        {"fast", {0.9f, 0, 0.4f}, 20, 0, Change::Turn},
    };
    int hits = 0;
    for (const Case& c : cases) {
        // Pose and mesh are set anew because the case before may have changed either one at its
        // ray 100.
        ground->transform()->SetPositionAndRotation({1.0f, 0.5f, 60}, Quaternion::Euler(4, 30, -3));
        collider->SetSharedMesh(BumpyField(0.0f));
        Physics::SyncTransforms();
        // A new cache for each case, so that none starts with triangles gathered along another
        // case's path.
        PhysicsWorld::RayCache cache;
        Vector3 at{-6.0f, 1.3f, 55.0f};
        for (int i = 0; i < 200; ++i) {
            if (i == 100 && c.change != Change::None) {
                if (c.change == Change::Move) ground->transform()->SetPosition({1.3f, 0.4f, 60.2f});
                // Only the rotation changes, by a degree about two axes, so a kept inverse pose is
                // wrong although the position is the same.
                if (c.change == Change::Turn) ground->transform()->SetRotation(Quaternion::Euler(3, 31, -3));
                if (c.change == Change::Swap) collider->SetSharedMesh(BumpyField(0.8f));
                Physics::SyncTransforms();
            }
            // Reversing from ray 70, for example, rays 0 to 69 go forward and ray 70 is the first
            // to step back over ground already gathered.
            const float sense = c.reverseAt >= 0 && i >= c.reverseAt ? -1.0f : 1.0f;
            at = at + c.velocity * sense;
            // Kept on the field: past its edge the ray comes in from the other.
            if (at.x > 13.0f) at.x -= 24.0f;
            // The window is 24 wide in x and z and centred near the field's own centre. Its
            // corners are about 17 from there, inside the field's half width of 18, so even the
            // turned field lies under it.
            if (at.x < -11.0f) at.x += 24.0f;
            if (at.z > 72.0f) at.z -= 24.0f;
            if (at.z < 48.0f) at.z += 24.0f;
            // Replaces the place just worked out. Ray 9 gives 333 % 20 = 13 and 477 % 20 = 17, so
            // it starts at x = 3, z = 67, away from what was gathered ahead.
            if (c.jumpEvery > 0 && i % c.jumpEvery == 0)
                at = {-10.0f + (float)((i * 37) % 20), 1.3f, 50.0f + (float)((i * 53) % 20)};
            // Tilted a little as a body rolls and pitches.
            Vector3 dir{0.04f * std::sin(i * 0.3f), -1, 0.03f * std::cos(i * 0.2f)};
            PhysicsWorld::QueryFilter plain;
            PhysicsWorld::QueryFilter cached;
            cached.cache = &cache;
            RaycastHit h1, h2;
            bool g1 = world.Raycast(at, dir, 2.0f, plain, &h1);
            bool g2 = world.Raycast(at, dir, 2.0f, cached, &h2);
            ASSERT_EQ(g1, g2) << c.name << " ray " << i;
            if (!g1) continue;
            ++hits;
            EXPECT_EQ(std::memcmp(&h1.point, &h2.point, sizeof h1.point), 0) << c.name << " ray " << i;
            EXPECT_EQ(std::memcmp(&h1.normal, &h2.normal, sizeof h1.normal), 0) << c.name << " ray " << i;
            EXPECT_EQ(std::memcmp(&h1.distance, &h2.distance, sizeof h1.distance), 0) << c.name << " ray " << i;
            EXPECT_EQ(h1.triangleIndex, h2.triangleIndex) << c.name << " ray " << i;
        }
    }
    // Six cases of 200 rays make 1200, and more than half must hit. Not all can be expected to,
    // since the field's tilt can lift the surface above a ray's start or drop it below its end.
    EXPECT_GT(hits, 600);
}

// Rays tested against objects gathered once around them (as a car's wheels
// are) hit exactly what the plain query hits: the same collider, point,
// normal and distance, with triggers, layers and an ignored body as filters.
TEST_F(QueryTest, RaysThroughGatheredNeighboursMatchThePlainQuery) {
    Rigidbody* crate = DynamicBox("Crate", {6.2f, 1.6f, 0.3f}, {0.8f, 0.8f, 0.8f}, 10.0f);
    Rigidbody* self = DynamicBox("Self", {3.0f, 2.5f, 0.0f}, {2.0f, 0.5f, 4.0f}, 1000.0f);
    StaticBox("Post", {4.4f, 0.5f, 1.1f}, {0.2f, 3.0f, 0.2f});
    // Only a sync and no step, so the crate and the body hang where they were put for all the
    // rays.
    Physics::SyncTransforms();
    PhysicsWorld& world = PhysicsWorld::Get();
    struct Filter {
        const char* name;
        bool triggers;
        int layerMask;
        const Rigidbody* ignore;
    };
    const Filter filters[] = {{"all", true, Physics::AllLayers, nullptr},
                              {"no triggers", false, Physics::AllLayers, nullptr},
                              {"no cars", true, Physics::AllLayers & ~(1 << 8), nullptr},
                              {"not itself", false, Physics::AllLayers, self}};
    std::vector<btCollisionObject*> nearby;
    int hits = 0;
    for (const Filter& f : filters) {
        for (int i = 0; i < 400; ++i) {
            // Short rays fanning down and sideways through the zone, the car,
            // the post, the crate and the body's own box.
            float a = (float)i * 0.37f;
            // Over the 400 rays the start moves from x = 2 to almost 10, past every object in the
            // scene, while y and z swing at different rates.
            Vector3 from{2.0f + 0.02f * (float)i, 2.2f + 0.4f * std::sin(a), 1.5f * std::cos(a * 0.7f)};
            Vector3 dir{0.6f * std::cos(a), -1.0f, 0.3f * std::sin(a * 1.3f)};
            float length = 1.0f + 0.5f * std::sin(a * 0.3f);
            // The direction is not of unit length, so it is normalised here to find where a ray of
            // this length really ends.
            Vector3 to = from + dir.normalized() * length;
            // The box must hold the whole ray, whichever way it points; an object left out of it
            // would be missing from the list and the two results could differ. The 0.05 gives it
            // some margin.
            Vector3 lo{std::min(from.x, to.x) - 0.05f, std::min(from.y, to.y) - 0.05f, std::min(from.z, to.z) - 0.05f};
            Vector3 hi{std::max(from.x, to.x) + 0.05f, std::max(from.y, to.y) + 0.05f, std::max(from.z, to.z) + 0.05f};
            world.GatherNearby(lo, hi, nearby);
            PhysicsWorld::QueryFilter plain;
            plain.hitTriggers = f.triggers;
            plain.layerMask = f.layerMask;
            plain.ignoreBody = f.ignore;
            // Copies the filter settings too. GatherNearby is told only the box, so triggers,
            // layers and the ignored body still have to be sorted out when the ray is tested
            // against the list.
            PhysicsWorld::QueryFilter gathered = plain;
            gathered.nearby = &nearby;
            RaycastHit h1, h2;
            bool g1 = world.Raycast(from, dir, length, plain, &h1);
            bool g2 = world.Raycast(from, dir, length, gathered, &h2);
            ASSERT_EQ(g1, g2) << f.name << " ray " << i;
            if (!g1) continue;
            ++hits;
            EXPECT_EQ(h1.collider, h2.collider) << f.name << " ray " << i;
            EXPECT_EQ(std::memcmp(&h1.point, &h2.point, sizeof h1.point), 0) << f.name << " ray " << i;
            EXPECT_EQ(std::memcmp(&h1.normal, &h2.normal, sizeof h1.normal), 0) << f.name << " ray " << i;
            EXPECT_EQ(std::memcmp(&h1.distance, &h2.distance, sizeof h1.distance), 0) << f.name << " ray " << i;
        }
    }
    // Of 4 * 400 = 1600 rays at least 201 must hit, so that agreement on misses alone cannot pass.
    EXPECT_GT(hits, 200);
    EXPECT_TRUE(crate);
}

TEST_F(QueryTest, LayerMatrixLetsBodiesPassThrough) {
    // Begins afresh, because the car from SetUp would stand at {6, 0, 0}, right under the box
    // dropped at x = 6 below.
    Runtime::Reset();
    Ground();
    Rigidbody* ghost = DynamicBox("Ghost", {0, 2, 0}, {1, 1, 1}, 1);
    // Set after the collider and the body exist, so the simulation has to go by the layer as it is
    // when stepping.
    ghost->gameObject()->layer = 8;
    Rigidbody* solid = DynamicBox("Solid", {3, 2, 0}, {1, 1, 1}, 1);
    Physics::IgnoreLayerCollision(8, 0);
    // Asked with the layers the other way round: the order of the pair must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    Step(1.5f);
    // The ground is 1 thick with its top at 0, so a centre below -1 has gone right through it. The
    // solid box rests with its centre half its height up, at 0.5.
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
    // Pairs of colliders can be kept apart too.
    Rigidbody* other = DynamicBox("Other", {6, 2, 0}, {1, 1, 1}, 1);
    // Both colliders are on layer 0, which the layer matrix still lets collide, so only this pair
    // rule can let the box fall through.
    Physics::IgnoreCollision(other->GetComponent<Collider>(), GameObject::Find("Ground")->GetComponent<Collider>());
    Step(1.5f);
    EXPECT_LT(other->transform()->position().y, -1.0f);
}


// A moving body built of several child colliders (a car: body shell, cabin and
// a trigger) is found by the overlap and ray queries through each child.
TEST_F(QueryTest, QueriesFindTheChildCollidersOfAMovingBody) {
    Ground();
    GameObject* root = CreateGameObject("Driven");
    root->layer = 8;
    root->transform()->SetPosition({0, 1, 20});
    auto add = [&](const char* name, const Vector3& local, const Vector3& size, bool trigger) {
        GameObject* go = CreateGameObject(name, root->transform());
        go->layer = 8;
        go->transform()->SetLocalPosition(local);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
    };
    add("Shell", {0, 0, 0}, {1.8f, 0.8f, 4.2f}, false);
    add("Cabin", {0, 0.7f, -0.3f}, {1.6f, 0.6f, 2.0f}, false);
    add("Zone", {0, 0, 0}, {2.4f, 1.5f, 5.0f}, true);
    // Added to the root after the children have their colliders, so the body must take in
    // colliders that already exist below it.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(1200);
    for (int i = 0; i < 30; ++i) {
        // Set again before every step, so that friction cannot slow the body; y is kept, so that
        // falling and resting are left to the simulation.
        rb->SetVelocity({0, rb->velocity().y, 8});
        Steps(1);
    }
    // Read after the last step, with no sync before the queries: they must find the children where
    // the simulation has carried them.
    const Vector3 at = root->transform()->position();
    ASSERT_GT(at.z, 22.0f);
    auto names = [](const std::vector<Collider*>& cs) {
        std::string s;
        for (auto* c : cs) s += c->gameObject()->name + ",";
        return s;
    };
    // Reaches 0.2 above and below the centre, inside the shell, which spans 0.4 each way, and
    // below the cabin, which begins at 0.4.
    EXPECT_EQ(names(Physics::OverlapBox(at, {0.3f, 0.2f, 0.3f}, Quaternion::identity(), 1 << 8,
                                        QueryTriggerInteraction::Ignore)),
              "Shell,");
    // Covers 0.65 to 0.85 above the root, within the cabin's 0.4 to 1.0 and clear of the shell.
    // The trigger reaches up to 0.75 and overlaps too, so ignoring triggers is what keeps it out.
    EXPECT_EQ(names(Physics::OverlapBox(at + Vector3(0, 0.75f, -0.3f), {0.2f, 0.1f, 0.2f}, Quaternion::identity(),
                                        1 << 8, QueryTriggerInteraction::Ignore)),
              "Cabin,");
    std::string hits;
    for (const RaycastHit& h : Physics::RaycastAll(at + Vector3(-5, 0, 0), Vector3::right(), 10, 1 << 8,
                                                   QueryTriggerInteraction::Collide))
        hits += h.collider->gameObject()->name + ",";
    // Looks for each name by itself, so the order of the hits does not matter here. The ray enters
    // the zone 1.2 before the centre and the shell 0.9 before it.
    EXPECT_NE(hits.find("Shell,"), std::string::npos) << hits;
    EXPECT_NE(hits.find("Zone,"), std::string::npos) << hits;
}

}  // namespace
}  // namespace physics_test
