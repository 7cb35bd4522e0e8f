// The real game started over damaged files and on a disk that takes no file
// of any size: it starts, says what it did, keeps the save, and never starts
// a new game it could not write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "model/save/GameDataHandler.h"
#include "engine/core/Files.h"
#include "support/BadFiles.h"
#include "support/CarlotRun.h"
#include "carlot/SourceDir.h"

namespace fs = std::filesystem;
using bad_files::Damage;

namespace {

class BadFilesPlayed : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("carlot_badplay_" + std::to_string(::getpid()));
        fs::remove_all(base);
        dir = (base / "data").string();
        assets = (base / "assets").string();
        fs::create_directories(base);
        fs::copy(std::string(CARLOT_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(base); }
    // A game in progress, saved twice (so that backups exist) as the game saves it.
    void WriteSave(int cash) {
        const std::string previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir);
        for (int i = 0; i < 2; ++i) {
            auto g = std::make_shared<GameData>();
            g->firstLogin = 1;
            g->gameManagerSave->cash = cash;
            g->officeData->officeName = "Kept Motors";
            GameDataHandler::SetGameData(g);
            EXPECT_TRUE(SaveManager::SaveSteamCloud());
        }
        GameDataHandler::SetGameData(nullptr);
        engine::Application::SetPersistentDataPath(previous);
    }
    fs::path base;
    std::string dir, assets;
};

TEST_F(BadFilesPlayed, EveryFileDamagedTheGameStartsSaysWhatItDidAndKeepsTheSave) {
    for (Damage d : {Damage::DeepNesting, Damage::ClaimedHuge}) {
        fs::remove_all(dir);
        const int cash = 12345;
        WriteSave(cash);

        const std::string controls = assets + "/Resources/Input/GameControls.json";
        const std::string english = assets + "/Localization/English.json";
        const std::string good = engine::File::ReadAllText(controls).value();
        const std::string goodEnglish = engine::File::ReadAllText(english).value();
        for (const std::string& path : {controls, english, dir + "/Data/gamesaves.ldsav", dir + "/Data/gamesaves.commit",
                                        dir + "/Data/Settings.json", dir + "/ServicesSession.json"}) {
            fs::create_directories(fs::path(path).parent_path());
            ASSERT_TRUE(bad_files::Write(path, bad_files::Damaged("{\"a\":1}", d), d)) << path;
        }
        auto second = carlot_run::Run({"--headless", "--data-dir", dir, "--assets", assets, "--frames", "600"});
        ASSERT_EQ(second.exitCode, 0) << second.output;
        const std::string why =
            d == Damage::DeepNesting ? "nested deeper than 256 levels" : "is larger than";
        for (const char* line :
             {"Unreadable save file gamesaves.ldsav (", "Unreadable save file gamesaves.commit (",
              "The controls file Input/GameControls.json could not be read; the default controls are used.",
              "Settings.json\" cannot be read (", "The kept sign-in could not be read (ServicesSession.json "})
            EXPECT_TRUE(second.Contains(line)) << bad_files::Name(d) << ": " << line << "\n" << second.output;
        EXPECT_TRUE(second.Contains(why)) << second.output;
        // On the menu's status line: what was kept aside, and the controls.
        EXPECT_TRUE(second.Contains("MainMenu: Your save could not be read")) << second.output;
        EXPECT_TRUE(second.Contains("the default controls are used.")) << second.output;
        EXPECT_TRUE(second.Contains("could not be read were left out: Input/GameControls, Localization/English.json."))
            << second.output;
        // And before that on the entry screen, whose texts are only keys without the English table.
        const auto entry = second.output.find("Entry: ");
        ASSERT_NE(entry, std::string::npos) << second.output;
        const std::string entryLine = second.output.substr(entry, second.output.find('\n', entry) - entry);
        EXPECT_NE(entryLine.find("Localization/English.json"), std::string::npos) << entryLine;
        EXPECT_EQ(carlot_run::SaveRecordIn(dir)->gameManagerSave->cash, cash) << bad_files::Name(d);
        ASSERT_TRUE(engine::File::WriteAllText(controls, good));
        ASSERT_TRUE(engine::File::WriteAllText(english, goodEnglish));
    }
}

// Every write over 1 KB fails as on a full disk (a file-size limit in the
// shell, with the signal ignored so writes fail with EFBIG instead).
TEST_F(BadFilesPlayed, ADiskThatTakesNoSaveNeverStartsANewGameByItself) {
    const std::string log = (base / "run.log").string();
    const std::string command = "(sh -c \"trap '' XFSZ; ulimit -f 2; exec " + carlot_run::Quote(carlot_run::Binary()) +
                                " --headless --data-dir " + carlot_run::Quote(dir) + " --frames 300\" 2>&1; echo " +
                                "\"exit=$?\") | cat > " + carlot_run::Quote(log);
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
    EXPECT_NE(output.find("MainMenu: Your new game could not be saved ("), std::string::npos) << output;
    EXPECT_EQ(output.find("Game loaded"), std::string::npos) << output;

    // With room again, the new game starts and is saved.
    auto next = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "600"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(next.Contains("Game loaded: day 1")) << next.output;
    EXPECT_TRUE(fs::exists(dir + "/Data/gamesaves.ldsav"));
}

}  // namespace
