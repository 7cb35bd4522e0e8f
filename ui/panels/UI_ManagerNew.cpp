/*
 * Switches between panels on request: while enabled it listens for the open-panel event, closes
 * the current panel and initialises the one registered under the requested id. Start fills that
 * lookup from AllPanels.
 */
#include "ui/panels/UI_ManagerNew.h"

#include <string>

#include "base/hub/UIEvents.h"
#include "engine/core/Log.h"
#include "ui/panels/UI_PanelBase.h"

void UI_PanelBase::UpdatePanel() {
    auto& ui = EventManager::UIEvents;
    if (ui.OpenCursor.IsSet()) ui.OpenCursor.Invoke(showCursor);
}

void UI_PanelBase::Open() {
    gameObject()->SetActive(true);
}

void UI_ManagerNew::OnEnable() {
    EventManager::UIEvents.OpenPanelEvent.Add(this, &UI_ManagerNew::OpenPanel);
}

void UI_ManagerNew::OnDisable() {
    EventManager::UIEvents.OpenPanelEvent.Remove(this, &UI_ManagerNew::OpenPanel);
}

void UI_ManagerNew::Start() {
    // Null entries are skipped, and of two panels with the same id the later one wins.
    for (auto& p : AllPanels)
        if (p) panels[p->panelID] = p;
}

void UI_ManagerNew::OpenPanel(BaseUIPanel::PanelID id, std::any data) {
    // Closing comes before the lookup, so an unknown id ends with no panel current.
    if (currentPanel) currentPanel->Close();
    auto it = panels.find(id);
    if (it == panels.end() || !it->second) {
        engine::Debug::LogError(std::string("UI_ManagerNew.OpenPanel: no panel registered for ") +
                                BaseUIPanel::PanelIDName(id));
        currentPanel = nullptr;
        return;
    }
    currentPanel = it->second;
    currentPanel->Init(data);
    if (currentPanel->openGamePanel && gamePanel) gamePanel->Open();
}
