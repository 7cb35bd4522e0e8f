// A process killed at random points while it saves never costs the save: every
// load afterwards gives the record before or after the interrupted save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "core/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<GameData> Version(int v) {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->gameManagerSave->cash = v;
    g->officeData->officeName = "Office " + std::to_string(v);
    g->officeData->carsData.resize(std::size_t(5 + v % 7));  // sizes differ between versions
    g->userProgressData->userName = "Player " + std::to_string(v);
    g->timeSave->totalDay = v;
    return g;
}

// The version every part of a loaded record agrees on, or -1.
int VersionOf(const GameData& g) {
    int v = g.gameManagerSave->cash;
    bool same = g.officeData->officeName == "Office " + std::to_string(v) &&
                g.userProgressData->userName == "Player " + std::to_string(v) && g.timeSave->totalDay == v &&
                g.officeData->carsData.size() == std::size_t(5 + v % 7);
    return same ? v : -1;
}

}  // namespace

TEST(SaveKill, EveryLoadAfterAKillGivesTheOldOrTheNewRecord) {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string dir = (base / ("carlot_savekill_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::PlayerPrefs::ResetForTests();
    engine::Application::SetPersistentDataPath(dir);
    SaveManager::ResetForTests();
    engine::Debug::SetEnabled(false);

    GameDataHandler::SetGameData(Version(1));
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    int last = 1;  // the newest version known to be complete on disk

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 2500);
    const auto start = std::chrono::steady_clock::now();
    int kills = 0, sawNew = 0;
    // 1 000 kills take a few seconds; slow builds (sanitizers) stop at the time cap.
    const auto cap = std::chrono::seconds(40);
    for (; kills < 1000 && std::chrono::steady_clock::now() - start < cap; ++kills) {
        const int next = last + 1;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the next version, then keeps saving it (and the one after)
            // until it is killed.
            for (int v = next;; v = (v == next ? next + 1 : next)) {
                GameDataHandler::SetGameData(Version(v));
                SaveManager::SaveSteamCloud();
            }
        }
        ::usleep(useconds_t(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        SaveManager::ResetForTests();
        auto r = SaveManager::LoadSaveFiles();
        ASSERT_NE(r.source, SaveManager::LoadSource::Fresh) << "kill " << kills;
        int v = VersionOf(*r.data);
        ASSERT_TRUE(v == last || v == next || v == next + 1) << "kill " << kills << " gave " << v;
        if (v != last) ++sawNew;
        // The load leaves a consistent save; carry on from what it gave.
        last = v;
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(sawNew, 0);
    EXPECT_GE(kills, 100);
    std::printf("[ figures  ] %d kills in %.2f s, %d loads gave a newer record\n", kills, seconds, sawNew);
    fs::remove_all(dir);
    SaveManager::ResetForTests();
}
