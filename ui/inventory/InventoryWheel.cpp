/*
 * Feeds the radial menu from the inventory and sends the choice back. Awake builds one slot per
 * item id, Open refreshes locks and titles and asks for the panel, and a pick is passed to the
 * inventory's own menu event.
 */
#include "ui/inventory/InventoryWheel.h"

#include "base/hub/UIEvents.h"
#include "ui/inventory/PlayerInventory.h"

// A slot's position is the item id that the inventory receives, so the order must match its item
// list and lock array.
const char* const InventoryWheel::kIds[kSlots] = {"handEmpty", "handTablet", "handSponge", "handWashGun",
                                                  "handBeer",  "handHammer", "handMetal"};

void InventoryWheel::Awake() {
    if (!inventory) inventory = GetComponent<PlayerInventory>();
    // Cleared first so that a second Awake does not double the slots.
    slots.slots.clear();
    for (const char* id : kIds) {
        auto data = std::make_shared<CircleMenuData>();
        data->id = id;
        data->Localize();
        slots.slots.push_back({data, false});
    }
}

void InventoryWheel::OnEnable() {
    slots.selectIndex.Add(this, [this](int id) {
        if (inventory) inventory->menu.selectIndex.Invoke(id);
    });
}

void InventoryWheel::OnDisable() { slots.selectIndex.Remove(this); }

void InventoryWheel::Open() {
    if (!inventory) return;
    for (int i = 0; i < kSlots; ++i) {
        slots.slots[(size_t)i].isLock = inventory->menu.isLock[(size_t)i];
        // Titles follow the language chosen since.
        if (auto& d = slots.slots[(size_t)i].data) d->Localize();
    }
    if (EventManager::UIEvents.OpenPanelEvent.IsSet())
        EventManager::UIEvents.OpenPanelEvent.Invoke(hub::PanelID::CircleMenu, PanelData(&slots));
}
