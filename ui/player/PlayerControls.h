#pragma once
// The on-foot controls: the shared input reader's Player events forwarded to
// the movement, the look and the inventory (the interaction ray listens to
// the reader itself). The input manager turns the Player map on only in the
// Player mode, so nothing here fires from a panel or a car.
#include <memory>

#include "engine/core/Object.h"

class FirstPersonMovement;
class FirstPersonLook;
class PlayerInventory;
class Hammer;
class InventoryWheel;
class InputReader;

class PlayerControls : public engine::MonoBehaviour {
public:
    engine::Ref<FirstPersonMovement> movement;
    engine::Ref<FirstPersonLook> look;
    engine::Ref<PlayerInventory> inventory;
    engine::Ref<Hammer> hammer;
    engine::Ref<InventoryWheel> wheel;  // the radial menu the inventory input opens

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static bool OnFoot();

private:
    std::shared_ptr<InputReader> reader_;
};
