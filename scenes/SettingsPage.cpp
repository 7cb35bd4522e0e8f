/*
 * Builds the settings page as a hidden widget tree and connects its controls to the SettingsPanel
 * component on the page's root. Small helpers turn a column and a row into positions and make
 * labels, steppers, toggles and sliders; BuildSettingsPage stores the widgets in the panel's
 * fields and gives them callbacks that call its Select methods. Those callbacks hold the panel
 * through an engine::Ref and test it first, so they do nothing once it is gone. A general page and
 * a controls page share the root and are switched by index.
 */
#include "scenes/SettingsPage.h"

#include <string>
#include <vector>

#include "engine/resources/Localization.h"
#include "engine/ui/Widgets.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "ui/input/GameControls.h"
#include "ui/input/InputManager.h"
#include "ui/localization/LocalizedText.h"
#include "ui/settings/Language.h"
#include "ui/settings/RebindButton.h"
#include "ui/settings/SettingsPanel.h"
#include "ui/widgets/Palette.h"

namespace scenekit {
namespace {
using engine::Color;
using engine::Vector2;
const Vector2 kPageSize{1240, 780};

// Two columns of rows: graphics on the left, sound and controls on the right.
struct Cell {
    // Column 0 is the left half and any other value counts as the right one; row 0 is the top row
    // and higher rows lie further down.
    int column, row;
};
// Positions are offsets from the page's centre. A heading 560 wide in the right column runs from
// 30 to 590, inside the 620 of half a page.
float ColumnX(int column) { return column == 0 ? -310.0f : 310.0f; }
// Each row lies 56 below the one before: row 0 at 196, row 7 at 196 - 7 * 56 = -196. Row 8 would
// come out at -252, exactly where the save hint stands, so a longer column needs the hint and the
// buttons moved.
float RowY(int row) { return 196.0f - row * 56.0f; }
Vector2 LabelPos(Cell c) { return {ColumnX(c.column) - 140.0f, RowY(c.row)}; }
// The shift dx lines up controls of different widths. In the left column the centre is -180: a
// stepper 300 wide ends at -30, and a toggle 48 wide shifted by 126 is centred on -54 and ends at
// -30 too.
Vector2 ControlPos(Cell c, float dx = 0) { return {ColumnX(c.column) + 130.0f + dx, RowY(c.row)}; }

// Labels and buttons whose texts follow a language change at once.
engine::Text* Keyed(engine::Text* label, const std::string& key) { return LocalizedText::Attach(label, key); }
// Sets the text for the current language through T, then ties the label to the key. The label is
// found by its child name "Label"; if that name changed, the button would still work but keep the
// language it was built in.
engine::Button* KeyedButton(const std::string& name, engine::Transform* parent, const char* key, Vector2 pos,
                            Vector2 size, std::function<void()> fn) {
    auto* b = ButtonWidget(name, parent, T(key), kCenter, pos, size, std::move(fn));
    if (auto* t = b->transform()->Find("Label")) Keyed(t->gameObject()->GetComponent<engine::Text>(), key);
    return b;
}

// The one key names the object, gives the first text and is the key the label goes on following.
void RowLabel(engine::Transform* page, Cell c, const char* key) {
    Keyed(Label(std::string("Label_") + key, page, T(key), 26, kCenter, LabelPos(c), {260, 50},
                engine::TextAnchor::MiddleLeft),
          key);
}

// The heading at 262 and its rule at 236 both clear row 0, whose widgets, 50 high around 196,
// reach up to 221.
void Heading(engine::Transform* page, int column, const char* key) {
    auto* t = Keyed(Label(std::string("Heading_") + key, page, T(key), 30, kCenter, {ColumnX(column), 262}, {560, 44},
                          engine::TextAnchor::MiddleLeft),
                    key);
    t->color = palette::kTextSecondary;
    t->fontStyle = engine::FontStyle::Bold;
    Panel(std::string("Rule_") + key, page, kCenter, {ColumnX(column), 236}, {560, 2}, palette::kBorder);
}

// A stepper: "<" and ">" around texts of which one shows.
// `texts` are localisation keys when `keyed`.
UISettingSelection* Stepper(engine::Transform* page, Cell cell, const char* name, const std::vector<std::string>& texts,
                            std::function<void(int)> step, bool keyed = false) {
    // In a box 300 wide the buttons at -124 and 124, 52 wide each, reach inwards to 98, while the
    // text, 190 wide, ends at 95 and so does not run under them.
    auto* box = Node(name, page, kCenter, ControlPos(cell), {300, 50});
    auto* sel = box->AddComponent<UISettingSelection>();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* t = Label(name + std::string("_") + std::to_string(i), box->transform(),
                        keyed ? T(texts[i].c_str()) : texts[i], 26, kCenter, {0, 0}, {190, 50});
        if (keyed) Keyed(t, texts[i]);
        // Position i in settingTexts is choice i, so the order of `texts` fixes the meaning of the
        // stepper's index; reordering the texts changes which setting an index stands for.
        sel->settingTexts.push_back(engine::Ref<engine::GameObject>(t->gameObject()));
    }
    engine::Ref<UISettingSelection> ref(sel);
    ButtonWidget("Prev", box->transform(), "<", kCenter, {-124, 0}, {52, 48}, [ref, step] {
        if (!ref) return;
        // The stepper moves before the callback runs. The callback is told only the direction, -1
        // or 1, and not the index that was reached.
        ref->NextSetting(-1);
        step(-1);
    });
    ButtonWidget("Next", box->transform(), ">", kCenter, {124, 0}, {52, 48}, [ref, step] {
        if (!ref) return;
        ref->NextSetting(1);
        step(1);
    });
    // Starts on the first choice, and only after the list of texts is complete. A caller that
    // knows the stored choice calls Init again, as the language row does.
    sel->Init(0);
    return sel;
}

engine::Toggle* ToggleWidget(engine::Transform* page, Cell cell, const char* name, std::function<void(bool)> set) {
    auto* bg = Panel(name, page, kCenter, ControlPos(cell, 126), {48, 48}, palette::kBorder);
    auto* toggle = bg->gameObject()->AddComponent<engine::Toggle>();
    auto* check = Panel("Check", bg->transform(), kCenter, {0, 0}, {30, 30}, palette::kInfo);
    toggle->graphic = check;
    toggle->onValueChanged.Add(nullptr, [set](bool on) { set(on); });
    return toggle;
}

engine::Slider* SliderWidget(engine::Transform* page, Cell cell, const char* name, float min, float max,
                             std::function<void(float)> set) {
    auto* bg = Panel(name, page, kCenter, ControlPos(cell, -30), {240, 16}, palette::kBorder);
    auto* slider = bg->gameObject()->AddComponent<engine::Slider>();
    // The range is set before the listener is added at the end, so setting up the bar cannot call
    // `set` and change a setting while the page is being built.
    slider->minValue = min;
    slider->maxValue = max;
    auto* fill = Panel("Fill", bg->transform(), {0, 0.5f}, {0, 0}, {0, 16}, palette::kInfo);
    auto* rt = fill->gameObject()->GetComponent<engine::RectTransform>();
    // Panel made the fill zero wide at the left edge. These anchors stretch it over the whole bar,
    // and with size and position at zero it has no margin, so its extent follows from the anchors
    // alone.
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
        // Without an input manager or its controls the action is null; the row still gets its
        // label and button.
        engine::InputAction* action =
            manager && manager->controls ? manager->controls->asset->FindAction(path) : nullptr;
        // Fills two columns row by row: even i goes left, odd i right, and the integer division
        // gives both the same height. For i = 5 that is x = 210 and y = 180 - 2 * 58 = 64.
        const float x = (i % 2) ? 210.0f : -210.0f, y = 180.0f - (i / 2) * 58.0f;
        // The key uses the part after the slash: "Player/Jump" gives "input_action_Jump". A path
        // without a slash is used whole, since npos + 1 wraps to 0.
        const std::string key = "input_action_" + path.substr(path.find('/') + 1);
        Keyed(Label("Action", page->transform(), T(key.c_str()), 24, kCenter, {x - 90, y}, {220, 50},
                    engine::TextAnchor::MiddleLeft),
              key);
        // Made without a click handler, because the handler needs the RebindButton, which can only
        // be added once the button exists; it is attached further down.
        auto* button = ButtonWidget(path, page->transform(), "", kCenter, {x + 110, y}, {170, 48}, nullptr);
        auto* rb = button->gameObject()->AddComponent<RebindButton>();
        rb->device = device;
        rb->action = action;
        rb->settingsPanel = panel;
        rb->keyboardKeyPanel = button->gameObject()->transform()->Find("Label") ? button->gameObject()->transform()->Find("Label")->gameObject() : nullptr;
        if (rb->keyboardKeyPanel) rb->bindingText = rb->keyboardKeyPanel->GetComponent<engine::Text>();
        auto* icon = Panel("Icon", button->transform(), kCenter, {0, 0}, {40, 40}, Color::white());
        // The icon shares the middle of the button with the binding text, so it starts hidden and
        // leaves the text readable.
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

// Builds both pages in full before returning, so the panel's fields are filled by the time the
// caller shows the page. The caller gets the panel and has to activate its object itself.
SettingsPanel* BuildSettingsPage(engine::Transform* parent, std::function<void()> back) {
    // The page is its 1 px border; the slate fills it and everything else lies on top.
    auto* pg = Panel("SettingsPage", parent, kCenter, {0, 0}, {kPageSize.x + 2, kPageSize.y + 2}, palette::kBorder);
    auto* root = pg->transform();
    Panel("Inner", root, kCenter, {0, 0}, kPageSize, palette::kPanel);
    Keyed(Label("Title", root, T("pause_settings_title"), 48, kCenter, {0, 336}, {1100, 70}), "pause_settings_title");
    auto* general = Node("GeneralPage", root, kCenter, {0, 0}, kPageSize);
    auto* controls = Node("ControlsPage", root, kCenter, {0, 0}, kPageSize);
    auto* panel = pg->gameObject()->AddComponent<SettingsPanel>();
    // The order is what SelectPanel's argument refers to: 0 is the general page and 1 the controls
    // page, as the Controls and Back buttons below use it.
    panel->panels = {engine::Ref<engine::GameObject>(general), engine::Ref<engine::GameObject>(controls)};
    engine::Ref<SettingsPanel> self(panel);
    auto* g = general->transform();

    Heading(g, 0, "settings_graphics");
    RowLabel(g, {0, 0}, "settings_quality");
    // SelectQuality receives the direction of the step, not a quality level: a press on ">" passes
    // 1 whatever level is showing.
    panel->qualitySelection = Stepper(g, {0, 0}, "Quality",
                                      {"settings_quality_low", "settings_quality_medium", "settings_quality_high",
                                       "settings_quality_ultra"},
                                      [self](int step) {
                                          if (self) self->SelectQuality(step);
                                      },
                                      true);
    RowLabel(g, {0, 1}, "settings_fps");
    // These texts are plain numbers and not keys, so the stepper is left unkeyed and shows them as
    // they are in any language.
    panel->fpsSelection = Stepper(g, {0, 1}, "FrameRate", {"30", "60", "90", "120"}, [self](int step) {
        if (self) self->SelectFPS(step);
    });
    RowLabel(g, {0, 2}, "settings_render_scale");
    panel->renderScaleSlider = SliderWidget(g, {0, 2}, "RenderScale", 0.5f, 1.5f, [self](float v) {
        if (self) self->SelectRenderScale(v);
    });
    // Created empty and only handed over here; the number to show is left to the panel.
    panel->renderScaleText = Label("RenderScaleText", g, "", 24, kCenter, ControlPos({0, 2}, 126), {80, 50},
                                   engine::TextAnchor::MiddleRight);
    RowLabel(g, {0, 3}, "settings_shadows");
    panel->shadowToggle = ToggleWidget(g, {0, 3}, "Shadows", [self](bool on) {
        if (self) self->SelectShadow(on);
    });
    RowLabel(g, {0, 4}, "settings_bloom");
    panel->bloomToggle = ToggleWidget(g, {0, 4}, "Bloom", [self](bool on) {
        if (self) self->SelectBloom(on);
    });
    RowLabel(g, {0, 5}, "settings_vibration");
    panel->vibrationToggle = ToggleWidget(g, {0, 5}, "Vibration", [self](bool on) {
        if (self) self->SelectVibration(on);
    });

    Heading(g, 1, "settings_sound_controls");
    RowLabel(g, {1, 0}, "settings_main_volume");
    // The five volume sliders share the range 0 to 1 and differ in the field they fill and the
    // method they call.
    panel->mainVolumeSlider = SliderWidget(g, {1, 0}, "MainVolume", 0, 1, [self](float v) {
        if (self) self->SelectMainVolume(v);
    });
    RowLabel(g, {1, 1}, "settings_music_volume");
    panel->musicVolumeSlider = SliderWidget(g, {1, 1}, "MusicVolume", 0, 1, [self](float v) {
        if (self) self->SelectMusicVolume(v);
    });
    RowLabel(g, {1, 2}, "settings_effect_volume");
    panel->effectVolumeSlider = SliderWidget(g, {1, 2}, "EffectVolume", 0, 1, [self](float v) {
        if (self) self->SelectEffectVolume(v);
    });
    RowLabel(g, {1, 3}, "settings_car_in_volume");
    panel->carInVolumeSlider = SliderWidget(g, {1, 3}, "CarInVolume", 0, 1, [self](float v) {
        if (self) self->SelectCarInVolume(v);
    });
    RowLabel(g, {1, 4}, "settings_car_out_volume");
    panel->carOutVolumeSlider = SliderWidget(g, {1, 4}, "CarOutVolume", 0, 1, [self](float v) {
        if (self) self->SelectCarOutVolume(v);
    });
    RowLabel(g, {1, 5}, "settings_sensitivity");
    panel->sensitivitySlider = SliderWidget(g, {1, 5}, "Sensitivity", 1, 20, [self](float v) {
        if (self) self->SelectMouseSensitivity(v);
    });
    panel->sensitivityText = Label("SensitivityText", g, "", 24, kCenter, ControlPos({1, 5}, 126), {80, 50},
                                   engine::TextAnchor::MiddleRight);
    RowLabel(g, {1, 6}, "settings_drive_panel_sensitivity");
    // A far finer scale than the sensitivity row above, 0.002 to 0.05 against 1 to 20, so the two
    // values cannot stand in for each other.
    panel->drivePanelSensitivitySlider = SliderWidget(g, {1, 6}, "DrivePanelSensitivity", 0.002f, 0.05f, [self](float v) {
        if (self) self->SelectDrivePanelSensitivity(v);
    });
    RowLabel(g, {1, 7}, "settings_language");
    std::vector<std::string> names;
    // The names are added in index order, so the stepper's index is the language index that
    // SelectLanguage and the stored settings use.
    for (int i = 0; i < kLanguageCount; ++i) names.push_back(std::string("language_") + LanguageName(i));
    // The step callback is empty because it would learn only the direction, while SelectLanguage
    // needs the index, and the stepper to read it from does not exist until this call returns. The
    // listeners added below do that work; they must run after the stepper's own, which were added
    // first.
    auto* language = Stepper(g, {1, 7}, "Language", names, [](int) {}, true);
    engine::Ref<UISettingSelection> langRef(language);
    // The language stepper follows the record itself (the page does not set it on opening).
    for (const char* b : {"Prev", "Next"})
        if (auto* t = language->transform()->Find(b))
            t->gameObject()->GetComponent<engine::Button>()->onClick.Add(nullptr, [self, langRef] {
                if (self && langRef) self->SelectLanguage(langRef->index);
            });
    // With no settings manager yet, the stepper stays on language 0 from Stepper's own Init.
    if (auto* live = SettingsManager::Existing()) language->Init(live->settings.languageIndex);
    auto* hint = Keyed(Label("SaveHint", g, T("settings_save_hint"), 20, kCenter, {0, -252}, {1100, 30}),
                       "settings_save_hint");
    hint->color = palette::kTextSecondary;

    KeyedButton("Controls", g, "settings_controls", {-330, -316}, {280, 56}, [self] {
        if (self) self->SelectPanel(1);
    });
    auto* save = KeyedButton("Save", g, "settings_save", {0, -316}, {280, 56}, [self] {
        if (self) self->Save();
    });
    if (auto* img = save->gameObject()->GetComponent<engine::Image>()) img->color = palette::kPrimary;
    // Runs the caller's function as given. Nothing is saved on this way out; that takes the Save
    // button.
    KeyedButton("Back", g, "pause_back", {330, -316}, {280, 56}, back);

    // Rebinding: keyboard, gamepad and wheel pages; overrides last until the game ends.
    auto* c = controls->transform();
    auto* rebind = Node("RebindPanel", c, kCenter, {0, 0}, kPageSize)->AddComponent<RebindPanel>();
    // One list of on-foot and driving actions serves all three device pages, so an action added
    // here gets a button on each. Its twelve entries make six rows, the last at 180 - 5 * 58 =
    // -110.
    const std::vector<std::string> onFoot{"Player/Interact", "Player/Jump",      "Player/Run",   "Player/Inventory",
                                          "Player/SkillPanel", "Player/DropItem", "Car/Exit",     "Car/HandBrake",
                                          "Car/Nos",          "Car/ChangeCamera", "Car/Horn",     "Car/StartStop"};
    rebind->keyboard = {RebindPage(rebind->transform(), "KeyboardPage", InputDevice::Keyboard, onFoot, panel)};
    rebind->gamePad = {RebindPage(rebind->transform(), "GamepadPage", InputDevice::GamePad, onFoot, panel)};
    rebind->g29 = {RebindPage(rebind->transform(), "WheelPage", InputDevice::Logitech, onFoot, panel)};
    engine::Ref<RebindPanel> rebindRef(rebind);
    const char* tabs[] = {"settings_keyboard", "settings_gamepad", "settings_wheel"};
    // The position in `tabs` is the index passed to the rebind panel, so the order must stay
    // keyboard, gamepad, wheel. The tabs stand at -280, 0 and 280, with 30 between them.
    for (int i = 0; i < 3; ++i)
        KeyedButton(tabs[i], c, tabs[i], {-280.0f + i * 280.0f, 260}, {250, 56}, [rebindRef, i] {
            if (rebindRef) rebindRef->SelectPanel(i);
        });
    // Goes back to the general page and leaves the settings open, unlike the general page's Back,
    // which runs the caller's function.
    KeyedButton("Back", c, "pause_back", {0, -330}, {250, 66}, [self] {
        if (self) self->SelectPanel(0);
    });
    // Added to the root after both pages and at full page size, so it lies over whichever of them
    // is showing.
    auto* overlay = Panel("RebindOverlay", root, kCenter, {0, 0}, kPageSize, Color(0, 0, 0, 0.85f));
    Keyed(Label("Text", overlay->transform(), T("settings_press_key"), 40, kCenter, {0, 0}, {800, 100}),
          "settings_press_key");
    overlay->gameObject()->SetActive(false);
    panel->overlayPanel = overlay->gameObject();
    // The general page stays active, so when the root is shown the page opens on entry 0 of
    // `panels`.
    controls->SetActive(false);
    pg->gameObject()->SetActive(false);
    return panel;
}

}  // namespace scenekit
