/*
 * Stores animation parameters in one flat list and finds them by a 32-bit hash of their name.
 * AddParameter has to run before a setter can take effect. Every later access searches for the
 * hash together with the expected type, so a float write aimed at an int parameter finds nothing.
 * Reading a parameter that isn't found gives zero or false.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs, so hashes may be kept in fields.
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned char keeps values above 127 from sign-extending into the upper
    // bits of h.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return (int)h;
}

int Animator::AddParameter(const std::string& name, AnimatorControllerParameterType type) {
    const int hash = StringToHash(name);
    // Only the hash is compared, so declaring a name again with another type keeps the first type
    // and its current value.
    for (const auto& p : parameters_)
        if (p.nameHash == hash) return hash;
    parameters_.push_back({name, type, hash});
    return hash;
}

// The pointer leads into parameters_, and the next AddParameter may reallocate that vector, so use
// it at once.
AnimatorControllerParameter* Animator::Find(int hash, AnimatorControllerParameterType type) {
    for (auto& p : parameters_)
        if (p.nameHash == hash && p.type == type) return &p;
    return nullptr;
}

const AnimatorControllerParameter* Animator::Find(int hash, AnimatorControllerParameterType type) const {
    for (const auto& p : parameters_)
        if (p.nameHash == hash && p.type == type) return &p;
    return nullptr;
}

void Animator::SetFloat(int hash, float v) {
    if (auto* p = Find(hash, AnimatorControllerParameterType::Float))
        p->floatValue = v;
    else
        Debug::LogWarning("Animator: no float parameter with hash " + std::to_string(hash));
}

float Animator::GetFloat(int hash) const {
    const auto* p = Find(hash, AnimatorControllerParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(int hash, int v) {
    if (auto* p = Find(hash, AnimatorControllerParameterType::Int))
        p->intValue = v;
    else
        Debug::LogWarning("Animator: no int parameter with hash " + std::to_string(hash));
}

int Animator::GetInteger(int hash) const {
    const auto* p = Find(hash, AnimatorControllerParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool v) {
    const int hash = StringToHash(name);
    // A Bool wins over a Trigger; SetTrigger relies on the second branch.
    if (auto* p = Find(hash, AnimatorControllerParameterType::Bool))
        p->boolValue = v;
    else if (auto* t = Find(hash, AnimatorControllerParameterType::Trigger))
        t->boolValue = v;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* p = Find(StringToHash(name), AnimatorControllerParameterType::Bool);
    return p && p->boolValue;
}

}  // namespace engine
