#pragma once
// Small records the root save holds for the clock, the weekly bill, the bank
// credit and the player's carried items. Their managers reach them under their
// own nested names:
//   class TimeManager     { using TimeDataSave = TimeManagerTimeDataSave; };
//   class TaxManager      { using TaxDataSave = TaxManagerTaxDataSave; };
//   class BankManager     { using BankDataSave = BankManagerBankDataSave; };
//   class PlayerInventory { using InventorySaveData = PlayerInventoryInventorySaveData; };
#include "engine/core/Json.h"

struct TimeManagerTimeDataSave {
    int totalDay = 1;
    int day = 1;
    int currentDayIndex = 1;  // 1 Monday .. 7 Sunday
    int clock = 7;            // whole hour at the time of saving
    bool inNight = false;
};
CARLOT_JSON(TimeManagerTimeDataSave, totalDay, day, currentDayIndex, clock, inNight)

struct TaxManagerTaxDataSave {
    int noAddedCarTax = 0;
    int officeTax = 0;
    int carTax = 0;
    int bankTax = 0;
    int employeeTax = 0;
    bool isFirstTaxDebtDelay = false;
};
CARLOT_JSON(TaxManagerTaxDataSave, noAddedCarTax, officeTax, carTax, bankTax, employeeTax, isFirstTaxDebtDelay)

struct BankManagerBankDataSave {
    int requestTotalPayment = 0;
    int totalPayment = 0;
    int nextPayment = 0;
};
CARLOT_JSON(BankManagerBankDataSave, requestTotalPayment, totalPayment, nextPayment)

struct PlayerInventoryInventorySaveData {
    int tabletCount = 0;
    int hammerCount = 0;
    int beerCount = 0;
    int metalCount = 0;
    int lockPickCount = 0;
    int auctionTicket = 0;  // never written: the ticket lives in memory only
};
CARLOT_JSON(PlayerInventoryInventorySaveData, tabletCount, hammerCount, beerCount, metalCount, lockPickCount,
            auctionTicket)
