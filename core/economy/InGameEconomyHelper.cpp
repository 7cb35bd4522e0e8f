/*
 * Turns a car's condition, age, kits and wheels into a correction to be added to its market value.
 * RawBuyCorrection sums the terms; wear and age count as negative amounts, kits and wheels are
 * added on top. The buy and sell totals limit that sum so that it cannot take away more than the
 * market value. The other methods give single terms, with the same arithmetic as the sum.
 */
#include "core/economy/InGameEconomyHelper.h"

#include <algorithm>

#include "core/economy/EconomyData.h"
#include "core/economy/WheelPrices.h"

using Kit = CarData::CarKit;
using Level = CarData::CarLevel;

// The bracket comes to 0.49 of the market value and the division makes it a small negative step:
// 10000 gives -49. Damage and paint amounts scale this step in RawBuyCorrection.
float InGameEconomyHelper::DamagedPriceCalculating(float mv) {
    return (mv * 0.5f + mv / -100.0f) / -100.0f;
}
float InGameEconomyHelper::PaintedPriceCalculating(float mv) {
    return (mv * 0.5f + mv / -100.0f) / -100.0f;
}

// Takes off 5 % of the market value per 150000 miles, in proportion: 30000 miles on a car worth
// 10000 give -100.
float InGameEconomyHelper::MilePriceCalculating(float mv, float currentMile) {
    return currentMile / 150000.0f * 5.0f * mv / -100.0f;
}

float InGameEconomyHelper::YearPriceCalculating(float mv, int minYear, int maxYear, int currentYear) {
    // One model year leaves no span to divide by.
    if (minYear == maxYear) return 0.0f;
    // Runs from 0 for the newest year to 1 for the oldest, which costs 10 %. For 2010 to 2020, a
    // 2015 car has a share of 0.5 and loses 500 of 10000.
    const float share = (static_cast<float>(currentYear) - static_cast<float>(maxYear)) /
                        (static_cast<float>(minYear) - static_cast<float>(maxYear));
    return mv * (share * 10.0f) / -100.0f;
}

float InGameEconomyHelper::GetTurboPrice(float mv, float percent) {
    return mv * percent / 100.0f;
}
float InGameEconomyHelper::GetNitroPrice(float mv, float percent) {
    return mv * percent / 100.0f;
}
float InGameEconomyHelper::GetABSPrice(float mv, float percent) {
    return mv * percent / 100.0f;
}
float InGameEconomyHelper::GetTCSPrice(float mv, float percent) {
    return mv * percent / 100.0f;
}
float InGameEconomyHelper::GetDriftKitPrice(float mv, float percent) {
    return mv * percent / 100.0f;
}
float InGameEconomyHelper::GetRacingKitPrice(float mv, float percent) {
    return mv * percent / 100.0f;
}

bool InGameEconomyHelper::CheckKitAvaliable(const CarData& car, Kit kit) {
    const bool factory =
        std::find(car.defaultKits.begin(), car.defaultKits.end(), kit) != car.defaultKits.end();
    return !factory && car.CheckHaveKit(kit);
}

float InGameEconomyHelper::GetQualityMultiplier(Level level, const EconomyData& e) {
    switch (level) {
        case Level::High:
            return e.highCarLevelPercent;
        case Level::Mid:
            return e.mediumCarLevelPercent;
        case Level::Low:
            return e.lowCarLevelPercent;
        case Level::VeryLow:
            return e.veryLowCarLevelPercent;
        case Level::Ultra:
            return e.ultraCarLevelPercent;
        case Level::AuctionUltra:
            return e.auctionUltraCarLevelPercent;
        default:
            // A neutral factor: a level not listed keeps the plain wheel price.
            return 1.0f;
    }
}

float InGameEconomyHelper::RawBuyCorrection(const CarData& car, const EconomyData& e) {
    const float mv = car.marketValue;
    const float base = (mv * 0.5f + mv / -100.0f) / -100.0f;
    const float damage = base * car.damageValue * e.damagePriceDecreasePercent;
    const float paint = base * car.paintValue * e.paintPriceDecreasePercent;
    const float mile = car.mileage / 150000.0f * 5.0f * mv / -100.0f;
    const float year = YearPriceCalculating(mv, car.minYear, car.maxYear, car.year);
    float sum = damage + paint + mile + year;
    const std::pair<Kit, float> kits[] = {
        {Kit::Turbo, e.turboPricePercent},       {Kit::Nos, e.nitroPricePercent},
        {Kit::ABS, e.absPricePercent},           {Kit::TCS, e.tcsPricePercent},
        {Kit::DriftKit, e.driftKitPricePercent}, {Kit::RacingKit, e.racingKitPricePercent}};
    for (auto [kit, percent] : kits)
        if (CheckKitAvaliable(car, kit)) sum += mv * percent / 100.0f;
    // The level value is a factor here, not a percentage. The wheel price may come from the tuning
    // bay in the scene, so the result can depend on more than the two arguments.
    sum += GetQualityMultiplier(car.level, e) * WheelPrices::Scene(car.wheelModelType);
    return sum;
}

float InGameEconomyHelper::CalculateTotalCarValueForBuy(const CarData& car, const EconomyData& e) {
    return std::max(RawBuyCorrection(car, e), -car.marketValue);
}

float InGameEconomyHelper::CalculateTotalCarValueForSell(const CarData& car, const EconomyData& e) {
    // The tuning cost is added before the limit, so it can offset a deep deduction: at a market
    // value of 10000, a raw -12000 plus 3000 gives -9000, while buying stops at -10000.
    return std::max(RawBuyCorrection(car, e) + car.newTuningModifiedIncurred, -car.marketValue);
}
