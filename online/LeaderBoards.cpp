/*
 * Sends the leaderboard requests and turns the JSON answers into typed tasks. Each request method
 * first checks failRequests, then calls the shared services client and reads the answer in a
 * continuation, so failures arrive through the returned task. GetLeaderBoardScores chains the
 * single-value getters behind the page request and fills one result from all four answers.
 */
#include "online/LeaderBoards.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "online/services/ServicesClient.h"

namespace {

// Returns a task that has already failed instead of throwing, so the test switch takes the same
// path in callers as a request that fails.
template <class T>
engine::Task<T> Unreachable() {
    return engine::Task<T>::FromException(std::make_exception_ptr(std::runtime_error("leaderboard unreachable")));
}

std::string BoardPath(const char* tail) { return std::string("/v1/leaderboards/") + LeaderBoards::kBoardId + tail; }

// A rank or score from the services as an int: a number past the int range
// (which a cast would turn into anything) stands at its end.
int ClampedInt(double v) {
    // Both int limits are exact as doubles, so clamping before the cast keeps it in range: 3e9
    // gives 2147483647, and -2.9 is cut to -2. NaN is tested first because clamp would let it
    // through.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return std::isnan(v) ? 0 : int(std::trunc(std::clamp(v, lo, hi)));
}
int ClampedInt(const engine::Json& j) {
    if (!j.is_number()) throw std::runtime_error("the leaderboard gave a rank that is not a number");
    return ClampedInt(j.get<double>());
}

}  // namespace

void LeaderBoards::Awake() {
    SingletonBehaviour<LeaderBoards>::Awake();
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
}

engine::Task<> LeaderBoards::AddScore(int newScore) {
    if (failRequests) return Unreachable<void>();
    // Any int is exact as a double. The answer's body is not used, but Result is still read so
    // that a failed call does not end as a success.
    return services::ServicesClient::Get()
        .Call("POST", BoardPath("/scores"), engine::Json{{"score", (double)newScore}})
        .ContinueWith([](const engine::Task<engine::Json>& t) { (void)t.Result(); });
}

engine::Task<int> LeaderBoards::GetPlayerScore() {
    if (failRequests) return Unreachable<int>();
    return services::ServicesClient::Get().Call("GET", BoardPath("/me")).ContinueWith([](const engine::Task<engine::Json>& t) {
        // A missing score reads as 0. The 0.0 default makes the read a double, so a large score
        // reaches the clamp whole; a fraction is dropped.
        return ClampedInt(t.Result().value("score", 0.0));
    });
}

engine::Task<int> LeaderBoards::GetPlayerRank() {
    if (failRequests) return Unreachable<int>();
    return services::ServicesClient::Get().Call("GET", BoardPath("/me")).ContinueWith([](const engine::Task<engine::Json>& t) {
        const engine::Json& me = t.Result();
        auto rank = me.find("rank");
        // A missing rank gives 0, but one that is present and not a number fails the task.
        return rank == me.end() ? 0 : ClampedInt(*rank);
    });
}

engine::Task<std::string> LeaderBoards::GetPlayerName() {
    if (failRequests) return Unreachable<std::string>();
    return services::ServicesClient::Get()
        .Call("GET", "/v1/player/name", nullptr, {{"generate", "true"}})
        .ContinueWith([](const engine::Task<engine::Json>& t) { return t.Result().value("name", std::string()); });
}

// Rows keep the page's order. Only the name may be missing: unreadable JSON, no "results", or a
// row without rank or score throws, and no partial list is returned.
std::vector<LeaderBoardPlayer> LeaderBoards::ReadResults(const std::string& pageJson) {
    std::string why;
    auto parsed = engine::ParseJson(pageJson, &why);
    if (!parsed) throw std::runtime_error("the leaderboard page is not readable: " + why);
    const engine::Json& page = *parsed;
    std::vector<LeaderBoardPlayer> out;
    for (const auto& e : page.at("results")) {
        LeaderBoardPlayer p;
        if (auto n = e.find("playerName"); n != e.end() && n->is_string()) p.playerName = n->get<std::string>();
        p.rank = ClampedInt(e.at("rank"));
        p.score = e.at("score").get<double>();
        out.push_back(std::move(p));
    }
    return out;
}

engine::Task<LeaderBoardInfo> LeaderBoards::GetLeaderBoardScores() {
    if (failRequests) return Unreachable<LeaderBoardInfo>();
    // The steps run after this method may have returned, so each checks self before using it, in
    // case the object has gone. The page and info are shared for the same reason: they carry
    // results from one step to the next.
    engine::Ref<LeaderBoards> self(this);
    auto info = std::make_shared<LeaderBoardInfo>();
    auto page = std::make_shared<std::string>();
    // Page first, then name, rank and score, each waited for in turn.
    return services::ServicesClient::Get()
        .Call("GET", BoardPath("/scores"), nullptr, {{"limit", "50"}})
        .ContinueWith([self, page](const engine::Task<engine::Json>& t) {
            *page = t.Result().dump();
            if (!self) throw std::runtime_error("leaderboard gone");
            return self->GetPlayerName();
        })
        .ContinueWith([self, info](const engine::Task<std::string>& t) {
            info->myInfo.playerName = t.Result();
            if (!self) throw std::runtime_error("leaderboard gone");
            return self->GetPlayerRank();
        })
        .ContinueWith([self, info](const engine::Task<int>& t) {
            info->myInfo.rank = t.Result();
            if (!self) throw std::runtime_error("leaderboard gone");
            return self->GetPlayerScore();
        })
        .ContinueWith([info, page](const engine::Task<int>& t) {
            info->myInfo.score = t.Result();
            // The page is parsed last, so a malformed one fails the task only after the name, rank
            // and score have been fetched. A failure in any step leaves the caller without a
            // result, not with a half-filled one.
            info->players = ReadResults(*page);
            return *info;
        });
}
