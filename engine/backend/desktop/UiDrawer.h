#pragma once
// Draws the engine's UI widget tree with Dear ImGui over the 3D frame, and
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
