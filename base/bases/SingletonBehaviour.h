#pragma once
// Single-instance component base for the kept-across-scenes services. A second
// live instance removes its whole object at creation; an instance whose object
// has been destroyed counts as none (the handle is weak).
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    static T* Instance() { return instance_.get(); }
    static void ResetInstanceForTests() { instance_ = nullptr; }

protected:
    // Derived classes that override this call the base first, and stop when
    // the object turned out to be a duplicate (Instance() != this).
    void Awake() override {
        (void)&processStateEntry_;  // registers this singleton's reset
        T* current = instance_.get();
        if (current && current != this) {
            engine::Destroy(gameObject());
            engine::Debug::LogWarning("An instance of this singleton already exists.");
            return;
        }
        instance_ = static_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> instance_;
    static inline const engine::ProcessStateEntry processStateEntry_{typeid(T).name(), engine::ResetOrder::Subsystems,
                                                                     &ResetInstanceForTests};
};
