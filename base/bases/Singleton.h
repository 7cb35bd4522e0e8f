#pragma once
// The vehicle model's single-instance base: a later instance removes only its
// own component, silently.
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

namespace VQ {

template <class T>
class Singleton : public engine::Behaviour {
public:
    // Keeps the object across scene loads.
    bool dontDestroyOnLoad = false;

    static T* Instance() { return _Instance.get(); }
    static void ResetInstanceForTests() { _Instance = nullptr; }

protected:
    void Awake() override {
        (void)&processStateEntry_;  // registers this singleton's reset
        if (_Instance.get()) {
            engine::Destroy(GetComponent<T>());
            return;
        }
        _Instance = static_cast<T*>(this);
        if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
        AwakeSingleton();
    }
    virtual void AwakeSingleton() {}

private:
    static inline engine::Ref<T> _Instance;
    static inline const engine::ProcessStateEntry processStateEntry_{typeid(T).name(), engine::ResetOrder::Subsystems,
                                                                     &ResetInstanceForTests};
};

}  // namespace VQ
