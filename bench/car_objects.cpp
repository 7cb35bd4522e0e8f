// The car object: one catalogue car placed and brought to Idle, and a frame
// of the town with 100 parked cars.
#include <benchmark/benchmark.h>

#include <string>

#include "cars/CarSmallAssets.h"
#include "cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/PoolManager.h"
#include "core/hub/EventManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "scenes/cars/CarTemplates.h"
#include "ui/player/GameLayers.h"

namespace {

struct World {
    PoolManager* pool = nullptr;
    std::shared_ptr<CarsData> cars;
    World() {
        engine::Debug::SetEnabled(false);
        engine::Runtime::Reset();
        EventManager::ResetForTests();
        engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
        engine::Resources::ResetForTests();
        GameLayers::Setup();
        auto* ground = engine::CreateGameObject("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({1000, 1, 1000});
        pool = engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        cartemplates::AssignTemplates(*cars);
    }
    ~World() { engine::Runtime::Reset(); }
    BaseCar* Place(int i, engine::Vector3 at) {
        auto& e = cars->cars[(size_t)i % cars->cars.size()];
        auto* obj = pool->GetCar(e, at, engine::Quaternion::identity());
        return obj ? obj->GetComponent<BaseCar>() : nullptr;
    }
};

void BM_CarInitToIdle(benchmark::State& state) {
    World w;
    int i = 0;
    for (auto _ : state) {
        BaseCar* car = w.Place(i++, {0, 0.8f, 0});
        car->SetState(ICar::CarStateID::Idle);
        benchmark::DoNotOptimize(car->CarStateMachine()->IsIdle());
        state.PauseTiming();
        engine::DestroyImmediate(car->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CarInitToIdle)->Unit(benchmark::kMicrosecond);

void BM_HundredIdleCarsFrame(benchmark::State& state) {
    World w;
    for (int i = 0; i < 100; ++i) {
        BaseCar* car = w.Place(i, {(i % 10) * 6.0f, 0.8f, (i / 10) * 8.0f});
        car->SetState(ICar::CarStateID::Idle);
    }
    // Past the 5 s freeze: every car parked and kinematic.
    engine::Runtime::Current().StepSeconds(6.0f);
    for (auto _ : state) engine::Runtime::Current().Step(1.0f / 60.0f);
}
BENCHMARK(BM_HundredIdleCarsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
