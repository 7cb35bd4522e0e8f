// Buyers in the town: the walking mesh joins the street to the office yard,
// and a posted car draws a customer who walks up to it and can be talked to.
#include <gtest/gtest.h>

#include "support/ProcessState.h"

#include <cstdlib>
#include <filesystem>

#include "cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "core/economy/EconomyData.h"
#include "core/hub/EventManager.h"
#include "core/save/GameDataHandler.h"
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
constexpr int kTown = static_cast<int>(HVScenes::GameScene);

class TownCustomersTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("carlot_town_customers_" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        ::setenv("CARLOT_TIME_URL", "http://127.0.0.1:9/", 1);
        carlot::test::ResetProcessState();
        engine::Application::SetPersistentDataPath(dataDir.string());
        RegisterAllScenes();
        // A started game on its second day, at nine (past the tutorial day).
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        if (!data->timeSave) data->timeSave = std::make_shared<TimeManager::TimeDataSave>();
        data->timeSave->clock = 9;
        data->timeSave->totalDay = data->timeSave->day = data->timeSave->currentDayIndex = 2;
        GameDataHandler::SetGameData(data);
        engine::Runtime::Current().LoadSceneNow(kTown);
        auto saver = [] { return engine::FindObjectOfType<GameSaver>(); };
        for (int i = 0; i < 200 && !(saver() && saver()->loadFinished()); ++i)
            engine::Runtime::Current().StepSeconds(0.1f, 0.1f);
        ASSERT_TRUE(saver() && saver()->loadFinished());
        office = EventManager::OfficeEvents.Office();
        manager = engine::FindObjectOfType<CustomerManager>();
        ASSERT_NE(office, nullptr);
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
        fs::remove_all(dataDir);
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::Runtime::Current().Step(dt);
    }
    static engine::GameObject* Player() { return engine::GameObject::Find("Player"); }

    fs::path dataDir;
    Office* office = nullptr;
    CustomerManager* manager = nullptr;
};

TEST_F(TownCustomersTest, EverySpawnPointReachesEveryYardSpotOnTheMesh) {
    ASSERT_TRUE(engine::NavMesh::IsBaked());
    std::vector<Vector3> yard;
    for (auto& p : office->spawnPoints)
        if (p) yard.push_back(p->position());
    for (ICar* car : office->allCars) yard.push_back(car->GetTransform()->position());
    ASSERT_GE(yard.size(), 3u);
    ASSERT_FALSE(manager->customerSP.empty());
    for (auto& sp : manager->customerSP) {
        for (const Vector3& spot : yard) {
            const Vector3 goal = Customer::RandomNavmeshLocation(spot, Customer::kCarRadius);
            std::vector<Vector3> corners;
            bool complete = false;
            ASSERT_TRUE(engine::NavMesh::CalculatePath(sp->position(), goal, corners, &complete));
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
    ICar* car = nullptr;
    for (ICar* c : office->allCars)
        if (c->CarStateMachine() && c->CarStateMachine()->inGarage) car = c;
    ASSERT_NE(car, nullptr);
    auto* sell = dynamic_cast<CarSellController*>(car->CarSellController());
    ASSERT_NE(sell, nullptr);
    sell->ToSell(car->GetCarData()->marketValue * 1.2f);
    ASSERT_TRUE(car->CarStateMachine()->IsSellable());
    // The first visitor comes a moment from now.
    TimeManager* clock = engine::FindObjectOfType<TimeManager>();
    auto* cc = car->CarCustomerController();
    ASSERT_NE(cc, nullptr);
    auto record = CustomerManager::CreateDevPanelCustomerData(car, clock->clock + 0.01f, manager->Economy());
    cc->customerTimes.insert(cc->customerTimes.begin(), record);
    for (int i = 0; i < 600 && manager->customers.empty(); ++i) Frames(1);
    ASSERT_FALSE(manager->customers.empty());
    engine::Ref<Customer> c = manager->customers.front();
    EXPECT_EQ(c->data.car, car);
    EXPECT_EQ(c->mainState, Customer::MainState::GoCar);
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
    const Vector3 at = c->transform()->position();
    Vector3 facing = Player()->transform()->forward();
    facing.y = 0;
    facing = facing.normalized();
    Player()->transform()->SetPosition(at - facing * 1.8f + Vector3(0, 0.2f, 0));
    Frames(5);
    auto* interact = Player()->GetComponent<PlayerInteract>();
    ASSERT_NE(interact, nullptr);
    ASSERT_EQ(interact->triggerInteract, static_cast<IInteractable*>(c.get()));
    engine::Input::InjectKey(engine::Key::E, true);
    Frames(1);
    engine::Input::InjectKey(engine::Key::E, false);
    Frames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(c->IsInteracting);
}

}  // namespace
