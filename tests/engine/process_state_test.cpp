/*
 * Registers reset functions with a layer and a name, runs them through ResetAll, and reads the
 * registry back as strings of the form layer number, colon, name. The second test looks for the
 * engine's own entries and checks that a full reset brings changed statics back to their defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "support/ProcessState.h"

namespace {

std::vector<std::string>& Calls() {
    // A function-local static is built on first use, so the captureless reset lambdas can reach it
    // whenever they run.
    static std::vector<std::string> calls;
    return calls;
}

TEST(ProcessState, ResetsRunInLayerOrderAndANameRegistersOnce) {
    // The later layer is registered first, so the order "early", "late" can only come from the
    // layers.
    engine::ProcessState::Register("test::Late", engine::ResetOrder::Subsystems, [] { Calls().push_back("late"); });
    engine::ProcessState::Register("test::Early", engine::ResetOrder::SceneObjects,
                                   [] { Calls().push_back("early"); });
    // A second registration under a known name is ignored; otherwise "again" would appear in the
    // calls.
    engine::ProcessState::Register("test::Early", engine::ResetOrder::Subsystems, [] { Calls().push_back("again"); });
    Calls().clear();
    engine::ProcessState::ResetAll();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"early", "late"}));

    const auto entries = engine::ProcessState::Entries();
    auto at = [&](const std::string& e) { return std::find(entries.begin(), entries.end(), e) - entries.begin(); };
    EXPECT_LT(at("0:engine::Runtime"), at("2:engine::Time"));
    EXPECT_LT(at("2:engine::Time"), at("5:test::Late"));
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "0:test::Early"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "5:test::Early"), 0);
}

TEST(ProcessState, EngineStaticsRegisterThemselves) {
    const auto entries = engine::ProcessState::Entries();
    for (const char* name : {"0:engine::Runtime", "2:engine::Time", "2:engine::Screen", "2:engine::Input",
                             "2:engine::Resources", "2:engine::PlayerPrefs", "2:engine::Localization"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), name), entries.end()) << name;

    engine::Time::timeScale = 0.0f;
    engine::Time::frameCount = 99;
    engine::Screen::width = 320;
    carlot::test::ResetProcessState();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::frameCount, 0);
    EXPECT_EQ(engine::Screen::width, 1280);
}

}  // namespace
