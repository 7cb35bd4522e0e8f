// The waypoint marker: projection, clamp, behind-camera mirroring, the hide
// distance and the distance text.
#include <gtest/gtest.h>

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

TEST(Waypoint, PlaceClampsAndMirrors) {
    struct Case {
        const char* name;
        Vector3 projected;
        Vector3 placed;
    };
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

TEST(Waypoint, DistanceTextRoundsHalvesToEven) {
    struct Case {
        float metres;
        const char* text;
    };
    for (const Case& c : {Case{6.0f, "6m"}, Case{12.5f, "12m"}, Case{13.5f, "14m"}, Case{12.49f, "12m"},
                          Case{100.7f, "101m"}})
        EXPECT_EQ(WaypointManager::DistanceText(c.metres), c.text) << c.metres;
}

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
        WaypointPanel::Waypoint bed;
        bed.id = WID::Bed;
        bed.waypointIcon = std::make_shared<engine::Sprite>();
        bed.waypointIcon->name = "bed";
        panel->waypoints.push_back(bed);
        holder->gameObject()->SetActive(false);
        world.ui->waypointPanel = root->gameObject();
        target = engine::CreateGameObject("Bed");
        player = engine::CreateGameObject("Player");
        // The manager starts before the UI manager is there: it must find the widgets later.
        EventManager::UIEvents.UIManager.Clear(world.ui);
        manager = engine::CreateGameObject("WaypointManager")->AddComponent<WaypointManager>();
        manager->offset = Vector3(0, 0, 0);
        world.Start();
        world.ui->OnEnable();
        EventManager::PlayerEvents.MyTransform.Invoke(player->transform());
    }
    void Step() { engine::Runtime::Current().Step(1.0f / 60.0f); }
};

TEST(Waypoint, SixMetresShowsAndJustBelowHides) {
    WaypointWorld w;
    w.target->transform()->SetPosition(Vector3(0, 0, 6.0f));
    w.manager->SetTarget(w.target->transform(), WID::Bed);
    EXPECT_TRUE(w.panel->gameObject()->activeSelf());
    ASSERT_TRUE(w.panel->image->sprite);
    EXPECT_EQ(w.panel->image->sprite->name, "bed");
    w.Step();
    EXPECT_EQ(w.panel->meterText->text, "6m");
    EXPECT_TRUE(w.panel->image->enabled());
    w.target->transform()->SetPosition(Vector3(0, 0, 5.99f));
    w.Step();
    EXPECT_EQ(w.panel->meterText->text, "");
    EXPECT_FALSE(w.panel->image->enabled());
}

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
    w.manager->SetTarget(w.target->transform(), WID::TravelPoint);
    EXPECT_TRUE(w.panel->gameObject()->activeSelf());
}

}  // namespace
