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
    // What the weekly bill, the tax panel and the game saver need of the
    // office, answered by the office while enabled: whether an employee is
    // hired, the cars in the yard, and placing the cars bought in the shop.
    engine::Getter<bool> HasEmployee;
    engine::Getter<std::vector<ICar*>> GetAllCars;
    engine::Action<> LoadIAPCars;
    // What the customer schedule needs of the office, answered while it is
    // enabled: whether its door is open to customers, and its fresh pick of
    // the car on sale whose first customer comes next (null when none has one).
    engine::Getter<bool> IsOpen;
    engine::Getter<ICar*> ChooseSellingCar;
};
