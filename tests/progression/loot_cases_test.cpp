// Loot cases: the weighted draw, the case assets, the opener's payments and
// their writes, the shop's case slots, the free bronze cases by real-time day
// and the two rewarded-ad rewards of the shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/hub/HubNotices.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "model/save/GameManagerSave.h"
#include "core/money/CashCalls.h"
#include "core/remote/HV_RemoteConfig.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/time/TimerCore.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/office/OfficeSaveData.h"
#include "progression/LootCases.h"
#include "progression/ShopAdRewards.h"
#include "support/ProcessState.h"
#include "ui/widgets/UiKit.h"

namespace {

// The chance is a weight and need not be part of 100: OneCase adds up the weights of whatever
// prizes it is given.
CaseData::CaseItem Money(int amount, float chance) {
    CaseData::CaseItem i;
    i.itemName = std::to_string(amount) + " {0}";
    i.itemChance = chance;
    i.caseItemType = CaseData::CaseItemType::Currency;
    i.caseCurrencyItemType = CaseData::CaseCurrencyItemType::Money;
    i.amount = amount;
    return i;
}

// The car record is attached directly and carName stays empty, so a case built with this prize can
// be opened without ResolveCars. Brand and model are what GetName joins into the "Tofask Varto"
// expected further down.
CaseData::CaseItem Car(float marketValue, float chance) {
    CaseData::CaseItem i;
    i.itemName = "Prize Car";
    i.itemChance = chance;
    i.caseItemType = CaseData::CaseItemType::Car;
    i.carData = std::make_shared<CarData>();
    i.carData->brand = "Tofask";
    i.carData->model = "Varto";
    i.carData->marketValue = marketValue;
    return i;
}

// Builds a case whose totalChance matches its prizes. The weights must be summed before the list
// is moved into the case, because the moved-from vector can no longer be relied on to hold them.
std::shared_ptr<CaseData> OneCase(CaseData::CaseType type, std::vector<CaseData::CaseItem> items) {
    auto c = std::make_shared<CaseData>();
    c->caseName = "Test";
    c->caseType = type;
    for (auto& i : items) c->totalChance += i.itemChance;
    c->caseItemList.caseItems = std::move(items);
    return c;
}

// With weights 50, 30 and 20 the running sums are 50, 80 and 100. A draw equal to a sum belongs to
// that prize, so 50.0 gives prize 0 and 50.01 gives prize 1. A draw of 100.5 passes the last sum
// and gives no prize at all, not the last one.
TEST(CaseDraw, TheFirstRunningSumToReachTheDrawWins) {
    auto c = OneCase(CaseData::CaseType::Random, {Money(1, 50), Money(2, 30), Money(3, 20)});
    const struct {
        float r;
        std::optional<int> prize;
    } cases[] = {{0.0f, 0}, {50.0f, 0}, {50.01f, 1}, {80.0f, 1}, {80.5f, 2}, {100.0f, 2}, {100.5f, std::nullopt}};
    for (const auto& k : cases) EXPECT_EQ(c->PrizeAt(k.r), k.prize) << "r = " << k.r;
}

// The last digit matters on exact halves: 1251.25 x 0.4 is 500.5 and goes down to 500, while
// 1253.75 x 0.4 is 501.5 and goes up to 502. Plain rounding up would pay 501 for the first, and
// truncation would pay 501 for the second.
TEST(CaseDraw, AWonCarSoldOnTheSpotFetchesFourTenthsHalvesToEven) {
    const struct {
        float value;
        int paid;
    } cases[] = {{12345.0f, 4938}, {1250.0f, 500}, {1251.25f, 500}, {1253.75f, 502}, {0.0f, 0}};
    for (const auto& k : cases) EXPECT_EQ(loot_cases::SellPrice(k.value), k.paid) << k.value;
}

// Gives each test a fresh save directory, a record with 1,000 money, a clock set by hand and an
// opener with its reward giver on one object. Tests compare three views of the state: the live
// cash, the record in memory and the record read back through OnDisk.
class LootCases : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        dir = carlot::test::FreshDataDir("carlot_cases");
        engine::Application::SetPersistentDataPath(dir.string());
        data = std::make_shared<GameData>();
        // Money is held both in the record and in CashManager. The two start from the same 1,000,
        // since the tests check the live figure and the written one against each other.
        data->gameManagerSave->cash = 1000;
        GameDataHandler::SetGameData(data);
        CashManager::InitCash(1000.0f);
        core = engine::CreateGameObject("TimerCore")->AddComponent<TimerCore>();
        // The clock is fixed at 10:00 on 10 March 2026, so day changes and countdowns depend on
        // the times a test assigns and not on the day it is run.
        core->now = *DateTime::FromParts(2026, 3, 10, 10, 0, 0);
        core->isInitialized = true;
        auto* go = uikit::Node("Opener", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
        opener = go->AddComponent<CaseContentOpener>();
        // The strip is a child of the opener's node; its horizontal position is what the roll
        // moves and what StripX is checked against.
        opener->contents = engine::Ref<engine::RectTransform>(
            uikit::Node("Strip", go->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100})->GetComponent<engine::RectTransform>());
        giver = go->AddComponent<CaseRewardGiver>();
        opener->caseRewardGiver = engine::Ref<CaseRewardGiver>(giver);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Advances the engine in frames of 0.05 seconds, about 20 for one second. The time is a
    // running float sum, so the end can be a frame off; checks on the roll leave a margin for
    // that.
    static void Play(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) engine::Runtime::Current().StepFrames(1, 0.05f);
    }
    // The money record as the disk holds it.
    static GameManagerSave OnDisk() {
        // Reads the save back from disk on each call, so a change made in memory but not yet
        // written does not show. The record is returned by value and outlives the loaded data; a
        // load that yields no data gives a default record.
        auto loaded = SaveManager::LoadSaveFiles().data;
        return loaded ? *loaded->gameManagerSave : GameManagerSave{};
    }

    std::filesystem::path dir;
    std::shared_ptr<GameData> data;
    TimerCore* core = nullptr;
    CaseContentOpener* opener = nullptr;
    CaseRewardGiver* giver = nullptr;
};

TEST_F(LootCases, TheShippedCasesDrawFromTheirOwnPrizesAndTheirCarsAreInTheCatalogue) {
    auto catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    ASSERT_TRUE(catalogue);
    // The kinds stand in the slot order of kCasePaths: random, currency, car. The shop section
    // below uses the same order for its buttons, prices and default cases.
    const CaseData::CaseType kinds[3] = {CaseData::CaseType::Random, CaseData::CaseType::Currency,
                                          CaseData::CaseType::Car};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(loot_cases::kCasePaths[slot]);
        auto asset = engine::Resources::Load<CaseData>(loot_cases::kCasePaths[slot]);
        ASSERT_TRUE(asset);
        // ResolveCars can remove prizes and lower totalChance, so it is run on a copy and the
        // loaded asset keeps its own list.
        CaseData c = *asset;
        EXPECT_EQ(c.caseType, kinds[slot]);
        const size_t before = c.caseItemList.caseItems.size();
        c.ResolveCars(*catalogue);
        EXPECT_EQ(c.caseItemList.caseItems.size(), before);  // every prize car is sold in the game
        float sum = 0;
        for (const auto& i : c.caseItemList.caseItems) {
            sum += i.itemChance;
            if (i.IsCarItemType()) {
                EXPECT_TRUE(i.carData && i.carData->marketValue > 0) << i.carName;
            }
        }
        // The total has to equal the sum of the weights. With a larger total a draw could land
        // past the last prize and open nothing; with a smaller one the prizes at the end would
        // lose part of their chance.
        EXPECT_FLOAT_EQ(sum, c.totalChance);
        EXPECT_FALSE(c.caseTierItems.empty() && c.caseCurrencyItems.empty());
    }
    // A prize car the catalogue lacks is left out with its chance.
    auto c = OneCase(CaseData::CaseType::Car, {Money(5, 40), Car(1000, 60)});
    // Without a car record and with a name the catalogue does not hold, the prize cannot be
    // resolved. Its weight of 60 must go with it, taking the total from 100 to 40, or draws
    // between 40 and 100 would find no prize.
    c->caseItemList.caseItems[1].carData.reset();
    c->caseItemList.caseItems[1].carName = "No Such Car";
    c->ResolveCars(*catalogue);
    EXPECT_EQ(c->caseItemList.caseItems.size(), 1u);
    EXPECT_FLOAT_EQ(c->totalChance, 40.0f);
}

TEST_F(LootCases, OwnedBoughtAndFreeOpeningsAndTheMoneyPaidBeforeTheRollEnds) {
    // isFree means that the opening uses up no owned case, whether it was paid for or granted.
    // That is why the bought case leaves the count at 3, and why the ad's case works with a count
    // of 0 without going below it.
    const struct {
        const char* name;
        bool isFree;
        int owned, ownedAfter;
    } cases[] = {{"owned bronze", false, 3, 2}, {"bought on the spot", true, 3, 3}, {"granted by an ad", true, 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        data->gameManagerSave->randomCaseCount = k.owned;
        // Cash carries over from one round to the next, 1,000 then 1,700 then 2,400, so each round
        // is measured from its own starting figure.
        const float cash = CashManager::cash->cash;
        // GetCaseReward at the end of a round hides the opener, so it has to be made active again
        // before the next opening.
        opener->gameObject()->SetActive(true);
        // A single prize makes the result certain whatever the random draw is.
        opener->OpenCase(OneCase(CaseData::CaseType::Random, {Money(700, 1)}), k.isFree);
        EXPECT_TRUE(opener->IsRolling());
        // Paid and written before the strip has stopped.
        EXPECT_FLOAT_EQ(CashManager::cash->cash, cash + 700);
        // The used-up case and the prize money are expected on disk together while the strip is
        // still rolling. If the game closes during the roll, the player neither loses the prize
        // nor gets the case back.
        EXPECT_EQ(OnDisk().randomCaseCount, k.ownedAfter);
        EXPECT_EQ(OnDisk().cash, (int)(cash + 700));
        Play(2.0f);
        // The strip travels towards negative x. Two seconds in it must be past -1000, which shows
        // that the frames move it and that the later jump to TargetPosX comes from the skip.
        EXPECT_LT(opener->StripX(), -1000.0f);
        opener->SkipScrollAnimation();
        EXPECT_FALSE(opener->IsRolling());
        EXPECT_FLOAT_EQ(opener->StripX(), CaseContentOpener::TargetPosX);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, cash + 700);  // skipping pays nothing more
        EXPECT_EQ(data->gameManagerSave->randomCaseCount, k.ownedAfter);
        opener->GetCaseReward();
        EXPECT_FALSE(opener->gameObject()->activeSelf());
    }
}

// Seven steps of one second must all find the strip rolling and further left than before, the
// first one measured from 0. Another 1.5 seconds reach 8.5, half a second beyond the eight-second
// roll, so a frame more or less does not decide the result.
TEST_F(LootCases, TheRollRunsEightSecondsToTheMarkerThenShowsTheResult) {
    opener->gameObject()->SetActive(true);
    opener->OpenCase(OneCase(CaseData::CaseType::Random, {Money(5, 1)}), true);
    float last = 0;
    for (int step = 0; step < 7; ++step) {
        Play(1.0f);
        EXPECT_TRUE(opener->IsRolling()) << step;
        EXPECT_LT(opener->StripX(), last);  // always onwards, slowing down
        last = opener->StripX();
    }
    Play(1.5f);
    EXPECT_FALSE(opener->IsRolling());
    EXPECT_FLOAT_EQ(opener->StripX(), CaseContentOpener::TargetPosX);
}

TEST_F(LootCases, AWonCarIsTakenIntoTheCaseCarListOrSoldForFortyPercent) {
    data->gameManagerSave->carCaseCount = 1;
    opener->gameObject()->SetActive(true);
    opener->OpenCase(OneCase(CaseData::CaseType::Car, {Car(12345, 1)}), false);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000.0f);  // a car waits for take or sell
    EXPECT_EQ(OnDisk().carCaseCount, 0);
    opener->SkipScrollAnimation();
    opener->SellNow();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000.0f + 4938);
    EXPECT_EQ(OnDisk().cash, 1000 + 4938);
    EXPECT_TRUE(data->officeData->caseCarDatas->empty());

    opener->gameObject()->SetActive(true);
    opener->OpenCase(OneCase(CaseData::CaseType::Car, {Car(12345, 1)}), true);
    opener->SkipScrollAnimation();
    opener->GetCaseReward();
    ASSERT_EQ(data->officeData->caseCarDatas->size(), 1u);
    EXPECT_EQ((*data->officeData->caseCarDatas)[0]->GetName(), "Tofask Varto");
    // Taking the car must write the office data too. The car list is therefore checked in a fresh
    // load as well as in memory.
    auto loaded = SaveManager::LoadSaveFiles().data;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->officeData->caseCarDatas->size(), 1u);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000.0f + 4938);
}

TEST_F(LootCases, AGameSceneCarWithoutAnOfficeStaysInTheSavedListWithoutTheToast) {
    std::vector<std::string> toasts;
    EventManager::NewNotification = [&](std::string text, float) { toasts.push_back(text); };
    // With the game scene flag set and no placeCaseCars callback, the car has nowhere to be
    // placed. It stays in the saved list, and no delivery is announced.
    giver->isGameScene = true;
    giver->GiveCar(Car(5000, 1).carData);
    EXPECT_EQ(data->officeData->caseCarDatas->size(), 1u);
    EXPECT_TRUE(toasts.empty());
    int placed = 0;
    // The callback plays the part of an office: it empties the list and returns true to report the
    // cars as placed, after which the toast is expected. The car left over from the first call is
    // still in the list here, so placed counts calls and not cars.
    giver->placeCaseCars = [&] {
        ++placed;
        data->officeData->caseCarDatas->clear();
        return true;
    };
    giver->GiveCar(Car(5000, 1).carData);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(toasts, std::vector<std::string>{engine::Localization::Get("vehicle_case_delivered")});
}

TEST_F(LootCases, ADrawThatReachesNoPrizeOpensAndUsesUpNothing) {
    data->gameManagerSave->randomCaseCount = 2;
    auto c = OneCase(CaseData::CaseType::Random, {Money(5, 10)});
    // The only weight is 10, so a draw up to a billion reaches it about once in a hundred million.
    // The opener must then stop before it uses the owned case, pays or starts the roll.
    c->totalChance = 1e9f;  // the draw lands past every prize
    opener->gameObject()->SetActive(true);
    opener->OpenCase(c, false);
    EXPECT_FALSE(opener->IsRolling());
    EXPECT_EQ(data->gameManagerSave->randomCaseCount, 2);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000.0f);
}

// --- the shop's case section ---

class CaseSection : public LootCases {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the section is wired to the opener and reads
        // the save data it creates.
        LootCases::SetUp();
        // The section's prices come from the remote configuration, so this component has to exist
        // before a test asks for a price.
        engine::CreateGameObject("RemoteConfig")->AddComponent<HV_RemoteConfig>();
        auto* go = engine::CreateGameObject("Section");
        section = go->AddComponent<CasePurchasing>();
        for (int i = 0; i < 3; ++i) {
            buttons[i] = engine::CreateGameObject("Buy")->AddComponent<engine::Button>();
            prices[i] = engine::CreateGameObject("Price")->AddComponent<engine::Text>();
            section->buyButtons[(size_t)i] = engine::Ref<engine::Button>(buttons[i]);
            section->priceTexts[(size_t)i] = engine::Ref<engine::Text>(prices[i]);
        }
        section->defaultCaseDatas = {OneCase(CaseData::CaseType::Random, {Money(1, 1)}),
                                     OneCase(CaseData::CaseType::Currency, {Money(1, 1)}),
                                     OneCase(CaseData::CaseType::Car, {Money(1, 1)})};
        // Section and opener refer to each other, so both links are set.
        section->caseContentOpener = engine::Ref<CaseContentOpener>(opener);
        opener->casePurchasing = engine::Ref<CasePurchasing>(section);
        // The opener starts hidden, so a test that finds it active knows that the opening call
        // showed it.
        opener->gameObject()->SetActive(false);
    }
    CasePurchasing* section = nullptr;
    engine::Button* buttons[3] = {};
    engine::Text* prices[3] = {};
};

TEST_F(CaseSection, OwnedCasesOpenFreeAndOthersArePaidAtTheConfiguredPrice) {
    // The prices of the shipped remote configuration.
    EXPECT_EQ(section->Price(0), 25000);
    EXPECT_EQ(section->Price(1), 60);
    EXPECT_EQ(section->Price(2), 150);

    // Owning a case takes precedence over its price: slot 1 offers to open and uses one of the
    // three owned cases, while the 100 premium stays untouched even though it would cover the
    // price of 60.
    data->gameManagerSave->currencyCaseCount = 3;
    data->gameManagerSave->hvCoin = 100;
    // Labels and buttons are brought up to date by this call, which is why the test repeats it
    // after each change to the balances.
    section->RefreshCaseData();
    EXPECT_EQ(prices[1]->text, engine::Localization::Get("open_case"));
    EXPECT_TRUE(buttons[1]->interactable);
    EXPECT_EQ(prices[2]->text, "150 HC");
    EXPECT_FALSE(buttons[2]->interactable);  // 100 premium does not cover 150
    EXPECT_FALSE(buttons[0]->interactable);  // 1,000 money does not cover 25,000
    section->BuyAndOpenCase(1);
    EXPECT_EQ(data->gameManagerSave->currencyCaseCount, 2);
    EXPECT_EQ(data->gameManagerSave->hvCoin, 100);
    // The call is made directly, past the disabled button, so BuyAndOpenCase has to check the
    // balance itself.
    section->BuyAndOpenCase(2);  // not affordable: nothing happens
    EXPECT_EQ(data->gameManagerSave->hvCoin, 100);

    // Exactly the price must be enough: 150 premium enables the button and leaves 0.
    data->gameManagerSave->hvCoin = 150;
    section->RefreshCaseData();
    EXPECT_TRUE(buttons[2]->interactable);
    section->BuyAndOpenCase(2);
    EXPECT_EQ(data->gameManagerSave->hvCoin, 0);
    // A bought case goes straight to the opener and is not left behind in the owned count.
    EXPECT_EQ(data->gameManagerSave->carCaseCount, 0);
    EXPECT_EQ(OnDisk().hvCoin, 0);  // the price is in the opening's write

    CashManager::AddCash(30000, false);
    section->RefreshCaseData();
    ASSERT_TRUE(buttons[0]->interactable);
    // Read just before the purchase, because the cases opened above have paid their own prizes
    // into the balance. The random case then takes 25,000 and pays its prize of 1.
    const float cash = CashManager::cash->cash;
    section->BuyAndOpenCase(0);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash - 25000 + 1);
}

// However a case is opened, its strip and prize come up in view, so the
// prize can be taken.
TEST_F(CaseSection, EveryWayOfOpeningACaseShowsTheOpener) {
    section->tutorialBronzeCaseData = OneCase(CaseData::CaseType::Random, {Money(1, 1)});
    // The one owned case is for the first way. By the third it is used up and the money is far
    // below 25,000, so the tutorial's opening must work without an owned case or the price.
    data->gameManagerSave->randomCaseCount = 1;
    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        {"an owned case from the shop", [this] { section->BuyAndOpenCase(0); }},
        {"the tutorial's free case", [this] { section->OpenTutorialBronzeCase(); }},
        {"the tutorial's case from the shop", [this] { section->BuyAndOpenCaseForTutorial(0); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        // Hidden again before each way, so an opener left visible by the previous round cannot
        // make the check pass.
        opener->gameObject()->SetActive(false);
        w.open();
        EXPECT_TRUE(opener->gameObject()->activeSelf());
        EXPECT_TRUE(opener->IsRolling());
        opener->SkipScrollAnimation();
        opener->GetCaseReward();
        EXPECT_FALSE(opener->gameObject()->activeSelf());
    }
}

TEST_F(CaseSection, TwoFreeBronzeCasesADayByAdRefilledAtMidnight) {
    // The timer reports to the section and the section takes the free count from the timer, so the
    // two are linked in both directions before InitializeTimer is called by hand.
    auto* timer = section->gameObject()->AddComponent<CaseTimer>();
    timer->casePurchasing = engine::Ref<CasePurchasing>(section);
    section->_caseTimer = engine::Ref<CaseTimer>(timer);
    timer->InitializeTimer();
    // The first start writes yesterday, so the day check refills.
    const auto stored = DateTime::ParseIso(engine::PlayerPrefs::GetString(CaseTimer::LAST_FREE_BRONZE_CASE_TIME));
    ASSERT_TRUE(stored);
    // The stored time still reads yesterday after the start, although the count has already been
    // refilled to 2.
    EXPECT_EQ(stored->Date(), core->now.AddDays(-1).Date());
    EXPECT_EQ(timer->FreeCount(), 2);
    EXPECT_TRUE(timer->Available());

    // One hour before midnight on the same day, which gives the 3,600 seconds expected of the
    // reminder once both free cases are gone.
    core->now = *DateTime::FromParts(2026, 3, 10, 23, 0, 0);
    timer->UpdateTimer(core->now);
    const int owned = data->gameManagerSave->randomCaseCount;
    for (int expected : {1, 0}) {
        section->OpenBronzeCaseByAd();
        EXPECT_EQ(timer->FreeCount(), expected);
        // The count taken is on disk with the prize the case paid.
        EXPECT_EQ(OnDisk().rewardClaims[CaseTimer::BRONZE_CASE_FREE_COUNT], std::to_string(expected));
        opener->SkipScrollAnimation();
        opener->GetCaseReward();
    }
    EXPECT_EQ(data->gameManagerSave->randomCaseCount, owned);  // ad cases use up no owned case
    EXPECT_DOUBLE_EQ(timer->lastReminderDelay, 3600.0);        // the reminder for midnight
    EXPECT_FALSE(timer->Available());
    // At 23:30 half an hour is left. The countdown runs to midnight, not to 24 hours after the
    // last free case.
    core->now = core->now.AddSeconds(1800);
    timer->UpdateTimer(core->now);
    EXPECT_EQ(timer->CountdownText(), "00:30:00");

    // A restart on the same day, with the preference store a write behind: still none left.
    engine::PlayerPrefs::SetInt(CaseTimer::BRONZE_CASE_FREE_COUNT, 2);
    // The record is replaced by the one on disk, whose count is 0, while the preference store says
    // 2. The record must win, or a restart would hand out the day's cases again.
    data->gameManagerSave = std::make_shared<GameManagerSave>(OnDisk());
    timer->InitializeTimer();
    EXPECT_EQ(timer->FreeCount(), 0);

    // One second into the next date is enough for the refill, though the last free case was opened
    // barely an hour earlier: the calendar day decides, not the time passed.
    core->now = *DateTime::FromParts(2026, 3, 11, 0, 0, 1);
    timer->UpdateTimer(core->now);
    EXPECT_EQ(timer->FreeCount(), 2);
    EXPECT_TRUE(timer->Available());
}

// --- the shop's rewarded-ad rewards ---

class ShopAdRewards : public LootCases {
protected:
    // Wires the view before the timer is attached to it, then runs one frame of zero length so
    // that components start without using up any cooldown. Preferences that a test wants the timer
    // to find must be stored before this call.
    IAPRewardTimer* Start() {
        auto* go = engine::CreateGameObject("Rewards");
        view = go->AddComponent<IAPRewardUIController>();
        money = engine::CreateGameObject("Money")->AddComponent<engine::Button>();
        hc = engine::CreateGameObject("Hc")->AddComponent<engine::Button>();
        cooldown = engine::CreateGameObject("Cooldown")->AddComponent<engine::Text>();
        view->moneyRewardBttn = engine::Ref<engine::Button>(money);
        view->hcRewardBttn = engine::Ref<engine::Button>(hc);
        view->moneyRewardCooldownTxt = engine::Ref<engine::Text>(cooldown);
        auto* timer = go->AddComponent<IAPRewardTimer>();
        timer->iapRewardUIController = engine::Ref<IAPRewardUIController>(view);
        engine::Runtime::Current().StepFrames(1, 0.0f);
        return timer;
    }
    IAPRewardUIController* view = nullptr;
    engine::Button *money = nullptr, *hc = nullptr;
    engine::Text* cooldown = nullptr;
};

TEST_F(ShopAdRewards, FiveHundredADayWithACooldownAfterEachAd) {
    IAPRewardTimer* timer = Start();
    // First start: both stored as yesterday, both refilled and stamped today.
    for (const char* key : {IAPRewardTimer::MONEY_TIME_KEY, IAPRewardTimer::HC_TIME_KEY}) {
        auto t = DateTime::ParseIso(engine::PlayerPrefs::GetString(key));
        ASSERT_TRUE(t) << key;
        EXPECT_EQ(t->Date(), core->now.Date()) << key;
    }
    EXPECT_EQ(timer->Count(true), 500);
    EXPECT_EQ(timer->Count(false), 500);
    const float cd = timer->cooldownDuration();
    // The cooldown must be longer than a second, because the test plays one second and then
    // expects the countdown to be still running.
    ASSERT_GT(cd, 1.0f);

    // The flag chooses the reward: true is money, false is premium. Each has its own count and
    // cooldown, so the premium button stays usable while money waits.
    EventManager::UIEvents.OnGetFreeReward.Invoke(true);
    EXPECT_EQ(timer->Count(true), 499);
    EXPECT_FALSE(money->interactable);
    EXPECT_TRUE(hc->interactable);
    // Seconds are rounded up, so the text does not reach 0 while part of a second is left. A
    // cooldown of 30 would read 30 at once and 29 after one second.
    EXPECT_EQ(cooldown->text, std::to_string((int)std::ceil(cd)));
    Play(1.0f);
    EXPECT_EQ(cooldown->text, std::to_string((int)std::ceil(cd - 1.0f)));
    Play(cd);
    EXPECT_TRUE(money->interactable);

    // A premium ad asked for anywhere else lowers the count all the same.
    EventManager::UIEvents.OnGetFreeReward.Invoke(false);
    EXPECT_EQ(timer->Count(false), 499);

    // The last ad of the day: the refill time to midnight, then 500 again.
    engine::PlayerPrefs::SetInt(IAPRewardTimer::MONEY_COUNT_KEY, 1);
    // The record's entry takes precedence over the preference store, so it is removed; otherwise
    // InitializeTimer would read the old count and not the 1 set above.
    data->gameManagerSave->rewardClaims.erase(IAPRewardTimer::MONEY_COUNT_KEY);
    timer->InitializeTimer();
    EventManager::UIEvents.OnGetFreeReward.Invoke(true);
    EXPECT_EQ(timer->Count(true), 0);
    EXPECT_FALSE(timer->Available(true));
    EXPECT_FALSE(money->interactable);
    core->now = *DateTime::FromParts(2026, 3, 10, 23, 59, 0);
    timer->UpdateTimer(core->now);
    EXPECT_EQ(timer->Count(true), 0);
    // From 23:59 to 00:01 on the next date. A minute before midnight the count must still be 0,
    // and the change of date alone brings it back to 500.
    core->now = core->now.AddSeconds(120);
    timer->UpdateTimer(core->now);
    EXPECT_EQ(timer->Count(true), 500);
    // No frames have run since the last ad, so its cooldown may still be going. The refill
    // restores the count but need not end that wait, and either state is accepted.
    EXPECT_TRUE(money->interactable || timer->CooldownLeft(true) > 0);
}

TEST_F(ShopAdRewards, AStartOnALaterDayRefillsAUsedUpAllowance) {
    // Both allowances are stored as used up and differ only in their stamp: premium from the day
    // before, money from 09:59 today. Start must refill the first and leave the second at 0 with
    // its button disabled.
    engine::PlayerPrefs::SetString(IAPRewardTimer::HC_TIME_KEY, core->now.AddDays(-1).ToIsoString());
    engine::PlayerPrefs::SetInt(IAPRewardTimer::HC_COUNT_KEY, 0);
    engine::PlayerPrefs::SetString(IAPRewardTimer::MONEY_TIME_KEY, core->now.AddSeconds(-60).ToIsoString());
    engine::PlayerPrefs::SetInt(IAPRewardTimer::MONEY_COUNT_KEY, 0);
    IAPRewardTimer* timer = Start();
    EXPECT_EQ(timer->Count(false), 500);
    EXPECT_EQ(timer->Count(true), 0);  // used up today: waits for midnight
    EXPECT_FALSE(money->interactable);
}

}  // namespace
