#pragma once
// An older panel base kept for scenes that still carry it: it shows its own
// object rather than a parent.
#include "engine/core/Object.h"
#include "ui/input/InputManager.h"

class UI_PanelBase : public engine::MonoBehaviour {
public:
    bool showCursor = true;
    InputManager::InputType inputType = InputManager::InputType::GameUI;
    bool showMiniMap = false;
    bool useBlur = false;
    bool useGamePanel = false;

    virtual void UpdatePanel();
    virtual void Open();
    virtual void Back() = 0;
    virtual void Close() = 0;
};
