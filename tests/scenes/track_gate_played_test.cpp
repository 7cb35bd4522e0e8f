// The tracks as a player reaches them: out of the yard in his car, west
// along the road and in under the gate's arch, out of the car and E at the
// ticket booth; the entry panel's top-speed button pays and saves, the
// straight times a launch, and the pause screen's Back to Town brings him
// home to the game saved at the gate, with the car as it left.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "core/money/CashCalls.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "leisure/TopSpeedPist.h"
#include "services/CarAreaBase.h"
#include "support/KeyDriving.h"
#include "support/OfficeCars.h"
#include "support/PlayedInput.h"
#include "support/TownDayTest.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/panels/PausePanel.h"
#include "ui/player/FirstPerson.h"

namespace {

using carlot::test::Brake;
using carlot::test::ClickOn;
using carlot::test::DriveTo;
using carlot::test::Tap;
using carlot::test::Where;
using engine::Input;
using engine::Key;
using engine::Vector3;
using VQ::CarController;

// Plays one trip from the yard to the top-speed track and back, mostly through injected keys and
// clicks. Each leg sets up the next, so a failed assertion on the way ends the test there. The
// town is left and loaded again, so the car's name, a copy of its data and the cash are kept as
// plain values and compared with the objects of the new town. Waits are loops with a frame limit,
// and the checks after them tell whether the awaited thing happened.
constexpr float kDegrees = 57.29578f;

class TrackGatePlayed : public carlot::test::TownDayTest {
protected:
    TrackGatePlayed() : TownDayTest("carlot_track_gate_played") {}

    static void Hold(Key k, bool down) { Input::InjectKey(k, down); }
    // Stands the player at `from` looking at `target`.
    static void LookAt(const Vector3& target, const Vector3& from) {
        Player()->transform()->SetPosition(from);
        // The view is worked out from the camera, so the camera gets a few frames to follow the
        // player to his new place.
        Frames(5);
        auto* look = Player()->GetComponentInChildren<FirstPersonLook>();
        const Vector3 d = target - engine::Camera::main()->transform()->position();
        // x is the turn from +z towards +x and y the tilt, upwards positive, both in degrees. A
        // target straight along +x, d = (2, 0, 0), gives atan2(2, 0) * 57.29578 = 90 and no tilt.
        look->rotation = {std::atan2(d.x, d.z) * kDegrees, std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees};
        Frames(10);
    }
    static engine::Button* Shown(const char* parent, const char* name) {
        for (auto* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->activeInHierarchy() && b->gameObject()->name == name && b->transform()->parent() &&
                b->transform()->parent()->gameObject()->name == parent)
                return b;
        return nullptr;
    }
};

TEST_F(TrackGatePlayed, DriveInPayRaceAndComeBackToTheGameSavedAtTheGate) {
    BaseCar* car = carlot::test::EasternmostCar();
    ASSERT_TRUE(car);
    // The car is given up to 600 frames to become idle before its door is used.
    for (int i = 0; i < 600 && !car->CarStateMachine()->IsIdle(); ++i) Frames(1);
    const std::string carName = car->GetCarData()->GetName();
    // The door is triggered directly; walking up to the car is not part of this test.
    car->CarSettings()->enterDoor->OnInteract();
    Frames(2);
    ASSERT_TRUE(car->CarStateMachine()->IsDrive());
    CarController* v = VQ::PlayerController::Instance()->carController();
    ASSERT_TRUE(v);

    // E at the booth with no car in the gate: a word why, no panel.
    auto* gate = engine::FindObjectOfType<TopSpeedPistEntryer>();
    ASSERT_TRUE(gate);
    // The points lead west along the road at z of about 2, then turn in at x = -82. The last two
    // arguments shrink towards the gate, from 12 and 4 on the road to 2.5 and 1 at the final
    // point.
    ASSERT_TRUE(DriveTo(v, {18, 0, 2.5f}, 8, 4)) << Where(v);
    ASSERT_TRUE(DriveTo(v, {-40, 0, 2.0f}, 12, 4)) << Where(v);
    ASSERT_TRUE(DriveTo(v, {-76, 0, 2.5f}, 10, 3)) << Where(v);
    ASSERT_TRUE(DriveTo(v, {-82, 0, 9.0f}, 4, 1.5f)) << Where(v);
    ASSERT_TRUE(DriveTo(v, {-82, 0, 12.5f}, 2.5f, 1.0f)) << Where(v);
    Brake(v);
    // The gate's trigger must hold this very car before the player gets out, since the entry below
    // depends on it.
    ASSERT_EQ(gate->carTrigger->triggerCar.get(), static_cast<ICar*>(car)) << Where(v);
    Tap(Key::F);
    Frames(10);
    ASSERT_FALSE(car->CarStateMachine()->IsDrive());
    // A copy and not a reference, because the car itself goes away with the town scene.
    const CarData left = *car->GetCarData();

    // Added before the balance is noted, so the entry price is the only difference expected
    // afterwards.
    CashManager::AddCash(5000, false);
    const float cash = CashManager::cash->cash;
    const Vector3 booth = gate->transform()->position();
    // He stands two to the west of the booth and looks east at it, a turn of about 90 degrees.
    LookAt(booth, booth + Vector3(-2.0f, -1.0f, 0));
    ASSERT_EQ(Player()->GetComponent<PlayerInteract>()->triggerInteract, static_cast<IInteractable*>(gate));
    Tap(Key::E);
    Frames(30);
    auto* panel = engine::FindObjectOfType<TopSpeedSelectPanel>(true);
    ASSERT_TRUE(panel && panel->IsShown());
    engine::Button* topSpeed = Shown("Box", "TopSpeed");
    ASSERT_TRUE(topSpeed);
    ClickOn(topSpeed);
    EXPECT_TRUE(panel->isOpening);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash - panel->entryPrice);
    ASSERT_TRUE(StepUntilScene(static_cast<int>(HVScenes::TopSpeed), 600));

    TopSpeedPistManager* track = nullptr;
    // The manager is looked up anew each frame, as it may not be there at first; the null test
    // comes before Seated() for the same reason.
    for (int i = 0; i < 600 && !(track && track->Seated()); ++i) {
        Frames(1);
        track = engine::FindObjectOfType<TopSpeedPistManager>();
    }
    ASSERT_TRUE(track && track->Seated());
    EXPECT_EQ(track->MyData->GetName(), carName);
    Frames(30);
    Hold(Key::W, true);
    // The record stays 0 until the launch has been timed. The limit is 3600 frames, and if it runs
    // out the check below fails but the trip home is still played.
    for (int i = 0; i < 60 * 60 && track->oneTo100Record == 0; ++i) Frames(1);
    Hold(Key::W, false);
    EXPECT_GT(track->oneTo100Record, 0.0f);
    EXPECT_EQ(track->oneTo100Text->text, TopSpeedPistManager::OneTo100Text(track->nowOneTo100Time));

    // Escape and Back to Town: the game as saved at the gate.
    Tap(Key::Escape);
    engine::Button* back = Shown("Buttons", "TurnCity");
    ASSERT_TRUE(back);
    ClickOn(back);
    ASSERT_TRUE(StepUntilScene(kTown, 900));
    // Each pass is six frames of 0.05 s, so the loading gets up to 90 s of game time. Saver() is
    // tested first because it can be null while the town comes up.
    for (int i = 0; i < 300 && !(Saver() && Saver()->loadFinished()); ++i) Frames(6, 0.05f);
    ASSERT_TRUE(Saver() && Saver()->loadFinished());
    // The price is written out here, as the panel it was read from belonged to the earlier town.
    // Nothing else may have been earned or spent on the track.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash - 200.0f);
    BaseCar* home = nullptr;
    // The name is the only link between the car that left and the one in the reloaded town. With
    // no break, the last car of that name is taken.
    for (BaseCar* c : engine::FindObjectsOfType<BaseCar>())
        if (c->GetCarData() && c->GetCarData()->GetName() == carName) home = c;
    ASSERT_TRUE(home);
    // The expected place is the last point driven to; the margin of 4 leaves room for where the
    // car really stopped.
    EXPECT_LT(Vector3::Distance(home->transform()->position(), Vector3(-82, 0.7f, 12.5f)), 4.0f)
        << home->transform()->position().x << ", " << home->transform()->position().z;
    const auto& returned = *home->GetCarData();
    // Compared with the copy made on getting out at the gate: the launch on the straight must cost
    // the town's car neither fuel nor damage.
    EXPECT_FLOAT_EQ(returned.fuelValue, left.fuelValue);
    EXPECT_FLOAT_EQ(returned.totalDamageValue, left.totalDamageValue);
    EXPECT_EQ(returned.damagedParts.size(), left.damagedParts.size());
}

}  // namespace
