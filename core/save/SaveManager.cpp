#include "core/save/SaveManager.h"

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "base/helpers/HVHelper.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubPaths.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"
#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Utf.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/CloudSaveManager.h"
#include "online/MobileNotificationManager.h"
#include "engine/core/ProcessState.h"

namespace fs = std::filesystem;
using engine::Debug;
using engine::File;

namespace {

std::string Rich(std::string_view text, std::string_view colour) { return HVHelper::Bold(HVHelper::Color(text, colour)); }


// Files whose current content this process wrote or read back whole; only
// such a file is kept as the backup when it is replaced.
std::set<std::string>& KnownGood() {
    static std::set<std::string> paths;
    return paths;
}

// Which copy of a part wins when the main file is the one the last complete
// save wrote: the part file (when marked correct) or the main file's copy.
enum class PartWinner : int { MainCopy = 0, PartFile = 1 };

struct Commit {
    std::uint64_t mainHash = 0;
    PartWinner parts[3] = {PartWinner::PartFile, PartWinner::PartFile, PartWinner::PartFile};
    int format = SaveManager::kFormatVersion;
    std::string build;
    // Set while an old "GameSaves.json" is being turned into the new files:
    // until a complete set clears it, the old file stays the save.
    bool converting = false;
    // What a rebuild from the part files cannot find in them.
    std::optional<int> firstLogin;
    std::optional<TimeManagerTimeDataSave> time;
};

std::string HashText(std::uint64_t h) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// A save file's bytes, or nothing with `error` naming the file (missing,
// unreadable, or larger than any save the game writes).
std::optional<std::string> ReadSave(const std::string& path, std::string* error = nullptr) {
    return engine::ReadDataFile(path, engine::DataKind::Save, error);
}

std::optional<Commit> ParseCommit(const std::string& text) {
    Commit commit;
    if (!text.empty() && text[0] == '{') {
        auto doc = engine::ParseJson(text);
        if (!doc) return std::nullopt;
        try {
            const engine::Json& j = *doc;
            // Numbers go through the range-checked reader: a huge one is refused, not cast.
            auto readInt = [](const engine::Json& v, const char* name) {
                int out = 0;
                engine::json_detail::ReadValue(v, out, name);
                return out;
            };
            commit.mainHash = std::stoull(j.at("main").get<std::string>(), nullptr, 16);
            const auto& parts = j.at("parts");
            for (int i = 0; i < 3; ++i)
                commit.parts[i] = readInt(parts.at(std::size_t(i)), "parts") ? PartWinner::PartFile : PartWinner::MainCopy;
            commit.format = readInt(j.at("format"), "format");
            if (commit.format < 1) return std::nullopt;
            commit.build = j.value("build", std::string());
            commit.converting = j.value("converting", false);
            if (j.contains("firstLogin")) commit.firstLogin = readInt(j.at("firstLogin"), "firstLogin");
            if (j.contains("time")) commit.time = j.at("time").get<TimeManagerTimeDataSave>();
            return commit;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // The first marker form: hash and three flags, format 1.
    unsigned long long h = 0;
    int a = 1, b = 1, c = 1;
    if (std::sscanf(text.c_str(), "%llx %d %d %d", &h, &a, &b, &c) != 4) return std::nullopt;
    commit.mainHash = h;
    commit.parts[0] = a ? PartWinner::PartFile : PartWinner::MainCopy;
    commit.parts[1] = b ? PartWinner::PartFile : PartWinner::MainCopy;
    commit.parts[2] = c ? PartWinner::PartFile : PartWinner::MainCopy;
    commit.format = 1;
    return commit;
}

std::optional<Commit> ReadCommit(std::string* error = nullptr) {
    auto text = engine::ReadDataFile(SaveManager::CommitPath(), engine::DataKind::Marker, error);
    if (!text) return std::nullopt;
    auto commit = ParseCommit(*text);
    if (!commit && error) *error = "not a save marker";
    return commit;
}

std::string CommitText(const Commit& commit) {
    engine::Json j = engine::Json::object();
    j["main"] = HashText(commit.mainHash);
    j["parts"] = {int(commit.parts[0]), int(commit.parts[1]), int(commit.parts[2])};
    j["format"] = commit.format;
    j["build"] = commit.build;
    if (commit.converting) j["converting"] = true;
    if (commit.firstLogin) j["firstLogin"] = *commit.firstLogin;
    if (commit.time) j["time"] = *commit.time;
    return j.dump() + "\n";
}

// False when the marker is not safely on disk; the caller's save then failed.
bool WriteCommit(Commit commit) {
    commit.format = SaveManager::kFormatVersion;
    commit.build = engine::Application::version();
    if (SaveManager::failWriteForTests && SaveManager::failWriteForTests(SaveManager::CommitPath())) {
        errno = EIO;
        return false;
    }
    return File::WriteAllTextAtomic(SaveManager::CommitPath(), CommitText(commit));
}

Commit CommitFor(const std::string& mainBytes, const GameData& record) {
    Commit commit;
    commit.mainHash = save_codec::Hash(mainBytes);
    commit.firstLogin = record.firstLogin;
    if (record.timeSave) commit.time = *record.timeSave;
    return commit;
}

// A part write that succeeded makes its file the newest copy again; false when
// the marker could not say so (the write then does not count).
bool MarkPartWritten(int index) {
    auto commit = ReadCommit();
    if (!commit || commit->parts[index] == PartWinner::PartFile) return true;
    commit->parts[index] = PartWinner::PartFile;
    return WriteCommit(*commit);
}

std::u16string Key() { return engine::Utf8ToUtf16(SaveManager::lockNumber); }

std::string_view StripBom(std::string_view bytes) {
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes.remove_prefix(3);
    return bytes;
}

// The records that hold the yard's cars stream them; the others, a skipped
// member (cheaper to cut out of the text) and every text the stream does not
// take go through the tree.
template <class T>
bool ReadStreaming(std::string_view, T&, const char*) {
    return false;
}
bool ReadStreaming(std::string_view text, GameData& out, const char* skipKey) {
    if (skipKey) return false;
    GameData fresh;
    if (!save_text::Read(text, fresh)) return false;
    out = std::move(fresh);
    return true;
}
bool ReadStreaming(std::string_view text, OfficeSaveData& out, const char*) {
    OfficeSaveData fresh;
    if (!save_text::Read(text, fresh)) return false;
    out = std::move(fresh);
    return true;
}

// Unscrambles and parses one file's bytes over a fresh record.
template <class T>
bool Decode(std::string_view bytes, T& out, std::string& error, bool scrambled = true,
            const char* skipKey = nullptr) {
    try {
        std::string text = scrambled ? save_codec::Scramble(StripBom(bytes), Key()) : std::string(StripBom(bytes));
        if (ReadStreaming(text, out, skipKey)) return true;
        engine::Json j = save_codec::Parse(text, skipKey);
        if (!j.is_object()) {
            error = std::string("the text holds no record (") + j.type_name() + ")";
            return false;
        }
        j.get_to(out);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool IsGoodFile(const std::string& path) {
    if (KnownGood().count(path)) return true;
    auto bytes = ReadSave(path);
    if (!bytes) return false;
    try {
        engine::Json j = save_codec::Parse(save_codec::Scramble(StripBom(*bytes), Key()));
        return j.is_object();
    } catch (const std::exception&) {
        return false;
    }
}

// Keeps the file's current content as "<name>.bak": a hard link to the old
// content (the atomic write then gives the main name a new file), or a copy.
void KeepBackup(const std::string& path) {
    fs::path p(path);
    fs::path tmp = p.parent_path() / ("." + p.filename().string() + ".baktmp");
    std::error_code ec;
    fs::remove(tmp, ec);
    fs::create_hard_link(p, tmp, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(p, tmp, fs::copy_options::overwrite_existing, ec);
        if (ec) return;
    }
    fs::rename(tmp, SaveManager::BackupPath(path), ec);
    if (ec) fs::remove(tmp, ec);
}

std::string Timestamp() {
    DateTime now = DateTime::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return buf;
}

// Files the running load moved out of the way.
std::vector<std::string>& KeptAside() {
    static std::vector<std::string> names;
    return names;
}

// Moves an unreadable file out of the way under a new name and says so.
void SetAside(const std::string& path, const std::string& error) {
    std::string target = path + ".unreadable-" + Timestamp();
    for (int n = 2; File::Exists(target); ++n) target = path + ".unreadable-" + Timestamp() + "-" + std::to_string(n);
    KnownGood().erase(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec)
        Debug::LogError("Unreadable save file " + engine::Path::GetFileName(path) + " (" + error +
                        ") could not be moved aside: " + ec.message());
    else {
        KeptAside().push_back(engine::Path::GetFileName(target));
        Debug::LogError("Unreadable save file " + engine::Path::GetFileName(path) + " (" + error + ") kept as " +
                        engine::Path::GetFileName(target));
    }
}

// Temporary files of writes that a crash cut short.
void RemoveStaleTemporaries() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(EventManager::GetGameSavePath(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 1 && name[0] == '.' &&
            (name.find(".ldsav.tmp") != std::string::npos || name.find(".baktmp") != std::string::npos ||
             name.find(".commit.tmp") != std::string::npos))
            fs::remove(entry.path(), ec);
    }
}

void EnsureFolder() {
    auto folder = EventManager::GetGameSavePath();
    if (!engine::Directory::Exists(folder)) engine::Directory::CreateDirectory(folder);
}

// The save folder was there (this process read or wrote it) and is gone: the
// player removed it or the disk went away. Everything held in memory is
// written back whole, and the player is told.
void EnsureFolderForSave() {
    const std::string folder = EventManager::GetGameSavePath();
    const bool vanished = !KnownGood().empty() && !engine::Directory::Exists(folder);
    EnsureFolder();
    if (!vanished) return;
    KnownGood().clear();
    Debug::LogError("The save folder " + folder +
                    " was removed while the game ran; the save, settings and preferences held are written back");
    engine::PlayerPrefs::WriteBack();
    engine::DataFolder::OnRecreated.Invoke();
    if (EventManager::NewNotification.IsSet())
        EventManager::NewNotification.Invoke(
            "The game's data folder was removed while you played. Your game, settings and preferences were "
            "written back; photos taken before are gone.",
            12.0f);
}

template <class T>
struct PartFile {
    std::string path;
    bool exists = false;
    bool readable = false;
    std::shared_ptr<T> record = std::make_shared<T>();
};

template <class T>
void ReadPart(PartFile<T>& part, const char* missingLog, const char* colour) {
    part.exists = File::Exists(part.path);
    if (!part.exists) {
        // A missing part file starts as a default record; the repair below refills it.
        File::WriteAllTextAtomic(part.path, SaveManager::Encode(*part.record));
        Debug::Log(Rich(missingLog, colour));
        return;
    }
    std::string error = "the file could not be read";
    auto bytes = ReadSave(part.path, &error);
    if (bytes && Decode(*bytes, *part.record, error)) {
        part.readable = true;
        KnownGood().insert(part.path);
        return;
    }
    Debug::LogError("ERROR :" + error);
    SetAside(part.path, error);
    part.record = std::make_shared<T>();
}

// When neither the main file nor its backup can be read, a part's own backup
// is the next best copy.
template <class T>
void ReadPartBackup(PartFile<T>& part) {
    if (part.readable) return;
    auto bytes = ReadSave(SaveManager::BackupPath(part.path));
    if (!bytes) return;
    auto record = std::make_shared<T>();
    std::string error;
    if (Decode(*bytes, *record, error)) {
        part.record = record;
        part.readable = true;
    }
}

}  // namespace

std::string SaveManager::MainPath() { return EventManager::GetSteamCloud(); }
std::string SaveManager::GameManagerPath() { return EventManager::GetGameManagerSavePath(); }
std::string SaveManager::OfficePath() { return EventManager::GetOfficeSavePath(); }
std::string SaveManager::UserProgressPath() { return EventManager::GetUserProgressSaveJson(); }
std::string SaveManager::OldSavePath() { return EventManager::GetGameSaveJson(); }
std::string SaveManager::CommitPath() { return EventManager::GetGameSavePath() + "/gamesaves.commit"; }

std::string SaveManager::Encode(const GameData& record) { return Scramble(save_text::Write(record)); }
std::string SaveManager::Encode(const OfficeSaveData& record) { return Scramble(save_text::Write(record)); }

std::string SaveManager::Scramble(std::string_view text) { return save_codec::Scramble(text, Key()); }
std::string SaveManager::DumpJson(const engine::Json& j) { return save_codec::Dump(j); }
std::string SaveManager::LockFile(std::string_view data) { return Scramble(data); }

SaveManager::LoadReport SaveManager::report_;

void SaveManager::ResetForTests() {
    WaitForWrites();
    lockNumber = kDefaultLockNumber;
    failWriteForTests = nullptr;
    lastError_.clear();
    KnownGood().clear();
    report_ = LoadReport{};
    blocked_ = false;
    converted_ = false;
    lastGoodPosition_ = {};
    partsHolds_ = 0;
    heldParts_ = 0;
}

const std::vector<SaveManager::Migration>& SaveManager::Migrations() {
    static const std::vector<Migration> table;  // none yet: format 1 is the only one
    return table;
}

int SaveManager::Migrate(GameData& record, int version, const std::vector<Migration>& table) {
    for (const auto& step : table) {
        if (step.from != version || !step.apply) continue;
        step.apply(record);
        ++version;
    }
    return version;
}

std::string SaveManager::LoadReport::Message() const {
    std::string text;
    if (newerFormat) {
        text = "This save was made by a newer version of the game (save format " + std::to_string(formatFound) +
               (buildFound.empty() ? std::string() : ", build " + buildFound) +
               "). It was not loaded and will not be overwritten; play it with that version.";
    } else if (source == LoadSource::Backup) {
        text = "Your save could not be read; it was recovered from its backup copy.";
    } else if (source == LoadSource::PartFiles) {
        text = "Your save could not be read; it was rebuilt from its part files.";
    } else if (conversionPending) {
        text = "Your old save was loaded but could not be written in the new form; it is kept and will be "
               "converted again.";
    } else if (unreadable) {
        text = "Your save could not be read; a new game was started.";
    }
    if (!keptAside.empty()) {
        if (text.empty()) text = "Some save files could not be read.";
        text += " Files kept aside in the save folder: ";
        for (std::size_t i = 0; i < keptAside.size(); ++i) text += (i ? ", " : "") + keptAside[i];
        text += ".";
    }
    return text;
}

void SaveManager::SaveFileFailed(const std::string& path, const std::string& error, const char* errorPrefix) {
    KnownGood().erase(path);
    lastError_ = error;
    Debug::LogError(std::string(errorPrefix) + error);
}

bool SaveManager::StageSaveFile(const std::string& path, const std::string& bytes, const char* errorPrefix,
                                engine::StagedFile& out) {
    std::string error;
    if (blocked_) {
        error = "the save folder holds a save of a newer format; it is not overwritten";
    } else if (failWriteForTests && failWriteForTests(path)) {
        error = "could not write " + path + ": write refused";
    } else {
        out = engine::StagedFile::Stage(path, bytes);
        if (out.ok()) return true;
        error = "could not write " + path + ": " + std::strerror(errno);
    }
    SaveFileFailed(path, error, errorPrefix);
    return false;
}

bool SaveManager::PlaceSaveFile(engine::StagedFile& staged, const char* errorPrefix) {
    const std::string path = staged.path();
    if (File::Exists(path) && IsGoodFile(path)) KeepBackup(path);
    if (staged.Replace()) {
        KnownGood().insert(path);
        lastError_.clear();
        return true;
    }
    SaveFileFailed(path, "could not write " + path + ": " + std::strerror(errno), errorPrefix);
    return false;
}

bool SaveManager::WriteSaveFile(const std::string& path, const std::string& bytes, const char* errorPrefix) {
    engine::StagedFile staged;
    if (!StageSaveFile(path, bytes, errorPrefix, staged) || !PlaceSaveFile(staged, errorPrefix)) return false;
    File::SyncFolder(fs::path(path).parent_path().string());
    return true;
}

namespace {

template <class T>
T& EnsurePart(std::shared_ptr<T>& part) {
    if (!part) part = std::make_shared<T>();
    part->isDataCorrect = true;
    return *part;
}

std::string PartText(GameData& data, int index) {
    switch (index) {
        case 0: return SaveManager::Encode(EnsurePart(data.gameManagerSave));
        case 1: return SaveManager::Encode(EnsurePart(data.officeData));
        default: return SaveManager::Encode(EnsurePart(data.userProgressData));
    }
}

std::string PartPath(int index) {
    switch (index) {
        case 0: return SaveManager::GameManagerPath();
        case 1: return SaveManager::OfficePath();
        default: return SaveManager::UserProgressPath();
    }
}

const char* const kPartLogs[3][2] = {{"Saving Game Manager Data!", "red"},
                                     {"Saving Office Data!", "blue"},
                                     {"Saving User Progress Data!", "yellow"}};
const char* const kPartErrors[3] = {"Error saving GameManager Data: ", "Error saving Office Data: ",
                                    "Error saving UserProgress Data: "};

}  // namespace

// What one save writes, taken from the record.
struct SaveManager::SetTexts {
    std::string main;
    std::string parts[3];
    Commit commit;  // the marker naming this main file, its parts' winners filled in as they are written
};

SaveManager::SetTexts SaveManager::TakeSet(GameData& data) {
    heldParts_ = 0;  // the whole set holds every part asked for
    // A position that is not a number would be written as null and cost the
    // whole main file on the next load: the last good one is written instead.
    const auto& p = data.playerPos;
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) {
        lastGoodPosition_ = p;
    } else {
        Debug::LogWarning("Save: the player's position is not a number; the last good one is kept");
        data.playerPos = lastGoodPosition_;
    }
    SetTexts set;
    // Part texts first: the main file holds the same records (and so the same
    // isDataCorrect flags) as the part files.
    for (int i = 0; i < 3; ++i) set.parts[i] = i == 1 ? std::string() : PartText(data, i);
    // The yard is most of the save: its text goes into both files.
    EnsurePart(data.officeData);
    std::string officeText = save_text::Write(*data.officeData);
    set.main = save_text::Write(data, &officeText);
    save_codec::ScrambleInPlace(set.main, Key());
    save_codec::ScrambleInPlace(officeText, Key());
    set.parts[1] = std::move(officeText);
    set.commit = CommitFor(set.main, data);
    return set;
}

// The four files in an order a kill or a full disk cannot turn into a mix:
// a marker that a cut-short save can be told by, the main file (nothing more
// when it fails), the part files, then the marker naming the new main file.
bool SaveManager::WriteSet(const SetTexts& set) {
    EnsureFolderForSave();
    const bool converting = converted_ && File::Exists(OldSavePath());
    std::optional<Commit> previous = ReadCommit();
    if (!previous || converting) {
        // Without a marker a save cut after its main file would look complete.
        Commit before = previous.value_or(Commit{});
        auto onDisk = ReadSave(MainPath());
        before.mainHash = onDisk ? save_codec::Hash(*onDisk) : 0;
        before.converting = converting;
        if (!WriteCommit(before)) {
            lastError_ = "could not write " + CommitPath() + ": " + std::strerror(errno);
            Debug::LogError("Error Game Saving: " + lastError_);
            return false;
        }
    }
    // Every file's bytes are written and synced before the first rename; the
    // renames then go in the same order (main file first, nothing more when it
    // fails) and share one folder sync, made before the marker names them.
    const char* const mainError = "Error Game Saving: ";
    engine::StagedFile mainFile;
    if (!StageSaveFile(MainPath(), set.main, mainError, mainFile)) return false;
    engine::StagedFile parts[3];
    bool staged[3];
    std::string error;
    for (int i = 0; i < 3; ++i) {
        Debug::Log(Rich(kPartLogs[i][0], kPartLogs[i][1]));
        staged[i] = StageSaveFile(PartPath(i), set.parts[i], kPartErrors[i], parts[i]);
        if (!staged[i] && error.empty()) error = lastError_;
    }
    if (!PlaceSaveFile(mainFile, mainError)) return false;
    Commit commit = set.commit;
    for (int i = 0; i < 3; ++i) {
        // A part that fails keeps an older copy than the main file's.
        bool ok = staged[i];
        if (ok) {
            ok = PlaceSaveFile(parts[i], kPartErrors[i]);
            if (!ok && error.empty()) error = lastError_;
        }
        commit.parts[i] = ok ? PartWinner::PartFile : PartWinner::MainCopy;
    }
    File::SyncFolder(EventManager::GetGameSavePath());
    if (!WriteCommit(commit)) {
        lastError_ = "could not write " + CommitPath() + ": " + std::strerror(errno);
        Debug::LogError("Error Game Saving: " + lastError_);
        return false;
    }
    // The main file and its marker now hold the whole save: an old save that
    // was converted into it is no longer needed.
    if (converting) {
        Debug::Log("Remove Old Data");
        File::Delete(OldSavePath());
    }
    converted_ = false;
    lastError_ = error;
    return error.empty();
}

bool SaveManager::SaveSet(GameData& data) { return WriteSet(TakeSet(data)); }

// ---- the save writer ----------------------------------------------------------------

struct SaveManager::Ticket::State {
    bool done = false;  // under the writer's lock
    bool ok = false;
    std::string error;
};

namespace {

// A thread that writes the saves handed to it, in order, and ends when none
// is left (so a forked process never holds a writer it does not have). Its
// log lines are kept and written by the main thread, where listeners may
// touch the game.
class SaveWriter {
public:
    using Job = std::function<void()>;
    ~SaveWriter() { Wait(); }  // what was handed over is written before the process goes
    void Push(Job job) {
        std::thread finished;
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
            if (running_) return;
            running_ = true;
            finished = std::move(thread_);
            thread_ = std::thread([this] { Run(); });
        }
        if (finished.joinable()) finished.join();
    }
    void Wait() {
        std::thread finished;
        {
            std::unique_lock lock(mutex_);
            idle_.wait(lock, [this] { return !running_; });
            finished = std::move(thread_);
        }
        if (finished.joinable()) finished.join();
    }
    // Main thread: the writer's lines so far.
    void WriteLines() {
        std::vector<Debug::Held> lines;
        {
            std::lock_guard lock(mutex_);
            lines.swap(lines_);
        }
        for (auto& l : lines) Debug::Write(l.type, l.text);
    }
    std::mutex& mutex() { return mutex_; }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!queue_.empty()) {
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            std::vector<Debug::Held> lines;
            Debug::HoldOnThisThread(&lines);
            job();
            Debug::HoldOnThisThread(nullptr);
            lock.lock();
            for (auto& l : lines) lines_.push_back(std::move(l));
        }
        running_ = false;
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Debug::Held> lines_;
    bool running_ = false;
    std::thread thread_;
};

SaveWriter& Writer() {
    static SaveWriter writer;
    return writer;
}

}  // namespace

bool SaveManager::Ticket::done() const {
    if (!state_) return true;
    bool finished;
    {
        std::lock_guard lock(Writer().mutex());
        finished = state_->done;
    }
    if (finished) Writer().WriteLines();
    return finished;
}

bool SaveManager::Ticket::ok() const { return state_ && state_->ok; }

const std::string& SaveManager::Ticket::error() const {
    static const std::string none;
    return state_ ? state_->error : none;
}

void SaveManager::WaitForWrites() {
    Writer().Wait();
    Writer().WriteLines();
}

SaveManager::Ticket SaveManager::StartSet(GameData& data) {
    Ticket ticket;
    ticket.state_ = std::make_shared<Ticket::State>();
    auto set = std::make_shared<SetTexts>(TakeSet(data));
    KnownGood();  // made before the writer, so it outlives a write still going at exit
    Writer().Push([set, state = ticket.state_] {
        const bool ok = WriteSet(*set);
        std::lock_guard lock(Writer().mutex());
        state->ok = ok;
        state->error = lastError_;
        state->done = true;
    });
    return ticket;
}

SaveManager::Ticket SaveManager::SaveSteamCloudInBackground() {
    WaitForWrites();  // one save in the writer at a time: its files, then the next record
    Ticket ticket;
    auto data = GameDataHandler::gameData;
    if (!data || blocked_) {
        lastError_ = !data ? "there is no current record"
                           : "the save folder holds a save of a newer format; it is not overwritten";
        Debug::LogError("Error Game Saving: " + lastError_);
        ticket.state_ = std::make_shared<Ticket::State>();
        ticket.state_->done = true;
        ticket.state_->error = lastError_;
    } else {
        Debug::Log(Rich("Saving Steam Data!", "green"));
        ticket = StartSet(*data);
    }
    if (auto* notifications = MobileNotificationManager::Instance()) notifications->CallRandomNotification();
    return ticket;
}

bool SaveManager::SaveSteamCloud() {
    const bool ok = SaveWhole();
    if (auto* notifications = MobileNotificationManager::Instance()) notifications->CallRandomNotification();
    return ok;
}

bool SaveManager::SaveWhole() {
    WaitForWrites();
    auto data = GameDataHandler::gameData;
    if (!data) {
        lastError_ = "there is no current record";
        Debug::LogError("Error Game Saving: " + lastError_);
        return false;
    }
    if (blocked_) {
        lastError_ = "the save folder holds a save of a newer format; it is not overwritten";
        Debug::LogError("Error Game Saving: " + lastError_);
        return false;
    }
    Debug::Log(Rich("Saving Steam Data!", "green"));
    return SaveSet(*data);
}

SaveManager::PartsHeld::PartsHeld(std::shared_ptr<GameData> data) : data_(std::move(data)) { ++partsHolds_; }

SaveManager::PartsHeld::~PartsHeld() {
    if (--partsHolds_ > 0) return;
    const unsigned parts = heldParts_;
    heldParts_ = 0;
    if (!data_) return;
    for (int index = 0; index < 3; ++index)
        if (parts & (1u << index)) SavePartFile(*data_, index);
}

bool SaveManager::SavePartFile(GameData& data, int index) {
    if (partsHolds_ > 0) {
        heldParts_ |= 1u << index;
        return true;
    }
    WaitForWrites();
    Debug::Log(Rich(kPartLogs[index][0], kPartLogs[index][1]));
    // A part alone would leave a folder without its main file: the whole set then.
    if (!KnownGood().empty() && !engine::Directory::Exists(EventManager::GetGameSavePath())) return SaveSet(data);
    EnsureFolder();
    if (!WriteSaveFile(PartPath(index), PartText(data, index), kPartErrors[index])) return false;
    if (MarkPartWritten(index)) return true;
    lastError_ = "could not write " + CommitPath() + ": " + std::strerror(errno);
    Debug::LogError(std::string(kPartErrors[index]) + lastError_);
    return false;
}

bool SaveManager::SaveGameManagerData(GameData& data) { return SavePartFile(data, 0); }
bool SaveManager::SaveOfficeData(GameData& data) { return SavePartFile(data, 1); }
bool SaveManager::SaveUserProgressData(GameData& data) { return SavePartFile(data, 2); }

SaveManager::LoadResult SaveManager::LoadSaveFiles() {
    WaitForWrites();
    report_ = LoadReport{};
    KeptAside().clear();
    blocked_ = false;
    converted_ = false;
    auto finish = [](LoadResult result) {
        if (result.data && result.source != LoadSource::Fresh) ClampSavedFigures(*result.data);
        if (result.data) lastGoodPosition_ = result.data->playerPos;
        report_.source = result.source;
        report_.keptAside = KeptAside();
        return result;
    };
    EnsureFolder();

    std::string commitError;
    const std::optional<Commit> commit = ReadCommit(&commitError);
    // A marker that cannot be read says nothing: kept aside, the load goes on without it.
    if (!commit && File::Exists(CommitPath())) SetAside(CommitPath(), commitError);
    if (commit && commit->format > kFormatVersion) {
        // Loading would lose what the newer build added; saving over it even more.
        blocked_ = true;
        report_.newerFormat = true;
        report_.formatFound = commit->format;
        report_.buildFound = commit->build;
        Debug::LogError("The save is of format " + std::to_string(commit->format) + " (build " + commit->build +
                        "), newer than this build's " + std::to_string(kFormatVersion) +
                        ": it is not loaded and not overwritten");
        return finish({std::make_shared<GameData>(), LoadSource::Fresh});
    }
    RemoveStaleTemporaries();

    const std::string mainPath = MainPath();
    PartFile<GameManagerSave> gm{GameManagerPath()};
    PartFile<OfficeSaveData> office{OfficePath()};
    PartFile<UserProgressData> progress{UserProgressPath()};
    const bool oldExists = File::Exists(OldSavePath());

    if (oldExists) {
        Debug::Log("Found Old Data!");
        std::string error = "the file could not be read";
        auto text = ReadSave(OldSavePath(), &error);
        auto record = std::make_shared<GameData>();
        const bool readable = text && Decode(*text, *record, error, false);
        if (!readable) {
            // Kept where it is for another try; nothing is overwritten.
            Debug::LogError("ERROR :" + error);
        } else if (commit && !commit->converting) {
            // A conversion that completed, cut short before the old file went.
            Debug::Log("Remove Old Data");
            File::Delete(OldSavePath());
        } else {
            // The old file stays the save until the whole new set is down.
            record->FillMissingParts();
            Debug::Log("Save New Data");
            converted_ = true;
            GameDataHandler::SetGameData(record);
            if (!SaveSteamCloud()) report_.conversionPending = File::Exists(OldSavePath());
            return finish({record, LoadSource::OldSave});
        }
    }

    const bool mainExists = File::Exists(mainPath);
    const bool backupExists = File::Exists(BackupPath(mainPath));
    const bool anyPart = File::Exists(gm.path) || File::Exists(office.path) || File::Exists(progress.path);
    if (!mainExists && !backupExists && !anyPart) {
        if (oldExists)
            report_.unreadable = true;
        else
            Debug::Log("New Game, haven't any data");
        return finish({std::make_shared<GameData>(), LoadSource::Fresh});
    }

    std::optional<std::string> mainBytes;
    std::string mainReadError = "the file could not be read";
    if (mainExists) {
        Debug::Log("Found Steam Data");
        mainBytes = ReadSave(mainPath, &mainReadError);
    }
    ReadPart(gm, "GameManagerSave file did not exist. Created a new one.", "yellow");
    ReadPart(office, "OfficeSave file did not exist. Created a new one.", "yellow");
    ReadPart(progress, "UserProgressSave file did not exist. Created a new one.", "green");

    // The main file is newer than every part file when the last complete save
    // wrote another main file: that save was cut short after the main file.
    const bool mainIsNewest = mainBytes && commit && commit->mainHash != save_codec::Hash(*mainBytes);

    auto record = std::make_shared<GameData>();
    LoadSource source = LoadSource::MainFile;
    bool haveRecord = false;
    if (mainExists) {
        std::string error = mainReadError;
        // The yard is most of the main file; skip it when its part file wins.
        const bool officePartWins = office.readable && office.record->isDataCorrect && !mainIsNewest &&
                                    !(commit && commit->parts[1] == PartWinner::MainCopy);
        if (mainBytes && Decode(*mainBytes, *record, error, true, officePartWins ? "officeData" : nullptr)) {
            haveRecord = true;
            KnownGood().insert(mainPath);
        } else {
            Debug::LogError("ERROR :" + error);
            SetAside(mainPath, error);
        }
    }
    if (!haveRecord && backupExists) {
        record = std::make_shared<GameData>();
        std::string error = "the file could not be read";
        auto bytes = ReadSave(BackupPath(mainPath), &error);
        if (bytes && Decode(*bytes, *record, error)) {
            haveRecord = true;
            source = LoadSource::Backup;
            Debug::LogWarning("Loaded the save from " + engine::Path::GetFileName(BackupPath(mainPath)));
        } else {
            Debug::LogError("ERROR :" + error);
        }
    }
    if (!haveRecord) {
        ReadPartBackup(gm);
        ReadPartBackup(office);
        ReadPartBackup(progress);
        bool partsHoldData = (gm.readable && gm.record->isDataCorrect) ||
                             (office.readable && office.record->isDataCorrect) ||
                             (progress.readable && progress.record->isDataCorrect);
        if (!partsHoldData) {
            Debug::LogError("ERROR :no readable save file; starting a new game");
            report_.unreadable = true;
            return finish({std::make_shared<GameData>(), LoadSource::Fresh});
        }
        record = std::make_shared<GameData>();
        source = LoadSource::PartFiles;
        Debug::LogWarning("Rebuilt the save from its part files");
    }
    record->FillMissingParts();

    auto partWins = [&](bool readable, bool correct, int index) {
        if (!readable || !correct || (mainIsNewest && source == LoadSource::MainFile)) return false;
        if (source == LoadSource::MainFile && commit && commit->parts[index] == PartWinner::MainCopy) return false;
        return true;
    };
    // A part the repair could not rewrite is left to the main file's copy.
    PartWinner flags[3] = {PartWinner::PartFile, PartWinner::PartFile, PartWinner::PartFile};
    bool repaired = false;
    auto repair = [&](int index) {
        Debug::Log(Rich(kPartLogs[index][0], kPartLogs[index][1]));
        const bool ok = WriteSaveFile(PartPath(index), PartText(*record, index), kPartErrors[index]);
        flags[index] = ok ? PartWinner::PartFile : PartWinner::MainCopy;
        repaired = true;
    };

    if (partWins(office.readable, office.record->isDataCorrect, 1))
        record->officeData = office.record;
    else
        repair(1);
    if (partWins(gm.readable, gm.record->isDataCorrect, 0))
        record->gameManagerSave = gm.record;
    else
        repair(0);
    if (partWins(progress.readable, progress.record->isDataCorrect, 2)) {
        record->userProgressData = progress.record;
    } else {
        Debug::LogError("SaveManager Load Else REMOVE AD: " + std::to_string(record->userProgressData->removeAd));
        repair(2);
    }
    record->FillMissingParts();

    if (source == LoadSource::PartFiles) {
        // What the part files do not hold comes from the last complete save's marker.
        if (commit && commit->firstLogin)
            record->firstLogin = *commit->firstLogin;
        else
            record->firstLogin = record->userProgressData->isFirstLogin ? 1 : 0;
        if (commit && commit->time) *record->timeSave = *commit->time;
    }
    const int version = commit ? commit->format : kFormatVersion;
    const bool migrated = Migrate(*record, version, Migrations()) != version;

    // Leave a readable main file and a marker that matches what is on disk.
    std::optional<std::string> newMain;
    if (source != LoadSource::MainFile || migrated) {
        newMain = Encode(*record);
        if (!WriteSaveFile(mainPath, *newMain, "Error Game Saving: ")) return finish({record, source});
    }
    Commit next = CommitFor(newMain ? *newMain : mainBytes.value_or(std::string()), *record);
    for (int i = 0; i < 3; ++i) next.parts[i] = flags[i];
    bool sameFlags = commit != std::nullopt;
    for (int i = 0; commit && i < 3; ++i) sameFlags = sameFlags && commit->parts[i] == flags[i];
    if (!commit || newMain || mainIsNewest || repaired || !sameFlags) {
        if (!WriteCommit(next))
            Debug::LogError("Error Game Saving: could not write " + CommitPath() + ": " + std::strerror(errno));
    }
    return finish({record, source});
}

bool SaveManager::RemoveAllData() {
    for (const char* key : {"DailySpend", "DailyEarning", "DailyBoughtCar", "DailySoldCar", "CameraIndex",
                            "DriftRecordTime", "tutorial_expertiseBook"})
        engine::PlayerPrefs::DeleteKey(key);

    auto fresh = std::make_shared<GameData>();
    if (auto old = GameDataHandler::gameData) {
        if (old->userProgressData) fresh->userProgressData->removeAd = old->userProgressData->removeAd;
        if (const auto& gm = old->gameManagerSave) {
            auto& to = *fresh->gameManagerSave;
            to.hvCoin = gm->hvCoin;
            to.carCaseCount = gm->carCaseCount;
            to.randomCaseCount = gm->randomCaseCount;
            to.currencyCaseCount = gm->currencyCaseCount;
            to.isSubscriptionNoAds = gm->isSubscriptionNoAds;
            to.crestClubMember = gm->crestClubMember;
        }
    }
    GameDataHandler::SetGameData(fresh);
    return SaveSteamCloud();
}

engine::Task<std::shared_ptr<GameData>> SaveManager::LoadSteamCloud() {
    return engine::Task<std::shared_ptr<GameData>>::FromResult(LoadSaveFiles().data);
}

engine::Task<void> SaveManager::GameSaveFileToCloud(std::string json) {
    return CloudSaveManager::SaveData(ServiceStatsID::saveFile, engine::Json(std::move(json)));
}

engine::Task<std::shared_ptr<GameData>> SaveManager::GetSaveFromCloud() {
    return CloudSaveManager::RetrieveData(ServiceStatsID::saveFile)
        .ContinueWith([](engine::Task<std::optional<std::string>> t) -> engine::Task<std::shared_ptr<GameData>> {
            const auto& text = t.Result();
            auto record = std::make_shared<GameData>();
            std::string error;
            if (!text || !Decode(*text, *record, error, false)) {
                if (text) Debug::LogError("ERROR :" + error);
                return LoadSteamCloud();
            }
            record->FillMissingParts();
            return CloudSaveManager::DeleteData(ServiceStatsID::saveFile).ContinueWith([record] {
                GameDataHandler::SetGameData(record);
                SaveSteamCloud();
                return record;
            });
        });
}

engine::Task<std::shared_ptr<GameData>> SaveManager::GetSaveFileFromCloud() {
    return CloudSaveManager::LoadPlayerFile("gameSavesFile")
        .ContinueWith([](engine::Task<std::optional<std::vector<std::uint8_t>>> t)
                          -> engine::Task<std::shared_ptr<GameData>> {
            const auto& bytes = t.Result();
            auto record = std::make_shared<GameData>();
            std::string error;
            if (!bytes || !Decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                  *record, error)) {
                if (bytes) Debug::LogError("ERROR :" + error);
                return LoadSteamCloud();
            }
            record->FillMissingParts();
            // The cloud statistics count over the local ones.
            struct Stat {
                ServiceStatsID id;
                int UserProgressData::*field;
            };
            static const Stat kStats[] = {{ServiceStatsID::sold_car, &UserProgressData::soldCar},
                                          {ServiceStatsID::bought_car, &UserProgressData::boughtCar},
                                          {ServiceStatsID::remove_ad, &UserProgressData::removeAd}};
            auto pending = std::make_shared<int>(int(std::size(kStats)));
            engine::TaskCompletionSource<std::shared_ptr<GameData>> done;
            for (const auto& stat : kStats) {
                CloudSaveManager::RetrieveData(stat.id).ContinueWith(
                    [record, stat, pending, done](engine::Task<std::optional<std::string>> value) mutable {
                        if (const auto& text = value.Result()) {
                            try {
                                (*record->userProgressData).*stat.field = std::stoi(*text);
                            } catch (const std::exception&) {
                                Debug::LogWarning("Cloud value of " + std::string(ToString(stat.id)) +
                                                  " is not a number: " + *text);
                            }
                        }
                        if (--*pending == 0) {
                            GameDataHandler::SetGameData(record);
                            SaveSteamCloud();
                            done.TrySetResult(record);
                        }
                    });
            }
            return done.task();
        });
}

CARLOT_PROCESS_STATE(SaveManager, engine::ResetOrder::GameCore, &SaveManager::ResetForTests);
