#pragma once
// Whether the developer tools (the developer panel, the console and the
// menu's premium cheat) exist in this run. Off unless the program was
// started with --dev or CARLOT_DEV is set to a value other than "0".
#include <cstdlib>
#include <string>
#include "engine/core/ProcessState.h"

class DeveloperSettings {
public:
    DeveloperSettings() = delete;

    static bool Enabled() {
        if (forced_ >= 0) return forced_ == 1;
        const char* env = std::getenv("CARLOT_DEV");
        return env && *env && std::string(env) != "0";
    }
    // The --dev option, and tests.
    static void SetEnabled(bool on) { forced_ = on ? 1 : 0; }
    static void ResetForTests() { forced_ = -1; }
    static inline const engine::ProcessStateEntry processStateEntry_{"DeveloperSettings", engine::ResetOrder::Panels, &ResetForTests};

private:
    static inline int forced_ = -1;  // -1: follow the environment
};
