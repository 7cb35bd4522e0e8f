#pragma once
// The money and flags record of the save (GameManager::GameManagerSave).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarSaveData.h"
#include "base/save/DateTime.h"
#include "engine/core/Json.h"

// A store purchase this save has been given.
struct GrantedReceipt {
    std::string receiptId;
    std::string productId;
};
CARLOT_JSON(GrantedReceipt, receiptId, productId)

struct GameManagerSave {
    static constexpr int kDefaultCash = 15000;

    int cash = kDefaultCash;
    int hvCoin = 0;
    int isHouseBuy = 0;
    int carCaseCount = 0;       // gold cases
    int randomCaseCount = 0;    // bronze cases
    int currencyCaseCount = 0;  // silver cases
    bool isDataCorrect = false;
    bool crestClubMember = false;
    bool isSubscriptionNoAds = false;
    std::shared_ptr<CarSaveData> playerAuctionCar;
    float playerAuctionCarFinaleBidPrice = 0.0f;
    DateTime RepairCarEndTime = DateTime::MinValue();
    DateTime RepairCarEndTime2 = DateTime::MinValue();
    std::string RepairCarSpecialID;
    std::string RepairCarSpecialID2;
    bool RepairCarIsInProgress = false;
    bool RepairCarIsInProgress2 = false;
    float RepairCarDamageValue = 0.0f;
    float RepairCarDamageValue2 = 0.0f;
    // The cents of the balance (0..99) beside the whole money in `cash`;
    // saves without the key hold whole money.
    int cashCents = 0;
    // 1 once the new game's starter cars were given, 0 while they are due;
    // -1 in saves made before the flag existed (see StarterCarsDue).
    int starterCarsGranted = -1;
    // The real-time reward state (free cases, shop ad rewards, free gifts, the
    // login calendar) by its preference key, written in the same file write
    // as the reward it paid; it wins over the preference store at start.
    std::map<std::string, std::string> rewardClaims;
    // Store receipts already granted; written with the grant itself, so a
    // purchase the store reports again after a kill is not granted twice.
    std::vector<GrantedReceipt> grantedReceipts;
};
CARLOT_JSON(GameManagerSave, cash, hvCoin, isHouseBuy, carCaseCount, randomCaseCount, currencyCaseCount,
            isDataCorrect, crestClubMember, isSubscriptionNoAds, playerAuctionCar, playerAuctionCarFinaleBidPrice,
            RepairCarEndTime, RepairCarEndTime2, RepairCarSpecialID, RepairCarSpecialID2, RepairCarIsInProgress,
            RepairCarIsInProgress2, RepairCarDamageValue, RepairCarDamageValue2, cashCents, starterCarsGranted, rewardClaims,
            grantedReceipts)
