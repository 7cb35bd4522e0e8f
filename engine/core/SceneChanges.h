#pragma once
// Counts that move on when the scene changes, so a result worked out from it
// (the renderer's list of what to draw) can be kept while they stand.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::scenechanges {

// Any transform's pose or parent set.
inline std::uint64_t transforms = 1;
// Components added or destroyed, objects destroyed, activation, enabling and
// parents: what is listed as live and active may have changed.
inline std::uint64_t structure = 1;
// A mesh's geometry marked changed, or a filter given another mesh.
inline std::uint64_t meshes = 1;
// An object's layer set to another value.
inline std::uint64_t layers = 1;

// The transforms of the kept draw list whose world matrix went stale since
// the list last read them, so a steady frame reads only those. A transform
// notes itself when it is in list `list` and goes stale. Past `cap` notes
// the list stops growing and `overflowed` says every item must be read.
struct DrawnMoves {
    std::uint64_t list = 0;  // 0: no kept list
    std::size_t cap = 0;
    bool overflowed = false;
    std::vector<Transform*> moved;
};
inline DrawnMoves drawnMoves;

}  // namespace engine::scenechanges
