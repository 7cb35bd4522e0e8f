#pragma once
// Experience for passing traffic closely at speed, unless the car touched
// traffic in the last half second.
#include <string>

#include "engine/core/Object.h"

class ICarController;

class CarXpEarnController : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void GetXp();
    void SetCrashFalse() { _crash = false; }

    std::string _xpEarn = "XpEarn";
    std::string _trafficCar = "Traffic";
    bool _crash = false;
    ICarController* _carController = nullptr;

    static constexpr float kMinSpeed = 80.0f;     // km/h
    static constexpr float kCrashWindow = 0.5f;   // s
};
