/*
 * Loads the player's settings from a JSON file, applies them to the engine and writes them back.
 * Awake loads them in the one live instance; Load returns either the stored record or fresh
 * defaults, which it saves at once. UpdateSettings then pushes the record to graphics, haptics,
 * audio and language before telling the listeners. SaveSettings is the route for a changed record,
 * writing it first and applying it after.
 */
#include "ui/settings/SettingsManager.h"

#include "base/hub/HubCommands.h"
#include "base/hub/HubPaths.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/Haptics.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "ui/settings/Language.h"
#include "ui/settings/SettingsHelper.h"
#include "engine/core/ProcessState.h"

namespace {
constexpr float kShadowDistanceOn = 20.0f;  // m

// One list drives both writing and reading, so the two can't drift apart. The field's name is also
// its JSON key: renaming a field orphans the value in existing files, and a field left out is
// never stored.
#define CARLOT_SETTINGS_FIELDS(X)                                                                         \
    X(qualityIndex) X(shadows) X(fps) X(bloom) X(vibration) X(languageIndex) X(mouseSensitivity) X(renderScale) \
        X(mainVolume) X(musicVolume) X(effectVolume) X(carInVolume) X(carOutVolume)

void EnsureFolder() {
    const std::string folder = EventManager::GetGameSavePath();
    if (!engine::Directory::Exists(folder)) engine::Directory::CreateDirectory(folder);
}
}  // namespace

std::string SettingsManager::ToFileText(const Settings& s) {
    engine::Json j = engine::Json::object();
#define X(f) j[#f] = s.f;
    CARLOT_SETTINGS_FIELDS(X)
#undef X
    return j.dump();
}

// Reads into a copy and assigns it only at the end, so a failure halfway leaves s untouched. Keys
// missing from the text keep the value s came with: {"fps":30} changes fps alone.
bool SettingsManager::FromFileText(const std::string& text, Settings& s) {
    auto doc = engine::ParseJson(text);
    if (!doc || !doc->is_object()) return false;
    Settings read = s;
    try {
#define X(f) \
    if (auto it = doc->find(#f); it != doc->end()) engine::json_detail::ReadValue(*it, read.f, #f);
        CARLOT_SETTINGS_FIELDS(X)
#undef X
    } catch (const std::exception&) {
        return false;
    }
    s = read;
    return true;
}

// Creates the manager on first use, so callers need not place one in a scene beforehand.
SettingsManager* SettingsManager::Instance() {
    if (auto* live = Existing()) return live;
    auto* go = engine::CreateGameObject("Settings Manager");
    return go->AddComponent<SettingsManager>();
}

void SettingsManager::Awake() {
    SingletonBehaviour<SettingsManager>::Awake();
    // A duplicate goes away without touching the file or the engine.
    if (Existing() != this) return;
    // The settings object has to outlive scene changes, as it holds the record in memory.
    engine::DontDestroyOnLoad(gameObject());
    currentQualityPreset = engine::QualitySettings::renderPipeline();
    LoadSettings();
}

// A language the game doesn't know falls back to 0, English.
int SettingsManager::DeviceLanguageIndex() {
    auto lang = LanguageFromSystemName(engine::Application::systemLanguage());
    // Brazillian is only chosen by the player.
    if (!lang || *lang == Language::Brazillian) return 0;
    return (int)*lang;
}

// A readable file is returned as it is. A missing or unreadable one leads to defaults in the
// device's language, saved immediately so that the next start finds a valid file.
SettingsManager::Settings SettingsManager::Load() {
    EnsureFolder();
    const std::string path = EventManager::GetSettingsSaveJson();
    if (engine::File::Exists(path)) {
        Settings s;
        // This wording stands when the file itself can be read but FromFileText refuses its
        // contents; ReadDataFile is given the same string for its own errors.
        std::string error = "not a settings record";
        auto text = engine::ReadDataFile(path, engine::DataKind::Settings, &error);
        if (text && FromFileText(*text, s)) return s;
        // Kept aside for the player (moved: it may be huge), and replaced so
        // that the settings apply from now on.
        const std::string aside = path + ".unreadable";
        // Clears the name for the move, so only the latest unreadable file is kept.
        engine::File::Delete(aside);
        engine::File::Move(path, aside);
        engine::Debug::LogError("Settings: \"" + path + "\" cannot be read (" + error + "); kept as \"" + aside +
                                "\" and replaced with the defaults");
        fallbackNotice_ = "Your settings could not be read; the default settings are used (the old file is kept as " +
                          engine::Path::GetFileName(aside) + ").";
    }
    Settings s;
    s.languageIndex = DeviceLanguageIndex();
    Save(s);
    return s;
}

void SettingsManager::OnEnable() {
    if (Existing() != this) return;
    // A recreated data folder no longer has the settings file, so the record in memory is written
    // out again.
    engine::DataFolder::OnRecreated.Add(this, [this] { Save(settings); });
}

void SettingsManager::OnDisable() { engine::DataFolder::OnRecreated.RemoveAll(this); }

void SettingsManager::LoadSettings() {
    settings = Load();
    // -1 marks a quality not yet chosen. It becomes 3 in memory before anything is applied, and
    // reaches the file only with the next save.
    if (settings.qualityIndex == -1) settings.qualityIndex = 3;
    UpdateSettings();
}

void SettingsManager::UpdateSettings() {
    using engine::QualitySettings;
    SettingsHelper::SetQuality(settings.qualityIndex);
    // Fetched again because the quality level just set may bring another pipeline; the old pointer
    // would send the render scale and shadow distance to the wrong preset.
    currentQualityPreset = QualitySettings::renderPipeline();
    currentQualityPreset->renderScale = settings.renderScale;

    SettingsHelper::SetShadows(settings.shadows);
    engine::HapticsSwitch::enabled = settings.vibration;
    // Shadows are switched through the distance, 20 when on and 0 when off, since SetShadows has
    // no effect. The preset and the global quality settings get the same value.
    currentQualityPreset->shadowDistance = settings.shadows ? kShadowDistanceOn : 0.0f;
    QualitySettings::shadowDistance = currentQualityPreset->shadowDistance;

    engine::Application::targetFrameRate = settings.fps;

    // Bloom is set only outside the main menu. If the tagged object, its volume, the profile or
    // the effect is missing, this step is passed over.
    if (gameMode != GameMode::MainMenu) {
        if (auto* go = engine::GameObject::FindWithTag("Bloom"))
            if (auto* volume = go->GetComponent<engine::Volume>(); volume && volume->profile) {
                std::shared_ptr<engine::Bloom> bloom;
                if (volume->profile->TryGet(bloom)) bloom->active = settings.bloom;
            }
    }

    SettingsHelper::SetMainVolume(settings.mainVolume);
    SettingsHelper::MusicVolume = settings.musicVolume;
    SettingsHelper::EffectVolume = settings.effectVolume;

    SettingsHelper::SetLanguage(settings.languageIndex);

    // Comes last, so listeners run once the engine values are in place. They receive a pointer to
    // the live record, not a copy.
    if (EventManager::UpdateSettings.IsSet()) EventManager::UpdateSettings.Invoke(&settings);
}

// Save logs a failed write and returns normally, so the new settings still apply for this session.
void SettingsManager::SaveSettings() {
    Save(settings);
    UpdateSettings();
}

void SettingsManager::Save(const Settings& s) {
    EnsureFolder();
    const std::string path = EventManager::GetSettingsSaveJson();
    if (!engine::File::WriteAllTextAtomic(path, ToFileText(s)))
        engine::Debug::LogError("Settings: cannot write \"" + path + "\"");
}

CARLOT_PROCESS_STATE(SettingsManager, engine::ResetOrder::Panels, &SettingsManager::ResetForTests);
