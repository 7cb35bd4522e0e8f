#pragma once
// The car catalogue: every entry, lists by price class, decor templates, the
// models sold for real money, and the weighted level tables per game place.
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

class CarCreator;

class CarsData {
public:
    struct LevelChance {
        float cumulativeChance = 0.0f;  // an individual weight, not a running sum
        CarData::CarLevel level = CarData::CarLevel::None;
    };
    using Entry = std::shared_ptr<CarData>;
    using List = std::vector<Entry>;

    std::shared_ptr<CarCreator> carCreator;
    List cars;
    std::vector<engine::Prefab> fakeCars;
    List iapCars;
    List boughtIapCars;
    List auctionUltraCars;
    List ultraCars;
    List highCars;
    List midCars;
    List lowCars;
    List veryLowCars;
    std::vector<LevelChance> neighborLevelChances;
    std::vector<LevelChance> tradeAreaLevelChances;
    std::vector<LevelChance> auctionLevelChances;
    std::vector<LevelChance> dragRaceLevelChances;
    std::vector<LevelChance> crestClubAuctionLevelChances;

    Entry GetRandomCarForNeighbor() const;
    Entry GetRandomCarForTradeArea() const;
    Entry GetRandomCarForAuction() const;
    Entry GetRandomCarForDrag() const;
    Entry GetRandomCarForCrestClubMemberAuction() const;
    Entry GetRandomCar(const std::vector<LevelChance>& table) const;
    // Draws on a sorted copy: the shared asset's own row order is left alone.
    static CarData::CarLevel GetRandomLevel(const std::vector<LevelChance>& table);
    Entry GetRandomCarWithLevel(CarData::CarLevel level) const;
    Entry GetAuctionUltraCar() const;
    Entry GetRandomUltraCar() const;
    Entry GetRandomHighCar() const;
    Entry GetRandomMidCar() const;
    Entry GetRandomLowCar() const;
    Entry GetRandomVeryLowCar() const;
    Entry GetRandomExceptNotBoughtIapCars(const List& list) const;
    List NotBoughtIapCars() const;
    engine::Prefab GetRandomFakeCar() const;
    Entry GetCarByName(const std::string& name) const;
    void SetBoughtIAP(const std::vector<std::string>& productIds);
    Entry GetIAPCar(const std::string& productId) const;
    void AddToList(const Entry& entry);
    void RemoveList(const Entry& entry);

    // Level list of a level, or null for None and unknown values.
    List* LevelList(CarData::CarLevel level);
    const List* LevelList(CarData::CarLevel level) const;
};

CARLOT_JSON(CarsData::LevelChance, cumulativeChance, level)
void to_json(engine::Json& j, const CarsData& v);
// `cars` is a list of entry paths; lists the asset leaves out (iapCars and
// the level lists) are built from the entries.
void from_json(const engine::Json& j, CarsData& v);

// Catalogue entries as assets: plain fields by name, carCreator as a path.
void to_json(engine::Json& j, const CarData& v);
void from_json(const engine::Json& j, CarData& v);
