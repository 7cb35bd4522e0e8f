/*
 * Turns keys, axes, the Car map and touches into steering, pedals, view movement and one-shot car
 * actions. Initialize registers this object as the car's control and Uninitialize withdraws it and
 * clears the values. In between, Update first eases the steering, then reads the look input, then
 * takes driving input from either the bindings or the Car map. The one-shot actions go to the
 * vehicle, its lights or listeners. The file also holds the input for the player on foot and two
 * helpers for device input.
 */
#include "driving/player/CarControllerInput.h"

#include <algorithm>

#include "base/hub/UIEvents.h"
#include "driving/effects/VehicleSFX.h"
#include "driving/player/GameController.h"
#include "driving/player/MobileUI.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "ui/input/InputReader.h"

namespace VQ {

using engine::Input;
using engine::Mathf;
using engine::Vector2;

// Splits one signed axis into gas and brake, both from 0 to 1: 0.7 gives 0.7 and 0, -0.4 gives 0
// and 0.4.
std::pair<float, float> CarControllerInput::SplitVertical(float v) {
    return {Mathf::Clamp(v, 0.0f, 1.0f), -Mathf::Clamp(v, -1.0f, 0.0f)};
}

bool CarControllerInput::Initialize(VehicleController* vehicle) {
    InitializePlayer::Initialize(vehicle);
    isFirstPlayer_ = true;
    if (CarController* car = carController()) {
        engine::Behaviour* owner = nullptr;
        carLightingSystem_ = FindLights(car, &owner);
        lightsOwner_ = owner;
        // A car driven by a positioning computer driver keeps its driver.
        bool keep = false;
        for (auto* b : car->GetComponents<engine::Behaviour>())
            if (auto* c = dynamic_cast<ICarControl*>(b); c && c->IsPositioningAI()) keep = true;
        // When the computer driver stays, the lights found above are still bound, so the light
        // switches work on that car too.
        if (!keep) car->SetCarControl(this);
    }
    return IsInitialized();
}

void CarControllerInput::Uninitialize() {
    // Only this object's own registration is withdrawn; a control that has taken over the car
    // since then stays in place.
    if (CarController* car = carController(); car && car->CarControl() == this) car->SetCarControl(nullptr);
    carLightingSystem_ = nullptr;
    lightsOwner_ = nullptr;
    // The next car must not start with this car's pedals.
    ClearValues();
    InitializePlayer::Uninitialize();
}

// Also forgets the camera finger. heldButtons_ and PrevDpadValue are kept, so a button held
// through a change of car does not fire a second time.
void CarControllerInput::ClearValues() {
    acceleration_ = brakeReverse_ = horizontal_ = pitch_ = 0;
    TargetHorizontal = 0;
    handBrake_ = boost_ = false;
    viewDelta_ = Vector2(0, 0);
    manualCameraRotation_ = false;
    RotateTouchId = -1;
    TouchCount = 0;
}

void CarControllerInput::OnDestroy() { OnDestroyAction(); }

void CarControllerInput::Update() {
    const float dt = engine::Time::deltaTime;
    // The readers below set only the target, so steering follows it at a limited rate, starting
    // with the next frame.
    horizontal_ = Mathf::MoveTowards(horizontal_, TargetHorizontal, HorizontalChangeSpeed * dt);
    if (GameSettings::IsMobilePlatform())
        ReadTouchLook();
    else
        ReadLook();
    GameController::ReadDeveloperKeys();
    // Keys are read on while the camera is being turned: a held mouse button
    // or a resting finger must not freeze the throttle and steering.
    if (UseBindingsFromInputManager)
        ReadBindings();
    else
        ReadCarMap();
}

void CarControllerInput::ReadLook() {
    // Without the mouse button option, movement itself counts as turning. The dot product is a
    // squared length, so 0.05 means a scaled movement of about 0.22.
    manualCameraRotation_ = RotateCameraWithMousePressed ? Input::GetMouseButton(0)
                                                         : Vector2::Dot(viewDelta_, viewDelta_) > 0.05f;
    const Vector2 d = Input::mouseDelta();
    viewDelta_ = Vector2(d.x * LookSensitivity, d.y * LookSensitivity);
}

// Lets a single finger turn the camera and remembers it by id. A new finger is chosen only when
// the number of touches changes.
void CarControllerInput::ReadTouchLook() {
    const auto& touches = Input::touches();
    const int n = (int)touches.size();
    auto overUi = [](const engine::Touch& t) { return engine::UI::IsPointerOverUI(t.position); };
    if (n != TouchCount) {
        if (n > TouchCount && !manualCameraRotation_) {
            for (const auto& t : touches)
                if (t.phase == engine::TouchPhase::Began) {
                    // Only the first finger that has just landed is considered. If it is on the
                    // UI, as with a press on a pedal button, no camera finger is taken.
                    if (!overUi(t)) {
                        RotateTouchId = t.fingerId;
                        manualCameraRotation_ = true;
                    }
                    break;
                }
        } else if (n < TouchCount && manualCameraRotation_) {
            manualCameraRotation_ = false;
            RotateTouchId = -1;
            // After a lift the first remaining finger off the UI takes over, even if it has long
            // been resting there; with none, manual turning ends.
            for (const auto& t : touches)
                if (!overUi(t)) {
                    RotateTouchId = t.fingerId;
                    manualCameraRotation_ = true;
                    break;
                }
        }
        TouchCount = n;
    }
    // The camera finger is found by its id: indices shift when another finger lifts.
    const engine::Touch* found = nullptr;
    for (const auto& t : touches)
        if (t.fingerId == RotateTouchId) found = &t;
    // One finger can lift as another lands, leaving the count unchanged and the choice above
    // skipped. The lost id is then dropped here.
    if (RotateTouchId >= 0 && !found) {
        RotateTouchId = -1;
        manualCameraRotation_ = false;
    }
    if (found) {
        LastTouch = *found;
        viewDelta_ = Vector2(found->deltaPosition.x * LookSensitivity, found->deltaPosition.y * LookSensitivity);
    }
}

void CarControllerInput::ReadCarMap() {
    std::shared_ptr<InputReader> r = reader ? reader : InputReader::Shared();
    if (!r) return;
    const InputReader::CarInput& c = r->carInput;
    TargetHorizontal = Mathf::Clamp(c.steering, -1.0f, 1.0f);
    // Gas and brake cancel out before the split: gas 1 with brake 0.3 gives acceleration 0.7 and
    // no brake, and both fully pressed give neither.
    std::tie(acceleration_, brakeReverse_) = SplitVertical(Mathf::Clamp(c.gas - c.brake, -1.0f, 1.0f));
    boost_ = c.nos > 0.5f;
    handBrake_ = c.handBrake > 0.5f;
    // The up key wins when both are held.
    pitch_ = Input::GetKey(PichUpKey) ? 1.0f : (Input::GetKey(PichDownKey) ? -1.0f : 0.0f);
    // Keys the Car map has no action for.
    if (Input::GetKeyDown(ConnectTrailerKey)) ConnectTrailer();
    if (Input::GetKeyDown(ResetCarKey)) ResetCar();
    // The restore key is the Car map's RestoreCar action (the developer panel has F2).
}

// Makes a single press out of an axis by remembering which names were held at the last call. It
// has to be called regularly for a name to notice its release. If two actions share a name, only
// the first call in a frame sees the press.
bool CarControllerInput::ButtonDown(const std::string& name) {
    const bool held = Input::GetAxis(name) > 0.5f;
    auto it = std::find(heldButtons_.begin(), heldButtons_.end(), name);
    const bool was = it != heldButtons_.end();
    if (held && !was) heldButtons_.push_back(name);
    // The iterator is still valid here, because the push_back above runs only when the button is
    // held and this only when it is not.
    if (!held && was) heldButtons_.erase(it);
    return held && !was;
}

void CarControllerInput::ReadBindings() {
    // The casts drop the fraction, so 0.9 counts as 0 and the D-pad reacts only to a full press.
    const int x = (int)Input::GetAxis(DpadX), y = (int)Input::GetAxis(DpadY);
    // A press counts only when coming from 0, so holding a direction fires once. The previous
    // value must be stored after these four tests.
    DpadUpDown = y >= 1 && PrevDpadValue.second == 0;
    DpadDownDown = y < 0 && PrevDpadValue.second == 0;
    DpadRightDown = x >= 1 && PrevDpadValue.first == 0;
    DpadLeftDown = x < 0 && PrevDpadValue.first == 0;
    PrevDpadValue = {x, y};
    TargetHorizontal = Input::GetAxis(SteerAxis);
    acceleration_ = Input::GetAxis(AccelerationAxis);
    brakeReverse_ = Input::GetAxis(BrakeReverseAxis);
    boost_ = Input::GetAxis(BoostButton) > 0.5f;
    handBrake_ = Input::GetAxis(HandBrakeButton) > 0.5f;
    pitch_ = Input::GetAxis(PitchAxis);
    if (ButtonDown(NextGearButton)) NextGear();
    if (ButtonDown(PrevGearButton)) PrevGear();
    if (ButtonDown(SwitchLightsButton)) SwitchLights();
    // ButtonDown stands first so that it runs even when the D-pad flag is set; the other way
    // round, the short circuit would leave its held state out of date.
    if (ButtonDown(SwitchLeftTurnLightsButton) || DpadLeftDown) SwitchLeftTurnSignal();
    if (ButtonDown(SwitchRightTurnLightsButton) || DpadRightDown) SwitchRightTurnSignal();
    if (ButtonDown(SwitchAlarmButton) || DpadDownDown) SwitchAlarm();
    if (ButtonDown(ConnectTrailerButton) || DpadUpDown) ConnectTrailer();
    if (ButtonDown(ResetCarButton)) ResetCar();
    if (Input::GetKeyDown(Input::KeyFromName(RestoreCarButton))) RestoreCar();
    if (ButtonDown(ChangeViewButton)) ChangeView();
    // Leaving comes last, so the other presses of this frame have already reached the car.
    if (ButtonDown(EnterExitButton)) TryExitFromCar();
}

void CarControllerInput::NextGear() {
    CarController* car = carController();
    if (!car || !car->EngineIsOn()) return;
    car->NextGear();
    // The argument is a step, 1 up or -1 down, not a gear number. With the engine off neither the
    // car nor the UI is told.
    EventManager::UIEvents.OnSetNextGearUI(1);
}

void CarControllerInput::PrevGear() {
    CarController* car = carController();
    if (!car || !car->EngineIsOn()) return;
    car->PrevGear();
    EventManager::UIEvents.OnSetNextGearUI(-1);
}

// Returns the first component under the car that implements ICarLights. The owner is written only
// on success, so callers set it to null beforehand.
ICarLights* CarControllerInput::FindLights(engine::Component* car, engine::Behaviour** owner) {
    if (!car) return nullptr;
    for (auto* b : car->GetComponentsInChildren<engine::Behaviour>(true))
        if (auto* l = dynamic_cast<ICarLights*>(b)) {
            if (owner) *owner = b;
            return l;
        }
    return nullptr;
}

namespace {
// A raw interface pointer cannot tell whether its component still exists, so the reference stored
// beside it decides.
ICarLights* Live(ICarLights* l, const engine::Ref<engine::Behaviour>& owner) { return owner ? l : nullptr; }
}  // namespace

void CarControllerInput::SwitchLights() {
    if (auto* l = Live(carLightingSystem_, lightsOwner_)) l->ToggleMainLights();
}

void CarControllerInput::SwitchLeftTurnSignal() {
    if (auto* l = Live(carLightingSystem_, lightsOwner_)) l->SwitchTurns(TurnsStates::Left);
}
void CarControllerInput::SwitchRightTurnSignal() {
    if (auto* l = Live(carLightingSystem_, lightsOwner_)) l->SwitchTurns(TurnsStates::Right);
}
void CarControllerInput::SwitchAlarm() {
    if (auto* l = Live(carLightingSystem_, lightsOwner_)) l->SwitchTurns(TurnsStates::Alarm);
}

void CarControllerInput::ConnectTrailer() {
    if (CarController* car = carController()) car->TryConnectDisconnectTrailer();
}
void CarControllerInput::ResetCar() {
    // Reset and restore go through Vehicle(), not carController(), so they do not depend on the
    // vehicle being a CarController.
    if (VehicleController* v = Vehicle()) v->ResetVehicle();
}
void CarControllerInput::RestoreCar() {
    if (VehicleController* v = Vehicle()) v->RestoreVehicle();
}
void CarControllerInput::ChangeView() { OnChangeViewAction(); }

// Prefers the car's own sound effects and otherwise plays a generated tone, whose source is
// created on first use and then reused. OnHornAction is raised in both cases, but not without a
// car.
void CarControllerInput::Horn() {
    if (!carController()) return;
    if (auto* sfx = carController()->gameObject()->GetComponentInChildren<CarSFX>()) {
        sfx->Horn();
        OnHornAction();
        return;
    }
    if (!hornSource) {
        auto* go = engine::CreateGameObject("Horn", transform());
        auto* src = go->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        src->clip = engine::AudioClip::CreateTone("horn", 392.0f, 0.45f, 0.35f);
        hornSource = src;
    }
    // The source is a child of this object, not of the car, so it is moved to the car at each
    // press.
    hornSource->transform()->SetPosition(carController()->transform()->position());
    hornSource->Play();
    OnHornAction();
}

void CarControllerInput::TryExitFromCar() {
    if (auto* rig = GetComponentInParent<PlayerController>()) rig->ExitFromCar();
}

engine::Vector3 InputHelper::GetAccelerometerData() {
    return engine::Input::touchSupported() || GameSettings::IsMobilePlatform() ? engine::Input::acceleration()
                                                                               : engine::Vector3::zero();
}

// Off mobile platforms the mouse position is returned and p is ignored. With no touches the result
// is (0, 0), which a caller cannot tell from a touch in that corner.
engine::Vector2 InputHelper::GetNearestTouchPosition(const engine::Vector2& p) {
    if (!GameSettings::IsMobilePlatform()) return engine::Input::mousePosition();
    engine::Vector2 best(0, 0);
    float bestD = -1;
    for (const auto& t : engine::Input::touches()) {
        const engine::Vector2 d(t.position.x - p.x, t.position.y - p.y);
        const float sq = Vector2::Dot(d, d);
        // The negative start value lets the first touch in. For p (100, 100), a touch at (130,
        // 140) scores 2500 and one at (110, 100) scores 100 and wins.
        if (bestD < 0 || sq < bestD) {
            bestD = sq;
            best = t.position;
        }
    }
    return best;
}

void CharacterInput::Start() {
    if (auto* b = EntrerInCarBtn.get()) b->onClick.Add(this, [this] { OnEntrerInCar(); });
    if (auto* p = PfrentForUI.get()) p->SetActive(GameSettings::IsMobilePlatform());
}

void CharacterInput::Update() {
    if (Input::GetKeyDown(EnterExitKeyboardKey) || Input::GetGamepadButtonDown(EnterExitGamepadKey)) OnEntrerInCar();
    if (MoveStick && MoveStick->IsPressed())
        MoveInput = MoveStick->InputValue();
    else
        MoveInput = Vector2(Input::GetAxis(HorizontalMoveAxis), Input::GetAxis(VerticalMoveAxis));
    // Any finger on the screen keeps the view on the stick, even an unpressed one, so the view
    // axes are not read during a touch.
    if (ViewStick && (ViewStick->IsPressed() || Input::touchCount() > 0)) {
        const Vector2 v = ViewStick->InputValue();
        ViewInput = Vector2(v.x * MobileViewMultiplier, v.y * MobileViewMultiplier);
    } else
        ViewInput = Vector2(Input::GetAxis(HorizontalViewAxis), Input::GetAxis(VerticalViewAxis));
}

}  // namespace VQ
