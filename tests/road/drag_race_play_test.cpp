// Street drag races played on the real binary through its keys, mouse and
// panels: a racer who got his car overnight is challenged with one of the
// office's cars, the race is run on the manual gearbox in the drag strip
// scene and the game comes back to the town. A money bet won is paid and
// booked once; a car bet lost by a false start leaves the car gone from the
// office and the save; a race left through the pause menu is lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "model/save/GameManagerSave.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "tests/road/RoadRun.h"

namespace fs = std::filesystem;

namespace {

// Two nights: the first of a new game rolls no racer cars, the second does.
const std::string kNights = "daynotice;save;menu;newgame;daynotice;cash=100000;sleep;wait=10;sleep;";
const char* kBackToTown = "click=Result/ReturnToTown;town;";
// A run whose first stake for the twin is the two cars.
constexpr unsigned kCarBetSeed = 2;
constexpr unsigned kMoneyBetSeed = 3;
// One of the quickest models over a quarter mile.
const char* const kFastModel = "Lamrgoni Veltra";

std::vector<std::string> Headless_DragRacePlayTest(unsigned seed) {
    return {"--headless", "--dev", "--fixed-dt", "0.02", "--seed", std::to_string(seed)};
}

class DragRacePlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_dragrace_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static const road::Step* Last(const road::Play& p, const std::string& word) {
        const road::Step* found = nullptr;
        for (const auto& s : p.steps)
            if (s.word == word) found = &s;
        return found;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // The seconds in the first line of the output matching `pattern`, or -1.
    static double Seconds(const std::string& output, const std::string& pattern) {
        std::smatch m;
        return std::regex_search(output, m, std::regex(pattern)) ? std::stod(m[1].str()) : -1.0;
    }
    // Plays the first two nights on `seed`, lets `change` rework the saved game
    // and saves it back; the racers' cars of the second night stay theirs
    // unless `change` replaces them. Returns the reworked record.
    std::shared_ptr<GameData> TwoNightsThen(unsigned seed, const std::function<void(GameData&)>& change) {
        const auto first = road::Run(dir, kNights + "save;quit", Headless_DragRacePlayTest(seed));
        EXPECT_EQ(first.run.exitCode, 0) << first.run.output;
        auto data = carlot_run::SaveRecordIn(dir);
        if (!data || !data->officeData || data->officeData->carsData.size() < 2) {
            ADD_FAILURE() << "the office keeps its first cars";
            return nullptr;
        }
        change(*data);
        const std::string previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir);
        GameDataHandler::SetGameData(data);
        EXPECT_TRUE(SaveManager::SaveSteamCloud()) << SaveManager::LastError();
        GameDataHandler::ResetForTests();
        engine::Application::SetPersistentDataPath(previous);
        return data;
    }
    // Every racer who has a car drives `car` instead, at his own spot.
    static int GiveRacers(GameData& data, const CarSaveData& car) {
        int racers = 0;
        for (auto& slot : data.cityDragCarsData) {
            if (!slot) continue;
            CarSaveData twin = car;
            twin.specialID.reset();
            twin.pos = slot->pos;
            twin.rot = slot->rot;
            slot = std::make_shared<CarSaveData>(twin);
            ++racers;
        }
        return racers;
    }
    std::string dir;
};

TEST_F(DragRacePlay, AMoneyBetWonOnTheManualGearboxIsPaidOnceBackInTown) {
    // The office's first car becomes a fast model and the racers drive one of
    // the office's slow starting cars: a money bet the player wins by seconds.
    auto data = TwoNightsThen(kMoneyBetSeed, [](GameData& d) {
        auto& cars = d.officeData->carsData;
        EXPECT_GE(GiveRacers(d, cars[1]), 1) << "a racer with a car after the second night";
        cars[0].name = kFastModel;
    });
    ASSERT_TRUE(data);
    const auto p = road::Run(dir, std::string("continue;daynotice;racer=fast;race;drag=win;") + kBackToTown + "save;quit",
                             Headless_DragRacePlayTest(kMoneyBetSeed));
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    for (const auto& line : road::ErrorLines(p.run.output))
        if (line.find("server time") == std::string::npos) ADD_FAILURE() << line;
    const long stake = road::MoneyLogged(p.run.output, R"(ScriptedRoad: stake (.*))");
    ASSERT_GT(stake, 0) << "a money stake was named";
    EXPECT_TRUE(p.run.Contains("Drag race: the race runs at")) << "the strip scene ran";
    EXPECT_GE(Count(p.run.output, "ScriptedRoad: shifted "), 1);
    EXPECT_EQ(p.run.output.find("ScriptedRoad: shifted 0 times"), std::string::npos) << "the gears were shifted by hand";
    ASSERT_TRUE(p.run.Contains("Drag race: won")) << p.run.output;
    const double mine = Seconds(p.run.output, R"(the player finished in ([0-9.]+) s)");
    const double theirs = Seconds(p.run.output, R"(the racer finished in ([0-9.]+) s)");
    ASSERT_GT(mine, 0);
    if (theirs > 0) {
        EXPECT_LT(mine + 2.0, theirs) << "won with seconds to spare";
    }
    ASSERT_EQ(Count(p.run.output, "Drag race won: prize "), 1) << "paid once";
    const long prize = road::MoneyLogged(p.run.output, R"(Drag race won: prize (\d+))");
    // The stake is shown rounded; the prize is twice the stake cut to whole money.
    EXPECT_NEAR(prize, 2 * stake, 2);

    const road::Step* racer = p.Find("racer");
    const road::Step* town = Last(p, "town");
    ASSERT_TRUE(racer && town);
    EXPECT_EQ(town->state.value("scene", -1), 2) << "back in the town";
    // The stake went out and twice of it came back (the stake carries cents).
    EXPECT_NEAR(town->state.value("cash", 0L) - racer->state.value("cash", 0L), prize / 2.0, 1.0) << p.run.output;
    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->gameManagerSave);
    EXPECT_EQ(saved->gameManagerSave->cash, town->state.value("cash", 0L));
    // The racer raced has no car until a later night.
    ASSERT_EQ(saved->cityDragCarsData.size(), 3u);
}

TEST_F(DragRacePlay, ACarBetLostByAFalseStartLeavesTheCarGone) {
    // A game whose racer drives the same model as the office's first car:
    // their values are equal, so his stake may be the two cars.
    auto data = TwoNightsThen(5, [](GameData& d) {
        EXPECT_GE(GiveRacers(d, d.officeData->carsData.front()), 1) << "a racer with a car after the second night";
    });
    ASSERT_TRUE(data);
    const size_t carsBefore = data->officeData->carsData.size();

    const auto p = road::Run(dir, std::string("continue;daynotice;racer=car;race;drag=false;") + kBackToTown + "save;quit",
                             Headless_DragRacePlayTest(kCarBetSeed));
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    ASSERT_TRUE(p.run.Contains("ScriptedRoad: stake Car for car")) << p.run.output;
    EXPECT_TRUE(p.run.Contains("Drag race: false start"));
    EXPECT_TRUE(p.run.Contains("Drag race: lost"));
    EXPECT_FALSE(p.run.Contains("Drag race won"));
    const road::Step* racer = p.Find("racer");
    const road::Step* town = Last(p, "town");
    ASSERT_TRUE(racer && town);
    EXPECT_EQ(town->state["office"].size() + 1, racer->state["office"].size()) << "the car bet is gone";
    EXPECT_EQ(town->state.value("cash", 0L), racer->state.value("cash", 0L)) << "a car bet moves no money";
    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->officeData);
    EXPECT_EQ(saved->officeData->carsData.size() + 1, carsBefore);
}

TEST_F(DragRacePlay, ARaceLeftThroughThePauseMenuIsLostAndTheTownComesBack) {
    // The way off the strip for a player whose car cannot get to the finish:
    // the pause menu's back to town, before the race has a result.
    auto data = TwoNightsThen(kMoneyBetSeed, [](GameData& d) {
        EXPECT_GE(GiveRacers(d, d.officeData->carsData[1]), 1) << "a racer with a car after the second night";
    });
    ASSERT_TRUE(data);
    const auto p = road::Run(dir, "continue;daynotice;racer=money;race;wait=2;pause;click=Buttons/TurnCity;town;save;quit",
                             Headless_DragRacePlayTest(kMoneyBetSeed));
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    const long stake = road::MoneyLogged(p.run.output, R"(ScriptedRoad: stake (.*))");
    ASSERT_GT(stake, 0) << "a money stake was named";
    EXPECT_TRUE(p.run.Contains("Drag race: the race runs at")) << "the strip scene ran";
    EXPECT_FALSE(p.run.Contains("Drag race: won"));
    EXPECT_FALSE(p.run.Contains("Drag race won"));
    EXPECT_FALSE(p.run.Contains("the stake is returned")) << "a race left on purpose is not one that never ended";
    const road::Step* racer = p.Find("racer");
    const road::Step* town = Last(p, "town");
    ASSERT_TRUE(racer && town) << p.run.output;
    EXPECT_EQ(town->state.value("scene", -1), 2) << "back in the town";
    EXPECT_NEAR(racer->state.value("cash", 0L) - town->state.value("cash", 0L), stake, 1.0) << "the stake is lost";
    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->gameManagerSave);
    // The stake carries cents, which the step's reading rounds.
    EXPECT_NEAR(saved->gameManagerSave->cash, town->state.value("cash", 0L), 1.0);
}

}  // namespace
