#pragma once
// The process-wide state a test can leave behind, reset in one place and in
// layer order: scene objects first (their OnDisable clears hub getters), then
// the hub, the engine statics, the game core and the input layer. A fixture
// calls this and then sets only what it needs on top.
#include <string>

#include "core/hub/EventManager.h"
#include "core/money/CashManager.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/resources/Localization.h"
#include "ui/input/InputManager.h"

namespace carlot::test {

inline void ResetProcessState() {
    engine::Runtime::Reset();
    EventManager::ResetForTests();
    engine::Time::ResetForTests();
    engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
    engine::Localization::ResetForTests();
    engine::Input::ResetForTests();
    engine::Screen::ResetForTests();
    engine::Random::ResetForTests();
    InputManager::ResetForTests();
    CashManager::ResetForTests();
}

}  // namespace carlot::test
