/*
 * Channels through which gameplay code asks the interface to open panels or refresh widgets
 * without knowing the panel classes. Most openers pass a raw pointer to the object the panel works
 * on, so the hub owns none of those objects. Channels declared with an empty handler can be
 * invoked at any time; the others start unset and need an IsSet() test.
 */
#pragma once
#include "core/hub/HubTypes.h"

class UIEvents {
public:
    using PanelID = hub::PanelID;

    engine::Getter<UI_Manager*> UIManager;
    /* The payload is a std::any, and std::any_cast matches the stored type exactly: a pointer
       stored as a derived class cannot be read back as ICar*, so convert it before sending. */
    engine::Action<PanelID, PanelData> OpenPanelEvent;
    engine::Action<bool> EnterCar;
    engine::Action<bool> CloseJoystick;
    engine::Action<bool> CloseGamePanel;
    engine::Action<ICar*> OpenCarBuyPanel;
    engine::Action<Customer*> OpenCarSellPanel;
    engine::Action<bool> OpenSleepPanel;
    engine::Action<FastTravelArea*> OpenTravelPanel;
    engine::Action<ICar*> OpenDriveCarPanel;
    engine::Action<Tablet*> OpenTabletPanel;
    engine::Action<RepairArea*> OpenRepairPanel;
    engine::Action<WashArea*> OpenWashPanel;
    engine::Action<TuningArea*> OpenTuningPanel;
    engine::Action<> OpenGasStationPanel;
    engine::Action<PaintArea*> OpenPaintPanel;
    engine::Action<DecorationManager*> OpenDecarationPanel;
    engine::Action<MyHouse*> OpenBuyHousePanel;
    engine::Action<> OpenBlackMarketPanel;
    engine::Action<CarAuctionManager*> OpenAuctionPanel;
    /* The PanelID travels with the object, so one channel can serve more than one panel. */
    engine::Action<PanelID, DragRaceStreetRacerController*> OpenDragRaceEntryPanel;
    engine::Action<DragRaceManager*> OpenDragRacePanel;
    engine::Action<PanelID, TopSpeedPistEntryer*> OpenTopSpeedPanel;
    engine::Action<PanelID, hub::Tax*> OnOpenNewTaxSystemPanel{[](PanelID, hub::Tax*) {}};
    engine::Action<PanelID> OnOpenAuctionTicketSellerPanel{[](PanelID) {}};
    engine::Action<PanelID, PanelData> OnOpenLuxuryCarPartPanel{[](PanelID, PanelData) {}};
    engine::Action<bool> OpenSkillPanel;
    engine::Action<hub::PanelInfo*> OpenInfoPanel;
    engine::Action<ICar*> OpenCarInfoPanel;
    engine::Action<BlackjackGame*> OpenGamblingPanel;
    engine::Action<hub::CircleMenuSlots*> OpenCirclePanel;
    engine::Action<bool> OpenCursor;
    engine::Action<engine::Transform*, hub::WaypointID> OpenWaypointPanel;
    engine::Action<std::string> OpenToolTip;
    engine::Action<> ToGame;
    /* Defaults like this one belong to the member initialiser, so a newly constructed UIEvents, as
       made by EventManager::ResetForTests, has them again. */
    engine::Action<> OnSetMainMenuSavePanel{[] {}};
    engine::Action<bool> OnCableCarSystem;
    engine::Action<> OnOpenDailyRewardPanel{[] {}};
    engine::Action<std::int16_t> OnSetNextGearUI{[](std::int16_t) {}};
    engine::Action<> OnOpenBronzeCaseByAd{[] {}};
    engine::Action<bool> OnGetFreeReward{[](bool) {}};
    engine::Action<bool> OnSetCrestClubMembersIcon{[](bool) {}};
    engine::Action<bool> OnTabletStateChanged{[](bool) {}};
    engine::Action<int> OnScrollToSection{[](int) {}};
    engine::Action<> OnShowRemoveAdPanel{[] {}};
    engine::Action<> OnPlayConfettiParticles{[] {}};
    engine::Action<> OnDoubleItDailyRewardAdShowed{[] {}};
    engine::Action<int, int, std::string> OnCarPurchaseConfirmationRequested{[](int, int, std::string) {}};
    engine::Action<int> OnCarPurchasingConfirmed{[](int) {}};
};
