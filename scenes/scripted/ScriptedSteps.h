#pragma once
// The one reader of the test hooks' scripts (CARLOT_SCRIPTED_UI and
// CARLOT_SCRIPTED_ROAD): steps separated by ';', each hook taking the steps
// that start with its own prefix.
#include <string>
#include <vector>

namespace scenekit {

// CARLOT_SCRIPTED_UI when it holds `prefix` ("junk=") anywhere, else an empty text.
std::string ScriptedUi(const char* prefix);
// The ';'-separated steps of `script` that start with `prefix`, without it, in order.
std::vector<std::string> ScriptedSteps(const std::string& script, const std::string& prefix);

}  // namespace scenekit
