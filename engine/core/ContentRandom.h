#pragma once
// Town content that draws random numbers during play (the bar's guests each
// night, the street racers) draws from a generator of its own, so adding such
// content leaves the draws of the traders and sellers where they were.
//
//   engine::ContentRandom::Scope own("bar");
//   ... engine::Random::Range(...) now draws from the "bar" stream ...
//
// Each stream is seeded from the game's seed (Random::Seed()) and its name,
// and starts again when that seed changes.
#include <cstdint>
#include <string_view>

namespace engine {

class ContentRandom {
public:
    // While alive, every Random draw on this thread comes from the named stream.
    // Scopes nest; the innermost one draws.
    class Scope {
    public:
        explicit Scope(std::string_view stream);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void* previous_;
        std::uint32_t generation_;
    };
    // Whether a Scope is alive on this thread.
    static bool Active();
    // Every stream back to its start.
    static void ResetForTests();
};

}  // namespace engine
