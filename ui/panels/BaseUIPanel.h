#pragma once
// Base of every full-screen panel. A panel component sits one level below the
// root object of its screen; showing and hiding act on that parent object.
#include "base/hub/PanelID.h"
#include <any>

#include "engine/core/Object.h"
#include "ui/input/InputManager.h"

class BaseUIPanel : public engine::MonoBehaviour {
public:
    using PanelID = hub::PanelID;
    static constexpr int kPanelIDCount = 38;
    static const char* PanelIDName(PanelID id);

    PanelID panelID = PanelID::None;
    InputManager::InputType inputType = InputManager::InputType::GameUI;
    bool openGamePanel = false;
    bool useGamePanel = false;
    bool useBlur = false;  // kept for the scenes; nothing reads it
    bool showCursor = false;

    virtual void Init(const std::any& data);
    virtual void UpdatePanel();
    virtual void Open();
    virtual void Back();
    virtual void Close();

    // The screen's root object that Open/Back/Close show and hide (the
    // panel's own object when it has no parent).
    engine::GameObject* PanelRoot() const;
    bool IsShown() const;

protected:
    void SetShown(bool shown);
    // Subclasses close by returning to the game.
    static void RaiseToGame();
};

// The in-game HUD; never closed as the current panel.
class GamePanel : public BaseUIPanel {
public:
    void Back() override {}
    void Close() override {}
};
