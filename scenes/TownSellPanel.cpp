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
#include "scenes/scripted/ScriptedHooks.h"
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
    // The skill is taken by value and moved on here, so damageSkill must not be used below this
    // line. The caller's panel keeps its own shared pointer to it.
    CarInformationPanel* info = BuildCarFacts(parent, std::move(damageSkill));
    engine::Transform* p = info->transform();
    // Each line comes back as a row and a value: the row is stored so the whole line can be
    // switched, the value so its text can be rewritten.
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

}  // namespace

// Builds the panel, stores its widgets in the panel's fields and wires the buttons to its methods.
// Returns null, with nothing created, when the manager or its mainPanels is missing, so callers
// must test the result.
CarSellPanel* BuildSellPanel(GameUi& ui) {
    engine::Transform* parent = ui.manager && ui.manager->mainPanels ? ui.manager->mainPanels->transform() : nullptr;
    if (!parent) return nullptr;
    auto* panel = PanelUnder<CarSellPanel>(parent, "SellCarPanel");
    panel->panelID = BaseUIPanel::PanelID::SellCarPanel;
    panel->showCursor = true;
    auto* h = panel->transform();
    // The callbacks below capture this reference and test it before use, so one whose reference
    // has become empty does nothing.
    engine::Ref<CarSellPanel> self(panel);

    // The skill tree's own sales skills, so that learning one shows here at once.
    panel->trade1Skill = SkillManager::TreeSkill("sellTrade1");
    panel->trade2Skill = SkillManager::TreeSkill("sellTrade2");
    panel->trade3Skill = SkillManager::TreeSkill("sellTrade3");
    // Must be set before BuildFacts is called further down, which receives it as an argument.
    panel->damageSkill = SkillManager::TreeSkill("showDamage");
    panel->dialogues = engine::Resources::Load<Dialogues>(Dialogues::kPath);
    // If the load gives null, the panel is still built and dialogues stays empty.
    if (panel->dialogues) panel->dialogues->Localize();

    // The talk, left, with the player's level badges over it.
    auto* talk = Box("Talk", h, {0.0f, 0.5f}, {430, 110}, {760, 640});
    Label("Title", talk->transform(), T("sell_panel_title"), 32, kCenter, {-80, 280}, {540, 50},
          engine::TextAnchor::MiddleLeft)
        ->fontStyle = engine::FontStyle::Bold;
    // Names and colours pair by index, and bargainStates is filled in the same order: 0 is amateur
    // in kMuted, 2 is master in kGold. Another level needs an entry in both arrays and a higher
    // loop bound.
    const char* levels[] = {"sell_panel_level_amateur", "sell_panel_level_apprentice", "sell_panel_level_master"};
    const Color levelColours[] = {kMuted, kBlue, kGold};
    for (int i = 0; i < 3; ++i) {
        // The three badges share one position, so they cover one another whenever more than one is
        // active.
        auto* badge = Panel(levels[i], talk->transform(), kCenter, {270, 280}, {180, 40}, levelColours[i]);
        auto* text = Label("Text", badge->transform(), T(levels[i]), 20, kCenter, {0, 0}, {180, 40});
        text->fontStyle = engine::FontStyle::Bold;
        text->color = Color(0.08f, 0.09f, 0.12f, 1.0f);
        panel->bargainStates.emplace_back(badge->gameObject());
    }
    // Sits just under the level badge: that one ends at 280 - 20 = 260, this one starts at 236 +
    // 16 = 252.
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
    // The field holds the button's CanvasGroup, not the button itself, so background and caption
    // can be faded together.
    panel->openBargainButton = bargain->gameObject()->AddComponent<engine::CanvasGroup>();
    Action("DontSell", m, T("sell_panel_dont_sell"), {340, 0}, {300, 64}, kRed, [self] {
        if (self) self->Click_DontSell();
    });
    // This row and the offer bar both start inactive, so neither shows until it is activated
    // through mainPanel or tradePanel.
    main->gameObject()->SetActive(false);

    // The counter-offer, bottom, in place of the buttons.
    const OfferBar offer = BuildOfferBar(h, "sell_panel_your_price", "sell_panel_offer_hint");
    auto* o = offer.box->transform();
    panel->tradePanel = offer.box->gameObject();
    engine::InputField* field = offer.field;
    // Runs on each edit, so UpdateField also sees unfinished or emptied text: typing 950 passes 9,
    // then 95, then 950.
    field->onValueChanged.Add(field, [self](const std::string& text) {
        if (self) self->UpdateField(text);
    });
    // Submitting the field takes the same path as the Offer button. The submitted text is ignored,
    // so Click_Offer has to work from what the panel already holds.
    field->onSubmit.Add(field, [self](const std::string&) {
        if (self) self->Click_Offer();
    });
    panel->tradeField = field;
    panel->offerButton = Action("Offer", o, T("sell_panel_offer"), {200, 0}, {220, 64}, kOrange, [self] {
        if (self) self->Click_Offer();
    });
    // Counterpart of the Bargain button: the same method, called with false.
    Action("Cancel", o, T("sell_panel_cancel"), {430, 0}, {200, 64}, kSecondary, [self] {
        if (self) self->Click_OpenBargain(false);
    });
    offer.box->gameObject()->SetActive(false);

    // Leave, top left; the skill hint, top.
    LeaveButton(h, "sell_panel_leave", [self] {
        // Leaving goes through Back, a separate route from the refusal in Click_DontSell.
        if (self) self->Back();
    });
    auto* hint = Label("TradeHint", h, T("sell_panel_hint_trade"), 20, {0.5f, 1.0f}, {0, -60}, {900, 30});
    hint->color = kMuted;
    panel->informationSlots = {hint->gameObject()};

    // Registered once its fields are filled, so code walking AllPanels finds a complete panel. The
    // early return above already guarantees a manager here.
    ui.manager->AllPanels.push_back(panel);

    AddScriptedSale();
    return panel;
}

}  // namespace scenekit
