// A process killed at random points while it saves never costs the save: every
// load afterwards gives the record before or after the interrupted save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveTextWriter.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/ProcessState.h"

namespace fs = std::filesystem;

namespace {

// Every part carries the same number, so a record pieced together from two saves can be told
// apart. Version 3, for instance, has cash 3, "Office 3", 8 cars, "Player 3" and day 3.
std::shared_ptr<GameData> Version_SaveKillTest(int v) {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->gameManagerSave->cash = v;
    g->officeData->officeName = "Office " + std::to_string(v);
    // The count runs from 5 to 11 and differs between neighbours: version 6 has 11 cars, version 7
    // has 5. The saved text therefore also shrinks at times, and leftovers of a longer save would
    // show.
    g->officeData->carsData.resize(std::size_t(5 + v % 7));  // sizes differ between versions
    g->userProgressData->userName = "Player " + std::to_string(v);
    g->timeSave->totalDay = v;
    return g;
}

// The version every part of a loaded record agrees on, or -1.
int VersionOf(const GameData& g) {
    // Cash supplies the candidate and the other parts must confirm it. Cash 4 beside "Office 3"
    // gives -1, which no caller accepts because their versions start at 1.
    int v = g.gameManagerSave->cash;
    bool same = g.officeData->officeName == "Office " + std::to_string(v) &&
                g.userProgressData->userName == "Player " + std::to_string(v) && g.timeSave->totalDay == v &&
                g.officeData->carsData.size() == std::size_t(5 + v % 7);
    return same ? v : -1;
}

// Gives 16 lower-case hex digits, padded with zeros so that the text can be compared directly: a
// hash of 255 becomes 00000000000000ff. The buffer has room for these and the terminator.
std::string HashOf(const std::string& bytes) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(save_codec::Hash(bytes)));
    return buf;
}

}  // namespace

TEST(SaveKill, EveryLoadAfterAKillGivesTheOldOrTheNewRecord) {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps two runs on the same machine out of each other's folder.
    std::string dir = (base / ("carlot_savekill_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::PlayerPrefs::ResetForTests();
    engine::Application::SetPersistentDataPath(dir);
    SaveManager::ResetForTests();
    engine::Debug::SetEnabled(false);

    GameDataHandler::SetGameData(Version_SaveKillTest(1));
    // This complete save is the floor for the whole loop: with it on disk, no later load has an
    // excuse to come back Fresh.
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    int last = 1;  // the newest version known to be complete on disk

    // The fixed seed repeats the same delays on each run, though where a kill lands in the save
    // still depends on how the system schedules the child.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 2500);
    const auto start = std::chrono::steady_clock::now();
    int kills = 0, sawNew = 0;
    // 1 000 kills take a few seconds; slow builds (sanitizers) stop at the time cap.
    const auto cap = std::chrono::seconds(40);
    for (; kills < 1000 && std::chrono::steady_clock::now() - start < cap; ++kills) {
        const int next = last + 1;
        // The child works on its own copy of memory and shares just the files with the parent.
        // Whatever it puts in gameData is lost with it, so the parent judges by the disk alone.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the next version, then keeps saving it (and the one after)
            // until it is killed.
            for (int v = next;; v = (v == next ? next + 1 : next)) {
                // With last at 4 the child saves 5, 6, 5, 6 and so on. Two versions alternate so
                // that each save replaces different contents. The loop has no exit, which keeps
                // the child from running on into the parent's checks.
                GameDataHandler::SetGameData(Version_SaveKillTest(v));
                SaveManager::SaveSteamCloud();
            }
        }
        ::usleep(useconds_t(delayUs(rng)));
        ::kill(child, SIGKILL);
        // kill() merely sends the signal. Waiting for the child makes sure it has stopped writing
        // before the load begins, and clears its process entry.
        int status = 0;
        ::waitpid(child, &status, 0);

        SaveManager::ResetForTests();
        auto r = SaveManager::LoadSaveFiles();
        // Fresh means that no usable save was found, which here would be a lost game.
        ASSERT_NE(r.source, SaveManager::LoadSource::Fresh) << "kill " << kills;
        int v = VersionOf(*r.data);
        // If last is 4, then 4, 5 and 6 all pass, since the child may have finished 5 and gone on
        // to 6. A mixed record arrives as -1 and fails.
        ASSERT_TRUE(v == last || v == next || v == next + 1) << "kill " << kills << " gave " << v;
        if (v != last) ++sawNew;
        // The load leaves a consistent save; carry on from what it gave.
        last = v;
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // If each kill struck before the child's first save was done, the loop would pass without
    // testing much. At least one newer record shows that saves did get through.
    EXPECT_GT(sawNew, 0);
    // The time cap can end the loop early, so a minimum keeps a very slow run from passing on a
    // handful of kills.
    EXPECT_GE(kills, 100);
    std::printf("[ figures  ] %d kills in %.2f s, %d loads gave a newer record\n", kills, seconds, sawNew);
    fs::remove_all(dir);
    SaveManager::ResetForTests();
}

namespace {

// The record a save of version v leaves on disk, as text (parts marked correct).
std::string SavedText(int v) {
    auto g = Version_SaveKillTest(v);
    // Saving sets these flags in the parts, so a loaded record has them true. Without setting them
    // here the text comparison would fail on the flags alone.
    g->gameManagerSave->isDataCorrect = g->officeData->isDataCorrect = g->userProgressData->isDataCorrect = true;
    return save_text::Write(*g);
}

// Shared between KillLoop, which counts kills and unfinished folders, and the caller's check,
// which raises gaveNew by its own rule.
struct KillFigures {
    int kills = 0;
    int midWrite = 0;  // kills that left a write or the set unfinished
    int gaveNew = 0;
    double seconds = 0;
};

// Judges the folder from its files, without SaveManager, because a load could change what is being
// judged.
bool Unfinished(const std::string& data) {
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // A name with a leading dot counts as a write under way. The iterator leaves out "." and
        // "..", so those never match. GameSaves.json still being present also means the work is
        // not done.
        if (name[0] == '.' || name == "GameSaves.json") return true;
    }
    auto marker = engine::File::ReadAllText(data + "/gamesaves.commit");
    auto main = engine::File::ReadAllText(data + "/gamesaves.ldsav");
    if (!marker || !main) return true;
    try {
        auto j = engine::Json::parse(*marker);
        // A marker without "main" yields an empty string, which cannot equal the 16 digits of
        // HashOf, so it counts as unfinished too.
        return j.value("main", std::string()) != HashOf(*main);
    } catch (const std::exception&) {
        // Reached when the marker is not valid JSON or holds the wrong types, as a torn marker
        // would.
        return true;
    }
}

// Kills `work` (run in a child on the folder `dir`) at random moments; after
// each kill a copy of the folder is loaded and checked, while the next child
// carries on from what the kill left. `reset` prepares a fresh state whenever
// the work has finished.
template <class Reset, class Work, class Check>
KillFigures KillLoop(const std::string& dir, int maxKills, int maxDelayUs, Reset reset, Work work, Check check) {
    // Loading may itself repair or convert files. Checking in the working folder would finish the
    // job there, and the next child would never start from a half-done state.
    const std::string scratch = dir + "_check";
    KillFigures f;
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> delayUs(0, maxDelayUs);
    const auto start = std::chrono::steady_clock::now();
    const auto cap = std::chrono::seconds(30);
    engine::Application::SetPersistentDataPath(dir);
    // reset writes through SaveManager's paths, so the data path has to be set before it runs.
    reset();
    for (; f.kills < maxKills && std::chrono::steady_clock::now() - start < cap; ++f.kills) {
        // The previous round's check left the path on the scratch copy. It must point back before
        // the fork, as the child inherits it.
        engine::Application::SetPersistentDataPath(dir);
        pid_t child = ::fork();
        if (child < 0) break;
        if (child == 0) {
            // If work returns before the kill, _exit ends the child without running exit handlers
            // or flushing output buffers copied from the parent. The later kill is then harmless,
            // because the process id stays reserved until waitpid.
            SaveManager::ResetForTests();
            work();
            ::_exit(0);
        }
        ::usleep(useconds_t(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Taken from the working folder before any load, and used twice: for the figures and to
        // decide on a reset below.
        const bool unfinished = Unfinished(dir + "/Data");
        if (unfinished) ++f.midWrite;

        // The old copy has to go first, since fs::copy with these options reports an error for a
        // file that already exists.
        fs::remove_all(scratch);
        fs::copy(dir, scratch, fs::copy_options::recursive);
        engine::Application::SetPersistentDataPath(scratch);
        SaveManager::ResetForTests();
        auto r = SaveManager::LoadSaveFiles();
        if (!check(r, f)) {
            ADD_FAILURE() << "kill " << f.kills << (unfinished ? " (mid-write)" : "");
            break;
        }
        // An unfinished folder goes to the next child as it is, so interruptions can pile up on
        // one another. A finished one leaves nothing to interrupt and is set up anew.
        if (!unfinished) {
            engine::Application::SetPersistentDataPath(dir);
            reset();
        }
    }
    fs::remove_all(scratch);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return f;
}

std::string KillDir(const char* what) {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return (base / ("carlot_kill_" + std::string(what) + "_" + std::to_string(::getpid()))).string();
}

class SaveKillPaths : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        engine::Debug::SetEnabled(false);
    }
    void TearDown() override {
        // dir stays empty until a test picks its folder, so there may be nothing to delete.
        if (!dir.empty()) fs::remove_all(dir);
        carlot::test::ResetProcessState();
        engine::Debug::SetEnabled(true);
    }
    std::string dir;
};

}  // namespace

TEST_F(SaveKillPaths, AKilledConversionLeavesTheOldSaveWhole) {
    dir = KillDir("conversion");
    // The old save is written without setting the part flags, while this text has them set: a load
    // has to give the converted record whether or not the conversion had finished.
    const std::string expected = SavedText(3);
    auto reset = [&] {
        fs::remove_all(dir);
        fs::create_directories(dir + "/Data");
        engine::Json j = *Version_SaveKillTest(3);
        // An ASSERT in a lambda leaves just the lambda. It records the failure, but KillLoop goes
        // on.
        ASSERT_TRUE(engine::File::WriteAllText(SaveManager::OldSavePath(), j.dump()));
    };
    auto f = KillLoop(dir, 400, 6000, reset, [] { SaveManager::LoadSaveFiles(); },
                      [&](const SaveManager::LoadResult& r, KillFigures& fig) {
                          EXPECT_NE(r.source, SaveManager::LoadSource::Fresh);
                          EXPECT_EQ(save_text::Write(*r.data), expected);
                          // Any source but OldSave means that the kill came late enough for the
                          // new files to be used.
                          if (r.source != SaveManager::LoadSource::OldSave) ++fig.gaveNew;
                          // The EXPECT lines above explain a failure; this result is what stops
                          // the loop.
                          return r.source != SaveManager::LoadSource::Fresh &&
                                 save_text::Write(*r.data) == expected;
                      });
    EXPECT_GE(f.kills, 50);
    EXPECT_GT(f.midWrite, 0);
    std::printf("[ figures  ] conversion: %d kills in %.2f s, %d mid-write, %d found the conversion done\n", f.kills,
                f.seconds, f.midWrite, f.gaveNew);
}

TEST_F(SaveKillPaths, AKilledRepairFinishesTheCutSaveLater) {
    dir = KillDir("repair");
    const std::string expected = SavedText(2);
    auto reset = [&] {
        fs::remove_all(dir);
        fs::create_directories(dir + "/Data");
        GameDataHandler::SetGameData(Version_SaveKillTest(1));
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        // A save of 2 cut short after its main file: the next load repairs.
        SaveManager::failWriteForTests = [](const std::string& p) { return p != SaveManager::MainPath(); };
        GameDataHandler::SetGameData(Version_SaveKillTest(2));
        // The result is not checked, because this save is meant to fail part way.
        SaveManager::SaveSteamCloud();
        SaveManager::ResetForTests();
    };
    auto f = KillLoop(dir, 400, 6000, reset, [] { SaveManager::LoadSaveFiles(); },
                      [&](const SaveManager::LoadResult& r, KillFigures& fig) {
                          // Version 1 is never acceptable, although parts of it are still on disk:
                          // the main file of version 2 was complete before the first kill.
                          EXPECT_EQ(save_text::Write(*r.data), expected);
                          ++fig.gaveNew;
                          return save_text::Write(*r.data) == expected;
                      });
    EXPECT_GE(f.kills, 50);
    EXPECT_GT(f.midWrite, 0);
    std::printf("[ figures  ] repair: %d kills in %.2f s, %d mid-write, all gave the cut save\n", f.kills, f.seconds,
                f.midWrite);
}

TEST_F(SaveKillPaths, AKilledSaverNeverMixesTwoSaves) {
    dir = KillDir("saver");
    // The lambdas below share this by reference, but a child sees the value it had at the fork.
    // The parent's updates after each check set the versions the next child will write.
    int last = 1;
    auto reset = [&] {
        fs::remove_all(dir);
        fs::create_directories(dir + "/Data");
        GameDataHandler::SetGameData(Version_SaveKillTest(1));
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        // KillLoop also calls reset after a kill that left a finished set. The counter must go
        // back with the files, or the next check would compare with versions from before.
        last = 1;
    };
    auto work = [&] {
        // The town's saver, loaded from the files, saving the next versions in turn.
        engine::Runtime::Reset();
        // Starts from whatever the last kill left, so the child may first have to cope with a
        // half-written set.
        GameDataHandler::SetGameData(SaveManager::LoadSaveFiles().data);
        auto* saver = engine::CreateGameObject("GameSaver")->AddComponent<GameSaver>();
        engine::Runtime::Current().StepSeconds(8);
        // With last at 1 this saves 2, 3, 2, 3 and so on. The assignment through the pointer
        // replaces the record's contents but keeps the object set above.
        for (int v = last + 1;; v = (v == last + 1 ? last + 2 : last + 1)) {
            *GameDataHandler::gameData = *Version_SaveKillTest(v);
            saver->SaveGame();
            engine::Runtime::Current().StepSeconds(2.5f);
        }
    };
    // Never reset: each child saves over what the last kill left.
    auto f = KillLoop(dir, 300, 40000, reset, work, [&](const SaveManager::LoadResult& r, KillFigures& fig) {
        const int v = VersionOf(*r.data);
        EXPECT_TRUE(v == last || v == last + 1 || v == last + 2) << "gave " << v << " after " << last;
        if (v != last) ++fig.gaveNew;
        const bool ok = v == last || v == last + 1 || v == last + 2;
        // When the folder is left unfinished, the next child carries on from this version, so the
        // accepted range has to move with it.
        if (ok) last = v;
        return ok;
    });
    // The floor is lower than in the other tests because each round may wait up to 40 ms instead
    // of 6.
    EXPECT_GE(f.kills, 30);
    EXPECT_GT(f.gaveNew, 0);
    std::printf("[ figures  ] saver: %d kills in %.2f s, %d mid-write, %d loads gave a newer record\n", f.kills,
                f.seconds, f.midWrite, f.gaveNew);
}
