#pragma once
// The driving camera of the player rig: presets (chase views, the interior
// view last) eased into, a chain of rig, yaw pivot, pitch pivot and camera
// parent that follows the car, turns with the player's look and the car's
// slide, tilts with steep ground and widens the view with speed and nitro.
#include <string>
#include <vector>

#include "driving/player/InitializePlayer.h"
#include "engine/core/Action.h"
#include "engine/core/Maths.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace VQ {

class CarControllerInput;

class CameraController : public InitializePlayer {
public:
    struct CameraPreset {
        std::string PresetName;
        bool IsFirstPerson = false;
        float LookingBackLimitAngle = 170;  // degrees
        float LookingBackXOffset = 0.15f;   // m
        engine::Ref<engine::Transform> MinCameraLocalPosition, MaxCameraLocalPosition;  // markers, read once
        float MinTargetVehicleSize = 5;   // m
        float MaxTargetVehicleSize = 40;  // m
        float VelocityMultiplier = 0;     // m back at the full speed factor
        bool EnableRotation = false;
        bool OnlyYRotation = false;
        float MinVerticalAngle = -15, MaxVerticalAngle = 40;  // degrees
        float SetRotationSpeed = 5;                           // per second
        float AdditionalRotationMultiplier = 0.5f;
        float StandardFOV = 60, BoostFOV = 75, SpeedFOVOffset = 30;  // degrees
        float ChangeFovSpeed = 5;                                    // per second
        engine::Vector3 GetMinLocalPosition{0, 0, 0}, GetMaxLocalPosition{0, 0, 0};  // m
        engine::Quaternion GetMinLocalRotation, GetMaxLocalRotation;

        void Init();
        engine::Vector3 GetLocalPosition(float size) const;
        engine::Quaternion GetLocalRotation(float size) const;
    };

    engine::Ref<CarControllerInput> UserControl;
    std::vector<CameraPreset> CameraPresets;
    engine::Ref<engine::Transform> HorizontalRotation, VerticalRotation, CameraParentTransform;
    engine::Ref<engine::Camera> CarVirtualCamera;
    float ChangeCameraSpeed = 5;     // per second
    float DellayAfterMouseMove = 5;  // s
    float CarSizeMultiplier = 1;
    engine::Action<int> OnIndexChange;
    int ActivePresetIndex = -1;
    int CurrentFrame = 0;
    float TimerAfterMouseMove = 0;        // s
    float TargetHorizontalRotation = 0;   // degrees
    float LimitedHorizontalRotation = 0;  // degrees
    float TargetVerticalRotation = 0;     // degrees
    int PlayerIndex = 0;
    float PreInitializedFOV = 60;  // degrees
    bool ManualRotation = false;
    // Collider extension of the virtual camera (pulls it in front of walls).
    bool CameraColliderEnabled = false;

    const CameraPreset* ActivePreset() const;
    engine::Vector3 TargetPoint();
    float CarSize() const;  // m
    std::string PrefKey() const { return "CameraIndex" + std::to_string(PlayerIndex); }
    bool SoftMoveRunning() const { return softMove_; }

    // Captures the presets and applies the first; run once the template is built.
    void Setup();
    void Start() override;
    void OnDestroy() override;
    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;
    void InitVirualCamera(engine::Transform* target);
    void UpdateActiveCamera(bool fastCameraRotation);
    void SetNextCamera();
    void SoftMoveCamera();
    void OnResetCar();
    void LateUpdate() override;

private:
    void StepTargets(float dt);
    void StepSoftMove(float dt);
    engine::Vector3 targetPoint_{0, 0, 0};
    engine::Ref<engine::Transform> lookAt_;
    bool softMove_ = false;
    engine::Vector3 softTargetPos_{0, 0, 0};
    engine::Quaternion softTargetRot_;
    int skipped_ = 0;  // presets skipped in this round
};

}  // namespace VQ
