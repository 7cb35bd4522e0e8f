#pragma once
// The services' state in one SQLite file in WAL mode. A file that is not a
// readable database is moved aside (".damaged") and a new one started; the
// note says so. Leaderboards keep a sorted copy in memory, so a rank costs a
// binary search rather than a count over the board. A store in memory stands
// in for a run when no file can be had; it is gone when the run ends.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "online/services/ServicesStore.h"

struct sqlite3;

namespace services {

class SqliteServicesStore : public IServicesStore {
public:
    // Opens (or creates) the file and seeds a new one with the default economy
    // and `versions`. Throws std::runtime_error when no database can be had.
    SqliteServicesStore(const std::string& path, const std::vector<std::string>& versions);
    struct InMemory {};
    SqliteServicesStore(InMemory, const std::vector<std::string>& versions);
    ~SqliteServicesStore() override;
    SqliteServicesStore(const SqliteServicesStore&) = delete;
    SqliteServicesStore& operator=(const SqliteServicesStore&) = delete;

    // What opening had to do ("" when the file was sound or new).
    const std::string& openNote() const { return openNote_; }

    PlayerId CreatePlayer(const std::string& tokenHash, std::int64_t expiresAt) override;
    std::optional<PlayerId> PlayerOfToken(const std::string& tokenHash, std::int64_t now) override;
    void ExtendToken(const std::string& tokenHash, std::int64_t expiresAt) override;
    void RevokeToken(const std::string& tokenHash) override;
    std::string PlayerName(PlayerId player) override;
    void SetPlayerName(PlayerId player, const std::string& name) override;

    void PutValues(PlayerId player, const std::map<std::string, std::string>& values) override;
    std::map<std::string, std::string> Values(PlayerId player, const std::vector<std::string>& names) override;
    bool DeleteValue(PlayerId player, const std::string& name) override;

    void PutFile(PlayerId player, const std::string& name, const std::string& bytes) override;
    std::optional<std::string> File(PlayerId player, const std::string& name) override;
    std::vector<std::pair<std::string, std::size_t>> Files(PlayerId player) override;

    std::vector<Currency> Currencies() override;
    std::vector<ItemDefinition> ItemDefinitions() override;
    std::optional<std::int64_t> Balance(PlayerId player, const std::string& currency) override;
    void SetBalance(PlayerId player, const std::string& currency, std::int64_t balance) override;
    std::int64_t AddBalance(PlayerId player, const std::string& currency, std::int64_t amount,
                            std::int64_t initial) override;
    StoredItem AddItem(PlayerId player, const std::string& definitionId, const std::string& data) override;
    std::vector<StoredItem> Items(PlayerId player, const std::string& definitionId) override;
    bool UpdateItem(PlayerId player, const std::string& itemId, const std::string& data) override;

    double AddScore(const std::string& board, PlayerId player, double score) override;
    std::vector<BoardEntry> Top(const std::string& board, int limit) override;
    std::optional<BoardEntry> Entry(const std::string& board, PlayerId player) override;

    void AddAnalytics(PlayerId player, std::int64_t receivedAt, const std::vector<std::string>& lines) override;
    std::vector<std::string> Analytics(PlayerId player) override;

    std::optional<bool> RecordPurchase(PlayerId player, const PurchaseRecord& purchase) override;
    bool MarkPurchaseGranted(PlayerId player, const std::string& receiptId) override;
    std::vector<PurchaseRecord> Purchases(PlayerId player) override;

    std::vector<std::string> Versions() override;
    void SetVersions(const std::vector<std::string>& versions) override;

    // Benchmarks: many scores in one transaction.
    void AddScores(const std::string& board, const std::vector<std::pair<PlayerId, double>>& scores);

private:
    struct Board;
    bool Open(const std::string& path);
    // Closes the handle when the schema cannot be made (no destructor runs after a throwing constructor).
    void CreateSchemaOrClose(const std::vector<std::string>& versions);
    void CreateSchema(const std::vector<std::string>& versions);
    void Exec(const char* sql);
    Board& LoadedBoard(const std::string& board);
    std::string NameLocked(PlayerId player);

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::string openNote_;
    std::unordered_map<std::string, std::unique_ptr<Board>> boards_;
};

}  // namespace services
