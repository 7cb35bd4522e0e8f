#pragma once
// The cloud economy of the game services for the signed-in player: currency
// and item definitions, balances, and inventory items with instance data.
// Nothing in the game's flow calls it; the save layer's cloud restore may.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"
#include "base/hub/ServiceStatsID.h"
#include "engine/core/Json.h"
#include "engine/task/Task.h"

struct ItemData {
    std::int32_t isSpawned = 0;
    std::int32_t spawnCount = 0;

    static ItemData FromJson(const engine::Json& j);
    engine::Json ToJson() const;
};

// An economy-service failure (as opposed to any other).
struct EconomyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class EconomyManager : public SingletonBehaviour<EconomyManager> {
public:
    struct CurrencyDefinition {
        std::string id;
        std::int64_t initialBalance = 0;
    };
    struct ItemDefinition {
        std::string id;
        engine::Json customData;
    };

    void Awake() override;

    void Initialize();
    engine::Task<> SyncEconomyConfiguration();
    std::vector<CurrencyDefinition> GetAllCurrency() const { return currencies_; }
    engine::Task<std::int32_t> GetCurrency(ServiceStatsID currencyID);
    engine::Task<std::int32_t> GetCurrencyDefaultData(ServiceStatsID currencyID);
    void SetBalance(ServiceStatsID currencyID, std::int32_t amount);
    engine::Task<> SetBalanceAsync(ServiceStatsID currencyID, std::int32_t newBalance);
    void IncrementBalance(ServiceStatsID currencyID, std::int32_t amount);
    engine::Task<> IncrementBalanceAsync(ServiceStatsID currencyID, std::int32_t newBalance);
    engine::Task<> AddInventoryItem(const std::string& itemID);
    engine::Task<> UpdateInventoryItem(const std::string& itemID, ItemData itemData);
    engine::Task<std::vector<std::string>> GetInventoryItem(const std::string& filter);
    engine::Task<std::vector<ItemData>> GetInventoryItemInstanceData(const std::string& itemID);

    bool synced() const { return synced_; }

private:
    std::optional<CurrencyDefinition> FindCurrency(const std::string& id) const;

    std::vector<CurrencyDefinition> currencies_;
    std::vector<ItemDefinition> items_;
    bool synced_ = false;
};
