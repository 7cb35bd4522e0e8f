/*
 * Keeps typed preferences in a one-table SQLite database, with a copy of them in memory. The first
 * access opens the file and loads its rows; from then on reads are served from memory, while a
 * change goes to the database first and then to the copy. When the database cannot be used, the
 * same calls go on working in memory only. The public functions take the store's mutex before they
 * touch it. A file that vanishes while in use can be rebuilt from the copy.
 */
#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Durability.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class Store {
public:
    ~Store() { Close(); }

    // Nothing in this class locks it: the callers hold it around their calls. It is not recursive,
    // so a method in here must not take it again.
    std::mutex mutex;

    // Opens the file and loads the cache on first use.
    void Ensure() {
        if (opened_) return;
        // Set before the attempt, so a failed open is not repeated at each access; Close clears it
        // and allows another try.
        opened_ = true;
        cache_.clear();
        const std::string folder = Application::persistentDataPath();
        Directory::CreateDirectory(folder);
        path_ = Path::Combine(folder, PlayerPrefs::kFileName);
        if (Open()) return;
        // A failed Open can leave a handle and prepared statements behind. They are released
        // before the file is renamed, and because a non-null db_ stands for a working database.
        CloseDb();
        std::error_code ec;
        // Only a file that is not a database (or is damaged) is moved aside; a
        // busy or unreachable one is left alone.
        const bool damaged = (lastCode_ & 0xff) == SQLITE_NOTADB || (lastCode_ & 0xff) == SQLITE_CORRUPT;
        // The low byte of an extended code is the primary code: SQLITE_CORRUPT_INDEX is 779, and
        // 779 & 0xff gives 11, which is SQLITE_CORRUPT.
        if ((damaged || otherShape_) && std::filesystem::exists(path_, ec)) {
            Debug::LogError("PlayerPrefs: \"" + path_ + "\" is " +
                            (damaged ? "unreadable" : "a database of another shape") + " (" + lastError_ +
                            "); moved aside to \"" + path_ + ".corrupt\", starting empty");
            MoveAside();
            if (Open()) return;
            CloseDb();
        }
        Debug::LogError("PlayerPrefs: cannot create \"" + path_ + "\" (" + lastError_ +
                        "); preferences are kept in memory only");
        cache_.clear();
    }

    void Close() {
        if (db_) Checkpoint();
        CloseDb();
        opened_ = false;
        cache_.clear();
    }

    bool OnDisk() const { return db_ != nullptr; }

    const Value* Find(std::string_view key) const {
        auto it = cache_.find(key);
        return it == cache_.end() ? nullptr : &it->second;
    }

    void Set(std::string_view key, Value v) {
        auto it = cache_.find(key);
        // Variants are equal only when both type and value match, so a change from int 1 to float
        // 1.0 is still written.
        if (it != cache_.end() && it->second == v) return;  // unchanged: no disk write
        if (db_) {
            FollowDurability();
            sqlite3_reset(upsert_);
            // SQLITE_STATIC binds the bytes without a copy, so key and v must stay alive and
            // unmoved until Run has stepped the statement; v is moved into the cache only after
            // that.
            sqlite3_bind_text(upsert_, 1, key.data(), (int)key.size(), SQLITE_STATIC);
            if (auto* i = std::get_if<int>(&v))
                sqlite3_bind_int(upsert_, 2, *i);
            else if (auto* f = std::get_if<float>(&v))
                sqlite3_bind_double(upsert_, 2, (double)*f);
            else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_text(upsert_, 2, s.data(), (int)s.size(), SQLITE_STATIC);
            }
            Run(upsert_, "write", key);
        }
        // The cache takes the value even when the write failed, since Run only logs; later reads
        // see the new value either way.
        if (it != cache_.end())
            it->second = std::move(v);
        else
            cache_.emplace(std::string(key), std::move(v));
    }

    void Delete(std::string_view key) {
        auto it = cache_.find(key);
        if (it == cache_.end()) return;
        if (db_) {
            FollowDurability();
            sqlite3_reset(delete_);
            sqlite3_bind_text(delete_, 1, key.data(), (int)key.size(), SQLITE_STATIC);
            Run(delete_, "delete", key);
        }
        cache_.erase(it);
    }

    void DeleteAll() {
        if (db_) {
            sqlite3_reset(deleteAll_);
            Run(deleteAll_, "delete all", {});
        }
        cache_.clear();
    }

    void Checkpoint() {
        if (!db_) return;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK) Debug::LogError(std::string("PlayerPrefs: save failed: ") + sqlite3_errmsg(db_));
    }

    bool WriteBack() {
        std::error_code ec;
        // A store that fell back to memory also gets past this check if its file is absent, which
        // gives the disk another try.
        if (!opened_ || path_.empty() || std::filesystem::exists(path_, ec)) return true;
        // The values are taken out because Open fills cache_ from the new file and Set skips a
        // value the cache already holds: left in place, they would not be written.
        auto held = std::move(cache_);
        // The old handle can still refer to the removed file, so it is closed before a new file is
        // created.
        CloseDb();
        Directory::CreateDirectory(Path::GetDirectoryName(path_));
        cache_.clear();
        bool ok = Open();
        if (ok) {
            // One transaction holds all the rows, so the disk is flushed for one commit instead of
            // one per key.
            Exec("BEGIN");
            for (auto& [key, value] : held) Set(key, value);
            ok = Exec("COMMIT");
        } else {
            CloseDb();
        }
        cache_ = std::move(held);
        Debug::LogWarning(ok ? "PlayerPrefs: \"" + path_ + "\" was gone; written back"
                             : "PlayerPrefs: \"" + path_ + "\" was gone and could not be written back (" +
                                   lastError_ + "); preferences are kept in memory only");
        return ok;
    }

private:
    bool Open() {
        otherShape_ = false;
        // NOMUTEX leaves locking to the store's own mutex. A failed open usually still yields a
        // handle, which carries the error text and has to be closed.
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            lastError_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
            lastCode_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
            return false;
        }
        sqlite3_busy_timeout(db_, 500);
        // The value column has no declared type so SQLite keeps each value's
        // own storage class (INTEGER, REAL or TEXT), which is the pref's type.
        // A rollback journal lives only while a write runs: on a nearly full
        // disk a write-ahead log and its index would keep taking room the
        // save needs.
        const char* setup =
            "PRAGMA journal_mode=DELETE;"
            "PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
        // SQLite reads the file at the first statement that needs it and not at the open, so a
        // file that is no database is usually noticed here.
        if (!Exec(setup)) return false;
        flushing_ = true;
        FollowDurability();
        if (!Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", &upsert_) ||
            !Prepare("DELETE FROM prefs WHERE key = ?1", &delete_) || !Prepare("DELETE FROM prefs", &deleteAll_) ||
            !Load()) {
            // The file opened as a database but its table is not ours.
            const int code = lastCode_ & 0xff;
            // Example: a prefs table with other column names survives CREATE TABLE IF NOT EXISTS,
            // and then preparing the insert fails with SQLITE_ERROR. A busy file gives another
            // code and is not moved aside.
            otherShape_ = code == SQLITE_ERROR || code == SQLITE_MISMATCH;
            return false;
        }
        return true;
    }

    bool Load() {
        sqlite3_stmt* st = nullptr;
        if (!Prepare("SELECT key, value FROM prefs", &st)) return false;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // The length comes from SQLite and not from a terminator, so a key with a zero byte
            // inside keeps its full length.
            std::string key(k ? k : "", (size_t)sqlite3_column_bytes(st, 0));
            switch (sqlite3_column_type(st, 1)) {
                case SQLITE_INTEGER: cache_[key] = (int)sqlite3_column_int64(st, 1); break;
                case SQLITE_FLOAT: cache_[key] = (float)sqlite3_column_double(st, 1); break;
                case SQLITE_TEXT: {
                    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    cache_[key] = std::string(t ? t : "", (size_t)sqlite3_column_bytes(st, 1));
                    break;
                }
                default: break;  // NULL or BLOB: not a value this store writes
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            lastError_ = sqlite3_errmsg(db_);
            lastCode_ = sqlite3_extended_errcode(db_);
            cache_.clear();
            return false;
        }
        return true;
    }

    // The commits flush to the disk unless the process turned flushing off.
    void FollowDurability() {
        const bool flush = durability::FlushToDisk();
        if (flush == flushing_) return;
        if (Exec(flush ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=OFF;")) flushing_ = flush;
    }

    bool Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            lastError_ = err ? err : sqlite3_errmsg(db_);
            lastCode_ = sqlite3_extended_errcode(db_);
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    bool Prepare(const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            lastError_ = sqlite3_errmsg(db_);
            lastCode_ = sqlite3_extended_errcode(db_);
            return false;
        }
        return true;
    }

    void Run(sqlite3_stmt* st, const char* what, std::string_view key) {
        int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE)
            Debug::LogError("PlayerPrefs: " + std::string(what) + " of \"" + std::string(key) +
                            "\" failed: " + sqlite3_errmsg(db_));
        // The reset makes the statement ready for new bindings, and clearing them drops the
        // pointers into the caller's text, which may not outlive the call.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }

    void CloseDb() {
        // Statements go before the connection that owns them. Finalizing null does nothing, so
        // this also suits a half-finished Open or a second call. The cache is left to the caller.
        for (sqlite3_stmt** st : {&upsert_, &delete_, &deleteAll_}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    void MoveAside() {
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".corrupt", ec);
        // SQLite finds a journal by the database's name, so one left behind could be applied to
        // the new file. A missing side file is normal, and its error is ignored.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::filesystem::rename(path_ + suffix, path_ + ".corrupt" + suffix, ec);
        }
    }

    // Null while closed and in memory-only mode.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool opened_ = false;
    bool flushing_ = true;
    bool otherShape_ = false;
    std::string path_;
    std::string lastError_;
    int lastCode_ = SQLITE_OK;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
};

Store& TheStore() {
    static Store s;
    return s;
}

// A value of another type counts as absent: after SetInt("a", 3), GetFloat("a", 1.5f) returns 1.5,
// though HasKey("a") is true. The result is copied while the lock is held.
template <class T, class D>
T Get(std::string_view key, D def) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Ensure();
    if (const Value* v = s.Find(key))
        if (auto* p = std::get_if<T>(v)) return *p;
    return T(def);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) { return Get<int>(key, def); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return Get<float>(key, def); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) { return Get<std::string>(key, def); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Ensure();
    s.Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Ensure();
    s.Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Ensure();
    s.Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Ensure();
    return s.Find(key) != nullptr;
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Ensure();
    s.Delete(key);
}
void PlayerPrefs::DeleteAll() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Ensure();
    s.DeleteAll();
}
void PlayerPrefs::Save() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    // No Ensure here: before the first access there is nothing to save, and Checkpoint returns at
    // once.
    s.Checkpoint();
}
bool PlayerPrefs::WriteBack() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.WriteBack();
}
bool PlayerPrefs::Open() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Ensure();
    return s.OnDisk();
}
// The next access asks for the data folder again and reloads from the file there; values that
// lived in memory only are gone.
void PlayerPrefs::Close() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Close();
}
void PlayerPrefs::ResetForTests() { Close(); }

}  // namespace engine

CARLOT_PROCESS_STATE(engine::PlayerPrefs, engine::ResetOrder::Engine, &engine::PlayerPrefs::ResetForTests);
