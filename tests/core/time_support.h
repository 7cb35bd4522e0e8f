/*
 * Supplies a clock object and recording listeners for the calendar tests; a listener hears nothing
 * until the test registers it with the clock, since making one only creates the object and its
 * component.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "core/time/ITimeControl.h"
#include "core/time/TimeManager.h"
#include "engine/core/Object.h"

namespace calendar_test {

// A calendar listener that records its notices (and may fail on purpose).
class RecordingListener : public engine::MonoBehaviour, public ITimeControl {
public:
    std::string name = "Listener";
    bool day = true, night = true, sleep = true, initMe = true;
    bool throws = false;
    std::vector<TimeManager::DayInfo> notices;

    std::string Name() const override { return name; }
    bool CheckDay() const override { return day; }
    bool CheckNight() const override { return night; }
    bool CheckSleep() const override { return sleep; }
    bool InitMe() const override { return initMe; }
    void TimeControl(TimeManager::DayInfo info) override {
        // Recorded before the throw, so the notice of a failing listener still counts.
        notices.push_back(info);
        if (throws) throw std::runtime_error("boom");
    }
    int Count(TimeManager::DayInfo::InfoType type) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& i : notices) n += i.infoType == type;
        return n;
    }
};

inline TimeManager* MakeClock() {
    auto* go = engine::CreateGameObject("Time");
    go->tag = "Time";
    return go->AddComponent<TimeManager>();
}

// Another listener type can be given for L if it is a component with a name that takes a string.
template <class L = RecordingListener>
L* MakeListener(const std::string& name) {
    auto* l = engine::CreateGameObject(name)->AddComponent<L>();
    l->name = name;
    return l;
}

}  // namespace calendar_test
