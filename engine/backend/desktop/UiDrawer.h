#pragma once
// Draws the engine's UI widget tree with Dear ImGui over the 3D frame.
#include <memory>

namespace engine::desktop {

class GlRenderer;

class UiDrawer {
public:
    UiDrawer();
    ~UiDrawer();
    void Init(GlRenderer& renderer);
    void Draw(int width, int height);
    void Shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
