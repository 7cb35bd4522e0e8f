// Runs the game in a virtual display, takes the tablet in hand, photographs
// the yard, posts the first idle yard car with that photo (clicking through
// the screen on the model) and checks the window capture: the tablet's bezel
// all round its light screen in the middle of the view, the sale site's list
// drawn on that screen with the posted car's green state bar and its photo as
// the row's thumbnail, and the pointing hand over the screen where the
// pointer rests (the display's middle).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

bool Bezel(Color32 c) { return c.r < 40 && c.g < 40 && c.b < 45; }
bool Screen(Color32 c) { return c.r > 225 && c.g > 228 && c.b > 235; }
bool Green(Color32 c) { return c.g > 140 && c.r < 100 && c.b < 120; }
bool Skin(Color32 c) { return c.r > 100 && c.r > c.g && c.g > c.b && c.r - c.b > 25; }

TEST(WindowCapture, TabletSaleSiteWithPostedCar) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_tablet_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "tablet", "--scene 2 --frames 420 --fixed-dt 0.05 --seed 7",
                              "CARLOT_SCRIPTED_UI=tablet=open;tablet=photo;tablet=post:25000");
    if (!shot.skip.empty()) {
        fs::remove_all(dir);
        GTEST_SKIP() << shot.skip;
    }
    const std::string& out = shot.log;
    ASSERT_EQ(shot.exitCode, 0) << out;
    ASSERT_NE(out.find("Tablet photo saved: "), std::string::npos) << out;
    ASSERT_NE(out.find("Tablet: sale app clicked=1"), std::string::npos) << out;
    ASSERT_NE(out.find("Tablet: row clicked=1"), std::string::npos) << out;
    ASSERT_NE(out.find("Tablet: posted=1 price=25000 photos=1"), std::string::npos) << out;
    ASSERT_TRUE(shot.decoded) << "no screenshot written\n" << out;
    const engine::PixelBuffer& img = shot.img;
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    // The model's dark bezel on all four sides, and the light screen inside it.
    EXPECT_GT(Share(img, 256, 134, 1024, 148, Bezel), 0.8f);
    EXPECT_GT(Share(img, 256, 628, 1024, 640, Bezel), 0.8f);
    EXPECT_GT(Share(img, 256, 160, 275, 620, Bezel), 0.8f);
    EXPECT_GT(Share(img, 1005, 160, 1024, 620, Bezel), 0.8f);
    EXPECT_GT(Share(img, 300, 500, 580, 600, Screen), 0.9f);
    EXPECT_GT(Share(img, 760, 500, 980, 600, Screen), 0.9f);
    // The first row is the posted car: its state bar is green.
    EXPECT_GT(Share(img, 302, 255, 308, 315, Green), 0.8f);
    // The hand's finger rises to the pointer in the middle.
    EXPECT_GT(Share(img, 636, 385, 650, 430, Skin), 0.7f);
    // Its thumbnail is the photo of the yard: many colours, not a flat slot.
    std::set<unsigned> colours;
    for (int y = 255; y < 312; y += 2)
        for (int x = 320; x < 415; x += 2) {
            const Color32 c = At(img, x, y);
            colours.insert((unsigned)(c.r / 16) << 8 | (unsigned)(c.g / 16) << 4 | (unsigned)(c.b / 16));
        }
    EXPECT_GT(colours.size(), 6u);
    fs::remove_all(dir);
}

}  // namespace
