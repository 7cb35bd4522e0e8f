/*
 * Creates and destroys real cars, and recycles decorative ones through a queue of inactive
 * objects. GetCar instantiates the prefab of a record, moves an unparented car to clear ground,
 * and then hands it the record and initialises it. SendToFakeCarPool parks a decorative car, and
 * the GetFakeCar overloads take a parked one before instantiating anything.
 */
#include "cars/car/PoolManager.h"

#include <algorithm>
#include <cmath>

#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarTradeControllers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "ui/player/GameLayers.h"

namespace {

constexpr float kRideHeight = 0.7f;  // m, a car's origin above the ground it stands on

// The ground under `at` (within 6 m above and 30 m below), or none.
bool GroundUnder(const engine::Vector3& at, float& groundY) {
    // Cars and interaction objects are left out, so the roof of a parked car isn't taken for
    // ground.
    const int mask = GameLayers::WorldMask & ~(1 << GameLayers::Car) & ~(1 << GameLayers::Interact);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(at + engine::Vector3::up() * 6.0f, engine::Vector3::down(), hit, 36.0f, mask,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    groundY = hit.point.y;
    return true;
}

// Whether the car's body, standing at `at`, would be inside another solid.
bool Occupied(engine::GameObject* car, const engine::BoxCollider& body, const engine::Vector3& at,
              const engine::Quaternion& rot) {
    const engine::Vector3 centre = at + rot * body.center();
    // Half the body size, with 0.15 m of clearance on each side, front and back. Height gets no
    // margin, which would reach towards the ground below.
    const engine::Vector3 half = body.size() * 0.5f + engine::Vector3(0.15f, 0.0f, 0.15f);
    for (engine::Collider* c : engine::Physics::OverlapBox(centre, half, rot, engine::Physics::AllLayers,
                                                           engine::QueryTriggerInteraction::Ignore))
        if (c && !c->transform()->IsChildOf(car->transform())) return true;
    return false;
}

// A new car goes where it was asked when that spot is clear and on the
// ground; else onto the nearest clear spot on the ground around it.
void PlaceOnFreeGround(engine::GameObject* car, const engine::Vector3& asked, const engine::Quaternion& rot) {
    auto* body = car->GetComponent<engine::BoxCollider>();
    if (!body) return;
    float groundY = 0;
    // The asked height has to lie between 0.2 and 1.5 m above the ground; a car asked for 3 m up
    // goes to the search below.
    if (GroundUnder(asked, groundY) && asked.y - groundY > 0.2f && asked.y - groundY < 1.5f &&
        !Occupied(car, *body, asked, rot))
        return;
    // A step is the body's size plus a 1 m gap, along the car's own axes: a body 2 m wide is tried
    // every 3 m, so up to 12 m to each side.
    const engine::Vector3 side = rot * engine::Vector3::right() * (body->size().x + 1.0f);
    const engine::Vector3 along = rot * engine::Vector3::forward() * (body->size().z + 1.0f);
    // Ring 0 is the asked spot itself, now set to ride height. Each further ring is a square
    // around it, giving at most 81 spots, and the first clear one wins.
    for (int ring = 0; ring <= 4; ++ring)
        for (int i = -ring; i <= ring; ++i)
            for (int j = -ring; j <= ring; ++j) {
                // Skips the inner cells, which smaller rings have already tried.
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                engine::Vector3 at = asked + side * (float)i + along * (float)j;
                if (!GroundUnder(at, groundY)) continue;
                at.y = groundY + kRideHeight;
                if (Occupied(car, *body, at, rot)) continue;
                car->transform()->SetPosition(at);
                // The body is moved along with the transform so that physics and scene agree on
                // the position.
                if (auto* rb = car->GetComponent<engine::Rigidbody>()) rb->SetPosition(at);
                return;
            }
    engine::Debug::LogWarning("No free ground near the asked spot for " + car->name + "; placed as asked");
}

}  // namespace

void PoolManager::Awake() {
    Instance = this;
    if (!fakeCarParent) {
        auto* parent = engine::CreateGameObject("(pool) fake cars", transform());
        fakeCarParent = parent->transform();
    }
}

void PoolManager::OnDestroy() {
    // Clears the pointer only if it is still this manager's, so a newer instance stays registered.
    if (Instance == this) Instance = nullptr;
}

// Returns null without a record or prefab, or when the prefab has no BaseCar; in that last case
// the object just made is destroyed again.
engine::GameObject* PoolManager::GetCar(const std::shared_ptr<CarData>& data, const engine::Vector3& position,
                                        const engine::Quaternion& rotation, engine::Transform* parent) {
    if (!data || !data->carPrefab) return nullptr;
    engine::GameObject* obj = engine::Instantiate(data->carPrefab, position, rotation, parent);
    if (!obj) return nullptr;
    auto* car = obj->GetComponent<BaseCar>();
    if (!car) {
        engine::Debug::LogError("Car template of " + data->GetName() + " has no BaseCar; nothing placed");
        engine::DestroyImmediate(obj);
        return nullptr;
    }
    // A car with a parent stays exactly where it was asked.
    if (!parent) PlaceOnFreeGround(obj, position, rotation);
    car->SetCarData(data);
    car->Init();
    if (auto* s = car->CarSettings(); s && s->carSeller) {
        s->carSeller->isGiveOffer = false;
        s->carSeller->customerOfferPrice = 0;
    }
    return obj;
}

void PoolManager::DestroyTheCar(ICar* car) {
    if (!car || !car->GetTransform()) return;
    engine::Destroy(car->GetTransform()->gameObject());
}

// Takes the car parked longest and activates it. Entries whose object has gone are dropped on the
// way, so null means the queue is now empty.
engine::GameObject* PoolManager::TakeParked() {
    while (!fakeCars.empty()) {
        engine::GameObject* obj = fakeCars.front().get();
        fakeCars.erase(fakeCars.begin());
        if (!obj) continue;  // destroyed while parked
        obj->SetActive(true);
        return obj;
    }
    return nullptr;
}

// A parked car is preferred, and decor matters only when there is none. The result is null if
// decor is missing too.
engine::GameObject* PoolManager::GetFakeCar(engine::Prefab decor) {
    if (auto* parked = TakeParked()) return parked;
    return decor ? engine::Instantiate(decor) : nullptr;
}

engine::GameObject* PoolManager::GetFakeCar(engine::Prefab decor, const engine::Vector3& position,
                                            const engine::Quaternion& rotation) {
    if (auto* parked = TakeParked()) {
        parked->transform()->SetPositionAndRotation(position, rotation);
        return parked;
    }
    return decor ? engine::Instantiate(decor, position, rotation) : nullptr;
}

void PoolManager::GetFakeCar(engine::Prefab decor, const engine::Vector3& position,
                             const engine::Quaternion& rotation, engine::Transform* parent) {
    if (auto* parked = TakeParked()) {
        // The parent is set before the pose, so the pose given is the one the car ends up with.
        parked->transform()->SetParent(parent);
        parked->transform()->SetPositionAndRotation(position, rotation);
        return;
    }
    if (decor) engine::Instantiate(decor, position, rotation, parent);
}

void PoolManager::SendToFakeCarPool(engine::GameObject* car) {
    if (!car) return;
    car->transform()->SetParent(fakeCarParent.get());
    car->SetActive(false);
    car->name = "(pool) fake car " + std::to_string(fakeCarCount);
    fakeCars.emplace_back(car);
    // Counts parkings, not cars in the queue: TakeParked doesn't lower it, so parking, taking and
    // parking one car raises it by two.
    fakeCarCount++;
}
