/*
 * Passes the shared input reader's Player events to the movement, look, inventory and hammer
 * components while this object is enabled. Awake finds the components and the reader, OnEnable
 * adds the handlers under this object's key, and OnDisable removes them by the same key. Update
 * works apart from those events: it polls the digit keys to choose the held item and, outside the
 * Player mode, holds the walk and stick inputs at zero. Each component is tested before use, so a
 * player lacking one keeps the other controls.
 */
#include "ui/player/PlayerControls.h"

#include "engine/input/Input.h"
#include "ui/input/InputManager.h"
#include "ui/input/InputReader.h"
#include "ui/inventory/HandTools.h"
#include "ui/inventory/InventoryWheel.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"

using Ctx = engine::InputAction::CallbackContext;

// With no input manager the answer is true, so the controls then act as they do in the Player
// mode.
bool PlayerControls::OnFoot() {
    InputManager* input = InputManager::Instance();
    return !input || input->currentInputType() == InputManager::InputType::Player;
}

// A reference that is already set is kept; only empty ones are looked up. OnEnable and OnDisable
// use reader_ without a test, so it has to be set here first.
void PlayerControls::Awake() {
    if (!movement) movement = GetComponent<FirstPersonMovement>();
    if (!look) look = GetComponentInChildren<FirstPersonLook>();
    if (!inventory) inventory = GetComponent<PlayerInventory>();
    if (!hammer) hammer = GetComponentInChildren<Hammer>(true);
    if (!wheel) wheel = GetComponent<InventoryWheel>();
    reader_ = InputReader::Shared();
}

void PlayerControls::OnEnable() {
    auto& p = reader_->playerInput;
    p.playerMove.Add(this, [this](const Ctx& c) {
        // A cancelled action has no direction to read, so zero is passed on as the stop.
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
        // The control's path decides the route: mouse travel goes in as a delta, anything else as
        // a stick position. A cancelled stick therefore zeroes the stick input alone.
        if (c.controlPath.find("Mouse") != std::string::npos)
            look->OnLookDelta(v);
        else
            look->OnLookStick(v);
    });
    p.playerInventory.Add(this, [this] {
        if (!inventory) return;
        inventory->Input_OpenInventory();
        if (wheel) wheel->Open();
    });
    reader_->PlayerHideItem.Add(this, [this] {
        if (inventory) inventory->Input_DropItem();
    });
    reader_->Fire.Add(this, [this](const Ctx& c) {
        // Item 5 is the hammer, the same id whose use depends on hammerCount in Update.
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
    // With the handlers gone, the release of a held key can no longer arrive here, so the inputs
    // are zeroed by hand.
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
    // Beside the radial menu, the number keys choose the items held; one not
    // at hand says why (where to get it, which skill it needs).
    if (!inventory || inventory->switchingItem) return;
    // Indexed by item id. Ids 6 and 7 are fixed at false and lie beyond the loop below, which ends
    // at 5.
    const bool usable[PlayerInventory::kItemCount] = {true,
                                                      inventory->tabletCount > 0,
                                                      PlayerInventory::SkillLearned(inventory->spongeSkill),
                                                      PlayerInventory::SkillLearned(inventory->carWashMachineSkill),
                                                      inventory->beerCount > 0,
                                                      inventory->hammerCount > 0,
                                                      false,
                                                      false};
    // Item id to the notice index of the item buttons (tablet, hammer, beer, wash gun, sponge).
    static const int kNotice[PlayerInventory::kItemCount] = {0, 1, 5, 4, 3, 2, 0, 0};
    // The cast needs Digit0 to Digit5 to be consecutive key values. Pressing 2 without the sponge
    // skill finds usable[2] false and shows notice kNotice[2], which is 5; with the skill it
    // invokes the menu's selection with 2.
    for (int id = 0; id < 6; ++id) {
        if (!engine::Input::GetKeyDown((engine::Key)((int)engine::Key::Digit0 + id))) continue;
        if (usable[id])
            inventory->menu.selectIndex.Invoke(id);
        else if (kNotice[id] > 0)
            inventory->InventoryItemNotification(kNotice[id]);
    }
}
