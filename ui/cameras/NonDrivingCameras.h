#pragma once
// The cameras that are not the driving camera: an orbit camera turned by
// dragging, a watcher of camera blends and the overlay switch of the tablet.
#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

// The two axes of an orbit camera: the horizontal angle in degrees around
// the target and the vertical position 0 (top) .. 1 (bottom) of the orbit.
class FreeLookRig : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    float horizontalValue = 0.0f;  // degrees, 0 is the home angle
    float homeAngle = 0.0f;        // degrees around the target of the home angle (0: from -z)
    float verticalValue = 0.5f;    // 0..1
    float radius = 6.0f;           // m
    float topHeight = 4.0f;        // m above the target at vertical 0
    float bottomHeight = 0.5f;     // m at vertical 1
    void LateUpdate() override;
};

class FreeLookCamera : public engine::MonoBehaviour {
public:
    float _xSensitivity = 0.005f;  // axis change per pixel
    float _ySensitivity = 0.001f;
    float _smoothTime = 0.01f;  // s
    engine::Ref<FreeLookRig> freeLook;
    float _currentMouseX = 0.0f, _currentMouseY = 0.0f;
    float _targetMouseX = 0.0f, _targetMouseY = 0.0f;
    bool _isDragging = false;
    engine::Vector3 _lastMousePosition, _lastTickMousePosition;
    float _velocityX = 0.0f, _velocityY = 0.0f;
    float _totalVelocity = 0.0f;  // pixels from the drag's start
    float TotalVelocity() const { return _totalVelocity; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // One frame of the drag with the pointer state (tests drive these).
    void Drag(bool pressedThisFrame, bool releasedThisFrame, const engine::Vector3& pointer);
    void Smooth(float dt);
};

// Whatever blends between cameras reports here whether it is blending.
class CameraBrain : public engine::MonoBehaviour {
public:
    bool isBlending = false;
    bool IsBlending() const { return isBlending; }
};

class CheckForCameraBlending : public engine::MonoBehaviour {
public:
    static inline engine::Action<> onCameraBlendStarted;
    static inline engine::Action<> onCameraBlendFinished;
    engine::Ref<CameraBrain> brain;
    bool wasBlendingLastFrame = false;

    void Awake() override { brain = GetComponent<CameraBrain>(); }
    void Start() override { wasBlendingLastFrame = false; }
    void Update() override;
};

class TabletOverlayToggler : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> uiOverlayCamera;
    void OnEnable() override;
    void OnDisable() override;
    void OnTabletStateChanged(bool open);
};
