/*
 * Steps the headless runtime through scene changes and checks what the player would see: the
 * loading panel, the active scene, the menu's notices, the pause buttons and the panels opened
 * over the town. A test either jumps straight in with LoadSceneNow or goes through a button or
 * SceneLoader::LoadScene, which puts the loading panel up. It then steps fixed frames until a
 * scene or panel state is reached. The loader, the game data, the time scale and the random stream
 * are shared by whatever scene is running, so several tests set or reset them before a load and
 * depend on that order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/hub/HubNotices.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "scenes/FramePace.h"
#include "scenes/Scenes.h"
#include "ui/input/InputManager.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/UI_Manager.h"
#include "support/SceneTest.h"

namespace {

namespace fs = std::filesystem;

// PanelShown and the step helpers all work on the current runtime and the current loader, so they
// stay valid across scene loads. One Step() is 1/30 s of game time, so Step(10) covers a third of
// a second.
class SceneFlowTest : public carlot::test::SceneTest {
protected:
    SceneFlowTest() : SceneTest("carlot_scene_flow", false) {}

    // Reads as false while no loader exists, so a false result alone does not prove that a load
    // has finished.
    static bool PanelShown() {
        return SceneLoader::Instance() && SceneLoader::Instance()->IsLoadingPanelShown();
    }

    // The default bound of 300 frames is ten seconds of game time. The panel is read again after
    // the loop, so a close on the very last step still counts as success.
    static bool StepUntilPanelClosed(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && PanelShown(); ++i) engine::Runtime::Current().Step(1.0f / 30.0f);
        return !PanelShown();
    }
    static void Step(int frames = 1) { engine::Runtime::Current().StepFrames(frames, 1.0f / 30.0f); }
};

TEST_F(SceneFlowTest, EveryGameSceneIsRegistered) {
    auto& rt = engine::Runtime::Current();
    const std::pair<HVScenes, const char*> scenes[] = {
        {HVScenes::GameEntry, "GameEntry"}, {HVScenes::MainMenu, "MainMenu"},
        {HVScenes::GameScene, "GameScene"}, {HVScenes::DragRace, "DragRace"},
        {HVScenes::TopSpeed, "TopSpeed"},   {HVScenes::TopSpeed2, "TopSpeed2"},
    };
    // EXPECT rather than ASSERT, so one unregistered scene does not hide the result for the rest.
    for (auto& [index, name] : scenes) {
        EXPECT_TRUE(rt.HasScene(static_cast<int>(index))) << name;
        EXPECT_EQ(rt.SceneName(static_cast<int>(index)), name);
    }
}

TEST_F(SceneFlowTest, NewPlayerGoesFromEntryToMenuToTownBehindTheLoadingPanel) {
    engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameEntry));
    ASSERT_NE(SceneLoader::Instance(), nullptr);
    EXPECT_FALSE(PanelShown());

    // No sign-in is kept yet: the entry screen offers the guest button.
    engine::Button* guest = nullptr;
    // The button can exist before it is active, so both are polled, for at most 300 steps.
    for (int i = 0; i < 300; ++i) {
        auto* canvas = engine::GameObject::Find("EntryCanvas");
        guest = canvas ? engine::UI::Find<engine::Button>(canvas->transform(), "Box/Inner/Guest") : nullptr;
        if (guest && guest->gameObject()->activeInHierarchy()) break;
        // An inactive button is dropped again, so a non-null guest after the loop means one the
        // player could really click.
        guest = nullptr;
        Step();
    }
    ASSERT_NE(guest, nullptr);
    // The entry scene must still be active here: showing the button does not move the player on,
    // the click does.
    EXPECT_EQ(Active(), static_cast<int>(HVScenes::GameEntry));
    ASSERT_TRUE(engine::UI::Click(guest));

    ASSERT_TRUE(StepUntilScene(static_cast<int>(HVScenes::MainMenu)));
    EXPECT_TRUE(PanelShown());
    SceneLoader* loader = SceneLoader::Instance();
    const std::string firstTip = loader->tipText->text;
    EXPECT_FALSE(firstTip.empty());

    // The menu reads the (empty) save and sends the new player on, the panel never dropping.
    for (int i = 0; i < 300 && Active() != static_cast<int>(HVScenes::GameScene); ++i) {
        EXPECT_TRUE(PanelShown()) << "frame " << i;
        Step();
    }
    ASSERT_EQ(Active(), static_cast<int>(HVScenes::GameScene));
    // The same pointer after two scene changes shows that the loader was carried over and not
    // built anew.
    EXPECT_EQ(SceneLoader::Instance(), loader);  // kept across both loads
    // The town's saver closes the panel once its load has run (a few seconds of game time).
    Step(3);
    EXPECT_TRUE(PanelShown());
    ASSERT_TRUE(StepUntilPanelClosed());
    ASSERT_NE(engine::FindObjectOfType<GameSaver>(), nullptr);
    EXPECT_TRUE(engine::FindObjectOfType<GameSaver>()->loadFinished());
    EXPECT_EQ(loader->loadingTxt->text, engine::Localization::Get("ui_loading"));

    auto* ui = engine::FindObjectOfType<UI_Manager>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->state, UI_Manager::State::GamePanel);
    EXPECT_EQ(ui->mainState, UI_Manager::MainState::Game);
    EXPECT_EQ(engine::FindObjectsOfType<UI_Manager>().size(), 1u);
}

TEST_F(SceneFlowTest, ScenesDrawTheirOwnTipAndBackground) {
    engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameScene));
    Step(2);
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->tips);
    // Taken by value, so the expected texts and sprite names do not depend on the loader's own
    // lists while scenes change.
    const auto tips = loader->tips->list;
    const auto bgs = loader->loadingBGs;
    // With a single entry each draw would match and the comparison below would prove nothing.
    ASSERT_GE(tips.size(), 2u);
    ASSERT_GE(bgs.size(), 2u);

    // The scenes draw numbers of their own while they build (the drag
    // strip's hour and finish line): each load starts from a seed of its own.
    std::vector<std::pair<int, int>> expected;
    // Repeats the draws LoadScene is expected to make from the same seed: first the tip, then the
    // background. Both come from one stream, so swapping the two calls, in this loop or in the
    // loader, gives different indices. The results index the lists directly, which relies on the
    // upper bound being exclusive.
    for (int i = 0; i < 3; ++i) {
        engine::Random::InitState(2024 + i);
        const int t = engine::Random::Range(0, (int)tips.size());
        const int b = engine::Random::Range(0, (int)bgs.size());
        expected.push_back({t, b});
    }
    const int targets[] = {static_cast<int>(HVScenes::DragRace), static_cast<int>(HVScenes::TopSpeed),
                           static_cast<int>(HVScenes::GameScene)};
    for (int i = 0; i < 3; ++i) {
        // Must come directly before LoadScene, as a draw in between would shift both picks. The
        // three loads use the seeds 2024, 2025 and 2026.
        engine::Random::InitState(2024 + i);
        loader->LoadScene(targets[i]);
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(loader->tipText->text, tips[expected[i].first]);
        // Ties the shown text to its key as well as its place in the list: index 3 must read as
        // loading_tip_3.
        EXPECT_EQ(loader->tipText->text,
                  engine::Localization::Get("loading_tip_" + std::to_string(expected[i].first)));
        ASSERT_TRUE(loader->panelBG->sprite);
        EXPECT_EQ(loader->panelBG->sprite->name, bgs[expected[i].second].name);
        EXPECT_TRUE(StepUntilScene(targets[i]));
        // Waiting for the panel to close here means the next round's PanelShown check sees a newly
        // opened panel, not one left over.
        EXPECT_TRUE(StepUntilPanelClosed());  // each scene's closer or saver
    }
}

// A window's loop behind the town's loading panel: the load's game-time
// waits (seconds of them) are stepped at 60 steps a game second without
// waiting for the clock, and few of those frames are drawn; the first frame
// after it is drawn and paced by the clock again. A run of a set number of
// frames keeps the wall clock throughout.
TEST_F(SceneFlowTest, TheTownLoadsAheadOfTheWallClockAtSixtyStepsAGameSecond) {
    // The tallies of one load. The flags start at their failing values, so a load that returns
    // early without a loader fails the closed check.
    struct Load {
        int frames = 0, drawn = 0, ahead = 0, offStep = 0;
        bool closed = false, drawnAfter = false, aheadAfter = true;
    };
    // The pace is passed by value, so each run works on its own state. The town is loaded directly
    // first because that brings up the loader, then the game data is replaced, and only then does
    // LoadScene raise the panel.
    auto load = [](FramePace pace) {
        Load l;
        // A new game, from a town that never loaded (a loaded one saves as it goes).
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameScene));
        if (!SceneLoader::Instance()) return l;
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        SceneLoader::Instance()->LoadScene(static_cast<int>(HVScenes::GameScene));
        // Bounded by game time: a run paced by the wall clock takes as many
        // frames as the machine manages in the load's seconds.
        double stepped = 0;
        // Ends at 120 s of game time, or at five million frames should the steps be too tiny to
        // add up to that.
        for (; stepped < 120.0 && l.frames < 5000000 && PanelShown(); ++l.frames) {
            const float dt = pace.NextDt();
            stepped += dt;
            if (pace.catchingUp()) ++l.ahead;
            // The first frame is left out, since its step may still come from the clock. The exact
            // float comparison is intended: the pace should hand back the constant itself.
            if (l.frames > 0 && dt != FramePace::kLoadingStep) ++l.offStep;
            engine::Runtime::Current().Step(dt);
            if (pace.DrawThisFrame()) ++l.drawn;
        }
        l.closed = !PanelShown();
        l.drawnAfter = pace.DrawThisFrame();
        // catchingUp is read after NextDt, as in the loop, so this reports on the first frame
        // after the panel closed.
        pace.NextDt();
        l.aheadAfter = pace.catchingUp();
        return l;
    };
    const Load window = load(FramePace());
    ASSERT_TRUE(window.closed);
    // At 60 steps a game second, more than 180 frames means the load took over three seconds of
    // game time.
    EXPECT_GT(window.frames, 60 * 3);
    EXPECT_EQ(window.offStep, 0);
    EXPECT_GE(window.ahead, window.frames - 2);  // the frame that builds the town steps by the clock
    EXPECT_LT(window.drawn, window.frames / 4);
    EXPECT_GE(window.drawn, 1);
    EXPECT_TRUE(window.drawnAfter);
    EXPECT_FALSE(window.aheadAfter);

    const Load counted = load(FramePace(0.0f, false));
    ASSERT_TRUE(counted.closed);
    EXPECT_EQ(counted.ahead, 0);
    EXPECT_EQ(counted.drawn, counted.frames);

    const Load fixed = load(FramePace(0.05f));
    ASSERT_TRUE(fixed.closed);
    EXPECT_EQ(fixed.ahead, 0);
    EXPECT_EQ(fixed.drawn, fixed.frames);
    // A 0.05 s step is three times 1/60 s, so about a third of the frames is expected: 300 would
    // become about 100, well under the half allowed.
    EXPECT_LT(fixed.frames, window.frames / 2);  // bigger steps, fewer frames
}

TEST_F(SceneFlowTest, StartedGameStopsAtTheMenuAndContinues) {
    {
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        GameDataHandler::SetGameData(data);
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        // Drops the data held in memory, so the firstLogin value checked below has to come from
        // the save files.
        GameDataHandler::ResetForTests();
    }
    // A player at a window: the menu waits for the button (headless runs go on).
    const bool headless = engine::Application::isHeadless;
    // The flag is global, so it is put back right after the steps. No ASSERT stands in between, as
    // one would leave the test early with the flag still changed.
    engine::Application::isHeadless = false;
    engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::MainMenu));
    Step(10);
    engine::Application::isHeadless = headless;
    EXPECT_EQ(Active(), static_cast<int>(HVScenes::MainMenu));
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(GameDataHandler::GetGameData());
    EXPECT_EQ(GameDataHandler::GetGameData()->firstLogin, 1);
    auto* cont = engine::GameObject::Find("Continue");
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(cont->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(StepUntilScene(static_cast<int>(HVScenes::GameScene)));
}

TEST_F(SceneFlowTest, TheMenuSaysWhatTheLoadDidWithADamagedOrNewerSave) {
    // damage runs on a complete save just written, says is a part of the expected notice, and
    // canContinue is whether the Continue button may be pressed.
    struct Case {
        const char* name;
        void (*damage)();
        const char* says;
        bool canContinue;
    };
    const Case cases[] = {
        {"main file torn",
         [] {
             engine::File::WriteAllText(SaveManager::MainPath(), "torn");
             // The backup goes too, so the load cannot fall back on it and has to use the part
             // files.
             engine::File::Delete(SaveManager::BackupPath(SaveManager::MainPath()));
         },
         "rebuilt from its part files", true},
        {"newer format",
         [] {
             auto marker = engine::Json::parse(*engine::File::ReadAllText(SaveManager::CommitPath()));
             // Only the format number is raised, to one above what this build writes; the rest of
             // the marker stays as saved.
             marker["format"] = SaveManager::kFormatVersion + 1;
             engine::File::WriteAllText(SaveManager::CommitPath(), marker.dump());
         },
         "newer version of the game", false},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty data folder, so the files torn or removed by one case
        // cannot affect the next.
        Reset();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        RegisterAllScenes();
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        GameDataHandler::SetGameData(data);
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        GameDataHandler::ResetForTests();
        // Comes after the save, because the newer-format case reads the commit marker and
        // dereferences the result, and before the menu loads, because the menu is what reads the
        // files.
        c.damage();
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::MainMenu));
        Step(10);
        // The headless flag is left alone here, unlike in the test above, yet the menu is still
        // expected to stay put and show its notice.
        EXPECT_EQ(Active(), static_cast<int>(HVScenes::MainMenu)) << c.name;
        auto* notice = engine::GameObject::Find("Status");
        ASSERT_NE(notice, nullptr) << c.name;
        EXPECT_NE(notice->GetComponent<engine::Text>()->text.find(c.says), std::string::npos) << c.name;
        auto* cont = engine::GameObject::Find("Continue");
        ASSERT_NE(cont, nullptr) << c.name;
        EXPECT_EQ(cont->GetComponent<engine::Button>()->interactable, c.canContinue) << c.name;
    }
}

TEST_F(SceneFlowTest, PauseButtonsPerScene) {
    struct Case {
        HVScenes scene;
        GameMode mode;
        bool save, menu, turnCity, respawn;
    };
    // Only the town offers saving and the main menu, while the race scenes offer the way back to
    // the city instead. Respawn is missing only on the drag strip.
    const Case cases[] = {
        {HVScenes::GameScene, GameMode::Normal, true, true, false, true},
        {HVScenes::DragRace, GameMode::DragRace, false, false, true, false},
        {HVScenes::TopSpeed, GameMode::TopSpeed, false, false, true, true},
        {HVScenes::TopSpeed2, GameMode::TopSpeed, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scene));
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(c.scene));
        Step(2);
        auto* ui = engine::FindObjectOfType<UI_Manager>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->gameMode, c.mode);
        ui->ClickEscape();
        ASSERT_EQ(ui->mainState, UI_Manager::MainState::Pause);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        PausePanel* p = ui->pausePanel.get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->saveButton->activeSelf(), c.save);
        EXPECT_EQ(p->mainMenuBttn->activeSelf(), c.menu);
        EXPECT_EQ(p->turnCityBttn->activeSelf(), c.turnCity);
        EXPECT_EQ(p->respawn->activeSelf(), c.respawn);
        // The second escape leaves the pause and sets the time scale back to 1. The scale is
        // global, so without this the next scene in the table would start with its time stopped.
        ui->ClickEscape();
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

TEST_F(SceneFlowTest, TownPanelsOpenThroughTheHub) {
    engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameScene));
    Step(2);
    auto* ui = engine::FindObjectOfType<UI_Manager>();
    ASSERT_NE(ui, nullptr);
    // The state is checked with no step in between, so the panel has to switch inside Invoke
    // itself, not on a later frame.
    EventManager::UIEvents.OpenPanelEvent.Invoke(
        BaseUIPanel::PanelID::InfoPanel, std::any(InfoPanel::Info("Paint Shop", "No car in the area.")));
    EXPECT_EQ(ui->state, UI_Manager::State::InfoPanel);
    auto* title = engine::GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    auto* ok = engine::GameObject::Find("Ok");
    ASSERT_NE(ok, nullptr);
    ok->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(ui->state, UI_Manager::State::GamePanel);

    // One event drives two things that must stay in step: the panel shown and the input type.
    // Leaving the car has to restore both.
    EventManager::UIEvents.EnterCar.Invoke(true);
    EXPECT_EQ(ui->state, UI_Manager::State::DrivePanel);
    EXPECT_EQ(InputManager::Instance()->currentInputType(), InputManager::InputType::Car);
    EventManager::UIEvents.EnterCar.Invoke(false);
    EXPECT_EQ(ui->state, UI_Manager::State::GamePanel);
    EXPECT_EQ(InputManager::Instance()->currentInputType(), InputManager::InputType::Player);

    EventManager::NewNotification.Invoke("hello", 1.0f);
    auto* list = engine::GameObject::Find("Notifications");
    ASSERT_NE(list, nullptr);
    // Exactly one entry: the panel and car events above must not have left notifications of their
    // own.
    EXPECT_EQ(list->transform()->childCount(), 1);
}

}  // namespace
