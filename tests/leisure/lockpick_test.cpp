// The yard's thief game without the town: the pick's hidden range, a press
// released early, a lock opened by time inside the range, picks broken and
// lost, the guard's round and his view, and the officer's newspaper.
#include <gtest/gtest.h>

#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "leisure/Lockpick.h"
#include "support/ProcessState.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"

namespace {

using engine::Vector3;
// The frame time of this file's tests, 60 frames a second. Time limits in the loops below are
// written as frame counts, so 600 frames are 10 s.
constexpr float kDt = 1.0f / 60.0f;

// Runs whole frames until the time is covered. The margin absorbs rounding, so Step(kDt) is
// exactly one frame, which the tests of single presses and single glances depend on.
void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) engine::Runtime::Current().Step(kDt);
}

// Builds the lock's rig by hand, with an inventory and a record of each request to show or hide
// the cursor. The rig stays inactive until Ready(), so a test can still set counts and times
// before the controller is enabled.
class Lockpicking : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        engine::Random::InitState(77);
        EventManager::UIEvents.OpenCursor.Add(this, [this](bool show) { cursor.push_back(show); });
        inv = engine::CreateGameObject("Inventory")->AddComponent<PlayerInventory>();
        auto* rig = engine::CreateGameObject("LockRig");
        // Switched off before the controller is added, so that its enabling does not run while the
        // positions, the pick and the inventory are still unset.
        rig->SetActive(false);
        pick = rig->AddComponent<LockpickController>();
        auto point = [&](const char* n, Vector3 at) {
            auto* t = engine::CreateGameObject(n, rig->transform())->transform();
            t->SetLocalPosition(at);
            return t;
        };
        pick->waitLockPickPos = point("Wait", {0, -0.2f, 0});
        pick->defaultLockPickPos = point("Default", {0, 0, 0});
        pick->pressLockPickPos = point("Press", {0, 0, 0.05f});
        pick->lockPickRotater = point("Rotater", {0, 0, 0});
        pick->lockPick = engine::CreateGameObject("Pick", pick->lockPickRotater.get())->transform();
        pick->lockPickBody = engine::CreateGameObject("Body", pick->lockPick.get());
        for (const char* n : {"PieceA", "PieceB"})
            pick->lockPickRagdoll.emplace_back(engine::CreateGameObject(n, pick->lockPick.get()));
        pick->lockAnim = engine::CreateGameObject("Lock", rig->transform())->AddComponent<engine::Animator>();
        pick->lockAnim->AddParameter("OpenLock", engine::AnimatorControllerParameterType::Bool);
        pick->inventory = inv;
        // Half a second of health and half a second inside the range keep the tests short. Tests
        // that need a sturdier pick raise the health themselves.
        pick->LockpickHealth = 0.5f;
        pick->foundRightTime = 0.5f;
    }
    void TearDown() override {
        // A test can end with the button still held, so it is let go here and does not carry into
        // the next one.
        engine::Input::InjectMouseButton(0, false);
        carlot::test::ResetProcessState();
    }
    // Enabled, with the pick brought in and ready to aim.
    void Ready() {
        // Activating the rig starts bringing the pick in, and the extra 0.05 s covers rounding to
        // whole frames. A failed ASSERT here returns from Ready() only, so the test itself would
        // go on.
        pick->gameObject()->SetActive(true);
        Step(LockpickController::kBringSeconds + 0.05f);
        ASSERT_TRUE(pick->isController);
        ASSERT_FALSE(pick->isWaitLockPick);
    }
    // The range set so that the press tests `angle` + 10, 20 or 30 degrees.
    void Aim(float angle, float minValue, float maxValue) {
        pick->SetPickAngle(angle);
        // Replaces the range drawn at random, so the outcome depends on the angle given and not on
        // the seed. A new pick can draw a new range, so Aim has to be called again after one is
        // brought in.
        pick->minValue = minValue;
        pick->maxValue = maxValue;
    }
    static void Press(bool down) {
        // The frame that follows lets the controller see the change of the button before anything
        // else happens.
        engine::Input::InjectMouseButton(0, down);
        Step(kDt);
    }
    // Broken means the whole pick is hidden and its pieces are shown. Both are checked because a
    // fresh pick reverses the two together.
    bool Broken() const { return pick->lockPickRagdoll[0]->activeSelf() && !pick->lockPickBody->activeSelf(); }

    PlayerInventory* inv = nullptr;
    LockpickController* pick = nullptr;
    std::vector<bool> cursor;
};

TEST_F(Lockpicking, TheHiddenRangeFitsInsideTheCircle) {
    struct Case {
        int a, width;
        float min, max;
    };
    // A range that would pass 360 starts two widths earlier. 340 and 20 end at exactly 360 and
    // stay, but 341 and 20 would end at 361, so the range becomes 301 to 321. In the same way 301
    // and 60 become 181 to 241.
    for (const Case c : {Case{350, 20, 310, 330}, Case{340, 20, 340, 360}, Case{0, 20, 0, 20}, Case{341, 20, 301, 321},
                         Case{300, 60, 300, 360}, Case{301, 60, 181, 241}}) {
        const engine::Vector2 r = LockpickController::RangeFor(c.a, c.width);
        EXPECT_EQ(r.x, c.min) << c.a << "/" << c.width;
        EXPECT_EQ(r.y, c.max) << c.a << "/" << c.width;
    }
    // Drawn ranges always lie within 0 to 360 and are AngleValue wide.
    for (int i = 0; i < 200; ++i) {
        pick->ResetLockPick();
        EXPECT_GE(pick->minValue, 0.0f);
        EXPECT_LE(pick->maxValue, 360.0f);
        EXPECT_EQ(pick->maxValue - pick->minValue, (float)pick->AngleValue);
    }
}

TEST_F(Lockpicking, EnablingShowsTheCursorAndAReleaseBeforeThePickIsInTriesNothing) {
    Ready();
    ASSERT_EQ(cursor, std::vector<bool>{true});
    // The range is the whole circle, so any test of the pick would count as inside. A found time
    // of zero afterwards therefore proves that nothing was tested.
    Aim(100, 0, 360);
    Press(true);
    EXPECT_TRUE(pick->trying);
    // Half of the time the pick needs to go in: the press has begun, but the shaking has not.
    Step(LockpickController::kPressSeconds * 0.5f);
    EXPECT_NEAR(pick->PickAngle(), 100.0f, 0.01f);  // not shaken
    Press(false);
    Step(0.3f);
    EXPECT_FALSE(pick->trying);
    EXPECT_FALSE(pick->isInLock);
    EXPECT_EQ(pick->foundRightTmpTime, 0.0f);
    // An attempt broken off this early costs no health either.
    EXPECT_EQ(pick->tmpHealth, pick->LockpickHealth);
    pick->gameObject()->SetActive(false);
    // The cursor was shown once on enabling and is hidden once on disabling, with nothing in
    // between.
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
}

TEST_F(Lockpicking, TimeInsideTheRangeOpensTheLockEvenAfterFramesOutside) {
    Ready();
    // Only the 20 and 30 degree shakes land inside.
    pick->LockpickHealth = pick->tmpHealth = 10;
    // The shakes test 110, 120 and 130 degrees, and 110 falls short of 115. Time inside therefore
    // comes with gaps and has to add up across them to reach foundRightTime.
    Aim(100, 115, 135);
    Press(true);
    // Opening the lock ends the control, which stops the loop early. The 600 frames are there so
    // that a lock that never opens fails the checks and does not hang the test.
    for (int i = 0; i < 600 && pick->isController; ++i) Step(kDt);
    EXPECT_FALSE(pick->isController);
    EXPECT_TRUE(pick->lockAnim->GetBool("OpenLock"));
    EXPECT_LT(pick->tmpHealth, 10.0f);  // some frames fell outside
    EXPECT_GE(pick->foundRightTmpTime, pick->foundRightTime);
    EXPECT_FALSE(Broken());
}

TEST_F(Lockpicking, HealthCarriesOverPressesAndTheLastPickBreaksForGood) {
    // One spare besides the pick already in hand, so there are two breaks in this test: the first
    // is replaced and the second is final.
    inv->lockPickCount = 1;
    Ready();
    // The shakes reach 110 to 130 at most, so every tested frame wears the pick down.
    Aim(100, 200, 220);  // never inside
    Press(true);
    Step(0.3f);
    Press(false);
    // Kept for comparison with the second press, which must go on from this value and not from
    // full health.
    const float left = pick->tmpHealth;
    EXPECT_LT(left, pick->LockpickHealth);
    EXPECT_GT(left, 0.0f);
    Step(0.3f);
    Press(true);
    // Just long enough for the pick to go in and a frame or two of shaking to take some more
    // health.
    Step(LockpickController::kPressSeconds + 2 * kDt);
    EXPECT_LT(pick->tmpHealth, left);  // the same pick: no fresh health

    // The first break costs the one pick in the inventory and brings a new pick.
    for (int i = 0; i < 120 && inv->lockPickCount == 1; ++i) Step(kDt);
    Press(false);
    EXPECT_EQ(inv->lockPickCount, 0);
    EXPECT_TRUE(pick->isWaitLockPick);
    EXPECT_EQ(pick->tmpHealth, pick->LockpickHealth);
    EXPECT_FALSE(Broken());
    Step(LockpickController::kBringSeconds + 0.05f);
    ASSERT_TRUE(pick->isController);

    // Breaking that one leaves the game stopped with the pieces shown.
    Aim(100, 200, 220);
    Press(true);
    for (int i = 0; i < 120 && pick->isController; ++i) Step(kDt);
    Press(false);
    EXPECT_FALSE(pick->isController);
    EXPECT_TRUE(Broken());
    EXPECT_EQ(inv->lockPickCount, 0);
    // Half a second more shows that no other pick is brought in once the inventory is empty.
    Step(0.5f);
    EXPECT_FALSE(pick->isController);
    EXPECT_FALSE(pick->lockAnim->GetBool("OpenLock"));
}

// --- the guard ---

class Guard : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        // Three points in the order of the children make up the round. The guard starts at the
        // origin, so the first three legs are 10 long, 2 s each at his speed of 5, and the way
        // from the last point back to the first is about 14.1.
        auto* path = engine::CreateGameObject("Path")->transform();
        for (Vector3 p : {Vector3(0, 0, 10), Vector3(10, 0, 10), Vector3(10, 0, 0)})
            engine::CreateGameObject("Point", path)->transform()->SetPosition(p);
        guard = engine::CreateGameObject("Guard")->AddComponent<ThiefPolice>();
        guard->path = path;
        guard->speed = 5;
        guard->seeDistance = 8;
        guard->seeAngleRatio = 30;
        guard->seeMaxTime = 1;
        auto* p = engine::CreateGameObject("Player");
        // Parked far beyond the seeing distance of 8, so the guard walks undisturbed until a test
        // moves the player in.
        p->transform()->SetPosition({50, 0, 50});
        auto* capsule = p->AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.35f);
        // The centre is half the height above the origin, so the player's position is at his feet.
        capsule->SetCenter({0, 0.9f, 0});
        p->AddComponent<FirstPersonMovement>();
        player = p->transform();
        guard->player = player;
        guard->rayPoint = engine::CreateGameObject("RayPoint")->transform();
    }
    void TearDown() override { carlot::test::ResetProcessState(); }
    ThiefPolice* guard = nullptr;
    engine::Transform* player = nullptr;
};

TEST_F(Guard, WalksHisRoundAndStartsItAgainAfterTheLastPoint) {
    Step(kDt);
    EXPECT_EQ(guard->currentPoint->position(), Vector3(0, 0, 10));
    std::vector<int> visited;
    // 12 s at speed 5 is 60 units. The fourth change of point comes after about 44.1, which leaves
    // time to spare for the corners.
    for (int i = 0; i < 60 * 12; ++i) {
        const int before = guard->pathID;
        Step(kDt);
        if (guard->pathID != before) visited.push_back(guard->pathID);
    }
    ASSERT_GE(visited.size(), 4u);
    EXPECT_EQ(visited[0], 1);
    EXPECT_EQ(visited[1], 2);
    EXPECT_EQ(visited[2], 0);  // past the last point: back to the first
    EXPECT_EQ(visited[3], 1);
    EXPECT_FALSE(guard->isSee);
    EXPECT_EQ(guard->seeTime, 0.0f);
    // A vector of no length has no direction, and the angle is then defined as 0 and not left to a
    // division by zero.
    EXPECT_EQ(ThiefPolice::AngleBetween(Vector3::zero(), Vector3(1, 0, 0)), 0.0f);
    EXPECT_NEAR(ThiefPolice::AngleBetween(Vector3(0, 0, 1), Vector3(1, 0, 1)), 45.0f, 1e-3f);
}

TEST_F(Guard, AtEachCornerHeLooksDownTheNextLegInTheSameFrame) {
    Step(kDt);
    for (int corner = 0; corner < 3; ++corner) {
        SCOPED_TRACE(corner);
        const int before = guard->pathID;
        // At most 5 s, which is 25 units and more than any leg walked here, so the loop ends early
        // at the corner unless he is stuck.
        for (int i = 0; i < 60 * 5 && guard->pathID == before; ++i) Step(kDt);
        ASSERT_NE(guard->pathID, before);
        Vector3 leg = guard->currentPoint->position() - guard->transform()->position();
        // Directions are compared on the ground plane, so a difference in height cannot add to the
        // angle.
        leg.y = 0;
        EXPECT_LT(ThiefPolice::AngleBetween(guard->transform()->forward(), leg), 1.0f);
        // A player two metres down the new leg is seen on the next frame.
        player->SetPosition(guard->transform()->position() + leg.normalized() * 2.0f);
        Step(kDt);
        EXPECT_TRUE(guard->isSee);
        // Sent away again with a frame to notice it, because a guard who sees the player stands
        // still and would never reach the next corner.
        player->SetPosition({50, 0, 50});
        Step(kDt);
    }
}

TEST_F(Guard, HoldsStillFacingThePlayerHeSeesAndKeepsTheSeenTime) {
    Step(kDt);
    const Vector3 at = guard->transform()->position();
    // In the cone and in range: he stops and turns to the player.
    player->SetPosition(at + Vector3(1.5f, 0, 5));
    Step(0.5f);
    EXPECT_TRUE(guard->isSee);
    EXPECT_TRUE(guard->inRange);
    EXPECT_LT(Vector3::Distance(guard->transform()->position(), at), 0.01f);
    EXPECT_NEAR(guard->seeTime, 0.5f, 2 * kDt);
    EXPECT_LT(ThiefPolice::AngleBetween(guard->transform()->forward(), player->position() - at), 1.0f);
    EXPECT_NEAR(guard->rayPoint->position().z, player->position().z, 0.5f);
    // Seen past the limit: the time stops growing.
    Step(1.5f);
    // The time is added a frame at a time, so it can pass the limit of 1 by up to one frame before
    // it stops.
    EXPECT_LE(guard->seeTime, guard->seeMaxTime + kDt + 1e-4f);
    const float seen = guard->seeTime;

    // Behind a wall: not seen, and he walks on; the seen time stays.
    auto* wall = engine::CreateGameObject("Wall");
    // Halfway to the player and 6 wide, so it covers the line between them, while the player
    // himself is still near enough to be seen.
    wall->transform()->SetPosition(at + Vector3(0.5f, 1, 2.5f));
    wall->AddComponent<engine::BoxCollider>()->SetSize({6, 3, 0.3f});
    Step(0.2f);
    EXPECT_FALSE(guard->isSee);
    // 0.2 s at speed 5 is about one unit, so 0.3 is a modest bound that still proves he is walking
    // again.
    EXPECT_GT(Vector3::Distance(guard->transform()->position(), at), 0.3f);
    EXPECT_EQ(guard->seeTime, seen);
    // Removed at once, so that in the next checks it is the cone and the distance that hide the
    // player and not the wall.
    engine::DestroyImmediate(wall);

    // Out of the cone or out of range: never seen.
    player->SetPosition(guard->transform()->position() - guard->transform()->forward() * 3.0f);
    Step(0.1f);
    EXPECT_FALSE(guard->isSee);
    EXPECT_FALSE(guard->inRange);
    player->SetPosition(guard->transform()->position() + guard->transform()->forward() * 20.0f);
    Step(kDt);
    EXPECT_FALSE(guard->isSee);
    EXPECT_FALSE(guard->inRange);
    EXPECT_EQ(guard->seeTime, seen);
}

// --- the officer ---

TEST(Officer, TalkingHandsTheNewspaperAndHeDissolvesAway) {
    // This test has no fixture, so it resets the shared state itself at the start and again at the
    // end.
    carlot::test::ResetProcessState();
    auto* invGo = engine::CreateGameObject("Inventory");
    auto* inv = invGo->AddComponent<PlayerInventory>();
    inv->currentPaper = engine::CreateGameObject("Paper", invGo->transform());
    inv->currentPaper->SetActive(false);
    inv->paperText = engine::CreateGameObject("PaperText", invGo->transform())->AddComponent<engine::Text>();
    // The officer is given no inventory and has to ask the hub for it, so without this entry the
    // talk could not reach the newspaper.
    EventManager::PlayerEvents.Inventory.Set(inv, [inv] { return inv; });

    auto* go = engine::CreateMeshObject("Officer", engine::Mesh::CreateBox({0.5f, 1.8f, 0.3f}), engine::Color(0, 0, 1));
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* officer = go->AddComponent<Police>();
    officer->renderers.emplace_back(go->GetComponent<engine::Renderer>());
    // The collider and the object are both switched off first, so the checks after Init show that
    // it turns each of them on.
    box->SetEnabled(false);
    go->SetActive(false);
    officer->Init("Koda Fenix");
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(officer->Interact_ID(), IInteractable::InteractID::Talk);
    // The dissolve runs from 3 down to -2, and the same number is written to the material, so both
    // are checked at either end.
    EXPECT_EQ(officer->materialValue, 3.0f);
    EXPECT_EQ(go->GetComponent<engine::Renderer>()->material()->GetFloat("_Cutoff_Height"), 3.0f);

    officer->OnInteract();
    EXPECT_TRUE(inv->currentPaper->activeSelf());
    EXPECT_NE(inv->paperText->text.find("Koda Fenix"), std::string::npos);
    // The collider goes off as soon as he has been talked to, before the dissolve is over, so he
    // cannot be picked for a second talk while he fades.
    EXPECT_FALSE(box->enabled());
    // One second in, the value must lie strictly between its two ends and the object must still be
    // there. The 1.1 s that follow complete the dissolve, which leaves the value at exactly -2 and
    // switches the object off.
    Step(1.0f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_GT(officer->materialValue, -2.0f);
    EXPECT_LT(officer->materialValue, 3.0f);
    Step(1.1f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(officer->materialValue, -2.0f);
    EXPECT_EQ(go->GetComponent<engine::Renderer>()->material()->GetFloat("_Cutoff_Height"), -2.0f);
    carlot::test::ResetProcessState();
}

}  // namespace
