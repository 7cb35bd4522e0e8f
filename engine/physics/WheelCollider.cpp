#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/BulletUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
using namespace bt;

namespace {
float Sign(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }

// The spin angle kept within one turn; fmod is only needed once it leaves it
// (and gives back the same value when it has not).
float WrapTurn(float degrees) {
    return degrees > -360.0f && degrees < 360.0f ? degrees : std::fmod(degrees, 360.0f);
}
}  // namespace

namespace {
// The curve with its limits worked out once: the tyre loop evaluates it
// several times a step.
struct PreparedCurve {
    float es, as, span, ext, asym;
    explicit PreparedCurve(const WheelFrictionCurve& c)
        : es(std::max(1e-4f, c.extremumSlip)),
          as(std::max(es + 1e-4f, c.asymptoteSlip)),
          span(as - es),
          ext(c.extremumValue),
          asym(c.asymptoteValue) {}
    float operator()(float slip) const {
        slip = std::fabs(slip);
        if (slip <= es) {
            // Rises steeply and flattens into the extremum.
            float t = slip / es;
            return ext * (1.5f * t - 0.5f * t * t * t);
        }
        if (slip >= as) return asym;
        float t = (slip - es) / span;
        float s = t * t * (3.0f - 2.0f * t);
        return ext + (asym - ext) * s;
    }
};
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const { return PreparedCurve(*this)(slip); }

std::unique_ptr<btCollisionShape> WheelCollider::BuildShape(const Vector3&, bool, Vector3&) const { return nullptr; }

float WheelCollider::rpm() const { return omega_ * 60.0f / (2.0f * Mathf::PI); }

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    substepThreshold_ = std::max(0.0f, speedThreshold);
    stepsBelow_ = std::max(1, stepsBelow);
    stepsAbove_ = std::max(1, stepsAbove);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Transform* t = transform();
    Quaternion rot = t->rotation();
    Vector3 up = rot * Vector3::up();
    Vector3 origin = t->TransformPoint(center);
    float travel = suspensionDistance - (grounded_ ? std::clamp(compression_, 0.0f, suspensionDistance) : 0.0f);
    position = origin - up * travel;
    const bool steerKept = steerRotValid_ && std::memcmp(&steerAngle, &steerRotAngle_, sizeof steerAngle) == 0;
    const Quaternion steer = steerKept ? steerRot_ : Quaternion::AngleAxis(steerAngle, Vector3::up());
    rotation = rot * steer * Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

void WheelCollider::PlaceRay(const glm::mat4* parentMatrix, const Quaternion& parentRotation) {
    Transform* t = transform();
    Quaternion rot;
    if (parentMatrix) {
        // The same products Transform builds, with the parent's part shared.
        rot = Quaternion(parentRotation * t->localRotation());
        const Vector3 lp = t->localPosition(), ls = t->localScale();
        const Quaternion lr = t->localRotation();
        // Compared bit for bit: the same inputs give the same matrix.
        auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
        if (!localMatrixValid_ || !same(lp, localMatrixPos_) || !same(ls, localMatrixScale_) ||
            !same(lr, localMatrixRot_)) {
            localMatrix_ = TRS(lp, lr, ls);
            localMatrixPos_ = lp;
            localMatrixScale_ = ls;
            localMatrixRot_ = lr;
            localMatrixValid_ = true;
        }
        glm::mat4 world = *parentMatrix * localMatrix_;
        origin_ = Vector3(world * glm::vec4(glm::vec3(center), 1.0f));
    } else {
        rot = t->rotation();
        origin_ = t->TransformPoint(center);
    }
    up_ = rot * Vector3::up();
    if (!steerRotValid_ || std::memcmp(&steerAngle, &steerRotAngle_, sizeof steerAngle) != 0) {
        steerRot_ = Quaternion::AngleAxis(steerAngle, Vector3::up());
        steerRotAngle_ = steerAngle;
        steerRotValid_ = true;
    }
    wheelRot_ = rot * steerRot_;
}

float WheelCollider::RayLength() const { return std::max(0.0f, suspensionDistance) + std::max(1e-3f, radius); }

void WheelCollider::RaySegment(Vector3& from, Vector3& to) const {
    from = origin_;
    to = origin_ - up_ * RayLength();
}

void WheelCollider::Step(float dt, const std::vector<btCollisionObject*>* nearby) {
    TyreJob job;
    if (!BeginStep(dt, nearby, job)) return;
    RunTyres(&job, 1);
    FinishStep(dt, job);
}

bool WheelCollider::BeginStep(float dt, const std::vector<btCollisionObject*>* nearby, TyreJob& job) {
    Vector3 right = wheelRot_ * Vector3::right();
    float r = std::max(1e-3f, radius);
    float inertia = std::max(1e-3f, 0.5f * mass * r * r);
    float brake = std::max(0.0f, brakeTorque);

    Rigidbody* rb = body_;
    btRigidBody* b = (rb && rb->inWorld_ && !rb->isKinematic_) ? rb->bulletBody() : nullptr;
    bool inputChanged = motorTorque != lastMotor_ || brake != lastBrake_ || steerAngle != lastSteer_;
    lastMotor_ = motorTorque;
    lastBrake_ = brake;
    lastSteer_ = steerAngle;
    if (b && b->getActivationState() == ISLAND_SLEEPING) {
        // A resting car stays asleep until it is driven or its brake lets go.
        if (motorTorque == 0.0f && omega_ == 0.0f && !inputChanged) return false;
        b->activate(true);
    }

    auto spinFree = [&](float torque) {
        omega_ += torque / inertia * dt;
        omega_ /= 1.0f + wheelDampingRate * dt / inertia;
        float db = brake * dt / inertia;
        omega_ = std::fabs(omega_) <= db ? 0.0f : omega_ - Sign(omega_) * db;
    };

    PhysicsWorld::QueryFilter filter;
    filter.layerMask = Physics::AllLayers;
    filter.hitTriggers = false;
    filter.ignoreBody = rb;
    filter.ignoreLayerOf = gameObject()->layer;
    filter.cache = &rayCache_;
    filter.nearby = nearby;
    RaycastHit h;
    float rayLength = RayLength();
    if (!world_ || !world_->Raycast(origin_, -up_, rayLength, filter, &h)) {
        grounded_ = false;
        compression_ = 0.0f;
        hit_ = WheelHit{};
        spinFree(motorTorque);
        spinAngle_ = WrapTurn(spinAngle_ + omega_ * dt * Mathf::Rad2Deg);
        return false;
    }
    grounded_ = true;
    compression_ = suspensionDistance - (h.distance - r);

    Vector3 n = h.normal;
    Vector3 rightG = right - n * Vector3::Dot(right, n);
    rightG = rightG.sqrMagnitude() > 1e-8f ? rightG.normalized() : right;
    Vector3 fwdG = Vector3::Cross(rightG, n);
    Vector3 point = h.point;

    btVector3 com = b ? b->getCenterOfMassPosition() : btVector3(0, 0, 0);
    Vector3 v = b ? FromBt(b->getVelocityInLocalPoint(ToBt(point) - com)) : Vector3::zero();
    btRigidBody* ground = (h.rigidbody && h.rigidbody->bulletBody() && h.rigidbody->inWorld_) ? h.rigidbody->bulletBody()
                                                                                             : nullptr;
    if (ground)
        v = v - FromBt(ground->getVelocityInLocalPoint(ToBt(point) - ground->getCenterOfMassPosition()));

    // Suspension: the sprung weight is carried at the target position, the
    // spring and damper act about it.
    Vector3 g = world_->gravity();
    float gUp = std::max(0.0f, -Vector3::Dot(g, up_));
    float rest = suspensionDistance * (1.0f - Mathf::Clamp01(suspensionSpring.targetPosition));
    float compressionSpeed = -Vector3::Dot(v, up_);
    float load = sprungMass_ * gUp + suspensionSpring.spring * (compression_ - rest) +
                 suspensionSpring.damper * compressionSpeed;
    load = std::max(0.0f, load);

    // Tyre: the wheel spin and the contact velocity advance together in small
    // steps; each force is capped by what would stop the slip within the step,
    // so slow and parked cars do not jitter or creep.
    // Solve for the velocity at the end of the step: gravity along the ground
    // is counted in, so a braked car on a slope holds instead of creeping.
    Vector3 gAlong = g - n * Vector3::Dot(g, n);
    float vLong = Vector3::Dot(v, fwdG) + Vector3::Dot(gAlong, fwdG) * dt;
    float vLat = Vector3::Dot(v, rightG) + Vector3::Dot(gAlong, rightG) * dt;
    int maxSteps = std::fabs(vLong) < substepThreshold_ ? stepsBelow_ : stepsAbove_;
    float m = std::max(1.0f, sprungMass_);
    float invLong = 1.0f / m + r * r / inertia;
    // The capped forces never overshoot, so steps are only needed for
    // accuracy where the tyre is stiff (slow wheels): about two per time
    // constant of the slip, up to the configured count.
    float slope = 1.5f * forwardFriction.extremumValue * forwardFriction.stiffness * load /
                  (std::max(1e-4f, forwardFriction.extremumSlip) *
                   std::max({std::fabs(vLong), std::fabs(omega_ * r), 0.1f}));
    int steps = std::clamp((int)std::ceil(dt * invLong * slope * 2.0f), 1, maxSteps);
    float hstep = dt / (float)steps;
    float peakX = forwardFriction.extremumValue * forwardFriction.stiffness * load;
    float peakY = sidewaysFriction.extremumValue * sidewaysFriction.stiffness * load;
    // Sideways the wheel spin plays no part: one force for the whole step,
    // capped by what stops the sideways slide within it.
    float slipS = std::atan2(vLat, std::max(std::fabs(vLong), 0.1f));
    float fyStep = -Sign(vLat) * PreparedCurve(sidewaysFriction)(slipS) * sidewaysFriction.stiffness * load;
    float capY = std::fabs(vLat) * m / dt;
    fyStep = std::clamp(fyStep, -capY, capY);
    // What stays the same through the step's substeps.
    const PreparedCurve fwdCurve(forwardFriction);
    job.wheel = this;
    job.es = fwdCurve.es;
    job.as = fwdCurve.as;
    job.ext = fwdCurve.ext;
    job.asym = fwdCurve.asym;
    job.r = r;
    job.load = load;
    job.motorTorque = motorTorque;
    job.brake = brake;
    job.stiffX = forwardFriction.stiffness;
    job.db = brake * hstep / inertia;
    job.hstep = hstep;
    job.peakX = peakX;
    job.peakY = peakY;
    // The substeps multiply by these rather than divide: the divisions are
    // the long part of each substep's chain.
    job.invEs = 1.0f / job.es;
    job.invSpan = 1.0f / fwdCurve.span;
    job.invCapDiv = 1.0f / (invLong * hstep);
    job.invPeakX = peakX > 0 ? 1.0f / peakX : 0.0f;
    job.hstepPerInertia = hstep / inertia;
    job.keepMul = 1.0f / (1.0f + wheelDampingRate * hstep / inertia);
    job.hstepPerM = hstep / m;
    // Friction ellipse: grip used lengthways is lost sideways; the sideways
    // share is the same every substep.
    job.eY = peakY > 0 ? (fyStep / peakY) * (fyStep / peakY) : 0.0f;
    job.fyStep = fyStep;
    job.steps = steps;
    job.k = 0;
    job.vLong = vLong;
    job.omega = omega_;
    job.impX = job.impY = job.slipF = job.prevFx = job.prevDOmega = 0.0f;
    job.point = point;
    job.normal = n;
    job.fwdG = fwdG;
    job.rightG = rightG;
    job.com = FromBt(com);
    job.slipS = slipS;
    job.body = b;
    job.ground = ground;
    job.groundTakesForce = ground && !h.rigidbody->isKinematic_;
    job.collider = h.collider;
    return true;
}

namespace {
// The forward curve as PreparedCurve evaluates it, from the limits kept on a job.
inline float ForwardCurve(const WheelCollider::TyreJob& j, float slip) {
    slip = std::fabs(slip);
    if (slip <= j.es) {
        float t = slip * j.invEs;
        return j.ext * (1.5f * t - 0.5f * t * t * t);
    }
    if (slip >= j.as) return j.asym;
    float t = (slip - j.es) * j.invSpan;
    float s = t * t * (3.0f - 2.0f * t);
    return j.ext + (j.asym - j.ext) * s;
}

// One tyre substep of a job; false once its substeps are done.
inline bool TyreSubstep(WheelCollider::TyreJob& j) {
    const int k = j.k;
    const float r = j.r;
    float omega = j.omega, vLong = j.vLong;
    float slipVel = vLong - omega * r;
    float denom = std::max({std::fabs(vLong), std::fabs(omega * r), 0.1f});
    j.slipF = slipVel / denom;
    float fx = -Sign(slipVel) * ForwardCurve(j, j.slipF) * j.stiffX * j.load;
    float capX = std::fabs(slipVel) * j.invCapDiv;
    fx = std::clamp(fx, -capX, capX);
    float fy = j.fyStep;
    if (j.peakX > 0 && j.peakY > 0) {
        float e = (fx * j.invPeakX) * (fx * j.invPeakX) + j.eY;
        if (e > 1.0f) {
            float sc = 1.0f / std::sqrt(e);
            fx *= sc;
            fy *= sc;
        }
    }
    const float hstep = j.hstep;
    float before = omega;
    omega += (j.motorTorque - fx * r) * j.hstepPerInertia;
    omega *= j.keepMul;
    omega = std::fabs(omega) <= j.db ? 0.0f : omega - Sign(omega) * j.db;
    float dOmega = omega - before;
    vLong += fx * j.hstepPerM;
    j.impX += fx * hstep;
    j.impY += fy * hstep;
    // Once the wheel runs steadily the remaining steps repeat this one.
    int left = j.steps - k - 1;
    if (k >= 2 && left > 0 && std::fabs(fx - j.prevFx) <= 1e-4f * (1.0f + std::fabs(fx)) &&
        std::fabs(dOmega - j.prevDOmega) <= 1e-6f * (1.0f + std::fabs(dOmega))) {
        float end = omega + dOmega * (float)left;
        if (!(j.brake > 0 && end * omega < 0)) {
            j.omega = end;
            j.vLong = vLong + fx * j.hstepPerM * (float)left;
            j.impX += fx * hstep * (float)left;
            j.impY += fy * hstep * (float)left;
            return false;
        }
    }
    j.omega = omega;
    j.vLong = vLong;
    j.prevFx = fx;
    j.prevDOmega = dOmega;
    j.k = k + 1;
    return j.k < j.steps;
}
}  // namespace

void WheelCollider::RunTyres(TyreJob* jobs, std::size_t count) {
    // Round by round, one substep of every job still running.
    std::size_t running = count;
    for (std::size_t i = 0; i < count; ++i) jobs[i].running = true;
    while (running > 0) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!jobs[i].running) continue;
            if (!TyreSubstep(jobs[i])) {
                jobs[i].running = false;
                --running;
            }
        }
    }
}

void WheelCollider::FinishStep(float dt, const TyreJob& j) {
    omega_ = j.omega;
    spinAngle_ = WrapTurn(spinAngle_ + omega_ * dt * Mathf::Rad2Deg);

    Vector3 force = up_ * j.load + j.fwdG * (j.impX / dt) + j.rightG * (j.impY / dt);
    if (btRigidBody* b = j.body) {
        b->applyForce(ToBt(force), ToBt(j.point) - ToBt(j.com));
        if (j.groundTakesForce) {
            j.ground->applyForce(ToBt(-force), ToBt(j.point) - j.ground->getCenterOfMassPosition());
            j.ground->activate();
        }
    }

    hit_.point = j.point;
    hit_.normal = j.normal;
    hit_.forwardDir = j.fwdG;
    hit_.sidewaysDir = j.rightG;
    hit_.force = j.load;
    hit_.forwardSlip = j.slipF;
    hit_.sidewaysSlip = j.slipS;
    hit_.collider = j.collider;
}

}  // namespace engine
