#pragma once
// What an ad reward does in the game: money and premium currency through the
// cash manager, saves, and the ad settings of the remote configuration.
#include "online/MaxAdManager.h"

class GameAdHooks : public AdGameHooks {
public:
    float InterstitialTime() override;
    int HcRewardedAmount() override;
    int MoneyRewardedAmount() override;
    void AddCash(float amount) override;
    void AddHVCoin(int amount) override;
    void SaveGameManagerData() override;
    void SaveOfficeData() override;
};
