// Runs the game in a virtual display on the town scene with a toast raised and
// the game paused, and checks the window capture: the pause page in the middle,
// the toast above it at the top.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

// These checks sample every other pixel.
template <class F>
float Share(const engine::PixelBuffer& img, int x0, int y0, int x1, int y1, F test) {
    return window_capture::Share(img, x0, y0, x1, y1, test, 2);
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
bool Bright_ScreenshotTest(Color32 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

TEST(WindowCapture, PausePanelAndToastInTheTown) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_pause_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "pause", "--scene 2 --frames 160 --fixed-dt 0.05 --seed 1",
                              "CARLOT_SCRIPTED_UI=toast=Car sold for 12,500 $;pause");
    if (!shot.skip.empty()) {
        fs::remove_all(dir);
        GTEST_SKIP() << shot.skip;
    }
    const std::string& out = shot.log;
    ASSERT_EQ(shot.exitCode, 0) << out;
    EXPECT_NE(out.find("ScriptedUi: pause"), std::string::npos) << out;
    ASSERT_TRUE(shot.decoded) << "no screenshot written\n" << out;
    const engine::PixelBuffer& img = shot.img;
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    // The pause page: 640x780 canvas units in the middle (2/3 px per unit at 720p),
    // from about 113 to 633 px down.
    EXPECT_GT(Share(img, 434, 120, 486, 625, PageDark), 0.9f);    // left margin of the page
    EXPECT_GT(Share(img, 794, 120, 846, 625, PageDark), 0.9f);    // right margin
    EXPECT_GT(Share(img, 500, 145, 780, 190, Bright_ScreenshotTest), 0.02f);     // the title
    EXPECT_GT(Share(img, 500, 230, 780, 520, ButtonBlue), 0.3f);  // the button column
    // The world outside the page is dimmed, and no loading panel is left over.
    EXPECT_LT(Share(img, 20, 300, 400, 700, Bright_ScreenshotTest), 0.01f);
    // The toast: 640 units wide, 60 high, at the top centre, above the pause screen.
    EXPECT_GT(Share(img, 440, 14, 840, 46, ToastOrange), 0.5f);
    fs::remove_all(dir);
}

// Relative luminance of a captured pixel (sRGB), 0 black to 1 white.
float Luminance(Color32 c) {
    auto lin = [](std::uint8_t v) {
        const float f = (float)v / 255.0f;
        return f <= 0.04045f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The key hints bottom right, in the first view of the town where the light
// kerb and pavement lie behind them: their letters must stand out from what
// is around them by at least 7 : 1, the stricter mark for small text.
TEST(WindowCapture, TheKeyHintsStandOutOverTheStreet) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_hints_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "hints", "--scene 2 --frames 160 --fixed-dt 0.05 --seed 1");
    if (!shot.skip.empty()) {
        fs::remove_all(dir);
        GTEST_SKIP() << shot.skip;
    }
    ASSERT_EQ(shot.exitCode, 0) << shot.log;
    ASSERT_TRUE(shot.decoded) << "no screenshot written\n" << shot.log;
    const engine::PixelBuffer& img = shot.img;
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    // The hints' box: 400 x 120 canvas units, its centre 220 in from the right
    // and 110 up from the bottom (2/3 px per unit at 720p).
    const int x0 = kW - 280, x1 = kW - 14, y0 = kH - 113, y1 = kH - 34;
    std::vector<float> lum;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) lum.push_back(Luminance(At(img, x, y)));
    std::sort(lum.begin(), lum.end());
    // The letters are the brightest few hundredths; what lies around them is
    // judged at its light end (three quarters up), where a kerb would show.
    const float letters = lum[lum.size() * 99 / 100];
    const float around = lum[lum.size() * 75 / 100];
    const float contrast = (letters + 0.05f) / (around + 0.05f);
    std::printf("key hints: letters %.3f, around %.3f, contrast %.1f : 1\n", letters, around, contrast);
    EXPECT_GT(letters, 0.6f) << "no letters in the hints' box";
    EXPECT_GE(contrast, 7.0f);
    fs::remove_all(dir);
}

bool MenuOrange(Color32 c) {
    return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 80;
}
bool DarkSlate(Color32 c) {
    return c.r < 60 && c.g < 70 && c.b < 90;
}

// Runs the game under a virtual display and decodes the last frame; false
// (with `why`) when the machine cannot do it.
bool CaptureInto(const std::string& name, const std::string& args, const std::string& env, const fs::path& dir,
             engine::PixelBuffer& img, std::string& why) {
    Shot shot = window_capture::Capture(dir, name, args + " --fixed-dt 0.05 --seed 1", env);
    if (!shot.skip.empty()) return why = shot.skip, false;
    EXPECT_EQ(shot.exitCode, 0) << shot.log;
    EXPECT_TRUE(shot.decoded) << "no screenshot\n" << shot.log;
    if (!shot.decoded) return why = "no image", false;
    img = std::move(shot.img);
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
    // The login calendar that opens over a started game's menu is closed first.
    if (!CaptureInto("menu", "--scene 1 --frames 240", "CARLOT_SCRIPTED_ROAD=overlays", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    ASSERT_EQ(img.width, kW);
    // The dark band on the left with the title and the orange continue button.
    EXPECT_GT(Share(img, 10, 300, 70, 700, DarkSlate), 0.9f);
    EXPECT_GT(Share(img, 120, 60, 390, 125, Bright_ScreenshotTest), 0.05f);
    EXPECT_GT(Share(img, 100, 205, 400, 238, MenuOrange), 0.6f);
    // The other buttons below it are slate blue, not orange.
    EXPECT_LT(Share(img, 100, 260, 400, 560, MenuOrange), 0.01f);
    // The profile card on the right and no loading panel left over.
    EXPECT_GT(Share(img, 900, 40, 1230, 240, DarkSlate), 0.5f);
    fs::remove_all(dir);
}

TEST(WindowCapture, RadialMenuInTheTown) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_circle_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    engine::PixelBuffer img;
    std::string why;
    if (!CaptureInto("circle", "--scene 2 --frames 160", "CARLOT_SCRIPTED_UI=circle", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    // The hovered second sector (right of straight up) is orange; the dark hub in the middle
    // carries its title; the first sector stays slate.
    EXPECT_GT(Share(img, 800, 220, 900, 340, MenuOrange), 0.5f);
    EXPECT_GT(Share(img, 560, 280, 720, 440, DarkSlate), 0.8f);
    EXPECT_GT(Share(img, 570, 315, 710, 350, Bright_ScreenshotTest), 0.01f);
    EXPECT_GT(Share(img, 680, 130, 760, 160, DarkSlate), 0.8f);
    // The sectors are a ring: round outside, so the square's corners show the town.
    EXPECT_LT(Share(img, 380, 95, 420, 130, DarkSlate), 0.05f);
    EXPECT_LT(Share(img, 860, 95, 900, 130, MenuOrange), 0.05f);
    fs::remove_all(dir);
}

TEST(WindowCapture, RadialMenuOfAParkedCar) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_carmenu_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    engine::PixelBuffer img;
    std::string why;
    if (!CaptureInto("carmenu", "--scene 2 --frames 160", "CARLOT_SCRIPTED_UI=carmenu", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    // Seven sectors around the dark hub; a new game cannot pay for fuel, so the
    // refuel sector (last, left of straight up) is drawn locked and lighter.
    auto lockGrey = [](Color32 c) { return c.r > 70 && c.r < 110 && c.g > 70 && c.g < 110 && c.b > 75 && c.b < 120; };
    EXPECT_GT(Share(img, 560, 280, 720, 440, DarkSlate), 0.8f);
    EXPECT_GT(Share(img, 420, 110, 600, 160, lockGrey), 0.5f);
    EXPECT_GT(Share(img, 660, 110, 860, 160, DarkSlate), 0.5f);
    EXPECT_GT(Share(img, 690, 170, 760, 190, Bright_ScreenshotTest), 0.01f);  // "Car info"
    fs::remove_all(dir);
}

// A night capture of the first car with dents, dirt, its head lamps and hazards on.
TEST(WindowCapture, DamagedDirtyCarWithLampsAtNight) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_car_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    engine::PixelBuffer img;
    std::string why;
    if (!CaptureInto("carlook", "--scene 2 --frames 160", "CARLOT_SCRIPTED_UI=carlook", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    // Night: the sky above the buildings is dark.
    EXPECT_GT(Share(img, 0, 0, 1000, 60, [](Color32 c) { return c.r < 40 && c.g < 40 && c.b < 70; }), 0.9f);
    // The head lamps glow white at the front of the car.
    EXPECT_GT(Share(img, 330, 430, 620, 520, Bright_ScreenshotTest), 0.04f);
    // Mud over the paint: brown where the body is.
    EXPECT_GT(Share(img, 380, 380, 700, 560, [](Color32 c) { return c.r > c.b + 6 && c.g > c.b + 4; }), 0.1f);
    fs::remove_all(dir);
}

TEST(WindowCapture, DrivingHudAtSpeed) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_drive_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    engine::PixelBuffer img;
    std::string why;
    // Fixed steps: on a loaded machine long real frames would stretch the
    // drive's seconds, and the shot could find the car coasted to a stop.
    // Eight seconds in, the car rolls on about five seconds after the throttle
    // is let go; the grass north of the yard stops it some fifteen seconds after.
    if (!CaptureInto("drive", "--scene 2 --frames 160 --fixed-dt 0.05 --seed 1", "CARLOT_SCRIPTED_UI=drive", dir, img, why)) {
        fs::remove_all(dir);
        if (::testing::Test::HasFailure()) return;
        GTEST_SKIP() << why;
    }
    // The gauge cluster at the bottom centre with the speed, the gear, the
    // orange engine-speed fill and the green fuel bar; the wheel diagram left of it.
    auto green = [](Color32 c) { return c.g > 150 && c.r < 110 && c.b > 90 && c.b < 160; };
    auto orange = [](Color32 c) { return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 80; };
    EXPECT_GT(Share(img, 460, 550, 480, 690, DarkSlate), 0.8f);
    EXPECT_GT(Share(img, 640, 570, 730, 615, Bright_ScreenshotTest), 0.05f);  // the speed
    EXPECT_GT(Share(img, 665, 653, 750, 659, green), 0.8f);    // a full-ish tank
    EXPECT_GT(Share(img, 485, 600, 610, 678, orange), 0.02f);  // the engine turns
    EXPECT_GT(Share(img, 380, 585, 435, 655, green), 0.05f);   // four healthy wheels
    fs::remove_all(dir);
}

}  // namespace
