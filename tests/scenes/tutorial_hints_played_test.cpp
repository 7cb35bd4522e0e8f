// The skill tree's hint pages played by the real binary: a new player opens
// the tree, reads the three pages away with the mouse (each press on a slot
// of the tree takes a page and chooses no skill), closes the tree and opens
// it again without them; a second start of the same game never shows them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/CarlotRun.h"
#include "support/TimeServer.h"

namespace fs = std::filesystem;

namespace {

class TutorialHintsPlayed : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_tuthints_played_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    carlot_run::Result Play(const std::string& steps) {
        // Network time from this machine, so that a run logs no failed fetch.
        static time_server::TimeServer clock("Tue, 29 Dec 2026 06:00:00 GMT");
        return carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "4000", "--fixed-dt", "0.05", "--seed", "1"},
                               {{"CARLOT_SCRIPTED_UI", steps}, {"CARLOT_TIME_URL", clock.Url()}});
    }
    std::string dir;
};

// The "TutorialHints: after ..." lines of a run, in order.
std::vector<std::string> Reports(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("TutorialHints: after ");
        if (at != std::string::npos) out.push_back(line.substr(at + 21));
    }
    return out;
}

TEST_F(TutorialHintsPlayed, TheTreesHintsShowOnceAndNeverAfterARestart) {
    const struct {
        const char* name;
        const char* steps;
        std::vector<std::string> seen;
    } runs[] = {
        {"the first visit",
         "hints=skills;hints=tap;hints=tap;hints=tap;hints=close;hints=skills;hints=close;hints=quit",
         {
             "skills: tutorial_panel_skills pages 3; tree open, chosen none",
             "tap: tutorial_panel_skills pages 2; tree open, chosen none",
             "tap: tutorial_panel_skills pages 1; tree open, chosen none",
             "tap: none; tree open, chosen none",
             "close: none; tree closed, chosen none",
             "skills: none; tree open, chosen none",
             "close: none; tree closed, chosen none",
         }},
        // The same data folder: the preference remembers the pages were read,
        // and a press on the slot now chooses it.
        {"after a restart",
         "hints=skills;hints=tap;hints=close;hints=quit",
         {
             "skills: none; tree open, chosen none",
             "tap: none; tree open, chosen sponge",
             "close: none; tree closed, chosen sponge",
         }},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        const auto run = Play(r.steps);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(run.Contains("TutorialHints: quit")) << run.output;
        EXPECT_EQ(Reports(run.output), r.seen) << run.output;
        EXPECT_FALSE(run.Contains("] [error] ")) << run.output;
    }
}

}  // namespace
