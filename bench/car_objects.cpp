// The car object: one catalogue car placed and brought to Idle, and a frame
// of the town with 100 parked cars.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/PoolManager.h"
#include "base/hub/EventManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSoundBank.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "scenes/cars/CarTemplates.h"
#include "ui/player/GameLayers.h"
#include "carlot/SourceDir.h"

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

BaseCar* PlaceIdle(World& w, int i, engine::Vector3 at) {
    BaseCar* car = w.Place(i, at);
    car->SetState(ICar::CarStateID::Idle);
    benchmark::DoNotOptimize(car->CarStateMachine()->IsIdle());
    return car;
}

// Main-thread CPU of placing a catalogue car and bringing it to Idle; budget 5 ms.
// Before the engines' loops were shared every car made its own twenty (484 ms a car).
void BM_CarInitToIdle(benchmark::State& state) {
    World w;
    int i = 0;
    for (auto _ : state) {
        BaseCar* car = PlaceIdle(w, i++, {0, 0.8f, 0});
        state.PauseTiming();
        engine::DestroyImmediate(car->gameObject());
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 5;
}
BENCHMARK(BM_CarInitToIdle)->Unit(benchmark::kMillisecond);

// The same with the sound bank emptied before every car, as when each car made its own loops:
// the ratio to BM_CarInitToIdle is what sharing saves.
void BM_CarInitToIdleOwnLoops(benchmark::State& state) {
    World w;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineSoundBank::Of(engine::Runtime::Current()).Shutdown();
        state.ResumeTiming();
        BaseCar* car = PlaceIdle(w, i++, {0, 0.8f, 0});
        state.PauseTiming();
        engine::DestroyImmediate(car->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CarInitToIdleOwnLoops)->Unit(benchmark::kMillisecond);

// Heap a car keeps (meshes included) and the sound data only it holds; budget
// 0.2 MB beyond meshes for a car of a model the town already shows (the
// model's shared data is made by its first car: first_of_model_* counts a
// car that is the first of its model, as most of the twenty are).
struct CarHeap {
    double heap = 0, meshes = 0, sound = 0, objects = 0;
};

// A mesh is a car's own when no other car draws it.
CarHeap Measure(const std::vector<BaseCar*>& all, const std::vector<BaseCar*>& cars, double heapDelta) {
    CarHeap out;
    const double n = (double)cars.size();
    out.heap = heapDelta / n;
    std::map<const engine::Mesh*, std::set<BaseCar*>> users;
    for (BaseCar* car : all)
        for (auto* f : car->gameObject()->GetComponentsInChildren<engine::MeshFilter>(true))
            if (f->sharedMesh()) users[f->sharedMesh().get()].insert(car);
    const std::set<BaseCar*> measured(cars.begin(), cars.end());
    for (auto& [m, by] : users) {
        if (by.size() != 1 || !measured.count(*by.begin())) continue;
        double b = (double)(m->vertices.capacity() * sizeof(engine::Vector3) +
                            m->normals.capacity() * sizeof(engine::Vector3) + m->uv.capacity() * sizeof(engine::Vector2));
        for (auto& sub : m->subMeshes) b += (double)sub.capacity() * sizeof(std::uint32_t);
        out.meshes += b / n;
    }
    for (BaseCar* car : cars)
        for (auto* a : car->gameObject()->GetComponentsInChildren<engine::AudioSource>(true))
            if (a->clip && a->clip.use_count() <= 2) out.sound += (double)a->clip->data.size() * sizeof(float) / n;
    for (BaseCar* car : cars)
        out.objects += (double)car->gameObject()->GetComponentsInChildren<engine::Transform>(true).size() / n;
    return out;
}

void BM_CarMemory(benchmark::State& state) {
    World w;
    std::vector<BaseCar*> all;
    for (int i = 0; i < 6; ++i) all.push_back(PlaceIdle(w, i, {i * 6.0f, 0.8f, 0}));
    const int n = 20;
    CarHeap first, again;
    for (auto _ : state) {
        auto place = [&](float z) {
            const auto before = mallinfo2().uordblks;
            std::vector<BaseCar*> cars;
            for (int i = 0; i < n; ++i) cars.push_back(PlaceIdle(w, i, {i * 6.0f, 0.8f, z}));
            const double delta = (double)mallinfo2().uordblks - (double)before;
            all.insert(all.end(), cars.begin(), cars.end());
            return Measure(all, cars, delta);
        };
        first = place(20);
        again = place(40);
    }
    state.counters["heap_MB_per_car"] = again.heap / 1e6;
    state.counters["own_mesh_MB_per_car"] = again.meshes / 1e6;
    state.counters["beyond_meshes_MB"] = (again.heap - again.meshes) / 1e6;
    state.counters["first_of_model_beyond_meshes_MB"] = (first.heap - first.meshes) / 1e6;
    state.counters["own_sound_MB_per_car"] = again.sound / 1e6;
    state.counters["budget_MB"] = 0.2;
    state.counters["objects_per_car"] = again.objects;
}
BENCHMARK(BM_CarMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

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
