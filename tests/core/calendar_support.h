/*
 * Gives each test a clean process state and its own temporary data folder, and removes both
 * afterwards. SetUp resets first, then points the engine at the new folder, then starts the cash
 * at 0, so what a test saves lands in that folder. The static helpers build small labelled objects
 * and step the shared runtime.
 */
#pragma once
// Shared set-up of the calendar, tax, bank, remote and user tests: a fresh
// world, hub, preference store and data folder per test, and small widget
// builders.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/time/CalendarUi.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/CloudSaveManager.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "ui/input/InputManager.h"
#include "support/ProcessState.h"

namespace calendar_test {

class World : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        // The random number separates test processes that run at the same time, and the counter
        // separates tests within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("carlot_calendar_" + std::to_string(std::random_device{}()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        CashManager::InitCash(0.0f);
    }
    void TearDown() override {
        // The reset comes before the folder is removed, so the old state is dropped while its
        // files still exist.
        carlot::test::ResetProcessState();
        std::error_code ec;
        // The error_code form does not throw, so a file that cannot be deleted does not fail the
        // test.
        std::filesystem::remove_all(dir_, ec);
    }

    static engine::GameObject* Label(const std::string& name = "Label") {
        auto* go = engine::CreateGameObject(name);
        go->AddComponent<engine::Text>();
        return go;
    }
    static engine::GameObject* ButtonObject(const std::string& name = "Button") {
        auto* go = engine::CreateGameObject(name);
        go->AddComponent<engine::Button>();
        return go;
    }
    static std::string Text(engine::GameObject* label) { return calendar_ui::GetLabel(label); }
    // Gives 0 when there is no cash manager, so a result of 0 alone does not prove that one
    // exists.
    static float Cash() { return CashManager::cash ? CashManager::cash->cash : 0.0f; }
    // With the default step, 60 frames make about one second of game time.
    static void Frames(int n, float dt = 1.0f / 60.0f) { engine::Runtime::Current().StepFrames(n, dt); }

    std::filesystem::path dir_;
    static inline int counter_ = 0;
};

}  // namespace calendar_test
