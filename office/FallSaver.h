#pragma once
// A trigger under the map: the player, or a car, that falls into it is put
// back at the office's spawn point (or the scene's player spawn without one).
#include "engine/core/Object.h"

class Office;

class FallSaver : public engine::MonoBehaviour {
public:
    engine::Ref<Office> office;
    // Used when the scene has no office.
    engine::Ref<engine::Transform> playerSpawn;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // Where the saver puts things now, or none.
    engine::Transform* SpawnPoint();
};
