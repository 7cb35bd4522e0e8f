// The town's radial menu, waypoint marker and developer tools as the scene builds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "progression/SkillManager.h"
#include "progression/SkillPanel.h"
#include "scenes/Scenes.h"
#include "ui/dev/DevPanel.h"
#include "ui/dev/DeveloperSettings.h"
#include "ui/input/InputManager.h"
#include "ui/panels/CircleMenu.h"
#include "ui/panels/UI_Manager.h"
#include "ui/panels/WaypointManager.h"
#include "support/SceneTest.h"

namespace {

namespace fs = std::filesystem;

// Loads the game scene through Town() and checks what its UI_Manager and the panels round it do.
// The tests act on them by direct calls, injected input and events on the EventManager hub, then
// read the manager's state and the widgets. Console, loader, cursor, input and hub are reached
// through static access, so they are shared by everything in a test and not owned by the fixture.
// Tests that open a panel first step until the loading panel has gone.
class TownUiTest : public carlot::test::SceneTest {
protected:
    TownUiTest() : SceneTest("carlot_town_ui", false) {}
    // A frame is a thirtieth of a second, so the waits of up to 300 steps below cover ten seconds
    // of game time.
    static void Step(int frames = 1) { engine::Runtime::Current().StepFrames(frames, 1.0f / 30.0f); }
    static UI_Manager* Town() {
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameScene));
        // Two frames run before the manager is looked up. The result can be null, so tests assert
        // it before using it.
        Step(2);
        return engine::FindObjectOfType<UI_Manager>();
    }
};

// Loads the town three times: with the setting left alone there is no panel and no console, after
// a reset with it enabled there are both, and a further load without a reset must not add a second
// console.
TEST_F(TownUiTest, DeveloperToolsOnlyWithTheSetting) {
    ::unsetenv("CARLOT_DEV");
    UI_Manager* ui = Town();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->devPanel);
    EXPECT_EQ(engine::FindObjectOfType<DevPanel>(true), nullptr);
    EXPECT_EQ(DevConsole::Instance(), nullptr);

    // The reset comes before the second load, so the data path and the scenes are set up again.
    // The setting has to be on before Town(), because the panel and console are expected as soon
    // as the scene stands.
    Reset();
    engine::Application::SetPersistentDataPath(dataDir.string());
    RegisterAllScenes();
    DeveloperSettings::SetEnabled(true);
    ui = Town();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->devPanel);
    ASSERT_NE(DevConsole::Instance(), nullptr);
    ASSERT_TRUE(SaveManager::LoadSaveFiles().data);
    // The wait is bounded, so a loading panel that never goes away shows up as a failed state
    // check after F2 and not as a hang.
    for (int i = 0; i < 300 && SceneLoader::Instance()->IsLoadingPanelShown(); ++i) Step();
    engine::Input::InjectKey(engine::Key::F2, true);
    Step();
    EXPECT_EQ(ui->state, UI_Manager::State::DevPanel);
    // Every command and field is the first thing under its own centre: the car
    // list and its toggle once covered the skill and experience buttons.
    {
        // A second of frames passes before the rectangles are measured.
        Step(30);
        int seen = 0;
        for (auto* b : ui->devPanel->gameObject()->GetComponentsInChildren<engine::Selectable>()) {
            // Hidden widgets cannot be hit by the raycast, so they are neither tested nor counted.
            if (!b->gameObject()->activeInHierarchy()) continue;
            const engine::Rect r = engine::UI::GetScreenRect(b);
            engine::GameObject* hit = engine::UI::Raycast(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
            ASSERT_NE(hit, nullptr) << b->gameObject()->name;
            // A hit on something inside the widget, such as a label on a button, counts as the
            // widget itself; a hit on its parent or a neighbour means it is covered.
            EXPECT_TRUE(hit == b->gameObject() || hit->transform()->IsChildOf(b->transform()))
                << b->gameObject()->name << " is covered by " << hit->name;
            ++seen;
        }
        // Without a minimum, a panel with no active widgets would pass the loop unchecked.
        EXPECT_GE(seen, 20);
    }
    // Its grants reach the town's skills, which sit above the panel.
    {
        auto* dev = engine::FindObjectOfType<DevPanel>();
        ASSERT_NE(dev, nullptr);
        ASSERT_TRUE(EventManager::SkillEvents.SkillManager.IsSet());
        SkillManager* skills = EventManager::SkillEvents.SkillManager();
        const int points = skills->skillPoint;
        const float exp = skills->exp;
        const int level = skills->level;
        dev->skill->SetText("3");
        dev->AddSkill();
        dev->expField->SetText("12");
        dev->AddExp();
        // At least three more, not exactly three, so points gained in another way, for instance
        // with the experience, do not fail the test.
        EXPECT_GE(skills->skillPoint, points + 3);
        // Either value may rise: experience can end lower than before if a new level uses it up,
        // and then the level shows the gain.
        EXPECT_TRUE(skills->exp > exp || skills->level > level);
    }
    // A second town keeps the one console.
    DevConsole* console = DevConsole::Instance();
    Town();
    EXPECT_EQ(DevConsole::Instance(), console);
    EXPECT_EQ(engine::FindObjectsOfType<DevConsole>().size(), 1u);
}

// The skill tree takes the mouse: opening it puts the hand item away first,
// which once locked the cursor again under the panel.
TEST_F(TownUiTest, SkillTreeOpensWithAFreeCursor) {
    UI_Manager* ui = Town();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(SaveManager::LoadSaveFiles().data);
    for (int i = 0; i < 300 && SceneLoader::Instance()->IsLoadingPanelShown(); ++i) Step();
    Step(10);
    ASSERT_EQ(ui->state, UI_Manager::State::GamePanel);
    // The cursor has to be locked at this point, or finding it free below would prove nothing
    // about the panel.
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
    ui->ClickSkillPanel();  // what the skill key does
    // Several frames, not one, so that a lock set again shortly after opening would still be
    // caught.
    Step(3);
    EXPECT_EQ(ui->state, UI_Manager::State::SkillPanel);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
    // The user interface hands the panel nothing: it finds the skills itself.
    auto* panel = engine::FindObjectOfType<SkillPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(EventManager::SkillEvents.SkillManager.IsSet());
    EXPECT_EQ(panel->skillManager, EventManager::SkillEvents.SkillManager());
}

TEST_F(TownUiTest, RadialMenuOpensThroughTheHubAndReturnsTheChoice) {
    UI_Manager* ui = Town();
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 300 && SceneLoader::Instance()->IsLoadingPanelShown(); ++i) Step();
    CircleMenu::CircleMenuSlots slots;
    for (int i = 0; i < 7; ++i) slots.slots.push_back({std::make_shared<CircleMenuData>(), i == 3});
    std::vector<int> chosen;
    // The callback writes to the local list, so the list has to outlive any choice the menu
    // reports.
    slots.selectIndex.Add(ui, [&](int i) { chosen.push_back(i); });
    // The menu is given the address of the local slots, which therefore must stay alive until the
    // choice is made. The state is checked with no frame in between, so the panel has to open
    // within this call.
    EventManager::UIEvents.OpenPanelEvent.Invoke(BaseUIPanel::PanelID::CircleMenu, PanelData(&slots));
    EXPECT_EQ(ui->state, UI_Manager::State::CircleMenu);
    // Each sector is a fill of a ring: clear in the hub and the corners, solid across the ring.
    auto* menu = engine::FindObjectOfType<CircleMenu>();
    ASSERT_TRUE(menu && !menu->buttonImages.empty() && menu->buttonImages[0]->sprite);
    auto* ring = dynamic_cast<engine::Texture2D*>(menu->buttonImages[0]->sprite->texture.get());
    ASSERT_TRUE(ring);
    const engine::PixelBuffer& px = ring->image();
    // Half the width serves for both axes, which takes the picture to be square. The ring is
    // probed at seven tenths of the radius: for a width of 256, half is 128 and the probe lies at
    // 128 + 89 = 217.
    const int half = px.width / 2;
    EXPECT_EQ(px.Get(half, half).a, 0);                          // the hub
    EXPECT_EQ(px.Get(2, 2).a, 0);                                // a corner, outside the circle
    EXPECT_EQ(px.Get(half, half + half * 7 / 10).a, 255);       // across the ring
    EXPECT_EQ(px.Get(half + half * 7 / 10, half).a, 255);
    // Centred across the screen and at 95 % of its height, which on 1280 by 720 is (640, 684).
    // Move and press are both injected before the one step, so the menu handles them in the same
    // frame.
    engine::Input::InjectMouseMove(engine::Vector2(engine::Screen::width * 0.5f, engine::Screen::height * 0.95f));
    engine::Input::InjectMouseButton(0, true);
    Step();
    // Comparing the whole list also fails if the choice is reported twice.
    EXPECT_EQ(chosen, std::vector<int>{0});
    EXPECT_EQ(ui->state, UI_Manager::State::GamePanel);
}

TEST_F(TownUiTest, WaypointMarkerFollowsItsTarget) {
    UI_Manager* ui = Town();
    ASSERT_NE(ui, nullptr);
    auto* manager = engine::FindObjectOfType<WaypointManager>();
    ASSERT_NE(manager, nullptr);
    auto* player = engine::CreateGameObject("Player");
    // The marker measures from the transform announced here, so the stand-alone player is enough
    // and nobody has to walk.
    EventManager::PlayerEvents.MyTransform.Invoke(player->transform());
    auto* bed = engine::CreateGameObject("Bed");
    bed->transform()->SetPosition(engine::Vector3(0, 0, 30));
    manager->SetTarget(bed->transform(), WaypointPanel::Waypoint::WaypointID::Bed);
    Step();
    auto* panel = ui->waypointPanel->GetComponentInChildren<WaypointPanel>();
    ASSERT_NE(panel, nullptr);
    // The bed was put 30 along z and the player stays where he was created, hence 30m.
    EXPECT_EQ(panel->meterText->text, "30m");
    manager->CloseTarget();
    // No step in between: closing must switch off the panel's own object at once, not merely a
    // parent of it.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
