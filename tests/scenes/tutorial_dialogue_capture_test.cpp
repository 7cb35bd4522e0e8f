// The tutorial's dialogue in a window: a highlighted line in the left box
// with its grant and the balance lifted above the interface, and the plain
// box at the bottom walked through by clicks on its next button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/WindowCapture.h"

namespace {

namespace fs = std::filesystem;
using namespace window_capture;

// Canvas units (1920x1080) to capture pixels.
int Px(float units) { return (int)(units * kW / 1920.0f); }

TEST(WindowCapture, TheTutorialDialogueBoxesInTheTown) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_tutdialogue_capture_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The yard-cleaned line: left box, 2,000 $ granted, the balance lifted.
    const Shot left = Capture(dir, "left", "--scene 2 --fixed-dt 0.05 --frames 700",
                              "CARLOT_SCRIPTED_UI=tutdialogue=wait:2;tutdialogue=line:2;tutdialogue=show;tutdialogue=wait:2");
    SKIP_WITHOUT_CAPTURE(left, dir);
    ASSERT_TRUE(Ran(left));
    EXPECT_NE(left.log.find("TutorialDialogue: line tut_dialogue_trash_done_1 box left lifted Balance"),
              std::string::npos)
        << left.log;
    EXPECT_NE(left.log.find("TutorialDialogue: script done"), std::string::npos);
    // The left box (x 60..740, y 410..670 in canvas units) is slate; the window's right side is not.
    EXPECT_GT(Share(left.img, Px(90), Px(430), Px(700), Px(520), Slate, 2), 0.6f);
    EXPECT_LT(Share(left.img, Px(1300), Px(430), Px(1850), Px(520), Slate, 2), 0.5f);

    // The first group walked by the mouse: two lines in the bottom box, then closed.
    const Shot plain = Capture(dir, "plain", "--scene 2 --fixed-dt 0.05 --frames 700",
                               "CARLOT_SCRIPTED_UI=tutdialogue=wait:2;tutdialogue=line:0;tutdialogue=show;tutdialogue=next;tutdialogue=next;tutdialogue=line:8;tutdialogue=show");
    ASSERT_TRUE(Ran(plain));
    const auto first = plain.log.find("TutorialDialogue: line tut_dialogue_wakeup_1 box plain");
    const auto second = plain.log.find("TutorialDialogue: line tut_dialogue_wakeup_2 box plain");
    const auto closed = plain.log.find("TutorialDialogue: closed at 2");
    ASSERT_NE(first, std::string::npos) << plain.log;
    ASSERT_NE(second, std::string::npos) << plain.log;
    ASSERT_NE(closed, std::string::npos) << plain.log;
    EXPECT_LT(first, second);
    EXPECT_LT(second, closed);
    // The skill line shows in the centre box at the end.
    EXPECT_NE(plain.log.find("TutorialDialogue: line tut_dialogue_skills_1 box centre"), std::string::npos);
    EXPECT_GT(Share(plain.img, Px(620), Px(430), Px(1300), Px(520), Slate, 2), 0.6f);

    if (!std::getenv("CARLOT_KEEP_CAPTURES")) fs::remove_all(dir);
}

}  // namespace
