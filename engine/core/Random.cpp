#include "engine/core/Random.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {
struct State {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
    std::uint32_t seed = 0;
    std::uint32_t defaultSeed = 0;
    bool init = false;
};
State& S() {
    static State s;
    return s;
}
void Ensure() {
    if (!S().init) Random::InitState(S().defaultSeed);
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    auto& s = S();
    s.seed = seed;
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    s.init = true;
}
std::uint32_t Random::NextUInt() {
    Ensure();
    auto& s = S();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}
int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = (std::uint64_t)((std::int64_t)max - (std::int64_t)min);
    return (int)((std::int64_t)min + (std::int64_t)(NextUInt() % span));
}
float Random::value() {
    // 23 bits mapped onto [0, 1] inclusive of both ends.
    return (float)(NextUInt() & 0x7FFFFFu) / (float)0x7FFFFFu;
}
float Random::Range(float min, float max) {
    float t = value();
    return min + (max - min) * t;
}
std::uint32_t Random::Seed() { return S().seed; }
void Random::SetDefaultSeed(std::uint32_t seed) { S().defaultSeed = seed; }
void Random::ResetForTests() { InitState(S().defaultSeed); }

}  // namespace engine

CARLOT_PROCESS_STATE(engine::Random, engine::ResetOrder::Engine, &engine::Random::ResetForTests);
