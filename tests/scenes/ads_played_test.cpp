// Rewarded ads played in the real game: a long repair on the lift finished by
// watching the ad card to its end, paid once and with no cash, the game
// frozen only while the card shows; the analytics lines and the reminders
// land in the data folder. In a window: the card over the town, and the
// repair screen after the reward.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/CarlotRun.h"
#include "support/WindowCapture.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_ads_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST(AdsPlayed, ARepairFinishedByARewardedAdIsPaidOnceForNothing) {
    const fs::path dir = FreshDir("repair");
    const carlot_run::Result r = carlot_run::Run(
        {"--headless", "--data-dir", dir.string(), "--scene", "2", "--fixed-dt", "0.05", "--frames", "2500"},
        {{"CARLOT_TIME_URL", "http://127.0.0.1:9/"}, {"CARLOT_SCRIPTED_UI", "svc=adrepair"}});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.Contains("ServiceDay: ad shown=1 timeScale=0.000000")) << r.output;
    const std::regex done(R"(ServiceDay: ad repair done repairing=(\d) damage=([0-9.]+) cash=([0-9.]+)->([0-9.]+) timeScale=([0-9.]+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, done)) << r.output;
    EXPECT_EQ(m[1], "0");                      // the lift is free
    EXPECT_FLOAT_EQ(std::stof(m[2]), 0.0f);   // the car is repaired
    EXPECT_EQ(m[3], m[4]);                     // for no cash
    EXPECT_FLOAT_EQ(std::stof(m[5]), 1.0f);   // and the game runs again
    EXPECT_EQ(Count(r.output, "Analytics: Extras:Watch_Reward_Ads:Repair"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "User rewarded"), 1);
    // The short notice of the watched ad came with the reward and went again.
    EXPECT_TRUE(r.Contains("ServiceDay: ad feedback shown=1 after=0")) << r.output;

    // The analytics lines of the run are in the data folder.
    const fs::path analytics = dir / "analytics";
    ASSERT_TRUE(fs::is_directory(analytics)) << r.output;
    std::string lines;
    for (const auto& e : fs::directory_iterator(analytics)) {
        std::ifstream in(e.path());
        lines.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(lines.find("\"Extras:Watch_Reward_Ads:Repair\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"Ads:RewardedVideoOnOpened\""), std::string::npos);
    // The repair's reminder went when the repair ended; a save left the return reminder.
    std::ifstream reminders(dir / "notifications.json");
    const std::string pending((std::istreambuf_iterator<char>(reminders)), {});
    EXPECT_EQ(pending.find("\"id\": 8"), std::string::npos) << pending;
    fs::remove_all(dir);
}

using namespace window_capture;


TEST(WindowCapture, TheAdCardOverTheTownAndTheRepairItPaid) {
    const fs::path dir = FreshDir("capture");
    const Shot card = Capture(dir / "card", "adcard", "--scene 2 --frames 700 --fixed-dt 0.05 --seed 7",
                              "CARLOT_SCRIPTED_UI=svc=adcard");
    SKIP_WITHOUT_CAPTURE(card, dir);
    ASSERT_TRUE(Ran(card));
    ASSERT_NE(card.log.find("ServiceDay: ad shown=1"), std::string::npos) << card.log;
    // The card covers the window: dark round its frame, slate in it.
    EXPECT_GT(Share(card.img, 5, 5, 100, 700, [](engine::Color32 c) { return c.r < 40 && c.g < 40 && c.b < 50; }), 0.9f);
    EXPECT_GT(Share(card.img, 300, 200, 980, 520, Slate), 0.2f);

    const Shot paid = Capture(dir / "paid", "adpaid", "--scene 2 --frames 900 --fixed-dt 0.05 --seed 7",
                              "CARLOT_SCRIPTED_UI=svc=adrepair");
    ASSERT_TRUE(Ran(paid));
    ASSERT_NE(paid.log.find("ServiceDay: ad repair done repairing=0"), std::string::npos) << paid.log;
    // The card is gone: no dark veil over the town.
    EXPECT_LT(Share(paid.img, 5, 5, 100, 700, [](engine::Color32 c) { return c.r < 40 && c.g < 40 && c.b < 50; }), 0.9f);
    fs::remove_all(dir);
}

}  // namespace
