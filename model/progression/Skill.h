#pragma once
// Skill asset ("Skills/<skillID>"): locked until learned. Every holder of a
// skill keeps the one shared asset and tests isLock when it computes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"

class Skill {
public:
    std::string skillID;    // "skill_" + id names it
    std::string skillName;  // localised
    std::string skillDesc;  // localised
    int skillCost = 1;      // skill points
    std::string skillIcon;  // sprite name
    bool isLock = true;       // not learned yet
    bool isOpenable = false;  // may be learned now
    std::vector<std::shared_ptr<Skill>> nextSkill;  // openable once this one is learned
    std::function<void()> openAction;               // run after learning, when set

    void Unlock() {
        isLock = false;
        isOpenable = false;
        for (auto& s : nextSkill)
            if (s) s->isOpenable = true;
        if (openAction) openAction();
    }
    std::string GetLocalizeKey() const { return "skill_" + skillID + "\nskill_" + skillID + "Desc"; }
    void Localize();
};

// "nextSkill" holds asset paths ("Skills/trade"), resolved to the shared assets.

inline void Skill::Localize() {
    skillName = engine::Localization::Get("skill_" + skillID);
    skillDesc = engine::Localization::Get("skill_" + skillID + "Desc");
}

inline void to_json(engine::Json& j, const Skill& v) {
    j = engine::Json::object();
    j["skillID"] = v.skillID;
    j["skillCost"] = v.skillCost;
    j["skillIcon"] = v.skillIcon;
    j["isLock"] = v.isLock;
    j["isOpenable"] = v.isOpenable;
    auto& next = j["nextSkill"] = engine::Json::array();
    for (const auto& s : v.nextSkill)
        if (s) next.push_back(std::string("Skills/") + s->skillID);
}

inline void from_json(const engine::Json& j, Skill& v) {
    engine::json_detail::RequireObject(j, "Skill");
    if (j.is_null()) return;
    if (auto it = j.find("skillID"); it != j.end() && it->is_string()) v.skillID = it->get<std::string>();
    if (auto it = j.find("skillName"); it != j.end() && it->is_string()) v.skillName = it->get<std::string>();
    if (auto it = j.find("skillCost"); it != j.end() && it->is_number_integer()) v.skillCost = it->get<int>();
    if (auto it = j.find("skillIcon"); it != j.end() && it->is_string()) v.skillIcon = it->get<std::string>();
    if (auto it = j.find("isLock"); it != j.end() && it->is_boolean()) v.isLock = it->get<bool>();
    if (auto it = j.find("isOpenable"); it != j.end() && it->is_boolean()) v.isOpenable = it->get<bool>();
    if (auto it = j.find("nextSkill"); it != j.end() && it->is_array()) {
        v.nextSkill.clear();
        for (const auto& path : *it)
            if (path.is_string())
                if (auto s = engine::Resources::Load<Skill>(path.get<std::string>())) v.nextSkill.push_back(s);
    }
}
