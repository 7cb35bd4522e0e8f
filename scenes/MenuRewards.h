#pragma once
// The main menu's daily login calendar and free gifts, built into their
// overlay cards.
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class MainMenu;

namespace scenekit {

// The day widgets, claim and double-it buttons and the claim pop-up on `card`.
void BuildMenuDailyRewards(engine::Image* card);
// The gift parts, the cooldown and the watch-ad button on `card`; `opener`
// (the menu's free-gift button) also asks for the gift's ad once a game is started.
void BuildMenuFreeGifts(engine::Image* card, engine::Button* opener, MainMenu* menu);

// Test hook for window captures: "case=roll" in CARLOT_SCRIPTED_UI opens the
// shop's case section on a plain holder once the menu shows and opens the
// bronze case; "case=result" skips its roll; "case=section" only shows it.
void BuildScriptedCaseRoll(MainMenu* menu, engine::Transform* canvas);

}  // namespace scenekit
