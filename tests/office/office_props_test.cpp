// The security door, the enable switch, the furniture selector and the
// street's decoy points.
#include "base/hub/TimeEvents.h"
#include "model/cars/CarsData.h"
#include "cars/car/PoolManager.h"
#include "engine/render/Renderer.h"
#include "office/OfficeProps.h"
#include "office/OfficeWorld.h"
#include "office/TownCarSpawner.h"
#include "services/CarAreaBase.h"

namespace officetest {
namespace {

TEST_F(OfficeWorld, TheSecurityDoorSlidesBetweenItsPosesWithALightPulse) {
    auto* go = engine::CreateGameObject("Security");
    auto* door = go->AddComponent<SecurityOfficeDoor>();
    door->closePos = {0, 0, 0};
    door->openPos = {0, 2, 0};
    // Each row is one press and the state expected after it. The rows build on each other: the
    // first press opens the closed door, the second closes it again.
    struct Press {
        IInteractable::InteractID id;
        bool open;
        float y;  // m after the slide
    } steps[] = {{IInteractable::InteractID::Close, true, 2}, {IInteractable::InteractID::Open, false, 0}};
    // The ID names what the next press will do, not the present state, so a closed door reports
    // Open.
    EXPECT_EQ(door->Interact_ID(), IInteractable::InteractID::Open);
    int pulses = 0;
    for (const auto& s : steps) {
        door->OnInteract();
        ++pulses;
        EXPECT_EQ(door->Interact_ID(), s.id);
        EXPECT_EQ(door->isOpen, s.open);
        // One step of 1.1 seconds is long enough for the whole slide; the state and the ID have
        // already changed before it, at the press.
        Step(1.1f);
        EXPECT_NEAR(go->transform()->localPosition().y, s.y, 1e-3f);
        // The haptic count is a running total, so it has to grow by exactly one with each press.
        EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Light), pulses);
    }
    // Unlike a press, this call puts the door at its open position at once: no time is stepped
    // before the position is checked.
    door->GoOpen();
    EXPECT_TRUE(door->isOpen);
    EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-4f);
}

TEST_F(OfficeWorld, EnablingTheSwitchShowsItsOpenObjectsAndHidesItsCloseObjects) {
    auto* a = engine::CreateGameObject("A");
    auto* b = engine::CreateGameObject("B");
    a->SetActive(false);
    auto* holder = engine::CreateGameObject("Switch");
    // The holder is switched off before the component is added, so enabling cannot fire while the
    // two lists are still empty.
    holder->SetActive(false);
    auto* sw = holder->AddComponent<OnEnableEvent>();
    sw->openObjects = {a};
    sw->closeObjects = {b};
    // The second round proves the switch works on each enabling. Both objects are put back by hand
    // in between, so the result cannot be left over from round one.
    for (int round = 0; round < 2; ++round) {
        holder->SetActive(true);
        EXPECT_TRUE(a->activeSelf());
        EXPECT_FALSE(b->activeSelf());
        a->SetActive(false);
        b->SetActive(true);
        holder->SetActive(false);
    }
}

TEST_F(OfficeWorld, TheFurnitureSelectorShowsOneModelAndKeepsTheOwnedChoice) {
    auto* f = engine::CreateGameObject("Sofa")->AddComponent<Furniture>();
    for (int i = 0; i < 3; ++i) {
        Furniture::MarketList item;
        item.model = engine::CreateGameObject("Model" + std::to_string(i));
        item.model->SetActive(false);
        // Item 0 alone starts out owned, which makes it the choice that Check() returns to later.
        item.unLock = i == 0;
        f->marketList.push_back(item);
    }
    auto shown = [&] {
        std::vector<bool> out;
        for (auto& m : f->marketList) out.push_back(m.model->activeSelf());
        return out;
    };
    struct Case {
        const char* name;
        int select;
        std::vector<bool> shown;
        // selected is the owned choice, while last is the item shown most recently; they part ways
        // once a locked item is previewed.
        int selected, last;
    } cases[] = {
        {"owned choice", 0, {true, false, false}, 0, 0},
        {"locked choice is shown but not owned", 2, {false, false, true}, 0, 2},
        {"past the list changes nothing", 3, {false, false, true}, 0, 2},
        {"below the list changes nothing", -1, {false, false, true}, 0, 2},
    };
    // The cases share one piece of furniture and run in order. The two out-of-range rows therefore
    // expect item 2 still on show, as the row before them left it.
    for (const auto& c : cases) {
        f->SelectIndex(c.select);
        EXPECT_EQ(shown(), c.shown) << c.name;
        EXPECT_EQ(f->selectedIndex, c.selected) << c.name;
        EXPECT_EQ(f->lastIndex, c.last) << c.name;
    }
    f->Check();  // back to the owned one
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(f->lastIndex, 0);
    // Buying unlocks the item and also makes it the owned choice, so no separate selection is
    // needed.
    f->Buy(1);
    EXPECT_TRUE(f->marketList[1].unLock);
    EXPECT_EQ(f->selectedIndex, 1);
}

TEST_F(OfficeWorld, TheTextureSelectorReplacesOnlyItsMaterialSlot) {
    auto* go = engine::CreateGameObject("Wall");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto keep = std::make_shared<engine::Material>();
    auto old = std::make_shared<engine::Material>();
    r->SetSharedMaterials({keep, old});
    auto* f = go->AddComponent<Furniture>();
    f->type = Furniture::FurnitureType::Texture;
    f->textureRenderers = {{r, 1}, {r, 5}};  // the second slot does not exist
    auto brick = std::make_shared<engine::Material>();
    // The item has no model, just a material, and is still locked, so this is a preview of a
    // texture.
    f->marketList = {{nullptr, false, 100, brick, {}}};
    f->SelectIndex(0);
    // The renderer has two materials, and the entry for slot 5 must neither fail nor lengthen that
    // list.
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    EXPECT_EQ(r->sharedMaterials()[0], keep);
    EXPECT_EQ(r->sharedMaterials()[1], brick);
    EXPECT_EQ(f->lastIndex, 0);
    EXPECT_EQ(f->selectedIndex, 0);
}

TEST_F(OfficeWorld, EveryHourTheDecoyPointsReturnTheirCarAndMayGetANewOne) {
    engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
    auto catalogue = std::make_shared<CarsData>();
    // The decoy is created as a child of the transform passed in, which lets parked() count cars
    // by counting children.
    catalogue->fakeCars.push_back([](engine::Transform* parent) {
        return engine::CreateGameObject("Decoy", parent);
    });
    auto* manager = engine::CreateGameObject("Areas")->AddComponent<AreaManager>();
    manager->carsData = catalogue;
    for (int i = 0; i < 3; ++i) {
        auto* p = engine::CreateGameObject("DecoyPoint");
        p->transform()->SetPosition({10.0f * i, 0, 0});
        manager->spawnPoints.push_back(p->transform());
    }
    auto parked = [&] {
        int n = 0;
        for (auto& p : manager->spawnPoints) n += p->childCount();
        return n;
    };
    struct Case {
        float chance;
        int parked;
    } hours[] = {{1.0f, 3}, {1.0f, 3}, {0.0f, 0}};
    // With chance 1 the second hour still gives 3 cars and not 6, because the earlier ones are
    // returned first. With chance 0 they are returned and no new ones come, leaving 0.
    for (const auto& h : hours) {
        manager->spawnPointSpawnRange = h.chance;
        // The same hour value is sent each time, so it is the event itself that triggers the
        // exchange, not a change in the number.
        EventManager::TimeEvents.NewClock.Invoke(10);
        EXPECT_EQ(parked(), h.parked) << h.chance;
        // The total alone could hide two cars on one point and none on another.
        for (auto& p : manager->spawnPoints) EXPECT_LE(p->childCount(), 1) << h.chance;
    }
    // Disabled, it no longer follows the clock.
    manager->spawnPointSpawnRange = 1.0f;
    // The chance is set back to 1 beforehand, so points that stay empty show that the event was
    // not handled, not that the draw failed.
    manager->SetEnabled(false);
    EventManager::TimeEvents.NewClock.Invoke(11);
    EXPECT_EQ(parked(), 0);
}

}  // namespace
// A service area that takes any car.
class DecoyArea : public CarAreaBase {
public:
    // Accepting any car leaves just two reasons for an area to get no decoy in this test: it is
    // working, or it already has one.
    bool CheckCarForStartArea() override { return true; }
};

TEST_F(OfficeWorld, EveryHourAnIdleServiceAreaMayGetADecoyForItsLifetime) {
    engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
    auto catalogue = std::make_shared<CarsData>();
    catalogue->fakeCars.push_back([](engine::Transform* parent) { return engine::CreateGameObject("Decoy", parent); });
    auto* manager = engine::CreateGameObject("Areas")->AddComponent<AreaManager>();
    manager->carsData = catalogue;
    manager->fakeCarTime = {30.0f, 40.0f};
    auto* idle = engine::CreateGameObject("Idle")->AddComponent<DecoyArea>();
    auto* busy = engine::CreateGameObject("Busy")->AddComponent<DecoyArea>();
    busy->isWorking = true;
    // The null entry checks that the hourly pass gets over a missing area without failing.
    manager->areas = {idle, busy, nullptr};
    struct Case {
        float chance;
        bool idleGetsOne, busyGetsOne;
    } hours[] = {{0.0f, false, false}, {1.0f, true, false}};
    // Chance 0 comes first, while both areas are still empty; at chance 1 the idle area gets its
    // decoy and the working one is passed over.
    for (const auto& h : hours) {
        manager->areaSpawnRange = h.chance;
        EventManager::TimeEvents.NewClock.Invoke(10);
        EXPECT_EQ(idle->fakeCar.get() != nullptr, h.idleGetsOne) << h.chance;
        EXPECT_EQ(busy->fakeCar.get() != nullptr, h.busyGetsOne) << h.chance;
    }
    // The decoy's lifetime is drawn from the fakeCarTime range set above, so the test checks its
    // bounds, 30 and 40, rather than one value.
    EXPECT_GE(idle->fakeTime, 30.0f);
    EXPECT_LE(idle->fakeTime, 40.0f);
    // An area that has its decoy is not empty and gets no second one.
    engine::GameObject* first = idle->fakeCar.get();
    EventManager::TimeEvents.NewClock.Invoke(11);
    // The chance is still 1 here, so an unchanged pointer means the area was skipped for being
    // occupied.
    EXPECT_EQ(idle->fakeCar.get(), first);
}

}  // namespace officetest
