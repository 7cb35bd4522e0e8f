// The town and the race and track scenes: a world and the in-game UI. The
// town's saver closes the loading panel after its load; the race and track
// scenes use a closer until their own loading steps arrive.
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoaderCanvas.h"
#include "engine/core/Object.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "ui/panels/UI_Manager.h"

using engine::Color;
using engine::Vector3;

namespace {

void BuildPlayable(const char* name, GameMode mode, const Color& ground, const Vector3& camera) {
    scenekit::EnsurePersistentServices();
    scenekit::BuildWorld(name, ground, camera);
    scenekit::BuildGameUi(mode);
    if (mode == GameMode::Normal)
        // The saver loads the saved managers and closes the loading panel when done.
        engine::CreateGameObject("GameSaver")->AddComponent<GameSaver>();
    else
        engine::CreateGameObject("SceneLoaderCloser")->AddComponent<SceneLoaderCloser>();
}

}  // namespace

namespace scenes {

void BuildGameScene() { BuildPlayable("Town", GameMode::Normal, Color(0.28f, 0.42f, 0.24f), Vector3(0, 1.7f, -6)); }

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
