#include "ui/player/PlayerControls.h"

#include "engine/input/Input.h"
#include "ui/input/InputManager.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/inventory/HandTools.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"

using engine::InputAction;
using engine::InputActionType;
using Ctx = engine::InputAction::CallbackContext;

PlayerControls::PlayerControls() : map_(std::make_unique<engine::InputActionMap>("Player")) {
    auto& m = *map_;
    auto& move = m.AddAction("Move", InputActionType::Vector2);
    move.AddCompositeBinding("2DVector")
        .With("up", "<Keyboard>/w")
        .With("down", "<Keyboard>/s")
        .With("left", "<Keyboard>/a")
        .With("right", "<Keyboard>/d");
    move.AddBinding("<Gamepad>/leftStick");
    m.AddAction("Look", InputActionType::Vector2, "<Mouse>/delta");
    m.AddAction("LookStick", InputActionType::Vector2, "<Gamepad>/rightStick");
    m.AddAction("Run", InputActionType::Button, "<Keyboard>/leftShift").AddBinding("<Gamepad>/leftStickPress");
    m.AddAction("Jump", InputActionType::Button, "<Keyboard>/space").AddBinding("<Gamepad>/buttonSouth");
    m.AddAction("Interact", InputActionType::Button, "<Keyboard>/e").AddBinding("<Gamepad>/buttonWest");
    m.AddAction("Inventory", InputActionType::Button, "<Keyboard>/tab").AddBinding("<Gamepad>/buttonNorth");
    m.AddAction("HideItem", InputActionType::Button, "<Keyboard>/g").AddBinding("<Gamepad>/buttonEast");
    m.AddAction("Use", InputActionType::Button, "<Mouse>/leftButton").AddBinding("<Gamepad>/rightTrigger");
    m.AddAction("NextItem", InputActionType::Button, "<Keyboard>/q").AddBinding("<Gamepad>/rightShoulder");
}

PlayerControls::~PlayerControls() = default;

bool PlayerControls::OnFoot() {
    InputManager* input = InputManager::Instance();
    return !input || input->currentInputType() == InputManager::InputType::Player;
}

void PlayerControls::Awake() {
    if (!movement) movement = GetComponent<FirstPersonMovement>();
    if (!look) look = GetComponentInChildren<FirstPersonLook>();
    if (!interact) interact = GetComponent<PlayerInteract>();
    if (!inventory) inventory = GetComponent<PlayerInventory>();
    if (!hammer) hammer = GetComponentInChildren<Hammer>(true);
    Bind();
}

void PlayerControls::Bind() {
    auto& m = *map_;
    auto* move = m.FindAction("Move");
    auto onMove = [this](const Ctx& c) {
        if (movement) movement->OnMove(OnFoot() ? c.ReadValue<engine::Vector2>() : engine::Vector2::zero());
    };
    move->performed.Add(this, onMove);
    move->canceled.Add(this, onMove);
    m.FindAction("Look")->performed.Add(this, [this](const Ctx& c) {
        if (look && OnFoot()) look->OnLookDelta(c.ReadValue<engine::Vector2>());
    });
    auto* stick = m.FindAction("LookStick");
    auto onStick = [this](const Ctx& c) {
        if (look) look->OnLookStick(OnFoot() ? c.ReadValue<engine::Vector2>() : engine::Vector2::zero());
    };
    stick->performed.Add(this, onStick);
    stick->canceled.Add(this, onStick);
    auto* run = m.FindAction("Run");
    run->performed.Add(this, [this](const Ctx&) {
        if (movement) movement->OnRun(true);
    });
    run->canceled.Add(this, [this](const Ctx&) {
        if (movement) movement->OnRun(false);
    });
    m.FindAction("Jump")->performed.Add(this, [this](const Ctx& c) {
        if (movement && OnFoot()) movement->OnJump(c.performed());
    });
    m.FindAction("Interact")->performed.Add(this, [this](const Ctx&) {
        if (interact && OnFoot()) interact->ClickInteract();
    });
    m.FindAction("Inventory")->performed.Add(this, [this](const Ctx&) {
        if (inventory && OnFoot()) inventory->Input_OpenInventory();
    });
    m.FindAction("HideItem")->performed.Add(this, [this](const Ctx&) {
        if (inventory && OnFoot()) inventory->Input_DropItem();
    });
    m.FindAction("Use")->performed.Add(this, [this](const Ctx&) {
        if (!OnFoot() || !inventory || !hammer) return;
        if (inventory->currentItemID == 5) hammer->LeftClick();
    });
    // Until the radial menu is in, Q steps through the items the player has.
    m.FindAction("NextItem")->performed.Add(this, [this](const Ctx&) {
        if (!inventory || !OnFoot() || inventory->switchingItem) return;
        const int counts[PlayerInventory::kItemCount] = {1, inventory->tabletCount, 0, 0, inventory->beerCount,
                                                         inventory->hammerCount, 0, 0};
        for (int step = 1; step <= PlayerInventory::kItemCount; ++step) {
            const int id = (inventory->currentItemID + step) % PlayerInventory::kItemCount;
            if (counts[id] > 0) {
                inventory->menu.selectIndex.Invoke(id);
                return;
            }
        }
    });
}

void PlayerControls::OnEnable() {
    map_->Enable();
}

void PlayerControls::OnDisable() {
    map_->Disable();
    if (movement) {
        movement->OnMove(engine::Vector2::zero());
        movement->OnRun(false);
    }
    if (look) look->OnLookStick(engine::Vector2::zero());
}

void PlayerControls::Update() {
    // Leaving the Player mode (a panel, a car) stops the walk.
    const bool onFoot = OnFoot();
    if (!onFoot && wasOnFoot_) {
        if (movement) movement->OnMove(engine::Vector2::zero());
        if (look) look->OnLookStick(engine::Vector2::zero());
    }
    if (onFoot && !wasOnFoot_) {
        auto* move = map_->FindAction("Move");
        if (movement && move) movement->OnMove(move->ReadValue<engine::Vector2>());
    }
    wasOnFoot_ = onFoot;
}
