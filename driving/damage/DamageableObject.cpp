/*
 * Keeps the health of a part and turns its loss into visible damage. Initialization records the
 * starting health; SetDamage and Kill lower it, notify the listeners and end in the virtual
 * DoDeath, while RestoreObject goes back to the recorded state. The moveable part adds its
 * position to that state, the glass part its materials and shards.
 */
#include "driving/damage/DamageableObject.h"

#include <algorithm>

#include "driving/effects/VehicleSFX.h"
#include "engine/render/Renderer.h"

namespace VQ {
using namespace engine;

void DamageableObject::Awake() { InitDamageObject(); }

void DamageableObject::InitDamageObject() {
    if (isInited_) return;
    initHealth_ = Health;
    healthPercent_ = 1.0f;
    isInited_ = true;
}

Vector3 DamageableObject::LocalCenterPoint() {
    // The result is kept after the first call, even the zero of an object without a mesh, so a
    // later mesh change is not noticed.
    if (!centerKnown_) {
        centerKnown_ = true;
        auto* mf = GetComponent<MeshFilter>();
        if (mf && mf->sharedMesh() && !mf->sharedMesh()->vertices.empty()) {
            Vector3 sum;
            for (const Vector3& v : mf->sharedMesh()->vertices) sum = sum + v;
            localCenter_ = sum / (float)mf->sharedMesh()->vertices.size();
        }
    }
    return localCenter_;
}

void DamageableObject::SetDamage(float amount) {
    // Negative amounts become 0, so damage cannot heal.
    amount = std::clamp(amount, 0.0f, MaxDamage);
    if (IsDead()) return;
    // Health may drop below zero: 10 minus 30 leaves -20, and a restore to 100 then reports +120.
    Health -= amount;
    healthPercent_ = initHealth_ > 0 ? std::clamp(Health / initHealth_, 0.0f, 1.0f) : 0.0f;
    OnChangeHealthAction.Invoke(-amount);
    if (Health <= 0.0f) {
        OnDeathAction.Invoke();
        DoDeath();
    }
}

void DamageableObject::Kill() {
    if (IsDead()) return;
    // Reports all the remaining health as the change, so this has to come before Health is zeroed.
    OnChangeHealthAction.Invoke(-Health);
    healthPercent_ = 0.0f;
    Health = 0.0f;
    OnDeathAction.Invoke();
    DoDeath();
}

// Runs the death reaction without touching Health, so IsDead does not change through this call.
void DamageableObject::Death() {
    OnDeathAction.Invoke();
    DoDeath();
}

void DamageableObject::RestoreObject() {
    if (Health == initHealth_) return;
    float d = initHealth_ - Health;
    Health = initHealth_;
    healthPercent_ = 1.0f;
    OnChangeHealthAction.Invoke(d);
}

void MoveableDO::InitDamageObject() {
    if (IsInited()) return;
    DamageableObject::InitDamageObject();
    InitialPos = transform()->localPosition();
}

void MoveableDO::RestoreObject() {
    // The base returns early at full health, but the position is put back in any case.
    DamageableObject::RestoreObject();
    transform()->SetLocalPosition(InitialPos);
}

void MoveableDO::MoveObject(const Vector3& offset) {
    transform()->SetLocalPosition(transform()->localPosition() + offset);
}

void GlassDO::InitDamageObject() {
    if (IsInited()) return;
    DamageableObject::InitDamageObject();
    if (ShardsParticles) ShardsParticles->SetActive(false);
    renderer_ = Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    if (renderer_) {
        materials_ = renderer_->sharedMaterials();
        if (GlassMaterialIndex >= 0 && GlassMaterialIndex < (int)materials_.size())
            defaultGlassMaterial_ = materials_[(size_t)GlassMaterialIndex];
    }
}

void GlassDO::DoDeath() {
    if (renderer_) {
        if (BrokenGlassMaterial && GlassMaterialIndex >= 0 && GlassMaterialIndex < (int)materials_.size()) {
            // Changes a copy, so materials_ still holds the unbroken set for RestoreObject.
            auto m = materials_;
            m[(size_t)GlassMaterialIndex] = BrokenGlassMaterial;
            renderer_->SetSharedMaterials(m);
        } else {
            // Without a usable broken material the whole renderer is hidden, including its other
            // material slots.
            renderer_->SetEnabled(false);
        }
    }
    if (ShardsParticles) ShardsParticles->SetActive(true);
    if (auto* car = GetComponentInParent<CarController>())
        if (auto* sfx = car->gameObject()->GetComponentInChildren<VehicleSFX>())
            sfx->PlayGlassShards(SoundShardsType, transform()->position());
}

void GlassDO::RestoreObject() {
    DamageableObject::RestoreObject();
    if (renderer_) {
        if (BrokenGlassMaterial && defaultGlassMaterial_) renderer_->SetSharedMaterials(materials_);
        renderer_->SetEnabled(true);
    }
    if (ShardsParticles) ShardsParticles->SetActive(false);
}

}  // namespace VQ
