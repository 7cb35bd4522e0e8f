#pragma once
// The scripted test drivers of the area builders, kept out of the builders:
// each adds its hook only when the scripted run names it (CARLOT_SCRIPTED_UI).

class BarBackRoom;
class BarBarman;
class BlackjackGame;
class CarAuctionManager;
class CarTradeArea;
class DrunkManager;
class PlayerInventory;
class Tablet;
class TuningArea;
class TutorialDialoguePanel;

namespace engine {
class GameObject;
}

namespace scenekit {

struct BarRoom;
struct CarServiceShops;
struct Showroom;
struct Yard;

// "deco=…" steps: the office computer, the decoration panel and its levels.
void AddScriptedDecoration();
// "tablet=…" steps: the tablet in hand, its camera and the sale site.
void AddScriptedTablet(Tablet* tablet, PlayerInventory* inventory);
// "staff=…" steps: the day's trash, hiring the homeless man, the cable car.
void AddScriptedStaff();
// "sell=…" steps: a car posted, its customer talked to, bargained and sold.
void AddScriptedSale();
// "tutdialogue=…" steps: the tutorial dialogue box moved, shown and clicked on.
void AddScriptedTutorialDialogue(TutorialDialoguePanel* panel, engine::GameObject* canvas);
// "tune=…" steps: a yard car driven into the bay, its kits bought and looked at.
void AddScriptedTuning(TuningArea* bay);
// "market=…" steps: the market opened, a seller talked to, his car inspected and bought.
void AddScriptedMarket(CarTradeArea* market);
// "junk=…" steps: the junkyard's wrecks hammered, the metal sold, the dealer's screen.
void AddScriptedJunkyard(const Yard& yard);
// "auction=…" steps: the day's ticket, a seat, the bidding and the car won.
void AddScriptedAuction(CarAuctionManager* hall);
// "lux=…" steps: the showroom's stands, stickers, colours and the buy buttons.
void AddScriptedLuxury(const Showroom& room);
// "svc=…" steps: a yard car repaired, washed, fuelled and painted.
void AddScriptedServices(const CarServiceShops& shops);
// "bar=…" steps: the bar walked into, a beer, the card table, the back room, the drunk camera.
void AddScriptedBar(const BarRoom& room, BarBarman* barman, BlackjackGame* table, BarBackRoom* backRoom,
                    DrunkManager* drunk);

}  // namespace scenekit
