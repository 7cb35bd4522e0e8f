#pragma once
// The money operations most callers need: the live cash, the premium currency
// and the case counters. The balance displays, the saved figures and the test
// reset are in CashManager.h, which most callers do not need.
#include <memory>
#include <string>

#include "core/money/CashTypes.h"

namespace CashManager {

inline std::shared_ptr<Cash> cash;

void InitCash(float v);
void SetCash(float v, bool playSound);
void AddCash(float v, bool playSound);
bool CheckCash(float v);
void AddHVCoin(int v);
bool CheckHVCoin(int v);
void AddHVCoinOnPurchase(int v);
void AddBronzeCase(int v);
void AddSilverCase(int v);
void AddGoldCase(int v);
std::string GetCash();
std::string GetHVCoin();

}  // namespace CashManager
