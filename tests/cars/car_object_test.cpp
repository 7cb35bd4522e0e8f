/*
 * Spawns cars through the pool and follows them from creation through their state changes and
 * loading to removal. A spawned car holds its own copy of a catalogue record and starts in Setup,
 * and its state machine then moves through SetState. Loading a save picks the state from damage
 * and sale price, and some cars move on during the frames after it. Decor cars take a separate way
 * through a queue in the same pool.
 */
#include <gtest/gtest.h>

#include "CarWorldSupport.h"
#include "base/hub/OfficeEvents.h"
#include "engine/core/Log.h"
#include "support/FakeYard.h"

using namespace cartest;
using ID = ICar::CarStateID;

namespace {

using CarObject = CarWorld;

TEST_F(CarObject, SpawnedCarsHoldDistinctRecordsAndSeventeenStates) {
    BaseCar* a = Spawn();
    BaseCar* b = Spawn({5, 0, 0});
    ASSERT_TRUE(a && b);
    ASSERT_NE(a->GetCarData(), b->GetCarData());
    EXPECT_NE(a->GetCarData(), entry);
    // Changing one car's record must not show in the other, or two cars of the same model would
    // share their mileage.
    a->GetCarData()->mileage = 123456;
    EXPECT_NE(b->GetCarData()->mileage, 123456);
    EXPECT_EQ(a->States().size(), 17u);
    EXPECT_EQ(a->CarStateMachine()->CurrentStateID(), ID::Setup);
    EXPECT_EQ(a->GetBackUpCarData(), entry);  // found in the catalogue by name
    EXPECT_TRUE(a->CarInteractionController() && a->CarSellController() && a->CarSaveLoadController());
}

TEST_F(CarObject, MissingRecordOrTemplateGivesNothing) {
    // Inactive objects are counted as well, so a half-built car left behind by a refused request
    // would be noticed.
    const size_t before = engine::FindObjectsOfType<engine::Transform>(true).size();
    EXPECT_EQ(pool->GetCar(nullptr, {}, engine::Quaternion::identity()), nullptr);
    auto bare = std::make_shared<CarData>(*entry);
    bare->carPrefab = nullptr;
    EXPECT_EQ(pool->GetCar(bare, {}, engine::Quaternion::identity()), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>(true).size(), before);

    engine::LogCapture logs;
    auto noCar = std::make_shared<CarData>(*entry);
    // This template does build an object, but without the car component, so the pool logs it and
    // returns null.
    noCar->carPrefab = [](engine::Transform* p) { return engine::CreateGameObject("Crate", p); };
    EXPECT_EQ(pool->GetCar(noCar, {}, engine::Quaternion::identity()), nullptr);
    EXPECT_TRUE(logs.Contains("has no BaseCar"));
}

TEST_F(CarObject, UnknownStateIsLoggedAndSameStateReenters) {
    BaseCar* car = Spawn();
    engine::LogCapture logs;
    car->SetState(static_cast<ID>(42));
    EXPECT_TRUE(logs.ContainsExact("State not found: 42"));
    // An unknown id leaves the machine in the state it had.
    EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Setup);

    int toSell = 0;
    FakeYard yard;
    yard.told = [&toSell](const std::string& word, ICar*) { toSell += word == "to sell"; };
    yard.Register();
    car->SetState(ID::Sellable);
    // Setting the current state again logs a message but still enters it, so the yard is told
    // twice while the message appears once.
    car->SetState(ID::Sellable);
    EXPECT_EQ(toSell, 2);
    EXPECT_EQ(logs.Count("Same State is Set"), 1);
}

// A probe state that records what the machine answers while it is left and entered.
struct Probe : ICarState {
    Probe(CarStateMachine* m, ID id, std::vector<std::string>* out) : m(m), id(id), out(out) {}
    ID CurrentStateID() const override { return id; }
    void OnEnter() override { Note("enter"); }
    void OnTick() override {}
    void OnExit() override { Note("exit"); }
    // Writes the three answers as 0 or 1 at the moment of the call, so a line shows what the
    // machine says in the middle of a switch.
    void Note(const char* what) {
        out->push_back(std::string(what) + " " + CarStateIDs::ToString(id) + ": broken=" +
                       std::to_string(m->IsBroken()) + " drive=" + std::to_string(m->IsDrive()) +
                       " idle=" + std::to_string(m->IsIdle()));
    }
    CarStateMachine* m;
    ID id;
    std::vector<std::string>* out;
};

// The machine takes the new state as current before it calls OnExit on the old one. So leaving
// Drive for Broken already reads broken=1, drive=0. Code in an OnExit must not ask the machine
// which state is being left.
TEST(CarStateMachineOrder, QueriesAnswerForTheNewStateDuringTheSwitch) {
    CarStateMachine m;
    std::vector<std::string> seen;
    Probe drive(&m, ID::Drive, &seen), broken(&m, ID::Broken, &seen), idle(&m, ID::Idle, &seen);
    // A machine that has no state yet counts as idle.
    EXPECT_TRUE(m.IsIdle());  // before the first switch
    m.SetState(&drive);
    m.SetState(&broken);
    m.SetState(&idle);
    const std::vector<std::string> expected = {
        "enter Drive: broken=0 drive=1 idle=0",  "exit Drive: broken=1 drive=0 idle=0",
        "enter Broken: broken=1 drive=0 idle=0", "exit Broken: broken=0 drive=0 idle=1",
        "enter Idle: broken=0 drive=0 idle=1",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(m.PreviousStateID(), ID::Broken);
}

TEST_F(CarObject, LoadRoutesSavedCars) {
    struct Case {
        float sellPrice, damage;
        ID afterLoad, afterRest;
        int brokenToasts;
    };
    // Damage is looked at first: from 85 on the car is Broken, even with a sale price of 5000.
    // Below that a price makes it Sellable, and a car without one goes through Exit and settles in
    // Idle within two frames.
    const Case cases[] = {
        {0, 20, ID::Exit, ID::Idle, 0},
        {5000, 10, ID::Sellable, ID::Sellable, 0},
        {5000, 90, ID::Broken, ID::Broken, 1},
        {0, 85, ID::Broken, ID::Broken, 1},
    };
    for (const Case& c : cases) {
        // The toasts are emptied for each row, so the count belongs to this car alone.
        toasts.clear();
        BaseCar* car = Spawn();
        car->GetCarData()->sellPrice = c.sellPrice;
        car->GetCarData()->damageValue = c.damage;
        car->CarSaveLoadController()->Load();
        EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), c.afterLoad) << c.sellPrice << " " << c.damage;
        Frames(2);
        EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), c.afterRest) << c.sellPrice << " " << c.damage;
        EXPECT_EQ(ToastCount("car_broken"), c.brokenToasts);
        EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Success), 0);  // not broken while driven
    }
}

TEST_F(CarObject, DecorPoolIsFirstParkedFirstOut) {
    engine::Prefab decor = [](engine::Transform* p) { return engine::CreateGameObject("Decor", p); };
    std::vector<engine::GameObject*> parked;
    // The queue is empty here, so each call builds a new object from the template.
    for (int i = 0; i < 3; ++i) parked.push_back(pool->GetFakeCar(decor));
    for (auto* p : parked) pool->SendToFakeCarPool(p);
    // Parking renames the object with its number and switches it off.
    EXPECT_EQ(parked[2]->name, "(pool) fake car 2");
    EXPECT_FALSE(parked[0]->activeSelf());
    // Taking one out returns the object parked first, not the latest.
    EXPECT_EQ(pool->GetFakeCar(decor), parked[0]);
    EXPECT_EQ(pool->GetFakeCar(decor, {3, 0, 0}, engine::Quaternion::identity()), parked[1]);
    EXPECT_FLOAT_EQ(parked[1]->transform()->position().x, 3.0f);
    pool->GetFakeCar(decor, {}, engine::Quaternion::identity(), nullptr);
    EXPECT_TRUE(parked[2]->activeSelf());
    // The name given at parking stays when the object is used again. This tells it from a fresh
    // one, which keeps the template's name.
    EXPECT_EQ(parked[2]->name, "(pool) fake car 2");
    EXPECT_TRUE(pool->fakeCars.empty());
    auto* fresh = pool->GetFakeCar(decor);
    EXPECT_EQ(fresh->name, "Decor");
}

TEST_F(CarObject, DestroyTheCarRemovesItAtFrameEnd) {
    BaseCar* car = Spawn();
    // The reference is taken before the call and turns false once the object is gone, where a
    // plain pointer could not be tested.
    engine::Ref<engine::GameObject> obj = car->gameObject();
    pool->DestroyTheCar(car);
    Frames(1);
    EXPECT_FALSE(obj);
}

}  // namespace
