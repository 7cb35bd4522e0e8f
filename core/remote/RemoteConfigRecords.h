/*
 * Holds the plain data that a remote value can replace, with JSON mappings that serve the shipped
 * assets, the backups and the remote text alike. The three flat records are overlaid as a whole by
 * HV_RemoteConfig. The two list records instead have their own WriteOverwrite, which swaps the
 * complete item list or leaves it alone. Field names double as JSON keys, so renaming one breaks
 * its match with existing assets and remote values.
 */
#pragma once
// Records that the remote configuration overwrites. Each is a data asset
// (assets/Resources/RemoteConfig/<Name>.json) shared with its readers, plus a
// backup asset whose JSON is the default when the service lacks the key.
#include <string>
#include <vector>

#include "engine/core/Json.h"

struct HC_Economy {
    int startMoney = 0;
    int isStartedPackShowable = 0;  // non-zero offers the starter pack

    std::string WriteBackUp() const;
};
CARLOT_JSON(HC_Economy, startMoney, isStartedPackShowable)

struct HC_AdsSettings {
    // These initial values stand when no asset ships, because LoadIfMissing then creates a default
    // record: 90 for both times and 0 for both amounts.
    float interstitialTime = 90.0f;
    float rewardReadyTime = 90.0f;
    int moneyRewardedAmount = 0;
    int hcRewardedAmount = 0;

    std::string WriteBackUp() const;
};
CARLOT_JSON(HC_AdsSettings, interstitialTime, rewardReadyTime, moneyRewardedAmount, hcRewardedAmount)

struct HC_CaseEconomy {
    int randomCaseAmount = 0;
    int currencyCaseAmount = 0;
    int carCaseAmount = 0;

    std::string WriteBackUp() const;
};
CARLOT_JSON(HC_CaseEconomy, randomCaseAmount, currencyCaseAmount, carCaseAmount)

struct HC_PurchasingSales {
    struct Item {
        int id = 0;
        int discountRate = 0;
        int isDiscounted = 0;
        int isBestSeller = 0;
    };
    struct ItemArray {
        std::vector<Item> items;
    };
    // The asset and the remote text differ in shape. The record's own JSON nests the list as
    // {"itemArray": {"items": [...]}}, while WriteOverwrite takes only the inner {"items": [...]}.
    ItemArray itemArray;

    // Replaces the item list from the text; a text without a list keeps it.
    void WriteOverwrite(const std::string& itemsJson);
};
CARLOT_JSON(HC_PurchasingSales::Item, id, discountRate, isDiscounted, isBestSeller)
CARLOT_JSON(HC_PurchasingSales::ItemArray, items)
CARLOT_JSON(HC_PurchasingSales, itemArray)

struct HC_CarHcPrices {
    // An entry carries no id, so only its position tells the entries apart. A remote list replaces
    // the whole array and therefore has to keep the order and length its readers expect.
    struct Item {
        int hcPrice = 0;
    };
    struct ItemArray {
        std::vector<Item> items;
    };
    ItemArray itemArray;

    // Logs success or failure, and on failure the previous prices stay in place.
    void WriteOverwrite(const std::string& itemsJson);
};
CARLOT_JSON(HC_CarHcPrices::Item, hcPrice)
CARLOT_JSON(HC_CarHcPrices::ItemArray, items)
CARLOT_JSON(HC_CarHcPrices, itemArray)

// Platform economy overrides; every field 0 in a new record.
struct EconomyOverrides {
    // HV_RemoteConfig applies overrides straight from the parsed JSON and not through this record,
    // since a field absent from the text would be 0 here and could not be told from a real 0.
    float carWashPrice = 0, travelPrice = 0, startMoney = 0;
    float repairDiscountSkillPercent = 0, suspensionDiscountSkillPercent = 0, lightDiscountSkillPercent = 0,
          plateDiscountSkillPercent = 0, wheelDiscountSkillPercent = 0, kitDiscountSkillPercent = 0,
          gasDiscountSkillPercent = 0;
    float veryLowCarLevelPercent = 0, lowCarLevelPercent = 0, mediumCarLevelPercent = 0, highCarLevelPercent = 0,
          ultraCarLevelPercent = 0, auctionUltraCarLevelPercent = 0;
    float trade1SkillPercent = 0, trade2SkillPercent = 0;
    float deadCarTradeProfitPercent = 0, maxCarSellProfitPercent = 0, maxCarBuyProfitPercent = 0,
          minCarSaleProfitPercent = 0, minCarBuyProfitPercent = 0;
    float washAreaSkillPercent = 0, paintAllSkillPercent = 0, repairLowSpeedSkillPercent = 0,
          repairHighSpeedSkillPercent = 0, polishSkillPercent = 0;
    float turboPricePercent = 0, nitroPricePercent = 0, absPricePercent = 0, tcsPricePercent = 0,
          driftKitPricePercent = 0, racingKitPricePercent = 0;
};
CARLOT_JSON(EconomyOverrides, carWashPrice, travelPrice, startMoney, repairDiscountSkillPercent,
            suspensionDiscountSkillPercent, lightDiscountSkillPercent, plateDiscountSkillPercent,
            wheelDiscountSkillPercent, kitDiscountSkillPercent, gasDiscountSkillPercent, veryLowCarLevelPercent,
            lowCarLevelPercent, mediumCarLevelPercent, highCarLevelPercent, ultraCarLevelPercent,
            auctionUltraCarLevelPercent, trade1SkillPercent, trade2SkillPercent, deadCarTradeProfitPercent,
            maxCarSellProfitPercent, maxCarBuyProfitPercent, minCarSaleProfitPercent, minCarBuyProfitPercent,
            washAreaSkillPercent, paintAllSkillPercent, repairLowSpeedSkillPercent, repairHighSpeedSkillPercent,
            polishSkillPercent, turboPricePercent, nitroPricePercent, absPricePercent, tcsPricePercent,
            driftKitPricePercent, racingKitPricePercent)
