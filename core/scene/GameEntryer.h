#pragma once
// The desktop entry scene's controller: waits for the desktop platform
// connection, then goes on to the main menu.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class HVUserData;
class SceneLoader;

class GameEntryer : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> logText;
    // The user-data service whose isConnectSteam tells the desktop platform
    // connected (the scene's HVUserData when unset).
    engine::Ref<HVUserData> steamManager;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<engine::Button> connectSteamBttn;
    engine::Ref<engine::Button> nextSceneBttn;
    std::string connection_steam;
    std::string connection_steamFail;
    std::string connection_steamFailInfo;

    void Awake() override;
    void Start() override;

    void Bttn_ConnectSteam();
    void Bttn_NextScene();

private:
    engine::Coroutine Connecting();
    void LoadMainMenu();
};
