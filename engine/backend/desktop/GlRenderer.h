#pragma once
// OpenGL 3.3 core renderer for the engine's cameras, mesh renderers and lights.
// Needs a current GL context on the calling thread.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::desktop {

struct FrameStats {
    int drawCalls = 0;
    long triangles = 0;
    int cameras = 0;
    bool shadowPass = false;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Init();
    // Draws every enabled camera in depth order: render-texture cameras into
    // their targets, the rest into the screen-sized scene buffer, which is
    // then scaled onto the default framebuffer of size (width, height).
    // `notify`: raise the camera notices (off when a frame is only drawn again for a screenshot).
    void RenderScene(int width, int height, bool notify = true);
    // One camera into its target texture now, with the pixels read back into
    // the render texture's CPU copy (car photos).
    void RenderCameraToTarget(Camera& cam);
    // Makes a render texture's framebuffer the target of the next draws, cleared
    // to `clear`; false when it cannot be made. UnbindTarget returns to the window.
    bool BindTarget(const std::shared_ptr<RenderTexture>& rt, const Color& clear);
    void UnbindTarget(RenderTexture& rt);
    // Fetches the GPU frame of a render texture into its CPU copy.
    void ReadTarget(RenderTexture& rt);
    // Reads the default framebuffer (bottom-up rows).
    void ReadScreen(int width, int height, PixelBuffer& out);
    // GL texture name for a texture (uploaded or refreshed as needed); 0 when null.
    unsigned TextureId(const std::shared_ptr<Texture>& tex);
    // Counts every texture upload and every target (re)made: a picture drawn
    // from textures is the same while this stands and its inputs are.
    std::uint64_t textureChanges() const;
    // The framebuffer a render texture is drawn into (made as needed); 0 when it cannot be.
    unsigned TargetFramebuffer(const std::shared_ptr<RenderTexture>& rt);
    // Whether a GL texture name is a render target's picture (drawn anew each frame).
    bool IsTargetTexture(unsigned id) const;
    // Frees GPU copies of meshes and textures nobody holds any more.
    void Collect();
    const FrameStats& stats() const { return stats_; }
    // Self-check for tests: each frame that keeps last frame's list of what
    // to draw also gathers afresh and counts a difference.
    static inline bool checkKeptItems = false;
    static inline std::uint64_t keptItemsChecked = 0, keptItemsDiffered = 0;
    // Self-check for tests: each camera drawn with kept surfaces and order
    // is drawn again with every slot resolved and sorted anew, and a
    // difference in draws, rows or order is counted.
    static inline bool checkKeptSurfaces = false;
    static inline std::uint64_t keptSurfacesChecked = 0, keptSurfacesDiffered = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
};

}  // namespace engine::desktop
