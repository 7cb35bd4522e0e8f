// The game in its window on the desktop backend (make bench runs it under
// xvfb-run, so on software GL): the time to a playable town from a first
// start's menu (which writes the new game and goes on by itself) and from
// Continue over a saved game (budget 2 s at low load), and the town frame's
// main-thread CPU, normal and with fifty more cars and twenty customers
// (budgets 2 ms and 4 ms of the game's own work). The frame's CPU is split
// into the game's step and the backend's draw. The draw's time inside the GL
// driver is not the game's: bench/window.sh runs the frames under perf and
// takes the driver's share of the main thread out (CARLOT_PERF_CTL names
// the fifo that turns perf's sampling on for the frames only).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "TownCrowd.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/PoolManager.h"
#include "carlot/SourceDir.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/backend/Backend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderCounts.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIStats.h"
#include "scenes/FramePace.h"
#include "scenes/Scenes.h"
#include "trading/CustomerManager.h"
#include "ui/menu/MainMenu.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

std::string LoadAverage() {
    double l[3] = {0, 0, 0};
    if (::getloadavg(l, 3) < 1) return "?";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", l[0]);
    return buf;
}

// A started game on disk (day 2, past the tutorial), as Continue finds it.
void SaveStartedGame() {
    SaveManager::WaitForWrites();
    auto data = std::make_shared<GameData>();
    data->firstLogin = 1;
    data->timeSave = std::make_shared<TimeManager::TimeDataSave>();
    data->timeSave->clock = 9;
    data->timeSave->totalDay = data->timeSave->day = data->timeSave->currentDayIndex = 2;
    GameDataHandler::SetGameData(data);
    SaveManager::SaveSteamCloud();
}

constexpr int kAway = 99;

// One game window for the whole run, as the game has.
struct Window {
    std::unique_ptr<engine::IBackend> backend;
    fs::path dir = fs::temp_directory_path() / ("carlot_bench_window_" + std::to_string(::getpid()));
    Window() {
        ::setenv("CARLOT_TIME_URL", "http://127.0.0.1:9/", 1);
        engine::Debug::SetEnabled(false);
        engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return;
        backend = engine::CreateDesktopBackend();
        engine::BackendConfig cfg;
        cfg.vsync = false;  // frames as fast as they go: the CPU is measured, not the display's pace
        if (!backend->Init(cfg)) {
            backend.reset();
            return;
        }
        engine::Application::isHeadless = false;
        engine::Application::isUnattended = false;
        RegisterAllScenes();
        // Somewhere to leave the town for while the next game's files are written.
        engine::Runtime::Current().RegisterScene(kAway, "Away", [] { engine::CreateGameObject("Main Camera"); });
    }
    ~Window() {
        SaveManager::WaitForWrites();
        if (backend) {
            engine::Runtime::Current().SendApplicationQuit();
            backend->Shutdown();
        }
        engine::Runtime::Reset();
        fs::remove_all(dir);
    }
    // One frame as the game's loop runs it, stepped by the wall clock.
    void Frame(float dt) {
        backend->PumpEvents();
        engine::Runtime::Current().Step(dt);
        backend->RenderFrame();
    }
    // The same, drawn when the game's loop would draw it.
    void Frame(float dt, FramePace& pace) {
        backend->PumpEvents();
        engine::Runtime::Current().Step(dt);
        if (pace.DrawThisFrame()) backend->RenderFrame();
    }
    static bool Playable() {
        auto* saver = engine::FindObjectOfType<GameSaver>();
        auto* loader = SceneLoader::Instance();
        return saver && saver->loadFinished() && !(loader && loader->IsLoadingPanelShown());
    }
    // The menu over a started game on disk (day 2, past the tutorial), with Continue ready.
    MainMenu* Menu() {
        auto& rt = engine::Runtime::Current();
        rt.LoadSceneNow(kAway);
        Frame(1.0f / 60.0f);
        SaveStartedGame();
        rt.LoadSceneNow(static_cast<int>(HVScenes::MainMenu));
        for (int i = 0; i < 600; ++i) {
            Frame(1.0f / 60.0f);
            auto* menu = engine::FindObjectOfType<MainMenu>();
            auto* loader = SceneLoader::Instance();
            if (menu && i > 30 && !(loader && loader->IsLoadingPanelShown())) return menu;
        }
        return nullptr;
    }
    struct Start {
        double wallSeconds = 0, cpuSeconds = 0;
        int frames = 0;
        bool ok = false;
    };
    // From the button to the first frame drawn with the loading panel gone.
    template <class Press>
    Start ToTown(Press press) {
        Start s;
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuSeconds();
        FramePace pace;  // as the game's loop paces a window
        press();
        for (; s.frames < 3000; ++s.frames) {
            const float dt = pace.NextDt();
            Frame(dt, pace);
            if (Playable()) {
                s.ok = true;
                break;
            }
        }
        s.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        s.cpuSeconds = ThreadCpuSeconds() - c0;
        return s;
    }
};

Window& W() {
    static Window w;
    return w;
}

void Report(benchmark::State& state, const Window::Start& s) {
    state.counters["wall_s"] = s.wallSeconds;
    state.counters["main_cpu_s"] = s.cpuSeconds;
    state.counters["budget_s"] = 2.0;
    state.counters["frames"] = s.frames;
    state.SetLabel("load average " + LoadAverage());
}

void BM_WindowNewGameToPlayable(benchmark::State& state) {
    auto& w = W();
    if (!w.backend) {
        state.SkipWithError("needs a display (make bench runs this under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        // A first start: with no save the menu writes a new game and goes on
        // to the town by itself; timed from the menu's load.
        SaveManager::WaitForWrites();
        fs::remove_all(w.dir);
        fs::create_directories(w.dir);
        auto s = w.ToTown([] { engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::MainMenu)); });
        if (!s.ok) state.SkipWithError("the town did not become playable");
        state.SetIterationTime(s.wallSeconds);
        Report(state, s);
    }
}
BENCHMARK(BM_WindowNewGameToPlayable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowContinueToPlayable(benchmark::State& state) {
    auto& w = W();
    if (!w.backend) {
        state.SkipWithError("needs a display (make bench runs this under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        MainMenu* menu = w.Menu();
        if (!menu) {
            state.SkipWithError("the menu did not open");
            return;
        }
        auto s = w.ToTown([menu] { menu->LoadGame(); });
        if (!s.ok) state.SkipWithError("the town did not become playable");
        state.SetIterationTime(s.wallSeconds);
        Report(state, s);
    }
}
BENCHMARK(BM_WindowContinueToPlayable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The town's frames as the window draws them: the step and the draw timed
// apart on the main thread's CPU clock.
void TownFrames(benchmark::State& state, double budgetMs, bool crowd) {
    auto& w = W();
    if (!w.backend) {
        state.SkipWithError("needs a display (make bench runs this under xvfb-run)");
        return;
    }
    if (!Window::Playable()) {
        MainMenu* menu = w.Menu();
        if (!menu || !w.ToTown([menu] { menu->LoadGame(); }).ok) {
            state.SkipWithError("the town did not become playable");
            return;
        }
    }
    if (crowd) {
        SpawnBenchCrowd(50, 20);
        for (int i = 0; i < 360; ++i) w.Frame(1.0f / 60.0f);  // parked and settled
    }
    for (int i = 0; i < 60; ++i) w.Frame(1.0f / 60.0f);  // past the first frames' uploads
    auto& rt = engine::Runtime::Current();
    double step = 0, draw = 0;
    const char* ctl = std::getenv("CARLOT_PERF_CTL");
    const int perf = ctl && *ctl ? ::open(ctl, O_WRONLY | O_CLOEXEC) : -1;
    auto tell = [perf](const char* what) {
        if (perf >= 0 && ::write(perf, what, std::strlen(what)) < 0) std::perror("perf control");
    };
    const long reads = engine::UI::treeReads;
    const long draws = engine::RenderCounts::drawCalls, parts = engine::RenderCounts::instances,
               binds = engine::RenderCounts::stateChanges;
    const long nodes = engine::uistats::nodesRead;
    tell("enable\n");
    for (auto _ : state) {
        const double c0 = ThreadCpuSeconds();
        w.backend->PumpEvents();
        rt.Step(1.0f / 60.0f);
        const double c1 = ThreadCpuSeconds();
        w.backend->RenderFrame();
        const double c2 = ThreadCpuSeconds();
        step += c1 - c0;
        draw += c2 - c1;
        state.SetIterationTime(c2 - c0);
    }
    tell("disable\n");
    if (perf >= 0) ::close(perf);
    const double n = (double)state.iterations();
    state.counters["step_ms"] = step / n * 1e3;
    state.counters["draw_ms"] = draw / n * 1e3;
    state.counters["frame_ms"] = (step + draw) / n * 1e3;
    state.counters["ui_reads"] = (double)(engine::UI::treeReads - reads) / n;  // walks of the UI tree a frame
    state.counters["draw_calls"] = (double)(engine::RenderCounts::drawCalls - draws) / n;  // a frame, shadows included
    state.counters["parts_drawn"] = (double)(engine::RenderCounts::instances - parts) / n;
    state.counters["binds"] = (double)(engine::RenderCounts::stateChanges - binds) / n;
    state.counters["ui_nodes"] = (double)(engine::uistats::nodesRead - nodes) / n;
    state.counters["budget_ms"] = budgetMs;
    state.SetLabel("load average " + LoadAverage());
}

void BM_WindowTownFrame(benchmark::State& state) { TownFrames(state, 2.0, false); }
BENCHMARK(BM_WindowTownFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_WindowTownFrameFiftyCarsTwentyCustomers(benchmark::State& state) { TownFrames(state, 4.0, true); }
BENCHMARK(BM_WindowTownFrameFiftyCarsTwentyCustomers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
