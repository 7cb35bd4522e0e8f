#pragma once
#include <vector>

#include "base/hub/SubHubFields.h"

class ICar;
class IOfficeYard;
class ITowSlots;
class Office;
class OfficeInsideArea;
class TowManager;

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_OFFICE_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)            \
    GETTER(O, ::Office*, Office)                                                \
    /* The office's owned cars and yard for the layers below the office. */     \
    GETTER(O, ::IOfficeYard*, Yard)                                             \
    UNSET(O, BuyCar, ICar*)                                                     \
    UNSET(O, SellCar, ICar*)                                                    \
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
    /* Answered by the office while enabled: whether an employee is hired, */  \
    /* the owned cars, and its fresh pick of the car on sale whose first */     \
    /* customer comes next (null when none). */                                 \
    GETTER(O, bool, HasEmployee)                                                \
    GETTER(O, std::vector<ICar*>, GetAllCars)                                   \
    GETTER(O, ICar*, ChooseSellingCar)

class OfficeEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_OFFICE_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(OfficeEvents)
