#include "ui/player/PlayerControls.h"

#include "engine/input/Input.h"
#include "ui/input/InputManager.h"
#include "ui/input/InputReader.h"
#include "ui/inventory/HandTools.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"

using Ctx = engine::InputAction::CallbackContext;

bool PlayerControls::OnFoot() {
    InputManager* input = InputManager::Instance();
    return !input || input->currentInputType() == InputManager::InputType::Player;
}

void PlayerControls::Awake() {
    if (!movement) movement = GetComponent<FirstPersonMovement>();
    if (!look) look = GetComponentInChildren<FirstPersonLook>();
    if (!inventory) inventory = GetComponent<PlayerInventory>();
    if (!hammer) hammer = GetComponentInChildren<Hammer>(true);
    reader_ = InputReader::Shared();
}

void PlayerControls::OnEnable() {
    auto& p = reader_->playerInput;
    p.playerMove.Add(this, [this](const Ctx& c) {
        if (movement) movement->OnMove(c.canceled() ? engine::Vector2::zero() : c.ReadValue<engine::Vector2>());
    });
    p.playerRun.Add(this, [this](const Ctx& c) {
        if (movement) movement->OnRun(c.performed());
    });
    p.playerJump.Add(this, [this](const Ctx& c) {
        if (movement) movement->OnJump(c.performed());
    });
    // One look action carries the mouse travel and the right stick.
    p.playerLook.Add(this, [this](const Ctx& c) {
        if (!look) return;
        const engine::Vector2 v = c.canceled() ? engine::Vector2::zero() : c.ReadValue<engine::Vector2>();
        if (c.controlPath.find("Mouse") != std::string::npos)
            look->OnLookDelta(v);
        else
            look->OnLookStick(v);
    });
    p.playerInventory.Add(this, [this] {
        if (inventory) inventory->Input_OpenInventory();
    });
    reader_->PlayerHideItem.Add(this, [this] {
        if (inventory) inventory->Input_DropItem();
    });
    reader_->Fire.Add(this, [this](const Ctx& c) {
        if (c.performed() && inventory && hammer && inventory->currentItemID == 5) hammer->LeftClick();
    });
}

void PlayerControls::OnDisable() {
    auto& p = reader_->playerInput;
    p.playerMove.Remove(this);
    p.playerRun.Remove(this);
    p.playerJump.Remove(this);
    p.playerLook.Remove(this);
    p.playerInventory.Remove(this);
    reader_->PlayerHideItem.Remove(this);
    reader_->Fire.Remove(this);
    if (movement) {
        movement->OnMove(engine::Vector2::zero());
        movement->OnRun(false);
    }
    if (look) look->OnLookStick(engine::Vector2::zero());
}

void PlayerControls::Update() {
    // Leaving the Player mode (a panel, a car) stops the walk: the map goes
    // off without reporting the released keys.
    if (!OnFoot()) {
        if (movement) {
            movement->OnMove(engine::Vector2::zero());
            movement->OnRun(false);
        }
        if (look) look->OnLookStick(engine::Vector2::zero());
        return;
    }
    // Until the radial menu is in, the number keys choose the items held.
    if (!inventory || inventory->switchingItem) return;
    const int counts[PlayerInventory::kItemCount] = {1, inventory->tabletCount, 0, 0, inventory->beerCount,
                                                     inventory->hammerCount, 0, 0};
    for (int id = 0; id < PlayerInventory::kItemCount; ++id)
        if (counts[id] > 0 && engine::Input::GetKeyDown((engine::Key)((int)engine::Key::Digit0 + id)))
            inventory->menu.selectIndex.Invoke(id);
}
