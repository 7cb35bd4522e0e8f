// Runs the game in a virtual display, puts the player in front of the office
// door and checks the window capture: the grown crosshair in the middle and
// the interaction prompt with its key at the bottom centre.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

bool Bright(Color32 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

TEST(WindowCapture, CrosshairAndPromptInFrontOfTheOfficeDoor) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_player_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "prompt", "--scene 2 --frames 200 --fixed-dt 0.05 --seed 1",
                              "CARLOT_SCRIPTED_UI=player=9.6,0.2,-13.8,180");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    const std::string& out = shot.log;
    ASSERT_NE(out.find("ScriptedUi: player="), std::string::npos) << out;
    const engine::PixelBuffer& img = shot.img;

    // The crosshair, 10 units grown by half: about 10 px square at the centre.
    EXPECT_GT(Share(img, 636, 356, 644, 364, Bright), 0.9f);
    EXPECT_GT(Share(img, 633, 353, 647, 367, Bright), 0.3f);
    // The prompt: 400 x 56 units centred 190 units above the bottom, at 2/3 px
    // per unit from about 507 to 773 px across and 575 to 611 px down.
    EXPECT_GT(Share(img, 555, 580, 620, 606, Slate), 0.9f);
    // Its key box at the left end, about 519 to 548 px across.
    EXPECT_GT(Share(img, 522, 581, 545, 605, Orange), 0.6f);
    // Nothing of it above, where the door is.
    EXPECT_LT(Share(img, 555, 540, 620, 565, Slate), 0.05f);
    fs::remove_all(dir);
}

}  // namespace
