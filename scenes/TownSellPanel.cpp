// The talk with a customer at a posted car: the sale panel over his camera,
// with the chat, the car's facts and his offer, the sell, don't-sell and
// counter-offer buttons and the offer field, registered with the UI manager.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "base/hub/OfficeEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "office/Office.h"
#include "progression/SkillManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TradeKit.h"
#include "scenes/TradeViews.h"
#include "trading/CarInfoPanels.h"
#include "trading/CarSellController.h"
#include "trading/CarSellPanel.h"
#include "trading/Customer.h"
#include "trading/CustomerManager.h"
#include "trading/Dialogues.h"
#include "ui/panels/UI_Manager.h"

using engine::Color;
using engine::Vector2;

namespace scenekit {

namespace {

// The car's facts as the customer sees them, and his offer under them.
CarInformationPanel* BuildFacts(engine::Transform* parent, std::shared_ptr<Skill> damageSkill) {
    CarInformationPanel* info = BuildCarFacts(parent, std::move(damageSkill));
    engine::Transform* p = info->transform();
    const ValueLine expense = KeyValueLine("Expense", p, "car_info_expense", -160);
    info->expenseIncurredPanel = expense.row;
    info->expenseIncurredText = expense.value;
    const ValueLine buy = KeyValueLine("BuyPrice", p, "car_info_buy_price", -200);
    info->buyPricePanel = buy.row;
    info->buyPriceText = buy.value;
    const ValueLine offer = PriceBand("CustomerOffer", p, "sell_panel_customer_offer");
    info->sellPricePanel = offer.row;
    info->priceTxt = offer.value;
    return info;
}

CarSellPanel* ShownSellPanel() {
    CarSellPanel* p = engine::FindObjectOfType<CarSellPanel>(true);
    return p && p->IsShown() ? p : nullptr;
}

// Test hook, read from CARLOT_SCRIPTED_UI beside the town's own steps:
// "sell=open" opens the office door; "sell=post:P" posts the first idle yard
// car at price P as the sale site would (ToSell); "sell=visit" makes that
// car's next customer due now; "sell=skills" learns the three sales skills;
// "sell=talk" waits until a customer stands at the car and talks to him;
// "sell=bargain" opens the counter-offer field; "sell=offer:N" types N and
// sends it ("sell=offer:%P": P percent of his offer); "sell=sell" sells at
// the shown price; "sell=save" saves and waits. Each talk step waits until
// the customer has answered. Without "sell=post", "sell=visit" waits for a
// car posted on the tablet's sale site.
class ScriptedSale : public ScriptedHook {
private:
    ICar* posted_ = nullptr;

    static Office* TheOffice() {
        return EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
    }
    static engine::Coroutine WaitForTalk() {
        co_await engine::NextFrame();
        for (int f = 0; f < 900; ++f) {
            CarSellPanel* p = ShownSellPanel();
            if (!p || !p->Busy()) break;
            co_await engine::NextFrame();
        }
    }
    engine::Coroutine Post(float price) {
        Office* office = TheOffice();
        if (!office) co_return;
        // The most valuable idle car of the yard (a loaded car settles on its wheels first).
        for (int f = 0; f < 600 && !posted_; ++f) {
            for (ICar* c : office->allCars)
                if (c && c->GetCarData() && c->CarStateMachine() && c->CarStateMachine()->inGarage &&
                    c->CarStateMachine()->IsIdle() &&
                    (!posted_ || c->GetCarData()->marketValue > posted_->GetCarData()->marketValue))
                    posted_ = c;
            if (!posted_) co_await engine::NextFrame();
        }
        auto* sc = posted_ ? dynamic_cast<CarSellController*>(posted_->CarSellController()) : nullptr;
        if (!sc) {
            engine::Debug::LogError("ScriptedSale: no idle car in the yard to post");
            co_return;
        }
        sc->ToSell(price);
        engine::Debug::Log("ScriptedSale: posted " + posted_->GetCarData()->GetName() + " at " +
                           std::to_string((long long)std::lround(price)) + " (market value " +
                           std::to_string((long long)std::lround(posted_->GetCarData()->marketValue)) + ")");
    }
    void Visit() {
        auto* manager = engine::FindObjectOfType<CustomerManager>();
        auto* clock = engine::FindObjectOfType<TimeManager>();
        auto* cc = posted_ ? posted_->CarCustomerController() : nullptr;
        if (!manager || !clock || !cc) return;
        auto record = CustomerManager::CreateDevPanelCustomerData(posted_, clock->clock + 0.01f, manager->Economy());
        cc->customerTimes.insert(cc->customerTimes.begin(), record);
        manager->UpdateSellCar();
    }
    static engine::Coroutine Talk() {
        Customer* waiting = nullptr;
        for (int f = 0; f < 60 * 120 && !waiting; ++f) {
            for (Customer* c : engine::FindObjectsOfType<Customer>())
                if (c->mainState == Customer::MainState::OnCar && c->IsInteractable()) waiting = c;
            if (!waiting) co_await engine::NextFrame();
        }
        if (!waiting) {
            engine::Debug::LogError("ScriptedSale: no customer waits at a car");
            co_return;
        }
        waiting->OnInteract();
        co_await WaitForTalk();
    }

    engine::Coroutine Run() override {
        // After the saved game has loaded: the load sets the clock and the learned skills.
        co_await engine::WaitWhile(GameLoading);
        co_await engine::NextFrame();
        for (const std::string& word : ScriptedSteps(script, "sell=")) {
            if (word == "open") {
                if (Office* o = TheOffice()) o->SetOpen(true);
            } else if (word.rfind("post:", 0) == 0) {
                co_await Post(std::strtof(word.c_str() + 5, nullptr));
            } else if (word == "visit") {
                // A car posted on the tablet's sale site: the first one on sale, once there is one.
                for (int f = 0; f < 60 * 60 && !posted_; ++f) {
                    if (Office* o = TheOffice(); o && !o->sellingCars.empty()) posted_ = o->sellingCars.front();
                    if (!posted_) co_await engine::NextFrame();
                }
                Visit();
            } else if (word == "save") {
                co_await SaveAndWait();
            } else if (word == "skills") {
                for (const char* path : {"Skills/sellTrade1", "Skills/sellTrade2", "Skills/sellTrade3"})
                    if (auto s = engine::Resources::Load<Skill>(path)) s->isLock = false;
            } else if (word == "talk") {
                co_await Talk();
            } else if (word == "bargain") {
                if (CarSellPanel* p = ShownSellPanel()) p->Click_OpenBargain(true);
                co_await engine::NextFrame();
            } else if (word.rfind("offer:", 0) == 0) {
                if (CarSellPanel* p = ShownSellPanel(); p && p->tradeField && p->customer) {
                    std::string amount = word.substr(6);
                    if (!amount.empty() && amount[0] == '%')
                        amount = std::to_string((int)std::ceil(p->customer->data.tradePrice *
                                                               std::strtof(amount.c_str() + 1, nullptr) / 100));
                    p->tradeField->ActivateInputField();
                    p->tradeField->AppendText(amount);
                    if (p->offerButton) p->offerButton->Press();
                    engine::Debug::Log("ScriptedSale: offered " + amount + " against " +
                                       std::to_string((int)p->customer->data.tradePrice));
                }
                co_await WaitForTalk();
            } else if (word == "sell") {
                if (CarSellPanel* p = ShownSellPanel()) p->Click_Sell();
                co_await engine::NextFrame();
            }
            engine::Debug::Log("ScriptedSale: " + word);
        }
    }
};

}  // namespace

CarSellPanel* BuildSellPanel(GameUi& ui) {
    engine::Transform* parent = ui.manager && ui.manager->mainPanels ? ui.manager->mainPanels->transform() : nullptr;
    if (!parent) return nullptr;
    auto* panel = PanelUnder<CarSellPanel>(parent, "SellCarPanel");
    panel->panelID = BaseUIPanel::PanelID::SellCarPanel;
    panel->showCursor = true;
    auto* h = panel->transform();
    engine::Ref<CarSellPanel> self(panel);

    // The skill tree's own sales skills, so that learning one shows here at once.
    panel->trade1Skill = SkillManager::TreeSkill("sellTrade1");
    panel->trade2Skill = SkillManager::TreeSkill("sellTrade2");
    panel->trade3Skill = SkillManager::TreeSkill("sellTrade3");
    panel->damageSkill = SkillManager::TreeSkill("showDamage");
    panel->dialogues = engine::Resources::Load<Dialogues>(Dialogues::kPath);
    if (panel->dialogues) panel->dialogues->Localize();

    // The talk, left, with the player's level badges over it.
    auto* talk = Box("Talk", h, {0.0f, 0.5f}, {430, 110}, {760, 640});
    Label("Title", talk->transform(), T("sell_panel_title"), 32, kCenter, {-80, 280}, {540, 50},
          engine::TextAnchor::MiddleLeft)
        ->fontStyle = engine::FontStyle::Bold;
    const char* levels[] = {"sell_panel_level_amateur", "sell_panel_level_apprentice", "sell_panel_level_master"};
    const Color levelColours[] = {kMuted, kBlue, kGold};
    for (int i = 0; i < 3; ++i) {
        auto* badge = Panel(levels[i], talk->transform(), kCenter, {270, 280}, {180, 40}, levelColours[i]);
        auto* text = Label("Text", badge->transform(), T(levels[i]), 20, kCenter, {0, 0}, {180, 40});
        text->fontStyle = engine::FontStyle::Bold;
        text->color = Color(0.08f, 0.09f, 0.12f, 1.0f);
        panel->bargainStates.emplace_back(badge->gameObject());
    }
    auto* club = Panel("Club", talk->transform(), kCenter, {270, 236}, {180, 32}, Color(0.55f, 0.35f, 0.85f, 1.0f));
    Label("Text", club->transform(), T("sell_panel_club"), 18, kCenter, {0, 0}, {180, 32})->fontStyle =
        engine::FontStyle::Bold;
    panel->crestClubIcons = club->gameObject();
    panel->dialoguePanel = TalkLines(talk->transform());

    // The car, right.
    panel->infoPanel = BuildFacts(h, panel->damageSkill);

    // The main buttons, bottom.
    auto* main = Box("Main", h, {0.5f, 0.0f}, {0, 110}, {1100, 130});
    auto* m = main->transform();
    panel->mainPanel = main->gameObject();
    Action("Sell", m, T("sell_panel_sell"), {-340, 0}, {300, 64}, kOrange, [self] {
        if (self) self->Click_Sell();
    });
    auto* bargain = Action("Bargain", m, T("sell_panel_bargain"), {0, 0}, {300, 64}, kSecondary, [self] {
        if (self) self->Click_OpenBargain(true);
    });
    panel->openBargainButton = bargain->gameObject()->AddComponent<engine::CanvasGroup>();
    Action("DontSell", m, T("sell_panel_dont_sell"), {340, 0}, {300, 64}, kRed, [self] {
        if (self) self->Click_DontSell();
    });
    main->gameObject()->SetActive(false);

    // The counter-offer, bottom, in place of the buttons.
    const OfferBar offer = BuildOfferBar(h, "sell_panel_your_price", "sell_panel_offer_hint");
    auto* o = offer.box->transform();
    panel->tradePanel = offer.box->gameObject();
    engine::InputField* field = offer.field;
    field->onValueChanged.Add(field, [self](const std::string& text) {
        if (self) self->UpdateField(text);
    });
    field->onSubmit.Add(field, [self](const std::string&) {
        if (self) self->Click_Offer();
    });
    panel->tradeField = field;
    panel->offerButton = Action("Offer", o, T("sell_panel_offer"), {200, 0}, {220, 64}, kOrange, [self] {
        if (self) self->Click_Offer();
    });
    Action("Cancel", o, T("sell_panel_cancel"), {430, 0}, {200, 64}, kSecondary, [self] {
        if (self) self->Click_OpenBargain(false);
    });
    offer.box->gameObject()->SetActive(false);

    // Leave, top left; the skill hint, top.
    LeaveButton(h, "sell_panel_leave", [self] {
        if (self) self->Back();
    });
    auto* hint = Label("TradeHint", h, T("sell_panel_hint_trade"), 20, {0.5f, 1.0f}, {0, -60}, {900, 30});
    hint->color = kMuted;
    panel->informationSlots = {hint->gameObject()};

    ui.manager->AllPanels.push_back(panel);

    AddScriptedHook<ScriptedSale>("ScriptedSale", "sell=");
    return panel;
}

}  // namespace scenekit
