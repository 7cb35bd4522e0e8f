/*
 * Shows driving state on small widgets and takes the choices made on the menu and the two settings
 * switches. The gear marker moves on shift events, the needles and the look-at rotation follow
 * their sources every frame, and a fading text waits for a trigger. Quality level and gamepad
 * choices are kept in PlayerPrefs, while the frame rate is chosen anew at each start. The menu
 * ties its own visibility to the cursor lock, except on mobile.
 */
#include "driving/player/DrivingWidgets.h"

#include "base/hub/UIEvents.h"
#include "driving/player/CarControllerInput.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace VQ {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// The zero delta leaves the gear as it was and only clamps it and places the marker, so the
// picture is right before the first shift event arrives.
void GearUIPanel::OnEnable() {
    EventManager::UIEvents.OnSetNextGearUI.Add(this, &GearUIPanel::OnSetGearUI);
    OnSetGearUI(0);
}

void GearUIPanel::OnDisable() { EventManager::UIEvents.OnSetNextGearUI.Remove(this, &GearUIPanel::OnSetGearUI); }

void GearUIPanel::OnSetGearUI(std::int16_t delta) {
    const int slots = (int)targetUIGearRectTransforms.size();
    // Gear -1 is reverse and 0 is the first forward slot. With five slots, a shift up from 4 stays
    // at 4 and a shift down from 0 gives -1; with no slots only -1 is left. The gear is stored
    // before the marker is looked up, so it keeps counting even without one.
    gear = (std::int16_t)Mathf::Clamp(gear + delta, -1, std::max(slots - 1, -1));
    engine::Transform* marker = currentGearRectTransform.get();
    if (!marker) return;
    engine::Transform* slot = gear < 0 ? reverseGearRectTransform.get()
                                       : (gear < slots ? targetUIGearRectTransforms[(size_t)gear].get() : nullptr);
    if (!slot) return;
    // The marker becomes a child of the slot, so a zero anchored position puts it on the slot's
    // anchor.
    marker->SetParent(slot, false);
    if (auto* rt = marker->GetComponent<engine::RectTransform>()) rt->anchoredPosition = engine::Vector2(0, 0);
}

void DashboardInsideCar::Start() {
    Car = GetComponentInParent<CarController>();
    if (!Car) {
        engine::Debug::LogError("Car in parent not found");
        engine::Destroy(gameObject());
    }
}

void DashboardInsideCar::Update() {
    CarController* car = Car.get();
    if (!car || IsDead()) return;
    // The share is clamped, so the needle stops at the end of the dial. With the default angles of
    // 30 and 240 and a MaxSpeed of 280, a speed of 140 gives 0.5 and a needle at 135 degrees.
    const float s = MaxSpeed == 0 ? 0 : Mathf::Clamp01(car->CurrentSpeed() / MaxSpeed);
    if (SpeedArrow)
        SpeedArrow->SetLocalRotation(
            Quaternion::AngleAxis(MinSpeedAngle + (MaxSpeedAngle - MinSpeedAngle) * s, Vector3::forward()));
    const float r = car->Engine.MaxRPM == 0 ? 0 : Mathf::Clamp01(car->EngineRPM / car->Engine.MaxRPM);
    if (RPMArrow)
        RPMArrow->SetLocalRotation(
            Quaternion::AngleAxis(MinRPMAngle + (MaxRPMAngle - MinRPMAngle) * r, Vector3::forward()));
}

// Update no longer moves the needles once the component is disabled, so they are put back to their
// rest angles here.
void DashboardInsideCar::OnDisable() {
    if (SpeedArrow) SpeedArrow->SetLocalRotation(Quaternion::AngleAxis(MinSpeedAngle, Vector3::forward()));
    if (RPMArrow) RPMArrow->SetLocalRotation(Quaternion::AngleAxis(MinRPMAngle, Vector3::forward()));
}

void LookAtTransform::LateUpdate() {
    engine::Transform* target = TargetTransform.get();
    if (!target) return;
    Vector3 d = target->position() - transform()->position();
    // The result is written as a local rotation, so the world direction is first turned into the
    // parent's space. Without a parent the two are the same.
    if (engine::Transform* parent = transform()->parent())
        d = Quaternion::Inverse(parent->rotation()) * d;
    // The offset is added to the unnormalized direction, so it turns the object less the farther
    // away the target is.
    d = d + LocalPositionOffset;
    // A direction this short has no usable heading; the last rotation stays.
    if (Vector3::Dot(d, d) < 1e-10f) return;
    transform()->SetLocalRotation(Quaternion::LookRotation(d, Vector3::up()) * Quaternion::Euler(RotationOffset));
}

void DisappearingText::OnTriggerEnter(engine::Collider*) {
    if (Action == DisappearAction::OnEnter) Begin();
}
void DisappearingText::OnTriggerExit(engine::Collider*) {
    if (Action == DisappearAction::OnExit) Begin();
}
void DisappearingText::Begin() {
    // A second trigger event during the fade must not restart the timer.
    if (fading_) return;
    fading_ = true;
    t_ = DisappearTime;
}
void DisappearingText::Update() {
    if (!fading_) return;
    // The timer is tested before it is reduced, so the object goes one update after the text has
    // become fully transparent. With 1.5 s left of 3 s the alpha is 0.5.
    if (t_ <= 0) {
        fading_ = false;
        engine::Destroy(gameObject());
        return;
    }
    t_ -= engine::Time::deltaTime;
    if (auto* text = Text.get()) text->color.a = DisappearTime > 0 ? std::max(t_, 0.0f) / DisappearTime : 0;
}

void TargetFrameSwitch::Start() {
    engine::Application::targetFrameRate = GameSettings::IsMobilePlatform() ? 30 : 60;
    ShowText();
}
void TargetFrameSwitch::OnPointerClick(const engine::PointerEventData&) {
    // Any rate other than 60 goes to 60, so the first click always ends on one of the two
    // supported values.
    engine::Application::targetFrameRate = engine::Application::targetFrameRate == 60 ? 30 : 60;
    ShowText();
}
void TargetFrameSwitch::ShowText() {
    if (auto* t = CurrentFpsText.get()) t->SetText("Max FPS: " + std::to_string(engine::Application::targetFrameRate));
}

int QualitySwitch::QualityIndex() const {
    // Until a choice is stored, the level currently active in the engine counts as the choice.
    return engine::PlayerPrefs::GetInt("Quality", engine::QualitySettings::GetQualityLevel());
}
void QualitySwitch::SetQualityIndex(int v) { engine::PlayerPrefs::SetInt("Quality", v); }
void QualitySwitch::Start() {
    engine::QualitySettings::SetQualityLevel(QualityIndex());
    ShowText();
}
void QualitySwitch::OnPointerClick(const engine::PointerEventData&) {
    const int n = (int)engine::QualitySettings::names.size();
    // Steps through the levels and wraps: with three names, 2 is followed by 0. An empty list
    // stores 0 and avoids a modulo by zero.
    SetQualityIndex(n > 0 ? (QualityIndex() + 1) % n : 0);
    engine::QualitySettings::SetQualityLevel(QualityIndex());
    ShowText();
}
void QualitySwitch::ShowText() {
    const auto& names = engine::QualitySettings::names;
    const int level = engine::QualitySettings::GetQualityLevel();
    if (auto* t = CurrentFpsText.get())
        t->SetText("Quality: " + (level >= 0 && level < (int)names.size() ? names[(size_t)level] : std::to_string(level)));
}

int Menu::LastSelectedGamepadP1() const { return engine::PlayerPrefs::GetInt("GamePadP1", 0); }
int Menu::LastSelectedGamepadP2() const { return engine::PlayerPrefs::GetInt("GamePadP2", 0); }

void Menu::Awake() {
    // A menu that can be hidden starts hidden with the cursor in CursorMode; a permanent one
    // starts visible with a free cursor.
    if (auto* m = MainParent.get()) m->SetActive(!CanHideMainMenu);
    if (!GameSettings::IsMobilePlatform())
        engine::Cursor::lockState = CanHideMainMenu ? CursorMode : engine::CursorLockMode::None;
    for (auto& entry : ButtonScenes)
        if (auto* b = entry.Btn.get()) {
            // The scene number is copied so that the click handler holds no reference to the list
            // entry.
            const int scene = entry.Scene;
            b->onClick.Add(this, [scene] { engine::SceneManager::LoadScene(scene); }, (std::uintptr_t)b);
        }
    if (GameSettings::IsMobilePlatform())
        if (auto* h = HelpTextGO.get()) h->SetActive(false);
}

void Menu::Start() {
    // Neither the input nor the sound supports a split screen.
    if (auto* s = SplitScreenParent.get()) s->SetActive(false);
}

void Menu::Update() {
    if (!CanHideMainMenu || !InputHelper::EscapeWasPresed()) return;
    engine::GameObject* main = MainParent.get();
    // Escape opens the menu only if it is hidden and at least two scenes are loaded; otherwise it
    // hides it. The cursor below follows the same flag.
    const bool show = engine::SceneManager::sceneCount() >= 2 && main && !main->activeSelf();
    if (main) main->SetActive(show);
    if (!GameSettings::IsMobilePlatform()) engine::Cursor::lockState = show ? engine::CursorLockMode::None : CursorMode;
}

void Menu::OnChangeGamepadP1(int v) {
    engine::PlayerPrefs::SetInt("GamePadP1", v);
    CarControllerInput::GamepadP1no = v;
    // Two players cannot hold the same non-zero gamepad: if the second has 2 and the first picks
    // 2, the second drops to 0. Zero is exempt, so both may have it.
    if (v != 0)
        if (auto* other = GamepadPlayer2.get(); other && other->value() == v) other->SetValue(0);
}

void Menu::OnChangeGamepadP2(int v) {
    engine::PlayerPrefs::SetInt("GamePadP2", v);
    CarControllerInput::GamepadP2no = v;
    if (v != 0)
        if (auto* other = GamepadPlayer1.get(); other && other->value() == v) other->SetValue(0);
}

}  // namespace VQ
