#pragma once
#include "base/hub/SubHubFields.h"

class FirstPersonLook;
class ICar;
class PlayerInventory;
class TrashBox;
class TrashObj;

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_PLAYER_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)   \
    /* Weak, so a reader never reaches a player body that has gone. */ \
    HANDLE(O, engine::GameObject, Player)                              \
    HANDLE(O, ::FirstPersonLook, FirstPersonLook)                      \
    GETTER(O, PlayerInventory*, Inventory)                             \
    /* The auction house lets the bed sleep again once no bid runs. */ \
    UNSET(O, OnAuctionSleepAllowed, bool)                              \
    UNSET(O, CollectTrash, TrashObj*)                                  \
    UNSET(O, DropTrash, TrashObj*)                                     \
    UNSET(O, TrashToBox, TrashBox*)                                    \
    UNSET(O, OpenLockPick, ICar*)                                      \
    UNSET(O, AddDrunk, float)                                          \
    UNSET(O, FaintPlayer)                                              \
    UNSET(O, MyTransform, engine::Transform*)

class PlayerEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_PLAYER_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(PlayerEvents)
