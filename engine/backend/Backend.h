#pragma once
// The platform behind the frame loop: a window with a renderer, input and
// sound on the desktop, or nothing at all headless.
#include <memory>
#include <string>

namespace engine {

struct BackendConfig {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "carlot";
};

class IBackend {
public:
    virtual ~IBackend();
    virtual bool Init(const BackendConfig& config) = 0;
    // Feeds window and input events to the engine; false when the window asked to quit.
    virtual bool PumpEvents() = 0;
    // Draws the cameras and the UI of the frame the runtime just stepped.
    virtual void RenderFrame() = 0;
    // Writes the last drawn frame as PNG.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual void Shutdown() = 0;
};

// No window, no GPU, no audio device; the engine's models still run.
std::unique_ptr<IBackend> CreateNullBackend();
// SDL2 window, OpenGL 3.3 renderer, Dear ImGui UI, SDL audio (engine_desktop only).
std::unique_ptr<IBackend> CreateDesktopBackend();
// A message box for a problem that stops the game before its window opens;
// waits for the player to close it. False when no box could be shown
// (engine_desktop only).
bool ShowDesktopError(const std::string& title, const std::string& text);

}  // namespace engine
