// The played road with every frame's own main-thread CPU time recorded by the
// real binary (CARLOT_FRAME_CPU): no frame of play takes more than 50 ms of
// the game's CPU. Thread CPU time, so other work on the machine does not count;
// the frame that loads a scene and the one after it are reported apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/road/RoadRun.h"

namespace fs = std::filesystem;

namespace {

struct FrameCpu {
    long frames = -1, worst = -1, over50 = -1;
    double max = -1, loadMax = -1;
};

FrameCpu Parse(const std::string& output) {
    FrameCpu f;
    std::smatch m;
    const std::regex line(R"(FrameCpu: frames=(\d+) max_ms=([0-9.e+-]+) worst_frame=(-?\d+) over_50ms=(\d+) )"
                          R"(load_frames=\d+ load_max_ms=([0-9.e+-]+))");
    if (std::regex_search(output, m, line)) {
        f.frames = std::stol(m[1]);
        f.max = std::stod(m[2]);
        f.worst = std::stol(m[3]);
        f.over50 = std::stol(m[4]);
        f.loadMax = std::stod(m[5]);
    }
    return f;
}

class RoadHitch : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_hitch_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void PlayWithin50ms(const std::string& script, unsigned seed, long minFrames) {
        const fs::path log = fs::path(dir + "_frames.txt");
        auto p = road::Run(dir, script, {"--headless", "--dev", "--fixed-dt", "0.02", "--seed", std::to_string(seed)},
                           {{"CARLOT_FRAME_CPU", log.string()}});
        ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
        ASSERT_TRUE(p.Find("quit")) << p.run.output;
        const FrameCpu f = Parse(p.run.output);
        ASSERT_GE(f.frames, minFrames) << p.run.output;
        EXPECT_EQ(f.over50, 0) << "worst frame " << f.worst << ": " << f.max << " ms of CPU (per-frame list in "
                               << log.string() << ")";
        if (f.over50 == 0) fs::remove(log);
        std::printf("frames %ld, slowest %.2f ms of main-thread CPU; scene loads up to %.1f ms\n", f.frames, f.max,
                    f.loadMax);
    }
    std::string dir;
};

// The road of one car: bought from a seller, driven home, posted, sold, a night slept.
TEST_F(RoadHitch, MarathonPlayedRoadHasNoFrameOver50msOfCpu) {
    PlayWithin50ms("daynotice;save;menu;newgame;daynotice;skills=4;seller;haggle=90,97;drive;dealer;photo=2;"
                   "post=125;customer;talk;counter=106;sell;sleep;save;quit",
                   13, 1000);
}

// Ten minutes in town after the sale as sellers, the market and the auction
// come and go with their cars, then the night and a save.
TEST_F(RoadHitch, MarathonTenMinutesPlayedHaveNoFrameOver50msOfCpu) {
    PlayWithin50ms("daynotice;save;menu;newgame;daynotice;skills=4;seller;haggle=90,97;drive;dealer;photo=2;"
                   "post=125;customer;talk;counter=106;sell;wait=600;sleep;save;quit",
                   19, 30000);
}

}  // namespace
