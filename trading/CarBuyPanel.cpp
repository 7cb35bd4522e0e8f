/*
 * Runs the talk in which the player buys a car from a seller, with haggling, a paid inspection and
 * payment in cash or coins. Init takes the car, and the opening dialogue names a price and ends in
 * OpenButtons, the point the other paths come back to. Clicks start coroutines kept in routines_,
 * and Busy() holds off new offers, purchases and inspections while one runs. The inspection passes
 * through RunInspection, the report, OnBackExpertise and VerdictDialogue, which sets the price
 * again. That shared price is what buying and haggling are measured against.
 */
#include "trading/CarBuyPanel.h"

#include <cmath>
#include <cstdlib>

#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "model/cars/CarData.h"
#include "model/cars/CarHelpers.h"
#include "cars/car/CarSettings.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "core/economy/WheelPrices.h"
#include "core/game/GameManager.h"
#include "base/helpers/HVHelper.h"
#include "core/money/CashCalls.h"
#include "core/money/DailyBooks.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/HVPaymentInfo.h"
#include "model/progression/Skill.h"
#include "model/progression/TutorialManager.h"
#include "trading/CarInfoPanels.h"
#include "trading/CarSeller.h"
#include "trading/CarSellController.h"
#include "trading/TradeTalk.h"
#include "ui/widgets/UiKit.h"

using ID = Dialogues::DialogueID;

using trade_talk::ClubMember;
using trade_talk::Learned;
using uikit::Show;

namespace {

// The tutorial's inspection steps move on once each, the first time the
// player gets that far in the panel at the step that asks for it.
void TutorialStepOnce(TutorialManager::Advance advance) {
    // Outside the tutorial, or with no manager registered, this does nothing, so the panel's
    // methods can call it without checking first.
    if (!TutorialRunning() || !EventManager::TutorialManager.IsSet()) return;
    if (TutorialManager* t = EventManager::TutorialManager()) t->TryAdvance(advance);
}

}  // namespace

// The result is stored in price as well as returned, and the callers here rely on the stored
// value. Without a customer the old price stays.
float CarBuyPanel::CalculateCarPrice(float lowerPercent, float upperPercent) {
    if (!customer) return price;
    price = CarSeller::CalculateCarPrice(*customer, Economy(), lowerPercent, upperPercent);
    return price;
}

// Finished routines stay in the list until StopRoutines, so a filled list does not mean busy; each
// one has to be asked.
bool CarBuyPanel::Busy() const {
    for (const auto& r : routines_)
        if (r && r->IsRunning()) return true;
    return false;
}

std::string CarBuyPanel::Money(float amount) { return trade_talk::Money(amount); }

// The two percentages are added, not applied one after the other. With 10,000 asked, 5 from the
// skill and 3 from the club, the limit is 10,000 - 8 x 10,000 / 100 = 9,200.
float CarBuyPanel::LowestAcceptablePrice(float askingPrice, float skillPercent, float clubPercent) {
    return askingPrice - (skillPercent + clubPercent) * askingPrice / 100.0f;
}

const EconomyData& CarBuyPanel::Economy() const {
    // Stands in when the panel has no economy of its own and no shared one exists. It is static
    // because the method returns a reference, which must outlive the call.
    static const EconomyData kEmpty{};
    if (economy) return *economy;
    auto shared = EconomyData::Instance();
    return shared ? *shared : kEmpty;
}

// The second trade skill replaces the first, the percentages do not add up, so the better one has
// to be asked first.
float CarBuyPanel::SkillPercent() const {
    if (Learned(trade2Skill)) return Economy().trade2SkillPercent;
    if (Learned(trade1Skill)) return Economy().trade1SkillPercent;
    return kBasicTradePercent;
}

float CarBuyPanel::ClubPercent() const { return ClubMember() ? Economy().crestClubTradePercent : 0.0f; }

float CarBuyPanel::ParseOffer(const std::string& text) { return trade_talk::ParseOffer(text); }

void CarBuyPanel::SetUsable(const engine::Ref<engine::CanvasGroup>& g, bool usable) {
    trade_talk::SetUsable(g, usable);
}

void CarBuyPanel::SetUsable(const engine::Ref<engine::Button>& b, bool usable) { trade_talk::SetUsable(b, usable); }

// Without a dialogue container the line is empty but still added. The value is worked into the
// text only when there is one, so plain lines skip the formatting.
void CarBuyPanel::AddLine(ID id, bool isPlayer, const std::string& value) {
    if (!dialoguePanel) return;
    std::string line = dialogueContainer ? dialogueContainer->GetRandomDilaogueByID(id) : std::string();
    if (!value.empty()) line = Dialogues::FormatLine(line, value);
    dialoguePanel->AddDialogue(line, isPlayer);
}

void CarBuyPanel::Init(const std::any& data) {
    // The panel can be opened again while an earlier talk is still running; its routines would
    // otherwise go on and speak or buy with the new customer.
    StopRoutines();
    Open();
    const bool tutorial = TutorialRunning();
    // The tutorial says what to look at here.
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager(); t && t->isTutorial) t->SetTutorialDialoguePanel();

    SetUsable(closeButton, !tutorial);
    SetUsable(lookCarButton, !tutorial);

    car = nullptr;
    customer = nullptr;
    // The cast gives null instead of throwing when the type differs, and it matches only an exact
    // ICar*. A caller that packs a pointer to a derived class ends up in the error branch below.
    if (auto* const* c = std::any_cast<ICar*>(&data)) car = *c;
    if (car && car->CarSettings()) customer = dynamic_cast<CarSeller*>(car->CarSettings()->carSeller.get());
    if (!car || !customer) {
        engine::Debug::LogError("CarBuyPanel: opened without a seller's car");
        // Open() has already run, so a failed start must close the panel again or it would stay on
        // screen empty.
        Close();
        return;
    }
    isOpenTradePanel = isCarCam = isExpertise = expertise2 = false;
    // Has to come after customer is set and before the damage panel and the coin price below,
    // which both read the carData it fetches.
    UpdateAllPanel();
    carCam = car->CarSettings()->cameras.buyCam;
    customerCam = customer->cam;

    if (informationSlots.size() > 0) Show(informationSlots[0], !Learned(tradeSkill));
    if (informationSlots.size() > 1) Show(informationSlots[1], !Learned(showDamageSkill));

    if (dialoguePanel) dialoguePanel->RemoveAllDialogue();
    Show(bargainPanel, false);
    Show(mainPanel, false);
    Show(expertisePanel, false);
    if (damagePanel) damagePanel->gameObject()->SetActive(false);
    Show(specialIDPanel, customer->isSpecialIDBuy);
    if (specialIDText && customer->data) specialIDText->text = customer->data->specialID;
    // Empties the field without telling its listeners, so clearing it does not count as input from
    // the player.
    if (specialField) specialField->SetTextWithoutNotify("");
    if (damagePanel && carData) damagePanel->Init(*carData);

    Show(body, true);
    Show(informationPanel, true);
    Show(customerCam, true);
    Show(carCam, false);

    // The level is 2 with the second trade skill, 1 with the first and 0 with neither, and only
    // the state with that index is shown. If the list is too short for the level, none is.
    for (size_t i = 0; i < bargainStates.size(); ++i) {
        const size_t level = Learned(trade2Skill) ? 2 : Learned(trade1Skill) ? 1 : 0;
        Show(bargainStates[i], i == level);
    }

    if (!hvPaymentInfo) hvPaymentInfo = engine::Resources::Load<HVPaymentInfo>(HVPaymentInfo::kPath);
    // An amount of 0 means that the car cannot be bought with coins: it switches the button off
    // here, and Click_BuyWithHVCoin refuses it as well.
    carHVCoinAmount = hvPaymentInfo && carData ? hvPaymentInfo->SellerCarAmount(carData->level) : 0;
    SetUsable(hvPaymentButton, carHVCoinAmount > 0 && CashManager::CheckHVCoin(carHVCoinAmount));
    if (buyCarHVPriceText) buyCarHVPriceText->text = std::to_string(carHVCoinAmount);

    routines_.push_back(StartCoroutine(OpeningDialogue()));
    Show(crestClubIcons, ClubMember());
    EventManager::OnShowInterstitialAd(hub::InterstitialAdType::CarBuy);
}

// Fetches the seller's data again and brings the forms, the fee and the report in line with it. It
// runs at the start of a talk and again after an inspection, when isHaveExpertiseRaport has
// changed.
void CarBuyPanel::UpdateAllPanel() {
    carData = customer ? customer->GetData() : nullptr;
    if (!carData) return;
    if (infoPanel) infoPanel->Init(carData);
    const bool report = customer->isHaveExpertiseRaport;
    Show(acceptForm, report);
    Show(notAcceptForm, !report);
    Show(notAcceptFormDesc, !report);
    Show(acceptFormDesc, report && customer->ReportPassed());
    Show(wrongFormDesc, report && !customer->ReportPassed());
    expertisePrice = CarSeller::InspectionFee(*carData);
    // The market value only holds the place: OpeningDialogue or VerdictDialogue puts the seller's
    // real price here before the buttons open.
    price = carData->marketValue;
    // Comes last because the report takes expertisePrice, worked out just above, into its total.
    SetCarReportPanel();
}

engine::Coroutine CarBuyPanel::OpeningDialogue() {
    co_await engine::WaitForSeconds(1.0f);
    AddLine(ID::hi, true);
    co_await engine::WaitForSeconds(0.3f);
    AddLine(ID::hi, false);
    const CarData::CarDataItem good = carData ? carData->GetGoodPart() : CarData::CarDataItem::None;
    // A good part is not mentioned in every talk: the line also depends on a random draw with 0.8.
    if (good != CarData::CarDataItem::None && HVHelper::GetBoolByRandom01(0.8f)) {
        co_await engine::WaitForSeconds(0.3f);
        if (good == CarData::CarDataItem::Damage)
            AddLine(ID::hasLowDamage, false);
        else if (good == CarData::CarDataItem::Mileage)
            AddLine(ID::hasLowMil, false);
        else if (customer && customer->data && !customer->data->currentKits.empty()) {
            const auto kit = HVHelper::GetRandomItemToList(customer->data->currentKits);
            AddLine(ID::hasKit, false, HVHelper::GetLocalize(kit));
        }
    }
    co_await engine::WaitForSeconds(0.7f);
    // The customer may have changed during the waits, so the pointer is checked again before it is
    // used.
    if (!customer) co_return;
    // A seller who has named a price once keeps it. The flag is set below, so leaving and coming
    // back does not draw a new price.
    if (customer->isGiveOffer)
        price = customer->customerOfferPrice;
    else
        CalculateCarPrice(Economy().minCarBuyProfitPercent, Economy().maxCarBuyProfitPercent);
    // Set after both branches, so the tutorial's fixed price wins over a drawn one and over an
    // earlier offer.
    if (TutorialRunning()) price = kTutorialPrice;
    AddLine(ID::carPrice, false, Money(price));
    customer->isGiveOffer = true;
    // The refusal is also spoken when the seller would haggle but the player lacks the skill,
    // which matches the disabled bargain button in OpenButtons.
    if (!customer->IsTradable() || !Learned(tradeSkill)) {
        co_await engine::WaitForSeconds(0.7f);
        AddLine(ID::dontWantBargain, false);
    }
    co_await engine::WaitForSeconds(1.0f);
    OpenButtons();
}

// Sets the main buttons from the current state of the talk and the player's money. Any path that
// changes price or the seller's flags has to end here, or the buttons keep showing what was
// affordable before.
void CarBuyPanel::OpenButtons() {
    if (!customer) return;
    Show(mainPanel, true);
    Show(bargainPanel, false);
    Show(expertisePanel, false);
    SetUsable(buyButton, CashManager::CheckCash(price));
    if (customer->isHaveExpertiseRaport) {
        Show(requestExpertisePanel, false);
        Show(openExpertiseRaportBttn, true);
    } else {
        Show(requestExpertisePanel, true);
        Show(openExpertiseRaportBttn, false);
        SetUsable(requestExpertiseButton, CashManager::CheckCash(expertisePrice) && InspectionOpen());
        // Once isSpecialIDBuy is set Click_RequestNo charges nothing, so the button shows no
        // price.
        if (expertiseText) expertiseText->text = customer->isSpecialIDBuy ? "" : Money(expertisePrice);
    }
    SetUsable(openBargainButton, customer->IsTradable() && Learned(tradeSkill));
    if (infoPanel) infoPanel->SetPriceTxt(HVHelper::GetFormatWithDollar(price));
}

// Tab 1 is the damage view and tab 2 the report; without a finished inspection both show the "not
// usable" panel instead. Tab 0 needs no report and hides all three.
void CarBuyPanel::OnClickPriceOrInfoButton(int index) {
    selectedTab = index;
    const bool report = customer && customer->isHaveExpertiseRaport;
    if (!report && index != 0) {
        Show(notUsablePanel, true);
        if (damagePanel) damagePanel->gameObject()->SetActive(false);
        Show(reportPanel, false);
    } else {
        Show(notUsablePanel, false);
        if (damagePanel) damagePanel->gameObject()->SetActive(index == 1);
        Show(reportPanel, index == 2);
    }
    // The index comes from the caller, so a tab without a colour, or a negative index, leaves the
    // icon as it is.
    if (lineIconImage && index >= 0 && index < (int)selectColors.size()) lineIconImage->color = selectColors[index];
}

void CarBuyPanel::Click_OpenBargainPanel(bool open) {
    isOpenTradePanel = open;
    if (open) {
        Show(bargainPanel, true);
        if (tradeField) {
            tradeField->SetText("");
            // The field and the offer button are freed here because an earlier offer locks them,
            // and a purchase that failed leaves them locked.
            tradeField->interactable = true;
        }
        SetUsable(offerButton, true);
        Show(mainPanel, false);
        if (damagePanel) damagePanel->gameObject()->SetActive(false);
    } else {
        Show(bargainPanel, false);
        // Going back through OpenButtons brings the main panel back with its buttons checked
        // against the current price.
        OpenButtons();
    }
    GameAnalyticsEventManager::OnClickBargain();
}

void CarBuyPanel::Click_Bargain() {
    // An offer is refused while any routine runs, so a second one cannot be made while the seller
    // is still thinking about the first.
    if (!customer || !tradeField || tradeField->text().empty() || Busy()) return;
    const float offer = ParseOffer(tradeField->text());
    // Nothing, nought or less, and more than he asks are no offers: he says so.
    if (offer <= 0 || offer > price) {
        AddLine(ID::dontWantBargain, false);
        tradeField->SetText("");
        return;
    }
    currentTradePrice = offer;
    if (!CashManager::CheckCash(currentTradePrice)) return;
    engine::Haptics::Play(engine::HapticType::Medium);
    // Locked until Thinking has an answer; a refusal that leaves room for another try unlocks both
    // at its end.
    tradeField->interactable = false;
    SetUsable(offerButton, false);
    routines_.push_back(StartCoroutine(Thinking(currentTradePrice)));
    if (carData) CarSellController::NotifyCarMissionEvent(MissionEventType::HaggleCustomer, carData->level);
}

// Answers one offer after a pause: it starts the purchase, ends the haggling, or frees the field
// for another try. The price itself stays as it was, so a later offer is measured against the same
// limit.
engine::Coroutine CarBuyPanel::Thinking(float offer) {
    AddLine(ID::bargainPrice, true, Money(offer));
    co_await engine::WaitForSeconds(0.5f);
    AddLine(ID::think, false);
    co_await engine::WaitForSeconds((float)engine::Random::Range(1, 3));
    if (!customer) co_return;
    // An offer exactly at the limit is accepted.
    if (offer >= LowestAcceptablePrice(price, SkillPercent(), ClubPercent())) {
        GameAnalyticsEventManager::OnBargainResult(true);
        // The purchase runs as its own routine, started before this one ends. Busy() therefore
        // stays true in between, and StopRoutines can still stop the purchase.
        routines_.push_back(StartCoroutine(BuyRoutine(offer, false)));
        co_return;
    }
    GameAnalyticsEventManager::OnBargainResult(false);
    AddLine(ID::negativeBargain, false);
    // Counted before IsTradable() is asked, so this very refusal can be the one that ends the
    // haggling.
    customer->bargainCount++;
    if (!customer->IsTradable()) {
        AddLine(ID::dontWantBargain, false);
        SetUsable(openBargainButton, false);
        Click_OpenBargainPanel(false);
        co_return;
    }
    // The warning that the seller is getting angry is a benefit of the second trade skill; without
    // it the player hears only the refusal.
    if (Learned(trade2Skill) && customer->IsAngry()) AddLine(ID::startAngry, false);
    co_await engine::WaitForSeconds(0.5f);
    if (tradeField) {
        tradeField->interactable = true;
        tradeField->SetText("");
    }
    SetUsable(offerButton, true);
}

void CarBuyPanel::Click_Buy() {
    // The money is checked at the click too, since the button's state dates from the last
    // OpenButtons.
    if (!customer || Busy() || !CashManager::CheckCash(price)) return;
    engine::Haptics::Play(engine::HapticType::Medium);
    routines_.push_back(StartCoroutine(BuyRoutine(price, false)));
}

void CarBuyPanel::Click_BuyWithHVCoin() {
    if (!customer || Busy() || carHVCoinAmount <= 0 || !CashManager::CheckHVCoin(carHVCoinAmount)) return;
    engine::Haptics::Play(engine::HapticType::Medium);
    // The agreed cash is 0 here because the car is paid for in coins, which BuyRoutine takes once
    // the booking has succeeded.
    routines_.push_back(StartCoroutine(BuyRoutine(0, true)));
}

// Closes the deal after a short pause, with agreed as the cash price and premium for payment in
// coins. The inputs are locked before the wait, so the terms cannot change while it runs.
engine::Coroutine CarBuyPanel::BuyRoutine(float agreed, bool premium) {
    AddLine(ID::buyDone, false);
    if (tradeField) tradeField->interactable = false;
    SetUsable(offerButton, false);
    Show(mainPanel, false);
    Show(bargainPanel, false);
    co_await engine::WaitForSeconds(1.5f);
    CarSeller* seller = customer;
    auto* sc = seller ? seller->sellController() : nullptr;
    // The coins are checked again: the balance may have changed during the talk.
    if (!sc || (premium && !CashManager::CheckHVCoin(carHVCoinAmount)) || !sc->Book(agreed)) {
        // Nothing has been paid in coins at this point. The main panel was hidden above, so
        // without this call the player would be left with no buttons.
        OpenButtons();
        co_return;
    }
    // A purchase from a liar goes through like any other and differs only in the vibration; the
    // message is logged only if the lie had not been found before.
    if (seller->isLiar) {
        engine::Haptics::Play(engine::HapticType::Failure);
        if (!seller->foundLie) engine::Debug::Log(HVHelper::Color(HVHelper::Bold("SCAM!"), "red"));
    } else
        engine::Haptics::Play(engine::HapticType::Success);
    if (premium) {
        // Taken only after the booking went through, so a failed one costs no coins.
        CashManager::AddHVCoin(-carHVCoinAmount);
        GameSaver::SaveTrade();
    }
    TutorialStepOnce(TutorialManager::Advance::CarBooked);
    // Close() stops all routines, this one included, so nothing that still has to happen may come
    // after it.
    Close();
}

// The tutorial teaches the inspection before its skill can be afforded.
bool CarBuyPanel::InspectionOpen() const { return Learned(showDamageSkill) || TutorialRunning(); }

void CarBuyPanel::Click_RequestNo() {
    if (!customer || Busy() || !carData) return;
    // The inspection needs the skill; the fee is paid once per seller.
    if (!InspectionOpen()) return;
    // The flag doubles as the receipt: the first click takes the fee and sets it, later clicks
    // with the same seller skip the charge.
    if (!customer->isSpecialIDBuy) {
        if (!CashManager::CheckCash(expertisePrice)) return;
        CashManager::AddCash(-expertisePrice, true);
        // The fee is entered in the day's books as a positive amount, while the cash change above
        // is negative.
        daily_books::AddSpend(expertisePrice);
        customer->isSpecialIDBuy = true;
    }
    Show(mainPanel, false);
    Show(bargainPanel, false);
    SetUsable(requestExpertiseButton, false);
    Show(specialIDPanel, true);
    engine::Haptics::Play(engine::HapticType::Medium);
    RunInspection();
    TutorialStepOnce(TutorialManager::Advance::InspectionPaid);
    if (!carData) return;  // the inspection may have closed the talk
    CarSellController::NotifyCarMissionEvent(MissionEventType::PerformCarInspection, carData->level);
}

void CarBuyPanel::Click_Expertise() {
    // The second button takes the same way as the first: fee and skill included.
    Click_RequestNo();
}

void CarBuyPanel::RunInspection() {
    engine::Haptics::Play(engine::HapticType::Medium);
    // While this is set Back() does nothing, so the player leaves an inspection only through
    // GoBackToExpertise.
    isExpertise = true;
    Show(expertisePanel, false);
    Show(body, false);
    Show(informationPanel, false);
    if (!customer) return;
    if (!expertiseRaport) {
        // A scene without the report book: the facts are read at once.
        customer->foundLie = true;
        customer->isHaveExpertiseRaport = true;
        Show(notUsablePanel, false);
        OnBackExpertise();
        return;
    }
    // Looked up again here in case the manager had not registered yet when Start ran.
    if (!expertiseManager && EventManager::ExpertiseManager.IsSet()) expertiseManager = EventManager::ExpertiseManager();
    if (expertiseManager) expertiseManager->SetExpertise(this, car);
    routines_.push_back(StartCoroutine(OpenReportLater()));
}

engine::Coroutine CarBuyPanel::OpenReportLater() {
    co_await engine::WaitForSeconds(kReportDelay);
    // The tutorial's line about the inspection is read before the report
    // opens: the report's own line would otherwise show it a second time and
    // every later line would come one step late.
    auto lineUp = [] {
        // False when no tutorial runs, no manager is registered or no hook is set, so outside the
        // tutorial the report opens without a further wait.
        TutorialManager* t = TutorialRunning() && EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
        return t && t->hooks.lineUp && t->hooks.lineUp();
    };
    while (lineUp()) co_await engine::NextFrame();
    ShowReport(true);
    FillReport();
    TutorialStepOnce(TutorialManager::Advance::InspectionShown);
}

void CarBuyPanel::ShowReport(bool show) {
    if (expertiseRaport) expertiseRaport->gameObject()->SetActive(show);
}

void CarBuyPanel::FillReport() {
    if (!customer || !expertiseRaport) return;
    // Without changed data the seller's own data is passed on both sides, so the two sets agree.
    expertiseRaport->Init(customer->data, customer->newData ? customer->newData : customer->data);
    // Kept on the customer and not on the panel, so the result stays with this seller when the
    // panel moves on to another.
    customer->reportResult = expertiseRaport->IsResultOK;
}

// Serves two ways back. With expertise2 set the player was only rereading a finished report and
// returns to the buttons; otherwise the first inspection ends here, the seller is marked as
// inspected and the verdict follows.
void CarBuyPanel::GoBackToExpertise() {
    if (!customer) return;
    if (expertise2) {
        Show(body, true);
        Show(informationPanel, true);
        expertise2 = false;
        ShowReport(false);
        if (!expertiseRaport) Show(reportPanel, false);
        OpenButtons();
        TutorialStepOnce(TutorialManager::Advance::InspectionLeft);
        return;
    }
    if (!isExpertise) return;  // the return is already under way, or there was no inspection
    ShowReport(false);
    // Both flags are set whatever the report says; whether it passed is asked separately through
    // ReportPassed().
    customer->foundLie = true;
    customer->isHaveExpertiseRaport = true;
    Show(notUsablePanel, false);
    TutorialStepOnce(TutorialManager::Advance::InspectionLeft);
    if (expertiseManager) {
        // A second press while the manager is already closing must not start the way back again.
        if (expertiseManager->closing) return;
        expertiseManager->GoBack();
    } else {
        OnBackExpertise();
    }
}

void CarBuyPanel::Start() {
    if (!expertiseManager && EventManager::ExpertiseManager.IsSet()) expertiseManager = EventManager::ExpertiseManager();
}

void CarBuyPanel::SetCarReportPanel() {
    // Done before the early return, so a seller without a report does not show the kit rows of the
    // car before.
    kitParts.DisableAllKits();
    if (!customer || !customer->isHaveExpertiseRaport || !carData) return;
    const EconomyData& e = Economy();
    const CarData& d = *carData;
    const float m = d.marketValue;
    const float year = InGameEconomyHelper::YearPriceCalculating(m, d.minYear, d.maxYear, d.year);
    const float mileage = InGameEconomyHelper::MilePriceCalculating(m, d.mileage);
    const float damage = InGameEconomyHelper::DamagedPriceCalculating(m) * d.damageValue * e.damagePriceDecreasePercent;
    const float paint = InGameEconomyHelper::PaintedPriceCalculating(m) * d.paintValue * e.paintPriceDecreasePercent;
    const float wheels = InGameEconomyHelper::GetQualityMultiplier(d.level, e) * WheelPrices::Scene(d.wheelModelType);
    // The parts are added as they come, so whatever lowers the value must already be negative,
    // while wheels and kits raise it.
    float total = m + year + mileage + damage + paint + wheels;
    using Kit = CarData::CarKit;
    const std::pair<Kit, float> kits[] = {{Kit::ABS, e.absPricePercent},         {Kit::TCS, e.tcsPricePercent},
                                          {Kit::RacingKit, e.racingKitPricePercent}, {Kit::Nos, e.nitroPricePercent},
                                          {Kit::Turbo, e.turboPricePercent},     {Kit::DriftKit, e.driftKitPricePercent}};
    for (auto [kit, percent] : kits) {
        // Factory kits are in the market value already; the asking price adds only fitted ones.
        if (!InGameEconomyHelper::CheckKitAvaliable(d, kit)) continue;
        // The kit's percentage is taken from the market value, not from the running total: at
        // 20,000 and 5 percent it adds 1,000 whatever the order of the kits.
        const float kitPrice = m * percent / 100.0f;
        if (const ReportKitPart* row = kitParts.Find(kit); row && row->priceText)
            row->priceText->text = "+" + HVHelper::GetFormatWithDollar(kitPrice);
        kitParts.SetActiveKitPart(kit);
        total += kitPrice;
    }
    const bool failed = !customer->ReportPassed();
    // After a failed report the fee comes off the total, for instance 12,000 - 300 = 11,700. The
    // fee's row is shown only in that case, so the visible rows still explain the sum.
    if (failed) total -= expertisePrice;
    reportTotal = total;
    auto set = [](const engine::Ref<engine::Text>& t, const std::string& v) {
        if (t) t->text = v;
    };
    set(reportTexts.carName, d.GetName());
    set(reportTexts.marketValue, HVHelper::GetFormatWithDollar(m));
    set(reportTexts.total, HVHelper::GetFormatWithDollar(total));
    set(reportTexts.year, HVHelper::GetFormatWithDollar(year));
    set(reportTexts.mileage, HVHelper::GetFormatWithDollar(mileage));
    set(reportTexts.damage, HVHelper::GetFormatWithDollar(damage));
    set(reportTexts.paint, HVHelper::GetFormatWithDollar(paint));
    set(reportTexts.wheels, "+" + HVHelper::GetFormatWithDollar(wheels));
    set(reportTexts.fee, "-" + HVHelper::GetFormatWithDollar(expertisePrice));
    Show(reportTexts.expertisePart, failed);
}

void CarBuyPanel::OnBackExpertise() {
    // Cleared first: it lets Back() work again and makes a repeated GoBackToExpertise return
    // early.
    isExpertise = false;
    Show(body, true);
    Show(informationPanel, true);
    UpdateAllPanel();
    // With no customer the report counts as failed.
    const bool passed = customer && customer->ReportPassed();
    Show(acceptFormDesc, passed);
    Show(wrongFormDesc, !passed);
    routines_.push_back(StartCoroutine(VerdictDialogue()));
}

engine::Coroutine CarBuyPanel::VerdictDialogue() {
    if (!customer) co_return;
    // A passed report keeps the price the seller named. A failed one has the price worked out
    // again, with 0 as the upper percentage instead of maxCarBuyProfitPercent.
    const bool passed = customer->ReportPassed();
    if (passed)
        price = customer->customerOfferPrice;
    else
        CalculateCarPrice(Economy().minCarBuyProfitPercent, 0);
    if (TutorialRunning()) {
        OnClickPriceOrInfoButton(1);
        // Overrides both results, so the tutorial's price is the same before and after the
        // inspection.
        price = kTutorialPrice;
    }
    AddLine(ID::lookExpertise, true);
    co_await engine::WaitForSeconds(0.5f);
    AddLine(passed ? ID::expertiseOK : ID::foundLie, true);
    co_await engine::WaitForSeconds(0.5f);
    if (!passed) {
        AddLine(ID::apologize, false);
        co_await engine::WaitForSeconds(0.5f);
        AddLine(ID::newBuyPrice, false, Money(price));
        co_await engine::WaitForSeconds(0.5f);
    }
    // The buttons open only now, after the new price is set and spoken, so what can be afforded is
    // judged by that price.
    OpenButtons();
}

void CarBuyPanel::Click_LookExpertise() {
    Show(body, false);
    Show(informationPanel, false);
    if (expertiseRaport) {
        ShowReport(true);
        FillReport();
    } else {
        Show(reportPanel, true);
    }
    // Marks a mere rereading, so that Back() leads to the short branch of GoBackToExpertise and no
    // second verdict is spoken.
    expertise2 = true;
    engine::Haptics::Play(engine::HapticType::Light);
}

// Clears the screen for a look at the car. Whatever is hidden here has to be shown again in
// LeaveCarCam, so the two lists must change together.
void CarBuyPanel::Click_CarCam() {
    isCarCam = true;
    Show(carCam, true);
    Show(customerCam, false);
    Show(mainPanel, false);
    Show(rightInformaation, false);
    if (infoPanel) infoPanel->gameObject()->SetActive(false);
    if (dialoguePanel) dialoguePanel->gameObject()->SetActive(false);
    Show(informationPanel, false);
}

void CarBuyPanel::LeaveCarCam() {
    isCarCam = false;
    Show(carCam, false);
    Show(customerCam, true);
    Show(mainPanel, true);
    Show(rightInformaation, true);
    if (infoPanel) infoPanel->gameObject()->SetActive(true);
    if (dialoguePanel) dialoguePanel->gameObject()->SetActive(true);
    Show(informationPanel, true);
}

// Leaves one level per press, and the order of the checks decides which: the car camera, the
// haggling, the reread report, and last the talk itself.
void CarBuyPanel::Back() {
    if (isExpertise) return;
    if (isCarCam) {
        LeaveCarCam();
        return;
    }
    if (isOpenTradePanel) {
        Click_OpenBargainPanel(false);
        return;
    }
    if (expertise2) {
        GoBackToExpertise();
        return;
    }
    if (expertisePanel && expertisePanel->activeSelf()) {
        OpenButtons();
        Show(expertisePanel, false);
        return;
    }
    // Only walking away ends the talk with the seller this way; BuyRoutine closes the panel
    // without it, since the car is then booked.
    if (customer)
        if (auto* sc = customer->sellController()) sc->EndTalkSeller();
    Close();
}

void CarBuyPanel::StopRoutines() {
    // A talk that ended must not finish a purchase later.
    for (auto& r : routines_)
        if (r) StopCoroutine(r);
    routines_.clear();
}

void CarBuyPanel::Close() {
    // Stopped before anything is hidden, so no routine can show a panel again or add a line after
    // the close.
    StopRoutines();
    BaseUIPanel::Close();
    Show(carCam, false);
    Show(customerCam, false);
    Show(acceptFormDesc, false);
    Show(wrongFormDesc, false);
    ShowReport(false);
    if (expertiseManager) expertiseManager->SetDisableTheExpertiseCam();
    // Back() and GoBackToExpertise choose their way by these flags; one left set would send the
    // next talk into a view that is not open.
    isCarCam = isOpenTradePanel = expertise2 = isExpertise = false;
    RaiseToGame();
    // Puts the tabs back to the first one, so the next car does not open on the damage or report
    // view of this one.
    OnClickPriceOrInfoButton(0);
    // Closing during the tutorial shows no ad.
    if (TutorialRunning()) return;
    EventManager::OnShowInterstitialAd(hub::InterstitialAdType::CarBuy);
}
