#pragma once
// A headless world for trading: stand-in cars with a real sell controller and
// seller, money and save records in a temporary folder, and the hub channels
// a booking raises written down in the order they come.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarTradeControllers.h"
#include "core/economy/EconomyData.h"
#include "base/hub/EventManager.h"
#include "core/money/CashManager.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Haptics.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/GameAnalyticsEventManager.h"
#include "trading/CarSellController.h"
#include "trading/CarSeller.h"
#include "trading/CustomerManager.h"
#include "carlot/SourceDir.h"
#include "support/FakeYard.h"

namespace tradetest {

// Carries an id and nothing else. The empty hooks let the real state machine switch states without
// side effects on the car.
class IdState : public ICarState {
public:
    explicit IdState(CarStateID id) : id_(id) {}
    CarStateID CurrentStateID() const override { return id_; }
    void OnEnter() override {}
    void OnTick() override {}
    void OnExit() override {}

private:
    CarStateID id_;
};

// A car as trading sees it: record, settings with a seller, state machine and
// the trade controllers; states are only recorded.
class StubCar : public engine::MonoBehaviour, public ICar {
public:
    std::shared_ptr<CarData> data = std::make_shared<CarData>();
    // Real controller, but not bound to this car until Init is called. TradeWorld::Car does that;
    // a StubCar added to an object by hand needs the same call.
    std::unique_ptr<ICarSellController> sell = std::make_unique<::CarSellController>();
    ::CarCustomerController customers;
    ::CarStateMachine machine;
    // Owns each state ever set, since the machine is handed a raw pointer. Growing the vector
    // moves the unique_ptrs and not the states, so pointers given out earlier stay valid while the
    // car lives.
    std::vector<std::unique_ptr<IdState>> states;
    // History of requested states, repeats included; back() is the latest one.
    std::vector<CarStateID> entered;
    engine::Ref<::CarSettings> settings;

    std::shared_ptr<CarData> GetCarData() const override { return data; }
    void SetCarData(std::shared_ptr<CarData> d) override { data = std::move(d); }
    engine::Transform* GetTransform() const override { return transform(); }
    ::CarSettings* CarSettings() const override { return settings.get(); }
    ICarSellController* CarSellController() const override { return sell.get(); }
    // The getter is const but must return a mutable pointer. The controller is held by value, so
    // const has to be cast away here, while the sell controller sits behind a unique_ptr and needs
    // no cast.
    ICarCustomerController* CarCustomerController() const override {
        return const_cast<::CarCustomerController*>(&customers);
    }
    ::CarStateMachine* CarStateMachine() const override { return const_cast<::CarStateMachine*>(&machine); }
    // The new state is stored before the machine sees it, so the pointer has an owner from the
    // start. Asking for the current state again is not filtered: it makes a second state and a
    // second entry.
    void SetState(CarStateID id) override {
        states.push_back(std::make_unique<IdState>(id));
        machine.SetState(states.back().get());
        entered.push_back(id);
    }
    ::CarSellController* Controller() const { return static_cast<::CarSellController*>(sell.get()); }
};

// A place that lists buyable cars (as the town spawner and the market do).
class StubPlace : public BuyableCarPlace {
public:
    std::vector<ICar*> cars;
    // Drops each entry equal to the pointer and does nothing when the car is not listed. The list
    // does not own cars, so nothing is destroyed.
    void ForgetCar(ICar* car) override { std::erase(cars, car); }
};

class TradeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first: the lines below fill the same static slots that this clears.
        Reset();
        // Process id and test name keep test processes running side by side out of each other's
        // saves, for example carlot_trading_4711_TierColours.
        dir_ = std::filesystem::temp_directory_path() /
               ("carlot_trading_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id and test name may have left, so no
        // old save is loaded.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Data");
        engine::Application::SetPersistentDataPath(dir_.string());
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        CashManager::cash = std::make_shared<Cash>();
        // Starting cash that the tests count from: a ticket for 500 leaves 49,500.
        CashManager::cash->cash = 50000;
        economy = std::make_shared<EconomyData>();
        EconomyData::ResetForTests(economy);
    }
    // State is reset while the fixture still exists, because hub listeners capture it. The
    // error_code overload keeps a folder that cannot be deleted from throwing out of the teardown.
    void TearDown() override {
        Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static void Reset() {
        engine::Runtime::Reset();
        EventManager::ResetForTests();
        engine::Time::ResetForTests();
        engine::Random::ResetForTests();
        engine::Haptics::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        // Assets come from the source tree, so loading does not depend on the directory the tests
        // are started in.
        engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
        engine::Localization::ResetForTests();
        engine::Resources::ResetForTests();
        CashManager::ResetForTests();
        SaveManager::ResetForTests();
        GameDataHandler::ResetForTests();
        GameAnalyticsEventManager::ResetForTests();
        EconomyData::ResetForTests();
    }

    // A seller's car: a record worth `value`, a settings object with a seller.
    StubCar* Car(float value = 20000, CarData::CarLevel level = CarData::CarLevel::Mid) {
        auto* go = engine::CreateGameObject("Car");
        auto* car = go->AddComponent<StubCar>();
        car->data->brand = "Brand";
        car->data->model = "Model";
        car->data->marketValue = value;
        car->data->level = level;
        // All three years are equal, so the car's year range is a single year.
        car->data->year = car->data->minYear = car->data->maxYear = 2010;
        car->data->specialID = "VIN123";
        auto* so = engine::CreateGameObject("CarSettings", go->transform());
        car->settings = so->AddComponent<::CarSettings>();
        auto* sellerGo = engine::CreateGameObject("Seller", go->transform());
        car->settings->carSeller = sellerGo->AddComponent<CarSeller>();
        // Bound last, when the record, the settings and the seller are already in place.
        car->sell->Init(car);
        return car;
    }
    // The unchecked cast holds for cars made by Car(), which puts a CarSeller in this slot.
    static CarSeller* SellerOf(StubCar* car) { return static_cast<CarSeller*>(car->settings->carSeller.get()); }

    // The hub channels of a booking, by name in the order raised.
    std::vector<std::string> events;
    FakeYard yard;
    // Amounts and enum values are written as whole numbers, so a tax of 199.9 reads "tax 199".
    // Listeners are registered under the fixture's address and capture it.
    void Record() {
        auto& e = EventManager::AudioEvents;
        e.PlayCash.Add(this, [this] { events.push_back("cash"); });
        EventManager::TaxEvents.AddTax.Add(this, [this](hub::TaxType, float amount) {
            events.push_back("tax " + std::to_string((int)amount));
        });
        EventManager::OfficeEvents.BuyCar.Add(this, [this](ICar*) { events.push_back("office"); });
        EventManager::OfficeEvents.SellCar.Add(this, [this](ICar*) { events.push_back("sold"); });
        // Of the words the yard reports, just "unlisted" goes into the list; others are dropped so
        // they do not disturb the expected order.
        yard.told = [this](const std::string& word, ICar*) {
            if (word == "unlisted") events.push_back(word);
        };
        yard.Register();
        EventManager::InteractTutorialItem.Add(this, [this](hub::TutorialID id) {
            events.push_back("tutorial " + std::to_string((int)id));
        });
        EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.Add(this, [this](ICar*) { events.push_back("photo"); });
        EventManager::MissionEvents.OnGameplayMissionEvent.Add(this, [this](MissionEventType t, hub::CarLevel) {
            events.push_back("mission " + std::to_string((int)t));
        });
    }
    // Runs the engine in slices of dt, by default 20 to the second. Passing the same value twice,
    // as in Step(1.0f / 60, 1.0f / 60), advances a single frame.
    void Step(float seconds, float dt = 0.05f) { engine::Runtime::Current().StepSeconds(seconds, dt); }

    std::shared_ptr<EconomyData> economy;
    std::filesystem::path dir_;
};

}  // namespace tradetest
