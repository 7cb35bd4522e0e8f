/*
 * Registers six scenes with the current runtime, each by its HVScenes value cast to int, a name
 * and the function that builds it, then leaves the test scene to RegisterTestScene; the scene
 * indices are thus the enum's own values.
 */
#include "scenes/Scenes.h"

#include "core/scene/HVScenes.h"
#include "engine/core/Runtime.h"
#include "scenes/test_scene/TestScene.h"

void RegisterAllScenes() {
    auto& rt = engine::Runtime::Current();
    auto reg = [&rt](HVScenes index, const char* name, void (*builder)()) {
        rt.RegisterScene(static_cast<int>(index), name, builder);
    };
    reg(HVScenes::GameEntry, "GameEntry", &scenes::BuildGameEntry);
    reg(HVScenes::MainMenu, "MainMenu", &scenes::BuildMainMenu);
    reg(HVScenes::GameScene, "GameScene", &scenes::BuildGameScene);
    reg(HVScenes::DragRace, "DragRace", &scenes::BuildDragRace);
    reg(HVScenes::TopSpeed, "TopSpeed", &scenes::BuildTopSpeed);
    reg(HVScenes::TopSpeed2, "TopSpeed2", &scenes::BuildTopSpeed2);
    RegisterTestScene();
}
