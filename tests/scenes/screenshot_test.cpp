// Runs the game in a virtual display on the town scene with a toast raised and
// the game paused, and checks the window capture: the pause page in the middle,
// the toast above it at the top.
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
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            ++total;
            if (test(At(img, x, y))) ++hits;
        }
    return total ? static_cast<float>(hits) / total : 0.0f;
}

bool PageDark(Color32 c) {
    return c.r < 50 && c.g < 55 && c.b < 70;
}
bool ButtonBlue(Color32 c) {
    return c.b > 110 && c.b > c.r + 50 && c.g > c.r;
}
bool ToastOrange(Color32 c) {
    return c.r > 200 && c.g > 120 && c.g < 190 && c.b < 80;
}
bool Bright(Color32 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

TEST(WindowCapture, PausePanelAndToastInTheTown) {
    const std::string binary = CARLOT_BINARY_DIR "/app/carlot";
    if (!fs::exists(binary)) GTEST_SKIP() << "no game binary at " << binary;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed; no virtual display can be made";
    const fs::path dir = fs::temp_directory_path() / ("carlot_pause_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string xvfb =
        "xvfb-run -a -s '-screen 0 " + std::to_string(kW) + "x" + std::to_string(kH) + "x24'";
    std::string out;
    if (RunShell(xvfb + " true", dir / "probe.log", out) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no virtual display could be started: " << out;
    }

    const fs::path png = dir / "pause.png";
    const std::string cmd = xvfb + " env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
                            "'CARLOT_SCRIPTED_UI=toast=Car sold for 12,500 $;pause' " + Quote(binary) +
                            " --scene 2 --frames 160 --fixed-dt 0.05 --seed 1 --data-dir " +
                            Quote((dir / "data").string()) + " --screenshot " + Quote(png.string());
    const int code = RunShell(cmd, dir / "run.log", out);
    if (out.find("screenshots need the desktop backend") != std::string::npos ||
        out.find("Built without the desktop backend") != std::string::npos) {
        fs::remove_all(dir);
        GTEST_SKIP() << "the game was built without the desktop backend";
    }
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("ScriptedUi: pause"), std::string::npos) << out;

    auto bytes = engine::File::ReadAllBytes(png.string());
    ASSERT_TRUE(bytes) << "no screenshot written\n" << out;
    engine::PixelBuffer img;
    ASSERT_TRUE(engine::ImageCodec::Decode(bytes->data(), bytes->size(), img));
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    // The pause page: 640x780 canvas units in the middle (2/3 px per unit at 720p),
    // from about 113 to 633 px down.
    EXPECT_GT(Share(img, 434, 120, 486, 625, PageDark), 0.9f);    // left margin of the page
    EXPECT_GT(Share(img, 794, 120, 846, 625, PageDark), 0.9f);    // right margin
    EXPECT_GT(Share(img, 500, 145, 780, 190, Bright), 0.02f);     // the title
    EXPECT_GT(Share(img, 500, 230, 780, 520, ButtonBlue), 0.3f);  // the button column
    // The world outside the page is dimmed, and no loading panel is left over.
    EXPECT_LT(Share(img, 20, 300, 400, 700, Bright), 0.01f);
    // The toast: 640 units wide, 60 high, at the top centre, above the pause screen.
    EXPECT_GT(Share(img, 440, 14, 840, 46, ToastOrange), 0.5f);
    fs::remove_all(dir);
}

// A night capture of the first car with dents, dirt, its head lamps and hazards on.
TEST(WindowCapture, DamagedDirtyCarWithLampsAtNight) {
    const std::string binary = CARLOT_BINARY_DIR "/app/carlot";
    if (!fs::exists(binary)) GTEST_SKIP() << "no game binary at " << binary;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed; no virtual display can be made";
    const fs::path dir = fs::temp_directory_path() / ("carlot_car_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string xvfb =
        "xvfb-run -a -s '-screen 0 " + std::to_string(kW) + "x" + std::to_string(kH) + "x24'";
    std::string out;
    if (RunShell(xvfb + " true", dir / "probe.log", out) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no virtual display could be started: " << out;
    }
    const fs::path png = dir / "car.png";
    const std::string cmd = xvfb + " env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy CARLOT_SCRIPTED_UI=carlook " +
                            Quote(binary) + " --scene 2 --frames 160 --fixed-dt 0.05 --seed 1 --data-dir " +
                            Quote((dir / "data").string()) + " --screenshot " + Quote(png.string());
    const int code = RunShell(cmd, dir / "run.log", out);
    if (out.find("screenshots need the desktop backend") != std::string::npos ||
        out.find("Built without the desktop backend") != std::string::npos) {
        fs::remove_all(dir);
        GTEST_SKIP() << "the game was built without the desktop backend";
    }
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("ScriptedUi: carlook"), std::string::npos) << out;
    auto bytes = engine::File::ReadAllBytes(png.string());
    ASSERT_TRUE(bytes) << "no screenshot written\n" << out;
    engine::PixelBuffer img;
    ASSERT_TRUE(engine::ImageCodec::Decode(bytes->data(), bytes->size(), img));
    // Night: the sky above the buildings is dark.
    EXPECT_GT(Share(img, 0, 0, 1000, 60, [](Color32 c) { return c.r < 40 && c.g < 40 && c.b < 70; }), 0.9f);
    // The head lamps glow white at the front of the car.
    EXPECT_GT(Share(img, 330, 430, 620, 520, Bright), 0.04f);
    // Mud over the paint: brown where the body is.
    EXPECT_GT(Share(img, 380, 380, 700, 560, [](Color32 c) { return c.r > c.b + 6 && c.g > c.b + 4; }), 0.1f);
    fs::remove_all(dir);
}

}  // namespace
