#pragma once
// All money moves through here: the live cash, the premium currency and case
// counters of the save record, and the balance displays.
#include <memory>
#include <string>
#include <vector>

#include "core/money/CashTypes.h"

class CashManager {
public:
    CashManager() = delete;

    static inline std::shared_ptr<Cash> cash;

    static void InitCash(float v);
    static void SetCash(float v, bool playSound);
    static void AddCash(float v, bool playSound);
    static bool CheckCash(float v);
    static void AddHVCoin(int v);
    static bool CheckHVCoin(int v);
    static void AddHVCoinOnPurchase(int v);
    static void AddBronzeCase(int v);
    static void AddSilverCase(int v);
    static void AddGoldCase(int v);
    static std::string GetCash();
    static std::string GetHVCoin();

    static void AddCashDisplayer(ICashDisplay* d);
    static void RemoveCashDisplayer(ICashDisplay* d);
    static void AddHVCoinDisplayer(IHVCoinDisplay* d);
    static void RemoveHVCoinDisplayer(IHVCoinDisplay* d);
    static void UpdateDisplayers();
    static void UpdateHVCoinDisplayers();
    static const std::vector<ICashDisplay*>& CashDisplayers() { return cashDisplayers_; }
    static const std::vector<IHVCoinDisplay*>& HVCoinDisplayers() { return hvCoinDisplayers_; }

    // The saved figures of a live balance: whole money and cents (the balance
    // rounded to the cent), never negative, at most the largest whole number
    // the save holds.
    static int SavedCash(float live);
    static int SavedCents(float live);

    static void ResetForTests();

private:
    static inline std::vector<ICashDisplay*> cashDisplayers_;
    static inline std::vector<IHVCoinDisplay*> hvCoinDisplayers_;
};
