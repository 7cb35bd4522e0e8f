#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"

namespace fs = std::filesystem;
using engine::Localization;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("carlot_loc_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "Localization");
        oldAssets_ = engine::Application::assetsPath();
        engine::Application::SetAssetsPath(root_.string());
        Localization::ResetForTests();
        Write("English.json", R"({"hello": "Hello", "bye": "Bye", "only_en": "English only"})");
        Write("Turkish.json", R"({"hello": "Merhaba", "bye": "Hoşça kal"})");
        Write("Turkish.tablet.json", R"({"ui_tablet_welcome": "Hoş geldin {0}", "bye": "Güle güle"})");
        Write("English.tablet.json", R"({"ui_tablet_welcome": "Welcome {0}"})");
    }
    void TearDown() override {
        Localization::ResetForTests();
        engine::Application::SetAssetsPath(oldAssets_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        engine::File::WriteAllText((root_ / "Localization" / name).string(), text);
    }
    fs::path root_;
    std::string oldAssets_;
};

TEST_F(LocalizationTest, LooksUpCurrentThenEnglishThenTheKey) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    Localization::SetLanguage("Turkish");
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"hello", "Merhaba"},
        {"bye", "Güle güle"},  // a fragment overrides the main table
        {"ui_tablet_welcome", "Hoş geldin {0}"},
        {"only_en", "English only"},
        {"no_such_key", "no_such_key"},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::Get(c.key), c.text) << c.key;
    EXPECT_TRUE(Localization::HasKey("only_en"));
    EXPECT_FALSE(Localization::HasKey("no_such_key"));
}

TEST_F(LocalizationTest, SwitchingLanguageRaisesTheNoticeEveryTime) {
    int notices = 0;
    std::string seen;
    Localization::OnLanguageChanged.Add(this, [&] {
        ++notices;
        seen = Localization::Get("hello");
    });
    Localization::SetLanguage("Turkish");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(seen, "Merhaba");
    Localization::SetLanguage("Turkish");
    EXPECT_EQ(notices, 2);
    Localization::SetLanguage("English");
    EXPECT_EQ(seen, "Hello");
    Localization::OnLanguageChanged.RemoveAll(this);
}

TEST_F(LocalizationTest, ALanguageWithoutTableWarnsAndReadsEnglish) {
    engine::LogCapture log;
    Localization::SetLanguage("Brazillian");
    EXPECT_EQ(Localization::CurrentLanguage(), "Brazillian");
    EXPECT_EQ(Localization::Get("hello"), "Hello");
    EXPECT_TRUE(log.Contains("no table for \"Brazillian\""));
}

TEST_F(LocalizationTest, BadTablesAreLoggedAndSkipped) {
    Write("Greece.json", R"({"hello": )");
    Write("Greece.extra.json", R"({"hello": "Yassou", "count": 3})");
    engine::LogCapture log;
    Localization::SetLanguage("Greece");
    EXPECT_EQ(Localization::Get("hello"), "Yassou");
    EXPECT_EQ(Localization::Get("count"), "count");
    EXPECT_TRUE(log.Contains("Greece.json is not a JSON object"));
    EXPECT_TRUE(log.Contains("\"count\" is not a text"));
}

TEST_F(LocalizationTest, AKeyGivenTwiceIsLoggedAndReadsItsLastText) {
    Write("Greece.json", R"({"hello": "Yia", "bye": "Antio", "hello": "Yassou"})");
    engine::LogCapture log;
    Localization::SetLanguage("Greece");
    EXPECT_EQ(Localization::Get("hello"), "Yassou");
    EXPECT_EQ(Localization::Get("bye"), "Antio");
    EXPECT_TRUE(log.Contains("\"hello\" is given more than once"));
    EXPECT_FALSE(log.Contains("\"bye\" is given more than once"));
}

TEST(LocalizationDuplicateKeys, FindsEachTopLevelKeyGivenMoreThanOnce) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> twice;
    };
    const Case cases[] = {
        {"none", R"({"a": "1", "b": "2"})", {}},
        {"one key twice", R"({"a": "1", "b": "2", "a": "3"})", {"a"}},
        {"three times is one report", R"({"a": "1", "a": "2", "a": "3"})", {"a"}},
        {"in the order of the second showing", R"({"b": "1", "a": "2", "a": "3", "b": "4"})", {"a", "b"}},
        {"keys are case-sensitive", R"({"a": "1", "A": "2"})", {}},
        {"inner objects are their own", R"({"a": {"x": 1, "x": 2}, "b": {"x": 3}})", {}},
        {"a key and a value of the same text", R"({"a": "b", "b": "a"})", {}},
        {"a text that does not parse", R"({"a": "1", "a": )", {}},
        {"not an object", R"(["a", "a"])", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::DuplicateKeys(c.text), c.twice) << c.name;
}

}  // namespace
