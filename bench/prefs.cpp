/*
 * Times single reads and writes of one key through PlayerPrefs, with 200 entries in the store.
 * PlayerPrefs is reached through static calls, so the benchmarks share its state, and each one
 * builds a TempStore before its loop to start from the same entries. That setup and the cleanup
 * fall outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// A fresh store in a temp folder for each benchmark.
struct TempStore {
    TempStore() {
        dir = fs::temp_directory_path() / ("carlot_prefs_bench_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        PlayerPrefs::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.string());
        // Leaves int0 to int99 and str0 to str99, so int42 holds 42 when a loop starts.
        for (int i = 0; i < 100; ++i) {
            PlayerPrefs::SetInt("int" + std::to_string(i), i);
            PlayerPrefs::SetString("str" + std::to_string(i), "value " + std::to_string(i));
        }
    }
    ~TempStore() {
        PlayerPrefs::ResetForTests();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

void BM_GetInt(benchmark::State& state) {
    TempStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("int42"));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    TempStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("str42"));
}
BENCHMARK(BM_GetString);

void BM_SetInt(benchmark::State& state) {
    TempStore store;
    int i = 0;
    // Each write changes the value: 1 over the seeded 42, then 2 over 1.
    for (auto _ : state) PlayerPrefs::SetInt("int42", ++i);
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    TempStore store;
    const std::string values[2] = {"a somewhat longer preference value", "another preference value"};
    int i = 0;
    // The index runs 1, 0, 1, so no write repeats the stored text.
    for (auto _ : state) PlayerPrefs::SetString("str42", values[++i & 1]);
}
BENCHMARK(BM_SetString);

// Writing the value a key already holds touches no disk.
void BM_SetIntUnchanged(benchmark::State& state) {
    TempStore store;
    // Must match the value TempStore seeds.
    for (auto _ : state) PlayerPrefs::SetInt("int42", 42);
}
BENCHMARK(BM_SetIntUnchanged);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
