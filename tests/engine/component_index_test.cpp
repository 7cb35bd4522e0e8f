// The component index answers as a scene scan would (same components, same
// order, through adds, destroys, deactivation and re-parenting) without scanning.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"

using namespace engine;

namespace {

struct Base : Behaviour {};
struct Derived : Base {};
struct Other : Behaviour {};

class Index : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
    static void ExpectSameAsScan(const char* when) {
        auto& index = ComponentIndex::Of(Runtime::Current());
        for (bool inactive : {false, true}) {
            EXPECT_EQ(index.Find<Base>(inactive), FindObjectsOfType<Base>(inactive)) << when << " " << inactive;
            EXPECT_EQ(index.Find<Other>(inactive), FindObjectsOfType<Other>(inactive)) << when << " " << inactive;
        }
    }
};

TEST_F(Index, AnswersAsTheSceneScanThroughChanges) {
    auto* root = CreateGameObject("root");
    root->AddComponent<Base>();
    auto* child = CreateGameObject("child", root->transform());
    child->AddComponent<Derived>();
    child->AddComponent<Other>();
    ExpectSameAsScan("first ask");  // the index learns the kinds here

    GameObject* late = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"new object", [&] { late = CreateGameObject("late"); late->AddComponent<Derived>(); }},
        {"added to an older object", [&] { root->AddComponent<Other>(); }},
        {"parent deactivated", [&] { root->SetActive(false); }},
        {"component disabled", [&] { root->SetActive(true); child->GetComponent<Other>()->SetEnabled(false); }},
        {"re-parented under an inactive object", [&] {
             late->SetActive(false);
             child->transform()->SetParent(late->transform());
         }},
        {"component destroyed", [&] {
             Destroy(root->GetComponent<Base>());
             Runtime::Current().StepFrames(1);
         }},
        {"object destroyed", [&] {
             Destroy(late);
             Runtime::Current().StepFrames(1);
         }},
        {"destroyed at once", [&] { DestroyImmediate(root); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        ExpectSameAsScan(what);
    }
    EXPECT_TRUE(ComponentIndex::Of(Runtime::Current()).Find<Base>(true).empty());
}

// The per-frame questions of the renderer and the frame (cameras, lights,
// post-processing volumes) are answered without a scene scan once asked.
TEST_F(Index, FrameQuestionsScanNothing) {
    auto* cam = CreateGameObject("cam");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    CreateGameObject("sun")->AddComponent<Light>();
    CreateGameObject("volume")->AddComponent<Volume>();
    auto ask = [] {
        (void)Camera::main();
        (void)Camera::allCameras();
        (void)Light::ActiveLights();
        (void)PostProcessValues::Gather();
    };
    ask();
    auto& scans = Runtime::Current().Module<SceneScans>();
    scans.count = 0;
    for (int i = 0; i < 3; ++i) {
        CreateGameObject("lamp")->AddComponent<Light>();
        ask();
        Runtime::Current().StepFrames(1);
    }
    EXPECT_EQ(scans.count, 0);
    EXPECT_EQ(Light::ActiveLights().size(), 4u);
    EXPECT_EQ(Camera::main(), cam->GetComponent<Camera>());
    (void)FindObjectsOfType<Light>();
    EXPECT_EQ(scans.count, 1);  // a real scan is counted
}

}  // namespace
