#pragma once
// The office and its yard, as far as the player needs it: the spawn points
// where the player (and a fallen car) is put back.
#include <vector>

#include "engine/core/Object.h"

class Office : public engine::MonoBehaviour {
public:
    static constexpr float kStep = 4.0f;  // m the last point moves right while all are taken
    std::vector<engine::Ref<engine::Transform>> spawnPoints;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first spawn point with no car in its box; when all are taken the
    // last point moves right until a car fits there. None without points.
    engine::Transform* GetSpawnPosition();
};
