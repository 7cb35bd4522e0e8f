/*
 * Turns the user progress record into JSON and back. Writing puts out each field, with an empty
 * name as null. Reading overwrites just the fields whose keys are present, so a save without a key
 * leaves that field as it was.
 */
#include "model/save/UserProgressData.h"

void to_json(engine::Json& j, const UserProgressData& v) {
    j = engine::Json::object();
    if (v.userName.empty())
        j["userName"] = nullptr;
    else
        j["userName"] = v.userName;
    j["boughtCar"] = v.boughtCar;
    j["removeAd"] = v.removeAd;
    j["soldCar"] = v.soldCar;
    j["isDataCorrect"] = v.isDataCorrect;
    j["isFirstLogin"] = v.isFirstLogin;
    j["userDecorationData"] = v.userDecorationData;
    j["missionsSaveData"] = v.missionsSaveData;
}

void from_json(const engine::Json& j, UserProgressData& v) {
    engine::json_detail::RequireObject(j, "UserProgressData");
    if (j.is_null()) return;
    auto read = [&](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end()) it->get_to(field);
    };
    // Kept apart from `read` because the name may be null: a null clears it, the reverse of what
    // to_json does with an empty name.
    if (auto it = j.find("userName"); it != j.end()) {
        if (it->is_null())
            v.userName.clear();
        else
            it->get_to(v.userName);
    }
    read("boughtCar", v.boughtCar);
    read("removeAd", v.removeAd);
    read("soldCar", v.soldCar);
    read("isDataCorrect", v.isDataCorrect);
    read("isFirstLogin", v.isFirstLogin);
    read("userDecorationData", v.userDecorationData);
    read("missionsSaveData", v.missionsSaveData);
}
