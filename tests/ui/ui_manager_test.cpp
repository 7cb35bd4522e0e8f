/*
 * Drives UI_Manager in a small scene of recording panels and checks what each opening, closing,
 * pause and key press leaves behind. Panels are added to the PanelWorld before Start, which builds
 * the registry by PanelID; OpenPanel then finds the panel there and hands it the std::any. The
 * outcome is read from two separate values, state for the open panel and mainState for playing or
 * paused, together with cursor, input type and HUD. Where the order of calls matters, the shared
 * log is compared.
 */
#include <gtest/gtest.h>

#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameDataHandler.h"
#include "model/progression/TutorialManager.h"
#include "ui/PanelTestWorld.h"

using namespace paneltest;

namespace {

// Holds the world unstarted, so a test can still add panels and set fields before it calls
// w.Start().
class UiManagerTest : public ::testing::Test {
protected:
    PanelWorld w;
};

TEST_F(UiManagerTest, TownStartAppliesTheHudState) {
    w.Start();
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
    EXPECT_EQ(w.ui->currentBasePanel.get(), w.hud);
    EXPECT_TRUE(w.HudShown());
    EXPECT_TRUE(w.crossHair->activeSelf());
    EXPECT_TRUE(w.CursorHiddenAndLocked());
    EXPECT_EQ(w.input->currentInputType(), InputType::Player);
}

// In these modes Start applies no HUD state and leaves no current panel, so code that reads
// currentBasePanel must cope with null until the first OpenPanel.
TEST(UiManagerModes, OtherModesStayNoneUntilAPanelOpens) {
    for (GameMode mode : {GameMode::DragRace, GameMode::TopSpeed, GameMode::MainMenu}) {
        PanelWorld w(mode);
        w.AddPanel(PanelID::DragRacePanel);
        w.Start();
        EXPECT_EQ(w.ui->state, UI_Manager::State::None);
        EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::None);
        EXPECT_FALSE(w.ui->currentBasePanel);
        w.ui->OpenPanel(PanelID::DragRacePanel, {});
        EXPECT_EQ(w.State(), 32);
    }
}

TEST_F(UiManagerTest, EachPanelAppliesItsCursorInputAndHud) {
    struct Case {
        PanelID id;
        PanelSettings s;
    };
    // The settings are, in order, the cursor, the input type, whether the HUD stays visible, and a
    // flag that forces the HUD on, which is off in all these rows.
    const Case cases[] = {
        {PanelID::BuyCarPanel, {true, InputType::GameUI, false, false}},
        {PanelID::DrivePanel, {false, InputType::Car, true, false}},
        {PanelID::CircleMenu, {true, InputType::GameUI, true, false}},
        {PanelID::TabletPanel, {true, InputType::Tablet, false, false}},
        {PanelID::SleepPanel, {false, InputType::Sleep, false, false}},
        {PanelID::DecorationPanel, {true, InputType::Computer, false, false}},
        {PanelID::LuxuryCarPartPanel, {false, InputType::Player, true, false}},
    };
    for (const Case& c : cases) w.AddPanel(c.id, c.s);
    w.Start();
    // Each panel is opened on top of the one before, so the checks also show that no setting stays
    // behind: SleepPanel hides the cursor that TabletPanel had shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(BaseUIPanel::PanelIDName(c.id));
        w.ui->OpenPanel(c.id, {});
        EXPECT_EQ(w.State(), static_cast<int>(c.id));
        EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
        EXPECT_EQ(w.ui->currentBasePanel->panelID, c.id);
        EXPECT_TRUE(w.ui->currentBasePanel->IsShown());
        EXPECT_EQ(w.CursorShownAndFree(), c.s.showCursor);
        EXPECT_EQ(w.CursorHiddenAndLocked(), !c.s.showCursor);
        EXPECT_EQ(w.input->currentInputType(), c.s.inputType);
        EXPECT_EQ(w.HudShown(), c.s.useGamePanel);
    }
}

TEST_F(UiManagerTest, OpeningOverAPanelClosesItThroughTheGameState) {
    auto* a = w.AddPanel(PanelID::BuyCarPanel);
    auto* b = w.AddPanel(PanelID::RepairPanel);
    w.Start();
    w.ui->OpenPanel(PanelID::BuyCarPanel, std::any(7));
    w.log.clear();
    w.ui->OpenPanel(PanelID::RepairPanel, std::any(std::string("area")));
    // The old panel closes first, the HUD state is entered in between, and only then does the new
    // panel receive its data. In the other order, the old panel's return to the game could undo
    // the new opening.
    const std::vector<std::string> expected = {"close BuyCarPanel", "hud open", "init RepairPanel"};
    EXPECT_EQ(w.log, expected);
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(std::any_cast<std::string>(b->lastData), "area");
    EXPECT_EQ(w.State(), static_cast<int>(PanelID::RepairPanel));
}

TEST_F(UiManagerTest, OpeningFromTheHudDoesNotPassThroughTheGameState) {
    w.AddPanel(PanelID::BuyCarPanel);
    w.Start();
    w.log.clear();
    w.ui->OpenPanel(PanelID::BuyCarPanel, {});
    const std::vector<std::string> expected = {"init BuyCarPanel"};
    EXPECT_EQ(w.log, expected);
    EXPECT_TRUE(w.HudShown() == false);
}

// A second request for the open panel is not ignored but runs the whole sequence again with the
// new data, so a caller can refresh a panel this way.
TEST_F(UiManagerTest, OpeningTheSamePanelTwiceReappliesItsSettings) {
    auto* p = w.AddPanel(PanelID::CarlnfoPanel, {true, InputType::GameUI, false, false});
    w.Start();
    w.ui->OpenPanel(PanelID::CarlnfoPanel, std::any(1));
    const int switches = w.input->switchCount();
    w.ui->OpenPanel(PanelID::CarlnfoPanel, std::any(2));
    EXPECT_EQ(p->inits, 2);
    EXPECT_EQ(std::any_cast<int>(p->lastData), 2);
    EXPECT_TRUE(p->IsShown());
    // Once for the pass through the HUD state, once for the panel again.
    EXPECT_EQ(w.input->switchCount(), switches + 2);
    EXPECT_EQ(w.input->currentInputType(), InputType::GameUI);
    EXPECT_TRUE(w.CursorShownAndFree());
}

// Opening this panel stores its id 31 as the state, and 31 is the enumerator called Pause. The
// game is not paused: mainState stays Game and timeScale stays 1. Whether the game is paused has
// to be read from mainState, not from state.
TEST_F(UiManagerTest, DragEntryPanelTakesStateNumber31WithItsOwnCursor) {
    for (bool cursor : {false, true}) {
        PanelWorld local;
        local.AddPanel(PanelID::DragEntryPanel, {cursor, InputType::GameUI, false, false});
        local.Start();
        local.ui->OpenPanel(PanelID::DragEntryPanel, {});
        EXPECT_EQ(local.State(), 31);
        EXPECT_EQ(local.ui->state, UI_Manager::State::Pause);
        EXPECT_EQ(local.ui->mainState, UI_Manager::MainState::Game);
        EXPECT_EQ(local.CursorShownAndFree(), cursor);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

// The state is the panel's id as a number, and for these panels the State names do not line up
// with it. TopPistEntryPanel has id 33, which as a State is called DragRacePanel, and
// NewTaxSystemPanel has 35, called TopPistPanel. Compare these by number.
TEST_F(UiManagerTest, StateNumbersFollowThePanelIdFrom31On) {
    const PanelID ids[] = {PanelID::DragRacePanel, PanelID::TopPistEntryPanel, PanelID::TopPistPanel,
                           PanelID::NewTaxSystemPanel, PanelID::AuctionTicketSellerPanel};
    for (PanelID id : ids) w.AddPanel(id);
    w.Start();
    for (PanelID id : ids) {
        w.ui->OpenPanel(id, {});
        EXPECT_EQ(w.State(), static_cast<int>(id));
    }
    EXPECT_EQ(static_cast<int>(UI_Manager::State::DragRacePanel), 33);
    EXPECT_EQ(static_cast<int>(UI_Manager::State::TopPistPanel), 35);
}

// An id without a panel is logged and ends in the full HUD state instead of throwing. Whatever was
// open before is closed.
TEST_F(UiManagerTest, UnregisteredPanelLeavesTheGameState) {
    auto* open = w.AddPanel(PanelID::BuyCarPanel);
    auto* silent = w.AddPanel(PanelID::GamblingPanel);
    silent->closesToGame = false;  // its Close only hides it
    w.Start();
    struct Case {
        const char* name;
        PanelID before;
    };
    // Each row ends in the HUD state, where the next one starts; None means that nothing is opened
    // first. In the third row the old panel does not return to the game on its own, so OpenPanel
    // has to see to it.
    for (const Case c : {Case{"from the HUD", PanelID::None}, Case{"from a panel", PanelID::BuyCarPanel},
                         Case{"from a panel that does not return", PanelID::GamblingPanel}}) {
        SCOPED_TRACE(c.name);
        if (c.before != PanelID::None) w.ui->OpenPanel(c.before, {});
        engine::LogCapture logs;
        EXPECT_NO_THROW(w.ui->OpenPanel(PanelID::HomelessPanel, {}));
        EXPECT_TRUE(logs.Contains("no panel registered for HomelessPanel (13)"));
        EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
        EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
        EXPECT_EQ(w.ui->currentBasePanel.get(), w.hud);
        EXPECT_TRUE(w.HudShown());
        EXPECT_TRUE(w.CursorHiddenAndLocked());
        EXPECT_EQ(w.input->currentInputType(), InputType::Player);
        EXPECT_FALSE(open->IsShown());
        EXPECT_FALSE(silent->IsShown());
    }
}

// A closing panel may return to the game itself and a caller may raise ToGame again, so the second
// return must change nothing on screen.
TEST_F(UiManagerTest, ReturnToTheGameFromTheHudKeepsTheHud) {
    auto* p = w.AddPanel(PanelID::BuyCarPanel);
    w.AddPanel(PanelID::DrivePanel, {false, InputType::Car, true, false});
    w.Start();
    w.ui->OpenPanel(PanelID::BuyCarPanel, {});
    p->Close();                              // returns to the game once
    EventManager::UIEvents.ToGame.Invoke();  // and a second time
    EXPECT_TRUE(w.HudShown());
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
    // The HUD state is not re-applied (same state), so no panel is current until the next open.
    EXPECT_FALSE(w.ui->currentBasePanel);
    // The current panel is null at this point, and the next opening must still work.
    w.ui->EnterCar(true);
    EXPECT_EQ(w.ui->state, UI_Manager::State::DrivePanel);
}

// The registry is filled in the order the panels were added and stops at the first repeated id.
// The first PaintPanel stays, and WashPanel, though its own id is unique, is missing because it
// comes after the repeat.
TEST_F(UiManagerTest, DuplicateIdsStopTheRegistryBuild) {
    w.AddPanel(PanelID::PaintPanel);
    w.AddPanel(PanelID::PaintPanel);
    w.AddPanel(PanelID::WashPanel);
    engine::LogCapture logs;
    w.Start();
    EXPECT_TRUE(logs.Contains("An item with the same key has already been added. Key: PaintPanel"));
    EXPECT_EQ(w.ui->panels.count(PanelID::PaintPanel), 1u);
    EXPECT_EQ(w.ui->panels.count(PanelID::WashPanel), 0u);
}

TEST_F(UiManagerTest, CrossHairShowsOnCloseAndHidesWhileDriving) {
    w.AddPanel(PanelID::DrivePanel, {false, InputType::Car, true, false});
    w.AddPanel(PanelID::TabletPanel);
    w.Start();
    EventManager::UIEvents.EnterCar.Invoke(true);
    EXPECT_EQ(w.ui->state, UI_Manager::State::DrivePanel);
    EXPECT_FALSE(w.crossHair->activeSelf());
    EXPECT_EQ(w.input->currentInputType(), InputType::Car);
    EventManager::UIEvents.EnterCar.Invoke(false);
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
    EXPECT_TRUE(w.crossHair->activeSelf());
    w.ui->OpenPanel(PanelID::TabletPanel, {});
    EXPECT_FALSE(w.crossHair->activeSelf());
    EventManager::UIEvents.ToGame.Invoke();
    EXPECT_TRUE(w.crossHair->activeSelf());
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
}

TEST_F(UiManagerTest, OpenGamePanelFlagForcesTheHudVisible) {
    // The third setting is off and the fourth on, unlike the CircleMenu row in the table above, so
    // only the flag can bring the HUD up.
    w.AddPanel(PanelID::CircleMenu, {true, InputType::GameUI, false, true});
    w.Start();
    w.ui->OpenPanel(PanelID::CircleMenu, {});
    // UpdatePanel hides the HUD (useGamePanel off), then the flag shows it again.
    EXPECT_TRUE(w.HudShown());
}

TEST_F(UiManagerTest, HubChannelsOpenAndCloseWhileEnabled) {
    w.AddPanel(PanelID::BuyCarPanel);
    w.AddPanel(PanelID::DragEntryPanel);
    w.AddPanel(PanelID::TopPistEntryPanel);
    w.AddPanel(PanelID::NewTaxSystemPanel);
    w.AddPanel(PanelID::AuctionTicketSellerPanel);
    w.AddPanel(PanelID::LuxuryCarPartPanel);
    w.Start();
    auto& hub = EventManager::UIEvents;
    ASSERT_TRUE(hub.UIManager.IsSet());
    EXPECT_EQ(hub.UIManager(), w.ui);

    hub.OpenPanelEvent.Invoke(PanelID::BuyCarPanel, std::any(3));
    EXPECT_EQ(w.ui->state, UI_Manager::State::BuyCarPanel);
    // The channels differ in what they carry, but each leads to the panel whose id it is given, so
    // the state number is that id. Nothing is closed between the calls.
    hub.OpenDragRaceEntryPanel.Invoke(PanelID::DragEntryPanel, nullptr);
    EXPECT_EQ(w.State(), 31);
    hub.OpenTopSpeedPanel.Invoke(PanelID::TopPistEntryPanel, nullptr);
    EXPECT_EQ(w.State(), 33);
    hub.OnOpenNewTaxSystemPanel.Invoke(PanelID::NewTaxSystemPanel, nullptr);
    EXPECT_EQ(w.State(), 35);
    hub.OnOpenAuctionTicketSellerPanel.Invoke(PanelID::AuctionTicketSellerPanel);
    EXPECT_EQ(w.State(), 36);
    hub.OnOpenLuxuryCarPartPanel.Invoke(PanelID::LuxuryCarPartPanel, std::any(5));
    EXPECT_EQ(w.State(), 37);
    hub.ToGame.Invoke();
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);

    // Deactivating the manager must take its registrations back, because the hub outlives it and
    // would otherwise go on calling a disabled object.
    w.ui->gameObject()->SetActive(false);
    EXPECT_FALSE(hub.UIManager.IsSet());
    EXPECT_FALSE(hub.OpenPanelEvent.IsSet());
    EXPECT_FALSE(hub.ToGame.IsSet());
    EXPECT_FALSE(hub.OpenCursor.IsSet());
}

TEST_F(UiManagerTest, PauseStopsTimeAndSoundAndResumeUsesTheSettingsVolume) {
    auto* p = w.AddPanel(PanelID::BuyCarPanel, {true, InputType::GameUI, false, false});
    w.Start();
    w.ui->OpenPanel(PanelID::BuyCarPanel, {});
    // Differs from the settings' main volume of 1.0, so the check after resuming can tell which of
    // the two came back.
    engine::AudioListener::volume = 0.3f;

    w.ui->OpenPausePanel(true);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Pause);
    // Pausing changes mainState and leaves state and the current panel alone. The panel is hidden
    // through the alpha of the main group and not closed, so it is still there after resuming.
    EXPECT_EQ(w.ui->state, UI_Manager::State::BuyCarPanel);
    EXPECT_EQ(w.ui->currentBasePanel.get(), p);
    EXPECT_TRUE(w.pause->IsShown());
    EXPECT_EQ(w.mainGroup->alpha, 0.0f);
    EXPECT_TRUE(w.CursorShownAndFree());
    EXPECT_EQ(w.input->currentInputType(), InputType::GameUI);

    w.ui->OpenPausePanel(false);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);  // the settings' volume, not the one before the pause
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
    EXPECT_FALSE(w.pause->IsShown());
    EXPECT_EQ(w.mainGroup->alpha, 1.0f);
    EXPECT_TRUE(p->IsShown());
}

// The pause screen takes over cursor and input. Resuming has to read them from the current panel
// again: in the car that means Car input and a locked cursor, not the input type of walking.
TEST_F(UiManagerTest, ResumeReappliesTheCurrentPanelSettings) {
    w.AddPanel(PanelID::DrivePanel, {false, InputType::Car, true, false});
    w.Start();
    w.ui->EnterCar(true);
    w.ui->OpenPausePanel(true);
    EXPECT_TRUE(w.CursorShownAndFree());
    w.ui->OpenPausePanel(false);
    EXPECT_TRUE(w.CursorHiddenAndLocked());
    EXPECT_EQ(w.input->currentInputType(), InputType::Car);
    EXPECT_TRUE(w.HudShown());
}

// What Escape does depends on what is open. Paused with the settings page showing, it returns to
// the main page; paused otherwise, it resumes; in the car or with only the HUD, it pauses; with
// BuyCarPanel open, it calls that panel's Back. The steps run on from each other, so each relies
// on the state the one before left.
TEST_F(UiManagerTest, EscapeChain) {
    auto* buy = w.AddPanel(PanelID::BuyCarPanel);
    w.AddPanel(PanelID::DrivePanel, {false, InputType::Car, true, false});
    auto* settings = engine::CreateGameObject("Settings", w.pause->PanelRoot()->transform());
    auto* mainPage = engine::CreateGameObject("Main", w.pause->PanelRoot()->transform());
    settings->SetActive(false);
    w.pause->settingsPanel = settings;
    w.pause->mainPanel = mainPage;
    w.Start();

    // Walking with no panel: pause; again: resume.
    engine::LogCapture logs;
    w.ui->ClickEscape();
    EXPECT_TRUE(logs.ContainsExact("ClickEscape"));
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Pause);
    w.ui->ClickEscape();
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // A panel: its Back (which closes it).
    w.ui->OpenPanel(PanelID::BuyCarPanel, {});
    w.log.clear();
    w.ui->ClickEscape();
    // Only the first entry is compared, because Back also closes the panel here and that is logged
    // after it.
    EXPECT_EQ(w.log.front(), "back BuyCarPanel");
    EXPECT_FALSE(buy->IsShown());
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);

    // Driving: pause.
    w.ui->EnterCar(true);
    w.ui->ClickEscape();
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Pause);
    EXPECT_EQ(w.ui->state, UI_Manager::State::DrivePanel);

    // Settings page open: back to the main page, then resume.
    settings->SetActive(true);
    mainPage->SetActive(false);
    w.ui->ClickEscape();
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(mainPage->activeSelf());
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Pause);
    w.ui->ClickEscape();
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
    EXPECT_EQ(w.ui->state, UI_Manager::State::DrivePanel);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// With backCloses off, the panel's Back is recorded and has no other effect. Escape leaves the
// decision to the panel: it neither closes it nor falls back to pausing. The driving panel
// differs, as Escape pauses there.
TEST(UiManagerDragRace, EscapeOnTheRacePanelCallsItsBackWhichDoesNothing) {
    PanelWorld w(GameMode::DragRace);
    auto* race = w.AddPanel(PanelID::DragRacePanel);
    race->backCloses = false;
    w.Start();
    w.ui->OpenPanel(PanelID::DragRacePanel, {});
    ASSERT_EQ(w.State(), 32);
    w.log.clear();
    w.ui->ClickEscape();
    const std::vector<std::string> expected = {"back DragRacePanel"};
    EXPECT_EQ(w.log, expected);
    EXPECT_EQ(w.State(), 32);
    EXPECT_NE(w.ui->mainState, UI_Manager::MainState::Pause);
    EXPECT_TRUE(race->IsShown());
}

TEST_F(UiManagerTest, SkillKeyOnlyFromThePlainGameState) {
    auto* skill = w.MakePanel<RecordingPanel>(PanelID::SkillPanel, {true, InputType::GameUI, false, false});
    skill->log = &w.log;
    skill->label = "SkillPanel";
    w.ui->skillPanel = skill;
    w.AddPanel(PanelID::BuyCarPanel);
    w.Start();

    w.ui->ClickSkillPanel();
    EXPECT_EQ(w.ui->state, UI_Manager::State::SkillPanel);
    EXPECT_TRUE(skill->IsShown());
    EXPECT_FALSE(skill->lastData.has_value());  // the skill panel finds its manager itself
    EXPECT_TRUE(w.CursorShownAndFree());
    w.ui->ClickSkillPanel();
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
    EXPECT_FALSE(skill->IsShown());

    w.ui->OpenPanel(PanelID::BuyCarPanel, {});
    w.ui->ClickSkillPanel();
    EXPECT_EQ(w.ui->state, UI_Manager::State::BuyCarPanel);
    // Back to the HUD first, so the next press is refused for the pause alone: state is GamePanel,
    // just as when the key worked, and only mainState differs.
    w.ui->ClosePanel();

    w.ui->OpenPausePanel(true);
    w.ui->ClickSkillPanel();
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
    // Still the one opening from the start, so neither refused press reached the panel.
    EXPECT_EQ(skill->inits, 1);
}

TEST_F(UiManagerTest, DeveloperPanelTogglesFromTheGameState) {
    auto* dev = w.MakePanel<RecordingPanel>(PanelID::DevPanel, {true, InputType::GameUI, false, false});
    w.ui->devPanel = dev;
    // Switched off before Start, so the first press has a hidden panel to show.
    dev->PanelRoot()->SetActive(false);
    w.Start();
    w.ui->ClickDeveloperPanel();
    EXPECT_EQ(w.ui->state, UI_Manager::State::DevPanel);
    EXPECT_TRUE(dev->IsShown());
    w.ui->ClickDeveloperPanel();
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
    EXPECT_FALSE(dev->IsShown());
}

TEST_F(UiManagerTest, SmallHandlers) {
    auto* joystick = engine::CreateGameObject("Joystick", w.canvas->transform());
    auto* failed = engine::CreateGameObject("RewardFailed", w.canvas->transform());
    failed->SetActive(false);
    w.ui->joystick = joystick->transform();
    w.ui->rewardVideoLoadFailPanel = failed;
    w.Start();
    auto& hub = EventManager::UIEvents;
    // The argument says whether to show, against the channel's name: CloseJoystick with false
    // hides the joystick and true brings it back. CloseGamePanel treats the HUD the same way.
    hub.CloseJoystick.Invoke(false);
    EXPECT_FALSE(joystick->activeSelf());
    hub.CloseJoystick.Invoke(true);
    EXPECT_TRUE(joystick->activeSelf());
    hub.CloseGamePanel.Invoke(false);
    EXPECT_FALSE(w.HudShown());
    hub.CloseGamePanel.Invoke(true);
    EXPECT_TRUE(w.HudShown());
    hub.OnCableCarSystem.Invoke(true);
    EXPECT_TRUE(w.ui->isCableCarStart);
    EventManager::OnRewardLoadFailed.Invoke();
    EXPECT_TRUE(failed->activeSelf());
    hub.OpenCursor.Invoke(true);
    EXPECT_TRUE(w.CursorShownAndFree());
    hub.OpenCursor.Invoke(false);
    EXPECT_TRUE(w.CursorHiddenAndLocked());
}

}  // namespace

namespace {

// The shop is a plain object in miniPanels, not a panel opened by id. It has its own open and
// close calls, and the input type is Tablet while it is open and Player after closing.
TEST(UiManagerShop, OverlayEntryPoints) {
    PanelWorld w;
    auto* shop = engine::CreateGameObject("IAPPanel", w.canvas->transform());
    auto* group = shop->AddComponent<engine::CanvasGroup>();
    shop->SetActive(false);
    w.ui->miniPanels.IAPPanel = shop;
    w.ui->miniPanels.iapPanelCanvasGroup = group;
    std::vector<int> sections;
    EventManager::UIEvents.OnScrollToSection.Add(&sections, [&sections](int s) { sections.push_back(s); });
    w.Start();

    w.ui->OpenIAPPanel(true);
    EXPECT_TRUE(shop->activeSelf());
    // The shop is active at once but starts transparent; 20 frames of 1/60 s, a third of a second,
    // are enough for the fade to reach 1.
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(w.input->currentInputType(), InputType::Tablet);
    engine::Runtime::Current().StepFrames(20, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    w.ui->OpenIAPPanelScrollSection(2);
    // The 2 is the argument of the second call. The test never names 4: that section is the
    // manager's own choice.
    EXPECT_EQ(sections, (std::vector<int>{4, 2}));

    w.ui->CloseIAPPanel();
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(w.input->currentInputType(), InputType::Player);
}

// During the tutorial the first request is only noted in isOpenedShop and the shop stays shut; the
// second one opens it. A caller cannot take a single call as proof that the shop is showing.
TEST(UiManagerShop, TutorialTakesTheFirstShopRequest) {
    PanelWorld w;
    auto* shop = engine::CreateGameObject("IAPPanel", w.canvas->transform());
    shop->SetActive(false);
    w.ui->miniPanels.IAPPanel = shop;
    auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    tutorial->isTutorial = true;
    EventManager::TutorialManager.Set(tutorial, [tutorial] { return tutorial; });
    w.Start();
    w.ui->OpenIAPPanel(false);
    EXPECT_TRUE(tutorial->isOpenedShop);
    EXPECT_FALSE(shop->activeSelf());
    w.ui->OpenIAPPanel(false);
    EXPECT_TRUE(shop->activeSelf());
}

// The button shows only when there is no membership and removeAd is still 0; either one alone
// hides it, as the second and third rows show.
TEST(UiManagerShop, RemoveAdsButtonFollowsMembershipAndPurchase) {
    struct Case {
        bool member;
        int removeAd;
        bool shown;
    };
    for (const Case c : {Case{false, 0, true}, Case{true, 0, false}, Case{false, 1, false}}) {
        PanelWorld w;
        auto data = std::make_shared<GameData>();
        data->userProgressData->removeAd = c.removeAd;
        GameDataHandler::SetGameData(data);
        auto* button = engine::CreateGameObject("RemoveAds", w.canvas->transform());
        auto* offer = engine::CreateGameObject("RemoveAdsOffer", w.canvas->transform())
                          ->AddComponent<engine::CanvasGroup>();
        w.ui->removeAdButton = button;
        w.ui->removeAdPanelCanvasGroup = offer;
        w.Start();
        EventManager::UIEvents.OnSetCrestClubMembersIcon.Invoke(c.member);
        EXPECT_EQ(button->activeSelf(), c.shown);
        EXPECT_FALSE(offer->gameObject()->activeSelf());
        EXPECT_EQ(offer->alpha, 0.0f);
        // The offer opens in all three rows, so this channel does not depend on whether the button
        // is visible.
        EventManager::UIEvents.OnShowRemoveAdPanel.Invoke();
        EXPECT_TRUE(offer->gameObject()->activeSelf());
        // The game data is held statically and would otherwise carry over to the next row or the
        // next test.
        GameDataHandler::ResetForTests();
    }
}

}  // namespace
