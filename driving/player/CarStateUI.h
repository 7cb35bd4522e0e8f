#pragma once
// The driving HUD of the player rig: speed, gear, tachometer, turbo, nitro and
// fuel, the handbrake, ABS and TCS lamps, the wheel-health diagram and the
// drift score with its record and mission report.
#include <map>
#include <string>
#include <vector>

#include "driving/player/CarLights.h"
#include "driving/player/InitializePlayer.h"
#include "engine/core/Maths.h"

class MobileDriveUIButton;

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace VQ {

class DamageableObject;

class CarStateUI : public InitializePlayer {
public:
    enum class RpmState { Low = 0, Medium = 1, High = 2 };
    static constexpr const char* NeutralGear = "N";
    static constexpr const char* ReverseGear = "R";
    static constexpr const char* RecordKey = "DriftRecordTime";

    float UpdateSpeedTime = 0.1f;  // s between speed texts
    engine::Ref<engine::Text> CurrentSpeedText, CurrentGearText, MeasurementUnits;
    engine::Ref<engine::Image> GearCircleImage, ArrowImage;
    engine::Ref<engine::Transform> ArrowRotateTransform;
    float ZeroRpmArrowAngle = 120, MaxRpmArrowAnle = -120;  // degrees
    engine::Ref<engine::Image> FillTachometrImage;
    float ZeroRpmFill = 0, MaxRpmFill = 1;
    engine::Color LowRpmColor{1, 1, 1, 1}, MediumRpmColor{1, 0.8f, 0.2f, 1}, HighRpmColor{1, 0.25f, 0.2f, 1};
    float ChangeColorSpeed = 10;  // per second
    engine::Ref<MobileDriveUIButton> LeftSignalButton, RightSignalButton, HazardButton, HeadlightsButton;
    engine::Ref<engine::GameObject> TurboStateGO;
    engine::Ref<engine::Transform> TurboArrowTransform;
    float ZeroTurboAngle = 0, MaxTurboAngle = -90;  // degrees
    engine::Ref<engine::GameObject> BoostStateGO, NosBtn;
    engine::Ref<engine::Image> BoostFillImage;
    float ZeroBoostFillAmount = 0, MaxBoostFillAmount = 1;
    engine::Ref<engine::Image> FuelFillImage;
    engine::Ref<engine::Image> ABSIcon, TCSIcon, HandbrakeIcon;
    engine::Ref<engine::Image> WheelImageRef;
    engine::Color FullHPPartColor{0.3f, 0.9f, 0.3f, 1}, HightHPPartColor{0.9f, 0.9f, 0.3f, 1},
        LowHPPartColor{0.95f, 0.45f, 0.15f, 1}, DeadPartColor{0.9f, 0.1f, 0.1f, 1};
    float MaxLocalDistanceBetweenWheels = 20;  // UI units
    engine::Ref<engine::GameObject> DriftPanel;
    engine::Ref<engine::Text> DriftDurationText, DriftPointMultiplierText;
    engine::Ref<engine::GameObject> DriftRecordText, DriftFailText;
    float DriftEndDelay = 1;  // s
    // Nitro charge of a full bottle (s of flow), for the bar.
    float nosCapacity = 10;

    int CurrentGear = 0;
    float UpdateSpeedTimer = 0;  // s
    float RPMPercent = 0;
    RpmState CurrentRpmState = RpmState::Low;
    std::vector<engine::Ref<engine::Image>> WheelImages;
    float DriftRecordTime = 0;
    float DriftPoint = 0;
    float DriftEndTimer = 0;  // s
    float angleMultiplier = 0;
    bool DriftEnded = true;

    bool FailShowing() const { return failTimer_ > 0; }
    static int RoundHalfEven(float v);
    static float AngleMultiplier(float a);
    static std::string GearText(int gear);

    void Awake() override;
    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;
    void Update() override;
    void OnDestroy() override;

    void HeadlightButtonColor(bool on);
    void SignalButtonColor(bool on, TurnsStates mode);
    void DriftCollision();
    void OnChangeHealthPart(DamageableObject* part, engine::Image* image);
    // One frame of the drift score with this frame time (s).
    void StepDrift(float dt);
    // The same with the cosine c between travel and heading and the car's sliding flag.
    void AccumulateDrift(float c, bool drifting, float dt);

private:
    void RemoveHandlers();
    void StartFade(const engine::Color& to);
    std::vector<std::pair<engine::Ref<DamageableObject>, engine::Ref<engine::Image>>> healthLinks_;
    float failTimer_ = 0;      // s left of the failure display
    bool fading_ = false;
    float fadeT_ = 0;
    engine::Color fadeFrom_, fadeTo_;
    bool gearShownInChange_ = false;
};

}  // namespace VQ
