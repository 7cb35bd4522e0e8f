#pragma once
// The seat of the auction hall and the auction screen: the countdown while
// the hall waits, then each room's car with its facts and damage diagram,
// start and current price, the bid timer, four bid buttons and the premium
// buy-out.
#include <array>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class CarAuctionManager;
class CarInformationPanel;
class CarDamagePanel;
class TimeManager;

// The hall's entry seat: with a ticket on an open day it seats the player.
class AuctionEnterTrigger : public engine::MonoBehaviour, public IInteractable {
public:
    engine::Ref<CarAuctionManager> carAuctionManager;
    bool isInteractable = true;

    InteractID Interact_ID() const override { return InteractID::Sit; }
    bool IsInteractable() const override { return true; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};

class CarAuctionPanel : public BaseUIPanel {
public:
    CarAuctionPanel() {
        panelID = PanelID::CarAuctionPanel;
        showCursor = true;
    }

    CarAuctionManager* manager = nullptr;
    engine::Ref<engine::GameObject> waitingPanel, mainAuctionPanel, lookCarPanel;
    engine::Ref<CarInformationPanel> carInfoPanel;
    engine::Ref<CarDamagePanel> carDamagePanel;
    engine::Ref<engine::Slider> timeBar;
    engine::Ref<engine::Text> startCashText, currentCashText, remaingTimeText;
    std::array<engine::Ref<engine::Button>, 4> bidBttns;
    TimeManager* timeManager = nullptr;
    float remaing = 0, clock = 0, min = 0;  // h, h, minutes
    engine::Ref<engine::Button> hvPaymentButton;
    engine::Ref<engine::Text> auctionHVPriceText;
    engine::Ref<engine::GameObject> carAuctionOfferButtons, isPlayerCarPanel;

    void Start() override;
    void Update() override;
    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;

    void UpdateAuctionState();
    void UpdateBidPanels();
    void UpdatePlayerCarState(bool isPlayerCar);
    void SetPremium(bool usable, int amount);
    void ClickBid(int index);
    void BuyCarWithHVCoin();

private:
    void SetBidButtons(bool on);
    TimeManager* Clock();
};
