/*
 * Keeps the live cash balance, mirrors it into the save record and tells registered displays to
 * refresh. The live figure is a float, while the save holds whole units and cents separately.
 * Premium coins and case counters have no live copy and exist only in the record. InitCash has to
 * run first, because cash changes are ignored until the Cash object exists.
 */
#include "core/money/CashManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/hub/AudioEvents.h"
#include "base/hub/MissionEvents.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Log.h"

#include "base/helpers/HVHelper.h"
#include "engine/core/ProcessState.h"

namespace {

// Whole part of an amount, kept inside the whole-number range.
int WholePart(float v) {
    // NaN would slip past both range tests, and casting it to int is undefined.
    if (std::isnan(v)) return 0;
    // As a float this limit is really 2147483648, so values that reach the cast fit an int.
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

// Null until game data with a manager record is present, so callers test the result.
GameManagerSave* SaveRecord() {
    auto& data = GameDataHandler::gameData;
    return data && data->gameManagerSave ? data->gameManagerSave.get() : nullptr;
}

void PlayCash() {
    if (EventManager::AudioEvents.PlayCash.IsSet()) EventManager::AudioEvents.PlayCash.Invoke();
}

}  // namespace

namespace {
// A balance in whole cents, never negative, inside what the save can hold.
long long TotalCents(float live) {
    // Written as a negated comparison so that NaN also counts as zero.
    if (!(live > 0.0f)) return 0;
    const double cents = std::llround(double(live) * 100.0);
    // The cap is INT_MAX units and 99 cents, which keeps the divided result within int.
    return (long long)std::min(cents, double(INT_MAX) * 100.0 + 99.0);
}
}  // namespace

// Both halves come from the same rounded total, so they always agree: 9.999 becomes 1000 cents,
// saved as 10 and 0, not 9 and 100.
int CashManager::SavedCash(float live) { return int(TotalCents(live) / 100); }
int CashManager::SavedCents(float live) { return int(TotalCents(live) % 100); }


void CashManager::InitCash(float v) {
    // A new object replaces the old one, so a holder of the earlier shared pointer no longer sees
    // the live balance.
    cash = std::make_shared<Cash>();
    // A negative figure from an old save starts as an empty purse.
    cash->cash = (v > 0.0f) ? v : 0.0f;
    UpdateDisplayers();
    UpdateHVCoinDisplayers();
}

void CashManager::SetCash(float v, bool /*playSound*/) {
    if (!cash) return;
    cash->cash = v;
    if (auto* record = SaveRecord()) {
        record->cash = SavedCash(v);
        record->cashCents = SavedCents(v);
    }
    UpdateDisplayers();
}

void CashManager::AddCash(float v, bool playSound) {
    if (!cash) return;
    cash->cash += v;
    if (playSound) PlayCash();
    // Clamped before saving and refreshing, so both see the final balance: 50 minus 80 gives 0.
    // NaN also ends as 0.
    if (!(cash->cash > 0.0f)) cash->cash = 0.0f;
    if (auto* record = SaveRecord()) {
        record->cash = SavedCash(cash->cash);
        record->cashCents = SavedCents(cash->cash);
    }
    UpdateDisplayers();
    // The mission event reports the requested amount as a positive whole number, not the change
    // after clamping.
    if (v >= 0.0f)
        EventManager::MissionEvents.OnMetricMissionEvent.Invoke(MissionEventType::MoneyEarned, WholePart(v));
    else
        EventManager::MissionEvents.OnMetricMissionEvent.Invoke(MissionEventType::MoneySpent, WholePart(-v));
}

bool CashManager::CheckCash(float v) {
    if (!cash) {
        engine::Debug::LogWarning("Cash Is Null");
        return false;
    }
    if (cash->infinity) return true;
    return cash->cash >= v;
}

bool CashManager::CheckHVCoin(int v) {
    auto* record = SaveRecord();
    if (!record) return false;
    // Widened before taking the absolute value, since the magnitude of INT_MIN does not fit an
    // int.
    long long need = std::llabs(static_cast<long long>(v));
    return static_cast<long long>(record->hvCoin) >= need;
}

void CashManager::AddHVCoin(int v) {
    // Also returns when there is no save record, which is why the pointer below is used untested.
    // A spend of 50 from 30 coins changes nothing and plays no sound.
    if (!CheckHVCoin(v)) return;
    PlayCash();
    auto* record = SaveRecord();
    record->hvCoin = static_cast<int>(std::clamp<long long>(static_cast<long long>(record->hvCoin) + v, INT_MIN, INT_MAX));
    UpdateHVCoinDisplayers();
}

// Unlike AddHVCoin, this skips the balance check.
void CashManager::AddHVCoinOnPurchase(int v) {
    PlayCash();
    if (auto* record = SaveRecord())
        record->hvCoin =
            static_cast<int>(std::clamp<long long>(static_cast<long long>(record->hvCoin) + v, INT_MIN, INT_MAX));
    UpdateHVCoinDisplayers();
}

// Bronze, silver and gold map to the random, currency and car counters of the record.
void CashManager::AddBronzeCase(int v) {
    if (auto* record = SaveRecord()) record->randomCaseCount += v;
}
void CashManager::AddSilverCase(int v) {
    if (auto* record = SaveRecord()) record->currencyCaseCount += v;
}
void CashManager::AddGoldCase(int v) {
    if (auto* record = SaveRecord()) record->carCaseCount += v;
}

std::string CashManager::GetCash() {
    if (!cash) return "?";
    return HVHelper::GetFormatWithMoneyCount(cash->cash);
}

std::string CashManager::GetHVCoin() {
    auto* record = SaveRecord();
    if (!record) return "?";
    return std::to_string(record->hvCoin);
}

void CashManager::AddCashDisplayer(ICashDisplay* d) {
    // Duplicates are refused, so a display refreshes once per change. The list does not own its
    // entries; a display must remove itself before it is destroyed.
    if (!d || std::find(cashDisplayers_.begin(), cashDisplayers_.end(), d) != cashDisplayers_.end()) return;
    cashDisplayers_.push_back(d);
    if (cash) d->UpdateText();
}

void CashManager::RemoveCashDisplayer(ICashDisplay* d) { std::erase(cashDisplayers_, d); }

void CashManager::AddHVCoinDisplayer(IHVCoinDisplay* d) {
    if (!d || std::find(hvCoinDisplayers_.begin(), hvCoinDisplayers_.end(), d) != hvCoinDisplayers_.end()) return;
    hvCoinDisplayers_.push_back(d);
    d->UpdateText();
}

void CashManager::RemoveHVCoinDisplayer(IHVCoinDisplay* d) { std::erase(hvCoinDisplayers_, d); }

void CashManager::UpdateDisplayers() {
    // A display may unregister while refreshing: walk a copy.
    auto list = cashDisplayers_;
    // A display removed during this walk is still called from the copy, so it must stay alive
    // until the loop ends.
    for (auto* d : list) d->UpdateText();
}

void CashManager::UpdateHVCoinDisplayers() {
    auto list = hvCoinDisplayers_;
    for (auto* d : list) d->UpdateText();
}

void CashManager::ResetForTests() {
    cash.reset();
    cashDisplayers_.clear();
    hvCoinDisplayers_.clear();
}

CARLOT_PROCESS_STATE(CashManager, engine::ResetOrder::GameCore, &CashManager::ResetForTests);
