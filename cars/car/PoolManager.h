#pragma once
// The scene's car placer: a new car object for a record, and a pool of the
// parked decor cars that have no record.
#include <memory>
#include <vector>

#include "model/cars/ICar.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class CarData;

class PoolManager : public engine::Behaviour {
public:
    static inline PoolManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Null when the record or its template is missing.
    engine::GameObject* GetCar(const std::shared_ptr<CarData>& data, const engine::Vector3& position,
                               const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
    void DestroyTheCar(ICar* car);

    engine::GameObject* GetFakeCar(engine::Prefab decor);
    engine::GameObject* GetFakeCar(engine::Prefab decor, const engine::Vector3& position,
                                   const engine::Quaternion& rotation);
    void GetFakeCar(engine::Prefab decor, const engine::Vector3& position, const engine::Quaternion& rotation,
                    engine::Transform* parent);
    void SendToFakeCarPool(engine::GameObject* car);

    std::vector<ICar*> poolCars;  // never filled: every car is a new object
    std::vector<engine::Ref<engine::GameObject>> fakeCars;
    int fakeCarCount = 0;
    engine::Ref<engine::Transform> fakeCarParent;

private:
    engine::GameObject* TakeParked();
};
