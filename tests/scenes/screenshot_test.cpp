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

#include "core/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "engine/storage/PlayerPrefs.h"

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

bool MenuOrange(Color32 c) {
    return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 80;
}
bool Slate(Color32 c) {
    return c.r < 60 && c.g < 70 && c.b < 90;
}

// Runs the game under a virtual display and decodes the last frame; false
// (with `why`) when the machine cannot do it.
bool Capture(const std::string& name, const std::string& args, const std::string& env, const fs::path& dir,
             engine::PixelBuffer& img, std::string& why) {
    const std::string binary = CARLOT_BINARY_DIR "/app/carlot";
    if (!fs::exists(binary)) return why = "no game binary at " + binary, false;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) return why = "xvfb-run is not installed", false;
    const std::string xvfb = "xvfb-run -a -s '-screen 0 " + std::to_string(kW) + "x" + std::to_string(kH) + "x24'";
    std::string out;
    if (RunShell(xvfb + " true", dir / "probe.log", out) != 0) return why = "no virtual display: " + out, false;
    const fs::path png = dir / (name + ".png");
    const std::string cmd = xvfb + " env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + env + " " +
                            Quote(binary) + " " + args + " --fixed-dt 0.05 --seed 1 --data-dir " +
                            Quote((dir / "data").string()) + " --screenshot " + Quote(png.string());
    const int code = RunShell(cmd, dir / (name + ".log"), out);
    if (out.find("Built without the desktop backend") != std::string::npos)
        return why = "built without the desktop backend", false;
    EXPECT_EQ(code, 0) << out;
    auto bytes = engine::File::ReadAllBytes(png.string());
    EXPECT_TRUE(bytes) << "no screenshot\n" << out;
    if (!bytes || !engine::ImageCodec::Decode(bytes->data(), bytes->size(), img)) return why = "no image", false;
    return true;
}

TEST(WindowCapture, MainMenuWithAStartedGame) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_menu_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    {
        // A started game, and the menu tutorial already seen.
        engine::Application::SetPersistentDataPath((dir / "data").string());
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        data->officeData->officeName = "Sunset Motors";
        GameDataHandler::SetGameData(data);
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        GameDataHandler::ResetForTests();
        engine::PlayerPrefs::SetString("mm_tutorial_key", "-");
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
    }
    engine::PixelBuffer img;
    std::string why;
    if (!Capture("menu", "--scene 1 --frames 120", "", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    ASSERT_EQ(img.width, kW);
    // The dark band on the left with the title and the orange continue button.
    EXPECT_GT(Share(img, 10, 300, 70, 700, Slate), 0.9f);
    EXPECT_GT(Share(img, 120, 60, 390, 125, Bright), 0.05f);
    EXPECT_GT(Share(img, 100, 205, 400, 238, MenuOrange), 0.6f);
    // The other buttons below it are slate blue, not orange.
    EXPECT_LT(Share(img, 100, 260, 400, 560, MenuOrange), 0.01f);
    // The profile card on the right and no loading panel left over.
    EXPECT_GT(Share(img, 900, 40, 1230, 240, Slate), 0.5f);
    fs::remove_all(dir);
}

TEST(WindowCapture, RadialMenuInTheTown) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_circle_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    engine::PixelBuffer img;
    std::string why;
    if (!Capture("circle", "--scene 2 --frames 160", "CARLOT_SCRIPTED_UI=circle", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    // The hovered second sector (right of straight up) is orange; the dark hub in the middle
    // carries its title; the first sector stays slate.
    EXPECT_GT(Share(img, 800, 220, 900, 340, MenuOrange), 0.5f);
    EXPECT_GT(Share(img, 560, 280, 720, 440, Slate), 0.8f);
    EXPECT_GT(Share(img, 570, 315, 710, 350, Bright), 0.01f);
    EXPECT_GT(Share(img, 660, 100, 860, 140, Slate), 0.5f);
    fs::remove_all(dir);
}

TEST(WindowCapture, RadialMenuOfAParkedCar) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_carmenu_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    engine::PixelBuffer img;
    std::string why;
    if (!Capture("carmenu", "--scene 2 --frames 160", "CARLOT_SCRIPTED_UI=carmenu", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    // Seven sectors around the dark hub; a new game cannot pay for fuel, so the
    // refuel sector (last, left of straight up) is drawn locked and lighter.
    auto lockGrey = [](Color32 c) { return c.r > 70 && c.r < 110 && c.g > 70 && c.g < 110 && c.b > 75 && c.b < 120; };
    EXPECT_GT(Share(img, 560, 280, 720, 440, Slate), 0.8f);
    EXPECT_GT(Share(img, 420, 110, 600, 160, lockGrey), 0.5f);
    EXPECT_GT(Share(img, 660, 110, 860, 160, Slate), 0.5f);
    EXPECT_GT(Share(img, 690, 170, 760, 190, Bright), 0.01f);  // "Car info"
    fs::remove_all(dir);
}

// A night capture of the first car with dents, dirt, its head lamps and hazards on.
TEST(WindowCapture, DamagedDirtyCarWithLampsAtNight) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_car_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    engine::PixelBuffer img;
    std::string why;
    if (!Capture("carlook", "--scene 2 --frames 160", "CARLOT_SCRIPTED_UI=carlook", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    // Night: the sky above the buildings is dark.
    EXPECT_GT(Share(img, 0, 0, 1000, 60, [](Color32 c) { return c.r < 40 && c.g < 40 && c.b < 70; }), 0.9f);
    // The head lamps glow white at the front of the car.
    EXPECT_GT(Share(img, 330, 430, 620, 520, Bright), 0.04f);
    // Mud over the paint: brown where the body is.
    EXPECT_GT(Share(img, 380, 380, 700, 560, [](Color32 c) { return c.r > c.b + 6 && c.g > c.b + 4; }), 0.1f);
    fs::remove_all(dir);
}

}  // namespace
