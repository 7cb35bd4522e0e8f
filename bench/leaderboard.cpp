// The services' leaderboard with 1 000 000 entries: the top page and a
// player's own rank through the request handlers, with their p99.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "engine/core/Json.h"
#include "online/services/ServicesHandlers.h"
#include "online/services/SqliteServicesStore.h"

namespace {

namespace fs = std::filesystem;
using namespace services;

// A database of a million random scores in a folder of its own, with the handlers on top and one
// signed-in player. The process id in the folder name keeps runs at the same time apart.
struct Board {
    Board() {
        dir = fs::temp_directory_path() / ("carlot_board_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_shared<SqliteServicesStore>((dir / "services.sqlite").string(), std::vector<std::string>{});
        // Limits this high keep the request limiter from turning away the thousands of requests
        // sent in quick succession.
        handlers = std::make_unique<ServicesHandlers>(store, HandlerOptions{.requestsPerMinute = 1e9, .burst = 1e9});
        // The fixed seed gives the same board in each run.
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> score(0, 5'000'000);
        std::vector<std::pair<PlayerId, double>> rows;
        rows.reserve(1'000'000);
        for (PlayerId p = 1'000'000; p < 2'000'000; ++p) rows.emplace_back(p, (double)score(rng));
        store->AddScores("leaderboard", rows);
        // The requests need a player: this signs one in and keeps the token that both benchmarks
        // send.
        Request in{"POST", "/v1/auth/anonymous", {}, "", ""};
        token = engine::Json::parse(handlers->Handle(in).body)["token"];
        // Gives that player a row to be ranked by. 1234 is low on a 0 to 5 000 000 scale: about
        // 250 of the million drawn scores are expected below it.
        Request submit{"POST", "/v1/leaderboards/leaderboard/scores", {}, token, R"({"score":1234})"};
        handlers->Handle(submit);
    }
    // The handlers and the store are released before the folder goes, so the database is no longer
    // open when its file is deleted.
    ~Board() {
        handlers.reset();
        store.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::shared_ptr<SqliteServicesStore> store;
    std::unique_ptr<ServicesHandlers> handlers;
    std::string token;
};

// Built on first use and shared by both benchmarks. They call it for the token before the timed
// loop, so filling the board is not measured.
Board& Shared() {
    static Board board;
    return board;
}

void Run(benchmark::State& state, const Request& request) {
    Board& b = Shared();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Response r = b.handlers->Handle(request);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (r.status != 200) state.SkipWithError(r.body.c_str());
        benchmark::DoNotOptimize(r);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    // For 2000 samples this is index 1980, which leaves 19 slower requests above it. The min keeps
    // the index inside the list.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_LeaderboardTopPage(benchmark::State& state) {
    Run(state, Request{"GET", "/v1/leaderboards/leaderboard/scores", {{"limit", "50"}}, Shared().token, ""});
}
BENCHMARK(BM_LeaderboardTopPage)->Iterations(2000);

void BM_LeaderboardOwnRank(benchmark::State& state) {
    Run(state, Request{"GET", "/v1/leaderboards/leaderboard/me", {}, Shared().token, ""});
}
BENCHMARK(BM_LeaderboardOwnRank)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
