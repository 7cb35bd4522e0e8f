#pragma once
// The town loaded on a started game's second day at nine (past the tutorial
// day), with its office and customer manager at hand.
#include "base/hub/OfficeEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "core/time/TimeManager.h"
#include "office/Office.h"
#include "support/SceneTest.h"
#include "trading/CustomerManager.h"
#include "ui/interaction/PlayerInteract.h"

namespace carlot::test {

class TownDayTest : public SceneTest {
protected:
    using SceneTest::SceneTest;
    void SetUp() override {
        SceneTest::SetUp();
        StartedGameAt(9, 2);
        ASSERT_NO_FATAL_FAILURE(LoadTown());
        office = EventManager::OfficeEvents.Office();
        manager = engine::FindObjectOfType<CustomerManager>();
        ASSERT_NE(office, nullptr);
        ASSERT_NE(manager, nullptr);
    }

    // The last of the office's cars that stands in the yard, if any.
    ICar* YardCar() const {
        ICar* car = nullptr;
        for (ICar* c : office->allCars)
            if (c->CarStateMachine() && c->CarStateMachine()->inGarage) car = c;
        return car;
    }
    // Makes the next customer of the posted `car` due a moment from now.
    void MakeVisitDue(ICar* car) const {
        TimeManager* clock = engine::FindObjectOfType<TimeManager>();
        auto* cc = car->CarCustomerController();
        ASSERT_NE(cc, nullptr);
        auto record = CustomerManager::CreateDevPanelCustomerData(car, clock->clock + 0.01f, manager->Economy());
        cc->customerTimes.insert(cc->customerTimes.begin(), record);
    }
    // Stands the player 1.8 m short of `target` along the way he already
    // faces, steps five frames of `dt` and checks that he aims at `aimed`.
    static void StandBefore(engine::Transform* target, IInteractable* aimed, float dt) {
        const engine::Vector3 at = target->position();
        engine::Vector3 facing = Player()->transform()->forward();
        facing.y = 0;
        facing = facing.normalized();
        Player()->transform()->SetPosition(at - facing * 1.8f + engine::Vector3(0, 0.2f, 0));
        Frames(5, dt);
        auto* interact = Player()->GetComponent<PlayerInteract>();
        ASSERT_NE(interact, nullptr);
        ASSERT_EQ(interact->triggerInteract, aimed);
    }

    Office* office = nullptr;
    CustomerManager* manager = nullptr;
};

}  // namespace carlot::test
