#pragma once
// Where the game services keep their state. Every call is one atomic step and
// may come from any thread. SQLite backs it today (SqliteServicesStore); a
// shared database can take its place behind the same calls.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

using PlayerId = std::int64_t;

struct StoredItem {
    std::string itemId;
    std::string definitionId;
    std::string instanceData;  // JSON text
};

struct BoardEntry {
    PlayerId player = 0;
    std::string playerName;
    std::int64_t rank = 0;  // zero-based
    double score = 0;
    bool ranked = true;  // false: no score yet (rank is then the board's size)
};

// A completed store purchase, by the store's receipt id (one player's alone).
struct PurchaseRecord {
    std::string receiptId;
    std::string productId;
    bool nonConsumable = false;  // restored on a new device of the same player
    bool granted = false;        // the game reported the grant done
    std::int64_t at = 0;         // seconds since 1970, when recorded
};

struct Currency {
    std::string id;
    std::int64_t initial = 0;
};

struct ItemDefinition {
    std::string id;
    std::string customData;  // JSON text
};

class IServicesStore {
public:
    virtual ~IServicesStore() = default;

    // Players and their sign-in tokens (held by hash only).
    virtual PlayerId CreatePlayer(const std::string& tokenHash, std::int64_t expiresAt) = 0;
    virtual std::optional<PlayerId> PlayerOfToken(const std::string& tokenHash, std::int64_t now) = 0;
    virtual void ExtendToken(const std::string& tokenHash, std::int64_t expiresAt) = 0;
    virtual void RevokeToken(const std::string& tokenHash) = 0;
    virtual std::string PlayerName(PlayerId player) = 0;
    virtual void SetPlayerName(PlayerId player, const std::string& name) = 0;

    // Key values (JSON texts); a write replaces, last write wins.
    virtual void PutValues(PlayerId player, const std::map<std::string, std::string>& values) = 0;
    // Every key when `names` is empty.
    virtual std::map<std::string, std::string> Values(PlayerId player, const std::vector<std::string>& names) = 0;
    virtual bool DeleteValue(PlayerId player, const std::string& name) = 0;

    // Player files.
    virtual void PutFile(PlayerId player, const std::string& name, const std::string& bytes) = 0;
    virtual std::optional<std::string> File(PlayerId player, const std::string& name) = 0;
    virtual std::vector<std::pair<std::string, std::size_t>> Files(PlayerId player) = 0;

    // Economy.
    virtual std::vector<Currency> Currencies() = 0;
    virtual std::vector<ItemDefinition> ItemDefinitions() = 0;
    virtual std::optional<std::int64_t> Balance(PlayerId player, const std::string& currency) = 0;
    virtual void SetBalance(PlayerId player, const std::string& currency, std::int64_t balance) = 0;
    // Adds to the balance (starting from `initial` when none is held); the new balance.
    virtual std::int64_t AddBalance(PlayerId player, const std::string& currency, std::int64_t amount,
                                    std::int64_t initial) = 0;
    virtual StoredItem AddItem(PlayerId player, const std::string& definitionId, const std::string& data) = 0;
    // Every item when `definitionId` is empty, in the order they were added.
    virtual std::vector<StoredItem> Items(PlayerId player, const std::string& definitionId) = 0;
    virtual bool UpdateItem(PlayerId player, const std::string& itemId, const std::string& data) = 0;

    // Leaderboards: a submission adds to the player's total.
    virtual double AddScore(const std::string& board, PlayerId player, double score) = 0;
    virtual std::vector<BoardEntry> Top(const std::string& board, int limit) = 0;
    // A player without a score reads as unranked, below everyone.
    virtual std::optional<BoardEntry> Entry(const std::string& board, PlayerId player) = 0;

    // Analytics lines a player's game sent (JSON texts), kept in the order received.
    virtual void AddAnalytics(PlayerId player, std::int64_t receivedAt, const std::vector<std::string>& lines) = 0;
    virtual std::vector<std::string> Analytics(PlayerId player) = 0;

    // Store purchases. Recording a receipt again changes nothing; the result
    // says whether it was new, or nullopt when another player holds it.
    virtual std::optional<bool> RecordPurchase(PlayerId player, const PurchaseRecord& purchase) = 0;
    // Marks a receipt's grant done; false when the player holds no such receipt.
    virtual bool MarkPurchaseGranted(PlayerId player, const std::string& receiptId) = 0;
    virtual std::vector<PurchaseRecord> Purchases(PlayerId player) = 0;

    // Accepted build versions.
    virtual std::vector<std::string> Versions() = 0;
    virtual void SetVersions(const std::vector<std::string>& versions) = 0;
};

}  // namespace services
