#pragma once
// The single place where a car changes hands: the purchase from a seller (or
// the showroom, a case, the store, the developer panel), posting an owned car
// for sale and the booked sale to a customer.
#include <memory>

#include "cars/car/CarTradeControllers.h"
#include "base/hub/MissionEventType.h"
#include "base/hub/CarLevel.h"

class CarData;
class CarSettings;
class CarSeller;

class CarSellController : public ICarSellController {
public:
    // Keys of the day's statistics in the preference store.
    static constexpr const char* kDailySpend = "DailySpend";
    static constexpr const char* kDailyEarning = "DailyEarning";
    static constexpr const char* kDailyBoughtCar = "DailyBoughtCar";
    static constexpr const char* kDailySoldCar = "DailySoldCar";

    void Init(ICar* car) override;

    ::CarSettings* carSettings() const;
    std::shared_ptr<::CarData> CarData() const;
    CarSeller* seller() const;

    void StartTalkSeller();
    void EndTalkSeller() override;

    // Cash purchase. A price the cash does not cover is refused (false), as
    // the cash would only clamp at 0 and the car would come cheap.
    bool Book(float price);
    void OnBuy(float price) override { Book(price); }
    // Premium purchase; refused (false) when the balance does not cover it.
    bool OnBuyWithHc(int coins);
    bool OnBuyCaseCar(float price) override;
    void OnBuyForDevPanel();

    void ToSell(float price);
    void UnSell();
    void OnSell(float price);

    static void NotifyCarMissionEvent(MissionEventType type, hub::CarLevel level);

private:
    enum class Variant { Cash, Premium, Case, Dev };
    void BookPurchase(Variant v, float price, int coins);
};

// Makes trading's controllers for a car template.
class TradeControllersLink : public CarTradeLink {
public:
    std::unique_ptr<ICarSellController> MakeSellController() const override {
        return std::make_unique<CarSellController>();
    }
    std::unique_ptr<ICarCustomerController> MakeCustomerController() const override;
    std::unique_ptr<ICarAuctionController> MakeAuctionController() const override;
};
