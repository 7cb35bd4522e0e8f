#pragma once
// Runs the built game under a virtual display and decodes its last frame, for
// tests that check what the window shows. A machine without the game binary,
// xvfb-run, a virtual display or the desktop backend gives a skip reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "carlot/BinaryDir.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "support/GameProcess.h"

namespace window_capture {

namespace fs = std::filesystem;
using engine::Color32;

constexpr int kW = 1280, kH = 720;  // px

using game_process::Quote;
using game_process::RunShell;

// The pixel at x across and y down from the top-left corner.
inline Color32 At(const engine::PixelBuffer& img, int x, int yFromTop) {
    return img.Get(x, img.height - 1 - yFromTop);
}

// The share of pixels in [x0,x1) x [y0,y1) that pass `test`, sampling every `step` px.
template <class F>
float Share(const engine::PixelBuffer& img, int x0, int y0, int x1, int y1, F test, int step = 1) {
    int hits = 0, total = 0;
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step) {
            ++total;
            if (test(At(img, x, y))) ++hits;
        }
    return total ? static_cast<float>(hits) / total : 0.0f;
}

// The colours of the game's own panels as they land in a capture.
inline bool Slate(Color32 c) { return c.r < 50 && c.g < 55 && c.b < 70 && c.b >= c.r; }
inline bool Orange(Color32 c) { return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 70; }
inline bool Field(Color32 c) { return c.r > 220 && c.g > 220 && c.b > 225; }  // a white entry field
// In a talk: the player's bubble (blue) and the other side's (slate blue).
inline bool PlayerBubble(Color32 c) { return c.b > 120 && c.b > c.r + 60 && c.r < 70; }
inline bool OtherBubble(Color32 c) { return c.r > 40 && c.r < 65 && c.g > 55 && c.g < 75 && c.b > 80 && c.b < 105; }

struct Shot {
    std::string skip;  // why the machine cannot capture; empty when it ran
    int exitCode = -1;
    std::string log;   // the game's console output
    engine::PixelBuffer img;
    bool decoded = false;
};

// Runs `carlot <args> --data-dir <dir>/data --screenshot <dir>/<name>.png` with
// the extra environment `env` (e.g. "CARLOT_SCRIPTED_UI=pause").
inline Shot Capture(const fs::path& dir, const std::string& name, const std::string& args,
                    const std::string& env = "") {
    Shot shot;
    const std::string binary = CARLOT_BINARY_DIR "/app/carlot";
    if (!fs::exists(binary)) return shot.skip = "no game binary at " + binary, shot;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        return shot.skip = "xvfb-run is not installed; no virtual display can be made", shot;
    fs::create_directories(dir);
    const std::string xvfb = "xvfb-run -a -s '-screen 0 " + std::to_string(kW) + "x" + std::to_string(kH) + "x24'";
    std::string out;
    if (RunShell(xvfb + " true", dir / "probe.log", out) != 0)
        return shot.skip = "no virtual display could be started: " + out, shot;
    const fs::path png = dir / (name + ".png");
    const std::string cmd = xvfb + " env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
                            (env.empty() ? std::string() : Quote(env) + " ") + Quote(binary) + " " + args +
                            " --data-dir " + Quote((dir / "data").string()) + " --screenshot " + Quote(png.string());
    shot.exitCode = RunShell(cmd, dir / (name + ".log"), shot.log);
    if (shot.log.find("screenshots need the desktop backend") != std::string::npos ||
        shot.log.find("Built without the desktop backend") != std::string::npos)
        return shot.skip = "the game was built without the desktop backend", shot;
    if (auto bytes = engine::File::ReadAllBytes(png.string()))
        shot.decoded = engine::ImageCodec::Decode(bytes->data(), bytes->size(), shot.img);
    return shot;
}

// Whether the game ran to its end and left a full-size frame; the log when not.
inline ::testing::AssertionResult Ran(const Shot& shot) {
    if (shot.exitCode != 0) return ::testing::AssertionFailure() << "exit code " << shot.exitCode << "\n" << shot.log;
    if (!shot.decoded) return ::testing::AssertionFailure() << "no screenshot written\n" << shot.log;
    if (shot.img.width != kW || shot.img.height != kH)
        return ::testing::AssertionFailure() << "a " << shot.img.width << " x " << shot.img.height << " frame";
    return ::testing::AssertionSuccess();
}

}  // namespace window_capture

// Skips the running test, leaving nothing in `dir`, where the machine cannot capture.
#define SKIP_WITHOUT_CAPTURE(shot, dir)        \
    if (!(shot).skip.empty()) {                \
        std::filesystem::remove_all(dir);      \
        GTEST_SKIP() << (shot).skip;           \
    }
