/*
 * Places the driver's hands every frame by copying anchor poses, and hands one of them to a
 * coroutine during a gear shift. The controller's gear event starts that move, and isGear keeps
 * Update off both hands until it ends. The event subscription follows the component's enabled
 * state and the current controller.
 */
#include "cars/car/CarSteerWheel.h"

#include "cars/car/VehicleLink.h"
#include <algorithm>

#include "engine/core/Time.h"

namespace {

void CopyPose(engine::Transform* to, engine::Transform* from) {
    if (to && from) to->SetPositionAndRotation(from->position(), from->rotation());
}

// The share is capped at 1, so a long frame still ends exactly on the target: over 0.2 s, frames
// of 0.15 s give 0.75 and then 1.
engine::Coroutine MoveLocal(engine::Transform* hand, engine::Vector3 a, engine::Vector3 b, float duration) {
    for (float t = 0; t < duration;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime;
        const float k = std::min(1.0f, t / duration);
        hand->SetLocalPosition(a + (b - a) * k);
    }
}

engine::Coroutine GearMove(CarSteerWheel* self, engine::Transform* hand, engine::Vector3 target) {
    const engine::Vector3 start = hand->localPosition();
    co_await MoveLocal(hand, start, target, CarSteerWheel::kReachTime);
    co_await engine::WaitForSeconds(CarSteerWheel::kHoldTime);
    co_await MoveLocal(hand, target, start, CarSteerWheel::kBackTime);
    // Hands control back to Update after about 0.2 + 0.3 + 0.3 = 0.8 s.
    self->isGear = false;
    self->s.reset();
}

}  // namespace

void CarSteerWheel::Init(engine::GameObject* driverFigure, ICarController* controller) {
    (void)driverFigure;  // the hand anchors are set on the template
    // Unsubscribes from the old controller before the pointer is replaced; afterwards it could no
    // longer be reached.
    Subscribe(false);
    carController = controller;
    Subscribe(true);
}

void CarSteerWheel::Subscribe(bool on) {
    // The flag prevents double subscription when both Init and OnEnable ask for it.
    if (!carController || on == _subscribed) return;
    if (on)
        carController->OnChangeGearAction.Add(this, &CarSteerWheel::Gear);
    else
        carController->OnChangeGearAction.Remove(this, &CarSteerWheel::Gear);
    _subscribed = on;
}

void CarSteerWheel::OnEnable() { Subscribe(true); }
void CarSteerWheel::OnDisable() {
    Subscribe(false);
    // A move cut short would otherwise leave Update blocked after the next enable.
    isGear = false;
    s.reset();
}

void CarSteerWheel::DefaultTest(engine::Transform* l, engine::Transform* r) {
    CopyPose(l, left.get());
    CopyPose(r, right.get());
}

void CarSteerWheel::Update() {
    if (!carController || isGear) return;
    // Gear index 0 sends one hand to the back position: the left if isDriverRight is set,
    // otherwise the right.
    if (carController->CurrentGearIndex() != 0) {
        CopyPose(leftHand.get(), left.get());
        CopyPose(rightHand.get(), right.get());
    } else if (isDriverRight) {
        CopyPose(leftHand.get(), rightBackPosition.get());
        CopyPose(rightHand.get(), right.get());
    } else {
        CopyPose(rightHand.get(), rightBackPosition.get());
        CopyPose(leftHand.get(), left.get());
    }
}

void CarSteerWheel::Gear(int /*gear*/, bool /*up*/) {
    engine::Transform* hand = isDriverRight ? leftHand.get() : rightHand.get();
    if (!hand || !gearPosition || !isActiveAndEnabled()) return;
    // A quick second shift replaces the running move, so two coroutines never pull at the same
    // hand.
    if (s) StopCoroutine(s);
    isGear = true;
    s = StartCoroutine(GearMove(this, hand, gearPosition->localPosition()));
}
