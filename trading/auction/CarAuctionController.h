#pragma once
// Puts a car up in an auction room and books it when the player wins it.
#include <memory>

#include "cars/car/CarTradeControllers.h"

class CarData;
class CarSettings;

class CarAuctionController : public ICarAuctionController {
public:
    ::CarSettings* carSettings() const;
    void SetupAuctionCar(std::shared_ptr<CarData> record) override;
    // Books the purchase at the price paid in cash (0 for premium currency).
    void OnBuyAuction(float price) override;
};
