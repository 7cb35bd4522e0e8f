#include "core/save/SaveManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/helpers/HVHelper.h"
#include "core/hub/EventManager.h"
#include "core/save/GameDataHandler.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveTextWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Utf.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/CloudSaveManager.h"
#include "online/MobileNotificationManager.h"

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
};

std::optional<Commit> ReadCommit() {
    auto text = File::ReadAllText(SaveManager::CommitPath());
    if (!text) return std::nullopt;
    unsigned long long h = 0;
    int a = 1, b = 1, c = 1;
    if (std::sscanf(text->c_str(), "%llx %d %d %d", &h, &a, &b, &c) != 4) return std::nullopt;
    Commit commit;
    commit.mainHash = h;
    commit.parts[0] = a ? PartWinner::PartFile : PartWinner::MainCopy;
    commit.parts[1] = b ? PartWinner::PartFile : PartWinner::MainCopy;
    commit.parts[2] = c ? PartWinner::PartFile : PartWinner::MainCopy;
    return commit;
}

void WriteCommit(const Commit& commit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%016llx %d %d %d\n", static_cast<unsigned long long>(commit.mainHash),
                  int(commit.parts[0]), int(commit.parts[1]), int(commit.parts[2]));
    if (SaveManager::failWriteForTests && SaveManager::failWriteForTests(SaveManager::CommitPath())) return;
    File::WriteAllTextAtomic(SaveManager::CommitPath(), buf);
}

// A part write that succeeded makes its file the newest copy again.
void MarkPartWritten(int index) {
    auto commit = ReadCommit();
    if (!commit || commit->parts[index] == PartWinner::PartFile) return;
    commit->parts[index] = PartWinner::PartFile;
    WriteCommit(*commit);
}

std::u16string Key() { return engine::Utf8ToUtf16(SaveManager::lockNumber); }

std::string_view StripBom(std::string_view bytes) {
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes.remove_prefix(3);
    return bytes;
}

// Unscrambles and parses one file's bytes over a fresh record.
template <class T>
bool Decode(std::string_view bytes, T& out, std::string& error, bool scrambled = true,
            const char* skipKey = nullptr) {
    try {
        std::string text = scrambled ? save_codec::Scramble(StripBom(bytes), Key()) : std::string(StripBom(bytes));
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
    auto bytes = File::ReadAllText(path);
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
    else
        Debug::LogError("Unreadable save file " + engine::Path::GetFileName(path) + " (" + error + ") kept as " +
                        engine::Path::GetFileName(target));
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
    auto bytes = File::ReadAllText(part.path);
    std::string error = "the file could not be read";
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
    auto bytes = File::ReadAllText(SaveManager::BackupPath(part.path));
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

void SaveManager::ResetForTests() {
    lockNumber = kDefaultLockNumber;
    failWriteForTests = nullptr;
    lastError_.clear();
    KnownGood().clear();
}

bool SaveManager::WriteSaveFile(const std::string& path, const std::string& bytes, const char* errorPrefix) {
    std::string error;
    if (failWriteForTests && failWriteForTests(path)) {
        error = "could not write " + path + ": write refused";
    } else {
        if (File::Exists(path) && IsGoodFile(path)) KeepBackup(path);
        if (File::WriteAllTextAtomic(path, bytes)) {
            KnownGood().insert(path);
            lastError_.clear();
            return true;
        }
        error = "could not write " + path + ": " + std::strerror(errno);
    }
    KnownGood().erase(path);
    lastError_ = error;
    Debug::LogError(std::string(errorPrefix) + error);
    return false;
}

bool SaveManager::SaveSteamCloud() {
    auto data = GameDataHandler::gameData;
    if (!data) {
        lastError_ = "there is no current record";
        Debug::LogError("Error Game Saving: " + lastError_);
        return false;
    }
    Debug::Log(Rich("Saving Steam Data!", "green"));
    EnsureFolder();
    std::string main = Encode(*data);
    bool mainOk = WriteSaveFile(MainPath(), main, "Error Game Saving: ");
    std::string error = lastError_;
    bool parts[3];
    bool (*writers[3])(GameData&) = {SaveGameManagerData, SaveOfficeData, SaveUserProgressData};
    for (int i = 0; i < 3; ++i) {
        parts[i] = writers[i](*data);
        if (!parts[i] && error.empty()) error = lastError_;
    }
    if (mainOk) {
        // A part that failed now holds an older copy than the main file.
        Commit commit;
        commit.mainHash = save_codec::Hash(main);
        for (int i = 0; i < 3; ++i) commit.parts[i] = parts[i] ? PartWinner::PartFile : PartWinner::MainCopy;
        WriteCommit(commit);
    }
    bool ok = mainOk && parts[0] && parts[1] && parts[2];
    lastError_ = ok ? std::string() : error;
    if (auto* notifications = MobileNotificationManager::Instance()) notifications->CallRandomNotification();
    return ok;
}

bool SaveManager::SaveGameManagerData(GameData& data) {
    Debug::Log(Rich("Saving Game Manager Data!", "red"));
    EnsureFolder();
    if (!data.gameManagerSave) data.gameManagerSave = std::make_shared<GameManagerSave>();
    data.gameManagerSave->isDataCorrect = true;
    if (!WriteSaveFile(GameManagerPath(), Encode(*data.gameManagerSave), "Error saving GameManager Data: "))
        return false;
    MarkPartWritten(0);
    return true;
}

bool SaveManager::SaveOfficeData(GameData& data) {
    Debug::Log(Rich("Saving Office Data!", "blue"));
    EnsureFolder();
    if (!data.officeData) data.officeData = std::make_shared<OfficeSaveData>();
    data.officeData->isDataCorrect = true;
    if (!WriteSaveFile(OfficePath(), Encode(*data.officeData), "Error saving Office Data: ")) return false;
    MarkPartWritten(1);
    return true;
}

bool SaveManager::SaveUserProgressData(GameData& data) {
    Debug::Log(Rich("Saving User Progress Data!", "yellow"));
    EnsureFolder();
    if (!data.userProgressData) data.userProgressData = std::make_shared<UserProgressData>();
    data.userProgressData->isDataCorrect = true;
    if (!WriteSaveFile(UserProgressPath(), Encode(*data.userProgressData), "Error saving UserProgress Data: "))
        return false;
    MarkPartWritten(2);
    return true;
}

SaveManager::LoadResult SaveManager::LoadSaveFiles() {
    EnsureFolder();
    RemoveStaleTemporaries();

    const std::string mainPath = MainPath();
    const bool mainExists = File::Exists(mainPath);
    const bool backupExists = File::Exists(BackupPath(mainPath));
    PartFile<GameManagerSave> gm{GameManagerPath()};
    PartFile<OfficeSaveData> office{OfficePath()};
    PartFile<UserProgressData> progress{UserProgressPath()};
    const bool anyPart = File::Exists(gm.path) || File::Exists(office.path) || File::Exists(progress.path);
    const bool oldExists = File::Exists(OldSavePath());

    auto convertOldSave = [&]() -> std::optional<LoadResult> {
        Debug::Log("Found Old Data!");
        auto text = File::ReadAllText(OldSavePath());
        auto record = std::make_shared<GameData>();
        std::string error = "the file could not be read";
        if (!text || !Decode(*text, *record, error, false)) {
            // Keep the old file for another try; nothing is overwritten.
            Debug::LogError("ERROR :" + error);
            return std::nullopt;
        }
        record->FillMissingParts();
        Debug::Log("Save New Data");
        GameDataHandler::SetGameData(record);
        bool written = SaveSteamCloud();
        Debug::Log("Remove Old Data");
        if (written) File::Delete(OldSavePath());
        return LoadResult{record, LoadSource::OldSave};
    };

    if (!mainExists && !backupExists && !anyPart) {
        if (oldExists)
            if (auto converted = convertOldSave()) return *converted;
        if (!oldExists) Debug::Log("New Game, haven't any data");
        return {std::make_shared<GameData>(), LoadSource::Fresh};
    }

    std::optional<std::string> mainBytes;
    if (mainExists) {
        Debug::Log("Found Steam Data");
        mainBytes = File::ReadAllText(mainPath);
    }
    ReadPart(gm, "GameManagerSave file did not exist. Created a new one.", "yellow");
    ReadPart(office, "OfficeSave file did not exist. Created a new one.", "yellow");
    ReadPart(progress, "UserProgressSave file did not exist. Created a new one.", "green");

    // The main file is newer than every part file when the last complete save
    // wrote another main file: that save was cut short after the main file.
    const std::optional<Commit> commit = ReadCommit();
    const bool mainIsNewest = mainBytes && commit && commit->mainHash != save_codec::Hash(*mainBytes);

    auto record = std::make_shared<GameData>();
    LoadSource source = LoadSource::MainFile;
    bool haveRecord = false;
    if (mainExists) {
        std::string error = "the file could not be read";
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
        auto bytes = File::ReadAllText(BackupPath(mainPath));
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
            if (oldExists)
                if (auto converted = convertOldSave()) return *converted;
            Debug::LogError("ERROR :no readable save file; starting a new game");
            return {std::make_shared<GameData>(), LoadSource::Fresh};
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

    if (partWins(office.readable, office.record->isDataCorrect, 1)) {
        record->officeData = office.record;
    } else {
        record->officeData->isDataCorrect = true;
        SaveOfficeData(*record);
    }
    if (partWins(gm.readable, gm.record->isDataCorrect, 0)) {
        record->gameManagerSave = gm.record;
    } else {
        record->gameManagerSave->isDataCorrect = true;
        SaveGameManagerData(*record);
    }
    if (partWins(progress.readable, progress.record->isDataCorrect, 2)) {
        record->userProgressData = progress.record;
    } else {
        Debug::LogError("SaveManager Load Else REMOVE AD: " + std::to_string(record->userProgressData->removeAd));
        record->userProgressData->isDataCorrect = true;
        SaveUserProgressData(*record);
    }
    record->FillMissingParts();

    if (source == LoadSource::PartFiles) {
        // The game had been started when the caravan was built.
        record->firstLogin = record->userProgressData->isFirstLogin ? 1 : 0;
    }
    if (source != LoadSource::MainFile || mainIsNewest) {
        // Leave a readable main file and a marker that matches it.
        std::string main = Encode(*record);
        if (WriteSaveFile(mainPath, main, "Error Game Saving: ")) {
            Commit fresh;
            fresh.mainHash = save_codec::Hash(main);
            WriteCommit(fresh);
        }
    }
    return {record, source};
}

void SaveManager::RemoveAllData() {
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
    SaveSteamCloud();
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
