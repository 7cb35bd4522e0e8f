#pragma once
// The static hub through which components find each other. Providers set a
// getter while they are enabled and clear it when disabled; listeners add
// their handlers while enabled. Callers test a getter or channel before use
// (IsSet()), except for the channels that start with an empty handler.
#include <string>
#include <vector>

#include "base/hub/AudioEvents.h"
#include "base/hub/GameObjectAnimationEvents.h"
#include "base/hub/HubFields.h"
#include "base/hub/HubTypes.h"
#include "base/hub/LuxuryEvents.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/TravelEvents.h"
#include "base/hub/UIEvents.h"

class EventManager {
public:
    EventManager() = delete;

#define CARLOT_HUB_DECLARE_SUB(name, fields) static inline ::name name;
#define CARLOT_HUB_DECLARE_GETTER(type, name) static inline engine::Getter<type> name;
#define CARLOT_HUB_DECLARE_UNSET(name, ...) static inline engine::Action<__VA_ARGS__> name;
#define CARLOT_HUB_DECLARE_EMPTY(name, ...) \
    static inline engine::Action<__VA_ARGS__> name{[](auto&&...) {}};
    CARLOT_HUB_FIELDS(CARLOT_HUB_DECLARE_SUB, CARLOT_HUB_DECLARE_GETTER, CARLOT_HUB_DECLARE_UNSET,
                      CARLOT_HUB_DECLARE_EMPTY)
#undef CARLOT_HUB_DECLARE_SUB
#undef CARLOT_HUB_DECLARE_GETTER
#undef CARLOT_HUB_DECLARE_UNSET
#undef CARLOT_HUB_DECLARE_EMPTY

    // Paths under Application::persistentDataPath(), joined as plain text.
    static std::string GetGameSavePath();
    static std::string GetSteamCloud();
    static std::string GetGameManagerSavePath();
    static std::string GetOfficeSavePath();
    static std::string GetUserProgressSaveJson();
    static std::string GetGameSaveJson();
    static std::string GetSettingsSaveJson();
    static std::string GetSettingsInputSaveJson();
    static std::string GetGameCarSSSavePath();
    static std::string GetPhotoDataPath();

    // Every field back to how the program starts (fresh sub-hubs, the four
    // empty handlers here, every other field unset).
    static void ResetForTests();
};
