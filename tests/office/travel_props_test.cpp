// Fast travel with its price and refusals, the cable car's loading, trip and
// return, and the town's small props.
#include <set>

#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "core/save/GameSaver.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "office/CableCar.h"
#include "office/FastTravel.h"
#include "office/OfficeWorld.h"
#include "office/TownProps.h"
#include "core/money/CashCalls.h"

namespace officetest {
namespace {

class TravelWorld : public OfficeWorld {
protected:
    void SetUp() override {
        // Comes first, because the objects below are added to the world it sets up.
        OfficeWorld::SetUp();
        auto* go = engine::CreateGameObject("TravelManager");
        manager = go->AddComponent<TravelManager>();
        for (int i = 0; i < 4; ++i) {
            auto* stop = engine::CreateGameObject("Stop" + std::to_string(i), go->transform());
            auto* area = stop->AddComponent<FastTravelArea>();
            // The id equals the index in the manager's points, and the tests rely on that when
            // they select a stop by number or empty its entry.
            area->id = i;
            auto* at = engine::CreateGameObject("Arrive", stop->transform());
            // Stop i arrives at x = 10 * i, so the player's x alone tells which trip was made: 30
            // means stop 3, and 0 means no trip at all.
            at->transform()->SetPosition({10.0f * (float)i, 0.2f, 5});
            area->travelPoint = at->transform();
            manager->points.emplace_back(area);
        }
        panel = engine::CreateGameObject("TravelPanel")->AddComponent<TravelPanel>();
        for (int i = 0; i < 4; ++i) {
            TravelSlot slot;
            slot.alreadyHereTxt = engine::CreateGameObject("Here");
            slot.locationImg = engine::CreateGameObject("Icon");
            slot.slotTitleTxt = engine::CreateGameObject("Title")->AddComponent<engine::Text>();
            slot.travelButton = engine::CreateGameObject("Go")->AddComponent<engine::Button>();
            panel->travelSlots.push_back(slot);
        }
        panel->travelingPanel = engine::CreateGameObject("Travelling");
        player = engine::CreateGameObject("Player")->transform();
        panel->traveller = player;
        // One frame lets the new components start before a test uses them.
        engine::Runtime::Current().StepFrames(1);
    }
    // A negative value opens the panel without a stop, as from the tablet, and currentID is then
    // expected to be -1. Other values must be a valid index into points.
    void Open(int at) {
        if (at < 0)
            panel->Init(PanelData{});
        else
            panel->Init(PanelData(manager->points[(size_t)at].get()));
        // Set after Init, so the price in these tests is 50 whatever Init does to it.
        panel->travelPrice = 50;
    }

    TravelManager* manager = nullptr;
    TravelPanel* panel = nullptr;
    engine::Transform* player = nullptr;
};

TEST_F(TravelWorld, TheHereMarkShowsOnTheStopThePanelWasOpenedAtAndNoneFromTheTablet) {
    // The same panel is opened twice, first at stop 2 and then at none, so the second pass also
    // proves that the old mark is wiped. With -1 no index matches, and all four buttons must be
    // usable.
    for (int at : {2, -1}) {
        Open(at);
        EXPECT_EQ(panel->currentID, at);
        for (int i = 0; i < 4; ++i) {
            const TravelSlot& s = panel->travelSlots[(size_t)i];
            EXPECT_EQ(s.alreadyHereTxt->activeSelf(), i == at) << at << i;
            EXPECT_EQ(s.locationImg->activeSelf(), i == at) << at << i;
            EXPECT_EQ(s.travelButton->interactable, i != at) << at << i;
            EXPECT_EQ(s.slotTitleTxt->color, i == at ? engine::Color::white() : engine::Color::black());
        }
    }
}

TEST_F(TravelWorld, ATripCostsItsPriceOnArrivalAndASecondTapCostsNothing) {
    Open(0);
    // Exactly the price, which is the smallest sum that still allows a trip and leaves 0.
    CashManager::InitCash(50);
    panel->SelectTravelPoint(3);
    EXPECT_TRUE(panel->isTraveling);
    EXPECT_TRUE(panel->travelingPanel->activeSelf());
    // Neither tap nor Back may disturb the trip under way. Had the second tap won, the player
    // would end at x = 10 instead of 30, and a second charge could not be paid from 50.
    panel->SelectTravelPoint(1);  // a second tap during the wait
    panel->Back();                // refused while under way
    // At 1.9 seconds nothing is charged yet, and at 2.1 the trip is paid and done: the price is
    // taken on arrival, not at the tap.
    Step(1.9f);
    EXPECT_TRUE(CashManager::CheckCash(50));
    Step(0.2f);
    EXPECT_FALSE(panel->isTraveling);
    EXPECT_FALSE(panel->travelingPanel->activeSelf());
    EXPECT_TRUE(CashManager::CheckCash(0));
    EXPECT_FALSE(CashManager::CheckCash(0.01f));
    EXPECT_FLOAT_EQ(player->position().x, 30.0f);

    // Short cash: nothing happens at all.
    Open(3);
    // One below the price, so the tap is refused before the wait even begins.
    CashManager::InitCash(49);
    panel->SelectTravelPoint(0);
    EXPECT_FALSE(panel->isTraveling);
}

TEST_F(TravelWorld, ATripThatCannotBeMadeCostsNothing) {
    auto* saverGo = engine::CreateGameObject("Saver");
    // The saver stays inactive, so it does no work of its own and serves only as a holder for the
    // isSaving flag that the test switches.
    saverGo->SetActive(false);
    auto* saver = saverGo->AddComponent<GameSaver>();
    EventManager::GameSaver.Set(this, [saver] { return saver; });
    const struct {
        // A save can block a trip at two moments, at the tap and at the end of the wait, and both
        // give the same message. A missing point gives none.
        const char* name;
        bool savingAtTap, savingInWait, pointGone;
    } cases[] = {{"saving at the tap", true, false, false},
                 {"a save begun in the wait", false, true, false},
                 {"the point gone", false, false, true}};
    for (const auto& c : cases) {
        Open(0);
        CashManager::InitCash(100);
        toasts.clear();
        saver->isSaving = c.savingAtTap;
        panel->SelectTravelPoint(2);
        saver->isSaving = c.savingInWait || c.savingAtTap;
        // The point goes after the tap, so the trip has already been accepted. The entry is not
        // restored afterwards, which is why this row has to stay the last one.
        if (c.pointGone) manager->points[2] = nullptr;
        // Runs past the two-second wait, so a trip that was wrongly let through would have arrived
        // and been charged by now.
        Step(2.2f);
        saver->isSaving = false;
        EXPECT_TRUE(CashManager::CheckCash(100)) << c.name;
        EXPECT_FALSE(panel->isTraveling) << c.name;
        EXPECT_EQ(Toasted("save_system_cant_travel"), !c.pointGone) << c.name;
        EXPECT_FLOAT_EQ(player->position().x, 0.0f) << c.name;
    }
    // The entry captures a pointer to this test's saver, so it is taken out of the hub before the
    // saver goes.
    EventManager::GameSaver.Clear(this);
}

// ---- cable car ----

class CableWorld : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        auto* root = engine::CreateGameObject("Cable");
        cable = root->AddComponent<CarTransporter>();
        for (int i = 0; i < 10; ++i) {
            auto* p = engine::CreateGameObject("P", root->transform());
            // Ten points 3 apart put the ends at z = 0 and z = 27. The carriage starts on the
            // first one.
            p->transform()->SetPosition({0, 4, 3.0f * (float)i});
            cable->pathList.emplace_back(p->transform());
        }
        auto* carriage = engine::CreateGameObject("Carriage");
        carriage->transform()->SetPosition({0, 4, 0});
        auto* hinge = engine::CreateGameObject("Hinge", carriage->transform());
        cable->carTransporter = carriage->transform();
        cable->carTransporterHinge = hinge->transform();
        zone = engine::CreateGameObject("Zone")->AddComponent<engine::BoxCollider>();
        car = Car("Boarding");
        body = Body({0, 0.7f, 0});
        // The collider sits on a child of the car, so the cable car has to find the car from the
        // part that touched the zone. Passing true keeps the body's place in the world.
        body->transform()->SetParent(car->transform(), true);
        // Keeps the events in order, so the tests can check both their values and that none was
        // raised twice.
        EventManager::UIEvents.OnCableCarSystem.Add(this, [this](bool away) { raised.push_back(away); });
        engine::Runtime::Current().StepFrames(1);
    }
    // Calls the trigger handler directly, without physics. Being in the zone therefore depends on
    // paired Enter and Leave calls and not on where the car stands: moving the car does not count
    // as leaving.
    void Enter() { cable->OnTriggerEnter(body->GetComponent<engine::Collider>()); }
    void Leave() { cable->OnTriggerExit(body->GetComponent<engine::Collider>()); }

    CarTransporter* cable = nullptr;
    engine::BoxCollider* zone = nullptr;
    StubCar* car = nullptr;
    engine::GameObject* body = nullptr;
    std::vector<bool> raised;
};

TEST_F(CableWorld, ACarIsTakenOnlyAfterItStoodInTheZoneLongerThanTheWait) {
    EXPECT_FLOAT_EQ(cable->TripSeconds(), 4.0f);  // ten points at the default speed
    Enter();
    Step(1.2f);
    Leave();
    // By now 2.2 seconds have passed since the entry, longer than the wait, but the car left after
    // 1.2. Leaving must cancel the count, or an empty zone would start the boarding.
    Step(1.0f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Waiting);
    Enter();
    Step(1.6f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Boarding);
    EXPECT_TRUE(cable->isTriggerCar);
}

TEST_F(CableWorld, TheCarIsCarriedInFourSecondsAndTheCarriageWaitsUntilItHasGone) {
    Enter();
    Step(1.55f + 1.0f);  // the wait and both boarding steps
    ASSERT_EQ(cable->phase, CarTransporter::Phase::Travelling);
    ASSERT_EQ(raised, std::vector<bool>{true});
    // The trip takes 4 seconds: at 3.9 the carriage is still under way, and at 4.1 it has arrived.
    Step(3.9f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Travelling);
    Step(0.2f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Arrived);
    EXPECT_NEAR(cable->carTransporter->position().z, 27.0f, 1e-3f);
    // The car is held to a wider margin than the carriage, half a metre against a millimetre.
    EXPECT_NEAR(car->transform()->position().z, 27.0f, 0.5f);
    Step(1.6f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Watching);
    // Left within 10 m: the carriage stays, and no other car boards.
    Step(7.0f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Watching);
    // A new entry at this point must not start another boarding, even after more than the full
    // wait.
    Enter();
    Step(2.0f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Watching);
    // The carriage stands at z = 27, so z = 50 puts the car 23 m away, beyond the 10 m that hold
    // the carriage back.
    car->transform()->SetPosition({0, 0, 50});
    Step(3.1f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Returning);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    // The way home takes as long as the way out. Only then is the carriage free for the next car.
    Step(4.1f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Waiting);
    EXPECT_FALSE(cable->isTriggerCar);
    EXPECT_NEAR(cable->carTransporter->position().z, 0.0f, 1e-3f);
}

// A car that drives into the zone while the carriage is away gets no entry
// of its own once the carriage is home: it is taken if it still stands there.
TEST_F(CableWorld, ACarWaitingInTheZoneWhenTheCarriageComesHomeIsTaken) {
    struct Case {
        const char* name;
        bool leavesBeforeHome;
        CarTransporter::Phase after;
    };
    const Case cases[] = {
        {"still in the zone", false, CarTransporter::Phase::Boarding},
        {"gone again", true, CarTransporter::Phase::Waiting},
    };
    for (const Case& c : cases) {
        // Puts the car back at the start, as the row before left it at z = 50.
        car->transform()->SetPosition({0, 0, 0});
        Enter();
        Step(1.55f + 1.0f);
        ASSERT_EQ(cable->phase, CarTransporter::Phase::Travelling) << c.name;
        Leave();  // carried out of the zone
        Step(4.1f + 1.6f);
        ASSERT_EQ(cable->phase, CarTransporter::Phase::Watching) << c.name;
        // Driven away from the far end and back into the zone while the carriage is there.
        car->transform()->SetPosition({0, 0, 50});
        // The only entry for this second ride. It comes while the carriage is away and is not
        // repeated, so the cable car has to remember that the car is in the zone.
        Enter();
        Step(3.1f);
        ASSERT_EQ(cable->phase, CarTransporter::Phase::Returning) << c.name;
        if (c.leavesBeforeHome) Leave();
        Step(4.1f);
        ASSERT_EQ(cable->phase, CarTransporter::Phase::Waiting) << c.name;
        // The wait counts from the homecoming. The car entered over 7 seconds earlier, yet the
        // phase above is still Waiting, so boarding starts only after a full wait with the
        // carriage at home.
        Step(1.6f);
        EXPECT_EQ(cable->phase, c.after) << c.name;
        // Back to an empty carriage at home for the next row.
        if (cable->phase != CarTransporter::Phase::Waiting) {
            // Only the row that boarded gets here. It plays the second ride to its end: boarding,
            // trip and unloading, then the car drives off and the carriage notices and returns.
            Step(1.0f + 4.1f + 1.6f);
            Leave();
            car->transform()->SetPosition({0, 0, 50});
            Step(3.1f + 4.1f);
        }
        ASSERT_EQ(cable->phase, CarTransporter::Phase::Waiting) << c.name;
    }
}

TEST_F(CableWorld, ACarDestroyedAfterDeliveryDoesNotKeepTheCarriageAway) {
    Enter();
    Step(1.55f + 1.0f + 4.1f + 1.6f);
    ASSERT_EQ(cable->phase, CarTransporter::Phase::Watching);
    // No distance can be measured to a car that is gone, so it has to count as having left.
    // Otherwise the carriage would wait at the far end for good.
    engine::Destroy(car->gameObject());
    Step(3.1f);
    EXPECT_EQ(cable->phase, CarTransporter::Phase::Returning);
}

// ---- town props ----

TEST_F(OfficeWorld, PeopleGroupsShowTheirDrawnCountAndRedrawWhenEnabledAgain) {
    auto* go = engine::CreateGameObject("Group");
    // Inactive while it is filled, because the group draws when it is enabled and needs its
    // members and limits by then.
    go->SetActive(false);
    auto* group = go->AddComponent<RandomPeopleGroup>();
    std::vector<engine::GameObject*> members;
    for (int i = 0; i < 4; ++i) {
        auto* m = engine::CreateGameObject("Member", go->transform());
        auto* anim = m->AddComponent<engine::Animator>();
        anim->AddParameter("Blend", engine::AnimatorControllerParameterType::Int);
        anim->AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
        group->peoples.emplace_back(m);
        members.push_back(m);
    }
    // Equal limits take the chance out of the draw: exactly two are shown, and they must be the
    // first two in the list.
    group->min = group->max = 2;
    go->SetActive(true);
    engine::Runtime::Current().StepFrames(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(members[(size_t)i]->activeSelf(), i < 2);
    // Covers the hidden members as well, so all four need values in range and not just the two on
    // show.
    for (auto* m : members) {
        auto* anim = m->GetComponent<engine::Animator>();
        EXPECT_GE(anim->GetInteger("Blend"), 0);
        EXPECT_LE(anim->GetInteger("Blend"), 2);
        EXPECT_GE(anim->GetFloat("Speed"), 0.4f);
        EXPECT_LE(anim->GetFloat("Speed"), 1.0f);
    }
    group->min = 0, group->max = 4;
    std::set<int> counts;
    // Each switch off and on draws again, and both limits can come up, giving five possible
    // counts. If they are equally likely, the chance that 60 draws miss one of them is below 1 in
    // 100,000.
    for (int i = 0; i < 60; ++i) {
        go->SetActive(false);
        go->SetActive(true);
        counts.insert(group->shown);
    }
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(OfficeWorld, AShuttleTurnsAtEachEndAndOneWithEqualEndsStaysPut) {
    const struct {
        // Positions are relative to the parent at x = 10, so the second shuttle starts at x = 12
        // in the world. Its ends are the same point, and a direction worked out by dividing by
        // that zero length would not be a number and would fail the checks.
        Vector3 start, end;
    } cases[] = {{{0, 0, 0}, {0, 0, 4}}, {{2, 1, 2}, {2, 1, 2}}};
    for (const auto& c : cases) {
        auto* parent = engine::CreateGameObject("Parent");
        parent->transform()->SetPosition({10, 0, 0});
        auto* go = engine::CreateGameObject("Shuttle", parent->transform());
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        auto* shuttle = go->AddComponent<MoveRB>();
        shuttle->StartPosition = c.start;
        shuttle->EndPosition = c.end;
        shuttle->Speed = 2.0f;
        engine::Runtime::Current().StepFrames(1);
        EXPECT_NEAR(shuttle->GlobalStartPosition.x, 10.0f + c.start.x, 1e-4f);
        // At speed 2 the 4 m take 2 seconds, so the shuttle is at its far end. One more second
        // brings it 2 m back, to the middle at z = 2.
        Step(2.0f);
        EXPECT_NEAR(go->transform()->position().z, c.end.z, 0.05f);
        Step(1.0f);
        EXPECT_NEAR(go->transform()->position().z, (c.start.z + c.end.z) / 2, 0.1f);
        engine::Destroy(parent);
        engine::Runtime::Current().StepFrames(1);
    }
}

TEST_F(OfficeWorld, APropBreaksOnceAndOnlyFromAHardEnoughHit) {
    int built = 0;
    auto* go = engine::CreateGameObject("Bin");
    auto* prop = go->AddComponent<Breakable>();
    // Stands in for the real replacement and counts its calls. The shard carries a Rigidbody, so
    // the broken version has a loose piece as a real one would.
    prop->_replacement = [&built](engine::Transform*) {
        ++built;
        auto* root = engine::CreateGameObject("Broken");
        engine::CreateGameObject("Shard", root->transform())->AddComponent<engine::Rigidbody>();
        return root;
    };
    engine::Collision slow;
    // The limit lies somewhere between this speed and the 6 of the hard hit, which comes along
    // another axis: the size of the velocity counts, not its direction.
    slow.relativeVelocity = {1.9f, 0, 0};
    prop->OnCollisionEnter(slow);
    EXPECT_FALSE(prop->_broken);
    engine::Collision hard;
    hard.relativeVelocity = {0, 0, 6};
    prop->OnCollisionEnter(hard);
    // The second hit lands before the next frame, while the prop still exists. Only the _broken
    // flag can stop it from building a second replacement.
    prop->OnCollisionEnter(hard);
    EXPECT_TRUE(prop->_broken);
    EXPECT_EQ(built, 1);
    // The prop is removed with the frame, not inside the collision call.
    engine::Runtime::Current().StepFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<Breakable>(true), nullptr);
}

TEST_F(OfficeWorld, ACameraRendersAtItsRateInRealTimeAndNeverAtZero) {
    const struct {
        float fps;
        int lo, hi;
    } cases[] = {{0.0f, 0, 0}, {5.0f, 4, 5}};
    // A rate of 0 must mean no renders at all and not an interval of 1 / 0. At 5 per second the
    // interval is 0.2 seconds, so one second gives 5 renders, or 4 if the last falls just past the
    // end.
    for (const auto& c : cases) {
        auto* go = engine::CreateGameObject("Cam");
        auto* r = go->AddComponent<CameraRender>();
        r->cam = go->AddComponent<engine::Camera>();
        r->fps = c.fps;
        // Game time stands still here, so any render counted has to be timed by the real clock.
        engine::Time::timeScale = 0.0f;
        Step(1.0f);
        // The scale is global and would freeze the tests that follow, so it is restored before
        // anything is checked.
        engine::Time::timeScale = 1.0f;
        EXPECT_GE(r->renders, c.lo) << c.fps;
        EXPECT_LE(r->renders, c.hi) << c.fps;
        engine::Destroy(go);
    }
}

}  // namespace
}  // namespace officetest
