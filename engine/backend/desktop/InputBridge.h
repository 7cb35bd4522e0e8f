#pragma once
// SDL events into the engine: the pointer and keyboard text for the UI.
#include <SDL.h>

#include <functional>
#include <memory>

namespace engine::desktop {

class InputBridge {
public:
    InputBridge();
    ~InputBridge();
    void Init(SDL_Window* window);
    void BeginFrame();
    void HandleEvent(const SDL_Event& e);
    void EndEvents();
    void Shutdown();
    // While true, pointer presses are kept from the engine (the drawer's own lists use them).
    std::function<bool()> pointerCaptured;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
