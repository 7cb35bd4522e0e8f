// The UI sounds, the menu music, the driving HUD and a language change as the
// scene builders lay them out: clicks sound, the menu plays its tunes, the
// clock shows once while driving, and labels follow a new language at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/hub/AudioEvents.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "scenes/Scenes.h"
#include "support/SceneTest.h"
#include "ui/audio/AudioComponents.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/UI_Manager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/settings/SettingsPanel.h"

namespace {

namespace fs = std::filesystem;

class UiSoundsTest : public carlot::test::SceneTest {
protected:
    UiSoundsTest() : SceneTest("carlot_ui_sounds") {}
    void SetUp() override {
        SceneTest::SetUp();
        StartedGame();
    }
    static void Town() {
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameScene));
        auto saver = [] { return engine::FindObjectOfType<GameSaver>(); };
        for (int i = 0; i < 300 && !(saver() && saver()->loadFinished()); ++i) Frames(6);
        Frames(2);
    }
    // The pause screen, opened as the escape key opens it in the town.
    static PausePanel* OpenPause() {
        UI_Manager* ui = engine::FindObjectOfType<UI_Manager>();
        if (!ui) {
            ADD_FAILURE() << "no UI manager in the town";
            return nullptr;
        }
        ui->ClickEscape();
        Frames(2);
        return engine::FindObjectOfType<PausePanel>();
    }
    // The text of the shown label at `path` under `root`.
    static std::string Shown(engine::Transform* root, const char* path) {
        auto* t = engine::UI::Find<engine::Text>(root, path);
        if (!t) return "(missing)";
        if (!t->gameObject()->activeInHierarchy()) return "(hidden)";
        return t->text;
    }
};

TEST_F(UiSoundsTest, TownButtonsClickThroughTheAudioManager) {
    Town();
    ASSERT_TRUE(EventManager::AudioEvents.AudioManager.IsSet());
    AudioManager* audio = EventManager::AudioEvents.AudioManager();
    ASSERT_NE(audio, nullptr);
    for (auto* source : {audio->cash.get(), audio->uiclick.get(), audio->confettiClip.get()}) {
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->clip);
        EXPECT_GT(source->clip->length(), 0.0f);
    }
    // Every button of the town's panels, shown or not, carries the click sound.
    int buttons = 0;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true)) {
        ++buttons;
        EXPECT_NE(b->gameObject()->GetComponent<UIButtonSound>(), nullptr) << b->gameObject()->name;
    }
    EXPECT_GT(buttons, 20);

    // A click on the pause panel's settings button sounds.
    auto* pause = OpenPause();
    ASSERT_TRUE(pause);
    EXPECT_FALSE(audio->uiclick->isPlaying());
    ASSERT_TRUE(engine::UI::Click(engine::UI::Find<engine::Button>(pause->transform(), "MainPage/Buttons/Settings")));
    EXPECT_TRUE(audio->uiclick->isPlaying());
    // The hub's cash channel reaches its source too.
    EventManager::AudioEvents.PlayCash.Invoke();
    EXPECT_TRUE(audio->cash->isPlaying());
}

TEST_F(UiSoundsTest, MenuPlaysItsTunesOneAfterAnother) {
    // A returning player: the menu stays up instead of starting the first game.
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    GameDataHandler::ResetForTests();
    engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::MainMenu));
    Frames(3);
    auto* music = engine::FindObjectOfType<MainMenuMusicPlayer>();
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->musicClips.size(), (size_t)MainMenuMusicPlayer::kRecentClips);
    ASSERT_TRUE(music->audioSource);
    EXPECT_TRUE(music->audioSource->isPlaying());
    ASSERT_TRUE(music->audioSource->clip);
    EXPECT_GT(music->audioSource->clip->length(), 10.0f);  // s: a tune, not a beep
    EXPECT_FLOAT_EQ(music->audioSource->volume, music->masterVolume);
    // When a tune ends the next one is another tune, not a replay.
    std::set<engine::AudioClip*> heard{music->audioSource->clip.get()};
    for (int i = 0; i < 5; ++i) {
        engine::AudioClip* before = music->audioSource->clip.get();
        music->audioSource->Stop();
        Frames(1);
        EXPECT_TRUE(music->audioSource->isPlaying());
        EXPECT_NE(music->audioSource->clip.get(), before);
        heard.insert(music->audioSource->clip.get());
    }
    EXPECT_GE(heard.size(), 5u);
    // The menu's buttons click too.
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true))
        EXPECT_NE(b->gameObject()->GetComponent<UIButtonSound>(), nullptr) << b->gameObject()->name;
}

TEST_F(UiSoundsTest, TheClockShowsOnceOnFootAndOnceWhileDriving) {
    Town();
    auto shownClocks = [] {
        int n = 0;
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
            if (t->gameObject()->name == "Clock" && t->gameObject()->activeInHierarchy()) ++n;
        return n;
    };
    struct Case {
        bool inCar;
        int clocks;
    } cases[] = {{false, 1}, {true, 1}, {false, 1}};
    for (const auto& c : cases) {
        EventManager::UIEvents.EnterCar.Invoke(c.inCar);
        Frames(2);
        EXPECT_EQ(shownClocks(), c.clocks) << (c.inCar ? "driving" : "on foot");
    }
}

TEST_F(UiSoundsTest, ASavedLanguageRelabelsTheShownPagesAtOnce) {
    Town();
    auto* pause = OpenPause();
    ASSERT_TRUE(pause);
    engine::Transform* p = pause->transform();
    ASSERT_TRUE(engine::UI::Click(engine::UI::Find<engine::Button>(p, "MainPage/Buttons/Settings")));
    Frames(1);
    auto* page = engine::FindObjectOfType<SettingsPanel>();
    ASSERT_TRUE(page && page->gameObject()->activeInHierarchy());
    engine::Transform* s = page->transform();
    EXPECT_EQ(Shown(s, "Title"), "Settings");

    // One step right from English is Turkish.
    ASSERT_TRUE(engine::UI::Click(engine::UI::Find<engine::Button>(s, "GeneralPage/Language/Next")));
    EXPECT_EQ(SettingsManager::Existing()->settings.languageIndex, 1);
    EXPECT_EQ(Shown(s, "Title"), "Settings");  // nothing applies before the save
    ASSERT_TRUE(engine::UI::Click(engine::UI::Find<engine::Button>(s, "GeneralPage/Save")));
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Turkish");

    // Shown labels of the settings page, in Turkish without a restart.
    struct Case {
        const char* path;
        const char* key;
    } onPage[] = {{"Title", "pause_settings_title"},
                  {"GeneralPage/Label_settings_quality", "settings_quality"},
                  {"GeneralPage/Label_settings_language", "settings_language"},
                  {"GeneralPage/Save/Label", "settings_save"},
                  {"GeneralPage/Back/Label", "pause_back"}};
    for (const auto& c : onPage) {
        EXPECT_EQ(Shown(s, c.path), engine::Localization::Get(c.key)) << c.path;
        EXPECT_NE(Shown(s, c.path), "(hidden)");
    }
    EXPECT_EQ(Shown(s, "GeneralPage/Save/Label"), "Kaydet");
    // The pause panel's own page, hidden while the settings show, reads Turkish when it returns.
    ASSERT_TRUE(engine::UI::Click(engine::UI::Find<engine::Button>(s, "GeneralPage/Back")));
    Frames(1);
    struct Case pauseTexts[] = {{"MainPage/Title", "pause_title"},
                                {"MainPage/Buttons/Resume/Label", "pause_resume"},
                                {"MainPage/Buttons/Settings/Label", "pause_settings"}};
    for (const auto& c : pauseTexts) EXPECT_EQ(Shown(p, c.path), engine::Localization::Get(c.key)) << c.path;
    EXPECT_EQ(Shown(p, "MainPage/Buttons/Resume/Label"), "Devam et");
}

}  // namespace
