// The settings file's text on its own, as the settings fuzz target reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/settings/SettingsManager.h"
#include "carlot/SourceDir.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// A number no field can hold refuses the whole file, which leaves the record
// as it was; before, a huge volume read as infinity and the saved file could
// not be read again.
TEST(SettingsFileText, NumbersNoFieldCanHoldLeaveTheRecordAlone) {
    const char* cases[] = {
        R"({"mainVolume":1e300})",
        R"({"mouseSensitivity":-4e38,"fps":30})",
        R"({"fps":1e12})",
        R"({"qualityIndex":-3000000000.5})",
    };
    for (const char* text : cases) {
        SettingsManager::Settings s;
        s.fps = 45;
        const std::string before = SettingsManager::ToFileText(s);
        EXPECT_FALSE(SettingsManager::FromFileText(text, s)) << text;
        EXPECT_EQ(SettingsManager::ToFileText(s), before) << text;
    }
    SettingsManager::Settings s;
    ASSERT_TRUE(SettingsManager::FromFileText(R"({"mainVolume":0.5,"fps":2147483647.0})", s));
    EXPECT_EQ(s.fps, 2147483647);
}

// The fuzz target's seeds are files the game wrote (CARLOT_WRITE_FUZZ_CORPUS=1
// writes them again); each reads and writes back to the same text.
TEST(SettingsFileText, TheFuzzSeedsAreTheGamesOwnFilesAndRoundTrip) {
    const fs::path corpus = fs::path(CARLOT_SOURCE_DIR) / "fuzz" / "corpus" / "settings_file";
    if (std::getenv("CARLOT_WRITE_FUZZ_CORPUS")) {
        fs::create_directories(corpus);
        SettingsManager::Settings s;
        std::ofstream(corpus / "defaults.json", std::ios::binary) << SettingsManager::ToFileText(s);
        s.qualityIndex = 3;
        s.shadows = false;
        s.fps = 30;
        s.languageIndex = 5;
        s.mouseSensitivity = 3.5f;
        s.renderScale = 0.75f;
        s.musicVolume = 0.0f;
        std::ofstream(corpus / "changed.json", std::ios::binary) << SettingsManager::ToFileText(s);
    }
    EXPECT_EQ(ReadAll(corpus / "defaults.json"), SettingsManager::ToFileText(SettingsManager::Settings{}));
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string text = ReadAll(entry.path());
        SettingsManager::Settings s;
        ASSERT_TRUE(SettingsManager::FromFileText(text, s)) << entry.path();
        EXPECT_EQ(SettingsManager::ToFileText(s), text) << entry.path();
        ++seeds;
    }
    EXPECT_GE(seeds, 2);
}
