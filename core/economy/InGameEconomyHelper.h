#pragma once
// Corrections that trading adds to a car's market value, and their single
// terms as the trading and service panels show them.
#include "model/cars/CarData.h"

class EconomyData;

class InGameEconomyHelper {
public:
    static float DamagedPriceCalculating(float carMarketValue);
    static float PaintedPriceCalculating(float carMarketValue);
    static float MilePriceCalculating(float carMarketValue, float currentMile);
    // 0 for a model whose first and last year are the same.
    static float YearPriceCalculating(float carMarketValue, int minYear, int maxYear, int currentYear);
    static float GetTurboPrice(float carMarketValue, float percent);
    static float GetNitroPrice(float carMarketValue, float percent);
    static float GetABSPrice(float carMarketValue, float percent);
    static float GetTCSPrice(float carMarketValue, float percent);
    static float GetDriftKitPrice(float carMarketValue, float percent);
    static float GetRacingKitPrice(float carMarketValue, float percent);
    // The kit was fitted after the factory (factory kits add no value).
    static bool CheckKitAvaliable(const CarData& carData, CarData::CarKit kit);
    static float GetQualityMultiplier(CarData::CarLevel level, const EconomyData& economyData);

    // Corrections to add to the market value. Never below -marketValue, so
    // the resulting value is never negative.
    static float CalculateTotalCarValueForBuy(const CarData& carData, const EconomyData& economyData);
    static float CalculateTotalCarValueForSell(const CarData& carData, const EconomyData& economyData);

private:
    static float RawBuyCorrection(const CarData& carData, const EconomyData& economyData);
};
