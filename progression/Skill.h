#pragma once
// Skill asset, as far as prices and damage read it: locked until learned.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

class Skill {
public:
    std::string skillID;    // "skill_" + id names it
    std::string skillName;
    int skillCost = 1;      // skill points
    bool isLock = true;     // not learned yet
    bool isOpenable = false;  // may be learned now
    std::vector<std::shared_ptr<Skill>> nextSkill;  // openable once this one is learned

    void Unlock() {
        isLock = false;
        isOpenable = false;
        for (auto& s : nextSkill)
            if (s) s->isOpenable = true;
    }
};

CARLOT_JSON(Skill, skillName, isLock)
