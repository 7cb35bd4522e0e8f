/*
 * Keeps a running date and time taken from a network answer, or from the device when none comes.
 * Init opens the start, Fetch sends the request, and its callback sets the time or hands over to
 * StartFromDevice; during a start both ways end in FinishStart, which completes the task Init
 * returned. Update watches the start timeout and the retries, while LateUpdate moves the time on
 * and ticks the elements. A request number lets the callback drop answers to older requests.
 */
#include "core/time/TimerCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/hub/HubServices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "online/NTPServer.h"

// The %n count is not part of sscanf's result, hence six fields. It must equal the text length, so
// nothing may follow the seconds: with a trailing Z, 19 of 20 characters are read and the result
// is nullopt.
std::optional<DateTime> TimerCore::ParseNetworkTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
        used != (int)text.size())
        return std::nullopt;
    return DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTimeKind::Unspecified);
}

void TimerCore::Awake() {
    SingletonBehaviour<TimerCore>::Awake();
}

engine::Task<> TimerCore::Init() {
    engine::DontDestroyOnLoad(gameObject());
    if (pendingDone_) return pendingDone_->task();  // a start is already under way
    pendingDone_.emplace();
    // Taken before Fetch, because without a time service Fetch finishes the start at once and
    // pendingDone_ is already empty when it returns.
    engine::Task<> task = pendingDone_->task();
    starting_ = true;
    startWait_ = 0.0;
    Fetch(true);
    return task;
}

void TimerCore::Fetch(bool starting) {
    NTPServer* server = EventManager::NTPServer.IsSet() ? EventManager::NTPServer() : nullptr;
    if (!server) {
        if (starting) StartFromDevice("no network time service");
        return;
    }
    fetching_ = true;
    const int id = ++fetchId_;
    engine::Ref<TimerCore> self(this);
    server->GetTime([self, id](const NTPServer::Result& result) {
        TimerCore* core = self.get();
        if (!core || id != core->fetchId_) return;  // gone, or a newer request took over
        core->fetching_ = false;
        std::optional<DateTime> parsed;
        if (result.ok) parsed = ParseNetworkTime(result.text);
        if (parsed) {
            core->now = *parsed;
            core->isNetworkTime = true;
            core->carryTicks_ = 0.0;
            if (core->starting_) {
                core->isInitialized = true;
                core->FinishStart();
            }
            return;
        }
        const std::string error = result.ok ? "unreadable time text " + result.text : result.error;
        if (core->starting_)
            core->StartFromDevice(error);
        else
            engine::Debug::LogWarning("Server time refresh failed: " + error);
    });
}

void TimerCore::StartFromDevice(const std::string& error) {
    engine::Debug::LogError("Error fetching server time: " + error);
    ++fetchId_;  // a late answer of this request is ignored; the retry asks again
    fetching_ = false;
    now = DateTime::UtcNow();
    // Matches the kind ParseNetworkTime gives, so the time has the same kind from either source.
    now.kind = DateTimeKind::Unspecified;
    isNetworkTime = false;
    isInitialized = true;
    sinceRetry_ = 0.0;
    carryTicks_ = 0.0;
    FinishStart();
}

void TimerCore::FinishStart() {
    starting_ = false;
    if (pendingDone_) {
        // Moved out and cleared first, so that code resumed by TrySetResult can call Init again
        // without finding the finished start.
        auto done = std::move(*pendingDone_);
        pendingDone_.reset();
        done.TrySetResult();
    }
}

void TimerCore::Update() {
    const double dt = engine::Time::unscaledDeltaTime;
    if (starting_) {
        // The request must not hold the start forever.
        startWait_ += dt;
        if (startWait_ >= startTimeout) StartFromDevice("network time timed out");
        return;
    }
    if (isInitialized && !isNetworkTime && !fetching_) {
        sinceRetry_ += dt;
        if (sinceRetry_ >= retryInterval) {
            sinceRetry_ = 0.0;
            Fetch(false);
        }
    }
}

void TimerCore::LateUpdate() {
    if (!isInitialized) return;
    // The true elapsed time, carried below a tick, so the clock keeps wall pace.
    carryTicks_ += (double)engine::Time::unscaledDeltaTime * (double)DateTime::kTicksPerSecond;
    // Whole ticks go into the time and the fraction waits: a carry of 166666.7 adds 166666 and
    // keeps 0.7 for the next frame.
    const double whole = std::floor(carryTicks_);
    carryTicks_ -= whole;
    now = now.AddTicks((std::int64_t)whole);
    // UpdateTimer may add or remove elements, which would upset a loop over the live list; one
    // added now is first ticked next frame.
    const std::vector<ITimerElement*> snapshot = timerElements;
    for (ITimerElement* element : snapshot) {
        // Skip an element that a previous one removed during this tick.
        if (std::find(timerElements.begin(), timerElements.end(), element) == timerElements.end()) continue;
        try {
            element->UpdateTimer(now);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Timer element failed: ") + e.what());
            break;
        }
    }
}

void TimerCore::OnApplicationPause(bool paused) {
    // Asks again on return from a pause, even when on network time. During a start it stays out,
    // since a new request number would discard the answer the start waits for.
    if (!paused || starting_) return;
    Fetch(false);
}

void TimerCore::AddTimerElement(ITimerElement* timerElement) {
    if (!timerElement) return;
    if (std::find(timerElements.begin(), timerElements.end(), timerElement) == timerElements.end())
        timerElements.push_back(timerElement);
}

void TimerCore::RemoveTimerElement(ITimerElement* timerElement) { std::erase(timerElements, timerElement); }

void TimerCore::OnDestroy() { RemoveAllTimerElements(); }
