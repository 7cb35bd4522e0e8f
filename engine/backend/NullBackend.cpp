#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

IBackend::~IBackend() = default;

namespace {

class NullBackend final : public IBackend {
public:
    bool Init(const BackendConfig& config) override {
        Screen::width = config.width > 0 ? config.width : 1;
        Screen::height = config.height > 0 ? config.height : 1;
        Screen::fullScreen = config.fullscreen;
        return true;
    }
    bool PumpEvents() override {
        Screen::resolutionChanged = false;
        return true;
    }
    void RenderFrame() override {}
    bool SaveScreenshot(const std::string& pngPath) override {
        // Nothing is drawn headless; a frame only exists when something filled it in.
        if (ScreenCapture::lastFrame.empty()) {
            Debug::LogWarning("Headless run has no rendered frame; screenshot not written: " + pngPath);
            return false;
        }
        return ScreenCapture::CaptureScreenshot(pngPath);
    }
    void Shutdown() override {}
};

}  // namespace

std::unique_ptr<IBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
