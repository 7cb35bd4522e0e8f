// The money ledger of the played game: a car haggled from a seller and towed
// home, a tablet from the dealer and the house, played on the real binary, then the game is left by
// the window's close, by SIGTERM, and killed at random moments. After every
// restart the save's cash and what it owns agree with the books of what was
// traded before the last completed save step, and nothing is there twice.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tests/road/RoadRun.h"

namespace fs = std::filesystem;

namespace {

// A started game in the town with its starter cars and the money for the
// house whatever the seller's car costs (the seller is one the cash can pay
// with 30 % of it to spare, and the tow, the tablet and the house take 61 500),
// saved and quit.
const char* kStart = "daynotice;save;menu;newgame;daynotice;cash=200000;save;quit";
// The trades of one day, then the window's close.
const char* kTrades = "continue;daynotice;skills=4;seller;haggle=90,97;tow;dealer;house;wait=2;close";

std::vector<std::string> Headless_MoneyLedgerTest(unsigned seed) {
    return {"--headless", "--dev", "--fixed-dt", "0.02", "--seed", std::to_string(seed)};
}

struct Books {
    double cash = 0;  // with the cents
    std::set<std::string> cars;
    std::map<std::string, float> prices;  // by special id
    std::map<std::string, std::pair<float, float>> spots;  // x, z by special id
    int tablets = 0;
    int house = 0;
    int duplicates = 0;
    int carTax = 0;
};

Books BooksIn(const std::string& dir) {
    Books b;
    auto g = carlot_run::SaveRecordIn(dir);
    if (!g) return b;
    b.cash = g->gameManagerSave->cash + g->gameManagerSave->cashCents / 100.0;
    for (const auto& c : g->officeData->carsData) {
        const std::string id = c.specialID.value_or("");
        if (!b.cars.insert(id).second) ++b.duplicates;
        b.prices[id] = c.buyPrice;
        b.spots[id] = {c.pos.x, c.pos.z};
    }
    b.tablets = g->inventorySave->tabletCount;
    b.house = g->gameManagerSave->isHouseBuy;
    b.carTax = g->taxSave->noAddedCarTax;
    return b;
}

// The prices shown in the control run and where its car stood when bought
// and when towed.
struct Prices {
    double tablet = 0;
    double tow = 0;
    double house = 0;
    std::pair<float, float> bought, towed;
};

float Distance2(std::pair<float, float> a, std::pair<float, float> b) {
    return (a.first - b.first) * (a.first - b.first) + (a.second - b.second) * (a.second - b.second);
}

// What `after` spent since `before`, by what it owns more: every car it
// gained at its price, with the tow fee when it stands where the tow put it,
// the tablet at the dealer's and the house at its sign's.
double Explained(const Books& before, const Books& after, const Prices& p) {
    double spent = 0;
    for (const auto& [id, price] : after.prices) {
        if (before.cars.count(id)) continue;
        spent += price;
        const auto spot = after.spots.at(id);
        if (Distance2(spot, p.towed) < Distance2(spot, p.bought)) spent += p.tow;
    }
    return spent + (after.tablets - before.tablets) * p.tablet + (after.house - before.house) * p.house;
}

// A line every 25 trials of a long sweep, so a stopped run tells how far it got.
void Progress(const char* name, int trial, int trials) {
    static const auto t0 = std::chrono::steady_clock::now();
    if (trial == 0 || trial % 25 != 0) return;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("[ progress ] %s: %d of %d trials, %.0f s\n", name, trial, trials, s);
    std::fflush(stdout);
}

// Starts the game on `dir` with `script` in the test hook `hook` and the
// options `options`; its output goes to `log`.
pid_t StartWith(const std::string& dir, std::vector<std::string> options, const char* hook, const std::string& script,
                const std::string& log) {
    std::vector<std::string> args = {carlot_run::Binary(), "--data-dir", dir};
    for (auto& a : options) args.push_back(std::move(a));
    const std::string clock = road::Clock().Url();
    pid_t child = ::fork();
    if (child != 0) return child;
    ::setenv(hook, script.c_str(), 1);
    ::setenv("CARLOT_TIME_URL", clock.c_str(), 1);
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

pid_t Start(const std::string& dir, const std::string& script, unsigned seed, const std::string& log) {
    std::vector<std::string> options = {"--frames", "200000"};
    for (const auto& a : Headless_MoneyLedgerTest(seed)) options.push_back(a);
    return StartWith(dir, std::move(options), "CARLOT_SCRIPTED_ROAD", script, log);
}

// Lets the started game run `seconds` (or to its end), then kills it.
void KillAfter(pid_t child, double seconds) {
    int status = 0;
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < stopAt && ::waitpid(child, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
}

std::string ReadLog(const std::string& log) {
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class MoneyLedger : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_ledger_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        // The started game every trial begins from, and one uninterrupted
        // trial for the dealer's price and the run's length.
        auto start = road::Run(base(), kStart, Headless_MoneyLedgerTest(5));
        ASSERT_EQ(start.run.exitCode, 0) << start.run.output;
        fs::copy(base(), control(), fs::copy_options::recursive);
        const auto t0 = std::chrono::steady_clock::now();
        auto trades = road::Run(control(), kTrades, Headless_MoneyLedgerTest(7));
        runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ASSERT_EQ(trades.run.exitCode, 0) << trades.run.output;
        controlOutput = trades.run.output;
        prices.tablet = double(road::MoneyLogged(trades.run.output, R"(ScriptedRoad: tablet price shown (.*))"));
        prices.tow = double(road::MoneyLogged(trades.run.output, R"(ScriptedRoad: tow price shown (.*))"));
        ASSERT_GT(prices.tablet, 0) << trades.run.output;
        prices.house = double(road::MoneyLogged(trades.run.output, R"(ScriptedRoad: house price shown (.*))"));
        ASSERT_GT(prices.tow, 0) << trades.run.output;
        ASSERT_GT(prices.house, 0) << trades.run.output;
        const auto steps = road::Parse(trades.run.output);
        for (const auto& st : steps) {
            if (!st.state.contains("car") || st.state["car"].is_null()) continue;
            const std::pair<float, float> at{st.state["car"].value("x", 0.0f), st.state["car"].value("z", 0.0f)};
            if (st.word.rfind("haggle", 0) == 0) prices.bought = at;
            if (st.word == "tow") prices.towed = at;
        }
        ASSERT_GT(Distance2(prices.bought, prices.towed), 25.0f) << "the tow moved the car";
        before = BooksIn(base());
        ASSERT_FALSE(before.cars.empty()) << "the starter cars";
    }
    void TearDown() override {
        for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
            if (e.path().filename().string().rfind("carlot_ledger_" + std::to_string(::getpid()), 0) == 0)
                fs::remove_all(e.path());
    }
    std::string base() const { return dir + "_base"; }
    std::string control() const { return dir + "_control"; }
    // Kills trials at random moments of the run; each must give books that balance.
    // Every other trial counts its moment from the game's load rather than
    // from the start, so that most of those kills fall among the trades.
    void KillTrials(int trials, unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> when(0.0, runSeconds * 1.1);
        int sawTrade = 0;
        for (int i = 0; i < trials; ++i) {
            SCOPED_TRACE("trial " + std::to_string(i));
            const std::string trial = dir + "_kill";
            fs::remove_all(trial);
            fs::copy(base(), trial, fs::copy_options::recursive);
            const std::string log = trial + ".log";
            pid_t child = Start(trial, kTrades, 7, log);
            ASSERT_GT(child, 0);
            int status = 0;
            const double wait = when(rng);
            if (i % 2 == 1) {
                // The window is the control run's length: the trades take less after the load.
                for (int polls = 0; ::waitpid(child, &status, WNOHANG) == 0 && polls < 60000; ++polls) {
                    if (ReadLog(log).find("Game loaded") != std::string::npos) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            KillAfter(child, wait);
            const Books after = BooksIn(trial);
            EXPECT_EQ(after.duplicates, 0);
            EXPECT_NEAR(before.cash - after.cash, Explained(before, after, prices), 0.011)
                << "cash " << before.cash << " -> " << after.cash << "\n"
                << ReadLog(log);
            // The car's tax waits for the week's bill exactly when the car is there.
            EXPECT_EQ(after.carTax > before.carTax, after.cars.size() > before.cars.size());
            if (after.cars.size() > before.cars.size() || after.tablets > before.tablets || after.house > before.house)
                ++sawTrade;
            fs::remove(log);
        }
        std::printf("[ figures  ] %d kills, %d after a trade was written, run %.1f s\n", trials, sawTrade,
                    runSeconds);
    }

    std::string dir;
    std::string controlOutput;
    double runSeconds = 0;
    Prices prices;
    Books before;
};

}  // namespace

TEST_F(MoneyLedger, TheWindowsCloseSavesEverythingTraded) {
    // The uninterrupted trial ended by the close: its last state is the save.
    const auto steps = road::Parse(controlOutput);
    ASSERT_FALSE(steps.empty());
    const auto& last = steps.back();
    ASSERT_EQ(last.word, "close") << controlOutput;
    EXPECT_NE(controlOutput.find("Saving before leaving the town"), std::string::npos);
    const Books after = BooksIn(control());
    EXPECT_EQ(after.duplicates, 0);
    EXPECT_EQ(after.cars.size(), before.cars.size() + 1) << "the haggled car";
    EXPECT_EQ(after.tablets, 1);
    EXPECT_EQ(after.house, 1);
    for (const auto& [id, spot] : after.spots)
        if (!before.cars.count(id)) {
            EXPECT_LT(Distance2(spot, prices.towed), 4.0f) << "saved where the tow put it";
        }
    EXPECT_NEAR(after.cash, last.state.value("cash", 0.0), 0.011);
    EXPECT_NEAR(before.cash - after.cash, Explained(before, after, prices), 0.011);
}

TEST_F(MoneyLedger, SigtermSavesBeforeTheGameGoes) {
    const std::string trial = dir + "_term";
    fs::copy(base(), trial, fs::copy_options::recursive);
    const std::string log = trial + ".log";
    // The trades, then the game stays in town until it is told to stop.
    pid_t child = Start(trial, "continue;daynotice;skills=4;seller;haggle=90,97;tow;dealer;house;wait=600", 7, log);
    ASSERT_GT(child, 0);
    int status = 0;
    bool traded = false;
    for (int i = 0; i < 6000 && !traded && ::waitpid(child, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        traded = ReadLog(log).find("\"step\":\"house\"") != std::string::npos;
    }
    ASSERT_TRUE(traded) << ReadLog(log);
    const auto t0 = std::chrono::steady_clock::now();
    ::kill(child, SIGTERM);
    ::waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_TRUE(WIFEXITED(status)) << ReadLog(log);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = ReadLog(log);
    EXPECT_NE(out.find("Saving before leaving the town"), std::string::npos) << out;
    const Books after = BooksIn(trial);
    EXPECT_EQ(after.cars.size(), before.cars.size() + 1);
    EXPECT_EQ(after.tablets, 1);
    EXPECT_EQ(after.house, 1);
    EXPECT_NEAR(before.cash - after.cash, Explained(before, after, prices), 0.011);
    std::printf("[ figures  ] SIGTERM to exit: %.2f s\n", seconds);
}

TEST_F(MoneyLedger, KilledAtRandomMomentsTheBooksBalance) { KillTrials(6, 99); }

// The long variant (its own ctest label): two hundred kills.
TEST_F(MoneyLedger, MarathonTwoHundredKills) { KillTrials(200, 1234); }

namespace {

// The junkyard's trades from a new game: the hammer (50) and a catalogue
// look (250) from the dealer, a wreck beaten to scrap, the pieces picked up
// and sold to the man at 15 each, then a save. Killed at random moments,
// every save is one of the states between those steps: cash and what is
// held move together, and sold metal never comes back.
const char* kJunk = "junk=yard;junk=dealer;junk=buyhammer;junk=catalogue;junk=close;junk=hit=30;junk=pick;junk=sell;junk=save";

std::vector<std::string> JunkOptions() {
    return {"--headless", "--frames", "900", "--fixed-dt", "0.05", "--seed", "3"};
}

void JunkyardKills(int trials, unsigned seed) {
    const std::string dir = (fs::temp_directory_path() / ("carlot_ledger_junk_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    const auto t0 = std::chrono::steady_clock::now();
    auto control = carlot_run::Run([&] {
        auto o = JunkOptions();
        o.insert(o.begin(), {"--data-dir", dir});
        return o;
    }(), {{"CARLOT_TIME_URL", road::Clock().Url()}, {"CARLOT_SCRIPTED_UI", kJunk}});
    const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(control.exitCode, 0) << control.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(control.output, m, std::regex(R"(Junkyard: hammer cash=(\d+)->)"))) << control.output;
    const double start = std::stod(m[1]);
    ASSERT_TRUE(std::regex_search(control.output, m, std::regex(R"(Junkyard: picked (\d+) metal=)"))) << control.output;
    const int picked = std::stoi(m[1]);
    ASSERT_GT(picked, 0);
    auto whole = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(whole);
    EXPECT_DOUBLE_EQ(whole->gameManagerSave->cash, start - 300 + 15.0 * picked) << "the control's books";

    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> when(0.0, runSeconds * 1.1);
    int saved = 0;
    int seen[3] = {0, 0, 0};  // before the hammer, holding, sold
    for (int i = 0; i < trials; ++i) {
        SCOPED_TRACE("trial " + std::to_string(i));
        fs::remove_all(dir);
        const std::string log = dir + ".log";
        pid_t child = StartWith(dir, JunkOptions(), "CARLOT_SCRIPTED_UI", kJunk, log);
        ASSERT_GT(child, 0);
        KillAfter(child, when(rng));
        auto g = carlot_run::SaveRecordIn(dir);
        if (!g || !g->gameManagerSave || !g->inventorySave) continue;  // killed before the new game was written
        ++saved;
        const double cash = g->gameManagerSave->cash + g->gameManagerSave->cashCents / 100.0;
        const int hammers = g->inventorySave->hammerCount, metal = g->inventorySave->metalCount;
        const std::string books = "cash " + std::to_string(cash) + " hammers " + std::to_string(hammers) + " metal " +
                                  std::to_string(metal) + "\n" + ReadLog(log);
        ASSERT_LE(hammers, 1) << books;
        ASSERT_LE(metal, picked) << books;
        ++seen[hammers == 0 ? 0 : metal > 0 || cash <= start - 50 ? 1 : 2];
        if (hammers == 0) {
            EXPECT_DOUBLE_EQ(cash, start) << books;
            EXPECT_EQ(metal, 0) << books;
        } else if (metal > 0 || cash <= start - 50) {
            // Before the sale: the hammer, maybe the catalogue look, the metal still held.
            EXPECT_TRUE(cash == start - 50 || cash == start - 300) << books;
        } else {
            // After the sale: no metal, and its price in whole pieces.
            const double sale = cash - (start - 300);
            EXPECT_EQ(std::fmod(sale, 15.0), 0.0) << books;
            EXPECT_LE(sale, 15.0 * picked) << books;
        }
        fs::remove(log);
    }
    fs::remove_all(dir);
    std::printf("[ figures  ] junkyard: %d kills, %d left a save (%d before the hammer, %d holding, %d sold), run %.1f s\n",
                trials, saved, seen[0], seen[1], seen[2], runSeconds);
}

TEST(MoneyLedgerJunkyard, KilledAtRandomMomentsEverySaveIsOneStepOfTheTrades) { JunkyardKills(6, 17); }

TEST(MoneyLedgerJunkyard, MarathonTwoHundredKills) { JunkyardKills(200, 4321); }

}  // namespace

namespace {

// The service shops from a new game in the town: a car repaired, washed,
// refuelled and painted. Every service books its price on the cash and on
// the car's expenses at once, so in every save, killed at any moment, the
// money gone is what the cars' expenses say.
struct Serviced {
    double spent = 0, expenses = 0;
    std::string cars;  // what the save holds, for the failure's message
};

std::optional<Serviced> ServicedIn(const std::string& dir) {
    auto g = carlot_run::SaveRecordIn(dir);
    if (!g || !g->gameManagerSave || !g->officeData) return std::nullopt;
    Serviced s;
    s.spent = GameManagerSave::kDefaultCash - (g->gameManagerSave->cash + g->gameManagerSave->cashCents / 100.0);
    for (const auto& c : g->officeData->carsData) {
        s.expenses += c.expenseIncurred;
        s.cars += c.specialID.value_or("-") + " expense " + std::to_string(c.expenseIncurred) + " damage " +
                  std::to_string(c.damageValue) + "; ";
    }
    s.cars += "repair " + std::to_string(g->gameManagerSave->RepairCarIsInProgress) + " of " +
              g->gameManagerSave->RepairCarSpecialID;
    return s;
}

void ServiceKills(int trials, unsigned seed) {
    const std::string dir = (fs::temp_directory_path() / ("carlot_ledger_svc_" + std::to_string(::getpid()))).string();
    const std::vector<std::string> options = {"--headless", "--scene", "2", "--fixed-dt", "0.05", "--frames", "5000"};
    fs::remove_all(dir);
    const auto t0 = std::chrono::steady_clock::now();
    auto all = options;
    all.insert(all.begin(), {"--data-dir", dir});
    auto control =
        carlot_run::Run(all, {{"CARLOT_TIME_URL", road::Clock().Url()}, {"CARLOT_SCRIPTED_UI", "svc=day"}});
    const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(control.exitCode, 0) << control.output;
    ASSERT_TRUE(control.Contains("ServiceDay: paint price=")) << control.output;
    const auto whole = ServicedIn(dir);
    ASSERT_TRUE(whole);
    EXPECT_GT(whole->spent, 1500) << "the four services in the save";
    // Fuel is paid a little every frame out of a float cash: a little rounding.
    EXPECT_NEAR(whole->spent, whole->expenses, 1.0);

    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> when(0.0, runSeconds * 1.1);
    int paid = 0;
    for (int i = 0; i < trials; ++i) {
        SCOPED_TRACE("trial " + std::to_string(i));
        fs::remove_all(dir);
        const std::string log = dir + ".log";
        pid_t child = StartWith(dir, options, "CARLOT_SCRIPTED_UI", "svc=day", log);
        ASSERT_GT(child, 0);
        KillAfter(child, when(rng));
        const auto s = ServicedIn(dir);
        if (!s) continue;  // killed before the new game was written
        if (s->spent > 0.5) ++paid;
        EXPECT_NEAR(s->spent, s->expenses, 1.0) << s->cars << "\n" << ReadLog(log);
        fs::remove(log);
    }
    fs::remove_all(dir);
    std::printf("[ figures  ] services: %d kills, %d saves after a service was paid, run %.1f s\n", trials, paid,
                runSeconds);
}

TEST(MoneyLedgerServices, KilledAtRandomMomentsTheCashPaidIsTheCarsExpenses) { ServiceKills(6, 23); }

TEST(MoneyLedgerServices, MarathonTwoHundredKills) { ServiceKills(200, 2345); }

}  // namespace

namespace {

// A run whose only trades are cars bought at the price it logs (`bought`,
// its first group) and fees that leave nothing behind. Killed at any moment,
// the save's cash with the prices of the cars bought is one of `purses` (of
// the uninterrupted run's own such sum), and every car is there once.
struct PurseRun {
    const char* name;
    std::vector<std::string> options;
    std::string script;
    std::string bought;
    std::function<std::vector<double>(double, const std::string&)> purses;  // of the whole run's sum and log
};

void PurseKills(const PurseRun& run, int trials, unsigned seed) {
    const std::string dir =
        (fs::temp_directory_path() / ("carlot_ledger_" + std::string(run.name) + "_" + std::to_string(::getpid())))
            .string();
    const std::regex bought(run.bought);
    // The prices of the cars bought as the uninterrupted run logged them: a
    // killed run may lose its last log lines, though its save holds the car.
    std::set<long> prices;
    auto logged = [&](const std::string& output) {
        for (auto it = std::sregex_iterator(output.begin(), output.end(), bought); it != std::sregex_iterator(); ++it)
            prices.insert(std::stol((*it)[1]));
    };
    // The cash with the price of every car bought.
    std::string held;  // the saved cars, for a failure's message
    auto books = [&](const std::string& output, double& total, int& cars) {
        auto g = carlot_run::SaveRecordIn(dir);
        if (!g || !g->gameManagerSave || !g->officeData) return false;
        logged(output);
        total = g->gameManagerSave->cash + g->gameManagerSave->cashCents / 100.0;
        cars = 0;
        std::set<std::string> ids;
        held.clear();
        for (const auto& c : g->officeData->carsData) {
            EXPECT_TRUE(ids.insert(c.specialID.value_or("")).second) << "a car twice";
            if (prices.count(std::lround(c.buyPrice))) total += c.buyPrice, ++cars;
            held += c.name.value_or("-") + " at " + std::to_string(std::lround(c.buyPrice)) + "; ";
        }
        return true;
    };
    fs::remove_all(dir);
    const auto t0 = std::chrono::steady_clock::now();
    auto all = run.options;
    all.insert(all.begin(), {"--data-dir", dir});
    auto control =
        carlot_run::Run(all, {{"CARLOT_TIME_URL", road::Clock().Url()}, {"CARLOT_SCRIPTED_UI", run.script}});
    const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(control.exitCode, 0) << control.output;
    double total = 0;
    int cars = 0;
    ASSERT_TRUE(books(control.output, total, cars));
    EXPECT_EQ(cars, 1) << control.output;
    const std::vector<double> purses = run.purses(total, control.output);
    auto onePurse = [&](double t) {
        for (double p : purses)
            if (std::fabs(t - p) <= 1.0) return true;
        return false;
    };
    EXPECT_TRUE(onePurse(total)) << total;

    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> when(0.0, runSeconds * 1.1);
    int sawCar = 0;
    for (int i = 0; i < trials; ++i) {
        Progress(run.name, i, trials);
        SCOPED_TRACE("trial " + std::to_string(i));
        fs::remove_all(dir);
        const std::string log = dir + ".log";
        pid_t child = StartWith(dir, run.options, "CARLOT_SCRIPTED_UI", run.script, log);
        ASSERT_GT(child, 0);
        KillAfter(child, when(rng));
        const std::string output = ReadLog(log);
        if (!books(output, total, cars)) continue;  // killed before the new game was written
        EXPECT_LE(cars, 1);
        sawCar += cars;
        EXPECT_TRUE(onePurse(total)) << "cash and cars bought " << total << ", cars " << held << "\n" << output;
        fs::remove(log);
    }
    fs::remove_all(dir);
    std::printf("[ figures  ] %s: %d kills, %d saves with the car bought, run %.1f s\n", run.name, trials, sawCar,
                runSeconds);
}

// The auction from a new game in the town: money from the script's purse,
// a ticket (250), a seat and a car won. The run stops some seconds after the
// auction's end and its save: a kill later than that would find the same save.
const PurseRun kAuction{
    "auction",
    {"--headless", "--scene", "2", "--fixed-dt", "0.0333333", "--frames", "6900"},
    "auction=seed=7;auction=day;auction=cash=200000;auction=ticket;auction=sit;auction=start;auction=win;auction=end",
    R"(Auction: won .+ for ([0-9]+) cash)",
    [](double, const std::string& output) {
        EXPECT_NE(output.find("Auction: ended after"), std::string::npos) << "the run ends before the auction\n"
                                                                          << output;
        const double p = GameManagerSave::kDefaultCash;
        return std::vector<double>{p, p + 200000, p + 200000 - 250};
    }};

// The market from a new game: a seller's car inspected for a fee, then
// bought (the script tops the cash up to its price).
const PurseRun kMarket{
    "market",
    {"--headless", "--frames", "900", "--fixed-dt", "0.05", "--seed", "11"},
    "market=fast;market=open;market=talk;market=inspect;market=back;market=buy;market=close;market=save",
    R"(Car bought: .+ for (\d+))",
    [](double whole, const std::string& output) {
        // Before the inspection, after its fee, or after the top-up (and the car).
        const double p = GameManagerSave::kDefaultCash;
        const long fee = road::MoneyLogged(output, R"(Market: inspection fee (\d+))");
        EXPECT_GT(fee, 0) << output;
        return std::vector<double>{p, p - double(fee), whole};
    }};

void AuctionKills(int trials, unsigned seed) { PurseKills(kAuction, trials, seed); }

TEST(MoneyLedgerAuction, KilledAtRandomMomentsTheCashAndTheCarWonAgree) { AuctionKills(3, 29); }

TEST(MoneyLedgerAuction, MarathonTwoHundredKills) { AuctionKills(200, 3456); }

}  // namespace

namespace {

TEST(MoneyLedgerMarket, KilledAtRandomMomentsTheCashAndTheCarBoughtAgree) { PurseKills(kMarket, 6, 31); }

TEST(MoneyLedgerMarket, MarathonTwoHundredKills) { PurseKills(kMarket, 200, 4567); }

}  // namespace

namespace {

// A run of `script` from a new game in the town, once whole and then killed
// at random moments. `whole` checks the uninterrupted run's save and output;
// `killed` checks a killed trial's save (with what its log kept) and tells
// whether the trade had been written; it returns nothing when the trial left
// no save.
struct KillSweep {
    const char* name;
    std::vector<std::string> options;
    std::string script;
    std::function<void(const std::string& dir, const std::string& output)> whole;
    std::function<std::optional<bool>(const std::string& dir, const std::string& output)> killed;
};

void RunKillSweep(const KillSweep& sweep, int trials, unsigned seed) {
    const std::string dir = (fs::temp_directory_path() /
                             ("carlot_ledger_" + std::string(sweep.name) + "_" + std::to_string(::getpid())))
                                .string();
    fs::remove_all(dir);
    const auto t0 = std::chrono::steady_clock::now();
    auto all = sweep.options;
    all.insert(all.begin(), {"--data-dir", dir});
    auto control =
        carlot_run::Run(all, {{"CARLOT_TIME_URL", road::Clock().Url()}, {"CARLOT_SCRIPTED_UI", sweep.script}});
    const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(control.exitCode, 0) << control.output;
    sweep.whole(dir, control.output);
    if (::testing::Test::HasFatalFailure()) return;

    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> when(0.0, runSeconds * 1.1);
    int saved = 0, traded = 0;
    for (int i = 0; i < trials; ++i) {
        Progress(sweep.name, i, trials);
        SCOPED_TRACE("trial " + std::to_string(i));
        fs::remove_all(dir);
        const std::string log = dir + ".log";
        pid_t child = StartWith(dir, sweep.options, "CARLOT_SCRIPTED_UI", sweep.script, log);
        ASSERT_GT(child, 0);
        KillAfter(child, when(rng));
        const auto state = sweep.killed(dir, ReadLog(log));
        if (!state) continue;  // killed before the new game was written
        ++saved;
        traded += *state;
        fs::remove(log);
    }
    fs::remove_all(dir);
    std::printf("[ figures  ] %s: %d kills, %d saves, %d after the trade was written, run %.1f s\n", sweep.name,
                trials, saved, traded, runSeconds);
}

double SavedCash(const GameData& g) { return g.gameManagerSave->cash + g.gameManagerSave->cashCents / 100.0; }

// The office's and the caravan's next levels bought on the decoration
// panel's upgrade page, each with its build time behind the overlay. Killed
// at any moment, the save's cash with the price of every level it holds is
// the money the run started with: a level never stands without its price
// paid, nor a price without its level.
void UpgradeKills(int trials, unsigned seed) {
    auto prices = std::make_shared<std::vector<double>>();
    struct Levels {
        double cash = 0;
        int office = 0, caravan = 0;
    };
    auto levelsIn = [](const std::string& dir) -> std::optional<Levels> {
        auto g = carlot_run::SaveRecordIn(dir);
        if (!g || !g->gameManagerSave || !g->userProgressData || !g->userProgressData->userDecorationData) return {};
        const auto& deco = *g->userProgressData->userDecorationData;
        Levels l;
        l.cash = SavedCash(*g);
        l.office = deco.officeDecorationData ? deco.officeDecorationData->currentLevel : 0;
        l.caravan = deco.caravanDecorationData ? deco.caravanDecorationData->currentLevel : 0;
        return l;
    };
    auto balances = [prices](const Levels& l) {
        const double start = GameManagerSave::kDefaultCash;
        const double before = l.cash + (*prices)[0] * l.office + (*prices)[1] * l.caravan;
        return l.office <= 1 && l.caravan <= 1 && (before == start || before == start + 200000);
    };
    RunKillSweep(
        {"upgrades",
         {"--headless", "--scene", "2", "--fixed-dt", "0.05", "--frames", "1500"},
         "deco=cash=200000;deco=upgrade:0;wait=6;deco=upgrade:1;wait=6;deco=save",
         [&](const std::string& dir, const std::string& output) {
             // The two prices, as the page took them.
             const std::regex paid(R"(ScriptedDecoration: upgrade cash=(\d+)->(\d+))");
             for (auto it = std::sregex_iterator(output.begin(), output.end(), paid); it != std::sregex_iterator(); ++it)
                 prices->push_back(std::stod((*it)[1]) - std::stod((*it)[2]));
             ASSERT_EQ(prices->size(), 2u) << output;
             ASSERT_GT((*prices)[0], 0);
             ASSERT_GT((*prices)[1], 0);
             const auto whole = levelsIn(dir);
             ASSERT_TRUE(whole);
             EXPECT_EQ(whole->office, 1);
             EXPECT_EQ(whole->caravan, 1);
             EXPECT_TRUE(balances(*whole)) << whole->cash;
         },
         [&](const std::string& dir, const std::string& output) -> std::optional<bool> {
             const auto l = levelsIn(dir);
             if (!l) return {};
             EXPECT_TRUE(balances(*l)) << "cash " << l->cash << " office level " << l->office << " caravan level "
                                       << l->caravan << "\n"
                                       << output;
             return l->office + l->caravan > 0;
         }},
        trials, seed);
}

TEST(MoneyLedgerUpgrades, KilledAtRandomMomentsEveryLevelIsPaidForAndEveryPriceBuiltOn) { UpgradeKills(6, 37); }

TEST(MoneyLedgerUpgrades, MarathonTwoHundredKills) { UpgradeKills(200, 5678); }

// The week's books: a credit of 10 000 from the bank's tablet screen on the
// Sunday of the first week, a night in the caravan bed, and Monday's bill
// (the credit's instalment and the office tax) collected on waking. Killed
// at any moment, the save's cash is the start, the start with the credit, or
// that less the bill; the credit owed says which, and the new day is never
// written without its bill paid, nor the bill without its day.
struct Week {
    double cash = 0;
    int requested = 0, owed = 0, day = 0, taxDue = 0;
};

std::optional<Week> WeekIn(const std::string& dir) {
    auto g = carlot_run::SaveRecordIn(dir);
    if (!g || !g->gameManagerSave || !g->bankSave || !g->timeSave || !g->taxSave) return {};
    Week w;
    w.cash = SavedCash(*g);
    w.requested = g->bankSave->requestTotalPayment;
    w.owed = g->bankSave->totalPayment;
    w.day = g->timeSave->totalDay;
    w.taxDue = g->taxSave->bankTax + g->taxSave->officeTax + g->taxSave->carTax + g->taxSave->employeeTax;
    return w;
}

void BooksKills(int trials, unsigned seed) {
    auto bill = std::make_shared<double>(0);
    const double start = GameManagerSave::kDefaultCash, credit = 10000;
    auto check = [bill, start, credit](const Week& w, const std::string& output) {
        const std::string books = "cash " + std::to_string(w.cash) + " credit " + std::to_string(w.requested) + "/" +
                                  std::to_string(w.owed) + " day " + std::to_string(w.day) + " tax due " +
                                  std::to_string(w.taxDue) + "\n" + output;
        EXPECT_EQ(w.taxDue, 0) << books;
        if (w.requested == 0) {
            EXPECT_EQ(w.owed, 0) << books;
            EXPECT_DOUBLE_EQ(w.cash, start) << books;
            EXPECT_LE(w.day, 7) << books;
        } else if (w.owed == w.requested) {
            EXPECT_DOUBLE_EQ(w.cash, start + credit) << books;
            EXPECT_EQ(w.day, 7) << "a new Monday without its bill\n" << books;
        } else {
            EXPECT_DOUBLE_EQ(w.owed, w.requested * 0.75) << books;
            EXPECT_DOUBLE_EQ(w.cash, start + credit - *bill) << books;
            EXPECT_EQ(w.day, 8) << books;
        }
    };
    RunKillSweep({"books",
                  {"--headless", "--scene", "2", "--fixed-dt", "0.05", "--frames", "2000"},
                  "books=day:7;books=credit:10000;books=sleep;books=startday;books=save",
                  [&](const std::string& dir, const std::string& output) {
                      std::smatch m;
                      ASSERT_TRUE(std::regex_search(output, m, std::regex(R"(ScriptedBooks: sleep cash=(\d+) day=8)")))
                          << output;
                      *bill = start + credit - std::stod(m[1]);
                      // The instalment is a quarter of the credit with its interest; the office tax comes on top.
                      EXPECT_GT(*bill, credit * 1.1 / 4) << output;
                      const auto w = WeekIn(dir);
                      ASSERT_TRUE(w);
                      EXPECT_EQ(w->day, 8);
                      EXPECT_GT(w->requested, w->owed);
                      check(*w, output);
                  },
                  [&](const std::string& dir, const std::string& output) -> std::optional<bool> {
                      const auto w = WeekIn(dir);
                      if (!w) return {};
                      check(*w, output);
                      return w->requested > 0;
                  }},
                 trials, seed);
}

TEST(MoneyLedgerBooks, KilledAtRandomMomentsTheCreditTheNightAndTheBillAgree) { BooksKills(6, 41); }

TEST(MoneyLedgerBooks, MarathonTwoHundredKills) { BooksKills(200, 6789); }

// A yard car posted on the tablet's sale site and sold to the customer who
// comes for it. Killed at any moment, the save holds the car and the old
// cash, or neither the car nor its price missing from the cash.
struct Yard {
    double cash = 0;
    std::set<std::string> cars;
    int duplicates = 0;
};

std::optional<Yard> YardIn(const std::string& dir) {
    auto g = carlot_run::SaveRecordIn(dir);
    if (!g || !g->gameManagerSave || !g->officeData) return {};
    Yard y;
    y.cash = SavedCash(*g);
    for (const auto& c : g->officeData->carsData)
        if (!y.cars.insert(c.specialID.value_or("")).second) ++y.duplicates;
    return y;
}

void SaleSiteKills(int trials, unsigned seed) {
    auto price = std::make_shared<double>(0);
    auto starters = std::make_shared<std::size_t>(0);
    auto check = [price, starters](const Yard& y, const std::string& output) {
        const std::string books = "cash " + std::to_string(y.cash) + " cars " + std::to_string(y.cars.size()) + "\n" +
                                  output;
        EXPECT_EQ(y.duplicates, 0) << books;
        if (y.cars.size() == *starters) {
            EXPECT_DOUBLE_EQ(y.cash, GameManagerSave::kDefaultCash) << books;
        } else {
            EXPECT_EQ(y.cars.size() + 1, *starters) << books;
            EXPECT_NEAR(y.cash, GameManagerSave::kDefaultCash + *price, 0.011) << books;
        }
    };
    RunKillSweep({"salesite",
                  {"--headless", "--scene", "2", "--fixed-dt", "0.05", "--frames", "2000", "--seed", "5"},
                  // Saved once loaded, so that a kill before the sale finds the game it started.
                  "sell=save;sell=open;tablet=open;tablet=post:3000;sell=visit;sell=talk;sell=sell;sell=save",
                  [&](const std::string& dir, const std::string& output) {
                      ASSERT_TRUE(output.find("Tablet: posted=1") != std::string::npos) << output;
                      const auto y = YardIn(dir);
                      ASSERT_TRUE(y);
                      *price = y->cash - GameManagerSave::kDefaultCash;
                      EXPECT_EQ(long(std::lround(*price)),
                                road::MoneyLogged(output, R"(Car sold: .+ for (\d+))"))
                          << output;
                      *starters = y->cars.size() + 1;
                      check(*y, output);
                  },
                  [&](const std::string& dir, const std::string& output) -> std::optional<bool> {
                      const auto y = YardIn(dir);
                      if (!y || y->cars.empty()) return {};  // before the starter cars were written
                      check(*y, output);
                      return y->cars.size() < *starters;
                  }},
                 trials, seed);
}

TEST(MoneyLedgerSaleSite, KilledAtRandomMomentsTheCarOrItsPriceIsThere) { SaleSiteKills(6, 43); }

TEST(MoneyLedgerSaleSite, MarathonTwoHundredKills) { SaleSiteKills(200, 7890); }

}  // namespace
