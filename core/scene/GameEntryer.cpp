/*
 * Runs the entry scene: shows a connecting text, waits half a second, then either loads the main
 * menu or shows the failure texts and a retry button. Awake fetches the texts that Connecting
 * displays, Start fills unset references and begins the first attempt, and the retry button begins
 * another.
 */
#include "core/scene/GameEntryer.h"

#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/user/HVUserData.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"

void GameEntryer::Awake() {
    engine::Debug::Log("Game Version " + engine::Application::version());
    connection_steam = engine::Localization::Get("connection_steam");
    connection_steamFail = engine::Localization::Get("connection_steamFail");
    connection_steamFailInfo = engine::Localization::Get("connection_steamFailInfo");
}

void GameEntryer::Start() {
    if (!sceneLoader) sceneLoader = engine::FindObjectOfType<SceneLoader>();
    if (!steamManager) steamManager = HVUserData::Instance();
    StartCoroutine(Connecting());
}

engine::Coroutine GameEntryer::Connecting() {
    if (infoText) infoText->text = connection_steam;
    if (logText) logText->text = "";
    // Hidden during an attempt, so it cannot be pressed again before the result is known.
    if (connectSteamBttn) connectSteamBttn->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds(0.5f);
    // Looks the service up again if Start found none. The flag is read once per attempt; a later
    // connection needs a retry.
    HVUserData* user = steamManager ? steamManager.get() : HVUserData::Instance();
    if (user && user->isConnectSteam) {
        if (nextSceneBttn) nextSceneBttn->gameObject()->SetActive(false);
        LoadMainMenu();
    } else {
        if (infoText) infoText->text = connection_steamFail;
        if (logText) logText->text = connection_steamFailInfo;
        if (connectSteamBttn) connectSteamBttn->gameObject()->SetActive(true);
    }
}

void GameEntryer::Bttn_ConnectSteam() {
    StartCoroutine(Connecting());
}

void GameEntryer::Bttn_NextScene() {
    if (nextSceneBttn) nextSceneBttn->gameObject()->SetActive(false);
    LoadMainMenu();
}

void GameEntryer::LoadMainMenu() {
    SceneLoader* loader = sceneLoader ? sceneLoader.get() : SceneLoader::Instance();
    if (loader)
        loader->LoadScene(static_cast<int>(HVScenes::MainMenu));
    else
        engine::Debug::LogError("GameEntryer: no scene loader in the scene");
}
