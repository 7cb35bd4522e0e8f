/*
 * Checks the camera's projection maths, its render target and the rules that pick and order
 * cameras. The tests build their cameras through one helper, which places and tags the object
 * before adding the component. The expected pixels rest on a 1280 x 720 screen with its centre at
 * (640, 360) and on a 60 degree vertical field of view; nothing here sets either, so a change to
 * those defaults breaks the numbers.
 */
#include "RenderTestSupport.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public RenderFixture {
protected:
    Camera* MakeCamera(const Vector3& pos, const Vector3& euler, const char* tag = "MainCamera") {
        GameObject* go = CreateGameObject("Cam");
        go->tag = tag;
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenFollowsLeftHandedAxes) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Centre, right, up, and the depth is the distance along forward.
    Vector3 c = cam->WorldToScreenPoint({0, 0, 10});
    ExpectNear(c, {640, 360, 10});
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 640.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 360.0f);
    // A point behind the camera keeps a negative depth, so the sign of z tells whether x and y
    // mean anything.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f);

    // A point on the top edge of the vertical field of view lands on the top row.
    float half = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    // Half the field of view is 30 degrees, so at depth 10 the top edge is about 5.77 units up.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, half, 10}).y, 720.0f, 0.05f);
}

TEST_F(CameraTest, RotatedCameraAndRoundTrips) {
    struct Case {
        Vector3 pos, euler, world;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {2, -1, 7}},
        {{5, 2, -3}, {0, 90, 0}, {12, 3, -2}},     // looking along +X
        {{0, 10, 0}, {90, 0, 0}, {1, 0, 2}},       // looking straight down
        {{-4, 1.6f, 8}, {15, 200, 0}, {-6, 0.5f, 1}},
    };
    for (const Case& k : cases) {
        // Each pass starts from an empty world, so the camera pointer of the pass before must not
        // be used after this.
        Runtime::Reset();
        Camera* cam = MakeCamera(k.pos, k.euler);
        Vector3 s = cam->WorldToScreenPoint(k.world);
        EXPECT_GT(s.z, 0.0f);
        ExpectNear(cam->ScreenToWorldPoint(s), k.world, 2e-3f);
        // The ray through that pixel passes through the world point.
        Ray r = cam->ScreenPointToRay(s);
        // With a unit direction the dot product is the distance along the ray to its point nearest
        // the target. If the ray is right, that point is the target itself.
        float t = glm::dot(glm::vec3(k.world) - glm::vec3(r.origin), glm::vec3(r.direction));
        ExpectNear(r.GetPoint(t), k.world, 2e-3f);
    }
    Runtime::Reset();
    Camera* down = MakeCamera({0, 10, 0}, {90, 0, 0});
    ExpectNear(down->ScreenPointToRay({640, 360, 0}).direction, {0, -1, 0});
}

TEST_F(CameraTest, TargetTextureSetsPixelSizeAndHeadlessRenderClears) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 128);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 3}), {128, 64, 3});

    // A transparent background stays transparent in the read-back (car photos need it).
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->Render();
    // ReadPixels takes its pixels from the active texture, so the target has to be made active
    // after rendering and before the read.
    RenderTexture::active = cam->targetTexture;
    Texture2D photo(256, 128);
    photo.ReadPixels(Rect(0, 0, 256, 128), 0, 0);
    RenderTexture::active = nullptr;
    EXPECT_EQ(photo.GetPixels32()[0], (Color32{0, 0, 0, 0}));
}

TEST_F(CameraTest, MainAndDrawOrder) {
    Camera* a = MakeCamera({}, {}, "Untagged");
    Camera* b = MakeCamera({}, {}, "MainCamera");
    Camera* c = MakeCamera({}, {}, "MainCamera");
    // The cameras are made in the order a, b, c, so the list b, c, a further down can only come
    // from depths -1, 0 and 5.
    a->depth = 5;
    b->depth = -1;
    c->depth = 0;
    // The tag keeps a out of the choice, and a disabled camera or an inactive object drops out
    // too, until none is left.
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    b->SetEnabled(true);
    c->gameObject()->SetActive(true);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], c);
    EXPECT_EQ(all[2], a);

    a->cullingMask = (1 << 0) | (1 << 5);
    EXPECT_TRUE(a->DrawsLayer(5));
    EXPECT_FALSE(a->DrawsLayer(3));
    // Shifting a 32-bit int by 40 is undefined in C++, so a layer past the mask has to be answered
    // as not drawn.
    EXPECT_FALSE(a->DrawsLayer(40));
}

}  // namespace
