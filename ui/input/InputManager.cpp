#include "ui/input/InputManager.h"

#include "core/hub/EventManager.h"
#include "engine/input/Input.h"
#include "ui/panels/UI_Manager.h"

void InputManager::OnEnable() {
    EventManager::EnableInput.Add(this, &InputManager::EnableInput);
}

void InputManager::OnDisable() { EventManager::EnableInput.Remove(this, &InputManager::EnableInput); }

void InputManager::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    auto& ui = EventManager::UIEvents;
    if (ui.UIManager.IsSet())
        if (UI_Manager* manager = ui.UIManager()) manager->ClickEscape();
}

void InputManager::EnableInput(InputType type) {
    currentInputType_ = type;
    ++switchCount_;
}
