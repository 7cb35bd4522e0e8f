#pragma once
// All money moves through here: the live cash, the premium currency and case
// counters of the save record (CashCalls.h), and the balance displays.
#include <vector>

#include "core/money/CashCalls.h"
#include "core/money/CashTypes.h"

namespace CashManager {

void AddCashDisplayer(ICashDisplay* d);
void RemoveCashDisplayer(ICashDisplay* d);
void AddHVCoinDisplayer(IHVCoinDisplay* d);
void RemoveHVCoinDisplayer(IHVCoinDisplay* d);
void UpdateDisplayers();
void UpdateHVCoinDisplayers();

// The saved figures of a live balance: whole money and cents (the balance
// rounded to the cent), never negative, at most the largest whole number
// the save holds.
int SavedCash(float live);
int SavedCents(float live);

void ResetForTests();

// The registered displays; only the functions above change them.
inline std::vector<ICashDisplay*> cashDisplayers_;
inline std::vector<IHVCoinDisplay*> hvCoinDisplayers_;
inline const std::vector<ICashDisplay*>& CashDisplayers() { return cashDisplayers_; }
inline const std::vector<IHVCoinDisplay*>& HVCoinDisplayers() { return hvCoinDisplayers_; }

}  // namespace CashManager
