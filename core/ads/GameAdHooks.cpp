/*
 * Bridges the ad code to the game by forwarding rewards, saves and settings queries to the
 * managers that do the work. The settings are looked up again on each query, so nothing is cached
 * here. The save calls do nothing while no game data is loaded.
 */
#include "core/ads/GameAdHooks.h"

#include "core/money/CashCalls.h"
#include "core/remote/HV_RemoteConfig.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"

namespace {
HC_AdsSettings Settings() {
    // Without a config object in the scene, or before it has an adsConfig, the defaults of
    // HC_AdsSettings apply.
    if (auto* remote = engine::FindObjectOfType<HV_RemoteConfig>(); remote && remote->adsConfig) return *remote->adsConfig;
    return HC_AdsSettings{};
}
}  // namespace

float GameAdHooks::InterstitialTime() { return Settings().interstitialTime; }
int GameAdHooks::HcRewardedAmount() { return Settings().hcRewardedAmount; }
int GameAdHooks::MoneyRewardedAmount() { return Settings().moneyRewardedAmount; }
void GameAdHooks::AddCash(float amount) { CashManager::AddCash(amount, true); }
void GameAdHooks::AddHVCoin(int amount) { CashManager::AddHVCoinOnPurchase(amount); }

void GameAdHooks::SaveGameManagerData() {
    if (auto& data = GameDataHandler::gameData) SaveManager::SaveGameManagerData(*data);
}

void GameAdHooks::SaveOfficeData() {
    if (auto& data = GameDataHandler::gameData) SaveManager::SaveOfficeData(*data);
}
