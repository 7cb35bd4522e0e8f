#pragma once
// A character's animation state store: named parameters (float, int, bool,
// trigger) that the game sets and the pose code reads. No skinning here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    int nameHash = 0;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // also a trigger's pending state
};

class Animator : public Behaviour {
public:
    float speed = 1.0f;  // playback rate, 1 = as authored

    static int StringToHash(std::string_view name);

    // Declares a parameter (once per name); returns its hash.
    int AddParameter(const std::string& name, AnimatorControllerParameterType type);
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    int parameterCount() const { return (int)parameters_.size(); }

    // Setting an undeclared parameter does nothing but log a warning.
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    void SetFloat(int hash, float v);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
    void SetInteger(int hash, int v);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name) { SetBool(name, true); }

private:
    AnimatorControllerParameter* Find(int hash, AnimatorControllerParameterType type);
    const AnimatorControllerParameter* Find(int hash, AnimatorControllerParameterType type) const;
    std::vector<AnimatorControllerParameter> parameters_;
};

}  // namespace engine
