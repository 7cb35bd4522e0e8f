#pragma once
// The street racers of the town: each stands by his parking place with his
// racing car, names a stake for the nearest of the player's cars and sends
// the challenge to the race scene through the entry panel; the town manager
// keeps their cars in the save, re-rolls them at night and pays the awards
// of a won race when the town loads again.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/save/ISaveable.h"
#include "core/time/ITimeControl.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "model/leisure/CityDragCarsData.h"
#include "leisure/DragRaceData.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class CarsData;
class CarCreator;
class ICar;
class DragRaceCityManager;

class DragRaceStreetRacerController : public engine::MonoBehaviour, public IInteractable {
public:
    struct BetSaveData {
        bool betIsCar = false;
        float bet = 0;
    };
    static constexpr float kReach = 20.0f;        // m: the challenger car stands closer than this
    static constexpr float kBrokenDamage = 85.0f;  // a car this damaged cannot race
    static constexpr float kToastSeconds = 3.0f;

    bool isInteractable = true;
    std::shared_ptr<HC_DragRace> dragRaceConfig;
    std::shared_ptr<CarsData> carsData;
    std::shared_ptr<DragRaceSceneScriptableObject> dragRaceSceneSo;
    std::shared_ptr<DragRaceScene> dragRaceScene;
    engine::Ref<DragRaceCityManager> dragRaceCityManager;
    engine::Ref<DragRaceSceneData> raceData;
    ICar* areaCar = nullptr;
    engine::Ref<engine::GameObject> areaCarObject;  // tells whether areaCar still exists
    ICar* playerCar = nullptr;
    engine::Ref<engine::GameObject> playerCarObject;
    float mvRatio = 300;
    float speedRatio = 200;
    int racerIndex = 0;
    std::map<int, BetSaveData> betSaveData;

    InteractID Interact_ID() const override { return InteractID::Talk; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void Start() override;
    void SpawnRandomCar();
    void SpawnSavedCar(ICar* car);
    void RemoveCar();
    void ActiveRacer(bool active);
    void ExitArea();
    void ApplyRemoteConfig();
    // The challenger car of the last talk while it is still the office's and not on sale.
    ICar* LivePlayerCar() const;
    ICar* LiveAreaCar() const;

private:
    void FindManager();
    void DrawStrip();
    void StoreSlot();
};

// What a finished challenge pays, from the carrier or from the kept stake.
struct DragRaceAward {
    float bet = 0;
    bool betIsCar = false;
    bool win = false;
    std::shared_ptr<CarData> myData, aiData;
    engine::Vector3 myPos, aiPos, myRot, aiRot;
};

class DragRaceCityManager : public engine::MonoBehaviour, public ISaveable, public ITimeControl {
public:
    static constexpr const char* kRandomStream = "street_racers";
    std::vector<engine::Ref<DragRaceStreetRacerController>> dragRaceStreetRacers;
    std::shared_ptr<CarCreator> carCreator;
    CityDragCarsData cityDragCarsData = NewCityDragCarsData();
    engine::Ref<DragRaceSceneData> dragRaceSceneData;
    bool isWorkingData = false;
    // The office's own drag-race bookings (Office::AddCarAfterDragRace and
    // RemoveCarForDragRace), wired by the scene.
    std::function<void(ICar*)> addCarToOffice, removeCarFromOffice;

    std::string DataID() const override { return "DragRace"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }

    std::string Name() const override { return "DragRaceCityManager"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return false; }
    bool CheckSleep() const override { return true; }
    bool InitMe() const override { return true; }
    void TimeControl(TimeManagerDayInfo timeInfo) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void RegisterToTimeManager();
    // Pays a won race; false when nothing was paid.
    bool GetAwards(const DragRaceAward& award, GameData* gameData);
    void LoadSavedDragCars();

private:
    // A race whose scene never came back (the game stopped in it).
    bool SettleKeptStake(GameData& gameData);
    // Makes a won or returned car and hands it to the office, or keeps it in the save.
    void ReturnCar(const std::shared_ptr<CarData>& data, const engine::Vector3& pos, const engine::Vector3& rot,
                   GameData* gameData);
    bool registered_ = false;
};

class DragRacePanel : public BaseUIPanel {
public:
    static constexpr float kEnteringAlpha = 0.6f;

    DragRacePanel() {
        panelID = PanelID::DragEntryPanel;
        inputType = InputManager::InputType::GameUI;
        showCursor = true;
    }

    engine::Ref<engine::Component> myCarInfo, aiCarInfo;  // each an ICarRecordView
    engine::Ref<engine::Text> betText, mapText;
    engine::Ref<engine::Button> raceBttn;
    bool isSetuping = false;
    engine::Ref<DragRaceStreetRacerController> _area;
    engine::Ref<DragRaceSceneData> _sceneData;
    std::shared_ptr<DragRaceScene> _selectedDragRaceScene;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Data: the racer (DragRaceStreetRacerController*).
    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;
    void EnterDragRace();

private:
    engine::Coroutine EnterRoutine();
    void Refuse(const char* key);
};
