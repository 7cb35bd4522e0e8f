#pragma once
// Scene objects: GameObject, Component, Behaviour, Transform, and Ref<T>, a
// weak handle that reads as null once its target is destroyed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/SceneChanges.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Behaviour;
class Collider;
struct Collision;
class Runtime;
class RoutineState;
class Coroutine;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // False once the object is gone (after the end-of-frame destruction).
    bool IsAlive() const { return alive_; }
    // True from Destroy() until it takes effect.
    bool IsDestroying() const { return destroying_; }
    // Made on first ask: most objects are never watched from outside.
    const std::shared_ptr<bool>& LifeToken() const {
        if (!life_) life_ = std::make_shared<bool>(alive_);
        return life_;
    }

protected:
    void MarkDead() { Kill(); }

private:
    friend class Runtime;
    friend class GameObject;
    void Kill();  // the life flag and its copy
    mutable std::shared_ptr<bool> life_;
    int instanceId_;
    // A copy of *life_ beside the other flags: the frame loops ask every
    // behaviour, and the shared flag sits in its own heap block.
    bool alive_ = true;
    bool destroying_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.get());
    }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    T* get() const { return (ptr_ && *life_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    void Reset(T* p) {
        ptr_ = p;
        if (p)
            life_ = static_cast<const Object*>(p)->LifeToken();
        else
            life_.reset();
    }
    T* ptr_ = nullptr;
    // The handle shares the object's life flag (never the object): the flag
    // outlives the object and reads false once it is gone, and reading it
    // costs no atomic operation.
    std::shared_ptr<bool> life_;
};

class Component : public Object {
public:
    ~Component() override;
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // What a pass that visits every component (the UI's) worked out about this
    // one's type, kept here so it is not looked up again; 0: not yet.
    mutable unsigned kindBits = 0;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
};

// Every component with engine callbacks. All moments are optional overrides.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Timed routines (see Coroutine.h). They end when this behaviour is
    // disabled or destroyed.
    std::shared_ptr<RoutineState> StartCoroutine(Coroutine routine);
    void StopCoroutine(const std::shared_ptr<RoutineState>& routine);
    void StopAllCoroutines();

    // Hooks the engine uses; game code does not call these.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool enableCalled() const { return enableCalled_; }
    // Whether the concrete type has a trigger or collision handler of its own.
    bool handlesContacts() const { return phases_ & kContactPhase; }

private:
    friend class GameObject;
    friend class Runtime;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    // The per-frame calls the concrete type overrides; the frame loops skip
    // the others (most behaviours have no FixedUpdate or LateUpdate).
    std::uint8_t phases_ = kAllPhases;

public:
    enum PhaseBits : std::uint8_t {
        kFixedUpdatePhase = 1,
        kUpdatePhase = 2,
        kLateUpdatePhase = 4,
        kContactPhase = 8,  // any OnTrigger*/OnCollision* handler
        kAllPhases = 15
    };
    template <class T>
    static constexpr std::uint8_t PhasesOf();
};
// Whether T's per-frame call is its own rather than Behaviour's empty one.
namespace detail {
// A call T keeps protected counts as its own; clang checks access only after matching.
#if defined(__clang__)
#define CARLOT_OVERRIDES(Name, Args) template <class T, class = void> struct Overrides##Name : std::true_type {}; \
    template <class T> struct Overrides##Name<T, std::enable_if_t<std::is_same_v<decltype(&T::Name), void (Behaviour::*)Args>>> : std::false_type {};
#else
#define CARLOT_OVERRIDES(Name, Args) template <class T, class = void> struct Overrides##Name : std::true_type {}; \
    template <class T> struct Overrides##Name<T, std::void_t<decltype(&T::Name)>> : std::bool_constant<!std::is_same_v<decltype(&T::Name), void (Behaviour::*)Args>> {};
#endif
CARLOT_OVERRIDES(FixedUpdate, ())
CARLOT_OVERRIDES(Update, ())
CARLOT_OVERRIDES(LateUpdate, ())
CARLOT_OVERRIDES(OnTriggerEnter, (Collider*))
CARLOT_OVERRIDES(OnTriggerStay, (Collider*))
CARLOT_OVERRIDES(OnTriggerExit, (Collider*))
CARLOT_OVERRIDES(OnCollisionEnter, (const Collision&))
CARLOT_OVERRIDES(OnCollisionStay, (const Collision&))
CARLOT_OVERRIDES(OnCollisionExit, (const Collision&))
#undef CARLOT_OVERRIDES
}  // namespace detail

template <class T>
constexpr std::uint8_t Behaviour::PhasesOf() {
    return (detail::OverridesFixedUpdate<T>::value ? kFixedUpdatePhase : 0) |
           (detail::OverridesUpdate<T>::value ? kUpdatePhase : 0) |
           (detail::OverridesLateUpdate<T>::value ? kLateUpdatePhase : 0) |
           (detail::OverridesOnTriggerEnter<T>::value || detail::OverridesOnTriggerStay<T>::value ||
                    detail::OverridesOnTriggerExit<T>::value || detail::OverridesOnCollisionEnter<T>::value ||
                    detail::OverridesOnCollisionStay<T>::value || detail::OverridesOnCollisionExit<T>::value
                ? kContactPhase
                : 0);
}

using MonoBehaviour = Behaviour;

class Transform : public Component {
public:
    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { Assign(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& r) { Assign(localRotation_, r); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { Assign(localScale_, s); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { Assign(localRotation_, Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
    glm::mat4 worldToLocalMatrix() const { return InverseWorldMatrix(); }
    // The same matrices without a copy; a reference holds only until this
    // transform or one of its parents moves.
    const glm::mat4& WorldMatrix() const {
        if (dirty_ & kMatrixDirty) RefreshMatrix();
        return world_;
    }
    const glm::mat4& InverseWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return (int)children_.size(); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Path of names separated by '/', relative to this transform; inactive children count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;

    // For the renderer's kept draw list: while `list` is the kept one
    // (scenechanges::drawnMoves.list), this transform notes itself there when
    // its world matrix goes stale; `item` is its first item in that list.
    void SetDrawnIn(std::uint64_t list, int item) {
        drawnIn_ = list;
        drawnItem_ = item;
    }
    std::uint64_t drawnIn() const { return drawnIn_; }
    int drawnItem() const { return drawnItem_; }

private:
    friend class GameObject;
    friend class Runtime;
    // The world pose is worked out when first asked after a move and kept.
    // A set bit means that value is stale; a stale value here is stale in
    // every child too, so marking stops at a transform already all stale.
    enum : std::uint8_t { kMatrixDirty = 1, kInverseDirty = 2, kRotationDirty = 4, kScaleDirty = 8, kAllDirty = 15 };
    void Moved() {
        ++scenechanges::transforms;
        if (dirty_ != kAllDirty) MarkSubtreeDirty();
    }
    // A pose set to the bits it has changes nothing kept (bodies at rest are
    // written back every step).
    static_assert(sizeof(Vector3) == 12 && sizeof(Quaternion) == 16, "poses are compared by their bits");
    template <class V>
    void Assign(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        Moved();
    }
    void MarkSubtreeDirty();
    void RefreshMatrix() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable std::uint8_t dirty_ = kAllDirty;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable std::unique_ptr<glm::mat4> inverse_;  // made on first ask: few transforms are ever asked
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    std::uint64_t drawnIn_ = 0;
    int drawnItem_ = -1;
};

// A layer reads as a plain int; setting it to another value tells the
// renderer's kept draw list.
class ObjectLayer {
public:
    ObjectLayer() = default;
    explicit ObjectLayer(int value) : value_(value) {}
    ObjectLayer(const ObjectLayer&) = default;
    ObjectLayer& operator=(int value) {
        if (value != value_) {
            value_ = value;
            ++scenechanges::layers;
        }
        return *this;
    }
    ObjectLayer& operator=(const ObjectLayer& o) { return *this = o.value_; }
    operator int() const { return value_; }

private:
    int value_ = 0;
};

class GameObject : public Object {
public:
    // New objects go into the active scene (or under `parent`).
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    ObjectLayer layer;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and SetParent, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Scene index the object lives in (-1 once kept across loads).
    int scene() const { return scene_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto up = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = up.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) SetPhases(raw, Behaviour::PhasesOf<T>());
        Attach(std::move(up));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (Transform* ch : transform_->children())
            if (auto p = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto p = t->gameObject()->GetComponent<T>()) return p;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups among active objects of every loaded scene.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Transform;
    friend class Behaviour;
    void Attach(std::unique_ptr<Component> c);
    static void SetPhases(Behaviour* b, std::uint8_t phases);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void Activate();    // became active in hierarchy
    void Deactivate();  // stopped being active in hierarchy
    // Recomputes the cached state of this object and, where it changed, of its subtree.
    void RefreshActiveInHierarchy();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and every parent
    int scene_ = 0;
};

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Creates an object in the active scene; the runtime owns it.
GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
// A prefab is a factory that builds an object tree and returns its root.
using Prefab = GameObject* (*)(Transform* parent);
GameObject* Instantiate(Prefab prefab, Transform* parent = nullptr);
GameObject* Instantiate(Prefab prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Destruction happens at the end of the frame (or after `delay` seconds of game time).
void Destroy(GameObject* obj, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DestroyImmediate(GameObject* obj);
void DontDestroyOnLoad(GameObject* obj);

// Every live object of type T, in creation order.
std::vector<Component*> AllComponentsRaw(bool includeInactive);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : AllComponentsRaw(includeInactive))
        if (auto p = dynamic_cast<T*>(c)) return p;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : AllComponentsRaw(includeInactive))
        if (auto p = dynamic_cast<T*>(c)) out.push_back(p);
    return out;
}

}  // namespace engine
