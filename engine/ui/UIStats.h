#pragma once
// Counts the UI keeps for benches, and the switch tests compare against.
namespace engine::uistats {

// Nodes the per-frame change check looked at.
inline long nodesRead = 0;
// false: branches under inactive objects are read and laid out every frame
// like the rest (what a held branch must look the same as).
inline bool holdHidden = true;

}  // namespace engine::uistats
