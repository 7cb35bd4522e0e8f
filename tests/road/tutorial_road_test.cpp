// A new player's first start, played by the real binary: the new game wakes
// into the tutorial, whose first step counts the yard's trash heaps; with the
// development switch the same start plays without it. Then the whole first
// day to its night, played on the keys, the mouse and typed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "carlot/BinaryDir.h"
#include "tests/road/RoadRun.h"

namespace fs = std::filesystem;

namespace {

using TutorialRoad = road::DataDirTest;

using road::Headless;

// The tutorial's state in a step's "RoadState" line.
std::string StepOf(const road::Play& p, const std::string& word) {
    const road::Step* s = p.Find(word);
    if (!s || !s->state.contains("tutorial")) return "(none)";
    return s->state["tutorial"].value("step", "");
}

TEST_F(TutorialRoad, ANewGameWakesIntoTheTutorialAndTheSwitchLeavesItOut) {
    const struct {
        const char* name;
        const char* skip;
        bool runs;
    } cases[] = {
        {"a new player", "0", true},
        {"the development switch", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        auto p = road::Run(dir, "town;wait=5;lines;wait=1;close", Headless(7),
                           {{"CARLOT_SKIP_TUTORIAL", c.skip}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
        for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
        const road::Step* woke = p.Find("wait");
        ASSERT_TRUE(woke && woke->state.contains("tutorial")) << p.run.output.substr(0, 3000);
        const auto& t = woke->state["tutorial"];
        EXPECT_EQ(t.value("on", 0), c.runs ? 1 : 0);
        if (c.runs) {
            EXPECT_EQ(t.value("step", ""), "CollectTrash");
            // The objective waits under the wake-up line and shows once it is read.
            EXPECT_EQ(t.value("objective", ""), "");
            const road::Step* read = p.Find("wait=1");
            ASSERT_TRUE(read && read->state.contains("tutorial"));
            EXPECT_EQ(read->state["tutorial"].value("objective", ""), "Clear the trash piles around the office (0/5)");
            // A new game's tutorial starts with nothing in the till.
            EXPECT_EQ(woke->state.value("cash", -1L), 0);
        } else {
            EXPECT_EQ(t.value("index", 0), -1);
            EXPECT_GT(woke->state.value("cash", 0L), 0);
        }
    }
}

// The heaps cleared by walking up to each and pressing the interact key,
// then the timed step after them and the sign's step that waits.
TEST_F(TutorialRoad, TheMorningsHeapsAreClearedOnFootAndTheTutorialMovesOn) {
    for (unsigned seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        fs::remove_all(dir);
        auto p = road::Run(dir, "town;wait=4;heaps;wait=2;lines;wait=8;close", Headless(seed),
                           {{"CARLOT_SKIP_TUTORIAL", "0"}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
        for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
        EXPECT_EQ(StepOf(p, "wait=4"), "CollectTrash");
        const road::Step* cleared = p.Find("heaps");
        ASSERT_TRUE(cleared) << p.run.output.substr(0, 3000);
        EXPECT_NE(StepOf(p, "heaps"), "CollectTrash");
        // The sign's step waits for the sign, with no timer to run past it.
        EXPECT_EQ(StepOf(p, "close"), "UpdateSign");
        const road::Step* last = p.Find("close");
        ASSERT_TRUE(last);
        EXPECT_EQ(last->state["tutorial"].value("objective", ""), "Pay for the office sign");
        // The clock stands at the first morning while the tutorial holds it.
        EXPECT_NEAR(last->state.value("clock", 0.0), 7.0, 0.05);
        // The lines after the heaps pay what the sign costs (1 000), so the
        // step that waits for it can be done.
        EXPECT_EQ(last->state.value("cash", -1L), 2000);
        EXPECT_TRUE(p.run.Contains("Tutorial step 1: AllTrashCollected"));
    }
}

// The whole first day by input: the heaps, the sign, the bus, a skill, the
// prepared car inspected and bought at its fixed price, driven home, repaired
// with the coins the tutorial gives, backed off the lift, tuned with the
// cheapest kit, parked in the marked spot, photographed and posted from the
// tablet the tutorial hands over, sold to the scripted customer, the free case
// from the shop opened and its prize taken, and the bed to the first night.
// Each "await" word waits for its step and reads the lines shown on the way;
// the words after it do what the step asks.
const char* kTutorialDay =
    "town;await=CollectTrash;heaps;await=UpdateSign;sign=Lot;await=GoNeighborhoodWithFastTravel;bus=1;"
    "await=OpenSkillTreeMenu;learn=trade;await=BuyCar;seller;inspect;await=CarBuyPricePanelShow;haggle=100;"
    "await=NiceDrive;drive;await=CarRepair;service=RepairLift1;repair=hc;await=ModifyCar;"
    "service=TuningBay;tune;await=ParkToOffice;park;await=PutOnSale;photo=1;post=100;await=OnSell;customer;talk;"
    "sell;await=EarnCase;shop;await=OnEarnCase;case;await=Sleep;sleep;wait=12;close";

// Each waited-for step with the objective it shows once its lines are read.
struct Objective {
    const char* step;
    const char* text;
};
constexpr Objective kObjectives[] = {
    {"CollectTrash", "Clear the trash piles around the office (0/5)"},
    {"UpdateSign", "Pay for the office sign"},
    {"GoNeighborhoodWithFastTravel", "Take the bus to the neighbourhood"},
    {"OpenSkillTreeMenu", "Learn your first skill"},
    {"BuyCar", "Find the car for sale"},
    {"CarBuyPricePanelShow", "Buy the car"},
    {"NiceDrive", "Drive the car to your office"},
    {"CarRepair", "Take the car to the repair shop"},
    {"ModifyCar", "Take the car to the tuning shop"},
    {"ParkToOffice", "Park the car at the office"},
    {"PutOnSale", "Post the car for sale on your tablet"},
    {"OnSell", "Sell the car to the customer"},
    {"EarnCase", "Open the shop"},
    {"OnEarnCase", "Open your free case"},
    {"Sleep", "Go to bed"},
};

// The money the day moves, read from the run's log in order: the tutorial's
// grants and every price the player was shown and paid. At every step the
// till and the premium coins must equal what these explain.
struct Ledger {
    long cash = 0, hc = 0;
    bool started = false;
};

long Amount(const std::string& text) { return road::MoneyIn(text); }

void CheckLedger(const road::Play& p) {
    static const struct {
        const char* pattern;
        int cashSign, hcSign;
    } kMoves[] = {
        {R"(Tutorial: \S+ grants (\d+) money)", +1, 0},
        {R"(Tutorial: \S+ grants (\d+) HC)", 0, +1},
        {R"(ScriptedRoad: sign price shown (.*))", -1, 0},
        {R"(ScriptedRoad: bus fare (\d+))", -1, 0},
        {R"(ScriptedRoad: inspection fee (\d+))", -1, 0},
        {R"(Car bought: .* for (\d+))", -1, 0},
        {R"(ScriptedRoad: repair price shown (\d+))", 0, -1},
        {R"(ScriptedRoad: kit price shown (.*))", -1, 0},
        {R"(Car sold: .* for (\d+))", +1, 0},
        {R"(Case prize paid: (\d+) money)", +1, 0},
        {R"(Case prize paid: (\d+) HC)", 0, +1},
    };
    Ledger l;
    std::istringstream in(p.run.output);
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("RoadState: ") != std::string::npos) {
            const auto st = engine::Json::parse(line.substr(line.find("RoadState: ") + 11), nullptr, false);
            if (st.is_discarded() || !st.contains("cash")) continue;
            const std::string word = st.value("step", "");
            SCOPED_TRACE(word);
            const long cash = st["cash"].get<long>();
            const long hc = st.value("hc", 0L);
            if (!l.started) {
                // A new game's tutorial starts with nothing in the till.
                EXPECT_EQ(cash, 0);
                l = {cash, hc, true};
                continue;
            }
            // A customer's offer carries cents; the sale is logged in whole money.
            EXPECT_NEAR(cash, l.cash, 1) << "the till";
            EXPECT_EQ(hc, l.hc) << "the premium coins";
            l.cash = cash;
            ++checked;
            continue;
        }
        if (!l.started) continue;
        for (const auto& m : kMoves) {
            std::smatch hit;
            if (!std::regex_search(line, hit, std::regex(m.pattern))) continue;
            const long v = Amount(hit[1]);
            l.cash += m.cashSign * v;
            l.hc += m.hcSign * v;
        }
    }
    EXPECT_GT(checked, 15) << "the till was checked at every step";
}

// The lines as the run showed them, each with the step that was up then.
std::vector<std::pair<std::string, std::string>> LinesShown(const std::string& output) {
    std::vector<std::pair<std::string, std::string>> lines;
    static const std::regex kStep(R"(Tutorial step \d+: (\w+))"), kLine(R"(Tutorial: line (\S+))");
    std::istringstream in(output);
    std::string step;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, kStep)) step = m[1];
        if (std::regex_search(line, m, kLine)) lines.emplace_back(m[1], step);
    }
    return lines;
}

// Lines that belong to a step: once one comes a step late, every later line does.
struct LineStep {
    const char* line;
    const char* step;
};
constexpr LineStep kLineSteps[] = {
    {"tut_dialogue_vin_1", "EnterVINNumber"},       {"tut_dialogue_expertise_end_1", "ExpertiseEnd"},
    {"tut_dialogue_carbought_1", "CarBuyed"},       {"tut_dialogue_repair_1", "CarRepair"},
    {"tut_dialogue_tuning_1", "ModifyCar"},         {"tut_dialogue_park_1", "ParkToOffice"},
    {"tut_dialogue_parked_1", "ParkedToTheOffice"}, {"tut_dialogue_computer_1", "PutOnSale"},
    {"tut_dialogue_salepost_1", "Customer"},        {"tut_dialogue_customer_1", "OnSell"},
    {"tut_dialogue_earncase_1", "EarnCase"},        {"tut_dialogue_opencase_1", "OnEarnCase"},
    {"tut_dialogue_casereward_1", "WonReward"},
};

// The day's checks on one run: every step reached by input with its
// objective shown, the fixed prices paid, the car sold to the scripted
// customer, the money explained at every word, and the night that ends it.
void CheckTheDay(const road::Play& p, const std::string& dir) {
    for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
    ASSERT_TRUE(p.Find("close")) << p.run.output.substr(p.run.output.size() > 6000 ? p.run.output.size() - 6000 : 0);
    for (const auto& o : kObjectives) {
        SCOPED_TRACE(o.step);
        const road::Step* s = p.Find(std::string("await=") + o.step);
        ASSERT_TRUE(s && s->state.contains("tutorial"));
        EXPECT_EQ(s->state["tutorial"].value("step", ""), o.step);
        EXPECT_EQ(s->state["tutorial"].value("objective", ""), o.text);
    }
    // The tutorial's fixed prices: the prepared car at 7 000, the sign at 1 000.
    EXPECT_EQ(road::MoneyLogged(p.run.output, R"(Car bought: .* for (\d+))"), 7000);
    EXPECT_EQ(road::MoneyLogged(p.run.output, R"(ScriptedRoad: sign price shown (.*))"), 1000);
    // The repair was paid with the coins the tutorial's line gave.
    EXPECT_GT(road::MoneyLogged(p.run.output, R"(ScriptedRoad: repair price shown (\d+))"), 0);
    // A kit was bought with money at the tuning bay.
    EXPECT_GT(road::MoneyLogged(p.run.output, R"(ScriptedRoad: kit price shown (.*))"), 0);
    // The car was driven into the marked spot (x 15, z -7.5 in the yard):
    // between its side lines and off the street, standing with nobody in it.
    if (const road::Step* parked = p.Find("park"); parked && parked->state.contains("car")) {
        const auto& car = parked->state["car"];
        EXPECT_NEAR(car.value("x", 0.0), 15.0, 1.8);
        EXPECT_LT(car.value("z", 0.0), -2.5);
    } else {
        ADD_FAILURE() << "no car at the park word";
    }
    // Posted from the handed-over tablet at the tutorial's price, with its photo.
    if (const road::Step* posted = p.Find("post"); posted && posted->state.contains("car") && !posted->state["car"].is_null()) {
        const auto& car = posted->state["car"];
        EXPECT_EQ(car.value("state", -1), 6) << "on sale";
        EXPECT_EQ(car.value("sellPrice", 0L), 10000);
        EXPECT_GE(car.value("postPhotos", 0), 1);
    } else {
        ADD_FAILURE() << "no car at the post word";
    }
    // The scripted customer pays the posted price, and the car leaves the books.
    EXPECT_EQ(road::MoneyLogged(p.run.output, R"(Car sold: .* for (\d+))"), 10000);
    if (const road::Step* sold = p.Find("sell")) {
        EXPECT_EQ(road::RoadCarsListed(sold->state), 0);
    }
    // The free case came from the shop and its prize was taken.
    EXPECT_TRUE(p.run.Contains("ScriptedRoad: case prize shown ")) << "no case prize";
    EXPECT_EQ(road::MoneyLogged(p.run.output, R"(ScriptedRoad: case prize shown (.*))"),
              road::MoneyLogged(p.run.output, R"(Case prize paid: (\d+))"))
        << "the prize shown is the prize paid";
    // Every line shown once, each on its own step.
    const auto lines = LinesShown(p.run.output);
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = i + 1; j < lines.size(); ++j) {
            EXPECT_NE(lines[i].first, lines[j].first) << "shown twice";
        }
    }
    for (const auto& l : kLineSteps) {
        SCOPED_TRACE(l.line);
        const auto at = std::find_if(lines.begin(), lines.end(), [&l](const auto& shown) { return shown.first == l.line; });
        if (at == lines.end()) {
            ADD_FAILURE() << "never shown";
        } else {
            EXPECT_EQ(at->second, l.step);
        }
    }
    CheckLedger(p);
    // The bed ends the day: the next morning, the tutorial done and saved so
    // that a continued game never starts it again.
    const road::Step* slept = p.Find("sleep");
    const road::Step* last = p.Find("close");
    ASSERT_TRUE(slept && last);
    EXPECT_EQ(slept->state.value("day", 0), 2);
    EXPECT_EQ(last->state["tutorial"].value("on", 1), 0);
    EXPECT_TRUE(p.run.Contains("Tutorial step 31: END"));
    // The save is read through the process-wide data path.
    static std::mutex paths;
    std::unique_lock<std::mutex> hold(paths);
    auto saved = carlot_run::SaveRecordIn(dir);
    hold.unlock();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->isTutorialDone, 1);
}

const std::vector<std::pair<std::string, std::string>> kTutorialOn = {{"CARLOT_SKIP_TUTORIAL", "0"},
                                                                       {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}};

void PlayTheDay(const std::string& dir, unsigned seed) {
    auto p = road::Run(dir, kTutorialDay, Headless(seed), kTutorialOn);
    CheckTheDay(p, dir);
    std::printf("seed %u: the tutorial's day in %.1f s wall time\n", seed, p.seconds);
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "seed %u\n%s\n", seed, p.run.output.c_str());
}

// One seed a test, so that each stays within a couple of minutes.
class TutorialRoadDay : public road::DataDirTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TutorialRoadDay, TheFirstDayIsPlayedByInputToTheFirstNight) { PlayTheDay(dir, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialRoadDay, ::testing::Values(3u, 11u, 29u));

// A player who opens the tablet's web app before the sale site reads the
// line it brings up there, then opens the car's row (whose Open button
// brings up a line too): the post's line still waits for the post, and
// every later line comes on its own step.
TEST_F(TutorialRoad, TheSaleSitesLineReadBeforeTheRowIsOpenedLeavesTheLaterLinesOnTheirSteps) {
    std::string script = kTutorialDay;
    const std::string post = "post=100;";
    const size_t at = script.find(post);
    ASSERT_NE(at, std::string::npos);
    script.replace(at, post.size(), "post=100,web;");
    auto p = road::Run(dir, script, Headless(3), kTutorialOn);
    const size_t read = p.run.output.find("ScriptedRoad: read tut_dialogue_computer_1");
    ASSERT_NE(read, std::string::npos) << "the sale site's line was never read";
    EXPECT_LT(read, p.run.output.find("ScriptedRoad: post price")) << "read only on the post, not before";
    CheckTheDay(p, dir);
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", p.run.output.c_str());
}

// More seeds of the same day, four games at a time.
void PlayTheDayOnSeeds(const std::string& dir, const std::vector<unsigned>& seeds) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < seeds.size(); i = next++) {
            SCOPED_TRACE("seed " + std::to_string(seeds[i]));
            const std::string own = dir + "_" + std::to_string(seeds[i]);
            fs::remove_all(own);
            PlayTheDay(own, seeds[i]);
            fs::remove_all(own);
        }
    };
    std::vector<std::thread> games;
    for (int i = 0; i < 4; ++i) games.emplace_back(worker);
    for (auto& g : games) g.join();
}

TEST_F(TutorialRoad, LongSoakTheFirstDayOnMoreSeeds) { PlayTheDayOnSeeds(dir, {41, 53, 67, 79, 97, 113, 131, 151}); }

// The same day in the window, with a picture after every word.
TEST_F(TutorialRoad, MarathonWindowDayLeavesAPicturePerStep) {
    for (unsigned seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        const fs::path shots = fs::path(CARLOT_BINARY_DIR) / ("tutorial-shots-" + std::to_string(seed));
        fs::remove_all(dir);
        auto w = road::RunInWindow(dir, kTutorialDay, shots, seed, kTutorialOn);
        if (!w.skip.empty()) GTEST_SKIP() << w.skip;
        ASSERT_EQ(w.play.run.exitCode, 0) << w.play.run.output;
        CheckTheDay(w.play, dir);
        road::CheckPictures(shots, w.play.steps.size());
    }
}

}  // namespace
