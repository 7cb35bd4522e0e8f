/*
 * Supplies the default behaviour that concrete panels build on: opening, backing out and closing
 * all end in SetShown, which switches the root object. Cursor changes and the return to the game
 * go out through the shared UI events, and each is sent only when a handler is set.
 */
#include "base/hub/UIEvents.h"
#include "ui/panels/BaseUIPanel.h"

namespace {
// Indexed by the numeric PanelID, so the order must follow the enum and a new panel needs its
// entry here and a higher kPanelIDCount. Index 7, for example, is "CircleMenu".
const char* const kPanelNames[BaseUIPanel::kPanelIDCount] = {
    "None",
    "GamePanel",
    "BlackMarketPanel",
    "BuyCarPanel",
    "BuyHousePanel",
    "CarAuctionPanel",
    "CarlnfoPanel",
    "CircleMenu",
    "DecorationPanel",
    "DevPanel",
    "DrivePanel",
    "GamblingPanel",
    "GasStationPanel",
    "HomelessPanel",
    "InfoPanel",
    "InformationPanel",
    "NotificationPanel",
    "PaintPanel",
    "PassedOutA",
    "RepairPanel",
    "RightInformation",
    "SellCarPanel",
    "SkillPanel",
    "SleepPanel",
    "TabletPanel",
    "Tooltip",
    "TravelPanel",
    "TuningPanel",
    "TutorialPanel",
    "WashPanel",
    "Waypoint",
    "DragEntryPanel",
    "DragRacePanel",
    "TopPistEntryPanel",
    "TopPistPanel",
    "NewTaxSystemPanel",
    "AuctionTicketSellerPanel",
    "LuxuryCarPartPanel",
};
}  // namespace

// An id outside the table gives an empty string, not null.
const char* BaseUIPanel::PanelIDName(PanelID id) {
    const int i = static_cast<int>(id);
    return (i >= 0 && i < kPanelIDCount) ? kPanelNames[i] : "";
}

// The base ignores the data; panels that need it override this and call Open themselves.
void BaseUIPanel::Init(const std::any& /*data*/) {
    Open();
}

void BaseUIPanel::UpdatePanel() {
    auto& ui = EventManager::UIEvents;
    if (ui.OpenCursor.IsSet()) ui.OpenCursor.Invoke(showCursor);
}

void BaseUIPanel::Open() {
    SetShown(true);
}
void BaseUIPanel::Back() {
    SetShown(false);
}
void BaseUIPanel::Close() {
    SetShown(false);
}

engine::GameObject* BaseUIPanel::PanelRoot() const {
    engine::Transform* p = transform()->parent();
    return p ? p->gameObject() : gameObject();
}

bool BaseUIPanel::IsShown() const {
    return PanelRoot()->activeSelf();
}

void BaseUIPanel::SetShown(bool shown) {
    PanelRoot()->SetActive(shown);
}

void BaseUIPanel::RaiseToGame() {
    auto& ui = EventManager::UIEvents;
    if (ui.ToGame.IsSet()) ui.ToGame.Invoke();
}
