/*
 * Experience and skill point channels; none of them starts with a handler.
 */
#pragma once
#include "core/hub/HubTypes.h"

class SkillEvents {
public:
    engine::Getter<::SkillManager*> SkillManager;
    engine::Action<ExpData::ExpType> AddExp;
    engine::Action<float> AddExpByFloat;
    engine::Action<int> AddSkillPoint;
};
