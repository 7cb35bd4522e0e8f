/*
 * Passes settings values straight to the engine's quality, screen, audio and localisation state,
 * each call taking effect on that state at once. Nothing here is written to disk. The static
 * fields are plain values for others to read, and ResetForTests puts them back to their starting
 * values without touching the engine.
 */
#include "ui/settings/SettingsHelper.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/resources/Localization.h"
#include "ui/localization/LocalizeKeys.h"
#include "ui/settings/Language.h"
#include "engine/core/ProcessState.h"

namespace {
struct Resolution {
    int width, height;  // pixels
};
// What the window offers; the backend fits the largest the display allows.
const std::vector<Resolution>& Resolutions() {
    // The position in this list is the index SetScreenResolution takes, so inserting a size shifts
    // the meaning of those after it.
    static const std::vector<Resolution> list{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    return list;
}
}  // namespace

void SettingsHelper::SetQuality(int level) { engine::QualitySettings::SetQualityLevel(level); }
void SettingsHelper::SetShadows(bool) {}
void SettingsHelper::SetMainVolume(float volume) { engine::AudioListener::volume = volume; }

void SettingsHelper::SetLanguage(int languageIndex) {
    // Setting the tables' language raises their changed notice (LanguageSenteces listens).
    engine::Localization::SetLanguage(LanguageName(languageIndex));
    // Comes after the table switch, so that the catalogue is refreshed against the new language.
    if (auto keys = LocalizeKeys::Instance()) keys->Localize();
}

// Index 2 gives 1920 by 1080. An index outside the list is ignored, and a valid one also switches
// to full screen.
void SettingsHelper::SetScreenResolution(int index) {
    const auto& list = Resolutions();
    if (index < 0 || index >= (int)list.size()) return;
    engine::Screen::SetResolution(list[index].width, list[index].height, true);
}
void SettingsHelper::SetFullScreen(bool on) {
    // Passes the current size back in, so only the window mode changes.
    engine::Screen::SetResolution(engine::Screen::width, engine::Screen::height, on);
}
void SettingsHelper::SetShadowDistance(float metres) { engine::QualitySettings::shadowDistance = metres; }
void SettingsHelper::SetShadowResolution(int level) { engine::QualitySettings::shadowResolution = level; }
void SettingsHelper::SetTextureQuality(int mipmapLimit) { engine::QualitySettings::globalTextureMipmapLimit = mipmapLimit; }
void SettingsHelper::SetVsync(bool on) { engine::QualitySettings::vSyncCount = on ? 1 : 0; }
void SettingsHelper::SetAntiAlissing(int samples) { engine::QualitySettings::antiAliasing = samples; }

// These values repeat the initialisers in the class and have to be changed together with them.
void SettingsHelper::ResetForTests() {
    MusicVolume = 0.7f;
    EffectVolume = 0.6f;
    carInVolume = carOutVolume = 0.6f;
    mouseSensitivity = 8.0f;
    autoGear = exitCarOffEngine = false;
}

CARLOT_PROCESS_STATE(SettingsHelper, engine::ResetOrder::Panels, &SettingsHelper::ResetForTests);
