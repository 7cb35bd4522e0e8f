/*
 * Checks how fetched settings are laid over the records that HV_RemoteConfig holds. The fixture
 * fills live records and backups with different numbers, so a result shows whether a field came
 * from the document, the live record or the backup. A test writes a JSON document with Serve, runs
 * Fetch and reads the records straight afterwards. The later tests switch the service offline,
 * make it fail or feed it unreadable text, and check which records survive.
 */
#include <gtest/gtest.h>

#include "calendar_support.h"
#include "core/economy/EconomyData.h"
#include "core/remote/CaseRewardCore_SO.h"
#include "core/remote/HV_RemoteConfig.h"
#include "engine/core/Files.h"

using namespace calendar_test;

namespace {

class RemoteConfigTest : public World {
protected:
    // The object is inactive while the component is added and filled, and is switched on last. On
    // an active object the component loads the shipped assets by itself, as the last test shows,
    // and these numbers would not be the starting point.
    void SetUp() override {
        World::SetUp();
        service = std::make_unique<LocalRemoteConfigService>();
        auto* go = engine::CreateGameObject("Remote config");
        go->SetActive(false);
        config = go->AddComponent<HV_RemoteConfig>();
        config->service = service.get();
        // Live and backup differ in every field: an interstitialTime of 30 means untouched, 90
        // means reset to the backup.
        config->adsConfig = std::make_shared<HC_AdsSettings>(HC_AdsSettings{30.0f, 45.0f, 100, 2});
        config->BU_adsConfig = std::make_shared<HC_AdsSettings>(HC_AdsSettings{90.0f, 90.0f, 5000, 5});
        config->economyConfig = std::make_shared<HC_Economy>(HC_Economy{1, 0});
        config->BU_economyConfig = std::make_shared<HC_Economy>(HC_Economy{15000, 1});
        config->economyDataContainer = std::make_shared<EconomyData>();
        config->economyDataContainer->startMoney = 15000.0f;
        config->economyDataContainer->carWashPrice = 150.0f;
        config->economyDataContainer->travelPrice = 75.0f;
        config->economyDataContainer->turboPricePercent = 4.0f;
        config->economyDataContainer->trade1SkillPercent = 6.0f;
        config->purchasingSalesConfig = std::make_shared<HC_PurchasingSales>();
        config->purchasingSalesConfig->itemArray.items = {{1, 10, 1, 0}};
        config->carHcPricesAndroid = std::make_shared<HC_CarHcPrices>();
        config->carHcPricesAndroid->itemArray.items = {{250}, {400}};
        go->SetActive(true);
    }
    // Each call replaces the whole document, so keys served earlier are gone at the next fetch.
    void Serve(const std::string& json) {
        const std::string path = LocalRemoteConfigService::RemoteOverridePath();
        engine::Directory::CreateDirectory(engine::Path::GetDirectoryName(path));
        ASSERT_TRUE(engine::File::WriteAllText(path, json));
    }
    // The local service answers before the call returns, so a test can check the records on the
    // next line.
    void Fetch() { config->FetchRemoteConfigDatas(); }

    // The component holds a plain pointer to this service, so the fixture has to keep it alive for
    // as long as a test may fetch.
    std::unique_ptr<LocalRemoteConfigService> service;
    HV_RemoteConfig* config = nullptr;
};

TEST_F(RemoteConfigTest, AValueNamingOneFieldChangesOnlyThatField) {
    Serve(R"({"AdsSettings": {"interstitialTime": 120}})");
    Fetch();
    EXPECT_FLOAT_EQ(config->adsConfig->interstitialTime, 120.0f);
    // The other three fields keep the live 45, 100 and 2; the backup's 90, 5000 and 5 must not
    // slip in when a value is partial.
    EXPECT_FLOAT_EQ(config->adsConfig->rewardReadyTime, 45.0f);
    EXPECT_EQ(config->adsConfig->moneyRewardedAmount, 100);
    EXPECT_EQ(config->adsConfig->hcRewardedAmount, 2);
}

// The document has no economy value, so the live 1 and 0 give way to the backup's 15000 and 1. A
// missing key thus acts differently from a missing field, which keeps its live value.
TEST_F(RemoteConfigTest, AKeyTheServiceLacksResetsTheRecordToItsBackup) {
    Serve(R"({"AdsSettings": {"interstitialTime": 120}})");
    Fetch();
    EXPECT_EQ(config->economyConfig->startMoney, 15000);
    EXPECT_EQ(config->economyConfig->isStartedPackShowable, 1);
}

// Two of the three named fields are not taken over: carWashPrice and travelPrice stay at 150 and
// 75 although the document says 1 and 2.
TEST_F(RemoteConfigTest, APartialEconomyOverrideChangesOnlyTheFieldsItNames) {
    Serve(R"({"Economy Data ANDROID V2": {"startMoney": 20000, "carWashPrice": 1, "travelPrice": 2}})");
    Fetch();
    const EconomyData& e = *config->economyDataContainer;
    EXPECT_FLOAT_EQ(e.startMoney, 20000.0f);
    EXPECT_FLOAT_EQ(e.turboPricePercent, 4.0f);   // not named: kept
    EXPECT_FLOAT_EQ(e.trade1SkillPercent, 6.0f);  // not named: kept
    EXPECT_FLOAT_EQ(e.carWashPrice, 150.0f);      // never copied
    EXPECT_FLOAT_EQ(e.travelPrice, 75.0f);
}

TEST_F(RemoteConfigTest, OnlyThePlatformsOverrideKeyIsRead) {
    EXPECT_STREQ(HV_RemoteConfig::EconomyOverridesKey(), "Economy Data ANDROID V2");  // not an iPhone
    Serve(R"({"Economy Data IOS V2": {"startMoney": 1}})");
    Fetch();
    EXPECT_FLOAT_EQ(config->economyDataContainer->startMoney, 15000.0f);
}

// A text where the list should be leaves the two car prices alone and logs the failure, while the
// sale list in the same document is still replaced. One bad value does not stop the others.
TEST_F(RemoteConfigTest, SaleAndCarPriceListsAreReplacedOnlyByAList) {
    Serve(R"({"Purchasing Sales ANDROID V3": {"items": [{"id": 7, "discountRate": 30, "isDiscounted": 1}]},
             "Car Hc Prices ANDROID V2": {"items": "nope"}})");
    engine::LogCapture logs;
    Fetch();
    ASSERT_EQ(config->purchasingSalesConfig->itemArray.items.size(), 1u);
    EXPECT_EQ(config->purchasingSalesConfig->itemArray.items[0].id, 7);
    EXPECT_EQ(config->purchasingSalesConfig->itemArray.items[0].discountRate, 30);
    EXPECT_EQ(config->carHcPricesAndroid->itemArray.items.size(), 2u);
    EXPECT_TRUE(logs.ContainsExact("Failed to parse Car HC Prices."));

    Serve(R"({"Car Hc Prices ANDROID V2": {"items": [{"hcPrice": 999}]}})");
    // Cleared so that the message checked below can come only from the second fetch.
    logs.Clear();
    Fetch();
    ASSERT_EQ(config->carHcPricesAndroid->itemArray.items.size(), 1u);
    EXPECT_EQ(config->carHcPricesAndroid->itemArray.items[0].hcPrice, 999);
    EXPECT_TRUE(logs.ContainsExact("Car HC Prices updated."));
    // This document has no sales key, yet the list from the first fetch stays. Lists have no
    // backup to fall back to, unlike the ads and economy records.
    EXPECT_EQ(config->purchasingSalesConfig->itemArray.items.size(), 1u);  // "{}" keeps the list
}

TEST_F(RemoteConfigTest, OriginsRemoteCachedAndDefault) {
    std::vector<ConfigOrigin> origins;
    service->FetchCompleted.Add(this, [&](ConfigResponse r) { origins.push_back(r.requestOrigin); });

    engine::LogCapture logs;
    service->online = false;
    // Without a cache the fetch still completes, with the origin Default, and the ads record goes
    // from the live 30 to the backup's 90.
    Fetch();  // nothing fetched yet, no cache
    EXPECT_TRUE(logs.ContainsExact(
        "No settings loaded this session and no local cache file exists; using default values."));
    EXPECT_FLOAT_EQ(config->adsConfig->interstitialTime, 90.0f);  // the backup

    service->online = true;
    Serve(R"({"AdsSettings": {"interstitialTime": 33}})");
    Fetch();
    EXPECT_TRUE(logs.ContainsExact("<b><color=green>Remote Data Get Load</color></b>"));
    EXPECT_FLOAT_EQ(config->adsConfig->interstitialTime, 33.0f);

    service->online = false;
    // Overwritten by hand so that the 33 below must come from the cache and not from the record
    // left by the fetch before.
    config->adsConfig->interstitialTime = 1.0f;
    Fetch();
    EXPECT_TRUE(logs.ContainsExact("No settings loaded this session; using cached values from a previous session."));
    EXPECT_FLOAT_EQ(config->adsConfig->interstitialTime, 33.0f);

    ASSERT_EQ(origins.size(), 3u);
    EXPECT_EQ(origins[0], ConfigOrigin::Default);
    EXPECT_EQ(origins[1], ConfigOrigin::Remote);
    EXPECT_EQ(origins[2], ConfigOrigin::Cached);
}

// Here the error reaches the caller's callback and the record keeps its live 30. Offline without a
// cache is different: that counts as completed and applies the backup's 90.
TEST_F(RemoteConfigTest, AFetchFailingWithoutANoticeAppliesNothing) {
    Serve(R"({"AdsSettings": {"interstitialTime": 120}})");
    service->failWithoutNotice = true;
    std::string error;
    config->FetchRemoteConfigDatas([&](const std::string& e) { error = e; });
    EXPECT_FALSE(error.empty());
    EXPECT_FLOAT_EQ(config->adsConfig->interstitialTime, 30.0f);
}

TEST_F(RemoteConfigTest, AMalformedDocumentOrValueIsLoggedAndKeepsTheRecords) {
    Serve("{ not json");
    engine::LogCapture logs;
    Fetch();  // an unreadable data-folder document gives way to the shipped one
    EXPECT_TRUE(logs.Contains("Remote config document unreadable"));
    EXPECT_FLOAT_EQ(config->adsConfig->interstitialTime, 120.0f);
    Serve(R"({"AdsSettings": {"interstitialTime": "soon"}})");
    // The fetch before left 120 from the shipped document. Setting 30 first shows that a value of
    // the wrong type changes nothing and does not bring in the backup's 90 either.
    config->adsConfig->interstitialTime = 30.0f;
    Fetch();
    EXPECT_FLOAT_EQ(config->adsConfig->interstitialTime, 30.0f);
    EXPECT_TRUE(logs.Contains("Remote config value of \"AdsSettings\" ignored"));
}

// If both pointers shared one record, a fetched value would overwrite the backup too and a reset
// could no longer undo it.
TEST_F(RemoteConfigTest, ShippedAssetsLoadWithBackupsThatAreSeparateCopies) {
    auto* go = engine::CreateGameObject("Shipped");
    auto* shipped = go->AddComponent<HV_RemoteConfig>();
    ASSERT_TRUE(shipped->adsConfig && shipped->BU_adsConfig);
    EXPECT_NE(shipped->adsConfig.get(), shipped->BU_adsConfig.get());
    EXPECT_FALSE(shipped->carHcPricesAndroid->itemArray.items.empty());
    ASSERT_TRUE(shipped->caseRewardCoreSo);
    EXPECT_EQ(shipped->caseRewardCoreSo->bronzeCase.freeCaseCount, 2);
}

}  // namespace
