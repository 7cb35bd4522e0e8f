#pragma once
// The base of every drivable vehicle: rigid body, wheels, bounds and the
// per-step figures the rest of the driving code reads.
#include <memory>
#include <vector>

#include "driving/vehicle/VehicleSettings.h"
#include "driving/vehicle/VehicleWheel.h"
#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace VQ {

class VehicleController : public engine::Behaviour {
public:
    bool ShowBoundsGizmo = false;
    std::vector<engine::Ref<VehicleWheel>> Wheels;
    engine::Ref<engine::Transform> COM;
    std::vector<engine::Ref<engine::MeshRenderer>> BaseViews;
    std::vector<engine::Ref<engine::MeshRenderer>> TuningViews;
    engine::Ref<engine::Transform> FirstPersonCameraPos;
    int ResetLayerMask = engine::Physics::DefaultRaycastLayers;

    engine::Action<VehicleController*, const engine::Collision*> CollisionAction;
    engine::Action<VehicleController*, const engine::Collision*> CollisionStayAction;
    engine::Action<> BeforeResetVehicleAction;
    engine::Action<> AfterResetVehicleAction;

    // Creation step; runs when the object becomes active.
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    virtual void ResetVehicle();
    virtual void RestoreVehicle();

    engine::Rigidbody* RB() const { return rb_.get(); }
    // centre in the vehicle's own space, extents in m
    const engine::Bounds& Bounds() const { return bounds_; }
    float Size() const { return size_; }  // largest full edge of the bounds, m
    bool IsPlayerVehicle = false;

    bool VehicleIsGrounded() const { return grounded_; }
    float CurrentSpeed() const { return currentSpeed_; }         // m/s
    float VelocityAngle() const { return velocityAngle_; }       // degrees, + to the right
    float PrevVelocityAngle() const { return prevVelocityAngle_; }
    float SpeedInHour() const;                                   // km/h or mph by the settings
    int VehicleDirection() const;                                // 1 forwards, -1 backwards, 0 standing
    bool VehicleIsVisible();

protected:
    // The base physics step, for subclasses that run theirs after it.
    void VehicleStep();
    // Routine of the reset; shared by the subclasses.
    engine::Coroutine ResetRoutine();

    engine::Ref<engine::Rigidbody> rb_;
    engine::Bounds bounds_;
    float size_ = 0;
    bool grounded_ = false;
    float currentSpeed_ = 0;       // m/s
    float velocityAngle_ = 0;      // degrees
    float prevVelocityAngle_ = 0;  // degrees
    float lastCheckVisibleTime_ = -1000.0f;  // s
    bool vehicleIsVisible_ = false;
};

}  // namespace VQ
