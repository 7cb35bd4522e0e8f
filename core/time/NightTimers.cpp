/*
 * Gives objects, bloom and car lights their day or night look. CloseObjectAtNight is driven by
 * calendar notices and picks the look from infoType. The two timers run on OnEndDay, which the
 * clock raises in the evening and again in the morning, so they read isNight to learn which it is.
 * They also run once when enabled, to catch up with the current state.
 */
#include "core/time/NightTimers.h"

#include <cmath>
#include <stdexcept>

#include "base/hub/TimeEvents.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"

namespace {
// Looks the clock up by tag on first use and keeps it in the caller's slot; returns null while no
// such object exists.
TimeManager* FindClock(engine::Ref<TimeManager>& slot) {
    if (!slot) {
        if (auto* go = engine::GameObject::FindWithTag("Time")) slot = go->GetComponent<TimeManager>();
    }
    return slot.get();
}

// Turns a bad index or an empty slot into an exception. Notify in the clock catches and logs it,
// so other listeners still get their notice.
engine::MaterialPtr MaterialAt(std::vector<engine::MaterialPtr>& list, int index) {
    if (index < 0 || index >= (int)list.size() || !list[index])
        throw std::out_of_range("material index " + std::to_string(index) + " out of range");
    return list[index];
}
}  // namespace

// ---------------------------------------------------------------- CloseObjectAtNight

void CloseObjectAtNight::Start() {
    if (!EventManager::TimeEvents.TimeManager.IsSet()) return;
    if (TimeManager* clock = EventManager::TimeEvents.TimeManager()) {
        clock->RegisterOnDay(this);
        // Kept so that OnDestroy leaves the same clock it joined, without asking the hub again.
        registeredWith_ = clock;
    }
}

void CloseObjectAtNight::OnDestroy() {
    if (registeredWith_) registeredWith_->UnregisterOnDay(this);
}

void CloseObjectAtNight::TimeControl(TimeManagerDayInfo timeInfo) {
    if (timeInfo.infoType == TimeManagerDayInfo::InfoType::Night)
        NightLook();
    else if (timeInfo.infoType == TimeManagerDayInfo::InfoType::Day)
        DayLook();
}

void CloseObjectAtNight::NightLook() {
    // One group is switched off before the other is switched on, here and in DayLook, so an object
    // in both lists ends up active at any hour.
    for (auto& o : openDay)
        if (o) o->SetActive(false);
    for (auto& o : openNight)
        if (o) o->SetActive(true);
    for (auto& entry : renderers) {
        // A throw here stops the loop: entries before this one have their night colour, later ones
        // keep the look they had.
        if (!entry.renderer) throw std::runtime_error("renderer missing");
        auto list = entry.renderer->materials();
        const engine::Color c = entry.nightColor;
        const float w = entry.nightWeight;
        // The weight scales all four channels, alpha too: a colour of (1, 0.5, 0, 1) with weight 5
        // becomes (5, 2.5, 0, 5).
        MaterialAt(list, entry.matID)->SetColor("_EmissiveColor", engine::Color(c.r * w, c.g * w, c.b * w, c.a * w));
        entry.renderer->SetMaterials(list);
    }
}

void CloseObjectAtNight::DayLook() {
    for (auto& o : openNight)
        if (o) o->SetActive(false);
    for (auto& o : openDay)
        if (o) o->SetActive(true);
    for (auto& entry : renderers) {
        if (!entry.renderer) throw std::runtime_error("renderer missing");
        auto list = entry.renderer->materials();
        MaterialAt(list, entry.matID)->SetColor("_EmissiveColor", engine::Color(0, 0, 0, 1));
        entry.renderer->SetMaterials(list);
    }
}

// ---------------------------------------------------------------- BloomTimer

void BloomTimer::OnEnable() {
    FindClock(_timeManager);
    EventManager::TimeEvents.OnEndDay.Add(this, &BloomTimer::OnNightTime);
    // A component enabled in the middle of the night would otherwise keep its old look until the
    // next event.
    OnNightTime();
}

void BloomTimer::OnDisable() { EventManager::TimeEvents.OnEndDay.Remove(this, &BloomTimer::OnNightTime); }

void BloomTimer::OnNightTime() {
    if (!_bloom) {
        auto* volume = GetComponent<engine::Volume>();
        // Only the first effect of the profile is examined; if it is another kind, the cast gives
        // null and the error below is logged.
        if (volume && volume->profile && !volume->profile->components.empty())
            _bloom = std::dynamic_pointer_cast<engine::Bloom>(volume->profile->components.front());
    }
    TimeManager* clock = FindClock(_timeManager);
    if (!_bloom || !clock) {
        engine::Debug::LogError(name() + ": BloomTimer needs a bloom as the volume's first effect and a clock");
        return;
    }
    _bloom->intensity = clock->isNight ? nightIntensity : defaultIntensity;
}

// ---------------------------------------------------------------- TrafficCarLightTimer

void TrafficCarLightTimer::OnEnable() {
    FindClock(_timeManager);
    EventManager::TimeEvents.OnEndDay.Add(this, &TrafficCarLightTimer::OnNightTime);
    OnNightTime();
}

void TrafficCarLightTimer::OnDisable() {
    EventManager::TimeEvents.OnEndDay.Remove(this, &TrafficCarLightTimer::OnNightTime);
}

void TrafficCarLightTimer::OnNightTime() {
    TimeManager* clock = FindClock(_timeManager);
    if (!clock || !_renderer) {
        engine::Debug::LogError(name() + ": TrafficCarLightTimer needs a clock and a renderer");
        return;
    }
    auto list = _renderer->materials();
    for (const auto& lm : lightMaterials) {
        if (lm.materialIndex < 0 || lm.materialIndex >= (int)list.size() || !list[lm.materialIndex]) {
            engine::Debug::LogError(name() + ": light material index " + std::to_string(lm.materialIndex) +
                                    " out of range");
            break;  // the remaining entries stay as they were
        }
        auto mat = list[lm.materialIndex];
        mat->EnableKeyword("_EMISSION");
        // Intensities are exponents of two: the default night value 3 gives 2^3 = 8, and the
        // default day value 0 gives 2^0 = 1.
        const float x = std::pow(2.0f, clock->isNight ? lm.nightIntensity : lm.defaultIntensity);
        mat->SetColor(EmissionColor, engine::Color(x, x, x, x));
    }
    // Reached after the break above as well, so the entries handled before a bad index still take
    // effect.
    _renderer->SetMaterials(list);
}
