// The car templates and getting in, driving and out in a small world.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/hub/HubNotices.h"
#include "base/hub/PlayerEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarInteractionController.h"
#include "cars/car/CarLightingSystem.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarWheelAppearance.h"
#include "cars/car/PoolManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "scenes/cars/CarTemplates.h"
#include "trading/CarSeller.h"
#include "cars/car/CarSoundController.h"
#include "cars/car/Car_Driver.h"
#include "driving/damage/LightObject.h"
#include "driving/effects/VehicleSFX.h"
#include "driving/player/CarControllerInput.h"
#include "engine/audio/EngineSound.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/VehicleSettings.h"
#include "scenes/cars/PlayerRig.h"
#include "ui/input/InputReader.h"
#include "ui/player/GameLayers.h"
#include "support/ProcessState.h"

namespace {

using ID = ICar::CarStateID;

// Shared ground for these tests: a flat 400 m square floor, a pool that builds cars from catalogue
// entries, and a list of the notices shown. Tests put cars down with Place and move time on with
// Frames; nothing advances between those calls, so a check made right after a call sees that
// call's direct effect.
class TownCars : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime, event hub and input are reached through statics, so what an earlier test
        // left behind has to go before anything is built here.
        carlot::test::ResetProcessState();
        GameLayers::Setup();
        auto* ground = engine::CreateGameObject("Ground");
        // The box is 1 m high and centred at -0.5, which puts the road surface at y 0. Cars placed
        // at y 0.8 drop the last bit onto it.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
        pool = engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        // A fatal failure in SetUp makes gtest skip the test body, so tests use the catalogue
        // without checking it again.
        ASSERT_TRUE(cars);
        // Templates go onto the entries before any test hands one to the pool.
        cartemplates::AssignTemplates(*cars);
        // The handler holds `this`, so notices may only be raised while the fixture lives. The
        // text is kept and the float argument is dropped.
        EventManager::NewNotification.Add(this, [this](std::string t, float) { toasts.push_back(t); });
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    // Null means either that the pool gave no object or that the object has no BaseCar, so callers
    // assert on the result. The car is left in Setup; a test that wants it settled calls Load or
    // SetState itself.
    BaseCar* Place(const std::shared_ptr<CarData>& e, engine::Vector3 at) {
        auto* obj = pool->GetCar(e, at, engine::Quaternion::identity());
        return obj ? obj->GetComponent<BaseCar>() : nullptr;
    }
    static void Frames(int n) { engine::Runtime::Current().StepFrames(n); }
    PoolManager* pool = nullptr;
    std::shared_ptr<CarsData> cars;
    // In order of arrival with repeats kept, so a test can count how often a text was shown.
    std::vector<std::string> toasts;
};

TEST_F(TownCars, EveryCatalogueModelBuildsACarWhoseExitsItsOwnCollidersLeaveFree) {
    ASSERT_FALSE(cars->cars.empty());
    // One mask serves both checks below: first that no collider of the car lies on a masked layer,
    // then that a ray with that mask leaves each exit freely.
    const int mask = cartemplates::ExitMask();
    float x = 0;
    for (const auto& e : cars->cars) {
        SCOPED_TRACE(e->GetName());
        BaseCar* car = Place(e, {x, 0.8f, 0});
        // Twelve metres apart, so neighbours neither touch nor stand in each other's exit rays.
        x += 12;
        ASSERT_TRUE(car);
        EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Setup);
        EXPECT_EQ(car->GetBackUpCarData(), e);
        ASSERT_TRUE(car->CarSettings());
        EXPECT_EQ(car->CarSettings()->exitPoints.size(), 2u);
        EXPECT_TRUE(car->CarSettings()->carInteractionTrigger);
        EXPECT_EQ(car->CarSettings()->carInteractionTrigger->layer, GameLayers::Interact);
        EXPECT_GE(car->carContainer.carPartController.bodyParts.size(), 14u);
        EXPECT_EQ(car->carContainer.carPartController.bodyParts.front().id, CarPartController::CarPartID::Body);
        // A layer number is a bit position in the mask: layer 3 is tested as 1 << 3 = 8. Inactive
        // children are searched too, since a part switched on later could block the way just as
        // well.
        for (auto* c : car->gameObject()->GetComponentsInChildren<engine::Collider>(true))
            EXPECT_EQ(mask & (1 << c->gameObject()->layer), 0) << c->gameObject()->name;
    }
    Frames(2);
    for (auto* car : engine::FindObjectsOfType<BaseCar>()) {
        // The x scale of an exit point holds the length of its ray in metres, and the player is
        // set down at the end of that same ray.
        for (auto& p : car->CarSettings()->exitPoints)
            EXPECT_FALSE(engine::Physics::Raycast(p->position(), p->forward(), p->localScale().x, mask))
                << car->GetCarData()->GetName();
    }
}

// The solid body box is what walls, kerbs and other cars meet: at rest on the
// road it starts where the drawn body starts, and the drawn lamps sit inside
// it, so a block at lamp height meets the nose. One model of each body class.
TEST_F(TownCars, EachBodyClassRestsWithItsColliderOnTheDrawnBody) {
    std::vector<std::shared_ptr<CarData>> models;
    for (const auto& e : cars->cars) {
        bool seen = false;
        for (const auto& m : models) seen = seen || cartemplates::ShapeFor(m->type).name ==
                                                        cartemplates::ShapeFor(e->type).name;
        if (!seen) models.push_back(e);
    }
    ASSERT_GE(models.size(), 6u);
    // Runs parallel to models: placed[i] was built from models[i], and the loop below relies on
    // that to name the shape.
    std::vector<BaseCar*> placed;
    float x = 0;
    for (const auto& e : models) {
        BaseCar* car = Place(e, {x, 0.8f, 0});
        x += 12;
        ASSERT_TRUE(car) << e->GetName();
        car->CarSaveLoadController()->Load();
        placed.push_back(car);
    }
    // All cars settle together. The heights below only mean something once each car has dropped
    // from 0.8 m and its springs have come to rest.
    engine::Runtime::Current().StepSeconds(2.0f);
    for (size_t i = 0; i < placed.size(); ++i) {
        BaseCar* car = placed[i];
        const char* shape = cartemplates::ShapeFor(models[i]->type).name;
        SCOPED_TRACE(models[i]->GetName() + " (" + shape + ")");
        engine::BoxCollider* box = nullptr;
        // Trigger boxes can sit on the same object and are not what a wall meets, so they are
        // passed over.
        for (auto* b : car->gameObject()->GetComponents<engine::BoxCollider>())
            if (!b->isTrigger()) box = b;
        ASSERT_TRUE(box);
        engine::Vector3 lo, hi;
        // These bounds are compared directly with the mesh bounds and the lamp positions, so all
        // three have to be in world space.
        box->GetBounds(lo, hi);
        engine::Transform* body = car->transform()->Find("ModelView/BodyShell");
        ASSERT_TRUE(body);
        const engine::Bounds drawn = body->gameObject()->GetComponent<engine::MeshRenderer>()->bounds();
        std::printf("%-10s collider y %.2f..%.2f, drawn body from %.2f\n", shape, lo.y, hi.y, drawn.min().y);
        // Agreement within 3 cm: a lower box would catch on kerbs the drawn body clears, a higher
        // one would let low blocks slip under the nose.
        EXPECT_NEAR(lo.y, drawn.min().y, 0.03f);
        // Clear of the road, as low as the drawn sill.
        EXPECT_GT(lo.y, 0.15f);
        EXPECT_LT(lo.y, 0.4f);
        int lamps = 0;
        for (auto* lamp : car->GetComponentsInChildren<VQ::LightObject>()) {
            if (lamp->CarLightType != VQ::LightObject::Kind::Front) continue;
            ++lamps;
            const float y = lamp->transform()->position().y;
            // Only the height is compared; a lamp's place along or across the car is not tested
            // here.
            EXPECT_GT(y, lo.y);
            EXPECT_LT(y, hi.y);
        }
        EXPECT_EQ(lamps, 2);
    }
}

// Two cars draw the same rim, plate and seller pieces; one car's rim choice stays its own.
TEST_F(TownCars, CarsShareTheirLookPiecesAndKeepTheirOwnChoices) {
    BaseCar* a = Place(cars->cars.front(), {0, 0.8f, 0});
    // The other end of the catalogue, so the sharing is shown between entries and not just between
    // two cars of one entry.
    BaseCar* b = Place(cars->cars.back(), {12, 0.8f, 0});
    ASSERT_TRUE(a && b);
    auto wheels = [](BaseCar* c) { return c->gameObject()->GetComponentsInChildren<CarWheelAppearance>(true); };
    const auto wa = wheels(a), wb = wheels(b);
    ASSERT_EQ(wa.size(), 4u);
    ASSERT_EQ(wb.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(wa[i]->wheelMeshFilter && wa[i]->wheelMeshFilter->sharedMesh());
        // Compares mesh pointers: both wheels must hold the same mesh object, and an equal copy
        // would fail.
        EXPECT_EQ(wa[i]->wheelMeshFilter->sharedMesh(), wb[i]->wheelMeshFilter->sharedMesh());
    }
    ASSERT_TRUE(a->carContainer.carTuningSystem.carPlateData);
    EXPECT_EQ(a->carContainer.carTuningSystem.carPlateData, b->carContainer.carTuningSystem.carPlateData);
    auto sellerMeshes = [](BaseCar* c) {
        std::vector<const engine::Mesh*> out;
        // Collects mesh pointers in the order the children are walked, so two lists match only if
        // the same meshes come in the same order.
        for (auto* s : c->gameObject()->GetComponentsInChildren<CarSeller>(true))
            for (auto* f : s->gameObject()->GetComponentsInChildren<engine::MeshFilter>(true)) out.push_back(f->sharedMesh().get());
        return out;
    };
    // A seller who was never shown holds no body; shown, he wears one of the shared looks.
    EXPECT_TRUE(sellerMeshes(a).empty());
    for (BaseCar* c : {a, b})
        for (auto* s : c->gameObject()->GetComponentsInChildren<CarSeller>(true)) s->Init(c);
    const auto sa = sellerMeshes(a);
    EXPECT_FALSE(sa.empty());
    EXPECT_EQ(sa, sellerMeshes(b));

    // Changes one wheel of the first car. Its second wheel must still match the other car's, which
    // shows the choice belongs to a wheel and not to the car or the shared mesh.
    wa[0]->ChangeAppearance(3);
    EXPECT_NE(wa[0]->wheelMeshFilter->sharedMesh(), wb[0]->wheelMeshFilter->sharedMesh());
    EXPECT_EQ(wa[1]->wheelMeshFilter->sharedMesh(), wb[1]->wheelMeshFilter->sharedMesh());
    EXPECT_EQ(wb[0]->_currentWheelType, 0);
    wb[0]->ChangeAppearance(3);
    // Once both wheels have made the same choice they meet on one mesh again, so a changed rim is
    // shared too.
    EXPECT_EQ(wa[0]->wheelMeshFilter->sharedMesh(), wb[0]->wheelMeshFilter->sharedMesh());
}

// Cars of one model draw some parts with one material. Lights, signals and
// dirt on one car change only its own surfaces, and switching again and again
// reuses the car's own copies instead of copying them once more.
TEST_F(TownCars, OneCarsLightsAndDirtLeaveTheOtherCarsSurfacesAlone) {
    BaseCar* a = Place(cars->cars.front(), {0, 0.8f, 0});
    // The same entry twice on purpose: only cars of one model would show a change leaking through
    // a common material.
    BaseCar* b = Place(cars->cars.front(), {12, 0.8f, 0});
    ASSERT_TRUE(a && b);
    for (BaseCar* c : {a, b}) c->SetState(ID::Idle);
    // Lets start-up changes to the surfaces finish first, or they would show up as differences
    // from the snapshot below.
    Frames(30);
    // Compared field by field with no tolerance, so even a slight change to the untouched car is
    // caught.
    struct Surface {
        engine::Color base, emission;
        float dirt, metallic, smoothness;
        bool operator==(const Surface&) const = default;
    };
    // Takes the values in effect for every material slot, inactive renderers included. Snapshots
    // are compared by position, so the car must keep the same renderers and slots between them.
    auto surfaces = [](BaseCar* c) {
        std::vector<Surface> out;
        for (auto* r : c->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (int i = 0; i < (int)r->sharedMaterials().size(); ++i) {
                const auto& v = r->ResolvedSurface(i);
                out.push_back({v.baseColor, v.emission, v.dirt, v.metallic, v.smoothness});
            }
        return out;
    };
    const auto aBefore = surfaces(a), bBefore = surfaces(b);
    ASSERT_FALSE(bBefore.empty());
    ASSERT_TRUE(a->CarLightingSystem());
    // The signals go Alarm, Off, Alarm over rounds 0, 1 and 2, so the car ends with them on and
    // its surfaces have been switched several times.
    for (int round = 0; round < 3; ++round) {
        a->CarLightingSystem()->SwitchMainLights();
        a->CarLightingSystem()->TurnsEnable(round % 2 == 0 ? TurnsStates::Alarm : TurnsStates::Off);
        Frames(30);
    }
    a->carContainer.carDirtSystem.SetDirty(0.8f);
    Frames(2);
    // One differing slot is enough here, while the line after needs every slot of the other car
    // unchanged.
    EXPECT_NE(surfaces(a), aBefore);
    EXPECT_EQ(surfaces(b), bBefore);
    for (auto* r : a->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const auto& m : r->sharedMaterials()) {
            if (!m) continue;
            // A car's own copy carries the suffix once. Finding it twice in a name means a copy
            // was copied again on a later switch.
            EXPECT_EQ(m->name.find("(Instance) (Instance)"), std::string::npos) << m->name;
        }
}

// Adds a player on foot, the driving rig and one owned car parked at the origin. Tests enter
// through the car's door, set the Car map's values and step frames, and leave through the rig.
class TownDrive : public TownCars {
protected:
    void SetUp() override {
        // Goes first: it resets the process state, which would wipe a player registered earlier,
        // and it makes the pool that Place needs.
        TownCars::SetUp();
        player = engine::CreateGameObject("Player");
        player->transform()->SetPosition({-3, 0, 0});
        EventManager::PlayerEvents.Player = player;
        // The pedal values live in a shared reader, so throttle or brake left on by an earlier
        // test would otherwise drive this car.
        InputReader::ResetForTests();
        VQ::B::ResetForTests();
        // The rig's templates are registered before the controller is asked for, as that call may
        // have to create it.
        scenekit::RegisterPlayerRigTemplates();
        rig = VQ::PlayerController::GetOrCreatePlayerController();
        ASSERT_TRUE(rig);
        car = Place(cars->cars.front(), {0, 0.8f, 0});
        ASSERT_TRUE(car);
        car->CarSaveLoadController()->Load();  // an owned car: Exit, then Idle at rest
        engine::Runtime::Current().StepSeconds(1.0f);
        ASSERT_TRUE(car->CarStateMachine()->IsIdle());
    }
    // The Car map's values, as the keys or a gamepad leave them.
    static InputReader::CarInput& Pedals() { return InputReader::Shared()->carInput; }
    // Throttle until the car has covered `metres`, then brake to a stop.
    void DriveAndStop(float metres) {
        // Both distances are measured straight from this point, not along the path driven.
        const engine::Vector3 start = car->transform()->position();
        Pedals().gas = 1;
        const float t0 = engine::Time::time;
        // Gives up after 1800 frames, 30 s at 60 a second. Running out is not reported here; it
        // shows in travelled and driveTime, which the caller checks.
        for (int i = 0; i < 60 * 30; ++i) {
            Frames(1);
            if (engine::Vector3(car->transform()->position() - start).magnitude() >= metres) break;
        }
        // Read before the brakes go on, so it covers the throttle alone.
        driveTime = engine::Time::time - t0;
        Pedals().gas = 0;
        Pedals().brake = 1;
        Pedals().handBrake = 1;
        // At rest means under 0.05 m/s, with 15 s at most to get there, as a speed of exactly zero
        // might never come.
        for (int i = 0; i < 60 * 15 && car->Rigidbody()->velocity().magnitude() > 0.05f; ++i) Frames(1);
        Pedals().brake = 0;
        Pedals().handBrake = 0;
        // Includes the braking distance, so a call for 50 m normally ends somewhat beyond 50.
        travelled = engine::Vector3(car->transform()->position() - start).magnitude();
    }
    engine::GameObject* player = nullptr;
    VQ::PlayerController* rig = nullptr;
    BaseCar* car = nullptr;
    float travelled = 0;
    float driveTime = 0;  // s of throttle
};

TEST_F(TownDrive, WalkUpEnterDriveFiftyMetresStopAndGetOut) {
    // Using the door puts the car in Drive within the call; no frame has to pass before the check.
    car->CarSettings()->enterDoor->OnInteract();
    ASSERT_TRUE(car->CarStateMachine()->IsDrive());
    EXPECT_FALSE(player->activeSelf());
    DriveAndStop(50);
    EXPECT_GE(travelled, 50.0f);
    // Driven, not flung: a road car needs a few seconds for 50 m from rest.
    EXPECT_GT(driveTime, 3.0f);
    EXPECT_LT(driveTime, 20.0f);
    // Catches a car that fell through the floor or was thrown into the air.
    EXPECT_LT(std::fabs(car->transform()->position().y), 2.0f);
    std::printf("50 m from rest in %.2f s, stopped after %.1f m\n", driveTime, travelled);
    EXPECT_TRUE(std::isfinite(car->transform()->position().z));
    rig->ExitFromCar();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform()->parent(), nullptr);
    const float off = engine::Vector3(player->transform()->position() - car->transform()->position()).magnitude();
    // The player was left near the start, some 50 m back, so being within 4 m shows he was brought
    // to the car. More than 1 m shows he is not standing inside it.
    EXPECT_LT(off, 4.0f);
    EXPECT_GT(off, 1.0f);
    // Leaving gives Exit first; Idle follows only after the car has been at rest for a while.
    EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Exit);
    engine::Runtime::Current().StepSeconds(1.0f);
    EXPECT_TRUE(car->CarStateMachine()->IsIdle());
}

TEST_F(TownDrive, AWallAtTheFirstExitUsesTheOtherSideAndWallsOnBothKeepThePlayerIn) {
    car->CarSettings()->enterDoor->OnInteract();
    // The exit points move with the car, so it has to be parked before walls are built against
    // them.
    DriveAndStop(50);
    auto wallAt = [&](int i) {
        auto* p = car->CarSettings()->exitPoints[(size_t)i].get();
        auto* w = engine::CreateGameObject("Wall");
        // Turned like the exit point and 0.3 m thick, the wall has its near face 0.6 - 0.15 = 0.45
        // m along the exit ray, square across it.
        w->transform()->SetPosition(p->position() + p->forward() * 0.6f);
        w->transform()->SetRotation(p->rotation());
        w->AddComponent<engine::BoxCollider>()->SetSize({6, 3, 0.3f});
        return w;
    };
    auto* w0 = wallAt(0);
    auto* w1 = wallAt(1);
    Frames(1);
    rig->ExitFromCar();
    // With both sides blocked the exit is refused as a whole: the player stays hidden, the car
    // stays in Drive and exactly one notice appears.
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), engine::Localization::Get("car_wall_front_of_car")), 1);
    EXPECT_TRUE(car->CarStateMachine()->IsDrive());
    // Only the second wall goes. The first still blocks its side, so the next exit can succeed
    // only through point 1.
    engine::DestroyImmediate(w1);
    Frames(1);
    rig->ExitFromCar();
    ASSERT_TRUE(player->activeSelf());
    auto* second = car->CarSettings()->exitPoints[1].get();
    // The landing spot is the end of the exit ray, the point's x scale along its forward. Height
    // is left out of the checks.
    const engine::Vector3 expected = second->position() + second->forward() * second->localScale().x;
    EXPECT_NEAR(player->transform()->position().x, expected.x, 1e-3);
    EXPECT_NEAR(player->transform()->position().z, expected.z, 1e-3);
    (void)w0;
}

TEST_F(TownDrive, ADrivenCarSoundsItsTyresAndTheInsideViewTakesTheInsideVolumes) {
    auto* sfx = car->gameObject()->GetComponentInChildren<VQ::CarSFX>();
    ASSERT_TRUE(sfx);
    // Renders a quarter second of all the car's sources and sums the squared samples, so silence
    // gives 0 and louder sound gives more.
    auto mix = [&] {
        std::vector<engine::AudioSource*> all;
        for (auto* s : sfx->gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) all.push_back(s);
        double e = 0;
        for (float v : engine::enginesound::RenderSources(all, 0.25f)) e += double(v) * v;
        return e;
    };
    car->CarSettings()->enterDoor->OnInteract();
    ASSERT_TRUE(car->CarStateMachine()->IsDrive());
    Pedals().gas = 1;
    engine::Runtime::Current().StepSeconds(3.0f);
    EXPECT_GT(mix(), 0.1) << "tyres on the road";

    // The sound controller's choice of set reaches the car's sounds with its volumes.
    CarSoundController* sc = car->CarSoundController();
    ASSERT_TRUE(sc);
    if (!sc->_cameraController) {
        // The headless rig has no driving camera: three views, the last inside.
        struct Views : DrivingCameraControllerBase {
            int PresetCount() const override { return 3; }
            int ActivePresetIndex() const override { return 0; }
        };
        sc->_cameraController = engine::CreateGameObject("Views")->AddComponent<Views>();
    }
    auto* record = car->CarController()->CarSFX();
    // The last preset is the inside view: with three presets that is index 2.
    sc->ChangeCurrentRes(sc->_cameraController->PresetCount() - 1);
    Frames(1);
    // A pointer check: the sounds must switch to the inside set itself, not copy its values into
    // the outside one.
    ASSERT_EQ(sfx->currentConfig, &sfx->internalConfig);
    EXPECT_FLOAT_EQ(sfx->internalConfig.CollisionVolume, record->InternalConfig.CollisionVolume);
    EXPECT_LT(sfx->internalConfig.CollisionVolume, sfx->externalConfig.CollisionVolume);
    sc->ChangeCurrentRes(0);
    Frames(1);
    EXPECT_EQ(sfx->currentConfig, &sfx->externalConfig);

    // A heavy hit plays the crash on the car's one-shot source.
    const int before = sfx->OtherEffectsSource->OneShotCount();
    car->CarController()->PlayHighSpeedCollisionSound(1.0f);
    EXPECT_EQ(sfx->OtherEffectsSource->OneShotCount(), before + 1);
    // A total of one also shows that the drive before it recorded no high-speed hit.
    EXPECT_EQ(record->highSpeedCollisionsPlayed, 1);
}

TEST_F(TownDrive, TheDriverFigureSitsInTheCarAndLosesItsHeadInTheSeatView) {
    // Inactive children are included because the figure is hidden while the car is parked and
    // would not be found otherwise.
    auto* figure = car->gameObject()->GetComponentInChildren<Car_Driver>(true);
    ASSERT_TRUE(figure && figure->head);
    EXPECT_FALSE(figure->gameObject()->activeInHierarchy()) << "nobody in a parked car";
    car->CarSettings()->enterDoor->OnInteract();
    ASSERT_TRUE(figure->gameObject()->activeInHierarchy());
    struct Views : DrivingCameraControllerBase {
        int PresetCount() const override { return 3; }
        int ActivePresetIndex() const override { return 0; }
    };
    auto* views = engine::CreateGameObject("Views")->AddComponent<Views>();
    // Once bound, the figure follows the views' preset event, which the loop raises by hand in
    // place of a real camera.
    figure->Bind(views);
    // Starts and ends on the inside preset, so the head must vanish, come back for both outside
    // views and vanish again. It is hidden by a zero scale while the figure itself stays active.
    for (auto [preset, shown] : {std::pair{2, false}, {0, true}, {1, true}, {2, false}}) {
        views->OnPresetChanged.Invoke(preset);
        EXPECT_EQ(figure->head->localScale().x, shown ? 1.0f : 0.0f) << preset;
    }
}

TEST_F(TownDrive, DrivingIntoAWallSoundsTheHit) {
    auto* sfx = car->gameObject()->GetComponentInChildren<VQ::CarSFX>();
    ASSERT_TRUE(sfx);
    // Taken while the car is parked, so the wall stands 25 m straight ahead and leaves room to
    // pick up speed.
    const engine::Vector3 nose = car->transform()->position() + car->transform()->forward() * 25.0f;
    auto* wall = engine::CreateGameObject("Wall");
    wall->transform()->SetPosition(nose + engine::Vector3(0, 1, 0));
    wall->transform()->SetRotation(car->transform()->rotation());
    wall->AddComponent<engine::BoxCollider>()->SetSize({12, 2, 0.5f});
    car->CarSettings()->enterDoor->OnInteract();
    ASSERT_TRUE(car->CarStateMachine()->IsDrive());
    Pedals().gas = 1;
    bool hit = false;
    float volume = 0;
    for (int i = 0; i < 60 * 12 && !hit; ++i) {
        Frames(1);
        // Looked at after each frame, since a short sound may be gone later. Matching the clip
        // keeps other effects on the same source from counting as the hit.
        for (const auto* v : sfx->OtherEffectsSource->Voices())
            if (v->clip == sfx->DefaultCollisionClip) hit = true, volume = v->volumeScale;
    }
    Pedals().gas = 0;
    EXPECT_TRUE(hit) << "the hit sounds";
    // The volume stays 0 when no hit was heard, so this fails along with the check above.
    EXPECT_GT(volume, 0.1f) << "a wall met at speed is loud";
}

}  // namespace
