#pragma once
#include "engine/core/ProcessState.h"
// Frame time, as the game reads it. Fields in seconds unless noted.

namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // scaled frame time (fixedDeltaTime inside fixed steps)
    static inline float unscaledDeltaTime = 0.0f;  // frame time ignoring timeScale
    static inline float fixedDeltaTime = 0.02f;    // physics step
    static inline float maximumDeltaTime = 0.3333333f;  // catch-up cap per frame
    static inline float timeScale = 1.0f;
    static inline float time = 0.0f;          // scaled time since start
    static inline float unscaledTime = 0.0f;  // unscaled time since start
    static inline float fixedTime = 0.0f;     // scaled time at the last fixed step
    static inline double realtimeSinceStartup = 0.0;  // wall clock (frame clock in deterministic mode)
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void ResetForTests() {
        deltaTime = unscaledDeltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 0.3333333f;
        timeScale = 1.0f;
        time = unscaledTime = fixedTime = 0.0f;
        realtimeSinceStartup = 0.0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
    static inline const engine::ProcessStateEntry processStateEntry_{"engine::Time", engine::ResetOrder::Engine, &ResetForTests};
};

}  // namespace engine
