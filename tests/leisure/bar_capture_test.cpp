// Window captures of the bar: the card table in the middle of a hand, seen
// through the table camera, and the drunk camera rolled at the counter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

bool Felt(Color32 c) { return c.g > 90 && c.g > c.r + 40 && c.g > c.b + 20; }
bool CardFace(Color32 c) { return c.r > 200 && c.g > 195 && c.b > 170; }
bool ButtonBlue(Color32 c) { return c.b > 80 && c.b > c.r + 25 && c.r > 35 && c.r < 80; }
bool Wood(Color32 c) { return c.r > 60 && c.r > c.b + 30; }

fs::path Dir(const char* name) { return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid())); }

TEST(WindowCapture, CardTableMidHand) {
    const fs::path dir = Dir("carlot_bar_table_");
    const Shot shot = Capture(dir, "table", "--scene 2 --frames 520 --fixed-dt 0.05 --seed 3",
                              "CARLOT_SCRIPTED_UI=bar=door;bar=table;bar=deal");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    ASSERT_NE(shot.log.find("Bar: dealt"), std::string::npos) << shot.log;
    const engine::PixelBuffer& img = shot.img;
    // The felt fills the middle of the table camera's view.
    EXPECT_GT(Share(img, 0, 300, kW, 520, Felt, 4), 0.6f);
    // The player's two cards lie face up in front of him, the dealer's open card across the felt.
    EXPECT_GT(Share(img, 300, 400, 640, 540, CardFace, 2), 0.08f);
    EXPECT_GT(Share(img, 380, 200, 640, 340, CardFace, 2), 0.02f);
    // The totals either side and the hit and stand buttons under them: it is his turn.
    EXPECT_GT(Share(img, 190, 540, 400, 620, Slate, 3), 0.5f);
    EXPECT_GT(Share(img, 880, 540, 1090, 620, Slate, 3), 0.5f);
    EXPECT_GT(Share(img, 470, 636, 810, 668, ButtonBlue, 2), 0.5f);
    fs::remove_all(dir);
}

// The first row from `top` down where the counter's wood shows for three rows running.
int CounterEdge(const engine::PixelBuffer& img, int x, int top, int bottom) {
    for (int y = top; y + 2 < bottom; ++y)
        if (Wood(At(img, x, y)) && Wood(At(img, x, y + 1)) && Wood(At(img, x, y + 2))) return y;
    return -1;
}

TEST(WindowCapture, DrunkCameraRollsTheCounter) {
    const fs::path dir = Dir("carlot_bar_drunk_");
    const Shot shot = Capture(dir, "drunk", "--scene 2 --frames 500 --fixed-dt 0.05 --seed 3",
                              "CARLOT_SCRIPTED_UI=bar=door;bar=beer;bar=drink;bar=freeze=4");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(shot.log, m, std::regex(R"(Bar: frozen roll=(-?[\d.]+) fov=([\d.]+))"))) << shot.log;
    const float roll = std::stof(m[1]);
    ASSERT_GT(std::fabs(roll), 1.0f) << "the seeded roll should be under way";
    // The counter's edge, level in the world, leans on screen by the camera's roll.
    constexpr int kLeft = 150, kRight = 750;
    const int yl = CounterEdge(shot.img, kLeft, 300, 600), yr = CounterEdge(shot.img, kRight, 300, 600);
    ASSERT_GT(yl, 0);
    ASSERT_GT(yr, 0);
    const float lean = std::atan2(float(yl - yr), float(kRight - kLeft)) * 57.2958f;
    EXPECT_NEAR(lean, -roll, 1.5f) << "edge at " << yl << " and " << yr;
    fs::remove_all(dir);
}

}  // namespace
