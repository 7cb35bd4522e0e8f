// Cost of the cars' effects: 20 cars circling on the hand brake, one frame
// (with its fixed steps) with and without their dust, smoke, skid marks and
// exhaust and their tyre, hit and scrape sounds; the difference is what
// the effects and sounds take per frame.
#include <benchmark/benchmark.h>

#include "driving/effects/VehicleVFX.h"
#include "driving/ground/GroundDetection.h"
#include "driving/vehicle/CarTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderSettings.h"
#include "scenes/cars/CarEffectsKit.h"

namespace {
using namespace engine;

void BM_CarEffects(benchmark::State& state) {
    const bool effects = state.range(0) != 0;
    Debug::SetEnabled(false);
    Runtime::Reset();
    QualitySettings::SetQualityLevel(2);
    VQ::GroundDetection::CreateDefault();
    GameObject* g = CreateGameObject("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});
    for (int i = 0; i < 20; ++i) {
        const Vector3 at((i % 5 - 2) * 40.0f, 0.62f, (i / 5 - 2) * 40.0f);
        auto* car = VQ::CreateDrivableCar(CarData{}, at, Quaternion::identity());
        auto* control = car->gameObject()->AddComponent<VQ::ScriptedCarControl>();
        control->acceleration = 1;
        control->horizontal = 1;
        control->handBrake = i % 2 == 0;
        car->SetCarControl(control);
        if (effects) {
            cartemplates::FitCarEffects(car->gameObject(), car->transform(), {{0.4f, 0.3f, -2.3f}}, {0, 0.9f, 1.5f});
            cartemplates::FitCarSounds(car->gameObject());
        }
    }
    Runtime::Current().StepSeconds(4.0f, 1.0f / 60.0f);  // up to speed and sliding
    for (auto _ : state) Runtime::Current().StepFrames(1, 1.0f / 60.0f);
    std::size_t live = 0;
    for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>()) live += p->particleCount();
    state.counters["live_particles"] = static_cast<double>(live);
    state.counters["trails"] = static_cast<double>(FindObjectsOfType<TrailRenderer>().size());
    Runtime::Reset();
}
BENCHMARK(BM_CarEffects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
