#pragma once
// The busy town of the frame benchmarks: cars parked in rows on the open
// ground by the office and customers sent to them, as the developer panel
// spawns them.
#include <vector>

#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/PoolManager.h"
#include "engine/resources/Resources.h"
#include "trading/CustomerManager.h"

inline void SpawnBenchCrowd(int cars, int customers) {
    auto* pool = engine::FindObjectOfType<PoolManager>();
    auto* manager = engine::FindObjectOfType<CustomerManager>();
    auto catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    if (!pool || !manager || !catalogue || catalogue->cars.empty()) return;
    std::vector<BaseCar*> placed;
    for (int i = 0; i < cars; ++i) {
        auto& e = catalogue->cars[(size_t)i % catalogue->cars.size()];
        auto* obj = pool->GetCar(e, {(float)(i % 10) * 6.0f - 30.0f, 1.0f, 60.0f + (float)(i / 10) * 8.0f},
                                 engine::Quaternion::identity());
        if (auto* car = obj ? obj->GetComponent<BaseCar>() : nullptr) {
            car->SetState(ICar::CarStateID::Idle);
            placed.push_back(car);
        }
    }
    for (int i = 0; i < customers && !placed.empty(); ++i)
        manager->SpawnCustomerForDevPanel(
            CustomerManager::CreateDevPanelCustomerData(placed[(size_t)i % placed.size()], 9.5f, manager->Economy()));
}
