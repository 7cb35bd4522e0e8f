/*
 * Runs an office worker as a loop of three states. Idle walks him to his resting point and waits,
 * Trash carries pieces to the box one by one, and Wash cleans the office's parked cars; Trash
 * leads on to Wash only when that skill is learned, otherwise back to Idle. The states share the
 * walking helpers of Employee: MoveToPoint starts a walk, InDis and WalkEnded tell when it is
 * over, and StopMove ends it. Update measures the walk's progress before it ticks the current
 * state, and Start must build the states before any can be set.
 */
#include "office/Employee.h"

#include <algorithm>
#include <limits>

#include "base/hub/HubCommands.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarStateMachine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "office/Office.h"
#include "model/progression/Skill.h"
#include "ui/inventory/Trash.h"

namespace {
using ID = IEmployeeState::EmployeeStateID;

const char* IdName(ID id) {
    switch (id) {
        case ID::Idle: return "Idle";
        case ID::Trash: return "Trash";
        case ID::Wash: return "Wash";
    }
    return "Unknown";
}

// Together they cover from 2 m above the point down to 13 m below it (15 - 2).
constexpr float kRayUp = 2.0f;      // m above the point the floor ray starts
constexpr float kRayLength = 15.0f;  // m it reaches down
}  // namespace

void EmployeeStateMachine::SetState(IEmployeeState* state) {
    // Stored before the base call, because entering a state can itself switch to another, as Trash
    // does when there is no trash. Stored afterwards, the outer id would overwrite the inner one.
    // A null state leaves the last id in place.
    if (state) currentStateID = state->CurrentStateID();
    BaseStateMachine::SetState(state);
}

// ---- Employee ----

void Employee::Start() {
    if (!dataContainer && engine::Resources::Exists(DataContainer::kResourcePath))
        dataContainer = engine::Resources::Load<DataContainer>(DataContainer::kResourcePath);
    // Overwrites the whole of employeeData, so the skillWalkSpeed that StartDay writes lasts only
    // when StartDay runs after this.
    if (dataContainer) employeeData = dataContainer->employeeConfig;
    if (!nav) nav = gameObject()->GetComponent<engine::NavMeshAgent>();
    if (!office && EventManager::OfficeEvents.Office.IsSet()) office = EventManager::OfficeEvents.Office();
    States[ID::Idle] = std::make_unique<EmployeeIdleState>(this);
    States[ID::Trash] = std::make_unique<EmployeeTrashState>(this);
    States[ID::Wash] = std::make_unique<EmployeeWashState>(this);
    SetState(ID::Idle);
}

void Employee::Update() {
    // How long a walking agent has made no way (blocked against the mesh's edge).
    const engine::Vector3 at = transform()->position();
    // kStuckStep is compared with the way made since the last Update, not per second. A single
    // longer step, a lost path or a disabled agent sets the timer back to zero.
    if (nav && nav->enabled() && nav->hasPath() && engine::Vector3::Distance(at, lastPos_) < kStuckStep)
        stillTime_ += engine::Time::deltaTime;
    else
        stillTime_ = 0.0f;
    lastPos_ = at;
    employeeStateMachine.Tick();
}

void Employee::SetState(ID id) {
    auto it = States.find(id);
    // An unknown id is logged and the current state simply goes on.
    if (it == States.end() || !it->second) {
        engine::Debug::LogError(std::string("State not found: ") + IdName(id));
        return;
    }
    employeeStateMachine.SetState(it->second.get());
}

void Employee::StartDay() {
    if (!nav) nav = gameObject()->GetComponent<engine::NavMeshAgent>();
    if (Learned(walkSpeedSkill)) employeeData.skillWalkSpeed = kLearnedWalkSpeed;
}

// A skill that is not assigned counts as not learned, so callers need no null check and fall back
// to the basic speed, tool or state.
bool Employee::Learned(const std::shared_ptr<Skill>& skill) { return skill && !skill->isLock; }

std::vector<TrashObj*> Employee::FindTrash() {
    std::vector<TrashObj*> out;
    for (TrashObj* piece : engine::FindObjectsOfType<TrashObj>())
        if (!piece->gameObject()->IsDestroying()) out.push_back(piece);
    return out;
}

bool Employee::InDis(const engine::Vector3& position, float distance) const {
    const engine::Vector3 me = transform()->position();
    // Height is ignored, so a target above or below him can still be in reach. The limit itself is
    // outside: offsets of 3 and 4 with distance 5 give 25 < 25, which is false.
    const float dx = me.x - position.x, dz = me.z - position.z;
    return dx * dx + dz * dz < distance * distance;
}

float Employee::WalkSpeed() const {
    return Learned(walkSpeedSkill) ? employeeData.skillWalkSpeed : employeeData.defWalkSpeed;
}

bool Employee::MoveToPoint(engine::Transform* point) {
    // With no point to go to he is also stopped, so an earlier walk does not run on.
    return point ? MoveToPoint(point->position()) : (StopMove(), false);
}

bool Employee::MoveToPoint(const engine::Vector3& point) {
    SetAnimBool("Walk", true);
    if (nav) {
        // StopMove leaves the agent disabled, so it has to be switched on again before it is given
        // a speed and a destination.
        nav->SetEnabled(true);
        nav->speed = WalkSpeed();
    }
    engine::Vector3 destination = point;
    engine::RaycastHit hit;
    // The lookup is clamped at 0 because shifting by a negative number is undefined. An unknown
    // layer name then means layer 0, mask 1.
    const int defaultMask = 1 << std::max(0, engine::LayerMask::NameToLayer("Default"));
    // Looks for office floor under the point and walks to the spot hit, so a target above the
    // floor still gives a destination on it. Without a hit on something tagged "Office" the point
    // is used unchanged.
    if (engine::Physics::Raycast(point + engine::Vector3(0, kRayUp, 0), engine::Vector3(0, -1, 0), hit, kRayLength,
                                 defaultMask) &&
        hit.collider && hit.collider->gameObject()->tag == "Office")
        destination = hit.point;
    // On failure the walk animation and agent are switched off again. The states take false as
    // "act from here": Idle glides to its point, Trash picks up at once, Wash starts washing.
    if (!nav || !nav->SetDestination(destination)) {
        StopMove();
        engine::Debug::LogWarning("Employee: setting the destination failed");
        return false;
    }
    return true;
}

// True when the path is gone or he has stood still for kStuckSeconds. Without an enabled agent it
// is false, so after StopMove it cannot report an end.
bool Employee::WalkEnded() const { return nav && nav->enabled() && (!nav->hasPath() || stillTime_ >= kStuckSeconds); }

void Employee::StopMove() {
    // Cleared so that the next walk does not start with time left from a blocked one and end at
    // once.
    stillTime_ = 0.0f;
    SetAnimBool("Walk", false);
    if (nav) nav->SetEnabled(false);
}

float Employee::GetWashSpeed() const {
    return Learned(speedWashSkill) ? employeeData.washMachineSpeed : employeeData.spongeSpeed;
}

// The office's own cars standing in the yard. The yard's list is kept by its
// trigger volumes and can still hold a car that went away without leaving
// them, so only cars the office owns are taken from it.
std::vector<ICar*> Employee::CarsInOffice() const {
    std::vector<ICar*> out;
    if (!office) return out;
    // The pointers are only compared, not followed, since a stale yard entry may point to a car
    // that no longer exists.
    for (ICar* car : office->carsInOffice)
        if (std::find(office->allCars.begin(), office->allCars.end(), car) != office->allCars.end()) out.push_back(car);
    return out;
}

void Employee::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void Employee::SetAnimTrigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

// ---- Idle ----

void EmployeeIdleState::OnEnter() {
    engine::Transform* point = _employee->idlePoint.get();
    // Without a point, or when already close to it, he counts as arrived and is not moved; the
    // idle timer can start with the next tick.
    if (!point || _employee->InDis(point->position(), kEnterReach)) {
        Arrive(false);
        return;
    }
    if (!_employee->MoveToPoint(point)) Arrive(true);
}

void EmployeeIdleState::Arrive(bool settle) {
    _arrived = true;
    // The agent is switched off before the tweens below, since an active agent would steer the
    // same transform against them.
    _employee->StopMove();
    engine::Transform* point = _employee->idlePoint.get();
    if (!settle || !point) return;
    engine::Transform* me = _employee->transform();
    engine::Tweens::Move(me, point->position(), kSettleSeconds);
    engine::Tweens::Rotate(me, point->rotation(), kSettleSeconds);
}

void EmployeeIdleState::OnTick() {
    if (!_arrived) {
        engine::Transform* point = _employee->idlePoint.get();
        if (!point || _employee->InDis(point->position(), kWalkReach)) Arrive(true);
        // An agent that stops short (its stopping distance, a corner of the mesh) counts as there too.
        else if (_employee->WalkEnded())
            Arrive(true);
    }
    // Tested again rather than with an else, so the tick in which he arrives already counts
    // towards the idle time.
    if (!_arrived) return;
    _idleTimer += engine::Time::deltaTime;
    // Goes to Trash without looking whether there is any; that state passes on by itself when it
    // finds none.
    if (_idleTimer >= kIdleTime) _employee->SetState(EmployeeStateID::Trash);
}

void EmployeeIdleState::OnExit() {
    // The state object is reused for each visit, so both values must be back at their start before
    // the next one.
    _arrived = false;
    _idleTimer = 0.0f;
}

// ---- Trash ----

EmployeeTrashState::~EmployeeTrashState() {
    // The pending callback captures this and would otherwise run on a destroyed state.
    if (_delayedCall.IsActive()) _delayedCall.Kill();
}

void EmployeeTrashState::OnEnter() {
    _trashList.clear();
    // A snapshot taken on entry: trash dropped later waits for the next visit. References are
    // stored instead of plain pointers so that OnTick can notice pieces destroyed meanwhile.
    for (TrashObj* piece : Employee::FindTrash()) _trashList.emplace_back(piece);
    if (_trashList.empty()) End();
}

void EmployeeTrashState::End() {
    _employee->SetState(Employee::Learned(_employee->washSkill) ? EmployeeStateID::Wash : EmployeeStateID::Idle);
}

void EmployeeTrashState::OnTick() {
    // During the pick-up pause nothing is decided; AfterPause starts the next step.
    if (_pausing) return;
    if (!_targetTrash && !_carryTrash) {
        float best = std::numeric_limits<float>::max();
        const engine::Vector3 me = _employee->transform()->position();
        for (auto& piece : _trashList) {
            // Destroyed pieces, and pieces someone else has taken meanwhile, are skipped.
            if (!piece || piece->gameObject()->IsDestroying() || !piece->isInteractable) continue;
            const float d = engine::Vector3::Distance(piece->transform()->position(), me);
            // Keeps the nearest so far: with pieces at 6 m and then 4 m, the first is set and then
            // replaced by the second.
            if (d < best) best = d, _targetTrash = piece;
        }
        if (!_targetTrash) {
            End();
            return;
        }
        if (!_employee->MoveToPoint(_targetTrash->transform())) {
            PickUp();
            return;
        }
    }
    if (_targetTrash) {
        if (!_targetTrash->isInteractable || _targetTrash->gameObject()->IsDestroying()) {
            _targetTrash = nullptr;  // the player took it first
            return;
        }
        // Measured to the agent's destination and not to the piece, because MoveToPoint may have
        // moved the goal to the floor point under it.
        const engine::Vector3 goal = _employee->nav ? _employee->nav->destination() : _targetTrash->transform()->position();
        // A path that ends short of the piece (the mesh does not reach it) ends where he stops.
        if (_employee->InDis(goal, kReach) || _employee->WalkEnded()) PickUp();
        return;
    }
    if (_carryTrash && _employee->trashBox &&
        (_employee->InDis(_employee->trashBox->transform()->position(), kReach) || _employee->WalkEnded()))
        Throw();
}

void EmployeeTrashState::PickUp() {
    _employee->SetAnimTrigger("TrashTake");
    _carryTrash = _targetTrash;
    if (_carryTrash) _carryTrash->SetupCarry(_employee->handPos ? _employee->handPos.get() : _employee->transform());
    // Taken off the list now, so that the search after the throw cannot choose the same piece
    // again.
    std::erase_if(_trashList, [this](const engine::Ref<TrashObj>& p) { return p.get() == _carryTrash.get(); });
    _targetTrash = nullptr;
    _employee->StopMove();
    _pausing = true;
    // The handle is kept so that OnExit and the destructor can cancel the call.
    _delayedCall = engine::Tweens::DelayedCall(kPickUpPause, [this] { AfterPause(); }, true);
}

void EmployeeTrashState::AfterPause() {
    _pausing = false;
    // With no box, or no way to it, he throws from where he stands instead of waiting for an
    // arrival that would not come.
    if (!_employee->trashBox || !_employee->MoveToPoint(_employee->trashBox->transform())) Throw();
}

void EmployeeTrashState::Throw() {
    _employee->SetAnimTrigger("TrashThrow");
    if (_employee->trashBox && _carryTrash) {
        _employee->trashBox->ThrowTrash(_carryTrash.get());
    } else if (_carryTrash) {
        // No box to throw into: the piece goes all the same, so the yard still counts clean.
        engine::Destroy(_carryTrash->gameObject());
        if (EventManager::ControlTrash.IsSet()) EventManager::ControlTrash.Invoke();
    }
    // With neither a target nor a carried piece, the next OnTick searches the list again or ends
    // the state.
    _carryTrash = nullptr;
}

void EmployeeTrashState::OnExit() {
    // Otherwise AfterPause would fire during the next state and send him off to the box.
    if (_delayedCall.IsActive()) _delayedCall.Kill();
    _pausing = false;
    _targetTrash = nullptr;
}

// ---- Wash ----

bool EmployeeWashState::Washable(const ICar* car) {
    if (!car) return false;
    const ::CarStateMachine* states = car->CarStateMachine();
    const ::CarContainer* container = car->CarContainer();
    // The && chain stops at the first missing part, so a car lacking either component is simply
    // not washable. A car that becomes clean also turns false here, which is how OnTick learns
    // that the job is done.
    return states && states->inGarage && !states->IsDrive() && container && container->carDirtSystem.Washable();
}

void EmployeeWashState::OnEnter() {
    _carList.clear();
    _targetCar = nullptr;
    for (ICar* car : _employee->CarsInOffice())
        if (Washable(car)) _carList.push_back(car);
    if (_carList.empty()) {
        _employee->SetState(EmployeeStateID::Idle);
        return;
    }
    // Fixed for the whole visit: a speed skill learned meanwhile changes the tool at the next
    // SetWashItem, but the speed only on the next entry.
    washSpeed = _employee->GetWashSpeed() * kStrength;
}

void EmployeeWashState::OnTick() {
    if (!_targetCar) {
        SetWashItem(false);
        // Cars that left the office list meanwhile (sold, destroyed) are not looked at.
        const std::vector<ICar*> inside = _employee->CarsInOffice();
        float best = std::numeric_limits<float>::max();
        const engine::Vector3 me = _employee->transform()->position();
        for (ICar* car : _carList) {
            // The order of the tests matters: Washable follows the pointer, so membership in the
            // current list must be settled first.
            if (std::find(inside.begin(), inside.end(), car) == inside.end() || !Washable(car)) continue;
            const float d = engine::Vector3::Distance(car->GetTransform()->position(), me);
            if (d < best) best = d, _targetCar = car;
        }
        if (!_targetCar) {
            _employee->SetState(EmployeeStateID::Idle);
            return;
        }
        if (!_employee->MoveToPoint(_targetCar->GetTransform())) {
            _employee->StopMove();
            _arrived = true;
            SetWashItem(true);
        }
    } else {
        const std::vector<ICar*> inside = _employee->CarsInOffice();
        // Checked again on every tick with a target, in the same order. A car that left, drove off
        // or is clean is let go, and the next tick picks another or returns to Idle.
        if (std::find(inside.begin(), inside.end(), _targetCar) == inside.end() || !Washable(_targetCar)) {
            _targetCar = nullptr;
            _arrived = false;
            return;
        }
        if (!_arrived) {
            const engine::Vector3 goal =
                _employee->nav ? _employee->nav->destination() : _targetCar->GetTransform()->position();
            if (_employee->InDis(goal, kReach) || _employee->WalkEnded()) {
                _employee->StopMove();
                _arrived = true;
                SetWashItem(true);
            }
        }
    }
    // Both ways to get here have passed Washable in this same tick, so the container is known to
    // exist. Washing starts in the tick of arrival.
    if (_arrived && _targetCar) _targetCar->CarContainer()->carDirtSystem.RemoveDirty(washSpeed);
}

void EmployeeWashState::SetWashItem(bool show) {
    // At most one tool shows: with the skill learned, show gives machine on and sponge off, and
    // without it the reverse. Both are set on each call, so a tool change leaves no old one
    // behind.
    const bool machine = Employee::Learned(_employee->speedWashSkill);
    if (_employee->washMachineObj) _employee->washMachineObj->SetActive(show && machine);
    if (_employee->spongeObj) _employee->spongeObj->SetActive(show && !machine);
    _employee->SetAnimBool("WashMachine", show && machine);
    _employee->SetAnimBool("Sponge", show && !machine);
}

void EmployeeWashState::OnExit() {
    // Puts the tool away and ends its animation. _carList may keep old pointers, but OnEnter
    // clears it before it is used again.
    SetWashItem(false);
    _targetCar = nullptr;
    _arrived = false;
}
