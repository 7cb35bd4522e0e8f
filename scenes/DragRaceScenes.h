#pragma once
// The street drag race's places: the racers in the town with their entry
// panel, and the drag strip scene.
namespace scenekit {
struct GameUi;
// The three racers on their lots, the town manager and the entry panel;
// call after BuildTownStreet and before the saver.
void BuildTownDragRacers(GameUi& ui);
// The drag strip (scene 3): the in-game UI, the strip, the stands, the
// lights, the starter, the cameras, the race panel and the race manager.
void BuildDragRaceScene();
}  // namespace scenekit
