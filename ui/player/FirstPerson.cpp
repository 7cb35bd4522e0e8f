/*
 * Turns input into walking, jumping and view rotation, and derives footstep sounds, head bob and
 * landing events from the resulting motion. Input callbacks store values that the movement's
 * physics step and the look's frame update read later. The ground check gates jumps, picks the
 * footstep library from the surface below and raises Grounded, which the audio answers with a
 * landing sound; Jumped does the same for jumps. The movement's Start initialises the audio, which
 * must find its sources and partners before it can subscribe to those events.
 */
#include "ui/player/FirstPerson.h"

#include <cmath>

#include "base/hub/PlayerEvents.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "ui/interaction/RaycastUtilities.h"
#include "ui/settings/SettingsManager.h"

using engine::Vector2;
using engine::Vector3;

// ---- FirstPersonMovement -------------------------------------------------

void FirstPersonMovement::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    // References set beforehand are kept; the search fills in just the empty ones.
    if (!groundCheck) groundCheck = GetComponentInChildren<GroundCheck>();
    if (!look) look = GetComponentInChildren<FirstPersonLook>();
    if (!audio) audio = GetComponent<FirstPersonAudio>();
}

void FirstPersonMovement::OnEnable() {
    EventManager::PlayerEvents.Player = gameObject();
}

void FirstPersonMovement::Start() {
    if (audio) audio->Init();
    // This is how WaypointManager, if it is already listening, learns which transform to measure
    // from.
    if (EventManager::PlayerEvents.MyTransform.IsSet()) EventManager::PlayerEvents.MyTransform.Invoke(transform());
}

void FirstPersonMovement::FixedUpdate() {
    if (isLock || !rb) return;
    IsRunning = canRun && inputRun;
    const float s = CurrentSpeed();
    // Input is in the player's own axes and is then turned by the player's rotation. Full forward
    // input while running gives a local (0, 0, 9) at the default speed.
    const Vector3 local(s * moveInput.x, 0.0f, s * moveInput.y);
    Vector3 v = transform()->rotation() * local;
    // The vertical speed is carried over, otherwise this assignment would cancel gravity and jumps
    // at each step.
    v.y = rb->velocity().y;
    rb->SetVelocity(v);
}

void FirstPersonMovement::Jump() {
    // Without a ground check the jump is allowed. Jumped is raised after the force, and its
    // listener plays the jump sound.
    if (groundCheck && !groundCheck->isGrounded) return;
    if (rb) rb->AddForce(Vector3::up() * 100.0f * jumpStrength, engine::ForceMode::Force);
    Jumped.Invoke();
}

// Locks walking and looking together. The body also becomes kinematic, so forces such as gravity
// do not move it while walking is suspended.
void FirstPersonMovement::LockPlayer(bool value) {
    isLock = value;
    if (look) look->isLock = value;
    if (rb) rb->SetIsKinematic(value);
}

// ---- FirstPersonLook -----------------------------------------------------

void FirstPersonLook::Awake() {
    if (!player && transform()->parent()) player = transform()->parent();
    if (!_swipePlayerRotation) _swipePlayerRotation = swipePlayerRotationGamePanel;
    // Start facing where the player was placed.
    if (player) rotation.x = player->localEulerAngles().y;
}

void FirstPersonLook::OnEnable() {
    EventManager::PlayerEvents.FirstPersonLook = this;
}

void FirstPersonLook::OnDisable() {
    // Another look component may have registered itself since, and its entry must survive this one
    // being disabled.
    if (EventManager::PlayerEvents.FirstPersonLook == this) EventManager::PlayerEvents.FirstPersonLook = nullptr;
    lookDelta = Vector2::zero();
    // A stick value is held until the next input event, so a leftover would keep turning the view
    // after re-enabling.
    lookRate = Vector2::zero();
}

void FirstPersonLook::Update() {
    if (isLock) return;
    // The live record: a change on the settings page turns the view at once, before it is saved.
    if (auto* settings = SettingsManager::Existing()) settingsSensitivity = settings->settings.mouseSensitivity;
    sensitivity = settingsSensitivity;
    Vector2 pointer = lookDelta;
    if (SwipePlayerRotation* swipe = _swipePlayerRotation.get()) {
        if (swipe->isSwiping) {
            pointer.x += swipe->swipeDelta.x;
            pointer.y += swipe->swipeDelta.y;
        }
        // Cleared even when no swipe is active, since a drag can store travel without one and that
        // must not turn the view later.
        swipe->swipeDelta = Vector2::zero();
    }
    // Pointer travel is used up once, while lookRate stays because a held stick sends no new
    // value.
    lookDelta = Vector2::zero();
    Turn(pointer, lookRate, engine::Time::deltaTime);
}

// Pointer travel is a distance and the stick a rate, so dt applies to the stick alone. At
// sensitivity 8 a pointer moves the view 0.16 degrees per pixel, so 100 pixels give 16 degrees; a
// full stick turns 144 degrees per second, or 2.88 over 0.02 seconds.
void FirstPersonLook::Turn(const Vector2& pointerPixels, const Vector2& stick, float dt) {
    const float perPixel = sensitivity * kPointerScale;
    const float perStick = sensitivity * kStickRate * dt;
    rotation.x += pointerPixels.x * perPixel + stick.x * perStick;
    rotation.y += pointerPixels.y * perPixel + stick.y * perStick;
    // Pitch stops short of straight up and down; yaw may grow without limit.
    rotation.y = engine::Mathf::Clamp(rotation.y, -YRotationLimit, YRotationLimit);
    ApplyRotation();
}

void FirstPersonLook::ApplyRotation() {
    // Pitch goes to this transform and yaw to the player's, so looking up or down does not tilt
    // the player.
    transform()->SetLocalRotation(engine::Quaternion::AngleAxis(rotation.y, Vector3::left()));
    if (player) player->SetLocalRotation(engine::Quaternion::AngleAxis(rotation.x, Vector3::up()));
}

// ---- SwipePlayerRotation -------------------------------------------------

void SwipePlayerRotation::Awake() {
    if (!_canvas) _canvas = GetComponentInParent<engine::Canvas>();
}

void SwipePlayerRotation::Update() {
    // Touches reach the area as pointer events; ids are the finger ids.
    for (const engine::Touch& t : engine::Input::touches()) {
        Pointer p{t.fingerId, t.position, t.deltaPosition};
        switch (t.phase) {
        case engine::TouchPhase::Began:
            // The area is tested just at the start of a touch, so a swipe that leaves it goes on.
            if (engine::UI::GetScreenRect(transform()).Contains(t.position)) OnPointerDown(p);
            break;
        case engine::TouchPhase::Moved: OnDrag(p); break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: OnPointerUp(p); break;
        default: break;
        }
    }
}

void SwipePlayerRotation::OnPointerDown(const Pointer& p) {
    // A new press with the remembered id drops the old swipe first, so a press that lands on other
    // UI leaves swiping off.
    if (p.pointerId == _currentPointerId)
        isSwiping = false;
    else if (isSwiping)
        return;  // another finger holds the swipe
    if (RaycastUtilities::PointerIsOverUI(RaycastUtilities::ScreenPosToPointerData(p.position),
                                          gameObject()->GetInstanceID()))
        return;
    isSwiping = true;
    _currentPointerId = p.pointerId;
}

void SwipePlayerRotation::OnDrag(const Pointer& p) {
    if (p.pointerId != _currentPointerId) {
        swipeDelta = Vector2::zero();
        return;
    }
    // Converts pixels to canvas units: 30 pixels at scale factor 1.5 become 20. Without a usable
    // canvas scale the pixels pass through unchanged.
    const float scale = _canvas && _canvas->scaleFactor > 0.0f ? _canvas->scaleFactor : 1.0f;
    swipeDelta = Vector2(p.delta.x / scale, p.delta.y / scale);
}

void SwipePlayerRotation::OnPointerUp(const Pointer& p) {
    // The id is kept after release; isSwiping tells whether it still holds the swipe.
    if (p.pointerId == _currentPointerId) isSwiping = false;
}

void SwipePlayerRotation::OnEndDrag(const Pointer& p) {
    OnPointerUp(p);
}

// ---- GroundCheck ---------------------------------------------------------

Vector3 GroundCheck::RaycastOrigin() const {
    // Starting slightly above the feet keeps the ray from beginning exactly on the surface it
    // should hit.
    return transform()->position() + Vector3::up() * OriginOffset;
}

void GroundCheck::Check() {
    engine::RaycastHit h;
    // With the default threshold of 0.15 the ray reaches 0.3 m down. Trigger volumes do not count
    // as ground.
    if (engine::Physics::Raycast(RaycastOrigin(), Vector3::down(), h, distanceThreshold * 2.0f, layerMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        hit = h;
        // A surface without a footstep library leaves the previous one in use.
        if (h.collider && audio)
            if (auto* steps = h.collider->GetComponent<FootstepsObj>(); steps && steps->library)
                audio->SetLibrary(steps->library);
        // Grounded is raised on the change from air to ground, not while standing. The flag is set
        // first so that listeners already read it as true, and its initial value of true prevents
        // a landing sound at the start.
        if (!isGrounded) {
            isGrounded = true;
            Grounded.Invoke();
        }
        isGrounded = true;
    } else {
        isGrounded = false;
    }
}

// ---- FirstPersonAudio ----------------------------------------------------

void FirstPersonAudio::Start() {
    // Init calls this directly, and the engine may run it again afterwards; the flag keeps that
    // second run from replacing a library the ground check has chosen meanwhile.
    if (!started_) currentLibrary = defLibrary;
    started_ = true;
}

void FirstPersonAudio::Init() {
    // The component's own start runs first so that the default library is current.
    Start();
    character = GetComponentInParent<FirstPersonMovement>();
    // Searching from the parent also finds a ground check that sits beside this object rather than
    // under it.
    engine::Transform* root = transform()->parent() ? transform()->parent() : transform();
    groundCheck = root->gameObject()->GetComponentInChildren<GroundCheck>();
    stepAudio = FindOrMake("Step Audio");
    runningAudio = FindOrMake("Running Audio");
    landingAudio = FindOrMake("Landing Audio");
    jumpAudio = FindOrMake("Jump audio");
    SetStepClips();
    initDone_ = true;
    Subscribe();
    if (character) {
        const Vector3 p = character->transform()->position();
        // Without this first position, the first physics step would measure movement from the
        // origin and could start a footstep sound.
        lastCharacterPosition = Vector2(p.x, p.z);
    }
}

// Reuses a child source of that name with its own settings untouched; the values below apply to a
// newly made one.
engine::AudioSource* FirstPersonAudio::FindOrMake(const char* name) {
    for (auto* s : gameObject()->GetComponentsInChildren<engine::AudioSource>(true))
        if (s->gameObject()->name == name) return s;
    auto* go = engine::CreateGameObject(name, transform());
    auto* s = go->AddComponent<engine::AudioSource>();
    s->spatialBlend = 1.0f;
    s->playOnAwake = false;
    // Steps loop while walking; landing and jump play once.
    s->loop = std::string_view(name) == "Step Audio" || std::string_view(name) == "Running Audio";
    return s;
}

void FirstPersonAudio::SetStepClips() {
    // An empty or absent library keeps the earlier clip. Otherwise walking and running share one
    // randomly drawn clip.
    if (!currentLibrary || currentLibrary->clips.empty()) return;
    const auto& clips = currentLibrary->clips;
    engine::AudioClipPtr clip = clips[(size_t)engine::Random::Range(0, (int)clips.size())];
    if (stepAudio) stepAudio->clip = clip;
    if (runningAudio) runningAudio->clip = clip;
}

void FirstPersonAudio::Subscribe() {
    // Removing first keeps a repeated call, from Init and then OnEnable, from attaching twice and
    // playing sounds double.
    Unsubscribe();
    if (groundCheck) groundCheck->Grounded.Add(this, [this] { PlayLanding(); });
    if (character) character->Jumped.Add(this, [this] { PlayJump(); });
}

void FirstPersonAudio::Unsubscribe() {
    if (groundCheck) groundCheck->Grounded.Remove(this);
    if (character) character->Jumped.Remove(this);
}

void FirstPersonAudio::OnEnable() {
    // Before Init the partners are not yet looked up, and Init subscribes by itself.
    if (initDone_) Subscribe();
}

void FirstPersonAudio::OnDisable() {
    Unsubscribe();
}

void FirstPersonAudio::FixedUpdate() {
    if (!character) return;
    const Vector3 p = character->transform()->position();
    const Vector2 now(p.x, p.z);
    engine::AudioSource* choice = nullptr;
    // Movement is measured on x and z, so falling makes no steps. At 50 physics steps a second,
    // the default 0.01 m threshold equals 0.5 m/s.
    if (Vector2::Distance(now, lastCharacterPosition) >= velocityThreshold && groundCheck && groundCheck->isGrounded)
        choice = character->IsRunning ? runningAudio.get() : stepAudio.get();
    // The source not chosen is paused, and both are when the player stands or is airborne. Play is
    // skipped for one already sounding, as calling it at each step would keep restarting the clip.
    for (engine::AudioSource* s : {stepAudio.get(), runningAudio.get()}) {
        if (!s) continue;
        if (s != choice)
            s->Pause();
        else if (!s->isPlaying())
            s->Play();
    }
    chosen_ = choice;
    lastCharacterPosition = now;
}

void FirstPersonAudio::SetLibrary(const AudioClipLibraryPtr& library) {
    // The ground check calls this repeatedly while grounded; without this test a new clip would be
    // drawn each time.
    if (library == currentLibrary) return;
    currentLibrary = library;
    SetStepClips();
}

void FirstPersonAudio::PlayRandom(engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clips) {
    if (!source || clips.empty()) return;
    engine::AudioClipPtr clip = clips[(size_t)engine::Random::Range(0, (int)clips.size())];
    // With several clips, draw again until the result differs from the source's current one, so
    // the same sound does not play twice in a row. A single clip simply repeats.
    if (clips.size() >= 2)
        while (clip == source->clip) clip = clips[(size_t)engine::Random::Range(0, (int)clips.size())];
    source->clip = clip;
    source->Play();
}

// ---- HeadBob -------------------------------------------------------------

void HeadBob::Awake() {
    if (_camera) _startPos = _camera->localPosition();
    if (!_controller) _controller = GetComponent<engine::Rigidbody>();
}

Vector3 HeadBob::FootStepMotion(float t) const {
    // The sideways swing runs at half the vertical frequency, giving two vertical cycles per sway.
    // At t = 0 with the default amplitude the offset is (0.03, 0, 0).
    return Vector3(_amplitude * std::cos(t * _frequency / 2.0f) * 2.0f, _amplitude * std::sin(t * _frequency), 0.0f);
}

void HeadBob::Update() {
    if (!_enable || !_camera) return;
    if (_controller) {
        const Vector3 v = _controller->velocity();
        // Vertical speed is left out, so a fall alone does not bob the camera.
        if (std::sqrt(v.x * v.x + v.z * v.z) >= _toggleSpeed)
            _camera->SetLocalPosition(_camera->localPosition() + FootStepMotion(engine::Time::time));
    }
    const Vector3 here = _camera->localPosition();
    // The bob adds to the camera's current position, so this pull towards the rest position keeps
    // it from drifting away. At 60 frames per second it covers about 1.7% of the gap per frame;
    // gaps below 0.00001 m are ignored.
    const Vector3 d = _startPos - here;
    if (Vector3::Dot(d, d) >= 1e-10f)
        _camera->SetLocalPosition(Vector3::Lerp(here, _startPos, engine::Mathf::Clamp01(engine::Time::deltaTime)));
    if (_cameraHolder) {
        // Aiming at a point 15 m ahead keeps the distant view steady while the camera itself
        // shifts.
        Vector3 from = transform()->position();
        from.y += _cameraHolder->localPosition().y;
        _camera->LookAt(from + _cameraHolder->forward() * 15.0f);
    }
}

// ---- PlayerPosSetter -----------------------------------------------------

void PlayerPosSetter::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // The movement component is looked up through the parents, so a collider on a child of the
    // player counts; other objects pass through unaffected.
    if (auto* m = other->GetComponentInParent<FirstPersonMovement>()) SetPos(m->gameObject());
}

void PlayerPosSetter::SetPos(engine::GameObject* player) {
    if (!player || !newPos) return;
    player->transform()->SetPositionAndRotation(newPos->position(), newPos->rotation());
    // Clearing the velocity keeps a fall or run from carrying on at the new place.
    if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3::zero());
}
