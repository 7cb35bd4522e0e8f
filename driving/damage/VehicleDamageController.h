#pragma once
// Collision filter of a driven car: drops hits on roads, ground, bumps and
// the player, spaces reports out, and reports the rest to the car's damage
// model with one point and one amount, and to the parts by each contact.
#include <array>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace engine {
class Rigidbody;
}

namespace VQ {

// What the collision filter needs of the car model: the car is found in the
// parents and implements this.
class IVehicleDamageTarget {
public:
    virtual ~IVehicleDamageTarget() = default;
    virtual bool IsBuyable() const = 0;
    virtual void AddDamagePoint(const engine::Vector3& point, float amount) = 0;
    // One contact's share of the impact speed (m/s), for the parts near it.
    virtual void AddPartDamage(const engine::Vector3& point, float speed) {
        (void)point;
        (void)speed;
    }
};

class VehicleDamageController : public engine::Behaviour {
public:
    struct GizmoData {
        engine::Vector3 ContactPoint, Normal, Force;
    };

    float DamageFactor = 1.0f;
    int MaxContactPoints = 3;
    bool EnableLogAndGizmo = false;
    float timer = 0.0f;                   // s since the last report
    float consecutiveDamageTime = 0.5f;  // s between two reports
    // Carried settings of the mesh-deformation model; no effect on the report.
    float MaxCollisionMagnitude = 50.0f, MaxImpulseMagnitude = 35.0f;
    bool UseNoise = true;
    float NoiseSize = 10.0f;
    bool CalculateNormals = true;

    engine::Action<> OnDamage;
    int CurrentGizmoIndex = 0;
    std::array<GizmoData, 20> GizmosData{};

    bool IsTopPist() const { return _isTopPist; }
    void SetIsTopPist(bool value) { _isTopPist = value; }
    void CopySettings(const VehicleDamageController& other);
    IVehicleDamageTarget* Car() const;
    // The car the reports go to; found in the parents at start when not set.
    void SetCar(IVehicleDamageTarget* car);

    // Entry for the body's collisions and for those of its loose parts.
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
    void Update() override { timer += engine::Time::deltaTime; }

private:
    bool _isTopPist = false;
    IVehicleDamageTarget* car_ = nullptr;
    engine::Ref<engine::Component> carRef_;
};

}  // namespace VQ
