#pragma once
// Puts the process back to how a test starts: every registered piece of
// process-wide state (engine::ProcessState, in layer order), then the test
// assets folder. A fixture calls this and then sets only what it needs on top.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"

namespace carlot::test {

inline void ResetProcessState() {
    engine::ProcessState::ResetAll();
    engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
}

// The same reset; the name older scene fixtures use.
inline void ResetSceneProcessState() { ResetProcessState(); }

}  // namespace carlot::test
