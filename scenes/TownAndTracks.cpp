// The town and the race and track scenes: a world and the in-game UI. The
// town adds its calendar, taxes and bank, whose saver closes the loading panel
// after its load; the race and track scenes use a closer until their own
// loading steps arrive.
#include <cstdlib>
#include <sstream>

#include "core/hub/EventManager.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "core/scene/SceneLoaderCanvas.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "ui/panels/UI_Manager.h"

using engine::Color;
using engine::Vector3;

namespace {

// Test hook for window captures: CARLOT_SCRIPTED_UI="toast=Some text;pause"
// raises the toasts (a second apart) and presses escape, once the loading
// panel has closed.
class ScriptedUi : public engine::MonoBehaviour {
public:
    std::string script;
    void Start() override { StartCoroutine(Run()); }

private:
    engine::Coroutine Run() {
        co_await engine::WaitWhile(
            [] { return SceneLoader::Instance() && SceneLoader::Instance()->IsLoadingPanelShown(); });
        co_await engine::NextFrame();
        std::stringstream in(script);
        std::string step;
        while (std::getline(in, step, ';')) {
            if (step.rfind("toast=", 0) == 0) {
                EventManager::NewNotification.Invoke(step.substr(6), 600.0f);
                co_await engine::WaitForSeconds(1.0f);  // let it grow in before anything stops the clock
            } else if (step == "pause") {
                if (EventManager::UIEvents.UIManager.IsSet())
                    if (UI_Manager* ui = EventManager::UIEvents.UIManager()) ui->ClickEscape();
            }
            engine::Debug::Log("ScriptedUi: " + step);
        }
    }
};

void BuildPlayable(const char* name, GameMode mode, const Color& ground, const Vector3& camera) {
    scenekit::EnsurePersistentServices();
    engine::Light* sun = scenekit::BuildWorld(name, ground, camera);
    scenekit::GameUi ui = scenekit::BuildGameUi(mode);
    if (mode == GameMode::Normal) {
        scenekit::BuildTownGround();
        scenekit::BuildTownServices(ui, sun);
        // The saver loads the saved managers and closes the loading panel when done.
        engine::CreateGameObject("GameSaver")->AddComponent<GameSaver>();
    } else
        engine::CreateGameObject("SceneLoaderCloser")->AddComponent<SceneLoaderCloser>();
    if (const char* script = std::getenv("CARLOT_SCRIPTED_UI"); script && *script)
        engine::CreateGameObject("ScriptedUi")->AddComponent<ScriptedUi>()->script = script;
}

}  // namespace

namespace scenes {

void BuildGameScene() {
    BuildPlayable("Town", GameMode::Normal, Color(0.28f, 0.42f, 0.24f), Vector3(0, 1.7f, -6));
}

void BuildDragRace() {
    BuildPlayable("DragRace", GameMode::DragRace, Color(0.25f, 0.25f, 0.27f), Vector3(0, 2, -10));
}

void BuildTopSpeed() {
    BuildPlayable("TopSpeed", GameMode::TopSpeed, Color(0.35f, 0.33f, 0.30f), Vector3(0, 2, -10));
}

void BuildTopSpeed2() {
    BuildPlayable("TopSpeed2", GameMode::TopSpeed, Color(0.30f, 0.36f, 0.40f), Vector3(0, 2, -10));
}

}  // namespace scenes
