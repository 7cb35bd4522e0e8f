// Ways about the town and what makes it lively: four bus-stop travel points
// (office, market square, auction hall, junkyard) with the travel screen, the
// cable car that carries a car over the main road, the passers-by on the
// pavements and the bins, fences and signs that break when a car hits them.
#include <algorithm>
#include <sstream>
#include <string>

#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "office/CableCar.h"
#include "office/Employee.h"
#include "office/Homeless.h"
#include "office/Office.h"
#include "office/TrashManager.h"
#include "ui/inventory/Trash.h"
#include "ui/player/FirstPerson.h"
#include "office/FastTravel.h"
#include "office/TownProps.h"
#include "scenes/PeopleLooks.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Transform;
using engine::Vector3;

namespace scenekit {

namespace {

// Walks between its two ends on the walking mesh, pausing a moment at each.
class PavementWalker : public engine::MonoBehaviour {
public:
    static constexpr float kPause = 1.5f;  // s at each end
    engine::Ref<engine::NavMeshAgent> agent;
    Vector3 a, b;
    void Update() override {
        if (!agent) return;
        // An agent found switched off is switched on again every frame, so nothing else can keep a
        // walker's agent disabled while this component runs.
        if (!agent->enabled()) agent->SetEnabled(true);
        // An agent without a path counts as standing at an end. The first trip and a destination
        // that gave no path therefore go through the same wait, and the next try is for the other
        // end.
        if (agent->hasPath() && !agent->arrived()) return;
        wait_ += engine::Time::deltaTime;
        // The first pause is 0, so a walker sets off on its first update. After that each stop has
        // its own length.
        if (wait_ < pause_) return;
        wait_ = 0.0f;
        // Drawn anew at each departure for the stop that follows: 1.5 s times 0.5 to 1.5, so
        // between 0.75 and 2.25 s. This keeps a group from turning round in step.
        pause_ = kPause * engine::Random::Range(0.5f, 1.5f);
        toB_ = !toB_;
        agent->SetDestination(toB_ ? b : a);
    }

private:
    // Flipped before it is used, so the first destination is b.
    bool toB_ = false;
    float wait_ = 0.0f, pause_ = 0.0f;
};

// The loading zone's events reach the transporter on the line's root.
class ZoneRelay : public engine::MonoBehaviour {
public:
    engine::Ref<CarTransporter> to;
    void OnTriggerEnter(engine::Collider* c) override {
        if (to) to->OnTriggerEnter(c);
    }
    void OnTriggerExit(engine::Collider* c) override {
        if (to) to->OnTriggerExit(c);
    }
};

// One row per stop. The row's index is the stop's id: the panel's buttons, the travel areas and
// the manager's list all count through this table, so a stop is added or moved here and nowhere
// else.
struct Stop {
    const char* name;
    // A localization key, looked up with T() when the panel is built.
    const char* title;
    Vector3 at;
    // Degrees about the vertical axis. The stop's local +z is the side where travellers arrive, so
    // 0 faces up the z axis and 180 faces down it.
    float facing;
};
const Stop kStops[] = {
    {"TravelPoint_Office", "travel_office", {25.0f, 0.0f, -3.0f}, 0},
    {"TravelPoint_Market", "travel_market", {58.0f, 0.0f, 10.5f}, 180},
    {"TravelPoint_Auction", "travel_auction", {-15.5f, 0.0f, 11.0f}, 180},
    {"TravelPoint_Junkyard", "travel_junkyard", {-70.0f, 0.0f, -16.0f}, 0},
};

void BuildTravelPanel(GameUi& ui) {
    // Without a main panel holder no screen is built, while the stops themselves still are.
    if (!ui.manager || !ui.manager->mainPanels) return;
    auto* panel = PanelUnder<TravelPanel>(ui.manager->mainPanels->transform(), "TravelPanel");
    panel->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.5f);
    auto* box = Panel("Box", panel->transform(), kCenter, {0, 0}, {900, 620}, Color(0.08f, 0.09f, 0.12f, 0.95f));
    auto* b = box->transform();
    Label("Title", b, T("travel_title"), 44, kCenter, {0, 250}, {800, 64});
    // The button callbacks outlive this function, so they hold a Ref and test it at each press
    // instead of keeping the raw pointer.
    engine::Ref<TravelPanel> self(panel);
    for (int i = 0; i < (int)std::size(kStops); ++i) {
        // Rows sit at 150, 40, -70 and -180, each 92 high. The last one ends at -226 and the back
        // button starts at -235, so a fifth stop needs a new layout.
        const float y = 150.0f - 110.0f * (float)i;
        auto* row = Panel("Slot" + std::to_string(i), b, kCenter, {0, y}, {800, 92}, Color(0.75f, 0.77f, 0.8f, 1));
        TravelSlot slot;
        slot.locationImg = Panel("Location", row->transform(), {0, 0.5f}, {45, 0}, {40, 40}, Color(0.95f, 0.55f, 0.16f, 1))
                               ->gameObject();
        slot.slotTitleTxt = Label("Title", row->transform(), T(kStops[i].title), 32, {0, 0.5f}, {300, 0}, {420, 80},
                                  engine::TextAnchor::MiddleLeft);
        slot.alreadyHereTxt =
            Label("Here", row->transform(), T("travel_already_here"), 26, {1, 0.5f}, {-150, 0}, {260, 80})->gameObject();
        // Lies on the same spot as the "already here" label, so only one of the two can be shown
        // in a row at a time. The index is captured by value, which gives each button its own
        // stop.
        slot.travelButton = ButtonWidget("Go", row->transform(), T("travel_go"), {1, 0.5f}, {-150, 0}, {240, 70}, [self, i] {
            if (self) self->SelectTravelPoint(i);
        });
        // Pushed in table order, so a slot's index equals the id its button passes on.
        panel->travelSlots.push_back(slot);
    }
    ButtonWidget("Back", b, T("pause_back"), kCenter, {0, -265}, {260, 60}, [self] {
        if (self) self->Back();
    });
    // The travelling screen covers everything while the bus is on its way.
    auto* travelling = Panel("Travelling", panel->transform(), kCenter, {0, 0}, {4000, 3000}, Color(0.05f, 0.06f, 0.08f, 1));
    Label("Text", travelling->transform(), T("travel_traveling"), 56, kCenter, {0, 0}, {1200, 100});
    // Hidden from the start, or it would cover the list as soon as the panel opens.
    travelling->gameObject()->SetActive(false);
    panel->travelingPanel = travelling->gameObject();
    ui.manager->AllPanels.push_back(panel);
}

void BuildTravelPoints(GameUi& ui) {
    // All stops hang under the manager's object, so they move or go away with it.
    auto* managerGo = engine::CreateGameObject("TravelManager");
    auto* manager = managerGo->AddComponent<TravelManager>();
    for (int i = 0; i < (int)std::size(kStops); ++i) {
        const Stop& s = kStops[i];
        auto* stop = engine::CreateGameObject(s.name, managerGo->transform());
        stop->transform()->SetPositionAndRotation(s.at, engine::Quaternion::Euler(0, s.facing, 0));
        Transform* t = stop->transform();
        // A bus-stop shelter: a post with its sign, a roof and a bench.
        LocalBlock("Post", {0.12f, 2.6f, 0.12f}, {-1.2f, 1.3f, 0}, Color(0.3f, 0.32f, 0.36f), t);
        auto* sign = LocalBlock("Sign", {0.9f, 0.6f, 0.08f}, {-1.2f, 2.4f, 0}, Color(0.15f, 0.4f, 0.8f), t, false);
        sign->layer = GameLayers::Interact;
        LocalBlock("Roof", {2.6f, 0.1f, 1.4f}, {0.2f, 2.5f, -0.4f}, Color(0.55f, 0.6f, 0.65f), t, false);
        LocalBlock("Bench", {1.8f, 0.45f, 0.5f}, {0.2f, 0.22f, -0.7f}, Color(0.5f, 0.33f, 0.18f), t, false);
        // The interaction volume in front of the shelter.
        auto* board = LocalBlock("TravelBoard", {1.0f, 1.4f, 0.1f}, {1.0f, 1.2f, -1.05f}, Color(0.95f, 0.85f, 0.3f), t, false);
        board->layer = GameLayers::Interact;
        // A trigger: the interaction ray finds it, cars and walkers pass.
        auto* aim = board->AddComponent<engine::BoxCollider>();
        aim->SetSize({1.0f, 1.4f, 0.3f});
        aim->SetIsTrigger(true);
        // The component sits on the board beside the trigger, not on the stop's root, because the
        // board is the object the interaction ray hits.
        auto* area = board->AddComponent<FastTravelArea>();
        // Replaces the block's own name, so the stop's root and its board now share one name. A
        // search by name can meet either of them.
        board->name = s.name;
        area->id = i;
        auto* arrive = engine::CreateGameObject("ArrivalPoint", t);
        // Local to the stop, so it turns with it. At the market, (58, 0, 10.5) facing 180, the
        // offset (0.2, 0.2, 1.4) becomes the world point (57.8, 0.2, 9.1).
        arrive->transform()->SetLocalPosition({0.2f, 0.2f, 1.4f});
        area->travelPoint = arrive->transform();
        // Added in table order, which keeps a point's place in the list equal to its area's id.
        manager->points.emplace_back(area);
    }
    BuildTravelPanel(ui);
}

// Stations on both sides of the main road at x -56 and the line over it.
void BuildCableCar() {
    // The line runs along z at a fixed x. kHang is the height of the carriage when it rests at
    // either station.
    constexpr float kX = -56.0f, kFromZ = -9.0f, kToZ = 22.0f, kHang = 4.6f;
    auto* root = engine::CreateGameObject("CableCar");
    for (float z : {kFromZ, kToZ}) {
        Block("CableStation", {6.0f, 0.15f, 8.0f}, {kX, 0.075f, z}, Color(0.5f, 0.5f, 0.52f), root->transform());
        for (float side : {-3.2f, 3.2f})
            Block("CableTower", {0.4f, 7.0f, 0.4f}, {kX + side, 3.5f, z}, Color(0.35f, 0.35f, 0.4f), root->transform());
        // 6.8 m is the full width over both towers: 3.2 to each centre and 0.2 to each outer face.
        // It is centred on the tower tops at 7 m.
        Block("CableBeam", {6.8f, 0.4f, 0.4f}, {kX, 7.0f, z}, Color(0.35f, 0.35f, 0.4f), root->transform(), false);
    }
    // Ten points: up from the start, over the road, down to the far station.
    auto* points = engine::CreateGameObject("CablePoints", root->transform());
    constexpr int kPoints = 10;
    for (int i = 0; i < kPoints; ++i) {
        // Divided by one less than the count, so the first point lies exactly on the start station
        // and the last exactly on the far one.
        const float k = (float)i / (float)(kPoints - 1);
        // 4k(1-k) is 0 at both ends and 1 at the middle. With ten points none falls on the middle:
        // the fifth and sixth, k = 4/9 and 5/9, rise about 7.9 m, which puts them some 12.5 m
        // above the ground.
        const float lift = 8.0f * 4.0f * k * (1.0f - k);  // an arc 8 m high at its middle
        auto* p = engine::CreateGameObject("Point" + std::to_string(i), points->transform());
        p->transform()->SetPosition({kX, kHang + lift, kFromZ + (kToZ - kFromZ) * k});
    }
    Block("CableLine", {0.08f, 0.08f, kToZ - kFromZ}, {kX, kHang + 3.2f, (kFromZ + kToZ) / 2}, Color(0.1f, 0.1f, 0.1f),
          root->transform(), false);

    auto* transporter = root->AddComponent<CarTransporter>();
    transporter->pointsParent = points->transform();
    // Called only once pointsParent is set and its children are placed, so it has to stay below
    // the loop that makes them.
    transporter->GetPoints();
    auto* carriage = engine::CreateMeshObject("Carriage", engine::Mesh::CreateBox({2.6f, 0.5f, 5.2f}),
                                              Color(0.85f, 0.55f, 0.15f));
    // The same place as the first point of the path, where the lift is 0, so the carriage doesn't
    // jump when a ride starts. It has no parent and is placed in the world directly.
    carriage->transform()->SetPosition({kX, kHang, kFromZ});
    // Carriage, rotater and hinge are nested so that travel, turning and sway each have a
    // transform of their own and don't overwrite one another.
    auto* rotater = engine::CreateGameObject("Rotater", carriage->transform());
    auto* hinge = engine::CreateGameObject("Hinge", rotater->transform());
    hinge->transform()->SetLocalPosition({0, -0.3f, 0});
    // Each hanger reaches 3.2 m down from the hinge. With the carriage at rest the hinge is at 4.3
    // m, so the hangers end 1.1 m above the ground.
    for (float z : {-2.2f, 2.2f})
        LocalBlock("Hanger", {0.12f, 3.2f, 0.12f}, {0, -1.6f, z}, Color(0.2f, 0.2f, 0.22f), hinge->transform(), false);
    auto* swing = hinge->AddComponent<MoveSinCos>();
    swing->cosAmplitude = 3.0f;
    swing->cosSpeed = 1.6f;
    transporter->carTransporter = carriage->transform();
    transporter->rotaterTransform = rotater->transform();
    transporter->carTransporterHinge = hinge->transform();
    // The loading zone on the start station.
    auto* zone = engine::CreateGameObject("CableLoadingZone", root->transform());
    zone->transform()->SetPosition({kX, 1.0f, kFromZ});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    // Centred 1 m up, so it covers the ground to 2 m. It stays 1 m inside the edges of the 6 by 8
    // m station slab on all sides.
    box->SetSize({4.0f, 2.0f, 6.0f});
    box->SetIsTrigger(true);
    zone->AddComponent<ZoneRelay>()->to = transporter;
}

engine::AudioClipPtr BreakSound(const char* name, bool glass) {
    return glass ? engine::AudioClip::CreateNoise(name, 0.35f, 0.45f) : engine::AudioClip::CreateNoise(name, 0.2f, 0.6f);
}

// The pieces a broken prop falls into: a few loose boxes of its colour.
Breakable::Replacement Shards(Vector3 size, Color colour, int count) {
    // The function is kept and called when the prop breaks, so it captures copies. It doesn't read
    // the transform it is given and returns the pieces unplaced, which leaves putting them in
    // position to the caller.
    return [size, colour, count](Transform*) {
        auto* root = engine::CreateGameObject("BrokenProp");
        // Half the width, half the depth and a share of the height. A 0.6 by 1 by 0.6 bin in four
        // pieces gives boxes of 0.3 by 0.25 by 0.3.
        const Vector3 piece(size.x / 2, size.y / (float)count, size.z / 2);
        for (int i = 0; i < count; ++i) {
            auto* p = engine::CreateMeshObject("Shard", engine::Mesh::CreateBox(piece), colour, root->transform());
            // Stacks the pieces upwards from the root's origin, alternating left and right. For
            // that bin the centres are at heights 0.125, 0.375, 0.625 and 0.875, each 0.15 off the
            // axis.
            p->transform()->SetLocalPosition({(i % 2 ? 0.25f : -0.25f) * size.x, piece.y * (0.5f + (float)i), 0});
            p->AddComponent<engine::BoxCollider>()->SetSize(piece);
            p->AddComponent<engine::Rigidbody>()->SetMass(5.0f);
        }
        engine::Destroy(root, 20.0f);  // the shards clear away after a while
        return root;
    };
}

void BuildBreakables() {
    struct Prop {
        const char* name;
        // The position is the box's centre, so its y must be half the height for the prop to stand
        // on the ground: 0.5 for a 1 m bin, 0.9 for a 1.8 m sign.
        Vector3 size, at;
        Color colour;
        // Chooses the breaking sound only; the shards are made the same way for both.
        bool glass;
    };
    const Prop props[] = {
        {"StreetBin", {0.6f, 1.0f, 0.6f}, {-16.0f, 0.5f, -2.6f}, Color(0.2f, 0.45f, 0.25f), false},
        {"StreetBin", {0.6f, 1.0f, 0.6f}, {34.0f, 0.5f, -2.6f}, Color(0.2f, 0.45f, 0.25f), false},
        {"StreetBin", {0.6f, 1.0f, 0.6f}, {-40.0f, 0.5f, -2.6f}, Color(0.2f, 0.45f, 0.25f), false},
        {"PicketFence", {3.0f, 1.0f, 0.1f}, {40.0f, 0.5f, -3.0f}, Color(0.92f, 0.92f, 0.9f), false},
        {"PicketFence", {3.0f, 1.0f, 0.1f}, {-30.0f, 0.5f, -3.0f}, Color(0.92f, 0.92f, 0.9f), false},
        {"ShopSign", {0.9f, 1.8f, 0.1f}, {-20.0f, 0.9f, -2.7f}, Color(0.85f, 0.85f, 0.95f), true},
        {"ShopSign", {0.9f, 1.8f, 0.1f}, {50.0f, 0.9f, -2.7f}, Color(0.85f, 0.85f, 0.95f), true},
    };
    auto* root = engine::CreateGameObject("BreakableProps");
    for (const Prop& p : props) BuildBreakableProp(p.name, p.size, p.at, p.colour, p.glass, root->transform());
}

// Groups of townsfolk walking their stretch of pavement, some standing about.
void BuildPassersBy() {
    struct Group {
        // The stretch runs along x at a fixed z. All walkers of a group share its two ends.
        float fromX, toX, z;
        int min, max;
    };
    const Group groups[] = {{-45, -10, 7.0f, 3, 5}, {15, 50, 7.0f, 3, 5}, {-30, 5, -2.9f, 2, 4}, {60, 90, 11.0f, 2, 4},
                            {-90, -60, 7.0f, 2, 3}};
    auto* root = engine::CreateGameObject("PassersBy");
    int n = 0;
    for (const Group& g : groups) {
        auto* groupGo = engine::CreateGameObject("PeopleGroup", root->transform());
        groupGo->SetActive(false);  // the count is drawn when it is switched on below
        auto* group = groupGo->AddComponent<RandomPeopleGroup>();
        group->min = g.min;
        group->max = g.max;
        // As many figures as the group can ever show are built, so whatever number is drawn up to
        // the maximum has its figures ready.
        for (int i = 0; i < g.max; ++i, ++n) {
            PersonFigure f = BuildPersonFigure("PasserBy", groupGo->transform());
            const float x = engine::Random::Range(g.fromX, g.toX);
            // Starting places are spread over the whole stretch and 0.4 m to each side, so the
            // town doesn't open with everyone bunched at one end.
            f.root->transform()->SetPosition({x, 0.1f, g.z + engine::Random::Range(-0.4f, 0.4f)});
            auto* agent = f.root->AddComponent<engine::NavMeshAgent>();
            agent->speed = engine::Random::Range(1.0f, 1.5f);
            agent->stoppingDistance = 0.3f;
            AddFigureWalk(f, agent);
            auto* walker = f.root->AddComponent<PavementWalker>();
            walker->agent = agent;
            // The ends use the group's own z without the sideways spread.
            walker->a = {g.fromX, 0.1f, g.z};
            walker->b = {g.toX, 0.1f, g.z};
            group->peoples.emplace_back(f.root);
        }
        // Must come after the limits and the list of people are filled in, because switching on is
        // what draws the count.
        groupGo->SetActive(true);
    }
}

constexpr float kPropDensity = 40.0f;  // kg per m³ of a prop's box: hollow bins, thin boards

}  // namespace

// The prop's position is its centre. The returned component belongs to the new object, so callers
// may adjust it but mustn't delete it.
Breakable* BuildBreakableProp(const char* name, Vector3 size, Vector3 at, Color colour, bool glass,
                              engine::Transform* parent) {
    auto* go = Block(name, size, at, colour, parent);
    // A loose prop of its own light weight: fixed to the world it would stop
    // a car dead in the one step before it breaks.
    auto* body = go->AddComponent<engine::Rigidbody>();
    // A bin of 0.36 m³ weighs 14.4 kg and a shop sign of 0.162 m³ about 6.5 kg. The 2 kg floor
    // applies below 0.05 m³ and keeps very thin props from getting a mass near zero.
    body->SetMass(std::max(2.0f, size.x * size.y * size.z * kPropDensity));
    // Starts at rest, so the prop isn't simulated until something touches it.
    body->Sleep();
    auto* breakable = go->AddComponent<Breakable>();
    breakable->_replacement = Shards(size, colour, 4);
    breakable->breakClip = BreakSound(glass ? "glass_break" : "prop_break", glass);
    breakable->_breakForce = 3.0f;
    return breakable;
}

// The scripted staff hook is added last, when the stops and the cable car already stand.
void BuildTownTravel(GameUi& ui) {
    BuildTravelPoints(ui);
    BuildCableCar();
    AddScriptedStaff();
}

void BuildTownProps() {
    BuildBreakables();
    BuildPassersBy();
}

}  // namespace scenekit
