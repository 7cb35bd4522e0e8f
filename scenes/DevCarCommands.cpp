#include "scenes/DevCarCommands.h"

#include "cars/CarSmallAssets.h"
#include "cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarInteractionController.h"
#include "cars/car/CarSettings.h"
#include "cars/car/PoolManager.h"
#include "cars/car/VehicleLink.h"
#include "core/hub/EventManager.h"
#include "core/save/GameSaver.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/resources/Resources.h"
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
    for (const auto& e : catalogue->cars) names.push_back(e ? e->GetName() : std::string("?"));
    panel->carData->ClearOptions();
    panel->carData->AddOptions(names);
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
    if (index < 0 || index >= static_cast<int>(catalogue->cars.size()) || !catalogue->cars[index]) {
        Debug::LogError("DevPanel: no catalogue car " + std::to_string(index));
        return nullptr;
    }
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

void DevCarCommands::MakeOwned(BaseCar* car) {
    if (auto backup = car->GetBackUpCarData()) car->SetCarData(backup->CreateClearData(*backup));
    car->CarContainer()->Load();
    if (car->CarSettings()) car->CarSettings()->SetKinematicWithDelay(true, 4.0f);
}

BaseCar* DevCarCommands::CreateCar() {
    BaseCar* car = Spawn(Selected(), 3.0f);
    if (!car) return nullptr;
    if (!panel || !panel->isDrivable || !panel->isDrivable->isOn()) {
        car->SetState(ICar::CarStateID::Buyable);
        return car;
    }
    MakeOwned(car);
    // Booked as a purchase at no cost: the day's count and the bought-car notice.
    engine::PlayerPrefs::SetInt("DailyBoughtCar", engine::PlayerPrefs::GetInt("DailyBoughtCar", 0) + 1);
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
    if (auto* interaction = car->CarInteractionController()) interaction->EnterCar();
    return car;
}

int DevCarCommands::SpawnAllCars() {
    if (!catalogue) return 0;
    int made = 0;
    for (int i = 0; i < static_cast<int>(catalogue->cars.size()); ++i) {
        BaseCar* car = Spawn(i, DevPanel::SpawnAllDistance(i));
        if (!car) return made;  // stopped: nothing is written
        MakeOwned(car);
        car->SetState(ICar::CarStateID::Idle);
        ++made;
    }
    if (EventManager::OfficeEvents.Office.IsSet() && EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
    return made;
}

BaseCar* DevCarCommands::RepairCar() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::Transform* t = cam->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(t->position(), t->forward(), hit, 3.0f, 1 << GameLayers::Car) || !hit.collider)
        return nullptr;
    BaseCar* car = hit.collider->GetComponentInParent<BaseCar>();
    if (!car) return nullptr;
    // A full repair: the damaged parts go with the damage.
    car->CarContainer()->carDamageSystem.Load();
    car->CarContainer()->carDamageSystem.OnRepair();
    if (auto* controller = car->CarController()) controller->SetCarBroken(false);
    car->SetState(ICar::CarStateID::Exit);
    return car;
}
