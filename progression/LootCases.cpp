/*
 * Draws, pays and shows case prizes, and counts the free bronze cases of a day. CasePurchasing
 * decides how a case is paid for and hands it to CaseContentOpener, which draws the prize before
 * the strip moves, so the animation only reveals a settled result. Currency is paid and saved at
 * that moment; a car waits until GetCaseReward hands it to CaseRewardGiver or SellNow turns it
 * into cash. CaseTimer keeps the daily count and reports it to CasePurchasing. Car names must be
 * resolved through ResolveCars before a car prize can be handed over.
 */
#include "progression/LootCases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarsData.h"
#include "model/save/GameManagerSave.h"
#include "base/helpers/HVFormat.h"
#include "base/helpers/HVUi.h"
#include "core/money/CashManager.h"
#include "core/remote/HV_RemoteConfig.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/time/TimerCore.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "online/MobileNotificationManager.h"
#include "progression/MissionManager.h"
#include "progression/RewardClaims.h"
#include "model/progression/TutorialManager.h"
#include "ui/widgets/UiKit.h"

// --- the asset ---

void from_json(const engine::Json& j, CaseData& v) {
    engine::json_detail::RequireObject(j, "CaseData");
    // A null leaves v as it was. An object replaces the lists, which are cleared before filling,
    // so reading twice does not pile up items.
    if (j.is_null()) return;
    v.caseName = j.value("caseName", std::string());
    v.CaseLocalizationKey = j.value("CaseLocalizationKey", std::string());
    v.casePurchaseAmount = j.value("casePurchaseAmount", 0);
    v.casePayMethodSprite = j.value("casePayMethodSprite", std::string());
    v.caseType = (CaseData::CaseType)std::clamp(j.value("caseType", 0), 0, 2);
    v.paymentMethod = (CaseData::PaymentMethod)std::clamp(j.value("paymentMethod", 0), 0, 1);
    v.caseSprite = j.value("caseSprite", std::string());
    v.totalChance = j.value("totalChance", 0.0f);
    v.caseItemList.caseItems.clear();
    if (auto list = j.find("caseItemList"); list != j.end() && list->is_object())
        if (auto items = list->find("caseItems"); items != list->end() && items->is_array())
            for (const auto& e : *items) {
                if (!e.is_object()) continue;
                CaseData::CaseItem it;
                it.itemSprite = e.value("itemSprite", std::string());
                it.itemName = e.value("itemName", std::string());
                // A negative chance becomes 0, so the running sum in PrizeAt cannot go down from
                // one item to the next.
                it.itemChance = std::max(0.0f, e.value("itemChance", 0.0f));
                // An item without caseItemType reads as 1, while the other enums here default to
                // 0. Numbers are clamped before the cast, so tier 9 is read as 5, the last entry
                // of TierName's table.
                it.caseItemType = (CaseData::CaseItemType)std::clamp(e.value("caseItemType", 1), 0, 1);
                it.caseItemTier = (CaseData::CaseItemTier)std::clamp(e.value("caseItemTier", 0), 0, 5);
                it.carName = e.value("carName", std::string());
                it.caseCurrencyItemType = (CaseData::CaseCurrencyItemType)std::clamp(e.value("caseCurrencyItemType", 0), 0, 1);
                it.amount = e.value("amount", 0);
                v.caseItemList.caseItems.push_back(std::move(it));
            }
    v.caseCurrencyItems.clear();
    if (auto list = j.find("caseCurrencyItems"); list != j.end() && list->is_array())
        for (const auto& e : *list) {
            if (!e.is_object()) continue;
            // The braces fill the item by position, so a change to the member order must be
            // followed here.
            v.caseCurrencyItems.push_back({e.value("itemValue", 0), e.value("itemPercentKey", std::string()),
                                           e.value("itemIcon", std::string()), e.value("backgroundIcon", std::string()),
                                           (CaseData::CaseCurrencyItemType)std::clamp(e.value("caseCurrencyItemType", 0), 0, 1)});
        }
    v.caseTierItems.clear();
    if (auto list = j.find("caseTierItems"); list != j.end() && list->is_array())
        for (const auto& e : *list) {
            if (!e.is_object()) continue;
            CaseData::CaseTierItem t{e.value("tierNameLocalizationKey", std::string()),
                                     e.value("tierPercentValue", std::string()), e.value("backgroundIcon", std::string()),
                                     {}};
            if (auto icons = e.find("itemIcons"); icons != e.end() && icons->is_array())
                for (const auto& i : *icons)
                    if (i.is_string()) t.itemIcons.push_back(i.get<std::string>());
            v.caseTierItems.push_back(std::move(t));
        }
}

// Returns the first item whose running sum reaches r. With chances 50, 30 and 20, r = 65 passes 50
// and stops at 80, which is index 1. If r lies above the whole sum, or the list is empty, there is
// no prize and the caller must handle that.
std::optional<int> CaseData::PrizeAt(float r) const {
    double sum = 0.0;
    const auto& items = caseItemList.caseItems;
    for (size_t i = 0; i < items.size(); ++i) {
        sum += items[i].itemChance;
        if (sum >= r) return (int)i;
    }
    return std::nullopt;
}

// The draw runs up to totalChance and not to a fixed 100, so the chances act as weights.
// totalChance has to match their sum: a larger total leaves a stretch at the top where PrizeAt
// finds nothing.
std::optional<int> CaseData::CalculateCaseItem() const {
    return PrizeAt(engine::Random::Range(0.0f, totalChance));
}

// Looks up the car of each car prize by name. Items that already have carData are left alone, so
// the call can be repeated.
void CaseData::ResolveCars(const CarsData& catalogue) {
    auto& items = caseItemList.caseItems;
    for (auto it = items.begin(); it != items.end();) {
        if (it->IsCarItemType() && !it->carData) {
            it->carData = catalogue.GetCarByName(it->carName);
            if (!it->carData) {
                engine::Debug::LogWarning("Case " + caseName + ": prize car \"" + it->carName +
                                          "\" is not in the catalogue and is left out");
                // The chance leaves the total together with the item, or draws could land beyond
                // the last one: taking 30 out of 50, 30 and 20 makes the range 0 to 70. It is read
                // before the erase, which destroys the item and returns the next one, hence no
                // step forward.
                totalChance -= it->itemChance;
                it = items.erase(it);
                continue;
            }
        }
        ++it;
    }
}

namespace loot_cases {

const char* const kCasePaths[3] = {"Cases/BronzeCase", "Cases/SilverCase", "Cases/GoldCase"};
const char* const kTutorialCasePath = "Cases/TutorialBronzeCase";

// Ties go to the even neighbour under the default rounding mode, so 1,253.75 gives 501.5 and
// rounds up to 502.
int SellPrice(float marketValue) {
    // Four tenths taken exactly (0.4 itself is not), so 1,251.25 gives 500.5 and rounds to 500.
    return (int)std::nearbyint((double)marketValue * 4.0 / 10.0);
}

// Gives a pointer into the loaded save, so a write through it changes the stored count directly;
// do not keep it after the save data is replaced. Null means no save or an unknown type, and
// callers treat that as owning none.
int* OwnedCounter(CaseData::CaseType type) {
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->gameManagerSave) return nullptr;
    auto& s = *data->gameManagerSave;
    switch (type) {
        case CaseData::CaseType::Random: return &s.randomCaseCount;
        case CaseData::CaseType::Currency: return &s.currencyCaseCount;
        case CaseData::CaseType::Car: return &s.carCaseCount;
    }
    return nullptr;
}

std::string CurrencyName(const CaseData::CaseItem& item) {
    if (item.IsCarItemType()) return "";
    return engine::Localization::Get(item.caseCurrencyItemType == CaseData::CaseCurrencyItemType::HvCoin ? "mm_hv_coin"
                                                                                                      : "mm_shop_money");
}

// Only the first {0} is replaced, and a name without it comes back unchanged. For a car
// CurrencyName is empty, so the mark just disappears.
std::string PrizeText(const CaseData::CaseItem& item) {
    std::string text = item.itemName;
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, CurrencyName(item));
    return text;
}

}  // namespace loot_cases

namespace {
// The table is indexed by the tier's number, so its order must follow the enum: 0 gives Low and 1
// gives VeryLow. The sprite lookup goes by these names.
const char* TierName(CaseData::CaseItemTier t) {
    static const char* const names[] = {"Low", "VeryLow", "Mid", "High", "Ultra", "AuctionUltra"};
    return names[std::clamp((int)t, 0, 5)];
}

engine::Color PrizeColour(const CaseData::CaseItem& item) {
    if (item.IsCarItemType()) return engine::Color(0.85f, 0.87f, 0.92f, 1);
    return item.caseCurrencyItemType == CaseData::CaseCurrencyItemType::HvCoin ? engine::Color(0.96f, 0.77f, 0.26f, 1)
                                                                              : engine::Color(0.30f, 0.78f, 0.45f, 1);
}

void SaveGameManager() {
    if (auto data = GameDataHandler::GetGameData()) SaveManager::SaveGameManagerData(*data);
}
}  // namespace

// --- the giver ---

void CaseRewardGiver::GiveCar(const std::shared_ptr<CarData>& car) {
    auto data = GameDataHandler::GetGameData();
    if (!car || !data || !data->officeData) return;
    // The car always goes into the saved list first: the office places the
    // list's cars when it can, and one it cannot place stays for a later load.
    if (!data->officeData->caseCarDatas) data->officeData->caseCarDatas = std::make_shared<CaseCarDataList>();
    // A copy is stored because the car passed in belongs to the case's prize list; a later change
    // to the player's car must not alter the prize.
    data->officeData->caseCarDatas->push_back(std::make_shared<CarData>(*car));
    if (!isGameScene) return;
    if (placeCaseCars && placeCaseCars()) {
        uikit::Toast(caseCarLocalizationKey, 3.0f);
        return;
    }
    engine::Debug::LogWarning("Case car " + car->GetName() + " waits in the office's list: no office in this scene");
}

// Makes no save call itself; GetReward makes it afterwards, together with the used case.
void CaseRewardGiver::GiveCurrency(int amount, CaseData::CaseCurrencyItemType type) {
    const bool coins = type == CaseData::CaseCurrencyItemType::HvCoin;
    if (coins)
        CashManager::AddHVCoinOnPurchase(amount);
    else
        CashManager::AddCash((float)amount, true);
    engine::Debug::Log("Case prize paid: " + std::to_string(amount) + (coins ? " HC" : " money"));
    CashManager::UpdateDisplayers();
    CashManager::UpdateHVCoinDisplayers();
}

// --- the opener ---

void CaseContentOpener::OpenCase(const std::shared_ptr<CaseData>& data, bool isFreeCase) {
    if (!data) return;
    // True means the case does not come out of the owned count, because it was just paid for, came
    // from an ad or was given by the tutorial. Scroll reads this.
    _isFreeCase = isFreeCase;
    if (center) center->SetActive(true);
    if (rewardUI) rewardUI->SetActive(false);
    // Drawn before the owned count is touched. If no prize is reached the opener hides itself, and
    // an owned case is still there, since only Scroll takes it.
    const auto index = data->CalculateCaseItem();
    engine::Haptics::Play(engine::HapticType::Light);
    if (!index) {
        engine::Debug::LogWarning("Case " + data->caseName + ": the draw reached no prize; nothing is opened");
        Hide();
        return;
    }
    Scroll(*data, *index);
}

void CaseContentOpener::FillSlot(size_t slot, const CaseData::CaseItem& item) {
    if (slot < sprites.size() && sprites[slot]) sprites[slot]->color = PrizeColour(item);
    if (slot < names.size() && names[slot]) names[slot]->text = loot_cases::PrizeText(item);
    if (slot < backGroundSprites.size() && backGroundSprites[slot])
        backGroundSprites[slot]->sprite = HVHelper::GetTierBackgroundSprite(TierName(item.caseItemTier));
}

void CaseContentOpener::Scroll(const CaseData& data, int index) {
    const auto& items = data.caseItemList.caseItems;
    // Held as a copy, so the prize stays the same even if the case's item list changes while the
    // strip rolls.
    currentReward = items[(size_t)index];
    if (contents) contents->anchoredPosition = {0.0f, contents->anchoredPosition.y};
    if (backBtn) backBtn->gameObject()->SetActive(false);
    rolling_ = false;
    const size_t slots = std::max({sprites.size(), names.size(), backGroundSprites.size()});
    // Random items fill the strip for show. The centre slot must be written after them, or the
    // random fill would cover the real prize. FillSlot skips whatever a shorter widget list lacks.
    for (size_t i = 0; i < slots; ++i) FillSlot(i, items[(size_t)engine::Random::Range(0, (int)items.size())]);
    FillSlot((size_t)CenterIndex, *currentReward);
    if (contentParent) contentParent->SetActive(true);

    // An opening is reported to analytics only when a tutorial manager is registered and its
    // tutorial is not running.
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* tm = EventManager::TutorialManager(); tm && !tm->isTutorial)
            GameAnalyticsEventManager::OnCaseOpened(data.caseName);

    // The case used up and a money or premium prize are one write of the money record.
    if (!_isFreeCase)
        if (int* owned = loot_cases::OwnedCounter(data.caseType)) *owned = std::max(0, *owned - 1);
    // Must follow the change of the count, because the save is made in there. The roll starts only
    // afterwards, so leaving during the animation does not cost the player a currency prize.
    GetReward(data);

    rolling_ = true;
    rollTime_ = 0.0f;
    // -1 marks a delay that is not running. Update starts resultIn_ when the roll ends, and
    // ShowRewardUI starts backIn_.
    resultIn_ = backIn_ = -1.0f;
    if (skipScrollAnimationBttn) skipScrollAnimationBttn->gameObject()->SetActive(true);
}

// Pays currency only, since a car waits for the player's choice. The save runs for a car too, as
// it also carries the used case or the price paid. The refresh then shows the new counts and which
// prices are still affordable.
void CaseContentOpener::GetReward(const CaseData&) {
    if (currentReward && !currentReward->IsCarItemType() && caseRewardGiver)
        caseRewardGiver->GiveCurrency(currentReward->amount, currentReward->caseCurrencyItemType);
    SaveGameManager();
    if (casePurchasing) casePurchasing->RefreshCaseData();
}

float CaseContentOpener::StripX() const { return contents ? contents->anchoredPosition.x : 0.0f; }

// Works through three stages, one branch per frame: the roll, the pause before the result, and the
// pause before the buttons appear.
void CaseContentOpener::Update() {
    // Unscaled time, so a slowed or stopped game clock does not hold up the reveal.
    const float dt = engine::Time::unscaledDeltaTime;
    if (rolling_) {
        rollTime_ = std::min(ScrollSpeed, rollTime_ + dt);
        // ScrollSpeed is used as a duration, so a larger value makes a slower roll. At t = 0.5 the
        // strip has already covered 1 - 0.0625 = 0.9375 of the way to TargetPosX and creeps over
        // the rest. rollTime_ is capped, so t ends at exactly 1.
        const float t = rollTime_ / ScrollSpeed;
        const float eased = 1.0f - std::pow(1.0f - t, 4.0f);  // quartic ease-out
        if (contents) contents->anchoredPosition = {TargetPosX * eased, contents->anchoredPosition.y};
        if (rollTime_ >= ScrollSpeed) {
            rolling_ = false;
            _isFreeCase = false;
            resultIn_ = RewardDelay;
        }
    } else if (resultIn_ >= 0.0f) {
        resultIn_ -= dt;
        if (resultIn_ < 0.0f) ShowRewardUI();
    } else if (backIn_ >= 0.0f) {
        backIn_ -= dt;
        if (backIn_ < 0.0f) {
            if (backBtn) backBtn->gameObject()->SetActive(true);
            // Only a car can be sold. The label uses the same SellPrice as SellNow, so the amount
            // shown is the amount paid; without carData the value counts as 0.
            if (currentReward && currentReward->IsCarItemType() && sellNowButton) {
                sellNowButton->gameObject()->SetActive(true);
                const float value = currentReward->carData ? currentReward->carData->marketValue : 0.0f;
                if (sellAmount) sellAmount->text = HVHelper::GetFormatWithDollar((float)loot_cases::SellPrice(value));
            }
        }
    }
}

// Jumps to where the roll would have ended and shows the result without RewardDelay. The prize was
// settled before the roll, so skipping cannot change it, and a press after the roll does nothing.
void CaseContentOpener::SkipScrollAnimation() {
    if (!rolling_) return;
    rolling_ = false;
    _isFreeCase = false;
    if (contents) contents->anchoredPosition = {TargetPosX, contents->anchoredPosition.y};
    if (skipScrollAnimationBttn) skipScrollAnimationBttn->gameObject()->SetActive(false);
    ShowRewardUI();
}

void CaseContentOpener::ShowRewardUI() {
    resultIn_ = -1.0f;
    if (!currentReward) return;
    if (skipScrollAnimationBttn) skipScrollAnimationBttn->gameObject()->SetActive(false);
    // Stays hidden until BackDelay has passed; Update then brings it up for a car, along with the
    // back button.
    if (sellNowButton) sellNowButton->gameObject()->SetActive(false);
    if (center) center->SetActive(false);
    if (rewardUI) rewardUI->SetActive(true);
    if (rewardImage) rewardImage->color = PrizeColour(*currentReward);
    EventManager::UIEvents.OnPlayConfettiParticles.Invoke();
    if (rewardImageBackground)
        rewardImageBackground->sprite = HVHelper::GetTierBackgroundSprite(TierName(currentReward->caseItemTier));
    if (rewardName) rewardName->text = loot_cases::PrizeText(*currentReward);
    backIn_ = BackDelay;
}

// Takes the prize. Currency was already paid in GetReward, so only a car needs work here: it goes
// into the office list, and the office and money records are both saved.
void CaseContentOpener::GetCaseReward() {
    if (currentReward && currentReward->IsCarItemType()) {
        if (sellNowButton) sellNowButton->gameObject()->SetActive(false);
        if (caseRewardGiver) caseRewardGiver->GiveCar(currentReward->carData);
        if (auto data = GameDataHandler::GetGameData()) {
            SaveManager::SaveOfficeData(*data);
            SaveManager::SaveGameManagerData(*data);
        }
        EventManager::UIEvents.OnSetMainMenuSavePanel.Invoke();
    }
    // Emptied so that a second press can neither give the car again nor sell it, as both paths
    // test currentReward first.
    currentReward.reset();
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* tm = EventManager::TutorialManager();
            tm && tm->TryAdvance(TutorialManager::Advance::CaseRewardTaken))
            tm->SetTutorialDialoguePanel();
    Hide();
}

// The other way to settle a car prize: the car does not enter the office list and its sale price
// is paid instead, so only the money record is saved.
void CaseContentOpener::SellNow() {
    if (!currentReward || !currentReward->IsCarItemType()) return;
    if (backBtn) backBtn->gameObject()->SetActive(false);
    const float value = currentReward->carData ? currentReward->carData->marketValue : 0.0f;
    CashManager::AddCash((float)loot_cases::SellPrice(value), true);
    SaveGameManager();
    if (casePurchasing) casePurchasing->RefreshCaseData();
    currentReward.reset();
    Hide();
}

void CaseContentOpener::Hide() {
    rolling_ = false;
    // With the roll and both delays off, Update does nothing if the object is shown again before
    // the next opening.
    resultIn_ = backIn_ = -1.0f;
    gameObject()->SetActive(false);
}

// --- the contents view ---

void CaseContentShower::ShowCaseContents(const CaseData& data) {
    if (contentPanelHeaderTxt) contentPanelHeaderTxt->text = engine::Localization::Get(data.CaseLocalizationKey);
    // Everything is hidden first, then only as many widgets are filled as both lists have. With 6
    // widgets and 4 tiers, two stay hidden instead of showing the previous case.
    for (auto& t : caseTierContents)
        if (t.root) t.root->SetActive(false);
    for (auto& c : caseCurrencyContents)
        if (c.root) c.root->SetActive(false);
    for (size_t i = 0; i < std::min(caseTierContents.size(), data.caseTierItems.size()); ++i) {
        auto& w = caseTierContents[i];
        const auto& item = data.caseTierItems[i];
        if (w.backgroundImage) w.backgroundImage->sprite = HVHelper::GetTierBackgroundSprite(item.backgroundIcon);
        if (w.tierPercentValueTxt) w.tierPercentValueTxt->text = item.tierPercentValue + "%";
        if (w.tierNameText) w.tierNameText->text = engine::Localization::Get(item.tierNameLocalizationKey);
        for (size_t k = 0; k < w.tierImages.size(); ++k)
            if (w.tierImages[k]) w.tierImages[k]->gameObject()->SetActive(k < item.itemIcons.size());
        if (w.root) w.root->SetActive(true);
    }
    for (size_t i = 0; i < std::min(caseCurrencyContents.size(), data.caseCurrencyItems.size()); ++i) {
        auto& w = caseCurrencyContents[i];
        const auto& item = data.caseCurrencyItems[i];
        if (w.tierNameText)
            w.tierNameText->text = item.caseCurrencyItemType == CaseData::CaseCurrencyItemType::HvCoin
                                       ? std::to_string(item.itemValue) + " HC"
                                       : HVHelper::GetFormatWithDollar((float)item.itemValue);
        if (w.tierPercentValueTxt) w.tierPercentValueTxt->text = item.itemPercentKey + "%";
        if (w.itemImage)
            w.itemImage->color = item.caseCurrencyItemType == CaseData::CaseCurrencyItemType::HvCoin
                                     ? engine::Color(0.96f, 0.77f, 0.26f, 1)
                                     : engine::Color(0.30f, 0.78f, 0.45f, 1);
        if (w.root) w.root->SetActive(true);
    }
    if (casePanel) casePanel->SetActive(true);
}

// --- the case section ---

void CasePurchasing::Awake() {
    // A second subscription would open two cases for one event, so setup runs once.
    if (_methodsSet) return;
    EventManager::UIEvents.OnOpenBronzeCaseByAd.Add(this, [this] { OpenBronzeCaseByAd(); });
    // Payment by slot: money for slot 0, HvCoin for slots 1 and 2. Buying and the price labels go
    // by this table, not by the asset's paymentMethod.
    _caseMethods = {CaseData::PaymentMethod::Money, CaseData::PaymentMethod::HvCoin, CaseData::PaymentMethod::HvCoin};
    _methodsSet = true;
}

void CasePurchasing::OnEnable() { RefreshCaseData(); }
void CasePurchasing::Start() { RefreshCaseData(); }

void CasePurchasing::ReadPrices() {
    // Prices are read once and kept. The flag is set before the source is chosen, so the fallback
    // prices are kept as well.
    if (_pricesRead) return;
    _pricesRead = true;
    if (auto* remote = engine::FindObjectOfType<HV_RemoteConfig>(); remote && remote->caseConfig) {
        const HC_CaseEconomy& prices = *remote->caseConfig;
        _casePrices = {prices.randomCaseAmount, prices.currencyCaseAmount, prices.carCaseAmount};
    } else {
        // Without the remote configuration a case is not free: the asset's own price holds.
        engine::Debug::LogWarning("Cases: no remote configuration; the case assets' prices are used");
        for (size_t i = 0; i < 3; ++i) _casePrices[i] = defaultCaseDatas[i] ? defaultCaseDatas[i]->casePurchaseAmount : 0;
    }
}

int CasePurchasing::Price(int slot) {
    ReadPrices();
    // A slot outside 0 to 2 gets the price of the nearest one.
    return _casePrices[(size_t)std::clamp(slot, 0, 2)];
}

void CasePurchasing::OnDestroy() { EventManager::UIEvents.OnOpenBronzeCaseByAd.RemoveAll(this); }

void CasePurchasing::RefreshCaseData() {
    // The payment table is filled in Awake, so a refresh before that has nothing to work with.
    if (!_methodsSet) return;
    ReadPrices();
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->gameManagerSave) return;
    const auto& s = *data->gameManagerSave;
    // Counts are in slot order: random, currency, car. BuyAndOpenCase finds its count by the
    // asset's caseType, so the assets must sit in the same order for the label to match what is
    // opened.
    _caseCounts = {s.randomCaseCount, s.currencyCaseCount, s.carCaseCount};
    for (size_t i = 0; i < 3; ++i) {
        const bool hc = _caseMethods[i] == CaseData::PaymentMethod::HvCoin;
        const bool affordable = hc ? CashManager::CheckHVCoin(_casePrices[i]) : CashManager::CheckCash((float)_casePrices[i]);
        // An owned case keeps the button usable when the price is out of reach, and the label then
        // offers to open it instead of naming the price.
        if (buyButtons[i]) buyButtons[i]->interactable = _caseCounts[i] > 0 || affordable;
        if (priceTexts[i])
            priceTexts[i]->text = _caseCounts[i] > 0 ? engine::Localization::Get("open_case")
                                  : hc              ? std::to_string(_casePrices[i]) + " HC"
                                                    : HVHelper::GetFormatWithDollar((float)_casePrices[i]);
        if (countTexts[i]) countTexts[i]->text = std::to_string(_caseCounts[i]);
    }
}

// Has to come before OpenCase, which hides the object again when the draw finds no prize; in the
// other order the opener would stay on screen.
void CasePurchasing::ShowOpener() {
    if (caseContentOpener) caseContentOpener->gameObject()->SetActive(true);
}

void CasePurchasing::BuyAndOpenCase(int slot) {
    if (slot < 0 || slot > 2 || !defaultCaseDatas[(size_t)slot] || !caseContentOpener) return;
    const auto& data = defaultCaseDatas[(size_t)slot];
    const int* owned = loot_cases::OwnedCounter(data->caseType);
    // Owned cases go first and cost nothing. The count is not lowered here: passing false leaves
    // that to the opener once the draw has succeeded.
    if (owned && *owned > 0) {
        ShowOpener();
        caseContentOpener->OpenCase(data, false);
        return;
    }
    const int price = Price(slot);
    if (_caseMethods[(size_t)slot] == CaseData::PaymentMethod::HvCoin) {
        if (!CashManager::CheckHVCoin(price)) return;
        // A negative amount takes the price. The opener is then told the case is free, so a case
        // paid for here does not reduce the owned count too.
        CashManager::AddHVCoinOnPurchase(-price);
    } else {
        if (!CashManager::CheckCash((float)price)) return;
        CashManager::AddCash((float)-price, true);
    }
    // The price goes out in the same write as the prize the opening pays.
    ShowOpener();
    caseContentOpener->OpenCase(data, true);
}

// No price is checked or taken: an owned case is used up if there is one, otherwise the case opens
// as free.
void CasePurchasing::BuyAndOpenCaseForTutorial(int slot) {
    if (slot < 0 || slot > 2 || !defaultCaseDatas[(size_t)slot] || !caseContentOpener) return;
    const auto& data = defaultCaseDatas[(size_t)slot];
    const int* owned = loot_cases::OwnedCounter(data->caseType);
    ShowOpener();
    caseContentOpener->OpenCase(data, !(owned && *owned > 0));
}

void CasePurchasing::OpenCaseContentShowerPanel(int slot) {
    if (slot < 0 || slot > 2 || !defaultCaseDatas[(size_t)slot] || !caseContentShower) return;
    caseContentShower->ShowCaseContents(*defaultCaseDatas[(size_t)slot]);
}

// Only asks for the ad. The case opens in OpenBronzeCaseByAd, through the event subscribed in
// Awake.
void CasePurchasing::WatchAdForBronzeCase() {
    if (auto* ads = MaxAdManager::Instance()) ads->ShowRewardedCase(0);
}

void CasePurchasing::OpenTutorialBronzeCase() {
    if (!caseContentOpener || !tutorialBronzeCaseData) return;
    // Shown like every other case: an opener left hidden pays the prize unseen
    // and never offers the take that moves the tutorial on.
    ShowOpener();
    caseContentOpener->OpenCase(tutorialBronzeCaseData, true);
}

void CasePurchasing::OpenBronzeCaseByAd() {
    // Checked before the daily count is touched, so a missing opener or case does not use up a
    // free opening.
    if (!caseContentOpener || !defaultCaseDatas[0]) return;
    // The free count is taken first, so the opening's write of the money
    // record carries it together with the prize.
    if (_caseTimer) _caseTimer->OpenBronzeCaseByAd();
    ShowOpener();
    caseContentOpener->OpenCase(defaultCaseDatas[0], true);
}

// At 0 the ad button is off and the countdown is visible; with free cases left it is the other way
// round.
void CasePurchasing::SetFreeBronzeCaseSection(int count) {
    if (freeBronzeCaseCountTxt) freeBronzeCaseCountTxt->text = std::to_string(count);
    if (bronzeCaseWatchAdButton) bronzeCaseWatchAdButton->interactable = count != 0;
    if (bronzeCaseTimeTxt) bronzeCaseTimeTxt->gameObject()->SetActive(count == 0);
}

void CasePurchasing::UpdateBronzeCaseTime(const std::string& text) {
    if (bronzeCaseTimeTxt) bronzeCaseTimeTxt->text = text;
}

void CasePurchasing::AddBronzeCaseMinutes() {
    if (_caseTimer) _caseTimer->ResetFreeBronzeCase();
}

// --- the free bronze cases ---

void CaseTimer::Awake() {
    maxBronzeCasePerDay = 2;
}

void CaseTimer::Start() {
    if (TimerCore* core = TimerCore::Instance(); core && core->isInitialized && reward_claims::Ready()) InitializeTimer();
    // Through this link CasePurchasing::OpenBronzeCaseByAd reaches the daily count.
    if (casePurchasing) casePurchasing->_caseTimer = engine::Ref<CaseTimer>(this);
}

void CaseTimer::OnEnable() {
    EventManager::CasePurchasing.Set(this, [this] { return casePurchasing.get(); });
    AddTimerElement();
}

void CaseTimer::OnDisable() {
    // Unlike FreeGifts, this stops receiving ticks while disabled. OnEnable joins again, and if
    // the cases had run out, the date test in UpdateTimer catches a midnight that passed in
    // between.
    RemoveTimerElement();
    EventManager::CasePurchasing.Clear(this);
}

void CaseTimer::OnDestroy() { RemoveTimerElement(); }

void CaseTimer::AddTimerElement() {
    if (TimerCore* core = TimerCore::Instance()) {
        if (!registered_) core->AddTimerElement(this);
        registered_ = true;
    }
}

void CaseTimer::RemoveTimerElement() {
    if (!registered_) return;
    if (TimerCore* core = TimerCore::Instance()) core->RemoveTimerElement(this);
    registered_ = false;
}

void CaseTimer::InitializeTimer() {
    initialized_ = true;
    if (TimerCore* core = TimerCore::Instance()) now = core->GetNow();
    if (auto last = reward_claims::ParseStamp(reward_claims::GetString(LAST_FREE_BRONZE_CASE_TIME))) {
        lastBronzeCaseTime = *last;
    } else {
        // Without a readable time the last case is dated to the day before, which makes the date
        // test below true and gives the full count.
        lastBronzeCaseTime = now.AddDays(-1);
        reward_claims::SetString(LAST_FREE_BRONZE_CASE_TIME, reward_claims::StampText(lastBronzeCaseTime));
    }
    // Calendar days are compared, not 24 hours: after a case at 23:50 the count is full again at
    // 00:10.
    if (now.Date() > lastBronzeCaseTime.Date()) {
        ResetFreeBronzeCaseTimer(maxBronzeCasePerDay);
        return;
    }
    // A saved count outside the daily range is pulled into it: with a maximum of 2, a stored 5 is
    // read as 2.
    currentBronzeCasePerDay = std::clamp(reward_claims::GetInt(BRONZE_CASE_FREE_COUNT, maxBronzeCasePerDay), 0,
                                         maxBronzeCasePerDay);
    ShowCountdown();
    if (currentBronzeCasePerDay <= 0) {
        availableBronzeCase = false;
        currentBronzeCasePerDay = 0;
        reward_claims::SetInt(BRONZE_CASE_FREE_COUNT, 0);
    } else {
        availableBronzeCase = true;
    }
    if (casePurchasing) casePurchasing->SetFreeBronzeCaseSection(currentBronzeCasePerDay);
}

// Leaves lastBronzeCaseTime alone, as it stands for the last opening and not for the last refill.
void CaseTimer::ResetFreeBronzeCaseTimer(int count) {
    availableBronzeCase = true;
    currentBronzeCasePerDay = count;
    reward_claims::SetInt(BRONZE_CASE_FREE_COUNT, count);
    if (casePurchasing) casePurchasing->SetFreeBronzeCaseSection(count);
}

void CaseTimer::ResetFreeBronzeCase() {
    ResetFreeBronzeCaseTimer(maxBronzeCasePerDay);
    reward_claims::Commit();
}

void CaseTimer::OpenBronzeCaseByAd() {
    // The event may come before the first tick. Without this the count would be lowered from a
    // value not yet loaded, and the opening stamped with a time not yet set.
    if (!initialized_) InitializeTimer();
    lastBronzeCaseTime = now;
    reward_claims::SetString(LAST_FREE_BRONZE_CASE_TIME, reward_claims::StampText(now));
    // With 2 a day, the first opening leaves 1 and the second leaves 0, which clears
    // availableBronzeCase and lets UpdateTimer run the countdown and watch for the next day.
    currentBronzeCasePerDay = std::clamp(currentBronzeCasePerDay - 1, 0, maxBronzeCasePerDay);
    reward_claims::SetInt(BRONZE_CASE_FREE_COUNT, currentBronzeCasePerDay);
    if (currentBronzeCasePerDay <= 0) availableBronzeCase = false;
    ShowCountdown();
    if (casePurchasing) casePurchasing->SetFreeBronzeCaseSection(currentBronzeCasePerDay);
    SetCaseNotification(CaseData::CaseType::Random);
}

void CaseTimer::ShowCountdown() {
    // The wait ends at midnight, so the time is taken to the start of the next day: at 21:30 that
    // is 9000 seconds.
    countdown_ = MissionTimer::CountdownText(now.SecondsUntil(now.Date().AddDays(1)));
    if (casePurchasing) casePurchasing->UpdateBronzeCaseTime(countdown_);
}

void CaseTimer::UpdateTimer(DateTime value) {
    if (!initialized_) {
        if (!reward_claims::Ready()) return;
        now = value;
        InitializeTimer();
    }
    now = value;
    // Ticks do work only once the free cases are used up, since the countdown text is hidden until
    // then.
    if (availableBronzeCase) return;
    if (now.Date() > lastBronzeCaseTime.Date()) {
        ResetFreeBronzeCaseTimer(maxBronzeCasePerDay);
        return;
    }
    ShowCountdown();
}

// Plans a reminder for the coming midnight, with a separate notification id for each case type.
// The delay is noted in lastReminderDelay even when there is no notification manager to receive
// it.
void CaseTimer::SetCaseNotification(CaseData::CaseType type) {
    const double delay = now.SecondsUntil(now.Date().AddDays(1));
    if (delay <= 0.0) return;
    lastReminderDelay = delay;
    const NotificationType id = type == CaseData::CaseType::Random     ? NotificationType::BronzeCase
                                : type == CaseData::CaseType::Currency ? NotificationType::SilverCase
                                                                       : NotificationType::GoldCase;
    if (auto* n = MobileNotificationManager::Instance()) n->SetNotification(id, delay);
}
