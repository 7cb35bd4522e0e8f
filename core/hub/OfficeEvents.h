#pragma once
#include "core/hub/HubTypes.h"

class OfficeEvents {
public:
    engine::Getter<::Office*> Office;
    engine::Action<ICar*> BuyCar;
    engine::Action<ICar*> SellCar;
    engine::Action<ICar*> ToSellCar;
    engine::Action<ICar*> RemoveSellCar;
    engine::Action<ICar*> StealCar;
    engine::Action<std::string> UpdatedOfficeName;
    engine::Getter<::TowManager*> TowManager;
    engine::Action<ICar*, int> AddToCarTowSlot;
    engine::Getter<std::vector<bool>> GetTowSlotStates;
    engine::Action<> HireEmployee;
    engine::Action<ICar*> OnTakePhotoOfPurchasedCar;
    engine::Action<ICar*> OnDeletePhotoOfSelledCar;
    engine::Action<> OnDeleteAllCarScreenshots;
    engine::Action<> OnSellCarByInventoryPanel;
    engine::Action<bool> OnOfficeDoorOpen{[](bool) {}};
    engine::Action<int> OnOfficeUpgrade{[](int) {}};
    engine::Action<OfficeInsideArea*> OnOfficeInsideArea{[](OfficeInsideArea*) {}};
};
