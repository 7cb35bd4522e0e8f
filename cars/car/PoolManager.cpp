#include "cars/car/PoolManager.h"

#include "cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarTradeControllers.h"
#include "engine/core/Log.h"

void PoolManager::Awake() {
    Instance = this;
    if (!fakeCarParent) {
        auto* parent = engine::CreateGameObject("(pool) fake cars", transform());
        fakeCarParent = parent->transform();
    }
}

void PoolManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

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
    fakeCarCount++;
}
