// The sponge and the wash gun in hand, aimed at a dirty car.
#include <gtest/gtest.h>

#include "CarWorldSupport.h"
#include "cars/car/CarContainer.h"
#include "cars/tools/HandWashTools.h"
#include "engine/render/Camera.h"
#include "model/progression/Skill.h"

namespace cartest {
namespace {

// One car, one camera and one set of indicator objects are shared by the tools a test creates. The
// tool hangs on the camera, so moving the camera is what aims it.
class HandWash : public CarWorld {
protected:
    void SetUp() override {
        CarWorld::SetUp();
        car = Spawn();
        ASSERT_NE(car, nullptr);
        auto* camObj = engine::CreateGameObject("Main Camera");
        cam = camObj->AddComponent<engine::Camera>();
        gauge = engine::CreateGameObject("Dirt Gauge");
        foam = engine::CreateGameObject("Foam");
        skill = std::make_shared<Skill>();
        Frames(1);
    }
    template <class Tool>
    Tool* Hold() {
        // The references are filled in before the first frame runs, so the tool's first update
        // already finds its camera, gauge, foam and skill.
        auto* t = engine::CreateGameObject("Tool", cam->transform())->AddComponent<Tool>();
        t->main = cam;
        t->barPanel = gauge;
        t->particle = foam;
        t->speedSkill = skill;
        Frames(1);
        return t;
    }
    // Camera on the car's long axis, this far (m) from its rear face, looking at it.
    void StandBack(float gap) { cam->transform()->SetPosition(engine::Vector3(0, 0, -2.0f - gap)); }
    // Only the position changes, not the direction, so ten metres to the side the view ray runs
    // past the car.
    void Aside() { cam->transform()->SetPosition(engine::Vector3(10, 0, -3)); }
    CarDirtSystem& Dirt() { return car->CarContainer()->carDirtSystem; }
    void MakeDirty(float v) {
        Dirt()._dirtValue = v;
        Dirt().SetDirty(v);
    }

    BaseCar* car = nullptr;
    engine::Camera* cam = nullptr;
    engine::GameObject* gauge = nullptr;
    engine::GameObject* foam = nullptr;
    std::shared_ptr<Skill> skill;
};

TEST_F(HandWash, RatesReachAndSkill) {
    struct Case {
        bool gun;
        bool learned;
        float gap;      // m from the car
        float removed;  // dirt gone after 2 s of work
    };
    // Over two seconds the sponge removes 0.02 per second, or 0.04 when learned, and the gun 0.05
    // or 0.09. The distances bracket the reach: the sponge works at 1 m but not at 3 m, the gun at
    // 4 m but not at 6 m.
    const Case cases[] = {
        {false, false, 1.0f, 0.04f}, {false, true, 1.0f, 0.08f}, {false, true, 3.0f, 0.0f},
        {true, false, 1.0f, 0.10f},  {true, true, 4.0f, 0.18f},  {true, true, 6.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.gun ? "gun" : "sponge") << " learned " << c.learned << " gap " << c.gap);
        skill->isLock = !c.learned;
        // The car is reused for each case, so its dirt has to be put back first.
        MakeDirty(1.0f);
        StandBack(c.gap);
        // The casts give both branches one type; the two tool pointers have no common type of
        // their own.
        HandWashTool* tool = c.gun ? (HandWashTool*)Hold<WashMachine>() : (HandWashTool*)Hold<SpongeHand>();
        tool->IsWork(true);
        engine::Runtime::Current().StepSeconds(2.0f);
        EXPECT_NEAR(1.0f - Dirt()._dirtValue, c.removed, 0.01f);
        // The gauge appears only while dirt is really being removed, so it stays hidden when the
        // car is out of reach.
        EXPECT_EQ(gauge->activeSelf(), c.removed > 0);
        tool->IsWork(false);
        Frames(1);
        EXPECT_FALSE(gauge->activeSelf());
        EXPECT_FALSE(foam->activeSelf());
        engine::Destroy(tool->gameObject());
        Frames(1);
    }
}

// Foam starts with a hit and then lasts until work stops, even if the aim drifts off. Starting
// again does not bring it back without a new hit.
TEST_F(HandWash, SpongeFoamsOnlyOnACarAndKeepsFoamingThroughAMiss) {
    MakeDirty(1.0f);
    StandBack(1.0f);
    auto* sponge = Hold<SpongeHand>();
    sponge->IsWork(true);
    Frames(2);
    EXPECT_TRUE(foam->activeSelf());
    Aside();  // the ray hits nothing
    Frames(2);
    EXPECT_TRUE(foam->activeSelf());
    sponge->IsWork(false);
    Frames(1);
    EXPECT_FALSE(foam->activeSelf());
    sponge->IsWork(true);  // working but aimed at nothing: no foam yet
    Frames(2);
    EXPECT_FALSE(foam->activeSelf());
}

// Unlike the sponge, the gun needs no target for its spray; the gauge still does.
TEST_F(HandWash, GunSpraysWheneverItWorks) {
    Aside();
    auto* gun = Hold<WashMachine>();
    gun->IsWork(true);
    Frames(1);
    EXPECT_TRUE(foam->activeSelf());
    EXPECT_FALSE(gauge->activeSelf());
    EXPECT_TRUE(gun->animWork);
    gun->IsWork(false);
    Frames(1);
    EXPECT_FALSE(foam->activeSelf());
    EXPECT_FALSE(gun->animWork);
}

TEST_F(HandWash, ACleanCarStaysAtZero) {
    MakeDirty(0.01f);
    StandBack(1.0f);
    auto* gun = Hold<WashMachine>();
    gun->IsWork(true);
    engine::Runtime::Current().StepSeconds(1.0f);
    // Even the slowest gun rate would take 0.05 in this second from a dirt value of 0.01, so the
    // value has to stop at zero instead of reaching -0.04.
    EXPECT_FLOAT_EQ(Dirt()._dirtValue, 0.0f);
}

}  // namespace
}  // namespace cartest
