#pragma once
// Haptic feedback. Headless (and on the desktop) nothing vibrates; the pulses
// are counted so that tests can see them.
#include <array>
#include "engine/core/ProcessState.h"

namespace engine {

enum class HapticType : int { Light = 0, Medium = 1, Heavy = 2, Success = 3, Failure = 4, Vibrate = 5 };

class Haptics {
public:
    static void Play(HapticType type) { counts_[static_cast<int>(type)]++; }
    static int Count(HapticType type) { return counts_[static_cast<int>(type)]; }
    static void ResetForTests() { counts_ = {}; }
    static inline const engine::ProcessStateEntry processStateEntry_{"engine::Haptics (pulses)", engine::ResetOrder::Engine, &ResetForTests};

private:
    static inline std::array<int, 6> counts_{};
};

}  // namespace engine
