/*
 * Holds a car's identity, driving figures, kits, looks and prices in one record, on top of the
 * per-car values inherited from CarValues. The const factories return new records through
 * shared_ptr and leave the object they are called on unchanged, so one entry can serve many cars.
 * The fields are public and nothing links them: whoever writes damageValue, paintValue or the kit
 * lists directly must keep the derived total and the absence of duplicates in order. Adding a
 * field also means deciding whether CreateCopyData and Load should carry it.
 */
#pragma once
// The car record: a catalogue entry (one per car model, shared and read-only)
// and, copied by CreateCopyData, the live record of one car.
#include "base/hub/CarLevel.h"
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarPartObject.h"
#include "model/cars/CarValues.h"
#include "model/cars/LuxuryCarSelection.h"
#include "model/cars/NewTuningCarData.h"
#include "model/driving/TransmissionSystemType.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

// Declarations are enough here, because these types appear only behind shared_ptr, as references
// or in a member pointer type. Code that calls into them has to include their headers itself.
class CarCreator;
class CarSoundData;
class CarSaveData;
namespace engine {
struct Sprite;
}

class CarData : public CarValues {
public:
    using CarLevel = hub::CarLevel;
    enum class CarType : int {
        Sedan = 0,
        Hatchback = 1,
        SUV = 2,
        Pickup = 3,
        Van = 4,
        SuperCar = 5,
        OffRoad = 6,
        Sport = 7,
        Old = 8,
        Coupe = 9,
    };
    enum class GearType : int { Manuel = 0, Automatic = 1 };
    // Each kit needs a case in ToString, from which its localisation key is built. A kit added
    // without one prints as its number, so 10 would look up "carKit_10".
    enum class CarKit : int {
        None = 0,
        DefaultKit = 1,
        DriftKit = 2,
        RacingKit = 3,
        ABS = 4,
        TCS = 5,
        Nos = 6,
        Turbo = 7,
        Supercharger = 8,
        StraightCutGearbox = 9,
    };
    // Names the facts that can be shown about a car. GetDataValue covers part of the list and
    // answers the rest with a fixed text; GetGoodPart returns only Mileage, Damage, Kit or None.
    enum class CarDataItem : int {
        None = 0,
        Kit = 1,
        Name = 2,
        Mileage = 3,
        Year = 4,
        Gear = 5,
        Damage = 6,
        Paint = 7,
        ABS = 8,
        TCS = 9,
        ESP = 10,
        DefaultKit = 11,
        RacingKit = 12,
        DriftKit = 13,
        Turbo = 14,
        NoS = 15,
    };
    enum class CarBrand : int {
        None = 0,
        Pejot = 1,
        Delivery = 2,
        Rissan = 3,
        Saz = 4,
        Ctroaen = 5,
        Rada = 6,
        Tesra = 7,
        Yotaya = 8,
        Rongqi = 9,
        Lord = 10,
        Doge = 11,
        Nercedes = 12,
        NG5 = 13,
        BMM = 14,
        Volksgan = 15,
        Koda = 16,
        Aoudi = 17,
        Honrda = 18,
        Kiya = 19,
        Unday = 20,
        Fiyat = 21,
        Buck = 22,
        Lamrgoni = 23,
        Lerrari = 24,
        Chevlet = 25,
        Porch = 26,
        Tofask = 27,
        Mizda = 28,
        Renalut = 29,
    };

    // A new car comes with a full tank and its nitro filled.
    CarData() {
        // Both members belong to CarValues, so they are assigned in the body; an initialiser list
        // cannot name a base class's members. CreateCopyData and Load overwrite them with the
        // source's values.
        fuelValue = 100.0f;
        nosValue = 6.0f;
    }

    // --- fields, in record order (the per-car values are CarValues') ---
    std::shared_ptr<CarCreator> carCreator;
    // Shared between an entry and the records made from it, so a change to the object shows on all
    // of them.
    std::shared_ptr<CarSoundData> soundData;
    engine::Prefab carPrefab = nullptr;
    int id = 0;
    CarLevel level = CarLevel::None;
    CarType type = CarType::Sedan;
    bool inGamePurchase = false;
    std::string inGamePurchaseID;
    std::string brand;
    std::string model;
    int minYear = 2004;
    int maxYear = 2023;
    float marketValue = 10000.0f;
    GearType gearType = GearType::Manuel;
    VQ::TransmissionSystemType transmissionSystemType = VQ::TransmissionSystemType::AWD;
    std::vector<float> GearsRatio{4.0f, 2.7f, 2.2f, 1.8f, 1.35f};
    float gearboxRatio = 2.5f;
    float percentNextGear = 0.8f;
    float RacingKitGeneralPercent = 1.0f;
    float DriftKitGeneralPercent = 1.0f;
    float maxSpeed = 250.0f;
    float brakeTorque = 2000.0f;
    float maxEngineTorque = 300.0f;
    float torqueMultiplier = 1.0f;
    float lowRPM = 1000.0f;
    float maxRPM = 7000.0f;
    float turboPower = 0.1f;
    float nosPower = 1.0f;
    float suspensionStiffness = 1.0f;
    float backFireRate = 0.1f;
    float fuelConsumptionRate = 0.3f;
    float nosCapacity = 5.0f;
    // Three lists describe the kits: defaultKits, addableKits for what the car accepts, and
    // currentKits for what is fitted. BuyableKit compares the last two.
    std::vector<CarKit> defaultKits;
    std::vector<CarKit> addableKits;
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    // Part of the photo file name, so changing it on an existing car loses the link to its photo.
    // Load makes sure that it is not left unset.
    std::string specialID;
    // Derived from damageValue + paintValue and valid only after UpdateTotalDamageValue or Load.
    float totalDamageValue = 0.0f;
    std::string currentColorHex;
    std::string factoryColorHex;
    // Colour texts are written as hex digits without a leading '#'.
    std::string headLightColorHex = "FFFFFF";
    std::vector<CarKit> currentKits;
    std::string plateNumber;
    std::string postName;
    bool IsCarSpecialEdition = false;
    ::NewTuningCarData NewTuningCarData;
    // Neither CreateCopyData nor Load sets this, so it begins as false on the records they make.
    bool isSentToGarage = false;

    // --- record operations ---
    std::string GetName() const;
    std::string GetMileage() const;
    std::string GetMarketValue() const;
    std::string GetBuyPrice() const;
    std::string GetSellPrice() const;
    std::string GetCustomerSellPrice() const;
    bool BuyableKit(CarKit kit) const;
    bool AddableKitForTuning(CarKit kit) const;
    bool CheckHaveKit(CarKit kit) const;
    void AddKit(CarKit kit);
    CarDataItem GetGoodPart() const;
    std::string GetDataValue(CarDataItem item) const;
    // Also run by GetCarIcon, so callers need not prune first.
    void UpdateIcons();
    std::shared_ptr<engine::Sprite> GetCarIcon();
    engine::Vector2 GetPolishData() const;
    void SetPolishData(const engine::Vector2& polish);
    void UpdateTotalDamageValue();
    void AddDamagedPart(CarPartController::CarPartID part);
    void AddRandomDamageablePart();
    // Authoring helpers: split the template's object name "Make Model".
    void SetBrand(const std::string& templateName);
    // Call after SetBrand with the same name, as the brand's length marks where the model begins.
    void SetModel(const std::string& templateName);
    // Inside this class the member NewTuningCarData hides the type of that name, so the type has
    // to be written with a leading "::".
    static void UpdateTuningData(::NewTuningCarData& target, const ::NewTuningCarData& source);
    static void AddOwnedIndexes(std::vector<int>& target, const std::vector<int>& source);

    // --- copy and purpose factories (called on a catalogue entry) ---
    std::shared_ptr<CarData> CreateCopyData(const CarData& data) const;
    // This and the factories below use the creator of the object they are called on, not the
    // creator held by the argument. If there is none, they log an error and return a plain copy.
    std::shared_ptr<CarData> CreateClearData(const CarData& data) const;
    std::shared_ptr<CarData> CreateBuyableData(const CarData& data) const;
    std::shared_ptr<CarData> CreateAuctionData(const CarData& data) const;
    std::shared_ptr<CarData> CreateLieData(const CarData& data) const;
    std::shared_ptr<CarData> CreateDragRaceData(const CarData& data) const;
    std::shared_ptr<CarData> CreateRaceData(const CarData& data) const;
    std::shared_ptr<CarData> CreateDriftData(const CarData& data) const;
    std::shared_ptr<CarData> CreateLuxuryData(const CarData& data) const;

    // A live record from a save over this catalogue entry. A missing special
    // id is generated and written back into `save`.
    std::shared_ptr<CarData> Load(CarSaveData& save) const;

private:
    // True when the entry has a creator; logs otherwise.
    bool Creator() const;
    // A copy filled in by one of the creator's routines.
    std::shared_ptr<CarData> CopyAndFill(const CarData& data, void (CarCreator::*fill)(CarData&) const) const;
};

// Kit and level names as written in code ("RacingKit", "VeryLow").
std::string ToString(CarData::CarKit kit);
std::string ToString(CarData::CarLevel level);
