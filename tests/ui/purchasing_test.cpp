// The store component with the test store: what every product kind grants in
// the menu and in the town, each receipt granted once (a repeated report, a
// restore, a one-way product bought again), shop cars for premium currency,
// case counters, the product widgets' prices and sale badges, and a game
// killed between the store's confirmation and the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "base/hub/UIEvents.h"
#include "model/cars/CarsData.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "online/services/ServicesClient.h"
#include "support/ProcessState.h"
#include "ui/menu/MainMenu.h"
#include "ui/store/Purchasing.h"

namespace {

namespace fs = std::filesystem;
using Kind = PurchasingData::Products::Product;
using store::ProductType;

PurchasingData::Products P(Kind kind, const std::string& id, int amount = 0, int hc = 0,
                           ProductType type = ProductType::Consumable, const std::string& name = "") {
    PurchasingData::Products p;
    p.product = kind;
    p.productId = id;
    p.amount = amount;
    p.hcPaymentValue = hc;
    p.productType = type;
    p.productName = name.empty() ? id : name;
    return p;
}

// The test list: the shipped shape in small (cars at 3 and 7).
std::shared_ptr<PurchasingData> TestList() {
    auto d = std::make_shared<PurchasingData>();
    d->products = {P(Kind::Money, "money_50k", 50000, 0, ProductType::Consumable, "{0} 50,000"),
                   P(Kind::HVCoin, "coin_100", 100, 0, ProductType::Consumable, "100 {0}"),
                   P(Kind::AdSubscription, "remove_ads", 0, 0, ProductType::NonConsumable),
                   P(Kind::Car, "HV_CAR_LAMRGONI_VELTRA", 0, 650),
                   P(Kind::JdmPack, "car_pack"),
                   P(Kind::StarterPack, "starter"),
                   P(Kind::CrestClubMembers, "club", 0, 0, ProductType::Subscription),
                   P(Kind::Car, "hv_car_lerrari_fiamma", 0, 400),
                   P(Kind::Case, "case_thing")};
    return d;
}

class PurchasingTest : public ::testing::Test {
protected:
    fs::path dir;
    std::shared_ptr<store::ScriptedStoreProvider> store;
    Purchasing* p = nullptr;

    void SetUp() override {
        carlot::test::ResetProcessState();
        dir = carlot::test::FreshDataDir("carlot_purchasing");
        engine::Application::SetPersistentDataPath(dir.string());
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        store = std::make_shared<store::ScriptedStoreProvider>();
        store->unfinishedFile = (dir / "unfinished.json").string();
        Purchasing::UseStoreForTests(store);
        p = nullptr;  // the last test's is gone with the process state
        p = Make(false);
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
        fs::remove_all(dir);
    }
    // One store component a scene: a new one replaces the last.
    Purchasing* Make(bool inGame) {
        if (p) engine::DestroyImmediate(p->gameObject());
        auto* go = engine::CreateGameObject(inGame ? "TownStore" : "MenuStore");
        auto* made = go->AddComponent<Purchasing>();
        made->isInGame = inGame;
        made->currentPurchasingData = made->purchasingData = TestList();
        made->HcCaseEconomy = std::make_shared<HC_CaseEconomy>(HC_CaseEconomy{25000, 60, 150});
        auto club = std::make_shared<CrestClubCarsData>();
        club->cars = {std::make_shared<CarData>(), std::make_shared<CarData>()};
        made->crestClubCarsData = club;
        if (inGame) CashManager::InitCash(float(Save().cash));
        made->InitializePurchasing();
        return made;
    }
    GameManagerSave& Save() { return *GameDataHandler::GetGameData()->gameManagerSave; }
    GameData& Data() { return *GameDataHandler::GetGameData(); }
    std::shared_ptr<GameData> OnDisk() { return SaveManager::LoadSaveFiles().data; }
    void Buy(const std::string& id) {
        const int i = p->currentPurchasingData->IndexOf(id);
        ASSERT_GE(i, 0) << id;
        p->BuyProduct(i);
    }
};

TEST_F(PurchasingTest, EachKindGrantsItsPrizeOnceInTheMenuAndInTheTown) {
    struct Case {
        const char* id;
        bool inGame;
        int cash, hvCoin, gold, silver, removeAd;
        bool club;
        std::vector<std::string> cars;
        size_t caseCars;
    } cases[] = {
        {"money_50k", false, 50000, 0, 0, 0, 0, false, {}, 0},
        {"money_50k", true, 50000, 0, 0, 0, 0, false, {}, 0},
        {"coin_100", true, 0, 100, 0, 0, 0, false, {}, 0},
        {"remove_ads", false, 0, 0, 0, 0, 1, false, {}, 0},
        {"car_pack", false, 0, 0, 0, 0, 0, false, {"CAR_RISSAN_GR34_NX_EDITION", "CAR_YOTAYA_SUPPRRRR_PW_EDITION"}, 0},
        {"starter", true, 100000, 10, 2, 0, 0, false, {"CAR_LORD_MUSTARAG69"}, 0},
        // The club's cars come only with a purchase in the menu.
        {"club", false, 125000, 10, 0, 2, 0, true, {}, 2},
        {"club", true, 125000, 10, 0, 2, 0, true, {}, 0},
        {"case_thing", false, 0, 0, 0, 0, 0, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.inGame ? " in town" : " in menu"));
        SetUp();
        if (!c.inGame) {
            // A menu that never opens (its opening would load the save over this one).
            auto* go = engine::CreateGameObject("Menu");
            go->SetActive(false);
            p->mainMenu = go->AddComponent<MainMenu>();
        } else {
            p = Make(true);
        }
        const GameManagerSave before = Save();
        Buy(c.id);
        const GameManagerSave& after = Save();
        EXPECT_EQ(after.cash - before.cash, c.cash);
        EXPECT_EQ(after.hvCoin - before.hvCoin, c.hvCoin);
        EXPECT_EQ(after.carCaseCount - before.carCaseCount, c.gold);
        EXPECT_EQ(after.currencyCaseCount - before.currencyCaseCount, c.silver);
        EXPECT_EQ(Data().userProgressData->removeAd, c.removeAd);
        EXPECT_EQ(after.crestClubMember, c.club);
        EXPECT_EQ(after.isSubscriptionNoAds, c.club);
        std::vector<std::string> cars;
        for (const auto& car : *Data().officeData->iapCarDatas) cars.push_back(car.carId);
        EXPECT_EQ(cars, c.cars);
        EXPECT_EQ(Data().officeData->caseCarDatas->size(), c.caseCars);
        // The grant and its receipt are on disk, and the store was told it is finished.
        auto disk = OnDisk();
        EXPECT_EQ(disk->gameManagerSave->cash, after.cash);
        EXPECT_EQ(disk->gameManagerSave->hvCoin, after.hvCoin);
        ASSERT_EQ(disk->gameManagerSave->grantedReceipts.size(), 1u);
        EXPECT_EQ(disk->gameManagerSave->grantedReceipts[0].productId, c.id);
        EXPECT_EQ(disk->officeData->iapCarDatas->size(), c.cars.size());
        EXPECT_TRUE(store->Unfinished().empty());
        TearDown();
    }
}

TEST_F(PurchasingTest, NothingIsGrantedTwice) {
    // A purchase reported again at the next start (its finish was lost) is finished without a grant.
    Buy("coin_100");
    const auto receipt = Save().grantedReceipts.at(0);
    ASSERT_TRUE(p->ProcessPurchase({receipt.productId, receipt.receiptId}));
    EXPECT_EQ(Save().hvCoin, 100);
    EXPECT_EQ(Save().grantedReceipts.size(), 1u);

    // Remove-ads and the club are one-way: bought again they give nothing, and the store is finished.
    Buy("club");
    Buy("club");
    Buy("remove_ads");
    Buy("remove_ads");
    EXPECT_EQ(Save().cash, GameManagerSave::kDefaultCash + 125000);
    EXPECT_EQ(Save().currencyCaseCount, 2);
    EXPECT_TRUE(store->Unfinished().empty());

    // A restore of receipts the save holds changes nothing; a new one gives the flag but no prize.
    std::vector<GrantedReceipt> onServices = Save().grantedReceipts;
    const auto cash = Save().cash;
    p->ApplyRestored(onServices);
    EXPECT_EQ(Save().cash, cash);
    EXPECT_EQ(Save().grantedReceipts.size(), onServices.size());

    GameDataHandler::SetGameData(std::make_shared<GameData>());  // a new data folder
    p->ApplyRestored(onServices);
    EXPECT_TRUE(Save().crestClubMember);
    EXPECT_TRUE(Save().isSubscriptionNoAds);
    EXPECT_EQ(Data().userProgressData->removeAd, 1);
    EXPECT_EQ(Save().cash, GameManagerSave::kDefaultCash);
    EXPECT_EQ(Save().hvCoin, 0);
    // Consumables are never restored: the four one-way receipts only.
    EXPECT_EQ(Save().grantedReceipts.size(), 4u);
    p->ApplyRestored(onServices);
    EXPECT_EQ(Save().grantedReceipts.size(), 4u);
}

TEST_F(PurchasingTest, TheServicesKeepTheReceiptsAndGiveBackTheOneWayOnes) {
    auto client = std::make_shared<services::ServicesClient>(
        std::make_unique<services::InProcessTransport>((dir / "services.sqlite").string()));
    services::ServicesClient::UseForTests(client);
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Current().Step(1.0f / 60.0f);
    };
    client->SignInAnonymously();
    frames(20);
    ASSERT_TRUE(client->HasToken());
    Buy("club");
    Buy("coin_100");
    frames(20);
    engine::Json held;
    client->Call("GET", "/v1/purchases").ContinueWith([&](const engine::Task<engine::Json>& t) { held = t.Result(); });
    frames(10);
    ASSERT_EQ(held["purchases"].size(), 2u) << held.dump();
    for (const auto& r : held["purchases"]) EXPECT_TRUE(r["granted"].get<bool>()) << r.dump();

    // The same player on a new data folder: the membership comes back, its prize and the coins do not.
    GameDataHandler::SetGameData(std::make_shared<GameData>());
    p->RestorePurchases();
    frames(20);
    EXPECT_TRUE(Save().crestClubMember);
    EXPECT_EQ(Save().cash, GameManagerSave::kDefaultCash);
    EXPECT_EQ(Save().hvCoin, 0);
    ASSERT_EQ(Save().grantedReceipts.size(), 1u);
    EXPECT_EQ(Save().grantedReceipts[0].productId, "club");
    EXPECT_TRUE(OnDisk()->gameManagerSave->crestClubMember);
}

TEST_F(PurchasingTest, StoreOutcomesOtherThanConfirmGrantNothing) {
    for (auto outcome : {store::StoreOutcome::Cancel, store::StoreOutcome::Fail, store::StoreOutcome::AlreadyOwned}) {
        SCOPED_TRACE(store::OutcomeName(outcome));
        store->outcome = outcome;
        engine::LogCapture log;
        Buy("coin_100");
        EXPECT_EQ(Save().hvCoin, 0);
        EXPECT_TRUE(Save().grantedReceipts.empty());
        EXPECT_TRUE(log.Contains("Purchase Failed: "));
    }
    // A pending purchase is granted once it is approved, not before.
    store->outcome = store::StoreOutcome::Pending;
    Buy("coin_100");
    EXPECT_EQ(Save().hvCoin, 0);
    store->CompletePending();
    EXPECT_EQ(Save().hvCoin, 100);
}

TEST_F(PurchasingTest, APurchaseWithoutASaveIsKeptForTheNextStart) {
    GameDataHandler::SetGameData(nullptr);
    Buy("coin_100");
    ASSERT_EQ(store->Unfinished().size(), 1u);
    // The next start has the save: the store reports it again and it is granted.
    GameDataHandler::SetGameData(std::make_shared<GameData>());
    p->InitializePurchasing();
    EXPECT_EQ(Save().hvCoin, 100);
    EXPECT_TRUE(store->Unfinished().empty());
}

TEST_F(PurchasingTest, AStoreNotReadyStartsAgainAndDropsThePurchase) {
    auto fresh = std::make_shared<store::ScriptedStoreProvider>();
    fresh->failInitialise = true;
    Purchasing::UseStoreForTests(fresh);
    engine::LogCapture log;
    p->InitializePurchasing();
    EXPECT_TRUE(log.Contains("Initialization Failed: PurchasingUnavailable"));
    EXPECT_FALSE(p->IsInitialized());
    fresh->failInitialise = false;
    Buy("coin_100");  // initialises, buys nothing
    EXPECT_TRUE(p->IsInitialized());
    EXPECT_EQ(Save().hvCoin, 0);
    Buy("coin_100");
    EXPECT_EQ(Save().hvCoin, 100);
}

TEST(ShopCarId, UpperCasedWithoutThePrefix) {
    const std::pair<const char*, const char*> cases[] = {
        {"HV_CAR_X", "CAR_X"},       {"hv_car_x", "CAR_X"},         {"Hv_Car_Mixed", "CAR_MIXED"},
        {"CAR_PLAIN", "CAR_PLAIN"},  {"car_plain", "CAR_PLAIN"},    {"HV_", ""},
        {"xHV_CAR", "XHV_CAR"},      {"HV_CAR_\xC4\xB0" "D", "CAR_ID"}, {"hv_car_\xC4\xB1" "d", "CAR_ID"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ShopCarId(in), out) << in;
}

TEST_F(PurchasingTest, AShopCarAsksFirstAndSpendsTheConfirmedPrice) {
    std::vector<std::tuple<int, int, std::string>> asked;
    EventManager::UIEvents.OnCarPurchaseConfirmationRequested.Add(
        this, [&](int i, int price, std::string name) { asked.emplace_back(i, price, name); });
    // Too few coins: no question.
    p->BuyCar(3);
    EXPECT_TRUE(asked.empty());

    Save().hvCoin = 1000;
    p = Make(true);
    p->BuyCar(3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_tuple(3, 650, std::string("HV_CAR_LAMRGONI_VELTRA")));
    EventManager::UIEvents.OnCarPurchasingConfirmed.Invoke(3);
    EXPECT_EQ(Save().hvCoin, 350);
    ASSERT_EQ(Data().officeData->iapCarDatas->size(), 1u);
    EXPECT_EQ(Data().officeData->iapCarDatas->at(0).carId, "CAR_LAMRGONI_VELTRA");
    EXPECT_EQ(OnDisk()->gameManagerSave->hvCoin, 350);
    EXPECT_EQ(OnDisk()->officeData->iapCarDatas->size(), 1u);

    // Spent elsewhere while the question was open: nothing is taken, nothing given.
    Save().hvCoin = 100;
    CashManager::InitCash(float(Save().cash));
    EventManager::UIEvents.OnCarPurchasingConfirmed.Invoke(7);
    EXPECT_EQ(Save().hvCoin, 100);
    EXPECT_EQ(Data().officeData->iapCarDatas->size(), 1u);

    // A car the catalogue does not hold cannot be delivered: its price is not taken.
    Save().hvCoin = 5000;
    p->currentPurchasingData->products[7].productId = "HV_CAR_NOT_IN_CATALOGUE";
    EventManager::UIEvents.OnCarPurchasingConfirmed.Invoke(7);
    EXPECT_EQ(Save().hvCoin, 5000);
    EXPECT_EQ(Data().officeData->iapCarDatas->size(), 1u);
    EventManager::UIEvents.OnCarPurchaseConfirmationRequested.RemoveAll(this);
}

TEST_F(PurchasingTest, CaseCountersArePaidFromTheRightBalance) {
    struct Case {
        bool inGame;
        int cash, hvCoin;
        bool (Purchasing::*buy)();
        bool bought;
        int cashAfter, coinsAfter, bronze, silver, gold;
    } cases[] = {
        {false, 25000, 0, &Purchasing::BuyRandomCase, true, 0, 0, 1, 0, 0},
        {true, 24999, 0, &Purchasing::BuyRandomCase, false, 24999, 0, 0, 0, 0},
        {true, 0, 60, &Purchasing::BuyCurrencyCase, true, 0, 0, 0, 1, 0},
        {false, 100000, 59, &Purchasing::BuyCurrencyCase, false, 100000, 59, 0, 0, 0},
        {true, 0, 200, &Purchasing::BuyCarCase, true, 0, 50, 0, 0, 1},
        {false, 0, 149, &Purchasing::BuyCarCase, false, 0, 149, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        Save().cash = c.cash;
        Save().hvCoin = c.hvCoin;
        if (c.inGame) p = Make(true);
        EXPECT_EQ((p->*c.buy)(), c.bought);
        EXPECT_EQ(Save().cash, c.cashAfter);
        EXPECT_EQ(Save().hvCoin, c.coinsAfter);
        EXPECT_EQ(Save().randomCaseCount, c.bronze);
        EXPECT_EQ(Save().currencyCaseCount, c.silver);
        EXPECT_EQ(Save().carCaseCount, c.gold);
        if (c.bought) {
            EXPECT_EQ(OnDisk()->gameManagerSave->hvCoin, c.coinsAfter);
        }
        TearDown();
    }
}

// --- widgets ---

struct Widget {
    IAPProduct* w;
    engine::Text *price, *old, *discount, *name;
    engine::Image *oldImage, *best;
};
Widget MakeWidget(int i) {
    auto* go = engine::CreateGameObject("W" + std::to_string(i));
    Widget out{};
    out.w = go->AddComponent<IAPProduct>();
    auto text = [&](const char* n) {
        auto* t = engine::CreateGameObject(n, go->transform());
        t->AddComponent<engine::RectTransform>();
        return t->AddComponent<engine::Text>();
    };
    auto image = [&](const char* n) { return engine::CreateGameObject(n, go->transform())->AddComponent<engine::Image>(); };
    out.w->productPriceText = out.price = text("Price");
    out.w->fakeProductPriceText = out.old = text("Old");
    out.w->discountText = out.discount = text("Discount");
    out.w->productDescriptionText = out.name = text("Name");
    out.w->fakePriceImage = out.oldImage = image("OldImage");
    out.w->bestSellerImage = out.best = image("Best");
    out.best->gameObject()->SetActive(false);
    return out;
}

TEST_F(PurchasingTest, WidgetsShowStorePricesSalesAndTheRemoteCarPrices) {
    store->prices = {{"money_50k", 4.99}, {"coin_100", 0.99}, {"remove_ads", 4.99}};
    p->CurrentHcPurchasingSales = std::make_shared<HC_PurchasingSales>();
    auto& sales = p->CurrentHcPurchasingSales->itemArray.items;
    sales.resize(9);
    sales[0] = {0, 30, 1, 1};  // money: 30 % off, best seller
    sales[1] = {1, 50, 1, 1};  // id 1: no sale shown
    sales[3] = {0, 20, 1, 0};  // the first car
    sales[7] = {1, 20, 1, 0};  // the second car keeps its own price
    p->CurrentHcCarHcPrices = std::make_shared<HC_CarHcPrices>();
    p->CurrentHcCarHcPrices->itemArray.items = {{250}, {300}};
    std::vector<Widget> widgets;
    for (int i = 0; i < 9; ++i) {
        widgets.push_back(MakeWidget(i));
        p->IAProducts.push_back(widgets.back().w);
    }
    p->InitializePurchasing();

    const Widget& money = widgets[0];
    EXPECT_EQ(money.price->text, "4.99 USD");
    EXPECT_EQ(money.old->text, "6.49");
    EXPECT_EQ(money.discount->text, "%30");
    EXPECT_TRUE(money.oldImage->gameObject()->activeSelf());
    EXPECT_TRUE(money.best->gameObject()->activeSelf());
    EXPECT_EQ(money.price->alignment, engine::TextAnchor::MiddleLeft);
    // "{0}" becomes the currency's localised name; the record keeps its own text.
    EXPECT_EQ(money.name->text.find("{0}"), std::string::npos) << money.name->text;
    EXPECT_EQ(p->currentPurchasingData->products[0].productName, "{0} 50,000");

    const Widget& coins = widgets[1];
    EXPECT_EQ(coins.price->text, "0.99 USD");
    EXPECT_FALSE(coins.oldImage->gameObject()->activeSelf());
    EXPECT_FALSE(coins.best->gameObject()->activeSelf());

    // Cars at 3 and 7 read remote prices 0 and 1; the widget shows the list's price it had.
    EXPECT_EQ(widgets[3].price->text, "650hc");
    EXPECT_EQ(p->currentPurchasingData->products[3].hcPaymentValue, 250);
    EXPECT_EQ(widgets[3].old->text, "300.00");
    EXPECT_FALSE(widgets[3].best->gameObject()->activeSelf());
    EXPECT_EQ(p->currentPurchasingData->products[7].hcPaymentValue, 400);  // sale id 1
    EXPECT_FALSE(widgets[7].oldImage->gameObject()->activeSelf());
}

TEST(IAPProductPrices, OldPricesOfSales) {
    const struct {
        double price;
        int rate;
        const char* old;
    } cases[] = {{4.99, 30, "6.49"}, {0.99, 0, "0.99"}, {9.99, 100, "19.98"}, {1.0, 15, "1.15"}, {19.99, 25, "24.99"}};
    for (const auto& c : cases) EXPECT_EQ(IAPProduct::OldPrice(c.price, c.rate), c.old) << c.price << " " << c.rate;
    EXPECT_EQ(IAPProduct::OldCarPrice(250, 30), "325.00");
    EXPECT_EQ(IAPProduct::OldCarPrice(333, 10), "366.00");  // 33.3 truncated
}

// --- a game killed between the store's confirmation and the save ---

// The test store that notes every purchase it finishes, as the kill leaves it.
class NotingStore : public store::ScriptedStoreProvider {
public:
    std::string noteFile;
    void FinishTransaction(const std::string& transactionId) override {
        ScriptedStoreProvider::FinishTransaction(transactionId);
        std::ofstream(noteFile, std::ios::app) << transactionId << "\n" << std::flush;
    }
};

// In a child: a store and a purchase per round, forever; the parent kills it
// at a random moment. Then, as the next start, the store reports what it
// kept and every purchase the store delivered is granted exactly once.
void KillRounds(int kills, unsigned seed) {
    std::mt19937 rng(seed);
    const fs::path dir = carlot::test::FreshDataDir("carlot_purchase_kill");
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            carlot::test::ResetProcessState();
            engine::Application::SetPersistentDataPath(dir.string());
            GameDataHandler::SetGameData(SaveManager::LoadSaveFiles().data);
            auto s = std::make_shared<NotingStore>();
            s->unfinishedFile = (dir / "unfinished.json").string();
            s->noteFile = (dir / "finished.txt").string();
            Purchasing::UseStoreForTests(s);
            auto* shop = engine::CreateGameObject("Store")->AddComponent<Purchasing>();
            shop->currentPurchasingData = TestList();
            shop->InitializePurchasing();
            for (;;) shop->BuyProduct(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 40000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        // The next start.
        carlot::test::ResetProcessState();
        engine::Application::SetPersistentDataPath(dir.string());
        GameDataHandler::SetGameData(SaveManager::LoadSaveFiles().data);
        auto s = std::make_shared<store::ScriptedStoreProvider>();
        s->unfinishedFile = (dir / "unfinished.json").string();
        Purchasing::UseStoreForTests(s);
        auto* shop = engine::CreateGameObject("Store")->AddComponent<Purchasing>();
        shop->currentPurchasingData = TestList();
        shop->InitializePurchasing();
        ASSERT_TRUE(s->Unfinished().empty());
        const auto& gm = *GameDataHandler::GetGameData()->gameManagerSave;
        std::set<std::string> receipts;
        for (const auto& r : gm.grantedReceipts) receipts.insert(r.receiptId);
        ASSERT_EQ(receipts.size(), gm.grantedReceipts.size()) << "a receipt granted twice";
        // Each receipt is 100 coins, no more, no less, on disk as in memory.
        ASSERT_EQ(gm.hvCoin, 100 * int(gm.grantedReceipts.size()));
        auto disk = SaveManager::LoadSaveFiles().data;
        ASSERT_EQ(disk->gameManagerSave->hvCoin, gm.hvCoin);
        ASSERT_EQ(disk->gameManagerSave->grantedReceipts.size(), gm.grantedReceipts.size());
        // Nothing the store let go of is missing from the save.
        std::ifstream finished(dir / "finished.txt");
        for (std::string line; std::getline(finished, line);)
            if (!line.empty()) {
                ASSERT_TRUE(receipts.count(line)) << line << " finished but not granted";
            }
    }
    carlot::test::ResetProcessState();
    fs::remove_all(dir);
}

TEST(PurchaseKill, EveryPurchaseIsGrantedOnceAfterAKill) { KillRounds(12, 46); }

TEST(PurchaseKillMarathon, TwoHundredKillsEachPurchaseGrantedOnce) { KillRounds(200, 4646); }

}  // namespace
