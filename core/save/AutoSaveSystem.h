#pragma once
// Asks the game saver for a save at a fixed interval while the player walks.
#include "core/save/GameSaver.h"
#include "engine/core/Object.h"

class AutoSaveSystem : public engine::Behaviour {
public:
    float time = 180.0f;  // interval in seconds (a scene setting)
    float tmpTime = 0.0f;
    engine::Ref<GameSaver> gameSaver;
    engine::Ref<engine::GameObject> player;

    void Update() override;
};
