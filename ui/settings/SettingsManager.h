#pragma once

class SettingsManager {
public:
    class Settings;
};
