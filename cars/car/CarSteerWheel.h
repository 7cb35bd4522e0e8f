#pragma once
// The driver's hands on the wheel, one reaching back while reversing, and the
// gear-lever move on every shift.
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class ICarController;

class CarSteerWheel : public engine::Behaviour {
public:
    void Init(engine::GameObject* driverFigure, ICarController* controller);
    void Gear(int gear, bool up);
    // Puts two hand transforms on the wheel poses.
    void DefaultTest(engine::Transform* l, engine::Transform* r);
    bool IsDriverRight() const { return isDriverRight; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Transform> left, right;  // hand poses on the wheel
    engine::Ref<engine::Transform> leftHand, rightHand, hornPosition, hornPosition1, gearPosition,
        rightBackPosition;
    bool isHorn = false;
    bool isGear = false;
    bool isDriverRight = false;
    ICarController* carController = nullptr;
    std::shared_ptr<engine::RoutineState> s;  // running gear-shift move

    static constexpr float kReachTime = 0.2f;  // s
    static constexpr float kHoldTime = 0.3f;   // s
    static constexpr float kBackTime = 0.3f;   // s

private:
    void Subscribe(bool on);
    bool _subscribed = false;
};
