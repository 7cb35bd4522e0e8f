/*
 * Groups access to the tax manager, the current bill and the requests to pay or add tax in one
 * shared instance, EventManager::TaxEvents. The bill travels as a pointer, and all fields start
 * unset.
 */
#pragma once
#include "base/hub/SubHubFields.h"
#include "base/hub/TaxType.h"

class TaxManager;

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_TAX_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)     \
    GETTER(O, ::TaxManager*, TaxManager)                              \
    UNSET(O, PayToTaxs)                                               \
    GETTER(O, hub::Tax*, GetTaxs)                                     \
    UNSET(O, AddTax, hub::TaxType, float)

class TaxEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_TAX_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(TaxEvents)
