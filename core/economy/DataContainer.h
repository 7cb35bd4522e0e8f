/*
 * Holds configuration defaults as nested structs of plain numbers and ties them to JSON names in
 * the CARLOT_JSON lists below the class. There is no logic here: a container built without loading
 * carries the values written next to the fields. A new setting needs an entry in its struct and in
 * the matching list. The lists run from the inner structs outwards, ending with DataContainer
 * itself.
 */
#pragma once
// Grouped configuration: calendar, taxes, auction, employee, and groups kept
// for the editor that nothing reads. Loaded from "CoreGameEconomy/DataContainer".
#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

class DataContainer {
public:
    struct TimeConfig {
        float startDay = 7;
        float endDay = 20;
        float oneDaySec = 750;
        float minimumSleepTime = 12;
    };
    struct TaxConfig {
        float carTaxRatio = 2;
    };
    struct AuctionConfig {
        float rareCarRatio = 0.05f;
    };
    // The defaults come in slow and fast pairs: 1.7 is about 1.4 times the walking speed of 1.2,
    // and 0.05 is 2.5 times the sponge's 0.02.
    struct EmployeeConfig {
        float defWalkSpeed = 1.2f;
        float skillWalkSpeed = 1.7f;
        float spongeSpeed = 0.02f;
        float washMachineSpeed = 0.05f;
    };
    struct DragRaceConfig {
        float additionalTorque = 100;
        float generalTimer = 20;
        float raceLineWaitTime = 3;
        float raceStartOffset = 2;
        // The one negative default in this group; keep the sign when tuning it.
        float forgivenessLine = -0.3f;
        float eliminatePlayerTime = 5;
        // The default is 0.95, while the two bet percentages below are 60 and 40. The word
        // Percentage therefore does not promise one scale within this struct.
        float minimumDifficultyPercentage = 0.95f;
        float minimumAiPower = 0.85f;
        float maximumAiPower = 1;
        // The two bet shares add up to 100 by default; change them together to keep that sum.
        float myBetRatioPercentage = 60;
        float aiBetRatioPercentage = 40;
        // Minimum and maximum are equal by default, which leaves 300 as the single value of the
        // range.
        float minimumEndRaceLine = 300;
        float maximumEndRaceLine = 300;
        float mvRatio = 300;
        float speedRatio = 200;
    };
    struct OfficeConfig {
        float partPriceMultipler = 1;
        float officeLevelPrice2 = 500000;
        float officeLevelPrice3 = 1000000;
        // Written as a fraction, 0.8, in spite of the name; a value such as 80 would be a hundred
        // times larger.
        float sellPricePercent = 0.8f;
    };
    struct EconomyConfig {
        // The curves below are filled by position, in the order constant, multiplier, divide. All
        // three are floats, so swapping the members would still compile and silently mix up the
        // numbers. An unfilled curve has divide 0, so give a new one its values.
        struct PriceCurve {
            float constant = 0;
            float multiplier = 0;
            float divide = 0;
        };
        // A type of its own because paint carries a fourth number, ratio; its first three defaults
        // equal those of repair.
        struct PaintCurve {
            float constant = 10;
            float multiplier = 0.00003f;
            float divide = 10000;
            float ratio = 3;
        };
        struct YearImpact {
            float impactRatio = 15;
        };
        // Earning and spending share one pivot but have separate ratios, 10 and 15, so one side
        // can be tuned without the other.
        struct MileImpact {
            float pivotMile = 30000;
            float impactRatioEarn = 10;
            float impactRatioSpend = 15;
        };
        struct Polish {
            float multiplier = 0.05f;
            float minPrice = 200;
            float maxPrice = 15000;
        };
        struct PriceMultiplier {
            float multiplier = 1;
        };
        PriceCurve repair{10, 0.00003f, 10000};
        PaintCurve paint;
        PriceCurve nos{300, 0.00003f, 2000};
        PriceCurve turbo{300, 0.00003f, 2000};
        PriceCurve abs{300, 0.00003f, 1000};
        PriceCurve tcs{300, 0.00003f, 1000};
        PriceCurve esp{300, 0.00003f, 2000};
        PriceCurve stockKit{300, 0.00003f, 2000};
        PriceCurve racingKit{300, 0.00003f, 1500};
        PriceCurve drift{10, 0.00003f, 1500};
        YearImpact yearImpact;
        MileImpact mileImpact;
        Polish polish;
        // The braces replace the struct's default of 1, so player cars start at 1.1 and other cars
        // stay at 1.
        PriceMultiplier playerCarPrice{1.1f};
        PriceMultiplier carPrice{1};
    };
    struct SocialEventsConfig {
        // Kept as an int rather than a bool, so the configuration carries a number; the default is
        // 0.
        int openHalloween = 0;
    };

    TimeConfig timeConfig;
    TaxConfig taxConfig;
    AuctionConfig auctionConfig;
    EmployeeConfig employeeConfig;
    DragRaceConfig dragRaceConfig;
    OfficeConfig officeConfig;
    EconomyConfig economyConfig;
    SocialEventsConfig socialEventsConfig;

    static constexpr const char* kResourcePath = "CoreGameEconomy/DataContainer";
};

CARLOT_JSON(DataContainer::TimeConfig, startDay, endDay, oneDaySec, minimumSleepTime)
CARLOT_JSON(DataContainer::TaxConfig, carTaxRatio)
CARLOT_JSON(DataContainer::AuctionConfig, rareCarRatio)
CARLOT_JSON(DataContainer::EmployeeConfig, defWalkSpeed, skillWalkSpeed, spongeSpeed, washMachineSpeed)
CARLOT_JSON(DataContainer::DragRaceConfig, additionalTorque, generalTimer, raceLineWaitTime, raceStartOffset,
            forgivenessLine, eliminatePlayerTime, minimumDifficultyPercentage, minimumAiPower, maximumAiPower,
            myBetRatioPercentage, aiBetRatioPercentage, minimumEndRaceLine, maximumEndRaceLine, mvRatio,
            speedRatio)
CARLOT_JSON(DataContainer::OfficeConfig, partPriceMultipler, officeLevelPrice2, officeLevelPrice3,
            sellPricePercent)
CARLOT_JSON(DataContainer::EconomyConfig::PriceCurve, constant, multiplier, divide)
CARLOT_JSON(DataContainer::EconomyConfig::PaintCurve, constant, multiplier, divide, ratio)
CARLOT_JSON(DataContainer::EconomyConfig::YearImpact, impactRatio)
CARLOT_JSON(DataContainer::EconomyConfig::MileImpact, pivotMile, impactRatioEarn, impactRatioSpend)
CARLOT_JSON(DataContainer::EconomyConfig::Polish, multiplier, minPrice, maxPrice)
CARLOT_JSON(DataContainer::EconomyConfig::PriceMultiplier, multiplier)
CARLOT_JSON(DataContainer::EconomyConfig, repair, paint, nos, turbo, abs, tcs, esp, stockKit, racingKit,
            drift, yearImpact, mileImpact, polish, playerCarPrice, carPrice)
CARLOT_JSON(DataContainer::SocialEventsConfig, openHalloween)
CARLOT_JSON(DataContainer, timeConfig, taxConfig, auctionConfig, employeeConfig, dragRaceConfig, officeConfig,
            economyConfig, socialEventsConfig)

// Camera component kept for the scenes; it has no fields or behaviour.
class CameraSettings : public engine::Behaviour {};
