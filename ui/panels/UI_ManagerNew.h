#pragma once
// A reduced panel registry: one current panel, no UI state, cursor, input
// mode or HUD handling.
#include <any>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "ui/panels/BaseUIPanel.h"

class UI_ManagerNew : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<BaseUIPanel>> AllPanels;
    std::map<BaseUIPanel::PanelID, engine::Ref<BaseUIPanel>> panels;
    engine::Ref<GamePanel> gamePanel;
    engine::Ref<BaseUIPanel> currentPanel;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OpenPanel(BaseUIPanel::PanelID id, std::any data);
};
