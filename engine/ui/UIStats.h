#pragma once
// Counts the UI keeps for benches: nodes its per-frame change check looked at.
namespace engine::uistats {

inline long nodesRead = 0;

}  // namespace engine::uistats
