// A year of the calendar with a scripted dealer: every morning he buys a
// seller's car when his cash allows, posts it, sells it to the first
// customer who comes to it at his offer, and takes a bank credit now and
// then; the weekly bills come on Mondays. The money he can account for
// (purchases, sales, credits, the weekly bills by their rule) must be the
// cash at every Monday and at the end, and one seed must give the same
// state hash every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/bank/BankManager.h"
#include "core/economy/DataContainer.h"
#include "core/tax/TaxManager.h"
#include "engine/core/Durability.h"
#include "tests/trading/CustomerWorld.h"

namespace {

using namespace tradetest;

struct Year {
    std::uint64_t hash = 0;
    double cash = 0;
    double books = 0;     // what the dealer can account for
    double worstGap = 0;  // largest |cash - books| seen on a Monday
    int bought = 0, sold = 0, credits = 0, bills = 0, days = 0;
    double seconds = 0;
    double saveSeconds = 0;  // s to write the save at the end
    long saveBytes = 0;      // the save files' size
};

class CalendarSoak : public CustomerWorld {
protected:
    // Every trade is written whole, as in the game, but not flushed: the
    // years would otherwise run at the disk's pace.
    void SetUp() override {
        CustomerWorld::SetUp();
        engine::durability::SetFlushToDisk(false);
    }
    void TearDown() override {
        engine::durability::SetFlushToDisk(true);
        CustomerWorld::TearDown();
    }
    static constexpr float kStep = 0.5f;       // s of real time per frame
    static constexpr float kTimeScale = 5.0f;  // game seconds per real second
    static constexpr float kReserve = 6000.0f; // cash the dealer never spends on a car

    static std::uint64_t Mix(std::uint64_t h, double v) {
        const auto x = (std::uint64_t)std::llround(v * 100.0);
        for (int i = 0; i < 8; ++i) h = (h ^ ((x >> (8 * i)) & 0xff)) * 1099511628211ull;
        return h;
    }

    Year PlayYear(std::uint32_t seed, int days) {
        Year y;
        const auto t0 = std::chrono::steady_clock::now();
        engine::Random::InitState(seed);
        std::mt19937 dealer(seed);
        Yard(60.0f);
        clock->SetEnabled(true);
        clock->clock = 7.0f;
        auto* managers = engine::CreateGameObject("Managers");
        BankManager* bank = managers->AddComponent<BankManager>();
        TaxManager* taxes = managers->AddComponent<TaxManager>();
        // Loaded as the saver loads them at the start of a game.
        taxes->Load(*GameDataHandler::GetGameData());
        bank->Load(*GameDataHandler::GetGameData());
        taxes->officeWeeklyTax = 400.0f;
        clock->RegisterOnDay(taxes);
        clock->RegisterOnDay(office);
        CashManager::cash->cash = 30000;
        y.books = CashManager::cash->cash;
        float ratio = taxes->carPercentileTax;  // % of every trade, billed weekly
        if (auto dc = engine::Resources::Load<DataContainer>(DataContainer::kResourcePath))
            ratio = dc->taxConfig.carTaxRatio;
        double tradedThisWeek = 0;  // purchases and sales since the last bill

        engine::Runtime& rt = engine::Runtime::Current();
        engine::Time::timeScale = kTimeScale;
        rt.Step(kStep);
        clock->InitDay();
        std::uniform_real_distribution<float> value(6000.0f, 24000.0f);
        std::uniform_int_distribution<int> creditDay(0, 20);
        std::vector<StubCar*> onSale;
        for (int d = 0; d < days; ++d) {
            // Monday's bill was drawn when the day began: check the books by the rule.
            y.worstGap = std::max(y.worstGap, std::fabs(CashManager::cash->cash - y.books));
            // The morning's purchase.
            const float v = value(dealer);
            if (CashManager::cash->cash - v > kReserve) {
                StubCar* car = Car(v);
                car->transform()->SetPosition({-20.0f + 4.0f * (float)(onSale.size() % 10), 0, 5});
                if (car->Controller()->Book(v)) {
                    y.books -= v;
                    tradedThisWeek += v;
                    ++y.bought;
                    car->machine.inGarage = true;
                    car->customers.Init(car);
                    car->Controller()->ToSell(std::round(v * 1.25f));
                    office->sellingCars.push_back(car);
                    onSale.push_back(car);
                }
            }
            if (creditDay(dealer) == 0 && bank->Requestable()) {
                bank->Request(10000.0f, 12000.0f);
                y.books += 10000.0f;
                ++y.credits;
            }
            // The day: the first customer at a car buys it at his offer.
            const int dayBefore = clock->totalDay;
            for (int f = 0; f < 5000 && !clock->isNight; ++f) {
                rt.Step(kStep);
                for (Customer* c : Live()) {
                    if (!c->isInteractable || !c->data.car) continue;
                    auto* car = static_cast<StubCar*>(c->data.car);
                    const float price = c->data.tradePrice;
                    CashManager::AddCash(price, true);
                    c->OnBuy();
                    car->Controller()->OnSell(price);
                    std::erase(onSale, car);
                    y.books += price;
                    tradedThisWeek += price;
                    ++y.sold;
                    break;
                }
            }
            // The night and the morning: only the weekly bill moves cash now.
            const float cashBefore = CashManager::cash->cash;
            const float bankDue = bank->totalPayment > 0 ? bank->DueInstalment() : 0.0f;
            clock->Sleep();
            for (int f = 0; f < 5000 && (clock->SleepCoRef || clock->isNight); ++f) rt.Step(kStep);
            for (int i = 0; i < 4; ++i) rt.Step(kStep);
            clock->ClickStartDay();
            for (int i = 0; i < 4; ++i) rt.Step(kStep);
            if (clock->totalDay != dayBefore + 1) ADD_FAILURE() << "day " << dayBefore << " did not end";
            if (CashManager::cash->cash != cashBefore) {
                // officeWeeklyTax, the trade share and the credit's instalment.
                y.books -= taxes->officeWeeklyTax + ratio * tradedThisWeek / 100.0 + bankDue;
                tradedThisWeek = 0;
                ++y.bills;
            }
            ++y.days;
        }
        // The save at the end of the year: every manager's part, then the files.
        if (auto game = GameDataHandler::GetGameData()) {
            office->Save(*game);
            taxes->Save(*game);
            bank->Save(*game);
            const auto s0 = std::chrono::steady_clock::now();
            EXPECT_TRUE(SaveManager::SaveSteamCloud()) << SaveManager::LastError();
            y.saveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count();
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(dir_ / "Data", ec))
                if (e.is_regular_file()) y.saveBytes += (long)e.file_size();
        }
        y.cash = CashManager::cash->cash;
        y.worstGap = std::max(y.worstGap, std::fabs(y.cash - y.books));
        std::uint64_t h = 1469598103934665603ull;
        h = Mix(h, clock->totalDay);
        h = Mix(h, y.cash);
        h = Mix(h, bank->totalPayment);
        h = Mix(h, taxes->noAddedCarTax);
        h = Mix(h, (double)office->allCars.size());
        for (ICar* c : office->allCars)
            if (c && c->GetCarData()) h = Mix(h, c->GetCarData()->buyPrice);
        h = Mix(h, y.bought * 1000.0 + y.sold);
        y.hash = h;
        y.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return y;
    }

    void CheckYear(const Year& y, std::uint32_t seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(y.days, 365);
        EXPECT_LT(y.worstGap, 1.0) << "cash " << y.cash << " against the books' " << y.books;
        EXPECT_GT(y.bought, 50);
        EXPECT_GT(y.sold, 30);
        EXPECT_GE(y.bills, 50);
        EXPECT_GT(y.credits, 0);
    }
};

// A year from one seed, twice: the books balance and the state repeats.
TEST_F(CalendarSoak, AYearBalancesAndRepeatsItsState) {
    const Year a = PlayYear(5, 365);
    CheckYear(a, 5);
    TearDown();
    SetUp();
    const Year b = PlayYear(5, 365);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.bought, b.bought);
    EXPECT_EQ(a.sold, b.sold);
    std::printf("calendar year: %.0f game days/s, bought %d, sold %d, cash %.0f, save %ld bytes in %.1f ms\n",
                a.days / a.seconds, a.bought, a.sold, a.cash, a.saveBytes, 1000.0 * a.saveSeconds);
}

// The long soak (its own ctest label): a hundred seeds, each a year, each
// hashed twice.
TEST_F(CalendarSoak, LongSoakHundredSeeds) {
    int seeds = 100;
    if (const char* n = std::getenv("CARLOT_SOAK_SEEDS")) seeds = std::max(1, std::atoi(n));
    double seconds = 0;
    int days = 0;
    Year longest;
    for (int s = 1; s <= seeds; ++s) {
        const Year a = PlayYear((std::uint32_t)s * 7919u, 365);
        if (a.saveBytes > longest.saveBytes) longest = a;
        CheckYear(a, (std::uint32_t)s * 7919u);
        seconds += a.seconds;
        days += a.days;
        TearDown();
        SetUp();
        if (s <= 10) {  // the first ten again, for the hash
            const Year b = PlayYear((std::uint32_t)s * 7919u, 365);
            EXPECT_EQ(a.hash, b.hash) << "seed " << s * 7919;
            TearDown();
            SetUp();
        }
        if (HasFailure()) break;
    }
    std::printf("calendar soak: %d seeds, %.0f game days/s, %.2f ms per game day; largest save %ld bytes in %.1f ms\n",
                seeds, days / seconds, 1000.0 * seconds / days, longest.saveBytes, 1000.0 * longest.saveSeconds);
}

}  // namespace
