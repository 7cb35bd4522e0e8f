/*
 * Damage enters through SetDamage or Kill and reaches a subclass through DoDeath, while
 * InitDamageObject and RestoreObject frame the life of a part. An override of these two calls its
 * base version and adds its own state. Whether a part is dead is read from Health alone, with no
 * separate flag to keep in step.
 */
#pragma once
// The shared health model of the damageable parts of a car: wheels, glass,
// lamps and dashboards.
#include <limits>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {
class Renderer;
}

namespace VQ {

class DamageableObject : public engine::Behaviour {
public:
    // The value found at initialization becomes the full health that RestoreObject returns to, so
    // set it before then.
    float Health = 100.0f;
    float MaxDamage = std::numeric_limits<float>::infinity();
    engine::Action<float> OnChangeHealthAction;  // the change, negative for damage
    engine::Action<> OnDeathAction;

    // The flag is set by the base version, so overrides have to test it before calling the base.
    bool IsInited() const { return isInited_; }
    float InitHealth() const { return initHealth_; }
    float HealthPercent() const { return healthPercent_; }
    bool IsDead() const { return Health <= 0.0f; }
    // Average of the vertices of the mesh on this object (zero without one).
    engine::Vector3 LocalCenterPoint();

    virtual void InitDamageObject();
    virtual void SetDamage(float amount);
    void Kill();
    void Death();
    virtual void RestoreObject();

protected:
    void Awake() override;
    virtual void DoDeath() {}
    float initHealth_ = 100.0f;
    float healthPercent_ = 1.0f;

private:
    bool isInited_ = false;
    bool centerKnown_ = false;
    engine::Vector3 localCenter_;
};

class MoveableDO : public DamageableObject {
public:
    engine::Vector3 InitialPos;  // local position at creation
    void InitDamageObject() override;
    void RestoreObject() override;
    virtual void MoveObject(const engine::Vector3& offset);
};

class GlassDO : public DamageableObject {
public:
    enum class GlassShardsType : int { None = 0, Easy = 1, Medium = 2, Hard = 3 };
    engine::MaterialPtr BrokenGlassMaterial;
    engine::Ref<engine::GameObject> ShardsParticles;
    int GlassMaterialIndex = 0;
    GlassShardsType SoundShardsType = GlassShardsType::Medium;

    void InitDamageObject() override;
    void RestoreObject() override;
    // Inside this class the plain name Renderer means this accessor, hence the engine:: prefix on
    // the type.
    engine::Renderer* Renderer() const { return renderer_.get(); }

protected:
    void DoDeath() override;
    // Gives subclasses the stored list itself: what they change here is what the glass later
    // breaks from and is restored to.
    std::vector<engine::MaterialPtr>& GlassMaterials() { return materials_; }
    const engine::MaterialPtr& DefaultGlassMaterial() const { return defaultGlassMaterial_; }

private:
    engine::Ref<engine::Renderer> renderer_;
    std::vector<engine::MaterialPtr> materials_;
    engine::MaterialPtr defaultGlassMaterial_;
};

}  // namespace VQ
