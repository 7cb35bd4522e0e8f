/*
 * Gathers references to HUD widgets in one plain struct. It has no methods, so what the widgets
 * show is decided by the code that uses them.
 */
#pragma once
// The small always-present HUD widgets that other subsystems write into.
// Each is taken by its subsystem when that subsystem's manager starts.
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

struct MiniPanels {
    engine::Ref<engine::GameObject> crossHair;
    engine::Ref<engine::Image> interactBar;
    // Fields that differ only by an ending of 2 or Drive are separate references of the same type,
    // so assigning one leaves its twin as it was and both need their own assignment.
    engine::Ref<engine::Text> clockText;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> clockText2;
    engine::Ref<engine::Text> dayText2;
    engine::Ref<engine::GameObject> officeStatePanel;
    engine::Ref<engine::Text> officeStateText;
    engine::Ref<engine::Text> customerCountText;
    engine::Ref<engine::Image> carTradeAreaPanel;
    engine::Ref<engine::Image> taxPanel;
    engine::Ref<engine::Image> haveACustomerPanel;
    engine::Ref<engine::Image> officeDirty;
    engine::Ref<engine::Text> officeStateTextDrive;
    engine::Ref<engine::Image> carTradeAreaPanelDrive;
    engine::Ref<engine::Image> taxPanelDrive;
    engine::Ref<engine::Image> haveACustomerPanelDrive;
    engine::Ref<engine::Image> officeDirtyDrive;
    engine::Ref<engine::Text> clearText;
    engine::Ref<engine::GameObject> skillPointPanel;
    engine::Ref<engine::GameObject> signField;
    engine::Ref<engine::GameObject> keyPanel;
    engine::Ref<engine::GameObject> displayer;
    engine::Ref<engine::GameObject> auctionPanel;
    engine::Ref<engine::GameObject> auctionPanelDrive;
    engine::Ref<engine::Text> auctionTimeText;
    engine::Ref<engine::Text> auctionTimeTextDrive;
    // This reference and the next have different types, an object and a canvas group, and each is
    // assigned on its own.
    engine::Ref<engine::GameObject> IAPPanel;
    engine::Ref<engine::CanvasGroup> iapPanelCanvasGroup;
};
