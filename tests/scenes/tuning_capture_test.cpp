// Runs the game in a virtual display, drives the yard car into the tuning
// bay and buys its racing kit, and checks the
// window capture: the kit list on the left with the kit marked fitted, and
// the car under the bay's camera on the right.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

bool Green(Color32 c) {
    return c.g > 170 && c.r < 140 && c.b < 140;
}
bool Paint(Color32 c) {
    return c.r > 150 && c.g > 150 && c.b > 150;
}  // the white car body

TEST(WindowCapture, TuningPanelWithTheCarOnTheBay) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_tuning_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "tuning", "--scene 2 --frames 300 --fixed-dt 0.05 --seed 7",
                              "CARLOT_SCRIPTED_UI=tune=open;tune=racing");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    const std::string& out = shot.log;
    ASSERT_NE(out.find("Tuning: open"), std::string::npos) << out;
    ASSERT_NE(out.find("wheelType=1"), std::string::npos) << "the racing kit was not fitted\n" << out;
    const engine::PixelBuffer& img = shot.img;

    // The kit list, left: its slate bottom margin under the seven rows.
    EXPECT_GT(Share(img, 80, 575, 480, 605, Slate), 0.9f);
    // The racing row (second) says fitted in green.
    EXPECT_GT(Share(img, 260, 250, 340, 272, Green), 0.05f);
    // The car stands on the bay right of the list.
    EXPECT_GT(Share(img, 520, 300, 1100, 580, Paint, 2), 0.15f);
    fs::remove_all(dir);
}

}  // namespace
