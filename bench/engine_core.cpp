// Frame runner, routine and channel costs.
#include <benchmark/benchmark.h>

#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// The least work a behaviour can do in both update passes. acc stays bounded, since adding 1 and
// halving leads it towards 1 (0.5, 0.75, 0.875, ...).
struct Busy : Behaviour {
    float acc = 0;
    void Update() override { acc += 1.0f; }
    void LateUpdate() override { acc *= 0.5f; }
};

void BM_FrameWith10000Behaviours(benchmark::State& state) {
    Runtime::Reset();
    for (int i = 0; i < 10000; ++i) CreateGameObject("b")->AddComponent<Busy>();
    // An untimed first frame, so that what the engine does once for new objects stays out of the
    // measurement.
    Runtime::Current().Step(0.001f);
    for (auto _ : state) Runtime::Current().Step(0.001f);  // below the fixed step: Update + LateUpdate only
    state.SetItemsProcessed(state.iterations() * 10000);
    Runtime::Reset();
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

// Never finishes: it waits for the next frame each time it is resumed, so 1000 of them give 1000
// resumes a frame.
Coroutine Loop() {
    for (;;) co_await NextFrame();
}
void BM_RoutineResume(benchmark::State& state) {
    Runtime::Reset();
    auto* host = CreateGameObject("host")->AddComponent<Busy>();
    const int n = 1000;
    for (int i = 0; i < n; ++i) host->StartCoroutine(Loop());
    for (auto _ : state) Runtime::Current().Step(0.001f);
    state.SetItemsProcessed(state.iterations() * n);  // items = routine resumes
    Runtime::Reset();
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

struct Sink {
    int n = 0;
    void On(int v) { n += v; }
};
void BM_ChannelRaise10Listeners(benchmark::State& state) {
    Action<int> ch;
    Sink sinks[10];
    for (auto& s : sinks) ch.Add(&s, &Sink::On);
    for (auto _ : state) {
        ch.Invoke(1);
        // Makes the compiler treat the sinks' memory as read, so the additions of each Invoke
        // cannot be merged or dropped.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks[0].n);
}
BENCHMARK(BM_ChannelRaise10Listeners);
}  // namespace

BENCHMARK_MAIN();
