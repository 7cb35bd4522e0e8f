#pragma once
// A scene with the input manager over the shipped input asset, a fresh data
// folder and fresh settings, for the input and settings tests.
#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "ui/input/GameControls.h"
#include "ui/input/InputManager.h"
#include "ui/localization/LocalizeKeys.h"
#include "ui/settings/SettingsHelper.h"
#include "ui/settings/SettingsManager.h"
#include "support/ProcessState.h"

inline void ResetInputWorld() {
    carlot::test::ResetProcessState();
}

// A fresh data folder for one test.
class TempDataDir {
public:
    TempDataDir() {
        static int n = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("carlot_input_" + std::to_string(::getpid()) + "_" + std::to_string(++n)))
                    .string();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_);
    }
    ~TempDataDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline void StepFrame() { engine::Runtime::Current().Step(1.0f / 60.0f); }
