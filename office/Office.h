#pragma once
// The player's yard: every owned car in town, the ones posted for sale and
// the ones standing in the yard. Saved as the "Office" part and told of the
// calendar's day, night and start notices.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/save/ISaveable.h"
#include "core/time/ITimeControl.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "model/cars/CarSaveData.h"
#include "model/office/IOfficeYard.h"
#include "model/office/OfficeSaveData.h"

class ICar;
class CarCreator;
class TrashManager;
class OfficeLevelController;
class OfficeSign;
struct UserStats;
class CarsData;
struct GameData;

class Office : public engine::MonoBehaviour, public ISaveable, public ITimeControl, public IOfficeYard {
public:
    using OfficeSaveData = ::OfficeSaveData;
    using IapCarData = OfficeIapCarData;

    // How far right of the last spawn point the search for a free place goes
    // when every point is taken; the yard ends there.
    static constexpr float kStep = 4.0f;       // m between tried places
    static constexpr int kMaxSideSteps = 6;    // places tried, so 24 m at most
    static constexpr float kEmployeeMorningDelay = 3.0f;  // s after the day notice

    std::shared_ptr<OfficeSaveData> data;
    bool isOpen = false;
    std::string officeName = "Guest Player";
    int subOfficeIndex = 0;
    float letterSpace = 2.0f;
    float letterSize = 1.0f;
    float letterSizeMultiplier = 100.0f;
    std::string letterColorHEX = "FFFFFF";
    int towSlotID = 0;
    bool isWorkingData = false;

    // Yard levels bought on the computer: the anchor each level puts the
    // office building at, the objects each level shows, and the prices.
    std::vector<engine::Ref<engine::Transform>> officesPoint;
    std::vector<engine::Ref<engine::GameObject>> officesUpgrades;
    std::vector<float> officesPrices{0.0f, 500000.0f, 1000000.0f};
    std::vector<float> towPrices{25000.0f, 60000.0f, 120000.0f};
    engine::Ref<engine::Transform> computer, trashbinTransform;
    engine::Ref<OfficeLevelController> officeLevelController;

    // The sign: confirmed values above, the staged edit of the sign page here.
    engine::Ref<OfficeSign> signPanel;
    bool readyToPay = false;
    float signPrice = 1000.0f;
    std::string tempOfficeName, tempColor;
    float tempLetterSpace = 2.0f, tmpLetterSize = 1.0f;
    std::shared_ptr<UserStats> nameContainer;  // the player's identity; the shared one when unset

    std::vector<engine::Ref<engine::Transform>> spawnPoints;  // searched in list order
    engine::Ref<engine::GameObject> employee;                 // shown once hired
    engine::Ref<engine::GameObject> homeless;                 // shown until then
    engine::Ref<TrashManager> trashManager;                   // the yard's daily trash
    engine::Ref<engine::Graphic> officeStateText, officeStateTextDrive;  // open/closed marks
    std::shared_ptr<CarCreator> carCreator;
    std::shared_ptr<CarsData> carsData;  // the catalogue; the creator's when not set

    std::vector<ICar*> allCars;
    std::vector<ICar*> sellingCars;
    std::vector<ICar*> carsInOffice;
    // Saved cars that could not be placed at the last load, written back as they were.
    std::vector<CarSaveData> keptCarRecords;
    // How many of the two yard volumes each car touches (out of the yard at 0),
    // with a handle that tells when the car itself is gone.
    struct YardTouch {
        int volumes = 0;
        engine::Ref<engine::Component> car;
    };
    std::map<ICar*, YardTouch> yardTouches;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Drops from the yard's lists every car destroyed (or being destroyed)
    // while it stood in a yard volume: a destroyed car never leaves a trigger.
    void DropGoneYardCars();

    // ISaveable
    std::string DataID() const override { return "Office"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }

    // ITimeControl
    std::string Name() const override { return "Office"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return true; }
    bool CheckSleep() const override { return false; }
    bool InitMe() const override { return true; }
    void TimeControl(TimeManagerDayInfo info) override;

    // The first spawn point with no car in its box. When all are taken, the
    // first free place right of the last point within the yard, as a marker
    // of its own (the points stay where they are). None when nothing is free.
    engine::Transform* GetSpawnPosition();

    void AddCarToAllCars(ICar* car);
    void AddAuctionCarInData(ICar* car);
    // The player's car put up at auction leaves the owned cars.
    void RemoveAuctionCarFromAllCars(ICar* car);
    void AddCarToAllCarsForDevPanel(ICar* car);
    void AddCarAfterDragRace(ICar* car);
    void RemoveCarForDragRace(ICar* car);
    void AddCarToSellingCars(ICar* car);
    void RemoveCarToSellingCars(ICar* car);
    void UpdateSellCar();
    void SellCar(ICar* car);
    // Every car on sale sold at once at its posted price (the developer panel's);
    // their customers are sent away. The sum paid in.
    float GetDestroyAllCars();
    void SaveOfficeAndGameManagerData();
    void LoadIAPCars() override;
    // Places the case cars waiting in the record at the yard now and saves;
    // true when one was placed (the rest wait for a free spot).
    bool LoadCaseCarInGameScene();
    void HireEmployee() override;

    // The yard as the hub's OfficeEvents.Yard hands it out.
    std::vector<ICar*> GetAllCars() const override { return allCars; }
    std::string GetOfficeName() const override { return officeName; }
    bool HasEmployee() const override { return data && data->haveEmployee == 1; }
    bool IsOpen() const override { return isOpen; }
    ICar* ChooseSellingCar() override;
    void ToSellCar(ICar* car) override { AddCarToSellingCars(car); }
    void RemoveSellCar(ICar* car) override { RemoveCarToSellingCars(car); }
    void AddAuctionCar(ICar* car) override { AddAuctionCarInData(car); }
    void RemoveAuctionCar(ICar* car) override { RemoveAuctionCarFromAllCars(car); }
    void SaveOfficeAndGameManager() override { SaveOfficeAndGameManagerData(); }

    // Prices from the economy data; an empty list keeps the built-in one.
    void SetLevelPrices();
    void SetOfficeUpgrade(int id);
    void AddTowUpgrade(int id);
    void SetTowUpgrade(int id);
    void SetOfficeTransform(OfficeLevelController* level);

    // The sign page stages one value and previews it; paying confirms all four.
    void UpdateName(const std::string& name);
    void UpdateSize(float size);
    void UpdateSpace(float space);
    void UpdateColor(const engine::Color& color);
    // False (with the reason shown) when nothing was staged or cash is short.
    bool PayForSign();
    void RestoreSign();
    void UpdateSign();
    // A built decoration level hands over its sign and where it stands.
    void SetBaseElements(OfficeSign* sign, const engine::Vector3& position);
    void LoadSignAndOfficePos();
    // The sign's day or night look after the last notice.
    void ApplySignLook();
    // The staged values start as the confirmed ones.
    void StageCurrentSign();

    void SetOpen(bool open);
    void UpdateOfficeStateText();
    void UpdateDailyCars();
    void RemoveCustomersAtNight();

    // The car of the nearest scheduled customer and when he comes (h); null
    // when no posted car has one before 100 h.
    ICar* nextSellingCar = nullptr;
    float nextSellingTime = 0.0f;  // h
    // The sign's look after the last notice.
    bool signNightLook = false;
    int dailyUpdates = 0;  // daily walks run, for the trash and the employee

    // The car a collider's object belongs to, or null.
    static ICar* CarOf(engine::GameObject* go);

private:
    // Set while Load places the yard: the saver writes once at the end of loading.
    bool loading_ = false;
    bool PlaceCaseCars();
    // Books a car the player was given (case or store) through its own sale
    // controller, which makes it his and writes the save.
    void BookGrantedCar(ICar* car, bool caseCar);
    bool Contains(const std::vector<ICar*>& list, ICar* car) const;
    bool AddOwned(ICar* car, bool grantExp);
    void DayRoutineTail();
    void MarkDropOffCars();
    void ShowStaff();
    engine::Ref<engine::Transform> sideSpot_;
};
