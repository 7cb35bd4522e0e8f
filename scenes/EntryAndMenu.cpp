// The entry scene and the main menu scene.
#include "core/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/scene/GameEntryer.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

std::string T(const char* key) {
    return engine::Localization::Get(key);
}

// Stand-in for the main menu: reads the save behind the loading panel, sends
// a player without a started game straight into the town, and otherwise
// offers to continue.
class MainMenuEntry : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::GameObject> continueButton;
    engine::Ref<engine::Text> notice;  // what the load had to do with a damaged or newer save

    void Start() override { StartCoroutine(Load()); }

    void Continue() {
        if (auto* loader = SceneLoader::Instance()) loader->LoadScene(static_cast<int>(HVScenes::GameScene));
    }

private:
    engine::Coroutine Load() {
        SceneLoader* loader = SceneLoader::Instance();
        if (loader) loader->SetLoadingStatusText(SceneLoader::LoadingStatus::RetreivingData);
        co_await engine::NextFrame();
        if (loader) loader->SetLoadingStatusText(SceneLoader::LoadingStatus::RetreivingSaveFile);
        GameDataHandler::SetGameData(SaveManager::LoadSaveFiles().data);
        co_await engine::NextFrame();
        if (loader) loader->SetLoadingStatusText(SceneLoader::LoadingStatus::RetreivingPlayerInventory);
        co_await engine::NextFrame();
        if (loader) loader->CloseLoadingPanel();
        const auto& report = SaveManager::LastLoadReport();
        const std::string message = report.Message();
        if (!message.empty()) engine::Debug::LogWarning(message);
        if (notice) notice->SetText(message);
        // A newer build's save is left alone: there is nothing here to continue.
        if (continueButton) continueButton->SetActive(!report.newerFormat);
        auto data = GameDataHandler::GetGameData();
        if (message.empty() && (!data || data->firstLogin == 0)) {
            // Nothing started yet: straight into the town (the panel shows again in the same frame).
            Continue();
            co_return;
        }
        if (menu) menu->SetActive(true);
    }
};

}  // namespace

namespace scenes {

void BuildGameEntry() {
    SceneLoader* loader = scenekit::EnsurePersistentServices();
    scenekit::BuildWorld("Entry", Color(0.22f, 0.30f, 0.22f), Vector3(0, 3, -8));

    auto* canvas = scenekit::Canvas("EntryCanvas", 0);
    auto* box = scenekit::Panel("Box", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 520},
                                Color(0.08f, 0.09f, 0.12f, 0.92f));
    scenekit::Label("Title", box->transform(), T("menu_title"), 72, {0.5f, 0.5f}, {0, 180}, {900, 100});
    auto* entryGo = engine::CreateGameObject("GameEntryer");
    GameEntryer* entry = entryGo->AddComponent<GameEntryer>();
    entry->sceneLoader = loader;
    entry->infoText = scenekit::Label("Info", box->transform(), "", 40, {0.5f, 0.5f}, {0, 70}, {900, 60});
    entry->logText = scenekit::Label("Log", box->transform(), "", 28, {0.5f, 0.5f}, {0, -20}, {900, 100});
    engine::Ref<GameEntryer> ref(entry);
    entry->connectSteamBttn = scenekit::ButtonWidget("Connect", box->transform(), T("connection_connect"),
                                                     {0.5f, 0.5f}, {-170, -170}, {300, 80}, [ref] {
                                                         if (ref) ref->Bttn_ConnectSteam();
                                                     });
    entry->nextSceneBttn = scenekit::ButtonWidget("Next", box->transform(), T("connection_next"),
                                                  {0.5f, 0.5f}, {170, -170}, {300, 80}, [ref] {
                                                      if (ref) ref->Bttn_NextScene();
                                                  });
}

void BuildMainMenu() {
    scenekit::EnsurePersistentServices();
    scenekit::BuildWorld("MainMenu", Color(0.30f, 0.28f, 0.24f), Vector3(4, 2, -6));

    auto* canvas = scenekit::Canvas("MenuCanvas", 0);
    auto* menu = scenekit::Stretched("Menu", canvas->transform());
    scenekit::Label("Title", menu->transform(), T("menu_title"), 96, {0.5f, 1.0f}, {0, -200}, {1200, 140});
    auto* entry = engine::CreateGameObject("MainMenu")->AddComponent<MainMenuEntry>();
    entry->menu = menu;
    engine::Ref<MainMenuEntry> ref(entry);
    auto* button = scenekit::ButtonWidget("Continue", menu->transform(), T("menu_continue"), {0.5f, 0.5f}, {0, 0},
                                          {420, 90}, [ref] {
                                              if (ref) ref->Continue();
                                          });
    entry->continueButton = button->gameObject();
    entry->notice = scenekit::Label("SaveNotice", menu->transform(), "", 30, {0.5f, 0.5f}, {0, -160}, {1400, 160});
    menu->SetActive(false);
}

}  // namespace scenes
