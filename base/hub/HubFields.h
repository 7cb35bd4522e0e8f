#pragma once
// Every top-level field of EventManager, written once. The hub declares its
// fields from this list, resets them from it and the hub test checks the
// starting state of each from it, so a new field cannot be left out of any.
//   SUB(name, FIELDS)     a sub-hub, reset to a fresh one; FIELDS lists its
//                         own fields (see SubHubFields.h)
//   GETTER(type, name)    a getter, starts unset
//   UNSET(name, args...)  a channel with no handler
//   EMPTY(name, args...)  a channel that starts with one empty handler
#define CARLOT_HUB_FIELDS(SUB, GETTER, UNSET, EMPTY)                       \
    SUB(UIEvents, CARLOT_UI_EVENTS_FIELDS)                                 \
    SUB(PlayerEvents, CARLOT_PLAYER_EVENTS_FIELDS)                         \
    SUB(OfficeEvents, CARLOT_OFFICE_EVENTS_FIELDS)                         \
    SUB(TimeEvents, CARLOT_TIME_EVENTS_FIELDS)                             \
    SUB(TravelEvents, CARLOT_TRAVEL_EVENTS_FIELDS)                         \
    SUB(TaxEvents, CARLOT_TAX_EVENTS_FIELDS)                               \
    SUB(AudioEvents, CARLOT_AUDIO_EVENTS_FIELDS)                           \
    SUB(SkillEvents, CARLOT_SKILL_EVENTS_FIELDS)                           \
    SUB(GameObjectAnimationEvents, CARLOT_ANIMATION_EVENTS_FIELDS)         \
    SUB(LuxuryEvents, CARLOT_LUXURY_EVENTS_FIELDS)                         \
    SUB(MissionEvents, CARLOT_MISSION_EVENTS_FIELDS)                       \
    GETTER(::MainMenu*, MainMenu)                                          \
    GETTER(::GameManager*, GameManager)                                    \
    GETTER(::GameSaver*, GameSaver)                                        \
    GETTER(::BankManager*, BankManager)                                    \
    GETTER(::TutorialManager*, TutorialManager)                            \
    GETTER(::DecorationManager*, DecorationManager)                        \
    GETTER(::DragRaceCityManager*, DragRaceCityManager)                    \
    GETTER(::Computer*, Computer)                                          \
    GETTER(::CarAuctionManager*, CarAuctionManager)                        \
    GETTER(::ExpertiseManager*, ExpertiseManager)                          \
    GETTER(::FreeGifts*, FreeGifts)                                        \
    GETTER(::NTPServer*, NTPServer)                                        \
    GETTER(::CasePurchasing*, CasePurchasing)                              \
    GETTER(::RepairMainArea*, RepairMainArea)                              \
    GETTER(::IRepairBays*, RepairBays)                                     \
    UNSET(NewNotification, std::string, float)                             \
    UNSET(InteractTutorialItem, hub::TutorialID)                           \
    UNSET(ControlTrash)                                                    \
    UNSET(UpdateSettings, hub::Settings*)                                  \
    UNSET(SetAchievement, SteamAchievementID)                              \
    UNSET(AddStats, ServiceStatsID)                                        \
    UNSET(AddStatsWithValue, ServiceStatsID, int)                          \
    UNSET(SetStats, ServiceStatsID, int)                                   \
    UNSET(MenuWarningNotification, std::string)                            \
    UNSET(OnRewardLoadFailed)                                              \
    EMPTY(OnSetCurrentGiftPart)                                            \
    EMPTY(OnShowInterstitialAd, hub::InterstitialAdType)                   \
    EMPTY(OnSuccessfulWatchingDecorationAd)                                \
    EMPTY(OnSuccessfulWatchingRepairAd)                                    \
    /* The scene's input-mode switch (InputManager while enabled): the */  \
    /* channel for the layers that may include the input, the interface */ \
    /* for the clock and the game saver below it. */                       \
    UNSET(EnableInput, hub::InputType)                                     \
    GETTER(::IInputModes*, InputModes)
