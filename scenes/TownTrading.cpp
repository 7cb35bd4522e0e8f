// The talk with a seller in town: the buy panel over the seller's camera,
// with the chat list, the car's facts and damage diagram, the buttons and
// the offer field, registered with the UI manager.
#include <memory>

#include "base/hub/PanelID.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "online/HVPaymentInfo.h"
#include "progression/SkillManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TradeKit.h"
#include "scenes/TradeViews.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarInfoPanels.h"
#include "trading/Dialogues.h"
#include "ui/panels/CarPanel.h"
#include "ui/panels/UI_Manager.h"

using engine::Color;
using engine::Vector2;

namespace scenekit {

namespace {

// Each call adds another CanvasGroup to the button's object, so call it once per button. The panel
// keeps this group, not the button, for buy, bargain, look and the inspection request.
engine::CanvasGroup* Group(engine::Button* b) { return b->gameObject()->AddComponent<engine::CanvasGroup>(); }

// One condition row: name, value and a bar.
void ConditionRow(engine::Transform* p, const char* key, float y, const Color& colour, engine::Ref<engine::Text>& text,
                  engine::Ref<engine::Image>& fill) {
    // The key does double duty: as it stands it names the label object, and passed through T it
    // gives the shown text.
    Label(std::string(key), p, T(key), 22, kCenter, {-170, y}, {180, 34}, engine::TextAnchor::MiddleLeft)->color =
        kMuted;
    Panel("Track", p, kCenter, {40, y}, {220, 12}, Color(0.25f, 0.28f, 0.35f, 1.0f));
    // The bar has the same centre and size as the track, so fillAmount alone decides how much of
    // the track is covered. It starts at 0 beside a "?" value, which reads as unknown until the
    // panel gets real figures.
    auto* bar = Panel("Bar", p, kCenter, {40, y}, {220, 12}, colour);
    bar->type = engine::ImageType::Filled;
    bar->fillAmount = 0;
    // The two outputs are references to the panel's own fields, so the row is wired up by these
    // assignments and nothing has to be returned.
    fill = bar;
    text = Label("Value", p, "?", 24, kCenter, {215, y}, {110, 34}, engine::TextAnchor::MiddleRight);
}

}  // namespace

// Builds the facts without any prices: the price fields of the returned panel are left untouched
// here, and BuildInformation fills them in. The box hangs from the middle of the parent's right
// edge, so a caller that wants it elsewhere must change the anchors as well as the position.
CarInformationPanel* BuildCarFacts(engine::Transform* parent, std::shared_ptr<Skill> damageSkill) {
    auto* box = Box("CarInformation", parent, {1.0f, 0.5f}, {-330, 110}, {600, 640});
    auto* p = box->transform();
    auto* info = box->gameObject()->AddComponent<CarInformationPanel>();
    info->showCarDamageSkill = std::move(damageSkill);
    info->carNameText = Label("Name", p, "", 34, kCenter, {0, 270}, {560, 50});
    info->carNameText->fontStyle = engine::FontStyle::Bold;
    info->gearTypeText = Label("Class", p, "", 22, kCenter, {-140, 225}, {280, 34}, engine::TextAnchor::MiddleLeft);
    info->gearTypeText->color = kOrange;
    info->yearText = Label("Year", p, "", 22, kCenter, {140, 225}, {280, 34}, engine::TextAnchor::MiddleRight);
    Label("MileageKey", p, T("car_info_mileage"), 22, kCenter, {-170, 175}, {180, 34}, engine::TextAnchor::MiddleLeft)
        ->color = kMuted;
    info->mileageText = Label("Mileage", p, "", 24, kCenter, {120, 175}, {300, 34}, engine::TextAnchor::MiddleRight);
    // The four rows step down by 40: 125, 85, 45 and 5. A new row has to keep that step and push
    // down the colour swatches at -40 and the badges at -90.
    ConditionRow(p, "car_info_damage", 125, kRed, info->damageText, info->damageFillAmount);
    ConditionRow(p, "car_info_paint", 85, kBlue, info->paintText, info->paintFillAmount);
    ConditionRow(p, "car_info_dirt", 45, kMuted, info->dirtText, info->dirtyFillAmount);
    ConditionRow(p, "car_info_fuel", 5, kGreen, info->fuelText, info->fuelFillAmount);
    Label("ColourKey", p, T("car_info_colour"), 22, kCenter, {-170, -40}, {180, 34}, engine::TextAnchor::MiddleLeft)
        ->color = kMuted;
    info->currentColor = Panel("Current", p, kCenter, {150, -40}, {40, 26}, Color::white());
    info->factoryColor = Panel("Factory", p, kCenter, {205, -40}, {40, 26}, Color::white());
    AddKitBadges(p, {0, -90}, info->items);
    return info;
}

// Appends to items without clearing it, so a second call on the same list would leave two entries
// per kit.
void AddKitBadges(engine::Transform* parent, Vector2 at, std::vector<CarInformationPanel::CarInventoryItem>& items) {
    struct KitBadge {
        CarData::CarKit kit;
        const char* text;
    };
    const KitBadge kits[] = {{CarData::CarKit::ABS, "ABS"},         {CarData::CarKit::TCS, "TCS"},
                             {CarData::CarKit::Nos, "NOS"},         {CarData::CarKit::Turbo, "TURBO"},
                             {CarData::CarKit::DriftKit, "DRIFT"},  {CarData::CarKit::RacingKit, "RACING"}};
    // The first badge centre lies 225 left of the given point and the step is 90, so with at.x = 0
    // the centres are -225, -135, -45, 45, 135 and 225. Badges are 84 wide, which leaves gaps of 6
    // and a row 534 wide inside the 600 box.
    float x = at.x - 225;
    for (const auto& k : kits) {
        auto* badge = Panel(k.text, parent, kCenter, {x, at.y}, {84, 30}, kSecondary);
        Label("Text", badge->transform(), k.text, 16, kCenter, {0, 0}, {84, 30})->fontStyle = engine::FontStyle::Bold;
        // Storing the kit beside its object lets the owner of the list find a badge by kit,
        // whatever the order of the table.
        items.push_back({k.kit, badge->gameObject()});
        x += 90;
    }
}

namespace {

// Extends the facts box with price rows. The component sits on the box itself, so its transform is
// the right parent for them.
CarInformationPanel* BuildInformation(engine::Transform* parent, std::shared_ptr<Skill> damageSkill) {
    CarInformationPanel* info = BuildCarFacts(parent, std::move(damageSkill));
    engine::Transform* p = info->transform();
    // Prices.
    const ValueLine buy = KeyValueLine("BuyPrice", p, "car_info_buy_price", -150);
    info->buyPricePanel = buy.row;
    info->buyPriceText = buy.value;
    // This line is a child of the buy price row, 24 below it, so it moves and hides with the row.
    // The expense row starts 40 below the buy price, which leaves room for it.
    info->buyPriceInfoText = Label("Info", buy.row->transform(), "", 18, kCenter, {0, -24}, {560, 24});
    const ValueLine expense = KeyValueLine("Expense", p, "car_info_expense", -190);
    info->expenseIncurredPanel = expense.row;
    info->expenseIncurredText = expense.value;
    // The expense and asking rows start hidden, while the buy price row is left as built. The
    // panel holds each row's object so that it can switch them one at a time.
    expense.row->SetActive(false);
    const ValueLine asking = PriceBand("AskingPrice", p, "buy_panel_asking");
    info->sellPricePanel = asking.row;
    info->priceTxt = asking.value;
    asking.row->SetActive(false);
    return info;
}

// The body parts laid out as a car seen from above, front up.
CarDamagePanel* BuildDamage(engine::Transform* parent, std::shared_ptr<Skill> damageSkill) {
    using ID = CarPartController::CarPartID;
    // Anchor, offset and size match the facts box exactly, so swapping the two views happens in
    // place.
    auto* box = Box("CarDamage", parent, {1.0f, 0.5f}, {-330, 110}, {600, 640});
    auto* p = box->transform();
    auto* panel = box->gameObject()->AddComponent<CarDamagePanel>();
    panel->showDamageSkill = std::move(damageSkill);
    panel->carNameText = Label("Name", p, "", 30, kCenter, {0, 280}, {560, 44});
    // Positions are centres measured from the middle of the box, with y growing towards the front
    // of the car. Left parts sit at x = -110 and right parts mirror them at 110. The hood, glass,
    // roof and trunk are 170 wide and reach 85 to each side; the side parts begin at 90, leaving a
    // gap of 5. The plate and the body get strips below the back bumper.
    const DiagramPart items[] = {
        {ID::FrontBumper, {0, 220}, {200, 26}, 0.12f},     {ID::Hood, {0, 150}, {170, 100}, 0.10f},
        {ID::FrontLeftFender, {-110, 160}, {40, 80}, 0.06f}, {ID::FrontRightFender, {110, 160}, {40, 80}, 0.06f},
        {ID::Glass, {0, 80}, {170, 30}, 0.02f},           {ID::FrontLeftDoor, {-110, 50}, {40, 100}, 0.07f},
        {ID::FrontRightDoor, {110, 50}, {40, 100}, 0.07f}, {ID::Roof, {0, 10}, {170, 120}, 0.08f},
        {ID::BackLeftDoor, {-110, -55}, {40, 100}, 0.07f}, {ID::BackRightDoor, {110, -55}, {40, 100}, 0.07f},
        {ID::BackLeftFender, {-110, -150}, {40, 80}, 0.06f}, {ID::BackRightFender, {110, -150}, {40, 80}, 0.06f},
        {ID::Trunk, {0, -130}, {170, 90}, 0.08f},         {ID::BackBumper, {0, -200}, {200, 26}, 0.12f},
        {ID::Plate, {0, -228}, {80, 18}, 0.0f},           {ID::Body, {0, -262}, {260, 18}, 0.02f},
    };
    AddDiagramParts(panel, p, items, 18, {80, 24});
    // Made after the parts, and large enough for all of them: it spans y from -290 to 270, while
    // the parts run from -271 to 233. Nothing here hides it; lockPanel gives the panel the means
    // to do so.
    auto* lock = Panel("Lock", p, kCenter, {0, -10}, {596, 560}, Color(0.05f, 0.06f, 0.08f, 0.85f));
    Label("Text", lock->transform(), T("buy_panel_damage_locked"), 26, kCenter, {0, 0}, {520, 160});
    panel->lockPanel = lock->gameObject();
    return panel;
}

// Does nothing for a null component or one without a RectTransform. It sets only the offset from
// the anchors, so the anchors must be right beforehand.
void Place(engine::Component* c, Vector2 pos) {
    if (auto* rt = c ? c->GetComponent<engine::RectTransform>() : nullptr) rt->anchoredPosition = pos;
}

// The car panel of the radial menu shows the same facts and diagram as a talk.
void AddCarPanelViews(CarPanel* panel, const std::shared_ptr<Skill>& damageSkill) {
    // The name label is the only way to the box here, so without it there is nowhere to put the
    // views and the panel stays as it was.
    if (!panel || !panel->carNameText) return;
    engine::Transform* box = panel->carNameText->transform()->parent();
    // Two boxes 600 wide, centred at -330 and 330, span -630 to 630. A width of 1320 leaves 30 at
    // each side and 60 between them. Their height runs from -330 to 310, clear of the title at 370
    // and the close button at -375.
    if (auto* rt = box->GetComponent<engine::RectTransform>()) rt->SetSize({1320, 860});
    if (auto* title = box->Find("Title")) Place(title, {0, 370});
    if (auto* close = box->Find("Close")) Place(close, {0, -375});
    panel->carNameText->gameObject()->SetActive(false);  // the facts carry the name
    auto* info = BuildInformation(box, damageSkill);
    auto* damage = BuildDamage(box, damageSkill);
    // The builders anchor their boxes to the parent's right edge. Both go to the centre before
    // Place runs, otherwise the offsets below would count from that edge.
    for (auto* c : std::initializer_list<engine::Component*>{info, damage})
        if (auto* rt = c->GetComponent<engine::RectTransform>()) rt->SetAnchors(kCenter, kCenter);
    Place(info, {-330, -10});
    Place(damage, {330, -10});
    panel->recordViews = {info, damage};
}

}  // namespace

// The box comes back anchored to the parent's right edge, at the same offset as in the talk;
// AddCarPanelViews shows how to move it.
CarDamagePanel* BuildCarDamageDiagram(engine::Transform* parent, std::shared_ptr<Skill> damageSkill) {
    return BuildDamage(parent, std::move(damageSkill));
}

// Returns null, with nothing built or registered, when there is no manager or no main panel root.
CarBuyPanel* BuildBuyPanel(GameUi& ui) {
    engine::Transform* parent = ui.manager && ui.manager->mainPanels ? ui.manager->mainPanels->transform() : nullptr;
    if (!parent) return nullptr;
    auto* panel = PanelUnder<CarBuyPanel>(parent, "BuyCarPanel");
    panel->panelID = BaseUIPanel::PanelID::BuyCarPanel;
    panel->showCursor = true;
    auto* h = panel->transform();
    // The handlers copy this reference and test it before each call, so none of them relies on a
    // bare pointer to the panel.
    engine::Ref<CarBuyPanel> self(panel);

    // The skills of the deal are the tree's, so learning them there changes the talk.
    panel->tradeSkill = SkillManager::TreeSkill("trade");
    panel->trade1Skill = SkillManager::TreeSkill("trade1");
    panel->trade2Skill = SkillManager::TreeSkill("trade2");
    // Must be set before the views are built, since the facts, the diagram and the car panel's
    // views are all handed this same skill.
    panel->showDamageSkill = SkillManager::TreeSkill("showDamage");
    panel->dialogueContainer = engine::Resources::Load<Dialogues>(Dialogues::kPath);
    // Localizing is skipped when the dialogues did not load, and building goes on with a null
    // container.
    if (panel->dialogueContainer) panel->dialogueContainer->Localize();
    panel->hvPaymentInfo = engine::Resources::Load<HVPaymentInfo>(HVPaymentInfo::kPath);

    // The talk, left.
    auto* talk = Box("Talk", h, {0.0f, 0.5f}, {430, 110}, {760, 640});
    Label("Title", talk->transform(), T("buy_panel_title"), 32, kCenter, {0, 280}, {700, 50})->fontStyle =
        engine::FontStyle::Bold;
    panel->dialoguePanel = TalkLines(talk->transform());
    panel->body = talk->gameObject();

    // The car, right: facts, or the damage diagram on its tab.
    auto* right = Node("Right", h, kCenter, {0, 0}, {1920, 1080});
    // Stretching makes the node follow its parent's size, so children anchored to its right edge
    // follow the panel's edge rather than that of a fixed 1920 by 1080 area.
    right->GetComponent<engine::RectTransform>()->Stretch();
    panel->rightInformaation = right;
    // Both fields point to one node, so hiding either takes the facts, diagram, tabs and overlay
    // with it.
    panel->informationPanel = right;
    panel->infoPanel = BuildInformation(right->transform(), panel->showDamageSkill);
    panel->damagePanel = BuildDamage(right->transform(), panel->showDamageSkill);
    // The talk opens on the facts; the diagram waits hidden in the same place.
    panel->damagePanel->gameObject()->SetActive(false);
    auto* tabs = Node("Tabs", right->transform(), {1.0f, 0.5f}, {-330, 462}, {600, 56});
    // The order matters: the index is what OnClickPriceOrInfoButton receives, so 0 is info, 1
    // damage and 2 price. The buttons stand at -200, 0 and 200, each 192 wide.
    const char* tabKeys[] = {"buy_panel_tab_info", "buy_panel_tab_damage", "buy_panel_tab_price"};
    for (int i = 0; i < 3; ++i)
        Action(tabKeys[i], tabs->transform(), T(tabKeys[i]), {-200.0f + i * 200, 0}, {192, 50}, kSecondary, [self, i] {
            if (self) self->OnClickPriceOrInfoButton(i);
        });
    // Covers the area shared by the facts and the diagram. That area ends at y = 430 and the tabs
    // begin at 434, so they stay uncovered.
    auto* notUsable = Panel("NotUsable", right->transform(), {1.0f, 0.5f}, {-330, 110}, {600, 640},
                            Color(0.05f, 0.06f, 0.08f, 0.9f));
    Label("Text", notUsable->transform(), T("buy_panel_needs_report"), 26, kCenter, {0, 0}, {520, 200});
    panel->notUsablePanel = notUsable->gameObject();
    notUsable->gameObject()->SetActive(false);

    // The main buttons, bottom.
    auto* main = Box("Main", h, {0.5f, 0.0f}, {0, 110}, {1400, 130});
    auto* m = main->transform();
    panel->mainPanel = main->gameObject();
    auto* buy = Action("Buy", m, T("buy_panel_buy"), {-480, 0}, {300, 64}, kOrange, [self] {
        if (self) self->Click_Buy();
    });
    panel->buyButton = Group(buy);
    auto* bargain = Action("Bargain", m, T("buy_panel_bargain"), {-160, 0}, {300, 64}, kSecondary, [self] {
        // True opens the offer here; the Cancel button of the offer bar calls the same method with
        // false.
        if (self) self->Click_OpenBargainPanel(true);
    });
    panel->openBargainButton = Group(bargain);
    auto* premium = Action("BuyWithCoins", m, T("buy_panel_buy_coins"), {160, 0}, {300, 64}, kGold, [self] {
        if (self) self->Click_BuyWithHVCoin();
    });
    // Runs before the coin price label becomes a child, so only the text already on the button
    // turns dark. The label sits below the gold face, at -44 against a half height of 32, and gets
    // gold text instead.
    for (auto* t : premium->GetComponentsInChildren<engine::Text>()) t->color = Color(0.12f, 0.1f, 0.05f, 1.0f);
    panel->hvPaymentButton = premium;
    panel->buyCarHVPriceText = Label("Coins", premium->transform(), "", 18, kCenter, {0, -44}, {300, 24});
    panel->buyCarHVPriceText->color = kGold;
    auto* look = Action("LookAtCar", m, T("buy_panel_look"), {480, 0}, {300, 64}, kSecondary, [self] {
        if (self) self->Click_CarCam();
    });
    panel->lookCarButton = Group(look);
    // The paid inspection, above the buttons until a report exists.
    auto* request = Node("RequestExpertise", m, kCenter, {0, 90}, {300, 64});
    panel->requestExpertisePanel = request;
    auto* requestButton = Action("Request", request->transform(), T("buy_panel_inspect"), {0, 0}, {300, 64},
                                 kSecondary, [self] {
                                     if (self) self->Click_RequestNo();
                                 });
    panel->requestExpertiseButton = Group(requestButton);
    request->SetActive(false);
    // The main buttons and the offer bar are both built hidden, so neither shows until the panel
    // switches one on.
    main->gameObject()->SetActive(false);

    // The offer, bottom, in place of the buttons.
    const OfferBar offer = BuildOfferBar(h, "buy_panel_your_offer", "buy_panel_offer_hint");
    auto* o = offer.box->transform();
    panel->bargainPanel = offer.box->gameObject();
    engine::InputField* field = offer.field;
    // Submitting the field and pressing the offer button end in the same call. The submitted text
    // is ignored here; the panel can read it from tradeField.
    field->onSubmit.Add(field, [self](const std::string&) {
        if (self) self->Click_Bargain();
    });
    panel->tradeField = field;
    panel->offerButton = Action("Offer", o, T("buy_panel_offer"), {200, 0}, {220, 64}, kOrange, [self] {
        if (self) self->Click_Bargain();
    });
    Action("Cancel", o, T("buy_panel_cancel"), {430, 0}, {200, 64}, kSecondary, [self] {
        if (self) self->Click_OpenBargainPanel(false);
    });
    offer.box->gameObject()->SetActive(false);

    // Leave, top left.
    panel->closeButton = LeaveButton(h, "buy_panel_leave", [self] {
        if (self) self->Back();
    });
    auto* hints = Node("Hints", h, {0.5f, 1.0f}, {0, -60}, {900, 40});
    auto* hint0 = Label("TradeHint", hints->transform(), T("buy_panel_hint_trade"), 20, kCenter, {0, 0}, {900, 30});
    hint0->color = kMuted;
    auto* hint1 = Label("DamageHint", hints->transform(), T("buy_panel_hint_damage"), 20, kCenter, {0, -28},
                        {900, 30});
    hint1->color = kMuted;
    // The order is trade hint first, damage hint second; code that picks a slot by index depends
    // on it.
    panel->informationSlots = {hint0->gameObject(), hint1->gameObject()};

    // A missing car panel is fine, as the helper returns at once.
    AddCarPanelViews(ui.car, panel->showDamageSkill);
    // Registration comes last, so the manager's list receives a panel whose fields are already
    // wired. Each call appends an entry, so build the panel once per manager.
    ui.manager->AllPanels.push_back(panel);
    return panel;
}

}  // namespace scenekit
