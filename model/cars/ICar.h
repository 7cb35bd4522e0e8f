#pragma once
// The car interface: every car in a scene is a BaseCar behind it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class CarData;
class CarSettings;
class CarContainer;
class ICarSellController;
class ICarAuctionController;
class ICarCustomerController;
class CarInteractionController;
class CarSaveLoadController;
class CarStateMachine;
class CarLightingSystem;
class CarSoundController;
class ICarController;
class IWheelController;
class VehicleDamageControllerBase;
class ICarState;

namespace engine {
class Renderer;
class Rigidbody;
}  // namespace engine

namespace CarStateIDs {
// ICarState::CarStateID, declared apart so that the interface needs no state header.
enum class CarStateID : int {
    Idle = 0,
    Buyable = 1,
    Setup = 2,
    Tuning = 3,
    Drive = 4,
    Repair = 5,
    Sellable = 6,
    Painting = 7,
    Auction = 8,
    Fuel = 9,
    Wash = 10,
    AI_Drift = 11,
    AI_Race = 12,
    Exit = 13,
    Broken = 14,
    AI_Drag = 15,
    Luxury = 16,
};
std::string ToString(CarStateID id);
}  // namespace CarStateIDs

// Operations beyond the record and transform default to "not there", so a
// small stand-in car only overrides what it uses.
class ICar {
public:
    using CarStateID = CarStateIDs::CarStateID;
    virtual ~ICar() = default;

    virtual ICarController* CarController() const { return nullptr; }
    virtual ::CarSettings* CarSettings() const { return nullptr; }
    virtual ::CarContainer* CarContainer() const { return nullptr; }
    virtual std::shared_ptr<::CarData> GetCarData() const = 0;
    virtual void SetCarData(std::shared_ptr<::CarData> data) = 0;
    virtual std::shared_ptr<::CarData> GetBackUpCarData() const { return nullptr; }
    virtual void SetBackUpCarData(std::shared_ptr<::CarData> /*data*/) {}
    virtual ICarSellController* CarSellController() const { return nullptr; }
    virtual ICarAuctionController* CarAuctionController() const { return nullptr; }
    virtual ICarCustomerController* CarCustomerController() const { return nullptr; }
    virtual ::CarInteractionController* CarInteractionController() const { return nullptr; }
    virtual ::CarSaveLoadController* CarSaveLoadController() const { return nullptr; }
    virtual ::CarStateMachine* CarStateMachine() const { return nullptr; }
    virtual ::CarLightingSystem* CarLightingSystem() const { return nullptr; }
    virtual ::CarSoundController* CarSoundController() const { return nullptr; }
    virtual VehicleDamageControllerBase* VehicleDamageController() const { return nullptr; }
    virtual IWheelController* WheelController() const { return nullptr; }
    virtual std::vector<engine::Renderer*> CarBodyMeshRenderers() const { return {}; }
    virtual std::vector<engine::Renderer*> CarTuningPartMeshRenderers() const { return {}; }
    // Observing view of the car's state objects (owned by the car).
    virtual std::map<CarStateID, ICarState*> States() const { return {}; }
    virtual engine::Transform* GetTransform() const = 0;
    virtual engine::Rigidbody* Rigidbody() const { return nullptr; }
    virtual std::string name() const { return {}; }
    virtual void SetState(CarStateID /*id*/) {}
    virtual void Init() {}
};
