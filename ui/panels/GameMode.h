#pragma once
// The kind of scene; set on the UI manager, the pause panel and other scene managers.

enum class GameMode {
    Normal = 0,
    DragRace = 1,
    TopSpeed = 2,
    MainMenu = 3,
};
