// The real game started over every file it reads, each damaged in turn: the
// files of a played data folder in every way a file turns up damaged, and
// every shipped asset refused or swollen with numbers it does not know. Each
// start must end cleanly with the save it had; a refused asset is named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "model/save/GameDataHandler.h"
#include "engine/core/Files.h"
#include "support/BadFiles.h"
#include "support/CarlotRun.h"
#include "carlot/SourceDir.h"

namespace fs = std::filesystem;
using bad_files::Damage;

namespace {

constexpr int kCash = 12345;
const char* const kOffice = "Kept Motors";

std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Tail(const std::string& s) { return s.size() > 4000 ? s.substr(s.size() - 4000) : s; }

class BadFileSweep : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("carlot_sweep_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base);
        assets = base / "assets";
        fs::copy(std::string(CARLOT_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
        played = base / "played";
        WriteSave(played.string());
        // One start writes everything else a game keeps beside its save.
        auto first = Start(played);
        ASSERT_EQ(first.exitCode, 0) << Tail(first.output);
        ASSERT_EQ(carlot_run::SaveRecordIn(played.string())->gameManagerSave->cash, kCash);
    }
    void TearDown() override { fs::remove_all(base); }

    static void WriteSave(const std::string& dir) {
        const std::string previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir);
        for (int i = 0; i < 2; ++i) {
            auto g = std::make_shared<GameData>();
            g->firstLogin = 1;
            g->gameManagerSave->cash = kCash;
            g->officeData->officeName = kOffice;
            GameDataHandler::SetGameData(g);
            EXPECT_TRUE(SaveManager::SaveSteamCloud());
        }
        GameDataHandler::SetGameData(nullptr);
        engine::Application::SetPersistentDataPath(previous);
    }
    carlot_run::Result Start(const fs::path& dir) const {
        return carlot_run::Run(
            {"--headless", "--data-dir", dir.string(), "--assets", assets.string(), "--frames", "600"});
    }
    // `file` (a path under `root`) damaged with `d`; the game is started over
    // the played folder and `root` is put back as it was.
    void StartWithDamaged(const fs::path& root, const std::string& file, Damage d, bool named) {
        const std::string what = file + " / " + bad_files::Name(d);
        const fs::path trial = base / "trial";
        fs::remove_all(trial);
        fs::copy(played, trial, fs::copy_options::recursive);
        const fs::path target = (root == played ? trial : root) / file;
        const std::string good = engine::File::ReadAllText(target.string()).value_or("");
        ASSERT_TRUE(bad_files::Write(target.string(), bad_files::Damaged(good, d), d)) << what;

        auto run = Start(trial);
        EXPECT_EQ(run.exitCode, 0) << what << "\n" << Tail(run.output);
        const auto kept = carlot_run::SaveRecordIn(trial.string());
        EXPECT_EQ(kept->gameManagerSave->cash, kCash) << what;
        EXPECT_EQ(kept->officeData->officeName, kOffice) << what;
        if (named) {
            EXPECT_NE(run.output.find(fs::path(file).stem().string()), std::string::npos)
                << what << ": the file is not named\n" << Tail(run.output);
        }
        if (root != played) {
            ASSERT_TRUE(bad_files::Write(target.string(), good, Damage::Empty)) << what;
        }
    }
    fs::path base, assets, played;
};

// Every file of a played data folder, one damage kind per test.
class DataFileSweep : public BadFileSweep, public ::testing::WithParamInterface<Damage> {};

TEST_P(DataFileSweep, MarathonEveryFileOfTheFolderDamagedStartsAndKeepsTheSave) {
    const auto files = FilesUnder(played);
    ASSERT_GE(files.size(), 6u);
    for (const auto& file : files) StartWithDamaged(played, file, GetParam(), false);
}

std::string TestName(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
               text.end());
    return text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataFileSweep, ::testing::ValuesIn(bad_files::kAll),
                         [](const auto& info) { return TestName(bad_files::Name(info.param)); });

// Every shipped asset, one folder per test: refused (every kind but huge
// numbers is refused by the same reader) or read with members it ignores.
class AssetSweep : public BadFileSweep, public ::testing::WithParamInterface<std::string> {};

std::vector<std::string> AssetFolders() {
    std::vector<std::string> out;
    for (const auto& file : FilesUnder(std::string(CARLOT_SOURCE_DIR) + "/assets")) {
        const std::string folder = fs::path(file).parent_path().string();
        if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(folder);
    }
    return out;
}

// Documents a plain start never reads, so it cannot name them: the catalogue
// opens with the junkyard's panel, the steps only with a new game's tutorial,
// a language's table only when that language is chosen, the drivers' tunings
// only with the test track; the older economy asset is never read.
constexpr const char* kReadOnDemand[] = {"Resources/CarDetails/CarDetails.json",
                                         "Resources/Tutorial/TutorialSteps.json",
                                         "Localization/Turkish.json",
                                         "Resources/AI/DriftAIConfig.json",
                                         "Resources/AI/PursuitAIConfig.json",
                                         "Resources/AI/RaceAIConfig.json",
                                         "Resources/CoreGameEconomy/CoreGameEconomy.json"};

TEST_P(AssetSweep, MarathonEveryAssetRefusedOrSwollenStartsAndKeepsTheSave) {
    for (const auto& file : FilesUnder(assets / GetParam())) {
        if (fs::path(file).has_parent_path()) continue;  // its own folder's test
        const std::string path = (fs::path(GetParam()) / file).string();
        const bool onDemand = std::find(std::begin(kReadOnDemand), std::end(kReadOnDemand), path) != std::end(kReadOnDemand);
        // A cut picture may still decode in part; a cut document never parses.
        StartWithDamaged(assets, path, Damage::Half, fs::path(file).extension() == ".json" && !onDemand);
        StartWithDamaged(assets, path, Damage::HugeNumbers, false);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, AssetSweep, ::testing::ValuesIn(AssetFolders()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
