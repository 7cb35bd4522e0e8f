/*
 * Runs the sale talk as coroutines that pause between spoken lines, with the buttons appearing
 * once the greeting has finished. Init takes the customer, reads his car and record, and starts
 * Greeting; from there the player sells, refuses or enters a counter-offer, which Thinking passes
 * to Judge. currentTradePrice carries the agreed figure to OnSellCar, so it must be set before
 * that call. Close stops the routines and clears customer, after which the sell, refuse and offer
 * handlers do nothing. The customer can vanish during a wait, so the routines test him again
 * before using him.
 */
#include "trading/CarSellPanel.h"

#include <cmath>
#include <cstdlib>

#include "base/hub/HubAds.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarHelpers.h"
#include "model/cars/ICar.h"
#include "model/save/GameManagerSave.h"
#include "base/helpers/HVHelper.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/progression/Skill.h"
#include "model/progression/TutorialManager.h"
#include "trading/CarInfoPanels.h"
#include "trading/CarSellController.h"
#include "trading/Customer.h"
#include "trading/TradeTalk.h"
#include "ui/widgets/UiKit.h"

using ID = Dialogues::DialogueID;

using trade_talk::ClubMember;
using trade_talk::Learned;
using trade_talk::SetUsable;
using uikit::Show;

std::string CarSellPanel::Money(float amount) { return trade_talk::Money(amount); }

// The third skill replaces the second's percentage instead of adding to it, and the club bonus
// comes on top. With the default values, both skills and membership give 17 + 10 = 27; no skills
// and no membership give 7.
float CarSellPanel::Tolerance(bool trade2Learned, bool trade3Learned, bool clubMember, int trade2Percent,
                              int trade3Percent) {
    float t = kBaseTolerance;
    if (trade3Learned)
        t = (float)trade3Percent;
    else if (trade2Learned)
        t = (float)trade2Percent;
    return clubMember ? t + kClubTolerance : t;
}

float CarSellPanel::Tolerance() const {
    return Tolerance(Learned(trade2Skill), Learned(trade3Skill), ClubMember(), trade2SkillPercentValue,
                     trade3SkillPercentValue);
}

CarSellPanel::Verdict CarSellPanel::Judge(float offer, float customerOffer, float postedPrice,
                                          float tolerancePercent) {
    // Nought or less is no price to sell a car at, however it compares.
    if (!(offer > 0) || !std::isfinite(offer)) return Verdict::NoOffer;
    // The posted price is tested first, so a wide tolerance never lets an offer above it through.
    // With his offer at 10000, a posted price of 12000 and a tolerance of 7, the limit is 10700:
    // 10700 is accepted, 10800 is AboveTolerance and 12500 is AboveStartPrice.
    if (offer > postedPrice) return Verdict::AboveStartPrice;
    if (offer > customerOffer + customerOffer * tolerancePercent / 100.0f) return Verdict::AboveTolerance;
    return Verdict::Accepted;
}

float CarSellPanel::ParseOffer(const std::string& text) { return trade_talk::ParseOffer(text); }

// Finished routines stay in the list until StopRoutines, so each handle is asked whether it still
// runs. Click_Sell, Click_DontSell and Click_Offer use this to ignore input while an answer is
// pending.
bool CarSellPanel::Busy() const {
    for (const auto& r : routines_)
        if (r && r->IsRunning()) return true;
    return false;
}

void CarSellPanel::AddText(const std::string& text, bool isPlayer) {
    if (dialoguePanel) dialoguePanel->AddDialogue(text, isPlayer);
}

void CarSellPanel::AddLine(ID id, bool isPlayer, const std::string& value) {
    std::string line = dialogues ? dialogues->GetRandomDilaogueByID(id) : std::string();
    if (!value.empty()) line = Dialogues::FormatLine(line, value);
    AddText(line, isPlayer);
}

// Old routines are stopped before the fields change, so a previous talk cannot speak to the new
// customer. The panel is opened before the checks, so a failed one can end through Close like a
// finished talk.
void CarSellPanel::Init(const std::any& data) {
    StopRoutines();
    closing_ = false;
    Open();
    customer = nullptr;
    car = nullptr;
    carData = nullptr;
    // The pointer form of any_cast gives null instead of throwing when data holds another type, so
    // it must hold exactly a Customer*.
    if (auto* const* c = std::any_cast<Customer*>(&data)) customer = *c;
    if (customer) car = customer->data.car;
    carData = car ? car->GetCarData() : nullptr;
    if (!customer || !car || !carData) {
        engine::Debug::LogError("CarSellPanel: opened without a customer at a car");
        Close();
        return;
    }
    isTradePanel = false;
    if (infoPanel) infoPanel->Init(carData);
    if (carDamagePanel) {
        carDamagePanel->Init(*carData);
        carDamagePanel->gameObject()->SetActive(false);
    }
    Show(tradePanel, false);
    Show(mainPanel, false);

    if (dialoguePanel) dialoguePanel->RemoveAllDialogue();
    // An offer of nought or less in his record sells at the posted price.
    currentTradePrice = customer->data.tradePrice > 0 ? customer->data.tradePrice : carData->sellPrice;

    if (!informationSlots.empty()) Show(informationSlots[0], !Learned(trade1Skill));
    // Picks one state by the highest skill learned: index 2 for the third, 1 for the second,
    // otherwise 0. The third counts even if the second is not learned.
    const size_t level = Learned(trade3Skill) ? 2 : Learned(trade2Skill) ? 1 : 0;
    for (size_t i = 0; i < bargainStates.size(); ++i) Show(bargainStates[i], i == level);
    Show(crestClubIcons, ClubMember());

    routines_.push_back(StartCoroutine(Greeting()));
    EventManager::OnShowInterstitialAd(hub::InterstitialAdType::CarSell);
    if (infoPanel) infoPanel->SetPriceTxt(HVHelper::GetFormatWithDollar(currentTradePrice));
}

// OpenButtons comes last, so neither a sale nor haggling can start during the greeting.
engine::Coroutine CarSellPanel::Greeting() {
    co_await engine::WaitForSeconds(1.0f);
    AddLine(ID::hi, true);
    co_await engine::WaitForSeconds(0.3f);
    AddLine(ID::hi, false);
    if (!carData) co_return;
    const CarData::CarDataItem good = carData->GetGoodPart();
    if (good != CarData::CarDataItem::None && HVHelper::GetBoolByRandom01(0.7f)) {
        co_await engine::WaitForSeconds(0.3f);
        if (good == CarData::CarDataItem::Damage)
            AddLine(ID::hasLowDamage, true);
        else if (good == CarData::CarDataItem::Mileage)
            AddLine(ID::hasLowMil, true);
        else if (!carData->currentKits.empty())
            AddLine(ID::hasKit, true, HVHelper::GetLocalize(HVHelper::GetRandomItemToList(carData->currentKits)));
        co_await engine::WaitForSeconds(1.0f);
    }
    AddLine(ID::carPrice, true, Money(carData->sellPrice));
    co_await engine::WaitForSeconds(0.5f);
    AddLine(ID::think, false);
    co_await engine::WaitForSeconds(1.5f);
    if (!customer) co_return;
    // Posted at 12000 with a trade price of 11000, he names 11000. With a trade price of 0, Init
    // has already set currentTradePrice to the posted price, so he agrees at once.
    if (carData->sellPrice > currentTradePrice)
        AddLine(ID::bargainPrice, false, Money(currentTradePrice));
    else
        AddLine(ID::sellDirectOK, false);
    co_await engine::WaitForSeconds(1.0f);
    OpenButtons();
}

// Also the way back from haggling, so it hides the entry and clears isTradePanel. The bargain
// button stays visible but cannot be used when IsTradable is false or the first trade skill is not
// learned.
void CarSellPanel::OpenButtons() {
    Show(mainPanel, true);
    Show(tradePanel, false);
    isTradePanel = false;
    if (openBargainButton) openBargainButton->gameObject()->SetActive(true);
    SetUsable(openBargainButton, customer && customer->IsTradable() && Learned(trade1Skill));
}

void CarSellPanel::Click_Sell() {
    if (!customer || Busy()) return;
    OnSellCar();
}

void CarSellPanel::Click_DontSell() {
    if (!customer || Busy()) return;
    customer->ExitDontSell();
    Close();
}

void CarSellPanel::Click_OpenBargain(bool v) {
    // Only opening is conditional: going back must work even after he has stopped bargaining.
    if (v && (!customer || !customer->IsTradable() || !Learned(trade1Skill))) return;
    isTradePanel = v;
    Show(tradePanel, v);
    Show(mainPanel, !v);
    if (tradeField) {
        tradeField->SetText("");
        tradeField->interactable = true;
    }
    SetUsable(offerButton, false);
    // Leaving the entry makes his own offer the sale price again, which is what Click_Sell then
    // uses.
    if (!v) {
        if (customer) currentTradePrice = customer->data.tradePrice > 0 ? customer->data.tradePrice
                                                                      : (carData ? carData->sellPrice : 0.0f);
        OpenButtons();
    }
}

void CarSellPanel::UpdateField(const std::string& text) { SetUsable(offerButton, !text.empty()); }

void CarSellPanel::ShowEntry(bool editable) {
    Show(tradePanel, true);
    if (tradeField) {
        tradeField->SetText("");
        tradeField->interactable = editable;
    }
    SetUsable(offerButton, false);
}

void CarSellPanel::Click_Offer() {
    if (!customer || !carData || !tradeField || tradeField->text().empty() || Busy()) return;
    const float offer = ParseOffer(tradeField->text());
    if (offer <= 0) {
        // Not a price at all: he repeats his own and waits for a real one.
        AddLine(ID::bargainPrice, false, Money(customer->data.tradePrice > 0 ? customer->data.tradePrice
                                                                             : carData->sellPrice));
        ShowEntry(true);
        return;
    }
    routines_.push_back(StartCoroutine(Thinking(offer)));
    CarSellController::NotifyCarMissionEvent(MissionEventType::HaggleCustomer, carData->level);
}

// isTradePanel stays true while the entry is hidden, which is how Back knows to hold still during
// the wait.
engine::Coroutine CarSellPanel::Thinking(float offer) {
    Show(tradePanel, false);
    AddLine(ID::carPrice, true, Money(offer));
    co_await engine::WaitForSeconds(0.5f);
    AddLine(ID::think, false);
    co_await engine::WaitForSeconds((float)engine::Random::Range(1, 3));
    if (!customer || !carData) co_return;
    const float his = customer->data.tradePrice > 0 ? customer->data.tradePrice : carData->sellPrice;
    switch (Judge(offer, his, carData->sellPrice, Tolerance())) {
        case Verdict::AboveStartPrice:
            AddLine(ID::upToStartPrice, false);
            // Both refusals are counted here, before AfterRefusal asks IsTradable and IsAngry.
            customer->bargainCount++;
            break;
        case Verdict::AboveTolerance:
        case Verdict::NoOffer:
            AddLine(ID::bargainPrice, false, Money(his));
            customer->bargainCount++;
            co_await engine::WaitForSeconds(1.0f);
            break;
        case Verdict::Accepted:
            AddLine(ID::buyDone, false);
            co_await engine::WaitForSeconds(1.0f);
            if (!customer) co_return;
            // OnSellCar takes its price from this field, so the accepted offer must be stored
            // first.
            currentTradePrice = offer;
            OnSellCar();
            co_return;
    }
    if (!customer) co_return;
    co_await AfterRefusal();
}

// Relies on Thinking having just checked customer and carData. Being awaited there, it keeps Busy
// true until it ends. If he will bargain no more, the sale price falls back to his figure and the
// main buttons return; otherwise the entry reopens, after an angry line if IsAngry holds.
engine::Coroutine CarSellPanel::AfterRefusal() {
    const float his = customer->data.tradePrice > 0 ? customer->data.tradePrice : carData->sellPrice;
    if (!customer->IsTradable()) {
        AddLine(ID::dontWantBargain, false);
        co_await engine::WaitForSeconds(1.0f);
        if (!customer) co_return;
        AddText(Money(his) + " ?", false);
        currentTradePrice = his;
        OpenButtons();
        co_return;
    }
    if (customer->IsAngry()) {
        AddLine(ID::startAngry, false);
        co_await engine::WaitForSeconds(0.5f);
        if (!customer) co_return;
    }
    AddLine(ID::priceDown, false);
    ShowEntry(true);
}

// Shared by Click_Sell and an accepted offer. Car and price are copied first, so the later steps
// keep the same values whatever the calls between them change. Close comes last because it clears
// customer.
void CarSellPanel::OnSellCar() {
    if (!customer || !car) return;
    ICar* sold = car;
    const float price = currentTradePrice;
    CashManager::AddCash(price, true);
    customer->OnBuy();
    if (auto* sc = dynamic_cast<CarSellController*>(sold->CarSellController())) sc->OnSell(price);
    if (EventManager::OfficeEvents.OnDeletePhotoOfSelledCar.IsSet())
        EventManager::OfficeEvents.OnDeletePhotoOfSelledCar(sold);
    if (carData)
        engine::Debug::Log("Car sold: " + carData->GetName() + " for " +
                           std::to_string((long long)std::lround(price)));
    Close();
}

void CarSellPanel::Update() {
    if (!IsShown() || closing_) return;
    // He may leave by himself; the panel then closes without ExitTalking, since he is already
    // going.
    if (!customer || customer->mainState == Customer::MainState::GoExit) {
        Close();
        return;
    }
    // The flag lives on the customer, so reopening the panel does not by itself repeat the
    // warning. With an angryTime of 20 it comes once currentAngryTime passes 10.
    if (!customer->halfAngryTime && customer->currentAngryTime > customer->angryTime * 0.5f) {
        customer->halfAngryTime = true;
        AddLine(ID::igoing, false);
    }
}

void CarSellPanel::Back() {
    if (isTradePanel) {
        // Not while he thinks it over.
        if (Busy()) return;
        Click_OpenBargain(false);
        return;
    }
    if (customer) customer->ExitTalking();
    Close();
}

void CarSellPanel::StopRoutines() {
    // A talk that ended must not reach a customer who may be gone.
    for (auto& r : routines_)
        if (r) StopCoroutine(r);
    routines_.clear();
}

void CarSellPanel::Close() {
    // Keeps the shutdown from running twice if something called below closes the panel again.
    if (closing_) return;
    closing_ = true;
    StopRoutines();
    BaseUIPanel::Close();
    isTradePanel = false;
    RaiseToGame();
    if (!TutorialRunning()) EventManager::OnShowInterstitialAd(hub::InterstitialAdType::CarSell);
    customer = nullptr;
    closing_ = false;
}
