/*
 * Runs a car from its first set-up to its state changes. Init takes a private copy of the record,
 * builds one state object for each state and then asks for Setup through the _changeState channel.
 * That request arrives at SetState only if OnEnable has subscribed the car before. SetState finds
 * the state object and hands it to the state machine, which Update ticks from then on. SetParts
 * and MakeControllers supply the objects that the getters give out.
 */
#include "cars/car/BaseCar.h"

#include "model/cars/CarData.h"
#include "model/cars/CarsData.h"
#include "model/cars/CarSmallAssets.h"
#include "cars/car/CarInteractionController.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStates.h"
#include "cars/car/VehicleLink.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"

namespace CarStateIDs {
// The names are indexed by the enum's value, so their order must follow the enum's. A value
// outside the 17 names comes back as its number, 17 as "17", which keeps the error log in SetState
// readable.
std::string ToString(CarStateID id) {
    static const char* const names[] = {"Idle",    "Buyable", "Setup",    "Tuning",   "Drive",  "Repair",
                                        "Sellable", "Painting", "Auction", "Fuel",     "Wash",   "AI_Drift",
                                        "AI_Race",  "Exit",     "Broken",  "AI_Drag",  "Luxury"};
    const int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(std::size(names))) return std::to_string(i);
    return names[i];
}
}  // namespace CarStateIDs

BaseCar::BaseCar() = default;
BaseCar::~BaseCar() = default;

std::string BaseCar::name() const { return gameObject() ? gameObject()->name : std::string(); }

// Gives an empty list until SetParts has supplied a controller, so callers may loop over the
// result at any time.
std::vector<engine::Renderer*> BaseCar::CarBodyMeshRenderers() const {
    return _carController ? _carController->BaseViews() : std::vector<engine::Renderer*>{};
}
std::vector<engine::Renderer*> BaseCar::CarTuningPartMeshRenderers() const {
    // When the model has a new-tuning controller its parts replace the car controller's tuning
    // views; the two lists are not joined.
    if (carContainer.TuningCarController) return carContainer.TuningCarController->PartRenderers();
    return _carController ? _carController->TuningViews() : std::vector<engine::Renderer*>{};
}

// The map is a fresh copy but its pointers are borrowed: the car still owns the states.
std::map<ICar::CarStateID, ICarState*> BaseCar::States() const {
    std::map<CarStateID, ICarState*> out;
    for (auto& [id, s] : _states) out[id] = s.get();
    return out;
}

void BaseCar::SetParts(ICarController* controller, ::CarSoundController* sound,
                       VehicleDamageControllerBase* damage, IWheelController* wheels, engine::Transform* transform,
                       engine::Rigidbody* body) {
    // The first non-null value wins for these four, so a later call cannot replace a part already
    // in place. The transform and body below are overwritten on every call.
    if (!_carController) _carController = controller;
    if (!_sound) _sound = sound;
    if (!_damage) _damage = damage;
    if (!_wheels) _wheels = wheels;
    _transform = transform;
    _rigidbody = body;
    _partsSet = true;
}

// Every call builds all five controllers anew and destroys the earlier ones, so pointers fetched
// from the getters before it are no longer valid.
void BaseCar::MakeControllers() {
    // The template's trade link makes trading's controllers; without one the plain stand-ins.
    if (const CarTradeLink* link = GetComponent<CarTradeLink>()) {
        _sell = link->MakeSellController();
        _auction = link->MakeAuctionController();
        _customer = link->MakeCustomerController();
    } else {
        _sell = std::make_unique<PlainSellController>();
        _auction = std::make_unique<::PlainAuctionController>();
        _customer = std::make_unique<::PlainCustomerController>();
    }
    _interaction = std::make_unique<::CarInteractionController>();
    _saveLoad = std::make_unique<::CarSaveLoadController>();
}

void BaseCar::Init() {
    // A second call does nothing. The flag is raised only at the end, so code run by the Setup
    // request below still sees isInit as false.
    if (isInit) return;
    // The car never shares the record it was spawned with.
    if (carData) carData = carData->CreateCopyData(*carData);
    // A template serves every model of its size class: the catalogue entry
    // comes from the record when the template names none.
    if (!backUpCarData && carData) {
        if (auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData))
            backUpCarData = cars->GetCarByName(carData->GetName());
    }
    _stateMachine = std::make_unique<::CarStateMachine>();
    _lighting = GetComponent<::CarLightingSystem>();
    if (!carSettings) carSettings = GetComponentInChildren<::CarSettings>(true);

    // The states must be in the map before Setup is requested, because SetState looks them up
    // there. An id without an entry can never be entered.
    _states.clear();
    _states[CarStateID::Repair] = std::make_unique<CarRepairState>(this);
    _states[CarStateID::Setup] = std::make_unique<CarSetupState>(this);
    _states[CarStateID::Buyable] = std::make_unique<CarBuyableState>(this);
    _states[CarStateID::Idle] = std::make_unique<CarIdleState>(this);
    _states[CarStateID::Exit] = std::make_unique<CarExitState>(this);
    _states[CarStateID::Broken] = std::make_unique<CarBrokenState>(this);
    _states[CarStateID::Sellable] = std::make_unique<CarSellableState>(this);
    _states[CarStateID::Drive] = std::make_unique<CarDriveState>(this);
    _states[CarStateID::Tuning] = std::make_unique<CarTuningState>(this);
    _states[CarStateID::Painting] = std::make_unique<CarPaintingState>(this);
    _states[CarStateID::Auction] = std::make_unique<CarAuctionState>(this);
    _states[CarStateID::Fuel] = std::make_unique<CarFuelState>(this);
    _states[CarStateID::Wash] = std::make_unique<CarWashState>(this);
    _states[CarStateID::AI_Drift] = std::make_unique<AI_DriftState>(this);
    _states[CarStateID::AI_Race] = std::make_unique<AI_RaceState>(this);
    _states[CarStateID::AI_Drag] = std::make_unique<AI_DragState>(this);
    _states[CarStateID::Luxury] = std::make_unique<CarLuxuryState>(this);

    // Only an enabled car listens on its channel, so a disabled one enters no state.
    _changeState.Invoke(CarStateID::Setup);
    // If the car was enabled before MakeControllers had built _interaction, OnEnable had nothing
    // to notify; this call makes up for it. A disabled car gets the call from OnEnable later.
    if (_interaction && isActiveAndEnabled()) _interaction->CarOnEnable();
    isInit = true;
}

// For an unknown id, or before Init has run, it logs an error and leaves the current state alone.
void BaseCar::SetState(CarStateID id) {
    auto it = _states.find(id);
    if (it == _states.end() || !_stateMachine) {
        engine::Debug::LogError("State not found: " + CarStateIDs::ToString(id));
        return;
    }
    // A broken car is entered once: repeated hits must not replay its effects.
    if (id == CarStateID::Broken && _stateMachine->IsBroken()) return;
    _stateMachine->SetState(it->second.get());
}

// Subscribing here and unsubscribing in OnDisable must stay a pair, or the channel would call a
// disabled car. A direct call of SetState does not depend on it.
void BaseCar::OnEnable() {
    if (_interaction) _interaction->CarOnEnable();
    _changeState.Add(this, &BaseCar::SetState);
}

void BaseCar::OnDisable() {
    if (_interaction) _interaction->CarOnDisable();
    _changeState.Remove(this, &BaseCar::SetState);
}

void BaseCar::Update() {
    // Frames may arrive before Init, when there is no state machine yet.
    if (_stateMachine) _stateMachine->Tick();
}
