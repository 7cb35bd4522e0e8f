#pragma once
// The system clipboard. Headless (and in tests) it is a text held in memory;
// the desktop backend installs the real one.
#include <functional>
#include <string>
#include "engine/core/ProcessState.h"

namespace engine {

struct Clipboard {
    static void SetText(const std::string& text) {
        if (setHandler)
            setHandler(text);
        else
            memoryText = text;
    }
    static std::string GetText() { return getHandler ? getHandler() : memoryText; }

    static inline std::function<void(const std::string&)> setHandler;
    static inline std::function<std::string()> getHandler;
    static inline std::string memoryText;
    static void ResetForTests() {
        setHandler = nullptr;
        getHandler = nullptr;
        memoryText.clear();
    }
    static inline const engine::ProcessStateEntry processStateEntry_{"engine::Clipboard", engine::ResetOrder::Engine, &ResetForTests};
};

}  // namespace engine
