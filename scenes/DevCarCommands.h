#pragma once
// The developer panel's car commands. They need the car pool, which the
// panel's own library cannot see, so the town scene adds this next to it.
#include <memory>

#include "engine/core/Object.h"

class BaseCar;
class CarsData;
class DevPanel;
class PoolManager;

class DevCarCommands : public engine::MonoBehaviour {
public:
    engine::Ref<DevPanel> panel;
    PoolManager* pool = nullptr;  // falls back to PoolManager::Instance
    std::shared_ptr<CarsData> catalogue;

    void Start() override;

    // The catalogue's names into the panel's car list.
    void FillCarList();
    // The selected car: used with its seller, or (drivable) owned at no cost.
    BaseCar* CreateCar();
    BaseCar* SpawnAndEnterCar();
    // Every catalogue car owned, 3, 7, 11 ... metres ahead; one save at the end.
    int SpawnAllCars();
    // The car within 3 m in front of the main camera, fully repaired.
    BaseCar* RepairCar();

private:
    BaseCar* Spawn(int index, float distance);
    static void MakeOwned(BaseCar* car);
    int Selected() const;
};
