/*
 * Runs the shop: it connects the product list to the store, grants what was paid for and keeps the
 * save and the online services in step with it. Start waits for the save, then initialises the
 * store and asks the services for earlier purchases. A store purchase arrives in ProcessPurchase,
 * which grants it, adds its receipt and writes both in one save; cars and cases bought with
 * in-game currency go through CarPurchasingConfirmed and BuyCase instead. The receipts in the save
 * are what keeps a purchase from being granted twice. While batching_ is set the partial saves are
 * held back, so the closing whole save is the one that counts.
 */
#include "ui/store/Purchasing.h"

#include <algorithm>

#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarsData.h"
#include "model/office/IOfficeYard.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "online/MaxAdManager.h"
#include "online/services/ServicesClient.h"
#include "ui/menu/MainMenu.h"

using Kind = PurchasingData::Products::Product;

namespace {

// Whatever is not a consumable counts. The flag goes to the services, and RestorePurchases later
// takes back just the records that carry it.
bool NonConsumable(const PurchasingData::Products& p) { return p.productType != store::ProductType::Consumable; }

// Receipts are matched by transaction and not by product, so a consumable can be bought again.
bool HasReceipt(const GameManagerSave& gm, const std::string& receiptId) {
    return std::any_of(gm.grantedReceipts.begin(), gm.grantedReceipts.end(),
                       [&](const GrantedReceipt& r) { return r.receiptId == receiptId; });
}

}  // namespace

// --- the process's store ---

store::IStoreProvider& Purchasing::Store() {
    // Created on first use, so a store put in by UseStoreForTests beforehand is kept.
    if (!provider_) {
        auto desktop = std::make_shared<DesktopStoreProvider>();
        // The sheet waits for the player; the price list is the test store's own.
        desktop->waitForAnswer = true;
        desktop->unfinishedFile = engine::Application::persistentDataPath() + "/store-unfinished.json";
        provider_ = desktop;
    }
    return *provider_;
}

DesktopStoreProvider* Purchasing::Desktop() {
    // Makes sure a provider exists before the cast; the result is null when the provider is of
    // another kind.
    Store();
    return dynamic_cast<DesktopStoreProvider*>(provider_.get());
}

void Purchasing::UseStoreForTests(std::shared_ptr<store::IStoreProvider> provider) {
    provider_ = std::move(provider);
    // A new provider has not reported in yet, so IsInitialized answers false until its
    // OnInitialized arrives.
    storeReady_ = false;
}

void Purchasing::ResetForTests() {
    provider_.reset();
    storeReady_ = false;
    listening_ = nullptr;
}

// --- life ---

void Purchasing::Start() {
    // The Android lists are the ones in use on every platform.
    currentPurchasingData = purchasingData;
    CurrentHcPurchasingSales = HcPurchasingSales;
    CurrentHcCarHcPrices = HcCarHcPricesANDROID;
    // A list already assigned to the component wins; otherwise it is loaded, and both fields then
    // point to the same list.
    if (!currentPurchasingData) currentPurchasingData = purchasingData = PurchasingData::Load();
    StartCoroutine(InitialiseWhenSaveIsIn());
}

engine::Coroutine Purchasing::InitialiseWhenSaveIsIn() {
    // A purchase left unfinished is reported at initialisation and needs the save to be granted into.
    co_await engine::WaitUntil([] { return GameDataHandler::GetGameData() != nullptr; });
    // The order matters to the save: the store is connected first, and the services' answer is
    // applied later by ApplyRestored, which skips receipts the save already holds.
    InitializePurchasing();
    RestorePurchases();
}

// Paired with OnDisable, so a disabled shop takes no payment for a car.
void Purchasing::OnEnable() {
    EventManager::UIEvents.OnCarPurchasingConfirmed.Add(this, &Purchasing::CarPurchasingConfirmed);
}

void Purchasing::OnDisable() { EventManager::UIEvents.OnCarPurchasingConfirmed.RemoveAll(this); }

void Purchasing::OnDestroy() {
    // The store outlives the scene: it must not report to a component that is gone
    // (unless the next scene's store component has taken it already).
    if (provider_ && listening_ == this) {
        // An empty catalogue and a null listener detach this component from the store.
        provider_->Initialise({}, nullptr);
        listening_ = nullptr;
    }
}

bool Purchasing::IsInitialized() const { return storeReady_ && provider_ != nullptr; }

// Money and premium currency get the localised currency name worked into their product name; other
// kinds, or a missing translation, use the product name alone. An index outside the list gives an
// empty text.
std::string Purchasing::DisplayName(int index) const {
    const auto* p = ProductAt(index);
    if (!p) return {};
    if (p->product != Kind::Money && p->product != Kind::HVCoin) return p->productName;
    const std::string currency = engine::Localization::Get(p->product == Kind::Money ? "mm_shop_money" : "mm_hv_coin");
    return currency.empty() ? p->productName : FormatName(p->productName, currency);
}

// Returns the first index of that kind, or -1 when there is no list or no such product.
int Purchasing::FirstOf(PurchasingData::Products::Product kind) const {
    if (!currentPurchasingData) return -1;
    for (size_t i = 0; i < currentPurchasingData->products.size(); ++i)
        if (currentPurchasingData->products[i].product == kind) return int(i);
    return -1;
}

// Bounds-checked access used by the purchase methods. The pointer leads into the current list, so
// it must not be kept after the list is replaced.
const PurchasingData::Products* Purchasing::ProductAt(int index) const {
    if (!currentPurchasingData || index < 0 || index >= int(currentPurchasingData->products.size())) return nullptr;
    return &currentPurchasingData->products[index];
}

void Purchasing::InitializePurchasing() {
    if (!currentPurchasingData) return;
    std::vector<store::CatalogueItem> catalogue;
    // Cars are paid for with premium currency, so the store is not told about them.
    for (const auto& p : currentPurchasingData->products)
        if (!p.IsCar()) catalogue.push_back({p.productId, p.productType});
    // Noted so that OnDestroy can tell whether the store still reports to this component or
    // already to a later one.
    listening_ = this;
    Store().Initialise(catalogue, this);
}

// --- store listener ---

void Purchasing::OnInitializeFailed(store::InitializationFailureReason reason) {
    engine::Debug::Log(std::string("Initialization Failed: ") + store::FailureName(reason));
}

void Purchasing::OnPurchaseFailed(const std::string&, store::PurchaseFailureReason reason) {
    engine::Debug::Log(std::string("Purchase Failed: ") + store::FailureName(reason));
}

void Purchasing::PurchaseFailed(const std::string& productId, store::PurchaseFailureReason reason) {
    engine::Debug::Log(productId + " failed, " + store::FailureName(reason));
}

// Fills the widgets once the store answers. Products, sale items and widgets are matched by the
// same index, and either of the last two lists may be shorter. The product list passed in is not
// used; each product is looked up in the store by its id.
void Purchasing::OnInitialized(const std::vector<store::StoreProduct>&) {
    storeReady_ = true;
    if (!currentPurchasingData) return;
    // Declared outside the lambda because saleAt returns a reference to it when there is no sale
    // item at that index.
    const HC_PurchasingSales::Item none{};
    auto saleAt = [&](size_t i) -> const HC_PurchasingSales::Item& {
        if (!CurrentHcPurchasingSales || i >= CurrentHcPurchasingSales->itemArray.items.size()) return none;
        return CurrentHcPurchasingSales->itemArray.items[i];
    };
    // Remote car prices are indexed by car and not by product: in a list of money, car, car, the
    // cars at 1 and 2 use prices 0 and 1.
    size_t car = 0;
    for (size_t i = 0; i < currentPurchasingData->products.size(); ++i) {
        auto& p = currentPurchasingData->products[i];
        const std::string name = DisplayName(int(i));
        IAPProduct* widget = i < IAProducts.size() ? IAProducts[i].get() : nullptr;
        if (p.IsCar()) {
            // A car without a remote price keeps the list's own.
            const auto* prices = CurrentHcCarHcPrices ? &CurrentHcCarHcPrices->itemArray.items : nullptr;
            const int remote = prices && car < prices->size() ? (*prices)[car].hcPrice : p.hcPaymentValue;
            if (widget) widget->InitilalizeCarProduct(p, name, saleAt(i), remote);
            // Counted even when the car has no widget, so the following cars still meet their own
            // prices.
            ++car;
        } else if (widget) {
            widget->InitilalizeProduct(Store().Product(p.productId), name, saleAt(i));
        }
        // The menu's pack panel repeats the price of one product; in the game there is no such
        // panel to fill.
        if (!isInGame && mainMenu && mainMenu->jdmPackPanelPriceText && int(i) == kPackPanelProduct)
            if (const auto* sp = Store().Product(p.productId))
                mainMenu->jdmPackPanelPriceText->text = IAPProduct::PriceText(*sp);
    }
}

// The answer tells the store whether it may finish the purchase. True is given only after the
// whole save was written with the receipt in it; false leaves the purchase open, to be reported
// again.
bool Purchasing::ProcessPurchase(const store::StorePurchase& purchase) {
    auto data = GameDataHandler::GetGameData();
    const int index = currentPurchasingData ? currentPurchasingData->IndexOf(purchase.productId) : -1;
    if (!data || !data->gameManagerSave || index < 0) {
        // Left with the store, which reports it again at the next start.
        engine::Debug::LogWarning("Store: the purchase of " + purchase.productId + " (" + purchase.transactionId +
                                  ") cannot be granted now; it is kept for the next start");
        return false;
    }
    const auto& product = currentPurchasingData->products[index];
    GameManagerSave& gm = *data->gameManagerSave;
    // Checked before anything is granted. The receipt may be in memory from a grant whose save
    // failed, so this path writes the save again and adds nothing to the player's balance.
    if (HasReceipt(gm, purchase.transactionId)) {
        // Reported again after a kill: granted before. Finished once the save surely holds it.
        engine::Debug::Log("Store: " + purchase.transactionId + " was granted before; not granted again");
        const bool saved = SaveManager::SaveWhole();
        if (saved) RecordOnServices(purchase, NonConsumable(product));
        return saved;
    }
    // Held during the grant so that SavePart writes nothing: a partial save here could store the
    // goods without their receipt.
    batching_ = true;
    Grant(*data, product, purchase);
    batching_ = false;
    gm.grantedReceipts.push_back({purchase.transactionId, purchase.productId});
    // The grant and its receipt in one write: a kill leaves either both or neither.
    const bool saved = SaveManager::SaveWhole();
    if (!saved) engine::Debug::LogError("Store: the grant of " + purchase.transactionId + " could not be saved: " +
                                        SaveManager::LastError() + "; it is granted again at the next start");

    // Used for the reports alone; a product the store does not know is reported with price 0 and
    // USD.
    const store::StoreProduct* sp = Store().Product(purchase.productId);
    const double price = sp ? sp->localizedPrice : 0.0;
    const std::string currency = sp ? sp->isoCurrencyCode : std::string("USD");
    // The ad removal and the club membership are not listed because their own methods log the
    // purchase when they are given one.
    switch (product.product) {
        case Kind::Money:
        case Kind::HVCoin:
        case Kind::JdmPack:
        case Kind::StarterPack:
            FirebaseAnalyticsManager::LogInAppPurchase(purchase.transactionId, purchase.productId, product.productName,
                                                       price, currency, 1);
            break;
        default: break;
    }
    attribution::SendPurchase(price, currency, adjustTokenSO);
    // The services are told only after the local save holds the grant.
    if (saved) RecordOnServices(purchase, NonConsumable(product));
    return saved;
}

// Answers false when the product gave nothing (a one-way product already held).
bool Purchasing::Grant(GameData& data, const PurchasingData::Products& product, const store::StorePurchase& purchase) {
    switch (product.product) {
        case Kind::Money: AddMoney(product.amount); return true;
        case Kind::HVCoin: BuyHVCoin(product.amount); return true;
        case Kind::Car:
        case Kind::Case:
            if (mainMenu) mainMenu->RefreshCurrencyData();
            return true;
        case Kind::AdSubscription: {
            // Read before the call, since BuyAdSubscription sets the flag and the earlier state
            // would be lost.
            const bool had = data.userProgressData && data.userProgressData->removeAd == 1;
            BuyAdSubscription(&purchase);
            return !had;
        }
        case Kind::JdmPack:
            for (const char* car : kPackCars) BuyCarDLC(car);
            return true;
        case Kind::StarterPack: BuyStarterPackSubscription(); return true;
        case Kind::CrestClubMembers: {
            // Read first for the same reason: the activation sets the flag.
            const bool had = data.gameManagerSave->crestClubMember;
            ActivateCrestClubMembersSubscription(&purchase);
            return !had;
        }
    }
    return true;
}

// --- purchases ---

void Purchasing::BuyProduct(int index) {
    const auto* p = ProductAt(index);
    // Before the store is ready a press only starts the initialisation again; the player has to
    // press once more to buy.
    if (!IsInitialized()) {
        InitializePurchasing();
        return;
    }
    if (!p) return;
    const store::StoreProduct* sp = Store().Product(p->productId);
    // The result does not come back here: a completed purchase arrives in ProcessPurchase.
    if (sp && sp->availableToPurchase) Store().InitiatePurchase(p->productId);
}

// Takes no currency. It checks the balance and asks for confirmation; the price is taken in
// CarPurchasingConfirmed once the player agrees.
void Purchasing::BuyCar(int index) {
    const auto* p = ProductAt(index);
    if (!p || !CashManager::CheckHVCoin(p->hcPaymentValue)) return;
    EventManager::UIEvents.OnCarPurchaseConfirmationRequested.Invoke(index, p->hcPaymentValue, p->productName);
    GameAnalyticsEventManager::OnCarBuyedWithHc(p->productName);
}

void Purchasing::CarPurchasingConfirmed(int index) {
    const auto* p = ProductAt(index);
    auto data = GameDataHandler::GetGameData();
    if (!p || !data || !data->gameManagerSave) return;
    engine::Debug::Log("Car purchase: " + std::to_string(p->hcPaymentValue) + "hc, product " + std::to_string(index) +
                       ", " + p->productName);
    // Checked again: the balance may have changed while the panel was open.
    if (data->gameManagerSave->hvCoin < p->hcPaymentValue) {
        engine::Debug::LogWarning("Car purchase: not enough premium currency any more; nothing is taken");
        return;
    }
    // The list holds a product id, while the catalogue and the save know the car by the id derived
    // from it here.
    const std::string carId = ShopCarId(p->productId);
    auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    if (cars && !cars->GetIAPCar(carId)) {
        // Nothing could be delivered: the price is not taken.
        engine::Debug::LogError("Car purchase: no car " + carId + " in the catalogue; nothing is taken");
        return;
    }
    // In the game the balance is changed through the cash manager; in the menu the save's field is
    // changed directly.
    if (isInGame) CashManager::AddHVCoin(-p->hcPaymentValue);
    else data->gameManagerSave->hvCoin -= p->hcPaymentValue;
    auto& list = data->officeData->iapCarDatas;
    if (!list) list = std::make_shared<IapCarDataList>();
    // The price and the car in one write.
    batching_ = true;
    // With batching_ set, the menu refreshes its car items through the variant used inside a
    // batch; the whole save follows below.
    BuyCarDLC(carId);
    batching_ = false;
    if (!SaveManager::SaveWhole())
        engine::Debug::LogError("Car purchase: the save failed: " + SaveManager::LastError());
    if (mainMenu) mainMenu->RefreshCurrencyData();
}

// Adds a car to the bought cars in the save and makes it appear: by a delayed delivery in the
// game, by an inventory refresh in the menu. There is no check for a car already held, so two
// calls add two entries.
void Purchasing::BuyCarDLC(const std::string& carId) {
    auto data = GameDataHandler::GetGameData();
    if (!data) return;
    // A save without office data or without a car list gets them here.
    if (!data->officeData) data->officeData = std::make_shared<OfficeSaveData>();
    // Taken by reference, so that a list created on the next line is stored in the save and not in
    // a local copy.
    auto& list = data->officeData->iapCarDatas;
    if (!list) list = std::make_shared<IapCarDataList>();
    list->push_back(OfficeIapCarData{carId, 0});
    if (isInGame) {
        StartCoroutine(DeliverCarsLater());
    } else if (mainMenu) {
        if (batching_) mainMenu->GetInventoryItemsForCarsData();
        else mainMenu->GetInventoryItems();
    }
    EventManager::UIEvents.OnSetMainMenuSavePanel.Invoke();
}

// Runs after a delay, so the save is fetched and checked again instead of being carried over the
// wait.
engine::Coroutine Purchasing::DeliverCarsLater() {
    co_await engine::WaitForSeconds(carDeliveryDelay);
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->officeData || !data->officeData->iapCarDatas) co_return;
    // The catalogue learns the bought cars, then the office brings the unplaced ones into the yard.
    if (auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData)) {
        // The whole list of bought cars is handed over, not just the newest one.
        std::vector<std::string> ids;
        for (const auto& car : *data->officeData->iapCarDatas) ids.push_back(car.carId);
        cars->SetBoughtIAP(ids);
    }
    // The yard is asked for only when something has registered to provide it; without one the cars
    // stay in the save's list.
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard) yard->LoadIAPCars();
    // Saved last, after the yard has taken in the cars.
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
}

// The common way to pay out currency. In the game it goes through the cash manager, and a zero
// amount makes no call; in the menu both amounts are added to the save's fields. It does not save;
// the callers do that.
void Purchasing::AddCashAndCoins(int cash, int coins) {
    auto data = GameDataHandler::GetGameData();
    if (isInGame) {
        if (cash) CashManager::AddCash(float(cash), true);
        if (coins) CashManager::AddHVCoinOnPurchase(coins);
    } else if (data && data->gameManagerSave) {
        data->gameManagerSave->cash += cash;
        data->gameManagerSave->hvCoin += coins;
    }
}

void Purchasing::RefreshMenuCoins() {
    if (mainMenu) mainMenu->GetHVCoinData();
}

// Writes one part of the save: 0 is the game manager data, 1 the office data, anything else the
// user progress.
void Purchasing::SavePart(int part) {
    // Inside a batch the caller writes everything in one go afterwards.
    if (batching_) return;
    auto data = GameDataHandler::GetGameData();
    if (!data) return;
    switch (part) {
        case 0: SaveManager::SaveGameManagerData(*data); break;
        case 1: SaveManager::SaveOfficeData(*data); break;
        default: SaveManager::SaveUserProgressData(*data); break;
    }
}

void Purchasing::AddMoney(int amount) {
    // The balance is changed first, so that the refresh shows it and the save holds it.
    AddCashAndCoins(amount, 0);
    if (mainMenu) mainMenu->RefreshCurrencyData();
    SavePart(0);
}

void Purchasing::BuyHVCoin(int amount) {
    AddCashAndCoins(0, amount);
    RefreshMenuCoins();
    SavePart(0);
}

// The purchase may be null, in which case nothing is logged. A player who already has ads removed
// gets no second log entry or save.
void Purchasing::BuyAdSubscription(const store::StorePurchase* purchase) {
    auto data = GameDataHandler::GetGameData();
    if (!data) return;
    // The progress record is created when missing, so the flag has somewhere to be stored.
    if (!data->userProgressData) data->userProgressData = std::make_shared<UserProgressData>();
    if (data->userProgressData->removeAd == 1) return;
    data->userProgressData->removeAd = 1;
    if (purchase) {
        const store::StoreProduct* sp = Store().Product(purchase->productId);
        FirebaseAnalyticsManager::LogInAppPurchase(purchase->transactionId, purchase->productId, "Remove Ad",
                                                   sp ? sp->localizedPrice : 0.0, sp ? sp->isoCurrencyCode : "USD", 1);
    }
    SavePart(2);
    EventManager::UIEvents.OnSetCrestClubMembersIcon.Invoke(data->gameManagerSave->crestClubMember);
    // Stops the countdown at once, so the change does not wait for a restart.
    if (auto* ads = MaxAdManager::Instance()) ads->StopInterstitialAdsCountdown();
}

void Purchasing::ActivateCrestClubMembersSubscription(const store::StorePurchase* purchase) {
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->gameManagerSave) return;
    auto& gm = *data->gameManagerSave;
    // A member gets nothing a second time; the recurring payout is in RenewSubscription.
    if (gm.crestClubMember) return;
    if (purchase) {
        const store::StoreProduct* sp = Store().Product(purchase->productId);
        FirebaseAnalyticsManager::LogInAppPurchase(purchase->transactionId, purchase->productId, "Crest Club Members",
                                                   sp ? sp->localizedPrice : 0.0, sp ? sp->isoCurrencyCode : "USD", 1);
    }
    AddCashAndCoins(kClubCash, kClubHVCoin);
    RefreshMenuCoins();
    gm.currencyCaseCount += kClubSilverCases;
    gm.crestClubMember = true;
    // The club carries its own no-ads flag, apart from the removeAd flag set by BuyAdSubscription.
    gm.isSubscriptionNoAds = true;
    GiveCrestClubCars();
    // Two parts are written because the currency, cases and flags are in the game manager data and
    // the cars in the office data. Within ProcessPurchase both calls do nothing and the whole save
    // covers them.
    SavePart(0);
    SavePart(1);
    EventManager::UIEvents.OnSetCrestClubMembersIcon.Invoke(true);
}

void Purchasing::GiveCrestClubCars() {
    if (!mainMenu || !crestClubCarsData) return;
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->officeData) return;
    // These cars join the list of cars won from cases, not the bought cars that BuyCarDLC fills.
    // The reference lets a newly made list land in the save.
    auto& list = data->officeData->caseCarDatas;
    if (!list) list = std::make_shared<CaseCarDataList>();
    for (const auto& car : crestClubCarsData->cars)
        if (car) list->push_back(car);
}

// Pays the same cash, coins and cases as the activation, but without its membership check, so each
// call pays again. The club cars are not repeated and no purchase is logged.
void Purchasing::RenewSubscription() {
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->gameManagerSave) return;
    auto& gm = *data->gameManagerSave;
    AddCashAndCoins(kClubCash, kClubHVCoin);
    RefreshMenuCoins();
    gm.currencyCaseCount += kClubSilverCases;
    gm.crestClubMember = true;
    gm.isSubscriptionNoAds = true;
    SavePart(0);
    SavePart(1);
    EventManager::UIEvents.OnSetCrestClubMembersIcon.Invoke(true);
}

void Purchasing::BuyStarterPackSubscription() {
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->gameManagerSave) return;
    AddCashAndCoins(kStarterCash, kStarterHVCoin);
    RefreshMenuCoins();
    data->gameManagerSave->carCaseCount += kStarterGoldCases;
    BuyCarDLC(kStarterCar);
    GameAnalyticsEventManager::OnStarterPackBaught();
    // Covers the currency and the gold cases. The car is in the office data, which the whole save
    // in ProcessPurchase writes.
    SavePart(0);
}

// --- case counters ---

namespace {
// Shared by the three case purchases: checks the balance, takes the price and raises the counter
// picked by the member pointer. It answers false with nothing changed when the save is missing,
// the price is negative or the balance is too small.
bool BuyCase(Purchasing& self, bool inGame, int price, bool withCash, int GameManagerSave::*counter) {
    // Played before the checks, so a refused press is felt too.
    engine::Haptics::Play(engine::HapticType::Medium);
    auto data = GameDataHandler::GetGameData();
    // A negative price would add currency when subtracted.
    if (!data || !data->gameManagerSave || price < 0) return false;
    auto& gm = *data->gameManagerSave;
    // A balance equal to the price is enough: 100 buys a case for 100, 99 does not.
    if ((withCash ? gm.cash : gm.hvCoin) < price) return false;
    if (inGame) {
        if (withCash) CashManager::AddCash(float(-price), true);
        else CashManager::AddHVCoin(-price);
    } else {
        (withCash ? gm.cash : gm.hvCoin) -= price;
        if (self.mainMenu) self.mainMenu->RefreshCurrencyData();
    }
    // Raised before the save below, so the price and the case are written together.
    gm.*counter += 1;
    SaveManager::SaveGameManagerData(*data);
    return true;
}
}  // namespace

// Paid with cash; the currency and car cases are paid with premium currency.
bool Purchasing::BuyRandomCase() {
    return BuyCase(*this, isInGame, HcCaseEconomy ? HcCaseEconomy->randomCaseAmount : 0, true,
                   &GameManagerSave::randomCaseCount);
}

bool Purchasing::BuyCurrencyCase() {
    return BuyCase(*this, isInGame, HcCaseEconomy ? HcCaseEconomy->currencyCaseAmount : 0, false,
                   &GameManagerSave::currencyCaseCount);
}

bool Purchasing::BuyCarCase() {
    return BuyCase(*this, isInGame, HcCaseEconomy ? HcCaseEconomy->carCaseAmount : 0, false,
                   &GameManagerSave::carCaseCount);
}

// --- the services' record ---

void Purchasing::RecordOnServices(const store::StorePurchase& purchase, bool nonConsumable) {
    auto client = services::ServicesClient::Shared();
    // Without a sign-in token nothing is sent. The grant does not depend on it, as it is already
    // in the local save.
    if (!client || !client->HasToken()) return;
    // Copied because the answer comes later, when the purchase passed in may be gone.
    const std::string receipt = purchase.transactionId;
    // The flag is sent along so that a later restore can tell lasting products from used-up ones.
    engine::Json body{{"receiptId", receipt}, {"productId", purchase.productId}, {"nonConsumable", nonConsumable}};
    client->Call("POST", "/v1/purchases", body)
        .ContinueWith([client, receipt](const engine::Task<engine::Json>& t) {
            if (t.IsFaulted()) {
                engine::Debug::LogWarning("Store: the services did not record " + receipt + ": " + t.ExceptionMessage());
                return;
            }
            // Sent only after the first call succeeded, as it marks the record which that call
            // created. A failure of either call is logged and leaves the player's grant untouched.
            client->Call("POST", "/v1/purchases/" + receipt + "/granted").ContinueWith([receipt](const engine::Task<engine::Json>& g) {
                if (g.IsFaulted())
                    engine::Debug::LogWarning("Store: the services did not mark " + receipt + " granted: " +
                                              g.ExceptionMessage());
            });
        });
}

void Purchasing::RestorePurchases() {
    auto client = services::ServicesClient::Shared();
    if (!client || !client->HasToken()) return;
    // The answer may come after the component is gone, so the reference is tested before use.
    engine::Ref<Purchasing> self(this);
    client->Call("GET", "/v1/purchases").ContinueWith([self](const engine::Task<engine::Json>& t) {
        if (t.IsFaulted()) {
            engine::Debug::LogWarning("Store: the purchases could not be read from the services: " + t.ExceptionMessage());
            return;
        }
        if (!self) return;
        std::vector<GrantedReceipt> held;
        const engine::Json& j = t.Result();
        // Entries that are malformed or not marked non-consumable are passed over one by one, so a
        // single bad entry does not stop the rest.
        if (auto it = j.find("purchases"); it != j.end() && it->is_array())
            for (const auto& p : *it)
                if (p.is_object() && p.value("nonConsumable", false) && p.contains("receiptId") &&
                    p["receiptId"].is_string() && p.contains("productId") && p["productId"].is_string())
                    held.push_back({p["receiptId"].get<std::string>(), p["productId"].get<std::string>()});
        self->ApplyRestored(held);
    });
}

// Brings back lasting rights recorded on the services but not in this save. Only the flags are
// set: the club's cash, coins, cases and cars are not paid out again.
void Purchasing::ApplyRestored(const std::vector<GrantedReceipt>& onServices) {
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->gameManagerSave || !currentPurchasingData) return;
    auto& gm = *data->gameManagerSave;
    bool changed = false;
    for (const auto& r : onServices) {
        // Already in the save, whether granted here or restored earlier.
        if (HasReceipt(gm, r.receiptId)) continue;
        const int index = currentPurchasingData->IndexOf(r.productId);
        // The product is not in the current list, so there is no kind to restore.
        if (index < 0) continue;
        const auto kind = currentPurchasingData->products[index].product;
        if (kind == Kind::AdSubscription) {
            if (!data->userProgressData) data->userProgressData = std::make_shared<UserProgressData>();
            data->userProgressData->removeAd = 1;
        } else if (kind == Kind::CrestClubMembers) {
            gm.crestClubMember = true;
            gm.isSubscriptionNoAds = true;
        } else {
            // Other kinds are not restored, and their receipts are not added either.
            continue;
        }
        // With the receipt noted, a later report of the same transaction by the store is treated
        // as already granted.
        gm.grantedReceipts.push_back(r);
        changed = true;
        engine::Debug::Log("Store: restored " + r.productId + " (" + r.receiptId + ")");
    }
    // Nothing new means no save and no events, which is the usual case when the save is up to
    // date.
    if (!changed) return;
    SaveManager::SaveWhole();
    EventManager::UIEvents.OnSetCrestClubMembersIcon.Invoke(gm.crestClubMember);
    // Either right ends the ads, the club membership as well as the ad removal.
    if (gm.crestClubMember || (data->userProgressData && data->userProgressData->removeAd == 1))
        if (auto* ads = MaxAdManager::Instance()) ads->StopInterstitialAdsCountdown();
}
