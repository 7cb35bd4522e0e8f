/*
 * Takes a body part from fixed to hanging to fallen off, and back. Start records the pose, parent,
 * colliders and car body; damage adds up until SetAsLoose gives the part its own rigid body and,
 * if it has joints, a hinge to the car. LooseStep then checks each frame whether it should fall,
 * and Detach cuts it free. RestoreObject undoes all of this from what Start recorded.
 */
#include "driving/damage/DetachableObject.h"

#include "driving/damage/DamageableObject.h"
#include "driving/damage/VehicleDamageController.h"
#include "driving/wheels/WheelVehicle.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace VQ {
using namespace engine;

void DetachableObject::Start() {
    if (started_) return;
    // Set first, because SetAsLoose calls Start while this is false; the two would otherwise call
    // each other without end when LooseForce is 0.
    started_ = true;
    for (DamageableObject* d : GetComponentsInChildren<DamageableObject>(true)) destroyableChilds_.emplace_back(d);
    for (Collider* c : GetComponentsInChildren<Collider>(true)) collidersWithState_.emplace_back(Ref<Collider>(c), c->enabled());
    // The loop does not stop at the first hit, so the outermost body above the part wins. It
    // begins at the parent, so a body on the part itself does not count.
    Rigidbody* top = nullptr;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) top = rb;
    parentBody_ = Ref<Rigidbody>(top);
    damageController_ = Ref<VehicleDamageController>(GetComponentInParent<VehicleDamageController>());
    vehicle_ = GetComponentInParent<IWheelVehicle>();
    // The interface pointer cannot tell whether its object still exists; this reference to the
    // same component can, and LooseStep tests it before using vehicle_.
    vehicleRef_ = Ref<Component>(dynamic_cast<Component*>(vehicle_));
    initialPos_ = transform()->localPosition();
    initialRot_ = transform()->localRotation();
    initialParent_ = Ref<Transform>(transform()->parent());
    looseHealth_ = LooseForce;
    if (LooseForce == 0.0f) SetAsLoose();
}

void DetachableObject::SetDamageForce(float force) {
    if (isLoose_ || LooseForce <= 0.0f) return;
    // With lose health, hits add up: LooseForce 10 and three hits of 4 leave 6, 2 and -2, so the
    // third loosens the part. Without it, a single hit has to reach LooseForce.
    if (UseLoseHealth) {
        looseHealth_ -= force;
        if (looseHealth_ <= 0.0f) SetAsLoose();
    } else if (force >= LooseForce) {
        SetAsLoose();
    }
}

void DetachableObject::SetAsLoose() {
    if (isLoose_) return;
    // Damage can arrive before Start has run, and the steps below need the body, colliders and
    // pose it records.
    if (!started_) Start();
    isLoose_ = true;
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) {
        rb = gameObject()->AddComponent<Rigidbody>();
        addedBody_ = true;
    }
    rb_ = Ref<Rigidbody>(rb);
    rb->SetMass(Mass);
    rb->SetDrag(Drag);
    rb->SetAngularDrag(AngularDrag);
    if (DisableCollidersBeetwenLoseAndDetach)
        for (auto& [c, on] : collidersWithState_)
            if (c) c->SetEnabled(false);
    Rigidbody* parent = parentBody_.get();
    if (!parent) {
        // With no car body there is nothing to hang from; no hinge is made, and the next LooseStep
        // detaches the part.
        transform()->SetParent(nullptr, true);
        return;
    }
    // The mass leaves the car with the part and comes back on restore.
    massTaken_ = std::min(Mass, parent->mass() - 1e-3f);
    // The share is capped so that the car keeps some mass: a part of 5 on a body of 3 takes 2.999
    // and leaves 0.001.
    parent->SetMass(parent->mass() - massTaken_);
    // The new body starts with the motion the car has at this spot; otherwise it would begin at
    // rest and be yanked along by the hinge.
    rb->SetVelocity(parent->GetPointVelocity(transform()->position()));
    rb->SetAngularVelocity(parent->angularVelocity());
    if (!Joints.empty()) {
        chosenIndex_ = Random::Range(0, (int)Joints.size());
        // Points into Joints, so that vector must not be resized while the part hangs.
        chosenJoint_ = &Joints[(size_t)chosenIndex_];
        auto* h = gameObject()->AddComponent<HingeJoint>();
        h->autoConfigureConnectedAnchor = false;
        h->connectedBody = Ref<Rigidbody>(parent);
        h->anchor = chosenJoint_->hingeAnchor;
        h->axis = chosenJoint_->hingeAxis;
        h->connectedAnchor = initialPos_ + chosenJoint_->hingeAnchor;
        h->enableCollision = false;
        h->useLimits = chosenJoint_->useLimits;
        h->limits = {chosenJoint_->minLimit, chosenJoint_->maxLimit, chosenJoint_->bounciness};
        h->useSpring = chosenJoint_->useSpring;
        h->spring = {chosenJoint_->springForce, chosenJoint_->springDamper, chosenJoint_->springTargetPosition};
        h->breakForce = BreakForce;
        // Torque alone does not break the hinge; BreakForce decides.
        h->breakTorque = Mathf::Infinity;
        h->onJointBreak.Add(this, &DetachableObject::OnHingeBreak);
        hinge_ = Ref<HingeJoint>(h);
        onStartJointPos_ = parent->transform()->InverseTransformPoint(transform()->TransformPoint(h->anchor));
    }
}

void DetachableObject::OnHingeBreak(Joint*, float) { Detach(); }

void DetachableObject::LooseStep(float dt) {
    if (!isLoose_ || isDetached_) return;
    if (!childsIsDestroyed_) {
        // Lamps, glass and other damageable children break once, on the first step after the part
        // comes loose.
        childsIsDestroyed_ = true;
        for (auto& d : destroyableChilds_)
            if (d) d->Kill();
    }
    HingeJoint* h = hinge_.get();
    // Stays true without a hinge, so such a part falls off on this step. With one, the anchor must
    // have moved more than 0.5 from its starting place on the car (0.25 squared).
    bool torn = true;
    if (h) {
        Rigidbody* parent = parentBody_.get();
        torn = parent && Vector3(parent->transform()->InverseTransformPoint(transform()->TransformPoint(h->anchor)) -
                                 onStartJointPos_)
                                 .sqrMagnitude() > 0.25f;
        IWheelVehicle* v = vehicleRef_ ? vehicle_ : nullptr;
        if (chosenJoint_ && chosenJoint_->UseDetachSpeed && v) {
            const PartJoint& j = *chosenJoint_;
            float speed = v->CurrentSpeed();
            // The spring force follows the speed: from 10 to 50 with maxDetachSpeed 20, a speed of
            // 10 gives t = 0.5 and a force of 30.
            float t = j.maxDetachSpeed != 0.0f ? Mathf::Clamp01(speed / j.maxDetachSpeed) : 0.0f;
            bool along = j.carDirection * v->VehicleDirection() >= 0;
            h->spring = {j.springForce + t * (j.springForceMaxSpeed - j.springForce), h->spring.damper,
                         along ? j.springTargetPositionMaxSpeed : j.springTargetPosition};
            h->useSpring = true;
            if (speed > j.maxDetachSpeed && along) {
                detachTimer_ += dt;
                if (detachTimer_ >= j.DetachTime || torn) Detach();
                // Leaving here keeps the timer running. Any step that is too slow or in the other
                // direction reaches the reset below, so DetachTime must pass without a break.
                return;
            }
            detachTimer_ = 0.0f;
        }
    }
    if (torn) Detach();
}

void DetachableObject::Detach() {
    if (isDetached_) return;
    // Stops Update for the fallen part; RestoreObject enables it again.
    SetEnabled(false);
    isDetached_ = true;
    if (HingeJoint* h = hinge_.get()) {
        // The listener goes before the hinge does, so that removing the hinge cannot call back
        // into Detach.
        h->onJointBreak.RemoveAll(this);
        Destroy(h);
        hinge_ = nullptr;
        if (rb_) rb_->SetVelocity(rb_->velocity() * 0.5f);
    }
    for (auto& [c, on] : collidersWithState_)
        if (c) c->SetEnabled(true);
    transform()->SetParent(nullptr, true);
}

void DetachableObject::OnCollisionEnter(const Collision& collision) {
    if (!isLoose_ || isDetached_) return;
    // Once the part has a body of its own, collisions are reported to it instead of the car, so
    // they are passed on while it still hangs.
    if (VehicleDamageController* d = damageController_.get()) d->OnCollisionEnter(collision);
}

void DetachableObject::RestoreObject() {
    if (HingeJoint* h = hinge_.get()) {
        h->onJointBreak.RemoveAll(this);
        Destroy(h);
    }
    hinge_ = nullptr;
    if (Rigidbody* parent = parentBody_.get(); parent && massTaken_ > 0.0f) parent->SetMass(parent->mass() + massTaken_);
    // Zeroed so that a second restore does not add the mass to the car again.
    massTaken_ = 0.0f;
    // Only a body added by SetAsLoose is removed. A part that is loose from the start keeps it, as
    // it is needed again at the end.
    if (rb_ && LooseForce > 0.0f && addedBody_) {
        Destroy(rb_.get());
        rb_ = nullptr;
        addedBody_ = false;
    }
    SetEnabled(true);
    isLoose_ = childsIsDestroyed_ = isDetached_ = false;
    detachTimer_ = 0.0f;
    // The parent comes first, because the recorded position and rotation are relative to it.
    transform()->SetParent(initialParent_.get(), false);
    transform()->SetLocalPosition(initialPos_);
    transform()->SetLocalRotation(initialRot_);
    for (auto& [c, on] : collidersWithState_)
        if (c) c->SetEnabled(on);
    looseHealth_ = LooseForce;
    if (LooseForce == 0.0f) SetAsLoose();
}

}  // namespace VQ
