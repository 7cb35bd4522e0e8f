/*
 * Supplies a fixture and a fake host for testing tuning sections without the real tuning service.
 * The host answers price and car queries from public fields that a test may overwrite, and turns
 * each command into a counter or a list entry. LooksWorld installs a save, cash and known starting
 * looks, then points the host at its own car, so a test can run a section against the host and
 * compare car, money and recorded calls.
 */
#pragma once
// A stand-in car with wheels, plate textures and body-part holders, and a
// recording host for the wheel, look and body-part sections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cars/CarSystemsSupport.h"
#include "cars/car/TuningCarController.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "services/tuning/TuningSectionHost.h"

namespace looktest {

// The car pointer doesn't own its car and stays null until a fixture sets it.
class Host : public TuningSectionHost {
public:
    ICar* car = nullptr;
    float wheelTuningPrice = 300, lightPrice = 120, platePrice = 80;
    // Indexed by wheel model, in step with wheelHC: model 2 costs 900 in cash or 12 in coins.
    std::vector<float> wheelPrices{0, 400, 900};
    std::vector<int> wheelHC{0, 6, 12};
    HVPaymentInfo info;
    int buyTuning = 0, effects = 0, checkHv = 0;
    std::vector<std::pair<std::string, int>> reports;
    std::vector<int> cameras;

    ICar* TunedCar() const override { return car; }
    float WheelTuningPrice() const override { return wheelTuningPrice; }
    float LightPrice() const override { return lightPrice; }
    float PlatePrice() const override { return platePrice; }
    // A model outside the table costs 0 instead of reading past the end: with three entries, both
    // -1 and 3 give 0.
    float WheelModelPrice(int m) const override {
        return m >= 0 && m < (int)wheelPrices.size() ? wheelPrices[(size_t)m] : 0.0f;
    }
    int WheelModelHCPrice(int m) const override { return m >= 0 && m < (int)wheelHC.size() ? wheelHC[(size_t)m] : 0; }
    const HVPaymentInfo& PaymentInfo() const override { return info; }
    void BuyTuning() override { ++buyTuning; }
    void PlayEffect() override { ++effects; }
    // Keeps the place and the coin amount of each report in call order, so a missing or doubled
    // report shows up in the list.
    void ReportPurchase(const std::string& place, int coins) override { reports.emplace_back(place, coins); }
    void CheckHvPaymentInfos() override { ++checkHv; }
    void ShowPartCamera(int kind) override { cameras.push_back(kind); }
};

class LooksWorld : public systest::CarSystems {
protected:
    // Starts from looks that are all set, so a test can tell a restored value from an untouched
    // one. The four plate textures make types 0 to 3 usable, and the starting type 1 lies inside
    // that range.
    void SetUp() override {
        CarSystems::SetUp();
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        CashManager::InitCash(10000);
        auto& t = car.container.carTuningSystem;
        t.Init(&car);
        t.carPlateData = std::make_shared<CarPlateTextures>();
        for (int i = 0; i < 4; ++i) t.carPlateData->plateTypes.push_back(std::make_shared<engine::Texture2D>(2, 2));
        host.car = &car;
        CarData& d = *car.data;
        d.frontSuspension = d.rearSuspension = 0.3f;
        d.frontCamber = d.rearCamber = 2;
        d.frontExtraTrackWidth = d.rearExtraTrackWidth = 0.05f;
        d.headLightColorHex = "FFFFFF";
        d.plateNumber = "34 AB 12";
        d.plateType = 1;
        d.wheelModelType = 0;
        d.marketValue = 20000;
    }
    // Drops the save before the base is torn down; from here on neither Coins helper may be
    // called, as both dereference it.
    void TearDown() override {
        GameDataHandler::SetGameData(nullptr);
        CarSystems::TearDown();
    }
    // The setter writes straight into the save record, bypassing any purchase logic, and the
    // overload without an argument reads the same field back.
    static void Coins(int n) { GameDataHandler::gameData->gameManagerSave->hvCoin = n; }
    static int Coins() { return GameDataHandler::gameData->gameManagerSave->hvCoin; }
    static float Cash() { return CashManager::cash->cash; }
    static engine::Ref<engine::Button> NewButton(const char* name) {
        return engine::Ref<engine::Button>(engine::CreateGameObject(name)->AddComponent<engine::Button>());
    }
    static engine::Ref<engine::Text> NewText(const char* name) {
        return engine::Ref<engine::Text>(engine::CreateGameObject(name)->AddComponent<engine::Text>());
    }
    // Restore, cash and premium buttons as (interactable) flags.
    template <class Buttons>
    static std::vector<bool> States(const Buttons& b) {
        return {b.restore->interactable, b.buy->interactable, b.premium->interactable};
    }

    // Holds a pointer to the fixture's car, set in SetUp, so host and car serve the same test
    // only.
    Host host;
};

}  // namespace looktest
