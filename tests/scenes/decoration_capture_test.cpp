// Runs the game in a virtual display and checks the office's decoration as
// the window shows it: the computer's upgrade page, the office and caravan
// levels from the decoration camera (each level built differently), the
// camera gliding towards a slot with the slot's swatches shown, and the sign's
// letters lit at night while the yard around them is dark.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

bool Sky(Color32 c) { return c.b > 190 && c.r > 80 && c.r < 150 && c.g > 130 && c.g < 190; }
bool Deck(Color32 c) { return c.r > 100 && c.r < 170 && c.g > 60 && c.g < 120 && c.b < 75 && c.r > c.g + 25; }
bool Bright(Color32 c) { return c.r > 120 && c.g > 120 && c.b > 120; }
bool Dark(Color32 c) { return c.r < 60 && c.g < 60 && c.b < 70; }
bool Cream(Color32 c) { return c.r > 200 && c.g > 190 && c.b > 160 && c.b < c.r; }

struct Played {
    fs::path dir;
    Shot shot;
};

Played Play(const std::string& name, const std::string& script, int frames = 300) {
    Played r;
    r.dir = fs::temp_directory_path() / ("carlot_deco_capture_" + name + "_" + std::to_string(::getpid()));
    r.shot = Capture(r.dir, name, "--scene 2 --frames " + std::to_string(frames) + " --fixed-dt 0.05 --seed 7",
                     "CARLOT_SCRIPTED_UI=" + script);
    return r;
}

#define PLAYED(run)                        \
    SKIP_WITHOUT_CAPTURE((run).shot, (run).dir); \
    ASSERT_TRUE(Ran((run).shot))

TEST(WindowCapture, ComputerUpgradePage) {
    const Played r = Play("computer", "deco=computer");
    PLAYED(r);
    const engine::PixelBuffer& img = r.shot.img;
    // The page's slate box in the middle, the yard's next level lit orange, the levels beyond dimmed.
    EXPECT_GT(Share(img, 180, 170, 420, 230, Slate), 0.6f);
    EXPECT_GT(Share(img, 640, 236, 815, 280, Orange), 0.6f);
    EXPECT_LT(Share(img, 840, 236, 1000, 280, Orange), 0.1f);
    fs::remove_all(r.dir);
}

// Each level is its own build: the office's third has a storey above the
// first's roof line, the caravan's second a wooden deck along its side.
struct LevelCase {
    const char* name;
    const char* script;
    int x0, y0, x1, y1;  // the part of the window that tells the levels apart
    bool (*look)(Color32);
    float atLeast, atMost;  // the share of that look there
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class DecorationLevelCapture : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DecorationLevelCapture, ShowsItsOwnBuild) {
    const LevelCase& c = GetParam();
    const Played r = Play(c.name, c.script);
    PLAYED(r);
    const engine::PixelBuffer& img = r.shot.img;
    // The decoration panel's area actions, orange, on the left.
    EXPECT_GT(Share(img, 30, 295, 265, 345, Orange), 0.8f);
    const float share = Share(img, c.x0, c.y0, c.x1, c.y1, c.look);
    EXPECT_GE(share, c.atLeast);
    EXPECT_LE(share, c.atMost);
    fs::remove_all(r.dir);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DecorationLevelCapture,
    ::testing::Values(LevelCase{"office1", "deco=view:0", 470, 190, 820, 260, Sky, 0.8f, 1.0f},
                      LevelCase{"office3", "deco=level:0:2;deco=view:0", 470, 190, 820, 260, Sky, 0.0f, 0.3f},
                      LevelCase{"caravan1", "deco=view:1", 470, 500, 600, 560, Deck, 0.0f, 0.05f},
                      LevelCase{"caravan2", "deco=level:1:1;deco=view:1", 470, 500, 600, 560, Deck, 0.4f, 1.0f}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(WindowCapture, DecorationPanelMidGlide) {
    const Played r = Play("glide", "deco=slow;deco=panel");
    PLAYED(r);
    ASSERT_NE(r.shot.log.find("ScriptedDecoration: panel"), std::string::npos) << r.shot.log;
    const engine::PixelBuffer& img = r.shot.img;
    // The walls' swatches along the bottom left, the first a cream one.
    EXPECT_GT(Share(img, 45, 435, 100, 480, Cream), 0.8f);
    // The camera is under way: the sign's dark board has moved left of where
    // the overview shows it, yet is still in the picture, far from the walls' close-up.
    EXPECT_LT(Share(img, 722, 300, 732, 320, Dark), 0.1f);
    EXPECT_GT(Share(img, 520, 300, 545, 322, Dark), 0.5f);
    fs::remove_all(r.dir);
}

TEST(WindowCapture, SignGlowsAtNight) {
    const Played r = Play("night", "deco=night;deco=view:0");
    PLAYED(r);
    const engine::PixelBuffer& img = r.shot.img;
    EXPECT_GT(Share(img, 548, 297, 732, 320, Bright), 0.2f);
    EXPECT_GT(Share(img, 460, 340, 820, 420, Dark), 0.8f);
    fs::remove_all(r.dir);
}

}  // namespace
