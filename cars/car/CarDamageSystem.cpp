/*
 * Turns hits on a car into damage on its record and shows that damage on the body, and takes both
 * back on repair. AddDamagePoint sorts a hit by force and place, and AddDamage rolls the amount,
 * writes it to the record and then refreshes the parts and the shader. The record is the source:
 * part states in the container are rebuilt from it. Load has to run first, since it fetches the
 * skill that softens hits and the material that the shader value is written to.
 */
#include "cars/car/CarDamageSystem.h"

#include <algorithm>
#include <cstdio>

#include "base/hub/HubNotices.h"
#include "model/cars/CarCreator.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/VehicleLink.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Haptics.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "model/progression/Skill.h"

using ID = CarPartController::CarPartID;

namespace {
// False for a missing car or state machine; it limits the haptics to a car that is being driven.
bool InDrive(ICar* car) { return car && car->CarStateMachine() && car->CarStateMachine()->IsDrive(); }
}  // namespace

// Splits the car into three by three zones with a middle band from -0.3 to 0.3 on both axes,
// limits included. The coin matters only in the four side zones: x = 0.1, z = 1.2 is front centre,
// so coin 0 gives the bumper and 1 the hood, while x = 0.5, z = 1.2 is the right front fender
// either way.
ID CarDamageSystem::PartAt(float x, float z, int coin) {
    const int col = x > 0.3f ? 0 : x < -0.3f ? 2 : 1;  // right, centre, left
    const int row = z > 0.3f ? 0 : z < -0.3f ? 2 : 1;  // front, middle, rear
    const bool first = coin == 0;
    // Corners and centre have one part each. The None cells are the zones answered by the four
    // tests below, so they are never returned.
    static const ID single[3][3] = {{ID::FrontRightFender, ID::None, ID::FrontLeftFender},
                                    {ID::None, ID::Roof, ID::None},
                                    {ID::BackRightFender, ID::None, ID::BackLeftFender}};
    if (row == 0 && col == 1) return first ? ID::FrontBumper : ID::Hood;
    if (row == 2 && col == 1) return first ? ID::BackBumper : ID::Trunk;
    if (row == 1 && col == 0) return first ? ID::FrontRightDoor : ID::BackRightDoor;
    if (row == 1 && col == 2) return first ? ID::FrontLeftDoor : ID::BackLeftDoor;
    return single[row][col];
}

// The limits themselves belong to the lower class: with limits 2.75 and 4, a force of 4 is Medium
// and 4.1 is High.
CarDamageSystem::DamageType CarDamageSystem::ClassOf(float damage, float medium, float high) {
    if (damage > high) return DamageType::High;
    if (damage > medium) return DamageType::Medium;
    return DamageType::Low;
}

// The range the damage is drawn from. Without the skill a hit costs as much as one a class higher
// would with it: a locked Medium hit draws from 4 to 6, just as an unlocked High one does.
engine::Vector2 CarDamageSystem::AmountRange(DamageType type, bool locked) {
    switch (type) {
        case DamageType::High: return locked ? engine::Vector2(6, 8) : engine::Vector2(4, 6);
        case DamageType::Medium: return locked ? engine::Vector2(4, 6) : engine::Vector2(2, 4);
        default: return locked ? engine::Vector2(2, 4) : engine::Vector2(0.5f, 2);
    }
}

void CarDamageSystem::Load() {
    auto r = Record();
    if (!r) return;
    lowDamageSkill = r->carCreator ? r->carCreator->damageCarSkill : nullptr;
    UpdateParts();
    auto renderers = _car->CarBodyMeshRenderers();
    if (!renderers.empty() && renderers.front()) _sharedMaterial = renderers.front()->material();
    UpdateDamageShader(r->damageValue);
}

void CarDamageSystem::AddDamagePoint(const engine::Vector3& contactPoint, float damage) {
    auto* settings = _car ? _car->CarSettings() : nullptr;
    // Without settings on the car these fixed limits apply. They must rise from low to high, or
    // ClassOf could not reach the middle class.
    const float low = settings ? settings->LowDamageForceLimit() : 1.75f;
    const float medium = settings ? settings->MediumDamageForceLimit() : 2.75f;
    const float high = settings ? settings->HighDamageForceLimit() : 4.0f;
    // Too weak to count: the driver feels it, but the record is left alone.
    if (damage < low) {
        if (InDrive(_car)) engine::Haptics::Play(engine::HapticType::Medium);
        return;
    }
    engine::Vector3 local = contactPoint;
    if (auto* t = _car->GetTransform()) local = t->InverseTransformPoint(contactPoint);
    const float x = local.x, z = local.z;
    // The same bands as in PartAt, worked out here to know whether a coin is needed; the two must
    // be changed together.
    const int col = x > 0.3f ? 0 : x < -0.3f ? 2 : 1;
    const int row = z > 0.3f ? 0 : z < -0.3f ? 2 : 1;
    // Only zones with two parts draw the coin.
    const bool two = (row == 1) != (col == 1);
    const int coin = two ? engine::Random::Range(0, 2) : 0;
    AddDamage(PartAt(x, z, coin), ClassOf(damage, medium, high));
}

void CarDamageSystem::AddDamage(ID part, DamageType type) {
    auto r = Record();
    if (!r) return;
    // A skill that was not found counts as locked, so the car takes the larger amount.
    const bool locked = !lowDamageSkill || lowDamageSkill->isLock;
    const engine::Vector2 range = AmountRange(type, locked);
    const float amount = engine::Random::Range(range.x, range.y);
    lastAmount = amount;
    auto* controller = _car->CarController();
    if (type == DamageType::High && controller) controller->PlayHighSpeedCollisionSound(1.0f);
    if (InDrive(_car)) engine::Haptics::Play(engine::HapticType::Vibrate);
    if (controller) controller->DamageShake();
    if (EventManager::NewNotification.IsSet()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", amount);
        EventManager::NewNotification.Invoke(HVHelper::GetLocalize("car_wasDamaged") + " +" + buf, 1.5f);
    }
    r->damageValue += amount;
    r->UpdateTotalDamageValue();
    // Tested before the cap below, so a hit that carries the damage past 100 still breaks the car.
    if (r->damageValue >= 85.0f && controller) controller->SetCarBroken(true);
    // The total is worked out again because the first time it used the value above 100. Such a hit
    // leaves the part list and the shader as they were.
    if (r->damageValue > 100.0f) {
        r->damageValue = 100.0f;
        r->UpdateTotalDamageValue();
        return;
    }
    // Allows about one damaged part for each 10 points: at 25 points with two parts, 25 > 20 adds
    // the hit part, but with three parts 25 > 30 fails. A hit adds one part at most, however
    // strong it is.
    if (r->damageValue > 10.0f * (float)r->damagedParts.size()) r->AddDamagedPart(part);
    UpdateParts();
    // Passes this hit's amount and not the total, because the shader value is added to.
    UpdateDamageShader(amount);
}

void CarDamageSystem::ClearAllDamagedParts() {
    if (!_car || !_car->CarContainer()) return;
    for (auto& p : _car->CarContainer()->carPartController.bodyParts) p.state = CarPartController::CarPartState::Original;
}

// Everything goes back to Original first and the record's entries are laid over it, so a part that
// has left the record shows as whole again.
void CarDamageSystem::UpdateParts() {
    ClearAllDamagedParts();
    auto r = Record();
    if (!r || !_car->CarContainer()) return;
    auto& parts = _car->CarContainer()->carPartController.bodyParts;
    for (const auto& d : r->damagedParts)
        for (auto& p : parts)
            if (p.id == d.id) {
                p.state = d.state;
                break;
            }
}

// Adds to the value the material already has: 25 points add 2.5 on a scale of 0 to 10. Zero or a
// negative value takes off the whole 10, which clears the damage look.
void CarDamageSystem::UpdateDamageShader(float value) {
    if (!_sharedMaterial) return;
    float v = _sharedMaterial->GetFloat(_sharedMaterialDamageID);
    v += value > 0 ? value / 10.0f : -10.0f;
    _sharedMaterial->SetFloat(_sharedMaterialDamageID, std::clamp(v, 0.0f, 10.0f));
}

// One step of a gradual repair, true once nothing is left. With 12 points and steps of 5 it leaves
// 7, then 2, then 0 and reports true. The parts, the total and the shader are not touched until
// OnRepair.
bool CarDamageSystem::Repair(float amount) {
    auto r = Record();
    if (!r) return true;
    r->damageValue -= amount;
    if (r->damageValue <= 0) {
        r->damageValue = 0;
        return true;
    }
    return false;
}

// The record is cleared before UpdateParts, which would otherwise copy the old part states back.
// The -100 only has to be negative to reset the shader.
void CarDamageSystem::OnRepair() {
    auto r = Record();
    if (!r) return;
    r->damagedParts.clear();
    r->damageValue = 0;
    r->UpdateTotalDamageValue();
    UpdateParts();
    UpdateDamageShader(-100);
}

bool CarDamageSystem::Repairable() const {
    auto r = Record();
    return r && r->damageValue > 0;
}
