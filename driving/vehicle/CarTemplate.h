#pragma once
// Drivable stand-in templates: a car built from a car record, a trailer and a
// motorbike, with procedural meshes and the wheel colliders under them.
#include <string>

#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleParts.h"

namespace VQ {

// The torque curve of a catalogue model (keys over a share of MaxRPM), read
// from "Cars/TorqueCurves"; a default shape when the model has none.
engine::AnimationCurve TorqueCurveFor(const CarData& record);

// Body mass of a record's car, kg.
float CarMassFor(const CarData& record);

// A car with the record's figures set up; the object is active on return.
CarController* CreateDrivableCar(const CarData& record, const engine::Vector3& position,
                                 const engine::Quaternion& rotation, ICarControl* control = nullptr);
TrailerController* CreateTrailer(const engine::Vector3& position, const engine::Quaternion& rotation);
BikeController* CreateBike(const engine::Vector3& position, const engine::Quaternion& rotation,
                           ICarControl* control = nullptr);

}  // namespace VQ
