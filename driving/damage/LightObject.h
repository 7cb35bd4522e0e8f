#pragma once
// A lamp on a car model: a glass part whose slot shows a lit material, with an
// optional light source and animator. Switched hard (material swap) or softly
// (emission fade); once broken it stays dark until restored.
#include <memory>

#include "driving/damage/DamageableObject.h"
#include "engine/core/Coroutine.h"

namespace engine {
class Animator;
class MaterialPropertyBlock;
}

namespace VQ {

class LightObject : public GlassDO {
public:
    // The car model's lamp kinds, by the same numbers.
    enum class Kind : int { Front = 0, Brake = 1, TurnLeft = 2, TurnRight = 3, Reverse = 4 };

    Kind CarLightType = Kind::Front;
    engine::Ref<engine::GameObject> LightGO;
    engine::MaterialPtr OnLightMaterial;
    bool IsSoftSwitch = false;
    float OnSwitchSpeed = 10.0f;   // 1/s over the 0..1 fade
    float OffSwitchSpeed = 2.0f;   // 1/s
    float Intensity = 2.0f;
    bool EnableOnStart = false;
    engine::MaterialPtr MaterialForSoftSwitch;

    static constexpr const char* kEmissionColor = "_EmissionColor";
    static constexpr const char* kLightIsOnParam = "LightIsOn";
    static constexpr const char* kIsBrokenParam = "IsBroken";

    LightObject();
    ~LightObject() override;

    bool LightIsOn() const { return lightIsOn_; }
    void SetLightIsOn(bool v) { Switch(v, false); }
    void Switch(bool value, bool forceSwitch);
    void Switch() { Switch(!lightIsOn_, true); }
    void TryInitSoftSwitch();

    void InitDamageObject() override;
    void RestoreObject() override;
    bool FadeRunning() const;
    // The emission colour last written through the property block.
    engine::Color EmissionColor() const;

protected:
    void Start() override;
    void DoDeath() override;

private:
    engine::Coroutine Fade(bool value, bool forceSwitch);
    void WriteEmission(const engine::Color& c);
    void ShowLight(bool on);

    engine::Ref<engine::Animator> animator_;
    std::unique_ptr<engine::MaterialPropertyBlock> block_;
    std::shared_ptr<engine::RoutineState> fade_;
    bool lightIsOn_ = false;
};

}  // namespace VQ
