// The test hooks' scripts: each hook takes the steps that start with its
// prefix, in the order written, and an empty prefix takes every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "scenes/scripted/ScriptedPaths.h"
#include "scenes/scripted/ScriptedSteps.h"
#include "support/ProcessState.h"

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

// The drivers name a widget by the tail of its path: the last part is the
// object's own name, each part before it a parent's, and the path may start
// anywhere above.
TEST(ScriptedPaths, APathNamesAnObjectByItsLastNamesAndOnlyAShownOne) {
    carlot::test::ResetProcessState();
    auto* panel = engine::CreateGameObject("SellCarPanel");
    auto* bargain = engine::CreateGameObject("Bargain");
    bargain->transform()->SetParent(panel->transform());
    auto* cancel = engine::CreateGameObject("Cancel");
    cancel->transform()->SetParent(bargain->transform());
    auto* button = cancel->AddComponent<engine::Button>();
    const struct {
        const char* path;
        bool matches;
    } cases[] = {
        {"Cancel", true},
        {"Bargain/Cancel", true},
        {"SellCarPanel/Bargain/Cancel", true},
        {"Root/SellCarPanel/Bargain/Cancel", false},  // longer than the chain
        {"SellCarPanel/Cancel", false},               // a skipped parent
        {"Bargain", false},                           // the parent is not the object
        {"Bargain/Canc", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scenekit::PathEndsWith(cancel->transform(), c.path), c.matches) << c.path;
        EXPECT_EQ(scenekit::Shown<engine::Button>(c.path), c.matches ? button : nullptr) << c.path;
    }
    bargain->SetActive(false);
    EXPECT_EQ(scenekit::Shown<engine::Button>("Bargain/Cancel"), nullptr);  // hidden with its parent
    carlot::test::ResetProcessState();
}

}  // namespace
