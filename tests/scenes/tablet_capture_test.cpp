// Runs the game in a virtual display, takes the tablet in hand, photographs
// the yard, posts the first idle yard car with that photo and checks the
// window capture: the tablet's bezel and light screen in the middle of the
// view, the sale site's list with the posted car's green state bar and its
// photo as the row's thumbnail.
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
    ASSERT_NE(out.find("Tablet: posted=1 price=25000 photos=1"), std::string::npos) << out;
    ASSERT_TRUE(shot.decoded) << "no screenshot written\n" << out;
    const engine::PixelBuffer& img = shot.img;
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    // The model's dark bezel around the screen, and the light screen itself.
    EXPECT_GT(Share(img, 256, 134, 1024, 144, Bezel), 0.8f);
    EXPECT_GT(Share(img, 256, 620, 1024, 640, Bezel), 0.3f);
    EXPECT_GT(Share(img, 280, 520, 1000, 620, Screen), 0.9f);
    // The first row is the posted car: its state bar is green.
    EXPECT_GT(Share(img, 296, 250, 303, 310, Green), 0.8f);
    // Its thumbnail is the photo of the yard: many colours, not a flat slot.
    std::set<unsigned> colours;
    for (int y = 250; y < 310; y += 2)
        for (int x = 312; x < 415; x += 2) {
            const Color32 c = At(img, x, y);
            colours.insert((unsigned)(c.r / 16) << 8 | (unsigned)(c.g / 16) << 4 | (unsigned)(c.b / 16));
        }
    EXPECT_GT(colours.size(), 6u);
    fs::remove_all(dir);
}

}  // namespace
