/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context and connects the engine's global
 * hooks to the renderer, UI drawer, audio device and input bridge. Init builds the layers from the
 * bottom up (SDL, window, GL context, renderer, ImGui, hooks) and Shutdown takes them down in
 * roughly the reverse order. Between the two, PumpEvents turns SDL events into input, focus, pause
 * and size changes, and RenderFrame draws the scene with the UI over it and swaps. Captures use
 * the same DrawFrame as real frames, but with notifications off and no swap.
 */
#include <epoxy/gl.h>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/desktop/AudioDevice.h"
#include "engine/backend/desktop/GlRenderer.h"
#include "engine/backend/desktop/InputBridge.h"
#include "engine/backend/DesktopNotice.h"
#include "engine/backend/desktop/UiDrawer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// Scripted pointer clicks for smoke tests: CARLOT_SCRIPTED_CLICKS="frame:x,y;frame:x,y"
// in window pixels from the top-left corner.
struct ScriptedClick {
    long frame;
    int x, y;
};

// Splits the script at semicolons and reads each piece with sscanf. "120:400,300;;130:5,6" gives
// two clicks: the empty piece between the semicolons is skipped silently, while a piece that does
// not parse, or has a negative frame, is logged and dropped. A null script, as getenv returns for
// an unset variable, gives an empty list.
std::vector<ScriptedClick> ParseClicks(const char* script) {
    std::vector<ScriptedClick> out;
    if (!script) return out;
    std::string s = script;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find(';', pos);
        std::string item = s.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        long f = 0;
        int x = 0, y = 0;
        if (std::sscanf(item.c_str(), "%ld:%d,%d", &f, &x, &y) == 3 && f >= 0)
            out.push_back({f, x, y});
        else if (!item.empty())
            Debug::LogWarning("Ignoring scripted click '" + item + "' (expected frame:x,y)");
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return out;
}

class DesktopBackend final : public IBackend {
public:
    // The class is final, so this call reaches the Shutdown below even from a destructor. It also
    // cleans up after an Init that stopped halfway, since Init returns false without undoing the
    // steps it had finished.
    ~DesktopBackend() override { Shutdown(); }

    bool Init(const BackendConfig& config) override {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            Debug::LogError(std::string("SDL could not start: ") + SDL_GetError());
            // A failed start may leave some subsystems up; SDL_Quit takes them down.
            SDL_Quit();
            return false;
        }
        // From here on Shutdown owns the SDL_Quit. The failure branch above calls it directly
        // because this flag is still false there.
        sdlUp_ = true;
        // With a display named but unreachable, SDL falls back to a driver that
        // draws nowhere and the game would run unseen: only a window system
        // counts, unless SDL_VIDEODRIVER asks for a driver by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const std::string name = driver ? driver : "";
        if ((!asked || !*asked) && name != "x11" && name != "wayland") {
            Debug::LogError("No window system reachable (SDL chose the \"" + name + "\" video driver)");
            return false;
        }
        // The attributes are read when the window and its context are made, so they must be set
        // before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, config.width), std::max(1, config.height), flags);
        if (!window_) {
            Debug::LogError(std::string("Cannot open the window: ") + SDL_GetError());
            return false;
        }
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            Debug::LogError(std::string("OpenGL 3.3 core is not available: ") + SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window_, gl_);
        // epoxy reports the version as major times ten plus minor, so 33 means 3.3. It asks the
        // current context, which is why SDL_GL_MakeCurrent comes first.
        if (epoxy_gl_version() < 33) {
            Debug::LogError("OpenGL 3.3 or newer is needed, found " + std::to_string(epoxy_gl_version()));
            return false;
        }
        vsync_ = config.vsync;
        QualitySettings::vSyncCount = vsync_ ? 1 : 0;
        ApplySwapInterval();
        if (!renderer_.Init()) return false;
        UpdateScreenSize();
        Screen::fullScreen = config.fullscreen;
        Screen::resolutionChanged = false;

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Null file names keep ImGui from writing its settings and log files into the working
        // directory.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // The game decides about the cursor (Cursor::visible, lock state), not ImGui.
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        imgui_ = true;
        ui_.Init(renderer_);

        input_.Init(window_);
        InstallDesktopNotices(config.title);
        input_.pointerCaptured = [this] { return ui_.WantsPointer(); };
        // This hook and the ones below capture this object, so Shutdown has to clear them before
        // the renderer's context goes. Cameras without a target texture are ignored here, as
        // RenderScene draws those.
        Camera::renderHook = [this](Camera& cam) {
            if (cam.targetTexture) renderer_.RenderCameraToTarget(cam);
        };
        RenderTexture::readbackHook = [this](RenderTexture& rt) { renderer_.ReadTarget(rt); };
        ScreenCapture::frameHook = [this](PixelBuffer& out) { CaptureNow(out); };
        Application::openURLHandler = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning("Cannot open " + url + ": " + SDL_GetError());
        };
        audio_.Open();
        clicks_ = ParseClicks(std::getenv("CARLOT_SCRIPTED_CLICKS"));
        stats_ = std::getenv("CARLOT_FRAME_STATS") != nullptr;
        // Set by hand so that the focus event SDL sends for a new window finds no change and sends
        // no focus message to the game.
        Application::isFocused = true;
        return true;
    }

    // BeginFrame comes before any event and EndEvents after the last. Scripted clicks are pushed
    // to SDL's queue before polling, so they are handled in this same call and take the path of
    // real ones. A quit event does not stop the loop: the rest of the queue is still drained, and
    // then false is returned.
    bool PumpEvents() override {
        if (!window_) return false;
        input_.BeginFrame();
        InjectScriptedClicks();
        SDL_Event e;
        bool keepRunning = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: keepRunning = false; break;
                case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
                default: break;
            }
            ImGui_ImplSDL2_ProcessEvent(&e);
            input_.HandleEvent(e);
        }
        ApplyScreenRequests();
        input_.EndEvents();
        return keepRunning;
    }

    void RenderFrame() override {
        if (!window_) return;
        auto t0 = std::chrono::steady_clock::now();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        DrawFrame(w, h);
        audio_.Sync();
        SDL_GL_SwapWindow(window_);
        // Every 120th frame the renderer frees GPU copies whose meshes, textures or targets are
        // gone. The statistics below time the drawing, the audio sync and the swap together, and
        // with vsync on the swap may include waiting for the display.
        if (++frame_ % 120 == 0) renderer_.Collect();
        if (stats_) {
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // The first frames compile shaders and upload meshes; leave them out.
            if (frame_ > 5) {
                frameMs_ += ms;
                drawCalls_ += renderer_.stats().drawCalls;
                triangles_ += renderer_.stats().triangles;
                cameras_ += renderer_.stats().cameras;
                ++frameCount_;
            }
        }
    }

    bool SaveScreenshot(const std::string& pngPath) override {
        if (!window_) return false;
        return ScreenCapture::CaptureScreenshot(pngPath);
    }

    // Draws the current state into the back buffer and reads it before any swap;
    // the next real frame draws over it.
    void CaptureNow(PixelBuffer& out) {
        // Passing false to DrawFrame keeps the camera callbacks from running, so a capture asked
        // for by game code does not call back into it. glFinish waits for the drawing to end
        // before the pixels are read.
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        DrawFrame(w, h, false);
        glFinish();
        renderer_.ReadScreen(w, h, out);
    }

    // The order matters: the hooks go first so nothing calls into a dying renderer, then the UI
    // and ImGui while their GL context still exists, then the context, its window and SDL. The
    // SDL, window, context and ImGui steps are each guarded by a flag or pointer that is reset, so
    // they are skipped after a partial Init or on a second call. Clearing stats_ keeps the summary
    // from being logged twice.
    void Shutdown() override {
        if (stats_ && frameCount_ > 0)
            Debug::Log("Frame time " + std::to_string(frameMs_ / frameCount_) + " ms over " +
                       std::to_string(frameCount_) + " frames (render + swap), " +
                       std::to_string(drawCalls_ / frameCount_) + " draw calls, " +
                       std::to_string(triangles_ / frameCount_) + " triangles and " +
                       std::to_string(cameras_ / frameCount_) + " cameras a frame");
        stats_ = false;
        frameCount_ = 0;
        audio_.Close();
        Camera::renderHook = nullptr;
        RenderTexture::readbackHook = nullptr;
        ScreenCapture::frameHook = nullptr;
        Application::openURLHandler = nullptr;
        RemoveDesktopNotices();
        input_.Shutdown();
        if (imgui_) {
            ui_.Shutdown();
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
            imgui_ = false;
        }
        if (gl_) {
            SDL_GL_DeleteContext(gl_);
            gl_ = nullptr;
        }
        if (window_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (sdlUp_) {
            SDL_Quit();
            sdlUp_ = false;
        }
    }

private:
    void DrawFrame(int w, int h, bool notify = true) {
        // The UI is read once for the world canvases, the screen and the open
        // list; a real frame comes right after the step, and takes the step's
        // own reading when nothing ran since its layout. A capture may come
        // from inside the step, so it reads afresh.
        UI::SteadyFrame steady(notify);
        // Canvases drawn into textures come before the scene, which may show those textures. The
        // screen UI comes last because RenderScene ends by covering the whole window with its
        // image.
        ui_.DrawTargets();
        renderer_.RenderScene(w, h, notify);
        ui_.Draw(w, h);
    }

    // Sizes are in drawable pixels, which on a high-DPI display can be more than the window's own
    // units. The minimum of 1 keeps divisions by the size, such as aspect ratios, valid when the
    // drawable is empty.
    void UpdateScreenSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        Screen::width = std::max(1, w);
        Screen::height = std::max(1, h);
    }

    // Runs after every event pump, so a change of vSyncCount by the game takes effect without
    // further calls. Any positive count becomes an interval of 1, and the driver is asked only
    // when the wanted value differs from the last one sent.
    void ApplySwapInterval() {
        int want = QualitySettings::vSyncCount > 0 ? 1 : 0;
        if (want == swapInterval_) return;
        SDL_GL_SetSwapInterval(want);
        swapInterval_ = want;
    }

    // Focus and pause messages go out only when the state really changes, so repeated SDL events
    // do not reach the game twice. Maximizing counts as coming back from a minimized window. One
    // resize may bring both size events, which is harmless because UpdateScreenSize just reads the
    // size again.
    void HandleWindowEvent(const SDL_WindowEvent& w) {
        Runtime& rt = Runtime::Current();
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (!Application::isFocused) {
                    Application::isFocused = true;
                    rt.SendApplicationFocus(true);
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (Application::isFocused) {
                    Application::isFocused = false;
                    rt.SendApplicationFocus(false);
                }
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!paused_) {
                    paused_ = true;
                    rt.SendApplicationPause(true);
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (paused_) {
                    paused_ = false;
                    rt.SendApplicationPause(false);
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
            default: break;
        }
    }

    void ApplyScreenRequests() {
        // The flag is cleared first, then the fullscreen state is changed only if it differs from
        // the window's. The requested width and height apply to a windowed game; in fullscreen the
        // desktop's size stands. UpdateScreenSize then replaces the request with the size actually
        // obtained.
        if (Screen::resolutionChanged) {
            Screen::resolutionChanged = false;
            bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            if (Screen::fullScreen != full)
                SDL_SetWindowFullscreen(window_, Screen::fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            if (!Screen::fullScreen) SDL_SetWindowSize(window_, Screen::width, Screen::height);
            UpdateScreenSize();
        }
        ApplySwapInterval();
    }

    // A click is a pointer move and a press in one pump and the release two pumps later: frame 10
    // presses in pump 10 and releases in pump 12, so the game sees the button held in between.
    // Frames count calls of PumpEvents from 0. The release loop runs in the same call, but skips
    // an entry just added because its frame is still ahead.
    void InjectScriptedClicks() {
        for (const ScriptedClick& c : clicks_) {
            if (c.frame != pumpFrame_) continue;
            Debug::Log("Scripted click at " + std::to_string(c.x) + "," + std::to_string(c.y));
            SDL_WarpMouseInWindow(window_, c.x, c.y);
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.windowID = SDL_GetWindowID(window_);
            motion.motion.x = c.x;
            motion.motion.y = c.y;
            SDL_PushEvent(&motion);
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.windowID = SDL_GetWindowID(window_);
            down.button.button = SDL_BUTTON_LEFT;
            down.button.state = SDL_PRESSED;
            down.button.clicks = 1;
            down.button.x = c.x;
            down.button.y = c.y;
            SDL_PushEvent(&down);
            pendingUp_.push_back({pumpFrame_ + 2, c.x, c.y});
        }
        for (auto it = pendingUp_.begin(); it != pendingUp_.end();) {
            if (it->frame != pumpFrame_) {
                ++it;
                continue;
            }
            SDL_Event up{};
            up.type = SDL_MOUSEBUTTONUP;
            up.button.windowID = SDL_GetWindowID(window_);
            up.button.button = SDL_BUTTON_LEFT;
            up.button.state = SDL_RELEASED;
            up.button.clicks = 1;
            up.button.x = it->x;
            up.button.y = it->y;
            SDL_PushEvent(&up);
            it = pendingUp_.erase(it);
        }
        ++pumpFrame_;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool sdlUp_ = false;
    bool imgui_ = false;
    bool vsync_ = true;
    // The interval last sent to the driver. -1 matches neither 0 nor 1, so the first
    // ApplySwapInterval is sure to send one.
    int swapInterval_ = -1;
    bool paused_ = false;
    long frame_ = 0;
    long pumpFrame_ = 0;
    bool stats_ = false;
    double frameMs_ = 0;
    long frameCount_ = 0;
    long drawCalls_ = 0, triangles_ = 0, cameras_ = 0;  // summed over the counted frames
    std::vector<ScriptedClick> clicks_, pendingUp_;
    desktop::GlRenderer renderer_;
    desktop::AudioDevice audio_;
    desktop::UiDrawer ui_;
    desktop::InputBridge input_;
};

}  // namespace

// True when the box was shown. It has no parent window, and SDL allows this call before SDL_Init,
// so it can report a failed start.
bool ShowDesktopError(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::unique_ptr<IBackend> CreateDesktopBackend() { return std::make_unique<DesktopBackend>(); }

}  // namespace engine
