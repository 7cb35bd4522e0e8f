/*
 * Turns waypoints into a smooth curve sampled by distance. Awake registers the path for the scene
 * and runs Cache, which stores positions and running distances. The sampling methods read these
 * caches, but take speed limits and overtaking zones straight from Waypoints. After a waypoint is
 * moved, added or removed, Cache has to run again before the next sample, or positions and indices
 * no longer match.
 */
#include "driving/ai/AIPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace VQ {
using engine::Vector3;

namespace {
// The scene's paths; they go with the runtime.
struct AIPathRegistry : engine::RuntimeModule {
    std::vector<engine::Ref<AIPath>> paths;
    engine::Ref<AIPath> first;
    void SceneUnloading(int) override {
        paths.clear();
        first = nullptr;
    }
};
AIPathRegistry& Registry() { return engine::Runtime::Current().Module<AIPathRegistry>(); }

// Stays within 0..n-1 for negative i too, unlike a plain %: Wrap(-1, 4) is 3.
int Wrap(int i, int n) { return n > 0 ? ((i % n) + n) % n : 0; }
}  // namespace

std::vector<AIPath*> AIPath::AIPaths() {
    std::vector<AIPath*> out;
    for (auto& p : Registry().paths)
        if (p) out.push_back(p.get());
    return out;
}

AIPath* AIPath::FirstPath() { return Registry().first.get(); }

void AIPath::Awake() {
    auto& r = Registry();
    // Dead entries go first: one left in the list would make it look occupied, and the new path
    // would not become the first.
    r.paths.erase(std::remove_if(r.paths.begin(), r.paths.end(), [](const engine::Ref<AIPath>& p) { return !p; }),
                  r.paths.end());
    if (r.paths.empty()) r.first = this;
    r.paths.emplace_back(this);
    Cache();
}

void AIPath::Cache() {
    Points.clear();
    Distances.clear();
    const int n = static_cast<int>(Waypoints.size());
    auto at = [&](int i) {
        const auto& t = Waypoints[static_cast<std::size_t>(i)].Point;
        return t ? t->position() : Vector3::zero();
    };
    if (n > 1) {
        float sum = 0;
        for (int i = 0; i < n; ++i) {
            Points.push_back(at(i));
            Distances.push_back(sum);
            sum += Vector3::Distance(at(i), at((i + 1) % n));
        }
        // A loop stores its first point again at the end: four waypoints in a 10 m square give 0,
        // 10, 20, 30, 40, so Length includes the way back.
        if (LoopedPath) {
            Distances.push_back(sum);
            Points.push_back(at(0));
        }
    }
    PointsCount = n;
    for (auto& w : Waypoints) w.SpeedLimit = std::clamp(w.SpeedLimit, 0.0f, MaxSpeedLimit);
}

Vector3 AIPath::GetRoutePosition(float d, float& left, float& right, float& limit) const {
    const int n = PointsCount;
    const float length = Length();
    if (Points.empty() || n < 2) {
        // Fewer than two waypoints make no line: the one there is, or the origin.
        const WaypointData* w = Waypoints.empty() ? nullptr : &Waypoints.front();
        left = w ? w->OvertakeZoneLeft : 0, right = w ? w->OvertakeZoneRight : 0, limit = w ? w->SpeedLimit : 0;
        return w && w->Point ? w->Point->position() : Vector3::zero();
    }
    // A loop takes distances beyond both ends: with length 40, 45 becomes 5 and -5 becomes 35.
    if (LoopedPath)
        d = length > 0 ? d - length * std::floor(d / length) : 0.0f;  // all waypoints on one spot: no loop to wrap
    else
        d = std::min(d, length);
    const int entries = static_cast<int>(Distances.size());
    // k is the first entry beyond d; the segment runs from k - 1 to k. On the 40 m loop, d = 35
    // gives k = 4, waypoints 3 and 0, t = 0.5. At the end of an open path no entry lies beyond d,
    // k stays at entries and t comes out as 0, which yields the last waypoint.
    int k = entries;
    for (int i = 0; i < entries; ++i)
        if (Distances[static_cast<std::size_t>(i)] > d) {
            k = i;
            break;
        }
    const int p1 = Wrap(k - 1, n), p2 = Wrap(k, n);
    const float d1 = Distances[static_cast<std::size_t>(p1)];
    const float d2 = Distances[static_cast<std::size_t>(Wrap(k, entries))];
    const float t = d2 == d1 ? 0.0f : engine::Mathf::Clamp01((d - d1) / (d2 - d1));
    const auto& w1 = Waypoints[static_cast<std::size_t>(p1)];
    const auto& w2 = Waypoints[static_cast<std::size_t>(p2)];
    limit = w1.SpeedLimit + (w2.SpeedLimit - w1.SpeedLimit) * t;
    left = w1.OvertakeZoneLeft + (w2.OvertakeZoneLeft - w1.OvertakeZoneLeft) * t;
    right = w1.OvertakeZoneRight + (w2.OvertakeZoneRight - w1.OvertakeZoneRight) * t;
    int p0, p3;
    if (LoopedPath) {
        p0 = Wrap(k - 2, n), p3 = Wrap(k + 1, n);
    } else {
        // With no neighbour past an open end, the end point itself is used again.
        p0 = std::max(k - 2, 0), p3 = std::min(k + 1, static_cast<int>(Points.size()) - 1);
    }
    const Vector3 a = Points[static_cast<std::size_t>(p0)], b = Points[static_cast<std::size_t>(p1)],
                  c = Points[static_cast<std::size_t>(p2)], e = Points[static_cast<std::size_t>(p3)];
    const float t2 = t * t, t3 = t2 * t;
    return (b * 2.0f + (c - a) * t + (a * 2.0f - b * 5.0f + c * 4.0f - e) * t2 + (b * 3.0f - a - c * 3.0f + e) * t3) * 0.5f;
}

Vector3 AIPath::GetRoutePosition(float d) const {
    float l, r, s;
    return GetRoutePosition(d, l, r, s);
}

AIPath::RoutePoint AIPath::GetRoutePoint(float d) const {
    RoutePoint p;
    p.Position = GetRoutePosition(d, p.OvertakeZoneLeft, p.OvertakeZoneRight, p.SpeedLimit);
    // The direction comes from a second sample 0.1 further on; at the end of an open path both
    // coincide and it is zero.
    const Vector3 ahead = GetRoutePosition(d + 0.1f) - p.Position;
    p.Direction = ahead.magnitude() < 0.00001f ? Vector3::zero() : ahead.normalized();
    return p;
}

engine::Transform* AIPath::GetLastPoint() const { return Waypoints.empty() ? nullptr : Waypoints.back().Point.get(); }

}  // namespace VQ
