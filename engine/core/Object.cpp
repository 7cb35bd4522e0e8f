/*
 * Runs the object model: components attached to game objects, a transform tree with lazily
 * refreshed world values, and the Awake, OnEnable and OnDisable callbacks that follow activation.
 * Changes to structure or active state advance the run stamp or the structure counter, then update
 * flags, and only then call user code. Since that code may destroy, disable or move anything, the
 * callers hold life tokens and test the state again after each callback. Moving a transform marks
 * its subtree stale, and the next read recomputes what it needs through the parents. Registration,
 * Start queues, coroutines and destruction are delegated to the current Runtime.
 */
#include "engine/core/Object.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Log.h"
#include "engine/core/RunStamp.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Ids start at 1 and count up for every Object, components included. The counter is a plain int,
// so objects must not be created on several threads at once.
int g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++) {}
Object::~Object() {
    // The token can outlive the object, which lets code holding one learn of the destruction
    // without touching freed memory.
    if (life_) *life_ = false;
}
// Marks the object dead but frees nothing. Tokens read false from here on, even while the memory
// still exists.
void Object::Kill() {
    if (life_) *life_ = false;
    alive_ = false;
    ++scenechanges::structure;
}

Component::~Component() = default;
const std::string& Component::name() const {
    // Returned by reference, so the fallback has to outlive the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->tag == tag; }

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    runstamp::Advance();
    ++scenechanges::structure;
    enabled_ = value;
    GameObject* go = gameObject();
    // Before Awake only the flag is stored; Attach or Activate reads it later and calls OnEnable
    // if it is still set.
    if (!go || !awoken_ || !IsAlive()) return;
    if (value) {
        if (!enableCalled_ && go->activeInHierarchy()) {
            // Set before the callback, so a nested SetEnabled or activation inside OnEnable does
            // not call it a second time. It also ensures that OnDisable only follows an OnEnable.
            enableCalled_ = true;
            OnEnable();
            if (!started_) Runtime::Current().QueueStart(this);
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        // Routines stop before OnDisable runs, so the callback no longer has them running beside
        // it.
        Runtime::Current().StopRoutinesOf(this);
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    // Reads the current flags, not enableCalled_, so it can already be true while Awake runs and
    // OnEnable is still to come.
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return Runtime::Current().StartRoutine(this, std::move(routine));
}
void Behaviour::StopCoroutine(const CoroutineHandle& routine) { Runtime::Current().StopRoutine(routine); }
void Behaviour::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(this); }

// ---- Transform ---------------------------------------------------------------

// The cached values are the same sums as the direct parent-chain walks, done
// in the same order, so a kept value and a fresh one agree to the bit.
void Transform::RefreshMatrix() const {
    // The local matrix stands on the right: a point passes through this transform first and
    // through the parent afterwards.
    glm::mat4 local = TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->WorldMatrix() * local : local;
    // Clears its own bit only; the inverse, rotation and scale are refreshed separately when asked
    // for.
    dirty_ &= ~kMatrixDirty;
}
const glm::mat4& Transform::InverseWorldMatrix() const {
    // Without a kept inverse the bit is still set: only this clears it.
    if (dirty_ & kInverseDirty) {
        // Allocated on first use and reused afterwards, so a transform never asked for its inverse
        // carries just the pointer.
        if (!inverse_) inverse_ = std::make_unique<glm::mat4>();
        *inverse_ = glm::inverse(WorldMatrix());
        dirty_ &= ~kInverseDirty;
    }
    return *inverse_;
}
// The only place a clean world matrix is made stale (apart from a reset or a
// destroy, which the kept draw list sees as a structure change).
void Transform::MarkSubtreeDirty() {
    dirty_ = kAllDirty;
    scenechanges::DrawnMoves& d = scenechanges::drawnMoves;
    // Only a transform in the current draw list reports its move, and list id 0 means it is in
    // none. Once cap entries are stored, overflowed is set and recording stops, so the moved list
    // is then incomplete and must not be used alone.
    if (drawnIn_ == d.list && drawnIn_ != 0 && !d.overflowed) {
        if (d.moved.size() < d.cap)
            d.moved.push_back(this);
        else
            d.overflowed = true;
    }
    // The walk skips a child that is already fully dirty, which relies on everything below it
    // being dirty too. That holds because refreshing a descendant goes through its parent's value
    // and clears a bit there on the way.
    for (Transform* ch : children_)
        if (ch->dirty_ != kAllDirty) ch->MarkSubtreeDirty();
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // Uses the parent's matrix alone, so reading a position does not force this transform's own
    // matrix to be rebuilt.
    return Vector3(parent_->WorldMatrix() * glm::vec4(glm::vec3(localPosition_), 1.0f));
}
void Transform::SetPosition(const Vector3& p) {
    // Stored in the parent's space: under an unrotated parent at (10,0,0) with scale 2, world
    // (14,0,0) becomes local (2,0,0).
    Assign(localPosition_, parent_ ? Vector3(parent_->InverseTransformPoint(p)) : p);
}
Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (dirty_ & kRotationDirty) {
        worldRotation_ = Quaternion(parent_->rotation() * localRotation_);
        dirty_ &= ~kRotationDirty;
    }
    return worldRotation_;
}
void Transform::SetRotation(const Quaternion& r) {
    // World rotation is parent * local, so the local one is inverse(parent) * r. Normalising keeps
    // rounding errors from building up over repeated calls.
    Assign(localRotation_,
           parent_ ? Quaternion(glm::normalize(glm::inverse(glm::quat(parent_->rotation())) * glm::quat(r))) : r);
}
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (dirty_ & kScaleDirty) {
        // Multiplies scales axis by axis and ignores rotation. Under a rotated parent with unequal
        // scales the true result is skewed, which no single vector can express, so this is an
        // approximation there.
        worldScale_ = Vector3(glm::vec3(parent_->lossyScale()) * glm::vec3(localScale_));
        dirty_ &= ~kScaleDirty;
    }
    return worldScale_;
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}
Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(WorldMatrix() * glm::vec4(glm::vec3(p), 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(InverseWorldMatrix() * glm::vec4(glm::vec3(p), 1.0f));
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    // w = 0 drops the translation while keeping rotation and scale; the point versions use w = 1
    // to include it.
    return Vector3(WorldMatrix() * glm::vec4(glm::vec3(v), 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(InverseWorldMatrix() * glm::vec4(glm::vec3(v), 0.0f));
}
void Transform::Translate(const Vector3& delta, bool worldSpace) {
    if (worldSpace)
        SetPosition(glm::vec3(position()) + glm::vec3(delta));
    else
        SetPosition(glm::vec3(position()) + glm::vec3(TransformDirection(delta)));
}
void Transform::Rotate(const Vector3& e, bool worldSpace) {
    Quaternion q = Quaternion::Euler(e);
    // A world-space turn multiplies on the left, about the world axes; a local one on the right,
    // about the transform's own axes.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // The offset from the pivot is turned and added back: 90 degrees about Y takes offset (1,0,0)
    // to (0,0,-1). The same turn is then applied to the orientation.
    Vector3 offset = glm::vec3(position()) - glm::vec3(point);
    SetPosition(glm::vec3(point) + glm::vec3(q * offset));
    SetRotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = glm::vec3(target) - glm::vec3(position());
    // A target at this position gives no direction, so the rotation is left as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}
Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= (int)children_.size()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return children_[index];
}
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return (int)(std::find(c.begin(), c.end(), this) - c.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    runstamp::Advance();
    auto& c = parent_->children_;
    // The index counts positions after this removal: moving A to 1 in A, B, C leaves B, C and then
    // gives B, A, C.
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, (int)c.size());
    c.insert(c.begin() + index, this);
}
// Any index beyond the end is clamped to it, so a huge number means last.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Follows the first child with a matching name and never goes back to try a later one of
        // the same name. A trailing slash is ignored, while a leading or doubled slash looks for a
        // child with an empty name.
        for (Transform* ch : cur->children_)
            if (ch->gameObject()->name == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path gives null, not this transform.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}
bool Transform::IsChildOf(const Transform* p) const {
    // Starts at this, so a transform counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("SetParent would create a loop in the hierarchy");
        return;
    }
    runstamp::Advance();
    ++scenechanges::structure;
    GameObject* go = gameObject();
    // Activity and world pose must be read before relinking, as they depend on the old parent.
    bool wasActive = go->activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        go->scene_ = parent_->gameObject()->scene_;
    }
    // The local values are unchanged but now mean something else under the new parent, so the
    // cached world values must go stale even when worldPositionStays is false.
    Moved();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            SetLocalScale(
                Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0));
        } else {
            SetLocalScale(ws);
        }
    }
    // The whole subtree's flags are updated before any callback runs, so OnEnable and OnDisable
    // see the final state. Callbacks run only if the effective state changed.
    go->RefreshActiveInHierarchy();
    bool nowActive = go->activeInHierarchy();
    if (!wasActive && nowActive)
        go->Activate();
    else if (wasActive && !nowActive)
        go->Deactivate();
}

// ---- GameObject --------------------------------------------------------------

GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    // components_ owns the transform and this is a plain pointer to it, valid while that first
    // entry stays.
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Every component is marked dead before the first is freed, so a destructor that checks
    // another one finds it dead already.
    for (auto& c : components_) c->Kill();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_->parent();
    // Reads the parent's stored flag, so a parent has to be refreshed before its children; the
    // recursion below keeps to that order.
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // The subtree's states follow from this one, so an unchanged state ends the walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* ch : transform_->children_) ch->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    runstamp::Advance();
    ++scenechanges::structure;
    bool was = activeInHierarchy();
    // Under an inactive parent only this own flag changes and no callback runs; it takes effect
    // when the parent becomes active.
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (!was && now)
        Activate();
    else if (was && !now)
        Deactivate();
}

void GameObject::SetPhases(Behaviour* b, std::uint8_t phases) { b->phases_ = phases; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    runstamp::Advance();
    ++scenechanges::structure;
    components_.push_back(std::move(c));
    Runtime& rt = Runtime::Current();
    if (auto* index = rt.FindModule<ComponentIndex>()) index->ComponentAdded(raw);
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b) return;
    rt.RegisterBehaviour(b);
    // On an inactive object Awake waits until Activate first reaches the component.
    if (!activeInHierarchy()) return;
    // Taken before Awake, which may destroy the component; b must not be touched once the token
    // reads false.
    auto life = b->LifeToken();
    b->awoken_ = true;
    b->Awake();
    if (!*life) return;
    // Awake may have switched the component off, deactivated the object or already triggered
    // OnEnable through SetEnabled, so all three are checked again.
    if (b->enabled_ && !b->enableCalled_ && activeInHierarchy()) {
        b->enableCalled_ = true;
        b->OnEnable();
        if (*life && !b->started_) rt.QueueStart(b);
    }
}

void GameObject::Activate() {
    Runtime& rt = Runtime::Current();
    auto selfLife = LifeToken();
    // Goes by index because a callback may add components, and the growing vector would invalidate
    // iterators. Added ones are reached too, and their flags prevent second calls.
    for (size_t i = 0; i < components_.size(); ++i) {
        // An earlier callback may have destroyed or deactivated this object, and the rest of the
        // activation is then dropped.
        if (!*selfLife || !activeInHierarchy()) return;
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b || !b->IsAlive()) continue;
        auto life = b->LifeToken();
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
            if (!*life) continue;
        }
        if (b->enabled_ && !b->enableCalled_ && activeInHierarchy()) {
            b->enableCalled_ = true;
            b->OnEnable();
            if (*life && !b->started_) rt.QueueStart(b);
        }
    }
    // Iterates over a copy, since callbacks may reparent children and change the real list.
    // Children follow after all of this object's components.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* ch : kids) {
        if (!*selfLife || !activeInHierarchy()) return;
        GameObject* go = ch->gameObject();
        if (go->activeSelf_ && go->IsAlive()) go->Activate();
    }
}

void GameObject::Deactivate() {
    Runtime& rt = Runtime::Current();
    // Children are disabled before their parent, the reverse of Activate, so a child's OnDisable
    // runs before the parent's components get theirs.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* ch : kids) {
        GameObject* go = ch->gameObject();
        if (go->activeSelf_ && go->IsAlive()) go->Deactivate();
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        // Only components whose OnEnable ran get OnDisable; those never enabled, or already
        // disabled, are passed over.
        if (!b || !b->IsAlive() || !b->enableCalled_) continue;
        b->enableCalled_ = false;
        rt.StopRoutinesOf(b);
        b->OnDisable();
    }
}

GameObject* GameObject::Find(std::string_view n) {
    if (n.find('/') != std::string_view::npos) {
        std::string_view first = n.substr(0, n.find('/'));
        // The first path part must name an active root. Several roots may share that name, so each
        // is tried until one leads to an active object; "A/B" can thus be found under the second
        // A.
        for (auto& o : Runtime::Current().Objects())
            if (o->IsAlive() && !o->transform()->parent() && o->name == first && o->activeInHierarchy()) {
                Transform* t = o->transform()->Find(n.substr(n.find('/') + 1));
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        return nullptr;
    }
    // Without a slash, objects at any depth match. This scans every object and returns the first
    // hit in the Runtime's order.
    for (auto& o : Runtime::Current().Objects())
        if (o->IsAlive() && o->name == n && o->activeInHierarchy()) return o.get();
    return nullptr;
}
GameObject* GameObject::FindWithTag(std::string_view t) {
    for (auto& o : Runtime::Current().Objects())
        if (o->IsAlive() && o->tag == t && o->activeInHierarchy()) return o.get();
    return nullptr;
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (auto& o : Runtime::Current().Objects())
        if (o->IsAlive() && o->tag == t && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// ---- free functions ------------------------------------------------------------

GameObject* CreateGameObject(std::string name, Transform* parent) {
    return Runtime::Current().Create(std::move(name), parent);
}
GameObject* Instantiate(Prefab prefab, Transform* parent) { return prefab ? prefab(parent) : nullptr; }
GameObject* Instantiate(Prefab prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    GameObject* go = Instantiate(prefab, parent);
    // The pose is set after the prefab has returned, so code that ran while it was being built saw
    // the earlier one. Position and rotation are world values, even under a parent.
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}
void Destroy(GameObject* obj, float delay) { Runtime::Current().Destroy(obj, delay); }
void Destroy(Component* c, float delay) { Runtime::Current().Destroy(c, delay); }
void DestroyImmediate(GameObject* obj) { Runtime::Current().DestroyImmediate(obj); }
void DontDestroyOnLoad(GameObject* obj) { Runtime::Current().DontDestroyOnLoad(obj); }
std::vector<Component*> AllComponentsRaw(bool includeInactive) {
    return Runtime::Current().AllComponents(includeInactive);
}

}  // namespace engine
