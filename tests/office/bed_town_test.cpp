// The bed's refusals and lock, the house purchase and alarm, the town car
// spawner and the city's calendar.
#include <algorithm>

#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/HubStats.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TaxEvents.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarSaveData.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/PoolManager.h"
#include "core/game/GameManager.h"
#include "model/save/GameManagerSave.h"
#include "core/money/CashCalls.h"
#include "engine/resources/Resources.h"
#include "office/Bed.h"
#include "office/OfficeWorld.h"
#include "office/TownCarSpawner.h"
#include "model/progression/TutorialManager.h"
#include "scenes/cars/CarTemplates.h"
#include "ui/panels/UI_Manager.h"

namespace officetest {
namespace {

using Info = TimeManagerDayInfo;

// Lying down is observed from outside: the bed reports the Sleep tutorial item through the hub,
// and sleeps counts those reports.
class BedTest : public OfficeWorld {
protected:
    void SetUp() override {
        // The base SetUp comes first because it resets the process; a bed or handler made before
        // it would not belong to the new world.
        OfficeWorld::SetUp();
        bed = engine::CreateGameObject("Bed")->AddComponent<Bed>();
        EventManager::InteractTutorialItem.Add(this, [this](TutorialManager::TutorialItem::TutorialID id) {
            if (id == TutorialManager::TutorialItem::TutorialID::Sleep) ++sleeps;
        });
    }
    Bed* bed = nullptr;
    int sleeps = 0;
};

// The table fixes the order of the checks. With both night and auction refused, the toast is the
// night one, so night is checked before the auction. A running tutorial then refuses without a
// toast, unless its current step is Sleep. The bed locks in exactly the cases where the player
// slept.
TEST_F(BedTest, RefusalsComeInOrderAndOnlyAFreeBedSleeps) {
    auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    EventManager::TutorialManager.Set(this, [tutorial] { return tutorial; });
    using ID = TutorialManager::TutorialItem::TutorialID;
    const struct {
        bool night, auction, tutorial;
        const char* toast;  // nullptr: no toast
        bool slept;
        // Rows that leave this out get None, which the loop turns into a tutorial with no current
        // step.
        ID step = ID::None;  // the tutorial's current step
    } cases[] = {
        {false, false, false, "night_cycle_player_cant_sleep", false},
        {false, true, false, "night_cycle_player_cant_sleep", false},
        {true, false, false, "auction_player_cant_sleep", false},
        {true, true, true, nullptr, false},
        {true, true, true, nullptr, false, ID::PutOnSale},
        // The tutorial's last evening sends the player to bed.
        {true, true, true, nullptr, true, ID::Sleep},
        {true, true, false, nullptr, true},
    };
    for (const auto& c : cases) {
        toasts.clear();
        toastSeconds.clear();
        sleeps = 0;
        // One bed serves all rows and no time passes between them, so the lock left by a row that
        // slept has to be lifted by hand.
        bed->isInteractable = true;
        bed->_canSleepNightCycle = c.night;
        // The auction's permission reaches the bed as an event, while the night flag above is set
        // straight on its field.
        EventManager::PlayerEvents.OnAuctionSleepAllowed.Invoke(c.auction);
        tutorial->isTutorial = c.tutorial;
        tutorial->tutorials.clear();
        // An index of -1 with an empty list stands for no current step; a row with a step gets a
        // list of one item and index 0.
        tutorial->tutorialIndex = -1;
        if (c.step != ID::None) {
            TutorialManager::TutorialItem item;
            item.id = c.step;
            tutorial->tutorials = {item};
            tutorial->tutorialIndex = 0;
        }
        bed->OnInteract();
        if (c.toast) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_TRUE(Toasted(c.toast));
            EXPECT_FLOAT_EQ(toastSeconds.front(), 3.0f);
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        EXPECT_EQ(sleeps, c.slept ? 1 : 0);
        EXPECT_EQ(bed->isInteractable, !c.slept);
    }
}

TEST_F(BedTest, AfterLyingDownTheBedIsLockedForFifteenSeconds) {
    Step(0.02f);
    bed->OnInteract();
    EXPECT_FALSE(bed->IsInteractable());
    // The lock is bracketed from both sides: still on at 14.8 s, off at 14.8 + 0.4 = 15.2 s.
    Step(14.8f);
    EXPECT_FALSE(bed->IsInteractable());
    Step(0.4f);
    EXPECT_TRUE(bed->IsInteractable());
}

// Buy is tried three times: one unit short of the price, with the exact price, and again with the
// price in hand. Only the second may change the cash, the saved flag, the doors and the
// achievement count.
TEST_F(OfficeWorld, TheHouseIsBoughtOnceForItsPriceAndShowsItsBoughtLook) {
    auto* gm = engine::CreateGameObject("GameManager")->AddComponent<GameManager>();
    gm->data = std::make_shared<GameManagerSave>();
    // The purchase is stored in this manager's data, which is also how the second house below
    // learns that it has been bought.
    EventManager::GameManager.Set(this, [gm] { return gm; });
    auto* house = engine::CreateGameObject("House")->AddComponent<MyHouse>();
    house->buySign = engine::CreateGameObject("Sign");
    house->fakeDoor = engine::CreateGameObject("Fake");
    house->realDoor = engine::CreateGameObject("Real");
    // The house sets its look in its first frame; for one not yet bought that means hiding the
    // real door.
    Step(0.02f);
    EXPECT_FALSE(house->realDoor->activeSelf());
    int achieved = 0;
    EventManager::SetAchievement.Add(this, [&](SteamAchievementID id) {
        if (id == SteamAchievementID::buyahouse) ++achieved;
    });
    CashManager::InitCash(59999);
    EXPECT_FALSE(house->Buy());
    EXPECT_EQ(gm->data->isHouseBuy, 0);
    EXPECT_TRUE(house->buySign->activeSelf());
    // The price is inclusive: exactly 60000 is enough and leaves 0.
    CashManager::InitCash(60000);
    EXPECT_TRUE(house->Buy());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 0.0f);
    EXPECT_EQ(gm->data->isHouseBuy, 1);
    EXPECT_FALSE(house->buySign->activeSelf());
    EXPECT_FALSE(house->fakeDoor->activeSelf());
    EXPECT_TRUE(house->realDoor->activeSelf());
    EXPECT_FALSE(house->decorationLocked);
    // The cash is filled up again so that the refusal can't come from a lack of money.
    CashManager::InitCash(60000);
    EXPECT_FALSE(house->Buy());  // already bought: no second payment
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 60000.0f);
    EXPECT_EQ(achieved, 1);

    // A loaded game with the house bought shows it bought.
    auto* again = engine::CreateGameObject("House2")->AddComponent<MyHouse>();
    // This house gets no sign and no fake door, so applying the bought look has to cope with both
    // being unset. The real door starts hidden, which makes its showing the house's own doing.
    again->realDoor = engine::CreateGameObject("Real2");
    again->realDoor->SetActive(false);
    Step(0.02f);
    EXPECT_TRUE(again->realDoor->activeSelf());
}

// The request passes from the house to the UI manager, which finds the panel in AllPanels; the
// panel then keeps the house so that Back can switch its camera off again.
TEST_F(OfficeWorld, InteractingWithTheHouseOpensTheBuyScreenWithItsPrice) {
    auto* house = engine::CreateGameObject("House")->AddComponent<MyHouse>();
    house->buyCam = engine::CreateGameObject("Cam");
    house->buyCam->SetActive(false);
    auto* root = engine::CreateGameObject("Root");
    auto* panelGo = engine::CreateGameObject("BuyHousePanel", root->transform());
    auto* panel = panelGo->AddComponent<BuyHousePanel>();
    panel->priceText = engine::CreateGameObject("Price", panelGo->transform());
    auto* text = panel->priceText->AddComponent<engine::Text>();
    root->SetActive(false);
    auto* ui = engine::CreateGameObject("UI")->AddComponent<UI_Manager>();
    // The panel sits under an inactive root, so it is put in the list by hand here.
    ui->AllPanels.push_back(panel);
    Step(0.02f);
    house->OnInteract();
    EXPECT_EQ(panel->myHouse, house);
    EXPECT_TRUE(house->buyCam->activeSelf());
    // Looking for 60 alone lets the price be written with or without a separator between the
    // thousands.
    EXPECT_NE(text->text.find("60"), std::string::npos);
    panel->Back();
    EXPECT_FALSE(house->buyCam->activeSelf());
}

// The alarm can be used only while it rings, and the action it then offers is Close. The time
// limit is bracketed at 4.9 s and 5.1 s.
TEST_F(OfficeWorld, TheAlarmRingsFiveSecondsOrUntilSwitchedOff) {
    auto* alarm = engine::CreateGameObject("Alarm")->AddComponent<HouseAlarm>();
    EXPECT_FALSE(alarm->IsInteractable());
    alarm->Open();
    EXPECT_EQ(alarm->Interact_ID(), IInteractable::InteractID::Close);
    EXPECT_TRUE(alarm->IsInteractable());
    Step(4.9f);
    EXPECT_TRUE(alarm->isOpen);
    Step(0.2f);
    EXPECT_FALSE(alarm->isOpen);
    EXPECT_FALSE(alarm->IsInteractable());
    // The second ring is ended by the player with no time passing, so the five second limit plays
    // no part in it.
    alarm->Open();
    alarm->OnInteract();
    EXPECT_FALSE(alarm->isOpen);
}

// Town car tests share a real catalogue with templates assigned, a car pool and a spawner whose
// holder starts switched off. Resources are reset before and after each test because some tests
// change the loaded catalogue, for example its list of store cars.
class SpawnerTest : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        engine::Resources::ResetForTests();
        catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with a null catalogue.
        ASSERT_TRUE(catalogue);
        cartemplates::AssignTemplates(*catalogue);
        engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        spawner = engine::CreateGameObject("Spawner")->AddComponent<TownCarSpawner>();
        spawner->carsData = catalogue;
        spawner->carParents = engine::CreateGameObject("Holder");
        spawner->carParents->SetActive(false);
    }
    void TearDown() override {
        // The base tears the world down first, while the catalogue its cars came from is still
        // loaded.
        OfficeWorld::TearDown();
        engine::Resources::ResetForTests();
    }
    // Points are 12 m apart, so a car on one does not reach into the next. They hang under the
    // holder, so switching it off hides the cars parked on them too.
    void Points(int n) {
        for (int i = 0; i < n; ++i) {
            auto* p = engine::CreateGameObject("TownPoint", spawner->carParents->transform());
            p->transform()->SetPosition({i * 12.0f, 0.75f, 40});
            spawner->spawnPoints.push_back(p->transform());
        }
    }
    std::shared_ptr<CarsData> catalogue;
    TownCarSpawner* spawner = nullptr;
};

// With three points and 5 s between cars, the cars come at 5, 10 and 15 s and the run closes at 17
// s. Each change is checked 0.1 s to either side.
TEST_F(SpawnerTest, OneCarPerIntervalAndTheRunEndsTwoSecondsAfterTheLast) {
    Points(3);
    spawner->spawnTime = 5.0f;
    spawner->Open();
    spawner->Open();  // a second opening within the run is ignored
    EXPECT_TRUE(spawner->carParents->activeSelf());
    // The cars for the whole run are chosen when it opens, one for each free point. Still 3 after
    // two calls to Open, the list was not filled twice.
    EXPECT_EQ(spawner->TMPspawnDatas.size(), 3u);
    const struct {
        float at;
        size_t cars;
        bool opening;
    } marks[] = {{4.9f, 0, true}, {5.1f, 1, true}, {10.1f, 2, true}, {15.1f, 3, true}, {16.9f, 3, true},
                 {17.1f, 3, false}};
    float t = 0;
    for (const auto& m : marks) {
        // The marks are times since the opening, so only the difference from the last mark is
        // stepped.
        Step(m.at - t);
        t = m.at;
        EXPECT_EQ(spawner->cars.size(), m.cars) << m.at;
        EXPECT_EQ(spawner->isOpening, m.opening) << m.at;
    }
    for (ICar* car : spawner->cars) EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ICar::CarStateID::Buyable);
    // Every point is taken now: a new run spawns nothing and ends after 2 s.
    spawner->Open();
    EXPECT_TRUE(spawner->TMPspawnDatas.empty());
    Step(2.1f);
    EXPECT_FALSE(spawner->isOpening);
    EXPECT_EQ(spawner->cars.size(), 3u);
}

TEST_F(SpawnerTest, ACarParkedInAPointsBoxKeepsThatPointEmpty) {
    Points(2);
    Body({0, 0.7f, 40});
    // Time passes so that the physics scene knows the new collider before the point is tested
    // against it.
    Step(0.04f);
    // With the first of two points blocked, the random choice has just one point left to return.
    EXPECT_EQ(spawner->GetRandomPoint(), spawner->spawnPoints[1].get());
}

// Closing has to undo both halves of a run: the car already placed and the two still waiting.
TEST_F(SpawnerTest, CloseDuringARunStopsItClearsThePendingCarsAndHidesTheHolder) {
    Points(3);
    spawner->spawnTime = 1.0f;
    spawner->Open();
    Step(1.1f);
    ASSERT_EQ(spawner->cars.size(), 1u);
    spawner->Close();
    EXPECT_TRUE(spawner->cars.empty());
    EXPECT_TRUE(spawner->TMPspawnDatas.empty());
    EXPECT_TRUE(spawner->TMPspawnPoints.empty());
    EXPECT_FALSE(spawner->isOpening);
    EXPECT_FALSE(spawner->carParents->activeSelf());
    // Five seconds is longer than the rest of the run would have taken: two more cars at 1 s each
    // and the 2 s after the last.
    Step(5.0f);
    EXPECT_TRUE(spawner->cars.empty());  // no pending car turns up after the close
    int left = 0;
    // Cars are parented to their points, so counting children also finds a car that was dropped
    // from the list but left standing.
    for (auto& p : spawner->spawnPoints) left += p->childCount();
    EXPECT_EQ(left, 0);
}

// With no cars to choose from the run still opens, queues nothing and closes itself after the
// usual 2 s.
TEST_F(SpawnerTest, AnEmptyCatalogueEndsTheOpening) {
    Points(2);
    spawner->carsData = std::make_shared<CarsData>();
    spawner->Open();
    EXPECT_TRUE(spawner->TMPspawnDatas.empty());
    Step(2.1f);
    EXPECT_FALSE(spawner->isOpening);
}

// For InitMe the clock decides, with 19.0 already counting as closed; the Day, Night and Sleep
// rows follow their kind. Of the five notices, the Night one is what turns the traffic off, so
// Sleep closes the spawner and leaves the traffic as it was.
TEST_F(SpawnerTest, TheCityOpensByDayClosesAtNightAndSwitchesTheTraffic) {
    Points(1);
    auto* city = engine::CreateGameObject("City")->AddComponent<CityManager>();
    city->townCarSpawner = spawner;
    city->traffic = engine::CreateGameObject("Traffic");
    const struct {
        Info::InfoType kind;
        float clock;
        bool opens;
        bool traffic;  // after the notice, starting from on
    } cases[] = {
        {Info::InfoType::InitMe, 18.9f, true, true}, {Info::InfoType::InitMe, 19.0f, false, true},
        {Info::InfoType::Day, 7.0f, true, true},     {Info::InfoType::Night, 20.0f, false, false},
        {Info::InfoType::Sleep, 22.0f, false, true},
    };
    for (const auto& c : cases) {
        // Closing first means that isOpening afterwards tells what this notice did, not what the
        // row before it left behind.
        spawner->Close();
        city->traffic->SetActive(true);
        city->TimeControl({TimeManagerDay::Monday, 3, c.clock, c.kind});
        EXPECT_EQ(spawner->isOpening, c.opens) << (int)c.kind << " " << c.clock;
        EXPECT_EQ(city->traffic->activeSelf(), c.traffic) << (int)c.kind;
    }
}

// After Load the case list holds just what could not be placed: the known car leaves it for the
// yard, the null entry is dropped, and the unknown car waits in the list for a later load.
TEST_F(SpawnerTest, CaseCarsArePlacedInTheYardAndAnUnknownOneIsKept) {
    office->carsData = catalogue;
    Point({0, 0.2f, -60});
    Point({12, 0.2f, -60});
    GameData gd;
    // A copy is put in the list, so the catalogue's own entry is not the object being placed.
    auto known = std::make_shared<CarData>(*catalogue->cars.front());
    auto unknown = std::make_shared<CarData>();
    unknown->brand = "Nobody";
    unknown->model = "Makes";
    gd.officeData->caseCarDatas->push_back(known);
    gd.officeData->caseCarDatas->push_back(nullptr);
    gd.officeData->caseCarDatas->push_back(unknown);
    office->Load(gd);
    ASSERT_EQ(office->allCars.size(), 1u);
    EXPECT_EQ(office->allCars.front()->GetCarData()->GetName(), known->GetName());
    ASSERT_EQ(gd.officeData->caseCarDatas->size(), 1u);
    EXPECT_EQ(gd.officeData->caseCarDatas->front()->GetName(), unknown->GetName());
}

// Cars are matched to the catalogue by brand and model together. A saved name without a match must
// not cost the player the car: it is skipped in the yard but kept for the next save.
TEST_F(SpawnerTest, SavedCarsComeBackByCatalogueNameAndAnUnknownOneStaysInTheRecord) {
    office->carsData = catalogue;
    GameData gd;
    struct Saved {
        std::string name;
        float x;  // m
        bool placed;
    } saved[] = {{catalogue->cars.front()->GetName(), 5, true},
                 {"Nobody Makes", 9, false},
                 {catalogue->cars.back()->GetName(), 13, true}};
    for (const auto& s : saved) {
        CarSaveData save;
        save.name = s.name;
        // The ID is built from the position, 5 giving ID5 and 9 giving ID9, so one value traces a
        // car through load and save.
        save.specialID = "ID" + std::to_string((int)s.x);
        save.pos = {s.x, 0.8f, -60};
        gd.officeData->carsData.push_back(save);
    }
    office->Load(gd);
    ASSERT_EQ(office->allCars.size(), 2u);
    EXPECT_EQ(office->allCars[0]->GetCarData()->GetName(), saved[0].name);
    EXPECT_EQ(office->allCars[0]->GetCarData()->specialID, "ID5");
    EXPECT_NEAR(office->allCars[0]->GetTransform()->position().x, 5.0f, 0.05f);
    EXPECT_EQ(office->allCars[1]->GetCarData()->GetName(), saved[2].name);
    // The next save writes the unknown car's record back unchanged.
    office->Save(gd);
    ASSERT_EQ(gd.officeData->carsData.size(), 3u);
    std::vector<std::string> names;
    for (auto& c : gd.officeData->carsData) names.push_back(c.name.value_or(""));
    EXPECT_EQ(std::count(names.begin(), names.end(), "Nobody Makes"), 1);
    // Placed cars are written first and the kept record after them, so the unknown car, second in
    // the list that was loaded, is now last.
    EXPECT_EQ(gd.officeData->carsData.back().specialID.value_or(""), "ID9");
}

TEST_F(SpawnerTest, NoTownCarsDuringTheTutorial) {
    Points(2);
    auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    tutorial->isTutorial = true;
    EventManager::TutorialManager.Set(this, [tutorial] { return tutorial; });
    // Open returns before it starts a run, so the holder stays hidden as well.
    spawner->Open();
    EXPECT_FALSE(spawner->isOpening);
    EXPECT_FALSE(spawner->carParents->activeSelf());
}

// A car won from a case or bought in the store is booked as the player's own
// purchase at no cash: Idle (he can get in), on the day's bought cars with a
// car tax of 0, and written with its mark before the toast says so.
TEST_F(SpawnerTest, CaseAndStoreCarsAreBookedAsTheirOwnersAndWrittenBeforeTheyAreShown) {
    office->carsData = catalogue;
    office->carCreator = catalogue->carCreator;
    ASSERT_TRUE(office->carCreator);
    // The creator has to look cars up in the same catalogue object that the test adds its store
    // car to.
    if (office->carCreator->carsData.get() != catalogue) office->carCreator->carsData.Set(catalogue);
    auto store = std::make_shared<CarData>(*catalogue->cars.front());
    store->inGamePurchaseID = "store_car_test";
    // The store car is found by its purchase ID, which matches the entry added to iapCarDatas
    // further down.
    catalogue->boughtIapCars = {store};
    struct Case {
        const char* what;
        bool caseCar;
        int spots;
        int placed;
    };
    const Case cases[] = {
        {"a case car", true, 1, 1},
        {"a store car", false, 1, 1},
        {"a store car, no free spot in the yard", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one office, so points and cars of the row before are taken out first.
        office->spawnPoints.clear();
        office->allCars.clear();
        // The pointer difference is the row's index, which moves each row 30 m further: -60 for
        // the first, -90 for the second. A car of the last row that is not yet gone can't block
        // the new point.
        for (int i = 0; i < c.spots; ++i) Point({24.0f * i, 0.2f, -60.0f - 30.0f * float(&c - cases)});
        engine::PlayerPrefs::SetInt("DailyBoughtCar", 0);
        engine::PlayerPrefs::SetFloat("DailySpend", 0);
        // Starting from -1 makes a tax of 0 tell that AddTax was really called.
        float taxed = -1;
        EventManager::TaxEvents.AddTax.Add(this, [&taxed](hub::TaxType, float v) { taxed = v; });
        CashManager::InitCash(5000);
        auto gd = std::make_shared<GameData>();
        gd->firstLogin = 1;
        GameDataHandler::SetGameData(gd);
        if (c.caseCar) {
            gd->officeData->caseCarDatas->push_back(std::make_shared<CarData>(*catalogue->cars.front()));
            office->Load(*gd);
        } else {
            office->Load(*gd);
            // The entry is added after Load, so it is LoadIAPCars that has to place the car. The 0
            // is isSpawned, meaning still due.
            gd->officeData->iapCarDatas->push_back({"store_car_test", 0});
            toasts.clear();
            office->LoadIAPCars();
        }
        // The handler writes to a local of this iteration, so it is removed before that goes out
        // of scope.
        EventManager::TaxEvents.AddTax.Remove(this);
        ASSERT_EQ((int)office->allCars.size(), c.placed);
        if (c.placed == 0) {
            // Still due for a later load, and nothing told.
            EXPECT_EQ(gd->officeData->iapCarDatas->front().isSpawned, 0);
            EXPECT_TRUE(toasts.empty() || toasts.back() != engine::Localization::Get("mm_car_purchase"));
            continue;
        }
        ICar* car = office->allCars.front();
        EXPECT_TRUE(car->CarStateMachine()->IsIdle()) << "the car can be entered";
        EXPECT_FLOAT_EQ(car->GetCarData()->buyPrice, 0.0f);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyBoughtCar", 0), c.placed);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend", 0), 0.0f);
        EXPECT_FLOAT_EQ(taxed, 0.0f);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, 5000.0f);
        if (!c.caseCar) {
            // On disk: the car and its mark together; a car that found no spot stays due.
            SaveManager::ResetForTests();
            auto saved = SaveManager::LoadSaveFiles().data;
            ASSERT_TRUE(saved && saved->officeData->iapCarDatas);
            int marked = 0;
            // isSpawned is 0 or 1, so the sum is the number of store cars marked as placed.
            for (const auto& iap : *saved->officeData->iapCarDatas) marked += iap.isSpawned;
            EXPECT_EQ(marked, c.placed);
            EXPECT_EQ((int)saved->officeData->carsData.size(), c.placed);
            EXPECT_EQ(std::count(toasts.begin(), toasts.end(), engine::Localization::Get("mm_car_purchase")), c.placed);
        }
        // The list holds plain pointers, so it is emptied as soon as the cars are destroyed. The
        // row without a spot leaves the loop body earlier, with no car to destroy.
        for (ICar* placed : office->allCars) engine::Destroy(placed->GetTransform()->gameObject());
        office->allCars.clear();
    }
}

}  // namespace
}  // namespace officetest
