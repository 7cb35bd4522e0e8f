/*
 * Drives the headless backend through init, frames, screenshot and shutdown, and checks the
 * read-back, capture and clipboard paths that work without a window. The tests meet in
 * process-wide state: the screen size, the camera-render event, the active texture, and hooks that
 * stand in for a GPU. A test installs a lambda, triggers a read and then looks at the call count
 * and the pixels.
 */
#include "RenderTestSupport.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"

using namespace engine;

namespace {

class NullBackendTest : public RenderFixture {
protected:
    // The event and the readback hook hold lambdas that capture test locals by reference, so they
    // must be dropped before anything later renders or reads.
    void TearDown() override {
        RenderPipelineManager::ResetForTests();
        RenderTexture::readbackHook = nullptr;
        Clipboard::ResetForTests();
        RenderFixture::TearDown();
    }
};

TEST_F(NullBackendTest, RunsWithoutAWindowAndWritesNoScreenshot) {
    auto b = CreateNullBackend();
    BackendConfig cfg;
    cfg.width = 800;
    cfg.height = 450;
    ASSERT_TRUE(b->Init(cfg));
    EXPECT_EQ(Screen::width, 800);
    EXPECT_TRUE(b->PumpEvents());
    b->RenderFrame();
    // The capture starts after the frame has run, so the message it finds comes from the
    // screenshot call.
    LogCapture log;
    EXPECT_FALSE(b->SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("screenshot not written"));
    b->Shutdown();
}

TEST_F(NullBackendTest, CameraNoticesCarryAScreenFrameForReadPixels) {
    GameObject* go = CreateGameObject("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // The alpha is 0 so that the final check can tell an opaque screen from a copied background.
    cam->backgroundColor = Color(1, 0, 0, 0);
    auto b = CreateNullBackend();
    b->Init(BackendConfig{});
    b->RenderFrame();  // no listeners: nothing happens
    EXPECT_TRUE(ScreenCapture::lastFrame.empty());

    // A tablet-style capture: a 500 x 500 centre crop of the screen at the end of the camera's render.
    Texture2D crop(500, 500);
    int seen = 0;
    RenderPipelineManager::endCameraRendering.Add(&crop, [&](Camera* c) {
        EXPECT_EQ(c, cam);
        ++seen;
        crop.ReadPixels(Rect((Screen::width - 500) / 2, (Screen::height - 500) / 2, 500, 500), 0, 0);
    });
    b->RenderFrame();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(crop.image().Get(250, 250), (Color32{255, 0, 0, 255}));  // the screen is opaque
}

TEST_F(NullBackendTest, ReadPixelsFetchesANewerGpuFrame) {
    auto rt = std::make_shared<RenderTexture>(4, 4);
    int fetches = 0;
    RenderTexture::readbackHook = [&](RenderTexture& t) {
        ++fetches;
        t.pixels().Fill({1, 2, 3, 4});
    };
    RenderTexture::active = rt;
    Texture2D t(4, 4);
    t.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(fetches, 0);  // nothing newer on the GPU
    rt->gpuNewer = true;
    t.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    // The flag is raised once and the hook doesn't lower it, so a count of 1 after two reads shows
    // that the fetch itself clears it.
    t.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(t.image().Get(3, 3), (Color32{1, 2, 3, 4}));
}

TEST_F(NullBackendTest, ScreenCaptureDrawsThroughTheBackendWhenThereIsOne) {
    int draws = 0;
    ScreenCapture::frameHook = [&](PixelBuffer& out) {
        ++draws;
        // The hook chooses the size, so the texture must come out 6 x 4 whatever the screen
        // measures.
        out.Resize(6, 4, {9, 8, 7, 255});
    };
    auto tex = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(tex->width(), 6);
    EXPECT_EQ(tex->image().Get(5, 3), (Color32{9, 8, 7, 255}));
}

TEST_F(NullBackendTest, ClipboardKeepsTextHeadless) {
    EXPECT_EQ(Clipboard::GetText(), "");
    Clipboard::SetText("Şoför Иван");
    EXPECT_EQ(Clipboard::GetText(), "Şoför Иван");
}

}  // namespace
