/*
 * Edits the player's live settings record from the widgets and runs the interactive key rebinding.
 * OnEnable copies the record into the widgets. From then on each Select method writes its value
 * straight into the record through Live(), and nothing reaches the file until Save passes the work
 * to the manager. Rebinding is a separate path: ClickRebindButton switches input off, shows the
 * overlay and starts an operation, whose callbacks end in EndToRebind or CancelToRebind. Both of
 * those switch input back on and hide the overlay.
 */
#include "ui/settings/SettingsPanel.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "ui/input/InputManager.h"
#include "ui/settings/RebindButton.h"

// Takes an index outside the range and wraps it, negatives included: with 4 texts, -1 gives ((-1 %
// 4) + 4) % 4 = 3 and 5 gives 1. With no texts it returns early, as the modulo would divide by
// zero.
void UISettingSelection::Init(int i) {
    const int n = (int)settingTexts.size();
    if (n == 0) return;
    index = ((i % n) + n) % n;
    Show();
}

void UISettingSelection::NextSetting(int step) {
    const int n = (int)settingTexts.size();
    if (n == 0) return;
    // With 4 texts, a step of -1 from 0 gives -1, then 3, and a step of +1 from 3 gives 4, which
    // the modulo brings to 0.
    index += step;
    if (index <= 0) index += n;
    index = ((index % n) + n) % n;
    Show();
}

void UISettingSelection::Show() {
    for (auto& t : settingTexts)
        if (t) t->SetActive(false);
    // The range check matters because index is a public field and may not have gone through Init.
    if (index >= 0 && index < (int)settingTexts.size() && settingTexts[index]) settingTexts[index]->SetActive(true);
}

// Fetches the pointer on first use, so a Select method also works before OnEnable has run.
// Instance() creates the manager when there is none.
SettingsManager::Settings* SettingsPanel::Live() {
    if (!settings) settings = &SettingsManager::Instance()->settings;
    return settings;
}

// Wraps over the four quality levels. A negative step gets 4 added so that the modulo never sees a
// negative number: 0 with step -1 is (0 + 3) % 4 = 3, and 3 with step +1 is 0.
int SettingsPanel::NextQuality(int quality, int step) { return (quality + (step > 0 ? step : step + 4)) % 4; }

// Keeps the index in 1..4. Stepping down from 1 gives 0, which becomes 4 (120 frames/s); stepping
// up from 4 gives 5, which becomes 1 (30 frames/s).
int SettingsPanel::NextFpsIndex(int index, int step) {
    int v = index + step;
    if (v < 1) v = v >= -3 ? v + 4 : 1;
    if (v >= 5) v = 1;
    return v;
}

void SettingsPanel::OnEnable() {
    if (buttonRow) buttonRow->SetActive(true);
    settings = &SettingsManager::Instance()->settings;
    const auto& s = *settings;
    if (qualitySelection) qualitySelection->Init(s.qualityIndex);
    // fpsIndex counts from 1 while the stepper's texts count from 0, hence the extra -1 below: 60
    // frames/s is fpsIndex 2 and text 1.
    fpsIndex = s.fps / 30;
    if (fpsSelection) fpsSelection->Init(s.fps / 30 - 1);
    // The widgets are filled without notifying, so that loading the page does not run their change
    // handlers.
    if (shadowToggle) shadowToggle->SetIsOnWithoutNotify(s.shadows);
    if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(s.vibration);
    if (bloomToggle) bloomToggle->SetIsOnWithoutNotify(s.bloom);
    if (renderScaleSlider) renderScaleSlider->SetValueWithoutNotify(s.renderScale);
    if (mainVolumeSlider) mainVolumeSlider->SetValueWithoutNotify(s.mainVolume);
    if (musicVolumeSlider) musicVolumeSlider->SetValueWithoutNotify(s.musicVolume);
    if (effectVolumeSlider) effectVolumeSlider->SetValueWithoutNotify(s.effectVolume);
    if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(s.mouseSensitivity);
    if (carInVolumeSlider) carInVolumeSlider->SetValueWithoutNotify(s.carInVolume);
    if (carOutVolumeSlider) carOutVolumeSlider->SetValueWithoutNotify(s.carOutVolume);
    if (drivePanelSensitivitySlider)
        drivePanelSensitivitySlider->SetValueWithoutNotify(s.drivePanelMultiplierRaw());
    // Called for the text labels, which the silent slider updates leave alone. Writing the same
    // value back into the record changes nothing.
    SelectRenderScale(s.renderScale);
    SelectMouseSensitivity(s.mouseSensitivity);
}

// Shows the panel at id and hides the others; an id outside the list hides them all.
void SettingsPanel::SelectPanel(int id) {
    for (int i = 0; i < (int)panels.size(); ++i)
        if (panels[i]) panels[i]->SetActive(i == id);
}

void SettingsPanel::SelectQuality(int step) { Live()->qualityIndex = NextQuality(Live()->qualityIndex, step); }

void SettingsPanel::SelectFPS(int step) {
    fpsIndex = NextFpsIndex(fpsIndex, step);
    Live()->fps = 30 * fpsIndex;
}

void SettingsPanel::SelectShadow(bool on) { Live()->shadows = on; }
void SettingsPanel::SelectVibration(bool on) { Live()->vibration = on; }
void SettingsPanel::SelectBloom(bool on) { Live()->bloom = on; }
// The mobile driving controls read the key; the desktop has none to switch.
void SettingsPanel::SelectDriveControlType(int i) { engine::PlayerPrefs::SetInt("MobileControlsIndex", i); }
void SettingsPanel::SelectLanguage(int id) { Live()->languageIndex = id; }

void SettingsPanel::SelectRenderScale(float v) {
    Live()->renderScale = v;
    if (renderScaleText) {
        char buf[32];
        // Two decimals and a trailing x: 0.75 is shown as "0.75x" and 1 as "1.00x".
        std::snprintf(buf, sizeof buf, "%.2fx", v);
        renderScaleText->text = buf;
    }
}

void SettingsPanel::SelectMouseSensitivity(float v) {
    Live()->mouseSensitivity = v;
    if (sensitivityText) {
        std::ostringstream out;
        // Stream formatting drops trailing zeros: 8.0 is shown as "8" and 7.5 as "7.5".
        out << v;
        sensitivityText->text = out.str();
    }
}

// Sets the raw multiplier, the same value OnEnable puts on the slider, not the product with the
// look sensitivity.
void SettingsPanel::SelectDrivePanelSensitivity(float v) { Live()->SetDrivePanelSensitivityMultiplier(v); }
void SettingsPanel::SelectMainVolume(float v) { Live()->mainVolume = v; }
void SettingsPanel::SelectMusicVolume(float v) { Live()->musicVolume = v; }
void SettingsPanel::SelectEffectVolume(float v) { Live()->effectVolume = v; }
void SettingsPanel::SelectCarInVolume(float v) { Live()->carInVolume = v; }
void SettingsPanel::SelectCarOutVolume(float v) { Live()->carOutVolume = v; }

void SettingsPanel::Save() { SettingsManager::Instance()->SaveSettings(); }

void SettingsPanel::ClickRebindButton(RebindButton* button) {
    // The earlier operation's cancel turns input back on, so it goes before input is switched off.
    if (operation) {
        // Moved out first, so the member is already empty while the cancel callback runs.
        auto earlier = std::move(operation);
        earlier->Cancel();
    }
    if (auto* input = InputManager::Instance()) input->ChangeStateInput(false);
    currentBttn = button;
    engine::Debug::Log("start rebind");
    if (overlayPanel) overlayPanel->SetActive(true);
    if (!button || !button->action) {
        // With nothing to rebind, the cancel path undoes the two steps above: input comes back on
        // and the overlay is hidden.
        CancelToRebind();
        return;
    }
    // Rebinds the binding the button is showing; when it shows none, one is chosen for the
    // button's device, with binding 0 as the last resort.
    int index = button->shownBinding >= 0 ? button->shownBinding : RebindButton::ChooseBinding(*button->action, button->device);
    if (index < 0) index = 0;
    // The callbacks run later, so they hold a reference they can test before calling into the
    // panel.
    engine::Ref<SettingsPanel> self(this);
    operation = button->action->PerformInteractiveRebinding(index);
    operation->WithControlsExcluding("<Mouse>")
        .WithCancelingThrough("<Keyboard>/escape")
        .OnMatchWaitForAnother(0.1f)
        .OnComplete([self](engine::RebindingOperation&) {
            if (self) self->EndToRebind();
        })
        .OnCancel([self](engine::RebindingOperation&) {
            if (self) self->CancelToRebind();
        })
        .Start();
}

void SettingsPanel::EndToRebind() {
    operation.reset();
    if (overlayPanel) overlayPanel->SetActive(false);
    // The button redraws its key before it is forgotten.
    if (currentBttn) currentBttn->UpdateUI();
    currentBttn = nullptr;
    if (auto* input = InputManager::Instance()) input->ChangeStateInput(true);
    engine::Debug::Log("completed rebind");
}

void SettingsPanel::CancelToRebind() {
    engine::Debug::Log("canceled rebind");
    if (auto* input = InputManager::Instance()) input->ChangeStateInput(true);
    if (overlayPanel) overlayPanel->SetActive(false);
}
