#pragma once
// The main menu's list of owned cars as an overlay of the menu canvas.
#include <functional>

#include "engine/core/Object.h"

class MainMenu;

namespace scenekit {

// Builds the hidden overlay under `canvas`; returns what opens it.
std::function<void()> BuildMenuCarInventory(MainMenu* menu, engine::Transform* canvas);

}  // namespace scenekit
