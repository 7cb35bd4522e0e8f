// The game saver: ordered load with its waits and texts, new and saved games,
// the save queue, and the auto-save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "core/game/GameManager.h"
#include "core/money/CashCalls.h"
#include "core/save/AutoSaveSystem.h"
#include "core/bank/BankManager.h"
#include "core/save/GameSaver.h"
#include "core/tax/TaxManager.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "base/hub/IInputModes.h"
#include "engine/core/Log.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "save_fixture.h"
#include "support/FakeYard.h"

using engine::GameObject;
using engine::LogCapture;
using engine::Runtime;
using engine::Time;

namespace {

// One list for all fakes, so the order between different objects can be compared. It points to the
// fixture's events from SetUp to TearDown.
std::vector<std::string>* gEvents = nullptr;

// Takes the place of a manager in the saver's list. It notes each call and can stay busy for a
// while, but leaves the GameData untouched.
class FakeManager : public engine::Behaviour, public ISaveable {
public:
    std::string id;
    float busySeconds = 0.0f;  // game time a Load or Save keeps working
    double busyUntil = 0.0;
    bool working = false;
    std::string DataID() const override { return id; }
    void Save(GameData&) override { Begin("save " + id); }
    void Load(GameData&) override { Begin("load " + id); }
    // There is no update step: the busy flag is dropped at the first poll after busyUntil, which
    // is why a const method has to change it. The time is game time, so a busy fake never finishes
    // while timeScale is 0.
    bool IsWorkingData() const override {
        auto* self = const_cast<FakeManager*>(this);
        if (self->working && Time::time >= busyUntil) self->working = false;
        return working;
    }
    void SetIsWorkingData(bool v) override { working = v; }

private:
    void Begin(const std::string& what) {
        if (gEvents) gEvents->push_back(what);
        // With busySeconds at 0 the fake is idle again before the call returns, so the saver can
        // go straight on.
        working = busySeconds > 0.0f;
        busyUntil = Time::time + busySeconds;
    }
};

// The scene's real clock, with its loads and saves in the event list.
class RecordingTime : public TimeManager {
public:
    void Load(GameData& d) override {
        // Noted before the real load runs, so the list keeps the order in which the saver made its
        // calls.
        if (gEvents) gEvents->push_back("load Time");
        TimeManager::Load(d);
    }
    void Save(GameData& d) override {
        if (gEvents) gEvents->push_back("save Time");
        TimeManager::Save(d);
    }
};

// The tutorial's two load steps, answered through the hub getter; its save
// and load are the fake manager's beside it.
class RecordingTutorial : public TutorialManager {
public:
    // Set by BuildManagers to the FakeManager on the same object. While it is null, saves and
    // loads do nothing and the tutorial never reports itself busy.
    ISaveable* fake = nullptr;
    void Save(GameData& d) override {
        if (fake) fake->Save(d);
    }
    void Load(GameData& d) override {
        if (fake) fake->Load(d);
    }
    bool IsWorkingData() const override { return fake && fake->IsWorkingData(); }
    void SetIsWorkingData(bool v) override {
        if (fake) fake->SetIsWorkingData(v);
    }
    // It runs from its set-up, which holds the first day, to its start.
    void InitTutorial() override {
        // From here until StartNewGameTut the tutorial counts as running, and code that asks the
        // hub for it sees isTutorial as true.
        gEvents->push_back("init tutorial");
        isTutorial = true;
    }
    void StartNewGameTut() override {
        gEvents->push_back("start new game tutorial");
        isTutorial = false;
    }
    // Registered under its own address, so OnDisable takes back this object's entry.
    void OnEnable() override { EventManager::TutorialManager.Set(this, [this] { return this; }); }
    void OnDisable() override { EventManager::TutorialManager.Clear(this); }
};

// The loading panel's status line, kept in order.
class RecordingLoader : public SceneLoader {
public:
    std::vector<std::string>* texts = nullptr;
    void ShowProcessText(const std::string& text) override {
        if (texts) texts->push_back(text);
    }
    // Goes into the event list rather than the texts, so that its place after the tutorial start
    // and the shop's cars can be checked.
    void CloseLoadingPanel() override { gEvents->push_back("close loading panel"); }
};

// The input switch, logging each mode it is set to.
struct RecordingInput : IInputModes {
    std::vector<std::string>* events = nullptr;
    // The mode is written as its number, which is what a test searches for, as in "input 0".
    void EnableInput(hub::InputType t) override { events->push_back("input " + std::to_string(int(t))); }
    void ShowCursor(bool show) override { events->push_back(show ? "cursor on" : "cursor off"); }
};

class GameSaverTest : public SaveTest {
protected:
    // Some tests call this again inside a loop to get a fresh scene for each case. The base runs
    // first because it resets the process state, and the hub entries made below have to come after
    // that.
    void SetUp() override {
        SaveTest::SetUp();
        gEvents = &events;
        // The same object goes to GameDataHandler, so a test shapes the loaded game by changing
        // data before the saver runs.
        data = std::make_shared<GameData>();
        GameDataHandler::SetGameData(data);
        auto* playerGo = engine::CreateGameObject("Player");
        player = playerGo;
        EventManager::PlayerEvents.Player = playerGo;
        SceneLoader::ResetForTests();
        loader = engine::CreateGameObject("SceneLoader")->AddComponent<RecordingLoader>();
        loader->texts = &texts;
        input.events = &events;
        EventManager::InputModes.Set(&input, [this]() -> IInputModes* { return &input; });
        // The yard's words share the event list, which is how "iap cars" can be placed between the
        // tutorial start and the closing of the loading panel.
        yard.told = [this](const std::string& word, ICar*) { events.push_back(word); };
        yard.Register();
    }
    void TearDown() override {
        // Cleared before the base resets the process, so a manager that is called during the reset
        // records nothing.
        gEvents = nullptr;
        SaveTest::TearDown();
    }

    // The scene's managers: the real game manager and fakes for the others.
    void BuildManagers(bool withDragRace = true) {
        auto* gmGo = engine::CreateGameObject("GameManager");
        gameManager = gmGo->AddComponent<GameManager>();
        auto* bed = engine::CreateGameObject("ContainerBed");
        auto* exit = engine::CreateGameObject("ExitPoint");
        // The exit is a child at (5, 0, 1) of a bed left at the origin, so its world position is
        // the same. The house bed gets no such child, and the player is put on the bed itself.
        exit->transform()->SetParent(bed->transform(), false);
        exit->transform()->SetLocalPosition({5, 0, 1});
        gameManager->containerBed = bed;
        auto* house = engine::CreateGameObject("HouseBed");
        house->transform()->SetPosition({-8, 0, 2});
        gameManager->houseBed = house;
        // Created out of order: the saver orders them itself.
        for (const char* id : {"Tutorial", "Office", "Time", "Tax", "DragRace", "Bank", "Decoration", "Inventory",
                               "Skills"}) {
            if (!withDragRace && std::string(id) == "DragRace") continue;
            auto* go = engine::CreateGameObject(id);
            // The clock is a real TimeManager and gets no fake, so fakes has no "Time" entry.
            // Looking it up with [] would add a null pointer.
            if (std::string(id) == "Time") {
                clock = go->AddComponent<RecordingTime>();
                continue;
            }
            // The tutorial object carries two components: the recording tutorial, which the hub
            // hands out, and a fake that does its noting and waiting. They are joined below, once
            // both exist.
            if (std::string(id) == "Tutorial") tutorial = go->AddComponent<RecordingTutorial>();
            auto* m = go->AddComponent<FakeManager>();
            m->id = id;
            fakes[id] = m;
            if (std::string(id) == "Tutorial") tutorial->fake = m;
        }
    }

    // Call it after BuildManagers. The loading runs in later steps, so the spawn point, and flags
    // a test sets on the returned saver, are in place before they are needed.
    GameSaver* MakeSaver() {
        auto* go = engine::CreateGameObject("GameSaver");
        auto* saver = go->AddComponent<GameSaver>();
        auto* sp = engine::CreateGameObject("TutorialSpawn");
        sp->transform()->SetPosition({0, 0, 30});
        saver->playerTutorialSP = sp->transform();
        return saver;
    }

    // Cuts the five letters of "load " off, so "load Tax" becomes "Tax". The real game manager
    // records nothing and never appears here, though the saver does load it.
    std::vector<std::string> Loads() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("load ", 0) == 0) out.push_back(e.substr(5));
        return out;
    }
    // Counts everything since events was last cleared; a test that saves twice sees both runs. The
    // game manager is absent here as well.
    std::vector<std::string> Saves() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("save ", 0) == 0) out.push_back(e.substr(5));
        return out;
    }
    // Gives the first match, or -1 when there is none. A missing event would therefore pass as
    // "earlier" in a less-than check, so tests first make sure that the earliest one is at least
    // 0.
    int IndexOf(const std::string& e) const {
        auto it = std::find(events.begin(), events.end(), e);
        return it == events.end() ? -1 : int(it - events.begin());
    }

    std::shared_ptr<GameData> data;
    GameManager* gameManager = nullptr;
    // Keyed by manager id, for making a fake busy or switching its object off before the saver
    // runs.
    std::map<std::string, FakeManager*> fakes;
    RecordingTime* clock = nullptr;
    RecordingTutorial* tutorial = nullptr;
    RecordingLoader* loader = nullptr;
    engine::Ref<GameObject> player;
    std::vector<std::string> events, texts;
    RecordingInput input;
    FakeYard yard;
    bool tutorialRunning = false;
};

// Eight names for nine managers: the ninth is the real game manager, which comes first and writes
// no event.
const std::vector<std::string> kNine = {"Office", "Tax", "Bank", "Inventory", "Skills", "Time", "Decoration", "Tutorial"};

}  // namespace

TEST_F(GameSaverTest, LoadsInTheFixedOrderWaitingForBusyManagers) {
    BuildManagers();
    // The office starts within the first 0.35 s and works for 0.55 s. At 0.70 s it is still the
    // only one loaded; by 1.05 s the tax manager has followed, and the bank has not.
    fakes["Office"]->busySeconds = 0.55f;
    MakeSaver();
    // The game manager first, then the office, which keeps the tax manager
    // waiting while it works.
    Runtime::Current().StepSeconds(0.35f);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Office"}));
    Runtime::Current().StepSeconds(0.35f);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Office"}));
    Runtime::Current().StepSeconds(0.35f);
    EXPECT_EQ(Loads().size(), 2u);
    Runtime::Current().StepSeconds(10);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Office", "Tax", "Bank", "Inventory", "Skills", "Time", "Decoration",
                                                 "Tutorial", "DragRace"}));
    // The texts of the start and of each step, in order.
    std::vector<std::string> head(texts.begin(), texts.begin() + 24);
    // The first 24 texts belong to the start, before any manager loads. The text at index 24 is
    // therefore the first load step, that of the game manager.
    EXPECT_EQ(head, (std::vector<std::string>{
                        "Input Type Sleep", "Office Events", "Game Manager Events", "Tax Manager Events",
                        "Bank Manager Events", "Inventory Events", "Skill Events", "Tutorial Events",
                        "Decoration Events", "DragRaceCity Events", "Time Events", "Load Game", "Load Cloud Save",
                        "Add Game Manager", "Add Office", "Add Tax Manager", "Add Bank Manager", "Add Inventory",
                        "Add Skills", "Add Time Manager", "Add Decoration Manager", "Add Tutorial Manager",
                        "Add DragRaceCity Manager", "Manager Loading Starting"}));
    EXPECT_EQ(texts[24], "Loading: Game");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading: DragRace"), texts.end());
    EXPECT_EQ(texts.back(), "");
}

// One frame starts the routine before the pause. Thirty stepped seconds then bring no progress,
// because its waits count scaled time; the bound of two leaves room for loads made in that first
// frame.
TEST_F(GameSaverTest, LoadWaitsInGameTime) {
    BuildManagers();
    auto* saver = MakeSaver();
    Runtime::Current().StepFrames(1);
    Time::timeScale = 0.0f;  // paused: the loading routine stands still
    Runtime::Current().StepSeconds(30);
    EXPECT_TRUE(saver->isLoading);
    EXPECT_LE(Loads().size(), 2u);
    Time::timeScale = 1.0f;
    Runtime::Current().StepSeconds(10);
    EXPECT_FALSE(saver->isLoading);
}

// A firstLogin left unset makes this a new game. The first step stops inside the wait between the
// tutorial's set-up and its start, so the locked first day can be seen.
TEST_F(GameSaverTest, NewGameStartsTheTutorialsFirstDay) {
    BuildManagers();
    LogCapture log;
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(2.6f);
    EXPECT_GE(IndexOf("init tutorial"), 0);
    // The tutorial's first day: Monday of week one, held until the tutorial lets it run.
    EXPECT_EQ(clock->totalDay, 1);
    EXPECT_TRUE(clock->isLock);
    EXPECT_FALSE(clock->init);
    EXPECT_EQ(IndexOf("start new game tutorial"), -1);  // after the 2 s wait
    EXPECT_EQ(player->transform()->position(), engine::Vector3(0, 0, 30));
    Runtime::Current().StepSeconds(5);
    EXPECT_GE(IndexOf("start new game tutorial"), 0);
    // Still false after loading: starting the clock is left to the tutorial, and the recording one
    // does not do it. In a saved game the saver's load ends with the clock running.
    EXPECT_FALSE(clock->init);
    // The chain of two comparisons also shows that both later events happened, since the first
    // index is known to be at least 0 and a missing one would be -1.
    EXPECT_LT(IndexOf("start new game tutorial"), IndexOf("iap cars"));
    EXPECT_LT(IndexOf("iap cars"), IndexOf("close loading panel"));
    EXPECT_TRUE(log.ContainsExact("<b><color=green>!!!START GAME!!!</color></b>"));
    EXPECT_FALSE(saver->isLoading);
    EXPECT_EQ(saver->currentLoadName, "");
}

TEST_F(GameSaverTest, SavedGamePlacesThePlayer) {
    struct Case {
        engine::Vector3 saved;
        int isHouseBuy;
        engine::Vector3 expected;
    };
    // A saved position of all zeros counts as "none saved" and sends the player to a bed. The
    // house is chosen when isHouseBuy is exactly 1, so the 2 in the last case leads to the
    // container.
    const Case cases[] = {
        {{3, 1, 4}, 0, {3, 1, 4}},
        {{0, 0, 0}, 0, {5, 0, 1}},   // the container bed's exit point
        {{0, 0, 0}, 1, {-8, 0, 2}},  // the house bed (no exit point: the bed itself)
        {{0, 0, 0}, 2, {5, 0, 1}},   // only exactly 1 means the house
    };
    for (const auto& c : cases) {
        // The test framework sets the fixture up once per test, not per case, so the scene and the
        // event list are renewed by hand. Without that, "init tutorial" or an older position could
        // leak from one case into the next.
        Runtime::Reset();
        events.clear();
        SetUp();
        data->firstLogin = 1;
        data->playerPos = c.saved;
        data->gameManagerSave->isHouseBuy = c.isHouseBuy;
        BuildManagers();
        MakeSaver();
        Runtime::Current().StepSeconds(8);
        EXPECT_EQ(player->transform()->position(), c.expected) << c.isHouseBuy;
        EXPECT_TRUE(clock->init);  // the saved day runs
        EXPECT_EQ(IndexOf("init tutorial"), -1);
        EXPECT_GE(IndexOf("input 0"), 0);
    }
}

TEST_F(GameSaverTest, EditorFlagAlwaysStartsANewGame) {
    data->firstLogin = 1;
    BuildManagers();
    auto* saver = MakeSaver();
    // Set before the first step, while the saver has not yet chosen between a new and a saved
    // game. The flag wins over a firstLogin of 1.
    saver->isEditor = true;
    Runtime::Current().StepSeconds(8);
    EXPECT_EQ(clock->totalDay, 1);
    EXPECT_FALSE(clock->init);
}

// A scene may lack the drag race. The saver then holds nine entries, the game manager and the
// eight recorded names, and saves them in the order of loading.
TEST_F(GameSaverTest, WithoutDragRaceNineManagersLoadAndSave) {
    BuildManagers(false);
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(8);
    EXPECT_EQ(Loads(), kNine);
    EXPECT_EQ(saver->saveables.size(), 9u);
    saver->SaveGame();
    Runtime::Current().StepSeconds(5);
    EXPECT_EQ(Saves(), kNine);
}

TEST_F(GameSaverTest, ThreeRequestsMakeThreeRunsWithIsSavingThroughout) {
    BuildManagers();
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(8);
    // Taken after the loading has finished, so the messages counted below belong to the three
    // saves.
    LogCapture log;
    int completed = 0;
    saver->OnSaveCompletedAction = [&] { ++completed; };
    saver->SaveGame();
    saver->SaveGame();
    saver->SaveGame();
    EXPECT_EQ(saver->saveQueue.size(), 3u);
    // The calls queue up behind a single routine. Separate routines would let two runs write the
    // same record at the same time.
    EXPECT_EQ(Runtime::Current().RoutineCount(), 1);  // one saving routine
    bool alwaysSaving = true;
    // Six seconds are enough for two runs of a little over 2 s each, but not for three. The flag
    // is checked on every frame because it must not drop in the gap between two queued runs, where
    // a waiting caller would think all was saved.
    for (int i = 0; i < 60 * 6; ++i) {
        Runtime::Current().Step(1.0f / 60);
        if (completed < 3 && !saver->isSaving) alwaysSaving = false;
    }
    EXPECT_EQ(completed, 2);  // each run takes over 2 s
    Runtime::Current().StepSeconds(3);
    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(alwaysSaving);
    EXPECT_FALSE(saver->isSaving);
    EXPECT_TRUE(saver->saveQueue.empty());
    EXPECT_EQ(log.Count("<b><color=green>Saving is done!</color></b>"), 3);
    // The game began as new; the save marks it as started, so the next load takes the path of a
    // saved game.
    EXPECT_EQ(data->firstLogin, 1);
    EXPECT_FALSE(data->saveDate.empty());
    EXPECT_EQ(ReadJson(SaveManager::MainPath())["firstLogin"], 1);
}

// A save has to finish while the game is paused, so its waits count real time, unlike those of
// loading. The fakes must stay at busySeconds 0 here, as their own busy time is game time and
// would not pass.
TEST_F(GameSaverTest, SavingWaitsInRealTime) {
    BuildManagers();
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(8);
    Time::timeScale = 0.0f;
    saver->SaveGame();
    Runtime::Current().StepSeconds(3);
    EXPECT_FALSE(saver->isSaving);
    Time::timeScale = 1.0f;
}

TEST_F(GameSaverTest, ABusyManagerHoldsTheSaveRun) {
    BuildManagers();
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(8);
    // Removes the load events and anything noted earlier, so the lists below show this save run
    // alone.
    events.clear();
    // After 1.5 s the tax manager is still working, so the bank must not have been asked yet.
    // Going on early would write a record with a part that is not finished.
    fakes["Tax"]->busySeconds = 2.5f;
    saver->SaveGame();
    Runtime::Current().StepSeconds(1.5f);
    EXPECT_EQ(Saves(), (std::vector<std::string>{"Office", "Tax"}));
    Runtime::Current().StepSeconds(8);
    EXPECT_EQ(Saves().size(), 9u);
    EXPECT_FALSE(saver->isSaving);
}

// Saving at once would gather parts from managers that do not hold the loaded game yet and write
// them over the player's file. The request is kept and runs after the last manager, DragRace, has
// loaded.
TEST_F(GameSaverTest, ASaveAskedForDuringLoadingWaitsForTheLoadedManagers) {
    data->firstLogin = 1;
    data->gameManagerSave->cash = 31000;
    BuildManagers();
    auto* saver = MakeSaver();
    Runtime::Current().StepFrames(1);
    saver->SaveGame();  // the scene is still loading
    Runtime::Current().StepSeconds(0.3f);
    EXPECT_TRUE(Saves().empty());
    Runtime::Current().StepSeconds(12);
    ASSERT_EQ(Saves().size(), 9u);
    // Every manager had loaded before the first save call.
    EXPECT_GT(IndexOf("save Office"), IndexOf("load DragRace"));
    EXPECT_EQ(ReadJson(SaveManager::MainPath())["gameManagerSave"]["cash"], 31000);
}

// A trade while the managers load: the record's cash is live but its yard
// is the loaded one, so nothing is written until the managers can give the
// whole game; then the trade is saved with them.
TEST_F(GameSaverTest, ATradeDuringLoadingIsWrittenWholeOnceTheManagersHoldTheGame) {
    data->firstLogin = 1;
    data->gameManagerSave->cash = 31000;
    BuildManagers();
    MakeSaver();
    Runtime::Current().StepFrames(1);
    CashManager::AddCash(-100, false);  // a service paid as the town appears
    // True means that the trade was accepted, not that it is on disk: the next line finds no file
    // yet. After loading, the file holds 31000 - 100 = 30900.
    EXPECT_TRUE(GameSaver::SaveTrade());
    EXPECT_FALSE(std::filesystem::exists(SaveManager::MainPath()));
    Runtime::Current().StepSeconds(12);
    ASSERT_EQ(Saves().size(), 9u);
    EXPECT_GT(IndexOf("save Office"), IndexOf("load DragRace"));
    EXPECT_EQ(ReadJson(SaveManager::MainPath())["gameManagerSave"]["cash"], 30900);
}

// For a new game the request is dropped, so no save call follows. For a started one a single run
// gives nine calls; two runs would give eighteen.
TEST_F(GameSaverTest, CaseCarSpawnedWhileLoadingSavesOnceForAStartedGame) {
    for (int firstLogin : {0, 1}) {
        Runtime::Reset();
        events.clear();
        SetUp();
        data->firstLogin = firstLogin;
        BuildManagers();
        auto* saver = MakeSaver();
        saver->SaveAfterLoading();
        Runtime::Current().StepSeconds(14);
        EXPECT_EQ(Saves().size(), firstLogin ? 9u : 0u) << firstLogin;
    }
}

TEST_F(GameSaverTest, AFailedWriteIsReportedAndRetriedByTheNextSave) {
    BuildManagers();
    auto* saver = MakeSaver();
    auto* failed = engine::CreateGameObject("SaveFailed");
    // Starts hidden, so that finding it active later shows that the saver opened it.
    failed->SetActive(false);
    saver->saveFailedPanel = failed;
    Runtime::Current().StepSeconds(8);
    // Makes every write fail until it is set back to null. The hook is static and shared, so it is
    // cleared again before the second save.
    SaveManager::failWriteForTests = [](const std::string&) { return true; };
    LogCapture log;
    saver->SaveGame();
    Runtime::Current().StepSeconds(4);
    EXPECT_FALSE(log.Contains("Saving is done!"));
    EXPECT_TRUE(log.Contains("Saving failed: "));
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_TRUE(saver->lastSaveFailed());
    EXPECT_EQ(saver->saveQueue.size(), 1u);  // the request is kept
    EXPECT_FALSE(saver->isSaving);           // nobody waits for it forever

    SaveManager::failWriteForTests = nullptr;
    // The failed request is still in the queue and this call must not add a second one. One run
    // then serves both, which is why "Saving is done!" appears once and the panel closes.
    saver->SaveGame();
    EXPECT_EQ(saver->saveQueue.size(), 1u);  // served by the kept request
    Runtime::Current().StepSeconds(4);
    EXPECT_EQ(log.Count("<b><color=green>Saving is done!</color></b>"), 1);
    EXPECT_FALSE(failed->activeSelf());
    EXPECT_FALSE(saver->lastSaveFailed());
    EXPECT_TRUE(saver->saveQueue.empty());
}

TEST_F(GameSaverTest, AutoSaveRequestsAtItsInterval) {
    BuildManagers();
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(8);
    auto* go = engine::CreateGameObject("AutoSave");
    auto* autoSave = go->AddComponent<AutoSaveSystem>();
    // The interval is 10 s. Nothing has been asked for after 9 s; by 14 s the request has been
    // made and its run of over 2 s has ended.
    autoSave->time = 10;
    autoSave->gameSaver = saver;
    int runs = 0;
    saver->OnSaveCompletedAction = [&] { ++runs; };
    Runtime::Current().StepSeconds(9);
    EXPECT_EQ(runs, 0);
    Runtime::Current().StepSeconds(5);
    EXPECT_EQ(runs, 1);

    // During the tutorial the interval restarts without a request.
    tutorialRunning = true;
    // A bare tutorial takes over the hub entry, so the auto-save sees a running tutorial while the
    // one in the scene stays as it was.
    struct Tut : TutorialManager {};
    auto* tgo = engine::CreateGameObject("Tutorial manager");
    auto* tut = tgo->AddComponent<Tut>();
    tut->isTutorial = true;
    EventManager::TutorialManager.Set(tut, [tut] { return tut; });
    Runtime::Current().StepSeconds(12);
    EXPECT_EQ(runs, 1);
    // Below 10 after 12 s shows that the timer started over when the interval ran out.
    EXPECT_LT(autoSave->tmpTime, 10.0f);
    tut->isTutorial = false;

    // While the player is away (in a car) nothing is asked and the check repeats.
    player->SetActive(false);
    Runtime::Current().StepSeconds(25);
    EXPECT_EQ(runs, 1);
    // Here the timer is not set back and runs on past 10, so the save comes soon after the player
    // returns: the 4 s below are far shorter than an interval.
    EXPECT_GT(autoSave->tmpTime, 10.0f);
    player->SetActive(true);
    Runtime::Current().StepSeconds(4);
    EXPECT_EQ(runs, 2);
}

TEST_F(GameSaverTest, GameManagerSavesTheLiveCashAndLoadsTheStartMoney) {
    struct Case {
        int saved;
        float expected;
    };
    // A saved figure of exactly 15000 is replaced by GameManager::StartMoney(). The neighbours
    // 14999 and 15001 show that nothing else near it is, and -40 becomes 0.
    const Case cases[] = {{15000, GameManager::StartMoney()}, {14999, 14999}, {15001, 15001}, {-40, 0}};
    for (const auto& c : cases) {
        auto* go = engine::CreateGameObject("GM");
        auto* gm = go->AddComponent<GameManager>();
        GameData g;
        g.gameManagerSave->cash = c.saved;
        // Switched on first, so that the check below shows Load turning it off and not merely
        // finding it off.
        gm->cash->infinity = true;
        gm->Load(g);
        EXPECT_FALSE(gm->cash->infinity);
        ASSERT_TRUE(CashManager::cash);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, c.expected) << c.saved;
        // The manager keeps the loaded record itself, not a copy, so later changes through
        // gm->data reach the same object.
        EXPECT_EQ(gm->data, g.gameManagerSave);
        EXPECT_FALSE(gm->IsWorkingData());
    }
    auto* go = engine::CreateGameObject("GM");
    auto* gm = go->AddComponent<GameManager>();
    GameData g;
    gm->Load(g);
    // Both values are changed outside the manager after its load. Save must pick them up, with
    // 1234.9 cut to 1234, and hand out its own record in the new GameData.
    CashManager::SetCash(1234.9f, false);
    GameDataHandler::gameData->gameManagerSave->hvCoin = 55;
    GameData out;
    gm->Save(out);
    EXPECT_EQ(out.gameManagerSave, gm->data);
    EXPECT_EQ(out.gameManagerSave->cash, 1234);
    EXPECT_EQ(out.gameManagerSave->hvCoin, 55);
    gm->OnBuyHouse();
    EXPECT_EQ(gm->data->isHouseBuy, 1);
}

// The saver's load stops without a status line to write to. It still has to drop isLoading,
// because a save waits while that is set and would otherwise never run.
TEST_F(GameSaverTest, WithoutASceneLoaderNothingLoadsAndSavesStillRun) {
    engine::DestroyImmediate(loader->gameObject());
    Runtime::Current().StepFrames(1);
    data->firstLogin = 1;
    BuildManagers();
    LogCapture log;
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(5);
    EXPECT_TRUE(Loads().empty());
    EXPECT_TRUE(saver->saveables.empty());
    EXPECT_FALSE(saver->isLoading);
    EXPECT_TRUE(log.ContainsExact("No scene loader: the saved managers are not loaded"));
    // The record is written as it stands.
    saver->SaveGame();
    Runtime::Current().StepSeconds(5);
    EXPECT_FALSE(saver->isSaving);
    EXPECT_TRUE(engine::File::Exists(SaveManager::MainPath()));
}

TEST_F(GameSaverTest, AMissingManagerIsLoggedOnceByName) {
    BuildManagers(false);
    // Switched off before the saver looks for its managers, so that its step counts as missing.
    // The yard entry is cleared for the same reason.
    fakes["Skills"]->gameObject()->SetActive(false);
    EventManager::OfficeEvents.Yard.Clear();
    LogCapture log;
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(8);
    // Loading again must not repeat the messages, so the counts below stay at 1.
    saver->LoadGame();  // a second load stops at once
    auto exactly = [&log](const std::string& text) {
        return std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& l) { return l.text == text; });
    };
    EXPECT_EQ(exactly("The scene has no saved manager \"Skills\"; its load step is skipped"), 1);
    EXPECT_EQ(exactly("The scene has no office to place the shop's cars; its load step is skipped"), 1);
    // The drag race is missing from this scene too, but it is optional and leaves no message.
    EXPECT_FALSE(log.Contains("DragRace"));
}

// The clock, the taxes and the credit are the calendar's own managers.
TEST_F(GameSaverTest, RealCalendarManagersRoundTripTheirParts) {
    // Different numbers in each part make a mixed-up or skipped part visible in the file.
    data->firstLogin = 1;
    data->timeSave->totalDay = 9;
    data->timeSave->day = 9;
    data->timeSave->currentDayIndex = 2;
    data->bankSave->totalPayment = 4000;
    data->taxSave->officeTax = 120;
    BuildManagers();
    for (const char* id : {"Tax", "Bank"}) {
        // Switched off so the saver does not find them next to the real managers with the same
        // task, and erased so no test code uses them by mistake.
        fakes[id]->gameObject()->SetActive(false);
        fakes.erase(id);
    }
    engine::CreateGameObject("TaxManager")->AddComponent<TaxManager>();
    engine::CreateGameObject("BankManager")->AddComponent<BankManager>();
    auto* saver = MakeSaver();
    Runtime::Current().StepSeconds(8);
    // Nine managers and the game manager: each real one has taken the place of its fake and was
    // not added beside it.
    ASSERT_EQ(saver->saveables.size(), 10u);
    saver->SaveGame();
    Runtime::Current().StepSeconds(5);
    // Read from the file rather than from data, so the values have passed through the managers'
    // loads and saves and through the writer.
    auto main = ReadJson(SaveManager::MainPath());
    EXPECT_EQ(main["timeSave"]["totalDay"], 9);
    EXPECT_EQ(main["timeSave"]["currentDayIndex"], 2);
    EXPECT_EQ(main["bankSave"]["totalPayment"], 4000);
    EXPECT_EQ(main["taxSave"]["officeTax"], 120);
}
