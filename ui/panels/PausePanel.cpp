/*
 * Runs the pause screen: choosing its buttons for the game mode, muting sound on opening and
 * stepping back page by page. Opening and closing are shared with UI_Manager, whose OpenPausePanel
 * calls Open and is called from Close to restore volume, time and the panel underneath. Buttons
 * are recomputed each time the component is enabled.
 */
#include "ui/panels/PausePanel.h"

#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "model/progression/TutorialManager.h"
#include "ui/panels/AudioVolume.h"
#include "ui/panels/UI_Manager.h"

void PausePanel::Awake() {
    tutorialManager = EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
}

void PausePanel::OnEnable() {
    RefreshButtons();
}

void PausePanel::RefreshButtons() {
    // Read afresh on each call, because the tutorial can end between two pauses while the manager
    // pointer is fetched once in Awake.
    isTutorial = tutorialManager ? tutorialManager->isTutorial : false;
    auto setInteractable = [](const engine::Ref<engine::Button>& b, bool on) {
        if (b) b->interactable = on;
    };
    auto setShown = [](const engine::Ref<engine::GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    // Only the normal mode changes which buttons respond; the other modes leave that as it was and
    // decide visibility alone.
    if (gameMode == GameMode::Normal) {
        if (player) {
            // The player object is inactive while driving, talking to a seller or at a table.
            const bool free = player->activeSelf() && !isTutorial;
            setInteractable(saveBttn, free);
            setInteractable(respawnBttn, free);
        } else {
            // No first-person player in the scene: saving needs none.
            setInteractable(saveBttn, !isTutorial);
        }
        setInteractable(mainMenuBttnComp, !isTutorial);
    }
    if (gameMode != GameMode::MainMenu) {
        setShown(saveButton, gameMode == GameMode::Normal);
        setShown(mainMenuBttn, gameMode == GameMode::Normal);
        // The strip has no other way back for a player whose car cannot reach the finish.
        setShown(turnCityBttn, gameMode == GameMode::TopSpeed || gameMode == GameMode::DragRace);
        setShown(respawn, gameMode == GameMode::Normal || gameMode == GameMode::TopSpeed);
    }
}

void PausePanel::Open() {
    BaseUIPanel::Open();
    AudioVolume::SetListenerVolume(0.0f);
    auto& ui = EventManager::UIEvents;
    if (ui.OpenCursor.IsSet()) ui.OpenCursor.Invoke(true);
    if (auto* input = InputManager::Instance()) input->EnableInput(inputType);
}

// Leaves one level per call: settings first, then the problem report, then the first active extra
// page. Only with none of them open does it close the pause screen.
void PausePanel::Back() {
    if (settingsPanel && settingsPanel->activeSelf()) {
        if (mainPanel) mainPanel->SetActive(true);
        settingsPanel->SetActive(false);
    } else if (bugsPanel && bugsPanel->activeSelf()) {
        if (mainPanel) mainPanel->SetActive(true);
        bugsPanel->SetActive(false);
    } else {
        for (auto& page : pages)
            if (page && page->activeSelf()) {
                page->SetActive(false);
                if (mainPanel) mainPanel->SetActive(true);
                return;
            }
        Close();
    }
}

void PausePanel::Close() {
    // The base close alone would leave time stopped and the in-game UI transparent; the manager
    // call below undoes both.
    BaseUIPanel::Close();
    auto& ui = EventManager::UIEvents;
    if (ui.UIManager.IsSet())
        if (UI_Manager* manager = ui.UIManager()) manager->OpenPausePanel(false);
}
