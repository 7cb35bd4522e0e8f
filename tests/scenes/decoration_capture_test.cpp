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
#include <vector>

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

// The share of pixels of one look in a part of the window must lie in [atLeast, atMost].
struct Region {
    int x0, y0, x1, y1;
    bool (*look)(Color32);
    float atLeast, atMost;
};

struct CaptureCase {
    const char* name;
    const char* script;
    const char* logged;  // the hook's line for the script's last step
    std::vector<Region> regions;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class DecorationCapture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(DecorationCapture, ShowsWhatTheScriptOpened) {
    const CaptureCase& c = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("carlot_deco_capture_" + std::string(c.name) + "_" +
                                                      std::to_string(::getpid()));
    const Shot shot =
        Capture(dir, c.name, "--scene 2 --frames 300 --fixed-dt 0.05 --seed 7", std::string("CARLOT_SCRIPTED_UI=") + c.script);
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    ASSERT_NE(shot.log.find(std::string("ScriptedDecoration: ") + c.logged), std::string::npos) << shot.log;
    for (const Region& r : c.regions) {
        SCOPED_TRACE(testing::Message() << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1);
        const float share = Share(shot.img, r.x0, r.y0, r.x1, r.y1, r.look);
        EXPECT_GE(share, r.atLeast);
        EXPECT_LE(share, r.atMost);
    }
    fs::remove_all(dir);
}

// The decoration panel's area actions, orange, on the left.
const Region kAreaActions{30, 295, 265, 345, Orange, 0.8f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Office, DecorationCapture,
    ::testing::Values(
        // The computer: its slate page in the middle, the yard's next level lit orange, the ones beyond dimmed.
        CaptureCase{"computer", "deco=computer", "computer",
                    {{180, 170, 420, 230, Slate, 0.6f, 1.0f},
                     {640, 236, 815, 280, Orange, 0.6f, 1.0f},
                     {840, 236, 1000, 280, Orange, 0.0f, 0.1f}}},
        // Each level is its own build: the office's third has a storey above
        // the first's roof line, the caravan's second a wooden deck at its side.
        CaptureCase{"office1", "deco=view:0", "view:0", {kAreaActions, {470, 190, 820, 260, Sky, 0.8f, 1.0f}}},
        CaptureCase{"office3", "deco=level:0:2;deco=view:0", "view:0",
                    {kAreaActions, {470, 190, 820, 260, Sky, 0.0f, 0.3f}}},
        CaptureCase{"caravan1", "deco=view:1", "view:1", {kAreaActions, {470, 500, 600, 560, Deck, 0.0f, 0.05f}}},
        CaptureCase{"caravan2", "deco=level:1:1;deco=view:1", "view:1",
                    {kAreaActions, {470, 500, 600, 560, Deck, 0.4f, 1.0f}}},
        // The walls' swatches along the bottom left, the first a cream one;
        // the camera under way: the sign's dark board has moved left of where
        // the overview shows it, yet is still in the picture.
        CaptureCase{"glide", "deco=slow;deco=panel", "panel",
                    {{45, 435, 100, 480, Cream, 0.8f, 1.0f},
                     {722, 300, 732, 320, Dark, 0.0f, 0.1f},
                     {520, 300, 545, 322, Dark, 0.5f, 1.0f}}},
        // At night the sign's letters are lit while the office below them is dark.
        CaptureCase{"night", "deco=night;deco=view:0", "view:0",
                    {{548, 297, 732, 320, Bright, 0.2f, 1.0f}, {460, 340, 820, 420, Dark, 0.8f, 1.0f}}}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

}  // namespace
