#pragma once
// A trigger under the map: the player, or a car, that falls into it is put
// back at the office's spawn point (or the scene's player spawn without one).
// A body falling too fast for the trigger is caught by height: every physics
// step the player and the cars below `catchBelow` are put back, a car on the
// road point nearest to where it fell.
#include <vector>

#include "engine/core/Object.h"

class Office;
namespace engine {
class Rigidbody;
}

class FallSaver : public engine::MonoBehaviour {
public:
    engine::Ref<Office> office;
    // Used when the scene has no office.
    engine::Ref<engine::Transform> playerSpawn;

    // Where cars go back to; the spawn point when empty.
    std::vector<engine::Ref<engine::Transform>> roadPoints;
    float catchBelow = -8.0f;  // m, world height under every surface
    int saved = 0;             // bodies put back so far

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // Where the saver puts things now, or none.
    engine::Transform* SpawnPoint();
    // The road point nearest to `from`, or the spawn point.
    engine::Transform* RoadPointNear(const engine::Vector3& from);

private:
    void PutBack(engine::Transform* what, engine::Rigidbody* body, bool car);
    float rescan_ = 0;  // s until the car list is read again
    std::vector<engine::Ref<engine::Rigidbody>> cars_;
};
