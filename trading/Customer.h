#pragma once
// The buyer who walks from a spawn point to a car on sale, waits there with
// limited patience, talks in the sale panel and walks off to the exit point.
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMesh.h"
#include "engine/tween/Tween.h"
#include "trading/CustomerManager.h"
#include "ui/interaction/IInteractable.h"

class Skill;

// The body's animation inputs: the walk pace and whether he walks. The
// figure's limbs swing from these (see CustomerFigure).
struct CustomerAnimator {
    float speed = 1.0f;  // pace multiplier of the walk cycle
    bool move = false;
};

class Customer;

// Swings a figure's legs and arms while its customer walks, at his pace.
class CustomerWalkCycle : public engine::MonoBehaviour {
public:
    static constexpr float kStepsPerSecond = 1.8f;  // full leg cycles per second at pace 1
    static constexpr float kSwingDegrees = 28.0f;   // leg swing either way
    engine::Ref<Customer> customer;
    std::vector<engine::Ref<engine::Transform>> leftLimbs, rightLimbs;  // swing in opposite phase
    void Update() override;

private:
    float phase_ = 0.0f;  // radians
};

class Customer : public engine::MonoBehaviour, public IInteractable {
public:
    enum class MainState { None = 0, GoCar = 1, OnCar = 2, Speaking = 3, GoExit = 4, OnExit = 5 };
    enum class State { None = 0, Idle = 1, Move = 2 };

    static constexpr float kCarRadius = 3.0f;      // m around the car where he stands
    static constexpr float kArriveDistance = 1.0f;  // m from the goal that counts as there
    static constexpr float kSlideSeconds = 0.3f;    // s of the last slide onto the goal
    static constexpr float kTurnSeconds = 0.5f;     // s to face the car or the player
    static constexpr float kStuckMetres = 0.5f;     // m a walker must make per second

    bool isInteractable = false;
    InteractID interactID = InteractID::Talk;
    MainState mainState = MainState::None;
    State state = State::None;
    CustomerManager::CustomerData data;
    engine::Ref<CustomerManager> customerManager;
    engine::Ref<engine::NavMeshAgent> nav;
    CustomerAnimator anim;
    float angryTime = 90.0f;        // s of patience at the car
    float currentAngryTime = 0.0f;  // s waited at the car
    engine::Ref<engine::GameObject> cam;  // talk camera
    int bargainCount = 0;     // counter-offers refused
    int bargainMaxCount = 0;  // refusals before he stops bargaining
    std::shared_ptr<Skill> angrySkill;
    bool halfAngryTime = false;
    bool IsInteracting = false;
    float checkTime = 0.0f;  // s, game time of the next stuck test
    engine::Vector3 lastPos;
    engine::Vector3 goingPoint;

    void Init(CustomerManager* cm, const CustomerManager::CustomerData& record);

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void OnFree();
    void OnNight();
    void ExitTalking();
    void ExitDontSell() { OnFree(); }
    void OnBuy();
    bool IsTradable() const { return bargainCount < bargainMaxCount; }
    bool IsAngry() const { return bargainCount >= bargainMaxCount - 1; }
    void SetAngryTime(float v) { angryTime = v; }
    void GoPoint(const engine::Vector3& point);
    // A mesh point near `point` (within radius); `point` itself when the mesh
    // has none there, so that he still heads for the car.
    static engine::Vector3 RandomNavmeshLocation(const engine::Vector3& point, float radius);
    // Whether a person can stand at `at` without being inside a solid.
    static bool SpotClear(const engine::Vector3& at);
    static constexpr int kSpotTries = 12;
    static constexpr int kRingSpots = 16;       // spots per ring when every draw was blocked
    static constexpr float kRingStep = 0.75f;  // m between the rings

    void Update() override;
    void OnDestroy() override;

private:
    void StartWalk(const engine::Vector3& goal);
    engine::Coroutine Walk(engine::Vector3 goal);
    engine::Coroutine SlideAndArrive();
    void Arrive();
    void OnCar();
    void Leave();  // off the manager's list and out of the scene
    void FaceTowards(const engine::Vector3& target);
    void StopWalking();

    bool stuckTestOn_ = false;  // a goal is set and he is on his way
    engine::Tween turn_, slide_;
};
