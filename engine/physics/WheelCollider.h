#pragma once
// A wheel of a ground vehicle: a ray along the suspension axis finds the
// ground, a spring-damper carries the body, and slip-based friction curves
// give the tyre forces. The wheel spins from its own inertia under motor,
// brake and road torque. Forces go to the attached body at the contact point.
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsWorld.h"

class btRigidBody;

namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    // Force per unit load at `slip` (before stiffness).
    float Evaluate(float slip) const;
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;  // suspension force, newtons
    // Slip ratio along the rolling direction (-1 spinning in place, 1 locked
    // while sliding) and slip angle sideways (radians, positive sliding right).
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

class WheelCollider : public Collider {
public:
    // Wheel centre at full compression, in the object's local frame; the
    // suspension extends from there along the object's down axis.
    Vector3 center;
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    // targetPosition: 0 fully compressed .. 1 fully extended at rest.
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float wheelDampingRate = 0.25f;
    float motorTorque = 0.0f;  // N·m, positive drives forwards
    float brakeTorque = 0.0f;  // N·m, never negative
    float steerAngle = 0.0f;   // degrees about the object's up axis

    bool isGrounded() const { return grounded_; }
    float rpm() const;
    // Share of the body's mass this wheel carries (from the wheel layout).
    float sprungMass() const { return sprungMass_; }
    // Suspension compression in metres (0 fully extended).
    float compression() const { return compression_; }
    bool GetGroundHit(WheelHit& hit) const;
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    // Internal steps per physics step: `stepsBelow` below `speedThreshold`
    // (m/s), `stepsAbove` at or above it.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);

    // Engine-internal: one physics step. PlaceRay first puts the suspension
    // ray where the wheel stands (`parentMatrix` and `parentRotation` are the
    // parent's world pose when the caller has it at hand); `nearby`, when
    // given, holds the objects gathered around this ray.
    void PlaceRay(const glm::mat4* parentMatrix = nullptr, const Quaternion& parentRotation = {});
    void RaySegment(Vector3& from, Vector3& to) const;
    void Step(float dt, const std::vector<btCollisionObject*>* nearby = nullptr);

    // The tyre substeps of one grounded wheel, held apart so that a car's
    // wheels can run theirs side by side: each is a long chain of dependent
    // divisions, and interleaved they overlap in the processor. Every wheel
    // does its own arithmetic exactly as alone.
    struct TyreJob {
        WheelCollider* wheel = nullptr;
        // The forward curve's limits, worked out once.
        float es, as, ext, asym;
        float r, load, motorTorque, brake;
        float stiffX, db, hstep, peakX, peakY, eY, fyStep;
        float invEs, invSpan, invCapDiv, invPeakX, hstepPerInertia, keepMul, hstepPerM;
        int steps = 1, k = 0;
        bool running = false;
        // Running state.
        float vLong, omega, impX = 0.0f, impY = 0.0f, slipF = 0.0f, prevFx = 0.0f, prevDOmega = 0.0f;
        // For the forces and the hit afterwards.
        Vector3 point, normal, fwdG, rightG, com;
        float slipS;
        btRigidBody* body;
        btRigidBody* ground;
        bool groundTakesForce;  // the ground is a moving body: it is pushed back and woken
        Collider* collider;
    };
    // Step in three parts: BeginStep casts the ray and sets up the tyre (true
    // when a job is left to run), RunTyres runs jobs side by side, FinishStep
    // applies the forces. Jobs are finished in the order they were begun.
    bool BeginStep(float dt, const std::vector<btCollisionObject*>* nearby, TyreJob& job);
    static void RunTyres(TyreJob* jobs, std::size_t count);
    void FinishStep(float dt, const TyreJob& job);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3&, bool, Vector3&) const override;
    bool HasShape() const override { return false; }

private:
    friend class PhysicsWorld;
    float substepThreshold_ = 5.0f;
    int stepsBelow_ = 10;
    int stepsAbove_ = 5;

    float RayLength() const;  // m, from the wheel centre at full compression
    bool grounded_ = false;
    WheelHit hit_;
    float sprungMass_ = 0.0f;
    float compression_ = 0.0f;
    float omega_ = 0.0f;     // rad/s
    float spinAngle_ = 0.0f; // degrees
    float lastMotor_ = 0.0f, lastBrake_ = 0.0f, lastSteer_ = 0.0f;
    Vector3 origin_;
    Vector3 up_ = Vector3::up();
    Quaternion wheelRot_;
    // The steering turn, kept while the angle stays the same.
    Quaternion steerRot_;
    float steerRotAngle_ = 0.0f;
    bool steerRotValid_ = false;
    // The wheel's local matrix, kept while its local pose stays the same.
    glm::mat4 localMatrix_{1.0f};
    Vector3 localMatrixPos_, localMatrixScale_;
    Quaternion localMatrixRot_;
    bool localMatrixValid_ = false;
    PhysicsWorld::RayCache rayCache_;  // the ground triangles under the wheel
};

}  // namespace engine
