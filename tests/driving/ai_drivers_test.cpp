// Waypoint paths and the computer drivers: path sampling, the speed factor,
// the racer's overtaking choice, nitro triggers, failures, and headless
// drives on a looped track (laps, pursuit, getting unstuck, determinism).
#include <cmath>
#include <functional>

#include "driving/ai/AIControl.h"
#include "driving/ground/GroundDetection.h"
#include "driving/vehicle/CarTemplate.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

// Goes through the same parser as the asset files, so a test can give just the fields it cares
// about and leave the others at their defaults.
std::shared_ptr<BaseAIConfigAsset> Asset(const char* json) {
    return AIConfigAssetFromJson(Json::parse(json), "test");
}

class AiTest : public VehicleTest {
protected:
    // Some tests call this again to begin a new case. It resets the runtime before laying the pad,
    // so a repeated call leaves one pad and no earlier cars or paths.
    void SetUp() override {
        VehicleTest::SetUp();
        Runtime::Reset();
        LayGroundPad();
    }
    // A path through `points`, awake on return.
    AIPath* MakePath(const std::vector<Vector3>& points, bool looped, float limit = 14, float zone = 3,
                     std::shared_ptr<BaseAIConfigAsset> asset = nullptr) {
        GameObject* go = CreateGameObject("Path");
        // The path object stays inactive until its waypoints are filled in, because it works out
        // its points and length when it wakes.
        go->SetActive(false);
        auto* path = go->AddComponent<AIPath>();
        path->LoopedPath = looped;
        path->AIConfigAsset = std::move(asset);
        for (const auto& p : points) {
            auto* t = CreateGameObject("Waypoint", go->transform())->transform();
            t->SetPosition(p);
            // The same zone width is used for both sides of the line; tests that need uneven sides
            // set them on the driver's target point.
            path->Waypoints.push_back({t, zone, zone, limit});
        }
        go->SetActive(true);
        return path;
    }
    static std::vector<Vector3> Circle(float radius, int n) {
        std::vector<Vector3> out;
        for (int i = 0; i < n; ++i) {
            // Starts at (radius, 0, 0) and moves towards +z first, so a car placed there with a
            // yaw of 0 already faces along the path.
            const float a = 2 * Mathf::PI * i / n;
            out.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
        }
        return out;
    }
    // Creates a car, raises it by 0.62 m so that its wheels clear the pad, and adds the driver.
    // The settings and the path are assigned after AddComponent has returned, so a driver can rely
    // on them from its first step but not while it is being added.
    template <class Driver>
    Driver* Place(const Vector3& at, float yaw, std::shared_ptr<BaseAIConfigAsset> asset = nullptr, AIPath* path = nullptr) {
        CarController* car = CreateDrivableCar(CarData{}, at + Vector3(0, 0.62f, 0), Quaternion::Euler(0, yaw, 0));
        car->fuelValue = 100;
        auto* d = car->gameObject()->AddComponent<Driver>();
        d->AIConfigAsset = std::move(asset);
        // Only positioning drivers have a Path member. The compile-time test lets the same helper
        // build a pursuer, for which this assignment would not compile.
        if constexpr (std::is_base_of_v<PositioningAIControl, Driver>) d->Path = path;
        return d;
    }
};

TEST_F(AiTest, PathsSampleByDistanceAlongTheCurve) {
    AIPath* square = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    // Four sides of 10 m, including the closing one from the last waypoint back to the first. The
    // length is that of the straight legs, though positions are sampled on a curve.
    EXPECT_FLOAT_EQ(square->Length(), 40);
    EXPECT_EQ(square->Points.size(), 5u) << "the first point again at the end";
    struct Case {
        float a, b;  // equal samples
    };
    // On a looped path the distance wraps at 40 in both directions: 45 becomes 5, -5 becomes 35
    // and 80 becomes 0.
    for (Case c : {Case{45, 5}, {-5, 35}, {80, 0}, {10, 50}}) {
        const Vector3 p = square->GetRoutePosition(c.a), q = square->GetRoutePosition(c.b);
        EXPECT_LT(Vector3::Distance(p, q), 1e-3f) << c.a << " vs " << c.b;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(Vector3::Distance(square->GetRoutePosition(10.0f * i), square->Points[static_cast<std::size_t>(i)]), 1e-4f)
            << "the curve passes through waypoint " << i;

    // An open path does not wrap. Distance 99 ends at the last waypoint, at 20, where the
    // direction is zero because nothing follows.
    AIPath* open = MakePath({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false, 200);
    EXPECT_FLOAT_EQ(open->Length(), 20);
    EXPECT_LT(Vector3::Distance(open->GetRoutePosition(99), {20, 0, 0}), 1e-4f) << "clamped to the end";
    EXPECT_EQ(open->GetRoutePoint(20).Direction, Vector3::zero()) << "no way on past the end";
    EXPECT_EQ(open->Waypoints[0].SpeedLimit, 150.0f) << "clamped to MaxSpeedLimit";
    EXPECT_EQ(open->GetLastPoint(), open->Waypoints.back().Point.get());

    // All waypoints on one spot: a path of length 0 samples that spot, not NaN.
    AIPath* dot = MakePath({{3, 0, 3}, {3, 0, 3}, {3, 0, 3}}, true);
    // With a length of 0 there is nothing to wrap by, and a plain remainder or division would give
    // NaN; the sample must still be a usable position.
    const Vector3 p = dot->GetRoutePosition(7);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_LT(Vector3::Distance(p, {3, 0, 3}), 1e-4f);
    // Paths register themselves as they wake: the first one made is the default, and all three of
    // this test are listed.
    EXPECT_EQ(AIPath::FirstPath(), square);
    EXPECT_EQ(AIPath::AIPaths().size(), 3u);
}

TEST_F(AiTest, SettingsAssetsLoadByKindAndBadFieldsKeepTheirDefaults) {
    struct Case {
        const char* path;
        bool race, drift, pursuit;
    };
    for (Case c : {Case{"AI/RaceAIConfig", true, false, false}, {"AI/DriftAIConfig", false, true, false},
                   {"AI/PursuitAIConfig", false, false, true}}) {
        auto a = LoadAIConfigAsset(c.path);
        ASSERT_TRUE(a) << c.path;
        // Each kind must convert to its own class and to neither of the other two, so a mix-up of
        // kinds in the loader shows as a failed cast.
        EXPECT_EQ(dynamic_cast<RaceAIConfigAsset*>(a.get()) != nullptr, c.race) << c.path;
        EXPECT_EQ(dynamic_cast<DriftAIConfigAsset*>(a.get()) != nullptr, c.drift) << c.path;
        EXPECT_EQ(dynamic_cast<PursuitAIConfigAsset*>(a.get()) != nullptr, c.pursuit) << c.path;
        EXPECT_GT(a->AIConfig.MaxSpeed, a->AIConfig.MinSpeed);
    }
    auto pursuit = std::dynamic_pointer_cast<PursuitAIConfigAsset>(LoadAIConfigAsset("AI/PursuitAIConfig"));
    EXPECT_EQ(pursuit->PursuitAIConfig.ObstacleHitMask, PursuitAIConfig{}.ObstacleHitMask);

    // Capturing starts before the failing load, so that the name of the absent asset can be found
    // in the log.
    LogCapture log;
    EXPECT_FALSE(LoadAIConfigAsset("AI/NoSuchDriver"));
    EXPECT_TRUE(log.Contains("AI/NoSuchDriver"));
    auto odd = Asset(R"({"Kind":"Race","AIConfig":{"MaxSpeed":"fast","MinSpeed":4}})");
    // A field of the wrong type is skipped by itself; MinSpeed next to it is still taken over.
    EXPECT_EQ(odd->AIConfig.MaxSpeed, 80.0f) << "a text where a number belongs keeps the default";
    EXPECT_EQ(odd->AIConfig.MinSpeed, 4.0f);
    // The outermost value must be an object. A list gives a null asset and not one filled with
    // defaults.
    EXPECT_FALSE(AIConfigAssetFromJson(Json::array(), "list"));
}

TEST_F(AiTest, TheSpeedFactorDipsAtTheLookAngle) {
    // With a look angle of 30 the factor falls from 1 at 0 degrees to 0 at 30 and rises again to 1
    // at 60, where it stays. So 15 and 45 both give 15/30 = 0.5, and the sign of the angle does
    // not matter.
    for (auto [angle, f] : {std::pair{0.0f, 1.0f}, {15.0f, 0.5f}, {-30.0f, 0.0f}, {45.0f, 0.5f}, {90.0f, 1.0f}, {180.0f, 1.0f}})
        EXPECT_NEAR(BaseAIControl::SpeedFactor(angle, 30), f, 1e-5f) << angle;
}

TEST_F(AiTest, TheRacerPicksItsOvertakingSideFromTheRays) {
    AIPath* path = MakePath({{0, 0, 0}, {0, 0, 100}}, false);
    auto* racer = Place<RaceAIControl>({0, 0, 0}, 0, Asset(R"({"Kind":"Race"})"), path);
    // Unequal zones make the sides distinguishable: -2 means passing on the left, 3 on the right,
    // and 0 the path's own line.
    racer->TargetPoint.OvertakeZoneLeft = 2;
    racer->TargetPoint.OvertakeZoneRight = 3;
    struct Case {
        const char* name;
        // Distances of the rays in the order left, right, centre, with -1 for no hit. The rear
        // pair is ordered left, right.
        std::array<float, 3> main;
        std::array<float, 2> rear;
        float offsetToTarget, current, want;
    };
    const Case cases[] = {
        {"both sides, no look-ahead: left zone", {4, 6, -1}, {-1, -1}, 0, 0, -2},
        {"both sides, left nearer: right zone", {4, 6, -1}, {-1, -1}, 5, 0, 3},
        {"both sides, right nearer: left zone", {6, 4, -1}, {-1, -1}, 5, 0, -2},
        {"left only", {4, -1, -1}, {-1, -1}, 5, 0, 3},
        {"right only", {-1, 4, -1}, {-1, -1}, 5, 0, -2},
        {"centre, already right", {-1, -1, 3}, {-1, -1}, 5, 1, 3},
        {"centre, not right", {-1, -1, 3}, {-1, -1}, 5, -1, -2},
        {"clear, left rear clear: back to the line", {-1, -1, -1}, {-1, 5}, 5, 1, 0},
        {"clear, left rear blocked: stays", {-1, -1, -1}, {5, -1}, 5, 1, 1},
        {"clear, right rear clear: back to the line", {-1, -1, -1}, {5, -1}, 5, -1, 0},
    };
    // No step runs inside the loop, so the hits written here are not replaced by real ray casts
    // before OffsetTarget reads them. When the way ahead is clear, the rear ray on the side the
    // car would move back to decides: from offset 1 that is the left one, from -1 the right one.
    for (const auto& c : cases) {
        racer->MainHits = c.main;
        racer->AdditionalHits = c.rear;
        racer->Config.OffsetToTargetPoint = c.offsetToTarget;
        racer->CurrentHorizontalOffset = c.current;
        EXPECT_FLOAT_EQ(racer->OffsetTarget(), c.want) << c.name;
    }
}

TEST_F(AiTest, NitroTriggersFireByTheirProbability) {
    AIPath* path = MakePath(Circle(30, 12), true);
    auto* racer = Place<RaceAIControl>({30, 0, 0}, 0, Asset(R"({"Kind":"Race"})"), path);
    // The driver needs a few steps to become ready before it is given triggers.
    Step(0.1f);
    auto trigger = [&](float p) {
        auto* t = CreateGameObject("Trigger")->AddComponent<AITrigger>();
        t->BoostProbability = p;
        return t;
    };
    AITrigger* sure = trigger(1);
    AITrigger* never = trigger(0);
    // Probability 1 must fire and 0 must not, so the two answers differ on a single roll each.
    EXPECT_FALSE(sure->Boost() == never->Boost());
    racer->SetActiveTrigger(never);
    EXPECT_FALSE(racer->Boost());
    racer->SetActiveTrigger(sure);
    EXPECT_TRUE(racer->Boost());
    racer->SetActiveTrigger(never);
    EXPECT_FALSE(racer->Boost()) << "a trigger of probability 0 ends the nitro the last one fired";
    racer->SetActiveTrigger(sure);
    racer->SetActiveTrigger(nullptr);
    EXPECT_FALSE(racer->Boost()) << "leaving the trigger ends it too";
    // About half of the entries into a trigger of 0.5 fire.
    AITrigger* half = trigger(0.5f);
    int fired = 0;
    for (int i = 0; i < 400; ++i) {
        // Leaving the trigger in between makes each pass a new entry with its own roll; setting
        // the same trigger again might not count as one.
        racer->SetActiveTrigger(nullptr);
        racer->SetActiveTrigger(half);
        fired += racer->Boost();
    }
    // 400 entries at 0.5 give 200 on average with a standard deviation of 10, so the margin of 40
    // is four deviations. The seed set by the fixture keeps the count the same in each run.
    EXPECT_NEAR(fired, 200, 40);
}

TEST_F(AiTest, MissingSettingsOrPathLogAndLeaveTheCarStill) {
    struct Case {
        const char* name;
        // The car is built inside the loop and not in the table, since it has to be created after
        // the reset and while the log is being captured.
        std::function<BaseAIControl*()> make;
        const char* log;
        bool disabled;
    };
    const Case cases[] = {
        {"pursuit without settings", [&] { return Place<PursuitAIControl>({0, 0, 0}, 0); }, "AIConfigAsset is Null", false},
        {"racer without a path", [&] { return Place<RaceAIControl>({0, 0, 0}, 0, Asset("{}")); }, "AIPath not found", true},
        {"drifter on a path without settings",
         [&] { return Place<DriftAIControl>({0, 0, 0}, 0, nullptr, MakePath(Circle(20, 8), true)); }, "AIConfig not found",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case: a path left from an earlier case could otherwise be found
        // by a driver that is meant to have none.
        SetUp();
        LogCapture log;
        BaseAIControl* d = c.make();
        Step(0.5f);
        EXPECT_TRUE(log.Contains(c.log));
        // A pursuer without settings stays enabled but not ready, while the path followers switch
        // themselves off. In both situations the pedals and the steering must read zero.
        EXPECT_EQ(d->enabled(), !c.disabled);
        EXPECT_FALSE(d->Ready());
        EXPECT_EQ(d->Acceleration() + d->BrakeReverse() + std::fabs(d->Horizontal()), 0.0f);
    }
}

TEST_F(AiTest, TheRacerStopsAtTheEndOfAnOpenPathAndWhenThePathIsGone) {
    auto asset = Asset(R"({"Kind":"Race"})");
    AIPath* path = MakePath({{0, 0, 0}, {0, 0, 40}, {0, 0, 80}}, false);
    auto* racer = Place<RaceAIControl>({0, 0, 0}, 0, asset, path);
    Step(1.0f);
    EXPECT_GT(racer->Acceleration(), 0.5f) << "off it goes";
    // Progress is set to the end by hand, which spares the test the drive of 80 m. The next step
    // has to notice it and park the car.
    racer->ProgressDistance = path->Length();
    Steps(1);
    EXPECT_TRUE(racer->Finished());
    EXPECT_TRUE(racer->HandBrake());
    EXPECT_EQ(racer->Acceleration() + racer->BrakeReverse() + std::fabs(racer->Horizontal()), 0.0f);

    AIPath* loop = MakePath(Circle(30, 12), true);
    auto* other = Place<RaceAIControl>({30, 0, 0}, 0, asset, loop);
    Step(1.0f);
    ASSERT_GT(other->Acceleration(), 0.0f);
    // The path is destroyed under a moving car. The driver must see within a few steps that its
    // path is gone, and must not keep the last pedal values.
    Destroy(loop->gameObject());
    Step(0.1f);
    EXPECT_TRUE(other->HandBrake()) << "no path: parked, pedals released";
    EXPECT_EQ(other->Acceleration() + other->BrakeReverse() + std::fabs(other->Horizontal()), 0.0f);
}

// The track of the drives: a circle of radius 30, speed limit 14 m/s.
class AiDriveTest : public AiTest {
protected:
    // Distance from the circle of radius 30 around the origin, with height ignored. A car at (33,
    // 0, 4) is about 33.24 m from the centre and so 3.24 m off.
    float Off(CarController* car) const {
        Vector3 p = car->transform()->position();
        p.y = 0;
        return std::fabs(p.magnitude() - 30);
    }
};

TEST_F(AiDriveTest, TheRacerLapsThreeTimesOnTheTrackAndTheDrifterFollowsIt) {
    AIPath* path = MakePath(Circle(30, 24), true);
    auto* racer = Place<RaceAIControl>({30, 0, 0}, 0, Asset(R"({"Kind":"Race"})"), path);
    // The drifter starts on the opposite side of the circle with a yaw of 180, which is the
    // direction of travel there, so the two cars begin half a lap apart.
    auto* drifter = Place<DriftAIControl>({-30, 0, 0}, 180, Asset(R"({"Kind":"Drift","AIConfig":{"MaxSpeed":14}})"), path);
    float worstRacer = 0, worstDrifter = 0;
    const float start = path->Length() * 0;  // started at the path's beginning
    // At 50 steps a second this allows two minutes. ProgressDistance keeps growing over the laps
    // and does not wrap at the length of the path, so three laps are three times the length.
    for (int i = 0; i < 50 * 120 && racer->ProgressDistance - start < 3 * path->Length(); ++i) {
        Steps(1);
        // The first steps are left out while the cars settle and get going; the drifter is given
        // longer, and also a wider limit below.
        if (i > 50) worstRacer = std::max(worstRacer, Off(racer->Car.get()));
        if (i > 150) worstDrifter = std::max(worstDrifter, Off(drifter->Car.get()));
    }
    EXPECT_GE(racer->ProgressDistance, 3 * path->Length()) << "three laps in two minutes";
    EXPECT_LT(worstRacer, 6.0f) << "never off the track";
    EXPECT_GT(drifter->ProgressDistance, path->Length()) << "the drifter goes round too";
    EXPECT_LT(worstDrifter, 10.0f);
    std::printf("racer: 3 laps in %.1f s, %.2f m off the line at worst; drifter %.0f m, %.2f m off\n", Time::time,
                worstRacer, drifter->ProgressDistance, worstDrifter);
}

TEST_F(AiDriveTest, ThePursuerClosesOnAMovingTarget) {
    AIPath* path = MakePath(Circle(30, 24), true);
    auto* racer = Place<RaceAIControl>({30, 0, 0}, 0, Asset(R"({"Kind":"Race"})"), path);
    // Aimed a short look ahead of the target: the default 5 s would lead it far off a circle.
    auto* pursuer = Place<PursuitAIControl>(
        {-45, 0, -10}, 90,
        Asset(R"({"Kind":"Pursuit","AIConfig":{"MaxSpeed":22,"OffsetToTargetPoint":0.3,"SpeedFactorToTargetPoint":0.2,
                  "OffsetTurnPrediction":0.8,"SpeedFactorToTurnPrediction":0.2}})"));
    // A pursuer has no path and follows this body instead, so the target must be set before the
    // first step.
    pursuer->TargetRB = racer->GetComponent<CarController>()->RB();
    float closest = 1e9f;
    // Ends as soon as the gap is 10 m or less, or after one minute. The pursuer's maximum of 22
    // m/s against the track's limit of 14 leaves it a margin to catch up.
    for (int i = 0; i < 50 * 60 && closest > 10; ++i) {
        Steps(1);
        closest = std::min(closest, Vector3::Distance(pursuer->Car->transform()->position(), racer->Car->transform()->position()));
    }
    EXPECT_TRUE(pursuer->InPursuit);
    EXPECT_LE(closest, 10.0f);
    // Rules out a trivial success in which the target has stopped and the pursuer simply arrives.
    EXPECT_GT(racer->Car->CurrentSpeed(), 3.0f) << "the target kept moving";
}

TEST_F(AiDriveTest, AStuckDriverReversesThenHasTheCarReset) {
    AIPath* path = MakePath({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false);
    GameObject* wall = CreateGameObject("Wall");
    // The wall's near face is at z = 5.5 and it spans 20 m across the path, so the racer drives
    // straight into it soon after the start.
    wall->transform()->SetPosition({0, 1, 6});
    wall->AddComponent<BoxCollider>()->SetSize({20, 2, 1});
    auto* racer = Place<RaceAIControl>({0, 0, 0}, 0, Asset(R"({"Kind":"Race"})"), path);
    int resets = 0;
    // The counter hangs on the event after the reset, so it counts resets that were carried out,
    // not ones that were refused.
    racer->GetComponent<CarController>()->AfterResetVehicleAction.Add(this, [&] { ++resets; });
    bool reversed = false;
    float reverseAt = -1;
    for (int i = 0; i < 50 * 20 && resets == 0; ++i) {
        Steps(1);
        // Records the first moment of reversing only. Backing up uses the brake and reverse pedal,
        // so the throttle has to be zero at the same time.
        if (racer->Reverse && !reversed) {
            reversed = true;
            reverseAt = Time::time;
            EXPECT_GT(racer->BrakeReverse(), 0.1f);
            EXPECT_EQ(racer->Acceleration(), 0.0f);
        }
    }
    EXPECT_TRUE(reversed);
    EXPECT_GT(reverseAt, 2.0f) << "after the wait";
    EXPECT_EQ(resets, 1) << "stuck again within six seconds of reversing";
    // Reset and waiting again, not reset on every step after.
    Step(1.0f);
    // Another second must not bring a second reset, which shows that the stuck timer starts again
    // after the first.
    EXPECT_EQ(resets, 1);
}

TEST_F(AiDriveTest, AFixedSeedLapIsTheSameEveryTime) {
    auto run = [&] {
        // Starting over resets the runtime and the random seed, so the second run begins from the
        // same state as the first. The results are compared exactly, without a tolerance.
        SetUp();
        AIPath* path = MakePath(Circle(30, 24), true);
        auto* racer = Place<RaceAIControl>({30, 0, 0}, 0, Asset(R"({"Kind":"Race"})"), path);
        Step(15.0f);
        return std::pair{racer->Car->transform()->position(), racer->ProgressDistance};
    };
    const auto a = run(), b = run();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // The snapshot: from rest to 14 m/s round the circle of 188 m, three quarters of a lap.
    EXPECT_NEAR(a.second, 136.5f, 1.0f);
    // Compares the angle round the circle. The expected point lies at about -98.8 degrees, or
    // 261.2 the long way round, and 261.2/360 of 188 m is roughly 136.4 m, in line with the
    // distance above. The tolerance of 0.05 rad is 1.5 m on this radius.
    EXPECT_NEAR(std::atan2(a.first.z, a.first.x), std::atan2(-28.69f, -4.42f), 0.05f);
    std::printf("after 15 s: %.3f m along, at (%.3f, %.3f)\n", a.second, a.first.x, a.first.z);
}

}  // namespace
}  // namespace vehicle_test
