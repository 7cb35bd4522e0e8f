#pragma once
// The developer panel's car and office commands. They need the car pool, the
// office and its customers, which the panel's own library cannot see, so the
// town scene adds this next to it.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

class BaseCar;
class CarsData;
class Customer;
class ICar;
class Office;
class DevPanel;
class PoolManager;

class DevCarCommands : public engine::MonoBehaviour {
public:
    engine::Ref<DevPanel> panel;
    PoolManager* pool = nullptr;  // falls back to PoolManager::Instance
    std::shared_ptr<CarsData> catalogue;

    void Start() override;
    // The cars on sale are listed afresh each time the panel opens.
    void OnEnable() override;

    // The catalogue's names into the panel's car list.
    void FillCarList();
    // The selected car: used with its seller, or (drivable) owned at no cost.
    BaseCar* CreateCar();
    BaseCar* SpawnAndEnterCar();
    // Every catalogue car owned, 3, 7, 11 ... metres ahead; one save at the end.
    int SpawnAllCars();
    // The car within 3 m in front of the main camera, fully repaired.
    BaseCar* RepairCar();

    // The office's cars on sale (name and id) into the panel's sale list.
    void FillSaleList();
    // Every car on sale sold at its posted price; the sum paid.
    float SellAllCars();
    // The yard's trash cleared at once.
    bool CleanOffice();
    // A customer for the selected car on sale, coming at once.
    Customer* SpawnCustomerForSelectedCar();
    // The tutorial ended, and marked done in the game record.
    void DoneTutorial();

private:
    BaseCar* Spawn(int index, float distance);
    static void MakeOwned(BaseCar* car);
    int Selected() const;
    static Office* TheOffice();
    std::vector<ICar*> saleList_;  // the cars behind the sale list's entries
};
