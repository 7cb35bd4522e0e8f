// The game services' handlers on their SQLite store: tokens, isolation,
// limits, the rate limit, key values, files, economy and leaderboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/Json.h"
#include "online/services/ServicesHandlers.h"
#include "online/services/SqliteServicesStore.h"

namespace {

namespace fs = std::filesystem;
using namespace services;

// Calls ServicesHandlers directly with Request values, without a network, on a real SQLite file in
// a folder of its own. Time is the field now, so expiry and refill are tested without waiting.
class ServicesHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("carlot_services_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        // SQLite creates a missing database file but not a missing folder.
        fs::create_directories(dir);
        Open();
    }
    void TearDown() override {
        // The handlers were given the shared store too, so they go first; then the store is closed
        // before its folder is removed.
        handlers.reset();
        store.reset();
        fs::remove_all(dir);
    }
    // Also serves as a restart: it builds new handlers and a new store on the same file, so what
    // was written before must come back from disk. Tests call it again to change the options.
    void Open(HandlerOptions options = {}) {
        handlers.reset();
        // When a store is already open, the new one opens the file before the assignment lets go
        // of the old one, so for a moment both have it open.
        store = std::make_shared<SqliteServicesStore>((dir / "services.sqlite").string(), std::vector<std::string>{"1.4.0", "1.4.1"});
        handlers = std::make_unique<ServicesHandlers>(store, options);
        // The clock belongs to the handlers object, so it has to be set again after each
        // reopening.
        handlers->clock = [this] { return now; };
    }
    // Sends one request as the holder of token. A null body is sent as no bytes at all; anything
    // else is sent as JSON text, so Json("x") arrives as three characters, quotes included. Tests
    // that need raw bytes build a Request themselves.
    Response Do(const std::string& method, const std::string& path, const std::string& token = "",
                const engine::Json& body = nullptr, std::map<std::string, std::string> query = {}) {
        Request r;
        r.method = method;
        r.path = path;
        r.token = token;
        r.query = std::move(query);
        if (!body.is_null()) r.body = body.dump();
        return handlers->Handle(r);
    }
    // The false turns parse exceptions off: a body that is not JSON gives a discarded value
    // instead of a throw.
    static engine::Json J(const Response& r) { return engine::Json::parse(r.body, nullptr, false); }
    // Meant for error answers. When the answer has no error object, value() is called on null and
    // throws, so an unexpected success fails the test.
    static std::string Kind(const Response& r) { return J(r)["error"].value("kind", ""); }
    // Signing in without a token makes a new player, so two calls give two separate players.
    std::string SignIn() {
        auto r = Do("POST", "/v1/auth/anonymous");
        EXPECT_EQ(r.status, 200) << r.body;
        return J(r).value("token", "");
    }

    fs::path dir;
    // Seconds. It stands still unless a test moves it, so the requests of a test otherwise share
    // one moment.
    double now = 1'800'000'000.0;
    std::shared_ptr<SqliteServicesStore> store;
    std::unique_ptr<ServicesHandlers> handlers;
};

TEST_F(ServicesHandlersTest, TokensAreRandomHexStoredOnlyAsTheirHash) {
    const std::string a = SignIn(), b = SignIn();
    // 32 lowercase hex digits are 128 bits.
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{32}"))) << a;
    EXPECT_NE(a, b);
    EXPECT_EQ(HashToken(a).size(), 64u);
    // The same token signs the same player in again, and returns no new token.
    auto again = J(Do("POST", "/v1/auth/anonymous", a));
    // A repeated sign-in cannot show the token again, as the store holds nothing but its hash.
    EXPECT_FALSE(again.contains("token"));
    EXPECT_EQ(again["playerId"], J(Do("POST", "/v1/auth/anonymous", a))["playerId"]);
    // Closes the database before its raw files are read, so that the writes are on disk.
    handlers.reset();
    store.reset();
    std::ifstream in(dir / "services.sqlite", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // In write-ahead mode recent commits may still sit in this second file. If it is gone after a
    // clean close, the stream yields nothing and the append does no harm.
    std::ifstream wal(dir / "services.sqlite-wal", std::ios::binary);
    bytes.append((std::istreambuf_iterator<char>(wal)), {});
    EXPECT_EQ(bytes.find(a), std::string::npos);
    // Finding the hash shows that the search above looked in the right bytes; without this, an
    // empty read would pass as well.
    EXPECT_NE(bytes.find(HashToken(a)), std::string::npos);
}

TEST_F(ServicesHandlersTest, ForgedExpiredMissingAndSignedOutTokensAreRefused) {
    Open({.tokenLifetimeSeconds = 60});
    const std::string token = SignIn();
    EXPECT_EQ(Do("GET", "/v1/keys/list", token).status, 200);
    // The last of the three cases changes one digit of a real token: a final 0 becomes 1, and
    // another final digit becomes 0. A token ending in c is therefore tried with 0 at its end,
    // which differs from it for certain.
    struct Case {
        const char* name;
        std::string token;
    } cases[] = {{"missing", ""}, {"forged", std::string(32, 'a')}, {"one digit off", token.substr(0, 31) + (token[31] == '0' ? "1" : "0")}};
    for (const auto& c : cases) {
        auto r = Do("GET", "/v1/keys/list", c.token);
        EXPECT_EQ(r.status, 401) << c.name;
        EXPECT_EQ(Kind(r), "authentication") << c.name;
    }
    // One second past the lifetime of 60.
    now += 61;
    EXPECT_EQ(Kind(Do("GET", "/v1/keys/list", token)), "authentication");  // expired

    // Signed in after the clock was moved, so this token is fresh and its later refusal can come
    // from the sign-out alone.
    const std::string other = SignIn();
    EXPECT_EQ(Do("POST", "/v1/auth/signout", other).status, 200);
    EXPECT_EQ(Kind(Do("GET", "/v1/keys/list", other)), "authentication");
    // No provider token is taken on trust.
    EXPECT_EQ(Kind(Do("POST", "/v1/auth/provider", "", {{"accessToken", "x"}})), "authentication");
}

TEST_F(ServicesHandlersTest, APlayerNeverReachesAnotherPlayersData) {
    const std::string a = SignIn(), b = SignIn();
    // The first player writes to the key values, the files, a balance and the items, and the
    // second then tries to reach each of them.
    ASSERT_EQ(Do("PUT", "/v1/keys", a, {{"values", {{"saveFile", "mine"}}}}).status, 200);
    ASSERT_EQ(Do("PUT", "/v1/files/gameSavesFile", a, engine::Json("x")).status, 200);
    Do("PUT", "/v1/economy/balances/MONEY", a, {{"balance", 500}});
    // The id is kept so that the second player can name the very item, not merely list its own.
    const std::string item = J(Do("POST", "/v1/economy/items", a, {{"definitionId", "CAR_SEDAN"}}))["itemId"];

    // Asking for a key the player does not have is no error: the answer just leaves it out. A
    // missing file, below, is not_found instead.
    EXPECT_TRUE(J(Do("GET", "/v1/keys", b, nullptr, {{"names", "saveFile"}}))["values"].empty());
    EXPECT_TRUE(J(Do("GET", "/v1/keys/list", b))["keys"].empty());
    EXPECT_EQ(J(Do("DELETE", "/v1/keys/saveFile", b))["deleted"], false);
    EXPECT_EQ(Kind(Do("GET", "/v1/files/gameSavesFile", b)), "not_found");
    EXPECT_TRUE(J(Do("GET", "/v1/files", b))["files"].empty());
    // A currency the player has not touched reads as 0.
    EXPECT_EQ(J(Do("GET", "/v1/economy/balances/MONEY", b))["balance"], 0);
    EXPECT_TRUE(J(Do("GET", "/v1/economy/items", b))["items"].empty());
    // The id is real but belongs to the other player, and the answer is the one for an item that
    // does not exist.
    EXPECT_EQ(Kind(Do("PUT", "/v1/economy/items/" + item, b, {{"instanceData", {{"isSpawned", 1}}}})), "not_found");

    // The first player's data is as it was.
    EXPECT_EQ(J(Do("GET", "/v1/keys", a, nullptr, {{"names", "saveFile"}}))["values"]["saveFile"], "mine");
    // Still 500 and not 0, so the second player's reads left this balance alone.
    EXPECT_EQ(J(Do("GET", "/v1/economy/balances/MONEY", a))["balance"], 500);
    EXPECT_EQ(J(Do("GET", "/v1/economy/items", a))["items"][0]["definitionId"], "CAR_SEDAN");
}

TEST_F(ServicesHandlersTest, NamesAndSizesOutsideTheLimitsAreValidationErrors) {
    const std::string t = SignIn();
    // The limit counts the value as JSON text. These 1,048,576 characters become 1,048,578 bytes
    // with their quotes and are refused, while the accepted value further down is two characters
    // shorter and comes to exactly 1 MiB.
    const std::string mib(1 << 20, 'x');
    // A case gives its body either as JSON or, in raw, as bytes that JSON cannot express or that
    // should not be built as a value, such as broken text and very deep nesting. The case at 300
    // levels shows that the depth limit lies well below what the 100000 level one needs.
    struct Case {
        const char* name;
        const char* method;
        std::string path;
        engine::Json body;
        std::string raw;
    } cases[] = {
        {"key of 65", "PUT", "/v1/keys", {{"values", {{std::string(65, 'k'), 1}}}}, ""},
        {"key not ASCII", "PUT", "/v1/keys", {{"values", {{"sch\xc3\xb6n", 1}}}}, ""},
        {"key with a slash", "PUT", "/v1/keys", {{"values", {{"a/b", 1}}}}, ""},
        {"no values", "PUT", "/v1/keys", {{"values", engine::Json::object()}}, ""},
        {"value over 1 MiB", "PUT", "/v1/keys", {{"values", {{"big", mib}}}}, ""},
        {"delete a bad name", "DELETE", "/v1/keys/" + std::string(65, 'k'), nullptr, ""},
        {"file over 4 MiB", "PUT", "/v1/files/big", nullptr, std::string((4 << 20) + 1, 'f')},
        {"file name with a space", "PUT", "/v1/files/a b", nullptr, "x"},
        {"body not JSON", "PUT", "/v1/keys", nullptr, "{not json"},
        // A value is written out again to be stored: a deep one would overflow the stack.
        {"value nested 100000 deep", "PUT", "/v1/keys", nullptr,
         "{\"values\":{\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}}"},
        {"value nested 300 deep", "PUT", "/v1/keys", nullptr,
         "{\"values\":{\"deep\":" + std::string(300, '[') + std::string(300, ']') + "}}"},
        {"analytics nested 100000 deep", "POST", "/v1/analytics/events", nullptr,
         "{\"events\":[{\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}]}"},
        {"name too long", "PUT", "/v1/player/name", {{"name", std::string(65, 'n')}}, ""},
        {"name with a line break", "PUT", "/v1/player/name", {{"name", "a\nb"}}, ""},
        {"score not a number", "POST", "/v1/leaderboards/leaderboard/scores", {{"score", "ten"}}, ""},
        {"page of 51", "GET", "/v1/leaderboards/leaderboard/scores", nullptr, ""},
        {"balance not whole", "PUT", "/v1/economy/balances/MONEY", {{"balance", 1.5}}, ""},
    };
    for (const auto& c : cases) {
        Request r;
        r.method = c.method;
        r.path = c.path;
        r.token = t;
        // raw wins when it is filled. A case with neither sends an empty body, as the delete and
        // the score page do.
        r.body = c.raw.empty() && !c.body.is_null() ? c.body.dump() : c.raw;
        // The query is attached by the name of the case, so renaming that case means changing this
        // line too. 50 is accepted in the leaderboard test, 51 is refused here.
        if (std::string(c.name) == "page of 51") r.query["limit"] = "51";
        auto res = handlers->Handle(r);
        EXPECT_EQ(res.status, 400) << c.name << ": " << res.body.substr(0, 200);
        // The kind is checked beside the status because it is what tells a validation error from
        // other refusals.
        EXPECT_EQ(Kind(res), "validation") << c.name;
    }
    // At the limits themselves all is well.
    EXPECT_EQ(Do("PUT", "/v1/keys", t, {{"values", {{std::string(64, 'k'), std::string((1 << 20) - 2, 'v')}}}}).status, 200);
    // Built by hand, since Do would wrap the content in JSON. Exactly 4 MiB passes, and the table
    // above refuses one byte more.
    Request file;
    file.method = "PUT";
    file.path = "/v1/files/big";
    file.token = t;
    file.body = std::string(4 << 20, 'f');
    EXPECT_EQ(handlers->Handle(file).status, 200);
}

TEST_F(ServicesHandlersTest, ThePerPlayerRateLimitRefusesThenRefills) {
    // The allowance starts at 5 and regains 60 per minute, which is one a second.
    Open({.requestsPerMinute = 60, .burst = 5});
    const std::string a = SignIn(), b = SignIn();
    // The clock does not move during the loop, so no allowance comes back. That five requests pass
    // also shows that signing in used up none of them.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Do("GET", "/v1/keys/list", a).status, 200) << i;
    auto refused = Do("GET", "/v1/keys/list", a);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(Kind(refused), "rate_limit");
    EXPECT_EQ(Do("GET", "/v1/keys/list", b).status, 200);  // another player is not held back
    now += 1.0;  // one request a second comes back
    EXPECT_EQ(Do("GET", "/v1/keys/list", a).status, 200);
    // One second gave back one request, which the line before has used.
    EXPECT_EQ(Do("GET", "/v1/keys/list", a).status, 429);
}

TEST_F(ServicesHandlersTest, KeyValuesAndFilesRoundTripLastWriteWins) {
    const std::string t = SignIn();
    Do("PUT", "/v1/keys", t, {{"values", {{"sold_car", 1}, {"saveFile", "{\"a\":1}"}}}});
    // A write changes the keys it names and leaves the rest: saveFile must survive this one.
    Do("PUT", "/v1/keys", t, {{"values", {{"sold_car", 2}}}});
    auto values = J(Do("GET", "/v1/keys", t, nullptr, {{"names", "sold_car,saveFile,Email"}}))["values"];
    EXPECT_EQ(values["sold_car"], 2);
    // The value is a string that happens to hold JSON, and it must come back as that string and
    // not as a parsed object.
    EXPECT_EQ(values["saveFile"], "{\"a\":1}");
    EXPECT_FALSE(values.contains("Email"));  // never written: not in the answer
    EXPECT_EQ(J(Do("GET", "/v1/keys/list", t))["keys"], engine::Json::array({"saveFile", "sold_car"}));
    // Without names, the answer holds the player's whole set.
    EXPECT_EQ(J(Do("GET", "/v1/keys", t))["values"].size(), 2u);
    EXPECT_EQ(J(Do("DELETE", "/v1/keys/saveFile", t))["deleted"], true);
    // Deleting a key that is already gone is answered normally, with false.
    EXPECT_EQ(J(Do("DELETE", "/v1/keys/saveFile", t))["deleted"], false);

    Request put;
    put.method = "PUT";
    put.path = "/v1/files/gameSavesFile";
    put.token = t;
    // The length is given because the literal has a nul inside, where the plain constructor would
    // stop: 5 characters, the nul and 8 more make 14.
    put.body = std::string("bytes\0with nul", 14);
    ASSERT_EQ(handlers->Handle(put).status, 200);
    auto got = Do("GET", "/v1/files/gameSavesFile", t);
    // A file comes back as its bare bytes, not wrapped in JSON.
    EXPECT_EQ(got.body, put.body);
    EXPECT_EQ(J(Do("GET", "/v1/files", t))["files"][0]["size"], 14);
}

TEST_F(ServicesHandlersTest, ANewStoreHoldsTheDefaultEconomy) {
    const std::string t = SignIn();
    auto config = J(Do("GET", "/v1/economy/config", t));
    // Stops here when the count is wrong, since the next lines index both entries.
    ASSERT_EQ(config["currencies"].size(), 2u);
    EXPECT_EQ(config["currencies"][0]["id"], "MONEY");
    EXPECT_EQ(config["currencies"][1]["id"], "HV_COIN");
    for (const auto& item : config["items"]) {
        // rfind from position 0 can match at the start alone, so this tests for the prefix.
        EXPECT_EQ(item["id"].get<std::string>().rfind("CAR", 0), 0u);
        EXPECT_EQ(item["customData"], (engine::Json{{"isSpawned", 0}, {"spawnCount", 0}}));
    }
    // The answer carries the new balance: 0 + 7 is 7, and the amount of -2 then takes it to 5.
    EXPECT_EQ(J(Do("POST", "/v1/economy/balances/HV_COIN/increment", t, {{"amount", 7}}))["balance"], 7);
    EXPECT_EQ(J(Do("POST", "/v1/economy/balances/HV_COIN/increment", t, {{"amount", -2}}))["balance"], 5);
    // A name that is no currency is refused, unlike a real currency without a balance, which reads
    // as 0.
    EXPECT_EQ(Kind(Do("GET", "/v1/economy/balances/UserName", t)), "not_found");
    EXPECT_EQ(Kind(Do("POST", "/v1/economy/items", t, {{"definitionId", "BIKE"}})), "not_found");
}

TEST_F(ServicesHandlersTest, LeaderboardAddsToTotalsAndRanksFromZero) {
    std::vector<std::string> players;
    for (int i = 0; i < 4; ++i) players.push_back(SignIn());
    // With the extra 100 below, the totals become 10, 40, 40 and 105, so the page runs 105, 40,
    // 40, 10.
    const double scores[] = {10, 40, 40, 5};
    for (int i = 0; i < 4; ++i) Do("POST", "/v1/leaderboards/leaderboard/scores", players[i], {{"score", scores[i]}});
    Do("POST", "/v1/leaderboards/leaderboard/scores", players[3], {{"score", 100}});  // 105 in all
    auto page = J(Do("GET", "/v1/leaderboards/leaderboard/scores", players[0], nullptr, {{"limit", "50"}}))["results"];
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[0]["score"], 105.0);
    EXPECT_EQ(page[0]["rank"], 0);
    EXPECT_EQ(page[1]["score"], 40.0);  // ties: the earlier player first
    // Ids come as text and are compared as numbers, because as text 10 would sort before 9.
    EXPECT_LT(std::stoll(page[1]["playerId"].get<std::string>()), std::stoll(page[2]["playerId"].get<std::string>()));
    auto me = J(Do("GET", "/v1/leaderboards/leaderboard/me", players[0]));
    // Three totals are higher than 10, and ranks count from 0.
    EXPECT_EQ(me["rank"], 3);
    EXPECT_EQ(me["score"], 10.0);
    const std::string newcomer = SignIn();
    auto none = J(Do("GET", "/v1/leaderboards/leaderboard/me", newcomer));
    EXPECT_EQ(none["ranked"], false);
    // Four players have scores at ranks 0 to 3, so one without a score is placed at 4.
    EXPECT_EQ(none["rank"], 4);  // below everyone
}

TEST_F(ServicesHandlersTest, RestartKeepsWritesAndTheLeaderboard) {
    const std::string t = SignIn();
    Do("PUT", "/v1/keys", t, {{"values", {{"bought_car", 3}}}});
    Do("POST", "/v1/leaderboards/leaderboard/scores", t, {{"score", 12}});
    Open();
    // The old token still works after the reopening, so tokens are kept in the file as well.
    EXPECT_EQ(J(Do("GET", "/v1/keys", t))["values"]["bought_car"], 3);
    EXPECT_EQ(J(Do("GET", "/v1/leaderboards/leaderboard/me", t))["score"], 12.0);
    // This route is asked without a token and returns the versions given to the store when it was
    // opened.
    EXPECT_EQ(J(Do("GET", "/android_remote.json"))["versions"], engine::Json::array({"1.4.0", "1.4.1"}));
}

TEST_F(ServicesHandlersTest, ADamagedStoreIsSetAsideAndANewOneStarted) {
    handlers.reset();
    store.reset();
    // The side files go as well, because SQLite would otherwise try to use the old log with the
    // new file. Removing one that is not there is no error.
    for (const char* tail : {"", "-wal", "-shm"}) fs::remove(dir / (std::string("services.sqlite") + tail));
    std::ofstream(dir / "services.sqlite") << "this is not a database, just some words that fill a page";
    Open();
    EXPECT_NE(store->openNote().find("moved to"), std::string::npos);
    // The damaged file is kept under another name and not deleted, so its content can still be
    // looked at.
    EXPECT_TRUE(fs::exists(dir / "services.sqlite.damaged"));
    // A sign-in needs a row to be written, so this shows that the new store can be used.
    EXPECT_EQ(Do("POST", "/v1/auth/anonymous").status, 200);
}

TEST_F(ServicesHandlersTest, AnalyticsBatchesAreKeptPerPlayerInOrderAndCheckedLikeEveryRoute) {
    const std::string a = SignIn(), b = SignIn();
    // Builds a batch with one event for each id, in the order given.
    auto events = [](std::initializer_list<const char*> ids) {
        engine::Json list = engine::Json::array();
        for (const char* id : ids) list.push_back({{"kind", "design"}, {"id", id}});
        return engine::Json{{"events", list}};
    };
    // The count covers this batch alone: the same player's later batch of one answers 1, not 3.
    EXPECT_EQ(J(Do("POST", "/v1/analytics/events", a, events({"CarServices:Car_Wash", "Extras:TutorialEnd"})))["stored"], 2);
    EXPECT_EQ(J(Do("POST", "/v1/analytics/events", b, events({"DragRace:Drag_Race"})))["stored"], 1);
    EXPECT_EQ(J(Do("POST", "/v1/analytics/events", a, events({"Extras:Earn_HVCoin"})))["stored"], 1);
    auto ids = [&](const std::string& token) {
        std::vector<std::string> out;
        // Signing in with the token yields the player's id as text, which is turned into the
        // number that the store is asked with.
        const auto player = std::stoll(J(Do("POST", "/v1/auth/anonymous", token)).value("playerId", "0"));
        for (const auto& line : store->Analytics(player)) out.push_back(engine::Json::parse(line)["id"]);
        return out;
    };
    // The order holds within a batch and across batches, though another player's batch came in
    // between.
    EXPECT_EQ(ids(a), (std::vector<std::string>{"CarServices:Car_Wash", "Extras:TutorialEnd", "Extras:Earn_HVCoin"}));
    EXPECT_EQ(ids(b), (std::vector<std::string>{"DragRace:Drag_Race"}));

    engine::Json many = engine::Json::array();
    // The <= makes the batch one event larger than the limit.
    for (std::size_t i = 0; i <= kMaxAnalyticsBatch; ++i) many.push_back({{"n", i}});
    // In the oversized event the id alone fills the limit, and the 9 characters of JSON around it
    // push the event over.
    struct Case {
        const char* what;
        std::string token;
        engine::Json body;
        const char* kind;
    } cases[] = {
        {"no token", "", events({"x"}), "authentication"},
        {"forged token", std::string(32, 'f'), events({"x"}), "authentication"},
        {"no events", a, engine::Json::object(), "validation"},
        {"events not a list", a, {{"events", "x"}}, "validation"},
        {"an empty batch", a, {{"events", engine::Json::array()}}, "validation"},
        {"a batch past the limit", a, {{"events", many}}, "validation"},
        {"an event that is no object", a, {{"events", {1, 2}}}, "validation"},
        {"an event past 16 KiB", a, {{"events", {{{"id", std::string(kMaxAnalyticsEventBytes, 'x')}}}}}, "validation"},
    };
    for (const auto& c : cases) EXPECT_EQ(Kind(Do("POST", "/v1/analytics/events", c.token, c.body)), c.kind) << c.what;
    EXPECT_EQ(ids(a).size(), 3u);  // a refused batch keeps none of its events
}

TEST_F(ServicesHandlersTest, APurchaseIsRecordedOncePerReceiptAndGrantedOnce) {
    const std::string a = SignIn(), b = SignIn();
    // Reports a purchase the way the game would, so that repeats and other players differ in their
    // arguments alone.
    auto buy = [&](const std::string& token, const std::string& receipt, const std::string& product, bool keeps) {
        return Do("POST", "/v1/purchases", token,
                  {{"receiptId", receipt}, {"productId", product}, {"nonConsumable", keeps}});
    };
    auto first = J(buy(a, "r-1", "hv_coin_pack_1", false));
    EXPECT_EQ(first["new"], true);
    // Recording and granting are separate steps: a new record is not granted until the granted
    // route is called for it.
    EXPECT_EQ(first["granted"], false);
    // The time is kept in whole seconds of the handlers' clock.
    EXPECT_EQ(first["at"], (std::int64_t)now);
    // The store reports the same purchase again: the same record, not a second purchase.
    EXPECT_EQ(J(buy(a, "r-1", "hv_coin_pack_1", false))["new"], false);
    EXPECT_EQ(J(buy(a, "r-2", "remove_ads", true))["nonConsumable"], true);
    // Another player can neither take over nor see a receipt.
    EXPECT_EQ(Kind(buy(b, "r-1", "hv_coin_pack_1", false)), "validation");
    EXPECT_TRUE(J(Do("GET", "/v1/purchases", b))["purchases"].empty());
    // To another player the receipt does not exist, so it cannot be marked as granted from there.
    EXPECT_EQ(Kind(Do("POST", "/v1/purchases/r-1/granted", b)), "not_found");

    EXPECT_EQ(J(Do("POST", "/v1/purchases/r-1/granted", a))["granted"], true);
    // Reporting the purchase again after the grant returns the granted record, so the caller can
    // tell that the goods were already handed out.
    EXPECT_EQ(J(buy(a, "r-1", "hv_coin_pack_1", false))["granted"], true);
    const auto list = J(Do("GET", "/v1/purchases", a))["purchases"];
    ASSERT_EQ(list.size(), 2u);
    // The list is in the order of recording, and granting r-1 left r-2 as it was.
    EXPECT_EQ(list[0]["receiptId"], "r-1");
    EXPECT_EQ(list[0]["granted"], true);
    EXPECT_EQ(list[1]["receiptId"], "r-2");
    EXPECT_EQ(list[1]["granted"], false);

    // Beside missing fields and wrong kinds, an id is limited to 64 characters and may not hold a
    // slash; it is also a part of the path of the granted route.
    struct Case {
        const char* what;
        engine::Json body;
    } bad[] = {
        {"no receipt", {{"productId", "x"}}},
        {"no product", {{"receiptId", "r-3"}}},
        {"a receipt id with a slash", {{"receiptId", "r/3"}, {"productId", "x"}}},
        {"a receipt id past 64", {{"receiptId", std::string(65, 'r')}, {"productId", "x"}}},
        {"nonConsumable as text", {{"receiptId", "r-3"}, {"productId", "x"}, {"nonConsumable", "yes"}}},
    };
    for (const auto& c : bad) EXPECT_EQ(Kind(Do("POST", "/v1/purchases", a, c.body)), "validation") << c.what;
    // A receipt that was not recorded cannot be granted.
    EXPECT_EQ(Kind(Do("POST", "/v1/purchases/r-9/granted", a)), "not_found");
    EXPECT_EQ(Kind(Do("GET", "/v1/purchases")), "authentication");
    // The record outlives a restart of the services.
    Open();
    // Two again after the restart, so the refused bodies above left no record either.
    EXPECT_EQ(J(Do("GET", "/v1/purchases", a))["purchases"].size(), 2u);
}

TEST_F(ServicesHandlersTest, UnknownRoutesAreNotFound) {
    const std::string t = SignIn();
    // Both requests carry a good token, so the answer concerns the route and not the sign-in.
    EXPECT_EQ(Kind(Do("GET", "/v1/nothing", t)), "not_found");
    // A known path with an unsupported method gets the same answer as an unknown path.
    EXPECT_EQ(Kind(Do("PATCH", "/v1/keys", t)), "not_found");
}

}  // namespace
