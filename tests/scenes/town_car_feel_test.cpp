// A town car driven through the Car map's values: its tyre meshes turn with
// the distance and steer with the wheel, grass holds it back against asphalt,
// a wall hit damages it once and a speed bump does not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/hub/PlayerEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSaveLoadController.h"
#include "cars/car/CarSettings.h"
#include "cars/car/PoolManager.h"
#include "cars/car/CarLightingSystem.h"
#include "driving/damage/LightObject.h"
#include "driving/damage/VehicleDamageController.h"
#include "engine/render/Light.h"
#include "driving/ground/GroundDetection.h"
#include "driving/player/CarStateUI.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/VehicleSettings.h"
#include "driving/wheels/Wheel.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "scenes/cars/CarTemplates.h"
#include "office/TownProps.h"
#include "scenes/SceneKit.h"
#include "scenes/cars/PlayerRig.h"
#include "support/ProcessState.h"
#include "ui/input/InputReader.h"
#include "ui/player/GameLayers.h"

namespace {

using engine::Vector3;

class TownCarFeel : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        GameLayers::Setup();
        VQ::GroundDetection::CreateDefault();
        Surface("Road", "Road", VQ::GroundType::Asphalt, {0, -0.5f, 250}, {30, 1, 600});
        Surface("Grass", "Ground", VQ::GroundType::Ground, {100, -0.5f, 250}, {30, 1, 600});
        pool = engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        ASSERT_TRUE(cars);
        cartemplates::AssignTemplates(*cars);
        player = engine::CreateGameObject("Player");
        player->transform()->SetPosition({-3, 0, 0});
        EventManager::PlayerEvents.Player = player;
        InputReader::ResetForTests();
        VQ::B::ResetForTests();
        scenekit::RegisterPlayerRigTemplates();
        rig = VQ::PlayerController::GetOrCreatePlayerController();
        ASSERT_TRUE(rig);
    }
    void TearDown() override { carlot::test::ResetProcessState(); }

    static engine::GameObject* Surface(const char* name, const char* tag, VQ::GroundType type, const Vector3& at,
                                       const Vector3& size) {
        auto* go = engine::CreateGameObject(name);
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        go->AddComponent<VQ::ObjectGroundEntity>()->GroundType = type;
        return go;
    }
    // A car of the catalogue's first model, bought and driven from `at`.
    BaseCar* Drive(const Vector3& at) {
        auto* obj = pool->GetCar(cars->cars.front(), at, engine::Quaternion::identity());
        BaseCar* car = obj ? obj->GetComponent<BaseCar>() : nullptr;
        if (!car) return nullptr;
        car->CarSaveLoadController()->Load();
        engine::Runtime::Current().StepSeconds(1.0f);
        car->CarSettings()->enterDoor->OnInteract();
        return car->CarStateMachine()->IsDrive() ? car : nullptr;
    }
    static InputReader::CarInput& Pedals() { return InputReader::Shared()->carInput; }
    static void Frames(int n) { engine::Runtime::Current().StepFrames(n); }
    static float Speed(BaseCar* car) { return car->Rigidbody()->velocity().magnitude(); }
    static VQ::Wheel* WheelOf(BaseCar* car, const char* name) {
        engine::Transform* t = car->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<VQ::Wheel>() : nullptr;
    }
    // Throttle until `kmh`, then hold that speed for `seconds`.
    static void Cruise(BaseCar* car, float kmh, float seconds) {
        for (int i = 0; i < 60 * 20 && Speed(car) * 3.6f < kmh; ++i) {
            Pedals().gas = 1;
            Frames(1);
        }
        for (int i = 0; i < (int)(seconds * 60); ++i) {
            Pedals().gas = Speed(car) * 3.6f < kmh ? 0.6f : 0.0f;
            Frames(1);
        }
        Pedals().gas = 0;
    }

    // Holds about `kmh` until the car's nose passes z `stopZ` (a wall stops it
    // first), then brakes for `brakeSeconds`; returns the speed it hit at in km/h.
    static float RamAt(BaseCar* car, float kmh, float stopZ, float brakeSeconds) {
        float hit = 0;
        for (int i = 0; i < 60 * 30 && car->transform()->position().z < stopZ; ++i) {
            Pedals().gas = Speed(car) * 3.6f < kmh ? 1.0f : 0.0f;
            hit = Speed(car) * 3.6f;
            Frames(1);
        }
        Pedals().gas = 0;
        Pedals().brake = 1;
        Frames((int)(60 * brakeSeconds));
        Pedals().brake = 0;
        return hit;
    }

    PoolManager* pool = nullptr;
    std::shared_ptr<CarsData> cars;
    engine::GameObject* player = nullptr;
    VQ::PlayerController* rig = nullptr;
};

TEST_F(TownCarFeel, TyreMeshesTurnWithTheDistanceAndSteerWithTheWheel) {
    BaseCar* car = Drive({0, 0.8f, 0});
    ASSERT_TRUE(car);
    VQ::Wheel* fl = WheelOf(car, "FL");
    VQ::Wheel* rl = WheelOf(car, "RL");
    ASSERT_TRUE(fl && rl && fl->WheelView && rl->WheelView);
    Cruise(car, 30, 0);
    // Rolling at a steady speed: the view's spin against the ground covered.
    const Vector3 from = car->transform()->position();
    const float angle0 = rl->CurrentRotateAngle;
    const engine::Quaternion pose0 = rl->WheelView->localRotation();
    Cruise(car, 30, 3.0f);
    const float metres = Vector3(car->transform()->position() - from).magnitude();
    const float turned = rl->CurrentRotateAngle - angle0;  // degrees
    // The drawing turns by rpm x 6.28 degrees a second, a little over a true 6.
    const float expected = metres / (2 * 3.14159265f * rl->Radius()) * 360.0f * 6.28f / 6.0f;
    std::printf("%.1f m rolled, tyre turned %.0f deg, %.0f expected\n", metres, turned, expected);
    EXPECT_GT(metres, 15.0f);
    EXPECT_NEAR(turned, expected, expected * 0.05f);
    EXPECT_GT(engine::Quaternion::Angle(pose0, rl->WheelView->localRotation()), 1.0f);

    // Full lock to the right: the front views turn about their upright, the rear ones not.
    Pedals().steering = 1;
    Frames(40);
    auto yaw = [](VQ::Wheel* w) {
        Vector3 f = w->WheelView->localRotation() * Vector3::right();
        return std::atan2(-f.z, f.x) * 57.2958f;
    };
    std::printf("steer: front %.1f deg, rear %.1f deg\n", yaw(fl), yaw(rl));
    EXPECT_GT(std::fabs(yaw(fl)), 5.0f);
    EXPECT_LT(std::fabs(yaw(rl)), 2.0f);
    Pedals().steering = 0;
}

TEST_F(TownCarFeel, GrassHoldsTheCarBackAgainstAsphalt) {
    auto run = [&](float x) {
        BaseCar* car = Drive({x, 0.8f, 0});
        if (!car) return -1.0f;
        Pedals().gas = 1;
        Frames(60 * 10);
        Pedals().gas = 0;
        const float kmh = Speed(car) * 3.6f;
        rig->ExitFromCar();
        Frames(2);
        return kmh;
    };
    const float road = run(0);
    const float grass = run(100);
    std::printf("after 10 s of throttle: asphalt %.1f km/h, grass %.1f km/h\n", road, grass);
    ASSERT_GT(road, 0);
    ASSERT_GT(grass, 0);
    EXPECT_LT(grass, road * 0.93f);
}

TEST_F(TownCarFeel, AWallHitAtFortyDamagesOnceASpeedBumpAtThirtyDoesNot) {
    auto* bump = engine::CreateGameObject("SpeedBump");
    bump->tag = "SpeedBump";
    bump->transform()->SetPosition({0, 0.04f, 60});
    bump->AddComponent<engine::BoxCollider>()->SetSize({20, 0.1f, 0.6f});
    auto* wall = engine::CreateGameObject("Wall");
    wall->transform()->SetPosition({0, 1, 160});
    wall->AddComponent<engine::BoxCollider>()->SetSize({20, 2, 1});

    BaseCar* car = Drive({0, 0.8f, 0});
    ASSERT_TRUE(car);
    auto* filter = car->GetComponent<VQ::VehicleDamageController>();
    ASSERT_TRUE(filter);
    int reports = 0;
    filter->OnDamage.Add(this, [&] { ++reports; });
    auto record = car->GetCarData();
    const float damage0 = record->damageValue;

    // Over the bump at 30 km/h.
    while (car->transform()->position().z < 70 && Speed(car) < 40) Cruise(car, 30, 0.1f);
    EXPECT_GT(car->transform()->position().z, 62.0f);
    EXPECT_EQ(reports, 0);
    EXPECT_FLOAT_EQ(record->damageValue, damage0);

    // Into the wall at 40 km/h, then on the brakes.
    const float hit = RamAt(car, 40, 157, 3);
    std::printf("wall hit at %.0f km/h: %d report(s), damage %.1f -> %.1f\n", hit, reports, damage0, record->damageValue);
    EXPECT_GT(hit, 35.0f);
    EXPECT_EQ(reports, 1);
    EXPECT_GT(record->damageValue, damage0);
    filter->OnDamage.RemoveAll(this);
}

// A drift that ends against a wall scores nothing: the points are dropped, the
// failure is shown and no record is kept.
TEST_F(TownCarFeel, ADriftEndedByACrashScoresNothing) {
    BaseCar* car = Drive({0, 0.8f, 0});
    ASSERT_TRUE(car);
    auto* hud = rig->GetComponentInChildren<VQ::CarStateUI>(true);
    ASSERT_TRUE(hud);
    // The record kept from earlier drives, which this one must leave as it is.
    const float record = hud->DriftRecordTime;
    Cruise(car, 60, 0.5f);
    // A hand-brake turn at speed throws the tail out.
    Pedals().steering = 1;
    Pedals().handBrake = 1;
    float points = 0;
    for (int i = 0; i < 60 * 3 && points <= 0; ++i) {
        Frames(1);
        if (!hud->DriftEnded) points = hud->DriftPoint;
    }
    Pedals().handBrake = 0;
    ASSERT_GT(points, 0) << "no drift started";
    // A wall right where the car slides.
    Vector3 ahead = car->Rigidbody()->velocity();
    ahead.y = 0;
    ahead = ahead.normalized();
    auto* wall = engine::CreateGameObject("Wall");
    wall->transform()->SetPosition(car->transform()->position() + ahead * 4.0f + Vector3(0, 0.5f, 0));
    wall->transform()->SetRotation(engine::Quaternion::LookRotation(ahead, Vector3::up()));
    wall->AddComponent<engine::BoxCollider>()->SetSize({12, 3, 1});
    bool failed = false;
    for (int i = 0; i < 60 * 2 && !failed; ++i) {
        Frames(1);
        failed = hud->FailShowing();
    }
    Pedals().steering = 0;
    Pedals().brake = 1;
    Frames(60 * 5);
    Pedals().brake = 0;
    std::printf("drift of %.0f points ended by a crash: shown failed %d, record %.0f\n", points, failed,
                hud->DriftRecordTime);
    EXPECT_TRUE(failed);
    EXPECT_FLOAT_EQ(hud->DriftPoint, 0.0f);
    EXPECT_FLOAT_EQ(hud->DriftRecordTime, record);
}

// A street bin, built as the town builds it, shatters under a car at any
// speed above its break speed and hardly slows the car: the hit is a bin's
// worth, not a post's.
TEST_F(TownCarFeel, AStreetBinBreaksUnderACarAndHardlySlowsIt) {
    const struct {
        float kmh;
        float x;  // lane, m
    } cases[] = {{20, -8}, {50, 0}, {80, 8}};
    const float binZ = 220;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string((int)c.kmh) + " km/h");
        engine::Ref<Breakable> bin = scenekit::BuildBreakableProp("StreetBin", {0.6f, 1.0f, 0.6f}, {c.x, 0.5f, binZ},
                                                      engine::Color(0.2f, 0.45f, 0.25f), false);
        ASSERT_TRUE(bin);
        BaseCar* car = Drive({c.x, 0.8f, 0});
        ASSERT_TRUE(car);
        // Up to speed and held there until the nose is about a metre short of the bin.
        for (int i = 0; i < 60 * 60 && car->transform()->position().z < binZ - 3.4f; ++i) {
            Pedals().gas = Speed(car) * 3.6f < c.kmh ? 1.0f : 0.0f;
            Frames(1);
        }
        Pedals().gas = 0;
        const float before = Speed(car) * 3.6f;
        for (int i = 0; i < 60 * 10 && car->transform()->position().z < binZ + 3.0f; ++i) Frames(1);
        const float after = Speed(car) * 3.6f;
        const bool broken = !bin || bin->_broken;
        std::printf("bin hit at %.1f km/h: %.1f km/h after, %s, car at x %.2f z %.2f\n", before, after,
                    broken ? "broken" : "whole", car->transform()->position().x, car->transform()->position().z);
        EXPECT_GT(before, c.kmh - 3);
        EXPECT_TRUE(broken);
        EXPECT_LT(before - after, 1.0f + 0.05f * c.kmh) << "the bin held the car back";
        rig->ExitFromCar();
        Frames(2);
    }
}

}  // namespace

namespace {

// The solver reports a square hit on the nose with four points, the same hit
// a little tilted with two (the block's top edge on the nose): either way a
// 70 km/h hit breaks a headlamp, and a parking-speed touch breaks none.
TEST_F(TownCarFeel, AHitOnTheNoseBreaksAHeadlampWhateverItsPointCount) {
    auto* wall = engine::CreateGameObject("Barrier");
    wall->transform()->SetPosition({0, 0.45f, 40});
    wall->AddComponent<engine::BoxCollider>()->SetSize({20, 0.9f, 1});
    BaseCar* car = Drive({0, 0.8f, 0});
    ASSERT_TRUE(car);
    Frames(2);  // the filter finds its car as it starts
    auto* damage = car->GetComponent<VQ::VehicleDamageController>();
    engine::BoxCollider* body = nullptr;
    for (auto* b : car->gameObject()->GetComponents<engine::BoxCollider>())
        if (!b->isTrigger()) body = b;
    ASSERT_TRUE(damage && body);
    std::vector<VQ::LightObject*> heads;
    for (auto* lo : car->GetComponentsInChildren<VQ::LightObject>())
        if (lo->CarLightType == VQ::LightObject::Kind::Front) heads.push_back(lo);
    ASSERT_EQ(heads.size(), 2u);
    engine::Vector3 lo, hi;
    body->GetBounds(lo, hi);
    // The corners of the nose face up to the block's top, in the order the solver gives them.
    const float top = std::min(hi.y, 0.9f), nose = hi.z;
    const Vector3 topL(lo.x, top, nose), topR(hi.x, top, nose), lowR(hi.x, lo.y, nose), lowL(lo.x, lo.y, nose);
    const struct {
        const char* name;
        float kmh;
        std::vector<Vector3> points;
        bool breaks;
    } cases[] = {
        {"square: four points", 70, {topL, topR, lowR, lowL}, true},
        {"tilted: the block's top edge", 70, {topL, topR}, true},
        {"one corner", 70, {topR}, true},
        {"parking touch, four points", 10, {topL, topR, lowR, lowL}, false},
        {"parking touch, two points", 10, {topL, topR}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto* h : heads) h->RestoreObject();
        engine::Collision hit;
        hit.collider = wall->GetComponent<engine::Collider>();
        hit.thisCollider = body;
        hit.relativeVelocity = {0, 0, -c.kmh / 3.6f};
        for (const Vector3& p : c.points) hit.contacts.push_back({p, {0, 0, -1}, 0, body, hit.collider});
        damage->timer = 1;
        damage->OnCollisionEnter(hit);
        int broken = 0;
        for (auto* h : heads) broken += h->IsDead() ? 1 : 0;
        std::printf("%-30s lamps at %.1f and %.1f\n", c.name, heads[0]->Health, heads[1]->Health);
        if (c.breaks) {
            EXPECT_GE(broken, 1);
        } else {
            EXPECT_EQ(broken, 0);
        }
    }
}

// Into a wall at 70 km/h with the headlights on: a broken headlamp's glass shows
// cracked and its beam is out, and switching the lights again does not relight it.
TEST_F(TownCarFeel, AFrontalCrashBreaksAHeadlampDark) {
    // A kerb-high concrete block: the car meets it with its nose.
    auto* wall = engine::CreateGameObject("Barrier");
    wall->transform()->SetPosition({0, 0.45f, 160});
    wall->AddComponent<engine::BoxCollider>()->SetSize({20, 0.9f, 1});
    BaseCar* car = Drive({0, 0.8f, 0});
    ASSERT_TRUE(car);
    auto* lights = car->GetComponentInChildren<CarLightingSystem>();
    ASSERT_TRUE(lights);
    std::vector<VQ::LightObject*> heads;
    for (auto* lo : car->GetComponentsInChildren<VQ::LightObject>())
        if (lo->CarLightType == VQ::LightObject::Kind::Front) heads.push_back(lo);
    ASSERT_EQ(heads.size(), 2u);
    auto beamOn = [](VQ::LightObject* lo) {
        auto* l = lo->LightGO ? lo->LightGO->GetComponent<engine::Light>() : nullptr;
        return l && l->isActiveAndEnabled();
    };
    lights->ToggleMainLights();
    Frames(60);
    for (auto* lo : heads) EXPECT_TRUE(beamOn(lo));

    const float hit = RamAt(car, 70, 157, 2);
    int broken = 0;
    for (auto* lo : heads) {
        std::printf("headlamp at %.2f %.2f %.2f: health %.1f\n", lo->transform()->position().x, lo->transform()->position().y, lo->transform()->position().z, lo->Health);
        if (!lo->IsDead()) continue;
        ++broken;
        EXPECT_FALSE(beamOn(lo));
        ASSERT_TRUE(lo->ShardsParticles);
        EXPECT_TRUE(lo->ShardsParticles->activeInHierarchy());
    }
    EXPECT_GT(hit, 60.0f);
    EXPECT_GE(broken, 1);
    lights->ToggleMainLights();
    Frames(60);
    lights->ToggleMainLights();
    Frames(60);
    for (auto* lo : heads) EXPECT_EQ(beamOn(lo), !lo->IsDead());
}

}  // namespace

namespace {

// A block at nose height stops the car whatever the step it meets the face
// on: the body must not be lifted over the block's top.
class TownCarRam : public TownCarFeel, public ::testing::WithParamInterface<float> {};

TEST_P(TownCarRam, ABlockAtNoseHeightStopsTheCarAt70) {
    const float face = GetParam();  // m, near face of the block
    auto* block = engine::CreateGameObject("Barrier");
    block->transform()->SetPosition({0, 0.45f, face + 0.5f});
    block->AddComponent<engine::BoxCollider>()->SetSize({20, 0.9f, 1});
    BaseCar* car = Drive({0, 0.8f, 0});
    ASSERT_TRUE(car);
    const float hit = RamAt(car, 70, face - 2.5f, 2);
    const float z = car->transform()->position().z;
    std::printf("block face at %.2f: hit at %.0f km/h, car ends at z %.2f\n", face, hit, z);
    EXPECT_GT(hit, 60.0f);
    EXPECT_LT(z, face);
}

// Faces a fraction of one step's travel apart, so each case meets the block on a different phase.
INSTANTIATE_TEST_SUITE_P(FacePhases, TownCarRam, ::testing::Values(159.5f, 159.63f, 159.76f, 159.89f));

}  // namespace
