/*
 * Returns the player and cars that drop under the map to the ground, by two routes that meet in
 * PutBack: the trigger's OnTriggerEnter and the height check in FixedUpdate. The player goes to
 * SpawnPoint, which asks the office first and then the tagged scene spawn, while a car goes to the
 * nearest road point. PutBack does nothing when no target is found.
 */
#include "office/FallSaver.h"

#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "office/Office.h"

void FallSaver::Start() {
    if (!office && EventManager::OfficeEvents.Office.IsSet()) office = EventManager::OfficeEvents.Office();
}

engine::Transform* FallSaver::SpawnPoint() {
    if (office)
        if (engine::Transform* t = office->GetSpawnPosition()) return t;
    if (!playerSpawn)
        if (engine::GameObject* go = engine::GameObject::FindWithTag("Respawn")) playerSpawn = go->transform();
    return playerSpawn.get();
}

// Height is left out of the distance, so only the place on the map counts: from (0, -9, 0) a point
// at (3, 0, 4) gives 25, not 106. On a tie the earlier point stays.
engine::Transform* FallSaver::RoadPointNear(const engine::Vector3& from) {
    engine::Transform* best = nullptr;
    float bestD = 0;
    for (auto& p : roadPoints) {
        if (!p) continue;
        engine::Vector3 d = p->position() - from;
        d.y = 0;
        const float dd = d.sqrMagnitude();
        if (!best || dd < bestD) best = p.get(), bestD = dd;
    }
    return best ? best : SpawnPoint();
}

void FallSaver::PutBack(engine::Transform* what, engine::Rigidbody* body, bool car) {
    engine::Transform* spawn = car ? RoadPointNear(what->position()) : SpawnPoint();
    if (!spawn) return;
    ++saved;
    // A teleported fall keeps no speed; a car lands on its wheels from a little above.
    const engine::Vector3 at = spawn->position() + engine::Vector3::up() * (car ? 0.8f : 0.0f);
    if (body) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
        body->SetPosition(at);
        body->SetRotation(spawn->rotation());
    }
    what->SetPositionAndRotation(at, spawn->rotation());
}

void FallSaver::FixedUpdate() {
    rescan_ -= engine::Time::fixedDeltaTime;
    // The timer starts at 0, so the first step fills the list; later a new car may wait up to
    // about 1 s to be watched.
    if (rescan_ <= 0) {
        rescan_ = 1.0f;
        cars_.clear();
        for (auto* rb : engine::ComponentIndex::Of(engine::Runtime::Current()).Find<engine::Rigidbody>())
            if (rb->CompareTag("Car")) cars_.emplace_back(rb);
    }
    if (engine::GameObject* p = EventManager::PlayerEvents.Player.get(); p && p->activeInHierarchy())
        if (p->transform()->position().y < catchBelow)
            PutBack(p->transform(), p->GetComponent<engine::Rigidbody>(), false);
    for (auto& rb : cars_)
        if (rb && rb->gameObject()->activeInHierarchy() && rb->transform()->position().y < catchBelow)
            PutBack(rb->transform(), rb.get(), true);
}

void FallSaver::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::Rigidbody* body = other->attachedRigidbody();
    const bool player = other->CompareTag("Player");
    // A car is known by its body's tag, so a touch by one of its parts moves the whole car.
    const bool car = !player && body && body->CompareTag("Car");
    if (!player && !car) return;
    if (player)
        PutBack(other->transform(), body, false);
    else
        PutBack(body->transform(), body, true);
}
