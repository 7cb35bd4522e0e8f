#pragma once
// A small camera family for cars beside the driving rig's camera: a base with
// a noise shake (damage, engine start), first-person mouse look, an orbit with
// zoom, a smooth follow camera, and a free orbit not tied to a car.
#include <memory>

#include "model/cars/ICar.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace VQ {

// Turns its object by smooth noise: amplitude in tenths of a degree, frequency a rate factor.
class CameraNoise : public engine::Behaviour {
public:
    float AmplitudeGain = 0.5f;
    float FrequencyGain = 0.3f;
    float phase = 0;  // s of noise time
    static engine::Vector3 Offset(float phase, float amplitude);  // degrees
    void LateUpdate() override;
};

class CarCam : public engine::Behaviour {
public:
    bool isOutCam = false;
    float speed = 0;
    float defAmplitude = 0.5f, defFrenquency = 0.3f;
    float damageAmplitude = 7, damageFrenquency = 7, damageDur = 0.3f;
    bool isDamage = false;
    float speedAmplitude = 1, speedFrenquency = 1;
    float startAmplitude = 0.5f, startFrenquency = 0.3f, startDuration = 0.3f;
    bool isStarting = false;
    engine::Ref<engine::Camera> cam;
    engine::Ref<CameraNoise> perlin;

    virtual void Init(ICar* car);
    void Shake();
    void StartEngine();
    ICar* car() const { return carOwner_ ? car_ : nullptr; }
    engine::Transform* CarTransform() const;

protected:
    engine::Coroutine NoiseRoutine(float amplitude, float frequency, float hold, bool CarCam::*flag);

private:
    ICar* car_ = nullptr;
    engine::Ref<engine::Behaviour> carOwner_;
    std::shared_ptr<engine::RoutineState> routine_;
};

class FPS_Cam : public CarCam {
public:
    float sensitivity = 2, smoothing = 1.5f;
    engine::Vector2 xMinMax{-90, 90}, yMinMax{-30, 30};  // degrees of yaw and pitch
    void Init(ICar* car) override;
    void Update() override;
    engine::Vector2 velocity, frameVelocity;
};

class TPSCam_Rotatable : public CarCam {
public:
    engine::Vector3 defRotation;  // degrees
    float rotateSpeed = 5;
    engine::Vector2 xLimit{-10, 60};
    float zoomSpeed = 5, defZoom = 6;
    engine::Vector2 zoomLimit{-12, -3};
    engine::Ref<engine::Transform> zoomCam;
    engine::Vector3 offest;
    float curZoom = 0;
    void Init(ICar* car) override;
    void LateUpdate() override;
};

class NewCameraFollowPlayer : public CarCam {
public:
    engine::Vector3 offest;
    float distance = 6.4f, currentDistance = 6.4f, height = 1.4f;
    float rotationDamping = 3, heightDamping = 2, zoomRatio = 0.5f;
    float defaultFOV = 60, maxFOV = 60;
    float hitCamSpeed = 5;
    int layer = 1;  // obstacles
    float rotateSpeed = 5;
    bool isClick = false;
    engine::Vector3 rotationVector;
    void Init(ICar* car) override;
    void Close();
    void LateUpdate() override;
    void FixedUpdate() override;
};

// A free orbit camera (no car).
class TPS_Cam : public engine::Behaviour {
public:
    engine::Vector3 defRotation;
    float rotateSpeed = 5;
    engine::Vector2 xLimit{-10, 60};
    float zoomSpeed = 5, defZoom = 6, curZoom = 0;
    engine::Vector2 zoomLimit{-12, -3};
    engine::Ref<engine::Transform> zoomCam;
    void OnEnable() override;
    void LateUpdate() override;
};

// Orbit step shared by the orbit cameras: pitch by the mouse's y within the limits, yaw by its x.
void OrbitStep(engine::Transform* t, float rotateSpeed, const engine::Vector2& xLimit, float dt);

}  // namespace VQ
