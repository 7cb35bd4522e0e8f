// People's looks and random points: blend steps, clothes textures, idle
// variants, area-weighted points on triangles and the developer nav probe.
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/trading/TradeWorld.h"
#include "trading/CharacterLooks.h"

namespace {
using namespace tradetest;
using engine::Vector3;
using P = engine::AnimatorControllerParameterType;

// Checks how people are varied and how random points are drawn, by running the components and
// reading back what they leave on an animator, a material or a point list. Random results are
// drawn many times and gathered into sets, extremes or shares, so a check covers the whole range
// and not one lucky draw. The blend and people tests build a person, add its animator parameters
// and then let the component write to them, while the mesh tests call static functions on plain
// vertex and index lists.
class LooksTest : public TradeWorld {};

// Value i of n steps is i / (n - 1): with 3 steps that gives 0/2, 1/2 and 2/2. If the draws are
// even, missing one of five values in 200 tries is next to impossible.
TEST_F(LooksTest, BlendStepsAreEvenlySpacedFromZeroToOne) {
    struct Case {
        int steps;
        std::set<float> values;
    };
    const Case cases[] = {
        {2, {0.0f, 1.0f}},
        {3, {0.0f, 0.5f, 1.0f}},
        {5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        auto* go = engine::CreateGameObject("Person");
        auto* anim = go->AddComponent<engine::Animator>();
        anim->AddParameter("Blend", P::Float);
        // Added after the animator, which the driver finds on its own object; nothing here assigns
        // _anim.
        auto* driver = go->AddComponent<CharacterBlendTreeDriver>();
        EXPECT_EQ(driver->_anim.get(), anim);
        driver->_stepCount = c.steps;
        std::set<float> seen;
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(driver->SetBlendStep());
            seen.insert(anim->GetFloat("Blend"));
        }
        // Exact float comparison works here because halves and quarters have exact binary values.
        EXPECT_EQ(seen, c.values);
    }
}

// Fewer than two steps cannot span 0 to 1, and i / (n - 1) would divide by zero for a single step.
// A refusal returns false, logs the reason and leaves the parameter alone.
TEST_F(LooksTest, OneBlendStepIsRefused) {
    auto* go = engine::CreateGameObject("Person");
    auto* anim = go->AddComponent<engine::Animator>();
    anim->AddParameter("Blend", P::Float);
    anim->SetFloat("Blend", 0.3f);
    auto* driver = go->AddComponent<CharacterBlendTreeDriver>();
    for (int steps : {1, 0, -2}) {
        anim->SetFloat("Blend", 0.3f);
        driver->_stepCount = steps;
        engine::LogCapture log;
        EXPECT_FALSE(driver->SetBlendStep()) << steps;
        EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0.3f);
        EXPECT_TRUE(log.Contains("two or more steps"));
    }
    // Without an animator there is nothing to drive.
    auto* bare = engine::CreateGameObject("Statue")->AddComponent<CharacterBlendTreeDriver>();
    EXPECT_FALSE(bare->SetBlendStep());
}

// Each call makes a separate texture, so tests can tell textures apart by pointer although they
// have the same size.
std::shared_ptr<engine::Texture> Tex() { return std::make_shared<engine::Texture2D>(2, 2); }

TEST_F(LooksTest, RandomPeopleDrawsATextureAndAnIdleVariant) {
    const std::vector<std::shared_ptr<engine::Texture>> textures = {Tex(), Tex(), Tex()};
    std::set<engine::Texture*> worn;
    std::set<int> blends;
    // Both start outside the expected range, so the first person replaces them.
    float slowest = 10, fastest = 0;
    for (int i = 0; i < 60; ++i) {
        auto* go = engine::CreateGameObject("Person");
        // Kept inactive until the fields are set, so the component does not start with an empty
        // texture list or no animator.
        go->SetActive(false);
        auto* body = engine::CreateMeshObject("Body", engine::Mesh::CreateBox(), engine::Color::white(), go->transform());
        auto* anim = go->AddComponent<engine::Animator>();
        anim->AddParameter("Blend", P::Int);
        anim->AddParameter("SpeedMultiplier", P::Float);
        auto* people = go->AddComponent<RandomPeople>();
        people->peopleTextures = textures;
        people->humanRenderer = body->GetComponent<engine::Renderer>();
        people->anim = anim;
        go->SetActive(true);
        Step(0.05f);
        worn.insert(body->GetComponent<engine::Renderer>()->material()->mainTexture().get());
        blends.insert(anim->GetInteger("Blend"));
        slowest = std::min(slowest, anim->GetFloat("SpeedMultiplier"));
        fastest = std::max(fastest, anim->GetFloat("SpeedMultiplier"));
    }
    // The sets must match exactly: within 60 people each texture and each variant turns up, and
    // nothing else does.
    EXPECT_EQ(worn, (std::set<engine::Texture*>{textures[0].get(), textures[1].get(), textures[2].get()}));
    EXPECT_EQ(blends, (std::set<int>{0, 1, 2}));
    EXPECT_GE(slowest, RandomPeople::kMinSpeed);
    EXPECT_LE(fastest, RandomPeople::kMaxSpeed);
    // Staying inside the limits is not enough, since a fixed speed of 1 would do that too; some
    // people must be slower than 0.8 and some faster than 1.2.
    EXPECT_LT(slowest, 0.8f);
    EXPECT_GT(fastest, 1.2f);
}

// A parameter matches only by name and type together: a float Blend is not the integer one, and
// Speed does not stand in for SpeedMultiplier. With enableRandom off the renderer keeps its own
// texture.
TEST_F(LooksTest, RandomPeopleLeavesWhatItMayNotChange) {
    auto* go = engine::CreateGameObject("Person");
    go->SetActive(false);
    auto* body = engine::CreateMeshObject("Body", engine::Mesh::CreateBox(), engine::Color::white(), go->transform());
    auto own = Tex();
    body->GetComponent<engine::Renderer>()->material()->SetMainTexture(own);
    auto* anim = go->AddComponent<engine::Animator>();
    anim->AddParameter("Blend", P::Float);  // the right name with the wrong type
    anim->AddParameter("Speed", P::Float);
    anim->SetFloat("Blend", 0.5f);
    anim->SetFloat("Speed", 1.0f);
    auto* people = go->AddComponent<RandomPeople>();
    people->peopleTextures = {Tex()};
    people->humanRenderer = body->GetComponent<engine::Renderer>();
    people->anim = anim;
    people->enableRandom = false;
    go->SetActive(true);
    Step(0.05f);
    EXPECT_EQ(body->GetComponent<engine::Renderer>()->material()->mainTexture(), own);
    EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.0f);
    EXPECT_TRUE(people->HasParameter("Blend", P::Float));
    EXPECT_FALSE(people->HasParameter("Blend", P::Int));
    EXPECT_FALSE(people->HasParameter("SpeedMultiplier", P::Float));
}

TEST_F(LooksTest, TriangleAreasAreHalfTheCrossProduct) {
    const std::vector<Vector3> v = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}, {0, 0, 3}};
    struct Case {
        const char* name;
        std::vector<std::uint32_t> tris;
        std::vector<float> areas;
    };
    // The right triangle has edges (2,0,0) and (0,2,0), whose cross product has length 4, so its
    // area is 2; the upright one gives 6 and 3. A bad index yields an area of 0 and not a missing
    // entry, so area i still belongs to triangle i.
    const Case cases[] = {
        {"right triangle", {0, 1, 2}, {2}},
        {"square as two", {0, 1, 2, 2, 1, 3}, {2, 2}},
        {"winding does not matter", {0, 2, 1}, {2}},
        {"upright", {0, 1, 4}, {3}},
        {"degenerate", {0, 1, 1}, {0}},
        {"index past the vertices", {0, 1, 9}, {0}},
        {"a trailing pair is no triangle", {0, 1, 2, 0, 1}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto areas = RandomPointOnMesh::GetTriSizes(c.tris, v);
        // Ends the test on a count mismatch, because the loop below indexes both lists.
        ASSERT_EQ(areas.size(), c.areas.size());
        for (size_t i = 0; i < areas.size(); ++i) EXPECT_FLOAT_EQ(areas[i], c.areas[i]);
    }
}

TEST_F(LooksTest, PointsLieOnTheSurfaceWeightedByArea) {
    // A small triangle (area 1) at x 0..2 and a big one (area 3) at x 10..12.
    const std::vector<Vector3> v = {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {10, 0, 0}, {12, 0, 0}, {10, 0, 3}};
    const std::vector<std::uint32_t> tris = {0, 1, 2, 3, 4, 5};
    // A fixed seed makes the share measured below repeatable.
    engine::Random::InitState(7);
    int small = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = RandomPointOnMesh::GetRandomPointOnTriangles(tris, v);
        EXPECT_FLOAT_EQ(p.y, 0);
        // No surface lies between x 2 and x 10, so x alone tells which triangle the point is on.
        const bool inSmall = p.x <= 2;
        const Vector3 a = inSmall ? v[0] : v[3];
        const float w = inSmall ? 2 : 2, h = inSmall ? 1 : 3;
        // Inside the right triangle with legs w (x) and h (z).
        const float u = (p.x - a.x) / w, t = (p.z - a.z) / h;
        EXPECT_GE(u, -1e-5f);
        EXPECT_GE(t, -1e-5f);
        EXPECT_LE(u + t, 1 + 1e-5f);
        small += inSmall;
    }
    // The small triangle has 1 of the 4 area units, hence 0.25. The standard error over 4000 draws
    // is about 0.007, so the tolerance is more than four times that.
    EXPECT_NEAR((float)small / n, 0.25f, 0.03f);
}

TEST_F(LooksTest, AMeshWithoutTrianglesGivesTheOrigin) {
    engine::Mesh empty;
    engine::LogCapture log;
    EXPECT_EQ(RandomPointOnMesh::GetRandomPointOnMesh(empty), Vector3::zero());
    EXPECT_TRUE(log.Contains("triIndex should never be -1"));
    auto box = engine::Mesh::CreateBox({2, 2, 2});
    for (int i = 0; i < 50; ++i) {
        const Vector3 p = RandomPointOnMesh::GetRandomPointOnMesh(*box);
        // The box reaches 1 from its centre on each axis, so a surface point has a largest
        // absolute coordinate of 1; a point inside would give less.
        const float m = std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
        EXPECT_NEAR(m, 1.0f, 1e-4f);  // on a face of the box
    }
}

TEST_F(LooksTest, TheNavProbeSamplesAtItsRateAndEmptiesPastTwenty) {
    // The origin expected at the end depends on there being no walking mesh.
    engine::NavMesh::Clear();
    auto* probe = engine::CreateGameObject("testnav")->AddComponent<testnav>();
    probe->rate = 0.2f;
    std::vector<size_t> sizes;
    for (int i = 0; i < 200; ++i) {
        Step(0.05f, 0.05f);
        // Records a size only when it changes. The steps cover 10 s, room for about 50 samples,
        // while 0 to 20 and the reset need 22 entries.
        if (sizes.empty() || sizes.back() != probe->pointList.size()) sizes.push_back(probe->pointList.size());
    }
    ASSERT_GE(sizes.size(), 22u);
    for (size_t i = 0; i < 21; ++i) EXPECT_EQ(sizes[i], i) << i;
    EXPECT_EQ(sizes[21], 0u);  // the 21st point empties the list
    // Without a walking mesh every point is the origin.
    EXPECT_EQ(testnav::RandomNavmeshLocation({5, 0, 5}, 3), Vector3::zero());
}

}  // namespace
