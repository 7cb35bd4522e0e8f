#pragma once
// The scripted test drivers of the area builders, kept out of the builders:
// each adds its hook only when the scripted run names it (CARLOT_SCRIPTED_UI).

class PlayerInventory;
class Tablet;
class TuningArea;
class TutorialDialoguePanel;

namespace engine {
class GameObject;
}

namespace scenekit {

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

}  // namespace scenekit
