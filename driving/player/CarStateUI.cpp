/*
 * Drives the dashboard of the car being driven: speed, gear, tachometer, turbo, boost, fuel,
 * warning lamps, a wheel damage diagram and the drift score. Initialize builds the wheel markers
 * and subscribes to the car's lamp and damage events, and Uninitialize undoes both. Between the
 * two, Update polls the car each frame, while the signal buttons, headlight button and marker
 * colours change only when an event arrives. The drift score links both paths: Update feeds it
 * through StepDrift, and a damage event can cancel it.
 */
#include "driving/player/CarStateUI.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/hub/MissionEvents.h"
#include "model/cars/ICar.h"
#include "driving/player/CarControllerInput.h"
#include "driving/damage/DamageableObject.h"
#include "driving/damage/VehicleDamageController.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/WheelLinks.h"
#include "driving/wheels/Wheel.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIWidgets.h"

namespace VQ {

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Skips SetActive when the state already matches, because the drift code calls this every frame.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
void SetAlpha(engine::Image* img, float a) {
    if (img) img->color.a = a;
}
// The format must take exactly one floating-point value; text beyond 31 characters is cut off.
std::string Format1(const char* fmt, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}
}  // namespace

// Under the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int CarStateUI::RoundHalfEven(float v) { return (int)std::nearbyint(v); }

float CarStateUI::AngleMultiplier(float a) {
    if (a < 0.15f) return 0.4f;
    if (a < 0.3f) return 0.8f;
    if (a < 0.5f) return 1.2f;
    if (a < 1.0f) return 2.5f;
    return 0.0f;
}

std::string CarStateUI::GearText(int gear) {
    if (gear < 0) return ReverseGear;
    if (gear == 0) return NeutralGear;
    return std::to_string(gear);
}

// The stored record is a number of drift points, despite the field's name, and starts at 0 when
// nothing is saved.
void CarStateUI::Awake() { DriftRecordTime = engine::PlayerPrefs::GetFloat(RecordKey, 0); }

bool CarStateUI::Initialize(VehicleController* vehicle) {
    InitializePlayer::Initialize(vehicle);
    CarController* car = carController();
    Show(TurboStateGO, car && car->Engine.EnableTurbo);
    Show(BoostStateGO, car && car->Engine.EnableBoost);
    Show(NosBtn, car && car->Engine.EnableBoost);
    if (car) {
        for (auto* b : car->GetComponents<engine::Behaviour>())
            if (auto* record = dynamic_cast<ICar*>(b); record && record->GetCarData())
                nosCapacity = record->GetCarData()->nosCapacity;
    }
    // Wheel diagram: one marker per wheel, placed like the wheels seen from above.
    WheelImages.clear();
    if (auto* ref = WheelImageRef.get(); ref && vehicle) {
        // The reference image serves as a template: its colour, sprite, anchors and size are
        // copied to each marker, and it is hidden again after the loop.
        ref->gameObject()->SetActive(true);
        float d = 0;
        std::vector<std::pair<engine::Image*, Vector3>> placed;
        int j = 0;
        for (const auto& w : vehicle->Wheels) {
            VehicleWheel* vw = w.get();
            auto* copy = engine::CreateGameObject(ref->gameObject()->name + "_" + std::to_string(j++),
                                                  ref->transform()->parent());
            auto* rect = copy->AddComponent<engine::RectTransform>();
            rect->SetSize({12, 22});
            if (auto* src = ref->GetComponent<engine::RectTransform>()) {
                rect->anchorMin = src->anchorMin;
                rect->anchorMax = src->anchorMax;
                rect->SetSize(src->sizeDelta);
            }
            auto* img = copy->AddComponent<engine::Image>();
            img->color = ref->color;
            img->sprite = ref->sprite;
            WheelImages.emplace_back(img);
            Vector3 local = vw ? vw->transform()->localPosition() : Vector3::zero();
            // A linked wheel supplies the position it had on waking in place of the link's own
            // present position.
            if (auto* link = dynamic_cast<WheelDriveLink*>(vw); link && link->wheel) local = link->wheel->LocalPositionOnAwake;
            // The largest distance from the car's origin sets the scale, so markers can only be
            // placed after all wheels have been seen. With a farthest wheel at (0.9, 0, 1.2), d is
            // 1.5 and its marker lands at 0.6 and 0.8 of MaxLocalDistanceBetweenWheels.
            d = std::max(d, glm::length(glm::vec3(local)));
            placed.emplace_back(img, local);
            if (auto* part = vw ? vw->GetComponent<DamageableObject>() : nullptr) {
                // The pair is kept so the handler can be removed later. The direct call colours
                // the marker at once, without waiting for the first health change.
                healthLinks_.emplace_back(part, img);
                OnChangeHealthPart(part, img);
                // The handler holds plain pointers to the part and the image, so it has to be
                // removed before the marker is destroyed.
                part->OnChangeHealthAction.Add(this, [this, part, img](float) { OnChangeHealthPart(part, img); });
            }
        }
        ref->gameObject()->SetActive(false);
        // Wheels that all sit at the origin give d = 0; the scale is then 0 and the division is
        // avoided.
        const float k = d > 0 ? MaxLocalDistanceBetweenWheels / d : 0;
        for (auto& [img, local] : placed)
            if (auto* rt = img ? img->GetComponent<engine::RectTransform>() : nullptr)
                rt->anchoredPosition = engine::Vector2(local.x * k, local.z * k);
    }
    SetAlpha(HandbrakeIcon.get(), 0);
    SetAlpha(ABSIcon.get(), 0);
    SetAlpha(TCSIcon.get(), 0);
    if (car) {
        if (auto* lights = CarControllerInput::FindLights(car)) {
            lights->SignalEvent().Add(this, &CarStateUI::SignalButtonColor);
            lights->HeadLightEvent().Add(this, &CarStateUI::HeadlightButtonColor);
        }
        if (auto* filter = car->GetComponentInChildren<VehicleDamageController>(true))
            filter->OnDamage.Add(this, &CarStateUI::DriftCollision);
    }
    // Start with no drift running: the timer is already past the delay, and DriftEnded keeps the
    // first frames from reporting a score.
    DriftEndTimer = DriftEndDelay + 1;
    DriftEnded = true;
    Show(DriftFailText, false);
    failTimer_ = 0;
    DriftPoint = 0;
    CurrentGear = 0;
    UpdateSpeedTimer = 0;
    return IsInitialized();
}

// Finds the lamps and the damage controller through the car again, so it must run while the
// vehicle is still attached.
void CarStateUI::RemoveHandlers() {
    if (CarController* car = carController()) {
        if (auto* lights = CarControllerInput::FindLights(car)) {
            lights->SignalEvent().RemoveAll(this);
            lights->HeadLightEvent().RemoveAll(this);
        }
        if (auto* filter = car->GetComponentInChildren<VehicleDamageController>(true)) filter->OnDamage.RemoveAll(this);
    }
    // A part can be destroyed before this panel lets go of it, hence the check on each link.
    for (auto& [part, img] : healthLinks_)
        if (part) part->OnChangeHealthAction.RemoveAll(this);
    healthLinks_.clear();
}

void CarStateUI::Uninitialize() {
    // Handlers go first, since the health handlers point at the images destroyed below. The base
    // call comes last because RemoveHandlers needs the car.
    RemoveHandlers();
    if (auto* b = HeadlightsButton.get()) b->OnClick(false);
    for (auto& img : WheelImages)
        if (img) engine::Destroy(img->gameObject());
    WheelImages.clear();
    InitializePlayer::Uninitialize();
}

void CarStateUI::OnDestroy() {
    for (auto& [part, img] : healthLinks_)
        if (part) part->OnChangeHealthAction.RemoveAll(this);
    healthLinks_.clear();
}

void CarStateUI::OnChangeHealthPart(DamageableObject* part, engine::Image* image) {
    if (!part || !image) return;
    const float h = part->HealthPercent();
    if (h >= 1)
        image->color = FullHPPartColor;
    else if (h <= 0)
        image->color = DeadPartColor;
    else
        image->color = Color::Lerp(LowHPPartColor, HightHPPartColor, h);
}

void CarStateUI::HeadlightButtonColor(bool on) {
    if (auto* b = HeadlightsButton.get()) b->OnClick(on);
}

// Only the mode decides which button is lit, at most one at a time; the on flag is ignored. A
// value outside the four states throws.
void CarStateUI::SignalButtonColor(bool /*on*/, TurnsStates mode) {
    auto set = [](const engine::Ref<MobileDriveUIButton>& b, bool v) {
        if (auto* p = b.get()) p->OnClick(v);
    };
    switch (mode) {
        case TurnsStates::Off: set(LeftSignalButton, false), set(RightSignalButton, false), set(HazardButton, false); break;
        case TurnsStates::Left: set(LeftSignalButton, true), set(RightSignalButton, false), set(HazardButton, false); break;
        case TurnsStates::Right: set(LeftSignalButton, false), set(RightSignalButton, true), set(HazardButton, false); break;
        case TurnsStates::Alarm: set(LeftSignalButton, false), set(RightSignalButton, false), set(HazardButton, true); break;
        default: throw std::invalid_argument("turnsState");
    }
}

void CarStateUI::DriftCollision() {
    // A hit counts only during a running drift, and a second hit while the fail text shows does
    // not restart its 3 seconds.
    if (failTimer_ > 0 || DriftEnded) return;
    Show(DriftFailText, true);
    Show(DriftRecordText, false);
    DriftPoint = 0;
    failTimer_ = 3;
}

void CarStateUI::StartFade(const Color& to) {
    fading_ = true;
    fadeT_ = 0;
    // Starting from the colour now on screen keeps a band change in mid-fade from jumping. The
    // gear text stands for all three graphics that are faded.
    fadeFrom_ = CurrentGearText ? CurrentGearText->color : to;
    fadeTo_ = to;
}

void CarStateUI::Update() {
    const float dt = engine::Time::deltaTime;
    VehicleController* v = Vehicle();
    if (!v) return;
    UpdateSpeedTimer -= dt;
    // The text is rewritten once per interval, not every frame. Initialize sets the timer to 0, so
    // the first update writes it immediately.
    if (UpdateSpeedTimer <= 0) {
        if (auto* t = CurrentSpeedText.get()) t->SetText(std::to_string(RoundHalfEven(v->SpeedInHour())));
        UpdateSpeedTimer = UpdateSpeedTime;
    }
    CarController* car = carController();
    if (!car) return;
    if (car->InChangeGear()) {
        // Neutral is shown during a shift and written once. Setting CurrentGear to 0 makes the
        // comparison below differ when the shift ends in another gear, say 3, so the new number is
        // written.
        if (CurrentGear != 0 || !gearShownInChange_) {
            if (auto* t = CurrentGearText.get()) t->SetText(NeutralGear);
            CurrentGear = 0;
            gearShownInChange_ = true;
        }
    } else {
        gearShownInChange_ = false;
        // The empty-text test covers the start, when CurrentGear is already 0 and a car in neutral
        // would otherwise show nothing.
        if (car->CurrentGear() != CurrentGear || (CurrentGearText && CurrentGearText->text.empty())) {
            CurrentGear = car->CurrentGear();
            if (auto* t = CurrentGearText.get()) t->SetText(GearText(CurrentGear));
        }
    }
    const float maxRpm = car->Engine.MaxRPM > 0 ? car->Engine.MaxRPM : 1;
    // Smooths the reading: at dt = 0.02 it closes 30 percent of the gap. The clamp stops a long
    // frame from overshooting.
    RPMPercent = Mathf::Lerp(RPMPercent, car->EngineRPM / maxRpm, Mathf::Clamp01(15 * dt));
    const float p = Mathf::Clamp01(RPMPercent);
    if (auto* needle = ArrowRotateTransform.get())
        needle->SetLocalRotation(
            Quaternion::AngleAxis(Mathf::Lerp(ZeroRpmArrowAngle, MaxRpmArrowAnle, p), Vector3::forward()));
    if (auto* fill = FillTachometrImage.get()) fill->fillAmount = ZeroRpmFill + p * (MaxRpmFill - ZeroRpmFill);
    // The bands are measured down from the cut-off: at 7000, above 6700 is High and above 5500 is
    // Medium.
    const float cut = car->Engine.CutOffRPM();
    const RpmState band = car->EngineRPM > cut - 300    ? RpmState::High
                          : car->EngineRPM > cut - 1500 ? RpmState::Medium
                                                        : RpmState::Low;
    // Only a change of band starts a fade; restarting it every frame would hold it near its
    // beginning.
    if (band != CurrentRpmState) {
        CurrentRpmState = band;
        StartFade(band == RpmState::High ? HighRpmColor : band == RpmState::Medium ? MediumRpmColor : LowRpmColor);
    }
    if (fading_) {
        // A fade lasts 1 / ChangeColorSpeed seconds, and its last step writes the exact target
        // colour.
        fadeT_ += dt * ChangeColorSpeed;
        const Color c = fadeT_ >= 1 ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, Mathf::Clamp01(fadeT_));
        if (CurrentGearText) CurrentGearText->color = c;
        if (GearCircleImage) GearCircleImage->color = c;
        if (ArrowImage) ArrowImage->color = c;
        if (fadeT_ >= 1) fading_ = false;
    }
    if (car->Engine.EnableTurbo)
        if (auto* t = TurboArrowTransform.get())
            t->SetLocalRotation(Quaternion::AngleAxis(
                ZeroTurboAngle + (MaxTurboAngle - ZeroTurboAngle) * Mathf::Clamp01(car->CurrentTurbo), Vector3::forward()));
    if (car->Engine.EnableBoost)
        if (auto* b = BoostFillImage.get())
            b->fillAmount = ZeroBoostFillAmount + Mathf::Clamp01(nosCapacity > 0 ? car->BoostAmount / nosCapacity : 0) *
                                                      (MaxBoostFillAmount - ZeroBoostFillAmount);
    // Fuel is taken on a scale of 100, so a value of 50 fills half the image.
    if (auto* f = FuelFillImage.get()) f->fillAmount = car->fuelValue / 100;
    StepDrift(dt);
    const float k = 10 * dt;
    // A lamp lights at once and fades out at 10 alpha units per second, about 0.1 seconds from
    // full.
    auto lamp = [k](engine::Image* img, bool on) {
        if (img) img->color.a = on ? 1.0f : Mathf::MoveTowards(img->color.a, 0, k);
    };
    lamp(HandbrakeIcon.get(), car->InHandBrake());
    lamp(ABSIcon.get(), car->ABSIsActive);
    lamp(TCSIcon.get(), car->Steer.TCS > 0 && car->TCSMultiplayer < 1);
}

void CarStateUI::StepDrift(float dt) {
    CarController* car = carController();
    if (!car) return;
    Vector3 vel = car->RB() ? car->RB()->velocity() : Vector3::zero();
    const float len = glm::length(glm::vec3(vel));
    // A car that is almost still has no usable direction; the zero vector makes the dot product 0,
    // which does not count as drifting.
    const Vector3 d = len > 1e-5f ? Vector3(glm::vec3(vel) / len) : Vector3::zero();
    const Vector3 f = car->transform()->forward();
    AccumulateDrift(Vector3::Dot(d, f), car->Drifting(), dt);
}

void CarStateUI::AccumulateDrift(float c, bool drifting, float dt) {
    // While the fail text shows, nothing is scored. Ending the drift here without a report means a
    // failed drift reaches neither the record nor the missions.
    if (failTimer_ > 0) {
        failTimer_ -= dt;
        if (failTimer_ <= 0) {
            failTimer_ = 0;
            DriftEnded = true;
            Show(DriftFailText, false);
        }
        return;
    }
    Show(DriftRecordText, DriftPoint >= DriftRecordTime && !DriftEnded);
    Show(DriftPanel, !DriftEnded);
    if (c > 0 && drifting) {
        const float a = 1 - c;
        const float m = AngleMultiplier(a);
        angleMultiplier = m;
        // The rate grows with the points already earned. With c = 0.8 the multiplier is 0.8; at
        // 1000 points the rate is 0.8 + 0.2 = 1.0, and a 0.02 second frame adds 2 points.
        const float rate = m + DriftPoint * 0.0002f;
        if (auto* t = DriftPointMultiplierText.get()) t->SetText(Format1("%.1fx", rate));
        DriftPoint += dt * 100 * rate;
        if (auto* t = DriftDurationText.get()) t->SetText(Format1("%.1f", DriftPoint));
        DriftEndTimer = 0;
        DriftEnded = false;
    } else {
        // A pause, or moving backwards, only runs the timer. Drifting again before DriftEndDelay
        // has passed resets it and keeps the points.
        DriftEndTimer += dt;
    }
    // Runs once per drift, as DriftEnded then blocks it. Every finished drift is reported with its
    // fraction dropped, 345.9 as 345, but only one that reaches the record is saved.
    if (DriftEndTimer > DriftEndDelay && !DriftEnded) {
        if (DriftPoint >= DriftRecordTime) {
            DriftRecordTime = DriftPoint;
            engine::PlayerPrefs::SetFloat(RecordKey, DriftRecordTime);
        }
        EventManager::MissionEvents.OnMetricMissionEvent(MissionEventType::DriftCar, (int)DriftPoint);
        DriftPoint = 0;
        DriftEnded = true;
        return;
    }
    if (auto* t = DriftPointMultiplierText.get()) {
        // Limits the size of the multiplier text: 2.5 is drawn at 1.3 and 0.4 at 0.7, approached
        // gradually over several frames.
        const float s = Mathf::Clamp(angleMultiplier, 0.7f, 1.3f);
        const Vector3 cur = t->transform()->localScale();
        t->transform()->SetLocalScale(Vector3::Lerp(cur, Vector3(s, s, s), Mathf::Clamp01(5 * dt)));
    }
}

}  // namespace VQ
