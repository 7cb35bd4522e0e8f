#include "driving/damage/VehicleDamageController.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace VQ {
using namespace engine;

IVehicleDamageTarget* VehicleDamageController::Car() const { return carRef_ ? car_ : nullptr; }

void VehicleDamageController::SetCar(IVehicleDamageTarget* car) {
    car_ = car;
    carRef_ = Ref<Component>(dynamic_cast<Component*>(car));
}

void VehicleDamageController::Start() {
    if (!Car()) SetCar(GetComponentInParent<IVehicleDamageTarget>());
}

void VehicleDamageController::CopySettings(const VehicleDamageController& o) {
    DamageFactor = o.DamageFactor;
    MaxCollisionMagnitude = o.MaxCollisionMagnitude;
    MaxImpulseMagnitude = o.MaxImpulseMagnitude;
    MaxContactPoints = o.MaxContactPoints;
    UseNoise = o.UseNoise;
    NoiseSize = o.NoiseSize;
    CalculateNormals = o.CalculateNormals;
}

void VehicleDamageController::OnCollisionEnter(const Collision& collision) {
    IVehicleDamageTarget* car = Car();
    if (!car || timer <= consecutiveDamageTime || car->IsBuyable()) return;
    GameObject* other = collision.gameObject();
    if (other) {
        for (const char* tag : {"Player", "SpeedBump", "Road", "Ground"})
            if (other->CompareTag(tag)) return;
    }
    if (_isTopPist) {
        OnDamage.Invoke();
        return;
    }
    timer = 0.0f;
    Vector3 v = collision.relativeVelocity;
    float speed = v.magnitude();
    if (speed * DamageFactor <= 1.0f) return;
    int n = std::min(collision.contactCount(), MaxContactPoints);
    Vector3 point;
    for (int i = 0; i < n; ++i) {
        const ContactPoint& c = collision.GetContact(i);
        point = c.point;
        if (EnableLogAndGizmo) {
            CurrentGizmoIndex = (CurrentGizmoIndex + 1) % (int)GizmosData.size();
            GizmosData[(size_t)CurrentGizmoIndex] = {c.point, c.normal, v};
        }
    }
    if (EnableLogAndGizmo) {
        std::ostringstream line;
        line << "relativeVelocity " << speed;
        Debug::Log(line.str());
    }
    OnDamage.Invoke();
    // How many points the solver reports for one hit is its own business (a
    // face met square on gives four, the same face a little tilted two): the
    // figure is that of a full contact, and the parts share the speed over
    // the points it landed on, so neither shrinks as the points grow.
    const float figure = n > 0 ? speed / (float)std::max(1, MaxContactPoints) : 0.0f;
    car->AddDamagePoint(n > 0 ? point : Vector3::zero(), figure);
    for (int i = 0; i < n; ++i) car->AddPartDamage(collision.GetContact(i).point, speed / (float)n);
}

}  // namespace VQ
