/*
 * Runs one customer from arrival to departure. Init ties him to a car and starts a walk; Walk and
 * SlideAndArrive bring him to the goal, and Arrive uses mainState to decide whether he now waits
 * or leaves. Meanwhile Update watches for a stuck walk and, at the car, for patience running out.
 * OnFree is the common way out: it takes him off the manager's list and sends him to the exit,
 * where Leave destroys him. CustomerWalkCycle only reads his state to swing the limbs.
 */
#include "trading/Customer.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "model/progression/Skill.h"
#include "ui/player/GameLayers.h"

namespace {
bool Learned(const std::shared_ptr<Skill>& s) { return s && !s->isLock; }

engine::Vector3 InsideUnitSphere() {
    // The ball fills about 52% of the cube the draws come from, so two passes are enough on
    // average.
    for (;;) {
        const engine::Vector3 v(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
        if (v.magnitude() <= 1.0f) return v;
    }
}
}  // namespace

void Customer::Init(CustomerManager* cm, const CustomerManager::CustomerData& record) {
    customerManager = cm;
    data = record;
    isInteractable = false;
    gameObject()->layer = GameLayers::Interact;
    if (auto* cc = data.car ? dynamic_cast<CarCustomerController*>(data.car->CarCustomerController()) : nullptr)
        cc->AddCustomer(this);
    if (!nav) nav = GetComponent<engine::NavMeshAgent>();
    // Set before the walk starts, because Arrive and Update read it to tell a walk to the car from
    // a walk to the exit.
    mainState = MainState::GoCar;
    const engine::Vector3 carAt =
        data.car && data.car->GetTransform() ? data.car->GetTransform()->position() : transform()->position();
    StartWalk(RandomNavmeshLocation(carAt, kCarRadius));
    // Integer upper bounds are exclusive: 3 or 4 refusals with the skill learned, 2 or 3 without.
    bargainMaxCount = Learned(angrySkill) ? engine::Random::Range(3, 5) : engine::Random::Range(2, 4);
    anim.speed = engine::Random::Range(0.7f, 1.4f);
}

engine::Vector3 Customer::RandomNavmeshLocation(const engine::Vector3& point, float radius) {
    // A spot inside a parked car (or behind its body from every side) leaves a
    // customer nobody can talk to: a few more draws for a clear one.
    engine::Vector3 first = point;
    bool found = false;
    for (int attempt = 0; attempt < kSpotTries; ++attempt) {
        const engine::Vector3 p = point + InsideUnitSphere() * radius;
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(p, hit, radius)) continue;
        // The first mesh point is kept as a last resort: a blocked spot near the car is still
        // better than the raw point, which may be off the mesh.
        if (!found) first = hit.position, found = true;
        if (SpotClear(hit.position)) return hit.position;
    }
    // A car squeezed in among others can leave every draw inside a body: walk
    // rings round it, nearest first, for a spot a player can reach and aim at.
    if (found) {
        // With the car radius of 3 m the rings lie at 0.75, 1.5, 2.25 and 3 m, 16 spots each, 22.5
        // degrees apart. The small tolerance keeps rounding from losing the outermost ring.
        for (float r = kRingStep; r <= radius + 1e-3f; r += kRingStep) {
            for (int k = 0; k < kRingSpots; ++k) {
                const float a = 6.2831853f * (float)k / (float)kRingSpots;
                const engine::Vector3 p = point + engine::Vector3(std::sin(a), 0.0f, std::cos(a)) * r;
                engine::NavMeshHit hit;
                if (engine::NavMesh::SamplePosition(p, hit, kRingStep) && SpotClear(hit.position)) return hit.position;
            }
        }
    }
    return first;
}

bool Customer::SpotClear(const engine::Vector3& at) {
    // Chest height, clear of the ground and kerbs; people and doors do not count.
    const int mask = engine::Physics::AllLayers & ~(1 << GameLayers::Interact) & ~(1 << GameLayers::Player);
    // The sphere spans 0.55 to 1.45 m above the spot. Triggers are ignored, since they are zones
    // and not solid bodies.
    return engine::Physics::OverlapSphere(at + engine::Vector3(0, 1.0f, 0), 0.45f, mask,
                                          engine::QueryTriggerInteraction::Ignore)
        .empty();
}

void Customer::GoPoint(const engine::Vector3& point) {
    // mainState is left as it is, so what happens on arrival still depends on the stage he was in.
    isInteractable = false;
    StartWalk(point);
}

void Customer::StartWalk(const engine::Vector3& goal) { StartCoroutine(Walk(goal)); }

// The goal is taken by value because the coroutine outlives the call; a reference to the caller's
// temporary would dangle after the first wait.
engine::Coroutine Customer::Walk(engine::Vector3 goal) {
    // Kept in a member so that Update can still slide a stuck customer onto it after this
    // coroutine has been stopped.
    goingPoint = goal;
    state = State::Move;
    if (nav) {
        nav->SetEnabled(true);
        nav->SetDestination(goal);
    }
    anim.move = true;
    // The stuck test measures from here on.
    lastPos = transform()->position();
    checkTime = engine::Time::time + 1.0f;
    stuckTestOn_ = true;
    while (engine::Vector3::Distance(transform()->position(), goal) > kArriveDistance) co_await engine::NextFrame();
    co_await SlideAndArrive();
}

engine::Coroutine Customer::SlideAndArrive() {
    // The stuck test goes off first, as a short slide could look like standing still. The agent is
    // disabled next so that it and the tween do not both move the transform.
    stuckTestOn_ = false;
    if (nav) nav->SetEnabled(false);
    if (slide_.IsActive()) slide_.Kill();
    slide_ = engine::Tweens::Move(transform(), goingPoint, kSlideSeconds);
    co_await engine::WaitForSeconds(kSlideSeconds);
    // Puts him exactly on the goal, even if the tween has not written its last step by now.
    transform()->SetPosition(goingPoint);
    Arrive();
}

void Customer::Arrive() {
    state = State::Idle;
    if (mainState == MainState::GoCar) {
        OnCar();
        // OnCar hands over to OnFree when there is no car, which sets GoExit. He is then removed
        // here instead of starting the walk to the exit.
        if (mainState == MainState::GoExit) Leave();  // no car to wait at
    } else if (mainState == MainState::GoExit) {
        Leave();
    }
}

void Customer::OnCar() {
    if (!data.car) {
        OnFree();
        return;
    }
    anim.move = false;
    isInteractable = true;
    mainState = MainState::OnCar;
    if (auto* t = data.car->GetTransform()) FaceTowards(t->position());
}

void Customer::FaceTowards(const engine::Vector3& target) {
    const engine::Vector3 me = transform()->position();
    // Half-way to the target at his own height: he turns about the vertical only.
    engine::Vector3 look = (me + target) * 0.5f;
    look.y = me.y;
    const engine::Vector3 dir = look - me;
    // A target straight above or at his own position gives no direction to normalise, so he keeps
    // his heading.
    if (dir.magnitude() < 1e-4f) return;
    if (turn_.IsActive()) turn_.Kill();
    turn_ = engine::Tweens::Rotate(transform(), engine::Quaternion::LookRotation(dir.normalized()), kTurnSeconds);
}

void Customer::OnInteract() {
    if (!isInteractable) return;
    // Update and OnNight read this flag to know that the talk must be ended before he goes.
    IsInteracting = true;
    if (EventManager::PlayerEvents.Player) FaceTowards(EventManager::PlayerEvents.Player->transform()->position());
    halfAngryTime = false;
    EventManager::UIEvents.OpenPanelEvent(hub::PanelID::SellCarPanel, PanelData(this));
    if (cam) cam->SetActive(true);
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager(); t && t->isTutorial) t->SetTutorialDialoguePanel();
}

void Customer::StopWalking() {
    // Stopping the coroutines also cancels a pending Arrive. The slide tween runs on its own and
    // has to be killed separately.
    StopAllCoroutines();
    if (slide_.IsActive()) slide_.Kill();
    if (nav) {
        nav->ResetPath();
        nav->SetEnabled(false);
    }
    stuckTestOn_ = false;
}

void Customer::OnFree() {
    IsInteracting = false;
    isInteractable = false;
    if (cam) cam->SetActive(false);
    // He leaves the list before he walks off, so the HUD marks can go out while he is still on his
    // way to the exit.
    if (customerManager) customerManager->RemoveCustomer(this);
    StopWalking();
    mainState = MainState::GoExit;
    if (!customerManager || !customerManager->exitPoint) {
        // Nowhere to walk to: gone at once.
        Leave();
        return;
    }
    anim.move = true;
    StartWalk(customerManager->exitPoint->position());
}

void Customer::OnNight() {
    // Tested before OnFree, which clears the flag.
    if (IsInteracting) EventManager::UIEvents.ToGame();
    OnFree();
}

void Customer::ExitTalking() {
    IsInteracting = false;
    if (cam) cam->SetActive(false);
}

void Customer::OnBuy() {
    isInteractable = false;
    engine::Destroy(gameObject());
}

void Customer::Leave() {
    isInteractable = false;
    StopWalking();
    // After OnFree he is already off the list and this removes nothing; it matters when Leave is
    // reached without it.
    if (customerManager) customerManager->RemoveCustomer(this);
    engine::Destroy(gameObject());
}

void Customer::OnDestroy() {
    // A tween left running would go on writing to the transform of a destroyed object.
    if (turn_.IsActive()) turn_.Kill();
    if (slide_.IsActive()) slide_.Kill();
}

void Customer::Update() {
    switch (mainState) {
        case MainState::GoCar:
        case MainState::GoExit: {
            if (!stuckTestOn_ || engine::Time::time <= checkTime) break;
            const engine::Vector3 p = transform()->position();
            // Progress is measured between tests at least a second apart: 0.3 m since the last one
            // counts as stuck. On the way to the car he is slid onto his spot, so the sale can
            // still happen; on the way out he is simply removed.
            if (engine::Vector3::Distance(p, lastPos) < kStuckMetres) {
                if (mainState == MainState::GoCar) {
                    StopWalking();
                    StartCoroutine(SlideAndArrive());
                } else {
                    Leave();
                }
            } else {
                lastPos = p;
                checkTime = engine::Time::time + 1.0f;
            }
            break;
        }
        case MainState::OnCar:
            // Patience also runs during the talk, so a long bargain can end with the customer
            // walking off.
            currentAngryTime += engine::Time::deltaTime;
            if (currentAngryTime > angryTime) {
                if (IsInteracting) EventManager::UIEvents.ToGame();
                OnFree();
            }
            break;
        default:
            break;
    }
}

void CustomerWalkCycle::Update() {
    const bool walking = customer && customer->anim.move && customer->state == Customer::State::Move;
    if (walking) {
        phase_ += engine::Time::deltaTime * kStepsPerSecond * customer->anim.speed * 6.2831853f;
    } else {
        // Settle back to standing.
        phase_ *= std::max(0.0f, 1.0f - engine::Time::deltaTime * 8.0f);
    }
    // While settling, a phase below one radian also scales the swing down, so the limbs come to
    // rest.
    const float a = std::sin(phase_) * kSwingDegrees * (walking ? 1.0f : std::min(1.0f, std::abs(phase_)));
    for (auto& t : leftLimbs)
        if (t) t->SetLocalEulerAngles({a, 0, 0});
    for (auto& t : rightLimbs)
        if (t) t->SetLocalEulerAngles({-a, 0, 0});
}
