// The developer panel and console: field parsing, the premium grant, the
// spawn placement maths, teleport, the F1 toggle and the single console, and
// its absence without the developer setting.
#include <gtest/gtest.h>

#include <cmath>

#include "PanelTestWorld.h"
#include "base/hub/SkillEvents.h"
#include "core/money/CashManager.h"
#include "model/save/GameDataHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "ui/dev/DevPanel.h"
#include "ui/dev/DeveloperSettings.h"
#include "support/ProcessState.h"

using engine::Quaternion;
using engine::Vector3;
using paneltest::PanelID;
using paneltest::PanelWorld;

namespace {

// A developer panel with its input fields, a fresh save record and 1000 in cash. The save and the
// cash are static state shared by the whole process, so they are set before the panel is made and
// cleared again in the destructor.
struct DevWorld {
    PanelWorld world;
    DevPanel* dev = nullptr;
    DevWorld() {
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        CashManager::ResetForTests();
        CashManager::InitCash(1000.0f);
        dev = world.MakePanel<DevPanel>(PanelID::DevPanel, {true});
        // The panel's fields are wired by hand here; a command that reads a field needs the
        // matching one to be set.
        auto field = [&](const char* name) { return engine::UI::Create<engine::InputField>(name, dev->transform()); };
        dev->expField = field("Exp");
        dev->skill = field("Skill");
        dev->cash = field("Cash");
        dev->hvCoin = field("HVCoin");
        dev->time = field("Time");
        world.ui->devPanel = dev;
        dev->PanelRoot()->SetActive(false);
        world.Start();
    }
    // The body runs before the world member is destroyed, so the process-wide state is reset while
    // the panel still exists.
    ~DevWorld() {
        carlot::test::ResetProcessState();
    }
    int HvCoin() const { return GameDataHandler::GetGameData()->gameManagerSave->hvCoin; }
};

// Checks the two parsers on their own, then through the commands, where a field that does not
// parse must leave the value untouched.
TEST(DevPanel, FieldsThatDoNotParseDoNothing) {
    struct Case {
        const char* text;
        bool whole;
        bool decimal;
    };
    // Spaces around a number are accepted, trailing letters are not. 1e999 is too large for either
    // parser, while 99999999999 overflows a 32-bit whole number but is fine as a decimal.
    const Case cases[] = {
        {"42", true, true},   {" 7 ", true, true},  {"-3", true, true}, {"2.5", false, true},
        {"", false, false},   {"abc", false, false}, {"1e999", false, false}, {"12x", false, false},
        {"99999999999", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DevPanel::ParseWhole(c.text, "f").has_value(), c.whole) << c.text;
        EXPECT_EQ(DevPanel::ParseDecimal(c.text, "f").has_value(), c.decimal) << c.text;
    }
    DevWorld w;
    int exp = 0;
    // Replaces the experience grant with a counter, so no skill system is needed. Only the first
    // of the two calls may add to it, leaving 12.
    w.dev->grantExp = [&](float v) { exp += static_cast<int>(v); };
    w.dev->expField->SetText("12");
    w.dev->AddExp();
    w.dev->expField->SetText("twelve");
    w.dev->AddExp();  // logged, no throw
    EXPECT_EQ(exp, 12);
    w.dev->cash->SetText("oops");
    w.dev->AddCash();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000.0f);
    // Negative amounts are allowed and take money away: 1000 - 250.5 = 749.5.
    w.dev->cash->SetText("-250.5");
    w.dev->AddCash();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 749.5f);
}

TEST(DevPanel, PremiumGrantWorksBelowTheAmount) {
    DevWorld w;
    // The balance has to start at 0, below the amount granted; otherwise the case would not show
    // that the grant skips a balance check.
    ASSERT_EQ(w.HvCoin(), 0);
    w.dev->hvCoin->SetText("100.9");
    w.dev->AddHvCoin();
    EXPECT_EQ(w.HvCoin(), 100);  // truncated toward zero, granted without a balance check
}

// The position is the player's own plus the distance along its forward direction, with the height
// kept. At yaw 90 forward is +x, so (10, 1, 5) with 3 metres gives (13, 1, 5).
TEST(DevPanel, SpawnPlacement) {
    struct Case {
        Vector3 pos;
        float yaw;
        float distance;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 3, {0, 0, 3}},
        {{10, 1, 5}, 90, 3, {13, 1, 5}},
        {{0, 0, 0}, 180, 7, {0, 0, -7}},
    };
    for (const Case& c : cases) {
        const Quaternion rot = Quaternion::Euler(0, c.yaw, 0);
        const Vector3 p = DevPanel::SpawnPosition(c.pos, rot, c.distance);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
        const float yaw = DevPanel::SpawnRotation(rot).eulerAngles().y;
        // The car is turned 90 degrees back from the player's yaw, which reads as 270 here. Adding
        // 720 keeps the difference positive, because fmod keeps the sign of its first argument.
        EXPECT_NEAR(std::fmod(yaw - c.yaw + 720.0f, 360.0f), 270.0f, 1e-2f);
    }
    // Spawn-all: 3, 7, 11 ... 39 metres for ten cars.
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(DevPanel::SpawnAllDistance(i), 3.0f + 4.0f * i);
    EXPECT_FLOAT_EQ(DevPanel::SpawnAllDistance(9), 39.0f);
}

// The count is fixed on purpose: adding or removing a command means changing it here. A filled
// reason marks a command as off, and none may have one.
TEST(DevPanel, EveryCommandIsListedAndNoneIsOff) {
    int withReason = 0;
    for (const auto& c : DevPanel::Commands())
        if (!c.reason.empty()) ++withReason;
    EXPECT_EQ(DevPanel::Commands().size(), 21u);
    EXPECT_EQ(withReason, 0);
}

// An active player is moved itself. An inactive one counts as sitting in its parent, so the car is
// moved instead.
TEST(DevPanel, TeleportMovesThePlayerOrTheCarItSitsIn) {
    DevWorld w;
    auto* car = engine::CreateGameObject("Car");
    // Created as a child of the car, which is how the teleport can get from the player to the car.
    auto* player = engine::CreateGameObject("Player", car->transform());
    auto* spot = engine::CreateGameObject("Spot");
    spot->transform()->SetPosition(Vector3(5, 0, 9));
    w.dev->player = player;
    w.dev->teleportPoints.push_back(spot->transform());
    w.dev->Teleport(0);
    EXPECT_EQ(player->transform()->position(), Vector3(5, 0, 9));
    player->SetActive(false);  // sitting in the car
    spot->transform()->SetPosition(Vector3(-2, 0, 1));
    w.dev->Teleport(0);
    EXPECT_EQ(car->transform()->position(), Vector3(-2, 0, 1));
    w.dev->Teleport(3);  // no such point: logged, nothing moves
    EXPECT_EQ(car->transform()->position(), Vector3(-2, 0, 1));
}

// The same click opens and closes the panel; state 9 is the developer panel and 1 the game.
TEST(DevPanel, OpensAndClosesThroughTheUiManager) {
    DevWorld w;
    w.world.ui->ClickDeveloperPanel();
    EXPECT_EQ(w.world.State(), 9);
    EXPECT_TRUE(w.dev->IsShown());
    w.world.ui->ClickDeveloperPanel();
    EXPECT_EQ(w.world.State(), 1);
    EXPECT_FALSE(w.dev->IsShown());
}

// Drops the single console instance before and after a test, since it is static and would
// otherwise carry over into the next one.
struct ConsoleWorld {
    ConsoleWorld() {
        PanelWorld::ResetAll();
        DevConsole::ResetInstanceForTests();
    }
    ~ConsoleWorld() { DevConsole::ResetInstanceForTests(); }
    // Builds a console on its own object with a given starting alpha. The group is attached after
    // the component is added, so callers run a frame before they use the console.
    static DevConsole* Make(float alpha) {
        auto* go = engine::CreateGameObject("Console");
        auto* group = go->AddComponent<engine::CanvasGroup>();
        group->alpha = alpha;
        auto* c = go->AddComponent<DevConsole>();
        c->devConsole = group;
        return c;
    }
    // One frame with the key down and one with it up, so that a second call counts as a new press
    // and not as a held key.
    static void PressF1() {
        engine::Input::InjectKey(engine::Key::F1, true);
        engine::Runtime::Current().Step(1.0f / 60.0f);
        engine::Input::InjectKey(engine::Key::F1, false);
        engine::Runtime::Current().Step(1.0f / 60.0f);
    }
};

// The toggle goes by whether the console is fully shown: 0.5 goes to 1 and then to 0. Blocking of
// raycasts and the cursor follow it, while interactable stays on even when hidden.
TEST(DevConsole, F1TogglesAndASecondConsoleRemovesItself) {
    ConsoleWorld w;
    DevConsole* first = ConsoleWorld::Make(0.5f);
    engine::Runtime::Current().Step(1.0f / 60.0f);
    ConsoleWorld::PressF1();
    EXPECT_FLOAT_EQ(first->devConsole->alpha, 1.0f);  // half-shown becomes fully shown
    EXPECT_TRUE(first->devConsole->blocksRaycasts);
    EXPECT_TRUE(engine::Cursor::visible);
    ConsoleWorld::PressF1();
    EXPECT_FLOAT_EQ(first->devConsole->alpha, 0.0f);
    EXPECT_FALSE(first->devConsole->blocksRaycasts);
    EXPECT_TRUE(first->devConsole->interactable);
    EXPECT_FALSE(engine::Cursor::visible);

    DevConsole* second = ConsoleWorld::Make(1.0f);
    // A raw pointer cannot tell whether its object is gone; the Ref turns false once the second
    // console has been destroyed.
    engine::Ref<DevConsole> secondRef(second);
    engine::Runtime::Current().Step(1.0f / 60.0f);
    EXPECT_EQ(DevConsole::Instance(), first);
    EXPECT_FALSE(secondRef);
    // Logged after the second console has gone, to show that its removal did not cut the first one
    // off from the log.
    engine::Debug::Log("hello console");
    ASSERT_FALSE(first->lines.empty());
    EXPECT_EQ(first->lines.back(), "hello console");
}

// The answer has to follow the environment variable from call to call, as nothing is reset between
// the checks. The value 0 counts as off, just like an unset variable.
TEST(DeveloperSettings, OffUnlessAskedFor) {
    DeveloperSettings::ResetForTests();
    ::unsetenv("CARLOT_DEV");
    EXPECT_FALSE(DeveloperSettings::Enabled());
    ::setenv("CARLOT_DEV", "0", 1);
    EXPECT_FALSE(DeveloperSettings::Enabled());
    ::setenv("CARLOT_DEV", "1", 1);
    EXPECT_TRUE(DeveloperSettings::Enabled());
    ::unsetenv("CARLOT_DEV");
    // The variable is unset at this point, so only the explicit switch can turn the setting on.
    DeveloperSettings::SetEnabled(true);
    EXPECT_TRUE(DeveloperSettings::Enabled());
    DeveloperSettings::ResetForTests();
}

}  // namespace
