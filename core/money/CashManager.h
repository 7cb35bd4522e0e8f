#pragma once
// All money moves through here: the live cash, the premium currency and case
// counters of the save record, and the balance displays.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

// The live cash record.
struct Cash {
    float cash = 0.0f;
    bool infinity = false;  // every cash check passes
};

// A widget that shows a balance; CashDisplayer and HVCoinDisplayer implement these.
class ICashDisplay {
public:
    virtual ~ICashDisplay() = default;
    virtual void UpdateText() = 0;
};
class IHVCoinDisplay {
public:
    virtual ~IHVCoinDisplay() = default;
    virtual void UpdateText() = 0;
};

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

    // The saved figure of a live balance: its whole part, never negative,
    // at most the largest whole number the save holds.
    static int SavedCash(float live);

    static void ResetForTests();

private:
    static inline std::vector<ICashDisplay*> cashDisplayers_;
    static inline std::vector<IHVCoinDisplay*> hvCoinDisplayers_;
};
