#pragma once
// Draws the engine's UI widget tree with Dear ImGui over the 3D frame (and
// world-space canvases into their textures), and
// the few things the tree leaves to the drawer: open drop-down lists and the
// input caret.
#include <memory>

namespace engine::desktop {

class GlRenderer;

class UiDrawer {
public:
    UiDrawer();
    ~UiDrawer();
    bool Init(GlRenderer& renderer);
    // World-space canvases into their target textures (before the 3D pass that shows them).
    void DrawTargets();
    // The screen canvases over the frame.
    void Draw(int width, int height);
    void Shutdown();
    // True while the pointer is over something the drawer owns (an open drop-down list),
    // so the pointer should not also reach the widgets below.
    bool WantsPointer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
