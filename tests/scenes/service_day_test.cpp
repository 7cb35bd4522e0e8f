// The service shops played in the real game: a damaged, dirty, half-empty
// car repaired, washed, refuelled and painted with each price booked, and a
// repair saved and quit in the middle that the next start finishes by the
// wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>

#include "support/CarlotRun.h"
#include "support/TimeServer.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_services_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A run on the device's clock, or on the network time of `timeUrl`.
carlot_run::Result Play(const fs::path& dir, const std::string& script, int frames,
                        const std::string& timeUrl = "http://127.0.0.1:9/") {
    std::vector<std::pair<std::string, std::string>> env = {{"CARLOT_TIME_URL", timeUrl}};
    if (!script.empty()) env.emplace_back("CARLOT_SCRIPTED_UI", script);
    return carlot_run::Run({"--headless", "--data-dir", dir.string(), "--scene", "2", "--fixed-dt", "0.05",
                            "--frames", std::to_string(frames)},
                           env);
}

TEST(ServiceDay, EveryServiceBooksItsPriceOnTheCashAndTheCar) {
    const fs::path dir = FreshDir("day");
    const carlot_run::Result r = Play(dir, "svc=day", 5000);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::regex booked(R"(ServiceDay: (\w+) price=([0-9.]+) cash=([0-9.]+)->([0-9.]+))");
    std::vector<std::string> services;
    float total = 0;
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), booked); it != std::sregex_iterator(); ++it) {
        const float price = std::stof((*it)[2]), before = std::stof((*it)[3]), after = std::stof((*it)[4]);
        services.push_back((*it)[1]);
        EXPECT_GT(price, 0) << (*it)[1];
        // Fuel is paid a little every frame out of a cash figure near 15 000,
        // where a float step is about 0.001: the charges round a little each.
        EXPECT_NEAR(before - after, price, 0.5f) << (*it)[1];
        total += price;
    }
    EXPECT_EQ(services, (std::vector<std::string>{"repair", "wash", "fuel", "paint"})) << r.output;
    EXPECT_TRUE(r.Contains("ServiceDay: repaired damage=0.000000")) << r.output;
    EXPECT_TRUE(r.Contains("ServiceDay: washed dirt=0.000000")) << r.output;
    const std::regex expense(R"(ServiceDay: end expense=([0-9.]+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, expense)) << r.output;
    EXPECT_NEAR(std::stof(m[1]), total, 0.5f);
    fs::remove_all(dir);
}

TEST(ServiceDay, ARepairSavedAndQuitFinishesByTheWallClockOnTheNextStart) {
    const fs::path dir = FreshDir("quit");
    const carlot_run::Result first = Play(dir, "svc=repairquit", 20000);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(first.Contains("ServiceDay: saved mid-repair")) << first.output;
    auto saved = carlot_run::SaveRecordIn(dir.string());
    ASSERT_TRUE(saved && saved->gameManagerSave);
    EXPECT_TRUE(saved->gameManagerSave->RepairCarIsInProgress);
    const std::string car = saved->gameManagerSave->RepairCarSpecialID;
    EXPECT_FALSE(car.empty());

    // The short repair's end passes while the game is closed: the next start
    // reads a network time a day on.
    const time_server::TimeServer tomorrow(
        time_server::HttpDate(std::chrono::system_clock::now() + std::chrono::hours(24)));
    const carlot_run::Result second = Play(dir, "", 400, tomorrow.Url());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The town loads the owned cars from the save, so the saved car is there to finish.
    EXPECT_FALSE(std::regex_search(second.output, std::regex(R"(no longer owned \(owned:\s*\))")))
        << "the second start found none of the owned cars\n"
        << second.output;
    EXPECT_TRUE(second.Contains("RepairArea: the repair of " + car + " finished while the game was closed"))
        << second.output;
    auto after = carlot_run::SaveRecordIn(dir.string());
    ASSERT_TRUE(after && after->gameManagerSave);
    EXPECT_FALSE(after->gameManagerSave->RepairCarIsInProgress);
    EXPECT_TRUE(after->gameManagerSave->RepairCarSpecialID.empty());
    fs::remove_all(dir);
}

}  // namespace
