/*
 * Rewards a near pass when the car leaves a trigger tagged _xpEarn, provided it is fast enough and
 * _crash is clear. Entering a trigger tagged _trafficCar sets _crash, and a coroutine clears it
 * after kCrashWindow seconds.
 */
#include "cars/car/CarXpEarnController.h"

#include "base/hub/SkillEvents.h"
#include "cars/car/VehicleLink.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Haptics.h"
#include "engine/physics/Collider.h"

namespace {
engine::Coroutine ClearCrashLater(CarXpEarnController* self) {
    co_await engine::WaitForSeconds(CarXpEarnController::kCrashWindow);
    self->SetCrashFalse();
}
}  // namespace

void CarXpEarnController::Start() {
    // A controller assigned beforehand is kept; otherwise it is looked up among the parents.
    if (!_carController) _carController = GetComponentInParent<ICarController>();
}

void CarXpEarnController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(_trafficCar)) return;
    _crash = true;
    StartCoroutine(ClearCrashLater(this));
}

void CarXpEarnController::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag(_xpEarn) || !_carController) return;
    // Judged on leaving, when the pass is over. The limit is exclusive: exactly 80 km/h earns
    // nothing.
    if (_carController->SpeedInHour() > kMinSpeed && !_crash) GetXp();
}

void CarXpEarnController::GetXp() {
    // The event is raised only if a handler is set; the haptic pulse plays either way.
    if (EventManager::SkillEvents.AddExp.IsSet())
        EventManager::SkillEvents.AddExp(ExpData::ExpType::nearPassingTrafficCar);
    engine::Haptics::Play(engine::HapticType::Medium);
}
