/*
 * Runs the auction ticket desk, where the player buys a ticket or enters one of his idle cars.
 * Opening the panel resets it, collects the idle cars and fills the tiles in the same order, so
 * one index names both a tile and its car. Choosing a car fills the details and enables the entry
 * button; entering checks the hall, the save and the ticket, draws a final sale value and hands
 * both car and value to the hall. Both ways in end in Back, which fades the panel out before
 * closing it.
 */
#include "trading/auction/AuctionTicketSellerPanel.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "model/save/GameManagerSave.h"
#include "base/helpers/HVHelper.h"
#include "base/helpers/HVUi.h"
#include "model/office/IOfficeYard.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "engine/tween/Tween.h"
#include "trading/CarSellController.h"
#include "trading/auction/CarAuctionManager.h"

namespace {
void Toast(const std::string& text, float seconds) {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification(text, seconds);
}
// Replaces the first "{0}" only; a text without one comes back unchanged.
std::string Replace0(std::string text, const std::string& with) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, with);
    return text;
}
void Fade(const engine::Ref<engine::CanvasGroup>& g, float to, float seconds) {
    if (!g) return;
    auto* raw = g.get();
    // The tween can outlive the canvas group, so each step goes through this reference and stops
    // writing once the group is gone.
    engine::Ref<engine::CanvasGroup> keep = g;
    engine::Tweens::Value(raw->alpha, to, seconds, [keep](float v) {
        if (keep) keep->alpha = v;
    });
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

// --- AuctionTicketSaler ---

void AuctionTicketSaler::OnInteract() {
    EventManager::OnShowInterstitialAd(hub::InterstitialAdType::Auction);
    EventManager::UIEvents.OnOpenAuctionTicketSellerPanel(hub::PanelID::AuctionTicketSellerPanel);
}

// --- MyCarAuctionPart ---

engine::RectTransform* MyCarAuctionPart::RectTransformComp() const { return GetComponent<engine::RectTransform>(); }

void MyCarAuctionPart::Init(ICar* car) {
    gameObject()->SetActive(true);
    // The record must be set first, since the icon and tier steps read carData.
    SetCarData(car);
    SetCarIcon(car);
    SetCarTier(car);
}

void MyCarAuctionPart::SetCarData(ICar* car) {
    iCar = car;
    carData = car ? car->GetCarData() : nullptr;
    if (carPartBrandText) carPartBrandText->text = carData ? carData->GetName() : "";
    // Half the market value, the same start value the details show after selection: a car worth
    // 20000 shows 10000.
    if (priceText) priceText->text = carData ? HVHelper::GetFormatWithDollar(carData->marketValue * 0.5f) : "";
}

std::shared_ptr<engine::Sprite> MyCarAuctionPart::GetCarIcon() const {
    // The purchase photo is read here once the photo reader keeps one per car.
    return carIconImage ? carIconImage->sprite : nullptr;
}

void MyCarAuctionPart::SetCarIcon(ICar* /*car*/) {
    if (!carIconImage) return;
    auto sprite = carData ? GetCarIcon() : nullptr;
    carIconImage->gameObject()->SetActive(sprite != nullptr);
}

void MyCarAuctionPart::SetCarTier(ICar* car) {
    if (!backgroundTierImage) return;
    // The backup record's level decides the tier picture when there is one; the current record is
    // the fallback.
    auto data = car ? car->GetBackUpCarData() : nullptr;
    if (!data) data = carData;
    if (!data) return;
    backgroundTierImage->sprite = HVHelper::GetTierBackgroundSprite(ToString(data->level));
    // Without a tier picture the tile takes the car's own colour.
    if (!backgroundTierImage->sprite) backgroundTierImage->color = HVHelper::GetColorByHex(carData->currentColorHex);
}

// Drops the car as well as the picture, so a tile left over after a shorter list keeps no pointer
// to a car it no longer shows.
void MyCarAuctionPart::Hide() {
    iCar = nullptr;
    carData = nullptr;
    if (carIconImage) {
        carIconImage->sprite = nullptr;
        carIconImage->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
}

// --- AuctionTicketSellerPanel ---

CarAuctionManager* AuctionTicketSellerPanel::Hall() const {
    if (carAuctionManager) return carAuctionManager.get();
    return EventManager::CarAuctionManager.IsSet() ? EventManager::CarAuctionManager() : nullptr;
}

void AuctionTicketSellerPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    closing_ = false;
    // The reset also empties idleCars, so it has to come before the list is filled, and the tiles
    // are filled last from that list.
    ResetPanelState();
    if (baseCanvasGroup) {
        baseCanvasGroup->alpha = 0;
        Fade(baseCanvasGroup, 1, kFadeSeconds);
    }
    PopulateIdleCars();
    UpdateCarParts(idleCars);
    LocalizeTicketPriceTxt();
}

void AuctionTicketSellerPanel::PopulateIdleCars() {
    idleCars.clear();
    // Without a yard the list stays empty, and UpdateCarParts then hides every tile.
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (!yard) return;
    for (ICar* car : yard->GetAllCars())
        if (car && car->CarStateMachine() && car->CarStateMachine()->IsIdle()) idleCars.push_back(car);
}

// Tile i shows car i. Cars beyond the last tile are not shown, and SelectCar refuses their
// indexes.
void AuctionTicketSellerPanel::UpdateCarParts(const std::vector<ICar*>& cars) {
    for (size_t i = 0; i < myCarAuctionParts.size(); ++i) {
        MyCarAuctionPart* part = myCarAuctionParts[i].get();
        if (!part) continue;
        if (i < cars.size())
            part->Init(cars[i]);
        else
            part->Hide();
    }
}

void AuctionTicketSellerPanel::LocalizeTicketPriceTxt() {
    CarAuctionManager* hall = Hall();
    SetText(ticketPriceTxt, Replace0(engine::Localization::Get(TICKET_PRICE_KEY),
                                     HVHelper::GetFormatWithDollar(hall ? hall->ticketPrice : 0.0f)));
}

void AuctionTicketSellerPanel::SelectCar(int index) {
    // The negative test comes before the casts, where -1 would turn into a huge index. Both lists
    // are checked because they can differ in length: with 5 idle cars and 3 tiles, index 3 is
    // refused.
    if (index < 0 || (size_t)index >= idleCars.size() || (size_t)index >= myCarAuctionParts.size()) return;
    selectedCar = idleCars[(size_t)index];
    UpdateCarDetailsUI(index);
    if (enterAuctionByCarBttn) enterAuctionByCarBttn->interactable = true;
}

// Both ultra levels share the last colour; an unlisted level gives white, the same as the reset
// panel.
engine::Color AuctionTicketSellerPanel::GetTierColor(CarData::CarLevel level) const {
    using L = CarData::CarLevel;
    switch (level) {
        case L::VeryLow: return tierColors[0];
        case L::Low: return tierColors[1];
        case L::Mid: return tierColors[2];
        case L::High: return tierColors[3];
        case L::Ultra:
        case L::AuctionUltra: return tierColors[4];
        default: return engine::Color::white();
    }
}

void AuctionTicketSellerPanel::UpdateCarDetailsUI(int index) {
    auto data = selectedCar ? selectedCar->GetCarData() : nullptr;
    if (!data) return;
    SetText(auctionStartValueText, HVHelper::GetFormatWithDollar(data->marketValue * 0.5f));
    SetText(carNameText, data->GetName());
    MyCarAuctionPart* part = myCarAuctionParts[(size_t)index].get();
    if (carIconImage) {
        carIconImage->sprite = part ? part->GetCarIcon() : nullptr;
        carIconImage->gameObject()->SetActive(carIconImage->sprite != nullptr);
    }
    if (selectedCarTierImage) selectedCarTierImage->color = GetTierColor(data->level);
    if (ticketIcon && part)
        HVHelper::PositionUIAtButtonPosition(ticketIcon.get(), part->RectTransformComp(), AnchorPosition::TopRight);
    SetText(selectedCarGearTypeTxt, data->gearType == CarData::GearType::Manuel ? "Manuel" : "Automatic");
    SetText(selectedCarYearTxt, std::to_string(data->year));
    SetText(selectedCarKmTxt, HVHelper::GetFormat(data->mileage));
}

// The panel closes only after a purchase; on a refusal it stays open under the notice.
void AuctionTicketSellerPanel::EnterAuctionByTicket() {
    if (ValidateTicketPurchase()) Back();
}

// Despite its name this performs the purchase. It returns true only when a ticket was bought just
// now, so a player who already holds one gets false and the matching notice; callers for whom a
// held ticket is enough must test HasTicket first.
bool AuctionTicketSellerPanel::ValidateTicketPurchase() {
    CarAuctionManager* hall = Hall();
    if (!hall || !EventManager::PlayerEvents.Inventory.IsSet() || !EventManager::PlayerEvents.Inventory()) return false;
    switch (hall->BuyTicket()) {
        case 1:
            Toast(hall->nowBuyingTicket, 2.0f);
            // The mission event belongs to the purchase itself, so it is sent for a bare ticket
            // and for one bought while entering a car.
            CarSellController::NotifyCarMissionEvent(MissionEventType::AttendAuction, hub::CarLevel::None);
            return true;
        case 2: Toast(hall->noMoney, 2.0f); return false;
        default: Toast(hall->alreadyHaveTicket, 2.0f); return false;
    }
}

void AuctionTicketSellerPanel::HandleInvalidState(const std::string& key) {
    Toast(engine::Localization::Get(key), 4.0f);
}

// The refusals that cost nothing come first, so a running auction or an already entered car is
// reported before any money is spent on a ticket.
bool AuctionTicketSellerPanel::ValidateAuctionStart() {
    CarAuctionManager* hall = Hall();
    if (!hall) return false;
    if (hall->isStart) {
        HandleInvalidState("auction_cant_join_when_start");
        return false;
    }
    auto save = GameDataHandler::gameData ? GameDataHandler::gameData->gameManagerSave : nullptr;
    // A final bid price above 0 in the save marks that the player already has a car entered; with
    // no save loaded this check is passed.
    if (save && save->playerAuctionCarFinaleBidPrice > 0) {
        HandleInvalidState("auction_just_one_car");
        return false;
    }
    // A held ticket serves; otherwise one is bought, and without the cash
    // for it the car stays at home.
    if (CarAuctionManager::HasTicket()) return true;
    return ValidateTicketPurchase();
}

// Returns true only once the car is handed to the hall; on false the panel stays open with the car
// still selected. May buy a ticket on the way through ValidateAuctionStart.
bool AuctionTicketSellerPanel::EnterAuctionyByCar() {
    if (!selectedCar || !ValidateAuctionStart()) return false;
    CarAuctionManager* hall = Hall();
    auto data = selectedCar->GetCarData();
    if (!hall || !data) return false;
    // The sale value is drawn once, here, and passed along with the car.
    hall->SetupPlayerAuctionCarModel(selectedCar, CalculateFinalSaleValue(*data));
    Back();
    return true;
}

// The bounds are 0.6 and 1.5 times the market value, with only the upper one lowered by dirt and
// damage. A car worth 10000 with dirt 50 and no damage gives 6000 and 15000 x 0.9 = 13500, plus 1,
// so 13501.
std::pair<float, float> AuctionTicketSellerPanel::FinalSaleBounds(const CarData& record) {
    const float mv = record.marketValue;
    const float low = std::ceil(mv * 0.6f);
    const float top = std::ceil(mv * 1.5f);
    // Dirt and damage are percentages; dirt takes off up to a fifth at 100 %.
    const float dirt = std::clamp(1.0f - 0.2f * record.dirtyValue / 100.0f, 0.8f, 1.0f);
    // Falls evenly to 0.7 at damage 84 and stays there: damage 42 gives 0.85. With dirt at its
    // lowest factor too, the top keeps 0.8 x 0.7 = 0.56 of itself, or 0.84 of the market value,
    // still above the lower bound.
    const float damage = std::clamp(1.0f - record.damageValue / 84.0f * 0.3f, 0.7f, 1.0f);
    // Rounded to cents first, so 15000 x 0.85 is 12750 and not a hair above.
    const float scaled = std::round(top * dirt * damage * 100.0f) / 100.0f;
    // The extra 1 keeps the range from being empty at a market value of 0, where both bounds would
    // be 0.
    const float high = std::ceil(scaled) + 1.0f;
    return {low, high};
}

float AuctionTicketSellerPanel::CalculateFinalSaleValue(const CarData& record) {
    const auto [low, high] = FinalSaleBounds(record);
    const float v = engine::Random::Range(low, high);
    // The floor is the start value shown on the tile, so the result cannot fall below it.
    return std::max(v, record.marketValue * 0.5f);
}

void AuctionTicketSellerPanel::NotifyAndExit(const std::string& message) {
    Toast(message, 4.0f);
    Back();
}

void AuctionTicketSellerPanel::OpenBuyTicketPanel() {
    // An active group counts as open, so calls during its fade are ignored and do not restart it
    // from 0.
    if (!buyTicketCanvasGroup || buyTicketCanvasGroup->gameObject()->activeSelf()) return;
    buyTicketCanvasGroup->gameObject()->SetActive(true);
    buyTicketCanvasGroup->alpha = 0;
    Fade(buyTicketCanvasGroup, 1, kFadeSeconds);
}

void AuctionTicketSellerPanel::CloseBuyTicketPanel() {
    if (!buyTicketCanvasGroup || !buyTicketCanvasGroup->gameObject()->activeSelf()) return;
    // The callbacks hold their own reference to the group and not the panel, so the fade can end
    // even if the panel is destroyed. The object is switched off only when the fade is done, else
    // it would vanish at once.
    engine::Ref<engine::CanvasGroup> g = buyTicketCanvasGroup;
    engine::Tweens::Value(g->alpha, 0, kFadeSeconds, [g](float v) { if (g) g->alpha = v; })
        .OnComplete([g] { if (g) g->gameObject()->SetActive(false); });
}

void AuctionTicketSellerPanel::Back() {
    // Later calls during the fade are ignored, so Close runs once and its advert call is made
    // once.
    if (closing_) return;
    closing_ = true;
    if (!baseCanvasGroup) {
        Close();
        return;
    }
    engine::Ref<AuctionTicketSellerPanel> self(this);
    engine::Ref<engine::CanvasGroup> g = baseCanvasGroup;
    engine::Tweens::Value(g->alpha, 0, kFadeSeconds, [g](float v) { if (g) g->alpha = v; })
        .OnComplete([self] { if (self) self->Close(); });
}

void AuctionTicketSellerPanel::Close() {
    // Cleared here as well as in Init, so a panel closed directly can be left through Back again
    // next time.
    closing_ = false;
    BaseUIPanel::Close();
    RaiseToGame();
    EventManager::OnShowInterstitialAd(hub::InterstitialAdType::Auction);
}

// Clears whatever the last visit left. The entry button stays off until SelectCar has picked a
// car, because the pointer from the earlier visit is dropped here.
void AuctionTicketSellerPanel::ResetPanelState() {
    selectedCar = nullptr;
    if (buyTicketCanvasGroup) buyTicketCanvasGroup->gameObject()->SetActive(false);
    if (ticketIcon) ticketIcon->gameObject()->SetActive(false);
    if (carIconImage) carIconImage->gameObject()->SetActive(false);
    if (enterAuctionByCarBttn) enterAuctionByCarBttn->interactable = false;
    if (selectedCarTierImage) selectedCarTierImage->color = engine::Color::white();
    for (auto* t : {carNameText.get(), auctionStartValueText.get(), selectedCarGearTypeTxt.get(),
                    selectedCarYearTxt.get(), selectedCarKmTxt.get()})
        if (t) t->text = "";
    idleCars.clear();
}
