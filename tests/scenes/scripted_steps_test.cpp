// The test hooks' scripts: each hook takes the steps that start with its
// prefix, in the order written, and an empty prefix takes every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/scripted/ScriptedSteps.h"

namespace {

struct StepsCase {
    const char* script;
    const char* prefix;
    std::vector<std::string> steps;
};

TEST(ScriptedSteps, EachHookTakesItsOwnStepsInOrder) {
    const StepsCase cases[] = {
        {"junk=yard;bar=sit;junk=pick", "junk=", {"yard", "pick"}},
        {"tune=open;looks=wheel:3;looks=part:5:2", "looks=", {"wheel:3", "part:5:2"}},
        {"overlays;newgame;wait=2", "", {"overlays", "newgame", "wait=2"}},
        // An empty step stays a step for the road, which counts them.
        {"menu;;continue", "", {"menu", "", "continue"}},
        {"bar=sit;junk=yard", "lux=", {}},
        // The prefix must open the step, not stand inside it.
        {"xjunk=yard;junk=", "junk=", {""}},
        {"", "junk=", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scenekit::ScriptedSteps(c.script, c.prefix), c.steps) << c.script << " / " << c.prefix;
}

TEST(ScriptedSteps, TheUiScriptIsReadOnlyWhenItHoldsThePrefix) {
    ::setenv("CARLOT_SCRIPTED_UI", "junk=yard;bar=sit", 1);
    EXPECT_EQ(scenekit::ScriptedUi("bar="), "junk=yard;bar=sit");
    EXPECT_EQ(scenekit::ScriptedUi("lux="), "");
    ::unsetenv("CARLOT_SCRIPTED_UI");
    EXPECT_EQ(scenekit::ScriptedUi("bar="), "");
}

}  // namespace
