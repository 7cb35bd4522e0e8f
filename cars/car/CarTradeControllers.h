#pragma once
// The per-car trade controllers that a car's Setup state makes; trading
// books purchases, sales, auctions and customer visits through them.
#include <vector>

#include "cars/ICar.h"

class CarSellController {
public:
    void Init(ICar* c) { car = c; }
    ICar* car = nullptr;
};

class CarAuctionController {
public:
    ICar* car = nullptr;
};

class CarCustomerController {
public:
    struct CustomerTime {
        float comeTime = 0.0f;  // h, game clock of the visit
    };
    // Replans the customers' visits of a car on sale from the given clock (game hours).
    void UpdateCustomerTime(float /*clock*/) {}
    // The day's step for an owned car; trading plans the visits of a posted car.
    void UpdateDailyCar() {}
    // Sends every scheduled customer away.
    void AllCustomerToFree() { customerTimes.clear(); }
    std::vector<CustomerTime> customerTimes;  // ordered by arrival
    ICar* car = nullptr;
};

// The seller figure of a car model; trading draws what it shows.
class CarSeller : public engine::Behaviour {
public:
    void Init(ICar* c) { car = c; }
    ICar* car = nullptr;
    bool isGiveOffer = false;
    float customerOfferPrice = 0;  // money
};
