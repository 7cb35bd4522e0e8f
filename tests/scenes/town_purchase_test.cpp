// A player buys a seller's car in town with the real binary: he talks to the
// seller, two offers are refused, the third is taken; the car is the office's,
// the cash and the car tax are booked, and a second start loads them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "model/save/GameData.h"
#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

class TownPurchase : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_purchase_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

int Count_TownPurchaseTest(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(TownPurchase, HaggledCarIsTheOfficesAfterSaveAndReload) {
    const std::string script = "learn=trade;talk;bargain;offer=%50;offer=%70;offer=%97;wait=1;save";
    // Seed 1: a seller who takes the third offer.
    auto run = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "1600", "--fixed-dt", "0.05", "--seed", "1"},
                               {{"CARLOT_SCRIPTED_UI", script}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(Count_TownPurchaseTest(run.output, "ScriptedUi: offered"), 3) << run.output;
    std::smatch m;
    static const std::regex bought(R"(Car bought: (.+) for (\d+))");
    ASSERT_TRUE(std::regex_search(run.output, m, bought)) << run.output;
    const std::string name = m[1];
    const int price = std::stoi(m[2]);
    ASSERT_EQ(Count_TownPurchaseTest(run.output, "Car bought:"), 1);
    ASSERT_TRUE(run.Contains("ScriptedUi: save")) << run.output;

    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->officeData && saved->gameManagerSave && saved->taxSave);
    const CarSaveData* car = nullptr;
    for (const auto& c : saved->officeData->carsData)
        if (c.name && *c.name == name && (int)c.buyPrice == price) car = &c;
    ASSERT_NE(car, nullptr) << name << " for " << price << " is not among the office's cars";
    EXPECT_EQ(saved->gameManagerSave->cash, GameManagerSave::kDefaultCash - price);
    // The car tax of the purchase waits for the week's bill.
    EXPECT_GT(saved->taxSave->noAddedCarTax, 0);
    EXPECT_LT(saved->taxSave->noAddedCarTax, price);

    // A second start has the car and the cash.
    auto second = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "300"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(second.Contains("cash " + std::to_string(GameManagerSave::kDefaultCash - price))) << second.output;
    auto again = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(again && again->officeData && again->taxSave);
    EXPECT_EQ(again->taxSave->noAddedCarTax, saved->taxSave->noAddedCarTax);
    int found = 0;
    for (const auto& c : again->officeData->carsData) found += c.name && *c.name == name && (int)c.buyPrice == price;
    EXPECT_EQ(found, 1);
}

}  // namespace
