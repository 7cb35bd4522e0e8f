/*
 * Runs the tuning screen for the car on the bay: moves between its menus, prices and sells the
 * kits, and hands the other tunings to section objects. Init takes the bay and its car from the
 * open request, refreshes prices and restores previews before the panel is shown; InstallSections
 * must have filled the section table for those sections to respond. SelectNextPanel opens a
 * section and BackTheCarTuningPanel steps out again, both keeping their depth in
 * backButtonIndexValue. Cash and premium purchases meet in BuyKit, which applies the kit and
 * redraws the slots through UpdateKitsPanel. Close undoes the previews and releases the bay.
 */
#include "services/TuningPanel.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "base/hub/MissionEvents.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarLightingSystem.h"
#include "cars/car/TuningCarController.h"
#include "core/economy/EconomyData.h"
#include "base/helpers/HVFormat.h"
#include "base/helpers/HVUi.h"
#include "core/money/CashCalls.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/TutorialManager.h"
#include "services/tuning/TuningSections.h"
#include "ui/widgets/UiKit.h"

using Kit = CarData::CarKit;

namespace {

// Reads the object's own active flag, not its parents', so a slot keeps its answer while the panel
// around it is hidden.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}
void Clickable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}

TutorialManager* ActiveTutorial() { return TutorialRunning() ? EventManager::TutorialManager() : nullptr; }

void ShowTutorialHint(bool on) {
    // Back after the panel, but not under a tutorial line that is up.
    if (TutorialManager* tm = ActiveTutorial(); tm && tm->tutorialPanelRect)
        tm->tutorialPanelRect->SetActive(on && !tm->DialogueLineUp());
}

// The callback is taken by value because the coroutine goes on after its caller has returned.
engine::Coroutine AfterDelay(float seconds, std::function<void()> fn) {
    co_await engine::WaitForSeconds(seconds);
    fn();
}

// The wheel kits by their current-wheel number (Default 0, Racing 1, Drift 2).
Kit WheelKitOf(int id) {
    switch (id) {
        case 0:
            return Kit::DefaultKit;
        case 1:
            return Kit::RacingKit;
        case 2:
            return Kit::DriftKit;
        default:
            return Kit::None;
    }
}

// Every car keeps its stock wheels, so the default wheel kit counts as owned.
bool OwnsKit(const CarData& d, Kit kit) {
    return kit == Kit::DefaultKit || d.CheckHaveKit(kit);
}

}  // namespace

// --- slot ---

bool TuningSlot::NotAddable() const {
    // The slot keeps no state flags of its own: whether it is for sale, addable or equipped is
    // read back from which widgets are active. Hiding one of them elsewhere therefore changes what
    // Buy and RefreshEquipped do.
    return Shown(notAddablePanel);
}
bool TuningSlot::BuyShown() const {
    return Shown(buyButton);
}
bool TuningSlot::AddShown() const {
    return Shown(addButton);
}
bool TuningSlot::EquippedShown() const {
    return Shown(equippedImage);
}
bool TuningSlot::PremiumInteractable() const {
    if (!HVPaymentButton || !HVPaymentButton->activeSelf()) return false;
    auto* b = HVPaymentButton->GetComponent<engine::Button>();
    return b && b->interactable;
}

// Must run before OpenBuyButton and SetAddButton, since both test NotAddable and would otherwise
// go by the previous car or refresh. Showing the panel also clears the other three states, so a
// blocked slot can't keep an old buy button.
void TuningSlot::ShowNonAddablePanel(bool show) {
    uikit::Show(notAddablePanel, show);
    if (kitName) kitName->gameObject()->SetActive(true);
    if (!show) return;
    uikit::Show(buyButton, false);
    uikit::Show(equippedImage, false);
    uikit::Show(addButton, false);
}

// The stored price changes just when the button is shown, so the price Buy charges is the one on
// the label.
void TuningSlot::OpenBuyButton(bool show, float offered) {
    if (NotAddable()) return;
    uikit::Show(buyButton, show);
    if (!show) return;
    price = offered;
    uikit::SetText(buyButtonText, HVHelper::GetFormatWithDollar(offered));
}

void TuningSlot::SetAddButton(bool show) {
    uikit::Show(addButton, show && !NotAddable());
}

// Equipped is what remains when a slot is neither for sale, nor addable, nor blocked, so this has
// to come after those three are set. The premium button follows the cash button: it can be pressed
// while the slot is for sale.
void TuningSlot::RefreshEquipped() {
    uikit::Show(equippedImage, !BuyShown() && !AddShown() && !NotAddable());
    if (!HVPaymentButton) return;
    const bool forSale = BuyShown();
    if (auto* b = HVPaymentButton->GetComponent<engine::Button>()) b->interactable = forSale;
    if (auto* t = HVPaymentButton->GetComponentInChildren<engine::Text>(true)) t->SetEnabled(forSale);
}

// Does nothing unless the buy button is up and the cash is there. The price is booked and paid
// before BuyKit, because BuyKit refreshes the slots and may overwrite this slot's price.
void TuningSlot::Buy() {
    TuningPanel* panel = tuningPanel;
    auto data = panel ? panel->CarData() : nullptr;
    if (!data || !BuyShown()) return;
    if (!CashManager::CheckCash(price)) return;
    TuningPanel::ReportTuning();
    // The cost is added both to the car's total expense and to the part spent on modifications.
    data->expenseIncurred += price;
    data->modifiedIncurred += price;
    CashManager::AddCash(-price, true);
    panel->BuyKit(kit);
}

// --- panel: shared ---

bool TuningPanel::IsTutorial() {
    return ActiveTutorial() != nullptr;
}

// Null when there is no car. Callers hold the returned shared pointer for the whole operation and
// test it before use.
std::shared_ptr<CarData> TuningPanel::CarData() const {
    ICar* car = Car.get();
    return car ? car->GetCarData() : nullptr;
}

// Points into the car's container, so it should be fetched again for each use rather than kept.
// Null without a car or container, and BuyKit and SelectWheelKits then write to the car's data
// directly.
CarTuningSystem* TuningPanel::CarTuningSystem() const {
    ICar* car = Car.get();
    auto* c = car ? car->CarContainer() : nullptr;
    return c ? &c->carTuningSystem : nullptr;
}

CarLightingSystem* TuningPanel::CarLightingSystem() const {
    ICar* car = Car.get();
    return car ? car->CarLightingSystem() : nullptr;
}

TuningCarController* TuningPanel::tuningCarController() const {
    ICar* car = Car.get();
    auto* c = car ? car->CarContainer() : nullptr;
    return c ? c->TuningCarController.get() : nullptr;
}

void TuningPanel::SetMainLights(bool on) {
    if (auto* lights = CarLightingSystem()) lights->SetActiveMainLights(on, false);
}

void TuningPanel::RestoreNewTuningParts() {
    if (auto* t = tuningCarController()) t->RestoreTuningParts();
}

// A pitch drawn between 0.8 and 1.2 keeps repeated purchases from sounding identical.
void TuningPanel::PlayEffect() {
    TuningArea* area = tuningArea.get();
    if (!area || !area->kitSound) return;
    area->kitSound->pitch = engine::Random::Range(0.8f, 1.2f);
    area->kitSound->Play();
}

void TuningPanel::NotifyTuningMissionEvent(CarData::CarLevel level) {
    if (EventManager::MissionEvents.OnGameplayMissionEvent.IsSet())
        EventManager::MissionEvents.OnGameplayMissionEvent(MissionEventType::UpgradeCar, level);
}

void TuningPanel::InvokeTutorialPanel() {
    if (TutorialManager* tm = ActiveTutorial()) tm->SetTutorialDialoguePanel();
}

void TuningPanel::ReportTuning() {
    GameAnalyticsEventManager::OnCarTuningEvent();
}

// The amount is not sent; the place string alone identifies the purchase.
void TuningPanel::ReportPremium(int amount, const std::string& place) {
    (void)amount;
    GameAnalyticsEventManager::OnUseHVCoin(place);
}

// The order of the keys is the section id, the same numbering that SectionCamera, sections and
// SelectNextPanel use, so an insertion must be made in all of them. An id outside the range gets
// the fallback key.
const char* TuningPanel::TitleKey(int id) {
    static const char* const keys[kSectionCount] = {"ui_tuning_kits",
                                                    "ui_tuning_suspension",
                                                    "ui_tuning_lights",
                                                    "ui_tuning_plate",
                                                    "ui_tuningPanel_wheel",
                                                    "ui_tuningPanel_spoiler",
                                                    "ui_tuningPanel_frontBumper",
                                                    "ui_tuningPanel_rearBumper",
                                                    "ui_tuningPanel_hood",
                                                    "ui_tuningPanel_mirrors",
                                                    "ui_tuningPanel_exhaust"};
    return id >= 0 && id < kSectionCount ? keys[id] : "car_broken";
}

// Some sections share a view: 6 uses the plate camera and 10 the rear bumper camera. Null is a
// valid answer, which makes SetCamera hide the current camera and show no other.
engine::GameObject* TuningPanel::SectionCamera(int id) const {
    TuningArea* a = tuningArea.get();
    if (!a) return nullptr;
    switch (id) {
        case 0:
            return a->showCarCam.get();
        case 1:
            return a->suspensionCam.get();
        case 2:
            return a->lightCam.get();
        case 3:
            return a->plateCam.get();
        case 4:
            return a->wheelCam.get();
        case 5:
            return a->SpoilerCam.get();
        case 6:
            return a->plateCam.get();
        case 7:
            return a->RearBumperCam.get();
        case 8:
            return a->HoodCam.get();
        case 9:
            return a->MirrorsCam.get();
        case 10:
            return a->RearBumperCam.get();
        default:
            return nullptr;
    }
}

// Id 0, the kits, has no section object because this panel handles it itself, so callers must test
// for null.
TuningSection* TuningPanel::Section(int id) const {
    return id > 0 && id < kSectionCount ? sections[size_t(id)].get() : nullptr;
}

// The ids from 5 up hold the same body-part object, so a plain loop would call it once per id. The
// list of those already seen keeps it to one call per object, for example one Close instead of one
// for each body part.
void TuningPanel::ForEachSection(const std::function<void(TuningSection&)>& fn) const {
    std::vector<TuningSection*> seen;
    for (const auto& s : sections) {
        if (!s || std::find(seen.begin(), seen.end(), s.get()) != seen.end()) continue;
        seen.push_back(s.get());
        fn(*s);
    }
}

void TuningPanel::InstallSections() {
    const TuningLooksSections made = MakeTuningSections();
    sections[1] = made.wheelSetup;
    sections[2] = made.frontLight;
    sections[3] = made.plate;
    sections[4] = made.wheelModel;
    // One object serves all body parts and learns from the id passed to Open which part is meant.
    for (int id = 5; id < kSectionCount; ++id) sections[size_t(id)] = made.bodyParts;
    for (int id = 1; id < kSectionCount; ++id) {
        if (!sections[size_t(id)]) continue;
        sections[size_t(id)]->panel = this;
        engine::Transform* parent = nullptr;
        engine::Transform* bar = nullptr;
        // Ids 1 to 4 have a purchase bar of their own and prefer the scroll bar panel as parent,
        // falling back to the plain panel. Body parts share one list and one bar. A parent or bar
        // that is not set reaches Build as null.
        if (id <= 4) {
            if (size_t(id) < scroolbarPanels.size() && scroolbarPanels[size_t(id)])
                parent = scroolbarPanels[size_t(id)]->transform();
            else if (size_t(id) < panels.size() && panels[size_t(id)])
                parent = panels[size_t(id)]->transform();
            if (purchaseBars[size_t(id)]) bar = purchaseBars[size_t(id)]->transform();
        } else {
            if (bodyPartListSection) parent = bodyPartListSection->transform();
            if (tuningMainPurchaseButtonsParent) bar = tuningMainPurchaseButtonsParent->transform();
        }
        sections[size_t(id)]->Build(id, parent, bar);
    }
}

// --- panel: opening and closing ---

void TuningPanel::OnEnable() {}

// The purchase bars and the section panel are switched off one by one, so none is still active
// when the panel is enabled again.
void TuningPanel::OnDisable() {
    for (auto& bar : purchaseBars) uikit::Show(bar.get(), false);
    uikit::Show(currentTuningPanel.get(), false);
}

void TuningPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    TuningArea* area = nullptr;
    // The pointer form of any_cast gives null instead of throwing when the request holds another
    // type, and that ends in the error below.
    if (auto* const* a = std::any_cast<TuningArea*>(&data)) area = *a;
    if (!area) {
        engine::Debug::LogError("TuningPanel: the open request carries no tuning bay");
        // Calls the base Close, not this class's own, which would also set a car to idle and ask
        // for an interstitial ad for a visit that never began.
        BaseUIPanel::Close();
        return;
    }
    tuningArea = area;
    // Has to be set before CarData is called, since that and the other car helpers read Car.
    Car = area->currentCar.get();
    auto record = CarData();
    const bool tutorial = IsTutorial();
    // In the tutorial the player can't leave by the close button; BuyTuning closes the panel after
    // the purchase.
    if (closeButton) closeButton->interactable = !tutorial;
    if (tutorial) {
        if (TutorialManager* tm = ActiveTutorial()) tm->SetTutorialDialoguePanel();
        if (record) {
            // Reopening must not stack a second ABS.
            record->AddKit(Kit::ABS);
            auto& kits = record->currentKits;
            // The tutorial also takes the racing kit out of the car's list, whether it was there
            // once, several times or not at all.
            kits.erase(std::remove(kits.begin(), kits.end(), Kit::RacingKit), kits.end());
        }
    }
    uikit::Show(newTuningButton, record && record->IsCarHaveNewTuning);
    SetActiveOldTuningButtons();
    area->SetCamera(area->showCarCam.get());
    backButtonIndexValue = 0;
    if (tutorial) ShowTutorialHint(false);
    CheckHvPaymentInfos();
    // Prices and previews are brought up to date before Open, so the panel does not appear with
    // the last car's values.
    RestoreAll();
    Open();
}

void TuningPanel::RestoreAll() {
    RestoreNewTuningParts();
    UpdateKitsPanel();
    ForEachSection([](TuningSection& s) { s.RestoreAll(); });
}

// Puts the base wheel prices back before leaving. Close alone does not do this, so a panel closed
// by BuyTuning keeps wheelPrices as they are.
void TuningPanel::Back() {
    if (TuningArea* area = tuningArea.get()) area->wheelPrices = area->defaultWheelPrices;
    Close();
}

// Undoes the visit in order: lights, previews, cameras and bars first, then the sections, and the
// bay is left after that. The car turns idle once ExitArea has run, and the ad is requested last,
// when the screen is already back in the game.
void TuningPanel::Close() {
    BaseUIPanel::Close();
    SetMainLights(false);
    if (auto* t = CarTuningSystem()) t->RestoreAll();
    TuningArea* area = tuningArea.get();
    if (area) area->HideSectionCameras();
    uikit::Show(newTuningButtonBar.get(), false);
    // Both bars are parked below the edge so that the next opening can slide them in from there.
    for (auto* bar : {newTuningButtonBar.get(), mainButtonBar.get()})
        if (bar) bar->anchoredPosition = {0, -200};
    SetCurrentPurchaseBar(nullptr);
    SetCurrentSectionPanel(nullptr);
    SetDisableTuningParents();
    RestoreNewTuningParts();
    ForEachSection([](TuningSection& s) { s.Close(); });
    backButtonIndexValue = 0;
    if (area) area->ExitArea();
    RaiseToGame();
    if (IsTutorial()) ShowTutorialHint(true);
    if (ICar* car = Car.get()) car->SetState(ICar::CarStateID::Idle);
    if (EventManager::OnShowInterstitialAd.IsSet())
        EventManager::OnShowInterstitialAd(hub::InterstitialAdType::CarTuning);
}

// --- panel: navigation ---

void TuningPanel::SetCurrentPurchaseBar(engine::RectTransform* bar) {
    if (engine::RectTransform* old = currentPurchaseButtonsParent.get(); old && old != bar) {
        old->anchoredPosition = {0, -200};
        old->gameObject()->SetActive(false);
    }
    currentPurchaseButtonsParent = bar;
    if (!bar) return;
    bar->gameObject()->SetActive(true);
    HVHelper::OnPanelAnimationUpOrDown(bar, 60);
}

// The sideways twin of SetCurrentPurchaseBar: the old section is parked at x -500 and the new one
// slides to 100.
void TuningPanel::SetCurrentSectionPanel(engine::RectTransform* section) {
    if (engine::RectTransform* old = currentTuningPanel.get(); old && old != section) {
        old->anchoredPosition = {-500, 0};
        old->gameObject()->SetActive(false);
    }
    currentTuningPanel = section;
    if (!section) return;
    section->gameObject()->SetActive(true);
    HVHelper::OnPanelAnimationLeftOrRight(section, 100);
}

void TuningPanel::SetActiveOldTuningButtons() {
    uikit::Show(newTuningButtonBar.get(), false);
    uikit::Show(mainButtonBar.get(), true);
    for (auto* bar : {newTuningButtonBar.get(), mainButtonBar.get()})
        if (bar) bar->anchoredPosition = {0, -200};
    if (mainButtonBar) HVHelper::OnPanelAnimationUpOrDown(mainButtonBar.get(), 60);
}

// Sets the depth to 1 itself, so one step back from the body-part menu gives 0 and the main bar.
void TuningPanel::SetActiveNewTuningButtons() {
    uikit::Show(mainButtonBar.get(), false);
    uikit::Show(newTuningButtonBar.get(), true);
    backButtonIndexValue = 1;
    if (newTuningButtonBar) HVHelper::OnPanelAnimationUpOrDown(newTuningButtonBar.get(), 60);
}

void TuningPanel::SetDisableTuningParents() {
    // Slot 5 stands for all the body parts, which share one section object.
    if (auto& parts = sections[5]) parts->Leave();
}

// The depth set here decides where the back button leads. With five entries in panels, id 2 gets
// depth 1, so one step back reaches the main bar. Id 7 gets depth 2, so the first step leads to
// the body-part menu, the second to the main bar and the third closes the panel.
void TuningPanel::SelectNextPanel(int id) {
    if (id < 0 || id >= kSectionCount)
        throw std::invalid_argument("Invalid tuning part type id: " + std::to_string(id));
    // The bar in use is skipped because SetCurrentPurchaseBar handles it. Index 0, the kits, is
    // not touched.
    for (size_t i = 1; i < purchaseBars.size(); ++i)
        if (purchaseBars[i].get() != currentPurchaseButtonsParent.get()) uikit::Show(purchaseBars[i].get(), false);
    uikit::Show(mainButtonBar.get(), false);
    backButtonIndexValue = 1;
    if (id > 4) {
        // The body part shown before is left and its preview undone before the next one opens, or
        // two previews could be on the car together.
        SetDisableTuningParents();
        RestoreNewTuningParts();
    }
    if (TuningArea* area = tuningArea.get()) area->SetCamera(SectionCamera(id));
    if (id == 0) {
        engine::Ref<TuningPanel> self(this);
        // The coroutine holds a Ref and tests it after the wait, as the panel may be gone when the
        // 0.1 seconds are over.
        StartCoroutine(AfterDelay(0.1f, [self] {
            if (self) self->InvokeTutorialPanel();
        }));
    } else if (id <= 4) {
        SetCurrentPurchaseBar(purchaseBars[size_t(id)].get());
    } else {
        uikit::Show(newTuningButtonBar.get(), false);
        uikit::Show(bodyPartListSection.get(), true);
    }
    if (id < int(panels.size())) {
        SelectPanel(id);
    } else {
        backButtonIndexValue = 2;
        SetCurrentPurchaseBar(tuningMainPurchaseButtonsParent.get());
        SetCurrentSectionPanel(bodyPartListSection.get());
        SetMainLights(false);
        uikit::SetText(panelName, engine::Localization::Get(TitleKey(id)));
    }
    // Comes last, so the section opens with its camera, bar and title already in place.
    if (TuningSection* s = Section(id)) s->Open(id);
}

// An id of -1 hides the panels and returns early, leaving title and lights alone;
// BackTheCarTuningPanel switches the lights off itself. For other ids the main lights are on for
// section 2 and off for the rest.
void TuningPanel::SelectPanel(int id) {
    for (auto& p : panels) uikit::Show(p, false);
    if (id == -1) return;
    if (id >= 0 && id < int(panels.size())) {
        uikit::Show(panels[size_t(id)], true);
        if (size_t(id) < scroolbarPanels.size()) SetCurrentSectionPanel(scroolbarPanels[size_t(id)].get());
    }
    uikit::SetText(panelName, engine::Localization::Get(TitleKey(id)));
    SetMainLights(id == 2);
}

void TuningPanel::BackTheCarTuningPanel() {
    SetDisableTuningParents();
    if (TuningArea* area = tuningArea.get()) area->SetCamera(area->showCarCam.get());
    // From depth 0 this gives -1, which skips both menus and goes to Back. Close then sets the
    // depth to 0 again for the next visit.
    --backButtonIndexValue;
    if (backButtonIndexValue >= 0) {
        SelectPanel(-1);
        SetCurrentSectionPanel(nullptr);
        SetCurrentPurchaseBar(nullptr);
        SetMainLights(false);
    }
    if (backButtonIndexValue == 1) {
        SetActiveNewTuningButtons();
        RestoreNewTuningParts();
    } else if (backButtonIndexValue == 0) {
        SetActiveOldTuningButtons();
    } else if (backButtonIndexValue < 0) {
        Back();
    }
}

// --- panel: kits ---

void TuningPanel::UpdateKitsPanel() {
    TuningArea* area = tuningArea.get();
    auto data = CarData();
    if (!area || !data) return;
    auto e = EconomyData::Instance();
    // Without an EconomyData instance the defaults of the type are used, so the slots are still
    // refreshed.
    const EconomyData economy = e ? *e : EconomyData{};
    const float mv = data->marketValue;
    const struct {
        int index;
        float percent, decrease;
    } prices[] = {{1, economy.racingKitPricePercent, economy.racingBuyPriceDecreasePercent},
                  {2, economy.driftKitPricePercent, economy.driftBuyPriceDecreasePercent},
                  {3, economy.absPricePercent, economy.absBuyPriceDecreasePercent},
                  {4, economy.tcsPricePercent, economy.tcsBuyPriceDecreasePercent},
                  {6, economy.turboPricePercent, economy.turboBuyPriceDecreasePercent},
                  {7, economy.nitroPricePercent, economy.nitroBuyPriceDecreasePercent}};
    // The decrease is a factor, not a percent: a car worth 20000 with 5 percent and a decrease of
    // 0.8 gives 20000 * 5 / 100 * 0.8 = 800. The skill discount is not in this figure; GetKitPrice
    // takes it off later.
    for (const auto& p : prices) area->SetKitPrice(mv * p.percent / 100.0f * p.decrease, p.index);
    // The wheel list shows this car's prices; the bay's base list stays as it is
    // for the car-value formulas.
    for (size_t i = 0; i < wheelPanelPriceTxtList.size(); ++i)
        uikit::SetText(wheelPanelPriceTxtList[i], HVHelper::GetFormatWithDollar(area->GetWheelPrice(*data, int(i))));
    struct SlotRule {
        TuningSlot* slot;
        int priceIndex;
        int wheelId;  // -1: not a wheel kit
        bool paid;
    };
    const SlotRule rules[] = {{wheelKits[0].get(), 0, 0, false},     {wheelKits[1].get(), 1, 1, true},
                              {wheelKits[2].get(), 2, 2, true},      {steerWheelKit[0].get(), 3, -1, true},
                              {steerWheelKit[1].get(), 4, -1, true}, {otherKit[0].get(), 6, -1, true},
                              {otherKit[1].get(), 7, -1, true}};
    // Premium buttons are first all switched on, since one hidden for an earlier car would
    // otherwise stay hidden. The loop below hides those whose kit can't be added.
    for (const auto& r : rules)
        if (r.slot && r.paid) uikit::Show(r.slot->HVPaymentButton, true);
    for (size_t i = 0; i < std::size(rules); ++i) {
        // Stands before the test for a missing slot, so the premium prices are refreshed once per
        // pass even when that slot is not set.
        if (i == 2) CheckHvPaymentInfos();
        const SlotRule& r = rules[i];
        TuningSlot* slot = r.slot;
        if (!slot) continue;
        slot->tuningPanel = this;
        const bool addable = data->AddableKitForTuning(slot->kit);
        slot->ShowNonAddablePanel(!addable);
        if (r.paid && !addable) uikit::Show(slot->HVPaymentButton, false);
        slot->OpenBuyButton(data->BuyableKit(slot->kit), area->GetKitPrice(r.priceIndex));
        // Only a wheel kit the car owns can be switched to for nothing.
        slot->SetAddButton(r.wheelId >= 0 && data->currentWheelType != r.wheelId &&
                           OwnsKit(*data, slot->kit));
    }
    for (const auto& r : rules)
        if (r.slot) r.slot->RefreshEquipped();
}

// Without a car the six kit buttons can't be clicked, but the price labels are still written, as
// they don't depend on the car.
void TuningPanel::CheckHvPaymentInfos() {
    auto data = CarData();
    const auto buyable = [&](Kit k) { return data && data->BuyableKit(k); };
    Clickable(hvRacingKitPaymentButton, buyable(Kit::RacingKit));
    Clickable(hvDriftKitPaymentButton, buyable(Kit::DriftKit));
    Clickable(hvABSKitPaymentButton, buyable(Kit::ABS));
    Clickable(hvTCSKitPaymentButton, buyable(Kit::TCS));
    Clickable(hvTurboKitPaymentButton, buyable(Kit::Turbo));
    Clickable(hvNosKitPaymentButton, buyable(Kit::Nos));
    const HVPaymentInfo& hv = hvPaymentInfo;
    uikit::SetText(tuningHVRacingKitPriceText, std::to_string(hv.tuningRacingKit));
    uikit::SetText(tuningHVDriftKitPriceText, std::to_string(hv.tuningDriftKit));
    uikit::SetText(tuningHVAbsPriceText, std::to_string(hv.tuningABS));
    uikit::SetText(tuningHVTcsPriceText, std::to_string(hv.tuningTCS));
    uikit::SetText(tuningHVTurboPriceText, std::to_string(hv.tuningTurbo));
    uikit::SetText(tuningHVNosPriceText, std::to_string(hv.tuningNos));
    uikit::SetText(tuningHCSuspensionPriceText, std::to_string(hv.wheelTuning));
    uikit::SetText(tuningHCLightPriceText, std::to_string(hv.tuningLight));
    uikit::SetText(tuningHCPlatePriceText, std::to_string(hv.plate));
    uikit::SetText(tuningHCWheelPriceText, std::to_string(hv.wheelModel));
    ForEachSection([&hv](TuningSection& s) { s.PremiumPrices(hv); });
}

// Applies the kit but takes no money: TuningSlot::Buy pays before the call and BuyKitWithHVCoin
// after it. A new caller has to handle the payment itself.
void TuningPanel::BuyKit(Kit kit) {
    auto data = CarData();
    if (!data) return;
    const int v = int(kit);
    // The range test relies on the order of the enum values, so moving a kit in the enum can
    // change what is applied here.
    if (v >= int(Kit::DefaultKit) && v <= int(Kit::Turbo)) {
        // In the tutorial this closes the panel, and Close calls RestoreAll on the car's tuning
        // system. The kit is put on afterwards, so that restore comes before the purchase and not
        // on top of it.
        if (TuningArea* area = tuningArea.get()) area->BuyTuning();
        if (auto* t = CarTuningSystem())
            t->BuyAndUseKit(kit);
        else
            data->AddKit(kit);
    }
    ReportTuning();
    engine::Haptics::Play(engine::HapticType::Medium);
    PlayEffect();
    UpdateKitsPanel();
    NotifyTuningMissionEvent(data->level);
}

// Switches between owned wheel kits without payment. An unknown id maps to Kit::None and is
// ignored, as is a kit the car doesn't own; the default kit passes as owned.
void TuningPanel::SelectWheelKits(int id) {
    auto data = CarData();
    const Kit kit = WheelKitOf(id);
    if (!data || kit == Kit::None || !OwnsKit(*data, kit)) return;
    if (auto* t = CarTuningSystem()) {
        t->BuyAndUseKit(kit);
    } else {
        data->AddKit(kit);
        // Without a tuning system the wheel number is set by hand, because UpdateKitsPanel
        // compares it to decide which slot shows the add button.
        data->currentWheelType = id;
    }
    engine::Haptics::Play(engine::HapticType::Medium);
    PlayEffect();
    UpdateKitsPanel();
}

// Both tests come before anything changes, so a kit that is not for sale or a lack of coins costs
// nothing.
void TuningPanel::BuyKitWithHVCoin(Kit kit, int price, const char* place) {
    auto data = CarData();
    if (!data || !data->BuyableKit(kit)) return;
    if (!CashManager::CheckHVCoin(price)) return;
    // Read before BuyKit, which moves the tutorial on and could change the answer.
    const bool tutorial = IsTutorial();
    BuyKit(kit);
    engine::Haptics::Play(engine::HapticType::Medium);
    CashManager::AddHVCoin(-price);
    CheckHvPaymentInfos();
    // The racing kit bought in the tutorial is paid for like the others but leaves before the
    // premium report.
    if (kit == Kit::RacingKit && tutorial) return;
    ReportTuning();
    ReportPremium(price, place);
}

// These six calls charge the same hvPaymentInfo fields that CheckHvPaymentInfos writes on the
// labels, so a new kit needs its field in both places. The text is the place name sent to
// analytics, and changing it splits the statistics.
void TuningPanel::BuyRacingKitWithHVCoin() {
    BuyKitWithHVCoin(Kit::RacingKit, hvPaymentInfo.tuningRacingKit, "Racing Kit Tuning");
}
void TuningPanel::BuyDriftKitWithHVCoin() {
    BuyKitWithHVCoin(Kit::DriftKit, hvPaymentInfo.tuningDriftKit, "Drift Kit Tuning");
}
void TuningPanel::BuyABSKitWithHVCoin() {
    BuyKitWithHVCoin(Kit::ABS, hvPaymentInfo.tuningABS, "ABS Kit Tuning");
}
void TuningPanel::BuyTCSKitWithHVCoin() {
    BuyKitWithHVCoin(Kit::TCS, hvPaymentInfo.tuningTCS, "TCS Kit Tuning");
}
void TuningPanel::BuyTurboKitWithHVCoin() {
    BuyKitWithHVCoin(Kit::Turbo, hvPaymentInfo.tuningTurbo, "Turbo Kit Tuning");
}
void TuningPanel::BuyNosKitWithHVCoin() {
    BuyKitWithHVCoin(Kit::Nos, hvPaymentInfo.tuningNos, "Nos Kit Tuning");
}
