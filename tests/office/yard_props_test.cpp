// The yard's garage door, turntable and roller window.
#include <cmath>

#include "base/hub/OfficeEvents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics.h"
#include "office/OfficeWorld.h"
#include "office/YardProps.h"

namespace officetest {
namespace {

constexpr float kDt = 0.02f;

// A car state that only answers its id.
template <CarStateIDs::CarStateID Id>
class FixedState : public ICarState {
public:
    CarStateID CurrentStateID() const override { return Id; }
    void OnEnter() override {}
    void OnTick() override {}
    void OnExit() override {}
};

class GarageWorld : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        auto* go = engine::CreateGameObject("Garage");
        go->transform()->SetPosition({0, 0, 0});
        door = go->AddComponent<OfficeGarageDoorController>();
        door->garageDoor = engine::CreateGameObject("Leaf", go->transform())->transform();
        door->doorSource = go->AddComponent<engine::AudioSource>();
        door->doorSource->playOnAwake = false;
        door->doorSource->clip = engine::AudioClip::CreateNoise("door", 3.0f);
        door->carLayer = 1 << GameLayers::Car;
        door->boxOffset = {0, 1, 0};
    }
    float Height() const { return door->garageDoor->localPosition().y; }

    OfficeGarageDoorController* door = nullptr;
};

TEST_F(GarageWorld, TheDoorRisesOverAStandingCarWithOneSoundAndFallsAtTheFirstCheckAfterItLeaves) {
    Step(0.5f, kDt);
    EXPECT_FALSE(door->isCarInside);
    EXPECT_FLOAT_EQ(Height(), 0.0f);

    auto* car = Body({0.5f, 0.7f, 0.5f});
    Step(1.0f, kDt);  // the next check comes within a second
    EXPECT_TRUE(door->isCarInside);
    EXPECT_EQ(door->doorSource->OneShotCount(), 1);
    EXPECT_GT(Height(), 0.0f);
    EXPECT_LT(Height(), 4.0f);  // still on its way: 2.5 s in all
    Step(2.6f, kDt);
    EXPECT_NEAR(Height(), 4.0f, 1e-4f);
    Step(3.0f, kDt);  // checks that find the car change nothing
    EXPECT_NEAR(Height(), 4.0f, 1e-4f);
    EXPECT_EQ(door->doorSource->OneShotCount(), 0);  // the one sound has ended, no other began

    engine::Destroy(car);
    Step(1.02f, kDt);
    EXPECT_FALSE(door->isCarInside);
    Step(2.6f, kDt);
    EXPECT_NEAR(Height(), 0.0f, 1e-4f);
}

TEST_F(GarageWorld, OnlyCarsOutsideTriggersCountAndOpenAndCloseMoveTheLeafByHand) {
    // A car volume that is only a trigger, and a solid box on another layer.
    auto* trigger = Body({0, 1, 0});
    trigger->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* other = Body({0.5f, 1, 0});
    other->layer = 0;
    Step(0.1f, kDt);
    EXPECT_FALSE(door->CheckForCarOverlap());
    // The same volume as a car's own stands for that car.
    StubCar* owner = Car();
    trigger->transform()->SetParent(owner->transform(), true);
    Step(0.1f, kDt);
    EXPECT_TRUE(door->CheckForCarOverlap());
    engine::Destroy(owner->gameObject());
    // The box turns with the component: an offset along its own x.
    door->boxOffset = {3, 1, 0};
    door->boxHalfExtents = {1, 1, 1};
    Body({0, 1, 3});
    Step(0.1f, kDt);
    EXPECT_FALSE(door->CheckForCarOverlap());
    door->transform()->SetRotation(engine::Quaternion::Euler(0, -90, 0));
    Step(0.1f, kDt);
    EXPECT_TRUE(door->CheckForCarOverlap());

    door->SetEnabled(false);
    door->OpenDoor();
    Step(2.6f, kDt);
    EXPECT_NEAR(Height(), 4.0f, 1e-4f);
    door->CloseDoor();
    Step(1.0f, kDt);
    door->OpenDoor();  // the running movement gives way to the new one
    Step(2.6f, kDt);
    EXPECT_NEAR(Height(), 4.0f, 1e-4f);
}

class PlatformWorld : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        auto* go = engine::CreateGameObject("Platform");
        go->transform()->SetPosition({10, 0, 0});
        platform = go->AddComponent<OfficePlatformController>();
        platform->platformMesh = engine::CreateGameObject("Disc", go->transform())->transform();
    }
    // A car with its solid body as a child, standing at `at`.
    std::pair<StubCar*, engine::Collider*> CarAt(const Vector3& at) {
        StubCar* car = Car();
        car->transform()->SetPosition(at);
        auto* body = engine::CreateGameObject("Body", car->transform());
        body->layer = GameLayers::Car;
        auto* box = body->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 1.4f, 4});
        return {car, box};
    }
    float Yaw(engine::Transform* t) const { return t->eulerAngles().y; }

    OfficePlatformController* platform = nullptr;
};

TEST_F(PlatformWorld, TheHeldCarTurnsAboutThePivotWhileNotDrivenAndOthersWaitTheirTurn) {
    platform->rotationCenterOffset = {0, 0, 2};
    auto [first, firstBody] = CarAt({12, 0.5f, 2});
    auto [second, secondBody] = CarAt({8, 0.5f, 2});
    platform->OnTriggerEnter(firstBody);
    platform->OnTriggerEnter(secondBody);
    ASSERT_TRUE(platform->isCarOnPlatform);
    EXPECT_EQ(platform->carTrigger.get(), static_cast<ICar*>(first));

    Step(1.0f, kDt);  // 20 degrees about (10, 0, 2)
    EXPECT_NEAR(Yaw(platform->platformMesh.get()), 20.0f, 0.05f);
    EXPECT_NEAR(Yaw(first->transform()), 20.0f, 0.05f);
    const Vector3 p = first->transform()->position();
    const float rad = 20.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(p.x, 10 + 2 * std::cos(rad), 0.01f);
    EXPECT_NEAR(p.z, 2 - 2 * std::sin(rad), 0.01f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_NEAR(Yaw(second->transform()), 0.0f, 1e-4f);

    // Driven, it stands still; let go, it turns again.
    FixedState<CarStateIDs::CarStateID::Drive> driving;
    FixedState<CarStateIDs::CarStateID::Idle> idle;
    first->states.SetState(&driving);
    Step(1.0f, kDt);
    EXPECT_NEAR(Yaw(first->transform()), 20.0f, 0.05f);
    first->states.SetState(&idle);
    Step(0.5f, kDt);
    EXPECT_NEAR(Yaw(first->transform()), 30.0f, 0.05f);

    // The first leaves; the second, already on it, is not taken until it comes in again.
    platform->OnTriggerExit(secondBody);
    platform->OnTriggerExit(firstBody);
    EXPECT_FALSE(platform->isCarOnPlatform);
    Step(0.5f, kDt);
    EXPECT_NEAR(Yaw(second->transform()), 0.0f, 1e-4f);
    platform->OnTriggerEnter(secondBody);
    EXPECT_EQ(platform->carTrigger.get(), static_cast<ICar*>(second));
}

TEST_F(PlatformWorld, ACarStaysHeldUntilItsLastColliderLeavesAndStrangersAreIgnored) {
    auto [car, body] = CarAt({10, 0.5f, 0});
    auto* wheel = engine::CreateGameObject("Wheel", car->transform())->AddComponent<engine::BoxCollider>();
    auto* crate = engine::CreateGameObject("Crate")->AddComponent<engine::BoxCollider>();
    platform->OnTriggerEnter(crate);
    EXPECT_FALSE(platform->isCarOnPlatform);
    platform->OnTriggerEnter(body);
    platform->OnTriggerEnter(wheel);
    platform->OnTriggerExit(body);
    EXPECT_TRUE(platform->isCarOnPlatform);
    platform->OnTriggerExit(crate);
    EXPECT_TRUE(platform->isCarOnPlatform);
    platform->OnTriggerExit(wheel);
    EXPECT_FALSE(platform->isCarOnPlatform);

    // Disabled or destroyed, the car is let go.
    platform->OnTriggerEnter(body);
    platform->SetEnabled(false);
    EXPECT_FALSE(platform->isCarOnPlatform);
    platform->SetEnabled(true);
    platform->OnTriggerEnter(body);
    engine::Destroy(car->gameObject());
    Step(0.1f, kDt);
    EXPECT_FALSE(platform->isCarOnPlatform);
}

class WindowWorld : public OfficeWorld {
protected:
    // The window with its cube at (0, 0, 0): its line runs 7 m along +x.
    OfficeWindowController* Window() {
        auto* go = engine::CreateGameObject("Roller");
        auto* window = go->AddComponent<OfficeWindowController>();
        window->animator = go->AddComponent<engine::Animator>();
        window->animator->AddParameter("openClose", engine::AnimatorControllerParameterType::Float);
        window->scaleCube = engine::CreateGameObject("Cube", go->transform())->transform();
        window->scaleCube->SetRotation(engine::Quaternion::Euler(0, 180, 0));
        window->doorSource = go->AddComponent<engine::AudioSource>();
        window->doorSource->playOnAwake = false;
        window->doorSource->clip = engine::AudioClip::CreateNoise("roller", 6.0f);
        window->carLayer = 1 << GameLayers::Car;
        Step(0.04f, kDt);
        return window;
    }
    static Vector3 Cube(OfficeWindowController* w) { return w->scaleCube->localScale(); }
    static void ExpectCube(OfficeWindowController* w, Vector3 want) {
        const Vector3 s = Cube(w);
        EXPECT_NEAR(s.x, want.x, 1e-4f);
        EXPECT_NEAR(s.y, want.y, 1e-4f);
        EXPECT_NEAR(s.z, want.z, 1e-4f);
    }
};

TEST_F(WindowWorld, TheWindowFollowsTheOfficeDoorOverItsShareOfFiveSeconds) {
    auto* w = Window();
    EXPECT_FLOAT_EQ(w->openCloseValue, 0.0f);
    ExpectCube(w, {1, 1, 0.18f});

    EventManager::OfficeEvents.OnOfficeDoorOpen.Invoke(true);
    EXPECT_TRUE(w->doorSource->isPlaying());
    Step(2.5f, kDt);
    EXPECT_NEAR(w->openCloseValue, 0.5f, 0.02f);  // an ease in and out: half way at half time
    Step(2.52f, kDt);
    EXPECT_FLOAT_EQ(w->openCloseValue, 1.0f);
    EXPECT_FLOAT_EQ(w->animator->GetFloat("openClose"), 1.0f);
    ExpectCube(w, {0.18f, 1, 6});

    // From half way, a full opening takes half the time.
    w->SetOpenCloseSmooth(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(w->openCloseValue, 0.5f);
    w->ToggleWindow(true);
    Step(2.4f, kDt);
    EXPECT_LT(w->openCloseValue, 1.0f);
    Step(0.12f, kDt);
    EXPECT_FLOAT_EQ(w->openCloseValue, 1.0f);
    // Asked for where it is, it settles at once.
    w->ToggleWindow(true);
    EXPECT_FALSE(w->currentTween.IsActive());

    EventManager::OfficeEvents.OnOfficeDoorOpen.Invoke(false);
    Step(5.1f, kDt);
    EXPECT_FLOAT_EQ(w->openCloseValue, 0.0f);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(WindowWorld, ACarInTheLineStopsTheWindowWithAToastAndOpensItWhenBuilt) {
    auto* w = Window();
    auto* car = Body({5, 0.5f, 0});
    Step(0.04f, kDt);
    EXPECT_FALSE(w->ControlWindowArea());
    for (bool open : {true, false}) {
        toasts.clear();
        EventManager::OfficeEvents.OnOfficeDoorOpen.Invoke(open);
        Step(1.0f, kDt);
        EXPECT_FLOAT_EQ(w->openCloseValue, 0.0f) << open;
        ASSERT_EQ(toasts.size(), 1u) << open;
        EXPECT_TRUE(Toasted(OfficeWindowController::WINDOW_CANT_MOVE));
        EXPECT_FLOAT_EQ(toastSeconds.back(), 3.0f);
    }
    // Past the 7 m line it is out of the way.
    car->transform()->SetPosition({9, 0.5f, 0});
    Step(0.04f, kDt);
    EXPECT_TRUE(w->ControlWindowArea());

    // A window built with a car in its line starts fully open.
    car->transform()->SetPosition({3, 0.5f, 0});
    Step(0.04f, kDt);
    auto* blocked = Window();
    EXPECT_FLOAT_EQ(blocked->openCloseValue, 1.0f);
    EXPECT_FLOAT_EQ(blocked->animator->GetFloat("openClose"), 1.0f);
    ExpectCube(blocked, {0.18f, 1, 6});

    // Disabled, it no longer answers the door.
    w->SetEnabled(false);
    car->transform()->SetPosition({30, 0.5f, 0});
    Step(0.04f, kDt);
    EventManager::OfficeEvents.OnOfficeDoorOpen.Invoke(true);
    Step(1.0f, kDt);
    EXPECT_FLOAT_EQ(w->openCloseValue, 0.0f);
}

}  // namespace
}  // namespace officetest
