// A new player starts the real game: the entry screen signs in as the guest
// and the menu follows, on the in-process services and on a running server.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "ServicesServer.h"
#include "support/CarlotRun.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> PlayerNames(const std::string& db) {
    std::vector<std::string> names;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT name FROM players ORDER BY id", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(h);
    return names;
}

class EntryPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("carlot_entry_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    carlot_run::Result Play(std::vector<std::string> extra = {}) {
        // Frames enough for the services' answer (or refusal) to come back on a
        // loaded machine: the entry screen only waits meanwhile.
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--frames", "6000",
                                         "--fixed-dt", "0.0166667", "--seed", "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        // Refused at once: the clock falls back without waiting on a public server.
        return carlot_run::Run(args, {{"CARLOT_TIME_URL", "http://127.0.0.1:9/"}});
    }
    fs::path dir;
};

const std::regex kGuest(R"(GuestPlayer\.[0-9a-f]{32})");

TEST_F(EntryPlayTest, ANewPlayerSignsInAsGuestWithNoServerRunning) {
    auto run = Play();
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    EXPECT_TRUE(run.Contains("Matching Version Detected. Game can start.")) << run.output.substr(0, 4000);
    EXPECT_TRUE(run.Contains("Online services initialised"));
    EXPECT_FALSE(run.Contains("Unhandled error"));
    auto names = PlayerNames((dir / "data" / "services.sqlite").string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], kGuest)) << names[0];

    // The next start signs the same player in again with the kept token.
    auto again = Play();
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_FALSE(again.Contains("Cached sign-in failed"));
    EXPECT_EQ(PlayerNames((dir / "data" / "services.sqlite").string()).size(), 1u);
}

// Over a socket the answers take wall time, so this run plays in real time
// until the server holds the guest (or a generous minute has passed).
TEST_F(EntryPlayTest, ANewPlayerSignsInAsGuestOnARunningServer) {
    const std::string db = (dir / "server.sqlite").string();
    services_test::ServerProcess server(db);
    ASSERT_TRUE(server.running());
    const std::string data = (dir / "data").string(), url = server.url(), log = (dir / "game.log").string();
    const std::string bin = carlot_run::Binary();
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char timeUrl[] = "CARLOT_TIME_URL=http://127.0.0.1:9/";
    char* env[] = {timeUrl, nullptr};
    const pid_t game = fork();
    if (game == 0) {
        dup2(logFd, STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        execle(bin.c_str(), bin.c_str(), "--headless", "--data-dir", data.c_str(), "--services", url.c_str(),
               (char*)nullptr, env);
        _exit(127);
    }
    ::close(logFd);
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names = PlayerNames(db);
        if (!names.empty() && std::regex_match(names[0], kGuest)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(output.find("Matching Version Detected. Game can start."), std::string::npos) << output.substr(0, 4000);
    EXPECT_FALSE(fs::exists(dir / "data" / "services.sqlite"));  // nothing in process
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], kGuest)) << names[0];
}

TEST_F(EntryPlayTest, AnUnreachableServerShowsRetryAndTheGameWaitsOnTheEntryScreen) {
    auto run = Play({"--services", "http://127.0.0.1:9"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Contains("Network Connection: Not Connected"));
    EXPECT_FALSE(run.Contains("Matching Version Detected"));
}

}  // namespace
