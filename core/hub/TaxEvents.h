/*
 * Tax requests go out as actions; manager and record come from getters.
 */
#pragma once
#include "core/hub/HubTypes.h"

class TaxEvents {
public:
    engine::Getter<::TaxManager*> TaxManager;
    engine::Action<> PayToTaxs;
    engine::Getter<hub::Tax*> GetTaxs;
    engine::Action<hub::TaxType, float> AddTax;
};
