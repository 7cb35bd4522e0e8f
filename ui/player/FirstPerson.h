#pragma once
// The player on foot: a capsule body with a camera at head height. Movement
// and the footstep sounds run in the physics step; looking, head bob and the
// ground check in the frame.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "ui/player/GameLayers.h"

class Tablet;
class FirstPersonLook;
class FirstPersonAudio;
class GroundCheck;
class SwipePlayerRotation;

// Footstep clips of one kind of surface (a data asset).
class AudioClipLibrary {
public:
    enum class LibraryType { None = 0, Wood = 1, Stone = 2, Grass = 3 };
    LibraryType type = LibraryType::None;
    std::vector<engine::AudioClipPtr> clips;
};
using AudioClipLibraryPtr = std::shared_ptr<AudioClipLibrary>;

// Marks a walkable surface with its footstep library.
class FootstepsObj : public engine::MonoBehaviour {
public:
    AudioClipLibraryPtr library;
};

class FirstPersonMovement : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector2 moveInput;  // x sideways, y forwards (-1..1 each)
    engine::Ref<FirstPersonLook> look;
    engine::Ref<FirstPersonAudio> audio;
    bool isLock = false;
    float speed = 5.0f;  // m/s
    bool canRun = true;
    float runSpeed = 9.0f;  // m/s
    bool inputRun = false;
    bool IsRunning = false;
    float jumpStrength = 2.0f;  // the jump force is 100 x this, in N, for one physics step
    engine::Action<> Jumped;
    engine::Ref<GroundCheck> groundCheck;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

    // Input callbacks (the player controls forward the Player map here).
    void OnMove(const engine::Vector2& value) { moveInput = value; }
    void OnRun(bool performed) { inputRun = performed; }
    void OnJump(bool performed) {
        if (performed) Jump();
    }
    // The on-screen jump button: no phase test.
    void GetJumpInput() { Jump(); }

    void LockPlayer(bool value);
    void LockPlayer(Tablet* tablet) { LockPlayer(tablet != nullptr); }
    bool IsLockMovement() const { return isLock; }

    // The walking speed this step would use (m/s).
    float CurrentSpeed() const { return IsRunning ? runSpeed : speed; }

private:
    void Jump();
};

class FirstPersonLook : public engine::MonoBehaviour {
public:
    static constexpr float YRotationLimit = 88.0f;  // degrees
    // Degrees per pixel of pointer travel per unit of sensitivity. Pointer
    // deltas are distances, so they are not scaled by the frame time (that
    // would make the turn depend on the frame rate); 0.02 is the step at
    // which a swipe turned as far before.
    static constexpr float kPointerScale = 0.02f;
    // Degrees per second of a full stick deflection per unit of sensitivity.
    static constexpr float kStickRate = 18.0f;
    static constexpr float kDefaultSensitivity = 8.0f;

    bool isLock = false;
    float sensitivity = 2.0f;
    // The settings' mouse sensitivity (default without a settings manager); read into sensitivity every frame.
    float settingsSensitivity = kDefaultSensitivity;
    engine::Vector2 rotation;  // x yaw of the player object, y pitch of the camera (degrees)
    engine::Ref<engine::Transform> player;
    engine::Vector2 lookDelta;  // pointer travel this frame (pixels)
    engine::Vector2 lookRate;   // stick deflection (-1..1)
    engine::Ref<SwipePlayerRotation> swipePlayerRotationGamePanel;
    engine::Ref<SwipePlayerRotation> _swipePlayerRotation;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Input callbacks. The mouse delta input carries the travel of the frame
    // so far (each event repeats the running sum), so the last value wins; a
    // stick value is held.
    void OnLookDelta(const engine::Vector2& pixels) { lookDelta = pixels; }
    void OnLookStick(const engine::Vector2& value) { lookRate = value; }
    // Turns the view by a pointer travel and a stick rate over dt seconds.
    void Turn(const engine::Vector2& pointerPixels, const engine::Vector2& stick, float dt);
    void ApplyRotation();
};

// A full-screen area that turns the view by dragging (touch screens).
class SwipePlayerRotation : public engine::MonoBehaviour {
public:
    struct Pointer {
        int pointerId = 0;
        engine::Vector2 position;  // screen pixels
        engine::Vector2 delta;     // pixels since the last event
    };
    engine::Ref<engine::Canvas> _canvas;
    bool isSwiping = false;
    engine::Vector2 swipeDelta;  // canvas units since the last read
    int _currentPointerId = -2147483647 - 1;

    void Awake() override;
    void Update() override;

    void OnPointerDown(const Pointer& p);
    void OnPointerUp(const Pointer& p);
    void OnDrag(const Pointer& p);
    void OnEndDrag(const Pointer& p);
};

class GroundCheck : public engine::MonoBehaviour {
public:
    static constexpr float OriginOffset = 0.001f;  // m
    float distanceThreshold = 0.15f;               // m
    bool isGrounded = true;
    engine::Action<> Grounded;
    engine::RaycastHit hit;
    engine::Ref<FirstPersonAudio> audio;
    int layerMask = GameLayers::WorldMask;

    engine::Vector3 RaycastOrigin() const;
    float RaycastDistance() const { return distanceThreshold + OriginOffset; }
    void LateUpdate() override { Check(); }
    void Check();
};

class FirstPersonAudio : public engine::MonoBehaviour {
public:
    engine::Ref<FirstPersonMovement> character;
    engine::Ref<GroundCheck> groundCheck;
    engine::Ref<engine::AudioSource> stepAudio, runningAudio;
    float velocityThreshold = 0.01f;  // m moved per physics step
    engine::Vector2 lastCharacterPosition;  // x and z (m)
    engine::Ref<engine::AudioSource> landingAudio;
    std::vector<engine::AudioClipPtr> landingSFX;
    engine::Ref<engine::AudioSource> jumpAudio;
    std::vector<engine::AudioClipPtr> jumpSFX;
    AudioClipLibraryPtr currentLibrary, defLibrary;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void Init();
    void SetLibrary(const AudioClipLibraryPtr& library);
    void PlayLanding() { PlayRandom(landingAudio.get(), landingSFX); }
    void PlayJump() { PlayRandom(jumpAudio.get(), jumpSFX); }
    // The source the last step chose to play, or none.
    engine::AudioSource* Chosen() const { return chosen_.get(); }

private:
    engine::AudioSource* FindOrMake(const char* name);
    void Subscribe();
    void Unsubscribe();
    void SetStepClips();
    static void PlayRandom(engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clips);
    bool initDone_ = false;
    bool started_ = false;
    engine::Ref<engine::AudioSource> chosen_;
};

class HeadBob : public engine::MonoBehaviour {
public:
    bool _enable = true;
    float _amplitude = 0.015f;  // m
    float _frequency = 10.0f;   // rad/s
    engine::Ref<engine::Transform> _camera;
    engine::Ref<engine::Transform> _cameraHolder;
    float _toggleSpeed = 3.0f;  // m/s
    engine::Vector3 _startPos;
    engine::Ref<engine::Rigidbody> _controller;

    void Awake() override;
    void Update() override;
    // The bob offset at game time t seconds.
    engine::Vector3 FootStepMotion(float t) const;
};

// Puts whoever enters its trigger at newPos.
class PlayerPosSetter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> newPos;
    void OnTriggerEnter(engine::Collider* other) override;
    void SetPos(engine::GameObject* player);
};
