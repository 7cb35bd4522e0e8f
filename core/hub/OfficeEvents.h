#pragma once
#include "core/hub/HubTypes.h"

class OfficeEvents {
public:
    engine::Getter<::Office*> Office;
    // What the weekly bill and the tax panel read of the office, set by it.
    engine::Getter<std::vector<ICar*>> AllCars;
    engine::Getter<bool> HaveEmployee;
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
