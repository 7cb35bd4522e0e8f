// The shop played in the real game: a coin pack bought in the main menu with
// the test store's sheet, then a shop car bought for those coins in the town
// through its tier tab and the confirmation; the balances, the office's lists
// and the save left behind match the prices, and a car that the coins do not
// cover asks for nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/CarlotRun.h"

namespace {

namespace fs = std::filesystem;

struct Balances {
    int cash = -1, hvCoin = -1, iapCars = -1, receipts = -1;
};

// The figures of the hook's line "ShopPlay: <what> cash=.. hvCoin=.. iapCars=.. ...".
Balances Line(const std::string& out, const std::string& what) {
    const std::regex re("ShopPlay: " + what + R"( cash=(\d+) hvCoin=(\d+) iapCars=(\d+) caseCars=\d+ receipts=(\d+))");
    std::smatch m;
    Balances b;
    if (std::regex_search(out, m, re))
        b = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    return b;
}

TEST(ShopPlayed, ACoinPackFromTheMenuPaysForAShopCarInTheTown) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_shop_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::pair<std::string, std::string>> offline = {{"CARLOT_TIME_URL", "http://127.0.0.1:9/"}};
    auto env = [&](const std::string& script) {
        auto e = offline;
        e.emplace_back("CARLOT_SCRIPTED_UI", script);
        return e;
    };
    const std::vector<std::string> args = {"--headless", "--data-dir", dir.string(), "--fixed-dt", "0.05",
                                           "--frames", "2500"};

    // A new game starts in the town; without coins the car asks for nothing.
    const carlot_run::Result first = carlot_run::Run(args, env("shop=town:3"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const Balances poor = Line(first.output, "saved town:3");
    EXPECT_EQ(poor.hvCoin, 0) << first.output;
    EXPECT_EQ(poor.iapCars, 0);
    EXPECT_FALSE(first.Contains("Extras:HCCarBuy")) << first.output;
    EXPECT_FALSE(first.Contains("Car purchase:"));

    // The menu's shop: 550 coins (product 5) on the test sheet, then the
    // first shop car (product 3, 250 coins as the remote price list says).
    const carlot_run::Result second = carlot_run::Run(args, env("shop=menu:5;shop=continue;shop=town:3"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const Balances before = Line(second.output, "before menu:5");
    const Balances bought = Line(second.output, "after menu:5");
    ASSERT_GE(before.cash, 0) << second.output;
    EXPECT_EQ(bought.hvCoin, before.hvCoin + 550) << second.output;
    EXPECT_EQ(bought.cash, before.cash);
    EXPECT_EQ(bought.receipts, before.receipts + 1);
    const Balances town = Line(second.output, "after town:3");
    EXPECT_EQ(town.hvCoin, bought.hvCoin - 250) << second.output;
    EXPECT_EQ(town.cash, bought.cash);
    EXPECT_EQ(town.iapCars, 1);
    EXPECT_TRUE(second.Contains("Car purchase: 250hc, product 3, Lamrgoni Veltra")) << second.output;
    EXPECT_TRUE(second.Contains("Analytics: Extras:HCCarBuy:Lamrgoni Veltra"));
    EXPECT_TRUE(second.Contains("Car bought: Lamrgoni Veltra")) << second.output;

    // The save holds the same: the coins, the receipt, the car granted and placed in the yard.
    auto saved = carlot_run::SaveRecordIn(dir.string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->gameManagerSave->hvCoin, town.hvCoin);
    EXPECT_EQ(saved->gameManagerSave->cash, town.cash);
    ASSERT_EQ(saved->gameManagerSave->grantedReceipts.size(), 1u);
    EXPECT_EQ(saved->gameManagerSave->grantedReceipts[0].productId, "carlot.hv_coin_550");
    ASSERT_EQ(saved->officeData->iapCarDatas->size(), 1u);
    EXPECT_EQ(saved->officeData->iapCarDatas->at(0).carId, "CAR_LAMRGONI_VELTRA");
    EXPECT_EQ(saved->officeData->iapCarDatas->at(0).isSpawned, 1);
    int veltras = 0;
    for (const auto& car : saved->officeData->carsData)
        if (car.name && car.name->find("Lamrgoni Veltra") != std::string::npos) ++veltras;
    EXPECT_EQ(veltras, 1);
    // Nothing is left unfinished with the store.
    std::ifstream unfinished(dir / "store-unfinished.json");
    const std::string left((std::istreambuf_iterator<char>(unfinished)), {});
    EXPECT_EQ(left, "[]");
    fs::remove_all(dir);
}

}  // namespace
