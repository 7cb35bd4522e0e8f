/*
 * Keeps everything that belongs to one car in one place and hands it out through the ICar getters.
 * The getters return borrowed pointers, and many are null until Init has run and the Setup state
 * has called SetParts and MakeControllers, so early callers must check them. Other code changes
 * the car's state by calling SetState or by invoking _changeState; both end in the same state
 * machine.
 */
#pragma once
// The per-car object: the live record, the car's state machine and the
// objects behind the car interface.
#include <map>
#include <memory>

#include "model/cars/ICar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarSaveLoadController.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarTradeControllers.h"
#include "engine/core/Action.h"
#include "engine/core/Object.h"

class CarSettings;
class CarInteractionController;

class BaseCar : public engine::Behaviour, public ICar {
public:
    BaseCar();
    // Defined in the .cpp because CarInteractionController is only declared above, and a
    // unique_ptr needs the complete type to delete it.
    ~BaseCar() override;

    // ICar
    ICarController* CarController() const override { return _carController; }
    ::CarSettings* CarSettings() const override { return carSettings.get(); }
    ::CarContainer* CarContainer() const override { return &carContainer; }
    // This is the live record, not a copy: changes made through it are the car's own. Init
    // replaces the record with a copy, so a pointer fetched before Init no longer refers to the
    // car's data.
    std::shared_ptr<CarData> GetCarData() const override { return carData; }
    // Takes the pointer as it is. A record set after Init stays shared with whoever else holds it,
    // since only Init copies.
    void SetCarData(std::shared_ptr<CarData> data) override { carData = std::move(data); }
    std::shared_ptr<CarData> GetBackUpCarData() const override { return backUpCarData; }
    void SetBackUpCarData(std::shared_ptr<CarData> data) override { backUpCarData = std::move(data); }
    // Null until MakeControllers has run.
    ICarSellController* CarSellController() const override { return _sell.get(); }
    ICarAuctionController* CarAuctionController() const override { return _auction.get(); }
    ICarCustomerController* CarCustomerController() const override { return _customer.get(); }
    ::CarInteractionController* CarInteractionController() const override { return _interaction.get(); }
    ::CarSaveLoadController* CarSaveLoadController() const override { return _saveLoad.get(); }
    ::CarStateMachine* CarStateMachine() const override { return _stateMachine.get(); }
    ::CarLightingSystem* CarLightingSystem() const override { return _lighting.get(); }
    ::CarSoundController* CarSoundController() const override { return _sound.get(); }
    VehicleDamageControllerBase* VehicleDamageController() const override { return _damage.get(); }
    IWheelController* WheelController() const override { return _wheels; }
    std::vector<engine::Renderer*> CarBodyMeshRenderers() const override;
    std::vector<engine::Renderer*> CarTuningPartMeshRenderers() const override;
    std::map<CarStateID, ICarState*> States() const override;
    // Null until SetParts has run.
    engine::Transform* GetTransform() const override { return _transform; }
    engine::Rigidbody* Rigidbody() const override { return _rigidbody.get(); }
    std::string name() const override;
    void SetState(CarStateID id) override;
    void Init() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Filled by the Setup state.
    void SetParts(ICarController* controller, ::CarSoundController* sound, VehicleDamageControllerBase* damage,
                  IWheelController* wheels, engine::Transform* transform, engine::Rigidbody* body);
    void MakeControllers();
    // Tells only that SetParts was called; single parts may still be null if null was passed.
    bool PartsSet() const { return _partsSet; }

    bool isInit = false;
    std::shared_ptr<CarData> carData;
    // Init looks it up by the record's name only when none was set before, so a template can name
    // its own entry.
    std::shared_ptr<CarData> backUpCarData;  // catalogue entry of this model
    engine::Ref<::CarSettings> carSettings;
    // Mutable because the const getter CarContainer() hands out a pointer through which the looks
    // can be changed.
    mutable ::CarContainer carContainer;
    // Heard by the car only while it is enabled; a request made at other times does not reach
    // SetState and is not kept for later.
    engine::Action<CarStateID> _changeState;

private:
    ICarController* _carController = nullptr;  // a component of this object
    engine::Ref<::CarSoundController> _sound;
    engine::Ref<VehicleDamageControllerBase> _damage;
    IWheelController* _wheels = nullptr;
    engine::Transform* _transform = nullptr;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<::CarLightingSystem> _lighting;
    // Owned here and empty until MakeControllers fills them, either from the trade link or with
    // the plain kinds.
    std::unique_ptr<ICarSellController> _sell;
    std::unique_ptr<ICarAuctionController> _auction;
    std::unique_ptr<ICarCustomerController> _customer;
    std::unique_ptr<::CarInteractionController> _interaction;
    std::unique_ptr<::CarSaveLoadController> _saveLoad;
    std::unique_ptr<::CarStateMachine> _stateMachine;
    // Owns the states. The state machine receives bare pointers to them, so an entry must not be
    // removed while it is the current state.
    std::map<CarStateID, std::unique_ptr<ICarState>> _states;
    bool _partsSet = false;
};
