#pragma once
// SDL events into the engine's input model.
#include <SDL.h>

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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
