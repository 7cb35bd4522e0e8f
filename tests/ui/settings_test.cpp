/*
 * Follows the settings record from its JSON file to the engine and back, then checks the panel,
 * steppers and sounds around it. The first SettingsManager::Instance() call loads the file, or
 * writes the defaults when there is none, applies the values and raises UpdateSettings;
 * SaveSettings writes, applies and raises again. A test must therefore prepare LANG, the file,
 * scene objects and listeners before that first call. The hub's channels and the engine's statics
 * outlive a test, so tests that touch them reset the world on both sides.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InputTestWorld.h"
#include "base/hub/AudioEvents.h"
#include "base/hub/HubCommands.h"
#include "base/hub/HubPaths.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/PostProcessing.h"
#include "ui/audio/AudioComponents.h"
#include "ui/localization/LanguageSenteces.h"
#include "ui/settings/Language.h"
#include "ui/settings/SettingsPanel.h"
#include "support/ProcessState.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetInputWorld(); }
    void TearDown() override {
        ResetInputWorld();
        // setenv changes the whole process, so a language left here would decide the first-run
        // languageIndex of the next test.
        unsetenv("LANG");
    }
    std::string SettingsPath() const { return EventManager::GetSettingsSaveJson(); }
    // Has to run before the first Instance() call, which is what reads the file.
    void Write(const std::string& text) const {
        engine::Directory::CreateDirectory(EventManager::GetGameSavePath());
        engine::File::WriteAllText(SettingsPath(), text);
    }
    TempDataDir dir;
};

// LANG is C because the first run stores the device language: under a German setting the text
// would hold languageIndex 2, not 0.
TEST_F(SettingsTest, FirstRunWritesTheDefaultsInFieldOrder) {
    setenv("LANG", "C", 1);
    auto* m = SettingsManager::Instance();
    ASSERT_TRUE(m);
    auto text = engine::File::ReadAllText(SettingsPath());
    ASSERT_TRUE(text);
    // One string compare pins key order and number format together. Floats are written at double
    // precision, so 0.7f appears as 0.699999988079071, and a whole float keeps its .0 while
    // integers have none.
    EXPECT_EQ(*text,
              "{\"qualityIndex\":1,\"shadows\":true,\"fps\":60,\"bloom\":true,\"vibration\":true,\"languageIndex\":0,"
              "\"mouseSensitivity\":8.0,\"renderScale\":1.0,\"mainVolume\":1.0,\"musicVolume\":0.699999988079071,"
              "\"effectVolume\":0.6000000238418579,\"carInVolume\":0.6000000238418579,"
              "\"carOutVolume\":0.6000000238418579}");
    // The default multiplier 0.01 times mouse sensitivity 8.0 times 2.
    EXPECT_FLOAT_EQ(m->settings.DrivePanelSensitivityMultiplier(), 0.16f);
}

// Each value set here differs from its default, so a field that reading skipped would come back as
// the default and the two texts would differ.
TEST_F(SettingsTest, RoundTripKeepsEverySavedFieldAndDropsTheDriveMultiplier) {
    SettingsManager::Settings s;
    s.qualityIndex = 2;
    s.shadows = false;
    s.fps = 120;
    s.bloom = false;
    s.vibration = false;
    s.languageIndex = 16;
    s.mouseSensitivity = 3.5f;
    s.renderScale = 0.75f;
    s.mainVolume = 0.25f;
    s.musicVolume = 0.5f;
    s.effectVolume = 0.125f;
    s.carInVolume = 0.375f;
    s.carOutVolume = 0.875f;
    s.SetDrivePanelSensitivityMultiplier(0.05f);
    SettingsManager::Settings back;
    ASSERT_TRUE(SettingsManager::FromFileText(SettingsManager::ToFileText(s), back));
    EXPECT_EQ(SettingsManager::ToFileText(back), SettingsManager::ToFileText(s));
    EXPECT_FLOAT_EQ(back.drivePanelMultiplierRaw(), 0.01f);
    EXPECT_EQ(SettingsManager::ToFileText(s).find("drive"), std::string::npos);
}

// Sensitivity 10 is saved and survives, the 0.05 is not: the product after the reload is 0.01 * 10
// * 2 = 0.2. Loading has to put the default back although the manager lives on.
TEST_F(SettingsTest, DriveMultiplierIsBackToItsDefaultAfterAReload) {
    auto* m = SettingsManager::Instance();
    m->settings.mouseSensitivity = 10.0f;
    m->settings.SetDrivePanelSensitivityMultiplier(0.05f);
    m->SaveSettings();
    m->LoadSettings();
    EXPECT_FLOAT_EQ(m->settings.DrivePanelSensitivityMultiplier(), 0.01f * 10.0f * 2.0f);
}

// The loop uses only the static lookup and creates no manager, so the Instance() call further down
// still counts as a first run. ko_KR and C end at 0, English.
TEST_F(SettingsTest, DeviceLanguageOnTheFirstRun) {
    struct Case {
        const char* lang;
        int index;
    };
    // The platform says Greek, Arabic, Swedish, Norwegian: the game's tables say Greece, Arabian, Sweden, Norway.
    const Case cases[] = {{"tr_TR.UTF-8", 1}, {"el_GR.UTF-8", 8},  {"ar_EG.UTF-8", 10}, {"sv_SE.UTF-8", 17},
                          {"nb_NO.UTF-8", 18}, {"pt_BR.UTF-8", 13}, {"ko_KR.UTF-8", 0},  {"C", 0}};
    for (const auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(SettingsManager::DeviceLanguageIndex(), c.index) << c.lang;
    }
    setenv("LANG", "de_DE.UTF-8", 1);
    auto* m = SettingsManager::Instance();
    EXPECT_EQ(m->settings.languageIndex, 2);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "German");
}

// LanguageName and the engine's current language have to agree letter for letter, Brazillian
// included. The indexes 22 and -1 give English in both places.
TEST_F(SettingsTest, LanguageNamesAreTheTablesSpellings) {
    struct Case {
        int index;
        const char* name;
    };
    const Case cases[] = {{0, "English"},     {1, "Turkish"}, {8, "Greece"},     {10, "Arabian"},
                          {16, "Brazillian"}, {17, "Sweden"}, {18, "Norway"},    {21, "Ukrainian"},
                          {22, "English"},    {-1, "English"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(LanguageName(c.index), c.name);
        SettingsHelper::SetLanguage(c.index);
        EXPECT_EQ(engine::Localization::CurrentLanguage(), c.name);
    }
    // LanguageFromName accepts the tables' spelling, here Greece; a name from the platform has to
    // go through LanguageFromSystemName.
    EXPECT_EQ(LanguageFromName("Greek"), std::nullopt);
    EXPECT_EQ(LanguageFromSystemName("Greek"), Language::Greece);
}

// The -1 becomes 3 in the record itself and not only in the engine, so a later save writes 3. A
// file with just two of the fields is still accepted.
TEST_F(SettingsTest, StoredQualityMinusOneAppliesAsThree) {
    Write(R"({"qualityIndex":-1,"fps":90})");
    auto* m = SettingsManager::Instance();
    EXPECT_EQ(m->settings.qualityIndex, 3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(engine::Application::targetFrameRate, 90);
}

TEST_F(SettingsTest, ApplyReachesTheEngineAndAnnouncesTheRecord) {
    auto* bloomGo = engine::CreateGameObject("Post");
    bloomGo->tag = "Bloom";
    auto bloom = bloomGo->AddComponent<engine::Volume>()->profile->Add<engine::Bloom>();
    Write(R"({"qualityIndex":0,"shadows":false,"fps":30,"bloom":false,"vibration":false,"languageIndex":1,
              "renderScale":0.5,"mainVolume":0.3,"musicVolume":0.2,"effectVolume":0.1})");
    int announced = 0;
    EventManager::UpdateSettings.Add(&announced, [&announced](SettingsManager::Settings*) { ++announced; });
    auto* m = SettingsManager::Instance();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(engine::QualitySettings::effectiveRenderScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::QualitySettings::effectiveShadowDistance(), 0.0f);
    EXPECT_EQ(engine::Application::targetFrameRate, 30);
    EXPECT_FALSE(bloom->active);
    EXPECT_FALSE(engine::HapticsSwitch::enabled);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.3f);
    EXPECT_FLOAT_EQ(SettingsHelper::MusicVolume, 0.2f);
    EXPECT_FLOAT_EQ(SettingsHelper::EffectVolume, 0.1f);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Turkish");
    // Editing the record does not reach the engine by itself; SaveSettings carries the edits over
    // and makes the second announcement.
    m->settings.qualityIndex = 2;
    m->settings.shadows = true;
    m->settings.bloom = true;
    m->SaveSettings();
    EXPECT_EQ(announced, 2);
    EXPECT_FLOAT_EQ(engine::QualitySettings::effectiveShadowDistance(), 20.0f);
    EXPECT_TRUE(bloom->active);
}

// The texts fail in different ways: the first is not JSON, the second is JSON but not an object,
// the third gives a known key a value of the wrong type.
TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAndReplacedByTheDefaults) {
    setenv("LANG", "C", 1);
    for (const char* bad : {"{not json", "[1,2]", R"({"fps":"fast"})"}) {
        // Drops the manager of the previous round, so that Instance() loads again instead of
        // handing back the old one.
        carlot::test::ResetProcessState();
        // A value the defaults do not use, so the 60 below proves that they were applied.
        engine::Application::targetFrameRate = -1;
        Write(bad);
        auto* m = SettingsManager::Instance();
        EXPECT_EQ(m->settings.fps, 60) << bad;
        EXPECT_EQ(engine::Application::targetFrameRate, 60) << bad;
        EXPECT_EQ(engine::File::ReadAllText(SettingsPath() + ".unreadable").value_or(""), bad);
        SettingsManager::Settings again;
        EXPECT_TRUE(SettingsManager::FromFileText(engine::File::ReadAllText(SettingsPath()).value_or(""), again));
    }
}

// The listener joins after the first manager has loaded, so the count covers only what the second
// one does.
TEST_F(SettingsTest, ADuplicateManagerNeitherLoadsNorApplies) {
    auto* first = SettingsManager::Instance();
    int announced = 0;
    EventManager::UpdateSettings.Add(&announced, [&announced](SettingsManager::Settings*) { ++announced; });
    auto* second = engine::CreateGameObject("Another")->AddComponent<SettingsManager>();
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(SettingsManager::Instance(), first);
    (void)second;
}

TEST(SettingsSteppers, QualityAndFrameRateSteps) {
    struct Q {
        int from, step, to;
    };
    for (const Q& q : {Q{0, -1, 3}, Q{0, 0, 0}, Q{3, 1, 0}, Q{1, 1, 2}, Q{2, -1, 1}})
        EXPECT_EQ(SettingsPanel::NextQuality(q.from, q.step), q.to) << q.from << " " << q.step;
    struct F {
        int from, step, to;
    };
    // Indexes run from 1 to 4. From 1, a step of -1 gives 4 and -3 gives 2, but -5 gives 1, where
    // counting round four places would give 4.
    for (const F& f : {F{1, -1, 4}, F{4, 1, 1}, F{2, 1, 3}, F{2, -1, 1}, F{1, -5, 1}, F{1, -3, 2}})
        EXPECT_EQ(SettingsPanel::NextFpsIndex(f.from, f.step), f.to) << f.from << " " << f.step;
}

TEST(SettingsSteppers, SelectionWrapsAndShowsOneText) {
    ResetInputWorld();
    auto* go = engine::CreateGameObject("Sel");
    auto* sel = go->AddComponent<UISettingSelection>();
    for (int i = 0; i < 4; ++i) sel->settingTexts.push_back(engine::CreateGameObject("t", go->transform()));
    struct Step {
        int step, index;
    };
    // Four texts and a start value of 5 give 5 mod 4 = 1. The steps then go 1 - 1 = 0, 0 - 1 = 3,
    // 3 + 1 = 0 and 0 + 2 = 2.
    sel->Init(5);
    EXPECT_EQ(sel->index, 1);
    for (const Step& s : {Step{-1, 0}, Step{-1, 3}, Step{1, 0}, Step{2, 2}}) {
        sel->NextSetting(s.step);
        EXPECT_EQ(sel->index, s.index);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sel->settingTexts[i]->activeSelf(), i == s.index);
    }
    ResetInputWorld();
}

// The panel works on the manager's own record, not on a copy, so unsaved edits are already visible
// to other readers of that record.
TEST_F(SettingsTest, PanelEditsTheLiveRecordAndSaveWritesIt) {
    auto* m = SettingsManager::Instance();
    auto* panel = engine::CreateGameObject("Page")->AddComponent<SettingsPanel>();
    panel->SelectFPS(-1);  // 60 -> 30
    panel->SelectQuality(1);
    panel->SelectMouseSensitivity(12.0f);
    panel->SelectMainVolume(0.4f);
    EXPECT_EQ(m->settings.fps, 30);
    EXPECT_EQ(m->settings.qualityIndex, 2);
    EXPECT_FLOAT_EQ(m->settings.mouseSensitivity, 12.0f);  // at once
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1.0f);  // only after saving
    panel->Save();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.4f);
    SettingsManager::Settings onDisk;
    ASSERT_TRUE(SettingsManager::FromFileText(engine::File::ReadAllText(SettingsPath()).value_or(""), onDisk));
    EXPECT_EQ(onDisk.fps, 30);
    EXPECT_FLOAT_EQ(onDisk.mainVolume, 0.4f);
}

TEST(MenuMusic, NoClipReturnsWhileAmongTheLastFourAndFewClipsStillPlay) {
    for (int clips : {1, 3, 4, 5, 8}) {
        ResetInputWorld();
        engine::Random::InitState(7);
        auto* go = engine::CreateGameObject("Music");
        auto* src = go->AddComponent<engine::AudioSource>();
        auto* player = go->AddComponent<MainMenuMusicPlayer>();
        player->audioSource = src;
        for (int i = 0; i < clips; ++i)
            player->musicClips.push_back({engine::AudioClip::CreateTone("m" + std::to_string(i), 220.0f + i, 0.1f), 0.5f});
        std::vector<engine::AudioClip*> played;
        for (int n = 0; n < 30; ++n) {
            player->PlayRandomMusic();
            played.push_back(src->clip.get());
            EXPECT_FLOAT_EQ(src->volume, 0.34f * 0.5f);
        }
        // A clip must differ from the window - 1 plays after it. With 8 clips some choice remains,
        // with 4 the order becomes a fixed rotation, and a single clip may repeat at once.
        const int window = std::min(clips, 4);
        for (size_t i = 0; i < played.size(); ++i)
            for (size_t j = i + 1; j < played.size() && j < i + (size_t)window; ++j)
                EXPECT_NE(played[i], played[j]) << clips << " clips, plays " << i << " and " << j;
    }
    ResetInputWorld();
}

// The test and UIButtonSound listen on the same onClick, each under its own owner. After the sound
// leaves, the second press raises clicks to 2 while sounds stays at 1.
TEST(ButtonSound, DisablingRemovesOnlyItsOwnListener) {
    ResetInputWorld();
    int clicks = 0, sounds = 0;
    EventManager::AudioEvents.PlayUIClick.Add(&sounds, [&sounds] { ++sounds; });
    auto* go = engine::CreateGameObject("Button");
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.Add(button, [&clicks] { ++clicks; });
    auto* sound = go->AddComponent<UIButtonSound>();
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 1);
    sound->SetEnabled(false);
    button->Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(sounds, 1);
    ResetInputWorld();
}

TEST(AudioManagerChannels, RegistersWhileEnabledAndPlaysTheClick) {
    ResetInputWorld();
    auto* go = engine::CreateGameObject("Audio");
    auto* am = go->AddComponent<AudioManager>();
    auto* click = engine::CreateGameObject("Click")->AddComponent<engine::AudioSource>();
    click->clip = engine::AudioClip::CreateTone("click", 800.0f, 0.05f);
    // Assigned after the manager has registered, so the source must be looked up when the click is
    // raised, not when the component is added.
    am->uiclick = click;
    ASSERT_TRUE(EventManager::AudioEvents.AudioManager.IsSet());
    EXPECT_EQ(EventManager::AudioEvents.AudioManager(), am);
    EventManager::AudioEvents.PlayUIClick.Invoke();
    EXPECT_TRUE(click->isPlaying());
    EXPECT_GE(click->pitch, 0.9f);
    EXPECT_LE(click->pitch, 1.1f);
    am->SetEnabled(false);
    EXPECT_FALSE(EventManager::AudioEvents.AudioManager.IsSet());
    EXPECT_FALSE(EventManager::AudioEvents.PlayUIClick.IsSet());
    ResetInputWorld();
}

}  // namespace
