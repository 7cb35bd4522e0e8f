#pragma once
// The renderer's demo scene: ground, boxes, a car on four wheels, a sun, fog,
// a camera and one UI panel with a button.

namespace scenes {

inline constexpr int kTestSceneIndex = 6;
void RegisterTestScene();

}  // namespace scenes

// Callers may also use the unqualified name.
using scenes::RegisterTestScene;
