/*
 * Keeps, per requested type, a list of matching components sorted by object id, then component id.
 * KindFor fills a list by one full scan on first request; from then on ComponentAdded keeps it
 * current, and Purge drops entries whose life token reads false.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>

namespace engine {

namespace {
// Strict order for the binary search: (5, 9) comes before (7, 2), and (5, 2) before (5, 9).
bool Before(int object, int id, int otherObject, int otherId) {
    return object != otherObject ? object < otherObject : id < otherId;
}
}  // namespace

ComponentIndex::Kind& ComponentIndex::KindFor(std::type_index type, bool (*is)(Component*)) {
    auto it = kinds_.find(type);
    if (it != kinds_.end()) return it->second;
    Kind& k = kinds_[type];
    k.is = is;
    for (Component* c : Runtime::Current().AllComponents(true))
        if (is(c)) Insert(k, c);
    return k;
}

void ComponentIndex::Insert(Kind& k, Component* c) {
    Entry e{c->gameObject()->GetInstanceID(), c->GetInstanceID(), c, c->LifeToken()};
    // Nearly always the newest: append; a component added to an older object goes in its place.
    if (k.items.empty() || Before(k.items.back().object, k.items.back().id, e.object, e.id)) {
        k.items.push_back(std::move(e));
        return;
    }
    auto at = std::lower_bound(k.items.begin(), k.items.end(), e,
                               [](const Entry& a, const Entry& b) { return Before(a.object, a.id, b.object, b.id); });
    k.items.insert(at, std::move(e));
}

void ComponentIndex::Purge(Kind& k) {
    std::erase_if(k.items, [](const Entry& e) { return !*e.life; });
}

void ComponentIndex::ComponentAdded(Component* c) {
    // Types nobody has requested have no list here; their first KindFor scan picks the component
    // up.
    for (auto& [type, k] : kinds_)
        if (k.is(c)) Insert(k, c);
}

}  // namespace engine
