#pragma once
#include "base/save/DateTime.h"

// A real-time timer ticked by TimerCore after every frame. Elements register
// when enabled and must unregister when disabled or destroyed.
class ITimerElement {
public:
    virtual ~ITimerElement() = default;
    virtual void InitializeTimer() = 0;
    virtual void SetNow(DateTime value) = 0;
    virtual void UpdateTimer(DateTime now) = 0;
    virtual void AddTimerElement() = 0;
    virtual void RemoveTimerElement() = 0;
};
