// carlot-services as a server on loopback: every route, isolation, the
// limits, a kill mid-request, a restart after a kill, and a bounded load.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "base/hub/UIEvents.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/task/MainThread.h"
#include "engine/core/Runtime.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/analytics/AnalyticsSink.h"
#include "online/analytics/AnalyticsUploader.h"
#include "online/services/ServicesClient.h"
#include "online/services/SqliteServicesStore.h"
#include "ServicesServer.h"
#include "support/ProcessState.h"

namespace {

namespace fs = std::filesystem;
using services_test::ServerProcess;

// Keeps a folder and a database path, and leaves starting the server to the test, which needs its
// own flags or several servers in turn on the same database.
class ServicesServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("carlot_server_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "services.sqlite").string();
    }
    // Servers are locals of the test body and so are destroyed before their folder is removed.
    void TearDown() override { fs::remove_all(dir); }

    // A small HTTP client for one thread. The load test gives each of its workers one of its own.
    struct Http {
        explicit Http(const std::string& url) : client(url) {
            // With these limits a server that hangs makes a request fail instead of blocking the
            // run.
            client.set_connection_timeout(5);
            client.set_read_timeout(10);
        }
        // The result is empty when no answer came, so it must be tested before its status or body
        // is read. GET, HEAD and DELETE drop the body, and a method not named here goes out as
        // POST.
        httplib::Result Send(const std::string& method, const std::string& path, const std::string& token = "",
                             const std::string& body = "", const char* type = "application/json") {
            httplib::Headers h;
            if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
            if (method == "GET") return client.Get(path.c_str(), h);
            if (method == "HEAD") return client.Head(path.c_str(), h);
            if (method == "DELETE") return client.Delete(path.c_str(), h);
            if (method == "PUT") return client.Put(path.c_str(), h, body, type);
            return client.Post(path.c_str(), h, body, type);
        }
        // Returns an empty string when the sign-in failed, which callers can test for.
        std::string SignIn() {
            auto r = Send("POST", "/v1/auth/anonymous");
            if (!r || r->status != 200) return {};
            return engine::Json::parse(r->body).value("token", "");
        }
        httplib::Client client;
    };
    // No answer gives null, and a body that is not JSON gives a discarded value; neither throws.
    static engine::Json J(const httplib::Result& r) {
        return r ? engine::Json::parse(r->body, nullptr, false) : engine::Json();
    }
    // Returns an empty string for a success or for no answer, so it can be used in a loop where
    // just some requests are refused.
    static std::string Kind(const httplib::Result& r) {
        auto j = J(r);
        return j.is_object() && j.contains("error") ? j["error"].value("kind", "") : "";
    }

    fs::path dir;
    std::string db;
};

TEST_F(ServicesServerTest, EveryRouteAnswersOverHttp) {
    ServerProcess server(db, {"--versions", "1.4.0,1.4.1"});
    ASSERT_TRUE(server.running());
    Http http(server.url());
    // Asked before there is a token: the health route and the version list below answer without
    // one.
    auto head = http.Send("HEAD", "/v1/health");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->has_header("Date"));  // the game's network time
    EXPECT_EQ(J(http.Send("GET", "/android_remote.json"))["versions"], engine::Json::array({"1.4.0", "1.4.1"}));
    const std::string t = http.SignIn();
    ASSERT_EQ(t.size(), 32u);
    // The steps run in order on one new database and build on each other. The balance is set to
    // 250 before 50 is added, item 1 is the one created just before it, and r-1 is recorded before
    // it is granted.
    struct Step {
        const char* method;
        std::string path;
        std::string body;
        const char* field;  // a member the answer must hold
    } steps[] = {
        {"POST", "/v1/auth/anonymous", "", "playerId"},
        {"PUT", "/v1/player/name", R"({"name":"GuestPlayer.0123"})", "name"},
        {"GET", "/v1/player/name?generate=true", "", "name"},
        {"PUT", "/v1/keys", R"({"values":{"sold_car":1,"saveFile":"text"}})", "saved"},
        {"GET", "/v1/keys?names=sold_car", "", "values"},
        {"GET", "/v1/keys/list", "", "keys"},
        {"GET", "/v1/keys", "", "values"},
        {"DELETE", "/v1/keys/saveFile", "", "deleted"},
        {"GET", "/v1/files", "", "files"},
        {"GET", "/v1/economy/config", "", "currencies"},
        {"GET", "/v1/economy/balances/MONEY", "", "balance"},
        {"PUT", "/v1/economy/balances/MONEY", R"({"balance":250})", "balance"},
        {"POST", "/v1/economy/balances/MONEY/increment", R"({"amount":50})", "balance"},
        {"POST", "/v1/economy/items", R"({"definitionId":"CAR_SPORT"})", "itemId"},
        {"GET", "/v1/economy/items?definition=CAR_SPORT", "", "items"},
        {"PUT", "/v1/economy/items/1", R"({"instanceData":{"isSpawned":1,"spawnCount":2}})", "instanceData"},
        {"POST", "/v1/leaderboards/leaderboard/scores", R"({"score":1500})", "score"},
        {"GET", "/v1/leaderboards/leaderboard/scores?limit=50", "", "results"},
        {"GET", "/v1/leaderboards/leaderboard/me", "", "rank"},
        {"POST", "/v1/analytics/events", R"({"events":[{"kind":"design","id":"Extras:TutorialEnd"}]})", "stored"},
        {"POST", "/v1/purchases", R"({"receiptId":"r-1","productId":"remove_ads","nonConsumable":true})", "receiptId"},
        {"GET", "/v1/purchases", "", "purchases"},
        {"POST", "/v1/purchases/r-1/granted", "", "granted"},
    };
    for (const auto& s : steps) {
        auto r = http.Send(s.method, s.path, t, s.body);
        // Stops at a step without an answer, since the next lines read its status and body.
        ASSERT_TRUE(r) << s.method << " " << s.path;
        EXPECT_EQ(r->status, 200) << s.method << " " << s.path << ": " << r->body;
        EXPECT_TRUE(J(r).contains(s.field)) << s.method << " " << s.path << ": " << r->body;
    }
    // The delete step removed saveFile, and sold_car, written in the same request, is still there.
    EXPECT_EQ(J(http.Send("GET", "/v1/keys?names=sold_car", t))["values"]["sold_car"], 1);
    // 250 set and 50 added.
    EXPECT_EQ(J(http.Send("GET", "/v1/economy/balances/MONEY", t))["balance"], 300);
    // The length is given because the content has a nul as its third byte, where a plain string
    // would end.
    auto put = http.Send("PUT", "/v1/files/gameSavesFile", t, std::string("\x01\x02\x00\x03", 4), "application/octet-stream");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    auto file = http.Send("GET", "/v1/files/gameSavesFile", t);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(J(http.Send("GET", "/v1/leaderboards/leaderboard/me", t))["score"], 1500.0);
}

// An operator's stop that comes the moment the server has said where it
// listens still ends it cleanly, before and while it serves.
TEST_F(ServicesServerTest, AStopRightAfterTheStartEndsTheServer) {
    // Whether a stop falls into the short time around the start is a matter of luck, so it is
    // tried 25 times. The starts share one database, so each after the first opens a file that the
    // one before has closed.
    for (int i = 0; i < 25; ++i) {
        ServerProcess server(db);
        ASSERT_TRUE(server.running());
        // True means that the process ended by itself within the ten seconds.
        EXPECT_TRUE(server.Stop(std::chrono::seconds(10))) << "start " << i;
    }
    ServerProcess server(db);
    ASSERT_TRUE(server.running());
    Http http(server.url());
    // A request is answered first, so this last stop reaches a server that has already served.
    EXPECT_FALSE(http.SignIn().empty());
    EXPECT_TRUE(server.Stop(std::chrono::seconds(10)));
}

TEST_F(ServicesServerTest, IsolationTokensAndLimitsHoldOverHttp) {
    // An allowance of 8 requests that regains one a second, and tokens that live for 2 seconds.
    ServerProcess server(db, {"--rate-per-minute", "60", "--burst", "8", "--token-lifetime", "2"});
    ASSERT_TRUE(server.running());
    Http http(server.url());
    const std::string a = http.SignIn(), b = http.SignIn();
    // Also shows that the token works, so its refusal at the end is due to time.
    ASSERT_EQ(http.Send("PUT", "/v1/keys", a, R"({"values":{"saveFile":"a's game"}})")->status, 200);
    EXPECT_TRUE(J(http.Send("GET", "/v1/keys?names=saveFile", b))["values"].empty());
    EXPECT_EQ(Kind(http.Send("GET", "/v1/keys", std::string(32, 'f'))), "authentication");
    // In the raw string the escape reaches the server as text, and parsing turns it into a letter
    // outside ASCII in the key.
    EXPECT_EQ(Kind(http.Send("PUT", "/v1/keys", b, R"({"values":{"k\u00e9y":1}})")), "validation");
    EXPECT_EQ(Kind(http.Send("PUT", "/v1/keys", b, "{\"values\":{\"big\":\"" + std::string((1 << 20) + 1, 'x') + "\"}}")),
              "validation");
    // 16 bytes over 4 MiB. The answer must be the services' own error with its kind, not a bare
    // refusal by the HTTP layer.
    EXPECT_EQ(Kind(http.Send("PUT", "/v1/files/big", b, std::string((4 << 20) + 16, 'x'), "application/octet-stream")),
              "validation");
    int refused = 0;
    // Twelve requests are more than the allowance of 8. How many are refused depends on how much
    // comes back meanwhile, so the check asks for at least one and not for an exact number.
    for (int i = 0; i < 12; ++i) refused += Kind(http.Send("GET", "/v1/keys/list", b)) == "rate_limit";
    EXPECT_GE(refused, 1);
    // The server runs on its own clock, so the test really has to wait. 3.1 seconds leave more
    // than a second beyond the lifetime.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    EXPECT_EQ(Kind(http.Send("GET", "/v1/keys/list", a)), "authentication");  // expired, unused for 3 s
}

TEST_F(ServicesServerTest, AKillKeepsEveryAcknowledgedWrite) {
    // The token and the last value whose write was answered with 200. It is declared outside the
    // block so that it outlives the first server.
    std::vector<std::pair<std::string, int>> acknowledged;
    {
        ServerProcess server(db);
        ASSERT_TRUE(server.running());
        Http http(server.url());
        const std::string t = http.SignIn();
        acknowledged.emplace_back(t, 0);
        for (int i = 1; i <= 40; ++i) {
            auto r = http.Send("PUT", "/v1/keys", t, "{\"values\":{\"bought_car\":" + std::to_string(i) + "}}");
            // A write counts once its answer has arrived; that answer is the promise tested after
            // the kill.
            if (r && r->status == 200) acknowledged.back().second = i;
        }
        http.Send("POST", "/v1/leaderboards/leaderboard/scores", t, R"({"score":7})");
        // Ends the process without giving it a chance to close the database, so the answered
        // writes must already be in the files.
        server.Kill();
    }
    ServerProcess again(db);
    ASSERT_TRUE(again.running());
    // The new process has its own address, so a new client is needed. The player's token is the
    // old one and must still be accepted.
    Http http(again.url());
    const auto& [t, last] = acknowledged.back();
    // Makes sure that the writes did succeed; otherwise a run in which most of them failed could
    // still pass the next check.
    EXPECT_EQ(last, 40);
    EXPECT_EQ(J(http.Send("GET", "/v1/keys?names=bought_car", t))["values"]["bought_car"], last);
    EXPECT_EQ(J(http.Send("GET", "/v1/leaderboards/leaderboard/me", t))["score"], 7.0);
}

// The game's client meets a server that dies under it: every call fails as
// "no answer", the game is told once, and nothing blocks.
TEST_F(ServicesServerTest, AServerKilledMidRequestLeavesTheGameToItsLocalSave) {
    carlot::test::ResetProcessState();
    engine::MainThread::ResetForTests();
    // Held by pointer so that it stays reachable for a kill in the middle of the test.
    auto server = std::make_unique<ServerProcess>(db);
    ASSERT_TRUE(server->running());
    // The client is one object for the whole process and is told the address before it is first
    // used.
    services::ServicesClient::SetAddress(server->url());
    auto& client = services::ServicesClient::Get();
    // Results are handed over on the main thread, which here is the test itself, so it must drain
    // the queue while it waits. 2000 rounds of 5 ms give up after about 10 seconds.
    auto drain = [](const auto& task) {
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
            engine::MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A few more rounds run what the finished task may have queued behind it.
        for (int i = 0; i < 5; ++i) engine::MainThread::Drain();
    };
    auto signedIn = client.SignInAnonymously();
    drain(signedIn);
    ASSERT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.ExceptionMessage();
    // A 4 MiB upload in flight when the server goes.
    auto upload = client.CallRaw("PUT", "/v1/files/gameSavesFile", std::string(4 << 20, 's'));
    // The upload has just been started and is not waited for. Whether it got through is left open:
    // its result is drained but not checked, and the two calls after it are the ones that must
    // fail.
    server->Kill();
    // Starts before the failures are drained, so the notice is caught.
    engine::LogCapture log;
    drain(upload);
    auto after = client.Call("GET", "/v1/keys/list");
    drain(after);
    auto third = client.Call("GET", "/v1/keys/list");
    drain(third);
    EXPECT_TRUE(after.IsFaulted());
    EXPECT_TRUE(third.IsFaulted());
    // Rethrowing gives back the typed error. noAnswer tells a server that did not reply from one
    // that answered with an error.
    try {
        std::rethrow_exception(after.Exception());
    } catch (const services::ServicesError& e) {
        EXPECT_TRUE(e.noAnswer);
    }
    EXPECT_TRUE(client.unreachableNoticeShown);
    int said = 0;
    // The comparison adds 1 for a line with the notice and 0 for another.
    for (const auto& line : log.Lines()) said += line.text.find("Online services unreachable") != std::string::npos;
    // At least two calls failed, and the notice was still logged once.
    EXPECT_EQ(said, 1);
    services::ServicesClient::SetAddress("");
    carlot::test::ResetProcessState();
}

// The game's analytics lines reach the server in batches; while it is down
// they wait in the data folder and go out on a later run.
TEST_F(ServicesServerTest, AnalyticsWaitOnDiskWhileTheServerIsDownAndReachItLater) {
    carlot::test::ResetProcessState();
    engine::MainThread::ResetForTests();
    using G = GameAnalyticsEventManager;
    // Both runs below open this folder; the lines that the first could not send are handed on
    // through it.
    const std::string folder = (dir / "analytics").string();
    // Plays the frame loop: it lets the manager update and runs the main thread queue until the
    // condition holds, for about 20 seconds at most. The condition is asked again at the end, so
    // running out of time returns false.
    auto run = [&](auto until) {
        for (int i = 0; i < 4000 && !until(); ++i) {
            G::Instance()->Update();
            engine::MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return until();
    };
    std::string downUrl;
    {
        ServerProcess gone(db);
        ASSERT_TRUE(gone.running());
        // The server goes at the end of this block, which leaves a well-formed address where
        // nothing answers.
        downUrl = gone.url();
    }
    services::ServicesClient::SetAddress(downUrl);
    auto* manager = engine::CreateGameObject("GameAnalytics")->AddComponent<G>();
    manager->OpenSink(folder);
    // Checked with ASSERT because the uploader is used through this pointer from here on.
    ASSERT_NE(manager->Uploader(), nullptr);
    G::OnCarWashEvent();
    G::OnClickCredit(2500.0f);
    double now = 0;
    // The uploader's time now stands at 0, so the retry time below is exact and no second attempt
    // begins while the test waits.
    manager->Uploader()->clock = [&] { return now; };
    // Waits first for the upload to begin and then for it to end. Waiting for the end alone would
    // succeed at once, before anything had been sent.
    EXPECT_TRUE(run([&] { return manager->Uploader()->sending(); }));
    EXPECT_TRUE(run([&] { return !manager->Uploader()->sending(); }));
    EXPECT_EQ(manager->Uploader()->nextTry(), analytics::AnalyticsUploader::kFirstRetrySeconds);
    // Both events are still queued: a failed upload does not take them out.
    EXPECT_EQ(manager->Sink()->OutboxSize(), 2u);
    // Puts the queued lines on disk before the reset below ends this run of the game.
    manager->Sink()->Flush();
    carlot::test::ResetProcessState();
    engine::MainThread::ResetForTests();

    {
        ServerProcess server(db);
        ASSERT_TRUE(server.running());
        services::ServicesClient::SetAddress(server.url());
        // The manager of the first run went with the reset, so the pointer is set anew and the
        // folder opened again.
        manager = engine::CreateGameObject("GameAnalytics")->AddComponent<G>();
        manager->OpenSink(folder);
        G::OnTutorialEnd();
        // Both conditions are needed for the wait to end after the last batch has been dealt with.
        EXPECT_TRUE(run([&] { return manager->Sink()->OutboxSize() == 0 && !manager->Uploader()->sending(); }));
        // The two old events and the new one went out together in one batch.
        EXPECT_EQ(manager->Uploader()->batchesSent(), 1u);
        manager->Sink()->Flush();
        // Once the lines have been sent the file goes too, so a later run does not send them
        // again.
        EXPECT_FALSE(fs::exists(fs::path(folder) / analytics::AnalyticsSink::kOutboxFile));
    }
    services::ServicesClient::SetAddress("");
    carlot::test::ResetProcessState();
    // Reads the database directly, after the server that wrote it has gone.
    services::SqliteServicesStore store(db, {});
    std::vector<std::string> ids;
    // Player 1 is the first one made in this new database: the earlier server went before anyone
    // signed in.
    for (const auto& line : store.Analytics(1)) ids.push_back(engine::Json::parse(line).value("id", ""));
    // The waiting events come before the one added later, so the order of play is kept across the
    // two runs.
    EXPECT_EQ(ids, (std::vector<std::string>{"CarServices:Car_Wash", "UIEvents:Click_UI:Credit:", "Extras:TutorialEnd"}));
    // The second event is the credit click, and its amount came through the wait on disk
    // unchanged.
    EXPECT_EQ(engine::Json::parse(store.Analytics(1)[1])["value"], 2500.0);
}

TEST_F(ServicesServerTest, LoadOfTwoHundredPlayersLosesAndMixesNothing) {
    ServerProcess server(db);
    ASSERT_TRUE(server.running());
    // 200 players with 50 requests each make 10,000 requests, spread over 8 threads.
    constexpr int kPlayers = 200, kRequests = 50, kThreads = 8;
    std::vector<std::string> tokens(kPlayers);
    {
        Http http(server.url());
        // Signing in happens before the threads start, so they merely read the tokens.
        for (auto& t : tokens) t = http.SignIn();
    }
    std::mutex mutex;
    std::vector<double> latencies;
    // next hands out the players. As it is atomic, a player goes to one thread, and that player's
    // requests run in order.
    std::atomic<int> failures{0}, next{0};
    auto work = [&] {
        Http http(server.url());
        // Times are gathered per thread and merged under the lock once at the end, so the lock
        // does not disturb the measurement.
        std::vector<double> mine;
        for (int p; (p = next++) < kPlayers;) {
            const std::string& t = tokens[p];
            for (int i = 0; i < kRequests; ++i) {
                const auto start = std::chrono::steady_clock::now();
                auto send = [&]() {
                    // A round of five requests: two writes, a read of the first one's key, a score
                    // of 1 and the top of the leaderboard. For i = 7 the read asks for k5, written
                    // two requests before. Over 50 requests that makes 20 writes and 10 scores.
                    switch (i % 5) {
                        case 0:
                        case 1:
                            return http.Send("PUT", "/v1/keys", t,
                                             "{\"values\":{\"k" + std::to_string(i) + "\":\"" + std::to_string(p) +
                                                 ":" + std::to_string(i) + "\"}}");
                        case 2: return http.Send("GET", "/v1/keys?names=k" + std::to_string(i - 2), t);
                        case 3: return http.Send("POST", "/v1/leaderboards/leaderboard/scores", t, R"({"score":1})");
                        default: return http.Send("GET", "/v1/leaderboards/leaderboard/scores?limit=50", t);
                    }
                };
                httplib::Result r = send();
                mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                // A missing answer counts as a failure just like another status, so a lost request
                // cannot go unnoticed.
                if (!r || r->status != 200) ++failures;
            }
        }
        std::lock_guard lock(mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) threads.emplace_back(work);
    // The threads use the locals above by reference, so they must end before the results are read.
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    ASSERT_EQ(latencies.size(), (std::size_t)kPlayers * kRequests);
    // Sorted so that a position gives a percentile: of 10,000 times, p50 is at index 5000 and p99
    // at 9900. They are printed for the reader and not checked.
    std::sort(latencies.begin(), latencies.end());
    std::cout << "services load: " << latencies.size() << " requests, p50 " << latencies[latencies.size() / 2]
              << " ms, p99 " << latencies[latencies.size() * 99 / 100] << " ms" << std::endl;

    // Every player's writes are there, and only that player's.
    Http http(server.url());
    // lost counts values or scores that are not as sent; mixed counts keys that hold something
    // other than what their player wrote.
    int lost = 0, mixed = 0;
    for (int p = 0; p < kPlayers; ++p) {
        auto values = J(http.Send("GET", "/v1/keys", tokens[p]))["values"];
        for (int i = 0; i < kRequests; ++i) {
            // Keys were written for remainders 0 and 1 alone: k0, k1, k5, k6 and so on.
            if (i % 5 > 1) continue;
            // The value names its writer: player 7 stored 7:5 under k5, so a value from another
            // player shows up as mixed.
            const std::string key = "k" + std::to_string(i);
            if (!values.contains(key))
                ++lost;
            else if (values[key] != std::to_string(p) + ":" + std::to_string(i))
                ++mixed;
        }
        auto me = J(http.Send("GET", "/v1/leaderboards/leaderboard/me", tokens[p]));
        // Ten scores of 1 add up to 10. A lower total means a lost addition, a higher one an
        // addition from somebody else.
        if (me.value("score", 0.0) != kRequests / 5) ++lost;
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(mixed, 0);
}

}  // namespace
