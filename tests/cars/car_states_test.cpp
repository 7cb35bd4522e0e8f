/*
 * Drives a spawned car through its states and checks what each one does to the vehicle, the car's
 * parts, its record and its rigidbody. Spawn already runs Setup, so tests that need special
 * figures change the catalogue entry before it. From there SetState moves the car on, and the fake
 * vehicle's call log and flags show the effects. Some effects come only with later frames or
 * seconds, such as the switch to physics, the stop after braking and the final freeze, so the
 * order of SetState, Frames and StepSeconds matters.
 */
#include <gtest/gtest.h>

#include "CarWorldSupport.h"
#include "engine/core/Log.h"

using namespace cartest;
using ID = ICar::CarStateID;

namespace {

using CarStates = CarWorld;

// Each figure gets a different value, so two fields written to each other's place would fail. The
// entry is filled before Spawn because Setup copies the figures while the car is being spawned.
TEST_F(CarStates, SetupWritesTheRecordIntoTheVehicleInOrder) {
    entry->fuelValue = 42;
    entry->fuelConsumptionRate = 0.7f;
    entry->nosValue = 3;
    entry->brakeTorque = 2500;
    entry->gearboxRatio = 3.1f;
    entry->maxEngineTorque = 410;
    entry->torqueMultiplier = 1.2f;
    entry->lowRPM = 900;
    entry->maxRPM = 7200;
    entry->maxSpeed = 240;
    entry->turboPower = 0.3f;
    entry->nosPower = 1.5f;
    entry->backFireRate = 0.25f;
    entry->percentNextGear = 0.85f;
    entry->RacingKitGeneralPercent = 0.6f;
    entry->DriftKitGeneralPercent = 0.4f;
    entry->suspensionStiffness = 2.0f;
    BaseCar* car = Spawn();
    FakeVehicle* v = Vehicle(car);
    const VehicleFigures& f = v->figures;
    const std::pair<float, float> pairs[] = {
        {f.fuelValue, 42},       {f.fuelConsumption, 0.7f},    {f.BoostAmount, 3},
        {f.brakeTorque, 2500},   {f.MainRatio, 3.1f},          {f.MaxMotorTorque, 410},
        {f.MotorTorqueMultiplier, 1.2f}, {f.MinRPM, 900},      {f.MaxRPM, 7200},
        {f.SpeedLimit, 240},     {f.TurboAdditionalTorque, 0.3f}, {f.BoostAdditionalPower, 1.5f},
        {f.ProbabilityBackfire, 0.25f}, {f.PercentNextGearRPM, 0.85f},
        {f.RacingKitGeneralPercent, 0.6f}, {f.DriftKitGeneralPercent, 0.4f},
    };
    for (auto [got, want] : pairs) EXPECT_FLOAT_EQ(got, want);
    // The gear list is the live record's own, not a copy.
    EXPECT_EQ(f.GearsRatio, &car->GetCarData()->GearsRatio);
    EXPECT_EQ(f.gearCount, 5);
    EXPECT_FLOAT_EQ(v->wheels.brake, 2500);
    // A stiffness of 2 reaches the wheels as 2 * 1200 * 1.25 = 3000, not as the raw record value.
    EXPECT_FLOAT_EQ(v->wheels.stiffness, 2.0f * 1200 * 1.25f);
    EXPECT_FLOAT_EQ(v->wheels.defaultTrackWidth, 0.8f);
    // The whole log is compared, so an extra or missing call fails just like a swapped one. A new
    // step in Setup that the fake records has to be added here at its place.
    const std::vector<std::string> order = {"ApplyFigures",         "wheels.SetBrakeTorque",
                                            "CloneEngines",         "CloneGearbox",
                                            "CloneSteer",           "wheels.SetCarController",
                                            "wheels.SetTransmissionSystem", "wheels.ResetSteerKitConfig",
                                            "wheels.SetStiffness",  "ResetDriveWheels"};
    EXPECT_EQ(v->log.calls, order);
    // Setup runs once: entering it again does nothing more.
    car->SetState(ID::Setup);
    EXPECT_EQ(v->log.Count("ApplyFigures"), 1);
}

TEST_F(CarStates, EnterAndLeaveSwitchTheCarsParts) {
    BaseCar* car = Spawn();
    auto* s = car->CarSettings();
    FakeVehicle* v = Vehicle(car);
    struct Case {
        ID state;
        bool vehicle, lighting, sound, damage, door, trigger;
    };
    // The sound, damage, door and trigger columns are compared only for Idle and Drive, and
    // lighting for every row except Fuel.
    const Case cases[] = {
        {ID::Idle, false, false, false, false, true, true},
        {ID::Drive, true, true, true, true, false, false},
        {ID::Tuning, true, true, false, false, false, false},
        {ID::Fuel, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Going through Painting forces a real change of state before each case.
        car->SetState(ID::Painting);  // a state that switches nothing
        // Vehicle and lighting are first set to the opposite of what is expected, so a state that
        // merely left them alone would fail. The qualified call runs the base class version
        // directly and bypasses any override in the fake.
        v->engine::Behaviour::SetEnabled(!c.vehicle);
        car->CarLightingSystem()->SetEnabled(!c.lighting);
        car->SetState(c.state);
        const std::string at = CarStateIDs::ToString(c.state);
        EXPECT_EQ(v->enabled(), c.vehicle) << at;
        if (c.state != ID::Fuel) {
            EXPECT_EQ(car->CarLightingSystem()->enabled(), c.lighting) << at;
        }
        if (c.state == ID::Idle || c.state == ID::Drive) {
            EXPECT_EQ(car->CarSoundController()->enabled(), c.sound) << at;
            EXPECT_EQ(car->VehicleDamageController()->enabled(), c.damage) << at;
            EXPECT_EQ(s->enterDoor->gameObject()->activeSelf(), c.door) << at;
            EXPECT_EQ(s->carInteractionTrigger->activeSelf(), c.trigger) << at;
        }
    }
    car->SetState(ID::Drive);
    EXPECT_TRUE(s->enterCarOpenObjects[0]->activeSelf());
    EXPECT_TRUE(car->CarSoundController()->inDrive);
    EXPECT_TRUE(car->Rigidbody()->isKinematic());  // handed to physics on the next frame
    Frames(1);
    EXPECT_FALSE(car->Rigidbody()->isKinematic());
    car->SetState(ID::Idle);
    EXPECT_FALSE(car->CarSoundController()->inDrive);
    EXPECT_FALSE(s->carInteractionTrigger.get() == nullptr);
    // The trigger was on in Idle, and Painting itself switches nothing, so it is leaving Idle that
    // must put the door and trigger away.
    car->SetState(ID::Painting);
    EXPECT_FALSE(s->enterDoor->gameObject()->activeSelf());
    EXPECT_FALSE(s->carInteractionTrigger->activeSelf());
}

// At 3 the car stays in Exit with the brake held. At 0.09 it counts as standing, so one frame
// later it idles, the brake is released and the engine has been stopped once.
TEST_F(CarStates, ExitBrakesUntilTheCarStandsThenIdlesAndFreezes) {
    BaseCar* car = Spawn();
    FakeVehicle* v = Vehicle(car);
    car->SetState(ID::Drive);
    // Drive hands the body to physics one frame late, so the velocity is set only after this
    // frame.
    Frames(1);  // handed back to physics
    car->Rigidbody()->SetVelocity({3, 0, 0});
    car->SetState(ID::Exit);
    Frames(3);
    EXPECT_TRUE(car->CarStateMachine()->IsDrive() == false);
    EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Exit);
    EXPECT_TRUE(v->stateBrake);
    car->Rigidbody()->SetVelocity({0.09f, 0, 0});
    Frames(1);
    EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Idle);
    EXPECT_FALSE(v->stateBrake);
    EXPECT_EQ(v->log.Count("StopEngine"), 1);
    EXPECT_FALSE(car->Rigidbody()->isKinematic());
    // On entering Idle the body is still free. The freeze comes later, within these 5.1 seconds,
    // and switches the wheel colliders off as well.
    engine::Runtime::Current().StepSeconds(5.1f);
    EXPECT_TRUE(car->Rigidbody()->isKinematic());
    EXPECT_FALSE(v->wheels.collidersOn);
}

// Being hit again must not re-enter the state, and coming to rest must stop the engine once per
// visit, not once per frame.
TEST_F(CarStates, BrokenIsEnteredOnceAndRestsOncePerVisit) {
    BaseCar* car = Spawn();
    FakeVehicle* v = Vehicle(car);
    car->SetState(ID::Drive);
    Frames(1);
    car->Rigidbody()->SetVelocity({2, 0, 0});
    v->SetCarBroken(true);
    v->SetCarBroken(true);  // a second hit at high damage
    EXPECT_TRUE(car->CarStateMachine()->IsBroken());
    // One haptic after two calls shows that the second hit did not run the entry again.
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Success), 1);
    EXPECT_TRUE(v->stateBrake);
    EXPECT_TRUE(car->CarSettings()->carInteractionTrigger->activeSelf());
    Frames(2);
    EXPECT_EQ(v->log.Count("StopEngine"), 0);  // still sliding
    car->Rigidbody()->SetVelocity({0.05f, 0, 0});
    // Three frames at rest but a single StopEngine: the state has to remember that it has already
    // come to rest.
    Frames(3);
    EXPECT_EQ(v->log.Count("StopEngine"), 1);
    EXPECT_FALSE(v->stateBrake);
    car->SetState(ID::Repair);
    // Puts the body back under physics and at a standstill, so the second visit can come to rest
    // within one frame. The count of 2 then shows that the memory of the first rest was cleared on
    // the new entry.
    car->Rigidbody()->SetIsKinematic(false);
    car->Rigidbody()->SetVelocity({0, 0, 0});
    car->SetState(ID::Broken);
    Frames(1);
    EXPECT_EQ(v->log.Count("StopEngine"), 2);
}

TEST_F(CarStates, BuyableDrawsANewRecordOnEveryEntry) {
    BaseCar* car = Spawn();
    car->SetState(ID::Buyable);
    auto first = car->GetCarData();
    // The state has to be left before it can be entered again; setting Buyable twice in a row
    // would not test a second entry.
    car->SetState(ID::Idle);
    car->SetState(ID::Buyable);
    auto second = car->GetCarData();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Different IDs show that the second record was drawn anew and is not the first one copied
    // into another object.
    EXPECT_NE(first->specialID, second->specialID);
}

// With no catalogue entry there is nothing to draw a record from, so all three states must refuse,
// keep the present record and log one line each.
TEST_F(CarStates, ModelWithoutCatalogueEntryKeepsItsRecord) {
    BaseCar* car = Spawn();
    car->SetBackUpCarData(nullptr);
    auto before = car->GetCarData();
    engine::LogCapture logs;
    for (ID id : {ID::Buyable, ID::AI_Drift, ID::AI_Race}) car->SetState(id);
    EXPECT_EQ(car->GetCarData(), before);
    int refused = 0;
    // The comparison yields 0 or 1, so this adds up the matching lines.
    for (auto& line : logs.Lines()) refused += line.text.find("has no catalogue entry") != std::string::npos;
    EXPECT_EQ(refused, 3);
}

TEST_F(CarStates, AiStatesFitTheirKits) {
    BaseCar* car = Spawn();
    car->SetState(ID::AI_Drift);
    EXPECT_TRUE(car->GetCarData()->CheckHaveKit(CarData::CarKit::DriftKit));
    EXPECT_TRUE(car->CarLightingSystem()->mainLightsOn());
    // Drag narrows the steering limit to 1, which is read from the vehicle rather than from the
    // record.
    car->SetState(ID::AI_Drag);
    EXPECT_FLOAT_EQ(Vehicle(car)->maxSteer, 1.0f);
}

// Leaving a service state is not enough to earn its result. Dirt stays at 60 after an abandoned
// wash and drops to 0 only when FinishWash came before leaving; the repair message follows the
// same rule.
TEST_F(CarStates, OnlyAFinishedServiceCleansOrReportsTheRepair) {
    BaseCar* car = Spawn();
    car->GetCarData()->dirtyValue = 60;
    car->SetState(ID::Wash);
    car->SetState(ID::Idle);  // washing abandoned
    EXPECT_FLOAT_EQ(car->GetCarData()->dirtyValue, 60);
    car->SetState(ID::Wash);
    CarServiceEnd::FinishWash(car);
    car->SetState(ID::Idle);
    EXPECT_FLOAT_EQ(car->GetCarData()->dirtyValue, 0);

    car->SetState(ID::Repair);
    car->SetState(ID::Exit);  // repair abandoned
    EXPECT_EQ(ToastCount("car_repaired"), 0);
    // Repair is entered afresh, and the total of 1 covers both visits, so the abandoned one added
    // nothing.
    car->SetState(ID::Repair);
    CarServiceEnd::FinishRepair(car);
    car->SetState(ID::Exit);
    EXPECT_EQ(ToastCount("car_repaired"), 1);
}

// SetKinematicWithDelay(false, t) freezes the body at once and frees it after t. With true, the
// body keeps its state until the delay has run out.
TEST_F(CarStates, KinematicSwitchSequenceAndCancellation) {
    BaseCar* car = Spawn();
    CarSettings* s = car->CarSettings();
    auto* rb = car->Rigidbody();
    FakeVehicle* v = Vehicle(car);
    s->SetKinematicWithDelay(false, 1.0f);  // frozen now, physics after 1 s
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(v->wheels.collidersOn);
    engine::Runtime::Current().StepSeconds(1.1f);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(v->wheels.collidersOn);
    EXPECT_FALSE(s->KinematicSwitchPending());

    s->SetKinematicWithDelay(true, 0);  // frozen on the next frame, not this one
    EXPECT_FALSE(rb->isKinematic());
    Frames(1);
    EXPECT_TRUE(rb->isKinematic());

    // The body is already frozen here. The release is requested at 1 s with a 3 s delay, so at 2.5
    // s the body is still frozen, and at 4.5 s, past the release at 4 s, it is free.
    s->SetKinematicWithDelay(true, 2.0f);
    engine::Runtime::Current().StepSeconds(1.0f);
    s->SetKinematicWithDelay(false, 3.0f);  // cancels the pending freeze
    engine::Runtime::Current().StepSeconds(1.5f);
    EXPECT_TRUE(rb->isKinematic());
    engine::Runtime::Current().StepSeconds(2.0f);
    EXPECT_FALSE(rb->isKinematic());
}

TEST_F(CarStates, SetupLowersTheBodyBySuspensionOffset) {
    // Set before Spawn so that Setup sees it. The expected height is -0.18 rather than -0.2, so
    // the figure is not applied unadjusted.
    cat.creator->minSuspension = 0.2f;
    BaseCar* car = Spawn();
    car->SetState(ID::Idle);  // leaves Setup
    EXPECT_NEAR(car->CarSettings()->transform()->localPosition().y, -0.18f, 1e-5);
}

}  // namespace
