/*
 * Passes an interaction on to another object's interactable, and switches scene objects on and off
 * by their distance to the player.
 */
#include "ui/interaction/SmallInteractables.h"

#include "engine/core/Time.h"

void CarSellerInteract::OnInteract() {
    if (!buyArea) return;
    for (IInteractable* other : buyArea->gameObject()->GetComponents<IInteractable>())
        if (other != this) {
            other->OnInteract();
            return;
        }
}

void OpenerByDistance::LateUpdate() {
    // With maxTimer 1 and frames of 0.25 s the timer reaches 1.25 on the fifth frame, and the
    // sixth does the check.
    if (timer <= maxTimer) {
        timer += engine::Time::deltaTime;
        return;
    }
    timer = 0.0f;
    if (!player) return;
    for (const Item& item : items) {
        if (!item.obj) continue;
        dis = engine::Vector3::Distance(player->position(), item.obj->position());
        item.obj->gameObject()->SetActive(dis <= item.minDistance);
    }
}
