#pragma once
// The desktop's notification service. Headless (and wherever the desktop has
// no notification service) nothing is installed and callers show their own
// fallback; the desktop backend installs the real one when it can reach it.
#include <functional>
#include <string>

#include "engine/core/ProcessState.h"

namespace engine {

struct DesktopNotice {
    // Shows a notification under `id` (one per id; a new one replaces it).
    // False when nothing could be shown.
    static bool Show(int id, const std::string& title, const std::string& body) {
        return showHandler ? showHandler(id, title, body) : false;
    }
    static void Close(int id) {
        if (closeHandler) closeHandler(id);
    }
    static void CloseAll() {
        if (closeAllHandler) closeAllHandler();
    }
    static bool Available() { return (bool)showHandler; }

    static inline std::function<bool(int, const std::string&, const std::string&)> showHandler;
    static inline std::function<void(int)> closeHandler;
    static inline std::function<void()> closeAllHandler;
    static void ResetForTests() {
        showHandler = nullptr;
        closeHandler = nullptr;
        closeAllHandler = nullptr;
    }
    static inline const engine::ProcessStateEntry processStateEntry_{"engine::DesktopNotice", engine::ResetOrder::Engine,
                                                                    &ResetForTests};
};

// Installs the desktop notification service when the build has one and a
// notification server answers (engine_desktop only); false otherwise.
bool InstallDesktopNotices(const std::string& appName);
void RemoveDesktopNotices();

}  // namespace engine
