/*
 * Moves a trash piece into the hand, then out of it into the box. The two OnInteract methods move
 * nothing themselves: each passes its own object to a hub event. SetupCarry and ThrowTrash do the
 * moving, and both turn the piece's physics off and kill its running tweens before starting new
 * ones. A thrown piece ends its life when its jump completes.
 */
#include "ui/inventory/Trash.h"

#include <memory>

#include "base/hub/HubCommands.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"

namespace {

// The audio source is added on the first clip and found again on later ones.
void PlayOnce(engine::GameObject* go, const engine::AudioClipPtr& clip) {
    if (!clip) return;
    auto* source = go->GetComponent<engine::AudioSource>();
    if (!source) {
        source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 1.0f;
    }
    source->PlayOneShot(clip);
}

void Loosen(engine::GameObject* go, bool loose) {
    if (auto* c = go->GetComponent<engine::Collider>()) c->SetEnabled(loose);
    if (auto* rb = go->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(!loose);
}

// A hop from where the transform is to `to` (local or world), one arc of `height` metres.
engine::Tween Jump(engine::Transform* t, const engine::Vector3& to, float height, float seconds, bool local) {
    // Shared by both callbacks: the first fills it when the tween starts, the second reads it on
    // each step.
    auto from = std::make_shared<engine::Vector3>();
    engine::Ref<engine::Transform> ref(t);
    return engine::Tweens::Make(
        [ref, from, local] {
            if (ref) *from = local ? ref->localPosition() : ref->position();
        },
        [ref, from, to, height, local](float k) {
            if (!ref) return;
            engine::Vector3 p = *from + (to - *from) * k;
            // The extra height is zero at both ends and full at k = 0.5. With height 1.1, k = 0.25
            // adds 0.825 m.
            p.y += height * 4.0f * k * (1.0f - k);
            if (local)
                ref->SetLocalPosition(p);
            else
                ref->SetPosition(p);
        },
        seconds, t);
}

}  // namespace

void TrashObj::OnInteract() {
    PlayOnce(gameObject(), clip);
    EventManager::PlayerEvents.CollectTrash.Invoke(this);
}

void TrashObj::SetupCarry(engine::Transform* hand) {
    isInteractable = false;
    // Parented before the jump, because the jump reads and writes positions local to the hand.
    transform()->SetParent(hand, true);
    Loosen(gameObject(), false);
    // Must precede Jump, whose tween is tied to this same transform and would be killed too.
    engine::Tweens::Kill(transform());
    Jump(transform(), engine::Vector3::zero(), kJumpHeight, kCarrySeconds, true);
    engine::Tweens::LocalRotate(transform(), engine::Vector3::zero(), kCarrySeconds);
}

void TrashBox::OnInteract() { EventManager::PlayerEvents.TrashToBox.Invoke(this); }

void TrashBox::ThrowTrash(TrashObj* piece) {
    if (!piece) return;
    if (cover) {
        // The lid takes 0.3 + 0.5 = 0.8 s; the piece lands at 0.5 s, while the lid is closing.
        auto lid = engine::Tweens::CreateSequence();
        lid.Append(engine::Tweens::LocalRotate(cover.get(), openRot, kOpenSeconds));
        lid.Append(engine::Tweens::LocalRotate(cover.get(), closeRot, kCloseSeconds));
    }
    PlayOnce(gameObject(), clip);
    engine::Transform* t = piece->transform();
    t->SetParent(nullptr, true);
    Loosen(piece->gameObject(), false);
    piece->isInteractable = false;
    engine::Tweens::Kill(t);
    engine::Tweens::LocalRotate(t, engine::Vector3::zero(), kOpenSeconds);
    const engine::Vector3 to = point ? point->position() : transform()->position();
    // Held as a Ref, since the piece may be destroyed before the jump ends; the events below are
    // raised either way.
    engine::Ref<engine::GameObject> bag(piece->gameObject());
    Jump(t, to, TrashObj::kJumpHeight, kThrowSeconds, false).OnComplete([bag] {
        if (bag) engine::Destroy(bag.get());
        if (EventManager::ControlTrash.IsSet()) EventManager::ControlTrash.Invoke();
        if (EventManager::SkillEvents.AddExp.IsSet()) EventManager::SkillEvents.AddExp.Invoke(ExpData::ExpType::throwOneTrash);
    });
}
