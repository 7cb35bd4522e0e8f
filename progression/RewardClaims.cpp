/*
 * Keeps small text and number values under keys in both the preference store and the rewardClaims
 * map of the loaded save record. Reads prefer the map and repair a store that differs; writes
 * change the store, then the map in memory, which Commit can put on disk. The same map holds the
 * mark of a car grant: BeginCarGrant sets it, EndCarGrant removes it, and FinishPendingCarGrant
 * uses a mark still present to complete the office list.
 */
#include "progression/RewardClaims.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "model/cars/CarsData.h"
#include "model/save/GameManagerSave.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/office/OfficeSaveData.h"

namespace reward_claims {

namespace {
// Null until a save record is loaded. The pointer is borrowed, so each caller fetches it again and
// none keeps it past its own call.
GameManagerSave* Record() {
    auto data = GameDataHandler::GetGameData();
    return data && data->gameManagerSave ? data->gameManagerSave.get() : nullptr;
}
}  // namespace

std::string StampText(const DateTime& t) {
    char buf[48];
    // The fraction is padded to seven digits, so 1234 ticks past the second give ".0001234" and
    // not ".1234".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second(), (long long)(t.ticks % DateTime::kTicksPerSecond));
    return buf;
}

std::optional<DateTime> ParseStamp(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto t = DateTime::ParseIso(text);
    // Gives every parsed stamp the same kind, whether or not its text named a zone.
    if (t) t->kind = DateTimeKind::Unspecified;
    return t;
}

bool Ready() { return Record() != nullptr; }

bool HasKey(std::string_view key) {
    if (auto* r = Record(); r && r->rewardClaims.count(std::string(key))) return true;
    return engine::PlayerPrefs::HasKey(key);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    if (auto* r = Record()) {
        auto it = r->rewardClaims.find(std::string(key));
        // The fallback "\x01" below marks a missing key, so even an empty recorded value differs
        // from it and is written to the store.
        if (it != r->rewardClaims.end()) {
            // The store missed the write that the record made: mend it.
            if (engine::PlayerPrefs::GetString(key, "\x01") != it->second) engine::PlayerPrefs::SetString(key, it->second);
            return it->second;
        }
    }
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

int GetInt(std::string_view key, int defaultValue) {
    if (auto* r = Record()) {
        auto it = r->rewardClaims.find(std::string(key));
        if (it != r->rewardClaims.end()) {
            int v = defaultValue;
            const auto& s = it->second;
            // Text that is no number, or is too large for an int, falls through to the store's
            // value.
            if (std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc()) {
                // A missing key reads as v + 1 and so never matches: for 7 it reads 8, and 7 is
                // written.
                if (engine::PlayerPrefs::GetInt(key, v + 1) != v) engine::PlayerPrefs::SetInt(key, v);
                return v;
            }
        }
    }
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(key, value);
    if (auto* r = Record()) r->rewardClaims[std::string(key)] = std::string(value);
}

void SetInt(std::string_view key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
    if (auto* r = Record()) r->rewardClaims[std::string(key)] = std::to_string(value);
}

// Both copies must go, since an entry left in the record would win the next read and be written
// back to the store.
void DeleteKey(std::string_view key) {
    engine::PlayerPrefs::DeleteKey(key);
    if (auto* r = Record()) r->rewardClaims.erase(std::string(key));
}

void Commit() {
    if (auto data = GameDataHandler::GetGameData()) SaveManager::SaveGameManagerData(*data);
}

namespace {
constexpr const char* kPendingCar = "PendingCarGrant";
}

// For list "case", count 2 and id "X" the mark is "case|2|X". The id stands last, so a '|' inside
// it survives the reading. Only memory changes here; the caller has to save the record.
void BeginCarGrant(std::string_view list, std::string_view id, int expected) {
    if (auto* r = Record())
        r->rewardClaims[kPendingCar] = std::string(list) + "|" + std::to_string(expected) + "|" + std::string(id);
}

void EndCarGrant() {
    if (auto* r = Record()) r->rewardClaims.erase(kPendingCar);
}

bool FinishPendingCarGrant(const CarsData* catalogue) {
    auto data = GameDataHandler::GetGameData();
    auto* r = Record();
    // Returns before the mark is touched, so a call made before the office data is loaded leaves
    // it for a later one.
    if (!data || !r || !data->officeData) return false;
    auto it = r->rewardClaims.find(kPendingCar);
    if (it == r->rewardClaims.end()) return false;
    // Copied first, because the erase destroys the string that the iterator points to.
    const std::string mark = it->second;
    r->rewardClaims.erase(it);
    const auto a = mark.find('|'), b = a == std::string::npos ? a : mark.find('|', a + 1);
    bool added = false;
    if (b != std::string::npos) {
        const std::string list = mark.substr(0, a), id = mark.substr(b + 1);
        const int expected = std::atoi(mark.substr(a + 1, b - a - 1).c_str());
        auto& office = *data->officeData;
        if (list == "case") {
            if (!office.caseCarDatas) office.caseCarDatas = std::make_shared<CaseCarDataList>();
            int have = 0;
            for (const auto& c : *office.caseCarDatas) have += c && c->GetName() == id;
            auto entry = catalogue ? catalogue->GetCarByName(id) : nullptr;
            // Adds only the shortfall: with 1 held and 2 expected one copy is pushed, and with 2
            // held none, so a grant that did reach the file is not doubled. A name the catalogue
            // lacks adds nothing.
            for (; have < expected && entry; ++have, added = true) office.caseCarDatas->push_back(std::make_shared<CarData>(*entry));
        } else if (list == "iap") {
            if (!office.iapCarDatas) office.iapCarDatas = std::make_shared<IapCarDataList>();
            int have = 0;
            for (const auto& c : *office.iapCarDatas) have += c.carId == id;
            for (; have < expected; ++have, added = true) office.iapCarDatas->push_back(OfficeIapCarData{id, 0});
        }
        if (added) {
            engine::Debug::LogWarning("Rewards: a car grant stopped before the office file held it; " + id + " is added now");
            // The office file is saved before Commit removes the mark from disk; a stop between
            // the two finds the mark again, and the count then prevents a second car.
            SaveManager::SaveOfficeData(*data);
        }
    }
    Commit();
    return added;
}

}  // namespace reward_claims
