#include <gtest/gtest.h>

#include <filesystem>
#include <random>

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

}  // namespace
