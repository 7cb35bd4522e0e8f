// carlot: the game executable. Parses the command line, sets up the data and
// assets folders, registers the scenes and runs the frame loop on the desktop
// backend or headless.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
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
#include "engine/storage/PlayerPrefs.h"
#include "online/services/ServicesClient.h"

#include "engine/backend/Backend.h"
#include "scenes/FramePace.h"
#include "scenes/Scenes.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    long frames = -1;  // quit after this many frames; -1 runs until the window closes
    std::optional<unsigned long> seed;
    float fixedDt = 0.0f;  // s per frame; 0 steps by the wall clock (a window) or kHeadlessStep
    int scene = 0;
    bool sceneGiven = false;
    std::optional<std::string> screenshot;
    bool fullscreen = false;
    bool dev = false;
    std::optional<std::string> services;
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
                 "  --services URL      the game services server (default $CARLOT_SERVICES_URL, else\n"
                 "                      the services run inside the game on <data folder>/services.sqlite)\n"
                 "  --help              show this text\n";
}

// The step of a headless run without --fixed-dt: real-time waits must pass
// even when frames take no time.
constexpr float kHeadlessStep = 1.0f / 60.0f;  // s

// With CARLOT_FRAME_CPU set (to a file name, or to 1) every frame's own
// main-thread CPU time is kept: written one frame a line to the file, and
// summed up on the console at exit ("FrameCpu: ..."). Thread CPU time, so a
// loaded machine does not count against the game. The frame that loads a
// scene and the one after it (every new object's Start) are counted apart.
class FrameCpu {
public:
    explicit FrameCpu(engine::Runtime& rt) {
        const char* v = std::getenv("CARLOT_FRAME_CPU");
        on_ = v && *v;
        if (!on_) return;
        if (std::strcmp(v, "1") != 0) file_.emplace(v);
        rt.sceneLoaded.Add(this, [this](int) { loadFrames_ = 2; });
    }
    void Begin() {
        if (on_) start_ = Now();
    }
    void End(long frame) {
        if (!on_) return;
        const double ms = (Now() - start_) * 1e3;
        const bool load = loadFrames_ > 0;
        if (load) --loadFrames_;
        if (file_) *file_ << frame << ' ' << ms << ' ' << (load ? 1 : 0) << '\n';
        Stats& st = load ? loads_ : play_;
        ++st.frames;
        if (ms > st.max) st.max = ms, st.worst = frame;
        if (ms > 50.0) ++st.over50;
    }
    void Report() const {
        if (!on_) return;
        std::cout << "FrameCpu: frames=" << play_.frames << " max_ms=" << play_.max << " worst_frame=" << play_.worst
                  << " over_50ms=" << play_.over50 << " load_frames=" << loads_.frames << " load_max_ms=" << loads_.max
                  << std::endl;
    }

private:
    static double Now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
    }
    struct Stats {
        long frames = 0, worst = -1, over50 = 0;
        double max = 0;
    };
    bool on_ = false;
    std::optional<std::ofstream> file_;
    double start_ = 0;
    int loadFrames_ = 0;
    Stats play_, loads_;
};

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && std::isfinite(out);
}

// A whole number from 0 to `max`, or the message that says what is wrong.
std::optional<std::string> CheckWhole(const char* text, double num, bool parsed, double max) {
    if (!parsed || num != std::floor(num)) return std::string("needs a whole number, got '") + text + "'";
    if (num < 0) return std::string("needs a number from 0 up, got '") + text + "'";
    if (num > max) return std::string("is at most ") + std::to_string((long long)max) + ", got '" + text + "'";
    return std::nullopt;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    std::string end = text.substr(text.size() - tail.size());
    for (auto& c : end) c = (char)std::tolower((unsigned char)c);
    return end == tail;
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
            if (!*v) {
                std::cerr << "carlot: --data-dir needs a folder name, got an empty one\n";
                return 2;
            }
            o.dataDir = v;
        } else if (a == "--services") {
            const char* v = value("an address such as http://127.0.0.1:8080");
            if (!v) return 2;
            const std::string url = v;
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
                std::cerr << "carlot: --services needs an http:// or https:// address, got '" << url << "'\n";
                return 2;
            }
            o.services = url;
        } else if (a == "--assets") {
            const char* v = value("a folder");
            if (!v) return 2;
            o.assetsDir = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return 2;
            if (!EndsWith(v, ".png")) {
                std::cerr << "carlot: --screenshot writes a PNG picture; give a file name ending in .png, got '" << v
                          << "'\n";
                return 2;
            }
            o.screenshot = v;
        } else if (a == "--frames" || a == "--seed" || a == "--scene") {
            const char* v = value("a whole number");
            if (!v) return 2;
            const bool parsed = ParseNumber(v, num);
            const double max = a == "--scene" ? 6.0 : a == "--seed" ? 4294967295.0 : 2147483647.0;
            if (auto problem = CheckWhole(v, num, parsed, max)) {
                std::cerr << "carlot: " << a << " " << *problem << "\n";
                return 2;
            }
            if (a == "--frames") o.frames = (long)num;
            if (a == "--seed") o.seed = (unsigned long)num;
            if (a == "--scene") {
                o.scene = (int)num;
                o.sceneGiven = true;
            }
        } else if (a == "--fixed-dt") {
            const char* v = value("a number of seconds");
            if (!v) return 2;
            if (!ParseNumber(v, num) || !(num > 0) || num > 1) {
                std::cerr << "carlot: --fixed-dt needs seconds between 0 and 1, got '" << v << "'\n";
                return 2;
            }
            o.fixedDt = (float)num;
        } else {
            std::cerr << "carlot: unknown option '" << a << "' (see --help)\n";
            return 2;
        }
    }
    if (o.headless && o.screenshot) {
        std::cerr << "carlot: --screenshot needs a window; a --headless run draws nothing\n";
        return 2;
    }
    return std::nullopt;
}

// Why the folder cannot hold saves (it cannot be created, is no folder, or
// takes no files), or nothing when it can.
std::optional<std::string> UnusableDataFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return "is a file, not a folder";
    fs::create_directories(dir, ec);
    if (ec) return "cannot be created: " + ec.message();
    const fs::path probe = fs::path(dir) / ".carlot-write-test";
    {
        std::FILE* f = std::fopen(probe.c_str(), "wb");
        if (!f) return "takes no files (is it read-only?)";
        std::fclose(f);
    }
    fs::remove(probe, ec);
    return std::nullopt;
}

[[maybe_unused]] bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// One game per data folder: an advisory lock on a file in it, held while the
// game runs and let go by the system when the process ends in any way.
class DataFolderLock {
public:
    enum class State { Held, InUse, Unavailable };
    explicit DataFolderLock(const std::string& dir) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) return;  // the folder check below says why
        const std::string path = (fs::path(dir) / ".carlot.lock").string();
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Held;
            return;
        }
        if (errno == EWOULDBLOCK) state_ = State::InUse;
        ::close(fd_);
        fd_ = -1;
    }
    ~DataFolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

// SIGTERM asks the frame loop to quit the way the window's close does.
std::atomic<bool> terminateRequested{false};
extern "C" void OnTerminate(int) { terminateRequested.store(true); }

void InstallTerminateHandler() {
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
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
    InstallTerminateHandler();

    using namespace engine;
    Application::SetExecutablePath(ExecutablePath(argv[0]));
    if (opt.dataDir) Application::SetPersistentDataPath(*opt.dataDir);
    if (opt.dev) DeveloperSettings::SetEnabled(true);
    if (opt.services) services::ServicesClient::SetAddress(*opt.services);
    // An explicit folder is checked here before anything else looks at it, so
    // its problem is said once.
    const std::string dataFolder = opt.dataDir ? *opt.dataDir : Application::persistentDataPath();
    // A second game on the same folder would save over the first one's
    // progress: it leaves before it writes anything.
    DataFolderLock folderLock(dataFolder);
    if (folderLock.state() == DataFolderLock::State::InUse) {
        const std::string message = "The data folder " + dataFolder +
                                    " is in use by another carlot that is running. Close that game first, or "
                                    "start this one with --data-dir FOLDER.";
        std::cerr << "carlot: " << message << "\n";
#ifdef CARLOT_HAVE_DESKTOP
        if (!opt.headless && opt.frames < 0 && !opt.screenshot && HasDisplay()) ShowDesktopError("carlot", message);
#endif
        return 1;
    }
    if (auto problem = UnusableDataFolder(dataFolder)) {
        // Without a usable folder nothing could be saved: stop before the menu.
        const std::string message = "The data folder " + dataFolder + " " + *problem +
                                    ". Nothing could be saved; start the game with --data-dir FOLDER.";
        Debug::LogError("carlot: " + message);
#ifdef CARLOT_HAVE_DESKTOP
        // A player who started the game from the desktop sees no log: tell them
        // in a box (not in scripted runs, which nobody would be there to close).
        if (!opt.headless && opt.frames < 0 && !opt.screenshot && HasDisplay()) ShowDesktopError("carlot", message);
#endif
        return 1;
    }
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
    // A damaged preference store is moved aside now, not at some later first use.
    PlayerPrefs::Open();

    Runtime& rt = Runtime::Current();

    std::unique_ptr<IBackend> backend;
#ifdef CARLOT_HAVE_DESKTOP
    if (!opt.headless) {
        if (!HasDisplay()) {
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
        // A scripted road or shop visit presses the menu's buttons itself.
        const char* road = std::getenv("CARLOT_SCRIPTED_ROAD");
        const char* ui = std::getenv("CARLOT_SCRIPTED_UI");
        const bool menuShop = ui && std::strstr(ui, "shop=menu");
        Application::isUnattended = !(road && *road) && !menuShop;
    }

    RegisterAllScenes();
    if (!rt.HasScene(opt.scene)) {
        // Nothing registered for this index: an empty scene keeps the loop honest.
        rt.RegisterScene(opt.scene, "Empty", [] { CreateGameObject("Main Camera"); });
    }
    // Headless frames take no time, so they step by a fixed default.
    const bool wallClockPace = opt.fixedDt <= 0 && opt.frames < 0;  // a run that plays in real time
    if (Application::isHeadless && opt.fixedDt <= 0) opt.fixedDt = kHeadlessStep;
    rt.deterministic = opt.fixedDt > 0;
    FrameCpu frameCpu(rt);
    rt.LoadSceneNow(opt.scene);

    using clock = std::chrono::steady_clock;
    FramePace pace(opt.fixedDt, wallClockPace);
    long frame = 0;
    // A quit (the window's close, the quit button, SIGTERM) gets one more
    // frame, in which the town saves and shows its saving indicator.
    bool closingFrame = false;
    while (!closingFrame) {
        const auto frameStart = clock::now();
        if (terminateRequested.load()) Application::Quit();
        if (!Application::quitRequested() && !backend->PumpEvents()) Application::Quit();
        closingFrame = Application::quitRequested();
        const float dt = pace.NextDt();
        frameCpu.Begin();
        rt.Step(dt);
        if (pace.DrawThisFrame() || closingFrame) backend->RenderFrame();
        frameCpu.End(frame);
        ++frame;
        if (opt.frames >= 0 && frame >= opt.frames) break;
        bool paced = Application::isHeadless || Application::targetFrameRate > 0;
        if (paced && wallClockPace && !pace.catchingUp()) {
            int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
            auto target =
                frameStart + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(target);
        }
    }

    if (closingFrame) Debug::Log("carlot: quit");
    int code = 0;
    if (opt.screenshot && !backend->SaveScreenshot(*opt.screenshot)) {
        std::cerr << "carlot: could not write the screenshot to " << *opt.screenshot << "\n";
        code = 1;
    }
    frameCpu.Report();
    rt.SendApplicationQuit();
    backend->Shutdown();
    Runtime::Reset();
    return code;
}
