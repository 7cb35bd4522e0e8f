// The town's cars: the player's own parked in the office yard, the
// neighbours' decor cars along the road, and the rig that drives them.
#include <set>

#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSaveLoadController.h"
#include "cars/car/PoolManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "scenes/SceneKit.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/cars/PlayerRig.h"
#include "driving/player/CarManager.h"
#include "driving/player/PlayerController.h"

namespace scenekit {

TownCars BuildTownCars() {
    TownCars out;
    auto* poolGo = engine::CreateGameObject("PoolManager");
    out.pool = poolGo->AddComponent<PoolManager>();

    // The driving rig, made from its template before any car asks for it,
    // and the manager of the Car map.
    RegisterPlayerRigTemplates();
    out.rig = VQ::PlayerController::GetOrCreatePlayerController();
    if (!engine::FindObjectOfType<VQ::CarManager>(true))
        engine::CreateGameObject("CarManager")->AddComponent<VQ::CarManager>();

    // Decor cars parked along the pavement.
    const float decorX[] = {-12.0f, -4.0f, 28.0f, 38.0f};
    for (float x : decorX)
        out.pool->GetFakeCar(&cartemplates::BuildDecorCar, {x, 0.15f, 10.6f}, engine::Quaternion::Euler(0, 90, 0),
                             nullptr);

    auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    if (!cars) {
        engine::Debug::LogError("Town cars: no car catalogue; the yard stays empty");
        return out;
    }
    cartemplates::AssignTemplates(*cars);
    // The player's cars: three models of different size classes, facing the road.
    std::set<std::string> classes;
    const float yardX[] = {6.0f, 14.0f, 18.0f};  // clear of the player's spawn at x 10
    for (const auto& e : cars->cars) {
        if (!e || out.owned.size() >= 3) break;
        if (!classes.insert(cartemplates::ShapeFor(e->type).name).second) continue;
        const engine::Vector3 at(yardX[out.owned.size()], 0.75f, -7.0f);
        engine::GameObject* obj = out.pool->GetCar(e, at, engine::Quaternion::identity(), nullptr);
        auto* car = obj ? obj->GetComponent<BaseCar>() : nullptr;
        if (!car) continue;
        car->CarSaveLoadController()->Load();
        out.owned.push_back(car);
    }
    return out;
}

}  // namespace scenekit
