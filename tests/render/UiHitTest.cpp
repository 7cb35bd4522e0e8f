/*
 * Checks the path of a pointer from window coordinates to a UI click. The tests pin the automatic
 * UI scale for given window sizes, then the mapping of window points, counted from the top left,
 * to screen pixels counted from the bottom left. The last test uses that mapping on a loaded scene
 * to find a button, tell the panel from the free scene and click.
 */
#include "RenderTestSupport.h"
#include "engine/backend/UiScale.h"
#include "engine/ui/UI.h"
#include "scenes/test_scene/TestScene.h"

using namespace engine;

namespace {

class UiHitTest : public RenderFixture {
protected:
    void TearDown() override {
        // userScale is static, so a scale set by one test would otherwise outlive it.
        UIScale::ResetForTests();
        RenderFixture::TearDown();
    }
};

TEST_F(UiHitTest, AutomaticUiScaleFollowsTheWindow) {
    struct Case {
        int w, h;
        float expected;
    };
    // 4320 / 720 would be 6, but the scale stops at 3; 2560x720 stays at 1 despite its width, and
    // an empty window gives 1.
    const Case cases[] = {{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {3840, 2160, 3.0f}, {7680, 4320, 3.0f},
                          {800, 600, 0.75f}, {2560, 720, 1.0f},  {0, 0, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(UIScale::Automatic(c.w, c.h), c.expected) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(UIScale::Effective(3840, 2160), 3.0f);
    UIScale::userScale = 1.25f;  // the player's choice wins
    EXPECT_FLOAT_EQ(UIScale::Effective(3840, 2160), 1.25f);
}

TEST_F(UiHitTest, WindowPointsMapToBottomLeftPixels) {
    ExpectNear(Vector3(WindowToScreenPoint(0, 0, 1280, 720, 1280, 720), 0), {0, 720, 0});
    ExpectNear(Vector3(WindowToScreenPoint(100, 700, 1280, 720, 1280, 720), 0), {100, 20, 0});
    // A HiDPI window: points are half the drawable pixels.
    ExpectNear(Vector3(WindowToScreenPoint(100, 100, 640, 360, 1280, 720), 0), {200, 520, 0});
}

TEST_F(UiHitTest, TheDemoButtonIsWhereTheLayoutSaysAndTakesTheClick) {
    RegisterTestScene();
    Runtime::Current().LoadSceneNow(scenes::kTestSceneIndex);
    Runtime::Current().StepFrames(2);
    using L = scenes::TestSceneLayout;
    Vector2 c = L::ButtonCenter();
    // The layout is in reference units, scaled by height alone.
    float k = (float)Screen::height / L::referenceH;
    Vector2 screen = WindowToScreenPoint(c.x * k, c.y * k, Screen::width, Screen::height, Screen::width, Screen::height);
    Selectable* hit = UI::HitTest(screen);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->name, "Button");
    // The panel swallows clicks elsewhere on it; outside it the scene is free.
    EXPECT_EQ(UI::HitTest(WindowToScreenPoint(60, 60, 1280, 720, 1280, 720)), nullptr);
    EXPECT_TRUE(UI::IsPointerOverUI(WindowToScreenPoint(60, 60, 1280, 720, 1280, 720)));
    EXPECT_FALSE(UI::IsPointerOverUI(WindowToScreenPoint(900, 600, 1280, 720, 1280, 720)));

    Text* body = UI::Find<Text>(hit->transform()->root(), "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text, scenes::kTestSceneTextBefore);
    EXPECT_TRUE(UI::ClickAt(screen));
    EXPECT_EQ(body->text, scenes::kTestSceneTextAfter);
}

}  // namespace
