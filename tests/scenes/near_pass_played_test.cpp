// Experience for passing street traffic closely at speed, as played: a car
// taken from the developer panel in the real town, driven on the keys of the
// Car map along the street past the traffic cars (the default first car of
// the list gets to about 73 km/h down the street flat out, so the fast run takes a
// sports car).
#include <gtest/gtest.h>

#include <map>

#include "support/PlayedInput.h"
#include "support/SceneTest.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/hub/SkillEvents.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarStateMachine.h"
#include "base/hub/ExpData.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "engine/render/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "office/TownCarSpawner.h"
#include "progression/SkillManager.h"
#include "ui/dev/DevPanel.h"
#include "ui/dev/DeveloperSettings.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vector3;

class NearPassPlayed : public carlot::test::SceneTest {
protected:
    NearPassPlayed() : SceneTest("carlot_near_pass") {}
    void SetUp() override {
        SceneTest::SetUp();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        DeveloperSettings::SetEnabled(true);
        StartedGameAt(10, 1);
        LoadTown();
        skills = EventManager::SkillEvents.SkillManager();
        ASSERT_NE(skills, nullptr);
        for (const auto& r : skills->skills.expDatas)
            if (r.expType == ExpData::ExpType::nearPassingTrafficCar) nearPassPoints = r.point;
        ASSERT_GT(nearPassPoints, 0.0f);
    }
    void TearDown() override {
        for (Key k : {Key::W, Key::A, Key::S, Key::D}) Input::InjectKey(k, false);
        SceneTest::TearDown();
    }

    // F2, the panel's SpawnAndEnterCar button, F2: the player sits in a fresh car.
    VQ::CarController* SpawnAndEnter(const std::string& model) {
        carlot::test::Tap(Key::F2);
        Frames(10);
        auto* dev = engine::FindObjectOfType<DevPanel>();
        if (!dev || !dev->IsShown() || !dev->carData) return nullptr;
        // The car list opened with a click; the drawer (a desktop widget) picks the entry.
        carlot::test::ClickOn(dev->carData.get());
        for (int i = 0; i < (int)dev->carData->options.size(); ++i)
            if (dev->carData->options[(size_t)i].text.find(model) != std::string::npos) dev->carData->Select(i);
        Frames(2);
        auto* button = engine::UI::Find<engine::Button>(dev->transform(), "SpawnAndEnterCar");
        if (!button || !button->interactable) return nullptr;
        carlot::test::ClickOn(button);
        Frames(5);
        carlot::test::Tap(Key::F2);
        Frames(30);
        VQ::PlayerController* rig = VQ::PlayerController::Instance();
        return rig ? rig->carController() : nullptr;
    }

    // Every point of experience earned so far, level-ups included.
    float TotalExp() const {
        float sum = skills->exp;
        for (int i = 0; i < skills->level && i < (int)skills->levels.size(); ++i) sum += (float)skills->levels[i];
        return sum;
    }

    // On the keys towards `to` at about `want` m/s; `full` keeps the throttle
    // down the whole way. False when it never got there.
    bool DriveTo(VQ::CarController* car, const Vector3& to, float want, bool full = false, int maxFrames = 60 * 40) {
        for (int f = 0; f < maxFrames; ++f) {
            const Vector3 p = car->transform()->position();
            Vector3 d = to - p;
            d.y = 0;
            if (std::hypot(d.x, d.z) < 4.0f) return true;
            Vector3 f3 = car->transform()->forward();
            f3.y = 0;
            float angle = Vector3::SignedAngle(f3, d, Vector3::up());
            // A point abeam and this close lies inside the car's turning circle: it would
            // only circle it, so it counts as passed.
            if (!full && std::fabs(angle) > 75 && std::hypot(d.x, d.z) < 8.0f) return true;
            // Flat out along the street, hold its line: aim 40 m ahead on it.
            if (full && std::fabs(d.x) > 30) d = Vector3(d.x > 0 ? 40.0f : -40.0f, 0, to.z - p.z);
            angle = Vector3::SignedAngle(f3, d, Vector3::up());
            // Where the nose will point in a sixth of a second: steering on that damps the weave.
            const float turn = Vector3::SignedAngle(lastForward, f3, Vector3::up());
            lastForward = f3;
            if (full) angle -= turn * 10;
            // At speed a held key throws the car round, so it is tapped.
            const bool pulse = !full || car->CurrentSpeed() < 12 || f % 2 == 0;
            Input::InjectKey(Key::D, pulse && angle > 2);
            Input::InjectKey(Key::A, pulse && angle < -2);
            const float speed = car->CurrentSpeed();
            const float slow = std::fabs(angle) > 35 ? std::min(want, 6.0f) : want;
            Input::InjectKey(Key::W, full || speed < slow);
            Input::InjectKey(Key::S, !full && speed > slow + 3);
            Frames(1);
            topKmh = std::max(topKmh, car->SpeedInHour());
            for (auto* t : engine::FindObjectsOfType<TrafficCar>()) {
                const Vector3 q = car->transform()->position() - t->transform()->position();
                if (std::fabs(q.x) < 1.5f && std::fabs(q.z) < 4.5f) alongside.push_back({std::fabs(q.z), car->SpeedInHour()});
            }
            const float total = TotalExp();
            if (total > lastTotal) {
                passes.push_back({total - lastTotal, car->SpeedInHour()});
                lastTotal = total;
            }
        }
        return false;
    }
    // Out of the yard onto the street and west in the north lane at about 43 km/h.
    // The car stands nose west: it bears right to the yard's gate, not round
    // in a loop that runs into the trash heap by the fence. With `meet` it
    // waits at the gate for an eastbound traffic car in the far lane to come
    // near, so the two pass on the street.
    bool WestAtTownSpeed(VQ::CarController* car, bool meet = false) {
        const Vector3 p = car->transform()->position();
        if (!DriveTo(car, {p.x - 3, 0, -2}, 4)) return false;
        Release();
        if (meet) HoldForTraffic(false, +1, p.x - 60, p.x - 40);
        return DriveTo(car, {p.x - 10, 0, 3.5f}, 4) && DriveTo(car, {-78, 0, 3.5f}, 12);
    }
    // On the handbrake until a traffic car in the south (or north) lane, heading
    // east (+1) or west (-1), is between x `fromX` and `toX`, and every car in
    // the south lane is west of `southClearOf` (a run east along that lane
    // would come up on it); three minutes at most.
    void HoldForTraffic(bool north, int heading, float fromX, float toX, float southClearOf = 1e9f) {
        Release();
        std::map<TrafficCar*, float> lastX;
        for (int f = 0; f < 60 * 60 * 3; ++f) {
            bool coming = false, clear = true;
            for (auto* t : engine::FindObjectsOfType<TrafficCar>()) {
                const Vector3 q = t->transform()->position();
                const auto seen = lastX.find(t);
                coming = coming || (seen != lastX.end() && (q.x - seen->second) * (float)heading > 0 &&
                                    (q.z > 2) == north && q.x > fromX && q.x < toX);
                clear = clear && (q.z > 2 || q.x < southClearOf);
                lastX[t] = q.x;
            }
            if (coming && clear) break;
            Input::InjectKey(Key::Space, true);
            Frames(1);
        }
        Input::InjectKey(Key::Space, false);
    }
    static std::string Where(VQ::CarController* car) {
        const Vector3 p = car->transform()->position();
        return "stuck at " + std::to_string(p.x) + ", " + std::to_string(p.z);
    }
    void Release() {
        for (Key k : {Key::W, Key::A, Key::S, Key::D}) Input::InjectKey(k, false);
    }

    struct Gain {
        float exp, kmh;
    };
    SkillManager* skills = nullptr;
    float nearPassPoints = 0;
    float lastTotal = 0;
    float topKmh = 0;
    std::vector<Gain> passes;
    Vector3 lastForward{0, 0, 1};
    std::vector<Gain> alongside;  // frames level with a traffic car: how far aside (m) and how fast
};

// Down the street at town speed, level with a traffic car inside its zone and
// clear of its body: below the speed that counts nothing is earned.
TEST_F(NearPassPlayed, PassingTrafficAtTownSpeedEarnsNothing) {
    VQ::CarController* car = SpawnAndEnter("Tofask Varto");
    ASSERT_NE(car, nullptr);
    lastTotal = TotalExp();
    ASSERT_TRUE(WestAtTownSpeed(car, true)) << Where(car);
    Release();
    float passedAt = -1;
    for (const Gain& g : alongside)
        if (g.exp > 2.4f) passedAt = std::max(passedAt, g.kmh);
    std::printf("level with traffic %zu frames, at up to %.0f km/h; top %.0f km/h\n", alongside.size(), passedAt, topKmh);
    ASSERT_GT(passedAt, 20.0f) << "never passed a traffic car";
    EXPECT_LT(topKmh, 80.0f);
    EXPECT_TRUE(passes.empty());
    EXPECT_FLOAT_EQ(TotalExp(), lastTotal);
}

// Round on the grass at the west end, then flat out east along the street
// over both speed bumps: every traffic car passed closely above 80 km/h pays
// the near-pass experience once, and nothing else is earned on the way.
TEST_F(NearPassPlayed, PassingTrafficAtSpeedEarnsExperience) {
    VQ::CarController* car = SpawnAndEnter("Lerrari Soleil");
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(WestAtTownSpeed(car)) << Where(car);
    // The turn on the grass keeps clear of the junkyard's fence (z -20), and the
    // run starts straight on its line, clear of the bins along the kerb (z -2.6).
    for (const Vector3& at : {Vector3(-90, 0, -3), Vector3(-85, 0, -11), Vector3(-75, 0, -8), Vector3(-64, 0, -3),
                              Vector3(-55, 0, 0.5f), Vector3(-45, 0, 0.5f), Vector3(-35, 0, 0.5f)})
        ASSERT_TRUE(DriveTo(car, at, 5)) << Where(car);
    // Flat out from here meets the westbound car between about x 20 and 85;
    // the eastbound car in the run's own lane stays behind, so nothing
    // touched spoils the pass.
    HoldForTraffic(true, -1, 50, 85, car->transform()->position().x - 10);
    // Counted from the start of the run, the slow leg's pass left out.
    passes.clear();
    lastTotal = TotalExp();
    const float before = lastTotal;
    ASSERT_TRUE(DriveTo(car, {95, 0, 0.5f}, 40, true)) << Where(car);
    Release();
    std::printf("flat out: top %.0f km/h, %zu near passes\n", topKmh, passes.size());
    ASSERT_FALSE(passes.empty()) << "no near pass at up to " << topKmh << " km/h";
    for (const Gain& g : passes) {
        std::printf("  +%.0f exp at %.0f km/h\n", g.exp, g.kmh);
        EXPECT_FLOAT_EQ(g.exp, nearPassPoints);
        EXPECT_GT(g.kmh, 80.0f);
    }
    EXPECT_FLOAT_EQ(TotalExp(), before + nearPassPoints * (float)passes.size());
}

}  // namespace
