/*
 * Sets up customers who come to buy cars, with each part the manager needs wired by hand. SetUp
 * makes the clock, an open office, and a manager with one street point, one exit and two hidden
 * marks. A test then lists cars with PostedCar, gives them visits built by At, and steps with
 * Frame, reading the outcome through Hours and Live. SetUp bakes no ground, so a test whose
 * customers walk calls Yard first.
 */
#pragma once
// Trading's world with an office that lists cars on sale, a stopped clock and
// a customer manager whose characters are plain figures on a flat yard.
#include "core/time/TimeManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "office/Office.h"
#include "tests/trading/TradeWorld.h"
#include "trading/Customer.h"
#include "trading/CustomerManager.h"

namespace tradetest {

// Has the shape the manager's customerPrefab expects: it is given a parent and returns the new
// figure. The agent starts disabled, and the customer's nav is set here because no real prefab
// fills it in.
inline engine::GameObject* PlainCustomerFigure(engine::Transform* parent) {
    auto* go = engine::CreateGameObject("Customer", parent);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->speed = 2.0f;
    agent->SetEnabled(false);
    auto* c = go->AddComponent<Customer>();
    c->nav = agent;
    c->angryTime = 30.0f;
    return go;
}

class CustomerWorld : public TradeWorld {
protected:
    void SetUp() override {
        TradeWorld::SetUp();
        economy->minCarSaleProfitPercent = 5;
        economy->maxCarSellProfitPercent = 15;
        economy->deadCarTradeProfitPercent = 20;
        auto* clockGo = engine::CreateGameObject("Clock");
        clock = clockGo->AddComponent<TimeManager>();
        clock->SetEnabled(false);  // the hour moves only when a test sets it
        clock->clock = 7.0f;
        office = engine::CreateGameObject("Office")->AddComponent<Office>();
        office->isOpen = true;
        auto* mgo = engine::CreateGameObject("CustomerManager");
        manager = mgo->AddComponent<CustomerManager>();
        manager->timeManager = clock;
        manager->customerPrefab = &PlainCustomerFigure;
        auto* sp = engine::CreateGameObject("Street");
        sp->transform()->SetPosition({0, 0, -15});
        manager->customerSP = {sp->transform()};
        auto* exit = engine::CreateGameObject("Exit");
        exit->transform()->SetPosition({12, 0, -15});
        manager->exitPoint = exit->transform();
        // Runs over the addresses of the two members, so both marks are made alike and start
        // hidden; a test can then tell when one is shown.
        for (auto* mark : {&markFoot, &markDrive}) {
            auto* m = engine::CreateGameObject("Mark")->AddComponent<engine::Image>();
            m->gameObject()->SetActive(false);
            *mark = m;
        }
        manager->haveACustomerPanel = markFoot;
        manager->haveACustomerPanelDrive = markDrive;
    }

    // A car on sale at `price` in the yard, listed by the office.
    StubCar* PostedCar(float price, const engine::Vector3& at = {0, 0, 5}, float value = 20000) {
        StubCar* car = Car(value);
        car->transform()->SetPosition(at);
        car->customers.Init(car);
        car->data->sellPrice = price;
        // The price is in place before the state changes, so whatever reacts to Sellable already
        // finds it.
        car->SetState(ICar::CarStateID::Sellable);
        office->sellingCars.push_back(car);
        return car;
    }
    void Yard(float size = 40.0f) {
        auto* floor = engine::CreateGameObject("Yard");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. At the default size it
        // reaches 20 each way, which takes in the street and the exit at z = -15; a size under 30
        // would leave both off the floor.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({size, 1, size});
        // Baked last, once the floor has its collider. A failed assertion returns from this helper
        // only, so the calling test carries on unless it checks for a fatal failure.
        ASSERT_TRUE(engine::NavMesh::BakeScene());
    }
    static std::vector<float> Hours(const StubCar* car) {
        std::vector<float> h;
        for (const auto& d : car->customers.customerTimes) h.push_back(d.comeTime);
        return h;
    }
    // Only builds the visit; the test adds it to the car's customerTimes itself.
    static ICarCustomerController::CustomerData At(StubCar* car, float hour, float offer = 15000) {
        ICarCustomerController::CustomerData d;
        d.car = car;
        d.comeTime = hour;
        d.tradePrice = offer;
        return d;
    }
    void Frame() { engine::Runtime::Current().Step(1.0f / 30.0f); }
    // Skips emptied entries. The pointers are a snapshot, so fetch them again after stepping
    // frames in which a customer may leave.
    std::vector<Customer*> Live() const {
        std::vector<Customer*> out;
        for (auto& c : manager->customers)
            if (c) out.push_back(c.get());
        return out;
    }

    TimeManager* clock = nullptr;
    Office* office = nullptr;
    CustomerManager* manager = nullptr;
    engine::Image* markFoot = nullptr;
    engine::Image* markDrive = nullptr;
};

}  // namespace tradetest
