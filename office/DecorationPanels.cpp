/*
 * Runs the decoration screens: a host panel walks through numbered pages, lets the player pick the
 * office or the caravan, and opens either that area's slot page or its upgrade page. The slot
 * pages share one flow: choosing a slot drops the preview of the previous one and fills the item
 * buttons, selecting an item previews it, and cash or rewarded ads buy it. The upgrade page
 * charges for the next level, shows a cover while the build time runs, and then has the controller
 * swap the level. Pages are initialized by the host before use, and their OnDisable undoes
 * previews and finishes a pending upgrade, so hiding a page is part of the flow.
 */
#include "office/DecorationPanels.h"

#include "base/helpers/HVFormat.h"
#include "base/hub/AudioEvents.h"
#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "office/OfficeDoor.h"
#include "office/OfficeSign.h"
#include "model/progression/TutorialManager.h"
#include "model/save/GameDataHandler.h"
#include "ui/widgets/UiKit.h"

namespace {
// Switches the whole object that carries the component, not just the component; an unassigned
// reference is skipped, so a page may lack some of its controls.
template <class T>
void ShowComp(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

// ---- item button -------------------------------------------------------------------------

void DecorationItemButton::OnEnable() {
    // Both marks start hidden and come back only through Initialize, which therefore has to run
    // after the button is activated.
    uikit::Show(lockIconImage, false);
    uikit::Show(adBadge, false);
}

// A null item returns early and leaves the previous look in place. The level lock is judged apart
// from ownership: with areaLevel 1 and useByAreaLevel 2 the button is locked, not pressable, and
// reads "3 LVL", because levels are stored from 0 and shown from 1.
void DecorationItemButton::Initialize(std::shared_ptr<BaseItem> item, int areaLevel) {
    currentMarketItem = std::move(item);
    BaseItem* it = currentMarketItem.get();
    if (!it) return;
    if (itemIconImage) itemIconImage->color = it->iconColor;
    const bool locked = areaLevel < it->useByAreaLevel;
    uikit::Show(lockIconImage, locked);
    if (itemButton) itemButton->interactable = !locked;
    uikit::Show(adBadge, it->rewardAdCount > 0 && !it->unLock);
    if (!itemPriceTxt) return;
    // Ownership wins over the level text, and the level text over the price, so an owned item
    // shows no text at all.
    if (it->unLock)
        itemPriceTxt->text.clear();
    else if (locked)
        itemPriceTxt->text = std::to_string(it->useByAreaLevel + 1) + " LVL";
    else
        itemPriceTxt->text = HVHelper::GetFormatWithDollar(it->price);
}

// Only repaints the button after a purchase; the charge and the unlock are made by the page that
// calls it.
void DecorationItemButton::BuyItem() {
    if (itemPriceTxt) itemPriceTxt->text.clear();
    uikit::Show(adBadge, false);
}

// ---- drop-down ---------------------------------------------------------------------------

void DecorationDropdownItemButton::Initialize(const std::string& key) {
    gameObject()->SetActive(true);
    if (itemNameText) itemNameText->text = engine::Localization::Get(key);
}

void DecorationDropdownButton::SetFurnitureList(std::vector<BaseFurniture*> list) {
    furnitureList = std::move(list);
    gameObject()->SetActive(true);
    Refresh();
}

// Pairs button j with slot j, so a button's index can be used directly as an index into the page's
// own slot list. With 8 buttons and 5 slots, 5 are labelled and 3 are hidden; a null slot hides
// its button without shifting the later ones, and slots past the pool get no button.
void DecorationDropdownButton::Refresh() {
    for (auto& b : buttonPool)
        if (b && b->itemNameText) b->itemNameText->text.clear();
    for (size_t j = 0; j < buttonPool.size(); ++j) {
        if (!buttonPool[j]) continue;
        if (j < furnitureList.size() && furnitureList[j])
            buttonPool[j]->Initialize(furnitureList[j]->furnitureLocalKey);
        else
            buttonPool[j]->gameObject()->SetActive(false);
    }
}

void DecorationDropdownButton::ToggleDropdown() {
    isOpen = !isOpen;
    uikit::Show(dropdownPanel, isOpen);
}

// Resets the flag together with the panel, so the next toggle opens the list instead of spending a
// press on closing it.
void DecorationDropdownButton::DisableDropdownPanel() {
    isOpen = false;
    uikit::Show(dropdownPanel, false);
}

// ---- shared page rules -------------------------------------------------------------------

void DecorationPageBase::Awake() {
    // Subscribed from Awake until OnDestroy, so a hidden page still hears the ad event. The
    // handler's check for a current slot keeps such a page from buying anything.
    EventManager::OnSuccessfulWatchingDecorationAd.Add(this, &DecorationPageBase::OnSuccessfulWatchingDecorationAd);
}

// Handlers are registered under this page as owner, which is what lets OnDestroy remove them
// although they are lambdas.
void DecorationPageBase::BindControls() {
    if (buyDecorationButton) buyDecorationButton->onClick.Add(this, [this] { BuyCurrentItem(); });
    if (rewardMarketDecorationButton) rewardMarketDecorationButton->onClick.Add(this, [this] { WatchAdForItem(); });
}

void DecorationPageBase::OnDestroy() {
    EventManager::OnSuccessfulWatchingDecorationAd.Remove(this, &DecorationPageBase::OnSuccessfulWatchingDecorationAd);
    if (buyDecorationButton) buyDecorationButton->onClick.RemoveAll(this);
    if (rewardMarketDecorationButton) rewardMarketDecorationButton->onClick.RemoveAll(this);
}

void DecorationPageBase::HidePurchaseControls() {
    ShowComp(buyDecorationButton, false);
    ShowComp(rewardMarketDecorationButton, false);
}

// With no slot, or a slot without items, the list panel and every button are hidden. Items beyond
// the number of buttons are not shown.
void DecorationPageBase::FillItemButtons() {
    BaseFurniture* slot = currentFurniture.get();
    const auto items = slot ? slot->GetMarketItems() : std::vector<std::shared_ptr<BaseItem>>{};
    uikit::Show(itemListPanel, !items.empty());
    for (size_t j = 0; j < decorationItemButtons.size(); ++j) {
        auto& b = decorationItemButtons[j];
        if (!b) continue;
        // Activation comes before Initialize because OnEnable hides the lock and the ad badge that
        // Initialize then sets.
        b->gameObject()->SetActive(j < items.size());
        if (j < items.size()) b->Initialize(items[j], AreaLevel());
    }
}

// The old slot gets Back() while it is still current, so its unbought preview does not stay on
// show. The chosen item is cleared as well; otherwise a purchase or a late ad reward could be
// applied to the new slot with an item of the old one.
void DecorationPageBase::ChooseSlot(BaseFurniture* slot) {
    if (BaseFurniture* old = currentFurniture.get()) old->Back();
    currentFurniture = slot;
    currentMarketItem.reset();
    currentItemIndex = 0;
    if (DecorationArea* a = Area()) a->SelectFurniture(slot);
    FillItemButtons();
    HidePurchaseControls();
}

// Previews item k and decides what the player can do next. An owned item of an ordinary slot is
// put in use at once. A market item goes on even when owned, since placing it is a separate choice
// made with the use button.
void DecorationPageBase::SelectMarketItem(int k) {
    BaseFurniture* slot = currentFurniture.get();
    if (!slot) return;
    const auto items = slot->GetMarketItems();
    if (k < 0 || k >= (int)items.size() || !items[(size_t)k]) return;
    const auto& item = items[(size_t)k];
    // The level is checked here as well as on the button, so a call from elsewhere cannot choose
    // an item above the area's level.
    if (item->useByAreaLevel > AreaLevel()) return;  // its button is locked
    currentItemIndex = k;
    slot->SelectIndex(k);
    currentMarketItem = item;
    if (item->unLock && !slot->IsMarket()) {
        slot->SelectAvailableItem(k);
        HidePurchaseControls();
        return;
    }
    // Hook for the page's own controls; the office page shows its use button from here.
    AfterSelected(slot, item);
    // An item is offered either for ads or for cash, never both, and neither button is shown once
    // it is owned.
    if (item->rewardAdCount > 0) {
        ShowComp(rewardMarketDecorationButton, !item->unLock);
        ShowComp(buyDecorationButton, false);
    } else {
        ShowComp(rewardMarketDecorationButton, false);
        ShowComp(buyDecorationButton, !item->unLock);
        if (buyButtonPriceTxt) buyButtonPriceTxt->text = HVHelper::GetFormatWithDollar(item->price);
    }
}

// Returns true only when the item was paid for and handed to the slot. Nothing is charged when no
// item is chosen, when it is already owned, or when cash is short.
bool DecorationPageBase::BuyCurrentItem() {
    BaseFurniture* slot = currentFurniture.get();
    if (!slot || !currentMarketItem || currentMarketItem->unLock) return false;
    const float price = currentMarketItem->price;
    if (!CashManager::CheckCash(price)) {
        uikit::Toast("not_enough_cash", 3.0f);
        return false;
    }
    CashManager::AddCash(-price, true);
    slot->Buy(currentItemIndex);
    HidePurchaseControls();
    // There may be fewer buttons than items, so the index is checked against the button list too.
    if (currentItemIndex < (int)decorationItemButtons.size() && decorationItemButtons[(size_t)currentItemIndex])
        decorationItemButtons[(size_t)currentItemIndex]->BuyItem();
    AfterBought();
    return true;
}

void DecorationPageBase::OnSuccessfulWatchingDecorationAd() {
    BaseFurniture* slot = currentFurniture.get();
    if (!slot || !currentMarketItem || currentMarketItem->unLock) return;
    // Each paid-out ad takes one off. With a count of 2, the first ad leaves 1 and returns with
    // the ad button still up; the second reaches 0 and the slot gets the item without any cash
    // being taken.
    currentMarketItem->rewardAdCount -= 1;
    if (currentMarketItem->rewardAdCount > 0) return;
    slot->Buy(currentItemIndex);
    if (currentItemIndex < (int)decorationItemButtons.size() && decorationItemButtons[(size_t)currentItemIndex])
        decorationItemButtons[(size_t)currentItemIndex]->BuyItem();
    if (EventManager::AudioEvents.PlayCash.IsSet()) EventManager::AudioEvents.PlayCash.Invoke();
    HidePurchaseControls();
    AfterBought();
}

// ---- office page -------------------------------------------------------------------------

void OfficeDecorationPanel::Initialize(OfficeDecorationArea* area, int level) {
    // Accepts a null area, which gives empty lists and no sign or market slot. The host calls this
    // before it activates the page.
    decorationArea = area;
    officeLevel = level;
    signFurniture = area ? area->GetSignFurniture() : nullptr;
    // The sign is the current slot from the start, but its panel stays hidden until
    // SelectSignChoice.
    currentFurniture = signFurniture.get();
    useText = engine::Localization::Get(UseDecorationKey);
    unuseText = engine::Localization::Get(UnuseDecorationKey);
    sharedFurnitureList = area ? area->GetSharedFurnitureList() : std::vector<BaseFurniture*>{};
    uniqueFurnitureList = area ? area->GetUniqueFurnitureList() : std::vector<BaseFurniture*>{};
    marketFurniture = area ? area->GetModelFurniture() : nullptr;
    if (sharedDropdownButton) sharedDropdownButton->SetFurnitureList(sharedFurnitureList);
    // SetFurnitureList always turns the drop-down on, so an area without unique slots has to hide
    // it here instead.
    if (uniqueDropdownButton) {
        if (uniqueFurnitureList.empty())
            uniqueDropdownButton->gameObject()->SetActive(false);
        else
            uniqueDropdownButton->SetFurnitureList(uniqueFurnitureList);
    }
    CloseLists();
    ShowComp(signPanel, false);
    uikit::Show(itemListPanel, false);
    HidePurchaseControls();
    ShowComp(useMarketDecorationButton, false);
}

void OfficeDecorationPanel::CloseLists() {
    if (sharedDropdownButton) sharedDropdownButton->DisableDropdownPanel();
    if (uniqueDropdownButton) uniqueDropdownButton->DisableDropdownPanel();
}

// The index is the one of the pressed list button. ChooseSlot hides the buy and ad buttons but
// knows nothing of the use button or the sign panel, so the page hides those itself.
void OfficeDecorationPanel::OnSharedDropdownValueChanged(int i) {
    if (i < 0 || i >= (int)sharedFurnitureList.size()) return;
    ChooseSlot(sharedFurnitureList[(size_t)i]);
    ShowComp(signPanel, false);
    CloseLists();
    ShowComp(useMarketDecorationButton, false);
}

void OfficeDecorationPanel::OnUniqueDropdownValueChanged(int i) {
    if (i < 0 || i >= (int)uniqueFurnitureList.size()) return;
    ChooseSlot(uniqueFurnitureList[(size_t)i]);
    ShowComp(signPanel, false);
    CloseLists();
    ShowComp(useMarketDecorationButton, false);
}

void OfficeDecorationPanel::SelectMarketChoice() {
    if (!marketFurniture) return;
    ChooseSlot(marketFurniture.get());
    ShowComp(signPanel, false);
    CloseLists();
    ShowComp(useMarketDecorationButton, false);
}

// Does not go through ChooseSlot because the sign has no items: the item list is hidden rather
// than filled, and the sign panel takes its place.
void OfficeDecorationPanel::SelectSignChoice() {
    if (BaseFurniture* old = currentFurniture.get()) old->Back();
    currentFurniture = signFurniture.get();
    if (decorationArea) decorationArea->SelectFurniture(signFurniture.get());
    ShowComp(signPanel, true);
    uikit::Show(itemListPanel, false);
    currentItemIndex = 0;
    CloseLists();
    HidePurchaseControls();
    ShowComp(useMarketDecorationButton, false);
}

// Opening one list closes the other, so the two are never open together.
void OfficeDecorationPanel::OnSharedButtonClicked() {
    if (sharedDropdownButton) sharedDropdownButton->ToggleDropdown();
    if (uniqueDropdownButton) uniqueDropdownButton->DisableDropdownPanel();
    ShowComp(signPanel, false);
}

void OfficeDecorationPanel::OnUniqueButtonClicked() {
    if (uniqueDropdownButton) uniqueDropdownButton->ToggleDropdown();
    if (sharedDropdownButton) sharedDropdownButton->DisableDropdownPanel();
    ShowComp(signPanel, false);
}

// The label names what a press would do, so an item in use reads as the unuse text. Items of other
// slots fail the cast and leave the label alone.
void OfficeDecorationPanel::LabelUse() {
    auto item = std::dynamic_pointer_cast<MarketItem>(currentMarketItem);
    if (useDecorationTxt && item) useDecorationTxt->text = item->isUse ? unuseText : useText;
}

// Applies to the market slot only. The caller never passes a null slot, so a page without a market
// slot also leaves at this test.
void OfficeDecorationPanel::AfterSelected(BaseFurniture* slot, const std::shared_ptr<BaseItem>& item) {
    if (slot != marketFurniture.get()) return;
    if (decorationArea) decorationArea->SelectMarketItem(marketFurniture.get(), currentItemIndex);
    ShowComp(useMarketDecorationButton, item->unLock);
    LabelUse();
}

void OfficeDecorationPanel::AfterBought() {
    // The second test is needed because two null references compare equal and would otherwise pass
    // the first.
    if (currentFurniture.get() != marketFurniture.get() || !marketFurniture) return;
    ShowComp(useMarketDecorationButton, true);
    LabelUse();
}

// The label is set again after SetUse from the item's own flag, so it follows the real result and
// not an assumed toggle.
void OfficeDecorationPanel::ToggleUse() {
    if (!marketFurniture || currentFurniture.get() != marketFurniture.get()) return;
    marketFurniture->SetUse(currentItemIndex);
    LabelUse();
}

// Back() runs before the slot is let go so that an unbought preview is withdrawn. With no current
// slot, a buy or an ad reward arriving later does nothing.
void OfficeDecorationPanel::OnDisable() {
    if (BaseFurniture* slot = currentFurniture.get()) slot->Back();
    currentFurniture = nullptr;
    currentItemIndex = 0;
    ShowComp(signPanel, false);
    uikit::Show(itemListPanel, false);
    HidePurchaseControls();
    ShowComp(useMarketDecorationButton, false);
    CloseLists();
}

// ---- caravan page ------------------------------------------------------------------------

void CaravanDecorationPanel::Initialize(CaravanDecorationArea* area, int level) {
    // Works like the office page, with inside and outside lists in place of shared and unique
    // ones, and without a sign, a market slot or a use button.
    decorationArea = area;
    caravanLevel = level;
    insideFurnitureList = area ? area->GetInsideFurnitureList() : std::vector<BaseFurniture*>{};
    outsideFurnitureList = area ? area->GetOutsideFurnitureList() : std::vector<BaseFurniture*>{};
    if (insideDropdownButton) insideDropdownButton->SetFurnitureList(insideFurnitureList);
    if (outsideDropdownButton) outsideDropdownButton->SetFurnitureList(outsideFurnitureList);
    if (insideDropdownButton) insideDropdownButton->DisableDropdownPanel();
    if (outsideDropdownButton) outsideDropdownButton->DisableDropdownPanel();
    uikit::Show(itemListPanel, false);
    HidePurchaseControls();
}

void CaravanDecorationPanel::OnInsideDropdownValueChanged(int i) {
    if (i < 0 || i >= (int)insideFurnitureList.size()) return;
    ChooseSlot(insideFurnitureList[(size_t)i]);
    if (insideDropdownButton) insideDropdownButton->DisableDropdownPanel();
    if (outsideDropdownButton) outsideDropdownButton->DisableDropdownPanel();
}

// The guard keeps a stale or out-of-range button from indexing past the list; both lists close
// once a slot is chosen.
void CaravanDecorationPanel::OnOutsideDropdownValueChanged(int i) {
    if (i < 0 || i >= (int)outsideFurnitureList.size()) return;
    ChooseSlot(outsideFurnitureList[(size_t)i]);
    if (insideDropdownButton) insideDropdownButton->DisableDropdownPanel();
    if (outsideDropdownButton) outsideDropdownButton->DisableDropdownPanel();
}

void CaravanDecorationPanel::OnInsideButtonClicked() {
    if (insideDropdownButton) insideDropdownButton->ToggleDropdown();
    if (outsideDropdownButton) outsideDropdownButton->DisableDropdownPanel();
}

void CaravanDecorationPanel::OnOutsideButtonClicked() {
    if (outsideDropdownButton) outsideDropdownButton->ToggleDropdown();
    if (insideDropdownButton) insideDropdownButton->DisableDropdownPanel();
}

void CaravanDecorationPanel::OnDisable() {
    if (BaseFurniture* slot = currentFurniture.get()) slot->Back();
    currentFurniture = nullptr;
    // FillItemButtons turns the needed buttons on again when a slot is next chosen.
    for (auto& b : decorationItemButtons) ShowComp(b, false);
    uikit::Show(itemListPanel, false);
    HidePurchaseControls();
}

// ---- upgrade page ------------------------------------------------------------------------

void DecorationUpgradeButton::Initialize(const LevelDefinitionData& def, int currentLevel) {
    gameObject()->SetActive(true);
    if (levelText) levelText->text = engine::Localization::Get(def.levelNameKey);
    if (iconImage) iconImage->color = def.icon;
    levelPrice = def.price;
    priceType = def.priceType;
    if (priceText)
        priceText->text = priceType == PriceType::Money ? HVHelper::GetFormatWithDollar(def.price)
                                                        : std::to_string(def.price) + " HC";
    const bool locked = currentLevel < levelIndex;
    uikit::Show(lockIcon, locked);
    uikit::Show(tickIcon, !locked);
    if (topImage && !topIconColors.empty()) {
        // Levels already reached take the first colour; a locked one takes the colour at its own
        // index, or the first when the list is too short.
        const size_t c = locked && levelIndex < (int)topIconColors.size() ? (size_t)levelIndex : 0;
        topImage->color = topIconColors[c];
    }
    ShowComp(priceText, locked);
    if (mainButton) mainButton->interactable = locked && levelIndex <= currentLevel + 1;
}

void DecorationUpgradePanel::Awake() {
    // Remembers the area announced by the event, so that UpgradeOffice can ask it about cars.
    EventManager::OfficeEvents.OnOfficeInsideArea.Add(this, [this](OfficeInsideArea* a) { officeInsideArea = a; });
}

void DecorationUpgradePanel::BindControls() {
    if (closeVerifyPanelButton) closeVerifyPanelButton->onClick.Add(this, [this] { uikit::Show(upgradeVerifyPanel, false); });
    if (confirmVerifyPanelButton) confirmVerifyPanelButton->onClick.Add(this, [this] { UpgradeOffice(); });
}

void DecorationUpgradePanel::OnDestroy() {
    if (closeVerifyPanelButton) closeVerifyPanelButton->onClick.RemoveAll(this);
    if (confirmVerifyPanelButton) confirmVerifyPanelButton->onClick.RemoveAll(this);
    EventManager::OfficeEvents.OnOfficeInsideArea.RemoveAll(this);
}

// Definition i fills button i, and buttons without a definition are hidden; a null controller
// hides them all.
void DecorationUpgradePanel::Initialize(BaseUpgradeController* controller) {
    baseUpgradeController = controller;
    baseUpgradeData = controller ? controller->GetBaseUpgradeData() : nullptr;
    const int current = controller ? controller->GetCurrentLevel() : 0;
    const size_t defs = baseUpgradeData ? baseUpgradeData->levelDefinitionDatas.size() : 0;
    for (size_t i = 0; i < upgradeButtons.size(); ++i) {
        if (!upgradeButtons[i]) continue;
        if (i < defs)
            upgradeButtons[i]->Initialize(baseUpgradeData->levelDefinitionDatas[i], current);
        else
            upgradeButtons[i]->gameObject()->SetActive(false);
    }
    uikit::Show(upgradeVerifyPanel, false);
    gameObject()->SetActive(true);
}

// Copies price and currency from the button, and UpgradeOffice charges these copies. The level
// itself is not passed on: the upgrade always takes the next one, which matches the button rule.
// The confirm dialog opens only if the player can pay.
void DecorationUpgradePanel::SelectUpgradeItem(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= (int)upgradeButtons.size() || !upgradeButtons[(size_t)buttonIndex]) return;
    DecorationUpgradeButton* b = upgradeButtons[(size_t)buttonIndex].get();
    officeUpgradePrice = b->levelPrice;
    priceType = b->priceType;
    const bool affordable = priceType == PriceType::HC ? CashManager::CheckHVCoin(officeUpgradePrice)
                                                       : CashManager::CheckCash((float)officeUpgradePrice);
    uikit::Show(upgradeVerifyPanel, affordable);
    if (!affordable) uikit::Toast(priceType == PriceType::HC ? "not_enough_hc" : "not_enough_cash", 3.0f);
}

// Returns false, with nothing charged, when an upgrade is already running, no level is left, cars
// are counted in the office area, or the money is short. For example, with 4 definitions and level
// 3 in place, 3 + 1 reaches the count and the call stops.
bool DecorationUpgradePanel::UpgradeOffice() {
    BaseUpgradeController* c = baseUpgradeController.get();
    if (!c || upgrading) return false;
    if (c->GetCurrentLevel() + 1 >= c->LevelCount()) return false;
    if (officeInsideArea && officeInsideArea->GetCarTriggerCount()) {
        uikit::Toast(OFFICE_UPGRADE_WARNING, 3.0f);
        return false;
    }
    // The price may have moved on since the dialog opened: checked again before paying.
    const bool affordable = priceType == PriceType::HC ? CashManager::CheckHVCoin(officeUpgradePrice)
                                                       : CashManager::CheckCash((float)officeUpgradePrice);
    if (!affordable) {
        uikit::Toast(priceType == PriceType::HC ? "not_enough_hc" : "not_enough_cash", 3.0f);
        uikit::Show(upgradeVerifyPanel, false);
        return false;
    }
    // The record takes the level before the price goes, and both are written
    // at once: a quit during the build keeps the level paid for. Nothing
    // (a mission hearing of the spending) writes the level's file alone before.
    SaveManager::PartsHeld held(GameDataHandler::GetGameData());
    // Comes before the charge, so a refused upgrade costs nothing.
    if (!c->BeginUpgrade()) return false;
    upgrading = true;
    if (upgradePanel) {
        upgradePanel->alpha = 0.0f;
        upgradePanel->gameObject()->SetActive(true);
        engine::UITweens::Fade(upgradePanel.get(), 1.0f, 1.0f);
    }
    if (priceType == PriceType::HC)
        CashManager::AddHVCoin(-officeUpgradePrice);
    else
        CashManager::AddCash(-(float)officeUpgradePrice, true);
    GameSaver::SaveTrade();
    // The routine gets a reference it can test after the wait, as the controller may be gone by
    // then.
    StartCoroutine(UpgradeRoutine(engine::Ref<BaseUpgradeController>(c)));
    return true;
}

engine::Coroutine DecorationUpgradePanel::UpgradeRoutine(engine::Ref<BaseUpgradeController> controller) {
    co_await engine::WaitForSeconds(kWaitSeconds);
    if (controller) controller->FinishUpgrade();
    // Runs after the swap, when assets used only by the replaced level can be released.
    engine::Resources::UnloadUnusedAssets();
    // Cleared before ToGame is raised: if that hides the page, OnDisable must not finish the same
    // upgrade a second time.
    upgrading = false;
    // The callback captures the cover itself rather than the page, and tests it, since the fade
    // ends a second later.
    if (upgradePanel)
        engine::UITweens::Fade(upgradePanel.get(), 0.0f, 1.0f).OnComplete([g = upgradePanel] {
            if (g) g->gameObject()->SetActive(false);
        });
    if (EventManager::UIEvents.ToGame.IsSet()) EventManager::UIEvents.ToGame.Invoke();
}

void DecorationUpgradePanel::OnDisable() {
    for (auto& b : upgradeButtons) ShowComp(b, false);
    // Hidden mid-upgrade (the panel closed): the wait stops with the page, so
    // the swap already paid for is made now rather than lost.
    if (upgrading) {
        upgrading = false;
        if (BaseUpgradeController* c = baseUpgradeController.get()) c->FinishUpgrade();
    }
    if (upgradePanel) {
        upgradePanel->alpha = 0.0f;
        upgradePanel->gameObject()->SetActive(false);
    }
    uikit::Show(upgradeVerifyPanel, false);
    // Dropped last, because the pending swap above still needs the controller.
    baseUpgradeController = nullptr;
    baseUpgradeData.reset();
}

// ---- host panel --------------------------------------------------------------------------

void BaseDecorationPanel::ShowPage(int i, bool on) {
    // Out-of-range pages are ignored, so callers can move selectIndex without checking it first.
    if (i >= 0 && i < (int)allPanels.size()) uikit::Show(allPanels[(size_t)i], on);
}

// Unbinds first so that a second Init without a disable in between does not make each press fire
// twice.
void BaseDecorationPanel::Bind() {
    Unbind();
    if (officeDecorationButton) officeDecorationButton->onClick.Add(this, [this] { SelectArea(0); });
    if (caravanDecorationButton) caravanDecorationButton->onClick.Add(this, [this] { SelectArea(1); });
    if (upgradeButton) upgradeButton->onClick.Add(this, [this] { OpenUpgradePanel(); });
    if (decorationButton) decorationButton->onClick.Add(this, [this] { OpenDecorationPanel(); });
    if (backButton) backButton->onClick.Add(this, [this] { Back(); });
}

void BaseDecorationPanel::Unbind() {
    for (auto* b : {officeDecorationButton.get(), caravanDecorationButton.get(), upgradeButton.get(),
                    decorationButton.get(), backButton.get()})
        if (b) b->onClick.RemoveAll(this);
}

void BaseDecorationPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    // The pointer form of any_cast gives null for another type instead of throwing, so any data
    // may be passed in.
    if (auto p = std::any_cast<DecorationManager*>(&data)) decorationManager = *p;
    // The tablet's and computer's page opens the panel with no manager.
    if (!decorationManager && EventManager::DecorationManager.IsSet()) decorationManager = EventManager::DecorationManager();
    for (int i = 0; i < (int)allPanels.size(); ++i) ShowPage(i, i == 0);
    selectIndex = 0;
    selectAreaIndex = 0;
    // The first controller is the default, which by the list's order is the office; its area is
    // entered before the panel opens.
    currentController = upgradeControllers.empty() ? nullptr : upgradeControllers.front().get();
    currentDecorationArea = currentController ? currentController->GetDecorationArea() : nullptr;
    if (currentDecorationArea) currentDecorationArea->Enter();
    Bind();
    Open();
}

// Steps one page on, as Next does, and changes the area. The old area is left before the new one
// is entered, so their cameras are not on together.
void BaseDecorationPanel::SelectArea(int i) {
    if (i < 0 || i >= (int)upgradeControllers.size() || !upgradeControllers[(size_t)i]) return;
    ShowPage(selectIndex, false);
    selectIndex += 1;
    selectAreaIndex = i;
    currentController = upgradeControllers[(size_t)i].get();
    if (currentDecorationArea) currentDecorationArea->Exit();
    currentDecorationArea = currentController->GetDecorationArea();
    if (currentDecorationArea) currentDecorationArea->Enter();
    ShowPage(selectIndex, true);
}

void BaseDecorationPanel::OpenUpgradePanel() {
    if (!currentController || !upgradePanel) return;
    // The two slot pages and the upgrade page take turns: whichever is opened, the others are
    // turned off first.
    if (officeDecorationPanel) officeDecorationPanel->gameObject()->SetActive(false);
    if (caravanDecorationPanel) caravanDecorationPanel->gameObject()->SetActive(false);
    upgradePanel->Initialize(currentController.get());
    Next();
}

void BaseDecorationPanel::OpenDecorationPanel() {
    if (!currentController) return;
    if (upgradePanel) upgradePanel->gameObject()->SetActive(false);
    const int level = currentController->GetCurrentLevel();
    // Index 0 is the office and anything else the caravan. If the area is not of the expected
    // type, the cast gives null, and the page initializes with empty lists.
    if (selectAreaIndex != 0) {
        if (officeDecorationPanel) officeDecorationPanel->gameObject()->SetActive(false);
        if (caravanDecorationPanel) {
            caravanDecorationPanel->Initialize(dynamic_cast<CaravanDecorationArea*>(currentDecorationArea.get()), level);
            caravanDecorationPanel->gameObject()->SetActive(true);
        }
    } else {
        if (caravanDecorationPanel) caravanDecorationPanel->gameObject()->SetActive(false);
        if (officeDecorationPanel) {
            officeDecorationPanel->Initialize(dynamic_cast<OfficeDecorationArea*>(currentDecorationArea.get()), level);
            officeDecorationPanel->gameObject()->SetActive(true);
        }
    }
    Next();
}

void BaseDecorationPanel::Next() {
    ShowPage(selectIndex, false);
    selectIndex += 1;
    ShowPage(selectIndex, true);
}

// Goes back one page and tells the area, and closes the panel only from page 0. From page 2, two
// presses lead to the first page and the third closes.
void BaseDecorationPanel::Back() {
    if (selectIndex > 0) {
        ShowPage(selectIndex, false);
        selectIndex -= 1;
        ShowPage(selectIndex, true);
        if (currentDecorationArea) currentDecorationArea->Back();
        return;
    }
    if (currentDecorationArea) currentDecorationArea->Exit();
    Close();
}

void BaseDecorationPanel::Close() {
    if (TutorialRunning())
        if (TutorialManager* t = EventManager::TutorialManager()) t->SetTutorialDialoguePanel();
    if (EventManager::UIEvents.ToGame.IsSet()) EventManager::UIEvents.ToGame.Invoke();
    BaseUIPanel::Close();
}

// Back() leaves currentDecorationArea set after exiting it, so Exit can run twice for one closing
// and has to tolerate that. The page state is reset here so the panel starts again from page 0.
void BaseDecorationPanel::OnDisable() {
    if (currentDecorationArea) currentDecorationArea->Exit();
    currentController = nullptr;
    currentDecorationArea = nullptr;
    for (int i = 0; i < (int)allPanels.size(); ++i) ShowPage(i, i == 0);
    selectIndex = 0;
    selectAreaIndex = 0;
    Unbind();
}
