/*
 * Carries out the developer panel's commands on cars, the office and the tutorial. The commands
 * read a selection from the panel by index, so a dropdown's order must match the list behind it.
 * Spawn takes a catalogue car from the pool and places it ahead of the player; MakeOwned then
 * gives it fresh data, and the calling command books it and sets its state. The sale list holds
 * raw car pointers, so it is refilled on enabling and after a sale, and checked against the office
 * before use.
 */
#include "scenes/DevCarCommands.h"

#include <algorithm>

#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarInteractionController.h"
#include "cars/car/CarSettings.h"
#include "cars/car/PoolManager.h"
#include "cars/car/VehicleLink.h"
#include "core/save/GameSaver.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "office/Office.h"
#include "office/TrashManager.h"
#include "model/progression/TutorialManager.h"
#include "trading/CarSellController.h"
#include "trading/Customer.h"
#include "trading/CustomerManager.h"
#include "ui/dev/DevPanel.h"
#include "ui/player/GameLayers.h"

using engine::Debug;

void DevCarCommands::Start() {
    if (!catalogue) catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    FillCarList();
}

void DevCarCommands::FillCarList() {
    if (!panel || !panel->carData || !catalogue) return;
    std::vector<std::string> names;
    // An empty catalogue entry still gets a line, because Selected() serves directly as a
    // catalogue index. Leaving entry 2 out would make a choice of the fourth car spawn the third.
    for (const auto& e : catalogue->cars) names.push_back(e ? e->GetName() : std::string("?"));
    panel->carData->ClearOptions();
    panel->carData->AddOptions(names);
}

void DevCarCommands::OnEnable() { FillSaleList(); }

Office* DevCarCommands::TheOffice() {
    auto& o = EventManager::OfficeEvents;
    // The hub getter is called only when one is set, so a scene without an office yields null and
    // the callers test for that.
    return o.Office.IsSet() ? o.Office() : nullptr;
}

void DevCarCommands::FillSaleList() {
    // Cleared before the dropdown is checked, so an early return leaves no old car pointers
    // behind.
    saleList_.clear();
    if (!panel || !panel->sellCarsDropdown) return;
    std::vector<std::string> names;
    if (Office* office = TheOffice()) {
        for (ICar* car : office->sellingCars) {
            auto data = car ? car->GetCarData() : nullptr;
            // A car without data is left out of both lists, which keeps dropdown entry i and
            // saleList_[i] the same car.
            if (!data) continue;
            saleList_.push_back(car);
            names.push_back(data->GetName() + " " + data->specialID);
        }
    }
    panel->sellCarsDropdown->ClearOptions();
    panel->sellCarsDropdown->AddOptions(names);
}

float DevCarCommands::SellAllCars() {
    Office* office = TheOffice();
    if (!office) return 0.0f;
    const float paid = office->GetDestroyAllCars();
    // The sale changes what the office has on offer, so the pointers behind the dropdown are
    // collected again.
    FillSaleList();
    return paid;
}

bool DevCarCommands::CleanOffice() {
    Office* office = TheOffice();
    if (!office || !office->trashManager) return false;
    office->trashManager->CleanOffice();
    return true;
}

Customer* DevCarCommands::SpawnCustomerForSelectedCar() {
    const int index = panel && panel->sellCarsDropdown ? panel->sellCarsDropdown->value() : 0;
    Office* office = TheOffice();
    // An empty list ends here too: index 0 is not below a size of 0.
    if (index < 0 || index >= static_cast<int>(saleList_.size())) {
        Debug::LogError("DevPanel: no car on sale " + std::to_string(index));
        return nullptr;
    }
    ICar* car = saleList_[index];
    // The list may be older than a sale made since it was filled.
    if (!office || std::find(office->sellingCars.begin(), office->sellingCars.end(), car) == office->sellingCars.end()) {
        Debug::LogError("DevPanel: that car is no longer on sale");
        FillSaleList();
        return nullptr;
    }
    auto* customers = engine::FindObjectOfType<CustomerManager>();
    if (!customers) {
        Debug::LogError("DevPanel: no customers in this scene");
        return nullptr;
    }
    return customers->SpawnCustomerForDevPanel(
        CustomerManager::CreateDevPanelCustomerData(car, 7.0f, customers->Economy()));
}

void DevCarCommands::DoneTutorial() {
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* tutorial = EventManager::TutorialManager()) tutorial->DoneTutorialsForDevPanel();
    // Kept in the record, so the next load does not start it again.
    if (auto game = GameDataHandler::GetGameData()) game->isTutorialDone = 1;
}

int DevCarCommands::Selected() const {
    return panel && panel->carData ? panel->carData->value() : 0;
}

BaseCar* DevCarCommands::Spawn(int index, float distance) {
    PoolManager* p = pool ? pool : PoolManager::Instance;
    if (!p || !catalogue) {
        Debug::LogError("DevPanel: no car pool or catalogue in this scene");
        return nullptr;
    }
    // The "?" entries of the car list end here, along with indexes out of range.
    if (index < 0 || index >= static_cast<int>(catalogue->cars.size()) || !catalogue->cars[index]) {
        Debug::LogError("DevPanel: no catalogue car " + std::to_string(index));
        return nullptr;
    }
    // The panel's own player comes first and the hub's second. With neither, the car is still
    // made, at the default position and without rotation.
    engine::GameObject* player = panel && panel->player ? panel->player.get() : nullptr;
    if (!player && EventManager::PlayerEvents.Player) player = EventManager::PlayerEvents.Player.get();
    engine::Vector3 at;
    engine::Quaternion rot = engine::Quaternion::identity();
    if (player) {
        at = DevPanel::SpawnPosition(player->transform()->position(), player->transform()->rotation(), distance);
        rot = DevPanel::SpawnRotation(player->transform()->rotation());
    }
    engine::GameObject* obj = p->GetCar(catalogue->cars[index], at, rot);
    return obj ? obj->GetComponent<BaseCar>() : nullptr;
}

// The caller must pass a car that is not null. The clear copy of the backup data goes in before
// the container's Load, so a change of order would load the container while the car still has its
// earlier data.
void DevCarCommands::MakeOwned(BaseCar* car) {
    if (auto backup = car->GetBackUpCarData()) car->SetCarData(backup->CreateClearData(*backup));
    car->CarContainer()->Load();
    if (car->CarSettings()) car->CarSettings()->SetKinematicWithDelay(true, 4.0f);
}

BaseCar* DevCarCommands::CreateCar() {
    BaseCar* car = Spawn(Selected(), 3.0f);
    if (!car) return nullptr;
    // Without the toggle, or with it off, the car stays for sale: no fresh data, no count and no
    // bought-car event.
    if (!panel || !panel->isDrivable || !panel->isDrivable->isOn()) {
        car->SetState(ICar::CarStateID::Buyable);
        return car;
    }
    MakeOwned(car);
    // Booked as a purchase at no cost: the day's count and the bought-car notice.
    engine::PlayerPrefs::SetInt("DailyBoughtCar", engine::PlayerPrefs::GetInt("DailyBoughtCar", 0) + 1);
    // Listeners receive the car before its state becomes Idle.
    EventManager::OfficeEvents.BuyCar.Invoke(car);
    car->SetState(ICar::CarStateID::Idle);
    return car;
}

BaseCar* DevCarCommands::SpawnAndEnterCar() {
    BaseCar* car = Spawn(Selected(), 3.0f);
    if (!car) return nullptr;
    MakeOwned(car);
    engine::PlayerPrefs::SetInt("DailyBoughtCar", engine::PlayerPrefs::GetInt("DailyBoughtCar", 0) + 1);
    EventManager::OfficeEvents.BuyCar.Invoke(car);
    car->SetState(ICar::CarStateID::Idle);
    // Entering comes last, so the Idle state set above cannot overwrite what entering sets.
    if (auto* interaction = car->CarInteractionController()) interaction->EnterCar();
    return car;
}

int DevCarCommands::SpawnAllCars() {
    if (!catalogue) return 0;
    int made = 0;
    for (int i = 0; i < static_cast<int>(catalogue->cars.size()); ++i) {
        BaseCar* car = Spawn(i, DevPanel::SpawnAllDistance(i));
        // With entry 5 empty, the cars 0 to 4 stay in the scene, 5 is returned and the save below
        // is skipped.
        if (!car) return made;  // stopped: nothing is written
        MakeOwned(car);
        // Booked without money or statistics; the office takes it with the buy experience.
        if (auto* seller = dynamic_cast<CarSellController*>(car->CarSellController()))
            seller->OnBuyForDevPanel();
        else
            car->SetState(ICar::CarStateID::Idle);
        if (Office* office = TheOffice()) office->AddCarToAllCarsForDevPanel(car);
        ++made;
    }
    if (Office* office = TheOffice()) office->SaveOfficeAndGameManagerData();
    return made;
}

BaseCar* DevCarCommands::RepairCar() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::Transform* t = cam->transform();
    engine::RaycastHit hit;
    // The mask holds the car layer alone, so objects on other layers between the camera and the
    // car do not block the ray.
    if (!engine::Physics::Raycast(t->position(), t->forward(), hit, 3.0f, 1 << GameLayers::Car) || !hit.collider)
        return nullptr;
    // The collider may belong to a child part, so the search goes up to the car itself.
    BaseCar* car = hit.collider->GetComponentInParent<BaseCar>();
    if (!car) return nullptr;
    // A full repair: the damaged parts go with the damage.
    car->CarContainer()->carDamageSystem.Load();
    car->CarContainer()->carDamageSystem.OnRepair();
    if (auto* controller = car->CarController()) controller->SetCarBroken(false);
    car->SetState(ICar::CarStateID::Exit);
    return car;
}
