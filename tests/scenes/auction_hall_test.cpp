// The auction hall played in the real game: a ticket bought at the desk, a
// seat taken, a bid through the screen's button that wins a car which joins
// the office's cars and the save; the same auction at 30 and at 144 frames
// per second ends at the same game time; and the window mid-bid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "model/save/GameData.h"
#include "model/office/OfficeSaveData.h"
#include "support/CarlotRun.h"
#include "support/WindowCapture.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDir_AuctionHallTest(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_auction_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

carlot_run::Result Play(const fs::path& dir, const std::string& script, const std::string& dt, int frames) {
    return carlot_run::Run({"--headless", "--data-dir", dir.string(), "--scene", "2", "--fixed-dt", dt, "--frames",
                            std::to_string(frames)},
                           {{"CARLOT_TIME_URL", "http://127.0.0.1:9/"}, {"CARLOT_SCRIPTED_UI", script}});
}

const char* kDay = "auction=seed=7;auction=day;auction=cash=200000;auction=ticket;auction=sit;auction=start;";

TEST(AuctionHall, APlayerBuysATicketSitsBidsAndWinsACarForTheOffice) {
    const fs::path dir = FreshDir_AuctionHallTest("win");
    const carlot_run::Result r = Play(dir, std::string(kDay) + "auction=win;auction=end", "0.0333333", 12000);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.Contains("Auction: ticket held")) << r.output;
    EXPECT_TRUE(r.Contains("Auction: seated=yes")) << r.output;
    const std::regex won(R"(Auction: won (.+) for ([0-9]+) cash ([0-9]+)->([0-9]+) owned=([0-9]+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, won)) << r.output;
    const long price = std::stol(m[2]), before = std::stol(m[3]), after = std::stol(m[4]);
    EXPECT_NEAR(before - after, price, 1) << m[0];
    EXPECT_EQ(std::stoi(m[5]), 4) << "three starter cars and the one won";
    EXPECT_TRUE(r.Contains("won by the player")) << r.output;
    EXPECT_TRUE(r.Contains("Auction: ended after")) << r.output;
    // The car is in the office's save with the price paid.
    auto save = carlot_run::SaveRecordIn(dir.string());
    ASSERT_TRUE(save && save->officeData);
    bool found = false;
    for (const auto& car : save->officeData->carsData)
        if (std::lround(car.buyPrice) == price) found = true;
    EXPECT_TRUE(found) << "no saved car bought for " << price;
    fs::remove_all(dir);
}

TEST(AuctionHall, TheSameAuctionEndsAtTheSameGameTimeAt30And144Fps) {
    const std::regex ended(R"(Auction: ended after ([0-9.]+) s, rooms=4)");
    const std::regex room(R"(Auction: room ([1-4]) ([0-9]+) after ([0-9]+) bids)");
    struct Outcome {
        float seconds = -1;
        std::vector<std::string> rooms;
    };
    auto play = [&](const char* name, const char* dt, int frames) {
        const fs::path dir = FreshDir_AuctionHallTest(name);
        const carlot_run::Result r = Play(dir, std::string(kDay) + "auction=end", dt, frames);
        fs::remove_all(dir);
        Outcome o;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::smatch m;
        if (std::regex_search(r.output, m, ended)) o.seconds = std::stof(m[1]);
        for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), room); it != std::sregex_iterator(); ++it)
            o.rooms.push_back((*it)[1].str() + " " + (*it)[3].str() + " bids");
        return o;
    };
    const Outcome slow = play("fps30", "0.0333333", 9000);
    const Outcome fast = play("fps144", "0.0069444", 40000);
    ASSERT_GT(slow.seconds, 4 * 9.2f);
    ASSERT_EQ(slow.rooms.size(), 4u);
    // The same rooms with the same number of bids, and within a few frames of each other.
    EXPECT_EQ(slow.rooms, fast.rooms);
    EXPECT_NEAR(slow.seconds, fast.seconds, 0.5f);
}

using namespace window_capture;


TEST(WindowCapture, AuctionPanelMidBid) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_auction_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "auction", "--scene 2 --frames 240 --fixed-dt 0.1",
                              "CARLOT_SCRIPTED_UI=" + std::string(kDay) + "auction=crowd=24;auction=bid");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    const std::string& out = shot.log;
    ASSERT_NE(out.find("mine=yes"), std::string::npos) << "no bid placed\n" << out;
    const engine::PixelBuffer& img = shot.img;
    // The bidding bar at the bottom with the current price in orange.
    EXPECT_GT(Share(img, 220, 545, 1060, 560, Slate), 0.5f);
    EXPECT_GT(Share(img, 560, 570, 720, 600, Orange), 0.05f);
    // The car's facts on the left and the diagram on the right.
    EXPECT_GT(Share(img, 50, 420, 340, 440, Slate), 0.5f);
    EXPECT_GT(Share(img, 990, 420, 1220, 440, Slate), 0.5f);
    fs::remove_all(dir);
}

}  // namespace
