#pragma once
// How the scripted drivers name a widget: by the tail of its path, so that
// "Parent/Name" is an object called Name under one called Parent, wherever
// that pair sits in the scene.
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace scenekit {

// Whether `t`'s own name and its parents' names end with the parts of `path`.
inline bool PathEndsWith(engine::Transform* t, const std::string& path) {
    std::stringstream in(path);
    std::vector<std::string> parts;
    for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
    if (parts.empty()) return false;  // an empty path names nothing
    for (auto it = parts.rbegin(); it != parts.rend(); ++it, t = t->parent())
        if (!t || t->gameObject()->name != *it) return false;
    return true;
}

// The first component of type T on an object shown in the scene whose path
// ends with `path`, or null.
template <class T>
T* Shown(const std::string& path) {
    for (T* c : engine::FindObjectsOfType<T>())
        if (c->gameObject()->activeInHierarchy() && PathEndsWith(c->transform(), path)) return c;
    return nullptr;
}

}  // namespace scenekit
