// A trade (a purchase in town, a sale from My cars) goes to disk as one save
// step with its money: a kill before any of its renames leaves the old game
// whole, after any of them the new one. Also the starter-car flag, the
// figures a save may hold, and the money's cents.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "core/game/GameManager.h"
#include "core/money/CashManager.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/ProcessState.h"

namespace fs = std::filesystem;

namespace {

class SaveTrade : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        dir = (base / ("carlot_trade_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::PlayerPrefs::ResetForTests();
        engine::Application::SetPersistentDataPath(dir);
        SaveManager::ResetForTests();
        engine::Debug::SetEnabled(false);
    }
    void TearDown() override {
        engine::Debug::SetEnabled(true);
        SaveManager::ResetForTests();
        fs::remove_all(dir);
    }
    std::string dir;
};

CarSaveData Car(const std::string& id, float price) {
    CarSaveData c;
    c.name = "Test Car";
    c.specialID = id;
    c.buyPrice = price;
    return c;
}

// A game with five cars and 7 720 in cash, saved whole.
std::shared_ptr<GameData> FiveCars() {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->gameManagerSave->cash = 7720;
    for (int i = 0; i < 5; ++i) g->officeData->carsData.push_back(Car("car" + std::to_string(i), 1000));
    return g;
}

// Cash plus what the yard's cars cost: the same before and after a trade
// booked at the car's price.
long Books(const GameData& g) {
    long total = g.gameManagerSave->cash;
    for (const auto& c : g.officeData->carsData) total += long(c.buyPrice);
    return total;
}

enum class Trade { Purchase, MyCarsSale };

// Runs the trade in a child that dies just before its write number `cut`
// (1-based; the save step's files and markers in order) or after the last.
void TradeCutAt(Trade trade, int cut) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int writes = 0;
        SaveManager::failWriteForTests = [&writes, cut](const std::string&) {
            if (++writes == cut) ::_exit(9);  // killed before this rename
            return false;
        };
        auto g = GameDataHandler::GetGameData();
        if (trade == Trade::Purchase) {
            g->officeData->carsData.push_back(Car("bought", 2500));
            g->gameManagerSave->cash -= 2500;
        } else {
            // My cars pays the car's sale price and drops it.
            g->gameManagerSave->cash += 700;
            g->officeData->carsData.erase(g->officeData->carsData.begin());
        }
        ::_exit(GameSaver::SaveTrade() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace

TEST_F(SaveTrade, AKillAtEveryRenameOfAPurchaseOrASaleLeavesTheOldOrTheNewGame) {
    for (Trade trade : {Trade::Purchase, Trade::MyCarsSale}) {
        int sawOld = 0, sawNew = 0;
        for (int cut = 1; cut <= 12; ++cut) {
            SCOPED_TRACE((trade == Trade::Purchase ? "purchase, cut " : "sale, cut ") + std::to_string(cut));
            fs::remove_all(dir);
            fs::create_directories(dir);
            SaveManager::ResetForTests();
            GameDataHandler::SetGameData(FiveCars());
            ASSERT_TRUE(SaveManager::SaveSteamCloud());
            TradeCutAt(trade, cut);

            SaveManager::ResetForTests();
            auto loaded = SaveManager::LoadSaveFiles().data;
            const auto& cars = loaded->officeData->carsData;
            const int cash = loaded->gameManagerSave->cash;
            if (cars.size() == 5) {
                EXPECT_EQ(cash, 7720) << "the old yard with another cash";
                EXPECT_EQ(cars.front().specialID.value_or(""), "car0");
                ++sawOld;
            } else if (trade == Trade::Purchase) {
                ASSERT_EQ(cars.size(), 6u);
                EXPECT_EQ(cash, 7720 - 2500) << "the car without its money";
                EXPECT_EQ(cars.back().specialID.value_or(""), "bought");
                ++sawNew;
            } else {
                ASSERT_EQ(cars.size(), 4u);
                EXPECT_EQ(cash, 7720 + 700) << "the sale without its money";
                ++sawNew;
            }
            if (trade == Trade::Purchase) {
                EXPECT_EQ(Books(*loaded), 7720 + 5000);
            }
        }
        // The sweep reached both sides of the step.
        EXPECT_GT(sawOld, 0);
        EXPECT_GT(sawNew, 0);
    }
}

TEST_F(SaveTrade, StarterCarsAreDueOnceOnANewGame) {
    struct Case {
        const char* what;
        int flag;
        int cars;
        int caseCars;
        int sold;
        bool due;
    };
    const Case cases[] = {
        {"a new game", -1, 0, 0, 0, true},
        {"given and saved", 1, 0, 0, 0, false},
        {"given, all sold in the menu", 1, 0, 0, 3, false},
        {"flag says due", 0, 0, 0, 0, true},
        {"old save with cars", -1, 2, 0, 0, false},
        {"old save with a case car waiting", -1, 0, 1, 0, false},
        {"old save, every car sold", -1, 0, 0, 4, false},
        {"old save, never a car", -1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData g;
        g.firstLogin = 1;
        g.gameManagerSave->starterCarsGranted = c.flag;
        for (int i = 0; i < c.cars; ++i) g.officeData->carsData.push_back(Car("c" + std::to_string(i), 0));
        for (int i = 0; i < c.caseCars; ++i) g.officeData->caseCarDatas->push_back(std::make_shared<CarData>());
        g.userProgressData->soldCar = c.sold;
        EXPECT_EQ(StarterCarsDue(g), c.due);
    }
}

TEST_F(SaveTrade, TheStarterFlagIsWrittenAndReadBackAndOldSavesLackIt) {
    auto g = std::make_shared<GameData>();
    g->gameManagerSave->starterCarsGranted = 1;
    GameDataHandler::SetGameData(g);
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    SaveManager::ResetForTests();
    EXPECT_EQ(SaveManager::LoadSaveFiles().data->gameManagerSave->starterCarsGranted, 1);
    // A game-manager record written before the flag.
    GameManagerSave old;
    engine::Json j = engine::Json::parse(R"({"cash":900,"hvCoin":0})");
    j.get_to(old);
    EXPECT_EQ(old.starterCarsGranted, -1);
    EXPECT_EQ(old.cashCents, 0);
}

TEST_F(SaveTrade, FiguresReadFromASaveAreClampedToTheirRanges) {
    GameData g;
    g.gameManagerSave->cash = 2147483647;
    g.gameManagerSave->hvCoin = -5;
    g.gameManagerSave->cashCents = 250;
    g.gameManagerSave->carCaseCount = 1 << 30;
    g.timeSave->totalDay = 0;
    g.timeSave->day = 45;
    g.timeSave->currentDayIndex = 9;
    g.inventorySave->metalCount = -3;
    g.inventorySave->auctionTicket = 7;
    g.playerPos = {std::numeric_limits<float>::quiet_NaN(), 1, 2};
    ClampSavedFigures(g);
    EXPECT_EQ(g.gameManagerSave->cash, 999999999);
    EXPECT_EQ(g.gameManagerSave->hvCoin, 0);
    EXPECT_EQ(g.gameManagerSave->cashCents, 99);
    EXPECT_EQ(g.gameManagerSave->carCaseCount, 99999);
    EXPECT_EQ(g.timeSave->totalDay, 1);
    EXPECT_EQ(g.timeSave->day, 30);
    EXPECT_EQ(g.timeSave->currentDayIndex, 7);
    EXPECT_EQ(g.inventorySave->metalCount, 0);
    EXPECT_EQ(g.inventorySave->auctionTicket, 1);
    EXPECT_EQ(g.playerPos, engine::Vector3());
    // Sane figures stay as they are.
    GameData fine;
    fine.gameManagerSave->cash = 12345;
    fine.timeSave->totalDay = 40;
    ClampSavedFigures(fine);
    EXPECT_EQ(fine.gameManagerSave->cash, 12345);
    EXPECT_EQ(fine.timeSave->totalDay, 40);
}

TEST_F(SaveTrade, APositionThatIsNotANumberNeverReachesTheSave) {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->playerPos = {3, 0.2f, -7};
    GameDataHandler::SetGameData(g);
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    g->playerPos = {std::numeric_limits<float>::infinity(), 0, std::numeric_limits<float>::quiet_NaN()};
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    SaveManager::ResetForTests();
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.source, SaveManager::LoadSource::MainFile);  // the main file was not set aside
    EXPECT_EQ(r.data->playerPos, engine::Vector3(3, 0.2f, -7));
}

TEST_F(SaveTrade, TheBalanceIsSavedToTheCentAndOldWholeSavesLoadAsTheyAre) {
    struct Case {
        float live;
        int cash;
        int cents;
    };
    const Case cases[] = {{1234.56f, 1234, 56}, {0.004f, 0, 0}, {99.999f, 100, 0}, {-20.0f, 0, 0}, {15000.0f, 15000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live);
        EXPECT_EQ(CashManager::SavedCash(c.live), c.cash);
        EXPECT_EQ(CashManager::SavedCents(c.live), c.cents);
    }
    // A saved balance with cents comes back with them; a whole one as it is.
    auto go = engine::CreateGameObject("GameManager");
    auto* gm = go->AddComponent<GameManager>();
    GameData withCents;
    withCents.gameManagerSave->cash = 4321;
    withCents.gameManagerSave->cashCents = 75;
    gm->Load(withCents);
    EXPECT_NEAR(CashManager::cash->cash, 4321.75f, 0.001f);
    GameData whole;
    whole.gameManagerSave->cash = 4321;
    gm->Load(whole);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 4321.0f);
    CashManager::AddCash(10.5f, false);
    gm->Save(whole);
    EXPECT_EQ(whole.gameManagerSave->cash, 4331);
    EXPECT_EQ(whole.gameManagerSave->cashCents, 50);
}

// A step of play that changes two files' worth (a level and its price) holds
// the part saves asked for meanwhile: on disk there is the old game until the
// hold ends or a whole save is made, never one part of the new.
TEST_F(SaveTrade, APartAskedForWhileHeldWaitsForTheHoldOrTheWholeSave) {
    using Step = std::function<void(GameData&, std::function<int()> onDisk)>;
    struct Case {
        const char* what;
        Step held;             // run inside the hold
        int afterHold;         // the cash on disk once the hold has ended
    };
    const Case cases[] = {
        {"a part alone waits for the end of the hold",
         [](GameData& g, std::function<int()> onDisk) {
             g.gameManagerSave->cash = 100;
             EXPECT_TRUE(SaveManager::SaveGameManagerData(g));
             EXPECT_EQ(onDisk(), 7720) << "the part went to disk inside the hold";
         },
         100},
        {"a whole save inside the hold takes the parts asked for before it",
         [](GameData& g, std::function<int()> onDisk) {
             g.gameManagerSave->cash = 100;
             SaveManager::SaveUserProgressData(g);
             SaveManager::SaveGameManagerData(g);
             g.gameManagerSave->cash = 200;
             EXPECT_TRUE(GameSaver::SaveTrade());
             EXPECT_EQ(onDisk(), 200);
             g.gameManagerSave->cash = 300;  // nothing asked for after the whole save
         },
         200},
        {"a hold inside a hold writes at the outer end",
         [](GameData& g, std::function<int()> onDisk) {
             {
                 SaveManager::PartsHeld inner(GameDataHandler::GetGameData());
                 g.gameManagerSave->cash = 100;
                 SaveManager::SaveGameManagerData(g);
             }
             EXPECT_EQ(onDisk(), 7720) << "the inner hold wrote";
         },
         100},
        {"nothing asked for writes nothing",
         [](GameData& g, std::function<int()>) { g.gameManagerSave->cash = 100; },
         7720},
    };
    auto onDisk = [] {
        auto g = GameDataHandler::GetGameData();
        const int cash = SaveManager::LoadSaveFiles().data->gameManagerSave->cash;
        GameDataHandler::SetGameData(g);
        return cash;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveManager::ResetForTests();
        GameDataHandler::SetGameData(FiveCars());
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        {
            SaveManager::PartsHeld hold(GameDataHandler::GetGameData());
            c.held(*GameDataHandler::GetGameData(), onDisk);
        }
        EXPECT_EQ(onDisk(), c.afterHold);
    }
}
