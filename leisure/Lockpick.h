#pragma once
// The thief-and-police side game of the yard: picking a lock with a pick
// turned by the pointer, a guard walking his round who times how long he sees
// the player, and an officer who hands over a newspaper and dissolves away.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "ui/interaction/IInteractable.h"

class ICar;
class PlayerInventory;

class LockpickController : public engine::MonoBehaviour {
public:
    static constexpr float kBringSeconds = 0.3f, kPressSeconds = 0.15f, kBackSeconds = 0.25f;
    engine::Ref<engine::Animator> lockAnim;
    engine::Vector3 mousePos, parentPos;
    bool isController = false;
    bool isWaitLockPick = false;
    float LockpickHealth = 2.0f;  // s of pressing at a wrong angle a pick survives
    int AngleValue = 20;          // degrees: width of the opening range
    float minValue = 0, maxValue = 0;
    float tmpHealth = 0;
    float angleValue = 0;
    bool isPressing = false;
    bool trying = false;
    bool isFoundRight = false;
    bool isInLock = false;
    engine::Ref<engine::Transform> lockPickRotater;
    engine::Ref<engine::Transform> lockPick;
    engine::Ref<engine::GameObject> lockPickBody;
    engine::Ref<engine::Transform> waitLockPickPos, defaultLockPickPos, pressLockPickPos;
    std::vector<engine::Ref<engine::GameObject>> lockPickRagdoll;
    engine::Tween tween;
    float tmpRotateValue = 0;
    float foundRightTime = 1.0f;  // s inside the range that open the lock
    float foundRightTmpTime = 0;
    ICar* car = nullptr;
    engine::Ref<PlayerInventory> inventory;
    engine::Camera* cam = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ResetLockPick();
    void NewLockPick();
    void StartLockPick();
    void Controller();
    void Trying();
    void Success();
    void Fail();
    void SetCar(ICar* c) { car = c; }

    // The opening range for a drawn start `a` and width `width` (degrees).
    static engine::Vector2 RangeFor(int a, int width);
    // The pick's angle about its z axis, 0 to 360.
    float PickAngle() const;
    void SetPickAngle(float degrees);

private:
    void MovePick(engine::Transform* to, float seconds, bool thenInLock);
};

// A locked car's door: E at it takes out a lock pick (when the player has one).
class CarLock : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    ICar* car = nullptr;  // the car behind the lock, when it is one with a record
    engine::Ref<LockpickController> lockpick;

    InteractID Interact_ID() const override { return InteractID::Thief; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};

class ThiefPolice : public engine::MonoBehaviour {
public:
    static constexpr float kReach = 0.3f;  // m from a waypoint that counts as there
    engine::Ref<engine::Transform> path;
    engine::Ref<engine::Transform> currentPoint;
    int pathID = 0;
    engine::Ref<engine::Transform> player;
    float angle = 0;
    float seeAngleRatio = 45;  // degrees either side of the facing
    float dis = 0;
    float seeDistance = 12;
    bool inRange = false;
    bool isSee = false;
    float speed = 1.5f;
    float rotateSpeed = 5;  // kept for the scene; not read
    float seeTime = 0;
    float seeMaxTime = 3;
    engine::Ref<engine::Transform> rayPoint;

    void Start() override;
    void Update() override;
    engine::Transform* FindNewPoint();
    // The view cone's edges for a development view: (left end, right end).
    std::pair<engine::Vector3, engine::Vector3> ConeEnds() const;

    // Degrees between two directions, 0 when either is (nearly) nothing.
    static float AngleBetween(const engine::Vector3& a, const engine::Vector3& b);

private:
    void Face(const engine::Vector3& at);
};

class Police : public engine::MonoBehaviour, public IInteractable {
public:
    static constexpr float kShown = 3.0f, kGone = -2.0f, kDissolveSeconds = 2.0f;
    bool isInteractable = true;
    InteractID interactID = InteractID::Talk;
    std::string carName;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::string shader;  // kept for the scene; not read
    float materialValue = kShown;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void Init(const std::string& name);
    void GoClose();
    void UpdateMaterial();

private:
    engine::Tween dissolve_;
};
