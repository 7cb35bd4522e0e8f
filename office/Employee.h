#pragma once
// The hired employee: rests at his idle point, carries every piece of trash
// to the office trash box, and washes the dirty cars standing in the yard once
// the wash skill is learned; then rests again, without end.
#include <map>
#include <memory>
#include <vector>

#include "base/bases/BaseStateMachine.h"
#include "base/bases/BaseStateMachineMonoBehavior.h"
#include "base/bases/IState.h"
#include "core/economy/DataContainer.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class Employee;
class ICar;
class Office;
class Skill;
class TrashBox;
class TrashObj;
namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class IEmployeeState : public IState {
public:
    enum class EmployeeStateID { Idle = 0, Trash = 1, Wash = 2 };
    virtual EmployeeStateID CurrentStateID() const = 0;
};

class EmployeeStateMachine : public BaseStateMachine {
public:
    IEmployeeState::EmployeeStateID currentStateID = IEmployeeState::EmployeeStateID::Idle;
    void SetState(IEmployeeState* state);
    using BaseStateMachine::Tick;
};

class EmployeeIdleState : public IEmployeeState {
public:
    static constexpr float kIdleTime = 5.0f;        // s of rest
    static constexpr float kEnterReach = 0.15f;     // m that count as there on entry
    static constexpr float kWalkReach = 0.02f;      // m that count as there while walking
    static constexpr float kSettleSeconds = 0.1f;   // s of the last slide onto the point

    explicit EmployeeIdleState(Employee* e) : _employee(e) {}
    EmployeeStateID CurrentStateID() const override { return EmployeeStateID::Idle; }
    void OnEnter() override;
    void OnTick() override;
    void OnExit() override;

    float _idleTimer = 0.0f;
    bool _arrived = false;

private:
    void Arrive(bool settle);
    Employee* _employee;
};

class EmployeeTrashState : public IEmployeeState {
public:
    static constexpr float kReach = 1.0f;        // m to the piece and to the box
    static constexpr float kPickUpPause = 1.2f;  // s of real time after a pick-up

    explicit EmployeeTrashState(Employee* e) : _employee(e) {}
    ~EmployeeTrashState() override;
    EmployeeStateID CurrentStateID() const override { return EmployeeStateID::Trash; }
    void OnEnter() override;
    void OnTick() override;
    void OnExit() override;

    std::vector<engine::Ref<TrashObj>> _trashList;
    engine::Ref<TrashObj> _targetTrash;
    engine::Ref<TrashObj> _carryTrash;
    bool _pausing = false;

private:
    void PickUp();
    void AfterPause();
    void Throw();
    void End();
    Employee* _employee;
    engine::Tween _delayedCall;
};

class EmployeeWashState : public IEmployeeState {
public:
    static constexpr float kReach = 2.5f;        // m from the car where he washes
    static constexpr float kStrength = 0.03f;    // of the tool's speed, per frame

    explicit EmployeeWashState(Employee* e) : _employee(e) {}
    EmployeeStateID CurrentStateID() const override { return EmployeeStateID::Wash; }
    void OnEnter() override;
    void OnTick() override;
    void OnExit() override;

    // Stands in the office, is not driven and has dirt left.
    static bool Washable(const ICar* car);

    std::vector<ICar*> _carList;
    ICar* _targetCar = nullptr;
    float washSpeed = 0.0f;
    bool _arrived = false;

private:
    void SetWashItem(bool show);
    Employee* _employee;
};

class Employee : public BaseStateMachineMonoBehavior {
public:
    static constexpr float kLearnedWalkSpeed = 2.5f;  // m/s from the first morning with the skill
    static constexpr float kStuckStep = 0.001f;       // m a frame that counts as no way made
    static constexpr float kStuckSeconds = 1.5f;      // s without way that end a walk

    engine::Ref<engine::Animator> anim;
    std::shared_ptr<DataContainer> dataContainer;
    Office* office = nullptr;
    engine::Ref<engine::NavMeshAgent> nav;
    DataContainer::EmployeeConfig employeeData;
    std::shared_ptr<Skill> walkSpeedSkill, speedWashSkill, washSkill;
    engine::Ref<engine::Transform> handPos;
    engine::Ref<engine::GameObject> spongeObj, washMachineObj;
    engine::Ref<TrashBox> trashBox;
    engine::Ref<engine::Transform> idlePoint;
    EmployeeStateMachine employeeStateMachine;
    std::map<IEmployeeState::EmployeeStateID, std::unique_ptr<IEmployeeState>> States;

    void Start() override;
    void Update() override;
    void SetState(IEmployeeState::EmployeeStateID id);
    void StartDay();
    static std::vector<TrashObj*> FindTrash();
    bool InDis(const engine::Vector3& position, float distance) const;
    bool MoveToPoint(engine::Transform* point);
    bool MoveToPoint(const engine::Vector3& point);
    void StopMove();
    // The agent walks no more: at the end of its path, or of the part of it the mesh allows.
    bool WalkEnded() const;
    float GetWashSpeed() const;
    float WalkSpeed() const;
    IEmployeeState::EmployeeStateID CurrentState() const { return employeeStateMachine.currentStateID; }
    // The cars standing in the office (the office's list, or none).
    std::vector<ICar*> CarsInOffice() const;
    static bool Learned(const std::shared_ptr<Skill>& skill);
    void SetAnimBool(const char* name, bool value);
    void SetAnimTrigger(const char* name);

private:
    engine::Vector3 lastPos_;
    float stillTime_ = 0.0f;
};
