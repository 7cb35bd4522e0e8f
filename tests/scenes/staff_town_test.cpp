// The office's staff played through with the real binary: a day's trash is
// dropped in the yard, the homeless man is hired through his screen, the
// employee carries every piece to the bin on the town's walking mesh, and a
// bus trip from the office stop to the market costs its price on arrival.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "base/hub/UIEvents.h"
#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

class StaffTown : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_staff_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(StaffTown, TheHiredEmployeeClearsTheYardAndABusTripIsPaidOnArrival) {
    const std::string script = "staff=trash;staff=hire;staff=wait:150;staff=travel:1";
    auto run = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "3600", "--fixed-dt", "0.05", "--seed", "5"},
                               {{"CARLOT_SCRIPTED_UI", script}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Staff: trash=(\d+))"))) << run.output;
    EXPECT_GE(std::stoi(m[1]), 2);
    EXPECT_LE(std::stoi(m[1]), 4);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Staff: hired=1 cash=(\d+))"))) << run.output;
    const int afterHire = std::stoi(m[1]);
    EXPECT_EQ(afterHire, 15000 - 500);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Staff: travelled to=1 at=(-?\d+),(-?\d+) cash=(\d+))")))
        << run.output;
    EXPECT_NEAR(std::stoi(m[1]), 58, 2);
    EXPECT_EQ(std::stoi(m[3]), afterHire - 50);
    EXPECT_NE(run.output.find("Analytics: UIEvents:Area_Click_UI:Point_TravelPoint_Market"), std::string::npos);
    // Every piece went into the bin.
    EXPECT_NE(run.output.find("Staff: left=0"), std::string::npos) << run.output;
}

}  // namespace
