/*
 * Collects the scene's vehicles, settles which car is the player's and binds the player rig to it.
 * Start prefers a car already assigned, then the first one listed, and creates one from the
 * settings' prefabs only if the scene has none. SetNextCar later walks the same list, and both
 * paths end in SetupRig, which creates the rig once and then reuses it.
 */
#include "driving/player/GameController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace VQ {

void GameController::Awake() { instance_ = this; }

void GameController::OnDestroy() {
    // Only the registered controller clears the entry, so an older one destroyed late does not
    // unregister its successor.
    if (instance_.get() == this) instance_ = nullptr;
}

void GameController::Start() {
    if (TimeScaleText) TimeScaleText->gameObject()->SetActive(false);
    if (StartPositions.empty())
        for (auto* go : engine::GameObject::FindGameObjectsWithTag("Respawn")) StartPositions.emplace_back(go->transform());
    // Cars listed beforehand keep their order at the front. Destroyed entries are dropped first,
    // and cars found in the scene are then appended unless already listed.
    AllCars.erase(std::remove_if(AllCars.begin(), AllCars.end(), [](const engine::Ref<CarController>& c) { return !c; }),
                  AllCars.end());
    AllVehicles.clear();
    for (auto* v : engine::FindObjectsOfType<VehicleController>()) AllVehicles.emplace_back(v);
    for (auto* c : engine::FindObjectsOfType<CarController>())
        if (std::none_of(AllCars.begin(), AllCars.end(), [c](const engine::Ref<CarController>& r) { return r.get() == c; }))
            AllCars.emplace_back(c);
    if (!PlayerCar1 && AllCars.empty()) {
        // The first prefab that carries a CarController wins. An instance without one is destroyed
        // again and the next prefab is tried.
        for (const auto& prefab : B::GetGameSettings().AvailableVehicles) {
            engine::GameObject* go = prefab ? engine::Instantiate(prefab) : nullptr;
            CarController* car = go ? go->GetComponent<CarController>() : nullptr;
            if (!car) {
                if (go) engine::Destroy(go);
                continue;
            }
            if (!StartPositions.empty() && StartPositions.front())
                car->transform()->SetPositionAndRotation(StartPositions.front()->position(), StartPositions.front()->rotation());
            PlayerCar1 = car;
            // The lists were filled before this car existed, so it has to be added by hand.
            AllVehicles.emplace_back(car);
            AllCars.emplace_back(car);
            break;
        }
    } else if (!PlayerCar1) {
        PlayerCar1 = AllCars.front();
    }
    if (PlayerCar1) SetupRig(PlayerCar1.get());
}

void GameController::SetupRig(CarController* car) {
    if (!Player1) {
        const auto& res = B::GetResourcesSettings();
        const engine::Prefab prefab = GameSettings::IsMobilePlatform() ? res.PlayerControllerPrefab_ForMobile : res.PlayerControllerPrefab;
        if (engine::GameObject* go = prefab ? engine::Instantiate(prefab) : nullptr) Player1 = go->GetComponent<InitializePlayer>();
    }
    // On a rig that is already bound, Initialize releases the previous car first, so changing cars
    // needs no separate call.
    if (!Player1 || !car || !Player1->Initialize(car)) return;
    const std::string name = car->gameObject()->name;
    Player1->gameObject()->name = "PlayerController_" + name;
    engine::Debug::Log("Player for " + name + " is initialized");
}

void GameController::SetNextCar() {
    AllCars.erase(std::remove_if(AllCars.begin(), AllCars.end(), [](const engine::Ref<CarController>& c) { return !c; }),
                  AllCars.end());
    if (AllCars.empty()) return;
    const int n = static_cast<int>(AllCars.size());
    // This default holds when the player's car is not in the list: the second car, or the only
    // one. Otherwise the loop picks the following car and wraps, so with three cars index 2 leads
    // to 0.
    int next = 1 % n;
    for (int i = 0; i < n; ++i)
        if (AllCars[static_cast<std::size_t>(i)] == PlayerCar1) next = (i + 1) % n;
    PlayerCar1 = AllCars[static_cast<std::size_t>(next)];
    SetupRig(PlayerCar1.get());
}

void GameController::RestartScene() { engine::Runtime::Current().RequestLoadScene(engine::Runtime::Current().activeScene()); }

void GameController::ChangeTimeScale(float change) {
    // The lower bound keeps time running: a step of -0.1 from 0.1 stays at 0.1 instead of pausing
    // the game.
    engine::Time::timeScale = std::clamp(engine::Time::timeScale + change, 0.1f, 2.0f);
    if (engine::Text* t = TimeScaleText.get()) {
        // The readout is visible only while the scale differs from normal speed.
        const bool odd = engine::Time::timeScale != 1.0f;
        t->gameObject()->SetActive(odd);
        char buf[32];
        std::snprintf(buf, sizeof buf, "Time scale: %g", engine::Time::timeScale);
        t->text = buf;
    }
}

void GameController::ReadDeveloperKeys() {
    GameController* g = Instance();
    if (!g) return;
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::F3)) g->RestartScene();
    if (Input::GetKeyDown(Key::N) && !SplitScreen()) g->SetNextCar();
    if (Input::GetKeyDown(Key::Equals)) g->ChangeTimeScale(0.1f);
    if (Input::GetKeyDown(Key::Minus)) g->ChangeTimeScale(-0.1f);
}

}  // namespace VQ
