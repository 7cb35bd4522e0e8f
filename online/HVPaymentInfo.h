#pragma once
// Premium-currency prices (whole coins) of cars, auction buy-outs and services.
#include <memory>

#include "model/cars/NewTuningCarData.h"
#include "base/hub/CarLevel.h"
#include "engine/core/Json.h"

class HVPaymentInfo {
public:
    static constexpr const char* kPath = "HVPaymentInfo";

    // Cars at a seller, by level.
    int carVeryLowAmount = 0, carLowAmount = 0, carMidAmount = 0, carHighAmount = 0, carUltraAmount = 0;
    // Auction buy-out, by level.
    int auctionCarVeryLowAmount = 0, auctionCarLowAmount = 0, auctionCarMidAmount = 0, auctionCarHighAmount = 0,
        auctionCarUltraAmount = 0, auctionCarAuctionUltraAmount = 0;
    // Services.
    int repairAmount = 5, fuelAmount = 2, washAmount = 2, paintAmount = 4, paintCar = 8, paintPolish = 4;
    // Tuning: kits, wheel set-up, front light, plate, the wheel-model price shown in the kit list.
    int tuningRacingKit = 25, tuningDriftKit = 25, tuningABS = 10, tuningTCS = 10, tuningTurbo = 20, tuningNos = 20;
    int wheelTuning = 5, tuningLight = 4, plate = 4, wheelModel = 10;
    // Body parts by tier; Common parts cost the rare price.
    int rarePrice = 20, epicPrice = 40, legendaryPrice = 80;

    int GetTuningPartHcPrice(TuningTierType tier) const {
        switch (tier) {
            case TuningTierType::Common:
            case TuningTierType::Rare: return rarePrice;
            case TuningTierType::Epic: return epicPrice;
            case TuningTierType::Legendary: return legendaryPrice;
        }
        return 0;  // a tier from a damaged record has no price
    }
    // Logs the asset as JSON (to copy it into the remote configuration).
    void WriteBackUp() const;

    // The premium price of a seller's car; every level has one (an auction-only
    // level takes its buy-out price), None has none (0).
    int SellerCarAmount(hub::CarLevel level) const {
        switch (level) {
            case hub::CarLevel::High: return carHighAmount;
            case hub::CarLevel::Mid: return carMidAmount;
            case hub::CarLevel::Low: return carLowAmount;
            case hub::CarLevel::VeryLow: return carVeryLowAmount;
            case hub::CarLevel::Ultra: return carUltraAmount;
            case hub::CarLevel::AuctionUltra: return auctionCarAuctionUltraAmount;
            default: return 0;
        }
    }
};

CARLOT_JSON(HVPaymentInfo, carVeryLowAmount, carLowAmount, carMidAmount, carHighAmount, carUltraAmount,
            auctionCarVeryLowAmount, auctionCarLowAmount, auctionCarMidAmount, auctionCarHighAmount,
            auctionCarUltraAmount, auctionCarAuctionUltraAmount, repairAmount, fuelAmount, washAmount, paintAmount,
            paintCar, paintPolish, tuningRacingKit, tuningDriftKit, tuningABS, tuningTCS, tuningTurbo, tuningNos,
            wheelTuning, tuningLight, plate, wheelModel, rarePrice, epicPrice, legendaryPrice)
