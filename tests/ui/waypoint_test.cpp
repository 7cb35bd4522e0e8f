// The waypoint marker: projection, clamp, behind-camera mirroring, the hide
// distance and the distance text.
#include <gtest/gtest.h>

#include <vector>

#include "PanelTestWorld.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "ui/panels/WaypointManager.h"
#include "ui/panels/WaypointPanel.h"

using engine::Vector3;
using paneltest::PanelWorld;
using WID = WaypointPanel::Waypoint::WaypointID;

namespace {

// Each case gives a projected point as screen x, y and a depth in z, and a negative z means the
// target is behind the camera. Place must keep z for points in front and return 0 for points
// behind.
TEST(Waypoint, PlaceClampsAndMirrors) {
    struct Case {
        const char* name;
        Vector3 projected;
        Vector3 placed;
    };
    // The half sizes hw and hh keep the marker's centre within x 20 to 1260 and y 15 to 705.
    // Mirroring comes before clamping: x -2000 behind the camera becomes 3280, which is then cut
    // to 1260.
    const float W = 1280, H = 720, hw = 20, hh = 15;
    const Case cases[] = {
        {"on screen stays", {600, 300, 10}, {600, 300, 10}},
        {"far right clamps to the edge", {5000, 300, 10}, {W - hw, 300, 10}},
        {"far left clamps", {-900, 300, 10}, {hw, 300, 10}},
        {"above the top clamps", {600, 4000, 10}, {600, H - hh, 10}},
        {"behind: mirrored and at the bottom", {300, 500, -4}, {W - 300, hh, 0}},
        {"behind and far to the side", {-2000, 100, -1}, {W - hw, hh, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 p = WaypointManager::Place(c.projected, W, H, hw, hh);
        EXPECT_FLOAT_EQ(p.x, c.placed.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.placed.y) << c.name;
        EXPECT_FLOAT_EQ(p.z, c.placed.z) << c.name;
    }
}

// The marker with its distance text under it: the whole box stays on the
// screen (behind the camera it rises until the text is on it) and off the
// HUD boxes, at the nearest free spot to where the edge rule puts it.
TEST(Waypoint, PlaceKeepsTheMarkerAndItsTextOnScreenAndOffTheHud) {
    const float W = 1280, H = 720;
    // The box reaches 50 px to each side, so the centre may lie within x 50 to 1230 and y 40 to
    // 700. That is why the marker behind the camera ends at y 40 here, where the plain clamp puts
    // it at its half height.
    const WaypointManager::Extent box{50, 50, 40, 20};  // text 40 px below the centre, icon 20 above
    // The mark covers y 330 to 390. From y 380 the nearest way out is up: 390 + 40 for the text +
    // a 2 px gap = 432, a move of 52, against 72 down. From y 335 it is down: 330 - 20 for the
    // icon - 2 = 308.
    const engine::Rect mark(0, 330, 60, 60);            // at the left edge, mid-height
    // The bar covers x 400 to 880 up to y 90. Projected x 700 mirrors to 580, inside that span, so
    // the marker rises to 90 + 40 + 2 = 132.
    const engine::Rect bar(400, 0, 480, 90);            // bottom centre
    const struct {
        const char* name;
        Vector3 projected;
        std::vector<engine::Rect> hud;
        Vector3 placed;
    } cases[] = {
        {"on screen and clear stays", {600, 300, 10}, {mark, bar}, {600, 300, 10}},
        {"behind: the text is lifted onto the screen", {300, 500, -4}, {}, {W - 300, 40, 0}},
        {"left edge high on the mark goes just above it", {-900, 380, 10}, {mark, bar}, {50, 432, 10}},
        {"left edge low on the mark goes just below it", {-900, 335, 10}, {mark, bar}, {50, 308, 10}},
        {"behind, mirrored onto the bar, goes just above it", {700, 50, -1}, {mark, bar}, {580, 132, 0}},
        {"nowhere free keeps the edge rule's spot", {-900, 370, 10}, {engine::Rect(0, 0, W, H)}, {50, 370, 10}},
    };
    for (const auto& c : cases) {
        const Vector3 p = WaypointManager::Place(c.projected, W, H, box, c.hud);
        EXPECT_FLOAT_EQ(p.x, c.placed.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.placed.y) << c.name;
        EXPECT_FLOAT_EQ(p.z, c.placed.z) << c.name;
    }
}

// 12.5 and 13.5 are exact in a float, so both are true ties: 12.5 goes down to 12 and 13.5 up to
// 14. Rounding halves up would give "13m" for the first.
TEST(Waypoint, DistanceTextRoundsHalvesToEven) {
    struct Case {
        float metres;
        const char* text;
    };
    for (const Case& c : {Case{6.0f, "6m"}, Case{12.5f, "12m"}, Case{13.5f, "14m"}, Case{12.49f, "12m"},
                          Case{100.7f, "101m"}})
        EXPECT_EQ(WaypointManager::DistanceText(c.metres), c.text) << c.metres;
}

// Scene shared by the tests below. No test moves the player or the camera, so the target's z alone
// sets the expected distance.
struct WaypointWorld {
    PanelWorld world;
    WaypointPanel* panel = nullptr;
    WaypointManager* manager = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* player = nullptr;

    WaypointWorld() {
        auto* cam = engine::CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        auto* root = engine::UI::Create<engine::RectTransform>("WaypointRoot", world.canvas->transform());
        root->Stretch();
        auto* holder = engine::UI::Create<engine::RectTransform>("WaypointPanel", root->transform());
        holder->Stretch();
        panel = holder->gameObject()->AddComponent<WaypointPanel>();
        panel->image = engine::UI::Create<engine::Image>("Marker", holder->transform());
        panel->meterText = engine::UI::Create<engine::Text>("Meters", holder->transform());
        // Bed is the one id given an icon; any other id finds no entry in the panel's list.
        WaypointPanel::Waypoint bed;
        bed.id = WID::Bed;
        bed.waypointIcon = std::make_shared<engine::Sprite>();
        bed.waypointIcon->name = "bed";
        panel->waypoints.push_back(bed);
        // The holder starts inactive, so finding it active later proves that SetTarget switched it
        // on.
        holder->gameObject()->SetActive(false);
        world.ui->waypointPanel = root->gameObject();
        target = engine::CreateGameObject("Bed");
        player = engine::CreateGameObject("Player");
        // The manager starts before the UI manager is there: it must find the widgets later.
        EventManager::UIEvents.UIManager.Clear(world.ui);
        manager = engine::CreateGameObject("WaypointManager")->AddComponent<WaypointManager>();
        // With no offset the marker aims at the target's own position.
        manager->offset = Vector3(0, 0, 0);
        world.Start();
        world.ui->OnEnable();
        EventManager::PlayerEvents.MyTransform.Invoke(player->transform());
    }
    void Step() { engine::Runtime::Current().Step(1.0f / 60.0f); }
};

// The hide distance is exclusive: at exactly 6 m the marker is still drawn.
TEST(Waypoint, SixMetresShowsAndJustBelowHides) {
    WaypointWorld w;
    w.target->transform()->SetPosition(Vector3(0, 0, 6.0f));
    w.manager->SetTarget(w.target->transform(), WID::Bed);
    // Checked before any frame runs, because SetTarget itself must activate the panel and set the
    // sprite; the distance text is read after a step.
    EXPECT_TRUE(w.panel->gameObject()->activeSelf());
    // Stops the test here if the sprite is null, since the next line reads through it.
    ASSERT_TRUE(w.panel->image->sprite);
    EXPECT_EQ(w.panel->image->sprite->name, "bed");
    w.Step();
    EXPECT_EQ(w.panel->meterText->text, "6m");
    EXPECT_TRUE(w.panel->image->enabled());
    // 5.99 would round to "6m", so the empty text shows that hiding compares the raw distance and
    // not the rounded one.
    w.target->transform()->SetPosition(Vector3(0, 0, 5.99f));
    w.Step();
    EXPECT_EQ(w.panel->meterText->text, "");
    EXPECT_FALSE(w.panel->image->enabled());
}

// The panel must go inactive and the target must be cleared inside CloseTarget, with no frame in
// between.
TEST(Waypoint, CloseTargetHidesAtOnce) {
    WaypointWorld w;
    w.target->transform()->SetPosition(Vector3(0, 0, 40));
    w.manager->SetTarget(w.target->transform(), WID::Bed);
    w.Step();
    EXPECT_EQ(w.panel->meterText->text, "40m");
    w.manager->CloseTarget();
    EXPECT_FALSE(w.panel->gameObject()->activeSelf());
    EXPECT_FALSE(w.manager->target);
    w.Step();  // no target: nothing moves, nothing throws
}

TEST(Waypoint, MissingIconIsReportedAndThePanelStillShows) {
    WaypointWorld w;
    // TravelPoint has no entry in the panel's waypoints, so there is no icon to set; showing the
    // panel must not depend on finding one.
    w.manager->SetTarget(w.target->transform(), WID::TravelPoint);
    EXPECT_TRUE(w.panel->gameObject()->activeSelf());
}

}  // namespace
