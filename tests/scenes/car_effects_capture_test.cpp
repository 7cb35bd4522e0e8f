// Runs the vehicle test scene in a virtual display with the car swung round
// on the hand brake and checks the window capture for the skid marks its
// rear wheels leave on the ground behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

// Rubber on the grass-green ground: far darker than the ground itself.
bool Rubber(Color32 c) { return c.r < 70 && c.g < 75 && c.b < 70; }

TEST(WindowCapture, ADriftLeavesSkidMarksBehindTheCar) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_effects_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "drift", "--scene 6 --frames 80 --fixed-dt 0.05 --seed 1", "CARLOT_SCRIPTED_UI=drift");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    const engine::PixelBuffer& img = shot.img;
    // The camera follows the car from behind on its left: the marks run
    // from the car towards the upper left of the frame.
    EXPECT_GT(Share(img, 230, 290, 520, 360, Rubber), 0.02f);
    // The sky stays clear of them.
    EXPECT_LT(Share(img, 600, 10, 1200, 60, Rubber), 0.001f);
    fs::remove_all(dir);
}

}  // namespace
