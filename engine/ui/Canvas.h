#pragma once
// Canvas: the root of a UI tree, drawn over the screen or, in world space,
// into a texture shown on a quad in the scene. CanvasGroup: fades and
// switches interaction for a whole sub-tree.
#include <memory>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,  // scaleFactor as set
    ScaleWithScreenSize,  // scaleFactor from the screen size and referenceResolution
};

enum class RenderMode {
    ScreenSpaceOverlay,  // over the whole screen
    WorldSpace,          // into targetTexture, shown on `surface`
};

// Where a ray meets a surface quad: the quad is the surface's local x, y in
// [-0.5, 0.5] on z = 0, uv (0, 0) at its bottom-left corner.
struct SurfaceHit {
    Vector2 uv;
    Vector3 point;         // world
    float distance = 0.0f;  // along the ray
};
// False when the ray runs parallel to the quad, meets its plane behind the
// origin or beyond maxDistance, or passes outside the quad.
bool RaycastSurface(const Ray& ray, const glm::mat4& surfaceToWorld, SurfaceHit* hit,
                    float maxDistance = 1e30f);

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;
    // Higher draws on top (and is hit first); equal orders draw in creation order.
    int sortingOrder = 0;
    // A canvas inside another draws with its parent unless it overrides the
    // sorting: then it draws (and is hit) as a layer of its own at sortingOrder.
    bool overrideSorting = false;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // Screen pixels per canvas unit with ConstantPixelSize.
    float scaleFactor = 1.0f;
    // Canvas units the layout is authored for (ScaleWithScreenSize).
    Vector2 referenceResolution{1920.0f, 1080.0f};
    // 0: scale by width, 1: by height, between: logarithmic blend.
    float matchWidthOrHeight = 0.5f;

    // World space: the tree lays out on the target's pixels instead of the
    // screen's, is drawn into the target, and pointer hits come through the
    // surface quad as seen by worldCamera (the main camera when unset).
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::shared_ptr<RenderTexture> targetTexture;
    Ref<Transform> surface;
    Ref<Camera> worldCamera;

    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // The pixel area the tree lays out on: the screen, or the target
    // (referenceResolution when a world canvas has no target yet).
    Vector2 PixelSize(const Vector2& screen) const;
    // World space: the camera the surface is seen through, or null.
    Camera* SurfaceCamera() const;
    // World space: a screen point on the surface, as the target pixel it
    // lands on (and the surface hit). False off the surface, or for an
    // overlay canvas.
    bool ScreenToCanvasPixel(const Vector2& screenPoint, Vector2* pixel, SurfaceHit* hit = nullptr) const;
    // World space: a target pixel back to the screen point it is seen at.
    bool CanvasPixelToScreen(const Vector2& pixel, Vector2* screenPoint) const;

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactorFor(const Vector2& screen) const;
    // A Canvas on a child object is not a root: it lays out like any widget.
    bool isRootCanvas() const;

    void Awake() override;  // makes sure the UI module runs
};

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;           // 0..1, multiplies the alpha of everything below
    bool interactable = true;     // false: no widget below takes input
    bool blocksRaycasts = true;   // false: pointer hits pass through everything below
    bool ignoreParentGroups = false;  // groups above this one have no effect below it
};

}  // namespace engine
