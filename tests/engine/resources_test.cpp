/*
 * Loads JSON assets by a path relative to the Resources folder and without the extension, and
 * checks what callers get back: typed records, raw documents, whole folders, or null with one
 * logged error. Each test writes its own files below a temporary assets root. Loaded records are
 * cached and shared, so several tests compare pointers and not contents to tell a cache hit from a
 * fresh read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace resources_test {

// The member initialisers double as the values a loaded record keeps for fields that its file
// leaves out.
struct EconomyRecord {
    int startCash = 100;
    float taxRate = 0.1f;
    std::string name = "default";
    std::vector<int> prices;
};
CARLOT_JSON(EconomyRecord, startCash, taxRate, name, prices)

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("carlot_res_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "Resources");
        // The assets path is process-wide, so the old one is remembered before it is replaced and
        // restored in TearDown.
        oldAssets_ = engine::Application::assetsPath();
        engine::Application::SetAssetsPath(root_.string());
        // Emptying the cache keeps an asset loaded under another root from answering for the same
        // path here.
        Resources::ResetForTests();
    }
    void TearDown() override {
        Resources::ResetForTests();
        engine::Application::SetAssetsPath(oldAssets_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Takes a path below Resources, creates the folders in between, and replaces a file that is
    // already there, which the caching tests depend on.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = root_ / "Resources" / rel;
        fs::create_directories(p.parent_path());
        engine::File::WriteAllText(p.string(), text);
    }
    fs::path root_;
    std::string oldAssets_;
};

TEST_F(ResourcesTest, LoadsARecordKeepingDefaultsForMissingFields) {
    // The key "unknown" has no matching field and must be ignored without failing the load.
    Write("CoreGameEconomy/EconomyData.json", R"({"startCash": 5000, "prices": [1, 2], "unknown": true})");
    auto a = Resources::Load<EconomyRecord>("CoreGameEconomy/EconomyData");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->startCash, 5000);
    EXPECT_FLOAT_EQ(a->taxRate, 0.1f);
    EXPECT_EQ(a->name, "default");
    EXPECT_EQ(a->prices, (std::vector<int>{1, 2}));
    // Cached: the same object comes back, also after the file changed.
    Write("CoreGameEconomy/EconomyData.json", R"({"startCash": 1})");
    EXPECT_EQ(Resources::Load<EconomyRecord>("CoreGameEconomy/EconomyData"), a);
}

TEST_F(ResourcesTest, MissingOrMalformedAssetsLogAnErrorAndGiveNull) {
    // Three kinds of malformed asset: text that breaks off, a field of the wrong type, and valid
    // JSON that is not an object.
    Write("Broken.json", R"({"startCash": )");
    Write("WrongType.json", R"({"startCash": "lots"})");
    Write("NotAnObject.json", R"([1, 2, 3])");
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"Missing/Asset", "Resources: asset \"Missing/Asset\" not found"},
        {"Broken", "Resources: asset \"Broken\" is malformed"},
        {"WrongType", "Resources: asset \"WrongType\" is malformed"},
        {"NotAnObject", "Resources: asset \"NotAnObject\" is malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case lets the check below demand exactly one line per failed
        // load.
        engine::LogCapture log;
        EXPECT_EQ(Resources::Load<EconomyRecord>(c.path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].type, engine::LogType::Error);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0].text;
    }
    // Failed loads leave nothing in the cache, not even an empty entry.
    EXPECT_EQ(Resources::CachedCount(), 0);
}

TEST_F(ResourcesTest, LoadJsonGivesTheDocument) {
    Write("Settings.json", R"({"b": 1, "a": [true]})");
    auto doc = Resources::LoadJson("Settings");
    ASSERT_TRUE(doc);
    // The key b still comes before a, so the document keeps the file's order and does not sort its
    // keys.
    EXPECT_EQ(doc->dump(), R"({"b":1,"a":[true]})");
    engine::LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Nope"));
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // message may go on after it.
    EXPECT_EQ(log.Lines()[0].text.rfind("Resources: asset \"Nope\" not found", 0), 0u) << log.Lines()[0].text;
}

// b is written before a so that creation order does not match the expected result. The file in Sub
// must not turn up either, since subfolders are not searched.
TEST_F(ResourcesTest, LoadAllReadsAFolderInNameOrderSkippingBadFiles) {
    Write("Levels/b.json", R"({"name": "b"})");
    Write("Levels/a.json", R"({"name": "a"})");
    Write("Levels/c.json", R"({"name": )");
    Write("Levels/readme.txt", "not an asset");
    Write("Levels/Sub/d.json", R"({"name": "d"})");
    engine::LogCapture log;
    auto all = Resources::LoadAll<EconomyRecord>("Levels");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "a");
    EXPECT_EQ(all[1]->name, "b");
    ASSERT_EQ(log.Lines().size(), 1u);  // the broken file; the text file is no asset
    EXPECT_EQ(log.Lines()[0].text.rfind("Resources: asset \"Levels/c\" is malformed", 0), 0u) << log.Lines()[0].text;
    EXPECT_TRUE(Resources::LoadAll<EconomyRecord>("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsOnlyUnheldAssets) {
    Write("A.json", R"({"startCash": 1})");
    Write("B.json", R"({"startCash": 2})");
    auto held = Resources::Load<EconomyRecord>("A");
    // The weak pointer does not count as a holder, so after this line the cache alone keeps B
    // alive. Unloading therefore drops one asset, B, while A survives through the held pointer.
    std::weak_ptr<EconomyRecord> dropped = Resources::Load<EconomyRecord>("B");
    EXPECT_FALSE(dropped.expired());
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Resources::Load<EconomyRecord>("A"), held);
    // A fresh load reads the file again.
    Write("B.json", R"({"startCash": 3})");
    // Getting 3 and not 2 proves that the file was read again.
    EXPECT_EQ(Resources::Load<EconomyRecord>("B")->startCash, 3);
}

TEST_F(ResourcesTest, AddedAssetsAreServedWithoutAFile) {
    auto rec = std::make_shared<EconomyRecord>();
    rec->startCash = 77;
    Resources::Add("Generated/Thing", rec);
    // No file exists under this path, so the very object that was added has to come back.
    EXPECT_EQ(Resources::Load<EconomyRecord>("Generated/Thing"), rec);
}

}  // namespace resources_test
