/*
 * Binds a rig part to one vehicle at a time and switches its object on and off with that binding.
 */
#include "driving/player/InitializePlayer.h"

#include "driving/vehicle/CarController.h"
#include "engine/core/Log.h"

namespace VQ {

void InitializePlayer::Start() {
    if (IsInitialized()) return;
    if (TargetVehicle)
        Initialize(TargetVehicle.get());
    else
        gameObject()->SetActive(false);
}

bool InitializePlayer::Initialize(VehicleController* vehicle) {
    // Releasing first lets an overriding Uninitialize clean up after the old vehicle while it is
    // still bound.
    if (IsInitialized()) Uninitialize();
    gameObject()->SetActive(true);
    vehicle_ = vehicle;
    // Stays null for a vehicle that is not a car.
    carController_ = dynamic_cast<CarController*>(vehicle);
    initialized_ = vehicle != nullptr;
    if (!vehicle) engine::Debug::LogError("Error initialize player: Car is null");
    return IsInitialized();
}

void InitializePlayer::Uninitialize() {
    vehicle_ = nullptr;
    carController_ = nullptr;
    initialized_ = false;
    gameObject()->SetActive(false);
}

}  // namespace VQ
