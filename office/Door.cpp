/*
 * Moves a door between two stored local poses, by rotation for the default type and by position
 * for the other. OnInteract toggles through Open and Close, which start a tween; GoOpen and
 * GoClose set the pose directly, and SetOpen and SetClose record it.
 */
#include "office/Door.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

void Door::OnInteract() {
    if (isOpen)
        Close();
    else
        Open();
}

namespace {
void Knock(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
    if (!source || !clip) return;
    // Up to a fifth lower or higher, so repeated knocks do not sound identical.
    source->pitch = engine::Random::Range(0.8f, 1.2f);
    source->PlayOneShot(clip);
}
}  // namespace

void Door::Open() {
    Knock(source.get(), clip);
    // Flipped before the tween has finished, so a press in mid-move already asks for the opposite
    // move.
    isOpen = true;
    interactID = InteractID::Close;
    if (type == DoorType::Default)
        engine::Tweens::LocalRotate(transform(), openRot, duration);
    else
        engine::Tweens::LocalMove(transform(), openRot, duration).SetEase(engine::Ease::Linear);
}

void Door::Close() {
    Knock(source.get(), clip);
    isOpen = false;
    interactID = InteractID::Open;
    if (type == DoorType::Default)
        engine::Tweens::LocalRotate(transform(), closeRot, duration);
    else
        engine::Tweens::LocalMove(transform(), closeRot, duration);
}

void Door::GoOpen() {
    if (type == DoorType::Default)
        transform()->SetLocalEulerAngles(openRot);
    else
        transform()->SetLocalPosition(openRot);
}

void Door::GoClose() {
    if (type == DoorType::Default)
        transform()->SetLocalEulerAngles(closeRot);
    else
        transform()->SetLocalPosition(closeRot);
}

void Door::SetOpen() { openRot = type == DoorType::Default ? transform()->localEulerAngles() : transform()->localPosition(); }

void Door::SetClose() {
    closeRot = type == DoorType::Default ? transform()->localEulerAngles() : transform()->localPosition();
}
