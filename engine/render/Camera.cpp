/*
 * Finds the active cameras and carries points between world, viewport and screen space, all
 * measured against the target texture's size or, without one, the screen's. Going out, a world
 * point passes through the view and projection matrices to a viewport position and then to pixels.
 * Coming back, the point is rebuilt from the field of view or orthographic size without inverting
 * a matrix. Both ways keep z as the view distance, so a projected point holds what is needed to
 * return. Render hands over to the hook when one is installed and otherwise only fills the target.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentIndex.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : ComponentIndex::Of(Runtime::Current()).Find<Camera>())
        if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : ComponentIndex::Of(Runtime::Current()).Find<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order the index gave them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

namespace {
int TargetWidth(const Camera& c) { return c.targetTexture ? c.targetTexture->width() : Screen::width; }
int TargetHeight(const Camera& c) { return c.targetTexture ? c.targetTexture->height() : Screen::height; }
}  // namespace

// Rounds to the nearest pixel, so half of a 1281-pixel target gives 641. The floor of 1 keeps
// aspect() and ScreenToViewportPoint from dividing by zero when the rect is empty.
int Camera::pixelWidth() const { return std::max(1, (int)std::lround(rect.width * TargetWidth(*this))); }
int Camera::pixelHeight() const { return std::max(1, (int)std::lround(rect.height * TargetHeight(*this))); }
float Camera::aspect() const { return (float)pixelWidth() / (float)pixelHeight(); }

glm::mat4 Camera::worldToCameraMatrix() const {
    // Unit scale is passed so that scaling the camera's object does not stretch the view.
    return glm::inverse(TRS(transform()->position(), transform()->rotation(), Vector3::one()));
}

glm::mat4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since equal planes would divide by zero in the
    // projection.
    float n = std::max(1e-4f, nearClipPlane), f = std::max(n + 1e-3f, farClipPlane);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    glm::vec4 v = worldToCameraMatrix() * glm::vec4(glm::vec3(world), 1.0f);
    glm::vec4 clip = projectionMatrix() * v;
    // In perspective w equals the view depth, so a point level with the camera would divide by
    // zero. Points behind keep their negative w and come out mirrored; the negative z tells
    // callers so.
    float w = std::fabs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& vp) const {
    return {rect.x * TargetWidth(*this) + vp.x * pixelWidth(), rect.y * TargetHeight(*this) + vp.y * pixelHeight(),
            vp.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {(s.x - rect.x * TargetWidth(*this)) / pixelWidth(), (s.y - rect.y * TargetHeight(*this)) / pixelHeight(),
            s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    glm::vec3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
    } else {
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // The view's half height grows with distance: at 60 degrees t is about 0.577, so 10 units
        // ahead the top edge lies 5.77 units above the axis.
        local = {nx * t * aspect() * vp.z, ny * t * vp.z, vp.z};
    }
    return transform()->position() + transform()->rotation() * Vector3(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform()->forward());
    return Ray(onNear, glm::vec3(onNear) - glm::vec3(transform()->position()));
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Render() {
    if (renderHook) {
        renderHook(*this);
        return;
    }
    if (!targetTexture) return;
    Color clear = clearFlags == CameraClearFlags::Skybox ? RenderSettings::EffectiveSkyColor() : backgroundColor;
    targetTexture->pixels().Resize(targetTexture->width(), targetTexture->height(), ToColor32(clear));
    targetTexture->MarkRendered();
}

}  // namespace engine
