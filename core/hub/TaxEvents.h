#pragma once
#include "core/hub/HubTypes.h"

class TaxEvents {
public:
    engine::Getter<::TaxManager*> TaxManager;
    engine::Action<> PayToTaxs;
    engine::Getter<::TaxManager::Tax*> GetTaxs;
    engine::Action<::TaxManager::TaxType, float> AddTax;
};
