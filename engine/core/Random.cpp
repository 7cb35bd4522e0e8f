#include "engine/core/Random.h"
#include "engine/core/ContentRandom.h"
#include "engine/core/ProcessState.h"

#include <map>
#include <string>

namespace engine {
namespace {
struct Xorshift {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
    void Seed(std::uint32_t seed) {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    std::uint32_t Next() {
        std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};
struct RandomState {
    Xorshift gen;
    std::uint32_t seed = 0;
    std::uint32_t defaultSeed = 0;
    bool init = false;
};
RandomState& SharedRandom() {
    static RandomState s;
    return s;
}
void Ensure() {
    if (!SharedRandom().init) Random::InitState(SharedRandom().defaultSeed);
}

// One piece of content's own generator and the game seed it was started from.
struct Stream {
    Xorshift gen;
    std::uint32_t fromSeed = 0;
    bool started = false;
};
std::map<std::string, Stream, std::less<>>& Streams() {
    static std::map<std::string, Stream, std::less<>> streams;
    return streams;
}
thread_local Stream* tActive = nullptr;
// Bumped by each reset, so a scope that outlives one does not bring back a cleared stream.
std::uint32_t gGeneration = 0;

std::uint32_t NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    auto& s = SharedRandom();
    s.seed = seed;
    s.gen.Seed(seed);
    s.init = true;
}
std::uint32_t Random::NextUInt() {
    if (tActive) return tActive->gen.Next();
    Ensure();
    return SharedRandom().gen.Next();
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
std::uint32_t Random::Seed() { return SharedRandom().seed; }
void Random::SetDefaultSeed(std::uint32_t seed) { SharedRandom().defaultSeed = seed; }
void Random::ResetForTests() { InitState(SharedRandom().defaultSeed); }

ContentRandom::Scope::Scope(std::string_view stream) : previous_(tActive), generation_(gGeneration) {
    Ensure();
    const std::uint32_t seed = SharedRandom().seed;
    auto& streams = Streams();
    auto it = streams.find(stream);
    if (it == streams.end()) it = streams.emplace(std::string(stream), Stream{}).first;
    Stream& s = it->second;
    // A new stream, or a game started again from another seed: from the top.
    if (!s.started || s.fromSeed != seed) {
        s.started = true;
        s.fromSeed = seed;
        s.gen.Seed(seed ^ NameHash(stream));
    }
    tActive = &s;
}
ContentRandom::Scope::~Scope() { tActive = generation_ == gGeneration ? static_cast<Stream*>(previous_) : nullptr; }
bool ContentRandom::Active() { return tActive != nullptr; }
void ContentRandom::ResetForTests() {
    // A scope cannot outlive a reset that clears its stream.
    tActive = nullptr;
    ++gGeneration;
    Streams().clear();
}

}  // namespace engine

CARLOT_PROCESS_STATE(engine::Random, engine::ResetOrder::Engine, &engine::Random::ResetForTests);
CARLOT_PROCESS_STATE(engine::ContentRandom, engine::ResetOrder::Engine, &engine::ContentRandom::ResetForTests);
