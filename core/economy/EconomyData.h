/*
 * Declares two economy assets as plain field sets with JSON lists, with static access to one
 * shared instance of each. EconomyData starts with its numbers at 0 and relies on loading to fill
 * them, while HV_CoreGameEconomy brings defaults of its own. Instance hands out a pointer to the
 * shared object, so a changed field is seen by every holder. Percent in a field name does not fix
 * the scale: some readers divide by 100 and others multiply directly, so check the formula before
 * changing a value.
 */
#pragma once
// The game's economy numbers: percents, prices and speeds, one shared asset
// ("CoreGameEconomy/EconomyData"); the remote configuration overwrites fields
// of the loaded instance in place.
#include <memory>
#include <vector>

#include "engine/core/Json.h"

class EconomyData {
public:
    // Used as a direct factor in InGameEconomyHelper, without a division by 100. At a market value
    // of 10000 the base is -49, so a damageValue of 10 and a setting of 2 give -980.
    // paintPriceDecreasePercent works the same way with paintValue.
    float damagePriceDecreasePercent = 0;
    float paintPriceDecreasePercent = 0;
    float damageBuyPriceDecreasePercent = 0;
    float paintBuyPriceDecreasePercent = 0;
    // Separate from turboPricePercent below, which is the one the car value correction reads; the
    // nitro, ABS, TCS, drift and racing fields are split in the same way.
    float turboBuyPriceDecreasePercent = 0;
    float nitroBuyPriceDecreasePercent = 0;
    float absBuyPriceDecreasePercent = 0;
    float tcsBuyPriceDecreasePercent = 0;
    float driftBuyPriceDecreasePercent = 0;
    float racingBuyPriceDecreasePercent = 0;
    // A true percentage of the market value: 5 on a car of 20000 adds 1000. The correction applies
    // it when the kit was fitted after the factory.
    float turboPricePercent = 0;
    float nitroPricePercent = 0;
    float absPricePercent = 0;
    float tcsPricePercent = 0;
    float driftKitPricePercent = 0;
    float racingKitPricePercent = 0;
    float repairDiscountSkillPercent = 0;
    float suspensionDiscountSkillPercent = 0;
    float lightDiscountSkillPercent = 0;
    float plateDiscountSkillPercent = 0;
    // A true percentage: with the price skill unlocked, 20 turns a wheel price of 500 into 400.
    float wheelDiscountSkillPercent = 0;
    float kitDiscountSkillPercent = 0;
    float gasDiscountSkillPercent = 0;
    // The six level values multiply the wheel price directly in the car value correction: 1.5 with
    // wheels at 400 adds 600. At the default of 0 the wheels add nothing.
    float veryLowCarLevelPercent = 0;
    float lowCarLevelPercent = 0;
    float mediumCarLevelPercent = 0;
    float highCarLevelPercent = 0;
    float ultraCarLevelPercent = 0;
    float auctionUltraCarLevelPercent = 0;
    float trade1SkillPercent = 0;
    float trade2SkillPercent = 0;
    float crestClubTradePercent = 0;
    float minCarBuyProfitPercent = 0;
    float maxCarBuyProfitPercent = 0;
    // This pair is spelled minCarSale and maxCarSell. The JSON list repeats the names exactly, so
    // a rename has to be made in both places.
    float minCarSaleProfitPercent = 0;
    float maxCarSellProfitPercent = 0;
    float deadCarTradeProfitPercent = 0;
    float washAreaSkillPercent = 0;
    float paintAllSkillPercent = 0;
    float polishSkillPercent = 0;
    float repairLowSpeedSkillPercent = 0;
    float repairHighSpeedSkillPercent = 0;
    float tuningLightPrice = 0;
    float suspensionPrice = 0;
    float platePrice = 0;
    float carWashPrice = 0;
    float carPaintPrice = 0;
    float carPolishPrice = 0;
    float travelPrice = 0;
    float driftMapTravelPrice = 0;
    float topSpeedMapTravelPrice = 0;
    float tabletPrice = 0;
    float hammerPrice = 0;
    float coffeePrice = 0;
    float auctionDailyTicketPrice = 0;
    float scrapSellUnitPrice = 0;
    std::vector<float> officeLevelPrices;
    std::vector<float> towLevelPrices;
    float employeeStartCash = 0;
    float employeeTax = 0;
    float officeWeeklyTax = 0;
    // Opening balance of a new game, read through GameManager::StartMoney. That method falls back
    // to another amount when the whole asset is missing, so a 0 in a loaded asset counts as a real
    // balance of 0.
    float startMoney = 0;
    float fuelPrice = 0;
    float nosPrice = 0;
    // Also the answer of GetRepairSpeedByCarTier for a tier it does not know.
    float veryLowRepairSpeed = 0;
    float lowRepairSpeed = 0;
    float midRepairSpeed = 0;
    float highRepairSpeed = 0;
    float ultraRepairSpeed = 0;
    float auctionUltraRepairSpeed = 0;

    EconomyData() {
        // Reserves capacity and adds no elements: both lists have size 0 until filled, so check
        // the size before indexing.
        officeLevelPrices.reserve(2);
        towLevelPrices.reserve(3);
    }

    // The shared instance, loaded on first use; while the asset is missing
    // every access logs "EconomyData not found in Resources folder!" and
    // gives null.
    static std::shared_ptr<EconomyData> Instance();
    // Tests: forget the loaded instance (or put one in its place).
    static void ResetForTests(std::shared_ptr<EconomyData> instance = nullptr);

    // carTier is a CarData::CarLevel as integer.
    float GetRepairSpeedByCarTier(int carTier) const;

    static constexpr const char* kResourcePath = "CoreGameEconomy/EconomyData";
};

// Names the fields one by one, so a field added to the class has to be added here as well.
CARLOT_JSON(EconomyData, damagePriceDecreasePercent, paintPriceDecreasePercent, damageBuyPriceDecreasePercent,
            paintBuyPriceDecreasePercent, turboBuyPriceDecreasePercent, nitroBuyPriceDecreasePercent,
            absBuyPriceDecreasePercent, tcsBuyPriceDecreasePercent, driftBuyPriceDecreasePercent,
            racingBuyPriceDecreasePercent, turboPricePercent, nitroPricePercent, absPricePercent,
            tcsPricePercent, driftKitPricePercent, racingKitPricePercent, repairDiscountSkillPercent,
            suspensionDiscountSkillPercent, lightDiscountSkillPercent, plateDiscountSkillPercent,
            wheelDiscountSkillPercent, kitDiscountSkillPercent, gasDiscountSkillPercent,
            veryLowCarLevelPercent, lowCarLevelPercent, mediumCarLevelPercent, highCarLevelPercent,
            ultraCarLevelPercent, auctionUltraCarLevelPercent, trade1SkillPercent, trade2SkillPercent,
            crestClubTradePercent, minCarBuyProfitPercent, maxCarBuyProfitPercent, minCarSaleProfitPercent,
            maxCarSellProfitPercent, deadCarTradeProfitPercent, washAreaSkillPercent, paintAllSkillPercent,
            polishSkillPercent, repairLowSpeedSkillPercent, repairHighSpeedSkillPercent, tuningLightPrice,
            suspensionPrice, platePrice, carWashPrice, carPaintPrice, carPolishPrice, travelPrice,
            driftMapTravelPrice, topSpeedMapTravelPrice, tabletPrice, hammerPrice, coffeePrice,
            auctionDailyTicketPrice, scrapSellUnitPrice, officeLevelPrices, towLevelPrices, employeeStartCash,
            employeeTax, officeWeeklyTax, startMoney, fuelPrice, nosPrice, veryLowRepairSpeed, lowRepairSpeed,
            midRepairSpeed, highRepairSpeed, ultraRepairSpeed, auctionUltraRepairSpeed)

// The older economy asset ("CoreGameEconomy/CoreGameEconomy"); nothing reads it.
class HV_CoreGameEconomy {
public:
    // New games take their balance from EconomyData::startMoney, so changing this number does not
    // change what a player starts with.
    float startMoney = 15000;
    std::vector<float> officeLevelPrices;
    std::vector<float> towLevelPrices;
    // Whole numbers here, while the fields of the same name in EconomyData are floats.
    int employeeStartCash = 500;
    int employeeTax = 500;
    float officeWeeklyTax = 20000;
    float crestCafeBeerPrice = 3;
    float topPistTicketPrice = 30;

    HV_CoreGameEconomy() {
        // As in EconomyData, this is capacity alone; the lists start empty.
        officeLevelPrices.reserve(2);
        towLevelPrices.reserve(3);
    }

    static std::shared_ptr<HV_CoreGameEconomy> Instance();
    static void ResetForTests(std::shared_ptr<HV_CoreGameEconomy> instance = nullptr);
    // Logs the asset's JSON text.
    void WriteBackUp() const;

    static constexpr const char* kResourcePath = "CoreGameEconomy/CoreGameEconomy";
};

CARLOT_JSON(HV_CoreGameEconomy, startMoney, officeLevelPrices, towLevelPrices, employeeStartCash, employeeTax,
            officeWeeklyTax, crestCafeBeerPrice, topPistTicketPrice)

// Settings assets that carry nothing the game reads.
class GameAllSettings {};
class GameEditorSettings {
public:
    // All three switches are off unless the asset turns them on.
    bool awakeBuyCars = false;
    bool awakeBuyableCars = false;
    bool skillsUnLock = false;
};
CARLOT_JSON(GameEditorSettings, awakeBuyCars, awakeBuyableCars, skillsUnLock)
