// The office yard: owned, posted and yard lists, the save record, the free
// spot search, the day routine, the door and the two yard volumes.
#include <algorithm>
#include <array>

#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/SkillEvents.h"
#include "office/Door.h"
#include "office/OfficeDoor.h"
#include "office/OfficeWorld.h"
#include "model/progression/TutorialManager.h"
#include "core/money/CashCalls.h"
#include "core/user/HVUserData.h"
#include "online/GameAnalyticsEventManager.h"

namespace officetest {
namespace {

using Info = TimeManagerDayInfo;

// Both figures are handed over before Load because Load decides which of them is shown. A record
// without an employee must end with the homeless man active and the employee inactive. The tow
// slot of -1 means no tow level is owned, since 0 is already the first level that can be bought.
TEST_F(OfficeWorld, AFreshRecordLoadsClosedWithGuestDefaultsAndShowsTheHomelessMan) {
    GameData gd;
    office->employee = engine::CreateGameObject("Employee");
    office->homeless = engine::CreateGameObject("Homeless");
    // He starts switched off, so finding him active afterwards shows that Load turned him on.
    office->homeless->SetActive(false);
    office->Load(gd);
    EXPECT_EQ(office->officeName, "Guest Player");
    EXPECT_EQ(office->subOfficeIndex, 0);
    EXPECT_FLOAT_EQ(office->letterSpace, 2.0f);
    EXPECT_FLOAT_EQ(office->letterSize, 1.0f);
    EXPECT_FLOAT_EQ(office->letterSizeMultiplier, 100.0f);
    EXPECT_EQ(office->letterColorHEX, "FFFFFF");
    EXPECT_EQ(office->towSlotID, -1);
    EXPECT_FALSE(office->isOpen);
    EXPECT_TRUE(office->allCars.empty());
    EXPECT_TRUE(office->homeless->activeSelf());
    EXPECT_FALSE(office->employee->activeSelf());
    EXPECT_FALSE(office->isWorkingData);
}

// Save must put a new record into the game data and fill it from the office. The loaded record
// stays with the office, and edits made there, such as haveEmployee, have to be carried across.
TEST_F(OfficeWorld, SaveWritesTheConfirmedFieldsAndEveryOwnedCarInOrder) {
    GameData gd;
    office->Load(gd);
    office->officeName = "Lot 7";
    office->towSlotID = 2;
    office->data->haveEmployee = 1;
    office->data->iapCarDatas->push_back({"car_a", 0});
    auto* a = Car("A");
    auto* b = Car("B");
    office->AddCarAfterDragRace(a);
    office->AddCarAfterDragRace(b);
    // The flag is set on the record that the save replaces, and is read back below from the new
    // one.
    gd.officeData->isDataCorrect = true;
    office->Save(gd);
    ASSERT_NE(gd.officeData, office->data);  // the loaded record stays the live one
    EXPECT_EQ(gd.officeData->officeName, "Lot 7");
    EXPECT_EQ(gd.officeData->towSlotID, 2);
    EXPECT_EQ(gd.officeData->haveEmployee, 1);
    EXPECT_TRUE(gd.officeData->isDataCorrect);
    EXPECT_EQ(gd.officeData->iapCarDatas, office->data->iapCarDatas);  // shared, not copied
    // The saved list holds one entry per owned car, in the order the cars were added: A at index 0
    // and B at index 1.
    ASSERT_EQ(gd.officeData->carsData.size(), 2u);
    EXPECT_EQ(gd.officeData->carsData[0].name, a->data->GetName());
    EXPECT_EQ(gd.officeData->carsData[1].name, b->data->GetName());
}

// The case car is put straight into the record and never becomes an owned car here, so Save cannot
// rebuild it from the yard's lists. The check compares names, not pointers, so either the same
// object or a copy would pass.
TEST_F(OfficeWorld, ACaseCarIsKeptInTheRecordAcrossLoadAndSave) {
    GameData gd;
    auto lost = std::make_shared<CarData>();
    lost->brand = "Gone";
    lost->model = "Model";
    gd.officeData->caseCarDatas->push_back(lost);
    office->Load(gd);
    office->Save(gd);
    ASSERT_EQ(gd.officeData->caseCarDatas->size(), 1u);
    EXPECT_EQ(gd.officeData->caseCarDatas->front()->GetName(), lost->GetName());
}

// The second purchase passes the same pointer, and the office must see that it already owns the
// car. Neither the list nor the experience may grow, so a repeated event cannot be used to count a
// car twice.
TEST_F(OfficeWorld, BuyingTheSameCarTwiceListsItAndGrantsExperienceOnce) {
    int exp = 0;
    EventManager::SkillEvents.AddExp.Add(this, [&](ExpData::ExpType t) {
        // Only the purchase type is counted, so experience granted for anything else would not
        // disturb the result.
        if (t == ExpData::ExpType::buyCar) ++exp;
    });
    auto* car = Car();
    EventManager::OfficeEvents.BuyCar.Invoke(car);
    EventManager::OfficeEvents.BuyCar.Invoke(car);
    EXPECT_EQ(office->allCars.size(), 1u);
    EXPECT_EQ(exp, 1);
}

// Each case posts cars with fixed visit times and asks for the next seller. In "earliest wins" the
// second car's 8 beats the first car's 12, so index 1 is expected. The bound is 100 and is
// exclusive: a visit at exactly 100 is not chosen.
TEST_F(OfficeWorld, TheNextCustomerIsTheEarliestBelowTheBoundWithTiesToTheEarlierCar) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> times;  // each car's visits (h)
        int expected;                           // index of the chosen car, -1 none
    } cases[] = {
        {"tie goes to the earlier car", {{9.5f}, {9.5f}}, 0},
        {"earliest wins", {{12}, {8, 9}}, 1},
        {"at the bound never", {{100}}, -1},
        {"past the bound never", {{150}, {}}, -1},
        {"empty schedules skipped", {{}, {30}}, 1},
    };
    for (const auto& c : cases) {
        // One office serves all the cases, so cars posted by the case before must go first or they
        // would compete in this one.
        office->sellingCars.clear();
        std::vector<StubCar*> cars;
        for (auto& ts : c.times) {
            auto* car = Car();
            for (float t : ts) car->customers.customerTimes.push_back({t});
            cars.push_back(car);
            office->sellingCars.push_back(car);
        }
        // Setting the time to -1 makes the losing cases readable: if no car qualifies,
        // UpdateSellCar clears the car but does not touch the time, so -1 must still be there.
        office->nextSellingTime = -1.0f;
        office->UpdateSellCar();
        if (c.expected < 0) {
            EXPECT_EQ(office->nextSellingCar, nullptr) << c.name;
            EXPECT_FLOAT_EQ(office->nextSellingTime, -1.0f) << c.name;  // left as it was
        } else {
            EXPECT_EQ(office->nextSellingCar, cars[c.expected]) << c.name;
            // The expected time is the first entry of the chosen car's schedule, so for {8, 9} it
            // is 8.
            EXPECT_FLOAT_EQ(office->nextSellingTime, c.times[c.expected].front()) << c.name;
        }
    }
}

// The car has to be on all three lists and be the next seller before the sale, otherwise the empty
// lists at the end would prove nothing.
TEST_F(OfficeWorld, SellingReleasesTheCustomersAndTakesTheCarOffEveryList) {
    auto* car = Car();
    car->customers.customerTimes = {{9}, {11}};
    office->AddCarAfterDragRace(car);
    EventManager::OfficeEvents.Yard()->ToSellCar(car);
    // No trigger volume exists in this test, so the car is entered in the yard's list by hand.
    office->carsInOffice.push_back(car);
    ASSERT_EQ(office->nextSellingCar, car);
    EventManager::OfficeEvents.SellCar.Invoke(car);
    EXPECT_TRUE(car->customers.customerTimes.empty());
    EXPECT_TRUE(office->allCars.empty());
    EXPECT_TRUE(office->sellingCars.empty());
    EXPECT_TRUE(office->carsInOffice.empty());
    EXPECT_EQ(office->nextSellingCar, nullptr);
    // One medium pulse in total: the sale gives it, and adding or posting the car gives none.
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), 1);
}

// The layers below the office reach it as its yard; the yard answers and books
// as the office's remaining channels do, and is on the hub only while enabled.
TEST_F(OfficeWorld, TheYardOnTheHubIsTheOfficeAndAgreesWithItsChannels) {
    auto& ev = EventManager::OfficeEvents;
    ASSERT_TRUE(ev.Yard.IsSet());
    IOfficeYard* yard = ev.Yard();
    // The office is cast to the interface first, so that both sides of the comparison are pointers
    // of the same type.
    EXPECT_EQ(yard, static_cast<IOfficeYard*>(office));
    auto* a = Car("A");
    auto* b = Car("B");
    a->customers.customerTimes = {{11}};
    b->customers.customerTimes = {{9}};
    for (auto* car : {a, b}) office->AddCarAfterDragRace(car);
    yard->ToSellCar(a);
    yard->ToSellCar(b);
    EXPECT_EQ(office->sellingCars, (std::vector<ICar*>{a, b}));
    EXPECT_EQ(yard->GetAllCars(), ev.GetAllCars());
    EXPECT_EQ(yard->GetOfficeName(), office->officeName);
    EXPECT_EQ(yard->HasEmployee(), ev.HasEmployee());
    // The flag is set directly, without a door, to show that the yard reads the office's live
    // state.
    office->isOpen = true;
    EXPECT_TRUE(yard->IsOpen());
    EXPECT_EQ(yard->ChooseSellingCar(), b);  // the earlier customer
    // With b gone from the sale list the choice must fall to a, whose customer comes at 11. Asking
    // through both the channel and the yard shows that they share one answer.
    yard->RemoveSellCar(b);
    EXPECT_EQ(ev.ChooseSellingCar(), a);
    EXPECT_EQ(yard->ChooseSellingCar(), a);
    // Disabling the office must empty the hub's slot, so callers have to test IsSet before they
    // ask. Enabling it again puts the same object back.
    office->SetEnabled(false);
    EXPECT_FALSE(ev.Yard.IsSet());
    office->SetEnabled(true);
    EXPECT_EQ(ev.Yard(), yard);
}

// A purchase and a sale are each heard by the office's book, the player's
// stats and the analytics. Whichever of them hears first, each counts the car
// once: the sold car's name still reads after the office has let it go.
TEST_F(OfficeWorld, ABookingCountsTheSameWhicheverListenerHearsItFirst) {
    using G = GameAnalyticsEventManager;
    // The shared user data instance outlives a single test, so it is reset before this one builds
    // its own and again at the end.
    HVUserData::ResetInstanceForTests();
    auto* stats = engine::CreateGameObject("User data")->AddComponent<HVUserData>();
    auto* analytics = engine::CreateGameObject("Analytics")->AddComponent<G>();
    std::array<engine::Behaviour*, 3> listeners{office, stats, analytics};
    // The order must start sorted, because next_permutation walks upwards and returns false after
    // the last arrangement. From {0, 1, 2} that gives all six orders.
    std::array<int, 3> order{0, 1, 2};
    int round = 0;
    do {
        // All three are switched off before any is switched on again, so that the enabling order
        // alone decides who hears an event first. Leaving one enabled would let it keep its old
        // place.
        for (auto* l : listeners) l->SetEnabled(false);
        for (int i : order) listeners[(size_t)i]->SetEnabled(true);
        // Each round has its own model name because the analytics counts add up over the test.
        // With a repeated name the second round would read 2 instead of 1.
        const std::string model = "Round" + std::to_string(round++);
        auto* car = Car(model);
        // The stats also run on from round to round, so each round compares with the numbers it
        // started from.
        const int bought = stats->boughtCarCount, sold = stats->soldCarCount;
        EventManager::OfficeEvents.BuyCar.Invoke(car);
        // Counting the pointer, and not just finding it, also catches a car that was listed twice.
        EXPECT_EQ(std::count(office->allCars.begin(), office->allCars.end(), car), 1) << model;
        EventManager::OfficeEvents.SellCar.Invoke(car);
        EXPECT_EQ(std::count(office->allCars.begin(), office->allCars.end(), car), 0) << model;
        EXPECT_EQ(stats->boughtCarCount, bought + 1) << model;
        EXPECT_EQ(stats->soldCarCount, sold + 1) << model;
        EXPECT_EQ(G::Count("CarDatas:Car_Bought:Brand " + model), 1) << model;
        EXPECT_EQ(G::Count("CarDatas:Car_Sold:Brand " + model), 1) << model;
        engine::Runtime::Current().Step(1.0f / 60.0f);
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(round, 6);
    HVUserData::ResetInstanceForTests();
}

// Cars A and B are posted for 4000 and 2500, so the call returns 6500 and the cash goes from 1000
// to 7500. The third car is owned but not posted, and must survive in the list and in the record.
TEST_F(OfficeWorld, SellingEveryPostedCarAtOncePaysTheirPricesAndKeepsTheRest) {
    CashManager::InitCash(1000.0f);
    auto gd = std::make_shared<GameData>();
    // The bulk sale takes no game data argument, so the record it writes to has to be registered
    // with the handler beforehand.
    GameDataHandler::SetGameData(gd);
    office->Load(*gd);
    auto* kept = Car("Kept");
    auto* a = Car("A");
    auto* b = Car("B");
    a->data->sellPrice = 4000.0f;
    b->data->sellPrice = 2500.0f;
    a->customers.customerTimes = {{9}};
    for (auto* car : {kept, a, b}) EventManager::OfficeEvents.BuyCar.Invoke(car);
    for (auto* car : {a, b}) {
        EventManager::OfficeEvents.Yard()->ToSellCar(car);
        office->carsInOffice.push_back(car);
    }
    EXPECT_FLOAT_EQ(office->GetDestroyAllCars(), 6500.0f);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 7500.0f);
    EXPECT_TRUE(a->customers.customerTimes.empty());
    EXPECT_TRUE(office->sellingCars.empty());
    EXPECT_TRUE(office->carsInOffice.empty());
    EXPECT_EQ(office->nextSellingCar, nullptr);
    // The car not on sale stays, in the lists and in the record written.
    ASSERT_EQ(office->allCars.size(), 1u);
    EXPECT_EQ(office->allCars.front(), kept);
    ASSERT_EQ(gd->officeData->carsData.size(), 1u);
    // The record is read through gd again, since a save puts a new one in its place.
    EXPECT_EQ(gd->officeData->carsData.front().name, kept->data->GetName());
    // Nothing on sale: nothing paid.
    EXPECT_FLOAT_EQ(office->GetDestroyAllCars(), 0.0f);
    // The second call finds an empty sale list, returns 0 and leaves the cash at 7500, so calling
    // it twice does not pay twice.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 7500.0f);
}

// Saving replaces the record in the game data, so an unchanged officeData pointer shows that no
// save ran. The same deals are tried with the tutorial on and then off.
TEST_F(OfficeWorld, DealsInTheTutorialWriteNoFile) {
    auto gd = std::make_shared<GameData>();
    GameDataHandler::SetGameData(gd);
    auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    tutorial->isTutorial = true;
    // The office finds the tutorial through this hub slot, so setting the flag on the component
    // would have no effect without it.
    EventManager::TutorialManager.Set(this, [tutorial] { return tutorial; });
    office->Load(*gd);
    auto before = gd->officeData;
    auto* car = Car();
    EventManager::OfficeEvents.BuyCar.Invoke(car);
    EventManager::OfficeEvents.SellCar.Invoke(car);
    EXPECT_EQ(gd->officeData, before);
    EXPECT_FALSE(std::filesystem::exists(SaveManager::OfficePath()));
    tutorial->isTutorial = false;
    auto* other = Car("Other");
    EventManager::OfficeEvents.BuyCar.Invoke(other);
    EXPECT_NE(gd->officeData, before);
    // Only the second car is in the record: the first was bought and sold during the tutorial and
    // has left the owned list.
    EXPECT_EQ(gd->officeData->carsData.size(), 1u);
}

// The search tries the points themselves first, then spots stepped sideways along x. Point a at z
// 0 is blocked throughout, so the answer moves from b, to a spot beside b, to nothing.
TEST_F(OfficeWorld, TheFreeSpotSearchStaysInTheYardAndLeavesThePointsWhereTheyAre) {
    EXPECT_EQ(office->GetSpawnPosition(), nullptr);  // no points at all
    auto* a = Point({0, 0, 0});
    auto* b = Point({0, 0, 12});
    Body({0, 0.7f, 0});
    // New bodies need a physics step before the search can find them, which is why each change to
    // the scene is followed by one.
    Step(0.04f);
    EXPECT_EQ(office->GetSpawnPosition(), b);
    Body({0, 0.7f, 12});
    Body({4, 0.7f, 12});
    Step(0.04f);
    engine::Transform* side = office->GetSpawnPosition();
    ASSERT_NE(side, nullptr);
    EXPECT_NEAR(side->position().x, 8.0f, 1e-4f);  // 4 m is taken, 8 m is free
    // The side spot comes back as a transform of its own. Had the search moved b to the free
    // place, b would now stand at x 8 and later searches would start from there.
    EXPECT_NEAR(b->position().x, 0.0f, 1e-4f);
    // Fill the whole side strip: nothing is free any more.
    for (int k = 2; k <= Office::kMaxSideSteps; ++k) Body({Office::kStep * k, 0.7f, 12});
    // The strip beside a is still empty, yet the search now fails: sideways steps are taken from b
    // and not from a.
    Step(0.04f);
    toasts.clear();
    EXPECT_EQ(office->GetSpawnPosition(), nullptr);
    EXPECT_TRUE(Toasted("no_free_spot"));
    EXPECT_NEAR(a->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->position().x, 0.0f, 1e-4f);
}

// Two conditions guard the retake: the game must have been started, and the stored preference must
// not be set yet. When it runs it wipes the screenshots once and asks for one photo per owned car,
// here two.
TEST_F(OfficeWorld, ThePhotoRetakeRunsOncePerInstallationAfterTheGameHasStarted) {
    int wiped = 0, photos = 0;
    EventManager::OfficeEvents.OnDeleteAllCarScreenshots.Add(this, [&] { ++wiped; });
    EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.Add(this, [&](ICar*) { ++photos; });
    office->AddCarAfterDragRace(Car("A"));
    office->AddCarAfterDragRace(Car("B"));
    GameData gd;
    gd.firstLogin = 0;
    office->Load(gd);
    EXPECT_EQ(wiped, 0);
    // A load before the start must not write the preference, or the retake would be used up
    // without ever having run.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CarScaleFeature", 0), 0);
    gd.firstLogin = 1;
    office->Load(gd);
    EXPECT_EQ(wiped, 1);
    EXPECT_EQ(photos, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CarScaleFeature", 0), 1);
    office->Load(gd);
    EXPECT_EQ(wiped, 1);
}

// Day one is left out entirely, so the starting customers stay. From day two the night message
// frees customers and darkens the sign, and the day message restores the sign and counts one daily
// update.
TEST_F(OfficeWorld, TheDayRoutineSkipsDayOneAndFreesCustomersAtNight) {
    GameData gd;
    office->Load(gd);
    auto* car = Car();
    car->customers.customerTimes = {{9}};
    office->AddCarAfterDragRace(car);
    office->TimeControl({TimeManagerDay::Monday, 1, 20.5f, Info::InfoType::Night});
    office->TimeControl({TimeManagerDay::Monday, 1, 7.0f, Info::InfoType::Day});
    EXPECT_EQ(car->customers.customerTimes.size(), 1u);
    EXPECT_EQ(office->dailyUpdates, 0);
    EXPECT_FALSE(office->signNightLook);
    office->TimeControl({TimeManagerDay::Tuesday, 2, 20.5f, Info::InfoType::Night});
    EXPECT_TRUE(car->customers.customerTimes.empty());
    EXPECT_TRUE(office->signNightLook);
    office->TimeControl({TimeManagerDay::Wednesday, 3, 7.0f, Info::InfoType::Day});
    EXPECT_FALSE(office->signNightLook);
    EXPECT_EQ(office->dailyUpdates, 1);
    // A Sleep message for the same morning must not count as a second update, so the total stays
    // at 1.
    office->TimeControl({TimeManagerDay::Wednesday, 3, 7.0f, Info::InfoType::Sleep});
    EXPECT_EQ(office->dailyUpdates, 1);
}

// The limit is inclusive: 19.99 is still day and 20.0 is night. The 7.0 case comes last on purpose
// of order: it follows a night, so it also shows that the night look is taken off again.
TEST_F(OfficeWorld, ALoadedDayGivesTheSignItsNightLookFromTwentyOClock) {
    const struct {
        float clock;
        bool night;
    } cases[] = {{19.99f, false}, {20.0f, true}, {7.0f, false}};
    for (const auto& c : cases) {
        office->TimeControl({TimeManagerDay::Friday, 5, c.clock, Info::InfoType::InitMe});
        EXPECT_EQ(office->signNightLook, c.night) << c.clock;
    }
}

TEST_F(OfficeWorld, TheDoorOpensTheOfficeWithAToastAndClosesItAgain) {
    auto* doorGo = engine::CreateGameObject("OfficeDoor");
    auto* door = doorGo->AddComponent<OfficeDoor>();
    std::vector<bool> raised;
    EventManager::OfficeEvents.OnOfficeDoorOpen.Add(this, [&](bool open) { raised.push_back(open); });
    auto* mark = engine::CreateGameObject("Mark")->AddComponent<engine::Image>();
    office->officeStateText = mark;
    // Without this step the door would have no office yet, and the first interaction could not
    // open it.
    Step(0.02f);  // the door takes the office when it starts
    ASSERT_EQ(door->office, office);
    EXPECT_EQ(door->Interact_ID(), IInteractable::InteractID::Open_Office);
    door->OnInteract();
    EXPECT_TRUE(office->isOpen);
    EXPECT_EQ(door->Interact_ID(), IInteractable::InteractID::Close_Office);
    EXPECT_TRUE(Toasted("customers_coming"));
    EXPECT_FLOAT_EQ(toastSeconds.back(), 4.0f);
    // The mark is green while the office is open and red while it is closed.
    EXPECT_FLOAT_EQ(mark->color.g, 1.0f);
    EXPECT_FLOAT_EQ(mark->color.r, 0.0f);
    toasts.clear();
    door->OnInteract();
    EXPECT_FALSE(office->isOpen);
    EXPECT_EQ(door->Interact_ID(), IInteractable::InteractID::Open_Office);
    EXPECT_TRUE(toasts.empty());
    EXPECT_FLOAT_EQ(mark->color.r, 1.0f);
    // Each use raises the event once with the new state, and each also gives one light pulse.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Light), 2);
}

// Being in the yard means touching at least one of the two volumes. Leaving the inner volume while
// still in the outer one changes nothing, and entering both must list the car once, not twice. The
// last two moves show that the inner volume is enough alone.
TEST_F(OfficeWorld, ACarCountsInTheYardWhileItTouchesEitherVolume) {
    auto* yard = engine::CreateGameObject("Yard")->AddComponent<OfficeArea>();
    auto* inside = engine::CreateGameObject("Inside")->AddComponent<OfficeInsideArea>();
    Step(0.02f);
    auto* car = Car();
    auto* col = car->gameObject()->AddComponent<engine::BoxCollider>();
    struct Move {
        OfficeAreaBase* area;
        bool enter;
        bool inYard;
    } moves[] = {
        {yard, true, true}, {inside, true, true}, {inside, false, true}, {yard, false, false},
        {inside, true, true}, {inside, false, false},
    };
    for (const auto& m : moves) {
        if (m.enter)
            m.area->OnTriggerEnter(col);
        else
            m.area->OnTriggerExit(col);
        EXPECT_EQ(car->states.inGarage, m.inYard);
        EXPECT_EQ(office->carsInOffice.size(), m.inYard ? 1u : 0u);
    }
    EXPECT_FALSE(inside->GetCarTriggerCount());
    inside->OnTriggerEnter(col);
    EXPECT_TRUE(inside->GetCarTriggerCount());
    // A collider of no car is ignored.
    auto* wall = engine::CreateGameObject("Wall")->AddComponent<engine::BoxCollider>();
    yard->OnTriggerEnter(wall);
    EXPECT_EQ(office->carsInOffice.size(), 1u);
}

// A destroyed car sends no exit, so the office has to drop it by itself. The parked case is the
// control: a living car must stay listed through the same step.
TEST_F(OfficeWorld, ACarDestroyedInTheYardLeavesTheYardsListWithoutATriggerExit) {
    auto* yard = engine::CreateGameObject("Yard")->AddComponent<OfficeArea>();
    auto* inside = engine::CreateGameObject("Inside")->AddComponent<OfficeInsideArea>();
    Step(0.02f);
    const struct {
        const char* name;
        std::vector<OfficeAreaBase*> entered;
        bool destroyed;
    } cases[] = {
        {"destroyed in the yard volume", {yard}, true},
        {"destroyed in both volumes", {yard, inside}, true},
        {"parked in both volumes", {yard, inside}, false},
    };
    for (const auto& c : cases) {
        // Both lists are emptied because the office is shared by the cases, and the sizes below
        // are absolute numbers.
        office->carsInOffice.clear();
        office->yardTouches.clear();
        auto* car = Car();
        auto* col = car->gameObject()->AddComponent<engine::BoxCollider>();
        for (auto* area : c.entered) area->OnTriggerEnter(col);
        ASSERT_EQ(office->carsInOffice.size(), 1u) << c.name;
        if (c.destroyed) engine::Destroy(car->gameObject());
        Step(0.02f);
        EXPECT_EQ(office->carsInOffice.size(), c.destroyed ? 0u : 1u) << c.name;
        // There is one touch entry per car, whatever the number of volumes it touches: the car
        // parked in both still gives 1.
        EXPECT_EQ(office->yardTouches.size(), c.destroyed ? 0u : 1u) << c.name;
        if (!c.destroyed) {
            // It still leaves the usual way.
            for (auto* area : c.entered) area->OnTriggerExit(col);
            EXPECT_TRUE(office->carsInOffice.empty()) << c.name;
            EXPECT_FALSE(car->states.inGarage) << c.name;
        }
    }
}

// Hiring has to show in three places: the HasEmployee channel that others query, the two figures,
// which swap, and the saved record, where it is the number 1.
TEST_F(OfficeWorld, HiringShowsTheEmployeeAndTheTaxSeesIt) {
    GameData gd;
    office->employee = engine::CreateGameObject("Employee");
    office->homeless = engine::CreateGameObject("Homeless");
    office->Load(gd);
    ASSERT_TRUE(EventManager::OfficeEvents.HasEmployee.IsSet());
    EXPECT_FALSE(EventManager::OfficeEvents.HasEmployee());
    EventManager::OfficeEvents.HireEmployee.Invoke();
    EXPECT_TRUE(EventManager::OfficeEvents.HasEmployee());
    EXPECT_TRUE(office->employee->activeSelf());
    EXPECT_FALSE(office->homeless->activeSelf());
    office->Save(gd);
    EXPECT_EQ(gd.officeData->haveEmployee, 1);
}

// For a garage door openRot and closeRot are used as local positions, so it slides from y 0 to y
// 2. Each interaction flips the state at once, while the movement follows over the set duration.
TEST_F(OfficeWorld, AGarageDoorSlidesOpenEvenlyAndClosesEasingOut) {
    auto* door = engine::CreateGameObject("Garage")->AddComponent<Door>();
    door->type = Door::DoorType::GarageDoor;
    door->openRot = {0, 2, 0};
    door->closeRot = {0, 0, 0};
    door->duration = 1.0f;
    Step(0.02f);
    EXPECT_EQ(door->Interact_ID(), IInteractable::InteractID::Open);
    door->OnInteract();
    EXPECT_EQ(door->Interact_ID(), IInteractable::InteractID::Close);
    Step(0.5f);
    EXPECT_NEAR(door->transform()->localPosition().y, 1.0f, 0.05f);  // linear: half way at half time
    // Together with the first half second this makes 1.1 s, past the duration of 1 s, so the door
    // must rest exactly at its end.
    Step(0.6f);
    EXPECT_NEAR(door->transform()->localPosition().y, 2.0f, 1e-3f);
    door->OnInteract();
    Step(0.5f);
    // Quadratic easing has covered 1 - 0.5 * 0.5 = 0.75 of the way at half time, which leaves 2 *
    // 0.25 = 0.5.
    EXPECT_NEAR(door->transform()->localPosition().y, 0.5f, 0.05f);  // eased out: three quarters done
    EXPECT_FALSE(door->isOpen);
}

TEST_F(OfficeWorld, ADoorThatStartsOpenOffersToClose) {
    auto* door = engine::CreateGameObject("Door")->AddComponent<Door>();
    // The flag is set before the first step, so the door starts with it and has to offer the
    // matching action.
    door->isOpen = true;
    Step(0.02f);
    EXPECT_EQ(door->Interact_ID(), IInteractable::InteractID::Close);
}

}  // namespace
}  // namespace officetest
