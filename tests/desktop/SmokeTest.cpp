// Runs the game binary in a virtual display on the demo scene and checks the
// screenshot: a drawn 3D scene, the UI panel where the layout puts it, and a
// scripted click on the panel's button that changes the panel's text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "carlot/BinaryDir.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "scenes/test_scene/TestScene.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

using game_process::Quote;

RunResult RunCommand(const std::string& command, const fs::path& logFile) {
    RunResult r;
    r.exitCode = game_process::RunShell(command, logFile, r.output);
    return r;
}

class DesktopSmoke : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef CARLOT_HAVE_DESKTOP
        GTEST_SKIP() << "built without the desktop backend (CARLOT_DESKTOP=OFF)";
#else
        binary_ = CARLOT_BINARY_DIR "/app/carlot";
        if (!fs::exists(binary_)) GTEST_SKIP() << "no game binary at " << binary_;
        dir_ = fs::temp_directory_path() / ("carlot_smoke_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed; no virtual display can be made";
        // Can a virtual display be made at all here?
        RunResult probe = RunCommand(Xvfb() + " true", dir_ / "probe.log");
        if (probe.exitCode != 0) GTEST_SKIP() << "no virtual display could be started: " << probe.output;
#endif
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    static std::string Xvfb() { return "xvfb-run -a -s '-screen 0 " + std::to_string(kW) + "x" + std::to_string(kH) + "x24'"; }

    // Runs the demo scene and loads the screenshot.
    PixelBuffer Shoot(const std::string& name, const std::string& env, std::string* log = nullptr) {
        fs::path png = dir_ / (name + ".png");
        // Mesa and X leave allocations behind at exit; the game's own leaks are checked by the other suites.
        std::string cmd = Xvfb() + " env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + env + " " +
                          Quote(binary_) + " --scene 6 --frames 30 --fixed-dt 0.0166667 --seed 1 --data-dir " +
                          Quote((dir_ / "data").string()) + " --screenshot " + Quote(png.string());
        RunResult r = RunCommand(cmd, dir_ / (name + ".log"));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        if (log) *log = r.output;
        PixelBuffer img;
        auto bytes = File::ReadAllBytes(png.string());
        EXPECT_TRUE(bytes) << "no screenshot written\n" << r.output;
        if (bytes) {
            EXPECT_TRUE(ImageCodec::Decode(bytes->data(), bytes->size(), img));
        }
        return img;
    }

    std::string binary_;
    fs::path dir_;
};

// Pixel regions are given from the top-left corner, as on screen.
struct Region {
    int x0, y0, x1, y1;
};

Color32 At(const PixelBuffer& img, int x, int yFromTop) { return img.Get(x, img.height - 1 - yFromTop); }

// Share of pixels in a region that pass a test.
template <class F>
float Share(const PixelBuffer& img, Region r, F test) {
    int hits = 0, total = 0;
    for (int y = r.y0; y < r.y1; y += 2)
        for (int x = r.x0; x < r.x1; x += 2) {
            ++total;
            if (test(At(img, x, y))) ++hits;
        }
    return total ? (float)hits / total : 0.0f;
}

bool Sky(Color32 c) { return c.b > 150 && c.b > c.r + 30 && c.b > c.g; }
bool Ground(Color32 c) { return c.g > c.b && c.g >= c.r && c.g > 60 && c.g < 200; }
bool CarPaint(Color32 c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool PanelDark(Color32 c) { return c.r < 70 && c.g < 75 && c.b < 95; }
bool Bright(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Orange(Color32 c) { return c.r > 200 && c.g > 100 && c.g < 170 && c.b < 60; }
bool TextGreen(Color32 c) { return c.g > 180 && c.r < 150 && c.b < 150; }

// Canvas units of the reference layout to screen pixels at 1280x720.
int Px(float units) { return (int)(units * kH / scenes::TestSceneLayout::referenceH); }

TEST_F(DesktopSmoke, DemoSceneDrawsSceneAndPanelAndTheButtonChangesTheText) {
    using L = scenes::TestSceneLayout;
    std::string firstLog;
    PixelBuffer before = Shoot("before", "", &firstLog);
    if (firstLog.find("TestScene: built") == std::string::npos)
        GTEST_SKIP() << "scene 6 is not registered in the game (RegisterAllScenes must call RegisterTestScene)";
    ASSERT_EQ(before.width, kW);
    ASSERT_EQ(before.height, kH);

    // Not blank: many distinct colours.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < before.pixels.size(); i += 97) {
        Color32 c = before.pixels[i];
        colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
    }
    EXPECT_GT(colours.size(), 50u);

    // The 3D scene: sky above the horizon right of the panel, ground below, the red car in the middle.
    EXPECT_GT(Share(before, {700, 20, 1260, 150}, Sky), 0.9f);
    EXPECT_GT(Share(before, {100, 560, 1200, 710}, Ground), 0.9f);
    EXPECT_GT(Share(before, {520, 330, 740, 420}, CarPaint), 0.25f);

    // The panel: dark background, a bright title, an orange button.
    Region panel{Px(L::panelX) + 4, Px(L::panelY) + 4, Px(L::panelX + L::panelW) - 4, Px(L::panelY + L::panelH) - 4};
    EXPECT_GT(Share(before, panel, PanelDark), 0.55f);
    Region title{Px(L::panelX) + 10, Px(L::panelY) + 10, Px(L::panelX + L::panelW) - 10, Px(L::panelY) + 50};
    EXPECT_GT(Share(before, title, Bright), 0.03f);
    Vector2 bc = L::ButtonCenter();
    Region button{Px(bc.x - L::buttonW / 2) + 4, Px(bc.y - L::buttonH / 2) + 4, Px(bc.x + L::buttonW / 2) - 4,
                  Px(bc.y + L::buttonH / 2) - 4};
    EXPECT_GT(Share(before, button, Orange), 0.6f);
    Region body{Px(L::panelX + 28), Px(L::panelY + 100), Px(L::panelX + L::panelW - 28), Px(L::panelY + 210)};
    EXPECT_GT(Share(before, body, Bright), 0.01f);
    EXPECT_EQ(Share(before, body, TextGreen), 0.0f);

    // A click on the button centre (window pixels, top-left origin) at frame 10.
    std::string log;
    PixelBuffer after =
        Shoot("after", "CARLOT_SCRIPTED_CLICKS=10:" + std::to_string(Px(bc.x)) + "," + std::to_string(Px(bc.y)), &log);
    ASSERT_EQ(after.width, kW);
    EXPECT_NE(log.find("TestScene: button clicked"), std::string::npos) << log;
    EXPECT_GT(Share(after, body, TextGreen), 0.005f);  // the new text starts with a green word
    EXPECT_GT(Share(after, button, Orange), 0.6f);
    EXPECT_GT(Share(after, {700, 20, 1260, 150}, Sky), 0.9f);

    // The click also photographed the car alone: transparent around it, opaque paint in the middle.
    auto bytes = File::ReadAllBytes((dir_ / "data" / scenes::kTestScenePhotoFile).string());
    ASSERT_TRUE(bytes) << log;
    PixelBuffer photo;
    ASSERT_TRUE(ImageCodec::Decode(bytes->data(), bytes->size(), photo));
    EXPECT_EQ(photo.width, 480);
    EXPECT_EQ(photo.height, 270);
    for (auto [x, y] : {std::pair{2, 2}, {477, 2}, {2, 267}, {477, 267}}) EXPECT_EQ(At(photo, x, y).a, 0) << x << "," << y;
    Region middle{140, 80, 340, 190};
    EXPECT_GT(Share(photo, middle, [](Color32 c) { return c.a == 255 && CarPaint(c); }), 0.12f);
    EXPECT_LT(Share(photo, {0, 0, 480, 270}, [](Color32 c) { return c.a == 255; }), 0.7f);
}

}  // namespace
