// Runs the game in a virtual display, puts the player in front of the office
// door and checks the window capture: the grown crosshair in the middle and
// the interaction prompt with its key at the bottom centre.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Files.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

constexpr int kW = 1280, kH = 720;

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

int RunShell(const std::string& command, const fs::path& log, std::string& output) {
    const int status = std::system((command + " > " + Quote(log.string()) + " 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    output = ss.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Color32 At(const engine::PixelBuffer& img, int x, int yFromTop) {
    return img.Get(x, img.height - 1 - yFromTop);
}

template <class F>
float Share(const engine::PixelBuffer& img, int x0, int y0, int x1, int y1, F test) {
    int hits = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++total;
            if (test(At(img, x, y))) ++hits;
        }
    return total ? static_cast<float>(hits) / total : 0.0f;
}

bool Slate(Color32 c) {
    return c.r < 50 && c.g < 55 && c.b < 70 && c.b >= c.r;
}
bool KeyOrange(Color32 c) {
    return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 70;
}
bool Bright(Color32 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

TEST(WindowCapture, CrosshairAndPromptInFrontOfTheOfficeDoor) {
    const std::string binary = CARLOT_BINARY_DIR "/app/carlot";
    if (!fs::exists(binary)) GTEST_SKIP() << "no game binary at " << binary;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed; no virtual display can be made";
    const fs::path dir = fs::temp_directory_path() / ("carlot_player_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string xvfb = "xvfb-run -a -s '-screen 0 " + std::to_string(kW) + "x" + std::to_string(kH) + "x24'";
    std::string out;
    if (RunShell(xvfb + " true", dir / "probe.log", out) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no virtual display could be started: " << out;
    }
    const fs::path png = dir / "prompt.png";
    const std::string cmd = xvfb + " env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
                            "'CARLOT_SCRIPTED_UI=player=9.6,0.2,-13.8,180' " + Quote(binary) +
                            " --scene 2 --frames 200 --fixed-dt 0.05 --seed 1 --data-dir " +
                            Quote((dir / "data").string()) + " --screenshot " + Quote(png.string());
    const int code = RunShell(cmd, dir / "run.log", out);
    if (out.find("screenshots need the desktop backend") != std::string::npos ||
        out.find("Built without the desktop backend") != std::string::npos) {
        fs::remove_all(dir);
        GTEST_SKIP() << "the game was built without the desktop backend";
    }
    ASSERT_EQ(code, 0) << out;
    ASSERT_NE(out.find("ScriptedUi: player="), std::string::npos) << out;
    auto bytes = engine::File::ReadAllBytes(png.string());
    ASSERT_TRUE(bytes) << "no screenshot written\n" << out;
    engine::PixelBuffer img;
    ASSERT_TRUE(engine::ImageCodec::Decode(bytes->data(), bytes->size(), img));
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    // The crosshair, 10 units grown by half: about 10 px square at the centre.
    EXPECT_GT(Share(img, 636, 356, 644, 364, Bright), 0.9f);
    EXPECT_GT(Share(img, 633, 353, 647, 367, Bright), 0.3f);
    // The prompt: 400 x 56 units centred 190 units above the bottom, at 2/3 px
    // per unit from about 507 to 773 px across and 575 to 611 px down.
    EXPECT_GT(Share(img, 555, 580, 620, 606, Slate), 0.9f);
    // Its key box at the left end, about 519 to 548 px across.
    EXPECT_GT(Share(img, 522, 581, 545, 605, KeyOrange), 0.6f);
    // Nothing of it above, where the door is.
    EXPECT_LT(Share(img, 555, 540, 620, 565, Slate), 0.05f);
    fs::remove_all(dir);
}

}  // namespace
