// The tutorial's objective line, as the town builds it, keeps clear of the
// buy panel the tutorial leads the player through: its talk, its buttons,
// its tabs and hints and the car's facts, on screens of every usual shape.
// The plain line box keeps clear of the HUD's item bar, prompt and corners
// and of the buttons the lines over a panel ask the player to press; the
// walk's HUD pieces, the objective and the missions' mark keep clear of
// each other when they all show at once, and the waypoint marker keeps clear
// of them all; the auction's line and the toasts go under an open line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "model/progression/TutorialManager.h"
#include "progression/MissionsPanel.h"
#include "progression/TutorialDialoguePanel.h"
#include "services/RepairPanel.h"
#include "services/TuningPanel.h"
#include "support/SceneTest.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarInfoPanels.h"
#include "trading/CarSellPanel.h"
#include "ui/panels/BaseUIPanel.h"
#include "base/hub/HubNotices.h"
#include "ui/panels/UI_Manager.h"
#include "ui/panels/WaypointManager.h"

namespace {

class TutorialObjectiveLayout : public carlot::test::SceneTest {
protected:
    TutorialObjectiveLayout() : SceneTest("carlot_tutorial_objective_layout") {}
};

engine::Transform* Under(engine::Component* root, const std::string& name) {
    for (auto* t : root->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name == name) return t;
    return nullptr;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

struct HudPart {
    const char* name;
    engine::Component* c;
};

// Everything the walk can show at once: the corners' boxes, the office's
// state column with its markers, the mark of news, the objective, the
// prompt, the item bar and the key hints.
std::vector<HudPart> WalkHud(GamePanel* hud, UI_Manager* ui, TutorialManager* tm, MissionsPanel* missions) {
    const MiniPanels& m = ui->miniPanels;
    return {
        {"balance", Under(hud, "Balance")},
        {"clock", Under(hud, "ClockBox")},
        {"auction line", m.auctionPanel ? m.auctionPanel->transform() : nullptr},
        {"office state", m.officeStatePanel ? m.officeStatePanel->transform() : nullptr},
        {"customer count", m.customerCountText.get()},
        {"trade area marker", m.carTradeAreaPanel.get()},
        {"tax marker", m.taxPanel.get()},
        {"customer marker", m.haveACustomerPanel.get()},
        {"dirty office marker", m.officeDirty.get()},
        {"clean-up text", m.clearText.get()},
        {"missions mark", missions->missionNotificationIcon->transform()},
        {"skill point", m.skillPointPanel ? m.skillPointPanel->transform() : nullptr},
        {"objective", tm->tutorialPanel->transform()},
        {"prompt", m.displayer ? Under(m.displayer->transform(), "Back") : nullptr},
        {"item bar", Under(hud, "ItemBar")},
        {"key hints", m.keyPanel ? m.keyPanel->transform() : nullptr},
    };
}

TEST_F(TutorialObjectiveLayout, TheObjectiveLineKeepsClearOfTheBuyPanel) {
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    auto* tm = engine::FindObjectOfType<TutorialManager>(true);
    auto* buy = engine::FindObjectOfType<CarBuyPanel>(true);
    ASSERT_TRUE(tm && tm->tutorialPanel && buy);
    // Both as the tutorial shows them: the line over the open panel.
    for (engine::Transform* t = buy->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
    tm->tutorialPanel->SetActive(true);

    struct Part {
        const char* name;
        engine::Component* c;
    };
    const std::vector<Part> line = {{"objective", tm->tutorialPanel->transform()},
                                    {"skip button", Under(tm->tutorialPanel->transform(), "SkipTutorial")}};
    const std::vector<Part> panel = {
        {"talk", Under(buy, "Talk")},
        {"buttons", Under(buy, "Main")},
        {"inspection", Under(buy, "RequestExpertise")},
        {"tabs", Under(buy, "Tabs")},
        {"hints", Under(buy, "Hints")},
        {"car facts", buy->infoPanel ? buy->infoPanel->transform() : nullptr},
    };
    const engine::Vector2 screens[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {1280, 800}, {1024, 768}, {2560, 1080}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string((int)screen.x) + "x" + std::to_string((int)screen.y));
        for (const auto& a : line) {
            ASSERT_NE(a.c, nullptr) << a.name;
            const engine::Rect ra = engine::UI::GetScreenRect(a.c, screen);
            ASSERT_GT(ra.width * ra.height, 0.0f) << a.name;
            EXPECT_GE(ra.xMin(), 0.0f) << a.name << " off the screen";
            EXPECT_LE(ra.yMax(), screen.y) << a.name << " off the screen";
            for (const auto& b : panel) {
                ASSERT_NE(b.c, nullptr) << b.name;
                const engine::Rect rb = engine::UI::GetScreenRect(b.c, screen);
                ASSERT_GT(rb.width * rb.height, 0.0f) << b.name;
                EXPECT_FALSE(Overlap(ra, rb)) << "the " << a.name << " covers the buy panel's " << b.name;
            }
        }
    }
}

// Every parent up to the canvas shown, as a panel that opens is.
void ShowUp(engine::Component* c) {
    for (engine::Transform* t = c ? c->transform() : nullptr; t; t = t->parent()) t->gameObject()->SetActive(true);
}

TEST_F(TutorialObjectiveLayout, ThePlainLineBoxKeepsClearOfTheItemBarAndOfTheButtonsItsLinesAskFor) {
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    auto* lines = engine::FindObjectOfType<TutorialDialoguePanel>(true);
    auto* hud = engine::FindObjectOfType<GamePanel>(true);
    auto* ui = engine::FindObjectOfType<UI_Manager>(true);
    auto* buy = engine::FindObjectOfType<CarBuyPanel>(true);
    auto* sell = engine::FindObjectOfType<CarSellPanel>(true);
    auto* repair = engine::FindObjectOfType<RepairPanel>(true);
    auto* tuning = engine::FindObjectOfType<TuningPanel>(true);
    ASSERT_TRUE(lines && lines->dialoguePanel && lines->skipButton && hud && ui && buy && sell && repair && tuning);
    ASSERT_TRUE(ui->miniPanels.displayer && buy->expertiseRaport);
    ShowUp(lines->dialoguePanel->transform());

    struct Part {
        const char* name;
        engine::Component* c;
    };
    // What a line is read over, as the steps show it: the walk's HUD, and the
    // panels the lines over them ask to press a button of.
    const std::vector<Part> under = {
        {"item bar", Under(hud, "ItemBar")},
        {"interaction prompt", Under(ui->miniPanels.displayer->transform(), "Back")},
        {"balance", Under(hud, "Balance")},
        {"clock", Under(hud, "ClockBox")},
        {"buy panel's buttons", Under(buy, "Main")},
        {"inspection button", Under(buy, "RequestExpertise")},
        {"report's way back", Under(buy->expertiseRaport.get(), "ReportBack")},
        {"report's previous page", Under(buy->expertiseRaport.get(), "PreviousPage")},
        {"report's next page", Under(buy->expertiseRaport.get(), "NextPage")},
        {"sell panel's buttons", Under(sell, "Main")},
        {"repair's pay", Under(repair, "Pay")},
        {"repair's premium pay", Under(repair, "Premium")},
        {"tuning's main bar", Under(tuning, "MainBar")},
        {"tuning's back", Under(tuning, "Back")},
        {"tuning's close", Under(tuning, "Close")},
    };
    for (const auto& b : under) {
        ASSERT_NE(b.c, nullptr) << b.name;
        ShowUp(b.c);
    }
    const std::vector<Part> box = {{"line box", lines->dialoguePanel->transform()}, {"next button", lines->skipButton.get()}};
    const engine::Vector2 screens[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {1280, 800}, {1024, 768}, {2560, 1080}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string((int)screen.x) + "x" + std::to_string((int)screen.y));
        for (const auto& a : box) {
            const engine::Rect ra = engine::UI::GetScreenRect(a.c, screen);
            ASSERT_GT(ra.width * ra.height, 0.0f) << a.name;
            EXPECT_GE(ra.xMin(), 0.0f) << a.name << " off the screen";
            EXPECT_LE(ra.xMax(), screen.x) << a.name << " off the screen";
            EXPECT_GE(ra.yMin(), 0.0f) << a.name << " off the screen";
            EXPECT_LE(ra.yMax(), screen.y) << a.name << " off the screen";
            for (const auto& b : under) {
                const engine::Rect rb = engine::UI::GetScreenRect(b.c, screen);
                ASSERT_GT(rb.width * rb.height, 0.0f) << b.name;
                EXPECT_FALSE(Overlap(ra, rb)) << "the " << a.name << " covers the " << b.name;
            }
        }
    }
}

TEST_F(TutorialObjectiveLayout, TheWalksHudPiecesKeepClearOfEachOther) {
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    auto* hud = engine::FindObjectOfType<GamePanel>(true);
    auto* ui = engine::FindObjectOfType<UI_Manager>(true);
    auto* tm = engine::FindObjectOfType<TutorialManager>(true);
    auto* missions = engine::FindObjectOfType<MissionsPanel>(true);
    ASSERT_TRUE(hud && ui && tm && tm->tutorialPanel && missions && missions->missionNotificationIcon);
    const std::vector<HudPart> parts = WalkHud(hud, ui, tm, missions);
    for (const auto& p : parts) {
        ASSERT_NE(p.c, nullptr) << p.name;
        ShowUp(p.c);
    }
    const engine::Vector2 screens[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {1280, 800}, {1024, 768}, {2560, 1080}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string((int)screen.x) + "x" + std::to_string((int)screen.y));
        for (size_t i = 0; i < parts.size(); ++i) {
            const engine::Rect ra = engine::UI::GetScreenRect(parts[i].c, screen);
            ASSERT_GT(ra.width * ra.height, 0.0f) << parts[i].name;
            EXPECT_TRUE(ra.xMin() >= 0 && ra.yMin() >= 0 && ra.xMax() <= screen.x && ra.yMax() <= screen.y)
                << parts[i].name << " off the screen";
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(ra, engine::UI::GetScreenRect(parts[j].c, screen)))
                    << "the " << parts[i].name << " overlaps the " << parts[j].name;
        }
    }
}

// The waypoint marker and its distance, wherever its target is (beside,
// behind, above or below the view), stay inside the screen and off every
// HUD piece the walk can show, on screens of every usual shape.
TEST_F(TutorialObjectiveLayout, TheWaypointMarkerKeepsInsideTheScreenAndClearOfTheHud) {
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    auto* hud = engine::FindObjectOfType<GamePanel>(true);
    auto* ui = engine::FindObjectOfType<UI_Manager>(true);
    auto* tm = engine::FindObjectOfType<TutorialManager>(true);
    auto* missions = engine::FindObjectOfType<MissionsPanel>(true);
    auto* guide = engine::FindObjectOfType<WaypointManager>();
    ASSERT_TRUE(hud && ui && tm && tm->tutorialPanel && missions && missions->missionNotificationIcon && guide);
    ASSERT_TRUE(guide->player && engine::Camera::main());
    std::vector<HudPart> parts = WalkHud(hud, ui, tm, missions);
    parts.push_back({"skip button", Under(tm->tutorialPanel->transform(), "SkipTutorial")});
    for (const auto& p : parts) {
        ASSERT_NE(p.c, nullptr) << p.name;
        ShowUp(p.c);
    }
    // Where the target stands, from the camera: metres to its right, up and ahead.
    const struct {
        const char* name;
        engine::Vector3 at;
    } targets[] = {
        {"far left", {-60, 0, 4}},        {"far right", {60, 0, 4}},         {"behind", {0, 0, -30}},
        {"behind on the left", {8, 0, -30}}, {"behind on the right", {-8, 0, -30}}, {"high up", {0, 80, 10}},
        {"far below", {0, -80, 10}},      {"up on the left", {-60, 60, 4}},  {"down on the right", {60, -60, 4}},
    };
    auto* target = engine::CreateGameObject("WaypointTarget");
    guide->SetTarget(target->transform(), WaypointPanel::Waypoint::WaypointID::TravelPoint);
    const engine::Vector2 screens[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {1280, 800}, {1024, 768}, {2560, 1080}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string((int)screen.x) + "x" + std::to_string((int)screen.y));
        engine::Screen::SetResolution((int)screen.x, (int)screen.y, false);
        for (const auto& t : targets) {
            SCOPED_TRACE(t.name);
            const engine::Transform* cam = engine::Camera::main()->transform();
            target->transform()->SetPosition(cam->position() + cam->right() * t.at.x + cam->up() * t.at.y +
                                             cam->forward() * t.at.z - guide->offset);
            engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
            ASSERT_TRUE(guide->img->isActiveAndEnabled()) << "no marker shown";
            ASSERT_FALSE(guide->meter->text.empty());
            for (engine::Component* c : {static_cast<engine::Component*>(guide->img.get()),
                                         static_cast<engine::Component*>(guide->meter.get())}) {
                const char* what = c == guide->img.get() ? "marker" : "distance";
                const engine::Rect r = engine::UI::GetScreenRect(c);
                ASSERT_GT(r.width * r.height, 0.0f);
                EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y)
                    << "the " << what << " is off the screen";
                for (const auto& p : parts) {
                    const engine::Rect h = engine::UI::GetScreenRect(p.c);
                    EXPECT_FALSE(Overlap(r, h)) << "the " << what << " lies over the " << p.name << ": " << r.x << ","
                                                << r.y << " " << r.width << "x" << r.height << " against " << h.x
                                                << "," << h.y << " " << h.width << "x" << h.height;
                }
            }
        }
    }
}

// A step that points the way (the bus stop) puts the guide's marker over its
// target inside the screen, not in the corner it was built at; the next
// step's set-up takes it away.
TEST_F(TutorialObjectiveLayout, TheStepsWaypointMarkerStandsOverItsTarget) {
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    auto* tm = engine::FindObjectOfType<TutorialManager>(true);
    auto* guide = engine::FindObjectOfType<WaypointManager>();
    ASSERT_TRUE(tm && guide && tm->busStationPos);
    // The new game's start, whose steps the started game has not loaded.
    tm->skipTutorial = false;
    tm->isTutorial = true;
    tm->InitTutorial();
    int at = -1;
    for (size_t i = 0; i < tm->tutorials.size(); ++i)
        if (tm->tutorials[i].id == TutorialManager::TutorialItem::TutorialID::GoNeighborhoodWithFastTravel) at = (int)i;
    ASSERT_GT(at, 0);
    tm->tutorialIndex = at - 1;
    tm->NextTutorial();
    EXPECT_EQ(guide->target.get(), tm->busStationPos.get());
    engine::Runtime::Current().StepFrames(3, 1.0f / 30.0f);
    ASSERT_TRUE(guide->img && guide->img->isActiveAndEnabled()) << "no marker shown";
    const engine::Rect r = engine::UI::GetScreenRect(guide->img.get());
    const engine::Vector2 screen = engine::UI::screenSize();
    EXPECT_GE(r.xMin(), 0.0f);
    EXPECT_GE(r.yMin(), 0.0f);
    EXPECT_LE(r.xMax(), screen.x);
    EXPECT_LE(r.yMax(), screen.y);
    EXPECT_FALSE(guide->meter->text.empty()) << "no distance under the marker";
    tm->NextTutorial();
    EXPECT_EQ(guide->target.get(), nullptr);
}

// A toast that comes while a plain line is read starts under the line's box,
// and the list goes back to the top once the line is closed.
TEST_F(TutorialObjectiveLayout, AToastShownUnderAnOpenLineKeepsClearOfItsBox) {
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    auto* lines = engine::FindObjectOfType<TutorialDialoguePanel>(true);
    engine::GameObject* list = engine::GameObject::Find("Notifications");
    ASSERT_TRUE(lines && lines->dialoguePanel && list);
    const engine::Rect alone = engine::UI::GetScreenRect(list->transform());
    ShowUp(lines->dialoguePanel->transform());
    EventManager::NewNotification.Invoke("+1 skill point", 5.0f);
    engine::Runtime::Current().StepFrames(20, 1.0f / 30.0f);  // grown to its height
    ASSERT_GE(list->transform()->childCount(), 1);
    const engine::Rect box = engine::UI::GetScreenRect(lines->dialoguePanel->transform());
    const engine::Rect toast = engine::UI::GetScreenRect(list->transform()->GetChild(0));
    ASSERT_GT(toast.width * toast.height, 0.0f);
    EXPECT_FALSE(Overlap(box, toast)) << "the toast shows under the line's box";
    lines->Close();
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    const engine::Rect back = engine::UI::GetScreenRect(list->transform());
    EXPECT_FLOAT_EQ(back.yMax(), alone.yMax());
}

// The auction's line (on foot and at the wheel) shares the top centre with
// the plain line box: while a line is read the auction's line shows under
// the box and a toast under both; once the line closes it goes back.
TEST_F(TutorialObjectiveLayout, TheAuctionLineShowsUnderAnOpenLineAndTheToastsUnderBoth) {
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    auto* lines = engine::FindObjectOfType<TutorialDialoguePanel>(true);
    auto* ui = engine::FindObjectOfType<UI_Manager>(true);
    engine::GameObject* list = engine::GameObject::Find("Notifications");
    ASSERT_TRUE(lines && lines->dialoguePanel && lines->skipButton && ui && list);
    const MiniPanels& m = ui->miniPanels;
    ASSERT_TRUE(m.auctionPanel && m.auctionPanelDrive);
    const struct {
        const char* name;
        engine::GameObject* go;
    } auctions[] = {{"walk's auction line", m.auctionPanel.get()}, {"drive's auction line", m.auctionPanelDrive.get()}};
    std::vector<engine::Rect> home;
    for (const auto& a : auctions) {
        ShowUp(a.go->transform());
        home.push_back(engine::UI::GetScreenRect(a.go->transform()));
    }
    ShowUp(lines->dialoguePanel->transform());
    EventManager::NewNotification.Invoke("Auction starts soon", 5.0f);
    engine::Runtime::Current().StepFrames(20, 1.0f / 30.0f);  // grown to its height
    ASSERT_GE(list->transform()->childCount(), 1);
    const engine::Vector2 screens[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {1280, 800}, {1024, 768}, {2560, 1080}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string((int)screen.x) + "x" + std::to_string((int)screen.y));
        const engine::Rect box = engine::UI::GetScreenRect(lines->dialoguePanel->transform(), screen);
        const engine::Rect next = engine::UI::GetScreenRect(lines->skipButton.get(), screen);
        const engine::Rect toast = engine::UI::GetScreenRect(list->transform()->GetChild(0), screen);
        ASSERT_GT(toast.width * toast.height, 0.0f);
        EXPECT_FALSE(Overlap(box, toast)) << "the toast shows under the line's box";
        for (const auto& a : auctions) {
            const engine::Rect r = engine::UI::GetScreenRect(a.go->transform(), screen);
            ASSERT_GT(r.width * r.height, 0.0f) << a.name;
            EXPECT_TRUE(r.yMin() >= 0 && r.yMax() <= screen.y) << "the " << a.name << " is off the screen";
            EXPECT_FALSE(Overlap(box, r)) << "the line's box covers the " << a.name;
            EXPECT_FALSE(Overlap(next, r)) << "the next button covers the " << a.name;
            EXPECT_FALSE(Overlap(toast, r)) << "the toast covers the " << a.name;
        }
    }
    lines->Close();
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    for (size_t i = 0; i < home.size(); ++i) {
        const engine::Rect back = engine::UI::GetScreenRect(auctions[i].go->transform());
        EXPECT_FLOAT_EQ(back.yMax(), home[i].yMax()) << auctions[i].name << " did not go back";
    }
}

}  // namespace
