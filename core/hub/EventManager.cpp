/*
 * Builds the save and picture paths from the persistent data folder and restores the hub's static
 * fields to their starting state. The paths are put together on each call, and nothing here
 * creates a folder or checks that one exists.
 */
#include "core/hub/EventManager.h"

#include "engine/core/Application.h"

namespace {
// Plain concatenation, so each suffix has to bring its own leading slash.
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
// This folder ends in a slash while the car photo folder above does not, which matters to callers
// that append a file name as text.
std::string EventManager::GetPhotoDataPath() { return UnderData("/ScreenShots/"); }

void EventManager::ResetForTests() {
    // Assigning a fresh object drops subscribed handlers and brings back the default ones from the
    // member initialisers. A field added directly to EventManager needs its own line below.
    UIEvents = ::UIEvents();
    PlayerEvents = ::PlayerEvents();
    OfficeEvents = ::OfficeEvents();
    TimeEvents = ::TimeEvents();
    TravelEvents = ::TravelEvents();
    TaxEvents = ::TaxEvents();
    AudioEvents = ::AudioEvents();
    SkillEvents = ::SkillEvents();
    GameObjectAnimationEvents = ::GameObjectAnimationEvents();
    LuxuryEvents = ::LuxuryEvents();
    MissionEvents = ::MissionEvents();

    MainMenu.Clear();
    GameManager.Clear();
    GameSaver.Clear();
    BankManager.Clear();
    TutorialManager.Clear();
    DecorationManager.Clear();
    DragRaceCityManager.Clear();
    Computer.Clear();
    CarAuctionManager.Clear();
    ExpertiseManager.Clear();
    FreeGifts.Clear();
    NTPServer.Clear();
    CasePurchasing.Clear();
    RepairMainArea.Clear();
    AddCarToRepairArea.Clear();
    GetEmptyRepairArea.Clear();

    NewNotification.Clear();
    InteractTutorialItem.Clear();
    ControlTrash.Clear();
    UpdateSettings.Clear();
    SetAchievement.Clear();
    AddStats.Clear();
    AddStatsWithValue.Clear();
    SetStats.Clear();
    MenuWarningNotification.Clear();
    OnRewardLoadFailed.Clear();
    // These four get an empty handler instead of Clear() because they start that way and may be
    // invoked without an IsSet() test.
    OnSetCurrentGiftPart = [] {};
    OnShowInterstitialAd = [](hub::InterstitialAdType) {};
    OnSuccessfulWatchingDecorationAd = [] {};
    OnSuccessfulWatchingRepairAd = [] {};
    EnableInput.Clear();
}
