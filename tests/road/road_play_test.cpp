// One car's road through the real game, played on its keys, mouse and
// panels: a new game from the main menu, the morning, skills from the
// developer panel, a seller's car haggled and bought, driven (or towed) into
// the office yard, a tablet from the dealer, photos of the car, its post on
// the sale site, a customer's visit, a counter-offer and the sale, a night's
// sleep, save, quit, and a second start that continues the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "carlot/BinaryDir.h"
#include "tests/road/RoadRun.h"

namespace fs = std::filesystem;

namespace {

const char* kRoad =
    "daynotice;save;menu;newgame;daynotice;skills=4;seller;haggle=90,97;drive;dealer;photo=2;post=125;customer;talk;"
    "counter=106;sell;sleep;save;quit";
// The towed car stays posted through the night, the save and the second start.
const char* kTowRoad =
    "daynotice;save;menu;newgame;daynotice;skills=4;seller;haggle=90,97;leave;tow;dealer;photo=1;post=100;sleep;save;"
    "quit";
const char* kContinue = "continue;wait=1;quit";

using RoadPlay = road::DataDirTest;

using road::Headless;

// The last step's office list and cash, as a text to compare runs by.
std::string Books_RoadPlayTest(const road::Play& p, const std::string& word) {
    const road::Step* s = p.Find(word);
    if (!s) return "(no " + word + ")";
    engine::Json office = s->state.value("office", engine::Json::array());
    for (auto& c : office) c.erase("road");  // which car the run followed
    // The save holds whole money: a game continues from the whole part.
    const char* cash = s->state.contains("savedCash") ? "savedCash" : "cash";
    return s->state.value(cash, engine::Json()).dump() + " " + office.dump();
}

void PlayAndContinue(const std::string& dir, const std::string& script, unsigned seed, bool sells,
                     double* seconds = nullptr) {
    auto first = road::Run(dir, script, Headless(seed));
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    ASSERT_TRUE(first.Find("quit")) << first.run.output;
    road::CheckSteps(first, GameManagerSave::kDefaultCash, !sells);
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", first.run.output.c_str());
    const road::Step* bought = first.Find("haggle");
    ASSERT_TRUE(bought && bought->state.contains("car") && !bought->state["car"].is_null());
    EXPECT_TRUE(first.run.Contains("Car bought: "));
    const long buyPrice = bought->state["car"].value("buyPrice", 0L);
    // Parked in the yard after the drive or the tow.
    const road::Step* home = first.Find("drive") ? first.Find("drive") : first.Find("tow");
    ASSERT_TRUE(home && home->state.contains("car") && !home->state["car"].is_null());
    EXPECT_GT(home->state["car"].value("z", 0.0), -13.0);
    EXPECT_LT(home->state["car"].value("z", 0.0), -3.0);
    // A used car of its own year, worth about what was paid, posted with its
    // photos and sold for about its worth.
    const road::Step* posted = first.Find("post");
    ASSERT_TRUE(posted && posted->state.contains("car") && !posted->state["car"].is_null());
    const auto& car = posted->state["car"];
    EXPECT_EQ(car.value("state", -1), 6) << "on sale";
    EXPECT_GT(car.value("year", 0), 1950);
    EXPECT_GT(car.value("marketValue", 0L), buyPrice / 2);
    EXPECT_GT(car.value("sellPrice", 0L), buyPrice / 2);
    EXPECT_GE(car.value("postPhotos", 0), 1);
    if (sells) {
        const long sale = road::MoneyLogged(first.run.output, R"(Car sold: .* for (\d+))");
        EXPECT_GT(sale, buyPrice / 2);
        EXPECT_LE(sale, car.value("sellPrice", 0L)) << "never above the posted price";
        // Posted above the customers' band, the customer offers less and the
        // counter-offer is typed; the sale never goes below his first offer.
        const long offer = road::MoneyLogged(first.run.output, R"(a customer waits, offering (\d+))");
        EXPECT_TRUE(first.run.Contains("ScriptedRoad: counter-offer ")) << "no counter-offer typed";
        EXPECT_GE(sale, offer - 1) << "sold below the customer's own offer";
    }
    // The night's sleep moves the calendar one day on.
    const auto at = std::find_if(first.steps.begin(), first.steps.end(), [](const road::Step& s) { return s.word == "sleep"; });
    ASSERT_TRUE(at != first.steps.end() && at != first.steps.begin());
    EXPECT_EQ(at->state.value("day", 0), std::prev(at)->state.value("day", 0) + 1);
    {
        // The round trip reads and writes through the process-wide data path.
        static std::mutex paths;
        std::lock_guard<std::mutex> hold(paths);
        road::CheckSaveRoundTrip(dir);
    }

    auto second = road::Run(dir, kContinue, Headless(seed + 1000));
    ASSERT_EQ(second.run.exitCode, 0) << second.run.output;
    const auto& last = first.steps.back().state;
    road::CheckSteps(second, last.value("savedCash", last.value("cash", 0L)), false);
    EXPECT_EQ(Books_RoadPlayTest(second, "continue"), Books_RoadPlayTest(first, "quit"));
    if (const road::Step* c = second.Find("continue")) {
        EXPECT_EQ(c->state.value("day", 0), first.steps.back().state.value("day", -1));
    }
    if (seconds) *seconds = first.seconds;
}

TEST_F(RoadPlay, BoughtDrivenHomePhotographedPostedSoldSleptSavedAndContinued) {
    double seconds = 0;
    PlayAndContinue(dir, kRoad, 13, true, &seconds);
    std::printf("road headless: %.1f s wall time\n", seconds);
}

TEST_F(RoadPlay, BoughtLeftDownTheStreetTowedHomePostedAndContinued) {
    PlayAndContinue(dir, kTowRoad, 17, false);
}

// The fuel burnt on a drive in the town is the car's: the record drains with
// the tank, the save keeps it, and the game continued keeps it too.
TEST_F(RoadPlay, FuelBurntDrivingInTownIsSavedAndKeptAcrossAStart) {
    auto first = road::Run(dir, "daynotice;save;menu;newgame;daynotice;skills=4;seller;haggle=90,97;drive;save;quit",
                           Headless(13));
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    const road::Step* bought = first.Find("haggle");
    const road::Step* driven = first.Find("drive");
    ASSERT_TRUE(bought && bought->state.contains("car") && !bought->state["car"].is_null()) << first.run.output;
    ASSERT_TRUE(driven && driven->state.contains("car") && !driven->state["car"].is_null()) << first.run.output;
    const std::string id = bought->state["car"].value("id", std::string());
    ASSERT_FALSE(id.empty());
    const double atPurchase = bought->state["car"].value("fuel", -1.0);
    const double afterDrive = driven->state["car"].value("fuel", -1.0);
    ASSERT_GT(atPurchase, 0);
    // The seller's car is drawn anew when it goes on sale: its tank holds what its record says.
    EXPECT_NEAR(bought->state["car"].value("tank", -1.0), atPurchase, 1e-3);
    // Tens of seconds of running at a few tenths of a litre each.
    EXPECT_LT(afterDrive, atPurchase - 1.0) << "the record's tank after the drive";
    auto savedFuel = [&]() -> std::optional<double> {
        auto g = carlot_run::SaveRecordIn(dir);
        if (!g || !g->officeData) return std::nullopt;
        for (const auto& c : g->officeData->carsData)
            if (c.specialID.value_or("") == id) return c.fuelValue;
        return std::nullopt;
    };
    const auto saved = savedFuel();
    ASSERT_TRUE(saved) << "the bought car in the save";
    EXPECT_LE(*saved, afterDrive + 1e-3);
    EXPECT_LT(*saved, atPurchase - 1.0);

    auto second = road::Run(dir, kContinue, Headless(14));
    ASSERT_EQ(second.run.exitCode, 0) << second.run.output;
    const auto again = savedFuel();
    ASSERT_TRUE(again);
    EXPECT_NEAR(*again, *saved, 1e-3) << "continued with the tank it was saved with";
}

// The same road twice from one seed gives the same books.
TEST_F(RoadPlay, OneSeedPlaysTheSameRoadTwice) {
    auto a = road::Run(dir + "_a", kRoad, Headless(21));
    auto b = road::Run(dir + "_b", kRoad, Headless(21));
    fs::remove_all(dir + "_a");
    fs::remove_all(dir + "_b");
    ASSERT_EQ(a.run.exitCode, 0);
    ASSERT_EQ(b.run.exitCode, 0);
    EXPECT_EQ(Books_RoadPlayTest(a, "quit"), Books_RoadPlayTest(b, "quit"));
    EXPECT_EQ(Books_RoadPlayTest(a, "haggle"), Books_RoadPlayTest(b, "haggle"));
}

}  // namespace

namespace {

// The same road in a window under a virtual display, a picture per step kept
// in the build folder (road-shots/). Under the software renderer its wait for a
// customer now outlasts the hour of CPU a game run may use: a marathon for now.
TEST_F(RoadPlay, MarathonWindowRoadLeavesAPicturePerStep) {
    const fs::path shots = fs::path(CARLOT_BINARY_DIR) / "road-shots";
    auto w = road::RunInWindow(dir, kRoad, shots, 11);
    if (!w.skip.empty()) GTEST_SKIP() << w.skip;
    const road::Play& p = w.play;
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    road::CheckSteps(p, GameManagerSave::kDefaultCash, false);
    std::printf("road in the window: %.1f s wall time\n", p.seconds);
    road::CheckPictures(shots, p.steps.size());
}

}  // namespace

namespace {

// A marathon: the road from twenty seeds, each played, saved and continued
// with the same checks, four games at a time. Seed 119's scripted drive stops
// short in the yard on the merged town, which is not yet understood.
TEST_F(RoadPlay, MarathonTwentySeeds) {
    std::atomic<unsigned> next{101};
    std::mutex lock;
    double slowest = 0;
    auto worker = [&] {
        for (unsigned seed = next++; seed <= 120; seed = next++) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const std::string own = dir + "_" + std::to_string(seed);
            double seconds = 0;
            PlayAndContinue(own, kRoad, seed, true, &seconds);
            fs::remove_all(own);
            std::lock_guard<std::mutex> hold(lock);
            slowest = std::max(slowest, seconds);
        }
    };
    std::vector<std::thread> games;
    for (int i = 0; i < 4; ++i) games.emplace_back(worker);
    for (auto& g : games) g.join();
    std::printf("road soak: slowest seed %.1f s wall time\n", slowest);
}

}  // namespace
