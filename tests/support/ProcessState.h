#pragma once
// The process-wide state a test can leave behind, reset in one place and in
// layer order: scene objects first (their OnDisable clears hub getters), then
// the hub, the engine statics, the game core and the input layer. A fixture
// calls this and then sets only what it needs on top.
#include <string>

#include "core/hub/EventManager.h"
#include "core/money/CashManager.h"
#include "core/remote/HV_RemoteConfig.h"
#include "core/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/scene/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/RemoteConfigService.h"
#include "ui/input/InputReader.h"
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

// Also what a whole scene leaves behind: assets, preferences, the listener,
// the loader, the save and the online stand-ins.
inline void ResetSceneProcessState() {
    ResetProcessState();
    engine::Resources::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
    engine::AudioListener::ResetForTests();
    SceneLoader::ResetForTests();
    InputReader::ResetForTests();
    GameDataHandler::ResetForTests();
    SaveManager::ResetForTests();
    RemoteConfigService::ResetForTests();
    GameAnalyticsEventManager::ResetForTests();
}

}  // namespace carlot::test
