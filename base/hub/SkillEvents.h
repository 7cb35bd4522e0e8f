/*
 * Groups the skill getter and the experience channels in one shared instance,
 * EventManager::SkillEvents; all of them start unset. The leading :: keeps the type SkillManager
 * apart from the field of that name.
 */
#pragma once
#include "base/hub/ExpData.h"
#include "base/hub/SubHubFields.h"

class SkillManager;

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_SKILL_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)   \
    GETTER(O, ::SkillManager*, SkillManager)                          \
    UNSET(O, AddExp, ExpData::ExpType)                                \
    UNSET(O, AddExpByFloat, float)                                    \
    UNSET(O, AddSkillPoint, int)

class SkillEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_SKILL_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(SkillEvents)
