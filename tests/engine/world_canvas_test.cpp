// A canvas drawn into a texture on a quad in the scene: where a ray meets the
// quad, how screen points map to the canvas and back, and hits through it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "support/ProcessState.h"

using namespace engine;

namespace {

TEST(RaycastSurface, UvOfRaysOnPlainTurnedAndScaledQuads) {
    carlot::test::ResetProcessState();
    // A 2 x 1 quad 2 m ahead, and a 1 x 2 quad 3 m to the right turned to face the origin.
    GameObject* ahead = CreateGameObject("Ahead");
    ahead->transform()->SetPosition({0, 0, 2});
    ahead->transform()->SetLocalScale({2, 1, 1});
    GameObject* side = CreateGameObject("Side");
    side->transform()->SetPosition({3, 0, 0});
    side->transform()->SetEulerAngles({0, 90, 0});
    side->transform()->SetLocalScale({1, 2, 1});
    GameObject* flat = CreateGameObject("Flat");
    flat->transform()->SetPosition({0, 0, 2});
    flat->transform()->SetLocalScale({1, 0, 1});

    struct Case {
        const char* name;
        GameObject* quad;
        Vector3 origin, direction;
        float maxDistance;
        std::optional<Vector2> uv;  // nullopt: a miss
        float distance;
    };
    const Case cases[] = {
        {"centre", ahead, {0, 0, 0}, {0, 0, 1}, 100, Vector2(0.5f, 0.5f), 2},
        {"upper right", ahead, {0, 0, 0}, {0.5f, 0.25f, 2}, 100, Vector2(0.75f, 0.75f), 2.0766f},
        {"near the bottom left corner", ahead, {0, 0, 0}, {-0.98f, -0.49f, 2}, 100, Vector2(0.01f, 0.01f), 2.2805f},
        {"from off-axis, straight on", ahead, {-0.9f, 0.4f, -1}, {0, 0, 1}, 100, Vector2(0.05f, 0.9f), 3},
        {"past the right edge", ahead, {0, 0, 0}, {1.2f, 0, 2}, 100, std::nullopt, 0},
        {"plane behind the origin", ahead, {0, 0, 0}, {0, 0, -1}, 100, std::nullopt, 0},
        {"parallel to the plane", ahead, {0, 0, 0}, {1, 0, 0}, 100, std::nullopt, 0},
        {"beyond the ray's length", ahead, {0, 0, 0}, {0, 0, 1}, 1.5f, std::nullopt, 0},
        {"turned quad, centre", side, {0, 0, 0}, {1, 0, 0}, 100, Vector2(0.5f, 0.5f), 3},
        // Local x runs to world -z once turned; y is stretched by 2.
        {"turned quad, upper right", side, {0, 0, 0}, {3, 0.5f, -0.25f}, 100, Vector2(0.75f, 0.75f), 3.0516f},
        {"turned quad, above its top", side, {0, 0, 0}, {3, 1.1f, 0}, 100, std::nullopt, 0},
        {"quad squashed to no height", flat, {0, 0, 0}, {0, 0, 1}, 100, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceHit hit;
        const bool got = RaycastSurface(Ray(c.origin, c.direction), c.quad->transform()->localToWorldMatrix(), &hit,
                                        c.maxDistance);
        ASSERT_EQ(got, c.uv.has_value());
        if (!got) continue;
        EXPECT_NEAR(hit.uv.x, c.uv->x, 1e-4f);
        EXPECT_NEAR(hit.uv.y, c.uv->y, 1e-4f);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        const Vector3 along = Ray(c.origin, c.direction).GetPoint(hit.distance);
        EXPECT_NEAR(glm::distance(glm::vec3(along), glm::vec3(hit.point)), 0.0f, 1e-4f);
    }
    carlot::test::ResetProcessState();
}

// The quad 1 m ahead of a 60-degree camera on a 1280 x 720 screen, sized to
// cover the middle quarter of the screen (x 320..960, y 180..540): a 640 x 360
// target, one target pixel per screen pixel, canvas units of half a pixel.
class WorldCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        Screen::width = 1280;
        Screen::height = 720;
        GameObject* camGo = CreateGameObject("Cam");
        camGo->tag = "MainCamera";
        camGo->AddComponent<Camera>();
        const float h = std::tan(30.0f * Mathf::Deg2Rad);
        face = CreateGameObject("Face");
        face->transform()->SetPosition({0, 0, 1});
        face->transform()->SetLocalScale({h * 16.0f / 9.0f, h, 1});
        world = UI::CreateCanvas("World", 0);
        world->renderMode = RenderMode::WorldSpace;
        world->referenceResolution = {1280, 720};
        world->targetTexture = std::make_shared<RenderTexture>(640, 360);
        world->surface = face->transform();
        // Canvas units (200, 100) right and up of the middle: target pixels (420, 230).
        button = MakeButton("Button", world->transform(), {200, 100}, {200, 100});
        button->onClick.Add(this, [this] { ++clicks; });
    }
    void TearDown() override { carlot::test::ResetProcessState(); }

    Button* MakeButton(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        auto* img = UI::Create<Image>(name, parent);
        auto* rt = img->GetComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->SetSize(size);
        return img->gameObject()->AddComponent<Button>();
    }

    GameObject* face = nullptr;
    Canvas* world = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WorldCanvasTest, ScreenPointsLandOnTargetPixelsAndBack) {
    struct Case {
        Vector2 screen;
        std::optional<Vector2> pixel;
    };
    const Case cases[] = {
        {{640, 360}, Vector2(320, 180)}, {{320.5f, 180.5f}, Vector2(0.5f, 0.5f)}, {{959, 539}, Vector2(639, 359)},
        {{740, 410}, Vector2(420, 230)}, {{300, 360}, std::nullopt},           {{640, 600}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        Vector2 px;
        ASSERT_EQ(world->ScreenToCanvasPixel(c.screen, &px), c.pixel.has_value());
        if (!c.pixel) continue;
        EXPECT_NEAR(px.x, c.pixel->x, 0.01f);
        EXPECT_NEAR(px.y, c.pixel->y, 0.01f);
        Vector2 back;
        ASSERT_TRUE(world->CanvasPixelToScreen(px, &back));
        EXPECT_NEAR(back.x, c.screen.x, 0.01f);
        EXPECT_NEAR(back.y, c.screen.y, 0.01f);
    }
    // The widget in the target's pixels, and where it is seen on the screen.
    const Rect inTarget = UI::GetCanvasRect(button);
    EXPECT_NEAR(inTarget.x, 370, 0.01f);
    EXPECT_NEAR(inTarget.y, 205, 0.01f);
    EXPECT_NEAR(inTarget.width, 100, 0.01f);
    const Rect onScreen = UI::GetScreenRect(button);
    EXPECT_NEAR(onScreen.x, 690, 0.05f);
    EXPECT_NEAR(onScreen.y, 385, 0.05f);
    EXPECT_NEAR(onScreen.width, 100, 0.05f);
    EXPECT_NEAR(onScreen.height, 50, 0.05f);
    Vector2 centre;
    ASSERT_TRUE(UI::GetScreenPoint(button, &centre));
    EXPECT_NEAR(centre.x, 740, 0.05f);
    EXPECT_NEAR(centre.y, 410, 0.05f);
}

TEST_F(WorldCanvasTest, PointerReachesWidgetsThroughTheSurface) {
    struct Case {
        Vector2 screen;
        bool hits;
    };
    // The button spans screen x 690..790, y 385..435; the same spot on the target
    // (420, 230) read as a screen point is nowhere near it.
    const Case cases[] = {{{740, 410}, true}, {{691, 386}, true}, {{789, 434}, true},
                          {{795, 410}, false}, {{420, 230}, false}, {{100, 100}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        EXPECT_EQ(UI::HitTest(c.screen) == button, c.hits);
        EXPECT_EQ(UI::IsPointerOverUI(c.screen), c.hits);
    }
    EXPECT_TRUE(UI::ClickAt({740, 410}));
    EXPECT_TRUE(UI::ClickCenter(button));
    EXPECT_EQ(clicks, 2);

    // An overlay canvas above it takes the point first; below it, it does not.
    Canvas* overlay = UI::CreateCanvas("Overlay", 1);
    Button* over = MakeButton("Over", overlay->transform(), {0, 0}, {1920, 1080});
    EXPECT_EQ(UI::HitTest({740, 410}), over);
    overlay->sortingOrder = -1;
    EXPECT_EQ(UI::HitTest({740, 410}), button);
}

TEST_F(WorldCanvasTest, TurnedSurfaceStillMapsAndHiddenOneTakesNothing) {
    // Turned 35 degrees away and pushed back: the widget is still reached where it is seen.
    face->transform()->SetPosition({0.1f, -0.05f, 1.4f});
    face->transform()->SetEulerAngles({10, 35, 0});
    Vector2 centre;
    ASSERT_TRUE(UI::GetScreenPoint(button, &centre));
    EXPECT_EQ(UI::HitTest(centre), button);
    EXPECT_TRUE(UI::ClickCenter(button));
    EXPECT_EQ(clicks, 1);
    Vector2 px;
    ASSERT_TRUE(world->ScreenToCanvasPixel(centre, &px));
    EXPECT_NEAR(px.x, 420, 0.05f);
    EXPECT_NEAR(px.y, 230, 0.05f);

    // Behind the camera nothing is seen or hit.
    face->transform()->SetEulerAngles({0, 0, 0});
    face->transform()->SetPosition({0, 0, -1});
    EXPECT_FALSE(UI::GetScreenPoint(button, &centre));
    EXPECT_EQ(UI::HitTest({640, 360}), nullptr);
    EXPECT_FALSE(UI::ClickCenter(button));

    // Without a surface or a camera there is nothing to map through.
    world->surface = nullptr;
    EXPECT_FALSE(world->ScreenToCanvasPixel({640, 360}, &px));
    world->surface = face->transform();
    face->transform()->SetPosition({0, 0, 1});
    EXPECT_TRUE(world->ScreenToCanvasPixel({640, 360}, &px));
    Camera::main()->gameObject()->SetActive(false);
    EXPECT_FALSE(world->ScreenToCanvasPixel({640, 360}, &px));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldCanvasTest, LaysOutOnItsTargetNotTheScreen) {
    // The draw list holds the world canvas's items in its target's pixels.
    bool found = false;
    for (const UIDrawItem& d : UI::CollectDrawList())
        if (d.graphic == button->GetComponent<Image>()) {
            found = true;
            EXPECT_EQ(d.canvas, world);
            EXPECT_NEAR(d.rect.x, 370, 0.01f);
            EXPECT_NEAR(d.clip.width, 640, 0.01f);
            EXPECT_NEAR(d.scale, 0.5f, 1e-4f);
        }
    EXPECT_TRUE(found);
    // No target yet: the reference resolution is the area.
    world->targetTexture = nullptr;
    EXPECT_NEAR(UI::GetCanvasRect(button).x, 640 + 200 - 100, 0.01f);
}

}  // namespace
