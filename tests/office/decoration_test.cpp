// Decoration: the records a first run builds, the slots' purchases by cash
// and by ads, minimum area levels, the market items, the office and caravan
// upgrades with their refusals, and the pages' item and level buttons.
#include "office/OfficeWorld.h"

#include "base/hub/HubAds.h"
#include "model/save/UserProgressData.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "office/Decoration.h"
#include "office/DecorationPanels.h"
#include "office/OfficeDoor.h"
#include "office/OfficeSign.h"
#include "core/money/CashCalls.h"

namespace officetest {
namespace {

using engine::Color;

// A level template: a texture slot and a model slot of its own, a sign and two market points.
engine::GameObject* OfficeLevel(int level, engine::Transform* parent) {
    auto* root = engine::CreateGameObject("OfficeLevel" + std::to_string(level), parent);
    auto* ctl = root->AddComponent<OfficeLevelController>();
    auto* unique = root->AddComponent<UniqueDecorationHandler>();
    ctl->uniqueDecorationHandler = unique;
    auto* model = root->AddComponent<ModelFurniture>();
    model->partID = DecorationPartID::Office_InFloor;
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_shared<ModelItem>();
        // Prices come out as 0, 100 and 200, so item 0 is the free one that a fresh level's slot
        // is expected to own and show.
        item->price = 100.0f * i;
        item->model = engine::CreateGameObject("Front" + std::to_string(i), root->transform());
        item->model->SetActive(false);
        model->marketList.push_back(item);
    }
    // Front() reads entry 0 of this list and casts it to ModelFurniture, so the model slot has to
    // stay first.
    unique->uniqueFurnitureList = {model};
    auto* sign = engine::CreateGameObject("Sign", root->transform())->AddComponent<OfficeSign>();
    sign->letterTemplates.push_back({"a", engine::Mesh::CreateBox({0.005f, 0.007f, 0.002f})});
    ctl->officeSign = sign;
    ctl->signFurniture = root->AddComponent<SignFurniture>();
    for (int d = 0; d < 2; ++d) {
        auto* p = engine::CreateGameObject("Point", root->transform());
        // The x position encodes both level and point: point 1 stands at 3 on level 0 and at 13 on
        // level 1. The upgrade test can therefore tell a bench moved to the new level from one
        // left at the old spot.
        p->transform()->SetLocalPosition({float(d * 3 + level * 10), 0, 5});
        ctl->marketItemPointList.push_back({d, p->transform()});
    }
    return root;
}

// Builds a caravan level with a single paint slot on its body and no inside slots; the caravan
// page test relies on that gap.
engine::GameObject* CaravanLevel(int level, engine::Transform* parent) {
    auto* root = engine::CreateGameObject("CaravanLevel" + std::to_string(level), parent);
    auto* ctl = root->AddComponent<CaravanLevelController>();
    auto* unique = root->AddComponent<UniqueDecorationHandler>();
    ctl->uniqueDecorationHandler = unique;
    auto* body = engine::CreateMeshObject("Body", engine::Mesh::CreateBox(), Color::white(), root->transform());
    auto* paint = root->AddComponent<TextureFurniture>();
    paint->partID = DecorationPartID::Caravan_OutWall;
    paint->baseRenderer.push_back({body->GetComponent<engine::MeshRenderer>(), 0});
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_shared<TextureItem>();
        item->material = std::make_shared<engine::Material>("Lit", "Paint" + std::to_string(i));
        item->price = 50;
        paint->textureMarketList.push_back(item);
    }
    // The same slot goes into two lists: the page's outside dropdown picks from this one, while
    // the unique list is where the level's own slots are kept for the record.
    ctl->outFurnitureList = {paint};
    unique->uniqueFurnitureList = {paint};
    return root;
}

// Fixture with a complete office and caravan, both at level 0 on a fresh GameData. Tests act on
// the furniture, controllers or pages through the pointers below, then read the outcome back from
// the record in the game data.
class DecorationWorld : public OfficeWorld {
protected:
    // The order matters: the base world creates the office, the game data must exist before the
    // office loads from it, and Build() ends with a manager load from that same data.
    void SetUp() override {
        OfficeWorld::SetUp();
        game = std::make_shared<GameData>();
        GameDataHandler::SetGameData(game);
        office->Load(*game);
        Build();
    }
    // Wires everything from the inside out: slots into areas, level definitions into controllers,
    // controllers into the manager. The load comes last because it needs those fields filled; it
    // also places the level objects, so LevelController() is usable as soon as SetUp ends.
    void Build() {
        auto* areaGo = engine::CreateGameObject("OfficeArea");
        area = areaGo->AddComponent<OfficeDecorationArea>();
        auto* shared = areaGo->AddComponent<SharedDecorationHandler>();
        area->sharedDecorationHandler = shared;
        auto* wall = engine::CreateMeshObject("Wall", engine::Mesh::CreateBox(), Color::white(), areaGo->transform());
        walls = areaGo->AddComponent<TextureFurniture>();
        walls->partID = DecorationPartID::Office_OutWall;
        walls->baseRenderer.push_back({wall->GetComponent<engine::MeshRenderer>(), 0});
        // Tests address these wall items by index: 0 is free, 1 costs 4000, 2 costs three ads, and
        // 3 costs 7000 and needs area level 2. Reordering the rows changes what the purchase test
        // buys.
        const struct {
            float price;
            int minLevel, ads;
        } items[] = {{0, 0, 0}, {4000, 0, 0}, {0, 0, 3}, {7000, 2, 0}};
        for (const auto& it : items) {
            auto item = std::make_shared<TextureItem>();
            item->price = it.price;
            item->useByAreaLevel = it.minLevel;
            item->rewardAdCount = it.ads;
            item->material = std::make_shared<engine::Material>("Lit", "Wall");
            walls->textureMarketList.push_back(item);
        }
        market = areaGo->AddComponent<MarketFurniture>();
        market->partID = DecorationPartID::Office_Market;
        for (int d = 0; d < 2; ++d) {
            auto item = std::make_shared<MarketItem>();
            // dataIndex matches the index given to the level's market points, which is how bench 1
            // finds point 1 again after an upgrade.
            item->dataIndex = (std::uint8_t)d;
            item->price = 1200;
            // The benches are created without a level as parent, and the upgrade test expects
            // bench 1 to be there still once the level object has been replaced.
            item->model = engine::CreateGameObject("Bench" + std::to_string(d));
            item->model->SetActive(false);
            market->itemList.push_back(item);
        }
        shared->sharedFurnitureList = {walls};
        shared->modelFurniture = market;

        auto defs = std::make_shared<DecorationLevelDefinitionDatas_SO>();
        // Level 0 is free, level 1 costs 150000 in money and level 2 costs 250 in HC, so one set
        // of levels covers both price types. The factories capture l by value because they run
        // after this loop has ended.
        for (int l = 0; l < 3; ++l)
            defs->levelDefinitionDatas.push_back({"Office" + std::to_string(l),
                                                  [l](engine::Transform* p) { return OfficeLevel(l, p); },
                                                  "lvl", Color::white(), l == 2 ? PriceType::HC : PriceType::Money,
                                                  l == 2 ? 250 : 150000 * l});
        officeCtl = engine::CreateGameObject("OfficeCtl")->AddComponent<OfficeUpgradeController>();
        officeCtl->baseUpgradeData = defs;
        officeCtl->decorationArea = area;

        auto* caravanGo = engine::CreateGameObject("CaravanArea");
        caravanArea = caravanGo->AddComponent<CaravanDecorationArea>();
        caravanArea->sharedDecorationHandler = caravanGo->AddComponent<SharedDecorationHandler>();
        auto cdefs = std::make_shared<DecorationLevelDefinitionDatas_SO>();
        // Two caravan levels priced 0 and 40000; the factory again needs its own copy of l.
        for (int l = 0; l < 2; ++l)
            cdefs->levelDefinitionDatas.push_back({"Caravan" + std::to_string(l),
                                                   [l](engine::Transform* p) { return CaravanLevel(l, p); }, "lvl",
                                                   Color::white(), PriceType::Money, 40000 * l});
        caravanCtl = engine::CreateGameObject("CaravanCtl")->AddComponent<CaravanUpgradeController>();
        caravanCtl->baseUpgradeData = cdefs;
        caravanCtl->decorationArea = caravanArea;
        manager = engine::CreateGameObject("Decoration")->AddComponent<DecorationManager>();
        manager->areas = {officeCtl, caravanCtl};
        // The game data has no decoration choices yet, so this load is the first run whose
        // defaults the first test checks.
        manager->Load(*game);
    }
    UserProgressData& Progress() { return *game->userProgressData; }
    // Looked up afresh on each call, so a test sees the current record even when a save or load
    // has put another object in its place. The pointers are not checked for null.
    BaseDecorationData& OfficeRecord() { return *Progress().userDecorationData->officeDecorationData; }
    // Saves the live furniture into the game data before turning the record into text. That save
    // is a side effect some callers want for itself, and it means the text shows the present
    // state, not the last saved one.
    std::string RecordJson() {
        manager->Save(*game);
        engine::Json j = *Progress().userDecorationData;
        return j.dump();
    }
    // Goes through the current level controller on each call because an upgrade replaces the level
    // and its slots; a pointer kept from before would belong to the old level. The cast gives null
    // if entry 0 is another kind of furniture, and callers dereference the result directly.
    ModelFurniture* Front() const {
        return dynamic_cast<ModelFurniture*>(officeCtl->LevelController()->uniqueDecorationHandler->uniqueFurnitureList[0].get());
    }

    std::shared_ptr<GameData> game;
    OfficeDecorationArea* area = nullptr;
    CaravanDecorationArea* caravanArea = nullptr;
    TextureFurniture* walls = nullptr;
    MarketFurniture* market = nullptr;
    OfficeUpgradeController* officeCtl = nullptr;
    CaravanUpgradeController* caravanCtl = nullptr;
    DecorationManager* manager = nullptr;
};

// Nothing runs here beyond SetUp, so the values checked are what loading an empty record produces.
TEST_F(DecorationWorld, AFirstRunBuildsTheWholeRecordAtLevelZero) {
    EXPECT_TRUE(Progress().isFirstLogin);
    auto& rec = *Progress().userDecorationData;
    EXPECT_EQ(rec.officeDecorationData->currentLevel, 0);
    EXPECT_EQ(rec.caravanDecorationData->currentLevel, 0);
    const auto& shared = rec.officeDecorationData->sharedDecorationSaveDetail;
    // at() throws when the key is absent, so these lines also prove that the slot was entered
    // under its part name and not merely defaulted.
    EXPECT_EQ(shared.sharedSaveDetail.currentItemDic.at("Office_OutWall"), 0);
    EXPECT_EQ(shared.sharedSaveDetail.availableItemsDic.at("Office_OutWall"), std::vector<int>{0});
    EXPECT_EQ(rec.officeDecorationData->uniqueSaveDetail.currentItemDic.at("Office_InFloor"), 0);
    EXPECT_EQ(rec.caravanDecorationData->uniqueSaveDetail.availableItemsDic.at("Caravan_OutWall"), std::vector<int>{0});
    // Benches that nobody bought get no entry at all, rather than an entry marked as locked.
    EXPECT_TRUE(shared.marketItemsData.empty());
    // The office hands its level's sign and computer point to the office.
    EXPECT_EQ(office->officeLevelController.get(), officeCtl->LevelController());
    EXPECT_EQ(office->signPanel.get(), officeCtl->LevelController()->officeSign.get());
    // Both calls save first, so equal text means that saving twice in a row leaves the record
    // unchanged.
    EXPECT_EQ(RecordJson(), RecordJson());
}

TEST_F(DecorationWorld, CashAndAdsUnlockItemsAndMinimumLevelsLockThem) {
    auto* page = engine::CreateGameObject("Page")->AddComponent<OfficeDecorationPanel>();
    page->buyDecorationButton = engine::CreateGameObject("Buy")->AddComponent<engine::Button>();
    page->rewardMarketDecorationButton = engine::CreateGameObject("Ad")->AddComponent<engine::Button>();
    auto* button = engine::CreateGameObject("Item")->AddComponent<DecorationItemButton>();
    button->itemPriceTxt = button->gameObject()->AddComponent<engine::Text>();
    button->itemButton = button->gameObject()->AddComponent<engine::Button>();
    button->lockIconImage = engine::CreateGameObject("Lock");
    page->decorationItemButtons = {button};
    // The 1 is the area level the page compares with an item's minimum: items 0 to 2 ask for level
    // 0 and pass, item 3 asks for level 2 and does not.
    page->Initialize(area, 1);
    // Entry 0 of the shared dropdown is the walls slot, the sole entry in sharedFurnitureList.
    page->OnSharedDropdownValueChanged(0);
    ASSERT_EQ(page->currentFurniture.get(), walls);

    // Exactly the price buys item 1 and leaves nothing.
    CashManager::InitCash(4000);
    page->SelectMarketItem(1);
    EXPECT_TRUE(page->buyDecorationButton->gameObject()->activeSelf());
    EXPECT_TRUE(page->BuyCurrentItem());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 0.0f);
    // A purchase does two things: it adds the index to the owned list, and it makes the item the
    // slot's current one.
    EXPECT_EQ(walls->availableItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(walls->currentIndex, 1);

    // Item 2 takes three paid-out ads; the first two only count down.
    page->SelectMarketItem(2);
    EXPECT_TRUE(page->rewardMarketDecorationButton->gameObject()->activeSelf());
    EXPECT_FALSE(page->buyDecorationButton->gameObject()->activeSelf());
    // The event carries no item, so the ad counts for the one selected on the page, item 2. Its
    // unLock is expected to be false after ads 1 and 2 and true after ad 3.
    for (int ad = 1; ad <= 3; ++ad) {
        EventManager::OnSuccessfulWatchingDecorationAd.Invoke();
        EXPECT_EQ(walls->textureMarketList[2]->unLock, ad == 3) << ad;
    }
    EXPECT_EQ(walls->availableItems, (std::vector<int>{0, 1, 2}));

    // Item 3 needs area level 2: at level 1 its button is locked and says so.
    struct Case {
        int level;
        const char* text;
        bool interactable;
    } cases[] = {{1, "3 LVL", false}, {2, "", true}};
    // Levels are stored from zero but shown from one, so a minimum of 2 reads "3 LVL". At level 2
    // the price appears instead; looking just for the digit 7 of 7000 leaves its formatting free
    // to change.
    for (const Case& c : cases) {
        button->Initialize(walls->textureMarketList[3], c.level);
        EXPECT_EQ(button->itemButton->interactable, c.interactable);
        EXPECT_EQ(button->lockIconImage->activeSelf(), !c.interactable);
        if (c.interactable)
            EXPECT_NE(button->itemPriceTxt->text.find("7"), std::string::npos);
        else
            EXPECT_EQ(button->itemPriceTxt->text, c.text);
    }
    page->SelectMarketItem(3);  // locked at the page's level 1: nothing previewed
    // The refused selection leaves index 2 from the ad purchase in place, so a locked item cannot
    // slip in as the preview.
    EXPECT_EQ(walls->selectedIndex, 2);

    // Cash short: nothing bought, and the player is told why.
    page->OnSharedDropdownValueChanged(0);
    CashManager::InitCash(10);
    // The market slot is put on the page directly instead of through a dropdown. Its bench costs
    // 1200 against 10 in cash.
    page->currentFurniture = market;
    page->SelectMarketItem(0);
    EXPECT_FALSE(page->BuyCurrentItem());
    EXPECT_TRUE(Toasted("not_enough_cash"));
    EXPECT_FALSE(market->itemList[0]->unLock);
}

TEST_F(DecorationWorld, AMarketItemTakenAwayStaysOwnedInTheRecord) {
    CashManager::InitCash(1200);
    market->Buy(0);
    EXPECT_TRUE(market->itemList[0]->model->activeSelf());
    // The bench was placed by the purchase, so this call takes it out of use; hiding its model
    // must not cancel the ownership.
    market->SetUse(0);
    EXPECT_FALSE(market->itemList[0]->model->activeSelf());
    // Called for its save alone; the text is thrown away.
    RecordJson();
    const auto& m = OfficeRecord().sharedDecorationSaveDetail.marketItemsData.at("Office_Market").at(0);
    EXPECT_TRUE(m.unlock);
    EXPECT_FALSE(m.isUse);
    // Names never saved read as empty and add nothing.
    EXPECT_TRUE(OfficeRecord().sharedDecorationSaveDetail.GetUsedItems(DecorationPartID::Caravan_Market).empty());
    // A lookup through operator[] would have inserted an empty entry for the unknown name, and
    // this count would then be 1.
    EXPECT_EQ(OfficeRecord().sharedDecorationSaveDetail.marketItemsData.count("Caravan_Market"), 0u);
}

// One choice away from the default is made for a shared slot, for the level's own slot and for a
// bench, so that whatever the upgrade keeps or resets can be seen.
TEST_F(DecorationWorld, AnOfficeUpgradeKeepsSharedChoicesAndStartsTheLevelsOwnSlotsAgain) {
    walls->Buy(1);
    Front()->Buy(2);
    market->Buy(1);
    // The office is opened first so that the later check proves the upgrade closes it.
    office->SetOpen(true);
    // Calling the controller directly leaves out the page's price and wait, so the level is
    // swapped by the time the call returns.
    ASSERT_TRUE(officeCtl->UpgradeLevel());
    EXPECT_EQ(OfficeRecord().currentLevel, 1);
    EXPECT_EQ(walls->currentIndex, 1);
    EXPECT_EQ(walls->availableItems, (std::vector<int>{0, 1}));
    // Front() now finds the new level's slot, which starts from item 0; the item 2 bought on the
    // old level does not carry over.
    EXPECT_EQ(Front()->currentIndex, 0);
    EXPECT_EQ(Front()->availableItems, std::vector<int>{0});
    EXPECT_EQ(OfficeRecord().uniqueSaveDetail.availableItemsDic.at("Office_InFloor"), std::vector<int>{0});
    EXPECT_FALSE(office->isOpen);
    // The placed bench stands at the new level's point for its index.
    EXPECT_NEAR(market->itemList[1]->model->transform()->position().x,
                officeCtl->LevelController()->marketItemPointList[1].pointTransform->position().x, 1e-4f);
    // A single controller in the scene means the old level's object is already gone, not just
    // hidden beside the new one.
    EXPECT_EQ(engine::FindObjectsOfType<OfficeLevelController>().size(), 1u);
    // Loading again (a continue) places the level once, not twice.
    manager->Load(*game);
    EXPECT_EQ(engine::FindObjectsOfType<OfficeLevelController>().size(), 1u);
    EXPECT_EQ(walls->currentIndex, 1);
    ASSERT_TRUE(officeCtl->UpgradeLevel());
    EXPECT_FALSE(officeCtl->UpgradeLevel());  // the last level
    // The refused call must not move the record past 2, the last index of the three definitions.
    EXPECT_EQ(OfficeRecord().currentLevel, 2);
}

// Adds an upgrade page with four level buttons. The office defines three levels, so the last
// button has no level behind it and its handling can be checked.
class UpgradePageWorld : public DecorationWorld {
protected:
    void SetUp() override {
        DecorationWorld::SetUp();
        page = engine::CreateGameObject("UpgradePage")->AddComponent<DecorationUpgradePanel>();
        page->upgradeVerifyPanel = engine::CreateGameObject("Verify");
        for (int i = 0; i < 4; ++i) {
            auto* b = engine::CreateGameObject("Level")->AddComponent<DecorationUpgradeButton>();
            b->levelIndex = i;
            b->mainButton = b->gameObject()->AddComponent<engine::Button>();
            b->priceText = b->gameObject()->AddComponent<engine::Text>();
            b->tickIcon = engine::CreateGameObject("Tick");
            b->lockIcon = engine::CreateGameObject("Lock");
            page->upgradeButtons.push_back(b);
        }
    }
    DecorationUpgradePanel* page = nullptr;
};

TEST_F(UpgradePageWorld, OnlyTheNextLevelIsOfferedAndPremiumPricesSayHC) {
    // The level is set in the record alone, without building it, and must be in place before
    // Initialize sets up the buttons.
    OfficeRecord().currentLevel = 1;
    page->Initialize(officeCtl);
    struct Case {
        int i;
        bool pressable, tick;
    } cases[] = {{0, false, true}, {1, false, true}, {2, true, false}};
    // Reached levels 0 and 1 carry a tick and cannot be pressed; level 2, one above the current
    // level, can.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(page->upgradeButtons[c.i]->mainButton->interactable, c.pressable);
        EXPECT_EQ(page->upgradeButtons[c.i]->tickIcon->activeSelf(), c.tick);
    }
    EXPECT_EQ(page->upgradeButtons[2]->priceText->text, "250 HC");
    EXPECT_FALSE(page->upgradeButtons[3]->gameObject()->activeSelf());  // no fourth level
}

TEST_F(UpgradePageWorld, CarsInsideOrShortMoneyRefuseTheUpgradeAndTakeNothing) {
    auto* inside = engine::CreateGameObject("Inside")->AddComponent<OfficeInsideArea>();
    page->officeInsideArea = inside;
    // The casts give both pointers the same type, which the braced list needs before it can be
    // looped over.
    for (BaseUpgradeController* ctl : {(BaseUpgradeController*)officeCtl, (BaseUpgradeController*)caravanCtl}) {
        page->Initialize(ctl);
        // 200000 covers level 1 of either controller, 150000 or 40000, so money cannot be the
        // cause of the refusal below.
        CashManager::InitCash(200000);
        page->SelectUpgradeItem(1);
        ASSERT_TRUE(page->upgradeVerifyPanel->activeSelf());
        // The refusal depends on the list having an entry, not on what the entry points to, so a
        // null stands in for a car.
        inside->triggerList.push_back(nullptr);
        toasts.clear();
        EXPECT_FALSE(page->UpgradeOffice());
        EXPECT_TRUE(Toasted(DecorationUpgradePanel::OFFICE_UPGRADE_WARNING));
        EXPECT_FLOAT_EQ(toastSeconds.back(), 3.0f);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, 200000.0f);
        // The confirmation stays open after this refusal, so the player can confirm again once the
        // area is empty.
        EXPECT_TRUE(page->upgradeVerifyPanel->activeSelf());
        inside->triggerList.clear();
    }
    page->Initialize(officeCtl);
    // One short of the 150000 price. The refusal comes at selection, so the confirmation left open
    // by the loop above has to be closed here.
    CashManager::InitCash(149999);
    page->SelectUpgradeItem(1);
    EXPECT_FALSE(page->upgradeVerifyPanel->activeSelf());
    EXPECT_TRUE(Toasted("not_enough_cash"));

    // Paid once, swapped after the wait; a second confirmation meanwhile pays nothing.
    CashManager::InitCash(150000);
    page->SelectUpgradeItem(1);
    EXPECT_TRUE(page->UpgradeOffice());
    EXPECT_FALSE(page->UpgradeOffice());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 0.0f);
    // 5.5 seconds in steps of 0.1 outlast the page's wait, after which the new level stands.
    Step(5.5f, 0.1f);
    EXPECT_EQ(OfficeRecord().currentLevel, 1);
}

// Closing the page behind the build's overlay stops its wait: the level paid
// for is built then, once, and the page takes a later upgrade again.
TEST_F(UpgradePageWorld, AnUpgradeCutShortByClosingThePageIsStillBuilt) {
    CashManager::InitCash(150000);
    page->Initialize(officeCtl);
    page->SelectUpgradeItem(1);
    ASSERT_TRUE(page->UpgradeOffice());
    Step(1.0f, 0.1f);
    // No time is stepped between this and the next check, so the level has to be finished during
    // the deactivation itself.
    page->gameObject()->SetActive(false);
    EXPECT_EQ(OfficeRecord().currentLevel, 1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 0.0f);
    // Runs past the point where the original wait would have ended. A wait still alive would build
    // again and move the record to 2.
    Step(5.5f, 0.1f);
    EXPECT_EQ(OfficeRecord().currentLevel, 1);
    EXPECT_EQ(engine::FindObjectsOfType<OfficeLevelController>().size(), 1u);

    // Exactly the price of level 2. This second upgrade shows that the interrupted one left no
    // pending state that would refuse it.
    CashManager::AddHVCoinOnPurchase(250);
    page->gameObject()->SetActive(true);
    page->Initialize(officeCtl);
    page->SelectUpgradeItem(2);
    ASSERT_TRUE(page->UpgradeOffice());
    Step(5.5f, 0.1f);
    EXPECT_EQ(OfficeRecord().currentLevel, 2);
}

// The price and the level it buys reach the disk in one write when the price
// is paid: a quit during the build keeps both. Saves during the build keep
// the next level's record, not the old level's own slots still on show.
TEST_F(UpgradePageWorld, TheLevelPaidForIsWrittenWithItsPriceBeforeTheBuild) {
    // Gives the old level's own slot a bought item, so that anything of it leaking into the new
    // level's record would show up.
    Front()->Buy(2);
    CashManager::InitCash(150000);
    page->Initialize(officeCtl);
    page->SelectUpgradeItem(1);
    ASSERT_TRUE(page->UpgradeOffice());
    // Resets the SaveManager before loading, so the result comes from the saved files and not from
    // state it still holds in memory.
    auto onDisk = [] {
        SaveManager::ResetForTests();
        return SaveManager::LoadSaveFiles().data;
    };
    // Pass 0 reads what the payment wrote by itself. Pass 1 goes two seconds into the build, where
    // the old level is still in the scene, and saves explicitly.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save ? "after an auto-save during the build" : "at the payment");
        if (save) {
            Step(2.0f, 0.1f);
            manager->Save(*game);
            ASSERT_TRUE(SaveManager::SaveWhole());
        }
        auto saved = onDisk();
        ASSERT_TRUE(saved && saved->gameManagerSave && saved->userProgressData);
        EXPECT_FLOAT_EQ(float(saved->gameManagerSave->cash), 0.0f);
        const auto& record = *saved->userProgressData->userDecorationData->officeDecorationData;
        EXPECT_EQ(record.currentLevel, 1);
        // Until the new level is built, its slots have no entry at all, so the test counts the key
        // instead of reading it.
        EXPECT_EQ(record.uniqueSaveDetail.availableItemsDic.count("Office_InFloor"), 0u) << "the old level's own slot";
        EXPECT_EQ(officeCtl->LevelController()->gameObject()->name, "OfficeLevel0") << "still building";
    }
    // Together with the 2 seconds stepped in the second pass this makes 5.5, enough to finish the
    // build.
    Step(3.5f, 0.1f);
    EXPECT_EQ(officeCtl->LevelController()->gameObject()->name, "OfficeLevel1");
    EXPECT_FALSE(officeCtl->UpgradePending());
    EXPECT_EQ(Front()->currentIndex, 0);
    // The test saves nothing itself after the build, so the new slot's default entry in the file
    // must come from finishing the upgrade.
    auto saved = onDisk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userProgressData->userDecorationData->officeDecorationData->uniqueSaveDetail.availableItemsDic.at(
                  "Office_InFloor"),
              std::vector<int>{0});
}

TEST_F(DecorationWorld, TheCaravanPageIgnoresEntriesOutsideItsSlots) {
    auto* page = engine::CreateGameObject("CaravanPage")->AddComponent<CaravanDecorationPanel>();
    page->Initialize(caravanArea, 0);
    // The level has one outside slot, so 0 is the sole valid entry and 5 lies past the end. Both
    // this call and the next must leave currentFurniture null.
    page->OnOutsideDropdownValueChanged(5);
    page->OnInsideDropdownValueChanged(0);  // the level has no inside slots
    EXPECT_EQ(page->currentFurniture.get(), nullptr);
    page->OnOutsideDropdownValueChanged(0);
    ASSERT_NE(page->currentFurniture.get(), nullptr);
    EXPECT_EQ(page->currentFurniture->partID, DecorationPartID::Caravan_OutWall);
}

TEST_F(DecorationWorld, ARecordFromAnOlderVersionLoadsWithoutFault) {
    // Saved indexes past the slot's items, and a level past the definitions.
    OfficeRecord().sharedDecorationSaveDetail.sharedSaveDetail.SetCurrentItem(DecorationPartID::Office_OutWall, 40);
    OfficeRecord().currentLevel = 9;
    manager->Load(*game);
    // Saved index 40 falls back to the free item 0 rather than to the last item, 3. The level is
    // treated differently: 9 is brought down to 2, the highest level defined.
    EXPECT_EQ(walls->currentIndex, 0);
    EXPECT_EQ(OfficeRecord().currentLevel, 2);
    EXPECT_NE(officeCtl->LevelController(), nullptr);
}

}  // namespace
}  // namespace officetest
