/*
 * Advances tweens and sequences over time and writes the eased results through stored callbacks. A
 * factory builds a core, registers it with the module and returns a handle sharing that core; each
 * module update then calls Advance on the roots, which leads to GoTo and from there to Apply. A
 * sequence is itself a core: its Apply turns its own clock into a time for each part and calls
 * their GoTo. Killing only sets a flag, and the module's update removes flagged cores later, so
 * callbacks may kill tweens while they are being advanced.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <random>

#include "engine/core/Time.h"

namespace engine {
namespace tween_detail {

// Slerp takes the shorter arc, so the result turns less than half a circle for k in [0, 1].
Quaternion LerpValue(const Quaternion& a, const Quaternion& b, float k) {
    return glm::slerp(glm::quat(a), glm::quat(b), k);
}

// The zero-length test comes first, so an endless tween without duration has length 0 instead of
// infinity. Otherwise 0.5 s with 3 loops gives 1.5 s.
float Core::Full() const {
    if (duration <= 0.0f) return 0.0f;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * (float)loops;
}

// A boundary belongs to the loop that begins there, except at the very end. With duration 2 and 3
// loops, t = 2 is loop 1, while t = 6 would be loop 3 and is capped to 2, so the end is played as
// the last loop's full 2 s.
int Core::LoopOf(float t) const {
    if (duration <= 0.0f) return 0;
    int n = (int)std::floor(t / duration);
    if (loops > 0) n = std::min(n, loops - 1);
    return std::max(n, 0);
}

// Decided from the life token alone, without touching the target pointer: the token must still
// exist and still hold true.
bool Core::TargetAlive() const {
    if (!hasTarget) return true;
    auto life = targetLife.lock();
    return life && *life;
}

// A part counts as killed when any enclosing sequence is. Callbacks can kill at any level, so GoTo
// and Apply ask this again after running them.
bool Core::KilledChain() const {
    for (const Core* c = this; c; c = c->parent)
        if (c->killed) return true;
    return false;
}

// Plays from the current position to t, finishing each loop it crosses on the way. With duration
// 1, 3 loops and total 0.5, going to 2.25 applies the end of loop 0, then the end of loop 1, then
// 0.25 s of loop 2. A kill from a callback returns true, because false is reserved for a dead
// target and makes callers set the killed flag without raising onKill.
bool Core::GoTo(float t) {
    if (!started) {
        if (!TargetAlive()) return false;
        started = true;
        // Start values are read before onStart runs, so a change that onStart makes to the
        // property does not alter them. This happens once; later rewinds keep the captured values.
        Capture();
        if (onStart) onStart();
        if (KilledChain()) return true;
    }
    const float full = Full();
    t = std::clamp(t, 0.0f, full);
    // Standing still counts as forward, so a first call with t = 0 can fire sequence callbacks
    // placed at 0.
    const bool forward = t >= total;
    int loop = LoopOf(total);
    const int target = LoopOf(t);
    if (forward) {
        while (loop < target) {
            // Each crossed loop is applied at its exact end, so a long frame skips neither its
            // final value nor the sequence callbacks near its end.
            if (!Apply(loop, duration, true)) return false;
            if (KilledChain()) return true;
            if (onStepComplete) onStepComplete();
            if (KilledChain()) return true;
            ++loop;
            total = duration * (float)loop;
            BeginLoop();
        }
    } else if (t < full) {
        // Moving back from the end makes the tween able to complete again.
        completed = false;
    }
    const float local = duration > 0.0f ? t - duration * (float)target : 0.0f;
    if (!Apply(target, local, forward)) return false;
    // Updated before onUpdate, so a handle read inside the callback reports the new elapsed time.
    total = t;
    if (KilledChain()) return true;
    if (onUpdate) onUpdate();
    // LoopOf caps the last loop, so its step callback comes from here and not from the while loop
    // above: 3 loops raise two there and one here. A zero-length tween has full = 0 and completes
    // on its first call.
    if (t >= full && !completed && !KilledChain()) {
        completed = true;
        if (onStepComplete) onStepComplete();
        if (!KilledChain() && onComplete) onComplete();
    }
    return true;
}

// The module ignores the result and reads the killed flag, so every path that returns false must
// leave that flag set.
bool Core::Advance(float dt) {
    if (killed) return false;
    if (paused || (completed && !autoKill)) return true;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return true;
        // Only the time beyond the delay is played: delay 0.5, elapsed 0.4 and dt 0.25 leave 0.15
        // s for the tween.
        dt = delayElapsed - delay;
    } else if (dt <= 0.0f && started) {
        return true;  // nothing moves while the clock stands still
    }
    if (!GoTo(total + dt)) {
        killed = true;  // the target is gone: die quietly
        return false;
    }
    // Killed by one of its own callbacks; KillNow has already raised onKill, so it must not be
    // raised again.
    if (killed) return false;
    if (completed && autoKill) {
        // The flag is set before onKill, so a Kill called from inside that callback returns at
        // once.
        killed = true;
        if (onKill) onKill();
        return false;
    }
    return true;
}

void Core::KillNow(bool complete) {
    if (killed) return;
    // An endless tween has no end to jump to, so it is killed where it stands even when complete
    // is true.
    if (complete && !completed && loops >= 0) {
        // Marks the remaining delay as served, since the jump goes straight to the end.
        delayElapsed = delay;
        if (!GoTo(Full())) {
            killed = true;
            return;
        }
        if (killed) return;
    }
    killed = true;
    if (onKill) onKill();
}

// Yoyo mirrors the progress before easing, so odd loops retrace the same curve: 0.25 into a 1 s
// loop gives p = 0.75. Incremental adds whole loops after easing: halfway through loop 2 with
// Linear gives k = 2.5, which takes a 0 to 10 tween to 25. A zero duration lands directly on the
// end value.
bool Tweener::Apply(int loop, float local, bool /*forward*/) {
    if (!apply) return true;
    if (!TargetAlive()) return false;
    float p = duration > 0.0f ? std::clamp(local / duration, 0.0f, 1.0f) : 1.0f;
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) p = 1.0f - p;
    float k = EaseValue(ease, p);
    if (loopType == LoopType::Incremental) k += (float)loop;
    apply(k);
    return true;
}

// Maps loop time to sequence time and brings the parts there. In an odd Yoyo loop of a 3 s
// sequence, local 1 becomes 2 and the direction flips.
bool SequenceCore::Apply(int loop, float local, bool forward) {
    float cur = local;
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) {
        cur = duration - local;
        forward = !forward;
    }
    const float prev = prevLocal;
    // Stored before any part or callback runs, so the new position holds even when the pass
    // returns early.
    prevLocal = cur;
    auto childTime = [&](const Item& it) { return std::clamp(cur - it.at - it.tween->delay, 0.0f, it.tween->Full()); };
    if (forward) {
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (!it.tween) {
                // The window excludes prev and includes cur, so a callback fires once per forward
                // pass: one at 1.0 fires on the step from 0.9 to 1.1 and not on the next. The
                // initial prev of -1 lets a callback at 0 fire. Backward passes run no callbacks.
                if (prev < it.at && it.at <= cur) {
                    auto fn = it.callback;  // the callback may change this sequence
                    fn();
                    if (KilledChain()) return true;
                }
                continue;
            }
            Core& c = *it.tween;
            const float start = it.at + c.delay;
            // A part stays unstarted until the clock reaches it, so it captures its start value
            // after earlier parts have moved the property.
            if (cur < start && !c.started) continue;
            // A finished part is left alone; applying it again would overwrite a later part
            // working on the same property.
            if (c.completed && cur >= start + c.Full()) continue;
            if (!c.GoTo(childTime(it))) return false;
            if (KilledChain()) return true;
        }
    } else {
        // Latest first, so when two parts share a property the earlier one writes last and its
        // value stands, mirroring the forward order.
        for (size_t i = items.size(); i-- > 0;) {
            const Item& it = items[i];
            if (!it.tween || !it.tween->started) continue;
            if (!it.tween->GoTo(childTime(it))) return false;
            if (KilledChain()) return true;
        }
    }
    return true;
}

// A Yoyo loop turns round from where the parts are, so they must not be reset. The other loop
// types begin again from the start values.
void SequenceCore::BeginLoop() {
    if (loopType == LoopType::Yoyo) return;
    Rewind();
}

void SequenceCore::Rewind() {
    // Back to the start values, latest first so the earliest start wins.
    for (size_t i = items.size(); i-- > 0;) {
        auto& c = items[i].tween;
        if (!c || !c->started) continue;
        // Writes the captured start value back; started stays true, so nothing is captured a
        // second time.
        c->GoTo(0.0f);
        c->Rewind();
        // GoTo clears this only when moving to before the end. For a zero-length part time 0 is
        // the end, so it has to be cleared here or the part would not complete in the next loop.
        c->completed = false;
    }
    prevLocal = -1.0f;
}

}  // namespace tween_detail

using tween_detail::Core;
using tween_detail::SequenceCore;
using tween_detail::Tweener;

namespace {
TweenModule& Mod() { return Runtime::Current().Module<TweenModule>(); }
}  // namespace

// ---- handles -------------------------------------------------------------------

float TweenHandle::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return includeLoops ? core_->Full() : core_->duration;
}

// Parts are left to their sequence, which holds them and drives their time.
void TweenHandle::Kill(bool complete) {
    if (!core_ || core_->parent) return;
    core_->KillNow(complete);
}

// With auto-kill this ends through KillNow and raises onKill as well; an endless tween is then
// killed without completing. With auto-kill off, the tween stays at its end and can be restarted.
void TweenHandle::Complete() {
    if (!core_ || core_->parent || core_->killed) return;
    if (core_->autoKill) {
        core_->KillNow(true);
        return;
    }
    if (core_->completed || core_->loops < 0) return;
    core_->delayElapsed = core_->delay;
    if (!core_->GoTo(core_->Full())) core_->killed = true;
}

// The flag is read by Advance, which runs on root tweens, so setting it on a part does not hold
// that part back.
void TweenHandle::Pause() {
    if (core_) core_->paused = true;
}

void TweenHandle::Play() {
    if (core_) core_->paused = false;
}

// Puts the start values back and waits out the delay again. The started flag is kept, so the
// values captured the first time are reused and onStart is not raised again. A killed tween cannot
// be restarted.
void TweenHandle::Restart() {
    if (!core_ || core_->parent || core_->killed) return;
    if (core_->started) {
        core_->GoTo(0.0f);
        core_->Rewind();
    }
    core_->total = 0.0f;
    core_->delayElapsed = 0.0f;
    core_->completed = false;
    core_->paused = false;
}

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : TweenHandle(std::move(core)) {}

// Takes over a root tween. Empty, killed or already owned tweens and the sequence itself are
// ignored. Setting parent makes the module stop advancing the tween and drop it, after which the
// sequence's item keeps it alive.
void Sequence::Add(float at, const TweenHandle& t) {
    if (!core_ || !t.core_ || t.core_.get() == core_.get() || t.core_->parent || t.core_->killed) return;
    auto& c = *t.core_;
    c.parent = core_.get();
    if (c.loops < 0) c.loops = 1;  // a sequence has an end
    seq()->items.push_back({at, t.core_, nullptr});
    seq()->lastStart = at;
    // The length is measured now, so set a part's delay and loops before adding it. Appending a 1
    // s tween with a 0.5 s delay to a 2 s sequence makes it 3.5 s long, and a following Join
    // starts at 2.
    seq()->Grow(at + c.delay + c.Full());
}

Sequence& Sequence::Append(const TweenHandle& t) {
    if (core_) Add(core_->duration, t);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
    if (core_) Add(seq()->lastStart, t);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& t) {
    Add(std::max(0.0f, at), t);
    return *this;
}

// Only the end moves, so the next Append starts later while Join still lines up with the last
// tween added.
Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) core_->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core_ && fn) seq()->items.push_back({core_->duration, nullptr, std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!core_ || !fn) return *this;
    at = std::max(0.0f, at);
    seq()->items.push_back({at, nullptr, std::move(fn)});
    // Extends the sequence if needed, so that its clock reaches a callback placed beyond the
    // current end.
    seq()->Grow(at);
    return *this;
}

// ---- factories -----------------------------------------------------------------

Tween Tweens::Make(std::function<void()> capture, std::function<void(float)> apply, float duration,
                   const Object* target) {
    // The core is registered at once but does not move until a module update, which leaves time to
    // chain settings on the returned handle.
    auto core = std::make_shared<Tweener>();
    core->capture = std::move(capture);
    core->apply = std::move(apply);
    core->duration = std::max(0.0f, duration);
    Tween t(core);
    t.SetTarget(target);
    Mod().Register(core);
    return t;
}

namespace {
// The start value lives in a shared slot that capture fills when the tween starts and apply reads
// on each step. The transform is also the target, so Apply finds out that it died before the
// setter uses the raw pointer. A null transform gives an empty handle, on which chained settings
// do nothing.
template <class Get, class Set>
Tween VecTween(Transform* tr, Get get, Set set, Vector3 to, float duration) {
    if (!tr) return Tween();
    auto from = std::make_shared<Vector3>();
    return Tweens::Make([tr, from, get] { *from = (tr->*get)(); },
                        [tr, from, to, set](float k) { (tr->*set)(tween_detail::LerpValue(*from, to, k)); },
                        duration, tr);
}
// One axis of a vector property; the other axes follow whatever else moves them.
template <class Get, class Set>
Tween AxisTween(Transform* tr, Get get, Set set, int axis, float to, float duration) {
    if (!tr) return Tween();
    auto from = std::make_shared<float>();
    return Tweens::Make([tr, from, get, axis] { *from = (tr->*get)()[axis]; },
                        [tr, from, to, get, set, axis](float k) {
                            // Read afresh on each step so that only one axis is replaced; tweens
                            // on x and y of the same transform can therefore run together.
                            Vector3 v = (tr->*get)();
                            v[axis] = *from + (to - *from) * k;
                            (tr->*set)(v);
                        },
                        duration, tr);
}
// Works like VecTween, but the quaternion overload of LerpValue makes it a slerp.
template <class Get, class Set>
Tween RotTween(Transform* tr, Get get, Set set, Quaternion to, float duration) {
    if (!tr) return Tween();
    auto from = std::make_shared<Quaternion>();
    return Tweens::Make([tr, from, get] { *from = (tr->*get)(); },
                        [tr, from, to, set](float k) { (tr->*set)(tween_detail::LerpValue(*from, to, k)); },
                        duration, tr);
}
}  // namespace

// The getter and setter pair chooses world or local space, and the integer passed to AxisTween
// picks the axis: 0 is x, 1 is y, 2 is z.
Tween Tweens::Move(Transform* t, const Vector3& to, float d) { return VecTween(t, &Transform::position, &Transform::SetPosition, to, d); }
Tween Tweens::MoveX(Transform* t, float to, float d) { return AxisTween(t, &Transform::position, &Transform::SetPosition, 0, to, d); }
Tween Tweens::MoveY(Transform* t, float to, float d) { return AxisTween(t, &Transform::position, &Transform::SetPosition, 1, to, d); }
Tween Tweens::MoveZ(Transform* t, float to, float d) { return AxisTween(t, &Transform::position, &Transform::SetPosition, 2, to, d); }
Tween Tweens::LocalMove(Transform* t, const Vector3& to, float d) {
    return VecTween(t, &Transform::localPosition, &Transform::SetLocalPosition, to, d);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float d) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, to, d);
}
Tween Tweens::LocalMoveY(Transform* t, float to, float d) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, to, d);
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float d) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, to, d);
}
// The angles become a single end orientation before the tween is made, so full turns are lost: 360
// degrees ends where 0 does.
Tween Tweens::Rotate(Transform* t, const Vector3& e, float d) { return Rotate(t, Quaternion::Euler(e), d); }
Tween Tweens::Rotate(Transform* t, const Quaternion& q, float d) {
    return RotTween(t, &Transform::rotation, &Transform::SetRotation, q, d);
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& e, float d) { return LocalRotate(t, Quaternion::Euler(e), d); }
Tween Tweens::LocalRotate(Transform* t, const Quaternion& q, float d) {
    return RotTween(t, &Transform::localRotation, &Transform::SetLocalRotation, q, d);
}
Tween Tweens::Scale(Transform* t, const Vector3& to, float d) {
    return VecTween(t, &Transform::localScale, &Transform::SetLocalScale, to, d);
}
Tween Tweens::Scale(Transform* t, float to, float d) { return Scale(t, Vector3(to, to, to), d); }
Tween Tweens::ScaleX(Transform* t, float to, float d) { return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 0, to, d); }
Tween Tweens::ScaleY(Transform* t, float to, float d) { return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 1, to, d); }
Tween Tweens::ScaleZ(Transform* t, float to, float d) { return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 2, to, d); }

// Builds a zero key, one key per swing and a closing zero key. A duration of 0.5 with vibrato 10
// gives 5 swings and 7 keys; there are at least 2 swings however short the shake.
std::vector<Vector3> Tweens::ShakeOffsets(float duration, const Vector3& strength, int vibrato, float randomness,
                                          bool fadeOut) {
    // One generator with a fixed seed serves all shakes and carries on from call to call, so the
    // offsets depend on the order in which shakes start.
    static std::mt19937 rng(0x5eedu);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), spread(0.0f, std::clamp(randomness, 0.0f, 180.0f));
    const int swings = std::max(2, (int)std::lround(std::max(1, vibrato) * std::max(0.0f, duration)));
    std::vector<Vector3> keys;
    keys.reserve(swings + 2);
    keys.push_back(Vector3(0, 0, 0));
    Vector3 dir = Vector3(unit(rng), unit(rng), unit(rng));
    // A vector this short has no usable direction to normalise.
    if (dir.magnitude() < 1e-3f) dir = Vector3(1, 0, 0);
    dir = dir.normalized();
    for (int i = 0; i < swings; ++i) {
        // Roughly opposite the last swing, turned by up to `randomness` degrees.
        Vector3 side(unit(rng), unit(rng), unit(rng));
        // Keeps only the part perpendicular to dir, which gives the turn below its sideways
        // direction. If nothing is left, a cross product with the y axis serves, and the x axis
        // when dir is itself vertical.
        side = Vector3::ProjectOnPlane(side, dir);
        if (side.magnitude() < 1e-3f) side = Vector3::Cross(dir, Vector3(0, 1, 0));
        if (side.magnitude() < 1e-3f) side = Vector3(1, 0, 0);
        float a = spread(rng) * Mathf::Deg2Rad;
        // With a = 0 the swing exactly reverses, at 90 degrees it goes sideways, and at 180 it
        // repeats the last direction.
        dir = (glm::vec3(-dir) * std::cos(a) + glm::vec3(side.normalized()) * std::sin(a));
        dir = dir.normalized();
        // With 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2; only the closing key is zero.
        float fade = fadeOut ? 1.0f - (float)i / (float)swings : 1.0f;
        // The direction in strength-scaled space, as long as the strongest axis allows,
        // each axis kept within its own strength.
        Vector3 scaled(dir.x * strength.x, dir.y * strength.y, dir.z * strength.z);
        // With dir (0.6, 0.8, 0) and strength (10, 5, 0), scaled is (6, 4, 0); stretched to length
        // 10 it is about (8.3, 5.5, 0), and the clamp brings y down to 5.
        const float top = std::max({std::fabs(strength.x), std::fabs(strength.y), std::fabs(strength.z)});
        Vector3 off = scaled.magnitude() > 1e-6f ? Vector3(glm::vec3(scaled.normalized()) * top) : Vector3(0, 0, 0);
        for (int a = 0; a < 3; ++a) off[a] = std::clamp(off[a], -std::fabs(strength[a]), std::fabs(strength[a])) * fade;
        keys.push_back(off);
    }
    keys.push_back(Vector3(0, 0, 0));
    return keys;
}

namespace {
template <class Get, class Set>
Tween ShakeTween(Transform* tr, Get get, Set set, float duration, const Vector3& strength, int vibrato,
                 float randomness, bool fadeOut) {
    if (!tr) return Tween();
    struct Shake {
        Vector3 origin;
        std::vector<Vector3> keys;
    };
    auto st = std::make_shared<Shake>();
    Tween t = Tweens::Make(
        [tr, st, get, duration, strength, vibrato, randomness, fadeOut] {
            st->origin = (tr->*get)();
            // Keys are made when the tween starts, so loops and restarts replay the same shake.
            st->keys = Tweens::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut);
        },
        [tr, st, set](float k) {
            const auto& keys = st->keys;
            if (keys.size() < 2) return;
            // With 7 keys, k = 0.4 gives pos 2.4, which is 40% of the way from key 2 to key 3. At
            // k = 1 the index is capped at 5 and the fraction becomes 1, landing on the last key.
            // The clamp keeps overshooting curves inside the list.
            float pos = std::clamp(k, 0.0f, 1.0f) * (float)(keys.size() - 1);
            size_t i = std::min((size_t)pos, keys.size() - 2);
            Vector3 off = Vector3::LerpUnclamped(keys[i], keys[i + 1], pos - (float)i);
            (tr->*set)(glm::vec3(st->origin) + glm::vec3(off));
        },
        duration, tr);
    // The keys are evenly spaced in k, so linear progress gives every swing the same time.
    t.SetEase(Ease::Linear);
    return t;
}
}  // namespace

Tween Tweens::ShakePosition(Transform* t, float d, const Vector3& s, int v, float r, bool f) {
    return ShakeTween(t, &Transform::localPosition, &Transform::SetLocalPosition, d, s, v, r, f);
}
Tween Tweens::ShakeRotation(Transform* t, float d, const Vector3& s, int v, float r, bool f) {
    return ShakeTween(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, d, s, v, r, f);
}
Tween Tweens::ShakeScale(Transform* t, float d, const Vector3& s, int v, float r, bool f) {
    return ShakeTween(t, &Transform::localScale, &Transform::SetLocalScale, d, s, v, r, f);
}

// The start is already known, so there is nothing to capture. The setter must not be empty, since
// it is called on each step.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> set, const Object* target) {
    return Make(nullptr, [from, to, set = std::move(set)](float k) { set(from + (to - from) * k); }, duration, target);
}

Tween Tweens::ColorTo(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float duration,
                      const Object* target) {
    return To<Color>(std::move(get), std::move(set), to, duration, target);
}

Tween Tweens::Fade(std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration,
                   const Object* target) {
    auto from = std::make_shared<float>();
    return Make([from, get] { *from = get().a; },
                [from, toAlpha, get, set = std::move(set)](float k) {
                    // The whole colour is read again on each step, so changes made elsewhere to
                    // red, green and blue are kept.
                    Color c = get();
                    c.a = *from + (toAlpha - *from) * k;
                    set(c);
                },
                duration, target);
}

Tween Tweens::Fade(std::function<float()> get, std::function<void(float)> set, float toAlpha, float duration,
                   const Object* target) {
    return To<float>(std::move(get), std::move(set), toAlpha, duration, target);
}

// The wait is the duration of a tween that writes nothing, and fn is its onComplete. Killing it
// with complete = true therefore runs fn early, and SetOnComplete-style chaining of another
// OnComplete replaces fn.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaledTime) {
    Tween t = Make(nullptr, nullptr, seconds, nullptr);
    t.SetUpdate(unscaledTime).OnComplete(std::move(fn)).SetEase(Ease::Linear);
    return t;
}

// Registered while still empty, so add its parts before the next update: a sequence of length 0
// completes on its first advance and is then auto-killed.
Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    core->ease = Ease::Linear;
    Mod().Register(core);
    return Sequence(core);
}

int Tweens::Kill(const Object* target, bool complete) { return Mod().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return Mod().KillAll(complete); }
int Tweens::PlayingCount() { return Mod().PlayingCount(); }

// ---- module --------------------------------------------------------------------

void TweenModule::Register(std::shared_ptr<Core> core) {
    (updating_ ? added_ : tweens_).push_back(std::move(core));
}

void TweenModule::Update() {
    // From here Register puts new tweens in added_, so tweens_ does not reallocate or grow during
    // the loop.
    updating_ = true;
    // Index loop: callbacks may register new tweens (they go to added_).
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto core = tweens_[i];  // keep alive through its callbacks
        if (core->parent || core->killed) continue;
        core->Advance(core->unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    updating_ = false;
    // Removal waits until the loop is over so that indices stay valid. Tweens that were given a
    // parent leave the list here too, as their sequence advances them.
    std::erase_if(tweens_, [](const std::shared_ptr<Core>& c) { return c->parent || c->killed; });
    // Tweens created by callbacks join now and are first advanced in the next update.
    for (auto& c : added_) tweens_.push_back(std::move(c));
    added_.clear();
}

// Drops the module's references without raising onKill or any other callback.
void TweenModule::Shutdown() {
    tweens_.clear();
    added_.clear();
}

namespace {
// Matches the target itself or the game object of a target component, and searches sequences
// recursively. Whether the target is alive is checked first, because the dynamic_cast reads the
// object.
bool TiedTo(const Core& c, const Object* target) {
    if (c.hasTarget && c.TargetAlive()) {
        if (c.target == target) return true;
        auto* comp = dynamic_cast<const Component*>(c.target);
        if (comp && comp->gameObject() == target) return true;
    }
    if (!c.IsSequence()) return false;
    for (auto& it : static_cast<const SequenceCore&>(c).items)
        if (it.tween && TiedTo(*it.tween, target)) return true;
    return false;
}
}  // namespace

int TweenModule::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (auto* list : {&tweens_, &added_}) {
        // Callbacks may register tweens and change the list, so a copy is walked; it also keeps
        // each core alive. The flags are tested at each step, so a tween killed by an earlier
        // callback is not counted. Entries stay in the real list until the next update.
        auto copy = *list;
        for (auto& c : copy) {
            if (c->parent || c->killed || !TiedTo(*c, target)) continue;
            c->KillNow(complete);
            ++n;
        }
    }
    return n;
}

// Counts root tweens only, so a sequence adds one however many parts it holds.
int TweenModule::KillAll(bool complete) {
    int n = 0;
    for (auto* list : {&tweens_, &added_}) {
        auto copy = *list;
        for (auto& c : copy) {
            if (c->parent || c->killed) continue;
            c->KillNow(complete);
            ++n;
        }
    }
    return n;
}

// A tween still waiting out its delay counts as playing; a completed one kept with auto-kill off
// does not.
int TweenModule::PlayingCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& c : *list)
            if (!c->parent && !c->killed && !c->paused && !c->completed) ++n;
    return n;
}

}  // namespace engine
