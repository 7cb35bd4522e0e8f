#include "scenes/SettingsPage.h"

#include <string>
#include <vector>

#include "engine/resources/Localization.h"
#include "engine/ui/Widgets.h"
#include "scenes/SceneKit.h"
#include "ui/input/GameControls.h"
#include "ui/input/InputManager.h"
#include "ui/settings/Language.h"
#include "ui/settings/RebindButton.h"
#include "ui/settings/SettingsPanel.h"

namespace scenekit {
namespace {
using engine::Color;
using engine::Vector2;
const Vector2 kCenter{0.5f, 0.5f};
const Color kPanelColor{0.08f, 0.09f, 0.12f, 0.96f};
const Color kTrack{0.25f, 0.27f, 0.32f, 1.0f};
const Color kFill{0.30f, 0.60f, 0.95f, 1.0f};

std::string T(const char* key) { return engine::Localization::Get(key); }

float RowY(int row) { return 230.0f - row * 56.0f; }

void RowLabel(engine::Transform* page, int row, const char* key) {
    Label(std::string("Label_") + key, page, T(key), 28, kCenter, {-250, RowY(row)}, {340, 50},
          engine::TextAnchor::MiddleLeft);
}

// A stepper: "<" and ">" around texts of which one shows.
UISettingSelection* Stepper(engine::Transform* page, int row, const char* name, const std::vector<std::string>& texts,
                            std::function<void(int)> step) {
    auto* box = Node(name, page, kCenter, {160, RowY(row)}, {380, 50});
    auto* sel = box->AddComponent<UISettingSelection>();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* t = Label(name + std::string("_") + std::to_string(i), box->transform(), texts[i], 28, kCenter, {0, 0},
                        {240, 50});
        sel->settingTexts.push_back(engine::Ref<engine::GameObject>(t->gameObject()));
    }
    engine::Ref<UISettingSelection> ref(sel);
    ButtonWidget("Prev", box->transform(), "<", kCenter, {-160, 0}, {56, 46}, [ref, step] {
        if (!ref) return;
        ref->NextSetting(-1);
        step(-1);
    });
    ButtonWidget("Next", box->transform(), ">", kCenter, {160, 0}, {56, 46}, [ref, step] {
        if (!ref) return;
        ref->NextSetting(1);
        step(1);
    });
    sel->Init(0);
    return sel;
}

engine::Toggle* ToggleWidget(engine::Transform* page, int row, const char* name, std::function<void(bool)> set) {
    auto* bg = Panel(name, page, kCenter, {160, RowY(row)}, {46, 46}, kTrack);
    auto* toggle = bg->gameObject()->AddComponent<engine::Toggle>();
    auto* check = Panel("Check", bg->transform(), kCenter, {0, 0}, {30, 30}, kFill);
    toggle->graphic = check;
    toggle->onValueChanged.Add(nullptr, [set](bool on) { set(on); });
    return toggle;
}

engine::Slider* SliderWidget(engine::Transform* page, int row, const char* name, float min, float max,
                             std::function<void(float)> set) {
    auto* bg = Panel(name, page, kCenter, {140, RowY(row)}, {300, 22}, kTrack);
    auto* slider = bg->gameObject()->AddComponent<engine::Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    auto* fill = Panel("Fill", bg->transform(), {0, 0.5f}, {0, 0}, {0, 22}, kFill);
    auto* rt = fill->gameObject()->GetComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    slider->fillRect = rt;
    slider->onValueChanged.Add(nullptr, [set](float v) { set(v); });
    return slider;
}

// One rebinding button per listed action, for one device kind.
engine::GameObject* RebindPage(engine::Transform* parent, const char* name, InputDevice device,
                               const std::vector<std::string>& actions, SettingsPanel* panel) {
    auto* page = Node(name, parent, kCenter, {0, -20}, {860, 480});
    auto* manager = InputManager::Instance();
    int i = 0;
    for (const auto& path : actions) {
        engine::InputAction* action =
            manager && manager->controls ? manager->controls->asset->FindAction(path) : nullptr;
        const float x = (i % 2) ? 210.0f : -210.0f, y = 180.0f - (i / 2) * 58.0f;
        Label("Action", page->transform(), T(("input_action_" + path.substr(path.find('/') + 1)).c_str()), 24,
              kCenter, {x - 90, y}, {220, 50}, engine::TextAnchor::MiddleLeft);
        auto* button = ButtonWidget(path, page->transform(), "", kCenter, {x + 110, y}, {170, 48}, nullptr);
        auto* rb = button->gameObject()->AddComponent<RebindButton>();
        rb->device = device;
        rb->action = action;
        rb->settingsPanel = panel;
        rb->keyboardKeyPanel = button->gameObject()->transform()->Find("Label") ? button->gameObject()->transform()->Find("Label")->gameObject() : nullptr;
        if (rb->keyboardKeyPanel) rb->bindingText = rb->keyboardKeyPanel->GetComponent<engine::Text>();
        auto* icon = Panel("Icon", button->transform(), kCenter, {0, 0}, {40, 40}, Color::white());
        icon->gameObject()->SetActive(false);
        rb->bindingIcon = icon;
        engine::Ref<RebindButton> ref(rb);
        button->onClick.Add(nullptr, [ref] {
            if (ref) ref->Click();
        });
        ++i;
    }
    return page;
}
}  // namespace

SettingsPanel* BuildSettingsPage(engine::Transform* parent, std::function<void()> back) {
    auto* pg = Panel("SettingsPage", parent, kCenter, {0, 0}, {900, 780}, kPanelColor);
    auto* root = pg->transform();
    Label("Title", root, T("pause_settings_title"), 48, kCenter, {0, 330}, {860, 70});
    auto* general = Node("GeneralPage", root, kCenter, {0, 0}, {900, 780});
    auto* controls = Node("ControlsPage", root, kCenter, {0, 0}, {900, 780});
    auto* panel = pg->gameObject()->AddComponent<SettingsPanel>();
    panel->panels = {engine::Ref<engine::GameObject>(general), engine::Ref<engine::GameObject>(controls)};
    engine::Ref<SettingsPanel> self(panel);
    auto* g = general->transform();

    RowLabel(g, 0, "settings_quality");
    panel->qualitySelection = Stepper(g, 0, "Quality",
                                      {T("settings_quality_low"), T("settings_quality_medium"),
                                       T("settings_quality_high"), T("settings_quality_ultra")},
                                      [self](int step) {
                                          if (self) self->SelectQuality(step);
                                      });
    RowLabel(g, 1, "settings_fps");
    panel->fpsSelection = Stepper(g, 1, "FrameRate", {"30", "60", "90", "120"}, [self](int step) {
        if (self) self->SelectFPS(step);
    });
    RowLabel(g, 2, "settings_shadows");
    panel->shadowToggle = ToggleWidget(g, 2, "Shadows", [self](bool on) {
        if (self) self->SelectShadow(on);
    });
    RowLabel(g, 3, "settings_bloom");
    panel->bloomToggle = ToggleWidget(g, 3, "Bloom", [self](bool on) {
        if (self) self->SelectBloom(on);
    });
    RowLabel(g, 4, "settings_vibration");
    panel->vibrationToggle = ToggleWidget(g, 4, "Vibration", [self](bool on) {
        if (self) self->SelectVibration(on);
    });
    RowLabel(g, 5, "settings_render_scale");
    panel->renderScaleSlider = SliderWidget(g, 5, "RenderScale", 0.5f, 1.5f, [self](float v) {
        if (self) self->SelectRenderScale(v);
    });
    panel->renderScaleText = Label("RenderScaleText", g, "", 26, kCenter, {350, RowY(5)}, {100, 50});
    RowLabel(g, 6, "settings_main_volume");
    panel->mainVolumeSlider = SliderWidget(g, 6, "MainVolume", 0, 1, [self](float v) {
        if (self) self->SelectMainVolume(v);
    });
    RowLabel(g, 7, "settings_music_volume");
    panel->musicVolumeSlider = SliderWidget(g, 7, "MusicVolume", 0, 1, [self](float v) {
        if (self) self->SelectMusicVolume(v);
    });
    RowLabel(g, 8, "settings_effect_volume");
    panel->effectVolumeSlider = SliderWidget(g, 8, "EffectVolume", 0, 1, [self](float v) {
        if (self) self->SelectEffectVolume(v);
    });
    RowLabel(g, 9, "settings_sensitivity");
    panel->sensitivitySlider = SliderWidget(g, 9, "Sensitivity", 1, 20, [self](float v) {
        if (self) self->SelectMouseSensitivity(v);
    });
    panel->sensitivityText = Label("SensitivityText", g, "", 26, kCenter, {350, RowY(9)}, {100, 50});
    RowLabel(g, 10, "settings_language");
    std::vector<std::string> names;
    for (int i = 0; i < kLanguageCount; ++i) names.push_back(T((std::string("language_") + LanguageName(i)).c_str()));
    auto* language = Stepper(g, 10, "Language", names, [](int) {});
    engine::Ref<UISettingSelection> langRef(language);
    // The language stepper follows the record itself (the page does not set it on opening).
    for (const char* b : {"Prev", "Next"})
        if (auto* t = language->transform()->Find(b))
            t->gameObject()->GetComponent<engine::Button>()->onClick.Add(nullptr, [self, langRef] {
                if (self && langRef) self->SelectLanguage(langRef->index);
            });
    if (auto* live = SettingsManager::Existing()) language->Init(live->settings.languageIndex);

    ButtonWidget("Controls", g, T("settings_controls"), kCenter, {-290, -330}, {250, 66}, [self] {
        if (self) self->SelectPanel(1);
    });
    ButtonWidget("Save", g, T("settings_save"), kCenter, {0, -330}, {250, 66}, [self] {
        if (self) self->Save();
    });
    ButtonWidget("Back", g, T("pause_back"), kCenter, {290, -330}, {250, 66}, back);

    // Rebinding: keyboard, gamepad and wheel pages; overrides last until the game ends.
    auto* c = controls->transform();
    auto* rebind = Node("RebindPanel", c, kCenter, {0, 0}, {900, 780})->AddComponent<RebindPanel>();
    const std::vector<std::string> onFoot{"Player/Interact", "Player/Jump",      "Player/Run",   "Player/Inventory",
                                          "Player/SkillPanel", "Player/DropItem", "Car/Exit",     "Car/HandBrake",
                                          "Car/Nos",          "Car/ChangeCamera", "Car/Horn",     "Car/StartStop"};
    rebind->keyboard = {RebindPage(rebind->transform(), "KeyboardPage", InputDevice::Keyboard, onFoot, panel)};
    rebind->gamePad = {RebindPage(rebind->transform(), "GamepadPage", InputDevice::GamePad, onFoot, panel)};
    rebind->g29 = {RebindPage(rebind->transform(), "WheelPage", InputDevice::Logitech, onFoot, panel)};
    engine::Ref<RebindPanel> rebindRef(rebind);
    const char* tabs[] = {"settings_keyboard", "settings_gamepad", "settings_wheel"};
    for (int i = 0; i < 3; ++i)
        ButtonWidget(tabs[i], c, T(tabs[i]), kCenter, {-280.0f + i * 280.0f, 260}, {250, 56}, [rebindRef, i] {
            if (rebindRef) rebindRef->SelectPanel(i);
        });
    ButtonWidget("Back", c, T("pause_back"), kCenter, {0, -330}, {250, 66}, [self] {
        if (self) self->SelectPanel(0);
    });
    auto* overlay = Panel("RebindOverlay", root, kCenter, {0, 0}, {900, 780}, Color(0, 0, 0, 0.85f));
    Label("Text", overlay->transform(), T("settings_press_key"), 40, kCenter, {0, 0}, {800, 100});
    overlay->gameObject()->SetActive(false);
    panel->overlayPanel = overlay->gameObject();
    controls->SetActive(false);
    pg->gameObject()->SetActive(false);
    return panel;
}

}  // namespace scenekit
