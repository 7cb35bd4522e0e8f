#pragma once
// The cable car: a carriage that takes the car standing in its loading zone
// along a line of points, puts it down at the far end with its engine running,
// and goes back empty once the car has driven away.
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "services/CarAreaBase.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

// Swings its object about the x axis by a sine and a cosine term.
class MoveSinCos : public engine::MonoBehaviour {
public:
    engine::Vector3 _initialRot;
    float cosAmplitude = 0, cosOffset = 0, cosSpeed = 0;
    engine::Vector3 cosDirection{1, 0, 0};
    float sinAmplitude = 0, sinOffset = 0, sinSpeed = 0;
    engine::Vector3 sinDirection{0, 1, 0};

    void Start() override;
    void Update() override;
    // The x angle at t seconds.
    float AngleAt(float t) const;

private:
    float startTime_ = 0.0f;
};

class CarTransporter : public engine::MonoBehaviour {
public:
    enum class Phase { Waiting, Boarding, Locked, Travelling, Arrived, Watching, Returning };

    static constexpr float kLoadingWait = 1.5f;     // s a car stands in the zone before it is taken
    static constexpr float kBoardStep = 0.5f;       // s of each of the two boarding steps
    static constexpr float kArrivalTurn = 1.0f;     // s of the rotating part's turn on arrival
    static constexpr float kArrivalSettle = 1.5f;   // s before the car is let go
    static constexpr float kReleaseDelay = 1.0f;    // s before the car's physics come back
    static constexpr float kHingeBack = 3.0f;       // s of the hinge's way back to level
    static constexpr float kWatchEvery = 3.0f;      // s between checks that the car has gone
    static constexpr float kAwayDistance = 10.0f;   // m from the carriage that count as gone
    static constexpr float kBackTurn = 0.3f;        // s of the rotating part's turn back

    float targetMoveSpeed = 25.0f;
    engine::Ref<engine::Transform> carTransporter, carTransporterHinge, rotaterTransform;
    engine::Ref<engine::Animator> transporterAnim;
    std::vector<engine::Ref<engine::Transform>> pathList;
    std::vector<engine::Vector3> pathPosList, pathPosReverse;
    CarRef car;
    bool isTriggerCar = false;
    bool isMoveActive = false;
    bool transporterTimerActive = false;
    float transporterTimer = 0.0f;
    engine::Ref<MoveSinCos> moveSinCos;
    CarRef zoneCar;  // the car that entered the loading zone
    engine::Vector3 carTransporterStartPos;
    engine::Quaternion carTransporterStartRot, rotaterStartRot;
    engine::Vector3 enterCarFirstPos;
    engine::Ref<engine::Transform> pointsParent;
    Phase phase = Phase::Waiting;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // Seconds of one way: 5 / speed * 2 * points.
    float TripSeconds() const;
    void GetPoints();
    void SetName();

private:
    void Board();
    void Lock();
    void Depart();
    void Arrive();
    void Release();
    void Return();
    void Home();
    // The carriage at `k` (0..1) of the way along `path`, looking ahead.
    void PlaceOnPath(const std::vector<engine::Vector3>& path, float k);
    float phaseTime_ = 0.0f;
    float watchTime_ = 0.0f;
};
