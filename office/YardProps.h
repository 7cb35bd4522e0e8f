#pragma once
// The yard's moving fixtures: a garage door that rises over a car, a
// turntable that turns the car standing on it, and a roller window that
// follows the office's opening unless a car stands in its way. None saves.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "services/CarAreaBase.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

class OfficeGarageDoorController : public engine::MonoBehaviour {
public:
    static constexpr float kCheckEvery = 1.0f;  // s of game time
    static constexpr float kOpenHeight = 4.0f;  // m, local height of the raised leaf

    engine::Ref<engine::Transform> garageDoor;
    engine::Ref<engine::AudioSource> doorSource;
    float doorMoveTime = 2.5f;
    engine::Vector3 boxHalfExtents{2, 2, 2};
    engine::Vector3 boxOffset{0, 0, 0};
    int carLayer = 0;
    bool isCarInside = false;
    engine::TweenHandle tween;

    void Update() override;
    void OnDisable() override;

    void PeriodicCheck();
    bool CheckForCarOverlap() const;
    void OpenDoor() { StartDoorTween(kOpenHeight); }
    void CloseDoor() { StartDoorTween(0.0f); }
    void StartDoorTween(float height);

private:
    float sinceCheck_ = -1.0f;  // below zero: check on the next frame
};

class OfficePlatformController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> platformMesh;
    float rotationSpeed = 20.0f;  // degrees per second
    engine::Vector3 rotationCenterOffset;
    CarRef carTrigger;  // the car held on the platform
    bool isCarOnPlatform = false;

    void Update() override;
    void OnDisable() override { Release(); }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void Release();
    // The held car's colliders now inside: a car has several, and it has
    // left only when the last of them has.
    std::vector<engine::Collider*> inside_;
};

class OfficeWindowController : public engine::MonoBehaviour {
public:
    static constexpr const char* WINDOW_CANT_MOVE = "roller_cant_move";
    static constexpr float kRayLength = 7.0f;     // m
    static constexpr float kToastSeconds = 3.0f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> scaleCube;
    engine::Ref<engine::AudioSource> doorSource;
    int carLayer = 0;
    float fullDuration = 5.0f;
    engine::TweenHandle currentTween;
    float openCloseValue = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool ControlWindowArea() const;
    void OnOfficeDoorOpen(bool open);
    void ToggleWindow(bool open);
    void SetOpenCloseSmooth(float target, float duration);
    void UpdateScaleCube();

private:
    void Show(float value);
};

// The car a collider belongs to, when it is a car's own trigger or a solid
// part of a car; none for a car's aim and door volumes.
ICar* CarOfCollider(engine::Collider* other);
