// 40 passers-by walking the pavements and the hired employee clearing the
// yard's trash: one frame of their walking and work on the town's mesh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "TownBench.h"
#include "base/hub/OfficeEvents.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/scene/HVScenes.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "office/Employee.h"
#include "office/Office.h"
#include "office/TrashManager.h"
#include "scenes/PeopleLooks.h"
#include "scenes/Scenes.h"

namespace {

// The loop updates the walkers and the employee by hand instead of stepping the Runtime, so the
// rest of the town's frame stays out of the time.
void BM_FortyPassersByAndTheEmployee(benchmark::State& state) {
    LoadTownForBench("carlot_bench_staff");
    engine::NavMesh::BakeScene();

    // With no office the employee stays null, and only the walkers are timed.
    Office* office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
    Employee* employee = nullptr;
    if (office) {
        office->HireEmployee();
        if (office->trashManager)
            for (int i = 0; i < 4; ++i) office->trashManager->DailyUpdate();
        employee = office->employee ? office->employee->GetComponent<Employee>() : nullptr;
        engine::Runtime::Current().StepFrames(2);  // the employee starts
    }
    struct Walker {
        engine::NavMeshAgent* agent;
        std::vector<engine::Behaviour*> own;
        engine::Vector3 a, b;
        bool toB;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 40; ++i) {
        scenekit::PersonFigure f = scenekit::BuildPersonFigure("BenchPasserBy", nullptr);
        const float z = i % 2 ? 7.0f : -2.9f;
        // Walkers whose i differs by ten share a route: 3, 13, 23 and 33 all go from x -39 to 39
        // on z 7. That makes ten routes with four walkers on each.
        const engine::Vector3 a(-45.0f + (float)(i % 10) * 2.0f, 0.1f, z), b(45.0f - (float)(i % 10) * 2.0f, 0.1f, z);
        f.root->transform()->SetPosition(a);
        auto* agent = f.root->AddComponent<engine::NavMeshAgent>();
        agent->speed = 1.3f;
        Walker w{agent, {}, a, b, true};
        w.own.push_back(scenekit::AddFigureWalk(f, agent));
        agent->SetDestination(b);
        walkers.push_back(w);
    }
    // Set once by hand, since no Runtime step runs in the loop to advance the time.
    engine::Time::deltaTime = engine::Time::unscaledDeltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        for (Walker& w : walkers) {
            w.agent->Update();
            for (engine::Behaviour* b : w.own) b->Update();
            // A walker with no path left turns round, first back to a, so the crowd keeps walking
            // however many iterations run.
            if (!w.agent->hasPath()) {
                w.toB = !w.toB;
                w.agent->SetDestination(w.toB ? w.b : w.a);
            }
        }
        if (employee) {
            employee->Update();
            // Checked each frame, after the employee's own update, because nav can be null or
            // disabled.
            if (employee->nav && employee->nav->enabled()) employee->nav->Update();
        }
    }
    state.counters["walkers"] = (double)walkers.size();
    // A 0 here marks a result that covers the walkers alone.
    state.counters["employee"] = employee ? 1 : 0;
}
BENCHMARK(BM_FortyPassersByAndTheEmployee)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
