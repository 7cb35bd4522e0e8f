#pragma once
// Saved skill tree and experience. SkillManager reaches these as
//   using SkillManagerSaveData = ::SkillManagerSaveData; using SkillSave = SkillManagerSkillSave;
#include <optional>
#include <vector>

#include "engine/core/Json.h"

// Both flags are stored negated: isLock 1 = learned, isOpenable 1 = not openable.
struct SkillManagerSkillSave {
    int isLock = 0;
    int isOpenable = 0;
};
CARLOT_JSON(SkillManagerSkillSave, isLock, isOpenable)

struct SkillManagerSaveData {
    int haveData = 0;
    int skillPoint = 0;
    int level = 0;
    float exp = 0.0f;
    std::optional<std::vector<SkillManagerSkillSave>> skills;  // absent (null) until the first save
};
CARLOT_JSON(SkillManagerSaveData, haveData, skillPoint, level, exp, skills)
