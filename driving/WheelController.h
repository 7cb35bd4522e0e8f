#pragma once
// The car's wheel set: the front and rear wheels with their colliders and one
// suspension-and-grip configuration per axle for each driving kit. It applies
// the current kit, blends toward the drift set while a drift-kit car slides,
// sets the drive layout, scales the suspension to the car and keeps drawing
// the wheels while the colliders are off.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "model/cars/CarData.h"
#include "model/driving/TransmissionSystemType.h"
#include "driving/wheels/Wheel.h"
#include "engine/core/Coroutine.h"

namespace VQ {
class IWheelVehicle;
}

class WheelController : public engine::Behaviour {
public:
    using TransmissionSystemType = VQ::TransmissionSystemType;

    class WheelConfig {
    public:
        float antiRollBar = 0;
        float maxSuspensionAngle = 0;  // degrees
        bool isDriveWheel = false;
        float spring = 35000, damper = 4500;  // N/m, N·s/m
        float mass = 20;                      // kg
        float forwardExtremumSlip = 0.4f, forwardExtremumValue = 1.0f;
        float forwardAsymptoteSlip = 0.8f, forwardAsymptoteValue = 0.5f;
        float sidewaysExtremumSlip = 0.2f, sidewaysExtremumValue = 1.0f;
        float sidewaysAsymptoteSlip = 0.5f, sidewaysAsymptoteValue = 0.75f;

        WheelConfig() = default;
        WheelConfig(const VQ::Wheel& wheel, const engine::WheelCollider& collider);
        void Copy(const WheelConfig& other) { *this = other; }
        std::shared_ptr<WheelConfig> Clone() const { return std::make_shared<WheelConfig>(*this); }
        void LerpBetweenKits(float value, const WheelConfig& start, const WheelConfig& end);
        void SetValuesToComponents(const std::vector<engine::Ref<VQ::Wheel>>& wheels,
                                   const std::vector<engine::Ref<engine::WheelCollider>>& colliders) const;
    };

    std::vector<engine::Ref<engine::WheelCollider>> frontWheelColliders;
    std::vector<engine::Ref<VQ::Wheel>> frontWheels;
    std::vector<engine::Ref<engine::WheelCollider>> rearWheelColliders;
    std::vector<engine::Ref<VQ::Wheel>> rearWheels;
    float RacingKitGeneralPercent = 1.0f;
    float DriftKitGeneralPercent = 1.0f;
    int _appearanceIndex = 0;
    std::shared_ptr<WheelConfig> _frontWheel, _rearWheel;
    WheelConfig frontDefaultWheel, rearDefaultWheel;
    WheelConfig frontRacingKitWheel, rearRacingKitWheel;
    WheelConfig frontDriftKitWheel, rearDriftKitWheel;
    VQ::IWheelVehicle* _carController = nullptr;
    CarData::CarKit currentKit = CarData::CarKit::DefaultKit;
    float driftTransitionSpeed = 15.0f;  // per second
    float _driftTransitionValue = 0.0f;  // 0 default .. 1 drift
    float offDriftDelay = 2.0f;          // s
    float _offDriftTimer = 0.0f;         // s
    float driftSideSlipThreshold = 0.3f;
    float driftForwardSlipThreshold = 0.8f;
    float defaultTrackWidth = 0.0f;  // m
    // Shares of the record's brake torque on each axle.
    float FrontBrakeShare = 1.0f, RearBrakeShare = 1.0f;

    void SetWheel(CarData::CarKit kit);
    void SetTransmissionSystem(TransmissionSystemType type);
    void ResetSteerKitConfig();
    // False (and a log line) when a default spring or damper is zero.
    bool SetStiffness(float value);
    void SetBrakeTorque(float value);  // N·m, times the axle's share
    void EnableWheelCollider(bool value);
    bool ParkedDrawingRuns() const { return drawing_ != nullptr; }
    void SetWheelsSize(float size);
    float GetWheelsSize() const { return 1.0f; }
    float GetWheelsRadius() const;        // m
    float GetFrontWheelsTrackWidth() const;  // m
    void WheelRotateAnimation(float wheelRotateSpeed);  // degrees per second
    void AwakeWheelKitController(VQ::IWheelVehicle* carController) { _carController = carController; }

    // One physics step of the drift blend; FixedUpdate runs it.
    void DriftTransitionStep(float dt);

protected:
    void FixedUpdate() override { DriftTransitionStep(engine::Time::fixedDeltaTime); }

private:
    engine::Coroutine DrawParked();
    std::shared_ptr<engine::RoutineState> drawing_;
    // Kits are converted from these, so a second conversion does not compound.
    // Order: front racing, rear racing, front drift, rear drift.
    std::optional<std::array<WheelConfig, 4>> originalKits_;
};
