#pragma once
// Spins the loading icon a full turn every 2 seconds while the canvas is enabled.
#include "engine/core/Object.h"

class SceneLoaderCanvas : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> loadingIconRectTransform;  // optional

    static constexpr float kTurnSeconds = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool spinning() const { return spinning_; }

private:
    bool spinning_ = false;
    float elapsed_ = 0.0f;
};

// Closes the loading panel when it first runs, in scenes with no loading step of their own.
class SceneLoaderCloser : public engine::MonoBehaviour {
public:
    void Start() override;
};

// Switches the engine's logger off for the rest of the run when it first runs.
class DebugLocker : public engine::MonoBehaviour {
public:
    void Start() override;
};
