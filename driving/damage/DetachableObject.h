#pragma once
// A body part (door, hood, bumper) that hangs loose on a hinge after enough
// hits and falls off when torn or dragged along too fast.
#include <map>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"

namespace engine {
class Collider;
class Rigidbody;
class HingeJoint;
}  // namespace engine

namespace VQ {

class DamageableObject;
class VehicleDamageController;
class IWheelVehicle;

struct PartJoint {
    engine::Vector3 hingeAnchor;  // part-local
    engine::Vector3 hingeAxis = engine::Vector3::up();
    bool useLimits = false;
    float minLimit = 0, maxLimit = 0, bounciness = 0;  // degrees, bounce
    bool useSpring = false;
    float springTargetPosition = 0, springForce = 0, springDamper = 0;
    bool UseDetachSpeed = false;
    float springTargetPositionMaxSpeed = 0, springForceMaxSpeed = 0;
    float maxDetachSpeed = 0;  // m/s
    int carDirection = 1;      // driving direction that tears the part off
    float DetachTime = 0;      // s
};

class DetachableObject : public engine::Behaviour {
public:
    float Mass = 0.1f;  // kg
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    float LooseForce = 1.0f;  // 0: loose from the start
    float BreakForce = 25.0f;  // N
    std::vector<PartJoint> Joints;
    std::vector<engine::Vector3> DamageCheckPoints{engine::Vector3::zero()};
    bool UseLoseHealth = true;
    bool DisableCollidersBeetwenLoseAndDetach = false;

    void SetDamageForce(float force);
    void SetAsLoose();
    void RestoreObject();
    bool IsLoose() const { return isLoose_; }
    bool IsDetached() const { return isDetached_; }
    engine::HingeJoint* Hinge() const { return hinge_.get(); }
    engine::Vector3 InitialPos() const { return initialPos_; }
    float LooseHealth() const { return looseHealth_; }
    float DetachTimer() const { return detachTimer_; }

    // One frame of the loose part; Update runs it with the frame time.
    void LooseStep(float dt);

protected:
    void Start() override;
    void Update() override { LooseStep(engine::Time::deltaTime); }
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Detach();
    void OnHingeBreak(engine::Joint*, float);
    bool started_ = false;
    bool childsIsDestroyed_ = false;
    bool isLoose_ = false, isDetached_ = false;
    bool addedBody_ = false;
    float massTaken_ = 0.0f;  // kg taken from the parent body while loose
    float looseHealth_ = 1.0f;
    float detachTimer_ = 0.0f;
    std::vector<engine::Ref<DamageableObject>> destroyableChilds_;
    std::vector<std::pair<engine::Ref<engine::Collider>, bool>> collidersWithState_;
    engine::Ref<engine::Rigidbody> rb_, parentBody_;
    engine::Ref<VehicleDamageController> damageController_;
    engine::Ref<engine::HingeJoint> hinge_;
    engine::Vector3 onStartJointPos_;
    engine::Vector3 initialPos_;
    engine::Quaternion initialRot_;
    engine::Ref<engine::Transform> initialParent_;
    const PartJoint* chosenJoint_ = nullptr;
    int chosenIndex_ = -1;
    IWheelVehicle* vehicle_ = nullptr;
    engine::Ref<engine::Component> vehicleRef_;
};

}  // namespace VQ
