#pragma once
// The desktop entry scene's controller: waits for the desktop platform
// connection, then goes on to the main menu.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class SceneLoader;

class GameEntryer : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> logText;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<engine::Button> connectSteamBttn;
    engine::Ref<engine::Button> nextSceneBttn;
    std::string connection_steam;
    std::string connection_steamFail;
    std::string connection_steamFailInfo;

    // There is no desktop store on this platform: the entry behaves as a
    // connected desktop build. Tests clear it to walk the failure branch.
    bool isPlatformConnected = true;

    void Awake() override;
    void Start() override;

    void Bttn_ConnectSteam();
    void Bttn_NextScene();

private:
    engine::Coroutine Connecting();
    void LoadMainMenu();
};
