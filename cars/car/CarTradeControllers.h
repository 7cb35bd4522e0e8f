#pragma once
// The per-car trade controllers that a car's Setup state makes; trading
// books purchases, sales, auctions and customer visits through them.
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
    // Replans the customers' visits of a car on sale from the given clock (game hours).
    void UpdateCustomerTime(float /*clock*/) {}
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
