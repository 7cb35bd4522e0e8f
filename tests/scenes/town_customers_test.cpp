// Buyers in the town: the walking mesh joins the street to the office yard,
// and a posted car draws a customer who walks up to it and can be talked to.
#include <gtest/gtest.h>

#include "support/TownDayTest.h"

#include <cstdlib>
#include <filesystem>

#include "base/hub/UIEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "core/economy/EconomyData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "office/Office.h"
#include "scenes/Scenes.h"
#include "trading/CarSellController.h"
#include "trading/Customer.h"
#include "trading/CustomerManager.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/player/FirstPerson.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

// The fixture brings up the town day with its own save name, and the tests read the office and the
// manager from its base class. One test takes the walking mesh alone, with plain agents and no
// customers, so a break in the ground shows up there first. The other runs the whole chain from a
// posted car to the opened sell panel.
class TownCustomersTest : public carlot::test::TownDayTest {
protected:
    TownCustomersTest() : TownDayTest("carlot_town_customers") {}
};

TEST_F(TownCustomersTest, EverySpawnPointReachesEveryYardSpotOnTheMesh) {
    ASSERT_TRUE(engine::NavMesh::IsBaked());
    std::vector<Vector3> yard;
    for (auto& p : office->spawnPoints)
        if (p) yard.push_back(p->position());
    for (ICar* car : office->allCars) yard.push_back(car->GetTransform()->position());
    // Spawn points and cars count together. Without this floor the loops below could pass with
    // nothing checked, and yard.front() needs at least one spot.
    ASSERT_GE(yard.size(), 3u);
    ASSERT_FALSE(manager->customerSP.empty());
    for (auto& sp : manager->customerSP) {
        for (const Vector3& spot : yard) {
            // The path ends at a location picked around the spot with Customer::kCarRadius, not at
            // the spot itself, which for a car is the car's own position.
            const Vector3 goal = Customer::RandomNavmeshLocation(spot, Customer::kCarRadius);
            std::vector<Vector3> corners;
            bool complete = false;
            ASSERT_TRUE(engine::NavMesh::CalculatePath(sp->position(), goal, corners, &complete));
            // A found path may still stop short of its goal, so the complete flag is checked apart
            // from the return value.
            EXPECT_TRUE(complete) << "from " << sp->position().x << " to " << spot.x << "," << spot.z;
        }
    }
    // One brisk walker per spawn point to the first yard spot, never off the mesh.
    for (auto& sp : manager->customerSP) {
        auto* go = engine::CreateGameObject("Walker");
        go->transform()->SetPosition(sp->position());
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->speed = 8.0f;
        agent->stoppingDistance = 0.5f;
        ASSERT_TRUE(agent->SetDestination(yard.front()));
        // 400 frames of 1/30 s are about 13.3 s, so at 8 m/s the walker can cover at most some 106
        // m before the loop gives up.
        for (int i = 0; i < 400 && !agent->arrived(); ++i) {
            Frames(1, 1.0f / 30.0f);
            engine::NavMeshHit hit;
            ASSERT_TRUE(engine::NavMesh::SamplePosition(go->transform()->position(), hit, 0.5f));
        }
        EXPECT_TRUE(agent->arrived());
        EXPECT_LT(Vector3::Distance(go->transform()->position(), yard.front()), 1.5f);
        engine::Destroy(go);
    }
}

TEST_F(TownCustomersTest, APostedCarDrawsACustomerWhoWalksUpAndTalks) {
    office->SetOpen(true);
    ICar* car = YardCar();
    ASSERT_NE(car, nullptr);
    auto* sell = dynamic_cast<CarSellController*>(car->CarSellController());
    ASSERT_NE(sell, nullptr);
    // The asking price is a fifth over market value: a car worth 10000 is posted at 12000.
    sell->ToSell(car->GetCarData()->marketValue * 1.2f);
    ASSERT_TRUE(car->CarStateMachine()->IsSellable());
    // The first visitor comes a moment from now.
    ASSERT_NO_FATAL_FAILURE(MakeVisitDue(car));
    for (int i = 0; i < 600 && manager->customers.empty(); ++i) Frames(1);
    ASSERT_FALSE(manager->customers.empty());
    engine::Ref<Customer> c = manager->customers.front();
    EXPECT_EQ(c->data.car, car);
    EXPECT_EQ(c->mainState, Customer::MainState::GoCar);
    // The limit is 5400 frames, 90 s at 60 frames a second. The customer may be gone after any
    // frame, so the reference is tested before each read of his state.
    for (int i = 0; i < 60 * 90 && c && c->mainState == Customer::MainState::GoCar; ++i) Frames(1);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->mainState, Customer::MainState::OnCar);
    EXPECT_LT(Vector3::Distance(c->transform()->position(), car->GetTransform()->position()), 4.5f);

    // Walk up to him and press the interact key.
    int opened = 0;
    EventManager::UIEvents.OpenPanelEvent.Add(this, [&](hub::PanelID id, PanelData) {
        opened += id == hub::PanelID::SellCarPanel;
    });
    // Stand 1.8 m from him, along the way the player already faces.
    ASSERT_NO_FATAL_FAILURE(StandBefore(c->transform(), c.get(), 1.0f / 60.0f));
    // The key stays down for one whole frame so that the frame sees the press. The count of 1
    // below also fails if one press opens the panel twice.
    engine::Input::InjectKey(engine::Key::E, true);
    Frames(1);
    engine::Input::InjectKey(engine::Key::E, false);
    Frames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(c->IsInteracting);
}

}  // namespace
