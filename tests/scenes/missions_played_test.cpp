// The daily missions as a player meets them in the town: the pause screen's
// mission page, a purchase from a street seller that advances the day's
// missions and lights the HUD mark, the claim of a finished mission and the
// chest it opens, and the page's state after a save and a new start.
#include <gtest/gtest.h>

#include "support/PlayedInput.h"
#include "support/AdsSupport.h"
#include "support/SceneTest.h"

#include "model/save/GameManagerSave.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/time/TimerCore.h"
#include "engine/input/Input.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Widgets.h"
#include "online/MaxAdManager.h"
#include "progression/MissionManager.h"
#include "progression/MissionsPanel.h"
#include "progression/SkillPanel.h"
#include "services/RepairPanel.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarSeller.h"
#include "trading/CarSellPanel.h"
#include "trading/tablet/Tablet.h"
#include "engine/ui/UI.h"
#include "ui/inventory/PlayerInventory.h"

namespace {

using carlot::test::ClickOn;
using carlot::test::Tap;
using engine::Key;

// Plays the missions page with key taps and clicks, then checks both what the page shows and what
// the save record holds. The helpers go through the live scene on each call and keep no pointers,
// so they still work after a town is loaded again. OpenMissions and CloseMissions form a pair: the
// first starts from the walk, and the second needs the page open and leads back to the walk. Their
// asserts leave only the helper, so a test carries on after a failed one.
class MissionsPlayed : public carlot::test::SceneTest {
protected:
    MissionsPlayed() : SceneTest("carlot_missions_played") {}

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    // A null root, an unknown path and an object with no button all come back as null, so one
    // assert in the caller covers the three.
    static engine::Button* ButtonAt(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // The flag includes inactive objects; CloseMissions needs that, as it reads the page after it
    // has closed.
    static MissionsPanel* Page() { return engine::FindObjectOfType<MissionsPanel>(true); }
    // Escape, then the pause screen's Missions button.
    static void OpenMissions() {
        Tap(Key::Escape);
        engine::GameObject* main = Find("MainPage");
        ASSERT_TRUE(main && main->activeInHierarchy());
        engine::Button* open = ButtonAt(main, "Buttons/Missions");
        ASSERT_TRUE(open);
        ClickOn(open);
        ASSERT_TRUE(Page()->gameObject()->activeInHierarchy());
    }
    // Takes two steps because the first Escape only goes from the missions page to the pause
    // screen's main page.
    static void CloseMissions() {
        Tap(Key::Escape);  // back to the main page
        EXPECT_FALSE(Page()->gameObject()->activeInHierarchy());
        EXPECT_TRUE(Find("MainPage")->activeInHierarchy());
        Tap(Key::Escape);  // and into the game
    }
    // A missing child reads as an empty string, so a comparison with the expected words fails
    // instead of crashing. The row must exist in missionUIControllers.
    static std::string RowText(int row, const char* child) {
        auto* t = Page()->missionUIControllers[(size_t)row]->transform()->Find(child);
        return t ? t->gameObject()->GetComponent<engine::Text>()->text : "";
    }
};

TEST_F(MissionsPlayed, ABuyAdvancesTheDaysMissionsAndAClaimOpensAChest) {
    auto data = StartedGameAt(10, 1);
    // Today's set as the last session left it: "buy 2 cars" at 1 and 15 coins claimed.
    auto record = std::make_shared<MissionsSaveData>();
    // The day is fixed before the town loads, and the same value is compared with the timer's day
    // further down.
    DateTime today = DateTime::UtcNow().Date();
    today.kind = DateTimeKind::Unspecified;
    record->LastMissionDate = today;
    record->CoinsFromMissions = 15;
    // List order is row order: the first entry, index 1, is row 0 on the page, and the second,
    // index 4, is the spending mission checked after the purchase.
    for (int index : {1, 4, 0, 5, 6, 7}) record->Missions.push_back({index, 0, false, false});
    record->Missions[0].ProgressValue = 1;
    // The record has to be in place before LoadTown so that the town starts from this set.
    data->userProgressData->missionsSaveData = record;
    LoadTown();
    carlot::test::PlayFrames(30);
    MissionManager* missions = MissionManager::Instance();
    ASSERT_TRUE(missions);
    ASSERT_TRUE(TimerCore::Instance() && TimerCore::Instance()->isInitialized);
    // If the day changed between seeding and loading, the seeded record would no longer be today's
    // and the checks below would mean nothing.
    if (TimerCore::Instance()->GetNow().Date() != today) GTEST_SKIP() << "the test ran across midnight";
    ASSERT_EQ(missions->DefaultMissions().size(), 6u);

    OpenMissions();
    EXPECT_EQ(RowText(0, "Description"), engine::Localization::Get("mission_buy_cars"));
    EXPECT_EQ(RowText(0, "Progress"), "1");
    EXPECT_EQ(RowText(0, "Target"), "2");
    auto* chests = Page()->missionChestsUIController.get();
    ASSERT_TRUE(chests && chests->chestItemViews.size() >= 1u);
    // 15 coins are short of the first chest's 20, so no chest can be claimed yet and the claim-all
    // button stays off.
    EXPECT_EQ(chests->totalCoinsTxt->text, "15");
    EXPECT_EQ(chests->chestItemViews[0].missionChestCoinsTxt->text, "20");
    EXPECT_FALSE(chests->claimeAllAvailableChestsBttn->interactable);
    // The countdown runs while the page is open.
    carlot::test::PlayFrames(90);
    EXPECT_NE(Page()->timerTxt->text, "00:00:00");
    CloseMissions();
    engine::GameObject* mark = Page()->missionNotificationIcon.get();
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->activeSelf());

    // A purchase from a street seller, as the interact key and the buy button make it.
    CarSeller* seller = nullptr;
    // Sellers turn up over time, so the street is searched before each frame, for at most 600
    // frames.
    for (int f = 0; f < 600 && !seller; ++f) {
        auto sellers = engine::FindObjectsOfType<CarSeller>();
        if (!sellers.empty()) seller = sellers.front();
        carlot::test::PlayFrames(1);
    }
    ASSERT_TRUE(seller);
    // Plenty of cash, so that the price of whichever car was found does not block the purchase.
    CashManager::AddCash(500000, false);
    seller->OnInteract();
    CarBuyPanel* buy = nullptr;
    // The panel is looked up afresh each frame, and the click waits until it is both shown and no
    // longer busy.
    for (int f = 0; f < 900; ++f) {
        carlot::test::PlayFrames(1);
        buy = engine::FindObjectOfType<CarBuyPanel>();
        if (buy && buy->IsShown() && !buy->Busy()) break;
    }
    ASSERT_TRUE(buy && buy->IsShown());
    engine::Button* buyButton = buy->buyButton->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(buyButton);
    // Read just before the click, so the later comparison measures this purchase alone.
    const int purchases = missions->SaveData()->Missions[1].ProgressValue;
    ClickOn(buyButton);
    carlot::test::PlayFrames(120);
    // The seeded progress of 1 plus this car makes 2, which meets the target and completes the
    // mission.
    EXPECT_TRUE(missions->SaveData()->Missions[0].IsCompleted);
    EXPECT_EQ(missions->SaveData()->Missions[0].ProgressValue, 2);
    EXPECT_GT(missions->SaveData()->Missions[1].ProgressValue, purchases);  // "pay for 10 things" counts the spend
    EXPECT_TRUE(mark->activeSelf());
    // A buy panel still open would stand between the Escape key and the pause screen that
    // OpenMissions expects.
    if (buy->IsShown()) buy->Back();
    carlot::test::PlayFrames(30);

    // The claim on the page and the chest its coins reach.
    OpenMissions();
    // Opening the page is enough to put the mark out, even though the reward is still unclaimed.
    EXPECT_FALSE(mark->activeSelf());
    auto* row = Page()->missionUIControllers[0].get();
    ASSERT_TRUE(row->missionClaimButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(row->missionClaimButtonTxt->text, engine::Localization::Get("ui_get_reward"));
    ClickOn(row->missionClaimButton.get());
    // The claim adds 10 to the 15 coins; 25 passes the first chest's 20, so its button becomes
    // clickable below.
    EXPECT_EQ(chests->totalCoinsTxt->text, "25");
    EXPECT_EQ(row->missionClaimButtonTxt->text, engine::Localization::Get("ui_completed"));
    // Taken after the mission claim, so the rise checked next comes from the chest.
    const int hc = GameDataHandler::GetGameManagerSave()->hvCoin;
    ASSERT_TRUE(chests->chestItemViews[0].missionChestButton->interactable);
    ClickOn(chests->chestItemViews[0].missionChestButton.get());
    EXPECT_GT(GameDataHandler::GetGameManagerSave()->hvCoin, hc);
    EXPECT_TRUE(chests->chestRewardPanel->gameObject()->activeSelf());
    // The list holds exactly chest 0, and its button is off again, so the chest pays once.
    EXPECT_EQ(GameDataHandler::GetUserProgressData()->missionsSaveData->ClaimedChestIndexes, std::vector<int>{0});
    EXPECT_FALSE(chests->chestItemViews[0].missionChestButton->interactable);
    CloseMissions();

    // The next start on the same day shows the same page.
    const auto saved = *GameDataHandler::GetUserProgressData()->missionsSaveData;
    // The progress is turned into JSON before StartedGameAt sets up a new game, then read into
    // that game before the town loads. From here on the page is fetched again, since the pointers
    // above belong to the earlier town.
    engine::Json j = *GameDataHandler::GetUserProgressData();
    auto again = StartedGameAt(10, 1);
    j.get_to(*again->userProgressData);
    LoadTown();
    carlot::test::PlayFrames(30);
    OpenMissions();
    EXPECT_EQ(Page()->missionChestsUIController->totalCoinsTxt->text, "25");
    EXPECT_TRUE(Page()->missionChestsUIController->chestItemViews[0].IsClaimed);
    EXPECT_EQ(Page()->missionUIControllers[0]->missionClaimButtonTxt->text, engine::Localization::Get("ui_completed"));
    EXPECT_EQ(MissionManager::Instance()->SaveData()->Missions.size(), saved.Missions.size());
}

}  // namespace

namespace {

TEST_F(MissionsPlayed, TheTabletsMissionsAppOpensThePageOnThePauseScreen) {
    StartedGameAt(10, 1);
    LoadTown();
    carlot::test::PlayFrames(30);
    auto* inv = engine::FindObjectOfType<PlayerInventory>();
    ASSERT_TRUE(inv);
    auto* tablet = dynamic_cast<Tablet*>(inv->tablet.get());
    ASSERT_TRUE(tablet && tablet->opener);
    // Adds a tablet only when the player has none, so the test does not depend on what a new game
    // hands out.
    if (inv->tabletCount == 0) inv->AddTablet();
    Tap(Key::Digit1);
    carlot::test::PlayFrames(60);
    ASSERT_TRUE(tablet->gameObject()->activeInHierarchy());
    auto* app = engine::UI::Find<engine::Button>(tablet->opener->panels[0]->transform(), "App_missions");
    ASSERT_TRUE(app);
    EXPECT_TRUE(engine::UI::ClickCenter(app));
    carlot::test::PlayFrames(90);
    EXPECT_FALSE(tablet->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Page()->gameObject()->activeInHierarchy());
    // The page came up directly, without the main page. CloseMissions still passes through the
    // main page on its first Escape, just as when the page is opened from there.
    EXPECT_FALSE(Find("MainPage"));
    CloseMissions();
    EXPECT_FALSE(Page()->gameObject()->activeInHierarchy());
}

}  // namespace

namespace {

TEST_F(MissionsPlayed, AWatchedAdSwapsTheRowAndAnAdClosedEarlyDoesNot) {
    StartedGameAt(10, 1);
    LoadTown();
    carlot::test::PlayFrames(30);
    MissionManager* missions = MissionManager::Instance();
    // Six missions guarantee that index 2, used for both the row and the record, exists.
    ASSERT_TRUE(missions && missions->DefaultMissions().size() == 6u);
    MaxAdManager* ads = MaxAdManager::Instance();
    ASSERT_TRUE(ads);
    OpenMissions();
    auto* row = Page()->missionUIControllers[2].get();
    ASSERT_TRUE(row->watchAdButton->gameObject()->activeInHierarchy());
    // The unfinished ad goes first: it must leave the mission as it was and the button usable for
    // the finished one.
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        ads_support::Use(ads, true, finished);
        const int before = missions->SaveData()->Missions[2].MissionIndex;
        const std::string text = RowText(2, "Description");
        ClickOn(row->watchAdButton.get());
        carlot::test::PlayFrames(30);
        const int after = missions->SaveData()->Missions[2].MissionIndex;
        // One check serves both passes: the index must differ when the ad finished and stay equal
        // when it did not. The text is compared the same way, so the page has to follow the
        // record.
        EXPECT_EQ(after != before, finished);
        EXPECT_EQ(RowText(2, "Description") != text, finished);
    }
}

// The HUD's mark of news draws under every full-screen panel that opens over
// the walk: each graphic of the panel over the mark comes later in the draw list.
TEST_F(MissionsPlayed, TheMissionsMarkDrawsUnderTheFullScreenPanels) {
    StartedGame();
    engine::Runtime::Current().LoadSceneNow(kTown);
    engine::Runtime::Current().StepFrames(2, 1.0f / 30.0f);
    ASSERT_TRUE(Page() && Page()->missionNotificationIcon);
    engine::GameObject* mark = Page()->missionNotificationIcon.get();
    // Switched on by hand, since no mission has been completed here and an inactive mark would
    // have no place in the draw list.
    mark->SetActive(true);
    struct Screen {
        const char* name;
        engine::Component* panel;
    };
    const Screen screens[] = {
        {"skill tree", engine::FindObjectOfType<SkillPanel>(true)},
        {"sell panel", engine::FindObjectOfType<CarSellPanel>(true)},
        {"buy panel", engine::FindObjectOfType<CarBuyPanel>(true)},
        {"repair", engine::FindObjectOfType<RepairPanel>(true)},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(screen.panel);
        std::vector<engine::GameObject*> opened;
        // A panel shows only if all its parents are active, so the walk goes up to the root. Only
        // objects switched on here are remembered, which keeps those already active untouched
        // afterwards.
        for (engine::Transform* t = screen.panel->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) {
                t->gameObject()->SetActive(true);
                opened.push_back(t->gameObject());
            }
        // Opening the panel must not hide the mark, or there would be no order to compare.
        ASSERT_TRUE(mark->activeInHierarchy());
        const auto list = engine::UI::CollectDrawList();
        int markAt = -1, over = 0;
        engine::Rect markRect;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].graphic->gameObject() == mark) markAt = (int)i, markRect = list[i].rect;
        ASSERT_GE(markAt, 0);
        for (size_t i = 0; i < list.size(); ++i) {
            engine::Transform* t = list[i].graphic->transform();
            if (!t->IsChildOf(screen.panel->transform())) continue;
            const engine::Rect& r = list[i].rect;
            // Two rectangles are apart if one ends before the other starts on either axis. Edges
            // that just touch count as apart: a graphic ending at x 100 does not cover a mark
            // starting at 100.
            if (r.xMin() >= markRect.xMax() || markRect.xMin() >= r.xMax() || r.yMin() >= markRect.yMax() ||
                markRect.yMin() >= r.yMax())
                continue;
            ++over;
            // Later entries are painted on top: with the mark at 12, a graphic at 15 passes and
            // one at 9 fails.
            EXPECT_GT((int)i, markAt) << list[i].graphic->gameObject()->name << " draws under the mark";
        }
        // Without this, a panel that never reaches the mark would pass with nothing compared.
        EXPECT_GT(over, 0) << "nothing of the panel lies over the mark";
        // Closes what was opened, so the next panel is judged without this one in the list.
        for (auto* go : opened) go->SetActive(false);
    }
}

}  // namespace
