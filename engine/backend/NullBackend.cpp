/*
 * Stands in for a platform when there is no window: Init copies the requested size into Screen,
 * PumpEvents never asks to quit, and RenderFrame raises the camera notices without drawing. A
 * camera with no target texture still leaves a plain picture in ScreenCapture::lastFrame, sized
 * from Screen, so Init has to run first.
 */
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

IBackend::~IBackend() = default;

namespace {

class NullBackend final : public IBackend {
public:
    bool Init(const BackendConfig& config) override {
        // Sizes of zero or less become 1, so Screen starts with at least one pixel each way.
        Screen::width = config.width > 0 ? config.width : 1;
        Screen::height = config.height > 0 ? config.height : 1;
        Screen::fullScreen = config.fullscreen;
        return true;
    }
    bool PumpEvents() override {
        Screen::resolutionChanged = false;
        return true;
    }
    // Nothing is drawn, but listeners of the camera notices still get them, with
    // each screen camera's "frame" being its clear colour.
    void RenderFrame() override {
        // With no listener on either notice the whole pass is skipped, and lastFrame keeps what it
        // had.
        if (!RenderPipelineManager::beginCameraRendering.IsSet() && !RenderPipelineManager::endCameraRendering.IsSet())
            return;
        for (Camera* c : Camera::allCameras()) {
            RenderPipelineManager::beginCameraRendering.Invoke(c);
            if (!c->targetTexture) {
                Color clear = c->clearFlags == CameraClearFlags::SolidColor ? c->backgroundColor
                                                                            : RenderSettings::EffectiveSkyColor();
                clear.a = 1.0f;
                // With several screen cameras, the last in allCameras() order decides the picture
                // left behind.
                ScreenCapture::lastFrame.Resize(Screen::width, Screen::height, ToColor32(clear));
            }
            RenderPipelineManager::endCameraRendering.Invoke(c);
        }
    }
    bool SaveScreenshot(const std::string& pngPath) override {
        // Nothing is drawn headless, so there is no picture to write.
        Debug::LogWarning("Headless run draws no frames; screenshot not written: " + pngPath);
        return false;
    }
    void Shutdown() override {}
};

}  // namespace

std::unique_ptr<IBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
