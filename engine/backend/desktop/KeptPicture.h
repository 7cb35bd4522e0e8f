#pragma once
// What a world canvas last drew into its render texture, so a frame whose
// draw would paint the same picture can leave the target as it is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine::desktop {

// Everything the picture is made from this frame.
struct PictureInputs {
    const Object* owner = nullptr;  // the canvas
    std::shared_ptr<RenderTexture> target;
    unsigned framebuffer = 0;         // the target's, as the renderer made it
    std::uint64_t textureChanges = 0;  // the renderer's count of uploads and remade targets
    bool samplesTargets = false;       // shows another target's picture, which changes unseen
    std::span<const std::byte> commands, vertices, indices;
};

class KeptPicture {
public:
    // True when drawing `now` would paint what the target holds already.
    bool Same(const PictureInputs& now) const {
        if (!kept_ || !now.owner || now.samplesTargets || !now.target || !now.framebuffer) return false;
        if (owner_.get() != now.owner) return false;  // destroyed, or another canvas in its place
        if (target_.expired() || target_.owner_before(now.target) || now.target.owner_before(target_)) return false;
        return framebuffer_ == now.framebuffer && changes_ == now.textureChanges && Equal(commands_, now.commands) &&
               Equal(vertices_, now.vertices) && Equal(indices_, now.indices);
    }
    void Keep(const PictureInputs& now) {
        owner_ = const_cast<Object*>(now.owner);
        target_ = now.target;
        framebuffer_ = now.framebuffer;
        changes_ = now.textureChanges;
        commands_.assign(now.commands.begin(), now.commands.end());
        vertices_.assign(now.vertices.begin(), now.vertices.end());
        indices_.assign(now.indices.begin(), now.indices.end());
        kept_ = true;
    }
    void Forget() { kept_ = false; }
    bool alive() const { return (bool)owner_; }

private:
    static bool Equal(const std::vector<std::byte>& kept, std::span<const std::byte> now) {
        return kept.size() == now.size() && (now.empty() || std::memcmp(kept.data(), now.data(), now.size()) == 0);
    }
    Ref<Object> owner_;
    std::weak_ptr<RenderTexture> target_;
    unsigned framebuffer_ = 0;
    std::uint64_t changes_ = 0;
    bool kept_ = false;
    std::vector<std::byte> commands_, vertices_, indices_;
};

}  // namespace engine::desktop
