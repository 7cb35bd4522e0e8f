#pragma once
// The fixture of the tests that load the game's scenes in the test process:
// a data folder of the test's own, the process state reset before and after,
// the scenes registered, and helpers to set up the saved game and load the town.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "scenes/Scenes.h"
#include "support/ProcessState.h"

namespace carlot::test {

class SceneTest : public ::testing::Test {
protected:
    static constexpr int kTown = static_cast<int>(HVScenes::GameScene);

    // `prefix` names the data folder; with `offlineClock` the network clock
    // asks a port that refuses at once, so that no test waits on the network.
    explicit SceneTest(std::string prefix, bool offlineClock = true)
        : prefix_(std::move(prefix)), offlineClock_(offlineClock) {}

    void SetUp() override {
        dataDir = FreshDataDir(prefix_);
        if (offlineClock_) ::setenv("CARLOT_TIME_URL", "http://127.0.0.1:9/", 1);
        Reset();
        engine::Application::SetPersistentDataPath(dataDir.string());
        RegisterAllScenes();
    }
    void TearDown() override {
        Reset();
        std::filesystem::remove_all(dataDir);
    }
    static void Reset() { ResetProcessState(); }

    // A started game (past its first login) as the record the next scene loads.
    static std::shared_ptr<GameData> StartedGame() {
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        GameDataHandler::SetGameData(data);
        return data;
    }
    // The same, saved at `clock` o'clock on day `totalDay`.
    static std::shared_ptr<GameData> StartedGameAt(int clock, int totalDay) {
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        if (!data->timeSave) data->timeSave = std::make_shared<TimeManager::TimeDataSave>();
        data->timeSave->clock = clock;
        data->timeSave->totalDay = data->timeSave->day = data->timeSave->currentDayIndex = totalDay;
        GameDataHandler::SetGameData(data);
        return data;
    }

    static GameSaver* Saver() { return engine::FindObjectOfType<GameSaver>(); }
    // Loads the town and steps until its saver has loaded the managers.
    static void LoadTown() {
        engine::Runtime::Current().LoadSceneNow(kTown);
        for (int i = 0; i < 200 && !(Saver() && Saver()->loadFinished()); ++i)
            engine::Runtime::Current().StepSeconds(0.1f, 0.1f);
        ASSERT_TRUE(Saver() && Saver()->loadFinished());
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::Runtime::Current().Step(dt);
    }
    static engine::GameObject* Player() { return engine::GameObject::Find("Player"); }
    static int Active() { return engine::SceneManager::GetActiveScene().buildIndex; }
    // Steps 30 Hz frames until the scene is active (or gives up); false when it never came.
    static bool StepUntilScene(int scene, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && Active() != scene; ++i) engine::Runtime::Current().Step(1.0f / 30.0f);
        return Active() == scene;
    }

    std::filesystem::path dataDir;

private:
    std::string prefix_;
    bool offlineClock_;
};

}  // namespace carlot::test
