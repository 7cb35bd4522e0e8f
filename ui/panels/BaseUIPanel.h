#pragma once
// Base of every full-screen panel. A panel component sits one level below the
// root object of its screen; showing and hiding act on that parent object.
#include <any>

#include "engine/core/Object.h"
#include "ui/input/InputManager.h"

class BaseUIPanel : public engine::MonoBehaviour {
public:
    enum class PanelID {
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
        DragEntryPanel = 31,
        DragRacePanel = 32,
        TopPistEntryPanel = 33,
        TopPistPanel = 34,
        NewTaxSystemPanel = 35,
        AuctionTicketSellerPanel = 36,
        LuxuryCarPartPanel = 37,
    };
    static constexpr int kPanelIDCount = 38;
    static const char* PanelIDName(PanelID id);

    PanelID panelID = PanelID::None;
    InputManager::InputType inputType = InputManager::InputType::GameUI;
    bool openGamePanel = false;
    bool useGamePanel = false;
    bool useBlur = false;  // kept for the scenes; nothing reads it
    bool showCursor = false;

    virtual void Init(const std::any& data);
    virtual void UpdatePanel();
    virtual void Open();
    virtual void Back();
    virtual void Close();

    // The screen's root object that Open/Back/Close show and hide (the
    // panel's own object when it has no parent).
    engine::GameObject* PanelRoot() const;
    bool IsShown() const;

protected:
    void SetShown(bool shown);
    // Subclasses close by returning to the game.
    static void RaiseToGame();
};

// The in-game HUD; never closed as the current panel.
class GamePanel : public BaseUIPanel {
public:
    void Back() override {}
    void Close() override {}
};
