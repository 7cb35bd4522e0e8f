// carlot: the game executable. Parses the command line, sets up the data and
// assets folders, registers the scenes and runs the frame loop on the desktop
// backend or headless.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "ui/dev/DeveloperSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include "engine/backend/Backend.h"
#define CARLOT_HAVE_BACKEND_API 1
#include "scenes/Scenes.h"
#define CARLOT_HAVE_SCENES 1

namespace {

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    long frames = -1;
    std::optional<unsigned long> seed;
    float fixedDt = 0.0f;
    int scene = 0;
    bool sceneGiven = false;
    std::optional<std::string> screenshot;
    bool fullscreen = false;
    bool dev = false;
};

void PrintHelp() {
    std::cout << "usage: carlot [options]\n"
                 "  --headless          run without a window or audio device\n"
                 "  --data-dir DIR      folder for saves, settings and photos\n"
                 "                      (default $CARLOT_DATA_DIR, else $XDG_DATA_HOME/carlot)\n"
                 "  --assets DIR        folder holding Resources/ and Localization/\n"
                 "  --frames N          quit after N frames\n"
                 "  --seed N            seed of the shared random generator\n"
                 "  --fixed-dt SECONDS  step every frame by this many seconds (deterministic)\n"
                 "  --scene INDEX       start in this scene (0 entry, 1 menu, 2 town, 3 drag race,\n"
                 "                      4 and 5 tracks, 6 test scene)\n"
                 "  --screenshot FILE   write the last frame to a PNG before quitting\n"
                 "  --fullscreen        start in fullscreen\n"
                 "  --dev               developer tools: the developer panel (F2) and console (F1)\n"
                 "  --help              show this text\n";
}

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

// Returns an exit code when the program should stop right away.
std::optional<int> Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "carlot: " << a << " needs " << what << "\n";
                return nullptr;
            }
            return argv[++i];
        };
        double num = 0;
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return 2;
            o.dataDir = v;
        } else if (a == "--assets") {
            const char* v = value("a folder");
            if (!v) return 2;
            o.assetsDir = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return 2;
            o.screenshot = v;
        } else if (a == "--frames" || a == "--seed" || a == "--scene") {
            const char* v = value("a whole number");
            if (!v) return 2;
            if (!ParseNumber(v, num) || num < 0 || num != (double)(long)num) {
                std::cerr << "carlot: " << a << " needs a whole number, got '" << v << "'\n";
                return 2;
            }
            if (a == "--frames") o.frames = (long)num;
            if (a == "--seed") o.seed = (unsigned long)num;
            if (a == "--scene") {
                if (num > 6) {
                    std::cerr << "carlot: --scene must be between 0 and 6\n";
                    return 2;
                }
                o.scene = (int)num;
                o.sceneGiven = true;
            }
        } else if (a == "--fixed-dt") {
            const char* v = value("a number of seconds");
            if (!v) return 2;
            if (!ParseNumber(v, num) || num <= 0 || num > 1) {
                std::cerr << "carlot: --fixed-dt needs seconds between 0 and 1, got '" << v << "'\n";
                return 2;
            }
            o.fixedDt = (float)num;
        } else {
            std::cerr << "carlot: unknown option '" << a << "' (see --help)\n";
            return 2;
        }
    }
    return std::nullopt;
}

std::string ExecutablePath(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : p.string();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (auto code = Parse(argc, argv, opt)) return *code;

    using namespace engine;
    Application::SetExecutablePath(ExecutablePath(argv[0]));
    if (opt.dataDir) Application::SetPersistentDataPath(*opt.dataDir);
    if (opt.dev) DeveloperSettings::SetEnabled(true);
    if (opt.assetsDir) {
        if (!std::filesystem::is_directory(*opt.assetsDir)) {
            std::cerr << "carlot: assets folder '" << *opt.assetsDir << "' does not exist\n";
            return 2;
        }
        Application::SetAssetsPath(*opt.assetsDir);
    }
    std::uint32_t seed = opt.seed ? (std::uint32_t)*opt.seed
                                  : (std::uint32_t)std::chrono::steady_clock::now().time_since_epoch().count();
    Random::SetDefaultSeed(seed);
    Random::InitState(seed);

    Runtime& rt = Runtime::Current();
    rt.deterministic = opt.fixedDt > 0;

#ifdef CARLOT_HAVE_BACKEND_API
    std::unique_ptr<IBackend> backend;
#ifdef CARLOT_HAVE_DESKTOP
    if (!opt.headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland)) {
            std::cerr << "carlot: no display found. Run it on a desktop, under xvfb-run, or with --headless.\n";
            return 1;
        }
        backend = CreateDesktopBackend();
        BackendConfig cfg;
        cfg.fullscreen = opt.fullscreen;
        if (!backend->Init(cfg)) {
            std::cerr << "carlot: could not open the game window (see the log above).\n";
            return 1;
        }
        Application::isHeadless = false;
    }
#else
    if (!opt.headless) Debug::LogWarning("Built without the desktop backend; running headless");
#endif
    if (!backend) {
        backend = CreateNullBackend();
        backend->Init(BackendConfig{});
        Application::isHeadless = true;
    }
#endif

#ifdef CARLOT_HAVE_SCENES
    RegisterAllScenes();
#endif
    if (!rt.HasScene(opt.scene)) {
        // Nothing registered for this index: an empty scene keeps the loop honest.
        rt.RegisterScene(opt.scene, "Empty", [] { CreateGameObject("Main Camera"); });
    }
    rt.LoadSceneNow(opt.scene);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long frame = 0;
    while (!Application::quitRequested()) {
#ifdef CARLOT_HAVE_BACKEND_API
        if (!backend->PumpEvents()) break;
#endif
        float dt;
        if (opt.fixedDt > 0) {
            dt = opt.fixedDt;
        } else {
            auto now = clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (frame == 0) dt = 1.0f / 60.0f;
        }
        rt.Step(dt);
#ifdef CARLOT_HAVE_BACKEND_API
        backend->RenderFrame();
#endif
        ++frame;
        if (opt.frames >= 0 && frame >= opt.frames) break;
        bool paced = Application::isHeadless || Application::targetFrameRate > 0;
        if (paced && opt.fixedDt <= 0 && opt.frames < 0) {
            int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
            auto target = last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(target);
        }
    }

    int code = 0;
#ifdef CARLOT_HAVE_BACKEND_API
    if (opt.screenshot && !backend->SaveScreenshot(*opt.screenshot)) {
        std::cerr << "carlot: could not write the screenshot to " << *opt.screenshot << "\n";
        code = 1;
    }
#else
    if (opt.screenshot) {
        std::cerr << "carlot: screenshots need the desktop backend\n";
        code = 1;
    }
#endif
    rt.SendApplicationQuit();
#ifdef CARLOT_HAVE_BACKEND_API
    backend->Shutdown();
#endif
    Runtime::Reset();
    return code;
}
