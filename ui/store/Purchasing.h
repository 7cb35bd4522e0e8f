#pragma once
// The store component of the main menu and the town (`isInGame`): builds the
// store's catalogue from the product list, fills the shop's widgets, starts
// purchases and grants what each product kind gives. Shop cars are sold for
// premium currency through a confirmation, case counters for cash or premium.
//
// A purchase is granted once per receipt: the receipt goes into the save in
// the same write as the grant, and the store is told it is finished only
// after that write. A purchase the store reports again (after a kill) whose
// receipt the save holds is finished without a second grant.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarSmallAssets.h"
#include "model/save/GameManagerSave.h"
#include "core/remote/RemoteConfigRecords.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/store/StoreProvider.h"
#include "ui/store/IAPProduct.h"
#include "ui/store/PurchasingData.h"

class MainMenu;
struct GameData;

// The desktop's store: the test store with a purchase sheet the scene shows
// while a purchase waits for the player's answer.
class DesktopStoreProvider : public store::ScriptedStoreProvider {
public:
    std::function<void(const std::string& productId)> onAsking;
    std::function<void()> onAnswered;
    const void* sheet = nullptr;  // whose callbacks these are

protected:
    void OnAsking() override {
        if (onAsking) onAsking(Asking());
    }
    void OnAnswered() override {
        if (onAnswered) onAnswered();
    }
};

class Purchasing : public engine::MonoBehaviour, public store::IStoreListener {
public:
    static constexpr int kPackPanelProduct = 41;
    static constexpr int kClubCash = 125000, kClubHVCoin = 10, kClubSilverCases = 2;
    static constexpr int kStarterCash = 100000, kStarterHVCoin = 10, kStarterGoldCases = 2;
    static constexpr const char* kPackCars[2] = {"CAR_RISSAN_GR34_NX_EDITION", "CAR_YOTAYA_SUPPRRRR_PW_EDITION"};
    static constexpr const char* kStarterCar = "CAR_LORD_MUSTARAG69";

    engine::Ref<engine::GameObject> purchasingPanel;
    engine::Ref<engine::GameObject> purchasingWarningPanel;
    std::shared_ptr<PurchasingData> purchasingData;
    std::shared_ptr<PurchasingData> iosPurchasingData;
    std::shared_ptr<PurchasingData> currentPurchasingData;
    engine::Ref<MainMenu> mainMenu;
    std::vector<engine::Ref<IAPProduct>> IAProducts;
    std::shared_ptr<HC_CaseEconomy> HcCaseEconomy;
    std::shared_ptr<HC_PurchasingSales> HcPurchasingSales;
    std::shared_ptr<HC_PurchasingSales> HcPurchasingSalesIOS;
    std::shared_ptr<HC_PurchasingSales> CurrentHcPurchasingSales;
    std::shared_ptr<HC_CarHcPrices> CurrentHcCarHcPrices;
    std::shared_ptr<HC_CarHcPrices> HcCarHcPricesIOS;
    std::shared_ptr<HC_CarHcPrices> HcCarHcPricesANDROID;
    bool isInGame = false;
    AdjustToken_SO adjustTokenSO;
    std::shared_ptr<CrestClubCarsData> crestClubCarsData;
    // Seconds before a car granted in the town is brought into the yard.
    float carDeliveryDelay = 1.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Store listener.
    void OnInitialized(const std::vector<store::StoreProduct>& products) override;
    void OnInitializeFailed(store::InitializationFailureReason reason) override;
    bool ProcessPurchase(const store::StorePurchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, store::PurchaseFailureReason reason) override;

    void InitializePurchasing();
    void BuyProduct(int index);
    void BuyCar(int index);
    void CarPurchasingConfirmed(int index);
    void BuyCarDLC(const std::string& carId);
    void BuyHVCoin(int amount);
    void AddMoney(int amount);
    void BuyAdSubscription(const store::StorePurchase* purchase);
    void ActivateCrestClubMembersSubscription(const store::StorePurchase* purchase);
    void GiveCrestClubCars();
    void RenewSubscription();
    void BuyStarterPackSubscription();
    // Case counters; each answers whether it was bought.
    bool BuyCarCase();
    bool BuyRandomCase();
    bool BuyCurrencyCase();
    bool IsInitialized() const;
    // The name the widgets show: Money and HVCoin names with the currency's localised name.
    std::string DisplayName(int index) const;
    // The index of the first product of `kind` (-1 when the list has none).
    int FirstOf(PurchasingData::Products::Product kind) const;
    void PurchaseFailed(const std::string& productId, store::PurchaseFailureReason reason);

    // Non-consumables the services hold for this player and the save lacks
    // are given back (flags only: a restore is no second purchase), and
    // receipts the save holds but the services lack are recorded there.
    void RestorePurchases();
    void ApplyRestored(const std::vector<GrantedReceipt>& onServices);

    // The process's store (the desktop test store unless a test sets another).
    static store::IStoreProvider& Store();
    // The desktop store when that is the one in use, else null.
    static DesktopStoreProvider* Desktop();
    static void UseStoreForTests(std::shared_ptr<store::IStoreProvider> provider);
    static void ResetForTests();

private:
    const PurchasingData::Products* ProductAt(int index) const;
    bool Grant(GameData& data, const PurchasingData::Products& product, const store::StorePurchase& purchase);
    void AddCashAndCoins(int cash, int coins);
    void RefreshMenuCoins();
    void RecordOnServices(const store::StorePurchase& purchase, bool nonConsumable);
    engine::Coroutine InitialiseWhenSaveIsIn();
    engine::Coroutine DeliverCarsLater();

    // Writes one part file, unless a grant is running (it writes the whole save once).
    void SavePart(int part);

    bool batching_ = false;
    static inline std::shared_ptr<store::IStoreProvider> provider_;
    static inline bool storeReady_ = false;
    static inline const Purchasing* listening_ = nullptr;  // the component the store reports to
    static inline const engine::ProcessStateEntry processStateEntry_{"Purchasing", engine::ResetOrder::Subsystems,
                                                                      &ResetForTests};
};
