/*
 * Finds what the player on foot is aiming at, shows its prompt and acts on it when the interact
 * input fires. Update casts the ray each frame while the player is on foot with free hands, and
 * otherwise closes an open prompt. The target is held as a raw interface pointer beside a
 * reference to its object; the two are set and cleared together, and Validate drops the pointer
 * once the object is gone.
 */
#include "ui/interaction/PlayerInteract.h"

#include "base/hub/UIEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Localization.h"
#include "ui/input/InputManager.h"
#include "ui/input/InputReader.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"

namespace {
IInteractable* InteractableOn(engine::GameObject* go) {
    return go ? go->GetComponent<IInteractable>() : nullptr;
}
}  // namespace

void PlayerInteract::OnEnable() {
    // The reader lives for the whole run, so OnDisable must remove this entry, or the lambda could
    // outlive the component it captures.
    InputReader::Shared()->playerInput.playerInteract.Add(this, [this] { ClickInteract(); });
}

void PlayerInteract::OnDisable() {
    InputReader::Shared()->playerInput.playerInteract.Remove(this);
}

void PlayerInteract::Start() {
    if (!cam) cam = engine::Camera::main();
    if (!inventory) inventory = GetComponent<PlayerInventory>();
    UI_Manager* ui = EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr;
    if (ui) {
        if (!keyPanel) keyPanel = ui->miniPanels.displayer;
        // The prompt's text is expected on the panel's third child, hence the check for more than
        // two children.
        if (keyPanel && !keyText && keyPanel->transform()->childCount() > 2)
            keyText = keyPanel->transform()->GetChild(2)->gameObject()->GetComponent<engine::Text>();
        if (!crossHair) crossHair = ui->miniPanels.crossHair;
    }
    if (keyPanel) keyPanel->SetActive(false);
}

void PlayerInteract::Validate() {
    if (triggerInteract && !triggerObject_) triggerInteract = nullptr;
}

void PlayerInteract::Update() {
    Validate();
    InputManager* input = InputManager::Instance();
    const bool onFoot = input && input->currentInputType() == InputManager::InputType::Player;
    // Item 1 blocks aiming even when holdItem is false; without an inventory the hands count as
    // free.
    const bool handsFree = !inventory || (inventory->currentItemID != 1 && !inventory->holdItem);
    if (onFoot && handsFree)
        InteractRaycast();
    else if (triggerInteract)
        CloseInteractPanel();
}

void PlayerInteract::InteractRaycast() {
    if (!cam) return;
    // Whole-number halves: an odd size aims at the lower pixel.
    const int cx = engine::Screen::width / 2;
    const int cy = engine::Screen::height / 2;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Vector3((float)cx, (float)cy, 0.0f));
    engine::RaycastHit hit;
    // Only the collider that the ray reports is looked at, and the interactable must sit on that
    // collider's own object; one on a parent is not found.
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, kRange, interactLayer) && hit.collider) {
        engine::GameObject* go = hit.collider->gameObject();
        IInteractable* target = InteractableOn(go);
        if (target && target->IsInteractable()) {
            // Moving straight from one target to another closes the first before the second is
            // stored, because CloseInteractPanel clears both target fields.
            if (triggerInteract && triggerObject_.get() != go) CloseInteractPanel();
            triggerInteract = target;
            triggerObject_ = go;
            OpenInteractPanel();
            return;
        }
    }
    if (triggerInteract) CloseInteractPanel();
}

// Runs on every frame the target stays in aim, so a kind that changes from Open to Close changes
// the prompt on the next frame.
void PlayerInteract::OpenInteractPanel() {
    Validate();
    if (!triggerInteract) return;
    if (crossHair) crossHair->transform()->SetLocalScale(engine::Vector3::one() * bigCross);
    const std::string text = engine::Localization::Get(IInteractable::PromptKey(triggerInteract->Interact_ID()));
    if (keyPanel) keyPanel->SetActive(true);
    if (keyText) keyText->text = text;
}

void PlayerInteract::CloseInteractPanel() {
    if (crossHair) crossHair->transform()->SetLocalScale(engine::Vector3::one() * smallCross);
    if (keyPanel) keyPanel->SetActive(false);
    triggerInteract = nullptr;
    triggerObject_ = nullptr;
}

void PlayerInteract::ClickInteract() {
    // The click comes from an input callback, not from Update, so the target's object may have
    // gone since the last aim test.
    Validate();
    if (!triggerInteract) return;
    // Only on foot with free hands, as the aim test.
    InputManager* input = InputManager::Instance();
    if (input && input->currentInputType() != InputManager::InputType::Player) return;
    triggerInteract->OnInteract();
    // Closing only clears the fields and never calls the target, so OnInteract may destroy its own
    // object. The next Update aims afresh.
    CloseInteractPanel();
}
