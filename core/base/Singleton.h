#pragma once
// The vehicle model's single-instance base: a later instance removes only its
// own component, silently.
#include "engine/core/Object.h"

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
};

}  // namespace VQ
