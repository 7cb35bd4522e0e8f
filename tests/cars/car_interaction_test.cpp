#include <gtest/gtest.h>

#include "CarWorldSupport.h"
#include "base/hub/HubServices.h"
#include "base/hub/IRepairBays.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "cars/car/CarXpEarnController.h"
#include "core/money/CashCalls.h"
#include "model/office/ITowSlots.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"

using namespace cartest;
using ID = ICar::CarStateID;
using Slot = CarInteractionController::Slot;

namespace {

// The menu's other targets: the lifts and tow slots report what the case
// sets and log where the menu sent the car.
struct MenuTargets : IRepairBays, ITowSlots {
    // True means free: a false entry locks the matching menu slot.
    std::vector<bool> tow, lifts;
    // One entry per car received, in call order, with the zero-based slot or lift index.
    std::vector<std::pair<std::string, int>> got;
    void AddCarToRepairArea(ICar*, int i) override { got.push_back({"lift", i}); }
    std::vector<bool> GetEmptyRepairArea() const override { return lifts; }
    void AddToCarTowSlot(ICar*, int i) override { got.push_back({"tow", i}); }
    std::vector<bool> GetTowSlotStates() const override { return tow; }
    // The channels keep lambdas holding this object's address, so it must stay in place from here
    // until its destructor clears them under the same key.
    void Register() {
        EventManager::RepairBays.Set(this, [this]() -> IRepairBays* { return this; });
        EventManager::OfficeEvents.TowSlots.Set(this, [this]() -> ITowSlots* { return this; });
    }
    ~MenuTargets() override {
        EventManager::RepairBays.Clear(this);
        EventManager::OfficeEvents.TowSlots.Clear(this);
    }
};

class CarInteraction : public CarWorld {
protected:
    // The rig starts inactive so that a test can see entry switch it on, and the car starts in
    // Idle, the one state that allows entry. A frame passes before the test body runs.
    void SetUp() override {
        CarWorld::SetUp();
        EventManager::UIEvents.OpenPanelEvent.Add(this, [this](UIEvents::PanelID id, PanelData) { opened.push_back(id); });
        player = engine::CreateGameObject("Player");
        EventManager::PlayerEvents.Player = player;
        auto* rigObj = engine::CreateGameObject("Rig");
        rig = rigObj->AddComponent<FakeRig>();
        rigObj->SetActive(false);
        car = Spawn();
        car->SetState(ID::Idle);
        Frames(1);
    }
    // A snapshot of the flags in slot order; Interact refreshes them, so call it first.
    std::vector<bool> Locks() const {
        std::vector<bool> out;
        for (auto& s : car->CarSettings()->menu.slots) out.push_back(s.isLock);
        return out;
    }
    std::vector<UIEvents::PanelID> opened;
    engine::GameObject* player = nullptr;
    FakeRig* rig = nullptr;
    BaseCar* car = nullptr;
};

// Slot 0 stays open, slots 1 to 3 follow the tow slots, 4 and 5 the lifts, and 6 is refuelling.
// Refuelling needs at least 750 cash and a tank below 100: 749 locks it, 750 with fuel 99.5 opens
// it, and 5000 with a full tank locks it again.
TEST_F(CarInteraction, MenuLocksFollowCashFuelTowSlotsAndLifts) {
    struct Case {
        float cash, fuel;
        std::vector<bool> tow, lifts;
        std::vector<bool> locks;  // slots 0..6
    };
    const Case cases[] = {
        {99, 50, {true, true, true}, {true, true}, {0, 0, 0, 0, 0, 0, 1}},
        {749, 50, {true, true, true}, {true, true}, {0, 0, 0, 0, 0, 0, 1}},  // cannot pay 750
        {750, 99.5f, {true, true, true}, {true, true}, {0, 0, 0, 0, 0, 0, 0}},
        {5000, 100, {true, true, true}, {true, true}, {0, 0, 0, 0, 0, 0, 1}},
        {5000, 10, {false, false, false}, {true, false}, {0, 1, 1, 1, 0, 1, 0}},
        {5000, 10, {true, false, true}, {false, true}, {0, 0, 1, 0, 1, 0, 0}},
    };
    MenuTargets targets;
    targets.Register();
    for (const Case& c : cases) {
        CashManager::InitCash(c.cash);
        Vehicle(car)->fuel = c.fuel;
        targets.tow = c.tow;
        targets.lifts = c.lifts;
        opened.clear();
        // One car serves all rows, so locks must be cleared as well as set: slot 1 is locked in
        // the fifth row and open again in the sixth.
        car->CarInteractionController()->Interact();
        EXPECT_EQ(Locks(), c.locks) << "cash " << c.cash << " fuel " << c.fuel;
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], UIEvents::PanelID::CircleMenu);
    }
}

// Broken cars get the menu too, although they cannot be entered.
TEST_F(CarInteraction, MenuOpensOnlyForIdleOrBrokenCars) {
    const std::pair<ID, bool> cases[] = {{ID::Idle, true},     {ID::Broken, true}, {ID::Drive, false},
                                         {ID::Sellable, false}, {ID::Buyable, false}};
    for (auto [state, opens] : cases) {
        car->SetState(state);
        opened.clear();
        car->CarInteractionController()->Interact();
        EXPECT_EQ(!opened.empty(), opens) << CarStateIDs::ToString(state);
    }
}

TEST_F(CarInteraction, ChoicesReachTheirChannels) {
    MenuTargets targets;
    targets.Register();
    auto& got = targets.got;
    auto& menu = car->CarSettings()->menu;
    // Choices are sent without opening the menu first. Ids 1 to 3 become tow indexes 0 to 2, and 4
    // and 5 become lifts 0 and 1. Ids 0 and 9 send the car nowhere, and the whole run opens a
    // single panel.
    for (int id : {0, 1, 2, 3, 4, 5, 9}) menu.selectIndex.Invoke(id);
    const std::vector<std::pair<std::string, int>> expected = {{"tow", 0}, {"tow", 1}, {"tow", 2}, {"lift", 0}, {"lift", 1}};
    EXPECT_EQ(got, expected);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], UIEvents::PanelID::CarlnfoPanel);

    // The first lift is kept for the tutorial's own repair.
    auto* tm = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    tm->isTutorial = true;
    EventManager::TutorialManager = [tm] { return tm; };
    got.clear();
    // During the tutorial this choice is dropped, while the second lift still receives the car at
    // index 1.
    menu.selectIndex.Invoke(Slot::RepairLift1);
    menu.selectIndex.Invoke(Slot::RepairLift2);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"lift", 1}}));
}

TEST_F(CarInteraction, RefuelFillsTheTankAndIsPaidInFull) {
    CashManager::InitCash(1000);
    Vehicle(car)->fuel = 20;
    car->GetCarData()->fuelValue = 20;
    // The fill costs 750, so 1000 leaves 250. The vehicle and the car record each hold a fuel
    // value, and both must reach 100 or they would disagree.
    car->CarSettings()->menu.selectIndex.Invoke(Slot::RefuelSlot);
    EXPECT_FLOAT_EQ(Vehicle(car)->fuel, 100);
    EXPECT_FLOAT_EQ(car->GetCarData()->fuelValue, 100);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 250);
    // Not enough left for another fill: nothing changes.
    Vehicle(car)->fuel = 20;
    // The choice arrives without a fresh lock check from Interact, so the refuel step itself has
    // to refuse when 250 cannot cover 750.
    car->CarSettings()->menu.selectIndex.Invoke(Slot::RefuelSlot);
    EXPECT_FLOAT_EQ(Vehicle(car)->fuel, 20);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 250);
}

TEST_F(CarInteraction, EntryOnlyFromIdle) {
    for (ID state : {ID::Broken, ID::Sellable, ID::Buyable}) {
        car->SetState(state);
        // A new capture for each state, so that every refusal has to log its own message.
        engine::LogCapture logs;
        car->CarInteractionController()->EnterCar();
        EXPECT_TRUE(logs.ContainsExact("CAR IS NOT IN IDLE STATE YOU SHOULD BUY IT"));
        EXPECT_EQ(rig->entered, 0);
        EXPECT_TRUE(player->activeSelf());
    }
    car->SetState(ID::Idle);
    std::vector<bool> enterCar;
    EventManager::UIEvents.EnterCar.Add(this, [&](bool v) { enterCar.push_back(v); });
    // Goes through the door object instead of calling EnterCar, which proves that the door is
    // wired to the same entry path.
    car->CarSettings()->enterDoor->OnInteract();
    EXPECT_EQ(rig->entered, 1);
    EXPECT_EQ(rig->car, car->CarController());
    EXPECT_TRUE(rig->gameObject()->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    // The hidden player is attached to the car and so travels with it.
    EXPECT_EQ(player->transform()->parent(), car->transform());
    EXPECT_TRUE(car->CarStateMachine()->IsDrive());
    EXPECT_EQ(enterCar, std::vector<bool>{true});
}

struct ExitCase {
    std::vector<bool> walls;  // wall in front of the right and left exit points
    const char* used;         // "right", "left" or "" (blocked)
};

class CarExit : public CarInteraction, public ::testing::WithParamInterface<ExitCase> {};

// Tries the right exit point, then the left. When both are blocked the player gets a toast and
// stays in the Drive state.
TEST_P(CarExit, FirstFreePointInOrder) {
    const ExitCase& c = GetParam();
    car->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
    car->CarInteractionController()->EnterCar();
    Frames(1);
    std::vector<engine::GameObject*> walls;
    for (int i = 0; i < 2; ++i) {
        if (!c.walls[i]) continue;
        auto* p = car->CarSettings()->exitPoints[i].get();
        auto* w = engine::CreateGameObject("Wall");
        // The wall stands one unit ahead of the exit point, between it and the landing spot 1.5
        // units ahead.
        w->transform()->SetPosition(p->position() + p->forward() * 1.0f);
        w->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 3, 3});
        walls.push_back(w);
    }
    Frames(1);
    rig->RequestExit();
    if (std::string(c.used).empty()) {
        EXPECT_EQ(ToastCount(engine::Localization::Get("car_wall_front_of_car")), 1);
        EXPECT_TRUE(car->CarStateMachine()->IsDrive());
        EXPECT_FALSE(player->activeSelf());
        // The request stays subscribed: with the walls gone the next one gets out.
        for (auto* w : walls) engine::DestroyImmediate(w);
        Frames(1);
        rig->RequestExit();
        EXPECT_TRUE(player->activeSelf());
        return;
    }
    auto* point = car->CarSettings()->exitPoints[std::string(c.used) == "right" ? 0 : 1].get();
    EXPECT_TRUE(player->activeSelf());
    // Detached again, otherwise the player would keep moving with the car.
    EXPECT_EQ(player->transform()->parent(), nullptr);
    const engine::Vector3 expected = point->position() + point->forward() * 1.5f;
    EXPECT_NEAR(player->transform()->position().x, expected.x, 1e-4);
    EXPECT_NEAR(player->transform()->position().z, expected.z, 1e-4);
    const auto look = car->CarInteractionController()->lastExitLook;
    // The car is turned to 30 degrees; the look is 25 less on the right, 30 - 25 = 5, and 25 more
    // on the left, 30 + 25 = 55.
    EXPECT_NEAR(look.yaw, std::string(c.used) == "right" ? 5.0f : 55.0f, 1e-3);
    EXPECT_FLOAT_EQ(look.pitch, -15.0f);
    EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ID::Exit);
    EXPECT_FALSE(rig->gameObject()->activeSelf());
    EXPECT_EQ(rig->exited, 1);
    EXPECT_FALSE(car->CarSettings()->enterCarOpenObjects[0]->activeSelf());
    // Unsubscribed: a further request does nothing.
    rig->RequestExit();
    EXPECT_EQ(rig->exited, 1);
}

// With no walls both points are free, so the first case is the one that proves right is preferred.
INSTANTIATE_TEST_SUITE_P(Walls, CarExit,
                         ::testing::Values(ExitCase{{false, false}, "right"}, ExitCase{{true, false}, "left"},
                                           ExitCase{{true, true}, ""}));

// Breaking down mid-drive must not trap the player, and the exit must not overwrite Broken with
// the Exit state.
TEST_F(CarInteraction, ExitingABrokenCarLeavesItBroken) {
    car->CarInteractionController()->EnterCar();
    Frames(1);
    Vehicle(car)->SetCarBroken(true);
    rig->RequestExit();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(car->CarStateMachine()->IsBroken());
}

// Calls the trigger handlers directly, so the colliders need only their tags, not positions. Speed
// must be above 80: exactly 80 earns nothing and 81 does.
TEST_F(CarInteraction, NearPassExperienceNeedsSpeedAndNoRecentCrash) {
    auto* xpObj = engine::CreateGameObject("Xp", car->transform());
    auto* xp = xpObj->AddComponent<CarXpEarnController>();
    Frames(1);
    int exp = 0;
    EventManager::SkillEvents.AddExp.Add(this, [&](ExpData::ExpType t) {
        if (t == ExpData::ExpType::nearPassingTrafficCar) exp++;
    });
    auto* zone = engine::CreateGameObject("Zone");
    zone->tag = "XpEarn";
    auto* zoneCol = zone->AddComponent<engine::BoxCollider>();
    auto* traffic = engine::CreateGameObject("Traffic car");
    traffic->tag = "Traffic";
    auto* trafficCol = traffic->AddComponent<engine::BoxCollider>();

    Vehicle(car)->speed = 80;
    xp->OnTriggerExit(zoneCol);
    EXPECT_EQ(exp, 0);
    Vehicle(car)->speed = 81;
    xp->OnTriggerExit(zoneCol);
    EXPECT_EQ(exp, 1);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), 1);
    // Touching traffic suspends the reward. It is still withheld after 0.4 seconds and granted
    // again after 0.4 + 0.2 = 0.6, so the wait ends somewhere between.
    xp->OnTriggerEnter(trafficCol);
    engine::Runtime::Current().StepSeconds(0.4f);
    xp->OnTriggerExit(zoneCol);
    EXPECT_EQ(exp, 1);
    engine::Runtime::Current().StepSeconds(0.2f);
    xp->OnTriggerExit(zoneCol);
    EXPECT_EQ(exp, 2);
}

}  // namespace
