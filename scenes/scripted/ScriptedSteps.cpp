/*
 * Reads the shared UI script from the environment and cuts a script at ';' into the steps of one
 * hook, so that several hooks can be driven by one text.
 */
#include "scenes/scripted/ScriptedSteps.h"

#include <cstdlib>
#include <sstream>

namespace scenekit {

std::string ScriptedUi(const char* prefix) {
    const char* script = std::getenv("CARLOT_SCRIPTED_UI");
    if (!script || std::string(script).find(prefix) == std::string::npos) return {};
    return script;
}

std::vector<std::string> ScriptedSteps(const std::string& script, const std::string& prefix) {
    std::vector<std::string> steps;
    std::stringstream in(script);
    std::string step;
    // With prefix "staff=", "staff=trash;tune=open" yields just "trash"; an empty prefix keeps
    // every step whole.
    while (std::getline(in, step, ';'))
        if (step.rfind(prefix, 0) == 0) steps.push_back(step.substr(prefix.size()));
    return steps;
}

}  // namespace scenekit
