/*
 * Carries out what a car does on entering, ticking in and leaving each of its states, mainly by
 * switching its controller, lights, sound and damage and by holding or freeing its body. Setup has
 * to run first, because it builds and wires the parts the other states use and copies the car's
 * record into them. Small helpers at the top skip a part the car lacks, so incomplete cars pass
 * through the same states. Exits often undo only part of their enter, so each enter sets what it
 * depends on itself.
 */
#include "cars/car/CarStates.h"

#include "base/hub/HubCommands.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TimeEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarInteractionController.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarSystems.h"
#include "cars/car/CarTradeControllers.h"
#include "cars/car/VehicleLink.h"
#include "base/helpers/HVHelper.h"
#include "model/office/IOfficeYard.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace {

using ID = ICar::CarStateID;

// Gives null for a null car too. Helpers that use only this accept a null car, while those that
// call the car directly need a real one.
CarSettings* Settings(ICar* car) { return car ? car->CarSettings() : nullptr; }

void SetControllerEnabled(ICar* car, bool on) {
    if (auto* c = car->CarController()) c->SetEnabled(on);
}
void SetLightingEnabled(ICar* car, bool on) {
    if (auto* l = car->CarLightingSystem()) l->SetEnabled(on);
}
void SetSoundEnabled(ICar* car, bool on) {
    if (auto* s = car->CarSoundController()) s->SetEnabled(on);
}
void SetDamageEnabled(ICar* car, bool on) {
    if (auto* d = car->VehicleDamageController()) d->SetEnabled(on);
}
void ShowDoor(ICar* car, bool on) {
    if (auto* s = Settings(car); s && s->enterDoor) s->enterDoor->gameObject()->SetActive(on);
}
void ShowTrigger(ICar* car, bool on) {
    if (auto* s = Settings(car)) HVHelper::Show(s->carInteractionTrigger.get(), on);
}
void ShowSeller(ICar* car, bool on) {
    if (auto* s = Settings(car); s && s->carSeller) s->carSeller->gameObject()->SetActive(on);
}
// Leaving a presentation: seller and buy camera away, the driver back in the seat.
void EndPresentation(ICar* car) {
    ShowSeller(car, false);
    if (auto* s = Settings(car)) {
        HVHelper::Show(s->cameras.buyCam.get(), false);
        HVHelper::Show(s->driver.get(), true);
    }
}
// The delay lets a car settle on its wheels before its body turns kinematic; callers pass 0 to
// hold it at once.
void Freeze(ICar* car, float after) {
    if (auto* s = Settings(car)) s->SetKinematicWithDelay(true, after);
}
void Free(ICar* car) {
    if (auto* s = Settings(car)) s->SetKinematicWithDelay(false, 0);
}
// A car without a rigid body reads as standing still, so the Exit and Broken states treat it as
// stopped on their first tick.
float BodySpeed(ICar* car) {
    auto* rb = car->Rigidbody();
    return rb ? engine::Vector3(rb->velocity()).magnitude() : 0.0f;  // m/s
}
void SetStateBrake(ICar* car, bool on) {
    if (auto* c = car->CarController()) c->SetStateBrake(on);
}
void StopEngine(ICar* car) {
    if (auto* c = car->CarController()) c->StopEngine();
}
void LoadLooks(ICar* car) {
    if (auto* c = car->CarContainer()) c->Load();
}

// A new randomised record from the model's catalogue entry; a model without
// one keeps its record.
bool Rerandomise(ICar* car, std::shared_ptr<CarData> (CarData::*factory)(const CarData&) const) {
    // The factory runs on the catalogue entry and not on the live record, so repeated calls don't
    // build one random result on top of another.
    auto backUp = car->GetBackUpCarData();
    if (!backUp) {
        engine::Debug::LogError("Car " + car->name() + " has no catalogue entry (BackUpCarData); record kept");
        return false;
    }
    car->SetCarData(((*backUp).*factory)(*backUp));
    return true;
}

// The new record has to be in place before the looks are loaded, since they are read from it. The
// result of Rerandomise is not checked: a car without a catalogue entry goes on with its old
// record and still gets the kit.
void AiEnter(ICar* car, std::shared_ptr<CarData> (CarData::*factory)(const CarData&) const, CarData::CarKit kit) {
    SetControllerEnabled(car, true);
    if (auto* rb = car->Rigidbody()) rb->SetIsKinematic(false);
    Rerandomise(car, factory);
    LoadLooks(car);
    if (auto* l = car->CarLightingSystem()) l->SetActiveMainLights(true, false);
    if (auto* c = car->CarContainer()) c->carTuningSystem.BuyAndUseKit(kit);
}

}  // namespace

// --- Setup ---

void CarSetupState::OnEnter() {
    // Entering Setup again does nothing. The flag is set before the null check, so a state made
    // without a car logs its error once and does not try again.
    if (_isSetup) return;
    _isSetup = true;
    if (!car) {
        engine::Debug::LogError("CAR IS NULL!");
        return;
    }
    // The order matters: ConstructAll makes the controllers that InitAll initialises, and the
    // record's figures are applied before the kit data is cloned and the wheels are set up.
    ConstructAll(car);
    InitAll();
    EqualizeData();
    CreateKitData();
    LoadLooks(car);
}

// Looks the components up only if the parts were not handed over earlier, but makes the
// controllers in both cases. A car that is not a BaseCar is left as it is.
void CarSetupState::ConstructAll(ICar* c) {
    auto* base = dynamic_cast<BaseCar*>(c);
    if (!base) return;
    if (!base->PartsSet()) {
        auto* controller = base->GetComponent<ICarController>();
        base->SetParts(controller, base->GetComponent<::CarSoundController>(),
                       base->GetComponent<VehicleDamageControllerBase>(),
                       controller ? controller->GetWheelController() : nullptr, base->transform(),
                       base->GetComponent<engine::Rigidbody>());
    }
    base->MakeControllers();
}

void CarSetupState::InitAll() {
    if (auto* s = Settings(car)) s->Init(car);
    if (auto* sell = car->CarSellController()) sell->Init(car);
    if (auto* a = car->CarAuctionController()) a->Init(car);
    // Only the pointer is set here. The virtual Init is not called, so work placed in an override
    // of it does not run from this step.
    if (auto* cu = car->CarCustomerController()) cu->car = car;
    if (auto* i = car->CarInteractionController()) i->Init(car);
    if (auto* sl = car->CarSaveLoadController()) sl->Init(car);
    if (auto* l = car->CarLightingSystem()) l->Init();
    if (auto* c = car->CarContainer()) c->Init(car);
    if (auto* s = car->CarSoundController()) s->Init();
}

// Copies the record into one set of figures and hands them over together. Without a controller or
// a record it returns early, and then the wheel brakes and the sound data are not set either.
void CarSetupState::EqualizeData() {
    auto* c = car->CarController();
    auto data = car->GetCarData();
    if (!c || !data) return;
    VehicleFigures f;
    f.fuelValue = data->fuelValue;
    f.fuelConsumption = data->fuelConsumptionRate;
    f.BoostAmount = data->nosValue;
    f.brakeTorque = data->brakeTorque;
    f.MainRatio = data->gearboxRatio;
    f.MaxMotorTorque = data->maxEngineTorque;
    f.MotorTorqueMultiplier = data->torqueMultiplier;
    f.MinRPM = data->lowRPM;
    f.MaxRPM = data->maxRPM;
    f.SpeedLimit = data->maxSpeed;
    f.TurboAdditionalTorque = data->turboPower;
    f.BoostAdditionalPower = data->nosPower;
    f.ProbabilityBackfire = data->backFireRate;
    // Points into the record instead of copying the ratios. The local shared pointer keeps the
    // record alive during ApplyFigures; holding the address for longer would depend on the
    // record's lifetime.
    f.GearsRatio = &data->GearsRatio;
    f.gearCount = static_cast<int>(data->GearsRatio.size());
    f.PercentNextGearRPM = data->percentNextGear;
    f.RacingKitGeneralPercent = data->RacingKitGeneralPercent;
    f.DriftKitGeneralPercent = data->DriftKitGeneralPercent;
    c->ApplyFigures(f);
    if (auto* w = car->WheelController()) w->SetBrakeTorque(data->brakeTorque);
    if (auto* s = car->CarSoundController()) s->SetSoundData(data->soundData);
}

void CarSetupState::CreateKitData() {
    auto* c = car->CarController();
    auto data = car->GetCarData();
    if (!c || !data) return;
    c->CloneEngines();
    c->CloneGearbox();
    c->CloneSteer();
    if (auto* w = car->WheelController()) {
        w->SetCarController(c);
        w->SetTransmissionSystem(data->transmissionSystemType);
        w->ResetSteerKitConfig();
        // Without a rigid body the mass is 0, which makes the spring stiffness below 0 as well.
        const float mass = car->Rigidbody() ? car->Rigidbody()->mass() : 0.0f;  // kg
        // Scaling by mass lets one record value suit light and heavy cars: stiffness 20 on a 1200
        // kg body gives 20 * 1200 * 1.25 = 30000.
        w->SetStiffness(data->suspensionStiffness * mass * kStiffnessPerKg);
    }
    // Runs after the transmission type has been passed to the wheels, and also when there is no
    // wheel controller.
    c->ResetDriveWheels();
}

// Leaves the car silent, dark and without control, so the state that follows has to enable
// whatever it needs.
void CarSetupState::OnExit() {
    if (!car) return;
    if (auto* c = car->CarContainer()) c->RestoreAll();
    ShowDoor(car, false);
    SetSoundEnabled(car, false);
    if (auto* l = car->CarLightingSystem()) {
        // The lights are switched off before their system is disabled, while it is still running.
        l->SwitchOffAllLights();
        l->SetEnabled(false);
    }
    SetDamageEnabled(car, false);
    SetControllerEnabled(car, false);
    if (auto* s = Settings(car)) s->LowerBodyForSuspensionOffset();
}

// --- Idle ---

void CarIdleState::OnEnter() {
    SetSoundEnabled(car, false);
    SetLightingEnabled(car, false);
    SetDamageEnabled(car, false);
    ShowTrigger(car, true);
    ShowDoor(car, true);
    // The body is held only after the delay, and leaving Idle does not free it. A state that needs
    // a moving car has to do that itself, as Drive and Tuning do.
    Freeze(car, 5);
    SetControllerEnabled(car, false);
}
void CarIdleState::OnExit() {
    ShowTrigger(car, false);
    ShowDoor(car, false);
}

// --- Buyable ---

void CarBuyableState::OnEnter() {
    if (auto* s = Settings(car)) s->OpenSellingObjects(true);
    // The car goes on sale with the tanks its new record shows, or the first
    // litre burnt after the purchase would write the old tank over the record.
    if (Rerandomise(car, &CarData::CreateBuyableData))
        if (auto* c = car->CarController(); c && car->GetCarData()) {
            c->SetFuelValue(car->GetCarData()->fuelValue);
            c->SetBoostAmount(car->GetCarData()->nosValue);
        }
    // Loaded after the record was replaced, so the car on sale shows its new looks.
    LoadLooks(car);
    ShowSeller(car, true);
    if (auto* s = Settings(car); s && s->carSeller) s->carSeller->Init(car);
    Freeze(car, 4);
}
void CarBuyableState::OnExit() {
    if (auto* s = Settings(car)) s->OpenSellingObjects(false);
    EndPresentation(car);
}

// --- Tuning ---

void CarTuningState::OnEnter() {
    SetControllerEnabled(car, true);
    Free(car);
    SetLightingEnabled(car, true);
}
// The body stays free here; the next state decides whether to hold it.
void CarTuningState::OnExit() {
    SetControllerEnabled(car, false);
    SetLightingEnabled(car, false);
}

// --- Drive ---

void CarDriveState::OnEnter() {
    // Idle or a sale may have left the body kinematic, and the car could not drive off until that
    // is undone.
    Free(car);
    if (auto* s = Settings(car)) HVHelper::SetActiveList(s->enterCarOpenObjects, true);
    SetControllerEnabled(car, true);
    SetLightingEnabled(car, true);
    SetDamageEnabled(car, true);
    SetSoundEnabled(car, true);
    if (auto* s = car->CarSoundController()) s->EnterDriveState();
}
// Controller, lights and damage stay enabled on purpose of the next state: Exit still needs the
// controller to brake the car to a halt, and Idle then switches them off.
void CarDriveState::OnExit() {
    if (auto* s = car->CarSoundController()) s->ExitDriveState();
}

// --- Sellable ---

void CarSellableState::OnEnter() {
    if (auto* s = Settings(car)) s->OpenSellingObjects(true);
    // The yard and the other hub requests below are checked with IsSet first, so a scene that has
    // not registered them skips that step.
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard) yard->ToSellCar(car);
    if (EventManager::InteractTutorialItem.IsSet())
        EventManager::InteractTutorialItem(TutorialManager::TutorialItem::TutorialID::ToSell);
    if (auto* cu = car->CarCustomerController(); cu && EventManager::TimeEvents.GetTime.IsSet())
        cu->UpdateCustomerTime(EventManager::TimeEvents.GetTime());
    Freeze(car, 4);
}
void CarSellableState::OnExit() {
    if (auto* s = Settings(car)) s->OpenSellingObjects(false);
}

// --- Auction ---

void CarAuctionState::OnEnter() {
    ShowSeller(car, false);
    Freeze(car, 0);
    // The car is restored on entry, so it stands in the auction repaired whatever its condition
    // was before.
    if (auto* c = car->CarContainer()) c->RestoreAll();
}
void CarAuctionState::OnExit() { EndPresentation(car); }

// --- Fuel ---

void CarFuelState::OnEnter() { SetControllerEnabled(car, true); }
void CarFuelState::OnExit() { SetControllerEnabled(car, false); }

// --- Wash ---

void CarWashState::OnExit() {
    // Drops whatever parent the car has at that moment and puts it back at the scene root.
    if (auto* t = car->GetTransform()) t->SetParent(nullptr);
}

// --- Luxury ---

// A showroom exhibit: silent, dark, not enterable and held in place.
void CarLuxuryState::OnEnter() {
    SetSoundEnabled(car, false);
    SetLightingEnabled(car, false);
    SetDamageEnabled(car, false);
    ShowTrigger(car, false);
    ShowDoor(car, false);
    Freeze(car, kSettleSeconds);
    SetControllerEnabled(car, false);
}

// --- AI ---

void AI_DriftState::OnEnter() { AiEnter(car, &CarData::CreateDriftData, CarData::CarKit::DriftKit); }
void AI_RaceState::OnEnter() { AiEnter(car, &CarData::CreateRaceData, CarData::CarKit::RacingKit); }

// Unlike the drift and race states, this keeps the present record, buys no kit and does not enable
// the controller. It only reloads the looks, limits the steering and holds the body after a delay.
void AI_DragState::OnEnter() {
    LoadLooks(car);
    if (auto* c = car->CarController()) c->SetMaxSteerAngle(kMaxSteerAngle);
    Freeze(car, 4);
}

// --- Exit ---

void CarExitState::OnEnter() { SetStateBrake(car, true); }
// Waits until the braked car is slower than 0.1 m/s: at 0.5 it keeps waiting, at 0.09 it goes to
// Idle.
void CarExitState::OnTick() {
    if (BodySpeed(car) < kRestSpeed) car->SetState(ID::Idle);
}
// Runs for any way out of this state, so the state brake does not stay on if another state cuts in
// before the car has stopped.
void CarExitState::OnExit() {
    SetStateBrake(car, false);
    StopEngine(car);
}

// --- Broken ---

void CarBrokenState::OnEnter() {
    // The state machine records the ids before it switches, so the previous state here is the one
    // just left. The haptic plays only for a car that broke down while driven.
    if (auto* sm = car->CarStateMachine(); sm && sm->PreviousStateID() == ID::Drive)
        engine::Haptics::Play(engine::HapticType::Success);
    SetStateBrake(car, true);
    ShowTrigger(car, true);
}
// Acts once, when the speed has dropped to 0.05 m/s or less. The brake can be released then
// because the body is held at once, and the flag keeps later ticks from repeating the stop.
void CarBrokenState::OnTick() {
    if (_carStopped || BodySpeed(car) > kRestSpeed) return;
    SetStateBrake(car, false);
    StopEngine(car);
    Freeze(car, 0);
    _carStopped = true;
}
// The state object can be entered again, and without this reset a second breakdown would never
// release the brake or hold the car.
void CarBrokenState::OnExit() { _carStopped = false; }

// --- Finished services ---

namespace CarServiceEnd {
void FinishWash(ICar* car) {
    if (car && car->CarContainer()) car->CarContainer()->carDirtSystem.CloseAllDirty();
}
// Clears only the broken flag; moving the car out of its Repair state is left to the caller.
void FinishRepair(ICar* car) {
    if (car && car->CarController()) car->CarController()->SetCarBroken(false);
}
}  // namespace CarServiceEnd
