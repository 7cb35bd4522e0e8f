#pragma once
// Runs the built game binary as a player would start it and hands back its
// exit code and console output. Extra environment settings (for example
// CARLOT_SCRIPTED_UI, the town's scripted toasts and pause) go before the
// command; the save it leaves is read with SaveRecordIn.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "carlot/BinaryDir.h"
#include "model/save/GameData.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "support/GameProcess.h"

namespace carlot_run {

struct Result {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    bool Contains(const std::string& text) const { return output.find(text) != std::string::npos; }
};

using game_process::Quote;

inline std::string Binary() { return std::string(CARLOT_BINARY_DIR) + "/app/carlot"; }

inline Result Run(const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
    namespace fs = std::filesystem;
    static std::atomic<int> runs{0};
    const fs::path log = fs::temp_directory_path() /
                         ("carlot_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++) + ".log");
    std::string command;
    for (const auto& [k, v] : env) command += k + "=" + Quote(v) + " ";
    command += Quote(Binary());
    for (const auto& a : args) command += " " + Quote(a);
    Result r;
    r.exitCode = game_process::RunShell(command, log, r.output);
    std::error_code ec;
    fs::remove(log, ec);
    return r;
}

// The save record the game left in `dataDir`, read as the game reads it.
inline std::shared_ptr<GameData> SaveRecordIn(const std::string& dataDir) {
    const std::string previous = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dataDir);
    auto data = SaveManager::LoadSaveFiles().data;
    engine::Application::SetPersistentDataPath(previous);
    return data;
}

}  // namespace carlot_run
