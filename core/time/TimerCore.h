#pragma once
// The game's real current date and time, independent of the game clock:
// started from the network time, advanced after every frame by the true
// unscaled frame time, and ticking every registered ITimerElement. When the
// network time cannot be had it starts from the device's universal time and
// ticks all the same; a later successful fetch puts it back on network time.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"
#include "base/save/DateTime.h"
#include "core/time/ITimerElement.h"
#include "engine/task/Task.h"

class TimerCore : public SingletonBehaviour<TimerCore> {
public:
    std::vector<ITimerElement*> timerElements;
    DateTime now;
    // Elements tick once a start (network or device fallback) has happened.
    bool isInitialized = false;
    // `now` came from the network (false while on the device fallback).
    bool isNetworkTime = false;
    // Real seconds between fetches while on the device fallback.
    float retryInterval = 60.0f;
    // Real seconds a start waits for the network before it falls back.
    float startTimeout = 5.0f;

    // Keeps the hub across scenes and fetches the first network time; the
    // task completes once the clock has started (from the network or the
    // fallback).
    engine::Task<> Init();
    void AddTimerElement(ITimerElement* timerElement);
    void RemoveTimerElement(ITimerElement* timerElement);
    DateTime GetNow() const { return now; }
    void RemoveAllTimerElements() { timerElements.clear(); }

    // Parses the network time text "yyyy-MM-ddTHH:mm:ss".
    static std::optional<DateTime> ParseNetworkTime(const std::string& text);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Fetch(bool starting);
    void StartFromDevice(const std::string& error);
    void FinishStart();

    std::optional<engine::TaskCompletionSource<>> pendingDone_;
    bool starting_ = false;
    bool fetching_ = false;
    double startWait_ = 0.0;
    double sinceRetry_ = 0.0;
    double carryTicks_ = 0.0;
    int fetchId_ = 0;
};
