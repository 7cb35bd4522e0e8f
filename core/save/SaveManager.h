#pragma once
// The save files: the whole root record in "gamesaves.ldsav" and three of its
// parts in files of their own, all under the data folder's "/Data", scrambled
// with the key `lockNumber`.
//
// Every write replaces its file atomically and keeps the previous good file as
// "<name>.bak". After a complete four-file save a small marker remembers which
// main file it wrote, so a load can tell a save that was cut short (the main
// file then wins over the part files) from later part writes (which win over
// the main file's copies). The marker also names the save format and the
// build that wrote it: a save from a newer format is neither loaded nor
// overwritten.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/save/GameData.h"
#include "engine/task/Task.h"

namespace engine {
class StagedFile;
}

class SaveManager {
public:
    SaveManager() = delete;

    static constexpr const char* kDefaultLockNumber = "7294163";
    // The scrambling key: seven decimal digits, the same for every file.
    static inline std::string lockNumber = kDefaultLockNumber;

    // Where a load's record came from.
    enum class LoadSource { Fresh, MainFile, Backup, PartFiles, OldSave };
    struct LoadResult {
        std::shared_ptr<GameData> data;  // never null
        LoadSource source = LoadSource::Fresh;
    };

    // The save format this build writes. Markers without a version are format 1.
    static constexpr int kFormatVersion = 1;
    // One step that brings a record of format `from` to `from + 1`.
    struct Migration {
        int from = 0;
        void (*apply)(GameData& record) = nullptr;
    };
    // The steps in order; empty while the format has not changed.
    static const std::vector<Migration>& Migrations();
    // Runs the steps of `table` that apply to a record of format `version`,
    // in order; gives the version reached.
    static int Migrate(GameData& record, int version, const std::vector<Migration>& table);

    // What the last load found, for the menu to tell the player.
    struct LoadReport {
        LoadSource source = LoadSource::Fresh;
        bool unreadable = false;        // a save was there but nothing of it could be read
        bool newerFormat = false;       // made by a newer build: not loaded, not overwritten
        int formatFound = kFormatVersion;
        std::string buildFound;         // the build named by the marker, if any
        bool conversionPending = false; // the old save was read but its new files could not be written
        std::vector<std::string> keptAside;  // file names moved out of the way
        // "" when there is nothing to tell.
        std::string Message() const;
    };
    static const LoadReport& LastLoadReport() { return report_; }
    // True while the files on disk belong to a newer format (saves are refused).
    static bool SavingBlocked() { return blocked_; }

    // Writes the main file and the three part files from the current record,
    // then asks for a return reminder. False when a file could not be written.
    static bool SaveSteamCloud();
    // The same files without the reminder: the write of one trade.
    static bool SaveWhole();

    // A save whose files are written by the save writer: the record is
    // encoded when it is asked for, on the calling thread; one writer thread
    // then writes and syncs the files (in the same order, with the same
    // backups and marker), one save after another and after every save handed
    // to it before. done() turns true once the files are synced.
    class Ticket {
    public:
        bool done() const;  // main thread: also writes the writer's log lines
        bool ok() const;    // once done: every file was written
        const std::string& error() const;  // once done: as LastError
        struct State;

    private:
        friend class SaveManager;
        std::shared_ptr<State> state_;
    };
    // SaveSteamCloud through the writer (the auto-save).
    static Ticket SaveSteamCloudInBackground();
    // Waits until the writer has written everything handed to it. Every other
    // save, load and reset waits first, so the files are only ever worked on
    // by one thread; the process waits at its exit too.
    static void WaitForWrites();
    // Held while one step of play changes what two save files hold (a level
    // and the money it cost): a part saved alone in between, e.g. by a
    // mission that heard of the spending, would put one half on disk. Parts
    // asked for meanwhile are written when the last hold ends, unless a whole
    // save took them first.
    class PartsHeld {
    public:
        explicit PartsHeld(std::shared_ptr<GameData> data);
        ~PartsHeld();
        PartsHeld(const PartsHeld&) = delete;
        PartsHeld& operator=(const PartsHeld&) = delete;

    private:
        std::shared_ptr<GameData> data_;
    };
    static bool SaveGameManagerData(GameData& data);
    static bool SaveOfficeData(GameData& data);
    static bool SaveUserProgressData(GameData& data);

    // Loads the save; all work is done when it returns, so the task is complete.
    static engine::Task<std::shared_ptr<GameData>> LoadSteamCloud();
    static LoadResult LoadSaveFiles();

    // Resets the save for a new game, keeping what was bought.
    // False (LastError says why) when the fresh record could not be saved.
    static bool RemoveAllData();

    static std::string LockFile(std::string_view data);

    // Cloud copies of the save; nothing in the game calls these.
    static engine::Task<void> GameSaveFileToCloud(std::string json);
    // The cloud copy under "saveFile" when there is one (deleted once taken,
    // then written to the four files), otherwise the local save.
    static engine::Task<std::shared_ptr<GameData>> GetSaveFromCloud();
    // The older restore from the player file "gameSavesFile", with the cloud
    // statistics merged in; otherwise the local save.
    static engine::Task<std::shared_ptr<GameData>> GetSaveFileFromCloud();

    // The last write failure ("" after a successful write).
    static const std::string& LastError() { return lastError_; }

    // Tests: make chosen writes fail (return true to fail the write of `path`).
    static inline std::function<bool(const std::string& path)> failWriteForTests;
    static void ResetForTests();

    // File names and helpers shared with tests and tools.
    static std::string MainPath();
    static std::string GameManagerPath();
    static std::string OfficePath();
    static std::string UserProgressPath();
    static std::string OldSavePath();
    static std::string CommitPath();
    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    // Text and record forms of one file.
    template <class T>
    static std::string Encode(const T& record) {
        engine::Json j = record;
        return Scramble(DumpJson(j));
    }
    // The two records that hold the yard's cars are written without a tree.
    static std::string Encode(const GameData& record);
    static std::string Encode(const OfficeSaveData& record);
    static std::string Scramble(std::string_view text);
    static std::string DumpJson(const engine::Json& j);

private:
    static bool WriteSaveFile(const std::string& path, const std::string& bytes, const char* errorPrefix);
    // The same in two steps, so the files of one save share a folder sync.
    static bool StageSaveFile(const std::string& path, const std::string& bytes, const char* errorPrefix,
                              engine::StagedFile& out);
    static bool PlaceSaveFile(engine::StagedFile& staged, const char* errorPrefix);
    static void SaveFileFailed(const std::string& path, const std::string& error, const char* errorPrefix);
    static bool SaveSet(GameData& data);
    struct SetTexts;
    static SetTexts TakeSet(GameData& data);
    static bool WriteSet(const SetTexts& set);
    static Ticket StartSet(GameData& data);
    static bool SavePartFile(GameData& data, int index);
    static inline std::string lastError_;
    static LoadReport report_;
    static inline bool blocked_ = false;
    static inline int partsHolds_ = 0;
    static inline unsigned heldParts_ = 0;  // a bit for each part asked for while held
    static inline bool converted_ = false;  // the current record came from the old save file
    static inline engine::Vector3 lastGoodPosition_{};
};
