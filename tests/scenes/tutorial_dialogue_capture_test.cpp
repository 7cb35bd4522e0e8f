// The tutorial's dialogue in a window: a highlighted line in the left box
// with its grant and the balance lifted above the interface, and the plain
// box at the top walked through by clicks on its next button; the skill
// tree's hint pages over the tree, clicked away in the window.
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
    // Each run's frames: its script ends near frame 200 (left) and 250 (plain),
    // the rest is margin; every frame is a full-size draw of the town.
    const Shot left = Capture(dir, "left", "--scene 2 --fixed-dt 0.05 --frames 260",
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

    // The first group walked by the mouse: two lines in the plain box, then closed.
    const Shot plain = Capture(dir, "plain", "--scene 2 --fixed-dt 0.05 --frames 310",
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

// The slots' grey as it lands in a capture, undimmed.
bool SlotGrey(Color32 c) { return c.r > 60 && c.r < 100 && c.g > 60 && c.g < 100 && c.b > 65 && c.b < 110; }

TEST(WindowCapture, MarathonTheSkillTreeHintPagesShowOverTheTreeAndAreClickedAway) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_tuthints_capture_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A locked slot of the tree's third column (canvas units from the
    // top-left), the strip above its name.
    const int x0 = Px(765), x1 = Px(915), y0 = Px(162), y1 = Px(174);

    // The tree's first visit: the first page in the middle, the tree dimmed under it.
    const Shot first = Capture(dir, "hints", "--scene 2 --fixed-dt 0.05 --frames 420", "CARLOT_SCRIPTED_UI=hints=skills");
    SKIP_WITHOUT_CAPTURE(first, dir);
    ASSERT_TRUE(Ran(first));
    EXPECT_NE(first.log.find("TutorialHints: after skills: tutorial_panel_skills pages 3; tree open"), std::string::npos)
        << first.log;
    EXPECT_GT(Share(first.img, Px(560), Px(430), Px(1360), Px(460), Slate, 2), 0.8f);
    EXPECT_LT(Share(first.img, x0, y0, x1, y1, SlotGrey), 0.1f);

    // A fresh game: the first visit's pages read by three clicks in the
    // window on a slot, then the tree shows undimmed and no slot was chosen.
    fs::remove_all(dir / "data");
    const Shot read = Capture(dir, "read", "--scene 2 --fixed-dt 0.05 --frames 600",
                              "CARLOT_SCRIPTED_UI=hints=skills;hints=tap;hints=tap;hints=tap");
    ASSERT_TRUE(Ran(read));
    for (const char* after : {"tap: tutorial_panel_skills pages 2; tree open, chosen none",
                              "tap: tutorial_panel_skills pages 1; tree open, chosen none",
                              "tap: none; tree open, chosen none"})
        EXPECT_NE(read.log.find(std::string("TutorialHints: after ") + after), std::string::npos) << after << "\n"
                                                                                               << read.log;
    EXPECT_GT(Share(read.img, x0, y0, x1, y1, SlotGrey), 0.5f);
    if (!std::getenv("CARLOT_KEEP_CAPTURES")) fs::remove_all(dir);
}

}  // namespace
