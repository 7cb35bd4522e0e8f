#pragma once
// The closed tracks beyond the town's west gate: the gate itself with its
// entry panel, the top-speed straight (scene 4) and the drift loop (scene 5);
// and the yard's thief game.
#include "engine/core/Maths.h"

namespace scenekit {

struct GameUi;

// Where the tracks lie in their own scenes (m): the top-speed straight runs
// north from its start line, the drift loop circles the origin.
struct TrackFigures {
    static constexpr float kStraightLength = 2400;  // asphalt from the start line
    static constexpr float kStraightWidth = 24;
    static constexpr float kRunOffWidth = 40;       // gravel each side of the asphalt
    static constexpr float kRunOffEnd = 300;        // gravel trap past the asphalt's end
    static constexpr float kLoopStraight = 120;     // each straight of the drift loop
    static constexpr float kLoopRadius = 45;        // centre line of the bends
    static constexpr float kLoopWidth = 18;
};

// The gate on the town's "Track gate" lot with its car trigger, its talk
// point and the entry panel (registered with the UI manager).
void BuildTrackGate(GameUi& ui);
// The thief-and-police game in the office yard: a locked car to pick, the
// guard on his round and the officer with the newspaper. After BuildTownWorld.
void BuildYardThiefGame(GameUi& ui);

}  // namespace scenekit
