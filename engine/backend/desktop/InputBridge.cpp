#include "engine/backend/desktop/InputBridge.h"

namespace engine::desktop {

struct InputBridge::Impl {
    SDL_Window* window = nullptr;
};

InputBridge::InputBridge() : impl_(std::make_unique<Impl>()) {}
InputBridge::~InputBridge() = default;
void InputBridge::Init(SDL_Window* window) { impl_->window = window; }
void InputBridge::BeginFrame() {}
void InputBridge::HandleEvent(const SDL_Event&) {}
void InputBridge::EndEvents() {}
void InputBridge::Shutdown() {}

}  // namespace engine::desktop
