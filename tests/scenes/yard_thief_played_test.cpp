// The yard's thief game as a player meets it: E at the locked car's door
// with no pick and with one bought from the junkyard's dealer, the pick aimed with the mouse and pressed in
// until the lock turns; the guard who stops for a player in his view; and
// the officer whose talk leaves the newspaper in the player's hands.
#include <gtest/gtest.h>

#include <cmath>

#include "base/hub/HubNotices.h"
#include "base/hub/PlayerEvents.h"
#include "core/money/CashCalls.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Widgets.h"
#include "leisure/Lockpick.h"
#include "support/PlayedInput.h"
#include "support/TownDayTest.h"
#include "trading/blackmarket/BlackMarket.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"

namespace {

using carlot::test::Tap;
using engine::Input;
using engine::Key;
using engine::Vector3;

constexpr float kDegrees = 57.29578f;

class YardThiefPlayed : public carlot::test::TownDayTest {
protected:
    YardThiefPlayed() : TownDayTest("carlot_yard_thief_played") {}

    static void LookAt(const Vector3& target, const Vector3& from) {
        Player()->transform()->SetPosition(from);
        Frames(5);
        auto* look = Player()->GetComponentInChildren<FirstPersonLook>();
        const Vector3 d = target - engine::Camera::main()->transform()->position();
        look->rotation = {std::atan2(d.x, d.z) * kDegrees, std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees};
        Frames(10);
    }
    static IInteractable* Aimed() { return Player()->GetComponent<PlayerInteract>()->triggerInteract; }
    static PlayerInventory* Inventory() { return EventManager::PlayerEvents.Inventory(); }
};

TEST_F(YardThiefPlayed, ThePickOpensTheLockedCarTheGuardStopsAndTheOfficerHandsThePaper) {
    std::vector<std::string> toasts;
    EventManager::NewNotification.Add(&toasts, [&toasts](std::string t, float) { toasts.push_back(t); });
    auto* door = engine::FindObjectOfType<CarLock>();
    ASSERT_TRUE(door && door->lockpick);
    const Vector3 at = door->transform()->position();
    LookAt(at, {at.x - 1.6f, 0.2f, at.z});
    ASSERT_EQ(Aimed(), static_cast<IInteractable*>(door));

    // No pick: a word why, and nothing in the hand.
    Inventory()->lockPickCount = 0;
    Tap(Key::E);
    Frames(30);
    EXPECT_FALSE(door->lockpick->gameObject()->activeInHierarchy());
    ASSERT_FALSE(toasts.empty());

    // One pick, bought from the junkyard's dealer on his screen.
    auto* dealer = engine::FindObjectOfType<BlackMarketMan>();
    ASSERT_TRUE(dealer);
    dealer->OnInteract();
    Frames(10);
    auto* market = engine::FindObjectOfType<BlackMarketPanel>(true);
    ASSERT_TRUE(market && market->IsShown() && market->lockPickBttn);
    const float cash = CashManager::cash->cash;
    ASSERT_TRUE(market->lockPickBttn->interactable);
    ASSERT_TRUE(market->lockPickBttn->Press());
    EXPECT_EQ(Inventory()->lockPickCount, 1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash - market->lockPickPrice);
    EXPECT_NE(market->lockPickCountText->text.find('1'), std::string::npos);
    market->Close();
    Frames(10);

    // The lock comes up and the pick is brought to the keyhole.
    LookAt(at, {at.x - 1.6f, 0.2f, at.z});
    ASSERT_EQ(Aimed(), static_cast<IInteractable*>(door));
    Tap(Key::E);
    Frames(60);
    LockpickController* pick = door->lockpick.get();
    ASSERT_TRUE(pick->gameObject()->activeInHierarchy());
    ASSERT_TRUE(pick->isController);
    // The mouse at the angle whose shaken press lands in the middle of the hidden range.
    const float want = (pick->minValue + pick->maxValue) * 0.5f - 20.0f;
    const Vector3 pivot = engine::Camera::main()->WorldToScreenPoint(pick->lockPickRotater->position());
    Input::InjectMouseMove({pivot.x + 200.0f * std::cos(want / kDegrees), pivot.y + 200.0f * std::sin(want / kDegrees)});
    Frames(20);
    float diff = std::fmod(std::fabs(pick->PickAngle() - std::fmod(want + 360.0f, 360.0f)), 360.0f);
    EXPECT_LT(std::min(diff, 360.0f - diff), 2.0f);
    Input::InjectMouseButton(0, true);
    for (int i = 0; i < 60 * 10 && pick->isController; ++i) Frames(1);
    Input::InjectMouseButton(0, false);
    EXPECT_TRUE(pick->lockAnim->GetBool("OpenLock"));
    EXPECT_EQ(Inventory()->lockPickCount, 1);  // a pick that opens the lock is kept
    Frames(60);
    EXPECT_FALSE(pick->gameObject()->activeInHierarchy());  // put away
    EXPECT_FALSE(door->IsInteractable());
    EXPECT_EQ(toasts.back(), engine::Localization::Get("lockpick_opened"));

    // Straight in front of the guard: he stops and counts the time he sees the player.
    auto* guard = engine::FindObjectOfType<ThiefPolice>();
    ASSERT_TRUE(guard);
    // On his way, short of his next point: free ground he is about to walk.
    // Close to a point he is about to turn, so the player waits for a longer leg.
    for (int i = 0; i < 60 * 20 &&
                    Vector3::Distance(guard->transform()->position(), guard->currentPoint->position()) < 2.4f;
         ++i)
        Frames(1);
    const float ahead =
        std::min(2.5f, Vector3::Distance(guard->transform()->position(), guard->currentPoint->position()) - 0.4f);
    Player()->transform()->SetPosition(guard->transform()->position() + guard->transform()->forward() * ahead +
                                       Vector3(0, 0.2f, 0));
    for (int i = 0; i < 60 && !guard->isSee; ++i) Frames(1);
    ASSERT_TRUE(guard->isSee);
    const Vector3 g = guard->transform()->position();
    Frames(60);
    EXPECT_TRUE(guard->isSee);
    EXPECT_GT(guard->seeTime, 0.9f);
    EXPECT_LT(Vector3::Distance(guard->transform()->position(), g), 0.01f);

    // E at the officer: the newspaper about the stolen car, and he fades away.
    auto* officer = engine::FindObjectOfType<Police>();
    ASSERT_TRUE(officer);
    const Vector3 o = officer->transform()->position();
    LookAt(o + Vector3(0, 1.2f, 0), o + Vector3(0, 0.2f, 1.8f));
    ASSERT_EQ(Aimed(), static_cast<IInteractable*>(officer));
    Tap(Key::E);
    Frames(10);
    ASSERT_TRUE(Inventory()->currentPaper && Inventory()->currentPaper->activeInHierarchy());
    EXPECT_NE(Inventory()->paperText->text.find(officer->carName), std::string::npos);
    Frames(60 * 3);
    EXPECT_FALSE(officer->gameObject()->activeSelf());
    EventManager::NewNotification.RemoveAll(&toasts);
}

}  // namespace
