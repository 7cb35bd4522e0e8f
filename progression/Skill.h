#pragma once
// Skill asset, as far as prices and damage read it: locked until learned.
#include <string>

#include "engine/core/Json.h"

class Skill {
public:
    std::string skillName;
    bool isLock = true;
};

CARLOT_JSON(Skill, skillName, isLock)
