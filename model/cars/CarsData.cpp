/*
 * Keeps the car catalogue sorted into price-class lists and draws random cars from it. A draw for
 * a game place picks a level from that place's weight table, then a car from that level's list,
 * leaving out real-money models the player has not bought. AddToList and RemoveList keep the level
 * lists and iapCars in step with each entry's own fields, and loading from JSON files entries
 * through AddToList. Lookups and draws that find nothing return null, so callers must check.
 */
#include "model/cars/CarsData.h"

#include <algorithm>

#include "model/cars/AssetLink.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarSmallAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::Random;
using Level = CarData::CarLevel;

namespace {
// Compares pointers, not contents: two separately loaded entries with equal fields count as
// different cars.
bool Has(const CarsData::List& list, const CarsData::Entry& e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}
// Removes every occurrence of the entry, and does nothing when it is absent.
void Erase(CarsData::List& list, const CarsData::Entry& e) {
    std::erase(list, e);
}
}  // namespace

CarsData::Entry CarsData::GetRandomCarForNeighbor() const {
    return GetRandomCar(neighborLevelChances);
}
CarsData::Entry CarsData::GetRandomCarForTradeArea() const {
    return GetRandomCar(tradeAreaLevelChances);
}
CarsData::Entry CarsData::GetRandomCarForAuction() const {
    return GetRandomCar(auctionLevelChances);
}
CarsData::Entry CarsData::GetRandomCarForDrag() const {
    return GetRandomCar(dragRaceLevelChances);
}
CarsData::Entry CarsData::GetRandomCarForCrestClubMemberAuction() const {
    return GetRandomCar(crestClubAuctionLevelChances);
}

CarsData::Entry CarsData::GetRandomCar(const std::vector<LevelChance>& table) const {
    return GetRandomCarWithLevel(GetRandomLevel(table));
}

// Weights are added up in ascending order until the sum reaches a draw between 0 and 1. With
// weights 0.5, 0.2 and 0.3 the sums run 0.2, 0.5, 1.0, so a draw of 0.4 picks the 0.3 row. If the
// weights total more than 1, the heaviest rows lose share: with 0.6 and 0.8 the second row is left
// only 0.4.
CarData::CarLevel CarsData::GetRandomLevel(const std::vector<LevelChance>& table) {
    if (table.empty()) {
        engine::Debug::LogError("Car Level Error");
        return Level::None;
    }
    std::vector<LevelChance> rows = table;
    // The sort is stable, so rows of equal weight keep the table's order.
    std::stable_sort(rows.begin(), rows.end(), [](const LevelChance& a, const LevelChance& b) {
        return a.cumulativeChance < b.cumulativeChance;
    });
    const float r = Random::Range(0.0f, 1.0f);
    float sum = 0.0f;
    for (const auto& row : rows) {
        sum += row.cumulativeChance;
        if (r <= sum) return row.level;
    }
    // Reached when the weights total less than the draw. The heaviest row takes the remainder:
    // with 0.2 and 0.3, any draw above 0.5 lands here, giving the 0.3 row a share of 0.8.
    return rows.back().level;
}

const CarsData::List* CarsData::LevelList(Level level) const {
    // A new level needs a case here. Without one its cars enter no level list in AddToList, and
    // draws for it log an error and return null.
    switch (level) {
        case Level::High:
            return &highCars;
        case Level::Mid:
            return &midCars;
        case Level::Low:
            return &lowCars;
        case Level::VeryLow:
            return &veryLowCars;
        case Level::Ultra:
            return &ultraCars;
        case Level::AuctionUltra:
            return &auctionUltraCars;
        default:
            return nullptr;
    }
}

// Reuses the const lookup so the switch exists once. Casting const away is valid because this
// overload runs on a non-const object.
CarsData::List* CarsData::LevelList(Level level) {
    return const_cast<List*>(static_cast<const CarsData*>(this)->LevelList(level));
}

// A level without a list is logged as an error, while a known level whose list has no eligible car
// returns null silently.
CarsData::Entry CarsData::GetRandomCarWithLevel(Level level) const {
    const List* list = LevelList(level);
    if (!list) {
        engine::Debug::LogError("Car Level Error");
        return nullptr;
    }
    return GetRandomExceptNotBoughtIapCars(*list);
}

CarsData::Entry CarsData::GetAuctionUltraCar() const {
    return GetRandomExceptNotBoughtIapCars(auctionUltraCars);
}
CarsData::Entry CarsData::GetRandomUltraCar() const {
    return GetRandomExceptNotBoughtIapCars(ultraCars);
}
CarsData::Entry CarsData::GetRandomHighCar() const {
    return GetRandomExceptNotBoughtIapCars(highCars);
}
CarsData::Entry CarsData::GetRandomMidCar() const {
    return GetRandomExceptNotBoughtIapCars(midCars);
}
CarsData::Entry CarsData::GetRandomLowCar() const {
    return GetRandomExceptNotBoughtIapCars(lowCars);
}
CarsData::Entry CarsData::GetRandomVeryLowCar() const {
    return GetRandomExceptNotBoughtIapCars(veryLowCars);
}

// Builds the eligible cars first, then picks evenly among them. Null slots, unbought real-money
// cars and repeats are dropped, so a car listed twice is no likelier than the others: {A, A, B}
// with B unbought leaves just A.
CarsData::Entry CarsData::GetRandomExceptNotBoughtIapCars(const List& list) const {
    const List excluded = NotBoughtIapCars();
    List pick;
    for (const auto& e : list)
        if (e && !Has(excluded, e) && !Has(pick, e)) pick.push_back(e);
    if (pick.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound; the empty check above must stay
    // ahead of this index.
    return pick[Random::Range(0, static_cast<int>(pick.size()))];
}

// Worked out afresh for each draw, so a change made by SetBoughtIAP counts from the next draw on.
CarsData::List CarsData::NotBoughtIapCars() const {
    List out;
    for (const auto& e : iapCars)
        if (!Has(boughtIapCars, e)) out.push_back(e);
    return out;
}

engine::Prefab CarsData::GetRandomFakeCar() const {
    if (fakeCars.empty()) return nullptr;
    return fakeCars[Random::Range(0, static_cast<int>(fakeCars.size()))];
}

CarsData::Entry CarsData::GetCarByName(const std::string& requested) const {
    // Names written by older saves.
    std::string name = requested;
    if (name == "Aodi TS6")
        name = "Aodi TS 6";
    else if (name == "Rissan GR34")
        name = "Rissan GR34 Nostalgia Edition";
    // The match is exact, including case, and the first entry in catalogue order wins.
    for (const auto& e : cars)
        if (e && e->GetName() == name) return e;
    return nullptr;
}

// Replaces the bought list rather than adding to it, so pass the full set of product ids. Ids are
// looked up in iapCars, which must be filled first; unknown ids are skipped and repeated ones
// count once.
void CarsData::SetBoughtIAP(const std::vector<std::string>& productIds) {
    boughtIapCars.clear();
    for (const auto& id : productIds)
        if (auto e = GetIAPCar(id); e && !Has(boughtIapCars, e)) boughtIapCars.push_back(e);
}

CarsData::Entry CarsData::GetIAPCar(const std::string& productId) const {
    // Keeps a blank id from matching an entry that has no product id of its own.
    if (productId.empty()) return nullptr;
    for (const auto& e : iapCars)
        if (e && e->inGamePurchaseID == productId) return e;
    return nullptr;
}

// Clears the entry from every level list instead of just the one for its current level, since the
// level may have changed after it was filed. The cars and boughtIapCars lists are untouched, so
// GetCarByName still finds it.
void CarsData::RemoveList(const Entry& entry) {
    Erase(iapCars, entry);
    for (auto* list : {&auctionUltraCars, &ultraCars, &highCars, &midCars, &lowCars, &veryLowCars})
        Erase(*list, entry);
}

void CarsData::AddToList(const Entry& entry) {
    if (!entry) return;
    // Removing first makes repeated adds harmless and refiles a changed entry: a car moved from
    // Low to Mid ends up in midCars alone, at the end.
    RemoveList(entry);
    if (!Has(cars, entry)) cars.push_back(entry);
    if (entry->inGamePurchase) iapCars.push_back(entry);
    // An entry without a level list is logged but stays in cars, so it can be found by name though
    // no level draw returns it.
    if (List* list = LevelList(entry->level))
        list->push_back(entry);
    else
        engine::Debug::LogError("Car Level Error");
}

// --- asset form ---

namespace {
// Entries are written as paths built from their names, such as Cars/Catalogue/Aodi TS 6, so the
// name must match the asset's path for a reload to find it.
std::vector<std::string> NamesOf(const CarsData::List& list) {
    std::vector<std::string> out;
    for (const auto& e : list)
        if (e) out.push_back(std::string(CarAssetPaths::CatalogueFolder) + "/" + e->GetName());
    return out;
}
// Anything but an array gives an empty list, and paths that load nothing are dropped, so the
// result can be shorter than the input.
CarsData::List EntriesOf(const engine::Json& j) {
    CarsData::List out;
    if (!j.is_array()) return out;
    for (const auto& path : j)
        if (auto e = carassets::LoadRef<CarData>(path)) out.push_back(e);
    return out;
}
}  // namespace

// The level lists and iapCars are not written, because loading rebuilds them from the entries' own
// fields.
void to_json(engine::Json& j, const CarsData& v) {
    j = engine::Json::object();
    j["carCreator"] = CarAssetPaths::CarCreator;
    j["cars"] = NamesOf(v.cars);
    j["neighborLevelChances"] = v.neighborLevelChances;
    j["tradeAreaLevelChances"] = v.tradeAreaLevelChances;
    j["auctionLevelChances"] = v.auctionLevelChances;
    j["dragRaceLevelChances"] = v.dragRaceLevelChances;
    j["crestClubAuctionLevelChances"] = v.crestClubAuctionLevelChances;
}

void from_json(const engine::Json& j, CarsData& v) {
    engine::json_detail::RequireObject(j, "CarsData");
    if (j.is_null()) return;
    if (auto it = j.find("carCreator"); it != j.end()) v.carCreator = carassets::LoadRef<CarCreator>(*it);
    if (auto it = j.find("cars"); it != j.end()) {
        v.cars.clear();
        for (const auto& e : EntriesOf(*it)) v.AddToList(e);
    }
    // Runs after the cars have been filed, so a list named in the asset replaces the one AddToList
    // built. Such a list is taken as given, without comparing it to the entries' levels.
    const std::pair<const char*, CarsData::List*> lists[] = {
        {"iapCars", &v.iapCars},        {"auctionUltraCars", &v.auctionUltraCars},
        {"ultraCars", &v.ultraCars},    {"highCars", &v.highCars},
        {"midCars", &v.midCars},        {"lowCars", &v.lowCars},
        {"veryLowCars", &v.veryLowCars}};
    for (auto [key, list] : lists)
        if (auto it = j.find(key); it != j.end()) *list = EntriesOf(*it);
    // A table missing from the JSON keeps its present rows.
    for (auto [key, table] : {std::pair{"neighborLevelChances", &v.neighborLevelChances},
                              std::pair{"tradeAreaLevelChances", &v.tradeAreaLevelChances},
                              std::pair{"auctionLevelChances", &v.auctionLevelChances},
                              std::pair{"dragRaceLevelChances", &v.dragRaceLevelChances},
                              std::pair{"crestClubAuctionLevelChances", &v.crestClubAuctionLevelChances}})
        if (auto it = j.find(key); it != j.end()) it->get_to(*table);
}
