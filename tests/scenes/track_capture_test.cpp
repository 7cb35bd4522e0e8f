// Window captures of the tracks and the lock-picking: the drift loop seen
// from above, the top-speed straight during a launch with its record panel,
// and the lock with the pick in the player's hands at the yard's locked car.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

bool Asphalt(Color32 c) { return c.r > 25 && c.r < 70 && std::abs(c.r - c.g) < 8 && c.b >= c.r && c.b < c.r + 14; }
bool Grass(Color32 c) { return c.g > 80 && c.g > c.r + 20 && c.g > c.b + 20; }
bool Brass(Color32 c) { return c.r > 120 && c.r > c.g + 15 && c.g > c.b + 30; }

fs::path Dir(const char* name) { return fs::temp_directory_path() / (name + std::to_string(::getpid())); }

TEST(WindowCapture, DriftLoopFromAbove) {
    const fs::path dir = Dir("carlot_drift_capture_");
    const Shot shot = Capture(dir, "drift", "--scene 5 --frames 120 --fixed-dt 0.05 --seed 3", "CARLOT_SCRIPTED_UI=track=top");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    ASSERT_NE(shot.log.find("Track hook: top"), std::string::npos) << shot.log;
    // The loop's asphalt ring round the grass infield, both in the upper part above the HUD.
    EXPECT_GT(Share(shot.img, 280, 200, 1000, 540, Asphalt, 3), 0.25f);
    EXPECT_GT(Share(shot.img, 480, 300, 800, 440, Grass, 3), 0.9f);  // the infield
    EXPECT_GT(Share(shot.img, 300, 215, 980, 250, Asphalt, 2), 0.6f);  // the north straight
    fs::remove_all(dir);
}

TEST(WindowCapture, TopSpeedStraightDuringALaunch) {
    const fs::path dir = Dir("carlot_topspeed_capture_");
    const Shot shot =
        Capture(dir, "topspeed", "--scene 4 --frames 200 --fixed-dt 0.05 --seed 3", "CARLOT_SCRIPTED_UI=track=run");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    // The straight ahead fills the middle; the speed record's panel shows top left.
    EXPECT_GT(Share(shot.img, 400, 300, 880, 380, Asphalt, 2), 0.6f);
    EXPECT_GT(Share(shot.img, 30, 140, 240, 195, Slate, 2), 0.5f);
    fs::remove_all(dir);
}

TEST(WindowCapture, LockAndPickAtTheYardsLockedCar) {
    const fs::path dir = Dir("carlot_lockpick_capture_");
    const Shot shot = Capture(dir, "lockpick", "--scene 2 --frames 320 --fixed-dt 0.05 --seed 3", "CARLOT_SCRIPTED_UI=pick=3");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    ASSERT_NE(shot.log.find("Lockpick: picks 3"), std::string::npos) << shot.log;
    // The brass lock in the middle of the view.
    EXPECT_GT(Share(shot.img, 540, 290, 740, 460, Brass, 2), 0.3f);
    fs::remove_all(dir);
}

}  // namespace
