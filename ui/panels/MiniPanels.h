#pragma once
// The small always-present HUD widgets that other subsystems write into.
// Each is taken by its subsystem when that subsystem's manager starts.
#include "engine/core/Object.h"

struct MiniPanels {
    engine::Ref<engine::GameObject> crossHair;
    engine::Ref<engine::GameObject> interactBar;
    engine::Ref<engine::GameObject> clockText;
    engine::Ref<engine::GameObject> dayText;
    engine::Ref<engine::GameObject> clockText2;
    engine::Ref<engine::GameObject> dayText2;
    engine::Ref<engine::GameObject> officeStatePanel;
    engine::Ref<engine::GameObject> officeStateText;
    engine::Ref<engine::GameObject> customerCountText;
    engine::Ref<engine::GameObject> carTradeAreaPanel;
    engine::Ref<engine::GameObject> taxPanel;
    engine::Ref<engine::GameObject> haveACustomerPanel;
    engine::Ref<engine::GameObject> officeDirty;
    engine::Ref<engine::GameObject> officeStateTextDrive;
    engine::Ref<engine::GameObject> carTradeAreaPanelDrive;
    engine::Ref<engine::GameObject> taxPanelDrive;
    engine::Ref<engine::GameObject> haveACustomerPanelDrive;
    engine::Ref<engine::GameObject> officeDirtyDrive;
    engine::Ref<engine::GameObject> clearText;
    engine::Ref<engine::GameObject> skillPointPanel;
    engine::Ref<engine::GameObject> signField;
    engine::Ref<engine::GameObject> keyPanel;
    engine::Ref<engine::GameObject> displayer;
    engine::Ref<engine::GameObject> auctionPanel;
    engine::Ref<engine::GameObject> auctionPanelDrive;
    engine::Ref<engine::GameObject> auctionTimeText;
    engine::Ref<engine::GameObject> auctionTimeTextDrive;
    engine::Ref<engine::GameObject> IAPPanel;
    engine::Ref<engine::GameObject> iapPanelCanvasGroup;
};
