#include "driving/player/CarManager.h"

#include "driving/player/CarControllerInput.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "ui/input/InputReader.h"

namespace VQ {

void CarManager::Awake() {
    instance_ = this;
    if (!input) input = InputReader::Shared();
}

void CarManager::OnEnable() {
    if (!input) input = InputReader::Shared();
    auto& c = input->carInput;
    c.changeCam.Add(this, &CarManager::ChangeCamera);
    c.exitCar.Add(this, &CarManager::ExitCar);
    c.startStopEngine.Add(this, &CarManager::StartStopEngine);
    c.allIndicator.Add(this, &CarManager::AllIndicator);
    c.leftIndicator.Add(this, &CarManager::LeftIndicator);
    c.rightIndicator.Add(this, &CarManager::RightIndicator);
    c.highLight.Add(this, &CarManager::Lights);
    c.lowLight.Add(this, &CarManager::Lights);
    c.horn.Add(this, &CarManager::Horn);
    c.gearUp.Add(this, &CarManager::GearUp);
    c.gearDown.Add(this, &CarManager::GearDown);
    c.restoreCar.Add(this, &CarManager::RestoreCar);
    c.gearN.Add(this, &CarManager::GearN);
}

void CarManager::OnDisable() {
    if (!input) return;
    auto& c = input->carInput;
    for (engine::Action<>* a : {&c.changeCam, &c.exitCar, &c.startStopEngine, &c.allIndicator, &c.leftIndicator,
                                &c.rightIndicator, &c.highLight, &c.lowLight, &c.horn, &c.gearUp, &c.gearDown,
                                &c.restoreCar})
        a->RemoveAll(this);
    c.gearN.RemoveAll(this);
}

void CarManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

CarControllerInput* CarManager::Driving() const {
    PlayerController* rig = PlayerController::Instance();
    CarControllerInput* in = rig ? rig->CarControllerInput.get() : nullptr;
    return in && in->IsInitialized() ? in : nullptr;
}

void CarManager::ChangeCamera() {
    if (auto* in = Driving()) in->ChangeView();
}
void CarManager::RestoreCar() {
    if (auto* in = Driving()) in->RestoreCar();
}
void CarManager::ExitCar() {
    if (auto* in = Driving()) in->TryExitFromCar();
}
void CarManager::StartStopEngine() {
    auto* in = Driving();
    CarController* car = in ? in->carController() : nullptr;
    if (!car) return;
    if (car->EngineIsOn())
        car->StopEngine();
    else
        car->StartEngine();
}
void CarManager::AllIndicator() {
    if (auto* in = Driving()) in->SwitchAlarm();
}
void CarManager::LeftIndicator() {
    if (auto* in = Driving()) in->SwitchLeftTurnSignal();
}
void CarManager::RightIndicator() {
    if (auto* in = Driving()) in->SwitchRightTurnSignal();
}
void CarManager::Lights() {
    if (auto* in = Driving()) in->SwitchLights();
}
void CarManager::Horn() {
    if (auto* in = Driving()) in->Horn();
}
void CarManager::GearUp() {
    if (auto* in = Driving()) in->NextGear();
}
void CarManager::GearDown() {
    if (auto* in = Driving()) in->PrevGear();
}
void CarManager::GearN(bool on) {
    auto* in = Driving();
    CarController* car = in ? in->carController() : nullptr;
    if (on && car && car->EngineIsOn()) car->SetCurrentGear(0);
}

}  // namespace VQ
