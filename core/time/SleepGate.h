#pragma once
// What the clock holds of the bed: the flag it clears while the evening's
// night transition runs.
class SleepGate {
public:
    virtual ~SleepGate() = default;
    bool _canSleepNightCycle = true;
};
