#pragma once
// The auction hall's ticket desk: the day's ticket, or one of the player's
// idle cars put up for auction at a final bid drawn in advance.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class CarAuctionManager;
class ICar;

// The desk itself: interacting opens the desk screen.
class AuctionTicketSaler : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID Interact_ID() const override { return InteractID::BuyTicket; }
    bool IsInteractable() const override { return true; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};

// One tile of an idle car: its name over its tier colour, and its purchase
// photo once the photo reader hands one over.
class MyCarAuctionPart : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> backgroundTierImage, carIconImage;
    engine::Ref<engine::Text> carPartBrandText, priceText;
    engine::Ref<engine::Button> button;
    ICar* iCar = nullptr;
    std::shared_ptr<CarData> carData;

    engine::RectTransform* RectTransformComp() const;
    void Init(ICar* car);
    void SetCarData(ICar* car);
    void SetCarIcon(ICar* car);
    void SetCarTier(ICar* car);
    std::shared_ptr<engine::Sprite> GetCarIcon() const;
    void Hide();
};

class AuctionTicketSellerPanel : public BaseUIPanel {
public:
    static constexpr const char* TICKET_PRICE_KEY = "auction_buy_ticket";
    static constexpr float kFadeSeconds = 0.3f;

    AuctionTicketSellerPanel() {
        panelID = PanelID::AuctionTicketSellerPanel;
        showCursor = true;
    }

    engine::Ref<CarAuctionManager> carAuctionManager;
    engine::Ref<engine::CanvasGroup> baseCanvasGroup, buyTicketCanvasGroup;
    engine::Ref<engine::RectTransform> ticketIcon;
    engine::Ref<engine::Button> enterAuctionByTicketButton, enterAuctionByCarBttn;
    std::vector<engine::Ref<MyCarAuctionPart>> myCarAuctionParts;
    engine::Ref<engine::Text> carNameText, auctionStartValueText, selectedCarGearTypeTxt, selectedCarYearTxt,
        selectedCarKmTxt, ticketPriceTxt;
    engine::Ref<engine::Image> carIconImage, selectedCarTierImage;
    std::array<engine::Color, 5> tierColors{
        engine::Color(0.55f, 0.55f, 0.58f, 1), engine::Color(0.30f, 0.70f, 0.35f, 1),
        engine::Color(0.30f, 0.55f, 0.90f, 1), engine::Color(0.62f, 0.35f, 0.85f, 1),
        engine::Color(0.95f, 0.65f, 0.15f, 1)};
    ICar* selectedCar = nullptr;
    std::vector<ICar*> idleCars;

    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;
    void OnDisable() override { ResetPanelState(); }

    void OpenBuyTicketPanel();
    void CloseBuyTicketPanel();
    void SelectCar(int index);
    void EnterAuctionByTicket();
    // Puts the selected car up; false when refused.
    bool EnterAuctionyByCar();

    void PopulateIdleCars();
    void UpdateCarParts(const std::vector<ICar*>& cars);
    void UpdateCarDetailsUI(int index);
    bool ValidateAuctionStart();
    bool ValidateTicketPurchase();
    // The final bid of a car put up: uniform between 60 % of its market value
    // and 150 % of it reduced for dirt and damage, never below half of it.
    static float CalculateFinalSaleValue(const CarData& record);
    // The bounds CalculateFinalSaleValue draws from (whole money).
    static std::pair<float, float> FinalSaleBounds(const CarData& record);
    engine::Color GetTierColor(CarData::CarLevel level) const;
    void LocalizeTicketPriceTxt();
    void HandleInvalidState(const std::string& key);
    void NotifyAndExit(const std::string& message);
    void ResetPanelState();

private:
    CarAuctionManager* Hall() const;
    bool closing_ = false;
};
