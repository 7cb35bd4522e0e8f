#pragma once
#include "engine/core/ProcessState.h"
// The global haptic-feedback switch (gamepad rumble); the game's settings set it.
namespace engine {

struct HapticsSwitch {
    static inline bool enabled = true;
    static void ResetForTests() { enabled = true; }
    static inline const engine::ProcessStateEntry processStateEntry_{"engine::HapticsSwitch", engine::ResetOrder::Engine, &ResetForTests};
};

}  // namespace engine
