#include "ui/input/InputManager.h"

#include "core/hub/EventManager.h"
#include "engine/input/Input.h"
#include "ui/panels/UI_Manager.h"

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
