#pragma once
// The scene's panel registry and UI state: one current panel at a time, and
// for it the cursor, the input mode and whether the HUD shows. Also the
// pause screen, the escape key's meaning in the UI, respawn and the shop
// overlay's entry points.
#include <any>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"
#include "ui/panels/GameMode.h"
#include "ui/panels/MiniPanels.h"
#include "ui/panels/WaypointPanel.h"

class PausePanel;
class SkillManager;

class UI_Manager : public engine::MonoBehaviour {
public:
    // The UI state takes the number of the opened PanelID. From 31 on the
    // names sit one place later than the PanelID names.
    enum class State {
        None = 0,
        GamePanel = 1,
        BlackMarketPanel = 2,
        BuyCarPanel = 3,
        BuyHousePanel = 4,
        CarAuctionPanel = 5,
        CarlnfoPanel = 6,
        CircleMenu = 7,
        DecorationPanel = 8,
        DevPanel = 9,
        DrivePanel = 10,
        GamblingPanel = 11,
        GasStationPanel = 12,
        HomelessPanel = 13,
        InfoPanel = 14,
        InformationPanel = 15,
        NotificationPanel = 16,
        PaintPanel = 17,
        PassedOutA = 18,
        RepairPanel = 19,
        RightInformation = 20,
        SellCarPanel = 21,
        SkillPanel = 22,
        SleepPanel = 23,
        TabletPanel = 24,
        Tooltip = 25,
        TravelPanel = 26,
        TuningPanel = 27,
        TutorialPanel = 28,
        WashPanel = 29,
        Waypoint = 30,
        Pause = 31,
        DragEntryPanel = 32,
        DragRacePanel = 33,
        TopPistEntryPanel = 34,
        TopPistPanel = 35,
    };
    enum class MainState { None = 0, Game = 1, Pause = 2 };

    GameMode gameMode = GameMode::Normal;
    MainState mainState = MainState::None;
    State state = State::None;
    std::vector<engine::Ref<BaseUIPanel>> AllPanels;
    std::map<BaseUIPanel::PanelID, engine::Ref<BaseUIPanel>> panels;
    MiniPanels miniPanels;
    engine::Ref<BaseUIPanel> currentBasePanel;
    engine::Ref<engine::GameObject> mainPanels;
    engine::Ref<engine::CanvasGroup> mainPanel;  // the whole in-game UI; alpha 0 while paused
    engine::Ref<PausePanel> pausePanel;
    engine::Ref<GamePanel> gamePanel;
    // The tablet's screen root (a TabletMainPanel); the tablet in hand takes it once.
    engine::Ref<engine::MonoBehaviour> tabletPanel;
    engine::Ref<BaseUIPanel> skillPanel;
    engine::Ref<BaseUIPanel> devPanel;
    engine::Ref<engine::GameObject> waypointPanel;
    engine::Ref<engine::Transform> joystick;
    bool isCableCarStart = false;
    engine::Ref<engine::Transform> player;
    // On a track: where its manager puts the car back (its start).
    engine::Ref<engine::Transform> pistRespawnPoint;
    engine::Ref<engine::GameObject> restoreButton;
    engine::Ref<engine::GameObject> rewardVideoLoadFailPanel;
    engine::Ref<engine::CanvasGroup> removeAdPanelCanvasGroup;  // the remove-ads offer
    engine::Ref<engine::GameObject> removeAdButton;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OpenPanel(BaseUIPanel::PanelID id, std::any data);
    void OpenTicketSellerPanel(BaseUIPanel::PanelID id);
    void ClosePanel();
    void SetMainState(State newState);
    void UpdatePanel();
    void OpenCursor(bool show);
    void EnterCar(bool enter);
    void OpenPausePanel(bool on);
    void ClickEscape();
    void OpenSkillPanel(bool on);
    void ClickSkillPanel();
    void OpenDevPanel(bool on);
    void ClickDeveloperPanel();
    void OpenWaypoint(engine::Transform* target, WaypointPanel::Waypoint::WaypointID id);
    void CloseJoystick(bool show);
    void CloseGamePanel(bool show);
    void OnCableCarSystem(bool running);
    void OnCooldownTimerUpdated();
    void ShowRemoveAdPanel();
    void SetRemoveAdButton(bool member);

    // Buttons of the scene.
    void OpenIAPPanel(bool isFreeSection);
    void CloseIAPPanel();
    void OpenIAPPanelScrollSection(int index);
    void OpenRewardedVideo();
    void OpenMoneyRewardedVideo();
    void GoMainMenu();
    void SaveGame();
    void TurnCity();
    void ResetMyPos();
    void ResetMyTopPistPos();
    void SetPlayer(engine::Transform* t) { player = t; }

    // Number of the state (tests and logs).
    static int StateNumber(State s) { return static_cast<int>(s); }

private:
    void BuildRegistry();
    static void ApplyCursor(bool show);
};
