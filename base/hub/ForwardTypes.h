#pragma once
// Records the hub passes by pointer whose owners are not built yet:
// CircleMenu::CircleMenuSlots and SettingsManager::Settings.
namespace hub {
class CircleMenuSlots;
class Settings;
}  // namespace hub
