/*
 * Implements the services store on a single SQLite connection shared by all threads. Each public
 * data call takes mutex_ once and then prepares, binds and steps short-lived Stmt objects; helpers
 * such as NameLocked and LoadedBoard expect the lock to be held already, because std::mutex is not
 * recursive. The constructors open the connection, then create the tables and seed them once.
 * SQLite errors in statements surface as std::runtime_error, and several multi-statement writes
 * roll back on them. Leaderboard calls go through a Board cached in boards_, which has to stay in
 * step with the scores table.
 */
#include "online/services/SqliteServicesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace services {

namespace {

// Owns one prepared statement. Bind returns the object itself, so a temporary can be prepared,
// bound and stepped in one expression and is finalized at the end of it. Parameter indexes count
// from 1 and column indexes from 0, as in SQLite's own interface.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        // On failure SQLite leaves s_ null, so nothing leaks although the destructor does not run
        // after this throw.
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("services store: ") + sqlite3_errmsg(db));
    }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // With both an integer and a double overload, a plain int or bool argument would be ambiguous;
    // callers therefore cast such values to std::int64_t.
    Stmt& Bind(int i, std::int64_t v) { return Check(sqlite3_bind_int64(s_, i, v)); }
    Stmt& Bind(int i, double v) { return Check(sqlite3_bind_double(s_, i, v)); }
    Stmt& Bind(int i, const std::string& v) {
        // The explicit length keeps the binding independent of a terminating zero, and
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the argument may go away before
        // Step.
        return Check(sqlite3_bind_text(s_, i, v.data(), (int)v.size(), SQLITE_TRANSIENT));
    }
    // Stores the value with blob type, so that SQL length() counts bytes and not characters, which
    // Files relies on. An empty string binds as an empty blob, not as NULL, and so satisfies a NOT
    // NULL column.
    Stmt& BindBlob(int i, const std::string& v) {
        return Check(sqlite3_bind_blob(s_, i, v.data(), (int)v.size(), SQLITE_TRANSIENT));
    }
    // True while a row is there.
    bool Step() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Constraint violations, lock timeouts and I/O errors all end up here; the callers' catch
        // blocks depend on this throw to roll back.
        throw std::runtime_error(std::string("services store: ") + sqlite3_errmsg(db_));
    }
    // Needed before a statement is bound again for the next row: SQLite refuses bindings on a
    // statement that has been stepped and not reset. Resetting alone would keep the old values, so
    // they are cleared too.
    void Reset() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    std::int64_t Int(int i) const { return sqlite3_column_int64(s_, i); }
    double Real(int i) const { return sqlite3_column_double(s_, i); }
    std::string Text(int i) const {
        // Reading through the blob call serves text and blob columns alike. SQLite gives a null
        // pointer for NULL and for a zero-length blob, and both become an empty string. The byte
        // count is asked for after the pointer, so that it describes the same form of the value.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(s_, i));
        return p ? std::string(p, (std::size_t)sqlite3_column_bytes(s_, i)) : std::string();
    }
    bool IsNull(int i) const { return sqlite3_column_type(s_, i) == SQLITE_NULL; }

private:
    Stmt& Check(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(std::string("services store: ") + sqlite3_errmsg(db_));
        return *this;
    }
    // Borrowed from the store and used for error messages; a Stmt must be gone before the
    // connection is closed.
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// The economy a new store starts with.
const std::vector<Currency> kDefaultCurrencies = {{"MONEY", 0}, {"HV_COIN", 0}};
// Copied into the database only when it is first seeded, so changing these entries does not affect
// a store that already exists.
const std::vector<ItemDefinition> kDefaultItems = {
    {"CAR_COMPACT", R"({"isSpawned":0,"spawnCount":0})"},
    {"CAR_SEDAN", R"({"isSpawned":0,"spawnCount":0})"},
    {"CAR_SPORT", R"({"isSpawned":0,"spawnCount":0})"},
    {"CAR_PICKUP", R"({"isSpawned":0,"spawnCount":0})"},
};

// Ends each version with a newline, the form that Versions splits again: {"1.0", "1.1"} becomes
// "1.0\n1.1\n". A version must not contain a newline itself, or it would read back as two. An
// empty list gives an empty text.
std::string JoinVersions(const std::vector<std::string>& versions) {
    std::string out;
    for (const auto& v : versions) out += v + "\n";
    return out;
}

}  // namespace

// Score order: higher first, then the earlier player.
struct SqliteServicesStore::Board {
    struct Row {
        double score;
        PlayerId player;
    };
    // The player id breaks ties, so two different players never compare as equal and each row has
    // exactly one place. Binary search in RankOf depends on that.
    static bool Before(const Row& a, const Row& b) {
        return a.score != b.score ? a.score > b.score : a.player < b.player;
    }
    // Holds the same players as `scores`, ordered by Before; every change has to update both.
    std::vector<Row> sorted;
    std::unordered_map<PlayerId, double> scores;

    // Counts the rows that come before `row`, which is its zero-based rank if present and its
    // insertion point if not. With (80, player 2), (50, player 1), (50, player 3), the row (50,
    // player 3) gets 2.
    std::size_t RankOf(const Row& row) const {
        return (std::size_t)(std::lower_bound(sorted.begin(), sorted.end(), row, Before) - sorted.begin());
    }
    void Set(PlayerId player, double score) {
        if (auto it = scores.find(player); it != scores.end()) {
            // The old row can be found only by its old score, so it is removed before the map
            // entry is overwritten. Moving player 3 from 50 to 60 in (80, player 2), (50, player
            // 1), (50, player 3) erases index 2 and then inserts at index 1.
            sorted.erase(sorted.begin() + (std::ptrdiff_t)RankOf({it->second, player}));
            it->second = score;
        } else {
            scores.emplace(player, score);
        }
        const Row row{score, player};
        sorted.insert(sorted.begin() + (std::ptrdiff_t)RankOf(row), row);
    }
};

SqliteServicesStore::SqliteServicesStore(const std::string& path, const std::vector<std::string>& versions) {
    namespace fs = std::filesystem;
    // The error_code overloads keep file system problems from throwing here; whether a database
    // can be had is decided by Open.
    std::error_code ec;
    bool fresh = !fs::exists(path, ec);
    if (!Open(path)) {
        // Not a database we can read: keep it for whoever wants to look, start afresh.
        if (db_) sqlite3_close(db_);
        // Cleared so that the second Open starts without a stale handle.
        db_ = nullptr;
        // From here on the file at `path` is one this constructor makes, so the cleanup further
        // down may delete it.
        fresh = true;
        const std::string aside = path + ".damaged";
        fs::rename(path, aside, ec);
        // SQLite finds these side files by the database's name, so leftovers of the old file would
        // otherwise be taken as belonging to the new one.
        for (const char* tail : {"-wal", "-shm"}) fs::remove(path + tail, ec);
        openNote_ = "The services store " + path + " could not be read; it was moved to " + aside +
                    " and a new one started.";
        if (!Open(path)) {
            // The message belongs to the connection, so it is copied before the handle is closed.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
            if (db_) sqlite3_close(db_);
            db_ = nullptr;
            throw std::runtime_error("services store " + path + ": " + why);
        }
    }
    try {
        // The handle is already closed when this throws, which lets the files be removed on
        // platforms that refuse to delete an open file. A database that existed before and opened
        // well is left in place.
        CreateSchemaOrClose(versions);
    } catch (...) {
        // A file this open made but could not fill holds nothing: leave no stray file to be set aside later.
        if (fresh)
            for (const char* tail : {"", "-wal", "-shm"}) fs::remove(path + tail, ec);
        throw;
    }
}

// Does not go through Open, because a memory database cannot switch to WAL and Open would report
// failure. The data belongs to this one connection and vanishes when it is closed.
SqliteServicesStore::SqliteServicesStore(InMemory, const std::vector<std::string>& versions) {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("services store in memory: " + why);
    }
    try {
        // A failure here has to close the handle on the spot, since the destructor will not run;
        // CreateSchemaOrClose does its own closing and so stays outside this try.
        Exec("PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
    CreateSchemaOrClose(versions);
}

void SqliteServicesStore::CreateSchemaOrClose(const std::vector<std::string>& versions) {
    try {
        CreateSchema(versions);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteServicesStore::~SqliteServicesStore() {
    // Statements live only inside the methods, so none is left open to make the close fail.
    if (db_) sqlite3_close(db_);
}

// Returns false for any failure and may leave db_ set, even when the open itself failed; the
// caller reads the error from it and closes it.
bool SqliteServicesStore::Open(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    // Waits up to 5000 milliseconds for a lock held by another connection before a statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 5000);
    try {
        Stmt wal(db_, "PRAGMA journal_mode=WAL");
        if (!wal.Step() || wal.Text(0) != "wal") return false;
        // Gives the single row "ok" for a sound file and descriptions of the problems otherwise.
        // It reads through the database, so opening takes longer as the file grows.
        Stmt check(db_, "PRAGMA quick_check");
        if (!check.Step() || check.Text(0) != "ok") return false;
        // A process that dies keeps every committed write; only a power cut could lose the last ones.
        Exec("PRAGMA synchronous=NORMAL");
        // This setting belongs to the connection, not the file, so each open must repeat it.
        // SQLite ignores it inside a transaction, hence before CreateSchema begins one.
        Exec("PRAGMA foreign_keys=ON");
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// For SQL without parameters or wanted results; it may hold several statements, as the schema text
// does.
void SqliteServicesStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied first, because the text SQLite allocated is freed before the throw.
        std::string message = err ? err : "error";
        sqlite3_free(err);
        throw std::runtime_error("services store: " + message);
    }
}

void SqliteServicesStore::CreateSchema(const std::vector<std::string>& versions) {
    // Takes the write lock at once, so two processes opening the same new file cannot both find it
    // unseeded. It stands before the try because a failed BEGIN leaves nothing to roll back.
    Exec("BEGIN IMMEDIATE");
    try {
        // Runs at every open and leaves existing tables as they are, so altering a column here
        // changes new databases only.
        Exec(R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players(id INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, player INTEGER NOT NULL REFERENCES players(id),
  expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS kv(player INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(player, name)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS files(player INTEGER NOT NULL, name TEXT NOT NULL, bytes BLOB NOT NULL,
  PRIMARY KEY(player, name)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS currencies(id TEXT PRIMARY KEY, initial INTEGER NOT NULL, ord INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS item_defs(id TEXT PRIMARY KEY, custom TEXT NOT NULL, ord INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS balances(player INTEGER NOT NULL, currency TEXT NOT NULL, balance INTEGER NOT NULL,
  PRIMARY KEY(player, currency)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS items(id INTEGER PRIMARY KEY, player INTEGER NOT NULL, definition TEXT NOT NULL,
  data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS items_by_player ON items(player, id);
CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player INTEGER NOT NULL, score REAL NOT NULL,
  PRIMARY KEY(board, player)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS analytics(id INTEGER PRIMARY KEY, player INTEGER NOT NULL, received INTEGER NOT NULL,
  line TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS analytics_by_player ON analytics(player, id);
CREATE TABLE IF NOT EXISTS purchases(receipt TEXT PRIMARY KEY, player INTEGER NOT NULL, product TEXT NOT NULL,
  non_consumable INTEGER NOT NULL, granted INTEGER NOT NULL DEFAULT 0, at INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS purchases_by_player ON purchases(player, seq);
)");
        // The marker is written in the same transaction as the defaults, so a store is either
        // fully seeded or not at all. Later opens find it and ignore `versions`, keeping the
        // stored list.
        Stmt seeded(db_, "SELECT value FROM meta WHERE key='seeded'");
        if (!seeded.Step()) {
            // Records the list position, which Currencies and ItemDefinitions sort by to return
            // the order given above.
            int ord = 0;
            for (const auto& c : kDefaultCurrencies)
                Stmt(db_, "INSERT INTO currencies(id, initial, ord) VALUES(?,?,?)")
                    .Bind(1, c.id).Bind(2, c.initial).Bind(3, (std::int64_t)ord++).Step();
            ord = 0;
            for (const auto& d : kDefaultItems)
                Stmt(db_, "INSERT INTO item_defs(id, custom, ord) VALUES(?,?,?)")
                    .Bind(1, d.id).Bind(2, d.customData).Bind(3, (std::int64_t)ord++).Step();
            Stmt(db_, "INSERT INTO meta(key, value) VALUES('versions', ?)").Bind(1, JoinVersions(versions)).Step();
            Stmt(db_, "INSERT INTO meta(key, value) VALUES('seeded', '1')").Step();
        }
        Exec("COMMIT");
    } catch (...) {
        // Calls SQLite directly and ignores the result, since a throw from Exec here would replace
        // the error being reported.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The player and the first token are written together, so a failed token insert, such as a
// duplicate hash, leaves no player without a way to sign in.
PlayerId SqliteServicesStore::CreatePlayer(const std::string& tokenHash, std::int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    Exec("BEGIN IMMEDIATE");
    try {
        // strftime yields text, which the INTEGER column turns into a number of seconds. The name
        // takes its default, an empty string.
        Stmt(db_, "INSERT INTO players(created) VALUES(strftime('%s','now'))").Step();
        // Must be read before the token insert, which would replace the connection's last row id.
        const PlayerId id = sqlite3_last_insert_rowid(db_);
        Stmt(db_, "INSERT INTO tokens(hash, player, expires) VALUES(?,?,?)")
            .Bind(1, tokenHash).Bind(2, id).Bind(3, expiresAt).Step();
        Exec("COMMIT");
        return id;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<PlayerId> SqliteServicesStore::PlayerOfToken(const std::string& tokenHash, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Stmt s(db_, "SELECT player, expires FROM tokens WHERE hash=?");
    s.Bind(1, tokenHash);
    // A token is already invalid in the second it expires: with expiry 1000 it works at 999 and
    // not at 1000. Unknown and expired tokens look the same to the caller.
    if (!s.Step() || s.Int(1) <= now) return std::nullopt;
    return s.Int(0);
}

void SqliteServicesStore::ExtendToken(const std::string& tokenHash, std::int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    // An unknown hash matches no row and is not reported.
    Stmt(db_, "UPDATE tokens SET expires=? WHERE hash=?").Bind(1, expiresAt).Bind(2, tokenHash).Step();
}

void SqliteServicesStore::RevokeToken(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "DELETE FROM tokens WHERE hash=?").Bind(1, tokenHash).Step();
}

// The caller must hold mutex_. A player that does not exist reads as an empty name, just like one
// who has set none.
std::string SqliteServicesStore::NameLocked(PlayerId player) {
    Stmt s(db_, "SELECT name FROM players WHERE id=?");
    s.Bind(1, player);
    return s.Step() ? s.Text(0) : std::string();
}

std::string SqliteServicesStore::PlayerName(PlayerId player) {
    std::lock_guard lock(mutex_);
    return NameLocked(player);
}

void SqliteServicesStore::SetPlayerName(PlayerId player, const std::string& name) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "UPDATE players SET name=? WHERE id=?").Bind(1, name).Bind(2, player).Step();
}

// One transaction for the whole map, so either all the values are stored or none is; keys not
// mentioned keep their values.
void SqliteServicesStore::PutValues(PlayerId player, const std::map<std::string, std::string>& values) {
    std::lock_guard lock(mutex_);
    Exec("BEGIN IMMEDIATE");
    try {
        for (const auto& [name, value] : values)
            Stmt(db_, "INSERT INTO kv(player, name, value) VALUES(?,?,?) "
                      "ON CONFLICT(player, name) DO UPDATE SET value=excluded.value")
                .Bind(1, player).Bind(2, name).Bind(3, value).Step();
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Names without a stored value are simply absent from the result, and a name asked for twice
// appears once.
std::map<std::string, std::string> SqliteServicesStore::Values(PlayerId player,
                                                               const std::vector<std::string>& names) {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> out;
    if (names.empty()) {
        Stmt s(db_, "SELECT name, value FROM kv WHERE player=? ORDER BY name");
        s.Bind(1, player);
        while (s.Step()) out[s.Text(0)] = s.Text(1);
        return out;
    }
    for (const auto& name : names) {
        Stmt s(db_, "SELECT value FROM kv WHERE player=? AND name=?");
        s.Bind(1, player).Bind(2, name);
        if (s.Step()) out[name] = s.Text(0);
    }
    return out;
}

bool SqliteServicesStore::DeleteValue(PlayerId player, const std::string& name) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "DELETE FROM kv WHERE player=? AND name=?").Bind(1, player).Bind(2, name).Step();
    // Reports on the statement just run on this connection, so it has to be read under the same
    // lock, before another thread's write changes the count.
    return sqlite3_changes(db_) > 0;
}

void SqliteServicesStore::PutFile(PlayerId player, const std::string& name, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "INSERT INTO files(player, name, bytes) VALUES(?,?,?) "
              "ON CONFLICT(player, name) DO UPDATE SET bytes=excluded.bytes")
        .Bind(1, player).Bind(2, name).BindBlob(3, bytes).Step();
}

std::optional<std::string> SqliteServicesStore::File(PlayerId player, const std::string& name) {
    std::lock_guard lock(mutex_);
    Stmt s(db_, "SELECT bytes FROM files WHERE player=? AND name=?");
    s.Bind(1, player).Bind(2, name);
    if (!s.Step()) return std::nullopt;
    // An empty file comes back as an empty string, distinct from the nullopt of a missing one.
    return s.Text(0);
}

std::vector<std::pair<std::string, std::size_t>> SqliteServicesStore::Files(PlayerId player) {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::size_t>> out;
    // Takes the sizes in SQL, so the contents are not copied out.
    Stmt s(db_, "SELECT name, length(bytes) FROM files WHERE player=? ORDER BY name");
    s.Bind(1, player);
    while (s.Step()) out.emplace_back(s.Text(0), (std::size_t)s.Int(1));
    return out;
}

std::vector<Currency> SqliteServicesStore::Currencies() {
    std::lock_guard lock(mutex_);
    std::vector<Currency> out;
    Stmt s(db_, "SELECT id, initial FROM currencies ORDER BY ord");
    while (s.Step()) out.push_back({s.Text(0), s.Int(1)});
    return out;
}

std::vector<ItemDefinition> SqliteServicesStore::ItemDefinitions() {
    std::lock_guard lock(mutex_);
    std::vector<ItemDefinition> out;
    Stmt s(db_, "SELECT id, custom FROM item_defs ORDER BY ord");
    while (s.Step()) out.push_back({s.Text(0), s.Text(1)});
    return out;
}

std::optional<std::int64_t> SqliteServicesStore::Balance(PlayerId player, const std::string& currency) {
    std::lock_guard lock(mutex_);
    Stmt s(db_, "SELECT balance FROM balances WHERE player=? AND currency=?");
    s.Bind(1, player).Bind(2, currency);
    // Separates a player who holds no balance yet from one whose balance is 0, so the caller can
    // apply the currency's initial amount.
    if (!s.Step()) return std::nullopt;
    return s.Int(0);
}

void SqliteServicesStore::SetBalance(PlayerId player, const std::string& currency, std::int64_t balance) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "INSERT INTO balances(player, currency, balance) VALUES(?,?,?) "
              "ON CONFLICT(player, currency) DO UPDATE SET balance=excluded.balance")
        .Bind(1, player).Bind(2, currency).Bind(3, balance).Step();
}

// The first change inserts initial + amount, later ones add only the amount. With initial 100, a
// change of -30 gives 70 and a following +50 gives 120.
std::int64_t SqliteServicesStore::AddBalance(PlayerId player, const std::string& currency, std::int64_t amount,
                                             std::int64_t initial) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "INSERT INTO balances(player, currency, balance) VALUES(?,?,?) "
              "ON CONFLICT(player, currency) DO UPDATE SET balance=balance+?")
        .Bind(1, player).Bind(2, currency).Bind(3, initial + amount).Bind(4, amount).Step();
    // Reads the result back under the same lock, so no other thread's change on this store comes
    // between.
    Stmt s(db_, "SELECT balance FROM balances WHERE player=? AND currency=?");
    s.Bind(1, player).Bind(2, currency);
    return s.Step() ? s.Int(0) : 0;
}

StoredItem SqliteServicesStore::AddItem(PlayerId player, const std::string& definitionId, const std::string& data) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "INSERT INTO items(player, definition, data) VALUES(?,?,?)")
        .Bind(1, player).Bind(2, definitionId).Bind(3, data).Step();
    // The id column is the table's row id, so the last inserted row id is the new item's id; it
    // goes out as decimal text and UpdateItem parses it back.
    return {std::to_string(sqlite3_last_insert_rowid(db_)), definitionId, data};
}

std::vector<StoredItem> SqliteServicesStore::Items(PlayerId player, const std::string& definitionId) {
    std::lock_guard lock(mutex_);
    std::vector<StoredItem> out;
    Stmt s(db_, definitionId.empty() ? "SELECT id, definition, data FROM items WHERE player=? ORDER BY id"
                                     : "SELECT id, definition, data FROM items WHERE player=? AND definition=? "
                                       "ORDER BY id");
    s.Bind(1, player);
    // The unfiltered query has only one parameter, and binding a second one to it would throw.
    if (!definitionId.empty()) s.Bind(2, definitionId);
    while (s.Step()) out.push_back({std::to_string(s.Int(0)), s.Text(1), s.Text(2)});
    return out;
}

bool SqliteServicesStore::UpdateItem(PlayerId player, const std::string& itemId, const std::string& data) {
    std::int64_t id = 0;
    try {
        std::size_t used = 0;
        id = std::stoll(itemId, &used);
        // stoll stops at the first character that is no digit, so "12abc" would pass as 12; it
        // uses 2 of 5 characters and is refused here. Empty or out-of-range text throws and also
        // counts as no such item.
        if (used != itemId.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Matching the player as well means that another player's item id changes nothing and returns
    // false.
    Stmt(db_, "UPDATE items SET data=? WHERE id=? AND player=?").Bind(1, data).Bind(2, id).Bind(3, player).Step();
    return sqlite3_changes(db_) > 0;
}

// Reads a board from the database on first use and keeps it for later calls. The caller must hold
// mutex_ for as long as it uses the reference, since AddScores can drop the board. A board without
// scores loads as empty.
SqliteServicesStore::Board& SqliteServicesStore::LoadedBoard(const std::string& board) {
    auto& slot = boards_[board];
    if (!slot) {
        slot = std::make_unique<Board>();
        Stmt s(db_, "SELECT player, score FROM scores WHERE board=?");
        s.Bind(1, board);
        while (s.Step()) {
            slot->scores.emplace(s.Int(0), s.Real(1));
            slot->sorted.push_back({s.Real(1), s.Int(0)});
        }
        // Sorting once after loading avoids shifting rows at each insert, as Set would.
        std::sort(slot->sorted.begin(), slot->sorted.end(), Board::Before);
    }
    return *slot;
}

double SqliteServicesStore::AddScore(const std::string& board, PlayerId player, double score) {
    std::lock_guard lock(mutex_);
    Board& b = LoadedBoard(board);
    auto it = b.scores.find(player);
    // The cached score is the base of the sum, so any other code that writes to the scores table
    // has to drop or update the cached board.
    const double total = (it != b.scores.end() ? it->second : 0.0) + score;
    Stmt(db_, "INSERT INTO scores(board, player, score) VALUES(?,?,?) "
              "ON CONFLICT(board, player) DO UPDATE SET score=excluded.score")
        .Bind(1, board).Bind(2, player).Bind(3, total).Step();
    // Only after the database accepted the total; if the write throws, the cached board still
    // matches the table.
    b.Set(player, total);
    return total;
}

void SqliteServicesStore::AddScores(const std::string& board, const std::vector<std::pair<PlayerId, double>>& scores) {
    std::lock_guard lock(mutex_);
    Exec("BEGIN IMMEDIATE");
    {
        // Adds inside SQL, without the cached board, so a player listed twice accumulates: 10 and
        // then 5 leaves 15 for a new player.
        Stmt s(db_, "INSERT INTO scores(board, player, score) VALUES(?,?,?) "
                    "ON CONFLICT(board, player) DO UPDATE SET score=score+excluded.score");
        for (const auto& [player, score] : scores) {
            s.Bind(1, board).Bind(2, player).Bind(3, score).Step();
            s.Reset();
        }
    }
    Exec("COMMIT");
    // The cached copy no longer matches the table; the next call that needs this board loads and
    // sorts it afresh.
    boards_.erase(board);
}

// The index in the sorted rows is the rank, so tied players get different, consecutive ranks. A
// limit of zero or less gives an empty list.
std::vector<BoardEntry> SqliteServicesStore::Top(const std::string& board, int limit) {
    std::lock_guard lock(mutex_);
    Board& b = LoadedBoard(board);
    std::vector<BoardEntry> out;
    for (std::size_t i = 0; i < b.sorted.size() && (int)i < limit; ++i)
        out.push_back({b.sorted[i].player, NameLocked(b.sorted[i].player), (std::int64_t)i, b.sorted[i].score});
    return out;
}

std::optional<BoardEntry> SqliteServicesStore::Entry(const std::string& board, PlayerId player) {
    std::lock_guard lock(mutex_);
    Board& b = LoadedBoard(board);
    auto it = b.scores.find(player);
    // One past the last rank: on a board with three scores (ranks 0 to 2), an unranked player gets
    // 3. The result therefore always holds a value here, even for an unknown player, whose name is
    // empty.
    if (it == b.scores.end()) return BoardEntry{player, NameLocked(player), (std::int64_t)b.sorted.size(), 0.0, false};
    return BoardEntry{player, NameLocked(player), (std::int64_t)b.RankOf({it->second, player}), it->second, true};
}

// The lines share one prepared statement and one transaction, so a batch is stored completely or
// not at all, and the rising ids keep its order.
void SqliteServicesStore::AddAnalytics(PlayerId player, std::int64_t receivedAt,
                                       const std::vector<std::string>& lines) {
    std::lock_guard lock(mutex_);
    Exec("BEGIN IMMEDIATE");
    try {
        Stmt s(db_, "INSERT INTO analytics(player, received, line) VALUES(?,?,?)");
        for (const auto& line : lines) {
            s.Bind(1, player).Bind(2, receivedAt).Bind(3, line).Step();
            s.Reset();
        }
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<std::string> SqliteServicesStore::Analytics(PlayerId player) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    Stmt s(db_, "SELECT line FROM analytics WHERE player=? ORDER BY id");
    s.Bind(1, player);
    while (s.Step()) out.push_back(s.Text(0));
    return out;
}

// The lookup and the insert happen under one lock, so two threads bringing the same receipt to
// this store cannot both be told it is new.
std::optional<bool> SqliteServicesStore::RecordPurchase(PlayerId player, const PurchaseRecord& p) {
    std::lock_guard lock(mutex_);
    Stmt held(db_, "SELECT player FROM purchases WHERE receipt=?");
    held.Bind(1, p.receiptId);
    if (held.Step()) {
        if (held.Int(0) != player) return std::nullopt;
        return false;
    }
    // A new record starts as not granted, whatever p.granted says; MarkPurchaseGranted sets it
    // later. seq is one above the highest so far, 1 in an empty table, and gives Purchases the
    // order of recording even when `at` values are equal.
    Stmt(db_, "INSERT INTO purchases(receipt, player, product, non_consumable, granted, at, seq) "
              "VALUES(?,?,?,?,0,?,(SELECT COALESCE(MAX(seq),0)+1 FROM purchases))")
        .Bind(1, p.receiptId).Bind(2, player).Bind(3, p.productId).Bind(4, (std::int64_t)p.nonConsumable)
        .Bind(5, p.at).Step();
    return true;
}

bool SqliteServicesStore::MarkPurchaseGranted(PlayerId player, const std::string& receiptId) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "UPDATE purchases SET granted=1 WHERE receipt=? AND player=?").Bind(1, receiptId).Bind(2, player).Step();
    // SQLite counts matched rows even if the value stays the same, so marking a receipt twice
    // returns true both times.
    return sqlite3_changes(db_) > 0;
}

std::vector<PurchaseRecord> SqliteServicesStore::Purchases(PlayerId player) {
    std::lock_guard lock(mutex_);
    std::vector<PurchaseRecord> out;
    Stmt s(db_, "SELECT receipt, product, non_consumable, granted, at FROM purchases WHERE player=? ORDER BY seq");
    s.Bind(1, player);
    while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Int(2) != 0, s.Int(3) != 0, s.Int(4)});
    return out;
}

std::vector<std::string> SqliteServicesStore::Versions() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    Stmt s(db_, "SELECT value FROM meta WHERE key='versions'");
    if (!s.Step()) return out;
    const std::string text = s.Text(0);
    std::size_t from = 0;
    // Takes the text up to each newline: for "1.0\n1.1\n" the breaks at 3 and 7 give "1.0" and
    // "1.1", and the search from 8 ends the loop. Text after the last newline would be dropped,
    // which is why JoinVersions ends every entry with one.
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    return out;
}

// Replaces the whole list; an empty one is stored as empty text and reads back as no versions.
void SqliteServicesStore::SetVersions(const std::vector<std::string>& versions) {
    std::lock_guard lock(mutex_);
    Stmt(db_, "INSERT INTO meta(key, value) VALUES('versions', ?) ON CONFLICT(key) DO UPDATE SET value=excluded.value")
        .Bind(1, JoinVersions(versions)).Step();
}

}  // namespace services
