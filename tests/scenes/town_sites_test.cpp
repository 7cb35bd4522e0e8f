// The town as loaded: the places' key objects stand where the town has
// always had them, whatever table or constant their builders read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "support/SceneTest.h"

namespace {

// Starts a game, loads the town and holds a hand-written table of names and positions against the
// objects found there. The fixture only gives SceneTest a name; the single test does all the work.
// Each row is looked up by object name, narrowed by the parent's name where one is given, and then
// compared axis by axis. A row whose object is missing ends the test, while a wrong position is
// reported and the loop goes on.
class TownSitesTest : public carlot::test::SceneTest {
protected:
    TownSitesTest() : SceneTest("carlot_sites") {}
};

TEST_F(TownSitesTest, KeyObjectsStandWhereTheTownHasThem) {
    struct Case {
        const char* name;  // the first object of that name (under `parent` when given)
        float x, y, z;
        // When set, this must be the name of the direct parent; a grandparent does not match.
        const char* parent = nullptr;
    };
    const Case cases[] = {
        {"PlayerSpawn", 10, 0.2f, -7},
        {"OfficeDoor", 9.6f, 1.3f, -15.95f},
        {"OfficeDoorHinge", 9.0f, 0.2f, -15.95f},
        {"Porch", 10, 0.1f, -14.5f},
        {"RepairBackDoor", 24.5f, 1.15f, -23.3f},
        {"TuningBay Counter", 55.6f, 0.55f, -15.7f},
        {"Pump", 24.5f, 0.8f, 16},
        {"GateSign", -78, 3, -20},
        {"WreckSpot0", -88, 0, -30},
        {"WreckSpot5", -68, 0, -45},
        {"ScrapSpot7", -74, 0, -54},
        {"JunkyardMan", -67, 0, -24.5f},
        {"BlackMarketMan", -90, 0, -24},
        {"CratesTop", -92, 1.35f, -23},
        {"CarSpawnPoint", -46.25f, 0.2f, 42.5f, "AuctionRoom1"},
        {"CarShowPoint", -23.75f, 0.2f, 34.5f, "AuctionRoom4"},
        {"AuctionSeat", -35, 0.45f, 18},
        {"HallFrontWest", -43.75f, 2.5f, 15.5f},
        {"MarketSquare", 75, -0.034f, 28},
        {"MarketSpot", 61, 0.75f, 19},
        {"ExpertisePoint", 89.5f, 0.75f, 40.2f},
        {"GateBoard", 75, 3.9f, 12.4f},
        {"LuxurySlotSpawn0", 68, 0.85f, -25},
        {"LuxurySlot2", 85.2f, 0.55f, -21.4f},
        {"StoreCarSpin", 76, 0.16f, -31},
        {"StoreCarStand", 78.6f, 0.55f, -28.8f},
        {"LuxuryDeliveryC", 84, 0.85f, -9.5f},
        {"Visitor2", 73, 0, -28.5f},
        {"BarCounter", 13.05f, 0.55f, 24.4f},
        {"Barman", 14.65f, 0, 25.15f},
        {"CardTable", 13.8f, 0, 17.6f},
        {"RacerParking0", 28, 0.75f, -44},
        {"RacerParking1", -83, 0.75f, 37},
        {"RacerParking2", 0, 0.75f, 45},
        {"TrackGate CarTrigger", -82, 1, 12},
        {"TrackGate Booth", -75.2f, 1.2f, 13},
        {"TrackGate Sign", -82, 5.4f, 17},
    };
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    for (const Case& c : cases) {
        engine::Transform* t = nullptr;
        // The search stops at the first match, so a row for a repeated name depends on the order
        // in which the objects are listed.
        for (engine::Transform* each : engine::FindObjectsOfType<engine::Transform>(true))
            if (each->gameObject()->name == c.name &&
                (!c.parent || (each->parent() && each->parent()->gameObject()->name == c.parent))) {
                t = each;
                break;
            }
        // Must stop here, since t is read on the next line. The name is added to the message
        // because all rows share these lines.
        ASSERT_NE(t, nullptr) << c.name;
        const auto p = t->position();
        // The tolerance covers float rounding only: near 89.5 neighbouring floats lie about
        // 0.000008 apart, while an object moved by 0.001 already fails.
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.y, 1e-4f) << c.name;
        EXPECT_NEAR(p.z, c.z, 1e-4f) << c.name;
    }
}

}  // namespace
