#pragma once
// The frame runner: owns every object, calls the moments in order, steps
// fixed updates, resumes routines, runs modules (physics, tweens, UI, audio,
// backend) and applies destruction and scene loads at the frame boundary.
//
// Order of one frame:
//   pending Start -> fixed steps (FixedUpdate, modules' FixedStep, WaitForFixedUpdate)
//   -> pending Start -> Update -> routines -> modules' Update -> LateUpdate
//   -> modules' LateUpdate -> modules' Render -> WaitForEndOfFrame
//   -> delayed and pending destruction -> scene load -> modules' EndFrame.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

// An engine service stepped by the runtime. Modules are created on first use
// through Runtime::Module<T>() and live until the runtime is reset.
class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Called before the objects of a scene are torn down.
    virtual void SceneUnloading(int /*sceneIndex*/) {}
    // Called for every object just before it is destroyed.
    virtual void ObjectDestroyed(GameObject* /*obj*/) {}
    virtual void ComponentDestroyed(Component* /*c*/) {}
    // The runtime is being reset: drop everything before objects are freed.
    virtual void Shutdown() {}
};

class Runtime {
public:
    static Runtime& Current();
    // Destroys every object and module and resets Time and the random generator.
    static void Reset();

    // One frame with the given unscaled delta (seconds).
    void Step(float unscaledDelta);
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    // Deterministic mode: realtimeSinceStartup follows the frame deltas instead of the wall clock.
    bool deterministic = true;
    int maxFixedStepsPerFrame = 8;

    template <class T>
    T& Module() {
        auto it = modules_.find(std::type_index(typeid(T)));
        if (it != modules_.end()) return static_cast<T&>(*it->second);
        auto m = std::make_unique<T>();
        T& ref = *m;
        moduleOrder_.push_back(m.get());
        modules_.emplace(std::type_index(typeid(T)), std::move(m));
        return ref;
    }
    template <class T>
    T* FindModule() {
        auto it = modules_.find(std::type_index(typeid(T)));
        return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Object registry.
    GameObject* Create(std::string name, Transform* parent);
    void Destroy(Object* obj, float delay);
    void DestroyImmediate(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::vector<Component*> AllComponents(bool includeInactive) const;

    // Scenes: builders by index.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    void RequestLoadScene(int index);  // applied at the end of the frame
    void LoadSceneNow(int index);
    int activeScene() const { return activeScene_; }
    int pendingScene() const { return pendingScene_; }
    bool HasScene(int index) const;
    std::string SceneName(int index) const;
    Action<int> sceneLoaded;  // after a scene's builder ran

    // Application-level notices, forwarded to every behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Routines.
    CoroutineHandle StartRoutine(Behaviour* owner, Coroutine routine);
    void StopRoutine(const CoroutineHandle& r);
    void StopRoutinesOf(Behaviour* owner);
    int RoutineCount() const { return (int)routines_.size(); }

    // Engine-internal: lifecycle bookkeeping.
    void RegisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);

    ~Runtime();

private:
    Runtime();
    void Teardown();
    struct AsyncLoad {
        int index;
        std::shared_ptr<struct AsyncOperation> op;
        int framesLeft;
    };
    std::vector<AsyncLoad> asyncLoads_;
    int fixedStepCount_ = 0;
    friend class SceneManager;
    void RunPendingStarts();
    void ResumeRoutines(WaitKind phase);
    void Resume(RoutineState& r);
    void ProcessDestroys();
    void DestroyNow(GameObject* obj, bool notify);
    void DestroyComponentNow(Component* c);
    void Compact();
    void UnloadSceneObjects();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order; nulls compacted at frame end
    // The behaviours that override each per-frame call, in creation order.
    std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Behaviour*> pendingStart_;
    struct Delayed {
        Object* obj;
        std::weak_ptr<bool> life;
        float at;
    };
    std::vector<Delayed> delayed_;
    std::vector<Object*> pendingDestroy_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::unordered_map<std::type_index, std::unique_ptr<RuntimeModule>> modules_;
    std::vector<RuntimeModule*> moduleOrder_;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::unordered_map<int, SceneEntry> scenes_;
    int activeScene_ = 0;
    int pendingScene_ = -1;
    float fixedAccumulator_ = 0.0f;
    double wallStart_ = 0.0;
    bool dirty_ = false;
    // What DestroyNow killed since the last Compact: still owned by objects_
    // until then, so no other object can be at these addresses.
    std::vector<const Object*> killed_;
    bool behaviourGaps_ = false;
};

}  // namespace engine
