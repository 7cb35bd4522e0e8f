#pragma once
// Registers every scene of the game with the engine by its HVScenes index.

void RegisterAllScenes();

namespace scenes {
// The builders, one per scene (also used by tests).
void BuildGameEntry();
void BuildMainMenu();
void BuildGameScene();
void BuildDragRace();
void BuildTopSpeed();
void BuildTopSpeed2();
}  // namespace scenes
