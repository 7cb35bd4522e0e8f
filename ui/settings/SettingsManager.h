#pragma once
// The player's settings: one record kept by a single manager that lives
// across scene loads, stored as "/Data/Settings.json" and applied onto the
// engine (quality, render scale, shadows, frame rate, haptics, bloom,
// volumes, language) at load and on every save.
#include <memory>
#include <string>
#include <utility>

#include "base/hub/ForwardTypes.h"

#include "base/bases/SingletonBehaviour.h"
#include "engine/core/Json.h"
#include "ui/panels/GameMode.h"

namespace engine {
struct RenderPipelineAsset;
}

// The settings record the hub passes around.
class hub::Settings {
public:
    int qualityIndex = 1;  // engine quality level 0..3
    bool shadows = true;
    int fps = 60;  // target frame rate (frames/s)
    bool bloom = true;
    bool vibration = true;
    int languageIndex = 0;  // a Language value
    float mouseSensitivity = 8.0f;

private:
    // In memory only: the file never holds it.
    float _drivePanelSensitivityMultiplier = 0.01f;

public:
    float renderScale = 1.0f;
    float mainVolume = 1.0f;  // 0..1
    float musicVolume = 0.7f;
    float effectVolume = 0.6f;
    float carInVolume = 0.6f;
    float carOutVolume = 0.6f;

    // Multiplier x look sensitivity x 2 (0.16 with the defaults).
    float DrivePanelSensitivityMultiplier() const { return _drivePanelSensitivityMultiplier * mouseSensitivity * 2.0f; }
    void SetDrivePanelSensitivityMultiplier(float v) { _drivePanelSensitivityMultiplier = v; }
    float drivePanelMultiplierRaw() const { return _drivePanelSensitivityMultiplier; }
};

class SettingsManager : public SingletonBehaviour<SettingsManager> {
public:
    using Settings = hub::Settings;

    Settings settings;
    std::shared_ptr<engine::RenderPipelineAsset> currentQualityPreset;
    GameMode gameMode = GameMode::Normal;

    // The live manager; creates "Settings Manager" (which loads and applies the file) when there is none.
    static SettingsManager* Instance();
    // The live manager or null, never creating one.
    static SettingsManager* Existing() { return SingletonBehaviour<SettingsManager>::Instance(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadSettings();
    // Reads the file; on the first run writes defaults with the device language.
    // An unreadable file is set aside as "Settings.json.unreadable" and replaced.
    Settings Load();
    void UpdateSettings();
    void SaveSettings();
    void Save(const Settings& s);

    // The game's index of the device language (English when it is none of the game's).
    static int DeviceLanguageIndex();
    // The file's text of a record (the thirteen saved fields in order, compact).
    static std::string ToFileText(const Settings& s);
    // Overwrites a record from the file's text; false when it is not a settings object.
    static bool FromFileText(const std::string& text, Settings& s);

    // What the player is to be told about a settings file that could not be
    // read (once: the text is empty after the first call).
    std::string TakeFallbackNotice() { return std::exchange(fallbackNotice_, std::string()); }

    static void ResetForTests() { ResetInstanceForTests(); }

private:
    std::string fallbackNotice_;
};
