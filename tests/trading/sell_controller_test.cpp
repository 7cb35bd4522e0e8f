// Booking purchases, posts and sales of one car.
#include "base/hub/EventManager.h"
#include "tests/trading/TradeWorld.h"

namespace {
using namespace tradetest;
using ID = ICar::CarStateID;

class SellControllerTest : public TradeWorld {};

// The whole event log is compared, so a step that is added, dropped or swapped fails the case.
// Premium and case purchases still raise the cash and tax steps, with a tax of 0, and the case car
// takes no photo.
TEST_F(SellControllerTest, EachPurchaseVariantRaisesItsStepsInOrder) {
    struct Case {
        const char* name;
        std::function<void(::CarSellController&)> book;
        std::vector<std::string> steps;
        // The record is preset to 777 in the loop, so the developer variant shows that it leaves
        // the field alone, while premium and case purchases overwrite it with 0.
        float buyPrice;   // money written on the record
        float cashLeft;   // money, from 50 000
        int coinsLeft;    // from 500
    };
    const std::string buyItem = "tutorial " + std::to_string((int)hub::TutorialID::BuyCar);
    const std::string purchased = "mission " + std::to_string((int)MissionEventType::CarPurchased);
    // From 50 000 money and 500 coins, the cash purchase leaves 50 000 - 12 000 = 38 000 and the
    // premium one 500 - 120 = 380 coins.
    const Case cases[] = {
        {"cash", [](::CarSellController& c) { c.OnBuy(12000); },
         {"cash", "tax 12000", "office", buyItem, "photo", purchased}, 12000, 38000, 500},
        {"premium", [](::CarSellController& c) { c.OnBuyWithHc(120); },
         {"cash", "tax 0", "office", buyItem, "photo", purchased}, 0, 50000, 380},
        {"case", [](::CarSellController& c) { c.OnBuyCaseCar(0); },
         {"cash", "tax 0", "office", buyItem, purchased}, 0, 50000, 500},
        {"developer", [](::CarSellController& c) { c.OnBuyForDevPanel(); }, {"photo"}, 777, 50000, 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        events.clear();
        CashManager::cash->cash = 50000;
        GameDataHandler::gameData->gameManagerSave->hvCoin = 500;
        auto* point = engine::CreateGameObject("SpawnPoint");
        StubCar* car = Car();
        car->data->buyPrice = 777;
        // The car hangs under a spawn point so that the null parent expected below proves that
        // booking detached it.
        car->transform()->SetParent(point->transform(), true);
        auto* player = engine::CreateGameObject("Player");
        // The player starts switched off; otherwise the check below could not tell the variants
        // that bring him back from the developer one, which leaves him off.
        player->SetActive(false);
        EventManager::PlayerEvents.Player = player;
        // Recording starts after the setup, so that building the scene cannot add entries. It is
        // paired with the reset at the end of the pass: a recorder left over would log the next
        // case's steps twice.
        Record();
        k.book(*car->Controller());
        EXPECT_EQ(events, k.steps);
        EXPECT_EQ(car->transform()->parent(), nullptr);
        EXPECT_EQ(car->entered, std::vector<ID>{ID::Idle});
        EXPECT_FLOAT_EQ(car->data->buyPrice, k.buyPrice);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, k.cashLeft);
        EXPECT_EQ(GameDataHandler::gameData->gameManagerSave->hvCoin, k.coinsLeft);
        EXPECT_EQ(player->activeSelf(), std::string(k.name) != "developer");
        EventManager::ResetForTests();
    }
}

// The daily spend counts money only: 50 coins add nothing to it, though the car still counts as
// bought. The developer variant changes neither figure.
TEST_F(SellControllerTest, DayStatisticsByVariant) {
    struct Case {
        const char* name;
        std::function<void(::CarSellController&)> book;
        float spend;  // money
        int bought;
    };
    const Case cases[] = {
        {"cash 9 000", [](::CarSellController& c) { c.OnBuy(9000); }, 9000, 1},
        {"cash at price 0", [](::CarSellController& c) { c.OnBuy(0); }, 0, 1},
        {"premium", [](::CarSellController& c) { c.OnBuyWithHc(50); }, 0, 1},
        {"case", [](::CarSellController& c) { c.OnBuyCaseCar(0); }, 0, 1},
        {"developer", [](::CarSellController& c) { c.OnBuyForDevPanel(); }, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::PlayerPrefs::DeleteAll();
        // Starting from 100 shows that the purchase is added to the day's sum and does not replace
        // it: 100 + 9 000 = 9 100.
        engine::PlayerPrefs::SetFloat("DailySpend", 100);
        GameDataHandler::gameData->gameManagerSave->hvCoin = 100;
        k.book(*Car()->Controller());
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), 100 + k.spend);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyBoughtCar"), k.bought);
    }
}

TEST_F(SellControllerTest, PriceZeroPurchaseMovesNoMoneyAndBooksNoTax) {
    // An amount of -1 cannot come from a purchase at price 0, so reading 0 at the end proves that
    // the tax event was raised with a zero amount and not left out.
    float tax = -1;
    EventManager::TaxEvents.AddTax.Add(this, [&](hub::TaxType, float amount) { tax = amount; });
    CashManager::cash->cash = 3000;
    Car()->Controller()->OnBuy(0);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 3000);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyBoughtCar"), 1);
    EXPECT_FLOAT_EQ(tax, 0);
}

// A refusal has to come before the first step: the call returns false and leaves the events, the
// car's state, both balances and the daily count as they were.
TEST_F(SellControllerTest, APurchaseThatCannotBePaidIsRefused) {
    struct Case {
        const char* name;
        float cash;
        int coins;
        std::function<bool(::CarSellController&)> book;
    };
    // The negative price needs its own check, because 99 coins would cover -5 and subtracting it
    // would raise the balance to 104. The case car's 20 exceeds both the 10 in cash and the 0
    // coins.
    const Case cases[] = {
        {"cash short by one", 4999, 0, [](::CarSellController& c) { return c.Book(5000); }},
        {"no cash at all", 0, 0, [](::CarSellController& c) { return c.Book(1); }},
        {"coins short", 0, 99, [](::CarSellController& c) { return c.OnBuyWithHc(100); }},
        {"negative coins", 0, 99, [](::CarSellController& c) { return c.OnBuyWithHc(-5); }},
        {"case car not covered", 10, 0, [](::CarSellController& c) { return c.OnBuyCaseCar(20); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        events.clear();
        EventManager::ResetForTests();
        // Recording has to follow the reset. The other way round the recorder could be dropped,
        // and the empty log expected below would prove nothing.
        Record();
        CashManager::cash->cash = k.cash;
        GameDataHandler::gameData->gameManagerSave->hvCoin = k.coins;
        StubCar* car = Car();
        EXPECT_FALSE(k.book(*car->Controller()));
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(car->entered.empty());
        EXPECT_FLOAT_EQ(CashManager::cash->cash, k.cash);
        EXPECT_EQ(GameDataHandler::gameData->gameManagerSave->hvCoin, k.coins);
        // The count is not cleared between cases, so one wrongly booked purchase also fails the
        // cases after it.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyBoughtCar"), 0);
    }
    // Exactly enough is enough.
    CashManager::cash->cash = 5000;
    // With the 4999 case above, this pins the limit: a price equal to the cash is accepted and
    // leaves 0.
    EXPECT_TRUE(Car()->Controller()->Book(5000));
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 0);
}

TEST_F(SellControllerTest, ABoughtCarLeavesTheListsOfThePlacesThatHeldIt) {
    auto* town = engine::CreateGameObject("Town")->AddComponent<StubPlace>();
    auto* market = engine::CreateGameObject("Market")->AddComponent<StubPlace>();
    StubCar* bought = Car();
    StubCar* other = Car();
    // One place holds the bought car behind another and the second does not hold it at all, so
    // both removing an entry and finding none are covered. The other car must stay in both lists.
    town->cars = {other, bought};
    market->cars = {other};
    bought->Controller()->OnBuy(1000);
    EXPECT_EQ(town->cars, std::vector<ICar*>{other});
    EXPECT_EQ(market->cars, std::vector<ICar*>{other});
}

TEST_F(SellControllerTest, ASceneWithoutPlacesOrListenersStillBooks) {
    // No spawner, no market, no office, no player object.
    StubCar* car = Car();
    EXPECT_TRUE(car->Controller()->Book(2500));
    EXPECT_EQ(car->entered, std::vector<ID>{ID::Idle});
    ::CarSellController lone;
    EXPECT_FALSE(lone.Book(10));  // no car: nothing to book
    // These calls carry no expectations; they pass by returning although the controller has no car
    // to work on.
    lone.ToSell(10);
    lone.UnSell();
    lone.OnSell(10);
    lone.EndTalkSeller();
}

// Posting needs a car that stands in the yard and is not yet on sale. A refused call keeps the old
// price and enters no state.
TEST_F(SellControllerTest, ToSellOnlyFromTheYardAndNotTwice) {
    struct Case {
        const char* name;
        bool inGarage;
        bool onSale;
        bool posted;
    };
    const Case cases[] = {
        {"in the yard", true, false, true},
        {"outside the yard", false, false, false},
        {"already on sale", true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StubCar* car = Car();
        car->machine.inGarage = k.inGarage;
        car->data->sellPrice = 0;
        if (k.onSale) {
            car->SetState(ID::Sellable);
            car->data->sellPrice = 30000;
        }
        // Taken after the setup has put the car on sale, so that only states entered by ToSell
        // itself are counted.
        const size_t before = car->entered.size();
        car->Controller()->ToSell(25000);
        EXPECT_FLOAT_EQ(car->data->sellPrice, k.posted ? 25000 : (k.onSale ? 30000 : 0));
        EXPECT_EQ(car->entered.size(), before + (k.posted ? 1 : 0));
        if (k.posted) {
            EXPECT_EQ(car->entered.back(), ID::Sellable);
        }
    }
}

// Unlike ToSell, withdrawing does not depend on the car's state: an unposted car still enters
// Idle, loses its customer times and raises the event once.
TEST_F(SellControllerTest, UnSellOnACarNotOnSaleStillWithdrawsIt) {
    Record();
    StubCar* car = Car();
    car->customers.customerTimes = {{9}, {12}};
    car->Controller()->UnSell();
    EXPECT_EQ(car->entered, std::vector<ID>{ID::Idle});
    EXPECT_FLOAT_EQ(car->data->sellPrice, 0);
    EXPECT_TRUE(car->customers.customerTimes.empty());
    EXPECT_EQ(events, std::vector<std::string>{"unlisted"});
}

// The tax event carries the full sale price. The level travels with the mission event, converted
// from the car's own enum to the hub's.
TEST_F(SellControllerTest, SaleBooksEarningTaxOfficeAndTheSoldCarsLevel) {
    Record();
    // Starts as None, so High below can only have come from the event.
    hub::CarLevel level = hub::CarLevel::None;
    EventManager::MissionEvents.OnGameplayMissionEvent.Add(this, [&](MissionEventType, hub::CarLevel l) { level = l; });
    StubCar* car = Car(20000, CarData::CarLevel::High);
    car->customers.customerTimes = {{10}};
    CashManager::cash->cash = 1000;
    car->Controller()->OnSell(26000);
    const std::vector<std::string> expected = {"tax 26000", "sold",
                                               "tutorial " + std::to_string((int)hub::TutorialID::OnSell),
                                               "mission " + std::to_string((int)MissionEventType::CarSold)};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(level, hub::CarLevel::High);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000);  // the sale panel has added the cash before
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailyEarning"), 26000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailySoldCar"), 1);
    EXPECT_TRUE(car->customers.customerTimes.empty());
}

TEST_F(SellControllerTest, TalkHidesThePlayerAndEndingItBringsHimBack) {
    auto* player = engine::CreateGameObject("Player");
    EventManager::PlayerEvents.Player = player;
    std::vector<hub::PanelID> opened;
    EventManager::UIEvents.OpenPanelEvent.Add(this, [&](hub::PanelID id, PanelData) { opened.push_back(id); });
    StubCar* car = Car();
    CarSeller* seller = SellerOf(car);
    car->Controller()->StartTalkSeller();
    EXPECT_TRUE(seller->isTalking);
    EXPECT_FALSE(player->activeSelf());
    // Exactly one panel may be opened by the start of the talk; a second request would lengthen
    // this list.
    EXPECT_EQ(opened, std::vector<hub::PanelID>{hub::PanelID::BuyCarPanel});
    car->Controller()->EndTalkSeller();
    EXPECT_FALSE(seller->isTalking);
    EXPECT_TRUE(player->activeSelf());
}

}  // namespace
