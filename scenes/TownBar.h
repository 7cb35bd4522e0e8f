#pragma once
// The bar on its lot north of the road: the room with its guests, the
// barman, the card table with its screen and the back room; and the beer's
// effects on the player (the bottle in his hand, the drunk camera, fainting).
namespace scenekit {

struct GameUi;

// Call after BuildTownWorld (the player and his hands exist).
void BuildTownBar(GameUi& ui);

}  // namespace scenekit
