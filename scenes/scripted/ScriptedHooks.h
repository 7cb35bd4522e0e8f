#pragma once
// The scripted test drivers of the area builders, kept out of the builders:
// each adds its hook only when the scripted run names it (CARLOT_SCRIPTED_UI).

namespace scenekit {

// "deco=…" steps: the office computer, the decoration panel and its levels.
void AddScriptedDecoration();

}  // namespace scenekit
