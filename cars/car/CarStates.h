#pragma once
// One state object per car purpose; each holds the car it was made for.
#include "cars/car/ICarState.h"

class CarStateBase : public ICarState {
public:
    CarStateBase(ICar* car, CarStateID id) : car(car), _id(id) {}
    CarStateID CurrentStateID() const override { return _id; }
    void OnEnter() override {}
    void OnTick() override {}
    void OnExit() override {}
    ICar* car;

private:
    CarStateID _id;
};

class CarSetupState : public CarStateBase {
public:
    explicit CarSetupState(ICar* c) : CarStateBase(c, CarStateID::Setup) {}
    void OnEnter() override;
    void OnExit() override;
    void ConstructAll(ICar* c);
    void InitAll();
    void EqualizeData();
    void CreateKitData();
    bool _isSetup = false;

    // Spring per unit of record stiffness and body mass.
    static constexpr float kStiffnessPerKg = 1.25f;
    // Share of the creator's minimum suspension the body is lowered by.
    static constexpr float kLowerBodyShare = 0.9f;
};

#define CARLOT_CAR_STATE(Name, Id, ...)                                 \
    class Name : public CarStateBase {                                  \
    public:                                                             \
        explicit Name(ICar* c) : CarStateBase(c, CarStateID::Id) {}     \
        __VA_ARGS__                                                     \
    };

CARLOT_CAR_STATE(CarIdleState, Idle, void OnEnter() override; void OnExit() override;)
CARLOT_CAR_STATE(CarBuyableState, Buyable, void OnEnter() override; void OnExit() override;)
CARLOT_CAR_STATE(CarTuningState, Tuning, void OnEnter() override; void OnExit() override;
                 void OnFixedTick() {} void OnLateTick() {})
CARLOT_CAR_STATE(CarDriveState, Drive, void OnEnter() override; void OnExit() override;)
CARLOT_CAR_STATE(CarRepairState, Repair, )
CARLOT_CAR_STATE(CarSellableState, Sellable, void OnEnter() override; void OnExit() override;)
CARLOT_CAR_STATE(CarPaintingState, Painting, )
CARLOT_CAR_STATE(CarAuctionState, Auction, void OnEnter() override; void OnExit() override;)
CARLOT_CAR_STATE(CarFuelState, Fuel, void OnEnter() override; void OnExit() override;)
CARLOT_CAR_STATE(CarWashState, Wash, void OnExit() override;)
CARLOT_CAR_STATE(AI_DriftState, AI_Drift, void OnEnter() override;)
CARLOT_CAR_STATE(AI_RaceState, AI_Race, void OnEnter() override;)
CARLOT_CAR_STATE(CarExitState, Exit, void OnEnter() override; void OnTick() override; void OnExit() override;
                 static constexpr float kRestSpeed = 0.1f;)  // m/s
CARLOT_CAR_STATE(AI_DragState, AI_Drag, void OnEnter() override;
                 static constexpr float kMaxSteerAngle = 1.0f;)  // degrees
CARLOT_CAR_STATE(CarLuxuryState, Luxury, void OnEnter() override;
                 static constexpr float kSettleSeconds = 0.2f;)  // on its wheels before it is held

class CarBrokenState : public CarStateBase {
public:
    explicit CarBrokenState(ICar* c) : CarStateBase(c, CarStateID::Broken) {}
    void OnEnter() override;
    void OnTick() override;
    void OnExit() override;
    bool _carStopped = false;
    static constexpr float kRestSpeed = 0.05f;  // m/s
};

#undef CARLOT_CAR_STATE

// What a service finishes with: a wash leaves the car clean, a repair says so.
// Leaving the service state without finishing changes neither.
namespace CarServiceEnd {
void FinishWash(ICar* car);
void FinishRepair(ICar* car);
}  // namespace CarServiceEnd
