#pragma once
// Cameras: projection, layer culling, draw order, optional render-texture
// target, and conversions between world, viewport and screen points.
// Screen points are in pixels from the bottom-left corner; z is the distance
// in front of the camera along its forward axis.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    int cullingMask = -1;  // bit per layer
    float depth = 0.0f;    // lower draws first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    Rect rect{0, 0, 1, 1};  // normalised viewport
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in draw order (depth, then creation).
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

    glm::mat4 worldToCameraMatrix() const;  // view space: +Z forward (left-handed)
    glm::mat4 projectionMatrix() const;     // view (left-handed) -> clip, depth -1..1

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Renders this camera now into its target texture (or the screen frame).
    // Headless the target is filled with the clear colour.
    void Render();

    // Installed by the desktop backend; null means the headless fill.
    static inline std::function<void(Camera&)> renderHook;
};

}  // namespace engine
