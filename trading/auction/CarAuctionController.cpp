/*
 * Hands a car's auction state to the car itself and books it when the player wins. Setup gives the
 * car its record and the Auction state; a win detaches it from the stage, stamps the price into
 * the record, adds that price to the day's spend and the car tax, passes the car to the yard, and
 * then sets it Idle and requests its photo. Both calls do nothing without a car.
 */
#include "trading/auction/CarAuctionController.h"

#include "base/hub/OfficeEvents.h"
#include "base/hub/TaxEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/CarSettings.h"
#include "model/office/IOfficeYard.h"
#include "engine/storage/PlayerPrefs.h"
#include "trading/CarSellController.h"

::CarSettings* CarAuctionController::carSettings() const { return car ? car->CarSettings() : nullptr; }

void CarAuctionController::SetupAuctionCar(std::shared_ptr<CarData> record) {
    if (!car) return;
    car->SetCarData(std::move(record));
    car->SetState(ICar::CarStateID::Auction);
}

// The cash itself is taken by the caller; a price of 0 leaves the daily spend total unchanged.
void CarAuctionController::OnBuyAuction(float price) {
    if (!car) return;
    if (engine::Transform* t = car->GetTransform()) t->SetParent(nullptr, true);
    auto data = car->GetCarData();
    if (data) data->buyPrice = price;
    using P = engine::PlayerPrefs;
    P::SetFloat(CarSellController::kDailySpend, P::GetFloat(CarSellController::kDailySpend, 0.0f) + price);
    // The day's bought-car count is the street's and the market's; auction wins stay out of it.
    if (EventManager::TaxEvents.AddTax.IsSet()) EventManager::TaxEvents.AddTax(hub::TaxType::Car, price);
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard) yard->AddAuctionCar(car);
    car->SetState(ICar::CarStateID::Idle);
    if (EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.IsSet())
        EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar(car);
    if (data) CarSellController::NotifyCarMissionEvent(MissionEventType::CarPurchased, data->level);
}

std::unique_ptr<ICarAuctionController> TradeControllersLink::MakeAuctionController() const {
    return std::make_unique<CarAuctionController>();
}
