// Window captures of the drag strip on its practice cars: the start lights
// while the player stands at the line, and the defeat screen after a false
// start. Under a virtual display the strip's intro alone takes minutes, so
// both are long runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;

namespace {

using namespace window_capture;

// A lit amber and a lit green lamp of the light box.
bool Amber(engine::Color32 c) { return c.r > 220 && c.g > 170 && c.g < 215 && c.b < 110; }
bool Green(engine::Color32 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; }

// The lights come at about frame 810 of this run and the green at about 930.
const char* const kStrip = "--scene 3 --frames 900 --fixed-dt 0.02 --seed 5";

TEST(WindowCapture, MarathonDragRaceStartLights) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_drag_lights_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "lights", kStrip, "CARLOT_SCRIPTED_ROAD=drag=lights");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    EXPECT_NE(shot.log.find("Drag race: start the engine"), std::string::npos) << shot.log;
    EXPECT_EQ(shot.log.find("Drag race: green light"), std::string::npos) << "still in the lights";
    EXPECT_EQ(shot.log.find("Drag race: false start"), std::string::npos);
    // The light box over the strip: the second amber lit, the first and the green dark.
    const engine::PixelBuffer& img = shot.img;
    EXPECT_GT(Share(img, 605, 78, 675, 150, Amber, 4), 0.8f);
    EXPECT_LT(Share(img, 495, 78, 570, 150, Amber, 4), 0.05f);
    EXPECT_LT(Share(img, 710, 78, 785, 150, Amber, 4), 0.05f);
    EXPECT_LT(Share(img, 710, 78, 785, 150, Green, 4), 0.05f);
    fs::remove_all(dir);
}

TEST(WindowCapture, MarathonDragRaceDefeatAfterAFalseStart) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_drag_result_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "result", kStrip, "CARLOT_SCRIPTED_ROAD=drag=false");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    ASSERT_NE(shot.log.find("Drag race: false start"), std::string::npos) << shot.log;
    const engine::PixelBuffer& img = shot.img;
    // The end panel across the middle: the winner's orange bar on top, the
    // player's slate bar below it and the orange return button.
    EXPECT_GT(Share(img, 320, 262, 960, 332, Orange, 4), 0.7f);
    EXPECT_LT(Share(img, 320, 362, 960, 432, Orange, 4), 0.1f);
    EXPECT_GT(Share(img, 520, 488, 760, 528, Orange, 4), 0.6f);
    fs::remove_all(dir);
}

}  // namespace
