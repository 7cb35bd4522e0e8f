/*
 * Exercises the PlayerPrefs store against a real SQLite file in a temporary folder: plain round
 * trips, type rules, and opening a file that is damaged, locked or impossible to create. Most
 * tests write values, call ResetForTests to act out a program restart, and read again, so that the
 * second read has to come from disk and not from the cache. Since the store, the data path and the
 * flush setting are shared by the whole process, the fixture and the tests put them in a known
 * state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Durability.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test runs from sharing a folder, and with it a database file.
        dir_ = fs::temp_directory_path() / ("carlot_prefs_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        // Dropping the old connection before the path changes makes the next use open a file in
        // the new folder.
        PlayerPrefs::ResetForTests();
        engine::Application::SetPersistentDataPath(dir_.string());
    }
    void TearDown() override {
        // The connection has to be closed before the folder goes, because some systems refuse to
        // delete an open file. The error_code overload then keeps a failed removal from throwing
        // during teardown.
        PlayerPrefs::ResetForTests();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string File() const { return (dir_ / PlayerPrefs::kFileName).string(); }
    fs::path dir_;
};

TEST_F(PrefsTest, ValuesSurviveClosingAndReopening) {
    PlayerPrefs::SetInt("DailyBoughtCar", 3);
    PlayerPrefs::SetFloat("DailySpend", 1234.5f);
    PlayerPrefs::SetString("mm_tutorial_key", "done \xC3\xBC");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Save();
    PlayerPrefs::ResetForTests();  // closes the connection and forgets the cache

    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("DailyBoughtCar"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DailySpend"), 1234.5f);
    EXPECT_EQ(PlayerPrefs::GetString("mm_tutorial_key"), "done \xC3\xBC");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(PrefsTest, WritesAreOnDiskWithoutSave) {
    PlayerPrefs::SetInt("CameraIndex0", 2);
    // A second, independent reader of the file sees the committed value.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("CameraIndex0", -1), 2);
}

// Flushing off (a long simulation) changes when the disk is told, never
// what is written: each write is through at once and a file is replaced whole.
TEST_F(PrefsTest, WritesAreThroughAndWholeWithFlushingOnOrOff) {
    // The stored number goes 2, 1, 2 over the three passes, so each pass has to overwrite what the
    // one before left in the same file. A lost write would show up as the other number.
    for (bool flush : {false, true, false}) {
        SCOPED_TRACE(flush ? "flushing" : "not flushing");
        engine::durability::SetFlushToDisk(flush);
        PlayerPrefs::SetInt("DailySoldCar", flush ? 1 : 2);
        PlayerPrefs::DeleteKey("DailySpend");
        PlayerPrefs::ResetForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("DailySoldCar"), flush ? 1 : 2);
        PlayerPrefs::SetFloat("DailySpend", 5.0f);
        const std::string path = (dir_ / "whole.txt").string();
        ASSERT_TRUE(engine::File::WriteAllTextAtomic(path, flush ? "flushed" : "kept"));
        EXPECT_EQ(engine::File::ReadAllText(path).value_or(""), flush ? "flushed" : "kept");
        // An atomic write goes through a temporary file; a leftover one would mean that the final
        // rename or the cleanup did not happen.
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    // The flush setting outlives the fixture, so it is switched back on here for the tests that
    // follow.
    engine::durability::SetFlushToDisk(true);
    // SQLite keeps its rollback journal next to the database under this suffix, and removes it in
    // its default mode once a transaction is finished.
    EXPECT_FALSE(fs::exists(File() + "-journal"));
}

TEST_F(PrefsTest, DeleteAllEmptiesTheStoreOnDisk) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::DeleteAll();
    // Checked before the reset for the cached state, and again after it for the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::ResetForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// What each getter returns for a key holding a value of some type.
struct TypeCase {
    const char* name;
    // monostate comes first and means that nothing is stored, so index() is 0 just for the missing
    // key. The HasKey check below relies on that order.
    std::variant<std::monostate, int, float, std::string> stored;
    int expectInt;          // GetInt(key, -7)
    float expectFloat;      // GetFloat(key, -7.5f)
    std::string expectStr;  // GetString(key, "def")
};

TEST_F(PrefsTest, GettersReturnDefaultsForMissingKeysAndOtherTypes) {
    // No getter converts: the string "12" read with GetInt gives the default -7, and the int 42
    // read with GetFloat gives -7.5. The lowest int is written as a subtraction because 2147483648
    // does not fit in an int before the minus sign is applied.
    const TypeCase cases[] = {
        {"missing", std::monostate{}, -7, -7.5f, "def"},
        {"int", 42, 42, -7.5f, "def"},
        {"negative int", -2147483647 - 1, -2147483647 - 1, -7.5f, "def"},
        {"float", 0.25f, -7, 0.25f, "def"},
        {"string", std::string("hello"), -7, -7.5f, "hello"},
        {"empty string", std::string(), -7, -7.5f, ""},
        {"numeric string", std::string("12"), -7, -7.5f, "12"},
    };
    // The first pass reads back within the same session, the second after a reopen, which shows
    // that the value's type is kept in the file as well.
    for (bool reopen : {false, true}) {
        PlayerPrefs::DeleteAll();
        for (const auto& c : cases) {
            if (auto* i = std::get_if<int>(&c.stored)) PlayerPrefs::SetInt(c.name, *i);
            if (auto* f = std::get_if<float>(&c.stored)) PlayerPrefs::SetFloat(c.name, *f);
            if (auto* s = std::get_if<std::string>(&c.stored)) PlayerPrefs::SetString(c.name, *s);
        }
        if (reopen) PlayerPrefs::ResetForTests();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reopen ? " (reopened)" : ""));
            EXPECT_EQ(PlayerPrefs::HasKey(c.name), c.stored.index() != 0);
            EXPECT_EQ(PlayerPrefs::GetInt(c.name, -7), c.expectInt);
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.name, -7.5f), c.expectFloat);
            EXPECT_EQ(PlayerPrefs::GetString(c.name, "def"), c.expectStr);
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt("nothing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("nothing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("nothing"), "");
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    PlayerPrefs::SetInt("DailySpend", 5);
    PlayerPrefs::SetFloat("DailySpend", 5.5f);
    PlayerPrefs::ResetForTests();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DailySpend"), 5.5f);
    // The int 5 must be gone, and 5.5 must not be cut down to an int, so the default 9 comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("DailySpend", 9), 9);
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    engine::File::WriteAllText(File(), "this is not a database, just some bytes that are long enough......");
    engine::LogCapture log;
    // This first read opens the store, which finds the damaged file, renames it and carries on
    // with an empty database; hence the default 5.
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    PlayerPrefs::SetInt("a", 6);
    EXPECT_TRUE(log.Contains("prefs.sqlite.corrupt"));
    EXPECT_TRUE(fs::exists(File() + ".corrupt"));
    // Reading 6 after a reopen shows that a working database file took the place of the damaged
    // one.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 6);
}

TEST_F(PrefsTest, AnUncreatableFileKeepsValuesInMemory) {
    // The data path names a regular file, so no folder can be made there and no database can be
    // opened inside it.
    engine::Application::SetPersistentDataPath((dir_ / "file-not-folder").string());
    engine::File::WriteAllText((dir_ / "file-not-folder").string(), "x");
    PlayerPrefs::ResetForTests();
    engine::LogCapture log;
    PlayerPrefs::SetString("k", "v");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    EXPECT_TRUE(log.Contains("in memory only"));
}

}  // namespace

#include <sqlite3.h>

namespace {

TEST_F(PrefsTest, AFileLockedByAnotherProgramIsLeftAlone) {
    PlayerPrefs::SetInt("kept", 7);
    // Our own connection must be closed first: it could get in the way of the exclusive lock, and
    // its cache would answer the read below without touching the file.
    PlayerPrefs::ResetForTests();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("kept", -1), -1);  // unreadable now: defaults, in memory
    EXPECT_TRUE(log.Contains("in memory only"));
    // A locked file is not a damaged one. Renaming it would take the data away from the program
    // that is using it.
    EXPECT_FALSE(fs::exists(File() + ".corrupt"));
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Until this reset the store stays in its memory fallback; afterwards the next read opens the
    // unlocked file and finds the 7.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7);
}

}  // namespace

TEST_F(PrefsTest, OpeningAtStartMovesADamagedFileAsideBeforeAnyUse) {
    engine::File::WriteAllText(File(), "this is not a database, just some bytes that are long enough......");
    engine::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open());
    EXPECT_TRUE(log.Contains("prefs.sqlite.corrupt"));
    EXPECT_TRUE(fs::exists(File() + ".corrupt"));
    // Open has both set the damaged file aside and created a new one under the usual name, before
    // a value was read or written.
    EXPECT_TRUE(fs::exists(File()));
    engine::LogCapture again;
    EXPECT_TRUE(PlayerPrefs::Open());  // once open, opening again changes nothing
    EXPECT_FALSE(again.Contains("prefs.sqlite"));
}
