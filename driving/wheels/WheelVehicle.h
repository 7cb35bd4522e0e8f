#pragma once
// What the wheels and the wheel set need of the car that carries them. The
// drivetrain's car component implements it; wheels look it up in their
// parents, so the drivetrain calls the wheels and never the other way round
// beyond these few queries.
#include "engine/core/Action.h"

namespace VQ {

class IWheelVehicle {
public:
    virtual ~IWheelVehicle() = default;
    // The car re-tests this at most every 0.5 s; wheels skip drawing while false.
    virtual bool VehicleIsVisible() const = 0;
    virtual bool InHandBrake() const = 0;
    // The car's state machine reports Drive.
    virtual bool IsDriveState() const = 0;
    // Rebuilds the drivetrain's list of drive wheels from the wheels' DriveWheel flags.
    virtual void ResetDriveWheels() = 0;
    virtual float CurrentSpeed() const = 0;    // m/s, unsigned
    virtual int VehicleDirection() const = 0;  // +1 forwards, -1 backwards, 0 at rest
    virtual float RacingKitGeneralPercent() const { return 1.0f; }
    virtual float DriftKitGeneralPercent() const { return 1.0f; }

    // Raised after the car was put back onto its wheels.
    engine::Action<> AfterResetVehicleAction;
};

}  // namespace VQ
