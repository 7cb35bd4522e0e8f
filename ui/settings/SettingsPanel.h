/*
 * Declares a stepper that shows one text out of a list, and the page whose methods the widgets
 * call with their new values. The page owns no settings: it keeps a pointer into the manager's
 * record and changes that in place, so edits are live in memory before Save is called. The
 * steppers move their own text, separately from the page's Select methods, so both have to be
 * given the same step to stay in agreement.
 */
#pragma once
// The settings page (on the pause panel): steppers, toggles and sliders that
// edit the live settings record, Save, and the interactive key rebinding.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputActions.h"
#include "engine/ui/Widgets.h"
#include "ui/settings/SettingsManager.h"

class RebindButton;

// A stepper showing one of several texts.
class UISettingSelection : public engine::Behaviour {
public:
    // One object per option, in option order; null entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> settingTexts;
    // Position in settingTexts, counted from 0.
    int index = 0;

    void Init(int index);
    void NextSetting(int step);

private:
    void Show();
};

class SettingsPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> panels;
    engine::Ref<engine::GameObject> buttonRow;
    engine::Ref<UISettingSelection> qualitySelection, fpsSelection;
    engine::Ref<engine::Toggle> shadowToggle, vibrationToggle, bloomToggle;
    engine::Ref<engine::Slider> renderScaleSlider, mainVolumeSlider, musicVolumeSlider, effectVolumeSlider,
        sensitivitySlider, carInVolumeSlider, carOutVolumeSlider, drivePanelSensitivitySlider;
    engine::Ref<engine::Text> renderScaleText, sensitivityText;
    engine::Ref<engine::GameObject> overlayPanel;
    // The button being rebound; EndToRebind refreshes it and then clears it.
    engine::Ref<RebindButton> currentBttn;
    // The rebinding started last; a new click cancels it before starting another.
    std::shared_ptr<engine::RebindingOperation> operation;
    int fpsIndex = 2;  // target frame rate / 30
    // Not owned: points into the manager's record, and is null until OnEnable or Live() sets it.
    SettingsManager::Settings* settings = nullptr;

    void OnEnable() override;

    void SelectPanel(int id);
    // Takes a step, not a level; the record's level moves by it and wraps within 0..3.
    void SelectQuality(int step);
    // Takes a step as well; the record receives 30 x the new fpsIndex.
    void SelectFPS(int step);
    void SelectShadow(bool on);
    void SelectVibration(bool on);
    void SelectBloom(bool on);
    void SelectDriveControlType(int i);
    void SelectLanguage(int id);
    void SelectRenderScale(float v);
    void SelectMouseSensitivity(float v);
    void SelectDrivePanelSensitivity(float v);
    void SelectMainVolume(float v);
    void SelectMusicVolume(float v);
    void SelectEffectVolume(float v);
    void SelectCarInVolume(float v);
    void SelectCarOutVolume(float v);
    void Save();

    void ClickRebindButton(RebindButton* button);
    // Completion path of a rebinding; CancelToRebind is the other one.
    void EndToRebind();
    void CancelToRebind();

    // The frame-rate stepper's index after a step (1..4 for 30..120 frames/s).
    static int NextFpsIndex(int index, int step);
    static int NextQuality(int quality, int step);

private:
    SettingsManager::Settings* Live();
};
