// Saving and loading a large game (600 cars in the yard) against plain
// nlohmann dump and parse of the same document.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "model/save/GameDataHandler.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveManager.h"
#include "core/save/SaveTextReader.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

std::shared_ptr<GameData> LargeGame(int cars = 600) {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->saveDate = "12/26/2026";
    for (int i = 0; i < cars; ++i) {
        CarSaveData c;
        c.name = "Vex Aurora " + std::to_string(i % 40);
        c.specialID = "VX" + std::to_string(100000 + i);
        c.pos = {float(i) * 1.5f, 0.02f, -float(i) * 0.75f};
        c.rot = {0.0f, float(i % 360), 0.0f};
        c.mileage = 12345.6f + float(i);
        c.year = 2004 + i % 20;
        c.damageValue = float(i % 100);
        c.paintValue = 33.3f;
        c.dirtyValue = 0.25f;
        c.fuelValue = 80.0f;
        c.buyPrice = 9000.0f + float(i);
        c.sellPrice = i % 3 ? 0.0f : 15000.0f;
        c.customerSellPrice = 14500.0f;
        c.currentColorHex = "A1B2C3";
        c.factoryColorHex = "FFFFFF";
        c.headLightColorHex = "FFFFFF";
        c.plateNumber = "34 HV " + std::to_string(i);
        for (int p = 0; p < 4; ++p) {
            CarPartObject part;
            part.id = CarPartController::CarPartID(1 + (i + p) % 16);
            c.damagedParts.push_back(part);
        }
        c.currentKits = {CarData::CarKit::DefaultKit, CarData::CarKit::ABS, CarData::CarKit::Turbo};
        g->officeData->carsData.push_back(std::move(c));
    }
    g->userProgressData->userDecorationData = std::make_shared<UserDecorationData>();
    g->userProgressData->missionsSaveData = std::make_shared<MissionsSaveData>();
    g->userProgressData->missionsSaveData->Missions.resize(6);
    return g;
}

struct Fixture {
    Fixture() {
        engine::Debug::SetEnabled(false);
        namespace fs = std::filesystem;
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        dir = (base / ("carlot_bench_saves_" + std::to_string(::getpid()))).string();
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        game = LargeGame();
        tree = *game;
        plain = save_codec::Dump(tree);
        scrambled = SaveManager::Scramble(plain);
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    std::string dir;
    std::shared_ptr<GameData> game;
    engine::Json tree;
    std::string plain, scrambled;
};

Fixture& F() {
    static Fixture f;
    return f;
}

void Bytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(F().plain.size()));
}

// The save's text: record to JSON, compact text, scrambled.
void BM_SaveText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::Encode(*F().game));
    Bytes(state);
}
void BM_PlainDump(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(F().tree.dump());
    Bytes(state);
}
// The load's record: unscrambled and read into a fresh GameData, the yard's
// cars streamed as a load reads them.
void BM_LoadRecord(benchmark::State& state) {
    for (auto _ : state) {
        GameData g;
        if (!save_text::Read(SaveManager::Scramble(F().scrambled), g)) state.SkipWithError("not streamed");
        benchmark::DoNotOptimize(g);
    }
    Bytes(state);
}
// The same through the whole JSON tree, as loads read before the stream.
void BM_LoadRecordTree(benchmark::State& state) {
    for (auto _ : state) {
        GameData g;
        save_codec::Parse(SaveManager::Scramble(F().scrambled)).get_to(g);
        benchmark::DoNotOptimize(g);
    }
    Bytes(state);
}
void BM_PlainParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::parse(F().plain));
    Bytes(state);
}
void BM_Scramble(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::Scramble(F().plain));
    Bytes(state);
}
// The whole file work: four atomic files with backups, and the load with its repair.
void BM_SaveSteamCloud(benchmark::State& state) {
    GameDataHandler::SetGameData(F().game);
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::SaveSteamCloud());
    Bytes(state);
}
void BM_LoadSaveFiles(benchmark::State& state) {
    GameDataHandler::SetGameData(F().game);
    SaveManager::SaveSteamCloud();
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::LoadSaveFiles());
    Bytes(state);
}

// The auto-save's main-thread share of a town-sized game (a dozen cars in the
// yard): the record encoded and handed to the save writer. Against it, one
// atomic write with its fsync of the same main file on the same disk, timed in
// the same run. Budget: 1 ms on the main thread. The writer's own time
// (writer_ms) is the save's files with their syncs, off the main thread.
void BM_AutoSaveMainThread(benchmark::State& state) {
    namespace fs = std::filesystem;
    using Clock = std::chrono::steady_clock;
    const fs::path dir = fs::temp_directory_path() / ("carlot_bench_autosave_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    auto game = LargeGame(12);
    GameDataHandler::SetGameData(game);
    SaveManager::SaveSteamCloud();  // the files in place, as after the first save
    const std::string bytes = SaveManager::Encode(*game);
    const std::string one = (dir / "one.bin").string();
    double mainSeconds = 0, writeSeconds = 0, writerSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto ticket = SaveManager::SaveSteamCloudInBackground();
        const auto t1 = Clock::now();
        SaveManager::WaitForWrites();
        const auto t2 = Clock::now();
        if (!ticket.done() || !ticket.ok()) state.SkipWithError("the save was not written");
        engine::File::WriteAllTextAtomic(one, bytes);
        const auto t3 = Clock::now();
        const double main = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(main);
        mainSeconds += main;
        writerSeconds += std::chrono::duration<double>(t2 - t1).count();
        writeSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = (double)state.iterations();
    state.counters["main_ms"] = mainSeconds / n * 1e3;
    state.counters["budget_ms"] = 1.0;
    state.counters["writer_ms"] = writerSeconds / n * 1e3;
    state.counters["one_write_fsync_ms"] = writeSeconds / n * 1e3;
    state.counters["main_over_one_write"] = writeSeconds > 0 ? mainSeconds / writeSeconds : 0.0;
    // The writer's whole set (four files and the marker) in one-write units: the
    // machine's load cancels out, so it reads the same on a busy disk.
    state.counters["writer_over_one_write"] = writeSeconds > 0 ? writerSeconds / writeSeconds : 0.0;
    state.counters["bytes"] = (double)bytes.size();
    engine::Application::SetPersistentDataPath(F().dir);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_AutoSaveMainThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecordTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scramble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSteamCloud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSaveFiles)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
