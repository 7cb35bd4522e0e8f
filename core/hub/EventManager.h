#pragma once
// The static hub through which components find each other. Providers set a
// getter while they are enabled and clear it when disabled; listeners add
// their handlers while enabled. Callers test a getter or channel before use
// (IsSet()), except for the channels that start with an empty handler.
#include <string>
#include <vector>

#include "core/hub/AudioEvents.h"
#include "core/hub/GameObjectAnimationEvents.h"
#include "core/hub/HubTypes.h"
#include "core/hub/LuxuryEvents.h"
#include "core/hub/MissionEvents.h"
#include "core/hub/OfficeEvents.h"
#include "core/hub/PlayerEvents.h"
#include "core/hub/SkillEvents.h"
#include "core/hub/TaxEvents.h"
#include "core/hub/TimeEvents.h"
#include "core/hub/TravelEvents.h"
#include "core/hub/UIEvents.h"

class EventManager {
public:
    EventManager() = delete;

    static inline ::UIEvents UIEvents;
    static inline ::PlayerEvents PlayerEvents;
    static inline ::OfficeEvents OfficeEvents;
    static inline ::TimeEvents TimeEvents;
    static inline ::TravelEvents TravelEvents;
    static inline ::TaxEvents TaxEvents;
    static inline ::AudioEvents AudioEvents;
    static inline ::SkillEvents SkillEvents;
    static inline ::GameObjectAnimationEvents GameObjectAnimationEvents;
    static inline ::LuxuryEvents LuxuryEvents;
    static inline ::MissionEvents MissionEvents;

    static inline engine::Getter<::MainMenu*> MainMenu;
    static inline engine::Getter<::GameManager*> GameManager;
    static inline engine::Getter<::GameSaver*> GameSaver;
    static inline engine::Getter<::BankManager*> BankManager;
    static inline engine::Getter<::TutorialManager*> TutorialManager;
    static inline engine::Getter<::DecorationManager*> DecorationManager;
    static inline engine::Getter<::DragRaceCityManager*> DragRaceCityManager;
    static inline engine::Getter<::Computer*> Computer;
    static inline engine::Getter<::CarAuctionManager*> CarAuctionManager;
    static inline engine::Getter<::ExpertiseManager*> ExpertiseManager;
    static inline engine::Getter<::FreeGifts*> FreeGifts;
    static inline engine::Getter<::NTPServer*> NTPServer;
    static inline engine::Getter<::CasePurchasing*> CasePurchasing;
    static inline engine::Getter<::RepairMainArea*> RepairMainArea;
    static inline engine::Action<ICar*, int> AddCarToRepairArea;
    static inline engine::Getter<std::vector<bool>> GetEmptyRepairArea;

    static inline engine::Action<std::string, float> NewNotification;
    static inline engine::Action<hub::TutorialID> InteractTutorialItem;
    static inline engine::Action<> ControlTrash;
    static inline engine::Action<hub::Settings*> UpdateSettings;
    static inline engine::Action<SteamAchievementID> SetAchievement;
    static inline engine::Action<ServiceStatsID> AddStats;
    static inline engine::Action<ServiceStatsID, int> AddStatsWithValue;
    static inline engine::Action<ServiceStatsID, int> SetStats;
    static inline engine::Action<std::string> MenuWarningNotification;
    static inline engine::Action<> OnRewardLoadFailed;
    static inline engine::Action<> OnSetCurrentGiftPart{[] {}};
    static inline engine::Action<hub::InterstitialAdType> OnShowInterstitialAd{
        [](hub::InterstitialAdType) {}};
    static inline engine::Action<> OnSuccessfulWatchingDecorationAd{[] {}};
    static inline engine::Action<> OnSuccessfulWatchingRepairAd{[] {}};
    // The scene's input-mode switch (InputManager while enabled), for the
    // clock and the game saver below the input layer.
    static inline engine::Action<hub::InputType> EnableInput;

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
