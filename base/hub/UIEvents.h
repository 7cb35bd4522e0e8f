/*
 * Lets game code ask for panels, cursor changes and other interface updates without knowing the
 * classes that show them. Requests go through the channels of one shared instance,
 * EventManager::UIEvents, with the panel's id and its data as arguments where needed. Channels
 * listed as EMPTY can be raised before a listener exists and then do nothing; those listed as
 * UNSET start with no handler.
 */
#pragma once
#include <string>

#include "base/hub/PanelData.h"
#include "base/hub/PanelID.h"
#include "base/hub/SubHubFields.h"
#include "base/hub/TaxType.h"
#include "base/hub/WaypointID.h"

// These types cross the hub only as pointers, so declaring them keeps the interface and race
// headers out of every file that raises a panel event.
class DragRaceManager;
class DragRaceStreetRacerController;
class ICar;
class MyHouse;
class TopSpeedPistEntryer;
class UI_Manager;

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_UI_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)              \
    GETTER(O, UI_Manager*, UIManager)                                         \
    UNSET(O, OpenPanelEvent, PanelID, PanelData)                              \
    UNSET(O, EnterCar, bool)                                                  \
    UNSET(O, CloseJoystick, bool)                                             \
    UNSET(O, CloseGamePanel, bool)                                            \
    UNSET(O, OpenDriveCarPanel, ICar*)                                        \
    UNSET(O, OpenGasStationPanel)                                             \
    UNSET(O, OpenBuyHousePanel, MyHouse*)                                     \
    UNSET(O, OpenBlackMarketPanel)                                            \
    UNSET(O, OpenDragRaceEntryPanel, PanelID, DragRaceStreetRacerController*) \
    UNSET(O, OpenDragRacePanel, DragRaceManager*)                             \
    UNSET(O, OpenTopSpeedPanel, PanelID, TopSpeedPistEntryer*)                \
    EMPTY(O, OnOpenNewTaxSystemPanel, PanelID, hub::Tax*)                     \
    EMPTY(O, OnOpenAuctionTicketSellerPanel, PanelID)                         \
    EMPTY(O, OnOpenLuxuryCarPartPanel, PanelID, PanelData)                    \
    UNSET(O, OpenCursor, bool)                                                \
    UNSET(O, OpenWaypointPanel, engine::Transform*, hub::WaypointID)          \
    UNSET(O, OpenToolTip, std::string)                                        \
    UNSET(O, ToGame)                                                          \
    EMPTY(O, OnSetMainMenuSavePanel)                                          \
    UNSET(O, OnCableCarSystem, bool)                                          \
    EMPTY(O, OnOpenDailyRewardPanel)                                          \
    EMPTY(O, OnSetNextGearUI, std::int16_t)                                   \
    EMPTY(O, OnOpenBronzeCaseByAd)                                            \
    EMPTY(O, OnGetFreeReward, bool)                                           \
    EMPTY(O, OnSetCrestClubMembersIcon, bool)                                 \
    EMPTY(O, OnTabletStateChanged, bool)                                      \
    EMPTY(O, OnScrollToSection, int)                                          \
    EMPTY(O, OnShowRemoveAdPanel)                                             \
    EMPTY(O, OnPlayConfettiParticles)                                         \
    EMPTY(O, OnDoubleItDailyRewardAdShowed)                                   \
    EMPTY(O, OnCarPurchaseConfirmationRequested, int, int, std::string)       \
    EMPTY(O, OnCarPurchasingConfirmed, int)

// The PanelID alias has to come before the field list, which names that type without its
// namespace; hub::Tax and hub::WaypointID are written out in full instead.
class UIEvents {
public:
    using PanelID = hub::PanelID;

    // Each entry becomes one public member: OpenPanelEvent turns into engine::Action<PanelID,
    // PanelData>, and an entry without arguments, such as ToGame, into engine::Action<>.
    CARLOT_SUB_HUB_DECLARE(CARLOT_UI_EVENTS_FIELDS)
};

// The instance is inline, so every file that includes this header shares the same object and its
// handlers.
CARLOT_SUB_HUB_INSTANCE(UIEvents)
