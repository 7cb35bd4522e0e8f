/*
 * Times three steps in the life of a used car: rolling it from a catalogue entry, writing it to
 * JSON text and rebuilding it from that text. All three take their entries from one shared
 * catalogue, going round it as often as the count needs. The save benchmarks prepare their 1000
 * cars before the timed loop, so creation costs do not leak into their figures.
 */
#include <benchmark/benchmark.h>

#include "model/cars/CarCreator.h"
#include "model/cars/CarSaveData.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

namespace {

std::shared_ptr<CarsData> Catalogue() {
    // Loaded on the first call and kept for the whole run, a failed load included.
    static auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    return cars;
}

void BM_CreateUsedCars(benchmark::State& state) {
    auto cars = Catalogue();
    if (!cars || cars->cars.empty()) {
        state.SkipWithError("catalogue missing");
        return;
    }
    // A fixed seed makes the random cars the same from run to run, so timings can be compared.
    engine::Random::InitState(1);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const auto& entry = cars->cars[i % cars->cars.size()];
            auto car = entry->CreateBuyableData(*entry);
            benchmark::DoNotOptimize(car);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateUsedCars)->Unit(benchmark::kMillisecond);

std::vector<std::shared_ptr<CarData>> SampleCars(int n) {
    auto cars = Catalogue();
    std::vector<std::shared_ptr<CarData>> out;
    engine::Random::InitState(2);
    for (int i = 0; i < n; ++i) {
        const auto& entry = cars->cars[i % cars->cars.size()];
        out.push_back(entry->CreateBuyableData(*entry));
    }
    return out;
}

void BM_WriteCarSaves(benchmark::State& state) {
    auto cars = SampleCars(1000);
    for (auto _ : state) {
        engine::Json list = engine::Json::array();
        for (const auto& car : cars) list.push_back(CarSaveData::GetSave(*car, {1, 0, 2}, {0, 90, 0}));
        // Both building the JSON tree and turning it into text are inside the timing.
        auto text = list.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WriteCarSaves)->Unit(benchmark::kMillisecond);

void BM_ReadCarSaves(benchmark::State& state) {
    auto cars = SampleCars(1000);
    engine::Json list = engine::Json::array();
    for (const auto& car : cars) list.push_back(CarSaveData::GetSave(*car, {1, 0, 2}, {0, 90, 0}));
    const std::string text = list.dump();
    auto creator = Catalogue()->carCreator;
    for (auto _ : state) {
        auto saves = engine::Json::parse(text).get<std::vector<CarSaveData>>();
        int loaded = 0;
        // Counts the cars that came back non-null, which also gives the loop a result the
        // optimiser has to keep.
        for (auto& save : saves) loaded += creator->GetLoadData(save) != nullptr;
        benchmark::DoNotOptimize(loaded);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReadCarSaves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
