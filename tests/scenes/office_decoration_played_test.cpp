// The office's upgrades and decoration as a player reaches them in the real
// town: the computer's rows, the decoration panel's pages for the office and
// the caravan, an office level upgrade and a renamed sign, all kept through
// a save and a continue.
#include <gtest/gtest.h>

#include "support/PlayedInput.h"
#include "support/SceneTest.h"

#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "model/save/UserProgressData.h"
#include "engine/ui/Widgets.h"
#include "office/Computer.h"
#include "office/Decoration.h"
#include "office/DecorationPanels.h"
#include "office/Office.h"
#include "office/OfficeSign.h"
#include "office/TowManager.h"
#include "engine/ui/UI.h"
#include "trading/tablet/Tablet.h"
#include "ui/input/InputManager.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"
#include "ui/widgets/UIWidgets.h"

namespace {

class OfficeDecorationPlayed : public carlot::test::SceneTest {
protected:
    OfficeDecorationPlayed() : SceneTest("carlot_office_decoration") {}
    static Office* TheOffice() { return EventManager::OfficeEvents.Office(); }
    static BaseDecorationPanel* Host() { return engine::FindObjectOfType<BaseDecorationPanel>(true); }
    static void Click(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }
};

TEST_F(OfficeDecorationPlayed, UpgradesDecorationAndTheSignSurviveAContinue) {
    StartedGameAt(10, 1);
    LoadTown();
    Office* office = TheOffice();
    ASSERT_NE(office, nullptr);
    CashManager::InitCash(2000000);

    // The computer: its upgrade page buys the next yard level and the first tow slot.
    auto* computer = engine::FindObjectOfType<Computer>();
    ASSERT_NE(computer, nullptr);
    computer->OnInteract();
    ASSERT_TRUE(computer->isWorking);
    computer->opener->OpenPanel(1);
    auto* page = engine::FindObjectOfType<OfficePanel>();
    ASSERT_NE(page, nullptr);
    Click(page->officeUpgradeButtons[1].button.get());
    Click(page->towUpgradeButtons[0].button.get());
    EXPECT_EQ(office->subOfficeIndex, 1);
    EXPECT_EQ(office->towSlotID, 0);
    computer->ClickEscape();
    computer->ClickEscape();
    EXPECT_FALSE(computer->isWorking);

    // The decoration panel: the office's walls, then its level upgrade.
    DecorationManager* manager = EventManager::DecorationManager();
    ASSERT_NE(manager, nullptr);
    manager->StartDecaration();
    BaseDecorationPanel* host = Host();
    ASSERT_TRUE(host && host->IsShown());
    Click(host->officeDecorationButton.get());
    Click(host->decorationButton.get());
    OfficeDecorationPanel* officePage = host->officeDecorationPanel.get();
    officePage->OnSharedDropdownValueChanged(0);  // the walls
    officePage->SelectMarketItem(1);
    ASSERT_TRUE(officePage->BuyCurrentItem());
    officePage->SelectMarketChoice();
    officePage->SelectMarketItem(0);  // a bench, placed at once
    ASSERT_TRUE(officePage->BuyCurrentItem());
    // The sign: a new name, paid.
    officePage->SelectSignChoice();
    ASSERT_TRUE(officePage->signPanel->gameObject()->activeSelf());
    officePage->signPanel->nameField->SetText("Ace Cars");
    officePage->signPanel->ClickUpdateButton();
    EXPECT_EQ(office->officeName, "Ace Cars");
    host->Back();  // to the office's actions
    Click(host->upgradeButton.get());
    host->upgradePanel->SelectUpgradeItem(1);
    ASSERT_TRUE(host->upgradePanel->upgradeVerifyPanel->activeSelf());
    Click(host->upgradePanel->confirmVerifyPanelButton.get());
    Frames(400, 1.0f / 60.0f);  // the build behind the overlay
    auto progress = GameDataHandler::GetUserProgressData();
    ASSERT_EQ(progress->userDecorationData->officeDecorationData->currentLevel, 1);
    EXPECT_FALSE(host->IsShown());

    // The caravan: its body paint.
    manager->StartDecaration();
    host = Host();
    Click(host->caravanDecorationButton.get());
    Click(host->decorationButton.get());
    CaravanDecorationPanel* caravanPage = host->caravanDecorationPanel.get();
    caravanPage->OnOutsideDropdownValueChanged(0);
    caravanPage->SelectMarketItem(2);
    ASSERT_TRUE(caravanPage->BuyCurrentItem());
    host->Back();
    host->Back();
    host->Back();
    EXPECT_FALSE(host->IsShown());
    const float cashLeft = CashManager::cash->cash;

    ASSERT_TRUE(Saver()->SaveNow());
    GameDataHandler::ResetForTests();
    auto loaded = SaveManager::LoadSaveFiles().data;
    ASSERT_TRUE(loaded && loaded->userProgressData && loaded->userProgressData->userDecorationData);
    GameDataHandler::SetGameData(loaded);
    LoadTown();
    office = TheOffice();
    EXPECT_EQ(office->subOfficeIndex, 1);
    EXPECT_EQ(office->towSlotID, 0);
    EXPECT_EQ(office->officeName, "Ace Cars");
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cashLeft);
    auto& deco = *loaded->userProgressData->userDecorationData;
    EXPECT_EQ(deco.officeDecorationData->currentLevel, 1);
    EXPECT_EQ(deco.officeDecorationData->sharedDecorationSaveDetail.sharedSaveDetail.currentItemDic.at("Office_OutWall"), 1);
    EXPECT_TRUE(deco.officeDecorationData->sharedDecorationSaveDetail.marketItemsData.at("Office_Market").at(0).isUse);
    EXPECT_EQ(deco.caravanDecorationData->uniqueSaveDetail.currentItemDic.at("Caravan_OutWall"), 2);
    // And in the scene: one office level (the second), its sign spelling the name.
    ASSERT_EQ(engine::FindObjectsOfType<OfficeLevelController>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<OfficeLevelController>().front()->gameObject()->name, "OfficeLevel2");
    ASSERT_TRUE(office->signPanel);
    EXPECT_EQ(office->signPanel->currentLetter.size(), 7u);  // "acecars" without the gap
    auto* walls = dynamic_cast<TextureFurniture*>(
        engine::FindObjectOfType<OfficeDecorationArea>()->GetSharedFurnitureList().front());
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->currentIndex, 1);
    EXPECT_TRUE(engine::FindObjectOfType<CaravanDecorationArea>() != nullptr);
    EXPECT_TRUE(engine::GameObject::Find("YardLevel1")->activeSelf());
}

// The tablet's home page reaches the same panel: the tablet goes away, the
// panel takes the input, and its way back leaves the player walking.
TEST_F(OfficeDecorationPlayed, TheTabletsDecorateAppOpensThePanel) {
    StartedGameAt(10, 1);
    LoadTown();
    auto* inv = engine::FindObjectOfType<PlayerInventory>();
    ASSERT_TRUE(inv && inv->tablet);
    auto* tablet = dynamic_cast<Tablet*>(inv->tablet.get());
    ASSERT_TRUE(tablet && tablet->opener);
    if (inv->tabletCount == 0) inv->AddTablet();
    carlot::test::Tap(engine::Key::Digit1);
    Frames(60);
    ASSERT_TRUE(tablet->gameObject()->activeInHierarchy());

    auto* app = engine::UI::Find<engine::Button>(tablet->opener->panels[0]->transform(), "App_tablet_app_decoration");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(engine::UI::ClickCenter(app));
    Frames(60);
    BaseDecorationPanel* host = Host();
    ASSERT_TRUE(host && host->IsShown());
    EXPECT_TRUE(host->gameObject()->activeInHierarchy());
    EXPECT_EQ(host->decorationManager.get(), EventManager::DecorationManager());
    EXPECT_FALSE(tablet->gameObject()->activeInHierarchy());
    EXPECT_EQ(InputManager::Instance()->currentInputType(), InputModeType::GameUI);

    // Its pages work as from the computer: the office's walls; escape walks back out page by page.
    carlot::test::ClickOn(host->officeDecorationButton.get());
    carlot::test::ClickOn(host->decorationButton.get());
    ASSERT_TRUE(host->officeDecorationPanel && host->officeDecorationPanel->gameObject()->activeInHierarchy());
    for (int page : {1, 0}) {
        carlot::test::Tap(engine::Key::Escape);
        EXPECT_TRUE(host->IsShown());
        EXPECT_EQ(host->selectIndex, page);
    }
    carlot::test::Tap(engine::Key::Escape);
    Frames(10);
    EXPECT_FALSE(host->IsShown());
    EXPECT_EQ(InputManager::Instance()->currentInputType(), InputModeType::Player);
}

}  // namespace
