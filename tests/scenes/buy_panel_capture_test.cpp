// Runs the game in a virtual display, talks to a seller in town and makes an
// offer he refuses, and checks the window capture mid-haggle: the talk on the
// left, the car's facts with the asking price on the right, the offer field
// with its button at the bottom.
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

std::string Quote(const std::string& s) { return "'" + s + "'"; }

int RunShell(const std::string& command, const fs::path& log, std::string& output) {
    const int status = std::system((command + " > " + Quote(log.string()) + " 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    output = ss.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Color32 At(const engine::PixelBuffer& img, int x, int yFromTop) { return img.Get(x, img.height - 1 - yFromTop); }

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

bool Slate(Color32 c) { return c.r < 50 && c.g < 55 && c.b < 70 && c.b >= c.r; }
bool Orange(Color32 c) { return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 70; }
bool Field(Color32 c) { return c.r > 220 && c.g > 220 && c.b > 225; }
// The player's bubble (blue) and the seller's (slate blue).
bool PlayerBubble(Color32 c) { return c.b > 120 && c.b > c.r + 60 && c.r < 70; }
bool SellerBubble(Color32 c) { return c.r > 40 && c.r < 65 && c.g > 55 && c.g < 75 && c.b > 80 && c.b < 105; }

TEST(WindowCapture, BuyPanelMidHaggle) {
    const std::string binary = CARLOT_BINARY_DIR "/app/carlot";
    if (!fs::exists(binary)) GTEST_SKIP() << "no game binary at " << binary;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed; no virtual display can be made";
    const fs::path dir = fs::temp_directory_path() / ("carlot_buy_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string xvfb = "xvfb-run -a -s '-screen 0 " + std::to_string(kW) + "x" + std::to_string(kH) + "x24'";
    std::string out;
    if (RunShell(xvfb + " true", dir / "probe.log", out) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no virtual display could be started: " << out;
    }
    const fs::path png = dir / "haggle.png";
    const std::string cmd = xvfb + " env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
                            "'CARLOT_SCRIPTED_UI=talk;bargain;offer=%50' " + Quote(binary) +
                            " --scene 2 --frames 400 --fixed-dt 0.05 --seed 7 --data-dir " +
                            Quote((dir / "data").string()) + " --screenshot " + Quote(png.string());
    const int code = RunShell(cmd, dir / "run.log", out);
    if (out.find("screenshots need the desktop backend") != std::string::npos ||
        out.find("Built without the desktop backend") != std::string::npos) {
        fs::remove_all(dir);
        GTEST_SKIP() << "the game was built without the desktop backend";
    }
    ASSERT_EQ(code, 0) << out;
    ASSERT_NE(out.find("ScriptedUi: offered"), std::string::npos) << out;
    ASSERT_EQ(out.find("Car bought:"), std::string::npos) << "the half offer was taken\n" << out;
    auto bytes = engine::File::ReadAllBytes(png.string());
    ASSERT_TRUE(bytes) << "no screenshot written\n" << out;
    engine::PixelBuffer img;
    ASSERT_TRUE(engine::ImageCodec::Decode(bytes->data(), bytes->size(), img));
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    // The talk box, left, 760 x 640 units: its bottom strip below the lines is plain slate.
    EXPECT_GT(Share(img, 60, 486, 500, 496, Slate), 0.9f);
    // Bubbles on both sides of the talk: the offer on the left, the answers on the right.
    EXPECT_GT(Share(img, 50, 110, 270, 470, PlayerBubble), 0.03f);
    EXPECT_GT(Share(img, 300, 110, 520, 470, SellerBubble), 0.10f);
    // The car's facts, right, with the asking price in orange on its band.
    EXPECT_GT(Share(img, 880, 160, 1240, 180, Slate), 0.5f);
    EXPECT_GT(Share(img, 1130, 445, 1245, 478, Orange), 0.05f);
    // The offer bar at the bottom: the white field and the orange offer button.
    EXPECT_GT(Share(img, 480, 632, 680, 658, Field), 0.8f);
    EXPECT_GT(Share(img, 712, 632, 835, 658, Orange), 0.7f);
    fs::remove_all(dir);
}

}  // namespace
