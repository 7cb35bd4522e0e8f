#pragma once
#include "engine/core/ProcessState.h"
// The window's drawable size as the game sees it. Headless it keeps the
// configured size so cameras and UI layout still have a screen to work with.
namespace engine {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    static inline bool fullScreen = false;
    // Asks the backend to change the window; headless it just records the size.
    static void SetResolution(int w, int h, bool full) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
        fullScreen = full;
        resolutionChanged = true;
    }
    static inline bool resolutionChanged = false;  // read and cleared by the backend

    static void ResetForTests() {
        width = 1280;
        height = 720;
        dpi = 96.0f;
        fullScreen = false;
        resolutionChanged = false;
    }
    static inline const engine::ProcessStateEntry processStateEntry_{"engine::Screen", engine::ResetOrder::Engine, &ResetForTests};
};

}  // namespace engine
