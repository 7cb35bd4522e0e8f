#pragma once
// Building blocks of the scene builders: the world (camera, sun, ground),
// UI widgets on a 1920x1080 canvas, the services kept across scenes, and the
// in-game UI with its panel registry.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/panels/GameMode.h"
#include "ui/widgets/UiKit.h"

class UI_Manager;
class GameSaver;
class PausePanel;
class NotificationPanel;
class GamePanel;
class InfoPanel;
class DrivePanel;
class CarPanel;
class SceneLoader;
class TimeManager;
class CustomerManager;
class TaxManager;
class BankManager;
class NewTaxSystemPanel;
class BankPanel;
class PoolManager;
class Office;
class TutorialDialoguePanel;
class TutorialPanel;
namespace VQ {
class PlayerController;
}
class BaseCar;
class RepairMainArea;
class WashArea;
class PaintArea;
class GasStationArea;
class TuningArea;
class CarBuyPanel;
class CarSellPanel;
class CarTradeArea;
class CarAuctionManager;
class Breakable;

namespace engine {
class Light;
}

class Purchasing;

namespace scenekit {

// A camera looking over a ground plane under a sun; returns the sun. Without
// `withGround` only the camera and the sun (the scene builds its own ground).
engine::Light* BuildWorld(const std::string& name, const engine::Color& ground, const engine::Vector3& cameraPosition,
                          bool withGround = true);
// The town's road, grass, gravel and speed bumps with their ground types and tags.
void BuildTownGround();

// The services kept across scenes, created once by the first scene built:
// the scene loader, the input manager, the online services, the user data,
// the real-time clock (started from network time without waiting) and the
// remote configuration (fetch started without waiting).
SceneLoader* EnsurePersistentServices();

// UI helpers: the screens' kit, and a button with its label.
using uikit::Canvas;
using uikit::Label;
using uikit::Node;
using uikit::Panel;
using uikit::Stretched;
engine::Button* ButtonWidget(const std::string& name, engine::Transform* parent, const std::string& label,
                             engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                             std::function<void()> onClick);
// A full-screen panel root (hidden) holding the panel component on a child,
// as every registry panel is laid out.
template <class P>
P* PanelUnder(engine::Transform* canvas, const std::string& name) {
    auto* root = Stretched(name + "Root", canvas);
    auto* holder = Stretched(name, root->transform());
    P* panel = holder->AddComponent<P>();
    root->SetActive(false);
    return panel;
}

// The in-game UI of the town and the race and track scenes.
struct GameUi {
    UI_Manager* manager = nullptr;
    GamePanel* hud = nullptr;
    PausePanel* pause = nullptr;
    NotificationPanel* toasts = nullptr;
    InfoPanel* info = nullptr;
    DrivePanel* drive = nullptr;
    CarPanel* car = nullptr;
    Purchasing* purchasing = nullptr;  // the town shop's store service (none outside the town)
};
GameUi BuildGameUi(GameMode mode);
// The radial menu, the waypoint marker and, with the developer setting, the
// developer panel and console. Call after BuildGameUi and before the first frame.
void BuildTownUiExtras(GameUi& ui);
// Hands the waypoint marker the HUD pieces it keeps clear of; once the town's HUD is all built.
void KeepWaypointClearOfHud(GameUi& ui);

// The tutorial's dialogue canvas (hidden until the tutorial shows a line).
TutorialDialoguePanel* BuildTutorialPanels(GameUi& ui);
// A screen's hint pages, one per text key, over the whole of `screen` on a
// layer of their own; they show when the screen first opens and, once tapped
// away, never again (the preference `key` remembers it).
TutorialPanel* BuildHintStack(engine::Transform* screen, const std::string& key,
                              const std::vector<std::string>& pageTexts);

// The saver's "Saving..." line and its failure notice on the HUD canvas.
void BuildSaveIndicators(GameUi& ui, GameSaver& saver);

// The town's calendar, taxes and bank: the clock lighting the scene through
// the sun and a global volume, the tax and bank managers on one object, their
// screens registered with the UI manager, the sleep panel and the night
// timers. Call after BuildGameUi and before the first frame.
struct TownServices {
    TimeManager* time = nullptr;
    TaxManager* tax = nullptr;
    BankManager* bank = nullptr;
    NewTaxSystemPanel* taxPanel = nullptr;
    BankPanel* bankPanel = nullptr;
};
TownServices BuildTownServices(GameUi& ui, engine::Light* sun);

// The service shops east of the office: two repair lifts, the car wash,
// the paint booth and the gas station with their screens. BuildTownServices
// calls it.
struct CarServiceShops {
    RepairMainArea* lifts = nullptr;
    WashArea* wash = nullptr;
    PaintArea* paint = nullptr;
    GasStationArea* gas = nullptr;
};
CarServiceShops BuildCarServiceShops(GameUi& ui);
// The tuning bay on the services row with its cameras and the tuning screen.
TuningArea* BuildTownTuning(GameUi& ui);
// Scripted looks steps on the tuning screen (CARLOT_SCRIPTED_UI "looks=...").
void BuildTownTuningLooks();
// The talk with a seller: the buy panel, registered with the UI manager.
CarBuyPanel* BuildBuyPanel(GameUi& ui);
// The talk with a customer at a posted car: the sale panel, registered with the UI manager.
CarSellPanel* BuildSellPanel(GameUi& ui);

// The junkyard west of the office with its scrap buyer and the black-market
// dealer and his screen; call after BuildTownWorld (the hammer is wired to it).
void BuildTownJunkyard(GameUi& ui);

// The luxury showroom on its lot with its slots, delivery points, sign and
// customisation panel.
void BuildTownLuxury(GameUi& ui);

// The town to walk in, over the town ground (build that first): footsteps
// on its surfaces, the office with its yard,
// door and spawn point, obstacles and ramps, the fall volume and the
// first-person player at the office, who takes over the main camera. Call
// after BuildGameUi.
void BuildTownWorld(GameUi& ui);
// The yard volumes and drop-off points, the caravan bed, the house for sale
// and its buy screen.
void BuildOfficeGrounds(GameUi& ui, Office* office);
// The computer, the office and caravan levels, their slots and the decoration panel.
void BuildOfficeDecoration(GameUi& ui, Office* office);

// The town's cars: the car pool, the driving rig, the player's cars in the
// office yard (Idle once they stand) and the neighbours' decor cars.
struct TownCars {
    PoolManager* pool = nullptr;
    VQ::PlayerController* rig = nullptr;
    std::vector<BaseCar*> owned;
};
TownCars BuildTownCars();
// Hands the starter cars to the office; the sellers' spawner, the street
// traffic and the city's calendar.
void BuildTownStreet(TownCars& cars);

// The tablet in the player's hand with its pages and the purchase-photo rig.
// Call after BuildTownWorld and BuildTownStreet.
void BuildTownTablet(GameUi& ui);
// The daily missions: manager, day watch, the pause screen's mission page and the HUD mark.
void BuildTownMissions(GameUi& ui);
// The buyers of posted cars: the customer manager, his spawn and exit points
// and the customer figure.
CustomerManager* BuildTownCustomers();
// The weekly car market on its square with the inspection bay, and the buy
// panel's inspection report and price tab (build the buy panel first).
CarTradeArea* BuildTownMarket();
// The auction hall south of the road: its rooms, seats, desk and screens.
CarAuctionManager* BuildTownAuction(GameUi& ui);
// The office's trash, its box and the big pile, the homeless man with his
// hire screen and the employee, hidden until hired; after BuildTownStreet.
void BuildTownStaff(GameUi& ui, Office* office);
// The four travel points with the travel screen, and the cable car over the road.
void BuildTownTravel(GameUi& ui);
// Passers-by on the pavements and the props along the road that break.
void BuildTownProps();
// One prop that shatters when hit hard (a street bin, a fence, a sign).
Breakable* BuildBreakableProp(const char* name, engine::Vector3 size, engine::Vector3 at, engine::Color colour,
                              bool glass, engine::Transform* parent = nullptr);
// The kill checks' scripted credit, day and sleep ("books=" steps).
void BuildScriptedBooks();
// Bakes the walking mesh from the town's static colliders; call once the
// whole town is built.
bool BakeTownNavMesh();

// Test hook: the road of one car played on the keys, mouse and panels
// (CARLOT_SCRIPTED_ROAD); kept across scenes, started once.
void StartScriptedRoad();

// The watcher kept across scenes that shows the no-internet panel while the device is offline.
void BuildConnectivityWatch();
// The ad manager and its card, analytics and reminders (once per run).
void EnsureAdsAndReminders();

}  // namespace scenekit
