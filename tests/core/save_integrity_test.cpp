// The save set under failing disks: a load after any failed save, conversion
// or repair gives exactly the previous save or exactly the new one.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>

#include "base/hub/HubPaths.h"
#include "core/save/SaveTextWriter.h"
#include "engine/core/Log.h"
#include "save_fixture.h"

namespace fs = std::filesystem;
using engine::File;
using Source = SaveManager::LoadSource;
using Step = File::WriteStep;

namespace {

// Builds a record in which money, office, player, time and tax values all follow from v, so a load
// that mixes two versions shows up in the text. For v = 2: cash 2000, 3 cars, day 2, clock 9, car
// tax 20.
std::shared_ptr<GameData> Version_SaveIntegrityTest(int v) {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->gameManagerSave->cash = 1000 * v;
    g->officeData->officeName = "Office " + std::to_string(v);
    // The car count cycles through 2, 3 and 1 for v = 1, 2 and 3, so neighbouring versions differ
    // in list length too and the list is not empty.
    g->officeData->carsData.resize(std::size_t(1 + v % 3));
    g->userProgressData->userName = "Player " + std::to_string(v);
    g->userProgressData->isFirstLogin = true;
    g->timeSave->totalDay = v;
    g->timeSave->clock = 7 + v % 10;
    g->taxSave->carTax = 10 * v;
    return g;
}

// The whole record as text: two loads agree field for field when these match.
std::string Text(const GameData& g) { return save_text::Write(g); }

// The record a save of version v leaves on disk (parts marked correct).
std::string Saved_SaveIntegrityTest(int v) {
    // The three flags are set here by hand because Version_SaveIntegrityTest leaves them alone,
    // while a loaded record has them set. Without this the text comparison would fail on a good
    // load.
    auto g = Version_SaveIntegrityTest(v);
    g->gameManagerSave->isDataCorrect = g->officeData->isDataCorrect = g->userProgressData->isDataCorrect = true;
    return Text(*g);
}

// Goes through the global current record, so after this call version v is also the one in memory.
// The ASSERT leaves only this helper on failure; the calling test runs on.
void SaveVersion(int v) {
    GameDataHandler::SetGameData(Version_SaveIntegrityTest(v));
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
}

// Plain old-format file of version v.
std::string OldSaveText(int v) {
    auto g = Version_SaveIntegrityTest(v);
    engine::Json j = *g;
    return j.dump();
}

// Fails atomic writes from the n-th on (a disk that stays full) or only the n-th.
struct Fault {
    // Zero-based index among the calls that match step. With failFrom = 2, calls 0 and 1 pass and
    // call 2 fails; later ones fail too unless once is set.
    int failFrom = 0;
    bool once = false;
    Step step = Step::Write;
    int error = ENOSPC;
    // Counts matching calls whether they fail or not, so a test can tell how far a save got. hits
    // counts only the ones that were made to fail.
    int calls = 0;
    int hits = 0;
    void Arm() {
        // The hook keeps a pointer to this Fault, so the object must stay alive and in place until
        // Disarm. A return of 0 lets the step go ahead; anything else is the errno it fails with.
        File::faultForTests = [this](const std::string&, Step s) {
            // Other steps return before the counter moves, so n numbers the opens, writes, syncs
            // or renames separately and not the file operations as a whole.
            if (s != step) return 0;
            const int n = calls++;
            if (n < failFrom || (once && n > failFrom)) return 0;
            ++hits;
            return error;
        };
    }
    // Static because the hook is global: it also clears hooks that a test installed directly,
    // without a Fault.
    static void Disarm() { File::faultForTests = nullptr; }
};

std::string DataDir() { return EventManager::GetGameSavePath(); }

}  // namespace

class SaveIntegrity : public SaveTest {
protected:
    void TearDown() override {
        // Runs even when an ASSERT ended the test early, so the base clean-up and the next test do
        // not meet a failing disk or a hook pointing at a dead Fault.
        Fault::Disarm();
        SaveTest::TearDown();
    }
    // Resets the manager before loading, so two calls in a row stand for two starts of the game.
    // The File fault hook outlasts the reset, which lets a test arm it first and then call this.
    SaveManager::LoadResult Load() {
        SaveManager::ResetForTests();
        return SaveManager::LoadSaveFiles();
    }
};

TEST_F(SaveIntegrity, TheMarkerNamesTheFormatAndTheBuild) {
    SaveVersion(1);
    auto marker = engine::Json::parse(Read(SaveManager::CommitPath()));
    EXPECT_EQ(marker["format"], SaveManager::kFormatVersion);
    EXPECT_EQ(marker["build"], engine::Application::version());
    EXPECT_EQ(marker["parts"], engine::Json::parse("[1,1,1]"));
    // The converting key must be absent after an ordinary save, not merely false.
    EXPECT_FALSE(marker.contains("converting"));
}

TEST_F(SaveIntegrity, AMarkerOfTheFirstFormStillDecidesTheLoad) {
    SaveVersion(1);
    // The first marker form: main file hash and part flags, no version.
    SaveManager::failWriteForTests = [](const std::string& p) { return p != SaveManager::MainPath(); };
    GameDataHandler::SetGameData(Version_SaveIntegrityTest(2));
    // The hook fails any path but the main file, so version 2 gets to disk in the main file alone,
    // beside parts of version 1.
    EXPECT_FALSE(SaveManager::SaveSteamCloud());
    SaveManager::failWriteForTests = nullptr;
    auto marker = engine::Json::parse(Read(SaveManager::CommitPath()));
    // Keeps the hash from the marker on disk but drops format and build. The flags "1 1 1" vouch
    // for all three parts, yet the load must still give version 2 whole and not take the parts of
    // version 1.
    WriteRaw(SaveManager::CommitPath(), marker["main"].get<std::string>() + " 1 1 1\n");
    EXPECT_EQ(Text(*Load().data), Saved_SaveIntegrityTest(2));
}

TEST_F(SaveIntegrity, ALoadWithoutAMarkerWritesOneSoALaterCutSaveIsNotMixed) {
    SaveVersion(1);
    fs::remove(SaveManager::CommitPath());  // as a first save or conversion killed before its marker
    // This load has to do two things: return the save without a marker, and write the marker that
    // the cut save below depends on.
    EXPECT_EQ(Text(*Load().data), Saved_SaveIntegrityTest(1));
    ASSERT_TRUE(File::Exists(SaveManager::CommitPath()));
    // The next save dies right after its main file.
    SaveManager::failWriteForTests = [](const std::string& p) { return p != SaveManager::MainPath(); };
    GameDataHandler::SetGameData(Version_SaveIntegrityTest(2));
    EXPECT_FALSE(SaveManager::SaveSteamCloud());
    SaveManager::failWriteForTests = nullptr;
    // The main file holds version 2 and the parts still hold version 1. The marker written by the
    // earlier load is what lets this one tell that the parts are out of date.
    EXPECT_EQ(Text(*Load().data), Saved_SaveIntegrityTest(2));
}

TEST_F(SaveIntegrity, AFailedMainWriteStopsTheSaveBeforeAnyPartFile) {
    SaveVersion(1);
    const std::string before = Read(SaveManager::OfficePath());
    // Only the first write fails, so a save that carried on after the error would manage its later
    // writes. The call count of 1 and the unchanged office file then prove that it stopped.
    Fault fault{0, true, Step::Write, ENOSPC};
    fault.Arm();
    GameDataHandler::SetGameData(Version_SaveIntegrityTest(2));
    EXPECT_FALSE(SaveManager::SaveSteamCloud());
    // The system's own text for ENOSPC has to reach the caller, so that the player can be told the
    // disk is full.
    EXPECT_NE(SaveManager::LastError().find("No space left"), std::string::npos) << SaveManager::LastError();
    EXPECT_EQ(fault.calls, 1);  // nothing written after the main file
    Fault::Disarm();
    EXPECT_EQ(Read(SaveManager::OfficePath()), before);
    EXPECT_EQ(Text(*Load().data), Saved_SaveIntegrityTest(1));
}

TEST_F(SaveIntegrity, AFailedMarkerWriteFailsTheSave) {
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Rename}) {
        // Each round starts from an empty directory; otherwise the marker and parts left by the
        // previous step could decide this one's load.
        fs::remove_all(DataDir());
        SaveVersion(1);
        // Picks the marker by path instead of by call number, so the test does not depend on how
        // many files are written before it.
        File::faultForTests = [step](const std::string& p, Step s) {
            return p == SaveManager::CommitPath() && s == step ? EIO : 0;
        };
        GameDataHandler::SetGameData(Version_SaveIntegrityTest(2));
        engine::LogCapture log;
        EXPECT_FALSE(SaveManager::SaveSteamCloud()) << int(step);
        EXPECT_NE(SaveManager::LastError().find("gamesaves.commit"), std::string::npos) << SaveManager::LastError();
        Fault::Disarm();
        // The main file is whole and newer than the marker: it wins entirely.
        EXPECT_EQ(Text(*Load().data), Saved_SaveIntegrityTest(2)) << int(step);
    }
}

TEST_F(SaveIntegrity, ARepairMarksOnlyWhatItRewrote) {
    SaveVersion(1);
    // A save of 2 cut short after its main file; then the repair's office write fails.
    SaveManager::failWriteForTests = [](const std::string& p) { return p != SaveManager::MainPath(); };
    GameDataHandler::SetGameData(Version_SaveIntegrityTest(2));
    EXPECT_FALSE(SaveManager::SaveSteamCloud());
    // The reset comes before the new hook and LoadSaveFiles is called directly, so this load runs
    // with the office write, and no other, set to fail.
    SaveManager::ResetForTests();
    SaveManager::failWriteForTests = [](const std::string& p) { return p == SaveManager::OfficePath(); };
    // A failed repair must not spoil the result: the record returned is already version 2,
    // although its office part could not be rewritten.
    EXPECT_EQ(Text(*SaveManager::LoadSaveFiles().data), Saved_SaveIntegrityTest(2));
    SaveManager::failWriteForTests = nullptr;
    // The stale office part of 1 is still on disk; it must not win.
    EXPECT_NE(Plain(SaveManager::OfficePath()).find("Office 1"), std::string::npos);
    // Loaded twice because a load may itself write. The first can finish the repair, and the
    // second reads what that left. Had the failed repair marked the office part as good, "Office
    // 1" could turn up inside version 2.
    EXPECT_EQ(Text(*Load().data), Saved_SaveIntegrityTest(2));
    EXPECT_EQ(Text(*Load().data), Saved_SaveIntegrityTest(2));
}

TEST_F(SaveIntegrity, AConversionOnAFullDiskKeepsTheOldSave) {
    WriteRaw(SaveManager::OldSavePath(), OldSaveText(3));
    // The small part files would fit; the main file does not.
    File::faultForTests = [](const std::string& p, Step s) {
        return p == SaveManager::MainPath() && s == Step::Write ? ENOSPC : 0;
    };
    auto first = Load();
    EXPECT_EQ(first.source, Source::OldSave);
    // The data is usable straight away, but the report has to say that the conversion is still
    // owed.
    EXPECT_TRUE(SaveManager::LastLoadReport().conversionPending);
    EXPECT_NE(SaveManager::LastLoadReport().Message().find("converted again"), std::string::npos);
    // With the main file unwritten, the old file is the one complete copy, so removing it here
    // would lose the save.
    ASSERT_TRUE(File::Exists(SaveManager::OldSavePath()));
    Fault::Disarm();
    auto second = Load();
    // The load that completes the conversion still names the old save as its source; MainFile
    // appears from the next load on.
    EXPECT_EQ(second.source, Source::OldSave);
    EXPECT_EQ(Text(*second.data), Saved_SaveIntegrityTest(3));
    EXPECT_FALSE(File::Exists(SaveManager::OldSavePath()));
    auto third = Load();
    EXPECT_EQ(third.source, Source::MainFile);
    EXPECT_EQ(Text(*third.data), Saved_SaveIntegrityTest(3));
}

TEST_F(SaveIntegrity, AnOldSaveLeftBehindByACompleteConversionIsRemoved) {
    WriteRaw(SaveManager::OldSavePath(), OldSaveText(3));
    ASSERT_EQ(Load().source, Source::OldSave);
    // Killed after the marker, before the old file went.
    WriteRaw(SaveManager::OldSavePath(), OldSaveText(3));
    // Version 4 is now newer than the old file put back above. Converting that file again would
    // throw the player back to version 3, so the load must keep the main file and delete the old
    // one.
    SaveVersion(4);  // and played on
    auto r = Load();
    EXPECT_EQ(r.source, Source::MainFile);
    EXPECT_EQ(Text(*r.data), Saved_SaveIntegrityTest(4));
    EXPECT_FALSE(File::Exists(SaveManager::OldSavePath()));
}

TEST_F(SaveIntegrity, ANewerFormatIsNeitherLoadedNorOverwritten) {
    SaveVersion(5);
    auto marker = engine::Json::parse(Read(SaveManager::CommitPath()));
    // Only the marker changes; the other files are still perfectly readable, so the refusal has to
    // come from the format number alone.
    marker["format"] = SaveManager::kFormatVersion + 1;
    marker["build"] = "9.9.9";
    WriteRaw(SaveManager::CommitPath(), marker.dump());
    // Maps path to content, taken after the marker edit, so the final comparison catches added and
    // removed files as well as changed bytes.
    std::map<std::string, std::string> before;
    for (const auto& f : engine::Directory::GetFiles(DataDir())) before[f] = Read(f);

    auto r = Load();
    EXPECT_EQ(r.source, Source::Fresh);
    const auto& report = SaveManager::LastLoadReport();
    EXPECT_TRUE(report.newerFormat);
    EXPECT_NE(report.Message().find("newer version"), std::string::npos);
    EXPECT_NE(report.Message().find("9.9.9"), std::string::npos);
    // Makes the fresh record current, as a game would after this load. Both the full save and the
    // single office save must then refuse, or the new game would overwrite the newer save.
    GameDataHandler::SetGameData(r.data);
    EXPECT_FALSE(SaveManager::SaveSteamCloud());
    EXPECT_FALSE(SaveManager::SaveOfficeData(*r.data));
    std::map<std::string, std::string> after;
    for (const auto& f : engine::Directory::GetFiles(DataDir())) after[f] = Read(f);
    EXPECT_EQ(after, before);
}

TEST_F(SaveIntegrity, MigrationsRunInOrderFromTheSavedFormat) {
    using M = SaveManager::Migration;
    // Each entry holds the format it starts from and the step to the next one. The three
    // operations give different results in a different order, so the final cash shows which steps
    // ran and when.
    const std::vector<M> table = {
        {1, [](GameData& g) { g.gameManagerSave->cash = g.gameManagerSave->cash * 2; }},
        {2, [](GameData& g) { g.gameManagerSave->cash = g.gameManagerSave->cash + 1; }},
        {3, [](GameData& g) { g.gameManagerSave->cash = g.gameManagerSave->cash * 10; }},
    };
    struct Case {
        int from, reached, cash;
    };
    // Starting from cash 10: format 1 gives 10 * 2 = 20, + 1 = 21, * 10 = 210; format 2 gives 11 *
    // 10 = 110; format 3 gives 100; format 4 has no step and stays at 10.
    for (Case c : {Case{1, 4, 210}, Case{2, 4, 110}, Case{3, 4, 100}, Case{4, 4, 10}}) {
        GameData g;
        g.gameManagerSave->cash = 10;
        EXPECT_EQ(SaveManager::Migrate(g, c.from, table), c.reached) << c.from;
        EXPECT_EQ(g.gameManagerSave->cash, c.cash) << c.from;
    }
    GameData g;
    // Checks the real table: it must lead from format 1 up to the current one, so a raised
    // kFormatVersion needs its migration step.
    EXPECT_EQ(SaveManager::Migrate(g, 1, SaveManager::Migrations()), SaveManager::kFormatVersion);
}

TEST_F(SaveIntegrity, ARebuildFromPartFilesKeepsFirstLoginDayAndHour) {
    auto g = Version_SaveIntegrityTest(6);
    g->firstLogin = 1;
    g->userProgressData->isFirstLogin = false;  // the caravan is not built: the flag must come from the save
    // Day 4 differs from the total of 6, and clock 15 from the 13 that version 6 would get, so a
    // value derived from another field or left at its default is noticed.
    g->timeSave->day = 4;
    g->timeSave->currentDayIndex = 4;
    g->timeSave->clock = 15;
    GameDataHandler::SetGameData(g);
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    WriteRaw(SaveManager::MainPath(), "torn");
    // With the main file torn and its backup gone, the part files are the only source left.
    // Removing a file that does not exist is no error here.
    fs::remove(SaveManager::BackupPath(SaveManager::MainPath()));
    auto r = Load();
    ASSERT_EQ(r.source, Source::PartFiles);
    EXPECT_EQ(r.data->firstLogin, 1);
    EXPECT_EQ(r.data->timeSave->totalDay, 6);
    EXPECT_EQ(r.data->timeSave->day, 4);
    EXPECT_EQ(r.data->timeSave->currentDayIndex, 4);
    EXPECT_EQ(r.data->timeSave->clock, 15);
    const std::string message = SaveManager::LastLoadReport().Message();
    EXPECT_NE(message.find("rebuilt from its part files"), std::string::npos) << message;
    EXPECT_NE(message.find("gamesaves.ldsav.unreadable-"), std::string::npos) << message;
}

TEST_F(SaveIntegrity, TheReportSaysWhatTheLoadDid) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*damage)();
        Source source;
        const char* says;  // "" when nothing is told
    };
    const Case cases[] = {
        {"whole", [] {}, Source::MainFile, ""},
        {"main torn",
         [] { WriteRaw(SaveManager::MainPath(), "x"); },
         Source::Backup, "recovered from its backup"},
        {"everything torn",
         [] {
             for (const auto& p : {SaveManager::MainPath(), SaveManager::BackupPath(SaveManager::MainPath()),
                                   SaveManager::GameManagerPath(), SaveManager::OfficePath(),
                                   SaveManager::UserProgressPath()}) {
                 // Order matters for the main file: its first turn removes the backup, then the
                 // second turn writes the backup again as "x". The main backup ends up torn, while
                 // the backups of the parts end up missing.
                 WriteRaw(p, "x");
                 fs::remove(SaveManager::BackupPath(p));
             }
         },
         Source::Fresh, "a new game was started"},
        {"part torn",
         [] { WriteRaw(SaveManager::OfficePath(), "x"); },
         Source::MainFile, "officedatasaves.ldsav.unreadable-"},
    };
    for (const auto& c : cases) {
        fs::remove_all(DataDir());
        SaveVersion(1);
        // The second save runs with a whole set already on disk; the "main torn" row needs a
        // backup to recover from.
        SaveVersion(2);
        c.damage();
        EXPECT_EQ(Load().source, c.source) << c.name;
        const std::string message = SaveManager::LastLoadReport().Message();
        // Silence needs its own branch, since searching for an empty string succeeds in any
        // message.
        if (*c.says == 0) {
            EXPECT_EQ(message, "") << c.name;
        } else {
            EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        }
    }
}

// Every write of a save, a conversion and a repair fails in turn, at every
// step, with a full disk or an I/O error, once or from then on.
TEST_F(SaveIntegrity, AFullOrFailingDiskNeverMixesOrLosesTheSave) {
    enum class Flow { Save, Conversion, Repair };
    const auto start = std::chrono::steady_clock::now();
    int trials = 0, hit = 0, gaveOld = 0, gaveNew = 0;
    for (Flow flow : {Flow::Save, Flow::Conversion, Flow::Repair}) {
        for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Rename}) {
            for (int error : {ENOSPC, EIO}) {
                for (bool once : {true, false}) {
                    // Eight positions for each mix make 3 * 4 * 2 * 2 * 8 = 384 trials. Where a
                    // flow has fewer such steps than n, nothing fails and the trial is skipped
                    // below.
                    for (int n = 0; n < 8; ++n) {
                        fs::remove_all(DataDir());
                        SaveManager::ResetForTests();
                        std::string oldText, newText;
                        if (flow == Flow::Conversion) {
                            WriteRaw(SaveManager::OldSavePath(), OldSaveText(3));
                            oldText = newText = Saved_SaveIntegrityTest(3);  // both mean: the old save, whole
                        } else {
                            SaveVersion(1);
                            oldText = Saved_SaveIntegrityTest(1);
                            newText = Saved_SaveIntegrityTest(2);
                            if (flow == Flow::Repair) {
                                // A save of 2 cut short after its main file: the repair finishes it.
                                SaveManager::failWriteForTests = [](const std::string& p) {
                                    return p != SaveManager::MainPath();
                                };
                                GameDataHandler::SetGameData(Version_SaveIntegrityTest(2));
                                SaveManager::SaveSteamCloud();
                                SaveManager::failWriteForTests = nullptr;
                                // The main file of version 2 is already whole, so going back to
                                // version 1 would count as a loss; from here on only version 2 is
                                // accepted.
                                oldText = newText;
                            }
                        }
                        Fault fault{n, once, step, error};
                        // Armed after the set-up, so n counts only the writes of the flow under
                        // test.
                        fault.Arm();
                        bool ok = true;
                        if (flow == Flow::Save) {
                            GameDataHandler::SetGameData(Version_SaveIntegrityTest(2));
                            ok = SaveManager::SaveSteamCloud();
                        } else {
                            SaveManager::ResetForTests();
                            auto r = SaveManager::LoadSaveFiles();
                            // Conversion and repair must hand back the whole record even while
                            // their writes are failing.
                            EXPECT_EQ(Text(*r.data), newText);
                        }
                        Fault::Disarm();
                        ++trials;
                        // The flow ended before reaching its n-th such step. The Fault is already
                        // disarmed, so leaving the round here is harmless.
                        if (fault.hits == 0) continue;
                        ++hit;
                        if (flow == Flow::Save) {
                            EXPECT_FALSE(ok) << "write " << n << " failed yet the save passed";
                        }
                        // The first load may repair or convert with the disk working again; the
                        // second proves that what it wrote can be read back.
                        for (int load = 0; load < 2; ++load) {
                            auto r = Load();
                            const std::string got = Text(*r.data);
                            ASSERT_TRUE(got == oldText || got == newText)
                                << "flow " << int(flow) << " step " << int(step) << " errno " << error
                                << " write " << n << (once ? " once" : " on") << " load " << load;
                            // Only the first load is counted. Conversion and repair have equal
                            // texts and so count as previous, which means gaveNew can grow only in
                            // the Save flow.
                            if (load == 0) (got == newText && newText != oldText ? gaveNew : gaveOld)++;
                        }
                        if (flow == Flow::Conversion) {
                            // The loads above ran on a working disk, so the delayed conversion
                            // must be complete and the old file gone.
                            EXPECT_FALSE(File::Exists(SaveManager::OldSavePath()));
                        }
                    }
                }
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Guards the test itself: if the hook stopped being reached, the trials would all be skipped
    // and the test would pass without checking anything.
    EXPECT_GT(hit, 150);
    EXPECT_GT(gaveOld, 0);
    EXPECT_GT(gaveNew, 0);
    std::printf("[ figures  ] %d full-disk trials, %d with a failed write, loads gave %d previous and %d new, %.2f s\n",
                trials, hit, gaveOld, gaveNew, seconds);
}
