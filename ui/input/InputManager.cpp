#include "ui/input/InputManager.h"

#include "engine/core/Log.h"

void InputManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Debug::LogWarning("An instance of this singleton already exists.");
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void InputManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void InputManager::EnableInput(InputType type) {
    currentInputType_ = type;
    ++switchCount_;
}
