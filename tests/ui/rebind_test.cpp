/*
 * Injects key presses to check how bindings are displayed and changed, how the rebinding pages
 * switch, and how hints pick text or an icon for the current device. The fixture gives each test a
 * fresh InputManager, whose controls supply the actions and whose reader holds the current device.
 * Rebind buttons fill their label in on a frame step, while the page panel and the first hint are
 * built inactive, given their fields and then activated.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "InputTestWorld.h"
#include "ui/settings/RebindButton.h"
#include "ui/settings/SettingsPanel.h"

namespace {
using engine::Key;

// The input world is reset before and after each test, so a changed binding or device does not
// reach the next one. SetUp steps one frame before a test uses the manager's controls or reader.
class RebindTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputWorld();
        manager = engine::CreateGameObject("InputManager")->AddComponent<InputManager>();
        StepFrame();
    }
    void TearDown() override { ResetInputWorld(); }

    // The action is looked up by its "Map/Action" path. The text sits on the key panel itself, so
    // hiding the panel hides the text, while the icon has its own object. Callers step a frame
    // before they read the label.
    RebindButton* MakeButton(const char* action, InputDevice device) {
        auto* go = engine::CreateGameObject("Button");
        auto* b = go->AddComponent<RebindButton>();
        b->device = device;
        b->action = manager->controls->asset->FindAction(action);
        b->keyboardKeyPanel = engine::CreateGameObject("Key", go->transform());
        b->bindingText = b->keyboardKeyPanel->AddComponent<engine::Text>();
        auto* icon = engine::CreateGameObject("Icon", go->transform());
        b->bindingIcon = icon->AddComponent<engine::Image>();
        return b;
    }
    InputManager* manager = nullptr;
};

TEST_F(RebindTest, ButtonsShowTheirDevicesBindingAsTextOrIcon) {
    struct Case {
        const char* action;
        InputDevice device;
        // Exactly one of text and sprite is set in each row, and text being null selects the icon
        // checks.
        const char* text;    // key panel text, or nullptr when an icon shows
        const char* sprite;  // icon sprite name
    };
    // Key names are expected in upper case. Sprite names join a device prefix to the control, so
    // Interact gives xbox_buttonWest on GamePad and ps_buttonWest on DualShock.
    const Case cases[] = {
        {"Player/Interact", InputDevice::Keyboard, "E", nullptr},
        {"Player/Run", InputDevice::Keyboard, "LEFT SHIFT", nullptr},
        {"Player/Fire", InputDevice::Keyboard, "LEFT BUTTON", nullptr},
        {"Player/Interact", InputDevice::GamePad, nullptr, "xbox_buttonWest"},
        // A keyboard binding is listed first; the gamepad one shows.
        {"Player/Interact", InputDevice::DualShock, nullptr, "ps_buttonWest"},
        {"Car/LowLight", InputDevice::DualShock, nullptr, "ps_dpadUp"},
    };
    for (const auto& c : cases) {
        auto* b = MakeButton(c.action, c.device);
        StepFrame();
        if (c.text) {
            EXPECT_TRUE(b->keyboardKeyPanel->activeSelf()) << c.action;
            EXPECT_EQ(b->bindingText->text, c.text) << c.action;
            EXPECT_FALSE(b->bindingIcon->gameObject()->activeSelf());
        } else {
            EXPECT_FALSE(b->keyboardKeyPanel->activeSelf()) << c.action;
            ASSERT_TRUE(b->bindingIcon->sprite) << c.action;
            EXPECT_EQ(b->bindingIcon->sprite->name, c.sprite);
        }
    }
    // No wheel binding on the engine's actions: the button stays as it was.
    auto* wheel = MakeButton("Player/Interact", InputDevice::Logitech);
    // The marker text is set before the frame runs, so finding it afterwards shows that the button
    // wrote nothing over it.
    wheel->bindingText->text = "as built";
    StepFrame();
    EXPECT_EQ(wheel->bindingText->text, "as built");
}

// Follows one button through a completed rebinding, a cancelled one and one replaced by another.
// The panel holds the running operation and the button it belongs to; input stays off for as long
// as an operation waits.
TEST_F(RebindTest, RebindingSwitchesInputOffWaitsForABetterMatchAndComesBackOn) {
    auto* b = MakeButton("Player/Interact", InputDevice::Keyboard);
    auto* panel = engine::CreateGameObject("Page")->AddComponent<SettingsPanel>();
    panel->overlayPanel = engine::CreateGameObject("Overlay");
    panel->overlayPanel->SetActive(false);
    b->settingsPanel = panel;
    StepFrame();
    int interacts = 0;
    manager->inputReader->playerInput.playerInteract.Add(&interacts, [&interacts] { ++interacts; });

    b->Click();
    EXPECT_FALSE(manager->inputOn());
    EXPECT_TRUE(panel->overlayPanel->activeSelf());
    engine::Input::InjectMouseButton(0, true);  // mouse controls are never taken
    engine::Input::InjectMouseButton(0, false);
    engine::Input::InjectKey(Key::G, true);
    EXPECT_TRUE(panel->operation);  // still waiting for a better match
    engine::Input::InjectKey(Key::G, false);
    // The operation is checked only after the release and ten frames, so the test does not fix the
    // exact frame in which the wait ends.
    for (int i = 0; i < 10; ++i) StepFrame();
    EXPECT_FALSE(panel->operation);
    EXPECT_TRUE(manager->inputOn());
    EXPECT_FALSE(panel->overlayPanel->activeSelf());
    EXPECT_EQ(b->bindingText->text, "G");
    EXPECT_FALSE(panel->currentBttn);
    engine::Input::InjectKey(Key::G, true);
    // A count of exactly 1 shows two things: G now triggers the action, and the G pressed during
    // the rebinding did not, or the count would be 2.
    EXPECT_EQ(interacts, 1);
    engine::Input::InjectKey(Key::G, false);

    // Cancelling switches input on again and keeps the remembered button.
    b->Click();
    EXPECT_FALSE(manager->inputOn());
    // Escape cancels on the press itself, with no frame step. The label still reads G below, so
    // the earlier rebinding survives the cancel.
    engine::Input::InjectKey(Key::Escape, true);
    EXPECT_TRUE(manager->inputOn());
    EXPECT_FALSE(panel->overlayPanel->activeSelf());
    EXPECT_EQ(panel->currentBttn.get(), b);
    EXPECT_EQ(b->bindingText->text, "G");
    engine::Input::InjectKey(Key::Escape, false);

    // A second rebinding cancels the first one.
    b->Click();
    // Keeps hold of the first operation, because the second click puts a new one in
    // panel->operation. Input is still off at the end since that new one is waiting.
    auto first = panel->operation;
    b->Click();
    EXPECT_TRUE(first->canceled());
    EXPECT_FALSE(manager->inputOn());
}

TEST_F(RebindTest, PagesShowOneDeviceAtATime) {
    auto* go = engine::CreateGameObject("Rebind");
    // The pages must be assigned before activation, which is when the panel gathers them into its
    // combined list: 2 + 1 + 1 = 4.
    go->SetActive(false);
    auto* panel = go->AddComponent<RebindPanel>();
    auto page = [] { return engine::Ref<engine::GameObject>(engine::CreateGameObject("Page")); };
    panel->keyboard = {page(), page()};
    panel->gamePad = {page()};
    panel->g29 = {page()};
    go->SetActive(true);
    ASSERT_EQ(panel->all.size(), 4u);
    struct Case {
        int id;
        bool k, g, w;
    };
    // Ids 0, 1 and 2 select keyboard, gamepad and wheel; 3 matches no device and hides every page.
    // The second keyboard page is the one checked, so showing only the first entry of a list would
    // fail.
    for (const Case& c : {Case{1, false, true, false}, Case{2, false, false, true}, Case{0, true, false, false},
                          Case{3, false, false, false}}) {
        panel->SelectPanel(c.id);
        EXPECT_EQ(panel->keyboard[1]->activeSelf(), c.k) << c.id;
        EXPECT_EQ(panel->gamePad[0]->activeSelf(), c.g) << c.id;
        EXPECT_EQ(panel->g29[0]->activeSelf(), c.w) << c.id;
    }
}

TEST_F(RebindTest, HintsFollowTheLastDevice) {
    auto* go = engine::CreateGameObject("Hint");
    go->SetActive(false);
    auto* hint = go->AddComponent<InputDisplayer>();
    hint->m_Action = "Player/Jump";
    hint->keyboardKeyPanel = engine::CreateGameObject("Key");
    hint->keyText = hint->keyboardKeyPanel->AddComponent<engine::Text>();
    hint->gamePadPanel = engine::CreateGameObject("Pad");
    hint->gamePadIcon = hint->gamePadPanel->AddComponent<engine::Image>();
    go->SetActive(true);
    EXPECT_EQ(hint->keyText->text, "SPACE");
    EXPECT_TRUE(hint->keyboardKeyPanel->activeSelf());
    // The device changes while the hint is inactive, so the switch from text to icon is tested on
    // activation, not on a hint already showing.
    go->SetActive(false);
    manager->inputReader->device = InputDevice::GamePad;
    go->SetActive(true);
    EXPECT_FALSE(hint->keyboardKeyPanel->activeSelf());
    ASSERT_TRUE(hint->gamePadIcon->sprite);
    EXPECT_EQ(hint->gamePadIcon->sprite->name, "xbox_buttonSouth");

    auto* kgo = engine::CreateGameObject("KeyHint");
    kgo->SetActive(false);
    auto* key = kgo->AddComponent<InputKeyDisplayer>();
    key->m_Action = "Player/Run";
    key->keyboardKeyPanel = engine::CreateGameObject("Key2");
    key->bindingText = key->keyboardKeyPanel->AddComponent<engine::Text>();
    key->descText = kgo->AddComponent<engine::Text>();
    // The first half left the device on GamePad, so it is set back before Init, which also
    // activates the hint and fills in both texts.
    manager->inputReader->device = InputDevice::Keyboard;
    key->Init("Run");
    EXPECT_TRUE(kgo->activeSelf());
    EXPECT_EQ(key->descText->text, "Run");
    EXPECT_EQ(key->bindingText->text, "Left Shift");  // unchanged case
}
}  // namespace
