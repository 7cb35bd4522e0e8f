#include "office/Door.h"

#include "engine/tween/Tween.h"

void Door::OnInteract() {
    isOpen = !isOpen;
    interactID = isOpen ? InteractID::Close : InteractID::Open;
    engine::Transform* t = hinge ? hinge.get() : transform();
    engine::Tweens::LocalRotate(t, engine::Vector3(0, isOpen ? openAngle : 0.0f, 0), duration);
    if (sound) sound->Play();
}
