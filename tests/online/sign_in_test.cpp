// Sign-in, the start gate and watcher, the economy wrapper and the
// leaderboard panel, on the in-process game services.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <limits>
#include <regex>

#include "../core/calendar_support.h"
#include "base/hub/HubNotices.h"
#include "core/user/HVUserData.h"
#include "engine/core/Log.h"
#include "engine/task/MainThread.h"
#include "engine/ui/Widgets.h"
#include "online/EconomyManager.h"
#include "online/LeaderBoards.h"
#include "online/NTPServer.h"
#include "online/NetworkConnectionChecker.h"
#include "online/services/ServicesClient.h"
#include "ui/entry/AuthController.h"
#include "ui/leaderboard/HV_LeaderboardDisplayer.h"
#include "support/BadFiles.h"

using namespace calendar_test;
using services::Reply;
using services::Request;

namespace {

// The process's peak resident size so far.
long PeakKb() {
    // On Linux ru_maxrss counts kilobytes and is a high-water mark: freeing memory does not lower
    // it. The difference of two readings is therefore the growth past the earlier peak, even when
    // the memory was given back in between.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The in-process services, with a say over single requests.
class HookedTransport : public services::ITransport {
public:
    explicit HookedTransport(std::string path) : inner_(std::move(path)) {}
    // The hook is asked first. With no hook set, or when the hook returns nullopt, the request
    // goes on to the in-process services; a Reply from the hook ends it here, and the services do
    // not see that request.
    engine::Task<Reply> Send(const Request& r) override {
        if (hook)
            if (auto reply = hook(r)) {
                engine::TaskCompletionSource<Reply> answer;
                // The answer is set from a callback on the main thread's queue, so a caller has to
                // run frames before it sees the result, as it must with the real services. The
                // callback holds its own copies because the locals are gone by the time it runs.
                engine::MainThread::Post([answer, reply = *reply]() mutable { answer.TrySetResult(reply); });
                return answer.task();
            }
        return inner_.Send(r);
    }
    std::string address() const override { return {}; }
    // Hooks in the tests below capture locals by reference, so a hook must be replaced or left
    // uncalled once those locals go out of scope.
    std::function<std::optional<Reply>(const Request&)> hook;

private:
    services::InProcessTransport inner_;
};

// A reply holds a status, a body and a transport error text. Here the service did answer, so the
// error text stays empty and the reason sits in the body's message, which a later test expects to
// find in the failure shown to the player.
Reply AuthFailure() { return {401, R"({"error":{"kind":"authentication","message":"player name refused"}})", ""}; }

// Fixture that gives each test its own client over a HookedTransport and installs it as the client
// the online classes use. Calls return tasks, so tests start a call, run frames, and then read the
// result.
class OnlineTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        auto t = std::make_unique<HookedTransport>(services::InProcessStorePath());
        // The raw pointer is taken before the move, since the client owns the transport from then
        // on. It stays valid as long as that client lives.
        transport = t.get();
        client = std::make_shared<services::ServicesClient>(std::move(t));
        services::ServicesClient::UseForTests(client);
        user = engine::CreateGameObject("User")->AddComponent<HVUserData>();
    }
    // Puts the controller and its manager on one new object and links them by hand. Each call
    // makes a further controller, so tests that loop destroy the old one first.
    AuthController* Controller() {
        auto* go = engine::CreateGameObject("Auth");
        auto* auth = go->AddComponent<AuthController>();
        auth->authManager = go->AddComponent<AuthManager>();
        return auth;
    }
    // Asks the services which name they hold, as opposed to the short name kept in HVUserData. An
    // empty result can mean that the call failed, that it is still pending after 20 frames, or
    // that the reply had no name.
    std::string ServiceName() {
        auto name = client->Call("GET", "/v1/player/name");
        Frames(20);
        return name.IsCompletedSuccessfully() ? name.Result().value("name", "") : "";
    }
    HookedTransport* transport = nullptr;
    std::shared_ptr<services::ServicesClient> client;
    HVUserData* user = nullptr;
};

}  // namespace

TEST(SignInNames, GuestAndDisplayNames) {
    const std::string guest = AuthManager::NewGuestName();
    EXPECT_TRUE(std::regex_match(guest, std::regex(R"(GuestPlayer\.[0-9a-f]{32})"))) << guest;
    // "GuestPlayer." is 12 characters and the hexadecimal part 32, which makes 44.
    EXPECT_EQ(guest.size(), 44u);
    EXPECT_NE(guest, AuthManager::NewGuestName());
    // The shown name is what stands before the first dot: "a.b.c" gives "a", a leading dot gives
    // an empty name, and a name with no dot is shown whole.
    const std::pair<const char*, const char*> cases[] = {
        {"GuestPlayer.0123456789abcdef0123456789abcdef", "GuestPlayer"},
        {"NoDotAtAll", "NoDotAtAll"},
        {"a.b.c", "a"},
        {".leading", ""},
        {"", ""},
    };
    for (auto [service, shown] : cases) EXPECT_EQ(AuthController::DisplayName(service), shown) << service;
}

// A version is accepted when it equals a list entry exactly: a space before or after it, or a mere
// prefix such as "1.4", is refused. A version that contains lower-case "editor" passes even with
// an empty list, while "EDITOR" does not.
TEST(StartGate, VersionAcceptance) {
    const std::vector<std::string> both{"1.4.0", "1.4.1"}, old{"1.4.0"}, none{};
    struct Case {
        const char* version;
        const std::vector<std::string>& list;
        bool accepted;
    } cases[] = {
        {"1.4.1", both, true},      {"1.4.1", old, false},     {" 1.4.1", both, false},
        {"1.4.1 ", both, false},    {"1.4.1-editor", none, true}, {"EDITOR", none, false},
        {"editor", none, true},     {"1.4", both, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkConnectionChecker::CheckIfMatchingVersion(c.version, c.list), c.accepted) << "'" << c.version << "'";
}

TEST(LeaderboardRows, RankClassesAndRowText) {
    // Places count from 1: the first is class 1, 2 and 3 are class 2, 4 to 10 class 3, 11 to 20
    // class 4. The rest, zero and negative places included, fall into class 5, so a bad place
    // still gets a valid class.
    const std::pair<int, int> classes[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {10, 3}, {11, 4}, {20, 4}, {21, 5}, {0, 5}, {-3, 5}, {99, 5}};
    for (auto [place, cls] : classes) EXPECT_EQ(LeaderBoardSlot::ClassOf(place), cls) << place;
    // A whole score is written without a decimal part, although the parameter also takes
    // fractions.
    EXPECT_EQ(HV_LeaderboardDisplayer::ScoreText(1500), "1500");
    EXPECT_EQ(HV_LeaderboardDisplayer::ScoreText(2.5), "2.5");
    auto rows = LeaderBoards::ReadResults(R"({"results":[{"playerName":"A","rank":0,"score":9},{"playerName":7,"rank":1,"score":3.5}]})");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].playerName, "A");
    EXPECT_EQ(rows[1].playerName, "");  // not a string
    EXPECT_EQ(rows[1].score, 3.5);
    // A reply without a results member is an error, not an empty board, so the caller can tell a
    // broken answer from a board with no scores.
    EXPECT_THROW(LeaderBoards::ReadResults("{}"), std::exception);
    // A hostile page: ranks past the int range stand at its ends; too deep or a rank of text is refused.
    rows = LeaderBoards::ReadResults(R"({"results":[{"rank":1e30,"score":1e300},{"rank":-1e30,"score":1},{"rank":7.9,"score":1}]})");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rank, std::numeric_limits<int>::max());
    EXPECT_EQ(rows[1].rank, std::numeric_limits<int>::min());
    // A fractional rank is cut, not rounded: 7.9 becomes 7.
    EXPECT_EQ(rows[2].rank, 7);
    EXPECT_THROW(LeaderBoards::ReadResults(R"({"results":[{"rank":"1","score":1}]})"), std::exception);
    // The 300 opened arrays are all closed again, so the text is well-formed JSON. What gets it
    // refused is its depth, even though it sits in a member the rows have no use for.
    EXPECT_THROW(LeaderBoards::ReadResults("{\"results\":[{\"rank\":1,\"score\":1,\"deep\":" +
                                           std::string(300, '[') + std::string(300, ']') + "}]}"),
                 std::exception);
}

TEST_F(OnlineTest, GuestSignInKeepsTheShortNameAndTheServiceTheFullOne) {
    AuthController* auth = Controller();
    std::vector<std::string> failures;
    auth->OnLoginFail.Add(auth, [&](std::string e) { failures.push_back(e); });
    engine::LogCapture log;
    auth->SignInWithGuest();
    Frames(40);
    EXPECT_TRUE(failures.empty());
    // The full name has the form "GuestPlayer." plus 32 hexadecimal digits. The local user keeps
    // the part before the dot, and the service, asked next, still holds the whole.
    EXPECT_EQ(user->nameContainer->userName, "GuestPlayer");
    EXPECT_TRUE(std::regex_match(ServiceName(), std::regex(R"(GuestPlayer\.[0-9a-f]{32})")));
    EXPECT_TRUE(client->HasToken());
    EXPECT_TRUE(log.Contains("no scene loader"));  // this test has no menu to go to
}

// With one refusal the second attempt reaches the services and the sign-in ends well. With two,
// the further attempt is used up and the failure is reported once.
TEST_F(OnlineTest, OneFurtherAttemptAfterAnAuthenticationError) {
    struct Case {
        int refusals;
        bool panel;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        int refused = 0;
        transport->hook = [&](const Request& r) -> std::optional<Reply> {
            // Just the request that stores the name is refused; the sign-in request before it goes
            // through. Once the wanted number of refusals is reached, the next attempt passes to
            // the services.
            if (r.method == "PUT" && r.path == "/v1/player/name" && refused < c.refusals) {
                ++refused;
                return AuthFailure();
            }
            return std::nullopt;
        };
        AuthController* auth = Controller();
        std::vector<std::string> failures;
        auth->OnLoginFail.Add(auth, [&](std::string e) { failures.push_back(e); });
        // The first case leaves "GuestPlayer" here, which would break the second case's check for
        // an empty name.
        user->nameContainer->userName.clear();
        auth->SignInWithGuest();
        Frames(48);
        // The count alone would not reveal a third attempt in the second case, since the hook
        // would let that one through. The failure and the empty name checked below do.
        EXPECT_EQ(refused, c.refusals);
        if (c.panel) {
            // An ASSERT, because the next line reads element 0 and must not run on an empty list.
            ASSERT_EQ(failures.size(), 1u);
            // The text is the message from the service's error body followed by a fixed ending.
            EXPECT_EQ(failures[0], "player name refused \nSomething went wrong!");
            EXPECT_EQ(user->nameContainer->userName, "");
        } else {
            EXPECT_TRUE(failures.empty());
            EXPECT_EQ(user->nameContainer->userName, "GuestPlayer");
        }
        engine::Destroy(auth->gameObject());
        Frames(20);
    }
}

TEST_F(OnlineTest, TheErrorPanelShowsTheFailure) {
    AuthController* auth = Controller();
    auto* handler = auth->gameObject()->AddComponent<AuthErrorHandler>();
    // The handler gets its references before any frame runs. The event is then raised by hand, so
    // this test covers the path from event to panel without a sign-in.
    handler->authController = auth;
    handler->errorHandlerPnl = engine::CreateGameObject("Panel");
    handler->errorHandlerPnl->SetActive(false);
    handler->errorDescriptionTxt = Label("Text")->GetComponent<engine::Text>();
    Frames(20);
    auth->OnLoginFail("bad \nSomething went wrong!");
    EXPECT_TRUE(handler->errorHandlerPnl->activeSelf());
    EXPECT_EQ(handler->errorDescriptionTxt->text, "bad \nSomething went wrong!");
}

TEST_F(OnlineTest, StartUpOffersTheGuestOrSignsInWithTheKeptToken) {
    // This sign-in leaves the token that the first case is meant to find.
    auto signedIn = client->SignInAnonymously();
    Frames(20);
    ASSERT_TRUE(client->HasToken());
    struct Case {
        bool clear;
        // The order of the cases matters because they share one client: the first finds the token,
        // the second clears it, and the third finds none although it clears nothing itself.
        bool found;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        AuthController* auth = Controller();
        auth->isClearToken = c.clear;
        int found = 0, notFound = 0;
        auth->OnCachedUserFound.Add(auth, [&] { ++found; });
        auth->OnCachedUserNotFound.Add(auth, [&] { ++notFound; });
        auth->StartAuthentication();
        Frames(40);
        // Both counters are checked, so a start that raised both events, or one of them twice,
        // would fail.
        EXPECT_EQ(found, c.found ? 1 : 0) << c.clear;
        EXPECT_EQ(notFound, c.found ? 0 : 1) << c.clear;
        engine::Destroy(auth->gameObject());
        Frames(20);
    }
}

TEST_F(OnlineTest, ACachedSignInWithoutNetworkIsLoggedAndGoesOn) {
    auto signedIn = client->SignInAnonymously();
    Frames(20);
    // Status 0 with an error text stands for a request that got no answer. The hook is set after
    // the first sign-in, which needs the services to hand out the token.
    transport->hook = [](const Request&) -> std::optional<Reply> { return Reply{0, "", "connection refused"}; };
    user->nameContainer->userName = "kept";
    AuthController* auth = Controller();
    engine::LogCapture log;
    auth->SignInWithCached();
    Frames(24);
    EXPECT_TRUE(log.Contains("Cached sign-in failed"));
    EXPECT_TRUE(log.Contains("no scene loader"));  // AfterSignIn ran on to the menu step
    EXPECT_EQ(user->nameContainer->userName, "kept");  // no name stored
    EXPECT_TRUE(client->unreachableNoticeShown);
}

// Each case changes one step of the gate's check, a HEAD probe and a GET for the version list, and
// names the single event that must end it.
TEST_F(OnlineTest, TheGateRunsOneCheckAtATimeAndAlwaysEndsWithANotice) {
    struct Case {
        const char* name;
        std::function<std::optional<Reply>(const Request&)> hook;
        const char* outcome;
    } cases[] = {
        {"in process", nullptr, "success"},
        {"no network", [](const Request&) -> std::optional<Reply> { return Reply{0, "", "down"}; }, "error"},
        {"probe 204",
         [](const Request& r) -> std::optional<Reply> {
             // The probe fails on 204 although that is a success code in HTTP, so the gate does
             // not take just any 2xx answer as a working connection.
             if (r.method == "HEAD") return Reply{204, "", ""};
             return std::nullopt;
         },
         "error"},
        {"list unreachable",
         [](const Request& r) -> std::optional<Reply> {
             // The HEAD probe still reaches the services, so it is the list request that fails
             // here.
             if (r.method == "GET") return Reply{0, "", "list server down"};
             return std::nullopt;
         },
         "error"},
        {"list not JSON",
         [](const Request& r) -> std::optional<Reply> {
             if (r.method == "GET") return Reply{200, "<html>", ""};
             return std::nullopt;
         },
         "error"},
        {"old version",
         [](const Request& r) -> std::optional<Reply> {
             if (r.method == "GET") return Reply{200, R"({"versions":["0.9.0"]})", ""};
             return std::nullopt;
         },
         "old"},
        {"no versions member",
         [](const Request& r) -> std::optional<Reply> {
             // Valid JSON without the member counts as a list that accepts no version and ends in
             // "old", whereas a body that is not JSON ends in "error".
             if (r.method == "GET") return Reply{200, R"({"other":1})", ""};
             return std::nullopt;
         },
         "old"},
    };
    for (const auto& c : cases) {
        transport->hook = c.hook;
        auto* go = engine::CreateGameObject("Gate");
        // The object stays inactive until the listeners are attached, because enabling it starts
        // the first check and the start event would otherwise be missed.
        go->SetActive(false);
        auto* gate = go->AddComponent<NetworkConnectionChecker>();
        int starts = 0;
        // Each event appends its word, so two endings would show up as a joined text such as
        // "errorold" and fail the comparison.
        std::string outcome;
        gate->OnNetworkConnectionStart.Add(gate, [&] { ++starts; });
        gate->OnNetworkConnectionSuccess.Add(gate, [&] { outcome += "success"; });
        gate->OnNetworkConnectionError.Add(gate, [&] { outcome += "error"; });
        gate->OnOldVersionDetected.Add(gate, [&] { outcome += "old"; });
        go->SetActive(true);
        gate->CheckConnection();  // a second start while the first runs
        Frames(24);
        EXPECT_EQ(starts, 1) << c.name;
        EXPECT_EQ(outcome, c.outcome) << c.name;
        engine::Destroy(go);
        Frames(20);
    }
}

TEST_F(OnlineTest, TheWatcherChecksAfterItsIntervalAndStaysOne) {
    auto* first = engine::CreateGameObject("Watch")->AddComponent<NetworkConnectionChecker1>();
    first->panel = engine::CreateGameObject("NoInternet");
    first->panel->SetActive(false);
    engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
    // 0.25 has an exact binary form, so four steps add up to 1 without rounding. The fifth brings
    // the time to 1.25 and the check runs.
    Frames(4, 0.25f);  // exactly 1 s: not more than the interval yet
    EXPECT_FALSE(first->panel->activeSelf());
    Frames(1, 0.25f);
    EXPECT_TRUE(first->panel->activeSelf());
    // A Ref turns false once its object is destroyed; a raw pointer could not show that the second
    // watcher is gone.
    engine::Ref<engine::GameObject> second(engine::CreateGameObject("Watch2"));
    second->AddComponent<NetworkConnectionChecker1>();
    Frames(20);
    EXPECT_FALSE((bool)second);  // the later watcher removed itself
    EXPECT_EQ(NetworkConnectionChecker1::Instance(), first);
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // Five steps are 1.25 s, longer than one interval, so a check falls within them whatever time
    // the 20 frames before had already counted.
    Frames(5, 0.25f);
    EXPECT_FALSE(first->panel->activeSelf());
}

TEST_F(OnlineTest, EconomyLookupsAndTheCarFilter) {
    client->SignInAnonymously();
    Frames(20);
    auto* economy = engine::CreateGameObject("Economy")->AddComponent<EconomyManager>();
    auto synced = economy->SyncEconomyConfiguration();
    Frames(20);
    // The lookups below rest on the synced configuration, so the test stops here if the sync
    // failed.
    ASSERT_TRUE(economy->synced());
    engine::LogCapture log;
    // An unknown currency is treated in two ways: the balance lookup logs it and yields 0, while
    // the lookup of its default data gives a faulted task.
    auto none = economy->GetCurrency(ServiceStatsID::UserName);
    Frames(20);
    EXPECT_EQ(none.Result(), 0);
    EXPECT_TRUE(log.ContainsExact("Currency 'UserName' is not found."));
    EXPECT_TRUE(economy->GetCurrencyDefaultData(ServiceStatsID::UserName).IsFaulted());
    economy->IncrementBalance(ServiceStatsID::MONEY, 120);
    Frames(20);
    auto money = economy->GetCurrency(ServiceStatsID::MONEY);
    Frames(20);
    EXPECT_EQ(money.Result(), 120);
    economy->AddInventoryItem("CAR_SEDAN");
    economy->AddInventoryItem("CAR_SPORT");
    // An item that is not a known car is no error: the task completes, yet "BIKE" does not appear
    // in the lists read below.
    auto nothing = economy->AddInventoryItem("BIKE");
    Frames(20);
    EXPECT_TRUE(nothing.IsCompletedSuccessfully());
    auto cars = economy->GetInventoryItem("CAR");
    // Neither item begins with "CARS_AND_MORE", yet it finds the same cars as "CAR", so this is no
    // plain prefix test on the whole filter. The two-letter filter "CA" faults.
    auto longer = economy->GetInventoryItem("CARS_AND_MORE");
    auto shortFilter = economy->GetInventoryItem("CA");
    Frames(20);
    EXPECT_EQ(cars.Result(), (std::vector<std::string>{"CAR_SEDAN", "CAR_SPORT"}));
    EXPECT_EQ(longer.Result(), cars.Result());
    EXPECT_TRUE(shortFilter.IsFaulted());
    economy->UpdateInventoryItem("CAR_SPORT", {1, 3});
    Frames(20);
    auto data = economy->GetInventoryItemInstanceData("CAR_SPORT");
    // The update targets a car that was not added to the inventory. It must fault, not create the
    // item.
    auto missing = economy->UpdateInventoryItem("CAR_PICKUP", {1, 1});
    Frames(20);
    ASSERT_EQ(data.Result().size(), 1u);
    EXPECT_EQ(data.Result()[0].isSpawned, 1);
    EXPECT_EQ(data.Result()[0].spawnCount, 3);
    EXPECT_TRUE(missing.IsFaulted());
}

TEST_F(OnlineTest, TheLeaderboardPanelFillsRowsAndShowsItsError) {
    client->SignInAnonymously();
    Frames(20);
    auto* board = engine::CreateGameObject("Boards")->AddComponent<LeaderBoards>();
    board->AddScore(30);
    Frames(20);
    user->nameContainer->userName = "Me";
    auto* go = engine::CreateGameObject("Panel");
    // Enabling the panel starts its fetch, so the parts and slots must be in place before it is
    // made active.
    go->SetActive(false);
    auto* d = go->AddComponent<HV_LeaderboardDisplayer>();
    for (auto* o : {&d->slotParent, &d->refeshBttn, &d->waitingData, &d->errorData}) *o = engine::CreateGameObject("Part");
    auto slot = [] {
        auto* s = engine::CreateGameObject("Slot")->AddComponent<LeaderBoardSlot>();
        s->rankText = Label()->GetComponent<engine::Text>();
        s->classText = Label()->GetComponent<engine::Text>();
        s->playerNameText = Label()->GetComponent<engine::Text>();
        s->pointText = Label()->GetComponent<engine::Text>();
        // Slots start hidden, so an active slot later on shows that the panel has filled it.
        s->gameObject()->SetActive(false);
        return engine::Ref<LeaderBoardSlot>(s);
    };
    for (int i = 0; i < 50; ++i) d->slots.push_back(slot());
    d->mySlot = slot();
    go->SetActive(true);  // enabling fetches
    // Checked before any frame runs: the waiting sign appears, and the refresh button goes, as
    // soon as the panel is enabled.
    EXPECT_TRUE(d->waitingData->activeSelf());
    EXPECT_FALSE(d->refeshBttn->activeSelf());
    Frames(32);
    EXPECT_FALSE(d->waitingData->activeSelf());
    EXPECT_TRUE(d->slotParent->activeSelf());
    EXPECT_TRUE(d->refeshBttn->activeSelf());
    EXPECT_TRUE(d->slots[0]->gameObject()->activeSelf());
    // Ranks from the service count from 0 and the panel shows them from 1, so the only score on
    // the board reads "#1".
    EXPECT_EQ(d->slots[0]->rankText->text, "#1");
    EXPECT_EQ(d->slots[0]->pointText->text, "30");
    EXPECT_EQ(d->slots[0]->classText->text, engine::Localization::Get("ui_leaderboard_level1"));
    EXPECT_FALSE(d->slots[1]->gameObject()->activeSelf());
    EXPECT_TRUE(d->mySlot->gameObject()->activeSelf());
    // The player's own row shows the name from the local user data set above.
    EXPECT_EQ(d->mySlot->playerNameText->text, "Me");
    EXPECT_EQ(d->mySlot->rankText->text, "#1");

    // A page of 3 after a page of 10 leaves rows 4 to 10 as they were.
    LeaderBoardInfo ten, three;
    for (int i = 0; i < 10; ++i) ten.players.push_back({i, "P" + std::to_string(i), nullptr, 100 - i});
    for (int i = 0; i < 3; ++i) three.players.push_back({i, "Q" + std::to_string(i), nullptr, 5});
    d->UpdateSlots(&ten);
    d->UpdateSlots(&three);
    EXPECT_EQ(d->slots[2]->playerNameText->text, "Q2");
    EXPECT_EQ(d->slots[3]->playerNameText->text, "P3");
    EXPECT_EQ(d->slots[9]->rankText->text, "#10");
    // Rank 9 is place 10, the last place of class 3, so the row takes the level3 colour.
    EXPECT_EQ(d->slots[9]->classText->color, d->slots[9]->level3);

    // A failed fetch shows the error and the refresh button, not an endless wait.
    board->failRequests = true;
    d->RefeshData();
    Frames(20);
    EXPECT_FALSE(d->waitingData->activeSelf());
    EXPECT_TRUE(d->errorData->activeSelf());
    EXPECT_TRUE(d->refeshBttn->activeSelf());
}

TEST_F(OnlineTest, AnOldCloudSaveFolderMovesIntoTheServicesOnce) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "CloudSave" / "files");
    std::ofstream(dir_ / "CloudSave" / "cloud.json") << R"({"keys":{"sold_car":4,"saveFile":"old game"},"files":{}})";
    std::ofstream(dir_ / "CloudSave" / "files" / "gameSavesFile") << "file bytes";
    // A damaged copy that claims 2 GB is left out unread, not read whole first.
    ASSERT_TRUE(bad_files::Write((dir_ / "CloudSave" / "files" / "statsFile").string(), "x", bad_files::Damage::ClaimedHuge));
    // Read after the files are written and just before the sign-in that imports them, so the
    // difference covers the import.
    const long peakBefore = PeakKb();
    client->SignInAnonymously();
    Frames(24);
    // The unit is kilobytes, so the limit is 256 MB. Reading 2 GB would exceed it even if the
    // memory were freed at once, because the peak does not fall.
    EXPECT_LT(PeakKb() - peakBefore, 256 * 1024);
    // The folder is renamed after the import. A later sign-in finds no folder under the old name
    // and so cannot import the old values over newer ones.
    EXPECT_FALSE(fs::exists(dir_ / "CloudSave"));
    EXPECT_TRUE(fs::exists(dir_ / "CloudSave.imported" / "cloud.json"));
    auto values = client->Call("GET", "/v1/keys");
    auto file = client->CallRaw("GET", "/v1/files/gameSavesFile");
    Frames(20);
    EXPECT_EQ(values.Result()["values"]["sold_car"], 4);
    EXPECT_EQ(file.Result(), "file bytes");
    auto huge = client->CallRaw("GET", "/v1/files/statsFile");
    Frames(20);
    // The damaged file was not imported, so asking the services for it fails and Result throws.
    EXPECT_THROW(huge.Result(), std::exception);
}

TEST_F(OnlineTest, ADamagedOldCloudSaveIsSetAsideAndNewGameStillWorks) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "CloudSave");
    std::ofstream(dir_ / "CloudSave" / "cloud.json") << "{ broken";
    engine::LogCapture log;
    client->SignInAnonymously();
    Frames(20);
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_TRUE(fs::exists(dir_ / "CloudSave.imported" / "cloud.json.damaged"));
    // Nothing was imported from the broken file, so there is no save to delete. The call must
    // still report success, since a false would hold up a new game.
    auto deleted = CloudSaveManager::DeleteDataChecked(ServiceStatsID::saveFile);
    Frames(20);
    EXPECT_TRUE(deleted.Result());  // the new game may go on
}

TEST(NetworkTimeSource, TheTimeUrlFollowsTheServicesAddress) {
    const char* before = std::getenv("CARLOT_TIME_URL");
    // Copied at once, because setenv and unsetenv may invalidate the pointer from getenv.
    // Afterwards the pointer serves just to tell an unset variable from an empty one.
    const std::string kept = before ? before : "";
    unsetenv("CARLOT_TIME_URL");
    services::ServicesClient::SetAddress("");
    EXPECT_EQ(NTPServer::DefaultUrl(), "https://www.google.com/");
    services::ServicesClient::SetAddress("http://127.0.0.1:8080/");
    // The slash at the end of the address is not doubled when the path is added.
    EXPECT_EQ(NTPServer::DefaultUrl(), "http://127.0.0.1:8080/v1/health");
    setenv("CARLOT_TIME_URL", "http://time.example/", 1);
    // The environment variable wins over the services' address, which is still set at this point.
    EXPECT_EQ(NTPServer::DefaultUrl(), "http://time.example/");
    // The address and the variable belong to the whole process, so both are put back for the tests
    // that run after this one.
    services::ServicesClient::SetAddress("");
    if (before)
        setenv("CARLOT_TIME_URL", kept.c_str(), 1);
    else
        unsetenv("CARLOT_TIME_URL");
}

TEST_F(OnlineTest, AStoreThatCannotBeMadeRunsTheServicesInMemoryAndSaysSoOnce) {
    namespace fs = std::filesystem;
    // A file where the store's folder should be: nothing can be created under it.
    std::ofstream(dir_ / "blocked") << "a file, not a folder";
    const std::string session = R"({"http://elsewhere":"a token kept for another server"})";
    std::ofstream(dir_ / "ServicesSession.json") << session;
    auto t = std::make_unique<services::InProcessTransport>((dir_ / "blocked" / "services.sqlite").string());
    auto* inner = t.get();
    // This replaces the fixture's client and with it the HookedTransport, so the transport member
    // must not be used in the rest of this test.
    client = std::make_shared<services::ServicesClient>(std::move(t));
    services::ServicesClient::UseForTests(client);
    std::vector<std::string> toasts;
    int owner = 0;
    EventManager::NewNotification.Add(&owner, [&](std::string text, float) { toasts.push_back(text); });

    auto* go = engine::CreateGameObject("Gate");
    auto* gate = go->AddComponent<NetworkConnectionChecker>();
    std::string outcome;
    gate->OnNetworkConnectionSuccess.Add(gate, [&] { outcome += "success"; });
    gate->OnNetworkConnectionError.Add(gate, [&] { outcome += "error"; });
    gate->CheckConnection();
    Frames(24);
    EXPECT_EQ(outcome, "success");
    // The gate succeeds because the services do answer, just from memory: a store that cannot be
    // written is not treated as a missing connection.
    EXPECT_TRUE(inner->inMemory());

    client->SignInAnonymously();
    Frames(20);
    // The write gets its own frames before the read starts, so the value read back shows that the
    // in-memory services keep data between requests.
    client->Call("PUT", "/v1/keys", {{"values", {{"sold_car", 2}}}});
    Frames(20);
    auto values = client->Call("GET", "/v1/keys");
    Frames(20);
    ASSERT_TRUE(values.IsCompletedSuccessfully()) << values.ExceptionMessage();
    EXPECT_EQ(values.Result()["values"]["sold_car"], 2);
    EXPECT_FALSE(client->unreachableNoticeShown);
    // Comparing the whole list also checks the number: the gate's check, the sign-in and the calls
    // after it together produce one notice.
    EXPECT_EQ(toasts, std::vector<std::string>{"The online data cannot be stored on this computer, so it will not be "
                                               "kept after you quit this time."});
    // The session file is left as it was: this run's sign-in means nothing next run.
    std::ifstream in(dir_ / "ServicesSession.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), session);
    EXPECT_FALSE(fs::exists(dir_ / "blocked" / "services.sqlite.damaged"));
    engine::Destroy(go);
    Frames(20);
}
