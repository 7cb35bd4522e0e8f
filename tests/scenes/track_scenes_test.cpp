// The two track scenes as they are built for the game, with the car the gate
// would send: the car stands at the start with the player in it, uses no
// fuel, takes no damage and cannot be left; a launch on the top-speed
// straight times 0 to 100 km/h as the same car does on a flat test road, and
// a lap of the drift loop with the hand brake in the bends ends back on the
// start straight with the tank and the body as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSaveLoadController.h"
#include "cars/car/PoolManager.h"
#include "core/scene/HVScenes.h"
#include "driving/damage/VehicleDamageController.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleSettings.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "leisure/TopSpeedPist.h"
#include "scenes/TrackScenes.h"
#include "scenes/cars/CarTemplates.h"
#include "support/SceneTest.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"

namespace {

using engine::Input;
using engine::Key;
constexpr float kDt = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 4242;

class TrackScenes : public carlot::test::SceneTest {
protected:
    TrackScenes() : SceneTest("carlot_track_scenes") {}

    // The catalogue car the test scene drives (a road car of 180 to 260 km/h).
    static std::shared_ptr<CarData> TestRoadCar() {
        auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        if (!cars) return nullptr;
        cartemplates::AssignTemplates(*cars);
        for (const auto& e : cars->cars)
            if (e && e->maxSpeed >= 180 && e->maxSpeed <= 260) return std::make_shared<CarData>(*e);
        return nullptr;
    }

    // Full throttle from a standstill on a long flat strip: seconds to 100 km/h.
    static float FlatRoadZeroTo100(const std::shared_ptr<CarData>& record) {
        engine::Random::InitState(kSeed);
        GameLayers::Setup();
        auto* ground = engine::CreateGameObject("FlatRoad");
        ground->tag = "Road";
        ground->transform()->SetPosition({0, -0.5f, 1000});
        ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 2400});
        auto* pool = engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        auto* obj = pool->GetCar(record, {0, 0.75f, 0}, engine::Quaternion::identity());
        auto* car = obj ? obj->GetComponent<BaseCar>() : nullptr;
        if (!car) return -1;
        car->CarSaveLoadController()->Load();
        Frames(60, kDt);
        auto* vehicle = car->GetComponentInChildren<VQ::CarController>();
        car->SetState(ICar::CarStateID::Drive);
        auto* control = vehicle->gameObject()->AddComponent<VQ::ScriptedCarControl>();
        vehicle->SetCarControl(control);
        Frames(30, kDt);
        control->acceleration = 1;
        // Timed as the track times it: from the first frame above 1 km/h.
        for (int i = 0; i < 600 && vehicle->CurrentSpeed() * 3.6f <= 1; ++i) Frames(1, kDt);
        float t = 0;
        for (; t < 60 && vehicle->CurrentSpeed() * 3.6f < 100; t += kDt) Frames(1, kDt);
        return t;
    }

    // Loads the track with the carrier the gate would leave, until the player sits in the car.
    template <class M>
    M* LoadTrack(HVScenes scene, const std::shared_ptr<CarData>& record) {
        engine::Random::InitState(kSeed);
        auto* carrier = TopSpeedSceneData::Create(record);
        engine::DontDestroyOnLoad(carrier->gameObject());
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(scene));
        M* manager = nullptr;
        for (int i = 0; i < 300 && !(manager && manager->Seated()); ++i) {
            Frames(1, kDt);
            manager = engine::FindObjectOfType<M>();
        }
        return manager;
    }

    static float Kmh(PistCarSpawner* m) { return m->Vehicle()->CurrentSpeed() * 3.6f; }

    // What a track must leave as it was.
    struct Body {
        float fuel, damage, totalDamage;
        size_t parts;
    };
    static Body BodyOf(PistCarSpawner* m) {
        auto* car = m->MyCar->GetComponent<BaseCar>();
        auto data = car->GetCarData();
        return {m->Vehicle()->fuelValue, data->damageValue, data->totalDamageValue, data->damagedParts.size()};
    }
    static void ExpectUnchanged(const Body& before, const Body& after) {
        EXPECT_FLOAT_EQ(after.fuel, before.fuel);
        EXPECT_FLOAT_EQ(after.damage, before.damage);
        EXPECT_FLOAT_EQ(after.totalDamage, before.totalDamage);
        EXPECT_EQ(after.parts, before.parts);
    }
    // On into the wall ahead (for `seconds` at most): the hits reported.
    static int HitsWhileDrivingOn(PistCarSpawner* m, float seconds) {
        int hits = 0;
        auto* damage = m->MyCar->GetComponentInChildren<VQ::VehicleDamageController>();
        damage->OnDamage.Add(&hits, [&hits] { ++hits; });
        Input::InjectKey(Key::W, true);
        for (int f = 0; f < (int)(seconds / kDt) && hits == 0; ++f) Frames(1, kDt);
        Input::InjectKey(Key::W, false);
        Frames(120, kDt);  // and the bounce off it
        damage->OnDamage.RemoveAll(&hits);
        return hits;
    }
};

TEST_F(TrackScenes, ALaunchOnTheStraightTimesWhatTheFlatTestRoadTimes) {
    auto record = TestRoadCar();
    ASSERT_TRUE(record);
    const float flat = FlatRoadZeroTo100(record);
    ASSERT_GT(flat, 0.0f);
    Reset();
    RegisterAllScenes();

    auto* m = LoadTrack<TopSpeedPistManager>(HVScenes::TopSpeed, record);
    ASSERT_TRUE(m && m->Seated());
    EXPECT_FALSE(engine::FindObjectOfType<TopSpeedSceneData>());  // the carrier is spent
    EXPECT_EQ(m->MyData, record);
    auto* rig = VQ::PlayerController::GetOrCreatePlayerController();
    ASSERT_TRUE(rig);
    EXPECT_TRUE(rig->IsPlayerInTopSpeed());
    EXPECT_FALSE(m->Vehicle()->EngineCanConsumeFuel);
    EXPECT_TRUE(m->MyCar->GetComponentInChildren<VQ::VehicleDamageController>()->IsTopPist());
    auto* ui = engine::FindObjectOfType<UI_Manager>();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->player.get(), m->MyCar->transform());
    EXPECT_EQ(ui->pistRespawnPoint.get(), m->GetRespawnPosition());
    EXPECT_LT(engine::Vector3::Distance(m->MyCar->transform()->position(), m->GetRespawnPosition()->position()), 1.0f);

    Frames(30, kDt);
    const Body before = BodyOf(m);
    Input::InjectKey(Key::W, true);
    for (int i = 0; i < 3600 && m->oneTo100Record == 0; ++i) Frames(1, kDt);
    Input::InjectKey(Key::W, false);
    std::printf("%s: 0-100 on the flat road %.2f s, on the track %.2f s (%s shown), top %.1f km/h\n",
                record->GetName().c_str(), flat, m->oneTo100Record, m->oneTo100Text->text.c_str(), m->topSpeedRecord);
    ASSERT_GT(m->oneTo100Record, 0.0f);
    EXPECT_NEAR(m->oneTo100Record, flat, flat * 0.05f);
    EXPECT_TRUE(m->oneTo100Panel->activeSelf());
    EXPECT_TRUE(m->topSpeedPanel->activeSelf());
    EXPECT_GE(m->topSpeedRecord, 100.0f);

    // The pause screen's respawn puts the car back at the start.
    ui->ResetMyTopPistPos();
    Frames(3, kDt);
    EXPECT_LT(engine::Vector3::Distance(m->MyCar->transform()->position(), m->GetRespawnPosition()->position()), 1.0f);
    EXPECT_LT(Kmh(m), 5.0f);

    // Getting out does nothing on a track.
    rig->ExitFromCar();
    Frames(5, kDt);
    EXPECT_TRUE(rig->IsPlayerInTopSpeed());
    EXPECT_EQ(m->MyCar->GetComponent<BaseCar>()->CarStateMachine()->CurrentStateID(), ICar::CarStateID::Drive);
    ExpectUnchanged(before, BodyOf(m));
}

TEST_F(TrackScenes, ADriftLapUsesNoFuelAndTheWallLeavesNoDent) {
    auto record = TestRoadCar();
    ASSERT_TRUE(record);
    auto* m = LoadTrack<DriftMapPistManager>(HVScenes::TopSpeed2, record);
    ASSERT_TRUE(m && m->Seated());
    Frames(30, kDt);
    const Body before = BodyOf(m);
    using F = scenekit::TrackFigures;
    const float half = F::kLoopStraight * 0.5f, r = F::kLoopRadius;

    // Round the loop anticlockwise seen from above: aim at a point ahead on
    // the centre line, lift over 55 km/h, and the hand brake in each bend's first part.
    engine::Transform* car = m->MyCar->transform();
    float turned = 0, lastYaw = car->eulerAngles().y;
    bool drifted = false;
    for (int f = 0; f < 60 * 90 && turned > -360.0f; ++f) {
        const engine::Vector3 p = car->position();
        const float ahead = 14.0f;
        engine::Vector3 target;
        if (std::fabs(p.x) < half) {
            const float side = p.z < 0 ? -1.0f : 1.0f;
            target = {p.x - side * ahead, 0, side * r};
        } else {
            const float end = p.x > 0 ? 1.0f : -1.0f;
            const float a = std::atan2(p.z, p.x - end * half) + ahead / r;
            target = {end * half + r * std::cos(a), 0, r * std::sin(a)};
        }
        const engine::Vector3 to = car->InverseTransformPoint(target);
        const float steer = std::atan2(to.x, to.z);
        const bool bend = std::fabs(p.x) > half + 5 && std::fabs(p.z) > r * 0.4f;
        Input::InjectKey(Key::D, steer > 0.05f);
        Input::InjectKey(Key::A, steer < -0.05f);
        Input::InjectKey(Key::W, Kmh(m) < 55.0f);
        Input::InjectKey(Key::Space, bend && Kmh(m) > 35.0f && (f / 20) % 3 == 0);
        if (bend && Input::GetKey(Key::Space)) drifted = true;
        Frames(1, kDt);
        float yaw = car->eulerAngles().y;
        float d = yaw - lastYaw;
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        turned += d;
        lastYaw = yaw;
    }
    for (Key k : {Key::W, Key::A, Key::D, Key::Space}) Input::InjectKey(k, false);
    std::printf("drift lap: turned %.0f degrees, ends at (%.1f, %.1f)\n", turned, car->position().x,
                car->position().z);
    EXPECT_LE(turned, -360.0f);
    EXPECT_TRUE(drifted);
    EXPECT_LT(std::fabs(car->position().z + r), F::kLoopWidth);  // back on the start straight
    ExpectUnchanged(before, BodyOf(m));

    // Straight on into the tyre wall: reported as a hit, and nothing more.
    EXPECT_GT(HitsWhileDrivingOn(m, 20.0f), 0);
    ExpectUnchanged(before, BodyOf(m));
}

}  // namespace
