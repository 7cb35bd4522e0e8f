#pragma once
// The put-away and take-out move of a hand object: it slides down out of
// view and back up to its rest pose.
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class HandItem : public engine::MonoBehaviour {
public:
    static constexpr float kDrop = 0.35f;  // m below the rest pose when put away
    engine::Vector3 restPosition;          // local, m
    bool restTaken = false;

    void Awake() override;
    void OnEnable() override;  // slides in
    void Out(float seconds);   // slides out
};
