// The tablet in the town as the player takes it out, headless: it comes to
// rest with its screen in the middle of the view, its widgets are clicked
// where they are seen on the model's face, and the pointing hand shows over
// the face only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "scenes/Scenes.h"
#include "support/ProcessState.h"
#include "trading/tablet/Tablet.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/widgets/UIWidgets.h"

namespace {

namespace fs = std::filesystem;

class TabletTown : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("carlot_tablet_town_" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        ::setenv("CARLOT_TIME_URL", "http://127.0.0.1:9/", 1);
        carlot::test::ResetProcessState();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Application::SetPersistentDataPath(dataDir.string());
        RegisterAllScenes();
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
        fs::remove_all(dataDir);
    }
    static void Step(float seconds) { engine::Runtime::Current().StepSeconds(seconds, 0.05f); }
    fs::path dataDir;
};

TEST_F(TabletTown, TakenOutItRestsMidViewAndIsWorkedThroughItsFace) {
    engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::GameScene));
    for (int i = 0; i < 200; ++i) {
        GameSaver* saver = engine::FindObjectOfType<GameSaver>();
        if (saver && saver->loadFinished()) break;
        Step(0.1f);
    }
    auto* inv = engine::FindObjectOfType<PlayerInventory>();
    ASSERT_TRUE(inv && inv->tablet);
    auto* tablet = dynamic_cast<Tablet*>(inv->tablet.get());
    ASSERT_NE(tablet, nullptr);
    if (inv->tabletCount == 0) inv->AddTablet();
    inv->SwitchItem(1);
    Step(1.0f);
    ASSERT_TRUE(tablet->gameObject()->activeInHierarchy());

    // At rest where the tablet puts it, not where the bare hand item sat.
    ASSERT_TRUE(tablet->defPos);
    EXPECT_NEAR(glm::distance(glm::vec3(tablet->transform()->localPosition()),
                              glm::vec3(tablet->defPos->localPosition())),
                0.0f, 1e-3f);

    // The home page's sale app is seen on the face in the middle of the window and opens the site there.
    ASSERT_TRUE(tablet->opener);
    EXPECT_EQ(tablet->opener->lastID, 0);
    auto* app = engine::UI::Find<engine::Button>(tablet->opener->panels[0]->transform(), "App_tablet_app_sale");
    ASSERT_NE(app, nullptr);
    engine::Vector2 at;
    ASSERT_TRUE(engine::UI::GetScreenPoint(app, &at));
    EXPECT_GT(at.x, 250.0f);
    EXPECT_LT(at.x, 640.0f);
    EXPECT_GT(at.y, 150.0f);
    EXPECT_LT(at.y, 570.0f);
    EXPECT_EQ(engine::UI::HitTest(at), app);
    EXPECT_TRUE(engine::UI::ClickCenter(app));
    EXPECT_EQ(tablet->opener->lastID, 1);

    // The hand over the face, and not beside it.
    ASSERT_TRUE(tablet->handPos);
    struct Case {
        engine::Vector2 pointer;
        bool shown;
    } cases[] = {{at, true}, {{20, 20}, false}, {{640, 360}, true}, {{1270, 360}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
        engine::Input::InjectMouseMove(c.pointer);
        Step(0.2f);
        EXPECT_EQ(tablet->handPos->gameObject()->activeSelf(), c.shown);
    }
    tablet->SetClose();
    Step(0.5f);
    EXPECT_FALSE(tablet->gameObject()->activeInHierarchy());
    EXPECT_FALSE(tablet->handPos->gameObject()->activeSelf());
}

}  // namespace
