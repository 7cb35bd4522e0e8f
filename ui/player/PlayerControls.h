#pragma once
// The on-foot controls: the Player action map (keyboard and mouse, gamepad)
// forwarded to the movement, the look, the interaction ray and the
// inventory. Inputs count only in the Player input mode.
#include <memory>

#include "engine/core/Object.h"
#include "engine/input/InputActions.h"

class FirstPersonMovement;
class FirstPersonLook;
class PlayerInteract;
class PlayerInventory;
class Hammer;

class PlayerControls : public engine::MonoBehaviour {
public:
    engine::Ref<FirstPersonMovement> movement;
    engine::Ref<FirstPersonLook> look;
    engine::Ref<PlayerInteract> interact;
    engine::Ref<PlayerInventory> inventory;
    engine::Ref<Hammer> hammer;

    PlayerControls();
    ~PlayerControls() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::InputActionMap& map() { return *map_; }
    static bool OnFoot();

private:
    void Bind();
    std::unique_ptr<engine::InputActionMap> map_;
    bool wasOnFoot_ = true;
};
