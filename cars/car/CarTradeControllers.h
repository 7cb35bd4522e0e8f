#pragma once
// The per-car trade controllers that a car's Setup state makes; trading
// books purchases, sales, auctions and customer visits through them. The car
// model knows them only through these interfaces: the car template adds a
// CarTradeLink component that makes the real ones, and a car without one
// gets the plain stand-ins below.
#include <memory>
#include <vector>

#include "model/cars/ICar.h"

class CarData;
#include "engine/core/Object.h"

// Books the purchase and sale of one car (trading's CarSellController).
class ICarSellController {
public:
    virtual ~ICarSellController() = default;
    virtual void Init(ICar* c) { car = c; }
    // Price in money; 0 for a car that cost no cash.
    virtual void OnBuy(float /*price*/) {}
    // A car won from a case; false when it could not be booked.
    virtual bool OnBuyCaseCar(float /*price*/) { return false; }
    virtual void EndTalkSeller() {}
    ICar* car = nullptr;
};

// Puts one car up at the auction house and books it when the player wins it
// (trading's CarAuctionController).
class ICarAuctionController {
public:
    virtual ~ICarAuctionController() = default;
    virtual void Init(ICar* c) { car = c; }
    // Gives the car its auction record and shows it in the hall.
    virtual void SetupAuctionCar(std::shared_ptr<CarData> /*record*/) {}
    // Price in money; 0 for a car bought with premium currency.
    virtual void OnBuyAuction(float /*price*/) {}
    ICar* car = nullptr;
};

class ICarCustomerController {
public:
    // One customer still to come for a car on sale (trading's
    // CustomerManager::CustomerData). Never saved.
    struct CustomerData {
        float comeTime = 0.0f;     // h, game clock of the visit (7 to 20)
        float tradePrice = 0.0f;   // money he offers
        bool isDeader = false;     // a low-ball customer
        ICar* car = nullptr;       // the car he comes for
    };
    using CustomerTime = CustomerData;
    virtual ~ICarCustomerController() = default;
    virtual void Init(ICar* c) { car = c; }
    // Replans the customers' visits of a car on sale from the given clock (game hours).
    virtual void UpdateCustomerTime(float /*clock*/) {}
    // The day's step for an owned car; trading plans the visits of a posted car.
    virtual void UpdateDailyCar() {}
    // Sends every scheduled customer away.
    virtual void AllCustomerToFree() { customerTimes.clear(); }
    std::vector<CustomerData> customerTimes;  // ascending by comeTime
    ICar* car = nullptr;
};

// An auction controller that books nothing (cars built without trading).
class PlainAuctionController : public ICarAuctionController {};
// A customer controller that plans no visits (cars built without trading).
class PlainCustomerController : public ICarCustomerController {};
// A sell controller that books nothing (cars built without trading).
class PlainSellController : public ICarSellController {};

// The seller figure of a car model (trading's CarSeller).
class ICarSeller : public engine::Behaviour {
public:
    // Set-up at the car's entry into Buyable.
    virtual void Init(ICar* c) { car = c; }
    // Ends a running talk at once and has the car destroyed.
    virtual void DestoryAfterTalking() { destroyAfterTalking = true; }
    ICar* car = nullptr;
    bool isTalking = false;
    bool destroyAfterTalking = false;
    bool isGiveOffer = false;
    float customerOfferPrice = 0;  // money
};

// A place that keeps buyable cars and destroys them when it closes (the town
// spawner, the weekly market); a bought car is taken off its list.
class BuyableCarPlace : public engine::MonoBehaviour {
public:
    virtual void ForgetCar(ICar* car) = 0;
};

// On the car template: makes the car's trade controllers at set-up.
class CarTradeLink : public engine::Behaviour {
public:
    virtual std::unique_ptr<ICarSellController> MakeSellController() const {
        return std::make_unique<PlainSellController>();
    }
    virtual std::unique_ptr<ICarCustomerController> MakeCustomerController() const {
        return std::make_unique<PlainCustomerController>();
    }
    virtual std::unique_ptr<ICarAuctionController> MakeAuctionController() const {
        return std::make_unique<PlainAuctionController>();
    }
};
