/*
 * Prepares the global state that service code reads, then gives tests short helpers to build an
 * area, spawn a car and drive it in or out. SetUp points storage at a private folder, resets the
 * singletons and installs a known economy and an empty save. Tests then call Enter and Leave,
 * which invoke the trigger callbacks directly, and move game time on with Seconds. Panels
 * requested through the UI event hub are collected in a list, which LastInfo and Opened query, so
 * a refusal can be checked by its message without any real panel.
 */
#pragma once
// A yard with one car template, the economy figures the services price by,
// a current save record and a recorder of the panels the areas open.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "base/hub/UIEvents.h"
#include "cars/CarWorldSupport.h"
#include "cars/car/CarContainer.h"
#include "core/economy/EconomyData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/time/TimerCore.h"
#include "engine/core/Application.h"
#include "engine/resources/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/GameAnalyticsEventManager.h"
#include "services/CarAreaBase.h"
#include "ui/panels/InfoPanel.h"
#include "carlot/SourceDir.h"
#include "core/money/CashCalls.h"

namespace servicetest {

using ID = ICar::CarStateID;

class ServiceWorld : public cartest::CarWorld {
protected:
    // The base world comes up first. The folder name joins the process id and the test name, so
    // test processes running side by side don't share save files.
    void SetUp() override {
        CarWorld::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("carlot_services_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run under the same process id would otherwise be read as this
        // test's data.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
        engine::Localization::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        SaveManager::ResetForTests();
        GameAnalyticsEventManager::ResetForTests();
        economy = std::make_shared<EconomyData>();
        // Tests elsewhere hard-code results worked out from these figures. With the mid speed of
        // 1.5, for example, 15 damage takes 15 / 1.5 = 10 s, so changing a value here shifts their
        // expected prices and times.
        economy->damageBuyPriceDecreasePercent = 1;
        economy->paintBuyPriceDecreasePercent = 1;
        economy->repairDiscountSkillPercent = 15;
        economy->repairLowSpeedSkillPercent = 1;
        economy->repairHighSpeedSkillPercent = 2;
        economy->veryLowRepairSpeed = 2;
        economy->lowRepairSpeed = 1.75f;
        economy->midRepairSpeed = 1.5f;
        economy->highRepairSpeed = 1.25f;
        economy->ultraRepairSpeed = 1;
        economy->auctionUltraRepairSpeed = 0.8f;
        economy->washAreaSkillPercent = 20;
        economy->paintAllSkillPercent = 20;
        economy->polishSkillPercent = 20;
        economy->carWashPrice = 40;
        economy->carPaintPrice = 1500;
        economy->carPolishPrice = 250;
        economy->fuelPrice = 2;
        economy->nosPrice = 50;
        economy->gasDiscountSkillPercent = 0.1f;
        economy->mediumCarLevelPercent = 1;
        economy->highCarLevelPercent = 1.5f;
        economy->lowCarLevelPercent = 0.75f;
        economy->veryLowCarLevelPercent = 0.5f;
        EconomyData::ResetForTests(economy);
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        // Records each request in order and opens nothing. The payload is kept with the panel id,
        // so its contents can be inspected later.
        EventManager::UIEvents.OpenPanelEvent.Add(this, [this](UIEvents::PanelID id, PanelData data) {
            opened.emplace_back(id, std::move(data));
        });
        CashManager::InitCash(100000);
    }
    // The base world is torn down while the economy and the save are still installed; only then
    // are the globals reset.
    void TearDown() override {
        CarWorld::TearDown();
        EconomyData::ResetForTests();
        GameDataHandler::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        SaveManager::ResetForTests();
        // The overload with an error code doesn't throw, so a file that can't be deleted won't
        // fail a test that has passed.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // An area with its trigger and car point, at `at`.
    template <class A>
    A* MakeArea(const char* name, engine::Vector3 at = {}) {
        // The trigger box and the CarTrigger sit on the same child object, which lets a test fetch
        // the box from area->carTrigger. Both links on the area are filled in after AddComponent
        // returns, so they aren't set yet while that call runs.
        auto* go = engine::CreateGameObject(name);
        go->transform()->SetPosition(at);
        auto* trig = engine::CreateGameObject(std::string(name) + " Trigger", go->transform());
        auto* box = trig->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(3, 2, 5));
        box->SetIsTrigger(true);
        auto* point = engine::CreateGameObject(std::string(name) + " CarPoint", go->transform());
        A* area = go->AddComponent<A>();
        area->carTrigger = trig->AddComponent<CarTrigger>();
        area->carParent = point->transform();
        return area;
    }

    // Gives a mid-level car worth 10000 with a special ID unique within the test, "car-1" for the
    // first. Damage and damaged parts are independent: parts = 2 lists part IDs 4 and 5 whatever
    // the damage value is.
    BaseCar* Car(float damage = 0, int parts = 0, float dirt = 0) {
        BaseCar* car = Spawn();
        auto data = car->GetCarData();
        data->specialID = "car-" + std::to_string(++carCount);
        data->marketValue = 10000;
        data->level = CarData::CarLevel::Mid;
        data->damageValue = damage;
        data->damagedParts.clear();
        for (int i = 0; i < parts; ++i)
            data->damagedParts.emplace_back(CarPartController::CarPartID(4 + i), CarPartController::CarPartState::Changed);
        auto& d = car->CarContainer()->carDirtSystem;
        d._dirtValue = dirt;
        d.SetDirty(dirt);
        return car;
    }
    // No physics is involved: the car needn't stand inside the box, and the callback has run by
    // the time this returns.
    static void Enter(CarAreaBase* area, BaseCar* car) {
        area->carTrigger->OnTriggerEnter(car->GetComponent<engine::BoxCollider>());
    }
    static void Leave(CarAreaBase* area, BaseCar* car) {
        area->carTrigger->OnTriggerExit(car->GetComponent<engine::BoxCollider>());
    }
    static ID State(BaseCar* car) { return car->CarStateMachine()->CurrentStateID(); }
    // The default step is about 0.0167 s, so the common Seconds(0.02f) is just long enough for a
    // frame to pass.
    static void Seconds(float s, float dt = 1.0f / 60.0f) { engine::Runtime::Current().StepSeconds(s, dt); }
    // Searches from the newest request back. An InfoPanel entry whose payload has another type is
    // passed over, and an empty string comes back when nothing matches.
    std::string LastInfo() const {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            if (it->first == UIEvents::PanelID::InfoPanel)
                if (auto* info = std::any_cast<InfoPanel::Info>(&it->second)) return info->desc;
        return {};
    }
    int Opened(UIEvents::PanelID id) const {
        int n = 0;
        for (auto& o : opened) n += o.first == id;
        return n;
    }
    // Dereferences the installed game data, so it can be used only between SetUp and TearDown.
    GameManagerSave& Save() { return *GameDataHandler::gameData->gameManagerSave; }

    // Shared with the installed economy, so a test can alter a figure after SetUp and the services
    // will price by the new value.
    std::shared_ptr<EconomyData> economy;
    std::vector<std::pair<UIEvents::PanelID, PanelData>> opened;
    int carCount = 0;
    std::filesystem::path dir_;
};

}  // namespace servicetest
