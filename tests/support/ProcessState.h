#pragma once
// Puts the process back to how a test starts: every registered piece of
// process-wide state (engine::ProcessState, in layer order), then the test
// assets folder. A fixture calls this and then sets only what it needs on top.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "carlot/SourceDir.h"

namespace carlot::test {

inline void ResetProcessState() {
    engine::ProcessState::ResetAll();
    engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
}

// An empty data folder of the running test's own, named after the prefix,
// the process and the test.
inline std::filesystem::path FreshDataDir(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         (prefix + "_" + std::to_string(::getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace carlot::test
