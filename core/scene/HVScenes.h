#pragma once
// Scene indices as registered with the engine.

enum class HVScenes {
    GameEntry = 0,
    MainMenu = 1,
    GameScene = 2,
    DragRace = 3,
    TopSpeed = 4,
    TopSpeed2 = 5,
    TestScene = 6,
};
