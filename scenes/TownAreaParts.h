#pragma once
// The parts of the town's areas that their builders hand to the scripted
// drivers in scenes/scripted/.

class BlackMarketMan;
class Junkyard;
class JunkyardMan;
class LuxuryCarPartPanel;
class LuxuryManager;

namespace scenekit {

// The junkyard's spawner, its scrap buyer and the dealer by the gate.
struct Yard {
    Junkyard* junkyard = nullptr;
    JunkyardMan* man = nullptr;
    BlackMarketMan* dealer = nullptr;
};

// The luxury showroom's hall and its screen (none without the main panels).
struct Showroom {
    LuxuryManager* manager = nullptr;
    LuxuryCarPartPanel* panel = nullptr;
};

// The bar's room inside the walls, world metres.
struct BarRoom {
    float west, east, south, north;
    float doorX;  // the door's middle on the south wall
};

}  // namespace scenekit
