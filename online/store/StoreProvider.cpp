/*
 * Takes a test purchase from request to grant. InitiatePurchase puts one product on the sheet, and
 * Answer turns the reply into a failure report, a pending entry or a call to Deliver, which
 * records the purchase before the listener is asked to grant it. FinishTransaction takes a granted
 * purchase off the unfinished list, and Initialise reads that list back and offers what is left
 * again. Initialise has to come first, because requests are ignored without a listener and refused
 * without a product list. Only the unfinished list goes to disk; pending and owned products last
 * as long as the object.
 */
#include "online/store/StoreProvider.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "online/services/ServicesHandlers.h"

namespace store {

const char* FailureName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

const char* FailureName(PurchaseFailureReason reason) {
    // Indexed by the enum's number, so the order must follow PurchaseFailureReason:
    // PaymentDeclined is 5 and reads names[5]. A new reason needs its name here and a higher bound
    // below, or it prints as "Unknown".
    static const char* names[] = {"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                  "SignatureInvalid",      "UserCancelled",           "PaymentDeclined",
                                  "DuplicateTransaction",  "Unknown"};
    const int i = int(reason);
    return i >= 0 && i < 8 ? names[i] : "Unknown";
}

const char* OutcomeName(StoreOutcome outcome) {
    static const char* names[] = {"Confirm", "Cancel", "Fail", "Pending", "AlreadyOwned"};
    const int i = int(outcome);
    return i >= 0 && i < 5 ? names[i] : "Confirm";
}

void ScriptedStoreProvider::Initialise(const std::vector<CatalogueItem>& catalogue, IStoreListener* listener) {
    listener_ = listener;
    if (!listener_) return;
    // The product list is left as it was, so after a failed first start every request ends in
    // ProductUnavailable.
    if (failInitialise) {
        listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    products_.clear();
    for (const auto& item : catalogue) {
        StoreProduct p;
        p.id = item.id;
        p.type = item.type;
        auto price = prices.find(item.id);
        p.localizedPrice = price == prices.end() ? 0.99 : price->second;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", p.localizedPrice);
        p.localizedPriceString = text;
        products_.push_back(std::move(p));
    }
    // Loaded before the listener hears of the start. A purchase made from inside OnInitialized
    // would otherwise overwrite the file with its own entry before the older ones had been read.
    LoadUnfinished();
    listener_->OnInitialized(products_);
    // What a former run was told of but never finished is told again.
    const auto again = unfinished_;
    // Walks a copy, since FinishTransaction erases from unfinished_ during the loop. A purchase
    // the listener refuses stays listed for the next start.
    for (const auto& purchase : again)
        if (listener_->ProcessPurchase(purchase)) FinishTransaction(purchase.transactionId);
}

// The pointer leads into products_ and is good only until the next Initialise rebuilds that list.
const StoreProduct* ScriptedStoreProvider::Product(const std::string& id) const {
    for (const auto& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

void ScriptedStoreProvider::InitiatePurchase(const std::string& productId) {
    if (!listener_) return;
    if (!Product(productId)) {
        listener_->OnPurchaseFailed(productId, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // One sheet at a time, as a platform store does.
    if (!asking_.empty()) {
        listener_->OnPurchaseFailed(productId, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    // Set before the hook so that OnAsking can read Asking(). Without waitForAnswer the listener
    // is called before InitiatePurchase returns.
    asking_ = productId;
    OnAsking();
    if (!waitForAnswer) Answer(outcome);
}

void ScriptedStoreProvider::Answer(StoreOutcome answer) {
    if (asking_.empty() || !listener_) return;
    // The sheet is emptied before any callback, so the listener may start another purchase from
    // inside it, and a second Answer finds nothing to answer.
    const std::string productId = std::exchange(asking_, {});
    OnAnswered();
    switch (answer) {
        case StoreOutcome::Cancel: listener_->OnPurchaseFailed(productId, PurchaseFailureReason::UserCancelled); return;
        case StoreOutcome::Fail: listener_->OnPurchaseFailed(productId, PurchaseFailureReason::PaymentDeclined); return;
        case StoreOutcome::AlreadyOwned:
            listener_->OnPurchaseFailed(productId, PurchaseFailureReason::DuplicateTransaction);
            return;
        // The transaction id is made now and kept through the approval. The entry joins the
        // unfinished list only when CompletePending delivers it.
        case StoreOutcome::Pending: pending_.push_back({productId, "test-" + services::NewGuidHex()}); return;
        case StoreOutcome::Confirm: Deliver({productId, "test-" + services::NewGuidHex()}); return;
    }
}

void ScriptedStoreProvider::CompletePending() {
    // Taking the whole list first means a purchase that turns pending during these deliveries
    // waits for the next call.
    const auto approved = std::exchange(pending_, {});
    for (const auto& purchase : approved) Deliver(purchase);
}

void ScriptedStoreProvider::Deliver(const StorePurchase& purchase) {
    const StoreProduct* product = Product(purchase.productId);
    if (product && product->type != ProductType::Consumable && !Owns(purchase.productId))
        owned_.push_back(purchase.productId);
    // Kept before the game hears of it: a crash from here on is told again next time.
    unfinished_.push_back(purchase);
    SaveUnfinished();
    if (listener_ && listener_->ProcessPurchase(purchase)) FinishTransaction(purchase.transactionId);
}

void ScriptedStoreProvider::FinishTransaction(const std::string& transactionId) {
    const auto before = unfinished_.size();
    // An unknown or already finished id removes nothing and skips the write, so a listener may
    // finish a purchase itself and still return true from ProcessPurchase.
    std::erase_if(unfinished_, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    if (unfinished_.size() != before) SaveUnfinished();
}

bool ScriptedStoreProvider::Owns(const std::string& productId) const {
    return std::find(owned_.begin(), owned_.end(), productId) != owned_.end();
}

void ScriptedStoreProvider::LoadUnfinished() {
    unfinished_.clear();
    if (unfinishedFile.empty()) return;
    if (!engine::File::Exists(unfinishedFile)) return;
    std::string error;
    // A failed read becomes a null value, which is not an array and so takes the damaged-file path
    // below.
    auto j = engine::ReadJsonFile(unfinishedFile, engine::DataKind::Settings, &error).value_or(engine::Json());
    bool sound = j.is_array();
    if (sound)
        for (const auto& e : j) {
            // One bad entry rejects the whole list: with two good entries and a third lacking its
            // transactionId, none of the three is loaded.
            if (!e.is_object() || !e.contains("productId") || !e.contains("transactionId") ||
                !e["productId"].is_string() || !e["transactionId"].is_string()) {
                sound = false;
                break;
            }
            unfinished_.push_back({e["productId"].get<std::string>(), e["transactionId"].get<std::string>()});
        }
    if (!sound) {
        // Kept for a look rather than lost; the store starts with none unfinished.
        unfinished_.clear();
        // With an error code passed in, a failed rename does not throw and the start goes on.
        std::error_code ec;
        std::filesystem::rename(unfinishedFile, unfinishedFile + ".damaged", ec);
        engine::Debug::LogWarning("Store: " + unfinishedFile + " could not be read" +
                                  (error.empty() ? std::string() : " (" + error + ")") + "; it was moved to " +
                                  unfinishedFile + ".damaged");
    }
}

// Writes the full list each time. An empty list is stored as an empty array, which LoadUnfinished
// accepts as sound.
void ScriptedStoreProvider::SaveUnfinished() const {
    if (unfinishedFile.empty()) return;
    engine::Json j = engine::Json::array();
    for (const auto& p : unfinished_) j.push_back({{"productId", p.productId}, {"transactionId", p.transactionId}});
    if (!engine::File::WriteAllTextAtomic(unfinishedFile, j.dump()))
        engine::Debug::LogWarning("Store: the unfinished purchases could not be kept in " + unfinishedFile);
}

}  // namespace store
