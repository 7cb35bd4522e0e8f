#pragma once
// The platform store behind the game's purchases. A provider initialises a
// catalogue, starts purchases and reports them through the listener. A
// purchase stays unfinished until the game says it is granted
// (FinishTransaction); an unfinished one is reported again at the next
// initialisation, so a grant cut short by a crash is finished at the next start.
#include <map>
#include <string>
#include <vector>

namespace store {

enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct CatalogueItem {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct StoreProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = true;
    double localizedPrice = 0.0;
    std::string localizedPriceString;  // the price as shown, without the currency
    std::string isoCurrencyCode = "USD";
};

struct StorePurchase {
    std::string productId;
    std::string transactionId;  // the receipt id
};

enum class InitializationFailureReason : int { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason : int {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
const char* FailureName(InitializationFailureReason reason);
const char* FailureName(PurchaseFailureReason reason);

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // Returns true when the grant is done and kept; false leaves the purchase unfinished.
    virtual bool ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class IStoreProvider {
public:
    virtual ~IStoreProvider() = default;
    virtual void Initialise(const std::vector<CatalogueItem>& catalogue, IStoreListener* listener) = 0;
    virtual const StoreProduct* Product(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // The game granted and kept the purchase: the store forgets it.
    virtual void FinishTransaction(const std::string& transactionId) = 0;
};

// How the built-in test store answers the next purchase; the developer panel and tests set it.
enum class StoreOutcome : int {
    Confirm = 0,       // bought (nothing is charged)
    Cancel = 1,        // the player cancelled
    Fail = 2,          // the payment was declined
    Pending = 3,       // waits for an approval; CompletePending finishes it
    AlreadyOwned = 4,  // a non-consumable the player already holds
};
const char* OutcomeName(StoreOutcome outcome);

// A store with no network and no money: every product is for sale at the
// price set here. Unfinished purchases are kept in `unfinishedFile` (when
// set) the way a platform store keeps them across runs. With `waitForAnswer`
// a purchase waits on its sheet until Answer() is called.
class ScriptedStoreProvider : public IStoreProvider {
public:
    StoreOutcome outcome = StoreOutcome::Confirm;
    bool waitForAnswer = false;
    bool failInitialise = false;
    std::map<std::string, double> prices;  // by product id; 0.99 when unset
    std::string unfinishedFile;

    void Initialise(const std::vector<CatalogueItem>& catalogue, IStoreListener* listener) override;
    const StoreProduct* Product(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void FinishTransaction(const std::string& transactionId) override;

    // The product on the purchase sheet ("" when none).
    const std::string& Asking() const { return asking_; }
    // The player's answer on the sheet.
    void Answer(StoreOutcome answer);
    // Approves the purchases left pending.
    void CompletePending();
    std::vector<StorePurchase> Unfinished() const { return unfinished_; }
    // Non-consumables and subscriptions bought in this store.
    bool Owns(const std::string& productId) const;

protected:
    virtual void OnAsking() {}
    virtual void OnAnswered() {}

private:
    void Deliver(const StorePurchase& purchase);
    void LoadUnfinished();
    void SaveUnfinished() const;

    IStoreListener* listener_ = nullptr;
    std::vector<StoreProduct> products_;
    std::vector<StorePurchase> unfinished_, pending_;
    std::vector<std::string> owned_;
    std::string asking_;
};

}  // namespace store
