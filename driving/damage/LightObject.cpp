/*
 * Switches a lamp and keeps its glass, light source and animator in step. Switch records the
 * wanted state, then either swaps the material in the glass slot or starts Fade, which drives the
 * emission colour through a property block. Soft lamps need TryInitSoftSwitch first, since it puts
 * the lit material in place for the emission to act on. Breaking the lamp leaves the recorded
 * state alone, so RestoreObject can bring the light back.
 */
#include "driving/damage/LightObject.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace VQ {
using namespace engine;

LightObject::LightObject() : block_(std::make_unique<MaterialPropertyBlock>()) {}
// Defined here, where MaterialPropertyBlock is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
LightObject::~LightObject() = default;

void LightObject::InitDamageObject() {
    if (IsInited()) return;
    GlassDO::InitDamageObject();
    animator_ = Ref<Animator>(GetComponent<Animator>());
}

void LightObject::Start() {
    // Always a change, applied without a fade.
    lightIsOn_ = !EnableOnStart;
    Switch(EnableOnStart, true);
}

bool LightObject::FadeRunning() const { return fade_ && fade_->IsRunning(); }

Color LightObject::EmissionColor() const { return block_->GetColor(kEmissionColor); }

void LightObject::ShowLight(bool on) {
    if (LightGO) LightGO->SetActive(on);
}

void LightObject::WriteEmission(const Color& c) {
    block_->SetColor(kEmissionColor, c);
    if (auto* r = Renderer()) r->SetPropertyBlock(*block_);
}

void LightObject::Switch(bool value, bool forceSwitch) {
    if (!IsInited()) InitDamageObject();
    // A dead lamp can be switched off but not on, so switching it off while broken keeps it dark
    // after a restore.
    value = value && !IsDead();
    if (value == lightIsOn_) return;
    lightIsOn_ = value;
    if (auto* r = Renderer()) {
        if (IsSoftSwitch) {
            // An older fade has to stop first, or two would write the emission in turn.
            if (fade_) {
                StopCoroutine(fade_);
                fade_.reset();
            }
            // Broken glass gets no fade: the darkening one starts from full white.
            if (MaterialForSoftSwitch && IsDead()) WriteEmission(Color(0, 0, 0, 1));
            else if (MaterialForSoftSwitch) fade_ = StartCoroutine(Fade(value, forceSwitch));
            // A forced fade does not wait, so it may finish before its handle is stored above; the
            // finished handle is dropped here.
            if (fade_ && !fade_->IsRunning()) fade_.reset();
        } else if (!IsDead()) {
            // This is the list GlassDO keeps, not a copy, so the swap also carries over to its
            // breaking and restoring.
            auto& mats = GlassMaterials();
            if (GlassMaterialIndex >= 0 && GlassMaterialIndex < (int)mats.size()) {
                auto m = value ? OnLightMaterial : DefaultGlassMaterial();
                if (m) mats[(size_t)GlassMaterialIndex] = m;
            }
            ShowLight(value);
            r->SetSharedMaterials(mats);
        }
    }
    if (animator_ && !IsDead()) animator_->SetBool(kLightIsOnParam, lightIsOn_);
}

Coroutine LightObject::Fade(bool value, bool forceSwitch) {
    const float I = Intensity;
    const Color target = value ? Color(I, I, I, I) : Color(0, 0, 0, 1);
    const Color start = value ? Color(0, 0, 0, I) : Color(1, 1, 1, 1);
    // Speeds are per second: an OffSwitchSpeed of 2 fades out in half a second. A speed of 0 would
    // never finish.
    const float rate = value ? OnSwitchSpeed : OffSwitchSpeed;
    float timer = 0;
    if (!value) ShowLight(false);
    if (!forceSwitch) {
        while (timer < 1) {
            // Linear blend from start to target: with Intensity 2, switching on gives red 1 at
            // timer 0.5.
            WriteEmission(start + (target + start * -1.0f) * std::clamp(timer, 0.0f, 1.0f));
            timer += rate * Time::deltaTime;
            co_await NextFrame();
        }
    }
    // The light source comes on at the end of the fade, but goes out at the start of a darkening
    // one.
    if (value) ShowLight(true);
    // The loop ends before timer 1 is written, so the exact final colour is set here.
    WriteEmission(target);
    fade_.reset();
}

void LightObject::TryInitSoftSwitch() {
    if (!IsSoftSwitch) return;
    if (!IsInited()) InitDamageObject();
    auto* r = Renderer();
    if (!r) return;
    MaterialForSoftSwitch = OnLightMaterial;
    auto& mats = GlassMaterials();
    if (MaterialForSoftSwitch && GlassMaterialIndex >= 0 && GlassMaterialIndex < (int)mats.size()) {
        mats[(size_t)GlassMaterialIndex] = MaterialForSoftSwitch;
        r->SetSharedMaterials(mats);
    }
}

void LightObject::DoDeath() {
    // A fade still running would light the broken glass again.
    if (fade_) {
        StopCoroutine(fade_);
        fade_.reset();
    }
    GlassDO::DoDeath();
    // lightIsOn_ stays as it was; only the look goes dark.
    if (Renderer() && IsSoftSwitch) WriteEmission(Color(0, 0, 0, 1));
    if (animator_) animator_->SetBool(kIsBrokenParam, true);
    ShowLight(false);
}

void LightObject::RestoreObject() {
    // Comes first, as it brings back health and materials before the emission is written.
    GlassDO::RestoreObject();
    if (animator_) animator_->SetBool(kIsBrokenParam, false);
    if (Renderer() && IsSoftSwitch && MaterialForSoftSwitch)
        WriteEmission(lightIsOn_ ? Color(Intensity, Intensity, Intensity, Intensity) : Color(0, 0, 0, 1));
    ShowLight(lightIsOn_);
}

}  // namespace VQ
