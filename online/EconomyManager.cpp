/*
 * Keeps a local copy of the currency and item definitions and runs balance and inventory requests
 * through ServicesClient. Requests go through EconomyCall, which turns services failures into
 * EconomyError, so later steps can log those and let other exceptions through.
 * SyncEconomyConfiguration has to finish before GetCurrency, GetCurrencyDefaultData or
 * AddInventoryItem can find a definition, because they search the lists it fills. The balance
 * writes and the other inventory methods do not consult those lists.
 */
#include "online/EconomyManager.h"

#include <climits>

#include "engine/core/Log.h"
#include "online/services/ServicesClient.h"

using services::ServicesClient;
using services::ServicesError;

namespace {

// Services failures become economy errors; anything else stays as it is.
std::exception_ptr AsEconomyError(const std::exception_ptr& e) {
    // The message survives but the services error kind does not, so code after this point cannot
    // tell a rate limit from a validation error.
    try {
        std::rethrow_exception(e);
    } catch (const ServicesError& s) {
        return std::make_exception_ptr(EconomyError(s.what()));
    } catch (...) {
        return std::current_exception();
    }
}

// Separates failures that are logged and absorbed from those that are rethrown. The pointer must
// not be null, so ask only about a faulted task.
bool IsEconomyError(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const EconomyError&) {
        return true;
    } catch (...) {
        return false;
    }
}

engine::Task<engine::Json> EconomyCall(const std::string& method, const std::string& path,
                                       const engine::Json& body = nullptr,
                                       const std::map<std::string, std::string>& query = {}) {
    return ServicesClient::Get().Call(method, path, body, query).ContinueWith(
        [](const engine::Task<engine::Json>& t) -> engine::Task<engine::Json> {
            // A fault is converted before any caller's continuation runs, so callers need to know
            // only EconomyError and never ServicesError.
            if (t.IsFaulted()) return engine::Task<engine::Json>::FromException(AsEconomyError(t.Exception()));
            return t;
        });
}

// Balances travel as 64-bit numbers but are handed out as 32-bit ones. A balance of 3,000,000,000
// comes out as 2,147,483,647 instead of wrapping to a negative number.
std::int32_t Clamp32(std::int64_t v) { return (std::int32_t)std::max<std::int64_t>(INT_MIN, std::min<std::int64_t>(INT_MAX, v)); }

}  // namespace

// A field that is absent or not an integer keeps its ItemData default, and input that is not an
// object yields all defaults. For example, {"spawnCount":"3"} leaves spawnCount at its default
// because the 3 is text.
ItemData ItemData::FromJson(const engine::Json& j) {
    ItemData d;
    if (j.is_object()) {
        if (auto it = j.find("isSpawned"); it != j.end() && it->is_number_integer()) d.isSpawned = it->get<std::int32_t>();
        if (auto it = j.find("spawnCount"); it != j.end() && it->is_number_integer()) d.spawnCount = it->get<std::int32_t>();
    }
    return d;
}

// These names must match the ones FromJson looks up, or saved instance data would read back as
// defaults.
engine::Json ItemData::ToJson() const { return {{"isSpawned", isSpawned}, {"spawnCount", spawnCount}}; }

void EconomyManager::Awake() {
    SingletonBehaviour<EconomyManager>::Awake();
    // Runs after the base Awake, which deals with the instance. A component that is not the
    // instance leaves before its object is made to persist across scene loads.
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
}

void EconomyManager::Initialize() {
    engine::Ref<EconomyManager> self(this);
    SyncEconomyConfiguration().ContinueWith([self](const engine::Task<>& t) {
        // Economy errors never arrive here, because SyncEconomyConfiguration logs them and
        // completes normally. GetAllCurrency therefore runs after such a failed sync as well, with
        // whatever definitions were there before.
        if (t.IsFaulted()) {
            engine::Debug::LogError("Unhandled error in Initialize: " + t.ExceptionMessage());
            return;
        }
        // The component may have been destroyed while the request was pending, so the Ref is
        // tested before use.
        if (self) (void)self->GetAllCurrency();
    });
}

engine::Task<> EconomyManager::SyncEconomyConfiguration() {
    engine::Ref<EconomyManager> self(this);
    return EconomyCall("GET", "/v1/economy/config").ContinueWith([self](const engine::Task<engine::Json>& t) {
        if (t.IsFaulted()) {
            if (!IsEconomyError(t.Exception())) std::rethrow_exception(t.Exception());
            engine::Debug::LogError("Error syncing economy configuration: " + t.ExceptionMessage());
            return;
        }
        // The reply can arrive after the component is gone; there is then nothing to fill.
        if (!self) return;
        const engine::Json& j = t.Result();
        // The old definitions are dropped only once a good reply is in hand, so a failed sync
        // keeps the previous lists. Clearing first also keeps a repeated sync from adding
        // duplicates.
        self->currencies_.clear();
        self->items_.clear();
        for (const auto& c : j.value("currencies", engine::Json::array()))
            self->currencies_.push_back({c.value("id", std::string()), c.value("initialBalance", (std::int64_t)0)});
        for (const auto& d : j.value("items", engine::Json::array()))
            self->items_.push_back({d.value("id", std::string()), d.value("customData", engine::Json::object())});
        self->synced_ = true;
        engine::Debug::Log("Economy configuration synced.");
    });
}

// Returns a copy, which stays valid when a later sync clears the list. If an id occurs twice, the
// first entry wins.
std::optional<EconomyManager::CurrencyDefinition> EconomyManager::FindCurrency(const std::string& id) const {
    for (const auto& c : currencies_)
        if (c.id == id) return c;
    return std::nullopt;
}

// Returns 0 for an unknown currency, without sending a request, and also after an economy error.
// Zero therefore does not prove an empty balance; the log tells these cases apart.
engine::Task<std::int32_t> EconomyManager::GetCurrency(ServiceStatsID currencyID) {
    const std::string id(ToString(currencyID));
    if (!FindCurrency(id)) {
        engine::Debug::LogError("Currency '" + id + "' is not found.");
        return engine::Task<std::int32_t>::FromResult(0);
    }
    return EconomyCall("GET", "/v1/economy/balances/" + id).ContinueWith([](const engine::Task<engine::Json>& t) {
        if (t.IsFaulted()) {
            if (!IsEconomyError(t.Exception())) std::rethrow_exception(t.Exception());
            engine::Debug::LogError("Error getting player balance: " + t.ExceptionMessage());
            return (std::int32_t)0;
        }
        return Clamp32(t.Result().value("balance", (std::int64_t)0));
    });
}

// Answers from the synced definitions alone, with no request. Unlike GetCurrency, an unknown
// currency gives a faulted task, so reading its result throws.
engine::Task<std::int32_t> EconomyManager::GetCurrencyDefaultData(ServiceStatsID currencyID) {
    const std::string id(ToString(currencyID));
    auto c = FindCurrency(id);
    if (!c)
        return engine::Task<std::int32_t>::FromException(
            std::make_exception_ptr(std::out_of_range("Currency '" + id + "' is not found.")));
    return engine::Task<std::int32_t>::FromResult(Clamp32(c->initialBalance));
}

// Returns before the write is done, and a failure is only logged. Use SetBalanceAsync when the
// caller has to wait for the write or react to its failure.
void EconomyManager::SetBalance(ServiceStatsID currencyID, std::int32_t amount) {
    SetBalanceAsync(currencyID, amount).ContinueWith([](const engine::Task<>& t) {
        if (t.IsFaulted()) engine::Debug::LogError("Unhandled error in SetBalance: " + t.ExceptionMessage());
    });
}

// The currency is not looked up locally, so this can be sent before a sync. Reading Result()
// passes a failure on to the returned task.
engine::Task<> EconomyManager::SetBalanceAsync(ServiceStatsID currencyID, std::int32_t newBalance) {
    return EconomyCall("PUT", "/v1/economy/balances/" + std::string(ToString(currencyID)),
                       engine::Json{{"balance", newBalance}})
        .ContinueWith([](const engine::Task<engine::Json>& t) { (void)t.Result(); });
}

void EconomyManager::IncrementBalance(ServiceStatsID currencyID, std::int32_t amount) {
    IncrementBalanceAsync(currencyID, amount).ContinueWith([](const engine::Task<>& t) {
        if (t.IsFaulted()) engine::Debug::LogError("Unhandled error in IncrementBalance: " + t.ExceptionMessage());
    });
}

// Despite its name, newBalance is the amount to add: it is sent as "amount" to the increment path,
// not as a new total.
engine::Task<> EconomyManager::IncrementBalanceAsync(ServiceStatsID currencyID, std::int32_t newBalance) {
    return EconomyCall("POST", "/v1/economy/balances/" + std::string(ToString(currencyID)) + "/increment",
                       engine::Json{{"amount", newBalance}})
        .ContinueWith([](const engine::Task<engine::Json>& t) { (void)t.Result(); });
}

// The new item starts with the values in its definition's customData. With {"spawnCount":2} there,
// the instance is created with spawnCount 2 and the default isSpawned.
engine::Task<> EconomyManager::AddInventoryItem(const std::string& itemID) {
    for (const auto& d : items_) {
        if (d.id != itemID) continue;
        const ItemData custom = ItemData::FromJson(d.customData);
        ItemData data;
        data.isSpawned = custom.isSpawned;
        data.spawnCount = custom.spawnCount;
        return EconomyCall("POST", "/v1/economy/items", engine::Json{{"definitionId", itemID}, {"instanceData", data.ToJson()}})
            .ContinueWith([](const engine::Task<engine::Json>& t) { (void)t.Result(); });
    }
    // An id with no synced definition completes normally without sending anything, so completion
    // does not prove that an item was added.
    return engine::Task<>::FromResult();
}

// Takes two requests, because the update path needs the itemId of the held instance while the
// caller knows only the definition id. If the player holds several of that definition, only the
// first one listed is updated.
engine::Task<> EconomyManager::UpdateInventoryItem(const std::string& itemID, ItemData itemData) {
    return EconomyCall("GET", "/v1/economy/items")
        .ContinueWith([itemID, itemData](const engine::Task<engine::Json>& t) {
            for (const auto& item : t.Result().value("items", engine::Json::array()))
                if (item.value("definitionId", std::string()) == itemID)
                    return EconomyCall("PUT", "/v1/economy/items/" + item.value("itemId", std::string()),
                                       engine::Json{{"instanceData", itemData.ToJson()}});
            // Thrown inside the continuation, this faults the returned task with an out_of_range,
            // which is not an EconomyError.
            throw std::out_of_range("the player holds no item " + itemID);
        })
        .ContinueWith([](const engine::Task<engine::Json>& t) { (void)t.Result(); });
}

engine::Task<std::vector<std::string>> EconomyManager::GetInventoryItem(const std::string& filter) {
    if (filter.size() < 3)
        return engine::Task<std::vector<std::string>>::FromException(
            std::make_exception_ptr(std::out_of_range("the item filter needs three characters")));
    // Only the first three characters count: the filter "carpet" becomes "car" and also matches
    // "cart". Shorter filters are refused above.
    const std::string prefix = filter.substr(0, 3);
    return EconomyCall("GET", "/v1/economy/items").ContinueWith([prefix](const engine::Task<engine::Json>& t) {
        std::vector<std::string> out;
        for (const auto& item : t.Result().value("items", engine::Json::array())) {
            const std::string def = item.value("definitionId", std::string());
            // A definition id shorter than the prefix compares unequal and is left out. Two held
            // items of one definition add its id twice.
            if (def.compare(0, prefix.size(), prefix) == 0) out.push_back(def);
        }
        return out;
    });
}

engine::Task<std::vector<ItemData>> EconomyManager::GetInventoryItemInstanceData(const std::string& itemID) {
    return EconomyCall("GET", "/v1/economy/items", nullptr, {{"definition", itemID}})
        .ContinueWith([](const engine::Task<engine::Json>& t) {
            std::vector<ItemData> out;
            // The query asks the services for one definition, so no id is compared here. An item
            // without instanceData still adds an entry, with default values, and an empty listing
            // gives an empty vector.
            for (const auto& item : t.Result().value("items", engine::Json::array()))
                out.push_back(ItemData::FromJson(item.value("instanceData", engine::Json::object())));
            return out;
        });
}

