// The town's walking mesh: baking it from the town's colliders, and 50
// customers stepping along their paths to the office yard.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/scene/HVScenes.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "scenes/Scenes.h"
#include "TownBench.h"

namespace {

// The benchmark library may call a benchmark function several times while it looks for an
// iteration count, and both benchmarks need the town, so the flag keeps it to one load per
// process.
void LoadTownOnce() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    LoadTownForBench("carlot_bench_navmesh");
}

void BM_BakeTownNavMesh(benchmark::State& state) {
    LoadTownOnce();
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::BakeScene());
    state.counters["polygons"] = engine::NavMesh::PolygonCount();
}
BENCHMARK(BM_BakeTownNavMesh)->Unit(benchmark::kMillisecond);

// One frame of 50 walkers on their way from the street to the yard.
void BM_FiftyAgentsStep(benchmark::State& state) {
    LoadTownOnce();
    // Bakes here as well, so this benchmark also works when it is run alone.
    engine::NavMesh::BakeScene();
    std::vector<engine::NavMeshAgent*> agents;
    const engine::Vector3 from[] = {{-22, 0, 8}, {-6, 0, 8}, {28, 0, 8}, {44, 0, 8}};
    const engine::Vector3 to[] = {{0.5f, 0, -6}, {10, 0, -8}, {21, 0, -4.5f}};
    // Four starts and three goals give twelve different routes. Walker 5, for example, goes from
    // from[1] to to[2].
    auto place = [&](engine::NavMeshAgent* a, int i) {
        a->transform()->SetPosition(from[i % 4]);
        a->SetDestination(to[i % 3]);
    };
    for (int i = 0; i < 50; ++i) {
        auto* go = engine::CreateGameObject("BenchWalker");
        auto* a = go->AddComponent<engine::NavMeshAgent>();
        a->speed = 1.4f;
        place(a, i);
        agents.push_back(a);
    }
    // The agents are updated directly and not by a runtime frame, so the frame time they move by
    // is set by hand.
    engine::Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        for (size_t i = 0; i < agents.size(); ++i) {
            agents[i]->Update();
            // A walker left without a path is sent off again from its start, which keeps all fifty
            // moving. The clock is paused meanwhile, so the new destination is not counted as
            // stepping.
            if (!agents[i]->hasPath()) {
                state.PauseTiming();
                place(agents[i], (int)i);
                state.ResumeTiming();
            }
        }
    }
    // One item is one agent's update, 50 for each iteration.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_FiftyAgentsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
