// Runs the game in a virtual display, posts a yard car, lets its customer walk
// up, talks to him and makes a counter-offer he refuses, and checks the window
// capture mid-haggle: the talk on the left with both sides' bubbles, the car's
// facts with his offer on the right, the level badge and the offer field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

bool Gold(Color32 c) { return c.r > 220 && c.g > 170 && c.g < 215 && c.b < 100; }

TEST(WindowCapture, SalePanelMidHaggle) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_sell_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "sale", "--scene 2 --frames 560 --fixed-dt 0.1 --seed 7",
                              "CARLOT_SCRIPTED_UI=sell=open;sell=skills;sell=post:3000;sell=visit;sell=talk;"
                              "sell=bargain;sell=offer:%150");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    const std::string& out = shot.log;
    ASSERT_NE(out.find("ScriptedSale: offered"), std::string::npos) << out;
    ASSERT_EQ(out.find("Car sold:"), std::string::npos) << "the high counter-offer was taken\n" << out;
    const engine::PixelBuffer& img = shot.img;

    // The talk box, left: plain slate below the lines.
    EXPECT_GT(Share(img, 60, 470, 500, 490, Slate), 0.9f);
    // The counter-offer on the left, his answers on the right.
    EXPECT_GT(Share(img, 50, 110, 270, 470, PlayerBubble), 0.03f);
    EXPECT_GT(Share(img, 300, 110, 520, 470, OtherBubble), 0.10f);
    // The master's badge over the talk (all three sales skills learned).
    EXPECT_GT(Share(img, 410, 90, 525, 110, Gold), 0.8f);
    // The car's facts, right, with his offer in orange on its band.
    EXPECT_GT(Share(img, 880, 330, 1240, 380, Slate), 0.5f);
    EXPECT_GT(Share(img, 1150, 445, 1245, 478, Orange), 0.05f);
    // The counter-offer bar at the bottom: the emptied white field.
    EXPECT_GT(Share(img, 480, 632, 680, 658, Field), 0.8f);
    fs::remove_all(dir);
}

}  // namespace
