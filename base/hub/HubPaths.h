#pragma once
#include <string>

// The save files' paths under Application::persistentDataPath(), joined as
// plain text.
namespace EventManager {
std::string GetGameSavePath();
std::string GetSteamCloud();
std::string GetGameManagerSavePath();
std::string GetOfficeSavePath();
std::string GetUserProgressSaveJson();
std::string GetGameSaveJson();
std::string GetSettingsSaveJson();
std::string GetSettingsInputSaveJson();
std::string GetGameCarSSSavePath();
std::string GetPhotoDataPath();
}  // namespace EventManager
