// The looks of a yard car changed at the town's tuning bay in the real game:
// a wheel model and a spoiler bought stay on the car after the screen
// closes, a wheel only previewed is taken back.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/CarlotRun.h"

namespace {

namespace fs = std::filesystem;

TEST(TuningLooksPlayed, BoughtLooksStayAndAPreviewIsTakenBack) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_tuning_looks_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const carlot_run::Result r = carlot_run::Run(
        {"--headless", "--data-dir", dir.string(), "--scene", "2", "--fixed-dt", "0.05", "--frames", "2500"},
        {{"CARLOT_TIME_URL", "http://127.0.0.1:9/"},
         {"CARLOT_SCRIPTED_UI",
          "tune=open;looks=wheel:3;looks=buy:4;looks=part:5:1;looks=buy:5;looks=wheel:5;tune=close"}});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A preview books nothing; each purchase books what it stores.
    EXPECT_TRUE(std::regex_search(r.output, std::regex(R"(Tuning looks: wheel:3 wheelModel=\d+ spoiler=-1 newTuningSpend=0\b)")))
        << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex(R"(Tuning looks: buy:4 wheelModel=3 spoiler=-1 newTuningSpend=0\b)")))
        << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(Tuning looks: buy:5 wheelModel=3 spoiler=1 newTuningSpend=([0-9.]+))")))
        << r.output;
    EXPECT_GT(std::stof(m[1]), 0);
    EXPECT_TRUE(r.Contains("Tuning: closed wheelModel=3")) << r.output;
    EXPECT_FALSE(r.Contains("(not run)")) << r.output;
    fs::remove_all(dir);
}

}  // namespace
