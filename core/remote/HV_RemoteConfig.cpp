/*
 * Overlays values from the remote configuration service on data records that other code shares by
 * pointer. LoadAssets fills the live records and then their backups; a fetch response reaches
 * ApplyRemoteConfig, which logs its origin and hands over to ApplyRemoteSettings. That step writes
 * into the existing live objects, so readers holding them see the new values, and it passes a
 * backup's JSON as the default text for a key. The sales list, the car price list and the platform
 * overrides take their own paths. The overrides run last because they write to the same economy
 * object as the general overlay.
 */
#include "core/remote/HV_RemoteConfig.h"

#include <utility>

#include "core/economy/EconomyData.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "core/remote/CaseRewardCore_SO.h"

// The economy fields that the platform overrides may change (all but the
// wash and travel prices).
#define CARLOT_ECONOMY_OVERRIDE_FIELDS(X)                                                                     \
    X(startMoney)                                                                                             \
    X(repairDiscountSkillPercent) X(suspensionDiscountSkillPercent) X(lightDiscountSkillPercent)             \
    X(plateDiscountSkillPercent) X(wheelDiscountSkillPercent) X(kitDiscountSkillPercent)                     \
    X(gasDiscountSkillPercent) X(veryLowCarLevelPercent) X(lowCarLevelPercent) X(mediumCarLevelPercent)      \
    X(highCarLevelPercent) X(ultraCarLevelPercent) X(auctionUltraCarLevelPercent) X(trade1SkillPercent)      \
    X(trade2SkillPercent) X(deadCarTradeProfitPercent) X(maxCarSellProfitPercent) X(maxCarBuyProfitPercent)  \
    X(minCarSaleProfitPercent) X(minCarBuyProfitPercent) X(washAreaSkillPercent) X(paintAllSkillPercent)     \
    X(repairLowSpeedSkillPercent) X(repairHighSpeedSkillPercent) X(polishSkillPercent) X(turboPricePercent)  \
    X(nitroPricePercent) X(absPricePercent) X(tcsPricePercent) X(driftKitPricePercent) X(racingKitPricePercent)

namespace {
// A slot that is already set is left alone, so a record assigned beforehand wins over the asset.
// With neither a slot nor an asset the result is a default record, which is why callers can
// dereference the slot without a null check.
template <class T>
void LoadIfMissing(std::shared_ptr<T>& slot, const char* path) {
    if (!slot && engine::Resources::Exists(path)) slot = engine::Resources::Load<T>(path);
    if (!slot) slot = std::make_shared<T>();
}

// A backup is its own asset when shipped, else a copy of the live record as
// it stands before any remote value arrived.
template <class T>
void LoadBackup(std::shared_ptr<T>& slot, const char* path, const std::shared_ptr<T>& live) {
    if (!slot && engine::Resources::Exists(path)) slot = engine::Resources::Load<T>(path);
    if (slot) {
        slot = std::make_shared<T>(*slot);  // never the same object as a live record
        return;
    }
    slot = live ? std::make_shared<T>(*live) : std::make_shared<T>();
}
}  // namespace

void HV_RemoteConfig::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    LoadAssets();
}

// May run more than once: Awake calls it and ApplyRemoteSettings calls it again, and slots that
// are set stay as they are. The live records come first because a backup without its own asset is
// copied from the live one.
void HV_RemoteConfig::LoadAssets() {
    LoadIfMissing(economyConfig, "RemoteConfig/Economy");
    LoadIfMissing(adsConfig, "RemoteConfig/AdsSettings");
    LoadIfMissing(caseConfig, "RemoteConfig/CaseEconomy");
    LoadIfMissing(purchasingSalesConfig, "RemoteConfig/PurchasingSales");
    LoadIfMissing(purchasingSalesConfigIOS, "RemoteConfig/PurchasingSalesIOS");
    // Unlike the slots filled by LoadIfMissing, this one can stay null, so the later steps test it
    // before use.
    if (!economyDataContainer) economyDataContainer = EconomyData::Instance();
    LoadIfMissing(caseRewardCoreSo, "RemoteConfig/CaseRewardCore");
    LoadIfMissing(carHcPricesAndroid, "RemoteConfig/CarHcPrices");
    LoadIfMissing(carHcPricesIOS, "RemoteConfig/CarHcPricesIOS");

    // The null check keeps a repeated call from copying a live record that already holds remote
    // values. If the shipped startMoney is 500 and a remote value made it 800, the backup still
    // says 500 after the second call.
    if (!BU_economyConfig) LoadBackup(BU_economyConfig, "RemoteConfig/BU_Economy", economyConfig);
    if (!BU_adsConfig) LoadBackup(BU_adsConfig, "RemoteConfig/BU_AdsSettings", adsConfig);
    if (!BU_caseConfig) LoadBackup(BU_caseConfig, "RemoteConfig/BU_CaseEconomy", caseConfig);
    if (!BU_purchasingSalesConfig)
        LoadBackup(BU_purchasingSalesConfig, "RemoteConfig/BU_PurchasingSales", purchasingSalesConfig);
    if (!BU_purchasingSalesConfigIOS)
        LoadBackup(BU_purchasingSalesConfigIOS, "RemoteConfig/BU_PurchasingSalesIOS", purchasingSalesConfigIOS);
    // The economy's backup is the asset's own values, copied before any overwrite.
    if (!BU_economyDataContainer && economyDataContainer)
        BU_economyDataContainer = std::make_shared<EconomyData>(*economyDataContainer);
    if (!BU_caseRewardCoreSo) LoadBackup(BU_caseRewardCoreSo, "RemoteConfig/BU_CaseRewardCore", caseRewardCoreSo);
    if (!BU_carHcPricesAndroid) LoadBackup(BU_carHcPricesAndroid, "RemoteConfig/BU_CarHcPrices", carHcPricesAndroid);
    if (!BU_carHcPricesIOS) LoadBackup(BU_carHcPricesIOS, "RemoteConfig/BU_CarHcPricesIOS", carHcPricesIOS);
}

void HV_RemoteConfig::OnDestroy() { Service().FetchCompleted.Remove(this); }

IRemoteConfigService& HV_RemoteConfig::Service() { return service ? *service : RemoteConfigService::Instance(); }

void HV_RemoteConfig::GetRemoteConfigDatas() { FetchRemoteConfigDatas(); }

// Two separate channels report back: FetchCompleted delivers the response that gets applied, while
// the callback given to FetchConfigs carries only the error text.
void HV_RemoteConfig::FetchRemoteConfigDatas(std::function<void(const std::string& error)> done) {
    IRemoteConfigService& s = Service();
    engine::Ref<HV_RemoteConfig> self(this);
    // One listener per component; the service outlives scenes (and test
    // worlds), so a notice after the component has gone must not reach it.
    s.FetchCompleted.Remove(this);
    // Registered before FetchConfigs is called, so a response raised during that call still finds
    // its listener.
    s.FetchCompleted.Add(this, [self](ConfigResponse response) {
        if (self) self->ApplyRemoteConfig(response);
    });
    // The callback does not test whether the component still exists before it runs done, so
    // whatever done captures must stay valid until the fetch ends.
    s.FetchConfigs(RemoteConfigUserAttributes{}, RemoteConfigAppAttributes{},
                   [self, done = std::move(done)](const std::string& error) {
                       if (!error.empty()) engine::Debug::LogWarning("Remote config fetch failed: " + error);
                       if (done) done(error);
                   });
}

// The origin only chooses the log line. Cached and default responses go through the same overlay
// as a fresh one.
void HV_RemoteConfig::ApplyRemoteConfig(ConfigResponse configResponse) {
    switch (configResponse.requestOrigin) {
        case ConfigOrigin::Remote:
            engine::Debug::Log("<b><color=green>Remote Data Get Load</color></b>");
            break;
        case ConfigOrigin::Cached:
            engine::Debug::Log("No settings loaded this session; using cached values from a previous session.");
            break;
        case ConfigOrigin::Default:
            engine::Debug::Log("No settings loaded this session and no local cache file exists; using default values.");
            break;
    }
    ApplyRemoteSettings();
}

// LoadAssets runs first because the lines below dereference the records; this also covers a call
// made before Awake.
void HV_RemoteConfig::ApplyRemoteSettings() {
    LoadAssets();
    // The text is parsed into a copy that replaces the live values only on success, so unreadable
    // text changes nothing. When the key is absent the backup's JSON is applied instead, which
    // takes a startMoney raised to 800 by an earlier response back to the shipped 500.
    WriteOverwrite("Economy", *economyConfig, *BU_economyConfig);
    WriteOverwrite("AdsSettings", *adsConfig, *BU_adsConfig);
    WriteOverwrite("CaseEconomy", *caseConfig, *BU_caseConfig);
    if (economyDataContainer && BU_economyDataContainer)
        WriteOverwrite("Core Game Economy", *economyDataContainer, *BU_economyDataContainer);
    WriteOverwrite("Case Reward Core", *caseRewardCoreSo, *BU_caseRewardCoreSo);
    WriteOverwritXe();
    WriteOverwriteCarHcPrices();
    ApplyCustomEconomyOverrides();
}

// The "{}" default holds no "items" array, so an absent key leaves the sales list unchanged. No
// log line is written here for unusable text either.
void HV_RemoteConfig::WriteOverwritXe() {
    purchasingSalesConfig->WriteOverwrite(Service().GetJson("Purchasing Sales ANDROID V3", "{}"));
}

void HV_RemoteConfig::WriteOverwriteCarHcPrices() {
    // No remote value leaves the shipped list as it is; only a value that is
    // there but unreadable is worth an error line.
    const char* key = "Car Hc Prices ANDROID V2";
    // Without this check the "{}" default would reach the parser, which finds no "items" array in
    // it, and the record would log an error for a key that is merely absent.
    if (!Service().HasKey(key)) return;
    carHcPricesAndroid->WriteOverwrite(Service().GetJson(key, "{}"));
}

// Every platform other than IPhonePlayer uses the Android key, including desktop and editor runs.
const char* HV_RemoteConfig::EconomyOverridesKey() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? "Economy Data IOS V2"
                                                                                      : "Economy Data ANDROID V2";
}

void HV_RemoteConfig::ApplyCustomEconomyOverrides() {
    const char* key = EconomyOverridesKey();
    IRemoteConfigService& s = Service();
    if (!s.HasKey(key)) return;
    std::string error;
    auto parsed = engine::ParseJson(s.GetJson(key, "{}"), &error);
    if (!parsed) {
        engine::Debug::LogError("Economy overrides unreadable: " + error);
        return;
    }
    engine::Json doc = std::move(*parsed);
    // Valid JSON that is not an object, such as [1, 2], has no named fields and is dropped without
    // a log line.
    if (!doc.is_object()) return;
    // The live economy asset (the one EconomyData::Instance() hands out).
    EconomyData* economy = economyDataContainer.get();
    if (!economy) return;
    // Only the fields the text names change; a partial override must not zero the rest.
#define CARLOT_COPY_OVERRIDE(field)                                                          \
    if (auto it = doc.find(#field); it != doc.end()) {                                       \
        if (it->is_number())                                                                 \
            economy->field = it->get<float>();                                               \
        else                                                                                 \
            engine::Debug::LogWarning("Economy override \"" #field "\" is not a number"); \
    }
    // Expands to one independent block per listed field, so a non-numeric value costs only its own
    // field. The text {"startMoney": 5000, "polishSkillPercent": "x"} sets startMoney and logs one
    // warning. Each name serves as both the JSON key and the EconomyData member, so renaming a
    // member here also changes the key that is looked up.
    CARLOT_ECONOMY_OVERRIDE_FIELDS(CARLOT_COPY_OVERRIDE)
#undef CARLOT_COPY_OVERRIDE
}
