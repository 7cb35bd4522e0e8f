/*
 * Office tests get their global state rebuilt before each test and cleared after it. SetUp resets
 * the process, points saving at a folder of the test's own, subscribes to notifications and
 * creates the office last. A test then adds cars, bodies and spawn points through the helpers,
 * moves time on with Step, and reads the outcome from the office and the recorded toasts. Fixtures
 * that derive from this one and override SetUp or TearDown have to call the base versions.
 */
#pragma once
// A headless world for the office: a physics scene, a temporary data folder,
// stand-in cars with customer controllers, and toasts caught as they come.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/hub/HubNotices.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarTradeControllers.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Haptics.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "office/Office.h"
#include "ui/player/GameLayers.h"
#include "support/ProcessState.h"

namespace officetest {

using engine::Vector3;

// An owned car as the office sees it: a record, a customer schedule, a state.
class StubCar : public engine::MonoBehaviour, public ICar {
public:
    std::shared_ptr<CarData> data = std::make_shared<CarData>();
    ::PlainCustomerController customers;
    ::CarStateMachine states;
    std::shared_ptr<CarData> GetCarData() const override { return data; }
    void SetCarData(std::shared_ptr<CarData> d) override { data = std::move(d); }
    engine::Transform* GetTransform() const override { return transform(); }
    ::PlainCustomerController* CarCustomerController() const override {
        // The interface's getter is const but hands out a mutable pointer, hence the cast. The
        // controller is a member, so the pointer is good only as long as this component lives.
        return const_cast<::PlainCustomerController*>(&customers);
    }
    ::CarStateMachine* CarStateMachine() const override { return const_cast<::CarStateMachine*>(&states); }
};

class OfficeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        GameLayers::Setup();
        // The test's name is part of the path, so saves of differently named tests in one run do
        // not mix.
        dir_ = std::filesystem::temp_directory_path() /
               ("carlot_office_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        EventManager::NewNotification.Add(this, [this](std::string text, float seconds) {
            toasts.push_back(text);
            toastSeconds.push_back(seconds);
        });
        office = engine::CreateGameObject("Office")->AddComponent<Office>();
    }
    void TearDown() override {
        // The world goes before its folder, so a file written during the reset still has a
        // directory to land in. The error_code overload keeps a folder that can't be removed from
        // throwing.
        carlot::test::ResetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    StubCar* Car(const std::string& model = "Model") {
        auto* car = engine::CreateGameObject("Car " + model)->AddComponent<StubCar>();
        car->data->brand = "Brand";
        car->data->model = model;
        return car;
    }
    // A solid box on the car layer, as a parked car's body.
    engine::GameObject* Body(const Vector3& pos) {
        auto* go = engine::CreateGameObject("Body");
        go->layer = GameLayers::Car;
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider>()->SetSize({2, 1.4f, 4});
        return go;
    }
    // The point is registered with the office as well as created, and the order of calls is the
    // order in spawnPoints.
    engine::Transform* Point(const Vector3& pos) {
        auto* go = engine::CreateGameObject("Point", office->transform());
        go->transform()->SetPosition(pos);
        office->spawnPoints.push_back(go->transform());
        return go->transform();
    }
    void Step(float seconds, float dt = 0.02f) { engine::Runtime::Current().StepSeconds(seconds, dt); }
    // The comparison is with the key's whole text in the current language. It tells whether a
    // toast appeared, not how often.
    bool Toasted(const std::string& key) const {
        const std::string text = engine::Localization::Get(key);
        for (auto& t : toasts)
            if (t == text) return true;
        return false;
    }

    Office* office = nullptr;
    std::vector<std::string> toasts;
    // Entries match toasts by index, so the two lists are cleared together.
    std::vector<float> toastSeconds;
    std::filesystem::path dir_;
};

}  // namespace officetest
