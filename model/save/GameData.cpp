/*
 * Reads and writes the whole saved game and brings a loaded one into a usable state. Reading only
 * overlays the keys that are present; creating absent parts and limiting figures are separate
 * steps, each with its own function. FillMissingParts gives later code parts it can dereference,
 * whereas the clamping and the starter-car test check for null themselves and also work on a
 * record that hasn't been filled.
 */
#include "model/save/GameData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/cars/SaveVector3.h"
#include "engine/core/Log.h"

namespace {
// Creates a default part only where the pointer is null, so loaded data is never overwritten.
template <class T>
void Fill(std::shared_ptr<T>& p) {
    if (!p) p = std::make_shared<T>();
}
}  // namespace

// The order matters: officeData and userProgressData must exist before the lines that look inside
// them.
void GameData::FillMissingParts() {
    Fill(officeData);
    Fill(gameManagerSave);
    Fill(taxSave);
    Fill(bankSave);
    Fill(timeSave);
    Fill(inventorySave);
    Fill(skillSave);
    Fill(userProgressData);
    // An office record can be present while one of its lists is null, which the Fill above doesn't
    // notice.
    if (!officeData->iapCarDatas) officeData->iapCarDatas = std::make_shared<IapCarDataList>();
    if (!officeData->caseCarDatas) officeData->caseCarDatas = std::make_shared<CaseCarDataList>();
    // Missing decoration data stays missing; only a present record has its two halves completed.
    if (auto& deco = userProgressData->userDecorationData) {
        Fill(deco->officeDecorationData);
        Fill(deco->caravanDecorationData);
    }
    // Only grows the list: a save with more entries than kCityDragCarSlots keeps them all.
    if (cityDragCarsData.size() < std::size_t(kCityDragCarSlots)) cityDragCarsData.resize(kCityDragCarSlots);
}

// A stored flag decides alone: 0 means due, 1 means not. A negative flag, or no gameManagerSave,
// leaves it to the evidence of play: a single car in either office list, or one sale or purchase,
// is enough to answer false.
bool StarterCarsDue(const GameData& g) {
    const int flag = g.gameManagerSave ? g.gameManagerSave->starterCarsGranted : -1;
    if (flag >= 0) return flag == 0;
    const bool cars = g.officeData && (!g.officeData->carsData.empty() ||
                                       (g.officeData->caseCarDatas && !g.officeData->caseCarDatas->empty()));
    const bool sales = g.userProgressData && (g.userProgressData->soldCar > 0 || g.userProgressData->boughtCar > 0);
    return !cars && !sales;
}

namespace {
// Needs lo <= hi, as std::clamp does. Both bounds are allowed values and pass without a warning;
// an hour of 24 becomes 23 and is logged with both numbers.
void Clamp(int& v, int lo, int hi, const char* what) {
    if (v >= lo && v <= hi) return;
    const int was = v;
    v = std::clamp(v, lo, hi);
    engine::Debug::LogWarning(std::string("Save: ") + what + " " + std::to_string(was) + " is out of range; using " +
                              std::to_string(v));
}
}  // namespace

// Parts that are null are skipped, not created.
void ClampSavedFigures(GameData& g) {
    // Far above anything a played game reaches, well inside what a float
    // balance still counts in whole money.
    constexpr int kMaxMoney = 999999999;
    constexpr int kMaxCount = 99999;
    constexpr int kMaxDays = 1000000;
    if (auto& m = g.gameManagerSave) {
        Clamp(m->cash, 0, kMaxMoney, "cash");
        Clamp(m->cashCents, 0, 99, "cash cents");
        Clamp(m->hvCoin, 0, kMaxMoney, "premium coins");
        Clamp(m->carCaseCount, 0, kMaxCount, "gold cases");
        Clamp(m->randomCaseCount, 0, kMaxCount, "bronze cases");
        Clamp(m->currencyCaseCount, 0, kMaxCount, "silver cases");
        // The lower bound is -1 and not 0 because StarterCarsDue reads a negative flag as
        // undecided; raising it to 0 would grant the cars to a save that already has some.
        Clamp(m->starterCarsGranted, -1, 1, "starter-car flag");
    }
    if (auto& t = g.timeSave) {
        Clamp(t->totalDay, 1, kMaxDays, "day");
        // Days and weekdays count from 1, so a stored 0 is moved up to 1, while the hour below
        // starts at 0.
        Clamp(t->day, 1, 30, "day of the month");
        Clamp(t->currentDayIndex, 1, 7, "weekday");
        Clamp(t->clock, 0, 23, "hour");
    }
    if (auto& i = g.inventorySave) {
        Clamp(i->tabletCount, 0, kMaxCount, "tablets");
        Clamp(i->hammerCount, 0, kMaxCount, "hammers");
        Clamp(i->beerCount, 0, kMaxCount, "beers");
        Clamp(i->metalCount, 0, kMaxCount, "scrap pieces");
        Clamp(i->lockPickCount, 0, kMaxCount, "lock picks");
        Clamp(i->auctionTicket, 0, 1, "auction tickets");
    }
    if (auto& u = g.userProgressData) {
        Clamp(u->boughtCar, 0, kMaxDays, "bought cars");
        Clamp(u->soldCar, 0, kMaxDays, "sold cars");
    }
    const auto& p = g.playerPos;
    // One bad coordinate discards all three, since the remaining two alone would describe a place
    // the player never was. Clamping can't serve here: NaN fails every range comparison.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        engine::Debug::LogWarning("Save: the player's position is not a number; the bed is used");
        g.playerPos = {};
    }
}

void to_json(engine::Json& j, const GameData& v) {
    j = engine::Json::object();
    j["saveID"] = v.saveID;
    j["firstLogin"] = v.firstLogin;
    j["isTutorialDone"] = v.isTutorialDone;
    // An empty date is written as null, and from_json turns null back into an empty string.
    if (v.saveDate.empty())
        j["saveDate"] = nullptr;  // never set yet
    else
        j["saveDate"] = v.saveDate;
    j["playerPos"] = SaveVector3(v.playerPos);
    j["officeData"] = v.officeData;
    j["gameManagerSave"] = v.gameManagerSave;
    j["taxSave"] = v.taxSave;
    j["bankSave"] = v.bankSave;
    j["timeSave"] = v.timeSave;
    j["inventorySave"] = v.inventorySave;
    j["skillSave"] = v.skillSave;
    j["cityDragCarsData"] = v.cityDragCarsData;
    j["userProgressData"] = v.userProgressData;
}

// Keys that are absent leave their fields as they were, so the result depends on the record passed
// in; a full load should start from a fresh one.
void from_json(const engine::Json& j, GameData& v) {
    engine::json_detail::RequireObject(j, "GameData");
    if (j.is_null()) return;
    auto read = [&](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end()) it->get_to(field);
    };
    read("saveID", v.saveID);
    read("firstLogin", v.firstLogin);
    read("isTutorialDone", v.isTutorialDone);
    if (auto it = j.find("saveDate"); it != j.end()) {
        if (it->is_null())
            v.saveDate.clear();
        else
            it->get_to(v.saveDate);
    }
    if (auto it = j.find("playerPos"); it != j.end()) {
        // Starts from the present position, so whatever the reader doesn't set keeps its value.
        SaveVector3 p(v.playerPos);
        it->get_to(p);
        v.playerPos = p.ToVector3();
    }
    read("officeData", v.officeData);
    read("gameManagerSave", v.gameManagerSave);
    read("taxSave", v.taxSave);
    read("bankSave", v.bankSave);
    read("timeSave", v.timeSave);
    read("inventorySave", v.inventorySave);
    read("skillSave", v.skillSave);
    read("cityDragCarsData", v.cityDragCarsData);
    read("userProgressData", v.userProgressData);
}
