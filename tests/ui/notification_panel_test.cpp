/*
 * Sends toasts through the EventManager::NewNotification event and counts the objects
 * NotificationPanel puts under its parent, covering the limit, expiry, pausing, growth and
 * listening. Time moves only through Step, 0.1 s a call by default, so a duration turns into a
 * number of steps.
 */
#include <gtest/gtest.h>

#include "base/hub/HubNotices.h"
#include "ui/PanelTestWorld.h"
#include "ui/panels/NotificationPanel.h"

using namespace paneltest;

namespace {

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        PanelWorld::ResetAll();
        container = engine::CreateGameObject("Toasts")->transform();
        panel = engine::CreateGameObject("NotificationPanel")->AddComponent<NotificationPanel>();
        // Toasts are created under this transform, which is why its child count serves as the
        // number shown.
        panel->parent = container;
    }
    void TearDown() override { PanelWorld::ResetAll(); }

    int Shown() const { return container->childCount(); }
    static void Step(float dt = 0.1f) { engine::Runtime::Current().Step(dt); }
    std::string TextOf(int i) const {
        return container->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>(true)->text;
    }

    engine::Transform* container = nullptr;
    NotificationPanel* panel = nullptr;
};

TEST_F(NotificationTest, SixInOneFrameShowFive) {
    for (int i = 0; i < 6; ++i) EventManager::NewNotification.Invoke("toast " + std::to_string(i), 2.0f);
    // Toasts appear during Invoke, with no step needed. At the limit the newcomer is refused and
    // the oldest stay, so the texts run from 0 to 4.
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(panel->notificationCount, 5);
    EXPECT_EQ(TextOf(0), "toast 0");
    EXPECT_EQ(TextOf(4), "toast 4");
}

TEST_F(NotificationTest, ExpiryFreesASlot) {
    for (int i = 0; i < 5; ++i) EventManager::NewNotification.Invoke("a", 1.0f);
    // Refused and not queued: once the five expire, nothing takes their place.
    EventManager::NewNotification.Invoke("dropped", 1.0f);
    EXPECT_EQ(Shown(), 5);
    // 11 steps make 1.1 s, one step past the 1.0 s lifetime.
    for (int i = 0; i < 11; ++i) Step();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(panel->notificationCount, 0);
    EventManager::NewNotification.Invoke("b", 1.0f);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(TextOf(0), "b");
}

TEST_F(NotificationTest, ZeroDurationGoesOnTheNextFrame) {
    EventManager::NewNotification.Invoke("quick", 0.0f);
    EXPECT_EQ(Shown(), 1);
    Step();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(panel->notificationCount, 0);
}

TEST_F(NotificationTest, PausedGameTimeStopsExpiry) {
    EventManager::NewNotification.Invoke("paused", 0.5f);
    engine::Time::timeScale = 0.0f;
    // 3 s of steps against a 0.5 s lifetime; at a time scale of zero none of it counts. After the
    // scale is restored, 6 steps (0.6 s) are enough.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(Shown(), 1);
    engine::Time::timeScale = 1.0f;
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(NotificationTest, ToastGrowsToItsHeight) {
    EventManager::NewNotification.Invoke("grow", 3.0f);
    auto* rect = container->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // 0.6 s is enough to finish growing and well short of the 3 s lifetime, so rect still points
    // at a live toast.
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, NotificationPanel::kToastHeight);
}

TEST_F(NotificationTest, ListensOnlyWhileEnabled) {
    panel->gameObject()->SetActive(false);
    // The panel is the sole listener in the reset world, so IsSet tells whether it is subscribed.
    EXPECT_FALSE(EventManager::NewNotification.IsSet());
    panel->gameObject()->SetActive(true);
    EXPECT_TRUE(EventManager::NewNotification.IsSet());
}

TEST_F(NotificationTest, SceneMayRaiseTheLimit) {
    panel->maxNotification = 1;
    for (int i = 0; i < 4; ++i) EventManager::NewNotification.Invoke("x", 1.0f);
    // A toast is still accepted while the count equals maxNotification, so a value of 1 lets two
    // of the four through.
    EXPECT_EQ(Shown(), 2);
}

}  // namespace
