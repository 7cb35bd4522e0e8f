// Asset forms of the car model's records.

#include "model/cars/AssetLink.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "base/helpers/HVHelper.h"
#include "model/progression/Skill.h"

// One list of CarData members drives both directions, so a member added here is written by to_json
// and read by from_json together. carCreator stays out of it because it is an asset reference and
// needs its own path handling in both functions.
#define CARDATA_PLAIN_FIELDS                                                                          \
    id, level, type, inGamePurchase, inGamePurchaseID, brand, model, minYear, maxYear, marketValue,   \
        gearType, transmissionSystemType, GearsRatio, gearboxRatio, percentNextGear,                  \
        RacingKitGeneralPercent, DriftKitGeneralPercent, maxSpeed, brakeTorque, maxEngineTorque,      \
        torqueMultiplier, lowRPM, maxRPM, turboPower, nosPower, suspensionStiffness, backFireRate,    \
        fuelConsumptionRate, nosCapacity, defaultKits, addableKits, mileage, year, specialID,         \
        totalDamageValue, damageValue, paintValue, dirtyValue, fuelValue, nosValue, expenseIncurred,  \
        modifiedIncurred, newTuningModifiedIncurred, damagedParts, paintedParts, customerSellPrice,   \
        buyPrice, sellPrice, currentColorHex, factoryColorHex, headLightColorHex, frontSuspension,    \
        rearSuspension, frontCamber, rearCamber, frontExtraTrackWidth, rearExtraTrackWidth, smoothes, \
        metallic, currentKits, currentWheelType, wheelModelType, plateNumber, plateType, postName,    \
        IsCarHaveNewTuning, IsCarSpecialEdition, NewTuningCarData, isSentToGarage, isCarLuxury,       \
        luxuryCarSelection

// The creator is written as one fixed resource path, or null when the car has none. Whatever
// creator object the car holds, reading the record back resolves that same path.
void to_json(engine::Json& j, const CarData& v) {
    j = engine::Json::object();
    j["carCreator"] = v.carCreator ? engine::Json(CarAssetPaths::CarCreator) : engine::Json(nullptr);
    CARLOT_PP_FOR_EACH(CARLOT_JSON_TO_FIELD, CARDATA_PLAIN_FIELDS)
}

void from_json(const engine::Json& j, CarData& v) {
    engine::json_detail::RequireObject(j, "CarData");
    // A null value leaves the record exactly as it was passed in.
    if (j.is_null()) return;
    auto cursor_ = j.begin();
    // An absent key keeps the current creator, while a present null or empty path clears it,
    // because LoadRef then returns nullptr.
    if (auto it = j.find("carCreator"); it != j.end()) {
        v.carCreator = carassets::LoadRef<CarCreator>(*it);
        cursor_ = std::next(it);
    }
    CARLOT_PP_FOR_EACH(CARLOT_JSON_FROM_FIELD, CARDATA_PLAIN_FIELDS)
}

// Cars are stored by reference, as the catalogue folder, a slash and the asset's name, so a name
// has to match its resource path for the entry to load again. Null entries are left out.
void to_json(engine::Json& j, const CrestClubCarsData& v) {
    j = engine::Json::object();
    auto& list = j["cars"] = engine::Json::array();
    for (const auto& e : v.cars)
        if (e) list.push_back(std::string(CarAssetPaths::CatalogueFolder) + "/" + e->GetName());
}

void from_json(const engine::Json& j, CrestClubCarsData& v) {
    engine::json_detail::RequireObject(j, "CrestClubCarsData");
    if (j.is_null()) return;
    // The list is replaced only when "cars" is really an array; otherwise the existing cars stay.
    // A path that fails to load is dropped, so later cars move up and an index into the list need
    // not match the index in the JSON.
    if (auto it = j.find("cars"); it != j.end() && it->is_array()) {
        v.cars.clear();
        for (const auto& path : *it)
            if (auto e = carassets::LoadRef<CarData>(path)) v.cars.push_back(e);
    }
}

void to_json(engine::Json& j, const CarCreator& v) {
    j = engine::Json::object();
    j["soundLibrarys"] = v.soundLibrarys;
    // A fixed path is written here whether or not wheelAppearanceData is set.
    j["wheelAppearanceData"] = CarAssetPaths::WheelAppearance;
    // Writes only the link's path, so saving does not load the catalogue. A link set in memory
    // without a path is written as an empty string.
    j["carsData"] = v.carsData.path();
    j["multiplier"] = v.multiplier;
    j["minFuel"] = v.minFuel;
    j["maxFuel"] = v.maxFuel;
    j["minNos"] = v.minNos;
    j["maxNos"] = v.maxNos;
    j["minSuspension"] = v.minSuspension;
    j["maxSuspension"] = v.maxSuspension;
    j["minCamber"] = v.minCamber;
    j["maxCamber"] = v.maxCamber;
    j["minTrackWidth"] = v.minTrackWidth;
    j["maxTrackWidth"] = v.maxTrackWidth;
    j["minMileage"] = v.minMileage;
    j["maxMileage"] = v.maxMileage;
    j["clearDirtRange"] = v.clearDirtRange;
    j["goodDirtyRange"] = v.goodDirtyRange;
    j["minDirty"] = v.minDirty;
    j["maxDirty"] = v.maxDirty;
    j["carDamagableParts"] = v.carDamagableParts;
    auto& colors = j["colors"] = engine::Json::array();
    for (const auto& c : v.colors) colors.push_back(HVHelper::GetHexByColor(c));
    j["randomSmoothes"] = {{"x", v.randomSmoothes.x}, {"y", v.randomSmoothes.y}};
    j["randomMetallic"] = {{"x", v.randomMetallic.x}, {"y", v.randomMetallic.y}};
}

// Every key is optional: a missing one leaves the member's present value, which for a fresh
// creator is the default from the class. An asset can therefore list just the numbers it changes.
void from_json(const engine::Json& j, CarCreator& v) {
    engine::json_detail::RequireObject(j, "CarCreator");
    if (j.is_null()) return;
    auto read = [&](const char* key, float& field) {
        if (auto it = j.find(key); it != j.end()) it->get_to(field);
    };
    if (auto it = j.find("soundLibrarys"); it != j.end() && it->is_string()) it->get_to(v.soundLibrarys);
    if (auto it = j.find("wheelAppearanceData"); it != j.end())
        v.wheelAppearanceData = carassets::LoadRef<CarWheelAppearanceData>(*it);
    // The catalogue is only linked here, not loaded. A car loads its creator while it is being
    // read, so loading the catalogue of cars at this point could lead back to the same creator and
    // never finish. The first carsData.get() does the loading.
    if (auto it = j.find("carsData"); it != j.end() && it->is_string())
        v.carsData = AssetLink<CarsData>(it->get<std::string>());
    read("multiplier", v.multiplier);
    read("minFuel", v.minFuel);
    read("maxFuel", v.maxFuel);
    read("minNos", v.minNos);
    read("maxNos", v.maxNos);
    read("minSuspension", v.minSuspension);
    read("maxSuspension", v.maxSuspension);
    read("minCamber", v.minCamber);
    read("maxCamber", v.maxCamber);
    read("minTrackWidth", v.minTrackWidth);
    read("maxTrackWidth", v.maxTrackWidth);
    read("minMileage", v.minMileage);
    read("maxMileage", v.maxMileage);
    read("clearDirtRange", v.clearDirtRange);
    read("goodDirtyRange", v.goodDirtyRange);
    read("minDirty", v.minDirty);
    read("maxDirty", v.maxDirty);
    if (auto it = j.find("carDamagableParts"); it != j.end()) it->get_to(v.carDamagableParts);
    if (auto it = j.find("damageCarSkill"); it != j.end()) v.damageCarSkill = carassets::LoadRef<Skill>(*it);
    // A present array replaces the whole palette, even when it is empty; anything other than an
    // array leaves the palette alone.
    if (auto it = j.find("colors"); it != j.end() && it->is_array()) {
        v.colors.clear();
        // Written as "RRGGBB"; GetColorByHex adds the "#" itself. An entry that
        // is no colour is left out rather than painting cars black.
        for (const auto& c : *it) {
            // Zero alpha serves as the mark for "no colour". An entry that is not a string gets it
            // directly, so both kinds of bad entry end in the same skip below.
            const engine::Color colour = c.is_string() ? HVHelper::GetColorByHex(c.get<std::string>()) : engine::Color(0, 0, 0, 0);
            if (colour.a == 0) {
                engine::Debug::LogWarning("Car creator: palette entry " + c.dump() + " is not a colour; skipped");
                continue;
            }
            v.colors.push_back(colour);
        }
    }
    // Each pair ties a key to the member it fills, and x and y fall back separately to the current
    // values. With the class defaults, {"x": 0.5} for randomSmoothes gives the range 0.5 to 0.9.
    for (auto [key, field] :
         {std::pair{"randomSmoothes", &v.randomSmoothes}, std::pair{"randomMetallic", &v.randomMetallic}})
        if (auto it = j.find(key); it != j.end() && it->is_object()) {
            field->x = it->value("x", field->x);
            field->y = it->value("y", field->y);
        }
}
