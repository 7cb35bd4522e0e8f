// A customer's walk to the car on the yard's mesh, his wait and his leaving.
#include "tests/trading/CustomerWorld.h"

#include <cmath>
#include <set>

#include "base/hub/UIEvents.h"
#include "engine/core/Random.h"
#include "model/progression/Skill.h"
#include "ui/player/GameLayers.h"

namespace {
using namespace tradetest;
using Phase = Customer::MainState;

// The walking tests spawn a buyer through the manager, step the world frame by frame, then read
// his phase, position and flags. Come hands back a customer just spawned, and RunUntil carries him
// on to a later phase. Tests that need a walking mesh call Yard first, since Come does not make
// one.
class CustomerTest : public CustomerWorld {
protected:
    Customer* Come(StubCar* car, float offer = 15000) {
        Customer* c = manager->Spawn(At(car, 9, offer));
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot
        // stand in a function that returns a pointer.
        EXPECT_NE(c, nullptr);
        return c;
    }
    // Frames until the phase is reached (false after `seconds`).
    bool RunUntil(Customer* c, Phase phase, float seconds) {
        // The customer can be destroyed inside Frame. The Ref turns false then, so the loop can
        // stop before it reads the phase of a dead object.
        engine::Ref<Customer> ref(c);
        for (float t = 0; t < seconds; t += 1.0f / 30.0f) {
            if (!ref || ref->mainState == phase) return true;
            Frame();
        }
        // The loop tests the phase before each frame, so a phase reached in the very last frame is
        // seen only here.
        return ref && ref->mainState == phase;
    }
};

TEST_F(CustomerTest, WalksFromTheStreetToTheCarAndIsInteractableOnlyThere) {
    Yard();
    StubCar* car = PostedCar(15000, {0, 0, 5});
    Customer* c = Come(car);
    EXPECT_EQ(c->mainState, Phase::GoCar);
    EXPECT_FALSE(c->IsInteractable());
    EXPECT_EQ(c->Interact_ID(), IInteractable::InteractID::Talk);
    EXPECT_LE(engine::Vector3::Distance(c->goingPoint, car->transform()->position()), Customer::kCarRadius + 0.5f);
    bool promptWhileWalking = false;
    engine::Ref<Customer> ref(c);
    // At 30 frames a second this gives him 20 s. The Ref is tested before the phase is read, which
    // also keeps the raw pointer in the body valid.
    for (int f = 0; f < 30 * 20 && ref && ref->mainState == Phase::GoCar; ++f) {
        // Or-ed over the frames, so a prompt that flashes up for a single frame of the walk still
        // fails the test.
        promptWhileWalking |= c->IsInteractable();
        Frame();
    }
    ASSERT_TRUE(ref);
    EXPECT_FALSE(promptWhileWalking);
    EXPECT_EQ(c->mainState, Phase::OnCar);
    EXPECT_EQ(c->state, Customer::State::Idle);
    EXPECT_TRUE(c->IsInteractable());
    // The phase changes on arrival; the exact position is checked one frame later.
    Frame();
    EXPECT_LT(engine::Vector3::Distance(c->transform()->position(), c->goingPoint), 0.05f);
    // He walked there rather than sliding: it took the street's 15 m or more.
    EXPECT_GT(engine::Time::time, 5.0f);
}

TEST_F(CustomerTest, FacesTheCarWithinHalfASecondOfArriving) {
    Yard();
    StubCar* car = PostedCar(15000, {6, 0, 5});
    Customer* c = Come(car);
    ASSERT_TRUE(RunUntil(c, Phase::OnCar, 20));
    // 20 frames are about 0.67 s, which leaves a small margin over the half second for the turn.
    for (int f = 0; f < 20; ++f) Frame();
    engine::Vector3 toCar = car->transform()->position() - c->transform()->position();
    // Only the heading counts, so a difference in height between the car's origin and his own must
    // not add to the angle.
    toCar.y = 0;
    // Standing almost on the car's origin, he has no meaningful direction to it, so the angle is
    // checked from 0.2 m on.
    if (toCar.magnitude() > 0.2f) {
        EXPECT_LT(engine::Vector3::Angle(c->transform()->forward(), toCar), 3.0f);
    }
    EXPECT_NEAR(c->transform()->forward().y, 0.0f, 1e-3f);
}

TEST_F(CustomerTest, WithoutAMeshHeGoesToTheCarNotTheWorldOrigin) {
    // No yard: nothing to bake, no path; the stuck test ends the walk at the car.
    StubCar* car = PostedCar(15000, {30, 0, 30});
    Customer* c = Come(car);
    // An exact match: without a mesh there is no spot to draw around the car, and the goal is the
    // car's own position.
    EXPECT_EQ(c->goingPoint, car->transform()->position());
    ASSERT_TRUE(RunUntil(c, Phase::OnCar, 3));
    Frame();
    EXPECT_LT(engine::Vector3::Distance(c->transform()->position(), car->transform()->position()), 0.05f);
    EXPECT_LT(engine::Time::time, 2.0f);  // one second of being stuck and the slide
}

TEST_F(CustomerTest, TheStuckTestStartsWithTheWalkNotAtTheOrigin) {
    Yard();
    // Spawned at the origin, walking 10 m: he must not count as stuck at once.
    manager->customerSP[0]->SetPosition({0, 0, 0});
    StubCar* car = PostedCar(15000, {0, 0, 12});
    Customer* c = Come(car);
    // 15 frames are half a second, less than the one second of standing still that ends a walk. A
    // stuck test that compared his first position with a zero start value would already have moved
    // him to the goal.
    for (int f = 0; f < 15; ++f) Frame();
    EXPECT_EQ(c->mainState, Phase::GoCar);
    EXPECT_GT(engine::Vector3::Distance(c->transform()->position(), c->goingPoint), 3.0f);
}

TEST_F(CustomerTest, AWalledInCarIsReachedByTheStuckFallback) {
    Yard();
    // A box of walls round the car: no way in.
    for (auto [pos, size] : std::vector<std::pair<engine::Vector3, engine::Vector3>>{
             {{0, 1, 9}, {8, 2, 0.4f}}, {{0, 1, 1}, {8, 2, 0.4f}}, {{-4, 1, 5}, {0.4f, 2, 8}}, {{4, 1, 5}, {0.4f, 2, 8}}}) {
        auto* w = engine::CreateGameObject("Wall");
        w->transform()->SetPosition(pos);
        w->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
    // Baked after the walls are placed, so that the mesh takes them in. They form a closed square
    // from x -4 to 4 and z 1 to 9, with the car in its middle at z 5.
    ASSERT_TRUE(engine::NavMesh::BakeScene());
    StubCar* car = PostedCar(15000, {0, 0, 5});
    Customer* c = Come(car);
    ASSERT_TRUE(RunUntil(c, Phase::OnCar, 30));
    Frame();
    EXPECT_LT(engine::Vector3::Distance(c->transform()->position(), c->goingPoint), 0.05f);
}

// Parked cars stand on the walking mesh, so a draw can land inside one; a
// buyer there is hidden in its body and nobody can aim at him. Each layout is
// the sold car at (0, 0, 5), 2 m wide and 4 m long, with its neighbours.
TEST_F(CustomerTest, TheSpotByACarIsClearOfEveryParkedBodyHoweverTightlyItIsParked) {
    Yard();
    using V = engine::Vector3;
    // The gaps are 0.1 m. The sold car spans x -1 to 1, and a neighbour centred at 2.1 starts at
    // 1.1. A body centred at z 0.9 ends at 2.9, just short of the sold car's end at 3.
    const struct Case {
        const char* name;
        std::vector<V> bodies;  // centres of 2 x 1.4 x 4 m bodies along z
        bool clearSpot;         // a clear spot lies within reach
    } cases[] = {
        {"alone in the yard", {{0, 0.7f, 5}}, true},
        {"door to door between two", {{0, 0.7f, 5}, {-2.1f, 0.7f, 5}, {2.1f, 0.7f, 5}}, true},
        {"nose in, the row two metres back", {{0, 0.7f, 5}, {-2.1f, 0.7f, 3}, {2.1f, 0.7f, 3}}, true},
        {"boxed in on three sides", {{0, 0.7f, 5}, {-2.1f, 0.7f, 5}, {2.1f, 0.7f, 5}, {0, 0.7f, 0.9f}}, true},
        {"walled in all round",
         {{0, 0.7f, 5}, {-2.1f, 0.7f, 5}, {2.1f, 0.7f, 5}, {0, 0.7f, 0.9f}, {0, 0.7f, 9.1f}, {-2.1f, 0.7f, 9.1f},
          {2.1f, 0.7f, 9.1f}, {-2.1f, 0.7f, 0.9f}, {2.1f, 0.7f, 0.9f}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> made;
        for (const V& at : c.bodies) {
            auto* go = engine::CreateGameObject("Body");
            go->layer = GameLayers::Car;
            go->transform()->SetPosition(at);
            go->AddComponent<engine::BoxCollider>()->SetSize({2, 1.4f, 4});
            made.push_back(go);
        }
        // The same seed for each layout makes its 200 draws repeatable. No bake follows the
        // placing of the bodies.
        engine::Random::InitState(3);
        int blocked = 0;
        for (int i = 0; i < 200; ++i) {
            const V spot = Customer::RandomNavmeshLocation({0, 0, 5}, Customer::kCarRadius);
            blocked += Customer::SpotClear(spot) ? 0 : 1;
            // Always on the mesh and within reach of the car.
            engine::NavMeshHit hit;
            EXPECT_TRUE(engine::NavMesh::SamplePosition(spot, hit, 0.1f));
            // Horizontal distance from the car at z 5. The limit is one ring step wider than the
            // draw's radius.
            EXPECT_LE(std::hypot(spot.x, spot.z - 5), Customer::kCarRadius + Customer::kRingStep);
        }
        if (c.clearSpot) {
            EXPECT_EQ(blocked, 0);
        } else {
            // With no clear spot in reach the draw still answers with a point on the mesh. All 200
            // are blocked, which also shows that SpotClear does not simply say yes.
            EXPECT_EQ(blocked, 200);
        }
        for (auto* go : made) engine::Destroy(go);
        // Destroy is followed by a frame, so that this layout's bodies are gone before the next
        // one is placed.
        Frame();
    }
}

TEST_F(CustomerTest, ARecordWithoutACarIsRemovedOnArrival) {
    Yard();
    StubCar* car = PostedCar(15000, {0, 0, 5});
    auto data = At(car, 9);
    // The record is made from a real car and then loses it, so he has somewhere to walk but
    // nothing to buy when he gets there.
    data.car = nullptr;
    engine::Ref<Customer> c(manager->Spawn(data));
    ASSERT_TRUE(c);
    for (int f = 0; f < 30 * 20 && c; ++f) Frame();
    EXPECT_FALSE(c);
    EXPECT_TRUE(manager->customers.empty());
    EXPECT_FALSE(markFoot->gameObject()->activeSelf());
}

TEST_F(CustomerTest, PatienceRunsOutAtTheCarAndDuringATalk) {
    Yard();
    int toGame = 0, opened = 0;
    EventManager::UIEvents.ToGame.Add(this, [&] { ++toGame; });
    EventManager::UIEvents.OpenPanelEvent.Add(this, [&](hub::PanelID id, PanelData d) {
        // The id is compared first, because any_cast throws when the payload holds another type;
        // other panels' data is therefore not cast.
        opened += id == hub::PanelID::SellCarPanel && std::any_cast<Customer*>(d) != nullptr;
    });
    struct Case {
        bool talking;
        int toGame;  // panels closed by his leaving
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& k : cases) {
        toGame = 0;
        StubCar* car = PostedCar(15000, {0, 0, 5});
        Customer* c = Come(car);
        // Set before the walk, yet the 4 s must count from his arrival. The first test shows the
        // walk to this spot takes over 5 s, so patience spent on the way would send him off before
        // he reached the car.
        c->SetAngryTime(4.0f);
        ASSERT_TRUE(RunUntil(c, Phase::OnCar, 20));
        if (k.talking) {
            c->OnInteract();
            EXPECT_TRUE(c->IsInteracting);
        }
        for (int f = 0; f < 30 * 3; ++f) Frame();
        EXPECT_EQ(c->mainState, Phase::OnCar);  // 3 of his 4 seconds
        // Two more seconds make 5 at the car, past his 4.
        for (int f = 0; f < 30 * 2; ++f) Frame();
        EXPECT_EQ(c->mainState, Phase::GoExit) << k.talking;
        EXPECT_FALSE(c->IsInteractable());
        EXPECT_FALSE(c->IsInteracting);
        EXPECT_EQ(toGame, k.toGame);
        EXPECT_EQ(c->goingPoint, manager->exitPoint->position());
    }
    // Not reset between the cases, so the one opening belongs to the case with the talk.
    EXPECT_EQ(opened, 1);
}

TEST_F(CustomerTest, SentAwayHeWalksToTheExitAndIsGoneThere) {
    Yard();
    StubCar* car = PostedCar(15000, {0, 0, 5});
    engine::Ref<Customer> c(Come(car));
    ASSERT_TRUE(RunUntil(c.get(), Phase::OnCar, 20));
    car->customers.AllCustomerToFree();
    EXPECT_EQ(c->mainState, Phase::GoExit);
    // He leaves the manager's list as soon as he is sent away, while his object lives on until the
    // exit.
    EXPECT_TRUE(manager->customers.empty());
    EXPECT_FALSE(markFoot->gameObject()->activeSelf());
    EXPECT_TRUE(car->customers.customerTimes.empty());
    float walked = 0;
    engine::Vector3 last = c->transform()->position();
    while (c && walked < 60) {
        Frame();
        walked += 1.0f / 30.0f;
        // His position cannot be read once he is gone, so the last one seen alive is kept for the
        // distance check.
        if (c) last = c->transform()->position();
    }
    EXPECT_FALSE(c);
    EXPECT_LT(engine::Vector3::Distance(last, manager->exitPoint->position()), 1.5f);
}

TEST_F(CustomerTest, ASaleRemovesTheBuyerAtOnce) {
    Yard();
    StubCar* car = PostedCar(15000, {0, 0, 5});
    engine::Ref<Customer> c(Come(car));
    ASSERT_TRUE(RunUntil(c.get(), Phase::OnCar, 20));
    c->OnBuy();
    // In the test above this call starts a walk to the exit. After a purchase it must not keep him
    // alive.
    car->customers.AllCustomerToFree();  // the booking frees the car's customers in the same frame
    Frame();
    EXPECT_FALSE(c);
    EXPECT_TRUE(manager->customers.empty());
}

TEST_F(CustomerTest, BargainingPatienceByTheAngerSkill) {
    StubCar* car = PostedCar(15000);
    auto skill = std::make_shared<Skill>();
    struct Case {
        bool learned;
        std::set<int> counts;
    } cases[] = {{false, {2, 3}}, {true, {3, 4}}};
    for (const auto& k : cases) {
        skill->isLock = !k.learned;
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            auto* go = engine::CreateGameObject("Customer");
            auto* c = go->AddComponent<Customer>();
            // The skill has to be in place before Init, which draws the patience from it.
            // Unlocked, it shifts the range up by one.
            c->angrySkill = skill;
            c->Init(manager, At(car, 9));
            // The set must match exactly, so both counts have to come up within 60 draws and no
            // other may.
            seen.insert(c->bargainMaxCount);
            EXPECT_GE(c->anim.speed, 0.7f);
            EXPECT_LE(c->anim.speed, 1.4f);
            // Refusals: tradable until the count is reached, angry on the last turn.
            c->bargainCount = c->bargainMaxCount - 1;
            EXPECT_TRUE(c->IsTradable());
            EXPECT_TRUE(c->IsAngry());
            // With a maximum of 3, a count of 2 is angry but still tradable, 1 is calm, and 3 ends
            // the trade.
            c->bargainCount = c->bargainMaxCount - 2;
            EXPECT_FALSE(c->IsAngry());
            c->bargainCount = c->bargainMaxCount;
            EXPECT_FALSE(c->IsTradable());
            engine::DestroyImmediate(go);
        }
        EXPECT_EQ(seen, k.counts) << k.learned;
    }
}

}  // namespace
