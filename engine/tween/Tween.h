#pragma once
// Frame-driven tweens: move, rotate and scale transforms, tween colours,
// alphas and values through setters, sequences, delays, loops and delayed
// calls. TweenModule (a runtime module) advances every playing tween once per
// frame, after the behaviours' Update, by Time::deltaTime, or by
// Time::unscaledDeltaTime for tweens set to SetUpdate(true) (these keep
// running while the game is paused with timeScale 0).
//
//   engine::Tween t = engine::Tweens::LocalMove(door, openPos, 0.5f)
//                         .SetEase(engine::Ease::InOutQuad)
//                         .OnComplete([this] { isOpen = true; });
//   if (t.IsActive()) t.Kill();
//
//   auto s = engine::Tweens::CreateSequence();
//   s.Append(engine::Tweens::ScaleX(bar, r1, r2)).Append(engine::Tweens::ScaleX(bar, 1, r3))
//    .AppendCallback([this] { ShowPage(); });
//
// Start values are read when a tween starts (after its delay), so a tween
// appended behind another on the same property starts where the first ended.
// A tween tied to a scene object (the transform of Move/Rotate/Scale, or the
// object given to SetTarget) dies quietly, without callbacks, once that
// object is destroyed; inside a sequence the whole sequence dies.
// Easing defaults to kDefaultEase (OutQuad). Durations and delays in seconds.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // each loop continues from where the last ended (tweeners only)
};

namespace tween_detail {

struct Core {
    virtual ~Core() = default;

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool autoKill = true;
    bool hasTarget = false;
    const Object* target = nullptr;
    std::weak_ptr<bool> targetLife;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    Core* parent = nullptr;  // owning sequence
    float delayElapsed = 0.0f;
    float total = 0.0f;  // time played past the delay, loops included
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;

    float Full() const;
    int LoopOf(float t) const;
    bool TargetAlive() const;
    bool KilledChain() const;
    // Moves to `t` seconds past the delay (0..Full). False when the target died.
    bool GoTo(float t);
    // Root tweens: one frame's advance. False when the tween should be dropped.
    bool Advance(float dt);
    void KillNow(bool complete);

    virtual void Capture() {}
    virtual bool Apply(int loop, float local, bool forward) = 0;
    virtual void BeginLoop() {}
    virtual void Rewind() {}  // back to the state before start (sequences)
    virtual bool IsSequence() const { return false; }
};

struct Tweener final : Core {
    std::function<void()> capture;
    std::function<void(float)> apply;  // eased progress, 0 -> start value, 1 -> end value
    void Capture() override {
        if (capture) capture();
    }
    bool Apply(int loop, float local, bool forward) override;
};

struct SequenceCore final : Core {
    struct Item {
        float at = 0.0f;
        std::shared_ptr<Core> tween;     // or
        std::function<void()> callback;  // a callback at `at`
    };
    std::vector<Item> items;
    float lastStart = 0.0f;
    float prevLocal = -1.0f;  // -1: nothing played in this loop yet

    bool Apply(int loop, float local, bool forward) override;
    void BeginLoop() override;
    void Rewind() override;
    bool IsSequence() const override { return true; }
    void Grow(float end) { duration = std::max(duration, end); }
};

inline float LerpValue(float a, float b, float k) { return a + (b - a) * k; }
inline Vector2 LerpValue(const Vector2& a, const Vector2& b, float k) { return glm::vec2(a) + (glm::vec2(b) - glm::vec2(a)) * k; }
inline Vector3 LerpValue(const Vector3& a, const Vector3& b, float k) { return glm::vec3(a) + (glm::vec3(b) - glm::vec3(a)) * k; }
inline Color LerpValue(const Color& a, const Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
Quaternion LerpValue(const Quaternion& a, const Quaternion& b, float k);

}  // namespace tween_detail

// Shared chainable settings of Tween and Sequence handles.
template <class Self>
class TweenSettings {
public:
    Self& SetDelay(float seconds) { return Set([&](auto& c) { c.delay = std::max(0.0f, seconds); }); }
    // loops: how many times to play (-1 forever; 0 counts as 1).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](auto& c) {
            c.loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
            c.loopType = type;
        });
    }
    Self& SetEase(Ease ease) { return Set([&](auto& c) { c.ease = ease; }); }
    // true: advance by unscaled time (runs while timeScale is 0).
    Self& SetUpdate(bool unscaledTime) { return Set([&](auto& c) { c.unscaled = unscaledTime; }); }
    // Ties the tween to an object: it dies quietly when the object is destroyed.
    Self& SetTarget(const Object* target) {
        return Set([&](auto& c) {
            c.target = target;
            c.hasTarget = target != nullptr;
            c.targetLife = target ? std::weak_ptr<bool>(target->LifeToken()) : std::weak_ptr<bool>();
        });
    }
    // false: keep the tween after it completes (it can then be restarted by Restart()).
    Self& SetAutoKill(bool autoKill) { return Set([&](auto& c) { c.autoKill = autoKill; }); }
    // Each callback slot holds one function; setting it again replaces it.
    Self& OnStart(std::function<void()> fn) { return Set([&](auto& c) { c.onStart = std::move(fn); }); }
    Self& OnUpdate(std::function<void()> fn) { return Set([&](auto& c) { c.onUpdate = std::move(fn); }); }
    Self& OnStepComplete(std::function<void()> fn) { return Set([&](auto& c) { c.onStepComplete = std::move(fn); }); }
    Self& OnComplete(std::function<void()> fn) { return Set([&](auto& c) { c.onComplete = std::move(fn); }); }
    Self& OnKill(std::function<void()> fn) { return Set([&](auto& c) { c.onKill = std::move(fn); }); }

private:
    template <class F>
    Self& Set(F&& f) {
        auto& self = static_cast<Self&>(*this);
        if (self.core_) f(*self.core_);
        return self;
    }
};

// A handle to a tween (or nothing). Copies refer to the same tween.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<tween_detail::Core> core) : core_(std::move(core)) {}

    bool valid() const { return core_ != nullptr; }
    // Not killed (and, with auto-kill, not completed yet).
    bool IsActive() const { return core_ && !core_->killed && !(core_->parent && core_->parent->KilledChain()); }
    bool IsPlaying() const { return IsActive() && !core_->paused && !core_->completed; }
    bool IsComplete() const { return core_ && core_->completed; }
    // Seconds, one loop / all loops (infinity when looping forever).
    float Duration(bool includeLoops = true) const;
    // Seconds played past the delay, loops included.
    float Elapsed() const { return core_ ? core_->total : 0.0f; }

    // Kill stops the tween where it is (complete = true first jumps to the end
    // and raises OnComplete). Either way OnKill is raised. Killing a tween that
    // is part of a sequence does nothing; kill the sequence.
    void Kill(bool complete = false);
    void Complete();  // jump to the end (OnComplete); killed too unless auto-kill is off
    void Pause();
    void Play();
    void Restart();  // from the start again (also after completion when auto-kill is off)

    bool operator==(const TweenHandle& o) const { return core_ == o.core_; }

protected:
    template <class>
    friend class TweenSettings;
    friend class Sequence;
    std::shared_ptr<tween_detail::Core> core_;
};

class Tween : public TweenHandle, public TweenSettings<Tween> {
public:
    using TweenHandle::TweenHandle;
    template <class>
    friend class TweenSettings;
};

// Parts play on the sequence's own clock, which has no easing of its own
// (SetEase on a sequence changes nothing); delays, loops, time mode and
// callbacks apply to the whole. A part's own delay shifts its start, its
// time mode is ignored, and endless loops inside a sequence count as one.
class Sequence : public TweenHandle, public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<tween_detail::SequenceCore> core);
    template <class>
    friend class TweenSettings;

    // Plays `t` after everything added so far.
    Sequence& Append(const TweenHandle& t);
    // Plays `t` alongside the last tween appended, joined or inserted.
    Sequence& Join(const TweenHandle& t);
    // Plays `t` at `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, const TweenHandle& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    tween_detail::SequenceCore* seq() const { return static_cast<tween_detail::SequenceCore*>(core_.get()); }
    void Add(float at, const TweenHandle& t);
};

// Factories. Each new tween starts playing this frame.
struct Tweens {
    static Tween Move(Transform* t, const Vector3& to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween MoveZ(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);
    // Rotations take the shortest way to the target orientation.
    static Tween Rotate(Transform* t, const Vector3& toEulerDegrees, float duration);
    static Tween Rotate(Transform* t, const Quaternion& to, float duration);
    static Tween LocalRotate(Transform* t, const Vector3& toEulerDegrees, float duration);
    static Tween LocalRotate(Transform* t, const Quaternion& to, float duration);
    static Tween Scale(Transform* t, const Vector3& to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    static Tween ScaleX(Transform* t, float to, float duration);
    static Tween ScaleY(Transform* t, float to, float duration);
    static Tween ScaleZ(Transform* t, float to, float duration);

    // Shakes around the value at the start and settles back on it: `vibrato`
    // swings per second, each direction turned from the reverse of the last by
    // up to `randomness` degrees, strength per axis (canvas/world units,
    // degrees for rotation, scale factors for scale), fading to nothing with
    // fadeOut. Linear easing unless set otherwise. Uses its own random numbers,
    // so the game's random sequence is untouched.
    static Tween ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true) {
        return ShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
    }
    // Offsets for a shake (the keyframes the shakes above walk through, ending at zero).
    static std::vector<Vector3> ShakeOffsets(float duration, const Vector3& strength, int vibrato, float randomness,
                                             bool fadeOut);

    // Any value through a getter and setter (float, Vector2, Vector3, Color,
    // Quaternion). `target`, when given, ties the tween to that object.
    template <class V>
    static Tween To(std::function<V()> get, std::function<void(V)> set, V to, float duration,
                    const Object* target = nullptr) {
        auto from = std::make_shared<V>();
        return Make(
            [from, get = std::move(get)] { *from = get(); },
            [from, to, set = std::move(set)](float k) { set(tween_detail::LerpValue(*from, to, k)); }, duration,
            target);
    }
    // A float from `from` to `to`, handed to `set` every frame.
    static Tween Value(float from, float to, float duration, std::function<void(float)> set,
                       const Object* target = nullptr);
    static Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                         float duration, const Object* target = nullptr);
    // Only the alpha of a colour.
    static Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration,
                      const Object* target = nullptr);
    // A plain alpha value (canvas groups and the like).
    static Tween Fade(std::function<float()> get, std::function<void(float)> set, float toAlpha, float duration,
                      const Object* target = nullptr);

    // Calls `fn` after `seconds` (game time, or unscaled time).
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaledTime = false);
    static Sequence CreateSequence();

    // Kills every tween tied to `target` or to one of its components (root
    // tweens, and sequences holding such a tween). Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int PlayingCount();

    // A tweener from its parts (used by the factories and by UI helpers).
    static Tween Make(std::function<void()> capture, std::function<void(float)> apply, float duration,
                      const Object* target);
};

// Owns and advances the root tweens and sequences.
class TweenModule : public RuntimeModule {
public:
    void Update() override;
    void Shutdown() override;
    void Register(std::shared_ptr<tween_detail::Core> core);
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    int PlayingCount() const;

private:
    std::vector<std::shared_ptr<tween_detail::Core>> tweens_;
    std::vector<std::shared_ptr<tween_detail::Core>> added_;
    bool updating_ = false;
};

}  // namespace engine
