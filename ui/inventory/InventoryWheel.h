#pragma once
// The inventory's radial menu: one sector per hand item (empty hands,
// tablet, sponge, wash gun, beer, hammer, scrap metal) with the locks the
// inventory input set; a choice goes to the inventory as its own menu's.
#include "engine/core/Object.h"
#include "ui/panels/CircleMenu.h"

class PlayerInventory;

class InventoryWheel : public engine::MonoBehaviour {
public:
    static constexpr int kSlots = 7;  // ids 0..6; the lockpick is taken only by its request
    static const char* const kIds[kSlots];

    engine::Ref<PlayerInventory> inventory;
    CircleMenu::CircleMenuSlots slots;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Takes the inventory's locks and opens the menu (after the inventory input).
    void Open();
};
