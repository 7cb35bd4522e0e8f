#pragma once
// The one shared random generator (xorshift128). Game code relies on the
// order of draws, so everything draws from here.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // min <= n < max; returns min when max <= min.
    static int Range(int min, int max);
    // min <= x <= max (both ends reachable).
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float value();
    static std::uint32_t NextUInt();
    static std::uint32_t Seed();
    // Back to the seed given at start-up (--seed), or 0.
    static void ResetForTests();
    static void SetDefaultSeed(std::uint32_t seed);
};

}  // namespace engine
