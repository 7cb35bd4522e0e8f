/*
 * Connects a car to its door trigger, steering wheel, driver and for-sale objects, and times its
 * physics freeze. Init runs once and stores the car and rigidbody that the other methods use;
 * Start then re-applies the stored looks after a short wait. A freeze switch has two halves, one
 * done in the call and one by a coroutine that ends in FinishKinematicSwitch.
 */
#include "cars/car/CarSettings.h"

#include "model/cars/CarCreator.h"
#include "model/cars/CarData.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSteerWheel.h"
#include "cars/car/VehicleLink.h"
#include "engine/core/Coroutine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

engine::Coroutine KinematicAfter(CarSettings* self, bool v, float time) {
    // Never on the frame of the call.
    if (time > 0)
        co_await engine::WaitForSeconds(time);
    else
        co_await engine::NextFrame();
    self->FinishKinematicSwitch(v);
}

engine::Coroutine RestoreAfterStart(CarSettings* self) {
    co_await engine::WaitForSeconds(CarSettings::kRestoreDelay);
    if (self->_car && self->_car->CarContainer()) self->_car->CarContainer()->RestoreAll();
}

}  // namespace

void CarSettings::Init(ICar* car) {
    // A second call is ignored even for another car, which also keeps defaultTrackWidth at the
    // width first measured.
    if (IsInit) return;
    _car = car;
    _rb = car ? car->Rigidbody() : nullptr;
    if (enterDoor) enterDoor->Init(car);
    if (carSteerWheel && car) carSteerWheel->Init(driver.get(), car->CarController());
    OpenSellingObjects(false);
    if (enterDoor) enterDoor->gameObject()->SetActive(false);
    if (car && car->WheelController())
        car->WheelController()->defaultTrackWidth = car->WheelController()->GetFrontWheelsTrackWidth();
    IsInit = true;
}

void CarSettings::Start() { StartCoroutine(RestoreAfterStart(this)); }

void CarSettings::OpenSellingObjects(bool value) {
    for (auto* o : sellingObjs)
        if (o) o->SetActive(value);
    // The first entry is shown only by the buy scene.
    if (!sellingObjs.empty() && sellingObjs.front()) sellingObjs.front()->SetActive(false);
}

void CarSettings::SetKinematicWithDelay(bool v, float time) {
    // A newer call drops the waiting second half; otherwise the older routine would later override
    // the new state.
    if (_pending) {
        StopCoroutine(_pending);
        _pending.reset();
    }
    // The first half sets the opposite of v and the second sets v. Wheel colliders are on exactly
    // while the body is not kinematic.
    if (_rb) _rb->SetIsKinematic(!v);
    if (_car && _car->WheelController()) _car->WheelController()->EnableWheelCollider(v);
    if (!isActiveAndEnabled()) return;  // an inactive car keeps the first half only
    _pending = StartCoroutine(KinematicAfter(this, v, time));
}

void CarSettings::FinishKinematicSwitch(bool v) {
    if (_rb) _rb->SetIsKinematic(v);
    if (_car && _car->WheelController()) _car->WheelController()->EnableWheelCollider(!v);
    // An empty handle is what KinematicSwitchPending reports as finished.
    _pending.reset();
}

void CarSettings::LowerBodyForSuspensionOffset() {
    if (!_car || !_car->GetCarData() || !_car->GetCarData()->carCreator) return;
    // A minSuspension of 0.1 gives a drop of 0.09 m. The drop is relative to the current position,
    // so calling again lowers the car again.
    const float drop = 0.9f * _car->GetCarData()->carCreator->minSuspension;  // m
    auto lower = [drop](engine::Transform* t) {
        if (!t) return;
        auto p = t->localPosition();
        p.y -= drop;
        t->SetLocalPosition(p);
    };
    lower(modelView.get());
    lower(transform());
    // The solid body box goes down with the drawn body it stands for.
    if (_rb)
        for (auto* box : _rb->gameObject()->GetComponents<engine::BoxCollider>())
            if (!box->isTrigger()) box->SetCenter(box->center() - engine::Vector3(0, drop, 0));
}
