#pragma once
// The global haptic-feedback switch (gamepad rumble); the game's settings set it.
namespace engine {

struct Haptics {
    static inline bool enabled = true;
    static void ResetForTests() { enabled = true; }
};

}  // namespace engine
