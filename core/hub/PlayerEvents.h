/*
 * Carries player references, state getters and requests between components. Body and look
 * component are weak references that can become empty, and no action here has a default handler,
 * so test before invoking.
 */
#pragma once
#include "core/hub/HubTypes.h"

class PlayerEvents {
public:
    // Weak, so a reader never reaches a player body that has gone.
    engine::Ref<engine::GameObject> Player;
    engine::Ref<::FirstPersonLook> FirstPersonLook;
    engine::Getter<PlayerInventory*> Inventory;
    engine::Action<bool> SetBedInteractable;
    engine::Action<bool> SetInteractable;
    engine::Getter<bool> GetInteractable;
    engine::Action<TrashObj*> CollectTrash;
    engine::Action<TrashObj*> DropTrash;
    engine::Action<TrashBox*> TrashToBox;
    engine::Action<ICar*> OpenLockPick;
    engine::Action<float> AddDrunk;
    engine::Action<> FaintPlayer;
    engine::Action<engine::Transform*> MyTransform;
};
