// Recovery from damaged save files: backups, part files, files kept aside,
// saves cut short and failed writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "save_fixture.h"

namespace fs = std::filesystem;
using engine::File;
using engine::LogCapture;
using Source = SaveManager::LoadSource;

namespace {

// The number v is spread over the record: cash becomes v times 1000, the office and user names end
// in v, and the day is v. MarksOf reads it back, which shows from which save each part came.
std::shared_ptr<GameData> Version(int v) { return MarkedGame(v); }

// Makes the record current and then saves it. The fatal check leaves only this helper when it
// fails; the calling test carries on.
void SaveVersion(int v) {
    GameDataHandler::SetGameData(Version(v));
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
}

// Cash, office and user each have a part file of their own, while the day follows the main file or
// its backup. Different numbers in one result therefore reveal which files were combined.
struct Marks {
    int cash, office, user, day;
};

Marks MarksOf(const GameData& g) {
    // Parses what follows the last space, so "Office 3" gives 3. A default name such as "Guest
    // Player" has no number there and makes std::stoi throw, so this suits marked records only.
    auto num = [](const std::string& s) { return std::stoi(s.substr(s.rfind(' ') + 1)); };
    return {g.gameManagerSave->cash / 1000, num(g.officeData->officeName), num(g.userProgressData->userName),
            g.timeSave->totalDay};
}

// Matches on a piece of the name, because files kept aside carry a changing ending after
// ".unreadable-". Names are returned without their folder.
std::vector<std::string> FilesNamed(const std::string& folder, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& f : engine::Directory::GetFiles(folder))
        if (engine::Path::GetFileName(f).find(part) != std::string::npos) out.push_back(engine::Path::GetFileName(f));
    return out;
}

}  // namespace

using SaveRecovery = SaveTest;

TEST_F(SaveRecovery, EveryWriteKeepsThePreviousFileAsBackup) {
    SaveVersion(1);
    SaveVersion(2);
    for (const auto& p : {SaveManager::MainPath(), SaveManager::GameManagerPath(), SaveManager::OfficePath(),
                          SaveManager::UserProgressPath()}) {
        ASSERT_TRUE(File::Exists(SaveManager::BackupPath(p))) << p;
        // The figure 2000 is the cash mark of the second save. Finding it in a backup would mean
        // that the new content had been copied there instead of the previous one.
        EXPECT_EQ(Plain(SaveManager::BackupPath(p)).find("2000"), std::string::npos);
    }
    EXPECT_EQ(ReadJson(SaveManager::BackupPath(SaveManager::MainPath()))["gameManagerSave"]["cash"], 1000);
    EXPECT_EQ(ReadJson(SaveManager::MainPath())["gameManagerSave"]["cash"], 2000);
}

TEST_F(SaveRecovery, UnreadableMainFileFallsBackToItsBackupAndIsKeptAside) {
    SaveVersion(1);
    SaveVersion(2);
    WriteRaw(SaveManager::MainPath(), "not a save");
    LogCapture log;
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.source, Source::Backup);
    // The backup's own parts, overridden by the part files marked correct.
    Marks m = MarksOf(*r.data);
    // The main file's backup holds save 1, so the day is 1, while the part files still hold save 2
    // and supply the other three marks.
    EXPECT_EQ(m.day, 1);
    EXPECT_EQ(m.cash, 2);
    EXPECT_EQ(m.office, 2);
    EXPECT_EQ(m.user, 2);
    EXPECT_EQ(FilesNamed(dir + "/Data", "gamesaves.ldsav.unreadable-").size(), 1u);
    EXPECT_TRUE(log.Contains("Unreadable save file gamesaves.ldsav"));
    EXPECT_TRUE(log.Contains("ERROR :"));
    // A readable main file is back, so the next load needs no repair.
    EXPECT_EQ(SaveManager::LoadSaveFiles().source, Source::MainFile);
}

TEST_F(SaveRecovery, WithoutMainAndBackupThePartsRebuildTheSave) {
    SaveVersion(3);
    WriteRaw(SaveManager::MainPath(), "");
    // One save may not have produced a backup yet; fs::remove returns false for a missing path
    // instead of throwing.
    fs::remove(SaveManager::BackupPath(SaveManager::MainPath()));
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.source, Source::PartFiles);
    EXPECT_EQ(r.data->gameManagerSave->cash, 3000);  // premium balance and cash survive
    EXPECT_EQ(r.data->officeData->officeName, "Office 3");
    EXPECT_EQ(r.data->firstLogin, 1);  // not mistaken for a new player
    EXPECT_EQ(SaveManager::LoadSaveFiles().source, Source::MainFile);
}

TEST_F(SaveRecovery, AFreshGameOnlyWhenNothingIsReadable) {
    WriteRaw(SaveManager::MainPath(), "garbage");
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.source, Source::Fresh);
    // Even when a new game is started, the unreadable file stays on disk under its new name and is
    // not overwritten.
    EXPECT_EQ(FilesNamed(dir + "/Data", "gamesaves.ldsav.unreadable-").size(), 1u);
}

TEST_F(SaveRecovery, CorruptPartFileFallsBackToTheMainCopy) {
    const std::string parts[] = {SaveManager::GameManagerPath(), SaveManager::OfficePath(),
                                 SaveManager::UserProgressPath()};
    for (const auto& part : parts) {
        // Each round starts from an empty folder, so a file kept aside for the previous part
        // cannot affect the count of one below.
        fs::remove_all(dir + "/Data");
        SaveVersion(4);
        // The cut-off JSON goes through LockFile first, so the damage is found when the text is
        // parsed and not when the file is unscrambled.
        WriteRaw(part, SaveManager::LockFile(R"({"cash":12,"officeName":)"));
        LogCapture log;
        auto r = SaveManager::LoadSaveFiles();
        EXPECT_EQ(r.source, Source::MainFile) << part;
        Marks m = MarksOf(*r.data);
        EXPECT_TRUE(m.cash == 4 && m.office == 4 && m.user == 4) << part;
        EXPECT_EQ(FilesNamed(dir + "/Data", engine::Path::GetFileName(part) + ".unreadable-").size(), 1u);
        EXPECT_TRUE(log.Contains("ERROR :")) << part;
        EXPECT_EQ(ReadJson(part)["isDataCorrect"], true) << part;  // rewritten from the main copy
    }
}

TEST_F(SaveRecovery, ASaveCutShortAfterTheMainFileLoadsTheNewRecord) {
    SaveVersion(1);
    // The process dies after the main file: no part file and no marker follow.
    SaveManager::failWriteForTests = [](const std::string& p) { return p != SaveManager::MainPath(); };
    GameDataHandler::SetGameData(Version(2));
    EXPECT_FALSE(SaveManager::SaveSteamCloud());
    SaveManager::failWriteForTests = nullptr;
    Marks m = MarksOf(*SaveManager::LoadSaveFiles().data);
    // The part files still hold save 1 and were marked correct when written, yet they must not
    // override the newer main file. Choosing parts by that mark alone would give cash 1 here.
    EXPECT_TRUE(m.cash == 2 && m.office == 2 && m.user == 2 && m.day == 2);
}

TEST_F(SaveRecovery, APartWrittenAfterAFailedFullSaveStillWins) {
    SaveVersion(1);
    // The game-manager part fails during the full save; the main file holds the newer copy.
    SaveManager::failWriteForTests = [](const std::string& p) { return p == SaveManager::GameManagerPath(); };
    // The pointer is kept so that the later change to the office name is made to the same record
    // that was just saved.
    auto g = Version(2);
    GameDataHandler::SetGameData(g);
    EXPECT_FALSE(SaveManager::SaveSteamCloud());
    SaveManager::failWriteForTests = nullptr;
    // A deal then writes the office part alone.
    g->officeData->officeName = "Office 3";
    ASSERT_TRUE(SaveManager::SaveOfficeData(*g));
    Marks m = MarksOf(*SaveManager::LoadSaveFiles().data);
    // The game-manager part on disk is still from save 1, so the cash comes from the main file.
    // The office part was written later than the main file, so its 3 beats the main copy's 2. Age
    // is judged for each part separately.
    EXPECT_EQ(m.cash, 2);
    EXPECT_EQ(m.office, 3);
    EXPECT_EQ(m.day, 2);
}

TEST_F(SaveRecovery, FailedWritesAreReported) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {{"gamesaves.ldsav", "Error Game Saving: "},
                          {"gamemanagersaves.ldsav", "Error saving GameManager Data: "},
                          {"officedatasaves.ldsav", "Error saving Office Data: "},
                          {"userprogress.ldsav", "Error saving UserProgress Data: "}};
    for (const auto& c : cases) {
        std::string failing = c.file;
        // The name is captured by value, so the hook holds its own copy and does not depend on the
        // loop variable.
        SaveManager::failWriteForTests = [failing](const std::string& p) {
            return engine::Path::GetFileName(p) == failing;
        };
        GameDataHandler::SetGameData(Version(5));
        LogCapture log;
        EXPECT_FALSE(SaveManager::SaveSteamCloud()) << c.file;
        EXPECT_FALSE(SaveManager::LastError().empty());
        EXPECT_TRUE(log.Contains(c.message)) << c.file;
        SaveManager::failWriteForTests = nullptr;
        // The same record is saved again without the failure, which must also clear the error text
        // left by the failed attempt.
        EXPECT_TRUE(SaveManager::SaveSteamCloud());
        EXPECT_TRUE(SaveManager::LastError().empty());
    }
}

TEST_F(SaveRecovery, AnUnreadableOldSaveIsKeptForAnotherTry) {
    WriteRaw(SaveManager::OldSavePath(), "{broken");
    EXPECT_EQ(SaveManager::LoadSaveFiles().source, Source::Fresh);
    // Starting fresh must not delete the old save: its content was never taken over, so this file
    // is still the sole copy.
    EXPECT_TRUE(File::Exists(SaveManager::OldSavePath()));
}

TEST_F(SaveRecovery, TruncatedFilesRecoverAtEveryOffset) {
    SaveVersion(1);
    SaveVersion(2);
    const std::string pristine = dir + "/pristine";
    fs::copy(dir + "/Data", pristine, fs::copy_options::recursive);
    const std::string names[] = {"gamesaves.ldsav", "gamemanagersaves.ldsav", "officedatasaves.ldsav",
                                 "userprogress.ldsav"};
    int loads = 0;
    for (const auto& name : names) {
        const std::string original = Read(pristine + "/" + name);
        ASSERT_GT(original.size(), 20u);
        // Cuts fall at every fifth byte from 0, plus one that drops just the last byte. A file of
        // 23 bytes would be cut at 0, 5, 10, 15, 20 and 22.
        std::vector<std::size_t> cuts;
        for (std::size_t at = 0; at < original.size(); at += 5) cuts.push_back(at);
        cuts.push_back(original.size() - 1);
        for (std::size_t cut : cuts) {
            // Loading can move and rewrite files, so the whole folder is restored for each cut;
            // otherwise a later cut would be tested against already repaired files.
            fs::remove_all(dir + "/Data");
            fs::copy(pristine, dir + "/Data", fs::copy_options::recursive);
            SaveManager::ResetForTests();
            WriteRaw(dir + "/Data/" + name, original.substr(0, cut));
            auto r = SaveManager::LoadSaveFiles();
            ++loads;
            ASSERT_NE(r.source, Source::Fresh) << name << " cut at " << cut;
            Marks m = MarksOf(*r.data);
            // The parts come from the newest save; the main file's own fields
            // from the backup when the main file was cut.
            EXPECT_TRUE(m.cash == 2 && m.office == 2 && m.user == 2) << name << " cut at " << cut;
            // Cutting the main file brings in its backup from save 1, hence day 1. Cutting a part
            // file leaves the main file of save 2 in charge, hence day 2.
            EXPECT_EQ(m.day, name == names[0] ? 1 : 2) << name << " cut at " << cut;
        }
    }
    // Guards against a loop that quietly tests very little, for instance because the save files
    // have become unexpectedly short.
    EXPECT_GT(loads, 400);
}
