#pragma once
#include "base/hub/HubTypes.h"
#include "base/hub/SubHubFields.h"

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_OFFICE_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)            \
    GETTER(O, ::Office*, Office)                                                \
    /* The office's owned cars and yard for the layers below the office. */     \
    GETTER(O, ::IOfficeYard*, Yard)                                             \
    UNSET(O, BuyCar, ICar*)                                                     \
    UNSET(O, SellCar, ICar*)                                                    \
    UNSET(O, ToSellCar, ICar*)                                                  \
    UNSET(O, RemoveSellCar, ICar*)                                              \
    UNSET(O, StealCar, ICar*)                                                   \
    UNSET(O, UpdatedOfficeName, std::string)                                    \
    GETTER(O, ::TowManager*, TowManager)                                        \
    GETTER(O, ::ITowSlots*, TowSlots)                                           \
    UNSET(O, HireEmployee)                                                      \
    UNSET(O, OnTakePhotoOfPurchasedCar, ICar*)                                  \
    UNSET(O, OnDeletePhotoOfSelledCar, ICar*)                                   \
    UNSET(O, OnDeleteAllCarScreenshots)                                         \
    UNSET(O, OnSellCarByInventoryPanel)                                         \
    EMPTY(O, OnOfficeDoorOpen, bool)                                            \
    EMPTY(O, OnOfficeUpgrade, int)                                              \
    EMPTY(O, OnOfficeInsideArea, OfficeInsideArea*)                             \
    /* What the weekly bill, the tax panel and the game saver need of the */    \
    /* office, answered by the office while enabled: whether an employee is */  \
    /* hired, the cars in the yard, and placing the cars bought in the shop. */ \
    GETTER(O, bool, HasEmployee)                                                \
    GETTER(O, std::vector<ICar*>, GetAllCars)                                   \
    GETTER(O, std::string, GetOfficeName)                                       \
    UNSET(O, LoadIAPCars)                                                       \
    /* What the customer schedule needs of the office, answered while it is */  \
    /* enabled: whether its door is open to customers, and its fresh pick of */ \
    /* the car on sale whose first customer comes next (null when none). */     \
    GETTER(O, bool, IsOpen)                                                     \
    GETTER(O, ICar*, ChooseSellingCar)                                          \
    /* The auction house's bookings, answered by the office while enabled: */  \
    /* a won car joins the owned cars, the player's car put up leaves them, */ \
    /* and the office and game-manager files are written. */                   \
    UNSET(O, AddAuctionCar, ICar*)                                              \
    UNSET(O, RemoveAuctionCar, ICar*)                                           \
    UNSET(O, SaveOfficeAndGameManager)

class OfficeEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_OFFICE_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(OfficeEvents)
