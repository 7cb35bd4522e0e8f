/*
 * Opens PausePanel in a test world and checks which buttons show and respond, how Escape leaves
 * the inner pages, and what opening does to sound, cursor and input mode. A test builds a
 * PanelWorld, assigns plain objects to the panel's fields, calls Start and only then opens the
 * panel. The button tests swap in a panel of their own, made after the tutorial manager is
 * registered, and point both the world and its UI manager at it.
 */
#include <gtest/gtest.h>

#include "base/hub/HubServices.h"
#include "model/progression/TutorialManager.h"
#include "ui/PanelTestWorld.h"

using namespace paneltest;

namespace {

// Visibility is read from the GameObject and interactable from the Button, so three of the buttons
// are kept in both forms. Turn city is checked only for visibility and has no Button.
struct PauseButtons {
    engine::Button* save;
    engine::Button* respawnB;
    engine::Button* mainMenu;
    engine::GameObject* saveObj;
    engine::GameObject* mainMenuObj;
    engine::GameObject* turnCityObj;
    engine::GameObject* respawnObj;
};

// Creates the buttons under the panel's root, assigns them to the panel and returns the same
// pointers for the expectations. Both callers run it before Start.
PauseButtons Wire(PausePanel* p) {
    auto* root = p->PanelRoot()->transform();
    auto button = [root](const char* name) {
        auto* go = engine::CreateGameObject(name, root);
        return go->AddComponent<engine::Button>();
    };
    PauseButtons b{};
    b.save = button("Save");
    b.respawnB = button("Respawn");
    b.mainMenu = button("MainMenu");
    b.turnCityObj = engine::CreateGameObject("TurnCity", root);
    b.saveObj = b.save->gameObject();
    b.respawnObj = b.respawnB->gameObject();
    b.mainMenuObj = b.mainMenu->gameObject();
    // The field names are easy to mix up: saveBttn and mainMenuBttnComp take the Button, while
    // saveButton and mainMenuBttn take the GameObject.
    p->saveBttn = b.save;
    p->respawnBttn = b.respawnB;
    p->mainMenuBttnComp = b.mainMenu;
    p->saveButton = b.saveObj;
    p->mainMenuBttn = b.mainMenuObj;
    p->turnCityBttn = b.turnCityObj;
    p->respawn = b.respawnObj;
    return b;
}

TEST(PausePanelButtons, MatrixByModeTutorialAndPlayer) {
    // OnFoot is an active player object, Away an inactive one, and NoPlayer leaves the panel's
    // player field unset.
    enum PlayerKind { NoPlayer, OnFoot, Away };
    struct Case {
        GameMode mode;
        bool tutorial;
        PlayerKind player;
        // shown: save, main menu, turn city, respawn
        bool showSave, showMenu, showTurnCity, showRespawn;
        // interactable: save, respawn, main menu
        bool canSave, canRespawn, canMenu;
    };
    // Save and main menu show together, in Normal and MainMenu; turn city is hidden only in
    // Normal, respawn only in DragRace. The tutorial locks buttons in Normal but not in TopSpeed.
    // Respawn also depends on the player: in a Normal tutorial it is locked with OnFoot and free
    // with NoPlayer.
    const Case cases[] = {
        {GameMode::Normal, false, OnFoot, true, true, false, true, true, true, true},
        {GameMode::Normal, false, Away, true, true, false, true, false, false, true},
        {GameMode::Normal, true, OnFoot, true, true, false, true, false, false, false},
        // Without a first-person player saving still works, outside the tutorial.
        {GameMode::Normal, false, NoPlayer, true, true, false, true, true, true, true},
        {GameMode::Normal, true, NoPlayer, true, true, false, true, false, true, false},
        {GameMode::DragRace, false, OnFoot, false, false, true, false, true, true, true},
        {GameMode::TopSpeed, false, OnFoot, false, false, true, true, true, true, true},
        {GameMode::TopSpeed, true, OnFoot, false, false, true, true, true, true, true},
        {GameMode::MainMenu, false, OnFoot, true, true, true, true, true, true, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Rows count from 0, so "row 1" in a failure is the Away case.
        SCOPED_TRACE("row " + std::to_string(row++));
        PanelWorld w(c.mode);
        auto* tutorialGo = engine::CreateGameObject("Tutorial");
        auto* tutorial = tutorialGo->AddComponent<TutorialManager>();
        tutorial->isTutorial = c.tutorial;
        EventManager::TutorialManager.Set(tutorial, [tutorial] { return tutorial; });
        // The pause panel takes the tutorial manager when it is created.
        w.pause = w.MakePanel<PausePanel>(PanelID::None, {true, InputType::GameUI, false, false}, "Pause2");
        w.pause->gameMode = c.mode;
        w.pause->PanelRoot()->SetActive(false);
        // OpenPausePanel is called on the UI manager, so it must hold the panel that Wire fills in
        // below.
        w.ui->pausePanel = w.pause;
        PauseButtons b = Wire(w.pause);
        if (c.player != NoPlayer) {
            auto* player = engine::CreateGameObject("Player");
            player->SetActive(c.player == OnFoot);
            w.pause->player = player;
        }
        w.Start();
        w.ui->OpenPausePanel(true);
        EXPECT_EQ(w.pause->isTutorial, c.tutorial);
        EXPECT_EQ(b.saveObj->activeSelf(), c.showSave);
        EXPECT_EQ(b.mainMenuObj->activeSelf(), c.showMenu);
        EXPECT_EQ(b.turnCityObj->activeSelf(), c.showTurnCity);
        EXPECT_EQ(b.respawnObj->activeSelf(), c.showRespawn);
        EXPECT_EQ(b.save->interactable, c.canSave);
        EXPECT_EQ(b.respawnB->interactable, c.canRespawn);
        EXPECT_EQ(b.mainMenu->interactable, c.canMenu);
    }
}

// The player is active, so the locked save button comes from the tutorial flag. The flag changes
// while the panel is closed, and the second opening has to read it again from the manager.
TEST(PausePanelButtons, TutorialEndingUnlocksAtTheNextPause) {
    PanelWorld w;
    auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    tutorial->isTutorial = true;
    EventManager::TutorialManager.Set(tutorial, [tutorial] { return tutorial; });
    w.pause = w.MakePanel<PausePanel>(PanelID::None, {true, InputType::GameUI, false, false}, "Pause2");
    w.pause->PanelRoot()->SetActive(false);
    w.ui->pausePanel = w.pause;
    PauseButtons b = Wire(w.pause);
    w.pause->player = engine::CreateGameObject("Player");
    w.Start();
    w.ui->OpenPausePanel(true);
    EXPECT_FALSE(b.save->interactable);
    w.ui->OpenPausePanel(false);
    tutorial->isTutorial = false;
    w.ui->OpenPausePanel(true);
    EXPECT_TRUE(b.save->interactable);
    EXPECT_TRUE(b.respawnB->interactable);
    EXPECT_TRUE(b.mainMenu->interactable);
}

// Each inner page gets a fresh world, so no pause state or time scale is carried from one page to
// the other by the panel itself.
TEST(PausePanelPages, BackStepsOutOfInnerPagesThenResumes) {
    for (const char* page : {"settings", "bugs"}) {
        SCOPED_TRACE(page);
        PanelWorld w;
        auto* root = w.pause->PanelRoot()->transform();
        auto* mainPage = engine::CreateGameObject("Main", root);
        auto* inner = engine::CreateGameObject(page, root);
        inner->SetActive(false);
        w.pause->mainPanel = mainPage;
        (std::string(page) == "settings" ? w.pause->settingsPanel : w.pause->bugsPanel) = inner;
        w.Start();
        w.ui->ClickEscape();
        ASSERT_EQ(w.ui->mainState, UI_Manager::MainState::Pause);
        // The page switch is made by hand, leaving the state a player would have inside the inner
        // page: main page hidden, inner page shown.
        inner->SetActive(true);
        mainPage->SetActive(false);
        w.ui->ClickEscape();
        EXPECT_TRUE(mainPage->activeSelf());
        EXPECT_FALSE(inner->activeSelf());
        EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Pause);
        // The first Escape only goes back a page, so time must still stand at 0; the second one
        // resumes and restores it to 1.
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        w.ui->ClickEscape();
        EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_FALSE(w.pause->IsShown());
    }
}

TEST(PausePanelOpen, MutesShowsTheCursorAndSwitchesToItsInputMode) {
    PanelWorld w;
    w.Start();
    // A volume above zero beforehand makes the later 0 prove that Open muted the sound. Open is
    // called on the panel directly here, without the UI manager.
    engine::AudioListener::volume = 0.8f;
    w.pause->Open();
    EXPECT_TRUE(w.pause->IsShown());
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_TRUE(w.CursorShownAndFree());
    EXPECT_EQ(w.input->currentInputType(), InputType::GameUI);
}

}  // namespace
