#pragma once
// Collision reports become damage on the live record: the hit part by the
// impact point, the amount by the force class and the damage skill, a break
// down at 85, and one deformation parameter on the body material.
#include <memory>
#include <string>

#include "model/cars/CarPartController.h"
#include "cars/car/CarLookSystem.h"
#include "engine/core/Maths.h"
#include "engine/render/Material.h"

class Skill;

class CarDamageSystem : public CarLookSystem {
public:
    enum class DamageType : int { Low = 0, Medium = 1, High = 2 };

    std::shared_ptr<Skill> lowDamageSkill;
    engine::MaterialPtr _sharedMaterial;
    std::string _sharedMaterialDamageID = "_MeshDeformationDensity";

    void Load();
    // contactPoint in world space; damage is the collision filter's force figure.
    void AddDamagePoint(const engine::Vector3& contactPoint, float damage);
    void AddDamage(CarPartController::CarPartID part, DamageType type);
    void UpdateParts();
    void ClearAllDamagedParts();
    void UpdateDamageShader(float value);
    bool Repair(float amount);
    void OnRepair();
    bool Repairable() const;

    // The zone grid and the force classes, as pure functions of the local point
    // and the limits; `coin` picks between the two parts of a zone (0 first, 1 second).
    static CarPartController::CarPartID PartAt(float x, float z, int coin);
    static DamageType ClassOf(float damage, float medium, float high);
    // Amount range (min, max) of a hit by class and skill.
    static engine::Vector2 AmountRange(DamageType type, bool skillLocked);

    float lastAmount = 0;  // the last hit's amount (for the developer overlay)
};
