/*
 * Declares three components that hold their day and night settings as public fields and apply them
 * on a change. CloseObjectAtNight is handed its notices and must leave the clock when destroyed;
 * the two timers subscribe while enabled and look the clock up themselves.
 */
#pragma once
// Scene components that switch parts of the town between their day and night
// look: CloseObjectAtNight (a calendar listener), BloomTimer and
// TrafficCarLightTimer (both follow TimeEvents.OnEndDay and read isNight).
#include <memory>
#include <string>
#include <vector>

#include "core/time/ITimeControl.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
class Volume;
class Bloom;
}  // namespace engine

class TimeManager;

class CloseObjectAtNight : public engine::MonoBehaviour, public ITimeControl {
public:
    // One material slot on one renderer. matID indexes the renderer's material list, and
    // nightColor times nightWeight becomes its emissive colour at night; by day that colour is
    // black.
    struct MaterialObj {
        engine::Ref<engine::Renderer> renderer;
        int matID = 0;
        float nightWeight = 5.0f;
        engine::Color nightColor = engine::Color::white();
    };

    std::vector<engine::Ref<engine::GameObject>> openNight;
    std::vector<engine::Ref<engine::GameObject>> openDay;
    std::vector<MaterialObj> renderers;

    std::string Name() const override { return "CloseAreaAtNight"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return true; }
    bool CheckSleep() const override { return false; }
    // With sleep and init refused, TimeControl is called for Day and Night notices only.
    bool InitMe() const override { return false; }
    void TimeControl(TimeManagerDayInfo timeInfo) override;

    void Start() override;
    void OnDestroy() override;

    void NightLook();
    void DayLook();

private:
    engine::Ref<TimeManager> registeredWith_;
};

class BloomTimer : public engine::MonoBehaviour {
public:
    engine::Ref<TimeManager> _timeManager;
    // Filled on the first OnNightTime that finds a bloom, then reused.
    std::shared_ptr<engine::Bloom> _bloom;
    float defaultIntensity = 1.0f;
    float nightIntensity = 3.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnNightTime();
};

class TrafficCarLightTimer : public engine::MonoBehaviour {
public:
    // Both intensities are powers of two rather than plain factors, so raising one by 1 doubles
    // the brightness.
    struct LightMaterial {
        int materialIndex = 0;
        float defaultIntensity = 0.0f;
        float nightIntensity = 3.0f;
    };

    engine::Ref<TimeManager> _timeManager;
    engine::Ref<engine::Renderer> _renderer;
    std::vector<LightMaterial> lightMaterials;
    static inline const char* EmissionColor = "_EmissionColor";

    void OnEnable() override;
    void OnDisable() override;
    void OnNightTime();
};
