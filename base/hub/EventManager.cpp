/*
 * Builds the save and screenshot paths under the persistent data folder and returns the hub's
 * fields to their starting state. The paths are only put together as text; nothing here creates or
 * checks a folder.
 */
#include "base/hub/EventManager.h"

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"

namespace {
// Plain joining, so each suffix must bring its own leading slash.
std::string UnderData(const char* suffix) { return engine::Application::persistentDataPath() + suffix; }
}  // namespace

std::string EventManager::GetGameSavePath() { return UnderData("/Data"); }
std::string EventManager::GetSteamCloud() { return UnderData("/Data/gamesaves.ldsav"); }
std::string EventManager::GetGameManagerSavePath() { return UnderData("/Data/gamemanagersaves.ldsav"); }
std::string EventManager::GetOfficeSavePath() { return UnderData("/Data/officedatasaves.ldsav"); }
std::string EventManager::GetUserProgressSaveJson() { return UnderData("/Data/userprogress.ldsav"); }
std::string EventManager::GetGameSaveJson() { return UnderData("/Data/GameSaves.json"); }
std::string EventManager::GetSettingsSaveJson() { return UnderData("/Data/Settings.json"); }
std::string EventManager::GetSettingsInputSaveJson() { return UnderData("/Data/Inputs.json"); }
std::string EventManager::GetGameCarSSSavePath() { return UnderData("/CarsScreenShots"); }
// Ends in a slash, unlike the other folder paths, so a file name can be appended directly.
std::string EventManager::GetPhotoDataPath() { return UnderData("/ScreenShots/"); }

void EventManager::ResetForTests() {
// The leading :: picks the class, since the field inside the namespace has the same name.
#define CARLOT_HUB_RESET_SUB(name, fields) EventManager::name = ::name();
#define CARLOT_HUB_RESET_GETTER(type, name) EventManager::name.Clear();
#define CARLOT_HUB_RESET_UNSET(name, ...) EventManager::name.Clear();
// The generic lambda takes any arguments, so one macro fits every channel signature.
#define CARLOT_HUB_RESET_EMPTY(name, ...) \
    EventManager::name = decltype(EventManager::name)([](auto&&...) {});
    CARLOT_HUB_FIELDS(CARLOT_HUB_RESET_SUB, CARLOT_HUB_RESET_GETTER, CARLOT_HUB_RESET_UNSET, CARLOT_HUB_RESET_EMPTY)
#undef CARLOT_HUB_RESET_SUB
#undef CARLOT_HUB_RESET_GETTER
#undef CARLOT_HUB_RESET_UNSET
#undef CARLOT_HUB_RESET_EMPTY
}

CARLOT_PROCESS_STATE(EventManager, engine::ResetOrder::Hub, &EventManager::ResetForTests);
