// The new game's guided first day: the runner with its objective panel, the
// trash heaps it has cleared, its spawn point and the hooks it reaches the
// office, the tablet and the customers through.
#include <cstdlib>
#include <string>

#include "core/hub/EventManager.h"
#include "core/save/GameSaver.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "cars/CarData.h"
#include "cars/CarsData.h"
#include "cars/ICar.h"
#include "cars/car/CarSettings.h"
#include "office/Computer.h"
#include "office/Office.h"
#include "office/TownCarSpawner.h"
#include "office/TrashManager.h"
#include "trading/CarSeller.h"
#include "progression/TutorialManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "trading/CustomerManager.h"
#include "trading/tablet/SaleSite.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/UiKit.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// Where the heaps of the first morning lie, round the caravan and the yard.
constexpr Vector3 kHeaps[] = {
    {-6.0f, 0.25f, -12.0f}, {-1.0f, 0.25f, -10.5f}, {3.5f, 0.25f, -13.0f}, {6.5f, 0.25f, -9.0f}, {9.5f, 0.25f, -13.0f}};

// The development switch: the tests' runs start new games without the tutorial
// unless they ask for it.
bool SkipWanted() {
    const char* v = std::getenv("CARLOT_SKIP_TUTORIAL");
    return v && *v && std::string(v) != "0";
}

}  // namespace

TutorialManager* BuildTownTutorial(GameUi& ui) {
    auto* go = engine::CreateGameObject("TutorialManager");
    auto* tm = go->AddComponent<TutorialManager>();
    tm->skipTutorial = SkipWanted();
    if (const char* s = std::getenv("CARLOT_TUTORIAL_WAKE_SECONDS"); s && *s) tm->wakeUpSeconds = std::strtof(s, nullptr);

    // The objective line at the top left of the HUD.
    auto* canvas = uikit::Canvas("TutorialCanvas", 20);
    auto* panel = uikit::Panel("TutorialPanel", canvas->transform(), {0.0f, 1.0f}, {300, -290}, {560, 70},
                               Color(0.08f, 0.1f, 0.12f, 0.8f));
    tm->tutorialPanel = panel->gameObject();
    tm->tutorialPanelRect = panel->gameObject();
    tm->tutorialText = uikit::Label("TutorialText", panel->transform(), "", 26, {0.5f, 0.5f}, {0, 0}, {540, 60},
                                    engine::TextAnchor::MiddleLeft);
    tm->tutorialText->richText = true;
    // The skip: 25 000 to start with, saved, back to the main menu.
    engine::Ref<TutorialManager> runner = tm;
    ButtonWidget("SkipTutorial", panel->transform(), T("tut_skip"), {1.0f, 0.5f}, {130, 0}, {220, 56}, [runner] {
        if (runner && runner->isTutorial) runner->SkipTutorial();
    });
    panel->gameObject()->SetActive(false);
    (void)ui;

    // The prepared car waits at its own spot by the bus stop's street.
    auto* carSpawn = engine::CreateGameObject("TutorialCarSpawn");
    carSpawn->tag = "TutorialCarSpawn";
    carSpawn->transform()->SetPosition({-8.0f, 0.3f, 2.0f});
    tm->tutorialCarSpawnPoint = carSpawn->transform();
    tm->hooks.spawnTutorialCar = [](engine::Transform* at) -> engine::GameObject* {
        auto* spawner = engine::FindObjectOfType<TownCarSpawner>();
        if (!spawner || !spawner->carsData || !at) return nullptr;
        const auto& list = !spawner->carsData->lowCars.empty() ? spawner->carsData->lowCars : spawner->carsData->cars;
        if (list.empty() || !list.front()) return nullptr;
        auto data = std::make_shared<CarData>(*list.front());
        data->damageValue = 25.0f;
        const size_t before = spawner->cars.size();
        spawner->SpawnCar(data, at);
        if (spawner->cars.size() == before || !spawner->cars.back()) return nullptr;
        ICar* car = spawner->cars.back();
        if (auto* settings = car->CarSettings())
            if (auto* seller = dynamic_cast<CarSeller*>(settings->carSeller.get())) seller->isLiar = false;
        auto* component = dynamic_cast<engine::Component*>(car);
        return component ? component->gameObject() : nullptr;
    };

    // The heaps the first morning clears, shown only while the tutorial runs.
    auto* holder = engine::CreateGameObject("TutorialTrash");
    int n = 0;
    for (const Vector3& at : kHeaps) {
        auto* heap = Block("TutorialHeap" + std::to_string(++n), {1.2f, 0.5f, 0.9f}, at, Color(0.32f, 0.28f, 0.2f));
        heap->transform()->SetParent(holder->transform(), true);
        heap->layer = GameLayers::Interact;
        heap->AddComponent<BigTrash>();
    }
    holder->SetActive(false);
    engine::Ref<engine::GameObject> heaps = holder;
    tm->hooks.trashCount = [heaps] {
        int count = 0;
        if (heaps)
            for (auto* t : heaps->GetComponentsInChildren<BigTrash>(true)) count += t->isInteractable ? 1 : 0;
        return count;
    };
    tm->hooks.showRestoreObjects = [heaps](bool on) {
        if (heaps) heaps->SetActive(on);
    };

    // The tablet's sale page limits the price while the tutorial runs.
    tm->hooks.tabletTutorialMode = [](bool on) {
        for (auto* page : engine::FindObjectsOfType<Tablet_PostPanel>(true)) page->isTutorial = on;
    };

    // The scripted customer for the office's first car on sale.
    tm->hooks.spawnScriptedCustomer = [] {
        ICar* car = EventManager::OfficeEvents.ChooseSellingCar.IsSet() ? EventManager::OfficeEvents.ChooseSellingCar()
                                                                         : nullptr;
        auto* customers = engine::FindObjectOfType<CustomerManager>();
        if (!car || !customers) return false;
        customers->SpawnCustomerForTutorial(CustomerManager::CreateTutorialCustomerData(car, 7.0f));
        return true;
    };

    tm->hooks.leaveComputer = [] {
        if (Computer* c = EventManager::Computer.IsSet() ? EventManager::Computer() : nullptr; c && c->isWorking)
            c->ExitComputer();
    };
    // A skipped tutorial leaves no half-sold car in the yard.
    tm->hooks.sellFirstCar = [] {
        Office* office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
        if (office && !office->allCars.empty() && office->allCars.front() && EventManager::OfficeEvents.SellCar.IsSet())
            EventManager::OfficeEvents.SellCar.Invoke(office->allCars.front());
    };
    tm->hooks.openTownSpawner = [] {
        if (auto* spawner = engine::FindObjectOfType<TownCarSpawner>(); spawner && !spawner->isOpening) spawner->Open();
    };

    // The wake-up spot: the caravan's door.
    auto* spawn = engine::CreateGameObject("TutorialPlayerSpawn");
    spawn->transform()->SetPosition({-3.0f, 0.2f, -11.0f});
    tm->officePlayerSpawnPoint = spawn->transform();
    if (engine::GameObject* office = engine::GameObject::Find("PlayerSpawn")) tm->officePlayerSpawnPoint = office->transform();
    if (engine::GameObject* bed = engine::GameObject::Find("CaravanBed")) tm->bedPos = bed->transform();
    return tm;
}

void WireTutorialSaver(TutorialManager& tm, GameSaver& saver) {
    // Without the tutorial a new game starts at the office like any other.
    if (!tm.skipTutorial)
        if (engine::GameObject* spawn = engine::GameObject::Find("TutorialPlayerSpawn"))
            saver.playerTutorialSP = spawn->transform();
    saver.tutorialManager = &tm;
}

}  // namespace scenekit
