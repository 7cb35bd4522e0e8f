#pragma once
// The player's UI scale: a multiplier for what the UI drawer sizes on its own
// (fonts' raster size, drop-down lists, the caret), and window-to-screen
// pointer mapping shared by the desktop backend and tests.
#include "engine/core/Maths.h"
#include "engine/core/ProcessState.h"

namespace engine {

struct UIScale {
    // <= 0: automatic from the window size.
    static inline float userScale = 0.0f;
    // 1 at 1280x720 and below-ish, growing with the smaller window side, in quarter steps (0.75..3).
    static float Automatic(int width, int height);
    static float Effective(int width, int height) { return userScale > 0.0f ? userScale : Automatic(width, height); }
    static void ResetForTests() { userScale = 0.0f; }
    static inline const engine::ProcessStateEntry processStateEntry_{"engine::UIScale", engine::ResetOrder::Engine, &ResetForTests};
};

// A window point (SDL: logical points, origin top-left, y down) to screen
// pixels (drawable pixels, origin bottom-left, y up), for HiDPI windows too.
Vector2 WindowToScreenPoint(float x, float y, int windowW, int windowH, int drawableW, int drawableH);

}  // namespace engine
