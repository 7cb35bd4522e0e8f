#pragma once
// A count that moves on whenever code may have run that changes the scene:
// the runtime moves it before every behaviour moment, routine resume,
// destruction and scene load, and the object model on every change of the
// hierarchy (objects made, components added, activation, parents, destroys).
// Two equal readings mean none of that happened in between, so a result
// worked out from the scene at the first reading still stands at the second.
//
// It does not see plain field writes from code that runs outside the
// runtime's frame; a reader uses it only where nothing else runs (the drawer
// right after a frame). Modules' LateUpdate, Render and EndFrame hooks are
// the engine's own (the UI's layout, the input's reset) and change no scene;
// one that runs game code there must Advance() first.
#include <cstdint>

namespace engine::runstamp {

inline std::uint64_t value = 1;

inline void Advance() { ++value; }

}  // namespace engine::runstamp
