#pragma once
// Every top-level field of EventManager, written once. The hub resets its
// fields from this list and the hub test checks the starting state of each
// from it, so a new field cannot be left out of either. Each group header
// declares its own fields, so a file includes only the groups it uses.
//   SUB(name, FIELDS)     a sub-hub, reset to a fresh one; FIELDS lists its
//                         own fields (see SubHubFields.h)
//   GETTER(type, name)    a getter, starts unset
//   UNSET(name, args...)  a channel with no handler
//   EMPTY(name, args...)  a channel that starts with one empty handler
#include "base/hub/AudioEvents.h"
#include "base/hub/GameObjectAnimationEvents.h"
#include "base/hub/HubAds.h"
#include "base/hub/HubCommands.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/HubStats.h"
#include "base/hub/LuxuryEvents.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/TravelEvents.h"
#include "base/hub/UIEvents.h"

#define CARLOT_HUB_FIELDS(SUB, GETTER, UNSET, EMPTY)               \
    SUB(UIEvents, CARLOT_UI_EVENTS_FIELDS)                         \
    SUB(PlayerEvents, CARLOT_PLAYER_EVENTS_FIELDS)                 \
    SUB(OfficeEvents, CARLOT_OFFICE_EVENTS_FIELDS)                 \
    SUB(TimeEvents, CARLOT_TIME_EVENTS_FIELDS)                     \
    SUB(TravelEvents, CARLOT_TRAVEL_EVENTS_FIELDS)                 \
    SUB(TaxEvents, CARLOT_TAX_EVENTS_FIELDS)                       \
    SUB(AudioEvents, CARLOT_AUDIO_EVENTS_FIELDS)                   \
    SUB(SkillEvents, CARLOT_SKILL_EVENTS_FIELDS)                   \
    SUB(GameObjectAnimationEvents, CARLOT_ANIMATION_EVENTS_FIELDS) \
    SUB(LuxuryEvents, CARLOT_LUXURY_EVENTS_FIELDS)                 \
    SUB(MissionEvents, CARLOT_MISSION_EVENTS_FIELDS)               \
    CARLOT_HUB_SERVICES_FIELDS(GETTER, UNSET, EMPTY)               \
    CARLOT_HUB_COMMANDS_FIELDS(GETTER, UNSET, EMPTY)               \
    CARLOT_HUB_NOTICES_FIELDS(GETTER, UNSET, EMPTY)                \
    CARLOT_HUB_STATS_FIELDS(GETTER, UNSET, EMPTY)                  \
    CARLOT_HUB_ADS_FIELDS(GETTER, UNSET, EMPTY)
