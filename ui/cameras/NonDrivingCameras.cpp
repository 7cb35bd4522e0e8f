/*
 * Turns pointer drags into an orbit around a target, and reports camera blends and the tablet's
 * overlay. FreeLookCamera gathers the drag into target axes in Update, smooths them in LateUpdate
 * and writes them to FreeLookRig, which places and aims its own transform. The other two
 * components stand apart: one raises events when a blend starts or ends, the other follows the
 * hub's tablet state.
 */
#include "ui/cameras/NonDrivingCameras.h"

#include <cmath>

#include "base/hub/UIEvents.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using engine::Vector3;

void FreeLookRig::LateUpdate() {
    if (!target) return;
    const float v = engine::Mathf::Clamp01(verticalValue);
    // With the default heights a vertical value of 0.25 gives 4 + 0.25 * (0.5 - 4) = 3.125 m above
    // the target.
    const float h = engine::Mathf::LerpUnclamped(topHeight, bottomHeight, v);
    const float a = (horizontalValue + homeAngle) * engine::Mathf::Deg2Rad;
    const Vector3 c = target->position();
    // The radius is measured on the ground plane, whatever the height. An angle of 0 puts the
    // camera on the target's -z side, 90 degrees on its -x side.
    transform()->SetPosition(c + Vector3(std::sin(a) * -radius, h, std::cos(a) * -radius));
    transform()->LookAt(c);
}

void FreeLookCamera::Awake() {
    if (!freeLook) freeLook = GetComponent<FreeLookRig>();
}

void FreeLookCamera::Update() {
    const engine::Vector2 p = engine::Input::mousePosition();
    Drag(engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButtonUp(0), Vector3(p.x, p.y, 0.0f));
}

void FreeLookCamera::Drag(bool pressedThisFrame, bool releasedThisFrame, const Vector3& pointer) {
    if (pressedThisFrame) {
        _isDragging = true;
        // Both anchors start at the press point, so the first frame of a drag moves nothing.
        _lastMousePosition = pointer;
        _lastTickMousePosition = pointer;
    }
    if (releasedThisFrame) {
        _isDragging = false;
        _totalVelocity = 0.0f;
    }
    if (!_isDragging) return;
    const Vector3 delta = pointer - _lastMousePosition;
    _lastMousePosition = pointer;
    _targetMouseX += delta.x * _xSensitivity;
    // The subtraction makes a growing pointer y lead towards 0, the top of the orbit: 100 pixels
    // take off 0.1 by default.
    _targetMouseY = engine::Mathf::Clamp(_targetMouseY - delta.y * _ySensitivity, 0.0f, 1.0f);
    // This anchor is set only at the press, so the length is the straight distance from there: 300
    // across and 400 up give 500.
    const float dx = pointer.x - _lastTickMousePosition.x, dy = pointer.y - _lastTickMousePosition.y;
    _totalVelocity = std::sqrt(dx * dx + dy * dy);
}

void FreeLookCamera::LateUpdate() {
    Smooth(engine::Time::deltaTime);
}

void FreeLookCamera::Smooth(float dt) {
    using engine::Mathf;
    if (!_isDragging) {
        // Once the drag ends the horizontal target eases back to 0, the home angle, while the
        // vertical one is held.
        _targetMouseX = Mathf::SmoothDamp(_targetMouseX, 0.0f, _velocityX, _smoothTime, dt);
        _targetMouseY = Mathf::SmoothDamp(_targetMouseY, _targetMouseY, _velocityY, _smoothTime, dt);
        // The shared velocity can push the held value past an end; the axis stays in range.
        _targetMouseY = Mathf::Clamp01(_targetMouseY);
    }
    _currentMouseX = Mathf::SmoothDamp(_currentMouseX, _targetMouseX, _velocityX, _smoothTime, dt);
    _currentMouseY = Mathf::SmoothDamp(_currentMouseY, _targetMouseY, _velocityY, _smoothTime, dt);
    _currentMouseY = Mathf::Clamp01(_currentMouseY);
    if (freeLook) {
        freeLook->verticalValue = _currentMouseY;
        freeLook->horizontalValue = _currentMouseX;
    }
}

void FreeLookCamera::OnDisable() {
    // A release while disabled would go unseen, so the drag ends here.
    _isDragging = false;
    _totalVelocity = 0.0f;
}

void CheckForCameraBlending::Update() {
    const bool blending = brain && brain->IsBlending();
    // Comparing with the previous frame raises each event once per change, not on every frame of a
    // blend.
    if (blending && !wasBlendingLastFrame && onCameraBlendStarted.IsSet()) onCameraBlendStarted.Invoke();
    if (!blending && wasBlendingLastFrame && onCameraBlendFinished.IsSet()) onCameraBlendFinished.Invoke();
    wasBlendingLastFrame = blending;
}

void TabletOverlayToggler::OnEnable() {
    EventManager::UIEvents.OnTabletStateChanged.Add(this, [this](bool open) { OnTabletStateChanged(open); });
}

void TabletOverlayToggler::OnDisable() {
    EventManager::UIEvents.OnTabletStateChanged.Remove(this);
}

void TabletOverlayToggler::OnTabletStateChanged(bool open) {
    if (uiOverlayCamera) uiOverlayCamera->SetActive(open);
}
