#pragma once
// The main-menu scene: loads the save behind the loading panel, sends a player
// without a started game into the town, and otherwise shows the profile with
// continue, new game, the shop, the free gift, the rewarded ads, the daily
// rewards, the offer chain and sign-out. Also its small companions: the
// "saved" notice, the one-time menu tutorial and the warning handler.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

struct GameData;
struct HC_Economy;
class CarsData;
class HVUserData;

class MainMenu : public engine::MonoBehaviour {
public:
    std::shared_ptr<GameData> data;
    std::shared_ptr<HC_Economy> hcEconomy;
    std::shared_ptr<CarsData> carsData;
    engine::Ref<engine::Button> loadGameBttn;
    bool firstMainMenuEntry = false;
    engine::Ref<engine::Text> jdmPackPanelPriceText;

    engine::Ref<engine::GameObject> newGamePanel;
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::GameObject> dataWarningPanel;
    engine::Ref<engine::GameObject> rewardedAdsPanel;
    engine::Ref<engine::GameObject> rewardVideoFailedPanel;
    engine::Ref<engine::GameObject> savePanel;
    engine::Ref<engine::GameObject> restorePurchasesButton;
    engine::Ref<engine::CanvasGroup> shopButtonCanvasGroup;
    engine::Ref<engine::CanvasGroup> dailyRewardsCanvasGroup;
    engine::Ref<engine::CanvasGroup> jdmPackPanel;
    engine::Ref<engine::CanvasGroup> crestClubCanvasGroup;
    engine::Ref<engine::CanvasGroup> starterPackCanvasGroup;
    engine::Ref<engine::CanvasGroup> iapPanelCanvasGropup;
    engine::Ref<engine::CanvasGroup> freeGiftsCanvasGroup;
    engine::Ref<engine::Text> welcomeUserNameText;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> boughtCarText;
    engine::Ref<engine::Text> soldCarText;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> hvCoinText;
    engine::Ref<engine::Text> myCarsCashText;
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::GameObject> crestClubIcon;
    engine::Ref<engine::Button> crestClubMenuButton;
    engine::Ref<engine::GameObject> removeAdsButton;
    engine::Ref<engine::GameObject> subscriptionButton;
    engine::Ref<engine::GameObject> dailyRewardAnimator;
    engine::Ref<engine::GameObject> caseAnimator;
    engine::Ref<engine::GameObject> removeAdsAnimator;
    // What went wrong with the save or the cloud, shown on the menu.
    engine::Ref<engine::Text> statusText;
    // The profile and buttons, hidden until the save is in.
    engine::Ref<engine::GameObject> menuRoot;
    HVUserData* userData = nullptr;

    // The save could not be read: the files stay, nothing is reset.
    bool saveUnreadable = false;
    bool newGameRunning = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Loading and profile.
    void RefreshCurrencyData();
    void GetCashData() { RefreshCurrencyData(); }
    void GetHVCoinData();
    void SaveCashData();
    void GetInventoryItems();
    void GetInventoryItemsForCarsData();
    void LoadAndShowImage();

    // Buttons.
    void LoadGame();
    void NewGame();
    void YesNewGame();
    void NoNewGame();
    void SignOut();
    void Exit();
    void OpenMarketPanel();
    void CloseMarketPanel();
    void OpenIAPPanelScrollSection(int index);
    void OpenFreeGiftPanel();
    void CloseFreeGiftPanel();
    void OpenRewardAds();
    void OpenDailyRewards();
    void CloseDailyRewardPanel();
    void OpenJDMPackPanel();
    void CloseJDMPackPanel();
    void OpenJDMPack();
    void OpenCrestClubMenuPanel();
    void CloseCrestClubMenuPanel();
    void OpenStarterPackPanel();
    void CloseStarterPackPanel();
    void NextInfo();
    void MenuSoundVolume(float volume);
    void OpenSteam();
    void OpenUpdates();
    void OpenDiscord();
    void GiveHVCoin();

    // Hub handlers.
    void OnCooldownTimerUpdated();
    void SetMainMenuSavePanel();
    void SetCrestClubMembersIcon(bool member);

    // A game counts as started when the record says so (the buttons' test).
    bool IsGameStarted() const;
    // Keys the sign-out deletes.
    static const std::vector<std::string>& SignOutKeys();
    // The web addresses of the three link buttons.
    static constexpr const char* kStorePage = "https://carlot.example.org/";
    static constexpr const char* kUpdatesPage = "https://carlot.example.org/news";
    static constexpr const char* kChatPage = "https://carlot.example.org/chat";
    // The game files left out at start (damaged controls, assets, language
    // tables), in English: the English table itself may be what is missing.
    static std::string GameFilesNotice();

private:
    engine::Coroutine Opening();
    engine::Coroutine NewGameProgress();
    engine::Coroutine Animators();
    void UpdateMyData();
    void ShowStatus(const std::string& text);
    // The text with the settings' fallback notice after it, once.
    static std::string WithSettingsNotice(const std::string& text);
    void ShowMenu();
    bool WriteNewGame();
};

// Hides itself a second after it is shown.
class MainMenuSavePanel : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void SetDisable();

private:
    engine::Coroutine HideLater();
};

// Shows the menu tutorial panels on the very first visit of the menu.
class MainMenuTutorialHandler : public engine::MonoBehaviour {
public:
    static constexpr const char* kKey = "mm_tutorial_key";
    std::vector<engine::Ref<engine::GameObject>> tutorialPanels;
    std::string mainMenuTutorialKey;  // kept for the scene; the key used is kKey

    void Start() override;
};

// Shows warnings sent through EventManager.MenuWarningNotification.
class MenuWarningHandler : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> menuWarningPanel;
    engine::Ref<engine::Text> warningText;

    void Start() override;
    void OnDestroy() override;
    void ShowWarningNotification(std::string text);
};

// Keyboard and gamepad for a column of buttons: up/down (arrows, W/S, d-pad,
// left stick) move the focus over the shown and usable buttons, Enter, Space
// or the pad's south button press the focused one.
class MenuNavigator : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Button>> buttons;
    // While one of these (an overlay over the column) is shown, this column does not react.
    std::vector<engine::Ref<engine::GameObject>> blockers;

    void Update() override;
    // Moves the focus by `step` (wrapping); returns the focused button or null.
    engine::Button* Move(int step);
    engine::Button* Focused() const;

private:
    bool stickHeld_ = false;
};
