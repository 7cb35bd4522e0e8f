/*
 * Drives the object world one frame at a time: Step moves the clock, then runs pending starts,
 * fixed steps, updates, coroutines and module hooks, and leaves queued destroys and scene changes
 * to the end, when no behaviour list is being walked. The behaviour lists hold raw pointers into
 * objects_, so a destroy first nulls the entries and ProcessDestroys closes the gaps later.
 * Pointers kept across game callbacks are paired with life tokens, which tell whether the object
 * survived. Calls into game code are preceded by a runstamp advance, and an exception from a
 * behaviour callback is logged without ending the frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunStamp.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {
// Made by the first Current() and replaced whole by Reset(), so a reference to the runtime must
// not be kept across a reset.
std::unique_ptr<Runtime> g_runtime;

double WallSeconds() {
    using namespace std::chrono;
    // The steady clock has no meaningful zero; use it only for differences, as Step does with
    // wallStart_.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// An exception in one component is logged and the frame goes on, as the
// game expects from its engine.
template <class F>
void Guarded(const char* moment, Object* obj, F&& f) {
    // Moved before the call, so a callback that changes the scene and then throws is still
    // counted.
    runstamp::Advance();
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in ") + moment + " (object " + std::to_string(obj->GetInstanceID()) +
                        "): " + e.what());
    } catch (...) {
        Debug::LogError(std::string("Unknown exception in ") + moment);
    }
}
}  // namespace

Runtime& Runtime::Current() {
    if (!g_runtime) g_runtime.reset(new Runtime());
    return *g_runtime;
}

void Runtime::Reset() {
    // The old runtime is torn down while g_runtime still points to it, so shutdown code that calls
    // Current() reaches it instead of making a new one.
    if (g_runtime) g_runtime->Teardown();
    // Registered scenes survive a reset, so their builders need not be registered again. The
    // decltype branch gives an empty map when no runtime existed yet.
    auto scenes = g_runtime ? std::move(g_runtime->scenes_) : decltype(g_runtime->scenes_){};
    g_runtime.reset(new Runtime());
    g_runtime->scenes_ = std::move(scenes);
    Time::ResetForTests();
    Random::ResetForTests();
}

Runtime::Runtime() { wallStart_ = WallSeconds(); }
Runtime::~Runtime() = default;

void Runtime::Teardown() {
    // Modules shut down first, while the objects and components they may refer to still exist.
    for (auto* m : moduleOrder_) m->Shutdown();
    for (auto& r : routines_) {
        // A finished routine's frame was already destroyed by Resume or StopRoutine, so destroying
        // it again here would be a double free.
        if (r->root && !r->finished_) r->root.destroy();
        r->finished_ = true;
    }
    routines_.clear();
    behaviours_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    pendingStart_.clear();
    pendingDestroy_.clear();
    delayed_.clear();
    for (auto& o : objects_) {
        // All objects are unlinked and killed before the first one is freed, so nothing released
        // by objects_.clear() is still tied to another object through a parent or child pointer.
        o->transform_->parent_ = nullptr;
        o->transform_->children_.clear();
        o->transform_->dirty_ = Transform::kAllDirty;
        o->Kill();
        for (auto& c : o->components_) c->Kill();
    }
    objects_.clear();
    killed_.clear();
    moduleOrder_.clear();
    modules_.clear();
}

// ---- objects -----------------------------------------------------------------

GameObject* Runtime::Create(std::string name, Transform* parent) {
    runstamp::Advance();
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    // The object unloads with this scene unless DontDestroyOnLoad sets -1. UnloadSceneObjects
    // reads the value on roots only, so a child shares the fate of its root whatever its own
    // value.
    raw->scene_ = activeScene_;
    objects_.push_back(std::move(go));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

void Runtime::RegisterBehaviour(Behaviour* b) {
    // Registration order is call order in every phase. A behaviour joins just the phase lists its
    // mask names, so the update loops never visit one that has nothing to run there.
    behaviours_.push_back(b);
    if (b->phases_ & Behaviour::kFixedUpdatePhase) fixedUpdaters_.push_back(b);
    if (b->phases_ & Behaviour::kUpdatePhase) updaters_.push_back(b);
    if (b->phases_ & Behaviour::kLateUpdatePhase) lateUpdaters_.push_back(b);
}
void Runtime::QueueStart(Behaviour* b) { pendingStart_.push_back(b); }

std::vector<Component*> Runtime::AllComponents(bool includeInactive) const {
    // Scans are counted only when a SceneScans module is present. The module is reached through a
    // pointer, which is why a const method can change its count.
    if (auto it = modules_.find(std::type_index(typeid(SceneScans))); it != modules_.end())
        ++static_cast<SceneScans&>(*it->second).count;
    std::vector<Component*> out;
    for (auto& o : objects_) {
        if (!o->IsAlive()) continue;
        // This tests the object alone: a disabled component on an active object is still returned.
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (auto& c : o->components_)
            if (c->IsAlive()) out.push_back(c.get());
    }
    return out;
}

void Runtime::Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    if (delay > 0.0f) {
        // Due in scaled game time: a delay of 2.5 asked for at time 10 falls due at 12.5, and
        // waits longer while timeScale is 0. The token is kept because the object may be gone by
        // then.
        delayed_.push_back({obj, obj->LifeToken(), Time::time + delay});
        return;
    }
    // Queued objects stay alive until ProcessDestroys, so a second Destroy in the same frame gets
    // this far and must not queue them twice.
    if (obj->destroying_) return;
    // Code throughout the runtime follows an object's transform without a null check, so the
    // transform may only go together with its object.
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying the transform component is not allowed; destroy the object instead");
        (void)t;
        return;
    }
    obj->destroying_ = true;
    pendingDestroy_.push_back(obj);
}

void Runtime::DestroyImmediate(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    // OnDestroy runs inside this call and Compact then frees the object, so the caller's pointer
    // is invalid on return. List entries are nulled, not removed, which lets an update loop
    // further up the stack keep its index.
    DestroyNow(obj, true);
    Compact();
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj->transform()->root()->gameObject();
    if (root != obj) Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping its root");
    root->scene_ = -1;
}

static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // Parents come before their children, and DestroyNow sends OnDestroy in that order.
    out.push_back(go);
    for (Transform* ch : go->transform()->children()) CollectSubtree(ch->gameObject(), out);
}

// Callbacks run first, while the subtree is still whole; then modules are told, routines stopped,
// the links cut and everything killed. The memory stays valid until Compact, which every caller
// must reach afterwards.
void Runtime::DestroyNow(GameObject* obj, bool notify) {
    if (!obj->IsAlive()) return;
    runstamp::Advance();
    std::vector<GameObject*> subtree;
    CollectSubtree(obj, subtree);
    if (notify) {
        if (obj->activeInHierarchy()) obj->Deactivate();
        for (GameObject* go : subtree) {
            // Walked by index because OnDestroy may add components and move the vector. A
            // behaviour that was never awoken gets no OnDestroy.
            for (size_t i = 0; i < go->components_.size(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
                if (b && b->IsAlive() && b->awoken_) Guarded("OnDestroy", b, [&] { b->OnDestroy(); });
            }
        }
        // Modules hear of the loss after every OnDestroy in the subtree has run, and of an
        // object's components before the object itself.
        for (GameObject* go : subtree) {
            for (auto* m : moduleOrder_) {
                for (auto& c : go->components_) m->ComponentDestroyed(c.get());
                m->ObjectDestroyed(go);
            }
        }
    }
    // Comes after the callbacks, so a routine started by one of them is stopped too, and happens
    // even when notify is false.
    for (GameObject* go : subtree)
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutinesOf(b);
    // Detach from the surviving parent.
    if (Transform* p = obj->transform()->parent_) {
        auto& c = p->children_;
        c.erase(std::remove(c.begin(), c.end(), obj->transform()), c.end());
        obj->transform()->parent_ = nullptr;
    }
    for (GameObject* go : subtree) {
        go->transform_->children_.clear();
        go->transform_->parent_ = nullptr;
        go->transform_->dirty_ = Transform::kAllDirty;
        go->activeInHierarchy_ = go->activeSelf_;  // on its own now, as before the destroy
        go->Kill();
        // Components are recorded as well as objects, because the behaviour lists that Compact
        // cleans hold component addresses.
        killed_.push_back(go);
        for (auto& c : go->components_) {
            c->Kill();
            killed_.push_back(c.get());
        }
    }
    dirty_ = true;
}

void Runtime::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    runstamp::Advance();
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enableCalled_) {
            // Cleared before the callback, so destroying the component again from inside OnDisable
            // does not send OnDisable twice.
            b->enableCalled_ = false;
            StopRoutinesOf(b);
            Guarded("OnDisable", b, [&] { b->OnDisable(); });
        }
        if (b->awoken_) Guarded("OnDestroy", b, [&] { b->OnDestroy(); });
        // Repeated for routines that OnDisable or OnDestroy may have started.
        StopRoutinesOf(b);
    }
    for (auto* m : moduleOrder_) m->ComponentDestroyed(c);
    c->Kill();
    // Must precede the erase below, which frees the component. ProcessDestroys closes the gaps at
    // its end, except in pendingStart_, where RunPendingStarts skips nulls and then clears the
    // list.
    for (auto* list : {&behaviours_, &fixedUpdaters_, &updaters_, &lateUpdaters_, &pendingStart_})
        for (auto& b : *list)
            if (b == c) b = nullptr;
    behaviourGaps_ = true;
    auto& comps = go->components_;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) {
            comps.erase(comps.begin() + i);
            break;
        }
}

void Runtime::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    behaviourGaps_ = true;
    // Matched by address against the killed list: the lists are long and
    // reading each object's flag costs a cache miss apiece.
    std::sort(killed_.begin(), killed_.end());
    auto killed = [this](const Object* o) { return std::binary_search(killed_.begin(), killed_.end(), o); };
    for (auto* list : {&behaviours_, &fixedUpdaters_, &updaters_, &lateUpdaters_, &pendingStart_})
        for (auto& b : *list)
            if (b && killed(b)) b = nullptr;
    // This frees the objects with their components, so the lists above have to be cleaned first.
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return killed(o.get()); });
    // A new object may be given a freed address, so the killed list must not outlive this pass or
    // it would match a live one.
    killed_.clear();
}

void Runtime::ProcessDestroys() {
    for (size_t i = 0; i < delayed_.size();) {
        auto& d = delayed_[i];
        // The token is tested before d.obj is touched, since the object may have been destroyed
        // and freed before its delay ran out.
        if (d.life.expired() || !*d.life.lock()) {
            delayed_.erase(delayed_.begin() + i);
            continue;
        }
        if (Time::time >= d.at) {
            Object* o = d.obj;
            delayed_.erase(delayed_.begin() + i);
            if (!o->destroying_) {
                o->destroying_ = true;
                pendingDestroy_.push_back(o);
            }
            continue;
        }
        ++i;
    }
    // Destroy callbacks may destroy more objects; keep going until none are left.
    while (!pendingDestroy_.empty()) {
        // Taken out of the member first, because callbacks push new destroys into pendingDestroy_
        // while this batch runs; those form the next batch.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Tokens are taken for the whole batch before anything is destroyed. If an object and its
        // own component are both queued, destroying the object kills the component, and its later
        // entry is skipped.
        std::vector<std::pair<Object*, std::weak_ptr<bool>>> items;
        for (Object* o : batch) items.push_back({o, o->LifeToken()});
        for (auto& [o, life] : items) {
            if (life.expired() || !*life.lock()) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go, true);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
        Compact();
    }
    // Close the gaps left by destroyed behaviours (only on frames that had some).
    if (behaviourGaps_) {
        for (auto* list : {&behaviours_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) std::erase(*list, nullptr);
        behaviourGaps_ = false;
    }
}

// ---- routines ----------------------------------------------------------------

CoroutineHandle Runtime::StartRoutine(Behaviour* owner, Coroutine routine) {
    // Release hands over the coroutine frame, so each way out from here must destroy it or store
    // it in a state.
    auto h = routine.Release();
    if (!h) return nullptr;
    if (!owner || !owner->IsAlive() || !owner->isActiveAndEnabled()) {
        Debug::LogError("Coroutine couldn't be started because the behaviour is inactive or disabled");
        h.destroy();
        return nullptr;
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    state->ownerLife = owner->LifeToken();
    // leaf is the frame that Resume continues; root decides when the routine is done and is the
    // one destroyed.
    state->root = h;
    state->leaf = h;
    // A raw pointer, so the state has to live as long as the frame.
    h.promise().state = state.get();
    routines_.push_back(state);
    // The routine runs up to its first wait before the caller gets the handle, which may therefore
    // already be finished.
    Resume(*state);
    return state;
}

void Runtime::StopRoutine(const CoroutineHandle& r) {
    if (!r || r->finished_) return;
    r->killed = true;
    // A coroutine that is executing cannot destroy its own frame. When a routine stops itself,
    // only killed is set, and Resume destroys the frame once control returns.
    if (!r->running) {
        r->root.destroy();
        r->finished_ = true;
    }
}

void Runtime::StopRoutinesOf(Behaviour* owner) {
    for (auto& r : routines_)
        if (r->owner == owner && !r->finished_) StopRoutine(r);
}

void Runtime::Resume(RoutineState& r) {
    if (r.finished_ || r.killed) return;
    runstamp::Advance();
    r.running = true;
    // The old wait is cleared so the routine can set its next one. A kind left at None is never
    // ready in ResumeRoutines.
    r.kind = WaitKind::None;
    r.predicate = nullptr;
    r.leaf.resume();
    r.running = false;
    // Rebuilt with its promise type to reach the stored exception, which has to be read before the
    // frame is destroyed.
    auto root = Coroutine::Handle::from_address(r.root.address());
    if (root.done()) {
        if (auto e = root.promise().exception) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                Debug::LogError(std::string("Exception in coroutine: ") + ex.what());
            } catch (...) {
                Debug::LogError("Unknown exception in coroutine");
            }
        }
        r.root.destroy();
        r.finished_ = true;
    } else if (r.killed) {
        r.root.destroy();
        r.finished_ = true;
    }
}

void Runtime::ResumeRoutines(WaitKind phase) {
    if (routines_.empty()) return;
    // Routines started during this pass wait for the next one; nothing is
    // erased before the end, so the first n entries stay put.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        if (r.finished_) continue;
        // The token comes first because owner may point to freed memory. A routine whose owner is
        // disabled is stopped for good, not paused.
        if (r.ownerLife.expired() || !*r.ownerLife.lock() || !r.owner->enableCalled()) {
            StopRoutine(routines_[i]);
            continue;
        }
        bool ready = false;
        if (phase == WaitKind::FixedUpdate) {
            // For a fixed wait, until holds a step count: 7 is ready once fixedStepCount_ is 8,
            // not during step 7.
            ready = r.kind == WaitKind::FixedUpdate && (int)r.until < fixedStepCount_;
        } else if (phase == WaitKind::EndOfFrame) {
            ready = r.kind == WaitKind::EndOfFrame;
        } else {
            // A wait stamped in frame 10 is not ready before frame 11, even one of zero seconds.
            bool later = r.frame < Time::frameCount;
            switch (r.kind) {
                case WaitKind::NextFrame: ready = later; break;
                case WaitKind::ScaledSeconds: ready = later && Time::time >= r.until; break;
                case WaitKind::RealSeconds: ready = later && Time::realtimeSinceStartup >= r.until; break;
                // Until and While ignore the frame stamp, so a condition that already holds lets
                // the routine go on in the same frame. With no predicate, Until never becomes
                // ready and While is ready at once.
                case WaitKind::Until:
                    runstamp::Advance();  // the predicate is the game's code
                    ready = r.predicate && r.predicate();
                    break;
                case WaitKind::While:
                    runstamp::Advance();
                    ready = !r.predicate || !r.predicate();
                    break;
                default: break;
            }
        }
        if (ready) {
            if (r.kind == WaitKind::FixedUpdate) r.until = fixedStepCount_;
            auto keep = routines_[i];  // the routine may start others and move the list
            Resume(*keep);
        }
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->finished_; });
}

// ---- frame -------------------------------------------------------------------

void Runtime::RunPendingStarts() {
    // The size is read again each time, so behaviours queued by a Start are started in this same
    // pass. One that is disabled now is dropped with the list and needs another QueueStart.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b || b->started_ || !b->IsAlive() || !b->enableCalled_) continue;
        // Set before the call, so a Start that throws is not tried again.
        b->started_ = true;
        Guarded("Start", b, [&] { b->Start(); });
    }
    pendingStart_.clear();
}

void Runtime::Step(float dt) {
    if (dt < 0) dt = 0;
    // The cap applies before scaling and only to game time: with a maximum of 0.1 and a timeScale
    // of 2, a dt of 0.5 gives a deltaTime of 0.2 and an unscaledDeltaTime of 0.5.
    float clamped = std::min(dt, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = clamped * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;
    Time::frameCount++;
    // In deterministic mode real time is the sum of the steps given, so real-time waits do not
    // depend on how fast the machine runs.
    Time::realtimeSinceStartup = deterministic ? Time::realtimeSinceStartup + dt : WallSeconds() - wallStart_;
    runstamp::Advance();

    RunPendingStarts();

    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    const float fdt = Time::fixedDeltaTime;
    // With a fixed step of 0.02, an accumulator of 0.05 gives two steps and carries about 0.01
    // over. The small tolerance keeps float rounding from delaying a step that is due.
    while (fdt > 0 && fixedAccumulator_ >= fdt - 1e-6f && steps < maxFixedStepsPerFrame) {
        fixedAccumulator_ -= fdt;
        ++steps;
        ++fixedStepCount_;
        // Code running in a fixed step reads the fixed length from deltaTime; the frame's own
        // value is put back afterwards.
        float saved = Time::deltaTime;
        Time::deltaTime = fdt;
        Time::inFixedTimeStep = true;
        Time::fixedTime += fdt;
        // The count is taken once, so behaviours added by a FixedUpdate wait for the next step.
        // The update loops below do the same.
        size_t n = fixedUpdaters_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = fixedUpdaters_[i];
            if (b && b->started_ && b->enableCalled_ && b->IsAlive()) Guarded("FixedUpdate", b, [&] { b->FixedUpdate(); });
        }
        for (size_t i = 0; i < moduleOrder_.size(); ++i) {
            runstamp::Advance();  // physics reports contacts to the game's handlers
            moduleOrder_[i]->FixedStep(fdt);
        }
        ResumeRoutines(WaitKind::FixedUpdate);
        Time::inFixedTimeStep = false;
        Time::deltaTime = saved;
    }
    // With a limit of 5 steps of 0.02, an accumulator of 0.2 still holds about 0.1 after them, and
    // that is discarded. A remainder of one step or less is kept.
    if (steps == maxFixedStepsPerFrame && fixedAccumulator_ > fdt) fixedAccumulator_ = 0.0f;  // drop the backlog

    // Starts behaviours queued during the fixed steps, so they can take part in this frame's
    // Update.
    RunPendingStarts();
    {
        size_t n = updaters_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = updaters_[i];
            if (b && b->started_ && b->enableCalled_ && b->IsAlive()) Guarded("Update", b, [&] { b->Update(); });
        }
    }
    // This pass also serves the timed and predicate waits, after every Update and before the
    // modules.
    ResumeRoutines(WaitKind::NextFrame);
    for (size_t i = 0; i < moduleOrder_.size(); ++i) {
        runstamp::Advance();  // tweens, posted tasks and the UI's events run the game's code
        moduleOrder_[i]->Update();
    }
    {
        size_t n = lateUpdaters_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = lateUpdaters_[i];
            if (b && b->started_ && b->enableCalled_ && b->IsAlive()) Guarded("LateUpdate", b, [&] { b->LateUpdate(); });
        }
    }
    // LateUpdate, Render and EndFrame are the engine's own hooks (the UI's
    // layout, the input's reset) and change no scene (see RunStamp.h).
    runstamp::Advance();
    for (size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->LateUpdate();
    for (size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->Render();
    ResumeRoutines(WaitKind::EndOfFrame);

    // Runs before any scene change, so objects already queued get their OnDestroy while the old
    // scene is still active.
    ProcessDestroys();

    // Scene changes at the frame boundary.
    if (pendingScene_ >= 0) {
        int idx = pendingScene_;
        // Cleared before loading, so a scene requested by the builder is kept for the next frame.
        pendingScene_ = -1;
        LoadSceneNow(idx);
    }
    for (size_t i = 0; i < asyncLoads_.size();) {
        auto& a = asyncLoads_[i];
        // LoadSceneAsync sets two frames: progress shows 0.45, then 0.9, and the third Step loads
        // the scene. While activation is not allowed, the load is held at 0.9.
        if (a.framesLeft > 0) {
            a.framesLeft--;
            a.op->progress = std::min(0.9f, a.op->progress + 0.45f);
            ++i;
            continue;
        }
        if (!a.op->allowSceneActivation) {
            a.op->progress = 0.9f;
            ++i;
            continue;
        }
        // Copied out first, because the erase ends the reference and the load may queue further
        // ones.
        auto op = a.op;
        int idx = a.index;
        asyncLoads_.erase(asyncLoads_.begin() + i);
        LoadSceneNow(idx);
        op->progress = 1.0f;
        op->isDone = true;
        runstamp::Advance();
        op->completed.Invoke();
    }
    for (size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->EndFrame();
}

void Runtime::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}
void Runtime::StepSeconds(float seconds, float dt) {
    // The small subtraction keeps float rounding from adding a frame: 1 second at 0.02 stays 50
    // frames even if the division lands just above. A real remainder rounds up, so 0.05 at 0.02
    // takes 3.
    int frames = (int)std::ceil(seconds / dt - 1e-4f);
    StepFrames(frames, dt);
}

// ---- scenes ------------------------------------------------------------------

void Runtime::RegisterScene(int index, std::string name, SceneBuilder builder) {
    scenes_[index] = SceneEntry{std::move(name), std::move(builder)};
}
bool Runtime::HasScene(int index) const { return scenes_.count(index) > 0; }
std::string Runtime::SceneName(int index) const {
    auto it = scenes_.find(index);
    return it == scenes_.end() ? std::string() : it->second.name;
}
void Runtime::RequestLoadScene(int index) {
    if (!HasScene(index)) {
        Debug::LogError("Scene with build index " + std::to_string(index) + " is not registered");
        return;
    }
    // One slot, so the last request in a frame wins.
    pendingScene_ = index;
}

void Runtime::UnloadSceneObjects() {
    for (auto* m : moduleOrder_) m->SceneUnloading(activeScene_);
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->IsAlive() && !o->transform()->parent() && o->scene_ != -1) roots.push_back(o.get());
    // Destroying one root can run code that destroys another, so each is checked by its token
    // before use.
    std::vector<std::pair<GameObject*, std::weak_ptr<bool>>> items;
    for (auto* r : roots) items.push_back({r, r->LifeToken()});
    for (auto& [r, life] : items)
        if (!life.expired() && *life.lock()) DestroyNow(r, true);
    // Finishes destroys queued by those callbacks before the next scene is built.
    ProcessDestroys();
    // ProcessDestroys compacts only after a batch; with nothing queued, the roots killed above are
    // freed here.
    Compact();
}

void Runtime::LoadSceneNow(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Debug::LogError("Scene with build index " + std::to_string(index) + " is not registered");
        return;
    }
    runstamp::Advance();
    UnloadSceneObjects();
    activeScene_ = index;
    // A copy, so a builder that registers its own index again does not replace the function being
    // run.
    auto builder = it->second.builder;
    if (builder) {
        try {
            builder();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception while building scene: ") + e.what());
        }
    }
    runstamp::Advance();
    // Listeners are told even when the builder threw a std::exception; the scene then holds
    // whatever was made up to that point.
    sceneLoaded.Invoke(index);
}

void Runtime::SendApplicationPause(bool paused) {
    // Disabled behaviours are not told, nor are those added by a handler during the loop. Focus
    // and quit follow the same rule.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->IsAlive() && b->enableCalled_)
            Guarded("OnApplicationPause", b, [&] { b->OnApplicationPause(paused); });
}
void Runtime::SendApplicationFocus(bool focused) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->IsAlive() && b->enableCalled_)
            Guarded("OnApplicationFocus", b, [&] { b->OnApplicationFocus(focused); });
}
void Runtime::SendApplicationQuit() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->IsAlive() && b->enableCalled_)
            Guarded("OnApplicationQuit", b, [&] { b->OnApplicationQuit(); });
}

// ---- SceneManager ------------------------------------------------------------

void SceneManager::LoadScene(int index) { Runtime::Current().RequestLoadScene(index); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    Runtime& rt = Runtime::Current();
    if (!rt.HasScene(index)) {
        Debug::LogError("Scene with build index " + std::to_string(index) + " is not registered");
        op->isDone = true;
        return op;
    }
    rt.asyncLoads_.push_back({index, op, 2});
    return op;
}
Scene SceneManager::GetActiveScene() {
    Runtime& rt = Runtime::Current();
    return Scene{rt.activeScene(), rt.SceneName(rt.activeScene())};
}
int SceneManager::sceneCount() { return 1; }

}  // namespace engine

// The first layer, so the objects are gone before the hub and the later layers reset.
CARLOT_PROCESS_STATE(engine::Runtime, engine::ResetOrder::SceneObjects, &engine::Runtime::Reset);
