#pragma once
// Live components of the kinds per-frame code asks for (renderers, lights,
// cameras, canvases...), kept as components are added and destroyed so that
// no frame has to scan the whole scene. A kind is listed from its first ask
// on (one scan then); answers match FindObjectsOfType: creation order, and
// only objects active in the hierarchy unless inactive ones are asked for.
//
// SceneScans counts the scene-wide scans (FindObjectsOfType and friends)
// while it exists, so a test can hold the steady frame to none.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class ComponentIndex : public RuntimeModule {
public:
    static ComponentIndex& Of(Runtime& rt) { return rt.Module<ComponentIndex>(); }

    template <class T>
    std::vector<T*> Find(bool includeInactive = false) {
        std::vector<T*> out;
        ForEach<T>([&](T* c) { out.push_back(c); }, includeInactive);
        return out;
    }
    // Calls fn(T*) for each, as Find would list them, without building a list.
    template <class T, class Fn>
    void ForEach(Fn&& fn, bool includeInactive = false) {
        Kind& k = KindFor(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        bool dead = false;
        for (size_t i = 0; i < k.items.size(); ++i) {
            const Entry& e = k.items[i];
            if (!*e.life)
                dead = true;
            else if (includeInactive || e.component->gameObject()->activeInHierarchy())
                fn(static_cast<T*>(e.component));
        }
        if (dead) Purge(k);
    }

    // The object model tells the index of every component added; destroyed ones drop out
    // at the next ask (their life flag is kept).
    void ComponentAdded(Component* c);
    void Shutdown() override { kinds_.clear(); }

private:
    struct Entry {
        int object, id;  // creation order: the object's instance id, then the component's
        Component* component;
        std::shared_ptr<bool> life;  // false once destroyed, also when no module was told
    };
    struct Kind {
        bool (*is)(Component*);
        std::vector<Entry> items;  // sorted by (object, id)
    };
    Kind& KindFor(std::type_index type, bool (*is)(Component*));
    static void Insert(Kind& k, Component* c);
    static void Purge(Kind& k);
    std::unordered_map<std::type_index, Kind> kinds_;
};

struct SceneScans : RuntimeModule {
    long count = 0;
};

}  // namespace engine
