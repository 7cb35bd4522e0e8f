// Runs the game in a virtual display, talks to a seller in town and makes an
// offer he refuses, and checks the window capture mid-haggle: the talk on the
// left, the car's facts with the asking price on the right, the offer field
// with its button at the bottom.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;


TEST(WindowCapture, BuyPanelMidHaggle) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_buy_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "haggle", "--scene 2 --frames 460 --fixed-dt 0.05 --seed 7",
                              "CARLOT_SCRIPTED_UI=wait=3;learn=trade;talk;bargain;offer=%50");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    const std::string& out = shot.log;
    ASSERT_NE(out.find("ScriptedUi: offered"), std::string::npos) << out;
    ASSERT_EQ(out.find("Car bought:"), std::string::npos) << "the half offer was taken\n" << out;
    const engine::PixelBuffer& img = shot.img;

    // The talk box, left, 760 x 640 units: its bottom strip below the lines is plain slate.
    EXPECT_GT(Share(img, 60, 486, 500, 496, Slate), 0.9f);
    // Bubbles on both sides of the talk: the offer on the left, the answers on the right.
    EXPECT_GT(Share(img, 50, 110, 270, 470, PlayerBubble), 0.03f);
    EXPECT_GT(Share(img, 300, 110, 520, 470, OtherBubble), 0.10f);
    // The car's facts, right, with the asking price in orange on its band.
    EXPECT_GT(Share(img, 880, 160, 1240, 180, Slate), 0.5f);
    EXPECT_GT(Share(img, 1130, 445, 1245, 478, Orange), 0.05f);
    // The offer bar at the bottom: the white field and the orange offer button.
    EXPECT_GT(Share(img, 480, 632, 680, 658, Field), 0.8f);
    EXPECT_GT(Share(img, 712, 632, 835, 658, Orange), 0.7f);
    fs::remove_all(dir);
}

}  // namespace
