#pragma once
// The physics layers the game names. Layer 8 carries everything the player
// may aim at; the player's own body sits on its own layer so that his rays
// (ground check, aim) never meet his capsule.
#include "engine/physics/Physics.h"

struct GameLayers {
    static constexpr int Interact = 8;
    static constexpr int Player = 9;
    static constexpr int Car = 10;
    static constexpr int RustCar = 11;

    static void Setup() {
        engine::LayerMask::SetLayerName(Interact, "Interact");
        engine::LayerMask::SetLayerName(Player, "Player");
        engine::LayerMask::SetLayerName(Car, "Car");
        engine::LayerMask::SetLayerName(RustCar, "RustCar");
    }
    // Every layer but the player's and "Ignore Raycast".
    static constexpr int WorldMask = engine::Physics::DefaultRaycastLayers & ~(1 << Player);
};
