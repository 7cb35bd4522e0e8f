#pragma once
// The pause panel's settings page: graphics and sound settings, language,
// save, and the key rebinding pages.
#include <functional>

#include "engine/core/Object.h"

class SettingsPanel;

namespace scenekit {
// Builds the page (hidden) under `parent`; `back` runs on its back button.
SettingsPanel* BuildSettingsPage(engine::Transform* parent, std::function<void()> back);
}  // namespace scenekit
