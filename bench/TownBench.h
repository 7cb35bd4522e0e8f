#pragma once
// The town scene loaded headless for a benchmark, on total day 2, its data in
// a temporary folder of its own and network time pointed nowhere.
#include <filesystem>
#include <memory>
#include <string>

#include "carlot/SourceDir.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/scene/HVScenes.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "scenes/Scenes.h"

inline void LoadTownForBench(const char* folder) {
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    ::setenv("CARLOT_TIME_URL", "http://127.0.0.1:9/", 1);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
    RegisterAllScenes();
    auto data = std::make_shared<GameData>();
    data->firstLogin = 1;
    if (!data->timeSave) data->timeSave = std::make_shared<TimeManager::TimeDataSave>();
    data->timeSave->totalDay = data->timeSave->day = data->timeSave->currentDayIndex = 2;
    GameDataHandler::SetGameData(data);
    engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameScene));
    engine::Runtime::Current().StepSeconds(2.0f, 0.1f);
}
