// The town's frame headless, as played: a started game's town, and the same
// with fifty more cars and twenty customers. The CPU column is the frame's
// main-thread CPU (budget 2 ms, 4 ms for the busy town); scans_per_frame counts
// the scene-wide scans a frame runs (none expected). Load time to a playable
// town is start_s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "TownCrowd.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/PoolManager.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIStats.h"
#include "scenes/Scenes.h"
#include "trading/CustomerManager.h"
#include "carlot/SourceDir.h"

namespace {

namespace fs = std::filesystem;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

struct Town {
    fs::path dir = fs::temp_directory_path() / ("carlot_bench_town_" + std::to_string(::getpid()));
    double startSeconds = 0;  // main-thread CPU from the scene load to a loaded town
    Town() {
        ::setenv("CARLOT_TIME_URL", "http://127.0.0.1:9/", 1);  // no waiting on the network clock
        engine::ProcessState::ResetAll();
        engine::Debug::SetEnabled(false);
        engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        RegisterAllScenes();
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        data->timeSave = std::make_shared<TimeManager::TimeDataSave>();
        data->timeSave->clock = 9;
        data->timeSave->totalDay = data->timeSave->day = data->timeSave->currentDayIndex = 2;
        GameDataHandler::SetGameData(data);
        const double t0 = ThreadCpuSeconds();
        auto& rt = engine::Runtime::Current();
        rt.LoadSceneNow(static_cast<int>(HVScenes::GameScene));
        for (int i = 0; i < 600 && !Loaded(); ++i) rt.Step(1.0f / 60.0f);
        startSeconds = ThreadCpuSeconds() - t0;
        rt.StepFrames(120);  // past the first frames' one-off work
    }
    ~Town() {
        engine::ProcessState::ResetAll();
        fs::remove_all(dir);
    }
    static bool Loaded() {
        auto* saver = engine::FindObjectOfType<GameSaver>();
        return saver && saver->loadFinished();
    }
    void Crowd(int cars, int customers) {
        SpawnBenchCrowd(cars, customers);
        engine::Runtime::Current().StepSeconds(6.0f);  // parked and settled
    }
};

void Frames(benchmark::State& state, Town& town, double budgetMs) {
    auto& rt = engine::Runtime::Current();
    auto& scans = rt.Module<engine::SceneScans>();
    scans.count = 0;
    const long reads = engine::UI::treeReads;
    const long nodes = engine::uistats::nodesRead;
    for (auto _ : state) rt.Step(1.0f / 60.0f);
    state.counters["scans_per_frame"] = (double)scans.count / (double)state.iterations();
    state.counters["ui_reads"] = (double)(engine::UI::treeReads - reads) / (double)state.iterations();
    state.counters["ui_nodes"] = (double)(engine::uistats::nodesRead - nodes) / (double)state.iterations();
    state.counters["budget_ms"] = budgetMs;
    state.counters["start_s"] = town.startSeconds;
}

void BM_TownFrame(benchmark::State& state) {
    Town town;
    Frames(state, town, 2.0);
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_TownFrameFiftyCarsTwentyCustomers(benchmark::State& state) {
    Town town;
    town.Crowd(50, 20);
    Frames(state, town, 4.0);
}
BENCHMARK(BM_TownFrameFiftyCarsTwentyCustomers)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
