/*
 * Slides a hand object up to its rest pose when it is enabled and down again on request.
 */
#include "ui/inventory/HandItem.h"

#include "engine/tween/Tween.h"

void HandItem::Awake() {
    if (!restTaken) restPosition = transform()->localPosition();
    restTaken = true;
}

void HandItem::OnEnable() {
    // The rest pose must be read before the drop below, or the lowered position would be taken as
    // the rest.
    if (!restTaken) Awake();
    transform()->SetLocalPosition(restPosition + engine::Vector3::down() * kDrop);
    engine::Tweens::LocalMove(transform(), restPosition, 0.2f);
}

void HandItem::Out(float seconds) {
    engine::Tweens::LocalMove(transform(), restPosition + engine::Vector3::down() * kDrop, seconds);
}
