#pragma once
// Shared set-up of the save tests: a fresh data folder and fresh statics.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/ProcessState.h"

// One version of the whole save; every part carries the version's mark.
inline std::shared_ptr<GameData> MarkedGame(int v) {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->gameManagerSave->cash = 1000 * v;
    g->officeData->officeName = "Office " + std::to_string(v);
    g->userProgressData->userName = "Player " + std::to_string(v);
    g->userProgressData->isFirstLogin = true;
    g->timeSave->totalDay = v;
    return g;
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (auto& c : name)
            if (c == '/') c = '_';
        dir = (fs::temp_directory_path() / ("carlot_saves_" + std::to_string(::getpid()) + "_" + name)).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::PlayerPrefs::ResetForTests();
        engine::Application::SetPersistentDataPath(dir);
        carlot::test::ResetProcessState();
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
        std::filesystem::remove_all(dir);
    }

    // Writes raw bytes into the save folder's file at `path`.
    static void WriteRaw(const std::string& path, std::string_view bytes) {
        engine::Directory::CreateDirectory(engine::Path::GetDirectoryName(path));
        ASSERT_TRUE(engine::File::WriteAllText(path, bytes));
    }
    static std::string Read(const std::string& path) { return engine::File::ReadAllText(path).value_or(""); }
    // The plain JSON of a save file.
    static std::string Plain(const std::string& path) { return SaveManager::LockFile(Read(path)); }
    static engine::Json ReadJson(const std::string& path) { return engine::Json::parse(Plain(path)); }

    std::string dir;
};
