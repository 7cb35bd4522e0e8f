/*
 * Forwards input actions to the driving input of the player rig, and runs a set of car cameras
 * together with the mixer level that fits the current one. The forwarding half keeps no car of its
 * own: every handler asks Driving() again and does nothing when that returns null. The camera half
 * works on the car given to RegisterCar, and StartCam and NextCam both finish by fading the sound
 * level to the new view.
 */
#include "driving/player/CarManager.h"

#include <algorithm>

#include "driving/player/CarCams.h"
#include "driving/player/CarControllerInput.h"
#include "engine/core/Time.h"
#include "ui/settings/SettingsManager.h"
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
    // gearN passes a bool, so it has another type than the actions in this list and is removed on
    // its own.
    for (engine::Action<>* a : {&c.changeCam, &c.exitCar, &c.startStopEngine, &c.allIndicator, &c.leftIndicator,
                                &c.rightIndicator, &c.highLight, &c.lowLight, &c.horn, &c.gearUp, &c.gearDown,
                                &c.restoreCar})
        a->RemoveAll(this);
    c.gearN.RemoveAll(this);
}

void CarManager::OnDestroy() {
    // A newer manager may already have taken the static slot, and it must stay there.
    if (instance_.get() == this) instance_ = nullptr;
}

// Looked up afresh on each call, so a handler can't hold on to an input that has since been
// uninitialized.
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
// Acts only when the action reports true and the engine runs; gear 0 is neutral.
void CarManager::GearN(bool on) {
    auto* in = Driving();
    CarController* car = in ? in->carController() : nullptr;
    if (on && car && car->EngineIsOn()) car->SetCurrentGear(0);
}

// --- the small car cameras ---

void CarManager::RegisterCar(ICar* c) {
    // The raw pointer is only handed out while carOwner_ is alive, so car() turns null once the
    // component is destroyed. An ICar that is not a Behaviour leaves the owner empty and counts as
    // no car.
    car_ = c;
    carOwner_ = dynamic_cast<engine::Behaviour*>(c);
    lastCars.erase(std::remove(lastCars.begin(), lastCars.end(), c), lastCars.end());
}

void CarManager::DeRegisterCar() {
    // Must come before the fields are cleared, as car() reads them. The search keeps a car from
    // being listed twice.
    if (ICar* c = car(); c && std::find(lastCars.begin(), lastCars.end(), c) == lastCars.end()) lastCars.push_back(c);
    car_ = nullptr;
    carOwner_ = nullptr;
    if (CarCam* cam = currentCam.get()) PutBack(cam);
}

void CarManager::PutBack(CarCam* cam) {
    cam->transform()->SetParent(transform(), false);
    cam->gameObject()->SetActive(false);
}

CarCam* CarManager::StartCam() {
    if (cams.empty() || !cams.front()) return nullptr;
    currentCamIndex = 0;
    currentCam = cams.front();
    currentCam->Init(car());
    UpdateCarSound();
    return currentCam.get();
}

CarCam* CarManager::NextCam() {
    if (cams.empty()) return nullptr;
    // Wraps round: with three cameras, index 2 gives (2 + 1) % 3 = 0.
    currentCamIndex = (currentCamIndex + 1) % static_cast<int>(cams.size());
    // The old camera is put back before the new one is set up; with a single camera both are the
    // same object, and the other order would leave it switched off.
    if (CarCam* old = currentCam.get()) PutBack(old);
    currentCam = cams[static_cast<std::size_t>(currentCamIndex)];
    if (!currentCam) return nullptr;
    currentCam->Init(car());
    UpdateCarSound();
    return currentCam.get();
}

void CarManager::StartEngine() {
    if (car() && currentCam) currentCam->StartEngine();
}

void CarManager::DamageCar() {
    // A manager without a car leaves every camera as it is.
    if (car() && currentCam) currentCam->Shake();
}

// Outside, volumes 0 to 1 map to -30..10; inside, to -30..0. A volume of 0.5 gives -10 outside and
// -15 inside.
float CarManager::CarSoundLevel(bool outside, float outVolume, float inVolume) {
    return outside ? outVolume * 40 - 30 : inVolume * 30 - 30;
}

float CarManager::CarSoundLevel() const {
    const hub::Settings defaults;
    const SettingsManager* m = SettingsManager::Existing();
    const hub::Settings& s = m ? m->settings : defaults;
    // With no current camera the inside volume is used.
    return CarSoundLevel(currentCam && currentCam->isOutCam, s.carOutVolume, s.carInVolume);
}

void CarManager::UpdateCarSound() {
    if (!car() || !currentCam || !masterMixer) return;
    // Two fades running at once would both write the mixer value, so the earlier one is stopped
    // first.
    if (volumeRoutine_) StopCoroutine(volumeRoutine_);
    if (isActiveAndEnabled()) volumeRoutine_ = StartCoroutine(MoveVolume(CarSoundLevel()));
}

// Linear fade over 0.3 seconds of unscaled time, so it goes on while game time is paused. It
// starts from the mixer's present value, which lets an interrupted fade carry on without a jump.
// From -30 to 10, t = 0.15 writes -10.
engine::Coroutine CarManager::MoveVolume(float to) {
    float from = 0;
    masterMixer->GetFloat("volume", from);
    for (float t = 0; t < 0.3f;) {
        t = std::min(0.3f, t + engine::Time::unscaledDeltaTime);
        masterMixer->SetFloat("volume", from + (to - from) * (t / 0.3f));
        if (t < 0.3f) co_await engine::NextFrame();
    }
}

}  // namespace VQ
