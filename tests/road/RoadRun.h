#pragma once
// One car's road played by the real binary on its own input (the
// CARLOT_SCRIPTED_ROAD hook), read back from the "RoadState:" lines it logs
// after every step, with the checks that hold at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/save/SaveTextWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "support/CarlotRun.h"
#include "support/TimeServer.h"
#include "support/WindowCapture.h"

namespace road {

namespace fs = std::filesystem;

struct Step {
    std::string word;
    engine::Json state;
};

struct Play {
    carlot_run::Result run;
    std::vector<Step> steps;
    double seconds = 0;  // wall time of the run
    const Step* Find(const std::string& word) const {
        for (const auto& s : steps)
            if (s.word == word || s.word.rfind(word + "=", 0) == 0) return &s;
        return nullptr;
    }
};

// A test's own data folder under the temp folder, named after its suite,
// the process and the test, emptied before and after the test.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "carlot_" + std::string(info->test_suite_name()) + "_" + std::to_string(::getpid()) +
                           "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // a seeded test's name holds slashes
        dir = (fs::temp_directory_path() / name).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

// A headless run at the tests' fixed step, with the developer keys on.
inline std::vector<std::string> Headless(unsigned seed) {
    return {"--headless", "--dev", "--fixed-dt", "0.02", "--seed", std::to_string(seed)};
}

inline std::vector<Step> Parse(const std::string& output) {
    std::vector<Step> steps;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("RoadState: ");
        if (at == std::string::npos) continue;
        Step s;
        s.state = engine::Json::parse(line.substr(at + 11), nullptr, false);
        if (s.state.is_discarded()) continue;
        s.word = s.state.value("step", "");
        steps.push_back(std::move(s));
    }
    return steps;
}

// The network time of every run: a fixed morning, so that a run needs no
// network and logs no failed fetch.
inline time_server::TimeServer& Clock() {
    static time_server::TimeServer server("Tue, 29 Dec 2026 06:00:00 GMT");
    return server;
}

// Error-level lines of a run's console output.
inline std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find("] [error] ") != std::string::npos) out.push_back(line);
    return out;
}

inline Play Run(const std::string& dataDir, const std::string& script, std::vector<std::string> args = {},
                std::vector<std::pair<std::string, std::string>> env = {}) {
    std::vector<std::string> all = {"--data-dir", dataDir, "--frames", "200000"};
    all.insert(all.end(), args.begin(), args.end());
    env.emplace_back("CARLOT_SCRIPTED_ROAD", script);
    env.emplace_back("CARLOT_TIME_URL", Clock().Url());
    Play p;
    const auto t0 = std::chrono::steady_clock::now();
    p.run = carlot_run::Run(all, env);
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    p.steps = Parse(p.run.output);
    return p;
}

// A road played in a window under a virtual display, with a picture after
// every word in `shots`. `skip` says why it could not run here; empty when it ran.
struct WindowPlay {
    std::string skip;
    Play play;
};

inline WindowPlay RunInWindow(const std::string& dataDir, const std::string& script, const fs::path& shots,
                              unsigned seed, const std::vector<std::pair<std::string, std::string>>& env = {}) {
    WindowPlay w;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) return w.skip = "xvfb-run is not installed", w;
    fs::remove_all(shots);
    fs::create_directories(dataDir);
    std::string vars;
    for (const auto& [name, value] : env) vars += name + "=" + carlot_run::Quote(value) + " ";
    const std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' env ASAN_OPTIONS=detect_leaks=0 "
                            "SDL_AUDIODRIVER=dummy " + vars + "CARLOT_TIME_URL=" + Clock().Url() +
                            " CARLOT_SCRIPTED_ROAD=" + carlot_run::Quote(script) + " CARLOT_ROAD_SHOTS=" +
                            carlot_run::Quote(shots.string()) + " " + carlot_run::Quote(carlot_run::Binary()) +
                            " --data-dir " + carlot_run::Quote(dataDir) + " --dev --fixed-dt 0.05 --seed " +
                            std::to_string(seed) + " --frames 200000";
    const auto t0 = std::chrono::steady_clock::now();
    w.play.run.exitCode = window_capture::RunShell(cmd, fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + "_window.log"),
                                                   w.play.run.output);
    w.play.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (w.play.run.Contains("Built without the desktop backend")) return w.skip = "no desktop backend in this build", w;
    w.play.steps = Parse(w.play.run.output);
    return w;
}

// One picture per word in `shots`, each a whole frame with something drawn on it.
inline void CheckPictures(const fs::path& shots, size_t words) {
    size_t pictures = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(shots, ec)) {
        auto bytes = engine::File::ReadAllBytes(e.path().string());
        engine::PixelBuffer img;
        ASSERT_TRUE(bytes && engine::ImageCodec::Decode(bytes->data(), bytes->size(), img)) << e.path();
        EXPECT_EQ(img.width, window_capture::kW);
        EXPECT_EQ(img.height, window_capture::kH);
        const auto first = window_capture::At(img, 0, 0);
        const float same = window_capture::Share(img, 0, 0, img.width, img.height,
                                                 [&](engine::Color32 c) { return c.r == first.r && c.g == first.g && c.b == first.b; }, 8);
        EXPECT_LT(same, 0.95f) << e.path() << " is one flat colour";
        ++pictures;
    }
    EXPECT_EQ(pictures, words) << "a picture for every word";
}

// How many of the office's cars are the road car.
inline int RoadCarsListed(const engine::Json& state) {
    int n = 0;
    if (state.contains("office"))
        for (const auto& c : state["office"]) n += c.value("road", 0);
    return n;
}

// The sum in a shown money text ("1.000 $", "$1,000") as a whole number.
inline long MoneyIn(const std::string& text) {
    long v = 0;
    bool any = false;
    for (char c : text)
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0'), any = true;
    return any ? v : -1;
}

// The money in the first line of the output matching `pattern` (its first
// group), or -1.
inline long MoneyLogged(const std::string& output, const std::string& pattern) {
    std::smatch m;
    if (std::regex_search(output, m, std::regex(pattern))) return MoneyIn(m[1]);
    return -1;
}

// The checks of every step: no error line, a finite pose, the car listed by
// the office exactly while it is owned, cash moved only by the step's own
// booking (the purchase, the tow fee and the tablet as shown, the sale as
// booked), the car's purchase photo on disk exactly while it is owned and
// photos on disk for every photo of its post while it is on sale.
inline void CheckSteps(const Play& p, long startCash, bool carEndsOwned = true) {
    ASSERT_FALSE(p.steps.empty()) << p.run.output;
    for (const auto& line : ErrorLines(p.run.output)) ADD_FAILURE() << line;
    long cash = startCash;
    bool owned = false;
    const long towFee = MoneyLogged(p.run.output, R"(ScriptedRoad: tow price shown (.*))");
    const long tabletPrice = MoneyLogged(p.run.output, R"(ScriptedRoad: tablet price shown (.*))");
    const long salePrice = MoneyLogged(p.run.output, R"(Car sold: .* for (\d+))");
    for (const auto& s : p.steps) {
        SCOPED_TRACE(s.word);
        const auto& st = s.state;
        EXPECT_EQ(st.value("errors", -1), 0) << st.value("firstError", "");
        if (st.contains("car") && !st["car"].is_null()) {
            EXPECT_EQ(st["car"].value("finite", 0), 1) << "NaN in the car's pose";
        }
        if (s.word == "newgame") {
            EXPECT_EQ(st.value("cash", -1L), GameManagerSave::kDefaultCash);
            cash = st.value("cash", cash);
            continue;
        }
        if (!st.contains("cash")) continue;  // the main menu keeps no cash
        const long now = st["cash"].get<long>();
        long explained = 0;
        if (s.word.rfind("haggle", 0) == 0 && st.contains("car") && !st["car"].is_null()) {
            explained = -st["car"].value("buyPrice", 0L);
            owned = true;
        }
        if (s.word == "tow") explained = -towFee;
        if (s.word == "dealer") explained = -tabletPrice;
        bool sold = false;
        if (owned && (s.word.rfind("counter", 0) == 0 || s.word == "sell") && RoadCarsListed(st) == 0) {
            explained = salePrice;
            owned = false;
            sold = true;
        }
        // A customer's offer carries cents; the sale is logged in whole money.
        if (sold) {
            EXPECT_NEAR(now - cash, explained, 1) << "cash " << cash << " -> " << now;
        } else {
            EXPECT_EQ(now - cash, explained) << "cash " << cash << " -> " << now;
        }
        cash = now;
        EXPECT_EQ(RoadCarsListed(st), owned ? 1 : 0);
        if (st.contains("carPhoto")) {
            EXPECT_EQ(st["carPhoto"].get<int>(), owned ? 1 : 0) << "the purchase photo";
        }
        if (owned && st.contains("car") && !st["car"].is_null() && st["car"].value("state", -1) == 6) {
            const auto posted = st["car"].value("postPhotos", 0);
            long taken = 0;
            for (const auto& f : st.value("photos", engine::Json::array()))
                taken += f.get<std::string>().rfind("ScreenShots", 0) == 0;
            EXPECT_GE(posted, 1) << "a post without photos";
            EXPECT_GE(taken, posted) << "post photos missing on disk";
        }
    }
    EXPECT_EQ(owned, carEndsOwned);
}

// The record in `dataDir` written again by a load and a save elsewhere gives
// the same save text.
inline void CheckSaveRoundTrip(const std::string& dataDir) {
    auto first = carlot_run::SaveRecordIn(dataDir);
    ASSERT_TRUE(first && first->officeData && first->gameManagerSave);
    const std::string text = save_text::Write(*first);
    const fs::path again = fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + "_again");
    fs::remove_all(again);
    fs::create_directories(again / "Data");
    const std::string previous = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(again.string());
    GameDataHandler::SetGameData(first);
    ASSERT_TRUE(SaveManager::SaveSteamCloud()) << SaveManager::LastError();
    GameDataHandler::ResetForTests();
    engine::Application::SetPersistentDataPath(previous);
    auto second = carlot_run::SaveRecordIn(again.string());
    ASSERT_TRUE(second);
    EXPECT_EQ(save_text::Write(*second), text);
    fs::remove_all(again);
}

}  // namespace road
