// The main menu's rewards as a player meets them: the login calendar that opens
// by itself with the day to claim, a claim and a doubled claim after an ad; the
// free gift claimed from the menu's button with its ad; and the shop's case
// and free-reward sections opened, rolled, skipped and taken by clicks.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/AdsSupport.h"
#include "support/PlayedInput.h"
#include "support/SceneTest.h"

#include "base/hub/HubNotices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameManagerSave.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "core/time/TimerCore.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "office/Office.h"
#include "online/CloudSaveManager.h"
#include "online/MaxAdManager.h"
#include "progression/DailyRewards.h"
#include "progression/FreeGifts.h"
#include "progression/LootCases.h"
#include "progression/RewardClaims.h"
#include "progression/ShopAdRewards.h"
#include "scenes/ShopSections.h"
#include "ui/menu/MainMenu.h"
#include "ui/widgets/UiKit.h"

namespace {

using carlot::test::ClickOn;
using carlot::test::PlayFrames;

class MenuRewards : public carlot::test::SceneTest {
protected:
    MenuRewards() : SceneTest("carlot_menu_rewards") {}
    void SetUp() override {
        SceneTest::SetUp();
        CloudSaveManager::SetService(std::make_shared<ServicesCloudSaveService>());
    }

    static void WriteStartedSave(int cash) {
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        data->gameManagerSave->cash = cash;
        // One owned case at index 0 of the shop's section, which makes its button open a case
        // where it would otherwise show a price.
        data->gameManagerSave->randomCaseCount = 1;
        GameDataHandler::SetGameData(data);
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        GameDataHandler::ResetForTests();
    }
    MainMenu* OpenMenu() {
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::MainMenu));
        // Waits at most 120 frames, 4 s of game time, for the save and then the calendar. Running
        // out does not fail here; the checks in the tests catch it.
        for (int i = 0; i < 120 && !(GameDataHandler::GetGameData() && Calendar() && Calendar()->isInitialized); ++i)
            PlayFrames(1, 1.0f / 30.0f);
        PlayFrames(10, 1.0f / 30.0f);
        // The menu's first-visit tutorial is closed as a player would.
        if (auto* tutorial = engine::GameObject::Find("MenuTutorial"); tutorial && tutorial->activeInHierarchy())
            ClickOn(ButtonIn(tutorial, "Close"));
        return engine::FindObjectOfType<MainMenu>();
    }
    static DailyRewards* Calendar() { return engine::FindObjectOfType<DailyRewards>(true); }
    // A null root gives a null button, so a missing panel does not crash the lookup itself.
    static engine::Button* ButtonIn(engine::GameObject* root, const std::string& name) {
        return root ? engine::UI::Find<engine::Button>(root->transform(), name) : nullptr;
    }
    // Loads the files anew at each call and returns a copy, since the loaded data is gone when the
    // call ends. A test using it proves a write, not a change in memory.
    static GameManagerSave OnDisk() { return *SaveManager::LoadSaveFiles().data->gameManagerSave; }
    static float Cash() { return CashManager::cash->cash; }
};

// Two claims on one save: day 1 taken plainly, then day 4 doubled through an ad after the clock
// record is moved back.
TEST_F(MenuRewards, TheCalendarOpensWithTheDayToClaimAndADoubledClaimPaysTwice) {
    WriteStartedSave(1000);
    MainMenu* menu = OpenMenu();
    ASSERT_TRUE(menu && TimerCore::Instance() && TimerCore::Instance()->isInitialized);
    engine::GameObject* panel = menu->dailyRewardsCanvasGroup->gameObject();
    ASSERT_TRUE(panel->activeSelf());  // opened by the calendar's start
    auto* calendar = Calendar();
    EXPECT_EQ(calendar->availableReward, 1);
    auto* ui = engine::FindObjectOfType<DailyRewardsInterface>(true);
    ASSERT_TRUE(ui && ui->readyToClaim);
    EXPECT_EQ(ui->textTimeDue->text, engine::Localization::Get("mm_daily_rewards_can_claim"));

    ClickOn(ButtonIn(panel, "Claim"));
    EXPECT_FLOAT_EQ(Cash(), 1000.0f + 5000.0f);
    EXPECT_EQ(OnDisk().cash, 6000);
    // The claimed day is stored in the save beside the cash, so the payment and the record of it
    // can be checked from the same file.
    EXPECT_EQ(OnDisk().rewardClaims[DailyRewards::LAST_REWARD], "1");
    ASSERT_TRUE(ui->panelReward->activeSelf());
    EXPECT_EQ(ui->textReward->text, "You got 5000 Money!");
    ClickOn(ButtonIn(ui->panelReward.get(), "Ok"));
    EXPECT_FALSE(ui->panelReward->activeSelf());
    EXPECT_FALSE(ui->buttonClaim->interactable);  // the next day waits 24 hours
    EXPECT_EQ(ui->dailyRewardsUI[0]->state, DailyRewardUI::DailyRewardState::CLAIMED);
    PlayFrames(40, 1.0f / 30.0f);
    // 40 frames are about 1.3 s, so a 24 hour wait reads 23:59 and some seconds; the seconds are
    // left open.
    EXPECT_NE(ui->textTimeDue->text.find("23:59:"), std::string::npos) << ui->textTimeDue->text;

    // A later start, 25 hours after a claim of day 3: day 4 doubled by an ad that pays.
    engine::PlayerPrefs::SetInt(DailyRewards::LAST_REWARD, 3);
    // 25 hours is past the 24 hour wait, so the next day is ready.
    const DateTime before = TimerCore::Instance()->GetNow().AddSeconds(-25 * 3600.0);
    engine::PlayerPrefs::SetString(DailyRewards::LAST_REWARD_TIME, reward_claims::StampText(before));
    // The first claim left "1" in the save, which disagrees with day 3 in the prefs. It is cleared
    // and written out, so the reopened calendar has only the prefs to go by.
    GameDataHandler::GetGameData()->gameManagerSave->rewardClaims.clear();
    SaveManager::SaveGameManagerData(*GameDataHandler::GetGameData());
    menu = OpenMenu();
    // The earlier pointer belongs to the scene that was just replaced.
    ui = engine::FindObjectOfType<DailyRewardsInterface>(true);
    ASSERT_TRUE(ui && ui->readyToClaim);
    EXPECT_EQ(Calendar()->availableReward, 4);
    ads_support::Use(MaxAdManager::Instance(), true);
    const float cash = Cash();
    ClickOn(ButtonIn(menu->dailyRewardsCanvasGroup->gameObject(), "DoubleIt"));
    PlayFrames(10, 1.0f / 30.0f);
    // Day 4 is worth 15000 and the ad doubles it: from 6000 in hand the sum becomes 36000.
    EXPECT_FLOAT_EQ(Cash(), cash + 2 * 15000.0f);
    EXPECT_EQ(OnDisk().cash, (int)(cash + 30000));
    EXPECT_EQ(Calendar()->lastReward, 4);
}

TEST_F(MenuRewards, TheFreeGiftButtonPlaysTheAdAndTheNextGiftWaitsItsCooldown) {
    WriteStartedSave(1000);
    MainMenu* menu = OpenMenu();
    ASSERT_TRUE(menu);
    auto* gifts = engine::FindObjectOfType<FreeGifts>(true);
    ASSERT_TRUE(gifts && gifts->Initialized());
    EXPECT_FALSE(gifts->isGiftTimerActive);  // the first gifts are ready at once
    ads_support::Use(MaxAdManager::Instance(), true);
    engine::GameObject* daily = menu->dailyRewardsCanvasGroup->gameObject();
    // Closing the calendar properly starts the chain of offers, so the frames after it let them
    // appear.
    if (daily->activeSelf()) ClickOn(ButtonIn(daily, "Close"));
    PlayFrames(30, 1.0f / 30.0f);
    // Offers that opened are hidden directly, because closing them would bring up the next one and
    // the gift button has to be reachable.
    for (auto* p : {menu->jdmPackPanel.get(), menu->crestClubCanvasGroup.get(), menu->starterPackCanvasGroup.get()})
        if (p && p->gameObject()->activeSelf()) p->gameObject()->SetActive(false);

    engine::Button* gift = engine::UI::Find<engine::Button>(menu->menuRoot->transform(), "FreeGift");
    ASSERT_TRUE(gift);
    ClickOn(gift);
    PlayFrames(20, 1.0f / 30.0f);
    EXPECT_TRUE(menu->freeGiftsCanvasGroup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Cash(), 1000.0f + 2500.0f);
    EXPECT_EQ(OnDisk().cash, 3500);
    EXPECT_EQ(OnDisk().rewardClaims[FreeGifts::CURRENT_GIFT_INDEX], "1");  // in the same write
    EXPECT_TRUE(gifts->isGiftTimerActive);
    auto* panel = engine::FindObjectOfType<FreeGiftsPanel>(true);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->watchAdButton->interactable);
    EXPECT_TRUE(panel->timerObject->activeSelf());
    // Only the first four characters are compared, which leaves the last digit free while the
    // timer runs.
    EXPECT_EQ(panel->timerTxt->text.substr(0, 4), "02:0") << panel->timerTxt->text;
    // Another click during the cooldown asks for no ad.
    ClickOn(panel->watchAdButton.get());
    // Still 1000 + 2500: the click during the wait paid nothing.
    EXPECT_FLOAT_EQ(Cash(), 3500.0f);
}

// Takes the section through an owned case, a free one after an ad, and the list of contents. The
// prize is random, so the checks on it follow its kind.
TEST_F(MenuRewards, TheShopsCaseSectionOpensRollsAndPaysACase) {
    WriteStartedSave(30000);
    MainMenu* menu = OpenMenu();
    ASSERT_TRUE(menu);
    engine::GameObject* daily = menu->dailyRewardsCanvasGroup->gameObject();
    // Hidden directly and not closed, since closing the calendar would start the offers over the
    // shop.
    daily->SetActive(false);
    // A plain holder for the sections until the shop list holds them.
    engine::Transform* canvas = menu->menuRoot->transform()->parent();
    auto* holder = uikit::Node("ShopHolder", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* cases = scenekit::BuildShopCaseSection(holder->transform());
    scenekit::BuildShopFreeSection(holder->transform())->SetActive(false);
    PlayFrames(5, 1.0f / 30.0f);
    auto* section = cases->GetComponent<CasePurchasing>();
    ASSERT_TRUE(section);
    EXPECT_EQ(section->priceTexts[0]->text, engine::Localization::Get("open_case"));
    EXPECT_EQ(section->countTexts[0]->text, "1");
    // No gold case is owned, so its price is shown, and the button is off because the save was
    // given no HC.
    EXPECT_EQ(section->priceTexts[2]->text, "150 HC");
    EXPECT_FALSE(section->buyButtons[2]->interactable);
    EXPECT_EQ(section->freeBronzeCaseCountTxt->text, "2");

    const float cash = Cash();
    ClickOn(section->buyButtons[0].get());
    CaseContentOpener* opener = section->caseContentOpener.get();
    ASSERT_TRUE(opener->gameObject()->activeSelf());
    EXPECT_TRUE(opener->IsRolling());
    // The case is spent on disk as the roll starts, before the prize is known to the player.
    // Leaving in the middle of a roll therefore does not give the case back.
    EXPECT_EQ(OnDisk().randomCaseCount, 0);
    EXPECT_EQ(section->countTexts[0]->text, "0");
    PlayFrames(30, 1.0f / 30.0f);
    // The strip moves left, so its x falls; one second is enough to pass -500.
    EXPECT_LT(opener->StripX(), -500.0f);
    ClickOn(opener->skipScrollAnimationBttn.get());
    EXPECT_TRUE(opener->rewardUI->activeSelf());
    ASSERT_TRUE(opener->CurrentReward());
    // Copied now, because it is needed after the opener has been closed.
    const auto prize = *opener->CurrentReward();
    PlayFrames(70, 1.0f / 30.0f);  // the take button after 2 s
    ASSERT_TRUE(opener->backBtn->gameObject()->activeSelf());
    EXPECT_EQ(opener->sellNowButton->gameObject()->activeSelf(), prize.IsCarItemType());
    // Counted before the take button is clicked, since that click is what hands over the prize.
    const size_t cars = GameDataHandler::GetGameData()->officeData->caseCarDatas->size();
    ClickOn(opener->backBtn.get());
    EXPECT_FALSE(opener->gameObject()->activeSelf());
    // In the menu there is no office to place a car at, so a won car waits in caseCarDatas. The
    // town test shows the other path.
    if (prize.IsCarItemType()) {
        EXPECT_EQ(GameDataHandler::GetGameData()->officeData->caseCarDatas->size(), cars + 1);
    } else if (prize.caseCurrencyItemType == CaseData::CaseCurrencyItemType::Money) {
        EXPECT_FLOAT_EQ(Cash(), cash + (float)prize.amount);
    }

    // The bronze ad: a free case, one left for the day.
    ads_support::Use(MaxAdManager::Instance(), true);
    ClickOn(section->bronzeCaseWatchAdButton.get());
    PlayFrames(5, 1.0f / 30.0f);
    EXPECT_EQ(section->freeBronzeCaseCountTxt->text, "1");
    EXPECT_TRUE(opener->gameObject()->activeSelf());
    EXPECT_EQ(OnDisk().rewardClaims[CaseTimer::BRONZE_CASE_FREE_COUNT], "1");
    // The ad's case comes from the daily free count, 2 down to 1, and leaves the owned count at 0.
    EXPECT_EQ(OnDisk().randomCaseCount, 0);
    ClickOn(opener->skipScrollAnimationBttn.get());

    // The contents of the gold case.
    opener->gameObject()->SetActive(false);
    // The path names the parent as well, since a button called Contents alone would not say which
    // case it belongs to.
    ClickOn(engine::UI::Find<engine::Button>(cases->transform(), "GoldCase/Contents"));
    auto* shower = section->caseContentShower.get();
    ASSERT_TRUE(shower->casePanel->activeSelf());
    EXPECT_EQ(shower->contentPanelHeaderTxt->text, engine::Localization::Get("case_gold"));
    EXPECT_TRUE(shower->caseTierContents[0].root->activeSelf());
}

TEST_F(MenuRewards, TheShopsFreeRewardsPayAnAdAndCoolDown) {
    WriteStartedSave(1000);
    MainMenu* menu = OpenMenu();
    ASSERT_TRUE(menu);
    menu->dailyRewardsCanvasGroup->gameObject()->SetActive(false);
    engine::Transform* canvas = menu->menuRoot->transform()->parent();
    auto* holder = uikit::Node("ShopHolder", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* free = scenekit::BuildShopFreeSection(holder->transform());
    PlayFrames(5, 1.0f / 30.0f);
    auto* view = free->GetComponent<IAPRewardUIController>();
    auto* timer = free->GetComponent<IAPRewardTimer>();
    ASSERT_TRUE(view && timer);
    EXPECT_EQ(view->moneyRewardCountTxt->text, "500");
    ads_support::Use(MaxAdManager::Instance(), true);
    const float cash = Cash();
    ClickOn(view->moneyRewardBttn.get());
    PlayFrames(3, 1.0f / 30.0f);
    // The sum paid is not fixed by this test, only that it is more than before.
    EXPECT_GT(Cash(), cash);
    EXPECT_EQ(view->moneyRewardCountTxt->text, "499");
    EXPECT_EQ(OnDisk().rewardClaims[IAPRewardTimer::MONEY_COUNT_KEY], "499");
    // The cooldown is kept per reward: money is blocked and shows its wait, while the HC reward
    // can still be taken.
    EXPECT_FALSE(view->moneyRewardBttn->interactable);
    EXPECT_TRUE(view->moneyRewardCooldownTxt->gameObject()->activeSelf());
    EXPECT_TRUE(view->hcRewardBttn->interactable);
}

// In the town the shop's opener places a won car at the office at once.
class TownCases : public carlot::test::SceneTest {
protected:
    TownCases() : SceneTest("carlot_town_cases") {}
    static int OnDiskCases() { return SaveManager::LoadSaveFiles().data->gameManagerSave->carCaseCount; }
};

// Same opener, other destination: with an office in the scene the car goes straight into allCars.
TEST_F(TownCases, AWonCaseCarIsPlacedAtTheOfficeWithTheToast) {
    auto data = StartedGameAt(10, 1);
    // Set before the town loads, so the game starts with one gold case to open.
    data->gameManagerSave->carCaseCount = 1;
    LoadTown();
    PlayFrames(30);
    // The getter is asked whether it is set before it is called, so a town without an office fails
    // the assert below.
    Office* office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
    ASSERT_TRUE(office);
    std::vector<std::string> toasts;
    // The vector's address is the key the listener is registered under, used again at the end to
    // remove it.
    EventManager::NewNotification.Add(&toasts, [&](std::string text, float) { toasts.push_back(text); });
    // The holder stands in for the shop panel, which shows the cursor as every panel does.
    EventManager::UIEvents.OpenCursor.Invoke(true);
    auto* canvas = uikit::Canvas("ShopHolderCanvas", 900);
    auto* cases = scenekit::BuildShopCaseSection(canvas->transform());
    PlayFrames(3);
    auto* section = cases->GetComponent<CasePurchasing>();
    ASSERT_TRUE(section);
    const size_t cars = office->allCars.size();
    // A certain car makes the checks below unconditional, unlike the bronze case with its mixed
    // prizes.
    section->BuyAndOpenCase(2);  // the gold case holds only cars
    CaseContentOpener* opener = section->caseContentOpener.get();
    ASSERT_TRUE(opener->IsRolling());
    ClickOn(opener->skipScrollAnimationBttn.get());
    // Long enough for the buttons that appear some time after the result.
    PlayFrames(140);
    ASSERT_TRUE(opener->sellNowButton->gameObject()->activeSelf());
    ClickOn(opener->backBtn.get());
    EXPECT_EQ(office->allCars.size(), cars + 1);
    // Empty because the car was delivered; an entry left here as well would be the same car held
    // twice.
    EXPECT_TRUE(GameDataHandler::GetGameData()->officeData->caseCarDatas->empty());
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), engine::Localization::Get("vehicle_case_delivered")), toasts.end());
    EXPECT_EQ(OnDiskCases(), 0);
    // The listener writes to a local vector, so it has to go before the vector does.
    EventManager::NewNotification.RemoveAll(&toasts);
}

}  // namespace
