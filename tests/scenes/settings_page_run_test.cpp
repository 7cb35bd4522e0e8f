// The settings page as a player uses it in the real binary: escape pauses,
// the mouse opens the settings, steps the quality and the language and saves;
// the file holds the choice, the page reads in the new language at once, and
// the next start applies both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

class SettingsPageRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_settings_run_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string SettingsText() const {
        std::ifstream in(fs::path(dir) / "Data" / "Settings.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string dir;
};

TEST_F(SettingsPageRun, AChoiceMadeWithTheMouseIsSavedAndAppliedAfterARestart) {
    const std::vector<std::pair<std::string, std::string>> english{{"LANG", "en_US.UTF-8"},
                                                                  {"CARLOT_TIME_URL", "http://127.0.0.1:9/"}};
    auto env = english;
    env.push_back({"CARLOT_SCRIPTED_UI",
                   "settings;escape;click=Buttons/Settings;text=GeneralPage/Label_settings_quality;"
                   "click=Quality/Next;click=Language/Next;click=GeneralPage/Save;"
                   "text=GeneralPage/Label_settings_quality;text=GeneralPage/Save/Label;settings"});
    auto first = carlot_run::Run({"--headless", "--data-dir", dir, "--scene", "2", "--frames", "900"}, env);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_FALSE(first.Contains("no shown button")) << first.output;
    // Defaults before, the page in English, then Turkish right after the save.
    EXPECT_TRUE(first.Contains("ScriptedUi: quality 1 fps 60 volume 1.000000 language English")) << first.output;
    EXPECT_TRUE(first.Contains("text GeneralPage/Label_settings_quality = Graphics quality")) << first.output;
    EXPECT_TRUE(first.Contains("text GeneralPage/Label_settings_quality = Grafik kalitesi")) << first.output;
    EXPECT_TRUE(first.Contains("text GeneralPage/Save/Label = Kaydet")) << first.output;
    EXPECT_TRUE(first.Contains("ScriptedUi: quality 2 fps 60 volume 1.000000 language Turkish")) << first.output;

    // The file holds the new values, the others kept.
    auto doc = engine::ParseJson(SettingsText());
    ASSERT_TRUE(doc && doc->is_object()) << SettingsText();
    EXPECT_EQ((*doc)["qualityIndex"].get<int>(), 2);
    EXPECT_EQ((*doc)["languageIndex"].get<int>(), 1);
    EXPECT_EQ((*doc)["fps"].get<int>(), 60);
    EXPECT_FLOAT_EQ((*doc)["mainVolume"].get<float>(), 1.0f);

    env = english;
    env.push_back({"CARLOT_SCRIPTED_UI", "settings;escape;text=Buttons/Resume/Label"});
    auto second = carlot_run::Run({"--headless", "--data-dir", dir, "--scene", "2", "--frames", "400"}, env);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(second.Contains("ScriptedUi: quality 2 fps 60 volume 1.000000 language Turkish")) << second.output;
    EXPECT_TRUE(second.Contains("text Buttons/Resume/Label = Devam et")) << second.output;
}

}  // namespace
