/*
 * Converts the save record to and from JSON and creates the sub-records it lacks. Reading is
 * tolerant: an absent key keeps the field's present value. FillMissingParts then supplies the
 * parts that are still null, so code using the record can reach them without checks.
 */
#include "core/save/GameData.h"

#include "cars/SaveVector3.h"

namespace {
template <class T>
void Fill(std::shared_ptr<T>& p) {
    if (!p) p = std::make_shared<T>();
}
}  // namespace

// Existing parts are kept, so repeated calls do no harm to loaded data. officeData and
// userProgressData must be filled before the lines that look inside them.
void GameData::FillMissingParts() {
    Fill(officeData);
    Fill(gameManagerSave);
    Fill(taxSave);
    Fill(bankSave);
    Fill(timeSave);
    Fill(inventorySave);
    Fill(skillSave);
    Fill(userProgressData);
    if (!officeData->iapCarDatas) officeData->iapCarDatas = std::make_shared<IapCarDataList>();
    if (!officeData->caseCarDatas) officeData->caseCarDatas = std::make_shared<CaseCarDataList>();
    // The decoration record itself may stay null; only when it exists are its two parts filled.
    if (auto& deco = userProgressData->userDecorationData) {
        Fill(deco->officeDecorationData);
        Fill(deco->caravanDecorationData);
    }
    // Only ever grows the list: a shorter one gets default entries at the end, a longer one keeps
    // its extra entries.
    if (cityDragCarsData.size() < std::size_t(kCityDragCarSlots)) cityDragCarsData.resize(kCityDragCarSlots);
}

void to_json(engine::Json& j, const GameData& v) {
    j = engine::Json::object();
    j["saveID"] = v.saveID;
    j["firstLogin"] = v.firstLogin;
    j["isTutorialDone"] = v.isTutorialDone;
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

void from_json(const engine::Json& j, GameData& v) {
    engine::json_detail::RequireObject(j, "GameData");
    if (j.is_null()) return;
    auto read = [&](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end()) it->get_to(field);
    };
    read("saveID", v.saveID);
    read("firstLogin", v.firstLogin);
    read("isTutorialDone", v.isTutorialDone);
    // Mirrors to_json, which writes an empty date as null; null is handled apart because it is not
    // a string.
    if (auto it = j.find("saveDate"); it != j.end()) {
        if (it->is_null())
            v.saveDate.clear();
        else
            it->get_to(v.saveDate);
    }
    if (auto it = j.find("playerPos"); it != j.end()) {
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
