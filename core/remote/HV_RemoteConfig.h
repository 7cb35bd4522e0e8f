#pragma once
// Applies the remote configuration to the shared data assets once per start.
#include <memory>
#include <string>

#include "core/remote/RemoteConfigRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "online/RemoteConfigService.h"

class EconomyData;
class CaseRewardCore_SO;

class HV_RemoteConfig : public engine::Behaviour {
public:
    struct userAttributes {};
    struct appAttributes {};

    // Live records (shared with their readers) and their backups.
    std::shared_ptr<HC_Economy> economyConfig;
    std::shared_ptr<HC_AdsSettings> adsConfig;
    std::shared_ptr<HC_CaseEconomy> caseConfig;
    std::shared_ptr<HC_PurchasingSales> purchasingSalesConfig;
    std::shared_ptr<HC_PurchasingSales> purchasingSalesConfigIOS;
    std::shared_ptr<EconomyData> economyDataContainer;
    std::shared_ptr<CaseRewardCore_SO> caseRewardCoreSo;
    std::shared_ptr<HC_CarHcPrices> carHcPricesAndroid;
    std::shared_ptr<HC_CarHcPrices> carHcPricesIOS;

    std::shared_ptr<HC_Economy> BU_economyConfig;
    std::shared_ptr<HC_AdsSettings> BU_adsConfig;
    std::shared_ptr<HC_CaseEconomy> BU_caseConfig;
    std::shared_ptr<HC_PurchasingSales> BU_purchasingSalesConfig;
    std::shared_ptr<HC_PurchasingSales> BU_purchasingSalesConfigIOS;
    std::shared_ptr<EconomyData> BU_economyDataContainer;
    std::shared_ptr<CaseRewardCore_SO> BU_caseRewardCoreSo;
    std::shared_ptr<HC_CarHcPrices> BU_carHcPricesAndroid;
    std::shared_ptr<HC_CarHcPrices> BU_carHcPricesIOS;

    bool isRemoteConfigDone = false;

    // The service used; the process-wide one unless a test sets another.
    IRemoteConfigService* service = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Fills every unset record from the assets under "RemoteConfig/".
    void LoadAssets();

    void GetRemoteConfigDatas();
    // Calls `done` with an empty text, or the fetch error (nobody else sees it).
    void FetchRemoteConfigDatas(std::function<void(const std::string& error)> done = nullptr);
    void ApplyRemoteConfig(ConfigResponse configResponse);
    void ApplyRemoteSettings();

    template <class T>
    void WriteOverwrite(const std::string& key, T& live, const T& backup) {
        WriteOverwriteText(key, live, engine::ToJson(backup));
    }
    template <class T>
    void WriteOverwrite(const std::string& key, T& live) {
        WriteOverwriteText(key, live, "{}");
    }
    void WriteOverwritXe();
    void WriteOverwriteCarHcPrices();
    void ApplyCustomEconomyOverrides();
    template <class T>
    static std::string GetBackUp(const T& o) {
        return engine::ToJson(o);
    }

    // The key of the platform's economy overrides.
    static const char* EconomyOverridesKey();

private:
    IRemoteConfigService& Service();
    template <class T>
    void WriteOverwriteText(const std::string& key, T& live, const std::string& defaultText) {
        const std::string text = Service().GetJson(key, defaultText);
        T copy = live;
        std::string error;
        if (engine::FromJsonOverwrite(text, copy, &error))
            live = std::move(copy);
        else
            engine::Debug::LogError("Remote config value of \"" + key + "\" ignored: " + error);
    }
};
