#pragma once
// Drivable templates: a car built from a car record, a trailer and a
// motorbike, with procedural meshes and the full wheels under them.
#include <string>

#include "driving/WheelController.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleParts.h"

namespace VQ {

// The torque curve of a catalogue model (keys over a share of MaxRPM), read
// from "Cars/TorqueCurves"; a default shape when the model has none.
engine::AnimationCurve TorqueCurveFor(const CarData& record);

// Body mass of a record's car, kg.
float CarMassFor(const CarData& record);
// The wheel set's front and rear shares of the record's brake torque for a body of `mass` kg,
// held to what the tyres can stop with when the record's torque is given.
void FitBrakesToMass(WheelController& set, float mass, float recordTorque = 0);

// The body's outer size, m: the collider and where the wheels sit.
struct CarFrame {
    float width = 1.8f, length = 4.2f, height = 0.5f, wheelbase = 2.7f;
    float bottom = -0.25f;  // underside of the collider in the body frame
};

// A car of the record's class and mass, its wheels, wheel set and collision
// filter in place, before the record's figures are written in: the town's car
// templates start from this and get the figures from the car's set-up.
CarController* BuildDrivableCar(const CarData& record, const engine::Vector3& position,
                                const engine::Quaternion& rotation, ICarControl* control = nullptr,
                                const CarFrame& frame = {});
// The same car with the record's figures set up; the object is active on return.
CarController* CreateDrivableCar(const CarData& record, const engine::Vector3& position,
                                 const engine::Quaternion& rotation, ICarControl* control = nullptr,
                                 const CarFrame& frame = {});
TrailerController* CreateTrailer(const engine::Vector3& position, const engine::Quaternion& rotation);
BikeController* CreateBike(const engine::Vector3& position, const engine::Quaternion& rotation,
                           ICarControl* control = nullptr);

}  // namespace VQ
