#pragma once
// Counts that move on when the scene changes, so a result worked out from it
// (the renderer's list of what to draw) can be kept while they stand.
#include <cstdint>

namespace engine::scenechanges {

// Any transform's pose or parent set.
inline std::uint64_t transforms = 1;
// Components added or destroyed, objects destroyed, activation, enabling and
// parents: what is listed as live and active may have changed.
inline std::uint64_t structure = 1;

}  // namespace engine::scenechanges
