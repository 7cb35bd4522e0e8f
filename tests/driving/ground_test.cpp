/*
 * Checks how a ground type or a scene object is turned into a ground config. The lookups are
 * static and go through the one GroundDetection in the scene, which MakeDetection sets up from a
 * list. Types missing from the list get the default config, and object lookups are remembered. The
 * last test leaves the component out to see what the lookups return then and which of them creates
 * it.
 */
#include "DrivingFixture.h"

namespace driving_test {
using VQ::GroundConfig;
using VQ::GroundDetection;
using VQ::GroundType;

namespace {
GroundConfig Config(GroundType t, float stiffness, const char* caption = "") {
    GroundConfig c;
    c.Caption = caption;
    c.GroundType = t;
    c.WheelStiffness = stiffness;
    return c;
}

GroundDetection* MakeDetection(std::vector<GroundConfig> configs, GroundType def = GroundType::Asphalt) {
    GameObject* go = CreateGameObject("GroundDetection");
    // Inactive until the list and the default type are set, so that activation already finds the
    // configs it has to register.
    go->SetActive(false);
    auto* gd = go->AddComponent<GroundDetection>();
    gd->Configs = std::move(configs);
    gd->DefaultGroundType = def;
    go->SetActive(true);
    return gd;
}
}  // namespace

using GroundDetectionTest = DrivingTest;

TEST_F(GroundDetectionTest, FirstConfigOfATypeWinsAndEachDuplicateIsLoggedOnce) {
    LogCapture log;
    MakeDetection({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Sand, 0.6f, "first"),
                   Config(GroundType::Sand, 0.2f, "second")});
    // Two Sand entries make one duplicate, hence one message; the later entry is ignored, not
    // merged.
    EXPECT_EQ(log.Count("Has duplicate type configs"), 1);
    EXPECT_EQ(GroundDetection::GetGroundConfig(GroundType::Sand)->Caption, "first");
    EXPECT_FLOAT_EQ(GroundDetection::GetGroundConfig(GroundType::Sand)->WheelStiffness, 0.6f);
}

TEST_F(GroundDetectionTest, UnregisteredTypeFallsBackToTheDefault) {
    MakeDetection({Config(GroundType::Asphalt, 1.0f, "road"), Config(GroundType::Gravel, 0.8f)});
    struct Case {
        GroundType type;
        const char* caption;
    };
    // Dirt and Default are not in the list, so both end up at the Asphalt config. Gravel is listed
    // and keeps its own.
    for (Case c : {Case{GroundType::Asphalt, "road"}, Case{GroundType::Dirt, "road"}, Case{GroundType::Default, "road"},
                   Case{GroundType::Gravel, ""}})
        EXPECT_EQ(GroundDetection::GetGroundConfig(c.type)->Caption, c.caption) << (int)c.type;
    EXPECT_EQ(GroundDetection::GetDefaultGroundConfig()->Caption, "road");
}

TEST_F(GroundDetectionTest, EntityLookupIsCachedPerObjectIncludingNone) {
    MakeDetection({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Gravel, 0.8f)});
    GameObject* gravel = CreateGameObject("Gravel");
    gravel->AddComponent<VQ::ObjectGroundEntity>()->GroundType = GroundType::Gravel;
    GameObject* bare = CreateGameObject("Bare");

    VQ::IGroundEntity* e = GroundDetection::GetGroundEntity(gravel);
    ASSERT_NE(e, nullptr);
    // The point asked about is far from the object, yet the answer is still the object's own type.
    EXPECT_EQ(e->GetGroundConfig({100, 0, -3})->GroundType, GroundType::Gravel);
    EXPECT_EQ(GroundDetection::GetGroundEntity(bare), nullptr);
    // Asked once: an entity added later is not seen.
    bare->AddComponent<VQ::ObjectGroundEntity>();
    EXPECT_EQ(GroundDetection::GetGroundEntity(bare), nullptr);
    // Two entries, one per object: the failed lookup for bare is stored as well, which is why the
    // entity added later stays unseen.
    EXPECT_EQ(GroundDetection::Instance()->GroundsDictionary.size(), 2u);
}

TEST_F(GroundDetectionTest, SceneWithoutDetection) {
    LogCapture log;
    EXPECT_EQ(GroundDetection::GetGroundEntity(CreateGameObject("x")), nullptr);
    auto empty = GroundDetection::GetGroundConfig(GroundType::Sand);
    // Even without a detection the caller gets a config of type Default, not null, so it can be
    // read without a check.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GroundType, GroundType::Default);
    // One message from the entity lookup and one from the config lookup.
    EXPECT_EQ(log.Count("Scene without GroundDetection"), 2);

    // The default request creates one from the settings, once.
    auto def = GroundDetection::GetDefaultGroundConfig();
    ASSERT_NE(GroundDetection::Instance(), nullptr);
    EXPECT_EQ(def->GroundType, GroundType::Asphalt);
    // The second request finds the instance made by the first, so the creation message stays at
    // one.
    GroundDetection::GetDefaultGroundConfig();
    EXPECT_EQ(log.Count("GroundDetection has been created"), 1);
}

}  // namespace driving_test
