#pragma once
// Leaderboard stand-in: scores kept in the data folder
// ("Leaderboards/leaderboard.json"); submitting a score adds it to the
// player's entry, as the game's reset (read, submit the negative) expects.
#include <string>

#include "core/base/SingletonBehaviour.h"
#include "engine/task/Task.h"

class LeaderBoards : public SingletonBehaviour<LeaderBoards> {
public:
    static constexpr const char* kBoardId = "leaderboard";
    std::string playerId = "local";
    // Test switch: every call fails.
    bool failRequests = false;

    void Awake() override;

    engine::Task<> AddScore(int score);
    engine::Task<int> GetPlayerScore();

    static std::string FilePath();
};
