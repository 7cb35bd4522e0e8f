/*
 * Drives a scene loader, its helper components and the game's entry screen through frames stepped
 * by hand. LoadScene changes the panel, the texts and the time scale at once, while the active
 * scene changes only on a later Step, so the tests check the two moments apart. The runtime with
 * its scene table, the loader singleton and the log switch are shared by the whole process, so the
 * fixture resets them around each test and a loader must be built after that reset. The entry
 * screen tests reuse the same scenes: 0 is where they start, 1 the menu and 2 the game.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/scene/GameEntryer.h"
#include "core/user/HVUserData.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/scene/SceneLoaderCanvas.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "support/ProcessState.h"

namespace {

struct Loader {
    SceneLoader* loader;
    engine::GameObject* panel;
};

// Builds a loader by hand. AddComponent already runs the singleton check, so the references are
// filled in after it and the loader must not need them before LoadScene or a later frame. The
// panel starts inactive, so a test that finds it active knows the load showed it.
Loader MakeLoader(std::vector<std::string> tips, int backgrounds) {
    auto* root = engine::CreateGameObject("SceneLoader");
    auto* panel = engine::CreateGameObject("LoadingPanel", root->transform());
    panel->SetActive(false);
    auto text = [panel](const char* name) {
        return engine::CreateGameObject(name, panel->transform())->AddComponent<engine::Text>();
    };
    SceneLoader* l = root->AddComponent<SceneLoader>();
    l->loadingPanel = panel;
    l->panelBG = panel->AddComponent<engine::Image>();
    l->loadingTxt = text("Status");
    l->tipText = text("Tip");
    l->ProcessText = text("Process");
    l->tips = std::make_shared<StringLibrary>();
    l->tips->list = std::move(tips);
    // The names run from bg0 upwards, so the name of the sprite on the panel tells which index was
    // drawn.
    for (int i = 0; i < backgrounds; ++i)
        l->loadingBGs.push_back({"bg" + std::to_string(i), 0.1f * i, 0.0f, 0.0f, nullptr});
    return {l, panel};
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // Scenes are registered after the reset because they belong to the current runtime. Their
    // builders are empty, so nothing in them closes the loading panel.
    void SetUp() override {
        Reset();
        auto& rt = engine::Runtime::Current();
        for (int i = 0; i <= 2; ++i) rt.RegisterScene(i, "Scene" + std::to_string(i), [] {});
    }
    void TearDown() override { Reset(); }
    // The log is switched off last, so a test that needs it on must enable it itself.
    static void Reset() {
        carlot::test::ResetProcessState();
        engine::Debug::SetEnabled(false);
    }
    // One frame is 0.1 s, so Step(5) is half a second of game time.
    static void Step(int frames = 1) { engine::Runtime::Current().StepFrames(frames, 0.1f); }
};

TEST_F(SceneLoaderTest, LoadResetsTimeShowsThePanelAndKeepsTheLoader) {
    Loader l = MakeLoader({"tip"}, 1);
    // Stands for a paused game: if the load kept a scale of zero, the new scene would start
    // frozen.
    engine::Time::timeScale = 0.0f;
    l.loader->LoadScene(static_cast<int>(HVScenes::GameScene));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(l.panel->activeSelf());
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
    ASSERT_EQ(SceneLoader::Instance(), l.loader);
    EXPECT_TRUE(l.loader->IsLoadingPanelShown());  // until a closer runs
}

// The expected draws are made first from seed 42, then the seed is set again and the loader has to
// repeat them. This holds only if each load takes exactly two numbers, the tip before the
// background; one extra draw or a swapped order shifts everything after it.
TEST_F(SceneLoaderTest, EachLoadDrawsItsOwnTipThenBackground) {
    const std::vector<std::string> tips = {"t0", "t1", "t2", "t3", "t4"};
    Loader l = MakeLoader(tips, 3);
    engine::Random::InitState(42);
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 4; ++i) {
        // The upper bound is exclusive: 0 to 4 for the five tips, 0 to 2 for the three
        // backgrounds.
        const int tip = engine::Random::Range(0, 5);
        const int bg = engine::Random::Range(0, 3);
        expected.push_back({tip, bg});
    }
    engine::Random::InitState(42);
    for (int i = 0; i < 4; ++i) {
        // Goes 1, 2, 1, 2, so each load leaves the scene that is active.
        l.loader->LoadScene(1 + i % 2);
        EXPECT_EQ(l.loader->tipText->text, tips[expected[i].first]);
        ASSERT_TRUE(l.loader->panelBG->sprite);
        EXPECT_EQ(l.loader->panelBG->sprite->name, "bg" + std::to_string(expected[i].second));
        Step();
        EXPECT_TRUE(l.panel->activeSelf());
    }
}

TEST_F(SceneLoaderTest, EmptyTipsOrBackgroundsDoNotStopTheLoad) {
    struct Case {
        const char* name;
        bool noLibrary;
        std::vector<std::string> tips;
        int backgrounds;
    };
    const Case cases[] = {{"no tips", false, {}, 2},
                          {"no backgrounds", false, {"only"}, 0},
                          {"neither", false, {}, 0},
                          {"no library", true, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh singleton, and the reset also drops the scenes from SetUp, so
        // scene 1 is registered again.
        Reset();
        engine::Runtime::Current().RegisterScene(1, "Menu", [] {});
        Loader l = MakeLoader(c.tips, c.backgrounds);
        if (c.noLibrary) l.loader->tips = nullptr;
        // With no background to draw, the sprite already on the panel must stay; it must not be
        // cleared.
        auto before = std::make_shared<engine::Sprite>();
        l.loader->panelBG->sprite = before;
        l.loader->LoadScene(1);
        EXPECT_TRUE(l.panel->activeSelf());
        // A missing library counts as an empty one: the tip becomes empty text. With the single
        // tip "only" the draw can give just index 0.
        EXPECT_EQ(l.loader->tipText->text, c.tips.empty() ? "" : c.tips[0]);
        if (c.backgrounds == 0) {
            EXPECT_EQ(l.loader->panelBG->sprite, before);
        }
        Step();
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    }
}

TEST_F(SceneLoaderTest, StatusTextsAndClosing) {
    Loader l = MakeLoader({"tip"}, 1);
    using S = SceneLoader::LoadingStatus;
    // The last two values lie outside the named statuses and must give empty text, not leave the
    // previous status standing.
    const std::pair<S, const char*> cases[] = {
        {S::Loading, "Loading..."},
        {S::RetreivingData, "Retrieving user data..."},
        {S::RetreivingSaveFile, "Retrieving save file..."},
        {S::RetreivingPlayerInventory, "Retrieving inventory..."},
        {static_cast<S>(4), ""},
        {static_cast<S>(-1), ""},
    };
    for (auto& [status, text] : cases) {
        l.loader->SetLoadingStatusText(status);
        EXPECT_EQ(l.loader->loadingTxt->text, text);
    }
    l.loader->LoadScene(1);
    l.loader->SetLoadingStatusText(S::RetreivingSaveFile);
    l.loader->CloseLoadingPanel();
    EXPECT_FALSE(l.panel->activeSelf());
    // Closing also puts the default text back, so the next load does not open with the status of
    // the last one.
    EXPECT_EQ(l.loader->loadingTxt->text, "Loading...");
}

TEST_F(SceneLoaderTest, ASecondLoaderDestroysItself) {
    Loader first = MakeLoader({"a"}, 1);
    engine::LogCapture logs;
    Loader second = MakeLoader({"b"}, 1);
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle. The
    // message comes at AddComponent but the object goes only with the next frame, which is why
    // MakeLoader can still fill in the second loader's fields.
    engine::Ref<engine::GameObject> secondRoot(second.loader->gameObject());
    EXPECT_TRUE(logs.Contains("An instance of this singleton already exists."));
    Step();
    EXPECT_FALSE(secondRoot);
    EXPECT_EQ(SceneLoader::Instance(), first.loader);
    first.loader->LoadScene(2);
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_EQ(SceneLoader::Instance(), first.loader);
}

TEST_F(SceneLoaderTest, CleanUpReleasesUnusedAssetsOnTheNextFrame) {
    Loader l = MakeLoader({"a"}, 1);
    // Nothing but the cache holds this asset, so the clean-up may release it. The other one is
    // also held by the local pointer and must survive.
    engine::Resources::Add<StringLibrary>("Test/Unused", std::make_shared<StringLibrary>());
    auto held = std::make_shared<StringLibrary>();
    engine::Resources::Add<StringLibrary>("Test/Held", held);
    const int before = engine::Resources::CachedCount();
    l.loader->LoadScene(1);
    // -1 means that no clean-up has run since the load was asked for; the count is filled in by
    // the frames that follow.
    EXPECT_EQ(l.loader->lastReleasedAssets, -1);
    EXPECT_EQ(engine::Resources::CachedCount(), before);
    Step(2);
    // At least one, as the cache may hold other unused assets; the next check ties the exact
    // number to the drop in the cache.
    EXPECT_GE(l.loader->lastReleasedAssets, 1);
    EXPECT_EQ(engine::Resources::CachedCount(), before - l.loader->lastReleasedAssets);
    EXPECT_EQ(engine::Resources::Load<StringLibrary>("Test/Held"), held);
}

TEST_F(SceneLoaderTest, CloserInTheNewSceneHidesThePanel) {
    // Replaces the empty scene 1 from SetUp with one that brings its own closer.
    engine::Runtime::Current().RegisterScene(
        1, "WithCloser", [] { engine::CreateGameObject("Closer")->AddComponent<SceneLoaderCloser>(); });
    Loader l = MakeLoader({"a"}, 1);
    l.loader->LoadScene(1);
    Step(3);
    EXPECT_FALSE(l.panel->activeSelf());
}

TEST_F(SceneLoaderTest, DebugLockerSilencesTheLog) {
    // The fixture left the log off, so without this line the last check would pass with no locker
    // at all. The locker acts on its first frame, not when it is added.
    engine::Debug::SetEnabled(true);
    engine::CreateGameObject("Locker")->AddComponent<DebugLocker>();
    EXPECT_TRUE(engine::Debug::IsEnabled());
    Step();
    EXPECT_FALSE(engine::Debug::IsEnabled());
}

TEST_F(SceneLoaderTest, CanvasSpinsTheIconAFullTurnEveryTwoSeconds) {
    auto* canvasGo = engine::CreateGameObject("LoaderCanvas");
    auto* icon = engine::CreateGameObject("Icon", canvasGo->transform());
    icon->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 45));
    // Kept inactive until the icon is assigned, because activation is what starts the spin.
    canvasGo->SetActive(false);
    auto* canvas = canvasGo->AddComponent<SceneLoaderCanvas>();
    canvas->loadingIconRectTransform = icon->transform();
    canvasGo->SetActive(true);
    EXPECT_TRUE(canvas->spinning());
    // Activation also sets the angle back from 45 to 0, so each spin starts from the same place.
    EXPECT_NEAR(icon->transform()->localEulerAngles().z, 0.0f, 1e-3f);
    engine::Runtime::Current().StepFrames(5, 0.1f);
    auto z = [&] { return std::fmod(icon->transform()->localEulerAngles().z + 360.0f, 360.0f); };
    // Half a second of a two-second turn is 360 * 0.5 / 2 = 90 degrees. The 20 frames after it add
    // one whole turn and end at 90 again.
    EXPECT_NEAR(z(), 90.0f, 0.5f);
    engine::Runtime::Current().StepFrames(20, 0.1f);
    EXPECT_NEAR(z(), 90.0f, 0.5f);
    canvasGo->SetActive(false);
    EXPECT_FALSE(canvas->spinning());
}

class GameEntryerTest : public SceneLoaderTest {
protected:
    // The version line is logged and the localized text read as soon as the component is added,
    // but the user data, texts and buttons are assigned after that, so the entry may touch them
    // only from its first frame on.
    GameEntryer* MakeEntry(bool connected) {
        auto* go = engine::CreateGameObject("GameEntry");
        user = engine::CreateGameObject("HVUserData")->AddComponent<HVUserData>();
        user->isConnectSteam = connected;
        auto* e = go->AddComponent<GameEntryer>();
        e->steamManager = user;
        e->infoText = engine::CreateGameObject("Info", go->transform())->AddComponent<engine::Text>();
        e->logText = engine::CreateGameObject("Log", go->transform())->AddComponent<engine::Text>();
        e->connectSteamBttn =
            engine::CreateGameObject("Connect", go->transform())->AddComponent<engine::Button>();
        e->nextSceneBttn = engine::CreateGameObject("Next", go->transform())->AddComponent<engine::Button>();
        return e;
    }
    HVUserData* user = nullptr;
};

TEST_F(GameEntryerTest, ConnectedDesktopGoesToTheMainMenu) {
    Loader l = MakeLoader({"a"}, 1);
    engine::LogCapture logs;
    GameEntryer* e = MakeEntry(true);
    EXPECT_TRUE(logs.ContainsExact("Game Version " + engine::Application::version()));
    EXPECT_EQ(e->connection_steam, engine::Localization::Get("connection_steam"));
    Step();
    EXPECT_EQ(e->infoText->text, engine::Localization::Get("connection_steam"));
    EXPECT_FALSE(e->connectSteamBttn->gameObject()->activeSelf());
    EXPECT_FALSE(l.panel->activeSelf());
    // The entry waits before it loads: the panel is still hidden after the first frame and must be
    // up by the sixth, 0.6 s in.
    Step(5);
    EXPECT_TRUE(l.panel->activeSelf());
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, static_cast<int>(HVScenes::MainMenu));
}

TEST_F(GameEntryerTest, FailureShowsTheExplanationAndTheConnectButton) {
    Loader l = MakeLoader({"a"}, 1);
    GameEntryer* e = MakeEntry(false);
    // Eight frames, 0.8 s, outlast the wait, so a scene index still at 0 means the failed
    // connection really stopped the load.
    Step(8);
    EXPECT_EQ(e->infoText->text, engine::Localization::Get("connection_steamFail"));
    EXPECT_EQ(e->logText->text, engine::Localization::Get("connection_steamFailInfo"));
    EXPECT_TRUE(e->connectSteamBttn->gameObject()->activeSelf());
    EXPECT_FALSE(l.panel->activeSelf());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);

    // Retry after the connection comes up.
    user->isConnectSteam = true;
    // The button goes at once, so it can't be pressed again during the retry, which then takes the
    // same timed path as a first attempt.
    e->Bttn_ConnectSteam();
    EXPECT_FALSE(e->connectSteamBttn->gameObject()->activeSelf());
    Step(8);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
}

// The skip works without a connection and without the wait: the menu is active one frame after the
// press. The entry is handed no loader; it reaches the one made here by itself.
TEST_F(GameEntryerTest, NextSceneButtonSkipsToTheMenu) {
    MakeLoader({"a"}, 1);
    GameEntryer* e = MakeEntry(false);
    Step(8);
    e->Bttn_NextScene();
    EXPECT_FALSE(e->nextSceneBttn->gameObject()->activeSelf());
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
}

}  // namespace
