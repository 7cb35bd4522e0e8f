#pragma once
// Loot cases: the case assets with their weighted prizes, the opener with its
// rolling strip of prize pictures, the giver of a won prize, the contents
// view, the shop's case section and the timer of the free bronze cases.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "base/save/DateTime.h"
#include "core/time/ITimerElement.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

class CarsData;

struct CaseData {
    enum class CaseType : int { Random = 0, Car = 1, Currency = 2 };
    enum class CaseItemType : int { Car = 0, Currency = 1 };
    enum class CaseCurrencyItemType : int { Money = 0, HvCoin = 1 };
    enum class CaseItemTier : int { Low = 0, VeryLow = 1, Mid = 2, High = 3, Ultra = 4, AuctionUltra = 5 };
    enum class PaymentMethod : int { Money = 0, HvCoin = 1 };

    struct CaseItem {
        std::string itemSprite;
        std::string itemName;  // {0} takes the localised currency name
        float itemChance = 0.0f;
        CaseItemType caseItemType = CaseItemType::Currency;
        CaseItemTier caseItemTier = CaseItemTier::Low;
        std::string carName;  // catalogue name of a car prize
        std::shared_ptr<CarData> carData;
        CaseCurrencyItemType caseCurrencyItemType = CaseCurrencyItemType::Money;
        int amount = 0;
        bool IsCarItemType() const { return caseItemType == CaseItemType::Car; }
    };
    struct CaseItemList {
        std::vector<CaseItem> caseItems;
    };
    struct CaseCurrencyItem {
        int itemValue = 0;
        std::string itemPercentKey;
        std::string itemIcon, backgroundIcon;
        CaseCurrencyItemType caseCurrencyItemType = CaseCurrencyItemType::Money;
    };
    struct CaseTierItem {
        std::string tierNameLocalizationKey;
        std::string tierPercentValue;
        std::string backgroundIcon;
        std::vector<std::string> itemIcons;
    };

    std::string caseName;
    std::string CaseLocalizationKey;
    int casePurchaseAmount = 0;
    std::string casePayMethodSprite;
    CaseType caseType = CaseType::Random;
    PaymentMethod paymentMethod = PaymentMethod::Money;
    std::string caseSprite;
    CaseItemList caseItemList;
    float totalChance = 0.0f;
    std::vector<CaseCurrencyItem> caseCurrencyItems;
    std::vector<CaseTierItem> caseTierItems;

    // The prize whose running sum of chances first reaches r (the earlier on
    // a tie); none when no prize reaches it.
    std::optional<int> PrizeAt(float r) const;
    // A uniform draw in [0, totalChance].
    std::optional<int> CalculateCaseItem() const;
    // Car prizes take their record from the catalogue by name; a name the
    // catalogue lacks drops the prize (logged) and its chance with it.
    void ResolveCars(const CarsData& catalogue);
};
void from_json(const engine::Json& j, CaseData& v);

namespace loot_cases {
// Asset paths of the three cases by shop slot (bronze, silver, gold) and the tutorial's.
extern const char* const kCasePaths[3];
extern const char* const kTutorialCasePath;
// A won car sold on the spot: 40 % of its market value, halves to even.
int SellPrice(float marketValue);
// The counter that an opening of this kind uses up.
int* OwnedCounter(CaseData::CaseType type);
// "mm_hv_coin", "mm_shop_money" or empty.
std::string CurrencyName(const CaseData::CaseItem& item);
std::string PrizeText(const CaseData::CaseItem& item);
}  // namespace loot_cases

// Hands a won prize to the player.
class CaseRewardGiver : public engine::MonoBehaviour {
public:
    bool isGameScene = false;
    std::string caseCarLocalizationKey = "vehicle_case_delivered";
    // The game scene's office placing the saved case cars now; false when it
    // could not (no office): the car then waits in the saved list.
    std::function<bool()> placeCaseCars;

    void GiveCar(const std::shared_ptr<CarData>& car);
    void GiveCurrency(int amount, CaseData::CaseCurrencyItemType type);
};

class CasePurchasing;

class CaseContentOpener : public engine::MonoBehaviour {
public:
    static constexpr float ScrollSpeed = 8.0f;
    static constexpr int CenterIndex = 44;
    static constexpr float TargetPosX = -13090.0f;
    static constexpr float RewardDelay = 0.3f;
    static constexpr float BackDelay = 2.0f;

    engine::Ref<CasePurchasing> casePurchasing;
    engine::Ref<engine::RectTransform> contents;
    engine::Ref<engine::GameObject> contentParent, center, rewardUI;
    engine::Ref<engine::Button> sellNowButton, skipScrollAnimationBttn, backBtn;
    std::vector<engine::Ref<engine::Image>> sprites, backGroundSprites;
    std::vector<engine::Ref<engine::Text>> names;
    engine::Ref<engine::Image> rewardImage, rewardImageBackground;
    engine::Ref<engine::Text> rewardName, sellAmount;
    engine::Ref<CaseRewardGiver> caseRewardGiver;

    void OpenCase(const std::shared_ptr<CaseData>& data, bool isFreeCase);
    void SkipScrollAnimation();
    void GetCaseReward();
    void SellNow();

    bool IsRolling() const { return rolling_; }
    const std::optional<CaseData::CaseItem>& CurrentReward() const { return currentReward; }
    float StripX() const;

    void Update() override;

private:
    void Scroll(const CaseData& data, int index);
    void FillSlot(size_t slot, const CaseData::CaseItem& item);
    void GetReward(const CaseData& data);
    void ShowRewardUI();
    void Hide();

    bool _isFreeCase = false;
    std::optional<CaseData::CaseItem> currentReward;
    bool rolling_ = false;
    float rollTime_ = 0.0f;
    float resultIn_ = -1.0f;  // real seconds until the result shows
    float backIn_ = -1.0f;    // real seconds until the back and sell buttons show
};

// The contents view: the tiers and currency prizes of a case.
class CaseContentShower : public engine::MonoBehaviour {
public:
    struct TierContent {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> tierNameText, tierPercentValueTxt;
        engine::Ref<engine::Image> backgroundImage;
        std::vector<engine::Ref<engine::Image>> tierImages;
    };
    struct CurrencyContent {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> backgroundImage, itemImage;
        engine::Ref<engine::Text> tierNameText, tierPercentValueTxt;
    };
    engine::Ref<engine::GameObject> casePanel;
    engine::Ref<engine::Text> contentPanelHeaderTxt;
    std::vector<TierContent> caseTierContents;
    std::vector<CurrencyContent> caseCurrencyContents;

    void ShowCaseContents(const CaseData& data);
};

class CaseTimer;

// The shop's case section.
class CasePurchasing : public engine::MonoBehaviour {
public:
    engine::Ref<CaseContentShower> caseContentShower;
    engine::Ref<CaseContentOpener> caseContentOpener;
    engine::Ref<engine::Button> bronzeCaseWatchAdButton;
    std::array<engine::Ref<engine::Button>, 3> buyButtons;  // bronze, silver, gold
    std::array<engine::Ref<engine::Text>, 3> priceTexts;
    std::array<engine::Ref<engine::Text>, 3> countTexts;  // owned counts
    engine::Ref<engine::Text> bronzeCaseTimeTxt, freeBronzeCaseCountTxt;
    std::array<std::shared_ptr<CaseData>, 3> defaultCaseDatas;
    std::shared_ptr<CaseData> tutorialBronzeCaseData;
    engine::Ref<CaseTimer> _caseTimer;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void RefreshCaseData();
    void BuyAndOpenCase(int slot);
    void BuyAndOpenCaseForTutorial(int slot);
    void OpenCaseContentShowerPanel(int slot);
    void WatchAdForBronzeCase();
    void OpenTutorialBronzeCase();
    void OpenBronzeCaseByAd();
    void SetFreeBronzeCaseSection(int count);
    void UpdateBronzeCaseTime(const std::string& text);
    void AddBronzeCaseMinutes();

    // Read once, at first use: the remote configuration's, else the asset's.
    int Price(int slot);
    CaseData::PaymentMethod Method(int slot) const { return _caseMethods[(size_t)slot]; }

private:
    void ShowOpener();
    void ReadPrices();
    std::array<CaseData::PaymentMethod, 3> _caseMethods{};
    bool _pricesRead = false;
    std::array<int, 3> _casePrices{};
    std::array<int, 3> _caseCounts{};
    bool _methodsSet = false;
};

// Two free bronze cases a real-time day by ad, refilled at 00:00 UTC.
class CaseTimer : public engine::MonoBehaviour, public ITimerElement {
public:
    static constexpr const char* LAST_FREE_BRONZE_CASE_TIME = "LastBronzeCaseWatchAdTime";
    static constexpr const char* BRONZE_CASE_FREE_COUNT = "BronzeCaseFreeCount";

    engine::Ref<CasePurchasing> casePurchasing;
    int maxBronzeCasePerDay = 2;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitializeTimer() override;
    void SetNow(DateTime value) override { now = value; }
    void UpdateTimer(DateTime value) override;
    void AddTimerElement() override;
    void RemoveTimerElement() override;

    void OpenBronzeCaseByAd();
    void ResetFreeBronzeCase();
    int FreeCount() const { return currentBronzeCasePerDay; }
    bool Available() const { return availableBronzeCase; }
    const std::string& CountdownText() const { return countdown_; }
    // When the bronze-case reminder was last set (seconds ahead), for tests.
    double lastReminderDelay = -1.0;

private:
    void ResetFreeBronzeCaseTimer(int count);
    void ShowCountdown();
    void SetCaseNotification(CaseData::CaseType type);

    DateTime now, lastBronzeCaseTime;
    bool availableBronzeCase = false;
    int currentBronzeCasePerDay = 0;
    bool initialized_ = false;
    bool registered_ = false;
    std::string countdown_;
};
