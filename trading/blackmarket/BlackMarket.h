#pragma once
// The black-market dealer, who sells the tablet and the hammer once each,
// and lock picks one at a time for as long as the money lasts.
#include <any>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class PanelOpener;
class CarDetailsPanel;

class BlackMarketMan : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;

    InteractID Interact_ID() const override { return InteractID::BlackMarketMan; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
    void ExitInteract();
};

class BlackMarketPanel : public BaseUIPanel {
public:
    static constexpr int kTablet = 0;
    static constexpr int kHammer = 1;
    static constexpr int kLockPick = 2;
    static constexpr float kLockPickPrice = 150;  // money, each
    static constexpr const char* kDailySpend = "DailySpend";

    BlackMarketPanel() {
        panelID = PanelID::BlackMarketPanel;
        inputType = InputManager::InputType::GameUI;
        showCursor = true;
    }

    engine::Ref<engine::Text> tabletPriceText, hammerPriceText, lockPickPriceText;
    engine::Ref<engine::Button> tabletBttn, hammerBttn, lockPickBttn;
    // How many picks the player carries, under the pick's card.
    engine::Ref<engine::Text> lockPickCountText;
    float tabletPrice = 0;  // money
    float hammerPrice = 0;  // money
    float lockPickPrice = kLockPickPrice;
    engine::Ref<BlackMarketMan> man;
    // The screen's pages: 0 the tools, 1 the paid catalogue.
    engine::Ref<PanelOpener> pages;
    engine::Ref<CarDetailsPanel> catalogue;

    void Init(const std::any& data) override;
    void Open() override;
    // Out of the catalogue first, then off the screen.
    void Back() override;
    void Close() override;
    // Buys a tool: kTablet or kHammer once, or one more kLockPick; any other
    // id, or short cash, does nothing.
    void UnLock(int id);

private:
    void Refresh();
    void ShowLockPicks();
    void BuyLockPick();
};
