#pragma once
// The pause screen: main page with save, respawn, main-menu and back-to-town
// buttons (shown and enabled by game mode and tutorial), plus the settings
// and problem-report pages.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"
#include "ui/panels/GameMode.h"

class TutorialManager;

class PausePanel : public BaseUIPanel {
public:
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> bugsPanel;
    // Further pages the town adds (the missions); Back returns from them to the main page.
    std::vector<engine::Ref<engine::GameObject>> pages;
    engine::Ref<engine::Button> saveBttn;
    engine::Ref<engine::Button> respawnBttn;
    engine::Ref<engine::Button> mainMenuBttnComp;
    engine::Ref<engine::GameObject> saveButton;
    engine::Ref<engine::GameObject> mainMenuBttn;
    engine::Ref<engine::GameObject> turnCityBttn;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> respawn;
    GameMode gameMode = GameMode::Normal;
    TutorialManager* tutorialManager = nullptr;
    bool isTutorial = false;

    PausePanel() { inputType = InputManager::InputType::GameUI; }

    void Awake() override;
    void OnEnable() override;

    void Open() override;
    void Back() override;
    void Close() override;

    // Recomputes which buttons show and which respond.
    void RefreshButtons();
};
