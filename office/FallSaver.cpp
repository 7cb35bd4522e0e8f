#include "office/FallSaver.h"

#include "core/hub/EventManager.h"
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

void FallSaver::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::Rigidbody* body = other->attachedRigidbody();
    const bool player = other->CompareTag("Player");
    const bool car = !player && body && body->CompareTag("Car");
    if (!player && !car) return;
    engine::Transform* spawn = SpawnPoint();
    if (!spawn) return;
    if (player) {
        engine::Transform* t = other->transform();
        t->SetPositionAndRotation(spawn->position(), spawn->rotation());
        // A teleported fall keeps no speed.
        if (body) body->SetVelocity(engine::Vector3::zero());
        return;
    }
    body->SetVelocity(engine::Vector3::zero());
    body->transform()->SetPositionAndRotation(spawn->position(), spawn->rotation());
}
