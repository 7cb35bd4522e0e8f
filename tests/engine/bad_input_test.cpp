// Damaged and hostile input to the engine's readers: JSON nesting, file
// sizes, data assets, language tables and the preference store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/resources/LanguageFiles.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/BadFiles.h"

namespace fs = std::filesystem;
using bad_files::Damage;

namespace bad_input_test {

// A small asset type for the loading tests. The default of 100 differs from the 5000 in the file,
// so a value that was really read can be told from one left at its default.
struct PriceRecord {
    int startCash = 100;
    std::vector<int> prices;
};
CARLOT_JSON(PriceRecord, startCash, prices)

long PeakKilobytes() {
    // ru_maxrss is the highest memory use of the process so far, in kilobytes on Linux. It does
    // not go down when memory is freed, so the difference of two readings shows growth beyond the
    // earlier peak.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Gives each test a folder of its own for assets, language tables and saved data, and clears the
// state that Resources, Localization and PlayerPrefs share across the process. Without both, a
// cached asset or an open store from one test could answer in the next.
class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("carlot_bad_" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "Resources");
        fs::create_directories(root / "Localization");
        fs::create_directories(root / "data");
        // Has to be read before the path is replaced, since TearDown puts it back.
        oldAssets = engine::Application::assetsPath();
        engine::Application::SetAssetsPath(root.string());
        engine::Application::SetPersistentDataPath((root / "data").string());
        engine::Resources::ResetForTests();
        engine::Localization::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
    }
    void TearDown() override {
        engine::Resources::ResetForTests();
        engine::Localization::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        engine::Application::SetAssetsPath(oldAssets);
        // With an error code remove_all does not throw for file system errors, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    std::string oldAssets;
};

TEST(JsonDepth, NestingPastTheBoundIsRefusedWithoutRecursingPerLevel) {
    struct Case {
        int levels;
        bool parses;
    };
    // The bound itself, 256 levels, must still parse and 257 must not. The cases of 100000 and a
    // million would exhaust the small stack if the reader went one call deeper per level before
    // refusing.
    const Case cases[] = {{1, true}, {engine::kMaxJsonDepth, true}, {engine::kMaxJsonDepth + 1, false},
                          {100000, false}, {1000000, false}};
    for (const Case& c : cases) {
        const std::string arrays = bad_files::Deep(c.levels);
        std::string objects;
        for (int i = 0; i < c.levels; ++i) objects += "{\"a\":";
        // Two levels give {"a":{"a":0}}: one opening per level, a single value in the middle, then
        // as many closing braces. Arrays and objects are both tried because a reader may handle
        // them on separate paths.
        objects += "0" + std::string(c.levels, '}');
        // The cast gives both pointers the same const type, without which the braced list has no
        // common element type and does not compile.
        for (const std::string* text : {&arrays, static_cast<const std::string*>(&objects)}) {
            std::string error;
            std::optional<engine::Json> doc;
            ASSERT_TRUE(bad_files::OnSmallStack([&] {
                // Parsing runs on the small stack, while the document and the error live outside
                // it so they can be checked afterwards.
                doc = engine::ParseJson(*text, &error);
                if (doc) {
                    engine::Json copy = *doc;  // the walks that used to overflow: copy, dump
                    EXPECT_FALSE(copy.dump().empty());
                }
            }));
            EXPECT_EQ(doc.has_value(), c.parses) << c.levels;
            if (!c.parses) {
                EXPECT_EQ(error, "nested deeper than 256 levels") << c.levels;
            }
        }
    }
    // Brackets inside texts are no nesting.
    EXPECT_TRUE(engine::ParseJson("{\"a\":\"" + bad_files::Deep(1000) + "\"}"));
}

TEST_F(BadInput, FilesLargerThanTheirKindAllowsAreRefusedUnreadWithTheirName) {
    struct Case {
        engine::DataKind kind;
        const char* name;
        const char* message;
    };
    // Each kind has its own limit, from 64 KB for a marker to 64 MB for a save. The message
    // carries the bare file name, the limit and the claimed size, but not the folder.
    const Case cases[] = {
        {engine::DataKind::Save, "gamesaves.ldsav", "gamesaves.ldsav is larger than 64 MB (2 GB): not read"},
        {engine::DataKind::Marker, "gamesaves.commit", "gamesaves.commit is larger than 64 KB (2 GB): not read"},
        {engine::DataKind::Settings, "Settings.json", "Settings.json is larger than 1 MB (2 GB): not read"},
        {engine::DataKind::Asset, "EconomyData.json", "EconomyData.json is larger than 16 MB (2 GB): not read"},
        {engine::DataKind::Localization, "English.json", "English.json is larger than 8 MB (2 GB): not read"},
        {engine::DataKind::RemoteConfig, "cache.json", "cache.json is larger than 4 MB (2 GB): not read"},
        {engine::DataKind::Photo, "photo.png", "photo.png is larger than 32 MB (2 GB): not read"},
    };
    // Taken before the first refused read, as the reference for the memory check after the loop.
    const long before = PeakKilobytes();
    for (const Case& c : cases) {
        const std::string path = (root / "data" / c.name).string();
        // The content is just two characters; the damage makes the file report 2 GB. The refusal
        // therefore has to come from the reported size, before a buffer of that size is filled.
        ASSERT_TRUE(bad_files::Write(path, "{}", Damage::ClaimedHuge));
        std::string error;
        EXPECT_FALSE(engine::ReadDataFile(path, c.kind, &error)) << c.name;
        EXPECT_EQ(error, c.message);
        EXPECT_FALSE(engine::ReadJsonFile(path, c.kind, &error)) << c.name;
    }
    // The limit is 64 MB of growth in kilobytes. Reading even one of the 2 GB files into memory
    // would go far past it.
    EXPECT_LT(PeakKilobytes() - before, 64 * 1024) << "a refused file was read";
    std::string error;
    // A missing file takes another path than a large one: the message names the file and adds the
    // system's reason.
    EXPECT_FALSE(engine::ReadDataFile((root / "data/missing.json").string(), engine::DataKind::Settings, &error));
    EXPECT_EQ(error, "missing.json could not be read: No such file or directory");
    const std::string small = (root / "data/small.json").string();
    ASSERT_TRUE(engine::File::WriteAllText(small, "{\"a\":[1,2]}"));
    // Even the kind with the smallest limit returns a small file's text unchanged, so the size
    // check does not refuse everything.
    EXPECT_EQ(engine::ReadDataFile(small, engine::DataKind::Marker).value_or(""), "{\"a\":[1,2]}");
}

TEST_F(BadInput, EveryDamageOfADataAssetIsRefusedByNameAndKeepsTheGameGoing) {
    const std::string good = R"({"startCash": 5000, "prices": [1, 2]})";
    for (Damage d : bad_files::kAll) {
        // Starting afresh for each damage keeps an asset cached in an earlier round from being
        // returned, and lets the refused list below hold exactly one name.
        engine::Resources::ResetForTests();
        const std::string path = (root / "Resources/Prices.json").string();
        ASSERT_TRUE(bad_files::Write(path, bad_files::Damaged(good, d), d));
        std::shared_ptr<PriceRecord> asset;
        engine::LogCapture log;
        // The small stack matters for the deep nesting damage, where recursion per level would end
        // the whole test process instead of failing one check.
        ASSERT_TRUE(bad_files::OnSmallStack([&] { asset = engine::Resources::Load<PriceRecord>("Prices"); }));
        if (d == Damage::HugeNumbers) {
            // Unknown members, whatever their size, are no reason to refuse an asset.
            ASSERT_TRUE(asset) << bad_files::Name(d);
            EXPECT_EQ(asset->startCash, 5000);
            continue;
        }
        // A refused asset comes back as a null pointer, is listed by its resource name without
        // folder or extension, and is logged. Game code can go on and still report which asset was
        // bad.
        EXPECT_FALSE(asset) << bad_files::Name(d);
        EXPECT_EQ(engine::Resources::RefusedAssets(), std::vector<std::string>{"Prices"}) << bad_files::Name(d);
        EXPECT_TRUE(log.Contains("Resources: asset \"Prices\" is malformed: ")) << bad_files::Name(d);
    }
}

// Turkish holds one of the two English keys. day_name_2 must therefore come from English in every
// round, while menu_continue tells whether the Turkish table was accepted: "Devam" if it was,
// "Continue" if it was refused.
TEST_F(BadInput, ADamagedLanguageTableFallsBackToEnglishKeyByKey) {
    ASSERT_TRUE(engine::File::WriteAllText((root / "Localization/English.json").string(),
                                           R"({"menu_continue": "Continue", "day_name_2": "Tuesday"})"));
    const std::string turkish = R"({"menu_continue": "Devam"})";
    for (Damage d : bad_files::kAll) {
        // Both the loaded tables and the list of unreadable files would otherwise carry over from
        // the previous damage.
        engine::Localization::ResetForTests();
        const std::string path = (root / "Localization/Turkish.json").string();
        ASSERT_TRUE(bad_files::Write(path, bad_files::Damaged(turkish, d), d));
        engine::LogCapture log;
        ASSERT_TRUE(bad_files::OnSmallStack([&] { engine::Localization::SetLanguage("Turkish"); }));
        EXPECT_EQ(engine::Localization::Get("day_name_2"), "Tuesday") << bad_files::Name(d);
        // Huge numbers are the one damage that leaves the table usable, so the Turkish text is
        // expected there and no file is reported.
        EXPECT_EQ(engine::Localization::Get("menu_continue"), d == Damage::HugeNumbers ? "Devam" : "Continue")
            << bad_files::Name(d);
        // Named for the game to show.
        EXPECT_EQ(engine::UnreadableLanguageFiles(),
                  d == Damage::HugeNumbers ? std::vector<std::string>{}
                                           : std::vector<std::string>{"Localization/Turkish.json"})
            << bad_files::Name(d);
    }
    // No English at all: the keys themselves, never a crash, and the file named.
    engine::Localization::ResetForTests();
    // The English table is the last fallback. With it unreadable, Get has nothing left but the key
    // it was given.
    ASSERT_TRUE(bad_files::Write((root / "Localization/English.json").string(), bad_files::Deep(), Damage::DeepNesting));
    EXPECT_EQ(engine::Localization::Get("menu_continue"), "menu_continue");
    EXPECT_EQ(engine::UnreadableLanguageFiles(), std::vector<std::string>{"Localization/English.json"});
    // Read again after a reload: named once.
    engine::Localization::Reload();
    EXPECT_EQ(engine::UnreadableLanguageFiles(), std::vector<std::string>{"Localization/English.json"});
}

TEST_F(BadInput, ThePreferenceStoreKeepsNoJournalBetweenWritesAndSetsAsideAForeignDatabase) {
    engine::PlayerPrefs::SetInt("DailySpend", 10);
    engine::PlayerPrefs::SetString("name", "x");
    const fs::path file = root / "data" / engine::PlayerPrefs::kFileName;
    // These are the files SQLite keeps beside a database for its write-ahead log, shared memory
    // and rollback journal. None may remain after a write, so the main file alone holds the
    // preferences.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
    // Closed before the file is deleted, so that the store does not go on using its old connection
    // while another database takes the same path.
    engine::PlayerPrefs::Close();

    // A valid database of another shape.
    fs::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The table has the name prefs but three unrelated columns. SQLite opens such a file without
    // error, so the mismatch can be found by looking at the table's shape, not by a failed open.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b, c); INSERT INTO prefs VALUES(1, 2, 3);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    engine::LogCapture log;
    // Opening still succeeds: the foreign file is kept under the .corrupt suffix and a new store
    // takes its place, which the write and read below confirm.
    EXPECT_TRUE(engine::PlayerPrefs::Open());
    EXPECT_TRUE(fs::exists(file.string() + ".corrupt"));
    EXPECT_TRUE(log.Contains("is a database of another shape"));
    engine::PlayerPrefs::SetInt("DailySpend", 7);
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailySpend"), 7);  // on disk, read back after reopening
}

TEST_F(BadInput, PreferencesHeldAreWrittenBackWhenTheirFolderWasRemoved) {
    engine::PlayerPrefs::SetInt("DailySpend", 10);
    engine::PlayerPrefs::SetString("name", "kept");
    // The folder goes while the store is still open, so from here the values exist just in what
    // the store holds.
    fs::remove_all(root / "data");
    // WriteBack has to bring back the folder as well as the file. It comes before Close, because
    // closing first would give up the held values.
    EXPECT_TRUE(engine::PlayerPrefs::WriteBack());
    engine::PlayerPrefs::Close();
    // Read after Close, so the answers come from the rewritten file and not from values still in
    // memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailySpend"), 10);
    EXPECT_EQ(engine::PlayerPrefs::GetString("name"), "kept");
}

}  // namespace bad_input_test
