#pragma once
// Turns a fresh copy of a catalogue entry into the record of one concrete car,
// per purpose. Keeps no state between calls; the order of random draws inside
// each routine is part of its behaviour.
#include <memory>
#include <string>
#include <vector>

#include "model/cars/AssetLink.h"
#include "model/cars/CarData.h"
#include "model/cars/CarPartObject.h"
#include "engine/core/Json.h"
#include "engine/core/Maths.h"

class CarsData;
class CarSaveData;
class CarWheelAppearanceData;
class Skill;

class CarCreator {
public:
    struct SellPriceInformation {
        engine::Vector2 veryLowPrice;
        engine::Vector2 lowPrice;
        engine::Vector2 averagePrice;
        engine::Vector2 highPrice;
        engine::Vector2 veryHighPrice;
    };

    std::string soundLibrarys;  // not read
    std::shared_ptr<CarWheelAppearanceData> wheelAppearanceData;
    AssetLink<CarsData> carsData;
    float multiplier = 1.5f;
    float minFuel = 30.0f, maxFuel = 100.0f;
    float minNos = 3.0f, maxNos = 6.0f;
    float minSuspension = 0.2f, maxSuspension = 1.0f;
    float minCamber = 0.0f, maxCamber = 30.0f;
    float minTrackWidth = 0.0f, maxTrackWidth = 0.3f;
    float minMileage = 5000.0f, maxMileage = 150000.0f;
    float clearDirtRange = 0.6f;
    float goodDirtyRange = 0.5f;
    float minDirty = 30.0f, maxDirty = 100.0f;
    // Entry 0 is never drawn by the creation routines.
    std::vector<CarPartObject> carDamagableParts;
    std::vector<engine::Color> colors;
    std::shared_ptr<Skill> damageCarSkill;
    engine::Vector2 randomSmoothes{0.4f, 0.9f};
    engine::Vector2 randomMetallic{0.2f, 0.5f};

    void CreateRandomData(CarData& data) const;
    void CreateAuctionData(CarData& data) const;
    void CreateDragRaceData(CarData& data) const;
    void CreateRaceData(CarData& data) const;
    void CreateDriftData(CarData& data) const;
    void CreateLuxuryData(CarData& data) const;
    void CreateClearData(CarData& data) const;
    // Falsifies newData, the copy of oldData that a lying seller shows.
    void CreateLieData(const CarData& oldData, CarData& newData) const;

    SellPriceInformation CreateSellPriceInformation(const CarData& carData, float sellPrice) const;
    float CreateBestSellPrice(const CarData& data) const;
    std::shared_ptr<CarData> GetLoadData(CarSaveData& carSaveData) const;

    std::string GetRandomColor() const;
    static std::string CreatePlateNumber();
    static std::string CreateSpecialID();
    static int CreatePlateType();
    float GetRandomDirty() const;
    // Signed offset of current in [min, max] (-1 at min, +1 at max) times multiplier.
    static float GetMultiplier(float min, float max, float current, float multiplier);
    static float GetOffest(float min, float max, float current);
    // -1 at lo, 0 at the middle, +1 at hi; 0 when the range is empty.
    static float SignedOffset(float lo, float hi, float x);

    int WheelAppearanceCount() const;

private:
    enum class Purpose { Used, Auction, StreetRacer };
    void CreateUsedLike(CarData& data, Purpose purpose) const;
    void AddDefaultKits(CarData& data) const;
    void PowerKit(CarData& data, int threshold) const;
    void BaseKit(CarData& data) const;
    void WheelKit(CarData& data) const;
    void AssistKits(CarData& data, int absThreshold, int tcsThreshold) const;
    void BodyWear(CarData& data, int count, float& damage, float& paint) const;
    void Identity(CarData& data) const;
    void Look(CarData& data, bool drawDirt) const;
    void RaceKits(CarData& data) const;
    float UsedCarPrice(const CarData& data, float mileage, int year, float wear) const;
};

void to_json(engine::Json& j, const CarCreator& v);
void from_json(const engine::Json& j, CarCreator& v);
