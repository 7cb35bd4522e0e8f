/*
 * Washes the car in front of the camera while the use input is held. Input callbacks only set a
 * flag; each Update picks the washing speed and then runs the tool's Tick, which casts the ray,
 * removes dirt and switches effect and gauge.
 */
#include "cars/tools/HandWashTools.h"

#include "cars/car/BaseCar.h"
#include "cars/car/CarContainer.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "model/progression/Skill.h"
#include "ui/input/InputReader.h"

void HandWashTool::OnEnable() {
    reader_ = InputReader::Shared();
    reader_->Fire.Add(this, [this](const engine::InputAction::CallbackContext& c) {
        if (c.performed()) IsWork(true);
        if (c.canceled()) IsWork(false);
    });
}

// Clears the work flag as well, since a release that comes after unsubscribing would not be heard
// and the tool would resume working when enabled again.
void HandWashTool::OnDisable() {
    if (reader_) reader_->Fire.Remove(this);
    isWork = animWork = false;
    SetEffect(false);
    ShowGauge(false);
}

void HandWashTool::Start() {
    if (!main) main = engine::Camera::main();
    ShowGauge(false);
    if (particle) particle->SetActive(false);
}

void HandWashTool::Update() {
    // A missing skill counts as not learned and gives the low speed.
    if (isWork) dirtSpeed = speedSkill && !speedSkill->isLock ? dirtHighSpeed : dirtLowSpeed;
    Tick();
}

// rayHit tells a ray that met nothing from one that met something other than a washable car: both
// return null, but only the second sets it.
BaseCar* HandWashTool::AimedCar(bool& rayHit) {
    rayHit = false;
    if (!main) return nullptr;
    engine::Transform* c = main->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(c->position(), c->forward(), hit, _reach, layer) || !hit.collider) return nullptr;
    rayHit = true;
    // The collider may sit anywhere under the car's root.
    auto* car = hit.collider->GetComponentInParent<BaseCar>();
    return car && car->CarContainer() ? car : nullptr;
}

bool HandWashTool::Wash(BaseCar* car) {
    _car = car;
    if (!car) return false;
    CarDirtSystem& dirt = car->CarContainer()->carDirtSystem;
    ShowGauge(true);
    // The gauge is filled before this frame's dirt is removed, so it trails by one frame.
    if (bar) bar->fillAmount = dirt._dirtValue;
    dirt.RemoveDirty(engine::Time::deltaTime * dirtSpeed);
    return true;
}

void HandWashTool::SetEffect(bool on) {
    // Tick calls this every frame; without this test the sound would be restarted each time.
    if (on == _particlePlay) return;
    _particlePlay = on;
    if (particle) particle->SetActive(on);
    if (source) {
        if (on)
            source->Play();
        else
            source->Stop();
    }
}

void HandWashTool::ShowGauge(bool on) {
    if (barPanel) barPanel->SetActive(on);
}

void SpongeHand::Tick() {
    animWork = isWork;
    if (isWork) {
        bool rayHit = false;
        BaseCar* car = AimedCar(rayHit);
        // A brief miss keeps the foam going.
        if (!rayHit) return;
        // Hitting something that is not a washable car falls through and stops foam and gauge,
        // unlike a miss.
        if (car) {
            SetEffect(true);
            Wash(car);
            return;
        }
    }
    ShowGauge(false);
    SetEffect(false);
}

void WashMachine::Tick() {
    animWork = isWork;
    SetEffect(isWork);  // sprays whenever it works, aimed or not
    if (isWork) {
        bool rayHit = false;
        // Wash accepts the null of a failed aim, clears _car and returns false, which leads to the
        // gauge being hidden.
        if (Wash(AimedCar(rayHit))) return;
    }
    ShowGauge(false);
}
