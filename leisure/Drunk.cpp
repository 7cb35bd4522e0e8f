/*
 * Runs drunkenness from the sip to the blackout. Holding the fire button drains the bottle in the
 * hand, and bottles raise a drunk value that counts down each frame. While that value lasts, the
 * manager pulses a screen tint and keeps the selected camera mode open, which sways, rolls and
 * zooms the view through linear eases. Enough bottles within one spell raise the faint event; its
 * handler moves the player to a grounded spot, hides him for a while and wakes him with more
 * drunkenness. These parts talk through the shared PlayerEvents, so each subscribes when enabled
 * and unsubscribes when disabled.
 */
#include "leisure/Drunk.h"

#include <algorithm>
#include <cmath>

#include "base/hub/PlayerEvents.h"
#include "engine/core/ContentRandom.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "ui/input/InputReader.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"

using engine::Vector3;

namespace drunk {
// The ease sets off from the current value, so starting a new one halfway through another changes
// direction without a jump.
void Ease::Start(float target, float seconds) {
    from = value;
    to = target;
    duration = seconds;
    elapsed = 0;
    running = true;
    if (seconds <= 0) Set(target);
}

// Linear in time: going from 0 to 10 over 0.5 s, the value is 5 after 0.25 s. The share is capped
// at 1, so a long frame cannot overshoot the target.
void Ease::Step(float dt) {
    if (!running) return;
    elapsed += dt;
    const float k = std::min(1.0f, elapsed / duration);
    value = from + (to - from) * k;
    if (k >= 1.0f) running = false;
}
}  // namespace drunk

namespace {
// The sway, the roll and where he wakes draw from a generator of their own:
// a drunk spell must not move what the town draws next.
int DrunkRange(int min, int max) {
    // The upper bound of this whole-number form is exclusive, which Pause and the choice of a
    // waking spot both rely on.
    engine::ContentRandom::Scope own("drunk");
    return engine::Random::Range(min, max);
}
float DrunkRange(float min, float max) {
    engine::ContentRandom::Scope own("drunk");
    return engine::Random::Range(min, max);
}
// 2 or 3 whole seconds.
float Pause() { return (float)DrunkRange(2, 4); }
}  // namespace

// ---- the drunk value -------------------------------------------------------

void DrunkManager::OnEnable() {
    EventManager::PlayerEvents.AddDrunk.Add(this, [this](float v) { AddDrunk(v); });
}

// Offers the mode to the managers that are active and enabled, so a camera mode needs no reference
// to its manager.
void DrunkManager::SelectDrunkMode(DrunkMode* mode) {
    for (DrunkManager* m : engine::FindObjectsOfType<DrunkManager>())
        if (m->isActiveAndEnabled()) m->SelectDrunk(mode);
}

void DrunkManager::OnDisable() {
    EventManager::PlayerEvents.AddDrunk.Remove(this);
    // Nothing of it outlives the scene: the camera is put straight.
    if (isDrunk) Close();
    drunkValue = 0;
    bottlesInSpell = 0;
}

// Drinking more during a spell only lengthens it, up to kMax; the effects are opened just once, on
// the way from sober to drunk.
void DrunkManager::AddDrunk(float amount) {
    drunkValue = std::min(drunkValue + amount, kMax);
    if (!isDrunk) Open();
}

void DrunkManager::Update() {
    intensity_.Step(engine::Time::deltaTime);
    currentIntensity = intensity_.value;
    if (tint) {
        const bool on = isDrunk && currentIntensity > 0;
        if (tint->gameObject()->activeSelf() != on) tint->gameObject()->SetActive(on);
        // The tint's opacity is half the intensity, so an intensity of 1 still lets half of the
        // picture through.
        tint->color = engine::Color(drugColor.r, drugColor.g, drugColor.b, currentIntensity * 0.5f);
    }
    // The value drains by one per second, so 30 means about 30 seconds. Putting it back to 0 on
    // the frame it drops below keeps later frames out of both branches, and Close runs once.
    if (drunkValue < 0) {
        drunkValue = 0;
        Close();
    } else if (drunkValue > 0) {
        drunkValue -= engine::Time::deltaTime;
    }
}

void DrunkManager::Open() {
    isDrunk = true;
    if (currentDrunkMode) currentDrunkMode->Open();
    vignette_ = StartCoroutine(Vignette());
}

void DrunkManager::Close() {
    isDrunk = false;
    intensity_.Set(0);
    currentIntensity = 0;
    if (tint) tint->gameObject()->SetActive(false);
    // Bottles count towards a faint only within one spell; sobering up starts the count again.
    bottlesInSpell = 0;
    if (vignette_) StopCoroutine(vignette_);
    vignette_.reset();
    if (currentDrunkMode) currentDrunkMode->Close();
}

// Each target is drawn, held back 2 or 3 seconds, then eased to in half a second, so one ease is
// over before the next begins. The first pulse therefore comes a few seconds after the spell
// opens.
engine::Coroutine DrunkManager::Vignette() {
    while (isDrunk) {
        const float target = DrunkRange(minIntensity, maxIntensity);
        co_await engine::WaitForSeconds(Pause());
        intensity_.Start(target, 0.5f);
    }
}

void DrunkManager::SelectDrunk(DrunkMode* mode) {
    currentDrunkMode = mode;
    // A mode selected in the middle of a spell has missed the manager's Open, so it is opened
    // here.
    if (mode && isDrunk) mode->Open();
}

void DrunkManager::Bottle() {
    ++bottlesInSpell;
    const bool out = bottlesInSpell >= kFaintBottles;
    AddDrunk(kPerBottle);
    if (out) {
        // The count is cleared before the event goes out, so the next faint again takes
        // kFaintBottles bottles.
        bottlesInSpell = 0;
        if (EventManager::PlayerEvents.FaintPlayer.IsSet()) EventManager::PlayerEvents.FaintPlayer.Invoke();
    }
}

// ---- the camera effect -----------------------------------------------------

void DrunkMode::OnEnable() {
    // Update writes the eased values back over these fields every frame, so the eases are first
    // seeded from them. This has to come before the mode is selected, because a manager already in
    // a spell opens it at once and the eases start from these values.
    amplitude_.Set(perlin.m_AmplitudeGain);
    frequency_.Set(perlin.m_FrequencyGain);
    dutch_.Set(dutch);
    fov_.Set(fieldOfView);
    if (addEnableToDrunkManager) DrunkManager::SelectDrunkMode(this);
}

void DrunkMode::OnDisable() {
    isDrunk = false;
    if (roll_) StopCoroutine(roll_);
    if (zoom_) StopCoroutine(zoom_);
    roll_.reset();
    zoom_.reset();
    dutch_.Stop();
    fov_.Stop();
    // The values snap to rest instead of easing, since Update will not run to carry an ease
    // through.
    amplitude_.Set(defAmplitude);
    frequency_.Set(defFrenquency);
    dutch_.Set(0);
    fov_.Set(kFov);
    perlin.m_AmplitudeGain = defAmplitude;
    perlin.m_FrequencyGain = defFrenquency;
    dutch = 0;
    fieldOfView = kFov;
    if (camera) camera->fieldOfView = kFov;
    applying_ = false;
}

void DrunkMode::Open() {
    isDrunk = true;
    applying_ = true;
    amplitude_.Start(drunkAmplitude, 0.5f);
    frequency_.Start(drunkFrenquency, 0.5f);
    // Open can come again while a spell is running, when the mode is selected anew. Without
    // stopping the old routines, two would drive the same ease.
    if (roll_) StopCoroutine(roll_);
    if (zoom_) StopCoroutine(zoom_);
    roll_ = StartCoroutine(Roll());
    zoom_ = StartCoroutine(Zoom());
}

void DrunkMode::Close() {
    isDrunk = false;
    if (roll_) StopCoroutine(roll_);
    if (zoom_) StopCoroutine(zoom_);
    roll_.reset();
    zoom_.reset();
    amplitude_.Start(defAmplitude, 0.5f);
    frequency_.Start(defFrenquency, 0.5f);
    // applying_ stays set here, so LateUpdate goes on drawing the return to level; the roll, at 2
    // seconds, is the last to settle.
    dutch_.Start(0, 2.0f);
    fov_.Start(kFov, 0.5f);
}

engine::Coroutine DrunkMode::Roll() {
    while (isDrunk) {
        // Whole degrees from -11 to 10, the upper bound being exclusive; the zoom below likewise
        // draws 60 to 79.
        const float angle = (float)DrunkRange(-11, 11);
        co_await engine::WaitForSeconds(Pause());
        dutch_.Start(angle, 2.0f);
    }
}

engine::Coroutine DrunkMode::Zoom() {
    while (isDrunk) {
        const float fov = (float)DrunkRange(60, 80);
        co_await engine::WaitForSeconds(Pause());
        fov_.Start(fov, 2.0f);
    }
}

void DrunkMode::Update() {
    const float dt = engine::Time::deltaTime;
    for (drunk::Ease* e : {&amplitude_, &frequency_, &dutch_, &fov_}) e->Step(dt);
    perlin.m_AmplitudeGain = amplitude_.value;
    perlin.m_FrequencyGain = frequency_.value;
    dutch = dutch_.value;
    fieldOfView = fov_.value;
    // The phase is accumulated rather than computed from the clock, so a change of frequency
    // alters the pace without making the sway jump. At a frequency of 1 it advances one full turn
    // per second.
    phase_ += dt * perlin.m_FrequencyGain * 6.2831853f;
}

engine::Quaternion DrunkMode::Offset() const {
    // Two unrelated sines per axis read as a wandering head rather than a swing.
    const float a = perlin.m_AmplitudeGain;
    // Two sines sum to at most 2, and the factor 0.5 brings that back to 1, so pitch and yaw each
    // stay within plus or minus the amplitude.
    const float pitch = a * 0.5f * (std::sin(phase_ * 1.3f) + std::sin(phase_ * 2.9f + 1.0f));
    const float yaw = a * 0.5f * (std::sin(phase_ * 1.7f + 2.0f) + std::sin(phase_ * 0.7f + 0.5f));
    return engine::Quaternion::Euler(pitch, yaw, dutch);
}

void DrunkMode::LateUpdate() {
    if (!applying_ || !camera) return;
    engine::Transform* t = camera->transform();
    // Only the walking view sways: a camera handed to a car rig is left to it.
    if (requireLook && !camera->GetComponentInParent<FirstPersonLook>()) {
        // applying_ is left set, so the sway resumes once the camera is back under the look.
        camera->fieldOfView = kFov;
        return;
    }
    // The offset is multiplied onto the rotation the camera already has, so something must write
    // that rotation afresh each frame; otherwise the offsets would pile up.
    t->SetLocalRotation(t->localRotation() * Offset());
    camera->fieldOfView = fieldOfView;
    // Sober and settled: the camera is left to the look and the head bob again.
    if (!isDrunk && !amplitude_.running && !dutch_.running && !fov_.running) {
        applying_ = false;
        camera->fieldOfView = kFov;
    }
}

// ---- the bottle in the hand ------------------------------------------------

void BeerHand::OnEnable() {
    // beerValue is not reset, so a half-empty bottle keeps its level when the hand is put away and
    // taken out again.
    isDrinking = false;
    setup = false;
    leftMouseTrigger = false;
    drinkingValue = 0;
    drinkAnim = outAnim = false;
    if (gauge) gauge->SetActive(true);
    reader_ = InputReader::Shared();
    reader_->Fire.Add(this, [this](const engine::InputAction::CallbackContext& c) {
        if (c.performed()) {
            // The work flag changes before the call in both branches: Press does nothing while it
            // is off, and Release does nothing while it is on.
            IsWork(true);
            Press();
        }
        if (c.canceled()) {
            IsWork(false);
            Release();
        }
    });
}

void BeerHand::OnDisable() {
    if (reader_) reader_->Fire.Remove(this);
    isWork = leftMouseTrigger = isDrinking = drinkAnim = false;
    if (drinking) drinking->Stop();
    if (gauge) gauge->SetActive(false);
}

void BeerHand::Press() {
    if (setup || !isWork || leftMouseTrigger) return;
    leftMouseTrigger = true;
    drinkAnim = true;
    StartCoroutine(StartDrink());
}

engine::Coroutine BeerHand::StartDrink() {
    co_await engine::WaitForSeconds(kFlowDelay);
    // A button let go before the flow delay has passed means no sip: Release has cleared the
    // trigger by now.
    if (!leftMouseTrigger || setup) co_return;
    isDrinking = true;
    if (drinking) {
        drinking->pitch = DrunkRange(0.8f, 1.2f);
        drinking->Play();
    }
}

void BeerHand::Release() {
    if (!leftMouseTrigger || isWork) return;
    leftMouseTrigger = false;
    drinkAnim = false;
    // A press too short for the flow to begin has no sound to stop and no amount to clear.
    if (isDrinking) {
        isDrinking = false;
        if (drinking) drinking->Stop();
        drinkingValue = 0;
    }
}

void BeerHand::Update() {
    if (setup) return;
    if (beerValueFill) beerValueFill->fillAmount = beerValue / beerMaxValue;
    if (!isDrinking) return;
    const float sip = kSipRate * engine::Time::deltaTime;
    // The level falls only while drinking, so a full bottle takes beerMaxValue / kSipRate seconds
    // of flow, over as many presses as the player likes.
    beerValue -= sip;
    drinkingValue += sip;
    if (beerValue < 0) {
        // This latch blocks further presses and sips until the hand is enabled again. It is set,
        // and the level refilled for the next bottle, before the calls below reach other objects.
        setup = true;
        isDrinking = false;
        leftMouseTrigger = false;
        drinkAnim = false;
        if (drinking) drinking->Stop();
        beerValue = beerMaxValue;
        // The inventory takes the empty bottle out of the hand; then the drink
        // goes to his head (which may knock him out).
        if (inventory) inventory->AddBeer(-1);
        bottleFinished.Invoke();
    }
}

engine::Coroutine BeerHand::Fainting() {
    leftMouseTrigger = false;
    // Stays set until the hand is next enabled.
    outAnim = true;
    isDrinking = false;
    if (drinking) drinking->Stop();
    co_await engine::WaitForSeconds(2.0f);
}

// ---- fainting ----------------------------------------------------------------

void FaintingManager::OnEnable() {
    if (!player) player = EventManager::PlayerEvents.Player;
    EventManager::PlayerEvents.FaintPlayer.Add(this, [this] { Faint(); });
}

void FaintingManager::OnDisable() { EventManager::PlayerEvents.FaintPlayer.Remove(this); }

std::vector<engine::GameObject*> FaintingManager::GroundedPoints() const {
    std::vector<engine::GameObject*> out;
    for (const auto& p : points) {
        if (!p) continue;
        engine::RaycastHit hit;
        // The ray starts 1 above the point and reaches 3 down, so ground counts from 1 above the
        // point to 2 below it.
        if (engine::Physics::Raycast(p->transform()->position() + Vector3(0, 1.0f, 0), Vector3(0, -1, 0), hit, 3.0f,
                                     groundMask))
            out.push_back(p.get());
    }
    return out;
}

void FaintingManager::Faint() {
    // A second faint event while he is out is ignored; Wake lifts this.
    if (fainted) return;
    if (!player) player = EventManager::PlayerEvents.Player;
    // A place with nothing under it would drop him out of the world: only grounded ones are used.
    const std::vector<engine::GameObject*> spots = GroundedPoints();
    fainted = true;
    if (faintCam) faintCam->SetActive(true);
    // With no grounded spot he blacks out and wakes where he stands, and the faint camera keeps
    // its own position.
    if (!spots.empty()) {
        engine::GameObject* spot = spots[(size_t)DrunkRange(0, (int)spots.size())];
        const Vector3 at = spot->transform()->position();
        if (player) {
            player->transform()->SetPositionAndRotation(at, spot->transform()->rotation());
            // Clears the speed he had when he fainted, so that it does not carry him off the spot
            // on waking.
            if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3::zero());
        }
        if (faintCam) faintCam->transform()->SetPosition(at + Vector3(0, 0.4f, 0));
    }
    if (player) player->SetActive(false);
    StartCoroutine(Wake());
}

engine::Coroutine FaintingManager::Wake() {
    co_await engine::WaitForSeconds(kOutSeconds);
    if (faintCam) faintCam->SetActive(false);
    if (player) player->SetActive(true);
    fainted = false;
    // He wakes drunk: this adds 100 to what is left, within kMax, and opens a new spell if the old
    // one ran out meanwhile.
    if (EventManager::PlayerEvents.AddDrunk.IsSet()) EventManager::PlayerEvents.AddDrunk.Invoke(100.0f);
}
