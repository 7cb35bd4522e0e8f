#pragma once
// What the save files hold of one car: its catalogue name, identity, place
// and every per-car value. Keys are the field names, in this order.
#include <optional>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "model/cars/CarValues.h"
#include "model/cars/CarPartObject.h"
#include "model/cars/LuxuryCarSelection.h"
#include "model/cars/NewTuningCarData.h"
#include "model/cars/SaveVector3.h"
#include "engine/core/Json.h"

class ICar;

class CarSaveData : public CarValues {
public:
    // Texts that were never set are written as null.
    std::optional<std::string> name;
    std::optional<std::string> specialID;
    SaveVector3 pos;
    SaveVector3 rot;
    CarData::GearType gearType = CarData::GearType::Manuel;
    std::optional<std::string> currentColorHex;
    std::optional<std::string> factoryColorHex;
    std::optional<std::string> headLightColorHex;
    std::vector<CarData::CarKit> exactlyKits;
    std::vector<CarData::CarKit> addableKits;
    std::vector<CarData::CarKit> currentKits;
    std::optional<std::string> plateNumber;
    std::optional<std::string> postName;
    NewTuningCarData NewTuningData;

    // The save record of a live car, or nothing for a null car.
    static std::optional<CarSaveData> GetSave(const ICar* car);
    // The same from a record and a pose (position, Euler degrees).
    static CarSaveData GetSave(const CarData& data, const engine::Vector3& position,
                               const engine::Vector3& euler);

    static void UpdateTuningData(NewTuningCarData& target, const NewTuningCarData& source);
    static void AddOwnedIndexes(std::vector<int>& target, const std::vector<int>& source);
};

CARLOT_JSON(CarSaveData, name, specialID, pos, rot, mileage, year, gearType, damageValue, paintValue,
            dirtyValue, fuelValue, nosValue, expenseIncurred, modifiedIncurred, newTuningModifiedIncurred,
            damagedParts, paintedParts, customerSellPrice, buyPrice, sellPrice, currentColorHex,
            factoryColorHex, headLightColorHex, frontSuspension, rearSuspension, frontCamber, rearCamber,
            frontExtraTrackWidth, rearExtraTrackWidth, smoothes, metallic, exactlyKits, addableKits,
            currentKits, currentWheelType, wheelModelType, plateNumber, plateType, postName,
            IsCarHaveNewTuning, NewTuningData, isCarLuxury, luxuryCarSelection)
